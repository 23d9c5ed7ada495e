/*
 * Runs the quest log and its detail popup. QueryMissionList shows the current page from the
 * manager's lists and asks the server for what is missing; answers arrive through Msg in
 * OnQuestMessage, which fills lines and lists until the awaited count is zero. A clicked line
 * sends its detail, led by a link byte, through the root window to the popup. Stopping a quest
 * leads from the popup's link over a message box back to the log, which then asks for that one
 * quest again with m_bDeleteRefresh set; the selection has to last until that answer.
 */
#include "quests/MissionWndQ.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "core/ScratchText.h"
#include "core/TextHelpers.h"
#include "core/Trace.h"
#include "gamedata/DataBlocks.h"
#include "mainwnd/FeatureWndCommands.h"
#include "mainwnd/MainWnd.h"
#include "net/GameControl.h"
#include "platform/Time.h"
#include "quests/MissionMgr.h"
#include "quests/QuestWndHelpers.h"
#include "ui/ButtonS.h"
#include "ui/MainWin.h"
#include "ui/MsgBoxQ.h"
#include "ui/RadioGroup.h"
#include "ui/ToolkitRender.h"
#include "ui/ToolkitServices.h"
#include "ui/richtext/RichParagraph.h"
#include "ui/richtext/RichTextViewer.h"
#include "ui/richtext/TextContext.h"
#include "quests/Wiring.h"
#include "world/Character.h"

IMPLEMENT_TAGCLASS_PARAM(CMissionWndQ, CCtrlWindowS)
IMPLEMENT_WINDOWS_STATE(CMissionWndQ, 10180)
IMPLEMENT_TAGCLASS(CMissionWndQPlus, CCtrlWindowS)
IMPLEMENT_WINDOWS_STATE(CMissionWndQPlus, 0)

int CMissionWndQ::s_nCategory = 0;

namespace {


constexpr int kTabSpacing = 43;
constexpr int kHeaderTextures[] = {309, 310, 311};
constexpr int kHeaderColumnX[] = {23, 83, 168};
constexpr int kLineTextures[] = {315, 316, 317};
constexpr int kLineColumnX[] = {25, 57, 164};
constexpr const char* kLineTips[] = {"显示任务等级", "点击查询任务信息，点击NPC可自动寻路", "显示任务状态"};
constexpr int kLineTop = 129;
constexpr int kLineSpacing = 23;
// Offset used when the popup goes to the left of the log: its own width of 178 and 10 pixels
// between the two windows.
constexpr int kPopupGap = 188;
constexpr int kTextLeft = 2;
constexpr int kStatusQuestLog = 12;
constexpr int kTraceWnds[] = {4473, 4474};
constexpr BYTE kFinishedColour = 131;
constexpr BYTE kDetailColour = 255;
constexpr BYTE kPlainColour = 87;
// Compared with the state text from the server, so it has to match that text byte for byte.
constexpr const char* kFinished = "已完成";
constexpr const char* kDeleted = "已删除";
constexpr const char* kQueryHint = "点击此处查询任务信息！";
constexpr const char* kMoreQuests = "随着等级的提高还会有更多的任务哦！";
constexpr int kQuestChatType = 12;
constexpr DWORD kQuestChatColour = 223;
constexpr int kHelpCmd = 800;
constexpr BYTE kPanelColour = 50;
constexpr const char* kStopQuestion = "确定要删除当前任务吗？";

// The line info only borrows the caller's characters, so the text has to live until PushLineMsg
// returns. Without client data the line is dropped.
void PushChat(const std::string& text) {
  if (g_pClientData == nullptr) return;
  tagTalkLineInfo info;
  info.type = kQuestChatType;
  info.text = text.c_str();
  info.colour = kQuestChatColour;
  g_pClientData->m_talkMgr.PushLineMsg(info);
}

// Accepts null so that the enabling code can run over buttons that were not created.
void EnableButton(CControl* button, bool on) {
  if (button != nullptr) button->SetEnable(on);
}

}  // namespace

void InstallMissionWndCalls() {
  FeatureWndCalls().missionBusy = [](CControl* window) {
    // The class test comes before the cast because the caller hands over a plain control; null or
    // another kind of window counts as not busy.
    return window != nullptr && window->IsKindOf(TAGCLASS(CMissionWndQ)) && static_cast<CMissionWndQ*>(window)->IsBusy();
  };
}

namespace {

// Without player data the log works on a shared empty manager, so m_pMgr is never null.
CMissionMgr& Missions() {
  static CMissionMgr none;
  return g_pSelfData != nullptr ? g_pSelfData->m_missionMgr : none;
}

}  // namespace

// ---- The quest log ----

CMissionWndQ::CMissionWndQ(int param) : m_pMgr(&Missions()), m_bHint(param == kHintParam ? 1 : 0) {
  m_pMgr->ClearMission(CMissionMgr::kCategories);
  m_nAwaited = kLines;
  m_dwRequestTick = GetTickCount();
}

CMissionWndQ::~CMissionWndQ() { StoreClassState(); }

// Returns null when the allocation fails, since nothrow new does not throw.
CCtrlBaseTag* CMissionWndQ::CreateWithParam(std::uintptr_t param) {
  return new (std::nothrow) CMissionWndQ(static_cast<int>(param));
}

CMissionMgr::QuestList& CMissionWndQ::CurrentList() { return m_pMgr->GetList(s_nCategory); }

void CMissionWndQ::OnCreate() {
  TRACE_SCOPE("CMissionWndQ::OnCreate");
  if (m_pCloseBtn == nullptr) SetCloseButton(199, 14, tk::kCloseButtonType);
  m_pTabs = new CCtrlRadioGroup;
  AddControl(m_pTabs, -1);
  m_pTabs->Create(this, 21, 51, kCategoryTabType, CMissionMgr::kCategories, s_nCategory, kTabSpacing, false);
  for (int i = 0; i < CMissionMgr::kCategories; ++i) m_pTabs->SetRadioTips(CMissionMgr::CategoryTip(i), i);
  for (int i = 0; i < 3; ++i) CCtrlButtonS::AddTo(this, kHeaderColumnX[i], 105, kHeaderTextures[i]);
  m_pPrev = CCtrlButtonS::AddTo(this, 24, 366, 312);
  m_pTrace = CCtrlButtonS::AddTo(this, 86, 366, 314);
  m_pNext = CCtrlButtonS::AddTo(this, 160, 366, 313);
  for (int line = 0; line < kLines; ++line)
    for (int column = 0; column < 3; ++column)
      m_lines[static_cast<std::size_t>(line)][static_cast<std::size_t>(column)] =
          CCtrlButtonS::AddTo(this, kLineColumnX[column], kLineTop + kLineSpacing * line, kLineTextures[column]);
  // Comes after the controls are made, because it writes the line texts and disables the buttons.
  // The lists are empty at this point, so it asks for ten quests after id 0.
  QueryMissionList(1, 0, kLines);
  if (g_pGameControl != nullptr) g_pGameControl->SEND_Player_StatusEx(kStatusQuestLog);
}

void CMissionWndQ::OnClickCloseButton() { RootWndMsg(kCmd, 0, 0); }

// The unsigned difference stays right when the tick counter wraps: a request at 0xFFFFFF00 seen at
// 0x100 is 512 ms old. After ten seconds an unanswered request no longer counts as busy, though
// its awaited count stays.
bool CMissionWndQ::IsBusy() const { return m_nAwaited > 0 && GetTickCount() - m_dwRequestTick <= kBusyMs; }

void CMissionWndQ::SetLineBTText_Color(int line, int level, const char* name, const char* state, BYTE colour) {
  if (line < 0 || line >= kLines) return;
  char levelText[16] = "";
  // Level 0 stands for no level and leaves the button blank; an empty text also loses its tip
  // further down.
  if (level != 0) std::snprintf(levelText, sizeof levelText, "%d", level);
  const char* texts[] = {levelText, name != nullptr ? name : "", state != nullptr ? state : ""};
  for (int column = 0; column < 3; ++column) {
    CCtrlButtonS* button = GetLineButton(line, column);
    if (button == nullptr) continue;
    button->SetColorIndex(colour);
    button->SetText(texts[column]);
    button->SetTips(texts[column][0] != '\0' ? kLineTips[column] : "");
  }
}

void CMissionWndQ::SetLineBTEnable(int line, bool on) {
  if (line < 0 || line >= kLines) return;
  for (int column = 0; column < 3; ++column) EnableButton(GetLineButton(line, column), on);
}

void CMissionWndQ::AddSingleInfo(int line, const CMissionData& quest) {
  if (line < 0 || line >= kLines) return;
  // Finished is tested first, so a finished quest keeps that colour even when it still has a
  // detail text.
  const BYTE colour = quest.m_strState == kFinished ? kFinishedColour : !quest.m_strDetail.empty() ? kDetailColour : kPlainColour;
  m_lineQuests[static_cast<std::size_t>(line)] = quest;
  SetLineBTText_Color(line, quest.m_wLevel, quest.m_strName.c_str(), quest.m_strState.c_str(), colour);
}

// Does not check the index, unlike the other line methods, so callers have to stay within 0 to 9.
void CMissionWndQ::ClearLine(int line) {
  m_lineQuests[static_cast<std::size_t>(line)].Clear();
  SetLineBTText_Color(line, 0, "", "", kPlainColour);
}

// With on false the line limit is 0, which disables all ten lines whatever shown says. With on
// true a line is enabled only when it is among the shown ones and its quest has a detail to open.
void CMissionWndQ::EnableAllBT(bool on, int shown) {
  EnableButton(m_pTabs, on);
  for (CControl* button : {m_pPrev, m_pTrace, m_pNext}) EnableButton(button, on);
  const int lines = on ? std::clamp(shown, 0, kLines) : 0;
  for (int line = 0; line < kLines; ++line)
    SetLineBTEnable(line, line < lines && !m_lineQuests[static_cast<std::size_t>(line)].m_strDetail.empty());
}

// The result becomes the first byte of the popup text. The stop flag goes before the names, so a
// quest that can be stopped gets the stop link even if its name would give it a help link.
char CMissionWndQ::SetTaskDetailDemand(const CMissionData& quest) {
  if (quest.m_wStopFlag != 0) return CMissionWndQPlus::kStopLink;
  if (quest.m_strName == "圣火令任务") return CMissionWndQPlus::kMonsterLink;
  if (quest.m_strName == "荣誉任务") return CMissionWndQPlus::kHonourLink;
  return CMissionWndQPlus::kNoLink;
}

// Starts the wait for count answers. The buttons stay disabled until an answer handler calls
// EnableAllBT(true), so a new kind of answer has to do so too.
void CMissionWndQ::Awaiting(int count) {
  m_nAwaited = count;
  m_dwRequestTick = GetTickCount();
  EnableAllBT(false, 0);
}

// Shows the current page from the list; a page the list does not fill yet is asked from the
// server after the last quest held.
void CMissionWndQ::QueryMissionList(int flag, int lastId, int count) {
  TRACE_SCOPE("CMissionWndQ::QueryMissionList");
  // The arguments matter only during a delete refresh, which leaves the lines and the selection
  // alone. Otherwise all three are replaced below by what the current page lacks.
  if (m_bDeleteRefresh == 0) {
    CMissionMgr::QuestList& list = CurrentList();
    for (int line = 0; line < kLines; ++line) ClearLine(line);
    // With 13 quests held, page 1 starts at 10 and shows 3. Page 2 would start at 20, and the
    // signed 64-bit difference of -7 is clamped to 0 instead of wrapping.
    const long long first = static_cast<long long>(list.page) * kLines;
    m_nShown = static_cast<int>(std::clamp<long long>(static_cast<long long>(list.quests.size()) - first, 0, kLines));
    for (int line = 0; line < m_nShown; ++line) AddSingleInfo(line, list.quests[static_cast<std::size_t>(first + line)]);
    // A full page or a completed list needs no request, so paging back through fetched quests
    // stays local.
    if (m_nShown == kLines || list.complete != 0) {
      m_nAwaited = 0;
      EnableAllBT(true, m_nShown);
      return;
    }
    m_nSelected = -1;
    // For 13 quests held on page 1 this asks for 7 more after the id of the thirteenth.
    count = kLines - m_nShown;
    lastId = list.quests.empty() ? 0 : list.quests.back().m_wId;
    flag = 1;
  }
  Awaiting(count);
  if (g_pGameControl != nullptr)
    g_pGameControl->SEND_Querry_Mission_List(lastId, count, flag, CMissionMgr::CategoryName(s_nCategory));
}

void CMissionWndQ::ClosePopup() { RootWndMsg(kPopupCmd, 0, 0); }

// The selection and popup belong to a line of the old page, so both go before the lines are
// refilled.
void CMissionWndQ::ShowPage() {
  m_nSelected = -1;
  ClosePopup();
  QueryMissionList(1, 0, kLines);
}

// The pointer leads into m_lineQuests, the window's copies; a change to the stored record has to
// go through ListedQuest as well.
CMissionData* CMissionWndQ::SelectedQuest() {
  if (m_nSelected < 0 || m_nSelected >= m_nShown) return nullptr;
  return &m_lineQuests[static_cast<std::size_t>(m_nSelected)];
}

// Looks in the list of the quest's own kind because OnQuestMessage files it there. The pointer is
// good only until that list grows or is cleared.
CMissionData* CMissionWndQ::ListedQuest(const CMissionData& shown) {
  std::vector<CMissionData>& quests = m_pMgr->GetList(CMissionMgr::ListOfKind(shown.m_wKind)).quests;
  const auto found = std::find_if(quests.begin(), quests.end(), [&shown](const CMissionData& q) { return q.m_wId == shown.m_wId; });
  return found != quests.end() ? &*found : nullptr;
}

void CMissionWndQ::OnLineClick(int line) {
  // A second click on the selected line closes its detail.
  if (line == m_nSelected) {
    m_nSelected = -1;
    ClosePopup();
    return;
  }
  m_bHint = 0;
  m_nSelected = line;
  const CMissionData& quest = m_lineQuests[static_cast<std::size_t>(line)];
  if (quest.m_strDetail.empty()) {
    ClosePopup();
    return;
  }
  // The link byte is 0 when there is no link, so the text can begin with a NUL and cannot be read
  // as one C string from its start. The string ends with this method, so its pointer is good only
  // during the RootWndMsg call.
  const std::string text = std::string(1, SetTaskDetailDemand(quest)) + quest.m_strDetail;
  // The popup goes to the right while it fits: on a screen 800 wide with a log 230 wide, that is
  // for m_nX below 392.
  const int x = m_nX < tk::ScreenWidth() - m_nWidth - kPopupWidth ? m_nX + m_nWidth : m_nX - kPopupGap;
  const CCtrlButtonS* button = GetLineButton(line, 1);
  const int y = m_nY + (button != nullptr ? button->m_nY : 0);
  // Packs y into the high word and x into the low one. The WORD cast keeps a negative x, such as
  // -8 (0xFFF8), from overwriting y with sign bits.
  const DWORD place = (static_cast<DWORD>(static_cast<WORD>(y)) << 16) | static_cast<WORD>(x);
  RootWndMsg(kPopupCmd, place, reinterpret_cast<LPARAM>(text.c_str()));
}

void CMissionWndQ::OnDeleteRefresh(const CMissionData& quest, bool present) {
  if (m_nSelected < 0 || m_nSelected >= kLines) return;
  m_bDeleteRefresh = 0;
  // An end of list answers the refresh as well: the quest is gone and nothing more is awaited.
  m_nAwaited = present ? std::max(0, m_nAwaited - 1) : 0;
  if (CMissionData* selected = SelectedQuest()) {
    CMissionData* listed = ListedQuest(*selected);
    // The refresh asked for one quest after the id before this one, so the same id coming back
    // means that the server still has it. Another id or an end mark means that it is gone.
    if (present && selected->m_wId == quest.m_wId) {
      if (listed != nullptr) *listed = quest;
      AddSingleInfo(m_nSelected, quest);
    } else {
      // A stopped quest keeps its line and its list entry, so page offsets do not shift. Clearing
      // the detail makes EnableAllBT disable the line.
      selected->m_strState = kDeleted;
      selected->m_strDetail.clear();
      if (listed != nullptr) *listed = *selected;
      SetLineBTText_Color(m_nSelected, selected->m_wLevel, selected->m_strName.c_str(), kDeleted, kPlainColour);
    }
  }
  m_nSelected = -1;
  ClosePopup();
  EnableAllBT(true, m_nShown);
}

void CMissionWndQ::OnQuestMessage(const char* msg, int length) {
  TRACE_SCOPE("CMissionWndQ::OnQuestMessage");
  if (msg == nullptr || length < 12) return;
  CMissionData quest;
  quest.AnalyseAndInit(msg, length);
  // Either byte being nonzero marks a message that carries a quest; both zero mark the end of the
  // list.
  const bool present = (static_cast<BYTE>(msg[8]) | static_cast<BYTE>(msg[9])) != 0;
  if (m_bDeleteRefresh != 0) {
    OnDeleteRefresh(quest, present);
    return;
  }
  if (!present) {
    // The tabs are disabled during a request, so the current list is still the one that was asked
    // for.
    CurrentList().complete = 1;
    m_nAwaited = 0;
    EnableAllBT(true, m_nShown);
    return;
  }
  if (m_nShown < kLines) AddSingleInfo(m_nShown++, quest);
  // A quest that nobody awaits may fill a free line but is not stored, so it cannot add a
  // duplicate to the lists.
  if (m_nAwaited <= 0) return;
  m_pMgr->GetList(CMissionMgr::ListOfKind(quest.m_wKind)).quests.push_back(quest);
  if (--m_nAwaited == 0) EnableAllBT(true, m_nShown);
}

// Runs when the player confirms the message box. The request text joins category name and id, such
// as "taskinfo57" for quest 57 of kind 1. The selection stays, as OnStopResult and the refresh
// need it.
void CMissionWndQ::OnStopConfirmed() {
  const CMissionData* quest = SelectedQuest();
  if (quest == nullptr) return;
  char text[64];
  std::snprintf(text, sizeof text, "%s%d", CMissionMgr::CategoryName(CMissionMgr::ListOfKind(quest->m_wKind)), quest->m_wId);
  Awaiting(1);
  if (g_pGameControl != nullptr) g_pGameControl->SEND_Query_Mission(quest->m_wSubId, quest->m_wId, true, text);
}

void CMissionWndQ::OnStopResult(const char* word) {
  // Has to be set before QueryMissionList, which would otherwise rebuild the page and drop the
  // selection.
  m_bDeleteRefresh = 1;
  const CMissionData* quest = SelectedQuest();
  if (quest == nullptr) {
    m_bDeleteRefresh = 0;
    return;
  }
  const std::string name = quest->m_strName;
  const std::string result = word != nullptr ? word : "";
  if (result == "成功") {
    PushChat("删除“" + name + "”任务成功");
  } else if (result == "失败") {
    PushChat("删除“" + name + "”任务失败");
  } else {
    PushChat("您尝试删除“" + name + "”的任务");
  }
  // Asked whatever the result word says, so the quest the server returns decides what the line
  // shows. For quest 57 it asks for one quest after 56.
  QueryMissionList(1, quest->m_wId - 1, 1);
}

bool CMissionWndQ::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CMissionWndQ::Msg");
  switch (code) {
    case kQuestMsg:
      OnQuestMessage(reinterpret_cast<const char*>(first), static_cast<int>(second));
      return true;
    case kStopConfirmed:
      OnStopConfirmed();
      return true;
    case kStopResult:
      // Other values of first are taken as handled without any effect.
      if (first == 1) OnStopResult(reinterpret_cast<const char*>(second));
      return true;
    default:
      break;
  }
  if (code != kNtClicked || second == 0) return CCtrlWindowS::Msg(code, first, second);
  CControl* sender = ParamCtrl(second);
  CMissionMgr::QuestList& list = CurrentList();
  if (sender == m_pTabs) {
    s_nCategory = std::clamp(static_cast<int>(first), 0, CMissionMgr::kCategories - 1);
    ShowPage();
  } else if (sender == m_pPrev) {
    if (CurrentList().page == 0) return true;
    --list.page;
    ShowPage();
  } else if (sender == m_pNext) {
    // Stops at the last page of a completed list: with 13 quests, page 0 goes on because 13 is
    // more than 10, and page 1 stays because 13 is within 20. An incomplete list can go on, and
    // ShowPage fetches the rest.
    if (list.complete != 0 && list.quests.size() <= (static_cast<std::size_t>(list.page) + 1) * kLines) return true;
    ++list.page;
    ShowPage();
  } else if (sender == m_pTrace) {
    for (int id : kTraceWnds) RootWndMsg(id, 1, 0);
  } else {
    for (int line = 0; line < kLines; ++line)
      for (int column = 0; column < 3; ++column)
        if (sender == GetLineButton(line, column)) {
          OnLineClick(line);
          return true;
        }
    // Clicks from controls the log does not track, such as the column headers, go to the base
    // class.
    return CCtrlWindowS::Msg(code, first, second);
  }
  return true;
}

void CMissionWndQ::OnDraw() {
  // The pointer is in screen coordinates, so the window's origin is taken off first: with the log
  // at x 300, the tip shows from 321 to 449.
  const bool over = m_pRootWnd != nullptr && m_pRootWnd->m_nPointerX - m_nScreenX >= 21 &&
                    m_pRootWnd->m_nPointerX - m_nScreenX <= 149 && m_pRootWnd->m_nPointerY - m_nScreenY >= 16 &&
                    m_pRootWnd->m_nPointerY - m_nScreenY <= 44;
  SetTips(over ? kMoreQuests : "");
}

void CMissionWndQ::Draw() {
  TRACE_SCOPE("CMissionWndQ::Draw");
  // The base class draws first so that the hint arrow lies on top of the buttons. The hint lasts
  // until a line is selected.
  CCtrlWindowS::Draw();
  const CCtrlButtonS* name = GetLineButton(0, 1);
  if (m_bHint == 0 || name == nullptr || m_bShow == 0) return;
  DrawArrowTips(kQueryHint, 4, name->m_nScreenX + 8, name->m_nScreenY + name->m_nHeight - 14);
}

// ---- The detail popup ----

CMissionWndQPlus::CMissionWndQPlus() : m_pDoc(std::make_unique<CTextContext>()) {}

// The viewer holds a plain pointer to the document, which m_pDoc frees right after this body, so
// the link is cut first.
CMissionWndQPlus::~CMissionWndQPlus() {
  if (m_pViewer != nullptr) m_pViewer->SetDoc(nullptr);
}

void CMissionWndQPlus::OnCreate() {
  TRACE_SCOPE("CMissionWndQPlus::OnCreate");
  ReSize(kWidth, kHeight);
  m_pViewer = new CRichTextViewer();
  AddControl(m_pViewer, -1);
  // The text keeps 2 pixels from either side of the popup.
  m_pViewer->Create(this, kTextLeft, 10, kWidth - 2 * kTextLeft, 96, kStyleNoBack, 0xFFFFFFFF, nullptr);
  m_pViewer->SetDoc(m_pDoc.get());
}

// Null leaves the popup as it was. Otherwise the first byte picks the link label and the text is
// read from the second byte on, which works even when the link byte is 0. The old document is
// cleared even if no new text follows.
void CMissionWndQPlus::SetEditText(const char* text) {
  TRACE_SCOPE("CMissionWndQPlus::SetEditText");
  if (text == nullptr) return;
  m_byLinkKind = static_cast<BYTE>(text[0]);
  switch (m_byLinkKind) {
    case kStopLink:
      m_strLink = "<停止任务>";
      break;
    case kMonsterLink:
    case kHonourLink:
      m_strLink = "<怪物信息>";
      break;
    default:
      m_strLink.clear();
      break;
  }
  m_pDoc->Clear();
  if (text[1] != '\0') m_pDoc->PushMsg(kPlainMsgKind, text + 1, 251, 0, nullptr, -1, 1);
}

bool CMissionWndQPlus::Msg(int code, WPARAM first, LPARAM second) {
  if (code == CMissionWndQ::kPopupCmd) {
    SetEditText(reinterpret_cast<const char*>(second));
    return true;
  }
  return CCtrlWindowS::Msg(code, first, second);
}

// Passes the focus on to the root window, so the popup does not keep it.
void CMissionWndQPlus::OnSetFocus() {
  if (m_pRootWnd != nullptr) m_pRootWnd->SetFocus();
}

// Takes coordinates relative to the popup and covers 63 by 13 pixels, edges included. It does not
// look at the link kind, so callers have to check that a link is there.
bool CMissionWndQPlus::InLink(int x, int y) const { return x >= 100 && x <= 162 && y >= 106 && y <= 118; }

bool CMissionWndQPlus::OnLeftButtonDown(int x, int y) {
  m_bPressed = 1;
  return CCtrlWindowS::OnLeftButtonDown(x, y);
}

// The level counts only for kinds other than the monster link: an honour quest at level 35 opens
// help/21-40.txt.
const char* CMissionWndQPlus::MonsterHelpFile(int kind, int level) {
  if (kind == kMonsterLink) return "help/taskmon.txt";
  if (level <= 29) return "help/1-20.txt";
  if (level <= 49) return "help/21-40.txt";
  return "help/41-60.txt";
}

bool CMissionWndQPlus::OnLeftButtonUp(int x, int y) {
  TRACE_SCOPE("CMissionWndQPlus::OnLeftButtonUp");
  if (InLink(x, y) && m_byLinkKind == kStopLink) {
    // The root window's own box: its OK sends the stop confirmation to the quest log.
    if (g_pControl != nullptr && g_pControl->IsKindOf(TAGCLASS(CMainWnd))) {
      auto* root = static_cast<CMainWnd*>(g_pControl);
      root->Msg(kCmdMsgBoxOk, kMsgBoxQOkCancel, kStopBox);
      root->SetMsgText(kStopQuestion);
    }
  } else if (InLink(x, y) && (m_byLinkKind == kMonsterLink || m_byLinkKind == kHonourLink)) {
    const int level = g_pSelfData != nullptr ? g_pSelfData->m_character.m_record.level : 0;
    // The file name travels in the shared scratch text, not in the message, so it is written just
    // before the second help command. Without a scratch buffer that command is not sent.
    RootWndMsg(kHelpCmd, 1, 0);
    if (char* buffer = GetScratchText()) {
      std::snprintf(buffer, kScratchTextBytes, "%s", MonsterHelpFile(m_byLinkKind, level));
      RootWndMsg(kHelpCmd, 3, 5);
    }
  }
  m_bPressed = 0;
  return CCtrlWindowS::OnLeftButtonUp(x, y);
}

void CMissionWndQPlus::Draw() {
  TRACE_SCOPE("CMissionWndQPlus::Draw");
  if (m_bShow == 0) return;
  // The panel and the link are drawn before the base class call, so the fill cannot cover what
  // that call draws.
  tk::FillRect(GetPaletteColor(kPanelColour), m_nScreenX, m_nScreenY, m_nScreenX + m_nWidth, m_nScreenY + m_nHeight);
  if (!m_strLink.empty()) {
    // Without a root window the pointer counts as -1, which lies outside the link, so the link
    // keeps its normal colour.
    const int mx = m_pRootWnd != nullptr ? m_pRootWnd->m_nPointerX - m_nScreenX : -1;
    const int my = m_pRootWnd != nullptr ? m_pRootWnd->m_nPointerY - m_nScreenY : -1;
    DWORD colour = 0xFF00FF00;
    if (InLink(mx, my)) colour = m_bLButtonHeld != 0 ? 0xFF526BA5 : 0xFF00FFFF;
    DrawString(100, 105, m_strLink.c_str(), colour, 1, 0, 0, 1);
  }
  CCtrlWindowS::Draw();
}
