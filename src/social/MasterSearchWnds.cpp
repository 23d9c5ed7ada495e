/*
 * Searches for players through the server, shows the rows it returns and turns a confirmed click
 * on a row into a request; a second window starts the automatic fight for a chosen number of
 * hours. A search goes round in a loop: SendQuery sends the edits' texts with m_dwContinuation,
 * and TakeReply stores the next continuation and hands the rows to m_results. A row click only
 * remembers the row and asks; the request leaves when Msg receives kConfirmed. SetType has to
 * choose the mode first, since it starts at -1 and decides the texts and the values sent.
 */
#include "social/MasterSearchWnds.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/Colours.h"
#include "core/Trace.h"
#include "mainwnd/MsgBoxMgr.h"
#include "net/GameControl.h"
#include "net/ProtocolValues.h"
#include "social/PartnerUi.h"
#include "social/SocialWndHelpers.h"
#include "ui/ButtonS.h"
#include "ui/ChoiceEdit.h"
#include "ui/MainWin.h"
#include "ui/ToolkitRender.h"

IMPLEMENT_TAGCLASS(CLookForMasterWnd, CCtrlWindowS)
IMPLEMENT_TAGCLASS(CDarkContractWnd, CCtrlWindowS)
IMPLEMENT_WINDOWS_STATE(CLookForMasterWnd, 0)
IMPLEMENT_WINDOWS_STATE(CDarkContractWnd, 0)

namespace {

constexpr int kResultColumns = 8;
constexpr int kResultRowTop = 142;
// Six rows of 18 pixels from 142 end at 250, just above the reminder switch at 257.
constexpr int kResultRowHeight = 18;
// Serves both as the button's pressed state and as the reminder value in a query.
constexpr int kSwitchOn = 2;
constexpr int kReminderQuery = 2;
constexpr int kReminderValue = 1;
constexpr int kFightOn = 1;
// Neither window has a skin. The master search holds its close button, the result rows with
// the page buttons at their right and the reminder switch below them; the contract its picture,
// on which its lines, links and close button stand; each with a margin of some pixels.
constexpr SIZE kMasterSize{304, 284};
constexpr SIZE kContractSize{476, 184};

// QueryBody sends the chosen text itself, so these strings are part of the request and not only
// labels.
const std::vector<std::string> kJobChoices = {partner::kAny, "战士", "法师", "猎人", "牧师"};

}  // namespace

// ---- CLookForMasterWnd ----

CLookForMasterWnd::CLookForMasterWnd() : m_results(kResultColumns, nullptr, 0) { m_results.SetPageSize(kPageSize); }

CLookForMasterWnd::~CLookForMasterWnd() {
  // A window closed in reminder mode with the switch pressed sends one last message. Its value is
  // 1, which an ordinary query never carries, as ReminderState gives only 0 or 2. The reminder
  // control must still exist at this point.
  if (m_nMode == kMasterReminder && ReminderState() == kSwitchOn && g_pGameControl != nullptr) {
    g_pGameControl->SEND_Master_QueryInfo("a", 1, 0, kReminderQuery, kReminderValue);
  }
}

void CLookForMasterWnd::OnCreate() {
  TRACE_SCOPE("CLookForMasterWnd::OnCreate");
  CCtrlWindowS::OnCreate();
  TakeCodeSize(kMasterSize.cx, kMasterSize.cy);
  SetCloseButton(277, 19, 1);
  m_pSearch = CCtrlButtonS::AddTo(this, 216, 112, 434);
  m_pPrev = CCtrlButtonS::AddTo(this, 275, 145, 90);
  m_pNext = CCtrlButtonS::AddTo(this, 275, 234, 91);
  // The window has no skin: its choice edits fill their own grounds.
  constexpr bool kOwnGround = true;
  m_pEdits[kMinLevel] = partner::AddChoiceEdit(this, 71, 114, 41, partner::kAny, 0, kOwnGround);
  m_pEdits[kMaxLevel] = partner::AddChoiceEdit(this, 141, 114, 41, partner::kAny, 0, kOwnGround);
  m_pEdits[kSex] = partner::AddChoiceEdit(this, 70, 89, 39, partner::kAny, 0, kOwnGround);
  m_pEdits[kJob] = partner::AddChoiceEdit(this, 180, 89, 71, partner::kAny, 0, kOwnGround);
}

void CLookForMasterWnd::SetType(int mode) {
  m_nMode = mode;
  // The null test lets SetType run again without adding a second switch. Changing to another mode
  // later does not remove the one already made.
  if (mode == kMasterReminder && m_pReminder == nullptr) {
    m_pReminder = new CCtrlButtonS;
    AddControl(m_pReminder, -1);
    m_pReminder->Create(this, 25, 257, 146, 2);
  }
}

int CLookForMasterWnd::ReminderState() const { return m_pReminder != nullptr && m_pReminder->GetState() != 0 ? kSwitchOn : 0; }

std::string CLookForMasterWnd::QueryBody(const char* anyMinimum) const {
  std::string minimum = partner::TextOf(m_pEdits[kMinLevel]);
  std::string maximum = partner::TextOf(m_pEdits[kMaxLevel]);
  // Only the two levels are replaced; job and gender go out as "不限" when left open. With job "战士",
  // everything else open and anyMinimum "45", the body is "战士", "不限", "45" and "99" with a NUL
  // between each pair.
  if (minimum == partner::kAny) minimum = anyMinimum;
  if (maximum == partner::kAny) maximum = "99";
  std::string body = partner::TextOf(m_pEdits[kJob]);
  for (const std::string& part : {partner::TextOf(m_pEdits[kSex]), minimum, maximum}) {
    body.push_back('\0');
    body += part;
  }
  return body;
}

void CLookForMasterWnd::SendQuery(const char* anyMinimum) {
  const std::string body = QueryBody(anyMinimum);
  if (g_pGameControl != nullptr) {
    // The size must go with the data: the body holds NUL bytes, so reading it as a C string would
    // end after the job.
    g_pGameControl->SEND_Master_QueryInfo(body.data(), body.size(), static_cast<std::int32_t>(m_dwContinuation),
                                          m_nMode, ReminderState());
  }
}

void CLookForMasterWnd::Search() {
  TRACE_SCOPE("CLookForMasterWnd::Search");
  // A new search drops the old rows. The fresh list needs its page size set again, and
  // continuation 0 makes the server start from the beginning instead of carrying on from the last
  // reply.
  m_results = CRecvDataList(kResultColumns, nullptr, 0);
  m_results.SetPageSize(kPageSize);
  m_dwContinuation = 0;
  SendQuery("45");
}

void CLookForMasterWnd::NextPage() {
  TRACE_SCOPE("CLookForMasterWnd::NextPage");
  int first = 0;
  int last = 0;
  m_results.NextPage(first, last);
  // The list sets the range while turning the page, and only a non-empty one asks the server for
  // more rows. Both ends start at 0, so an untouched range sends nothing.
  if (first < last) SendQuery("30");
}

void CLookForMasterWnd::TakeReply(const char* msg, std::size_t length) {
  TRACE_SCOPE("CLookForMasterWnd::TakeReply");
  // A message of just the header, or shorter, is dropped whole, so the earlier continuation stays
  // in force.
  if (msg == nullptr || length <= netproto::kMsgHeaderSize) return;
  // The continuation is the first four bytes of the message. Copying them avoids reading an
  // integer through a pointer that may not be aligned.
  std::memcpy(&m_dwContinuation, msg, sizeof m_dwContinuation);
  m_results.AnalyseTheData(msg + netproto::kMsgHeaderSize, static_cast<int>(length - netproto::kMsgHeaderSize));
}

int CLookForMasterWnd::RowAtPoint(int x, int y) {
  if (x < 27 || x > 291 || y <= 144) return -1;
  return partner::RowAt(y, kResultRowTop, kResultRowHeight, kPageSize);
}

bool CLookForMasterWnd::OnLeftButtonUp(int x, int y) {
  TRACE_SCOPE("CLookForMasterWnd::OnLeftButtonUp");
  const int row = RowAtPoint(x, y);
  const char* name = row >= 0 ? m_results.GetField(m_results.FirstShownRow() + row, 0) : nullptr;
  // A row below the last one shown is not a player: with four rows on the page, rows 4 and 5 are
  // ignored.
  if (name != nullptr && row < m_results.EndShownRow() - m_results.FirstShownRow()) {
    // Kept relative to the page: Draw uses it to place the bar, and SendProposal adds the first
    // shown row to find the name.
    m_nSelected = row;
    char text[160];
    std::snprintf(text, sizeof text, m_nMode == kVolcano ? "你确定邀请玩家%s与你一起去火山探险吗？" : "你真的要拜%s为师吗？", name);
    // Nothing is sent yet; the box is given kConfirmed, the code on which Msg calls SendProposal.
    g_MsgBoxMgr.PopSimpleComfirm(text, kConfirmed, 0, nullptr, false, 4, 5);
  }
  return CCtrlWindowS::OnLeftButtonUp(x, y);
}

void CLookForMasterWnd::SendProposal() {
  TRACE_SCOPE("CLookForMasterWnd::SendProposal");
  const char* name = m_nSelected >= 0 ? m_results.GetField(m_results.FirstShownRow() + m_nSelected, 0) : nullptr;
  // The request kind is 2 for the volcano invitation and 0 for asking a master, whichever of the
  // other modes is set.
  if (name != nullptr && g_pGameControl != nullptr) g_pGameControl->SEND_Master_SendQuery(name, m_nMode == kVolcano ? 2 : 0);
}

bool CLookForMasterWnd::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CLookForMasterWnd::Msg");
  if (code == kReply) {
    // For a reply the first parameter is the length in bytes and the second the address of the
    // message.
    TakeReply(reinterpret_cast<const char*>(second), static_cast<std::size_t>(first));
    return true;
  }
  if (code == kConfirmed) {
    SendProposal();
    return true;
  }
  if (code == kNtChoiceFill) {
    // The sender is used as an edit only after it has matched one of the four; a request from
    // another control opens no list but still counts as handled.
    auto* edit = static_cast<CChoiceEdit*>(ParamCtrl(second));
    if (edit == m_pEdits[kMinLevel] || edit == m_pEdits[kMaxLevel]) partner::ShowChoices(edit, partner::NumberChoices(partner::kAny, 45, 99));
    else if (edit == m_pEdits[kSex]) partner::ShowChoices(edit, partner::kSexes);
    else if (edit == m_pEdits[kJob]) partner::ShowChoices(edit, kJobChoices);
    return true;
  }
  if (code != kNtClicked) return CCtrlWindowS::Msg(code, first, second);
  const CControl* sender = ParamCtrl(second);
  if (sender == m_pSearch) Search();
  else if (sender == m_pPrev) m_results.PrevPage();
  else if (sender == m_pNext) NextPage();
  else if (sender == m_pReminder) m_pReminder->SetState(m_pReminder->GetState() != 0 ? kSwitchOn : 0);
  else return CCtrlWindowS::Msg(code, first, second);
  return true;
}

void CLookForMasterWnd::OnClickCloseButton() { RootWndMsg(kCommand, 0, 0); }

void CLookForMasterWnd::Draw() {
  TRACE_SCOPE("CLookForMasterWnd::Draw");
  CCtrlWindowS::Draw();
  if (m_nMode == kVolcano) {
    DrawWndText(*this, 70, 16, "火山邀请", kWhite);
    DrawWndText(*this, 44, 42, "你可以通过搜索功能找到与你等级职", kWhite);
    DrawWndText(*this, 20, 59, " 业相符的人，邀请他们与你一起进行火山探险。", kWhite);
  } else {
    DrawWndText(*this, 70, 16, "师徒速配", kWhite);
    DrawWndText(*this, 44, 42, "想跟随师父踏上最便捷的升级之路吗？想找", kWhite);
    DrawWndText(*this, 20, 57, "位有缘人一点一滴的与你一同体验这个世界吗？", kWhite);
    DrawWndText(*this, 20, 72, "点搜索即可帮你找到6位有缘的师傅。", kWhite);
  }
  const POINT pointer = partner::PointerIn(*this);
  // Row 2, for example, is shaded from 142 + 36 = 178 to 196. Both bars are filled before the rows
  // are written, or they would cover the text.
  const auto bar = [this](int row, DWORD colour) {
    const int top = m_nScreenY + kResultRowTop + kResultRowHeight * row;
    tk::FillRect(colour, m_nScreenX + 26, top, m_nScreenX + 272, top + kResultRowHeight);
  };
  if (pointer.x >= 27 && pointer.x <= 271 && pointer.y >= 145) {
    if (const int row = partner::RowAt(pointer.y, kResultRowTop, kResultRowHeight, kPageSize); row >= 0)
      bar(row, partner::HoverShade());
  }
  if (m_nSelected >= 0) bar(m_nSelected, partner::SelectedShade());
  const int first = m_results.FirstShownRow();
  for (int row = 0; first + row < m_results.EndShownRow(); ++row) {
    for (int j = 0; j < m_results.GetFieldCount(first + row); ++j) {
      // The name stands at x 35 and the later fields 40 apart from 135: field 1 at 135, field 2 at
      // 175. The text starts 2 pixels below the top of its bar.
      DrawWndText(*this, j == 0 ? 35 : 95 + 40 * j, 144 + kResultRowHeight * row, m_results.GetField(first + row, j),
                  kWhite);
    }
  }
  if (m_nMode == kMasterReminder) DrawWndText(*this, 55, 261, "提示3次以后不要提示", kWhite);
}

// ---- CDarkContractWnd ----

void CDarkContractWnd::OnCreate() {
  TRACE_SCOPE("CDarkContractWnd::OnCreate");
  CCtrlWindowS::OnCreate();
  TakeCodeSize(kContractSize.cx, kContractSize.cy);
  SetCloseButton(448, 28, 1);
  // Clearing first keeps the links from doubling if the window is created again.
  m_links.Clear();
  const struct {
    int x;
    const char* text;
    int value;
  } links[] = {{205, "1小时", 0}, {273, "6小时", 1}, {341, "12小时", 2}, {409, "离开", -1}};
  for (const auto& link : links) AddTextLink(m_links, link.x, 147, link.text, link.value, partner::kGold);
}

void CDarkContractWnd::OnLink(const tagTextLink& link) {
  TRACE_SCOPE("CDarkContractWnd::OnLink");
  // The hours come from the link's text, not its value: atoi reads "12小时" as 12 and stops at the
  // first character that is no digit. A label must therefore begin with its number. The value only
  // tells leaving (-1) from the rest.
  if (link.target != -1 && g_pGameControl != nullptr) g_pGameControl->SEND_DarkContract_Oper(kFightOn, std::atoi(link.text.c_str()));
  OnClickCloseButton();
}

bool CDarkContractWnd::OnLeftButtonUp(int x, int y) {
  if (const tagTextLink* link = m_links.HitTest(x, y)) {
    // OnLink closes the window, which may take m_links with it, so it works on a copy and not on
    // the list's own entry.
    const tagTextLink clicked = *link;
    OnLink(clicked);
    return true;
  }
  return CCtrlWindowS::OnLeftButtonUp(x, y);
}

void CDarkContractWnd::OnClickCloseButton() { RootWndMsg(kCommand, 0, 0); }

void CDarkContractWnd::OnDraw() {
  TRACE_SCOPE("CDarkContractWnd::OnDraw");
  DrawTexture(10, 13, tk::GetTex(tk::kInterfacePackage, 2834), 0xFFFFFFFF);
  DrawTextLinks(*this, m_links, partner::PointerIn(*this).x, partner::PointerIn(*this).y);
  static constexpr const char* kLines[] = {"    欢迎使用游戏内置自动战斗功能！", "    45级以内角色可以免费使用，45级以上角",
                                          "色使用每小时需消耗40点声望值。您可以通过", "“Ctrl+F”键随意开关自动战斗功能。",
                                          "    您需要开启多少小时的自动战斗功能？"};
  int y = 66;
  // The five lines stand at 66, 82, 98, 114 and 130, which leaves the links at 147 free.
  for (const char* line : kLines) {
    DrawWndText(*this, 201, y, line, kWhite);
    y += 16;
  }
}
