/*
 * Shows one of four competition rankings, each held in its own CRecvDataList, and fetches rows
 * only when they are needed. OnTab and OnNextPage send a request through Request; the answer
 * enters through Msg and goes to OnReply, which picks the list from the mask in the header rather
 * than from the tab on display. A reply that arrives after a tab change therefore still lands in
 * the right list. OnDraw reads the current list afresh each time, and ShowMyInfo turns one row
 * into an alert.
 */
#include "events/VorelSortWndQ.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "core/Trace.h"
#include "events/ArenaShared.h"
#include "gamedata/DataBlocks.h"
#include "mainwnd/MsgBoxMgr.h"
#include "net/GameControl.h"
#include "net/MsgHeader.h"
#include "ui/ButtonS.h"
#include "ui/RadioGroup.h"
#include "world/SelfHelper.h"

IMPLEMENT_TAGCLASS(CVorelSortWndQ, CCtrlWindowS)
IMPLEMENT_WINDOWS_STATE(CVorelSortWndQ, arena::kSortSkin)

namespace {

using namespace arena;

constexpr int kCmdWindow = 850;
// Value of the reply header's at6 that marks the player's own record, which OnReply shows at once.
constexpr WORD kOwnRecord = 0xFFFF;
constexpr int kLevelTab = 3;
constexpr int kColumns = 4;

struct Competition {
  const char* name;
  const char* title;
};
// Indexed by tab, so the order must match the request's mask bits and kLevelTab; the title heads
// the score column in OnDraw.
constexpr Competition kCompetitions[CVorelSortWndQ::kTabs] = {
    {"超级跑环榜", "跑 环 积 分"},
    {"疯狂练级榜", "练 级 积 分"},
    {"火速送信榜", "送 信 积 分"},
    {"至尊等级榜", "玩 家 等 级"},
};

// Turns an absent field into an empty text, since strcmp and the %s formats below must not get a
// null pointer.
const char* FieldOr(const CRecvDataList& list, int row, int column) {
  const char* text = list.GetField(row, column);
  return text != nullptr ? text : "";
}

}  // namespace

// The lists exist from construction on, so GetList can dereference them even before OnCreate has
// made the controls.
CVorelSortWndQ::CVorelSortWndQ() {
  for (auto& list : m_lists) {
    list = std::make_unique<CRecvDataList>(kColumns, nullptr, -1);
    list->SetPageSize(kPageRows);
  }
}

void CVorelSortWndQ::OnCreate() {
  TRACE_SCOPE("CVorelSortWndQ::OnCreate");
  CCtrlWindowS::OnCreate();
  SetCloseButton(333, 15, 1);
  m_pNext = CCtrlButtonS::AddTo(this, 291, 309, 313);
  m_pMyInfo = CCtrlButtonS::AddTo(this, 199, 309, 407);
  m_pPrevious = CCtrlButtonS::AddTo(this, 118, 309, 312);
  m_pTabs = new CCtrlRadioGroup;
  AddControl(m_pTabs, -1);
  m_pTabs->Create(this, 17, 55, 408, kTabs, 1, -34, true);
  // Only tab 1 stays visible, which matches the initial m_nTab; each radio found is disabled.
  for (int tab = 0; tab < kTabs; ++tab) {
    CCtrlButtonS* radio = m_pTabs->GetRadio(tab);
    if (radio == nullptr) continue;
    radio->SetEnable(false);
    if (tab != 1) radio->SetShow(false);
  }
}

void CVorelSortWndQ::OnClickCloseButton() {
  if (g_pSelfData != nullptr) g_pSelfData->m_helper.PushFrameMsg(kCmdWindow, 0, 0, nullptr);
}

void CVorelSortWndQ::Request(int first, int last) {
  // The tab travels as a single bit: tab 1 is sent as 2, tab 3 as 8. OnReply reverses this.
  if (g_pGameControl != nullptr) g_pGameControl->SEND_Arena_Info(1 << m_nTab, first, last);
}

void CVorelSortWndQ::OnTab(int tab) {
  TRACE_SCOPE("CVorelSortWndQ::OnTab");
  // m_nTab indexes both m_lists and kCompetitions without further checks, so a bad index must stop
  // here.
  if (tab < 0 || tab >= kTabs) return;
  m_nTab = tab;
  const CRecvDataList& list = GetList(tab);
  // A list marked complete while empty is not asked for again; one that already has rows is shown
  // as it stands.
  if (list.GetRowCount() == 0 && !list.IsComplete()) Request(0, kPageRows);
}

void CVorelSortWndQ::OnNextPage() {
  TRACE_SCOPE("CVorelSortWndQ::OnNextPage");
  int first = 0;
  int last = 0;
  m_lists[static_cast<std::size_t>(m_nTab)]->NextPage(first, last);
  // The range starts as 0, 0, so a request goes out only when NextPage hands back a non-empty one.
  if (first < last) Request(first, last);
}

// Going back sends no request.
void CVorelSortWndQ::OnPrevPage() { m_lists[static_cast<std::size_t>(m_nTab)]->PrevPage(); }

void CVorelSortWndQ::OnMyInfo() {
  TRACE_SCOPE("CVorelSortWndQ::OnMyInfo");
  const std::string own = SelfTextName();
  const CRecvDataList& list = GetList(m_nTab);
  const int row = list.FindRow(own.c_str(), 0, 0, list.GetRowCount());
  if (row >= 0) ShowMyInfo(m_nTab, row);
}

void CVorelSortWndQ::OnReply(const char* message, std::size_t length) {
  TRACE_SCOPE("CVorelSortWndQ::OnReply");
  if (message == nullptr || length < sizeof(MsgHeader)) return;
  MsgHeader header;
  std::memcpy(&header, message, sizeof header);
  const auto mask = static_cast<std::uint32_t>(header.value);
  // Must come before the logarithm: log2 of 0 is minus infinity, which lround cannot turn into a
  // number.
  if (mask == 0) return;
  // Recovers the tab from its bit: mask 8 gives 3, while 16 gives 4 and is dropped by the range
  // check.
  const long tab = std::lround(std::log2(static_cast<double>(mask)));
  if (tab < 0 || tab >= kTabs) return;
  CRecvDataList& list = *m_lists[static_cast<std::size_t>(tab)];
  const char* body = message + sizeof header;
  const int bodyLength = static_cast<int>(length - sizeof header);
  // Every reply's rows join the list, the own record's too: it is shown as the last row.
  list.AnalyseTheData(body, bodyLength);
  if (header.at6 == kOwnRecord) ShowMyInfo(static_cast<int>(tab), list.GetRowCount() - 1);
  // at10 holds the row count at which the list is finished; the comparison has to follow
  // AnalyseTheData so that this reply's rows are counted.
  if (list.GetRowCount() == header.at10) list.SetComplete(true);
}

// Only the row is checked here; the tab must already be within 0-3, as it is in both callers.
void CVorelSortWndQ::ShowMyInfo(int tab, int row) {
  TRACE_SCOPE("CVorelSortWndQ::ShowMyInfo");
  const CRecvDataList& list = GetList(tab);
  if (row < 0 || row >= list.GetRowCount()) return;
  const char* rank = FieldOr(list, row, 3);
  char text[256];
  // The rank is compared as text: "0" means signed up without a rank, whereas a missing field is
  // "" and goes on to the branches below.
  if (std::strcmp(rank, "0") == 0) {
    std::snprintf(text, sizeof text, "%s", "目前处于报名状态，尚未排名");
  } else if (tab == kLevelTab) {
    std::snprintf(text, sizeof text, "您在%s的竞赛中\n等级：%s级\n额外经验：%s\n排名%s", kCompetitions[tab].name,
                  FieldOr(list, row, 1), FieldOr(list, row, 2), rank);
  } else {
    std::snprintf(text, sizeof text, "您在%s的竞赛中\n得分%s\n排名%s", kCompetitions[tab].name, FieldOr(list, row, 2),
                  rank);
  }
  g_MsgBoxMgr.PopSimpleAlert(text, 0, 0, nullptr, false);
}

bool CVorelSortWndQ::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CVorelSortWndQ::Msg");
  if (code == kReplyCommand) {
    OnReply(reinterpret_cast<const char*>(second), static_cast<std::size_t>(first));
    return true;
  }
  // The null checks on sender matter because the button pointers are null until OnCreate, and a
  // null sender would otherwise match them.
  CControl* sender = ParamCtrl(second);
  if (code == kNtClicked && m_pTabs != nullptr && sender == m_pTabs) {
    OnTab(static_cast<int>(first));
    return true;
  }
  if (code == kNtClicked && sender != nullptr && sender == m_pNext) {
    OnNextPage();
    return true;
  }
  if (code == kNtClicked && sender != nullptr && sender == m_pPrevious) {
    OnPrevPage();
    return true;
  }
  if (code == kNtClicked && sender != nullptr && sender == m_pMyInfo) {
    OnMyInfo();
    return true;
  }
  return CCtrlWindowS::Msg(code, first, second);
}

void CVorelSortWndQ::OnDraw() {
  TRACE_SCOPE("CVorelSortWndQ::OnDraw");
  DrawString(230, 62, kCompetitions[m_nTab].title, kWhite, 0, 0, 0, 1);
  const CRecvDataList& list = GetList(m_nTab);
  const DWORD colour = m_dwTextColors[0];
  int y = 80;
  for (int row = list.FirstShownRow(); row < list.EndShownRow(); ++row, y += 23) {
    // A short row is skipped but y still moves on, leaving a gap of 23 pixels; the tenth row
    // stands at 80 + 9 * 23 = 287.
    if (list.GetFieldCount(row) < 3) continue;
    DrawString(120, y, FieldOr(list, row, 0), colour, 0, 0, 0, 1);
    if (m_nTab == kLevelTab) {
      DrawString(225, y, FieldOr(list, row, 1), colour, 0, 0, 0, 1);
      DrawString(240, y, "级+ ", colour, 0, 0, 0, 1);
      DrawString(260, y, FieldOr(list, row, 2), colour, 0, 0, 0, 1);
    } else {
      DrawString(225, y, FieldOr(list, row, 2), colour, 0, 0, 0, 1);
    }
    DrawString(329, y, FieldOr(list, row, 3), colour, 0, 0, 0, 1);
  }
}
