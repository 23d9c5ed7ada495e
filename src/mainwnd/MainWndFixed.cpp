// The window commands 769-924: the fixed windows of the root window, held one per member.
#include <algorithm>

#include "core/FatalError.h"
#include "core/Settings.h"
#include "core/Trace.h"
#include "gamedata/DataBlocks.h"
#include "gamedata/PKMgr.h"
#include "gamedata/TalkServices.h"
#include "mainwnd/FeatureWndCommands.h"
#include "mainwnd/MainWnd.h"
#include "ui/ChoiceEdit.h"
#include "ui/CtrlLifetime.h"
#include "ui/MsgBoxQ.h"
#include "ui/SymbolWndQ.h"
#include "ui/SymboledEdit.h"
#include "ui/WindowS.h"
#include "ui/WindowSAuto.h"

namespace {

constexpr int kExtraMsgStatusBit = 6;
constexpr LPARAM kNameListClose = 5;
constexpr WPARAM kHandsFreeRefresh = 3;
constexpr int kFaceWndPage = 1;
constexpr int kFaceCommandPage = 3;
constexpr int kCmdPanelIconMode = 2054;

constexpr FixedWndRow kFixedWndRows[] = {
    {773, WndStage::kInGame, "CSkillWndS", &CMainWnd::m_pSkillWnd, wndshape::T1},
    {817, WndStage::kInGame, "CTutorialWndQ", &CMainWnd::m_pTutorialWnd,
     {WndOp::kClose, WndOp::kOpenQuiet, WndOp::kNothing, WndOp::kNothing}},
    {822, WndStage::kInGame, "CMessageWndS", &CMainWnd::m_pMessageWnd,
     {WndOp::kToggle, WndOp::kForward, WndOp::kForward, WndOp::kForward}, 0, true},
    // The chat-name pop-up leaves the focus on the chat line that opened it: the letters typed
    // after '/' go into the line, Enter, Escape and the arrows reach the pop-up through the root.
    {kCmdTalkNameWnd, WndStage::kInGame, "CTalkNameWndQ", &CMainWnd::m_pTalkNameWnd, wndshape::T1Quiet, 0, false,
     WndLayer::kPopup},
    {kCmdMicVolWnd, WndStage::kInGame, "CMicVolWndQ", &CMainWnd::m_pMicVolWnd, wndshape::T1, 0, false,
     WndLayer::kPopup},
    {864, WndStage::kInGame, "CServiceWndQ", &CMainWnd::m_pServiceWnd, wndshape::T1},
    {kCmdHandsFree, WndStage::kInGame, "CHandsFreeWndS", &CMainWnd::m_pHandsFreeWnd,
     {WndOp::kClose, WndOp::kToggle, WndOp::kOpen, WndOp::kNothing}},
};

// Ids of the range that no row names.
constexpr int kIdsWithoutEffect[] = {772, 774, 777, 778, 779, 785, 786, 787, 788, 790, 792, 793, 794,
                                     795, 798, 799, 801, 802, 811, 818, 819, 823, 826, 847, 914};

}  // namespace

std::span<const FixedWndRow> CMainWnd::FixedWndTable() { return kFixedWndRows; }

bool CMainWnd::Msg_ManageChild(int id, WPARAM wParam, LPARAM lParam) {
  TRACE_SCOPE("CMainWnd::Msg_ManageChild");
  try {
    if (std::ranges::find(kIdsWithoutEffect, id) != std::end(kIdsWithoutEffect)) return true;
    if (ManageSpecialChild(id, wParam, lParam)) return true;
    if (ManageFeatureChild(id, wParam, lParam)) return true;
    const FixedWndRow* row = FindFixedWndRow(FixedWndTable(), id);
    if (!row) {
      DebugPrintf("CMainWnd::Msg_ManageChild: window command %d has no window yet\n", id);
      return true;
    }
    if (row->stage == WndStage::kInGame && m_nStage != kCmdStageInGame) return true;
    RunWndOp({&(this->*row->member), row->className, row->createPage, row->screenWidthParam, row->layer},
             row->shape.For(wParam), id, wParam, lParam);
    if (id == kCmdHandsFree && m_pHandsFreeWnd) DeliverMsg(m_pHandsFreeWnd, id, kHandsFreeRefresh, 0);
  } catch (...) {
    DebugPrintf("CMainWnd::Msg_ManageChild: command %d failed\n", id);
    throw;
  }
  return true;
}

void CMainWnd::RunWndOp(const WndSlot& row, WndOp op, int id, WPARAM wParam, LPARAM lParam) {
  TRACE_SCOPE("CMainWnd::RunWndOp");
  CControl** member = row.member;
  const std::uintptr_t param = row.screenWidthParam ? static_cast<std::uintptr_t>(m_nWidth) : 0;
  const WndOpening focused{row.layer, true};
  const WndOpening quiet{row.layer, false};
  switch (op) {
    case WndOp::kNothing:
      break;
    case WndOp::kClose:
      RemoveStageWindow(member);
      break;
    case WndOp::kFocusOrOpen:
      if (*member) (*member)->SetFocus();
      OpenFixedWnd(row.className, member, row.createPage, focused, param);
      break;
    case WndOp::kReopen:
    case WndOp::kToggle:
    case WndOp::kToggleQuiet: {
      const bool wasOpen = *member != nullptr;
      RemoveStageWindow(member);
      if (op == WndOp::kReopen || !wasOpen)
        OpenFixedWnd(row.className, member, row.createPage, op == WndOp::kToggleQuiet ? quiet : focused, param);
      break;
    }
    case WndOp::kOpen:
    case WndOp::kOpenQuiet:
      OpenFixedWnd(row.className, member, row.createPage, op == WndOp::kOpen ? focused : quiet, param);
      break;
    case WndOp::kForward:
      if (*member) DeliverMsg(*member, id, wParam, lParam);
      break;
  }
}

CControl* CMainWnd::OpenFixedWnd(const char* className, CControl** member, int page, WndOpening opening,
                                 std::uintptr_t param) {
  TRACE_SCOPE("CMainWnd::OpenFixedWnd");
  if (*member) return *member;
  OpenMember(ConstructWindow(className, param), member, opening, page);
  return *member;
}

// The rows that do more than the vocabulary; false for the ids of the vocabulary's table.
bool CMainWnd::ManageSpecialChild(int id, WPARAM wParam, LPARAM lParam) {
  TRACE_SCOPE("CMainWnd::ManageSpecialChild");
  struct SpecialRow {
    int id;
    WndStage stage;
    bool (CMainWnd::*handler)(WPARAM, LPARAM);
  };
  static constexpr SpecialRow kSpecialRows[] = {
      {kCmdHelpWndQ, WndStage::kInGame, &CMainWnd::HelpWndQCommand},
      {kCmdMiniMap, WndStage::kInGame, &CMainWnd::MiniMapCommand},
      {kCmdAccelBarWnd, WndStage::kInGame, &CMainWnd::AccelBarCommand},
      {kCmdAccelExtWnd, WndStage::kAny, &CMainWnd::AccelExtBarCommand},
      {kCmdNameList, WndStage::kInGame, &CMainWnd::NameListCommand},
      {kCmdChoicePoper, WndStage::kAny, &CMainWnd::ChoicePoperCommand},
      {kCmdSplitWnd, WndStage::kInGame, &CMainWnd::SplitWndCommand},
      {kCmdServerName, WndStage::kInGame, &CMainWnd::ServerNameCommand},
      {kCmdLeaderList, WndStage::kInGame, &CMainWnd::LeaderListCommand},
      {kCmdExtraMsg, WndStage::kInGame, &CMainWnd::ExtraMsgCommand},
      {kCmdCommonDlg, WndStage::kAny, &CMainWnd::CommonDlgCommand},
      {kCmdMsgBox, WndStage::kAny, &CMainWnd::MsgBoxCommand},
      {kCmdHealthNotice, WndStage::kAny, &CMainWnd::HealthNoticeCommand},
      {kCmdHelpWnd, WndStage::kAny, &CMainWnd::HelpWndCommand},
      {kCmdSystemWnd, WndStage::kInGame, &CMainWnd::SystemWndCommand},
      {kCmdSystemChild, WndStage::kInGame, &CMainWnd::SystemChildCommand},
      {kCmdFaceWndQ, WndStage::kInGame, &CMainWnd::FaceWndCommand},
      {kCmdMiniZoomMapQ, WndStage::kInGame, &CMainWnd::MiniZoomMapCommand},
      {kCmdMissionWndQ, WndStage::kInGame, &CMainWnd::MissionWndCommand},
      {kCmdImportHelpQ, WndStage::kInGame, &CMainWnd::ImportHelpCommand},
      {kCmdMissionWndQPlus, WndStage::kAny, &CMainWnd::MissionPlusCommand},
  };
  if (id == kCmdStageLogin || id == kCmdStageSelectChar || id == kCmdStageInGame) return EnterStage(id);
  const auto row = std::ranges::find(kSpecialRows, id, &SpecialRow::id);
  if (row == std::end(kSpecialRows)) return false;
  if (row->stage == WndStage::kAny || m_nStage == kCmdStageInGame) (this->*row->handler)(wParam, lParam);
  return true;
}

// The shortcut bar: 0 closes it; 1 opens it without focus, or turns its page when it is open;
// 2 opens it when absent and shows page lParam (the bar remembers the page it leaves).
bool CMainWnd::AccelBarCommand(WPARAM wParam, LPARAM lParam) {
  TRACE_SCOPE("CMainWnd::AccelBarCommand");
  if (wParam == 0) {
    RemoveStageWindow(&m_pAccelWnd);
    return true;
  }
  if (wParam != 1 && wParam != 2) return true;
  const bool wasOpen = m_pAccelWnd != nullptr;
  if (!wasOpen) OpenFixedWnd("CAccelWndQ", &m_pAccelWnd, 0, wndopening::kHudBar);
  if (m_pAccelWnd != nullptr && (wasOpen || wParam == 2)) DeliverMsg(m_pAccelWnd, kCmdAccelBarWnd, wParam, lParam);
  return true;
}

// The extra bar: open on 0, or on any word but 2 while the player is in an arena and the
// shortcut bar shows its page 2; closed otherwise. It moves with the shortcut bar.
bool CMainWnd::AccelExtBarCommand(WPARAM wParam, LPARAM) {
  TRACE_SCOPE("CMainWnd::AccelExtBarCommand");
  auto* bar = m_pAccelWnd != nullptr && m_pAccelWnd->IsKindOf(TAGCLASS(CCtrlWindowS))
                  ? static_cast<CCtrlWindowS*>(m_pAccelWnd)
                  : nullptr;
  const bool open = wParam == 0 || (wParam != 2 && IsArenaState() && bar != nullptr && bar->m_nCurPage == 2);
  if (!open) {
    RemoveStageWindow(&m_pAccelExtWnd);  // its destructor detaches it from the bar
    return true;
  }
  if (m_pAccelExtWnd == nullptr) OpenFixedWnd("CAccelExtWnd", &m_pAccelExtWnd, 0, wndopening::kHudBar);
  if (bar != nullptr && m_pAccelExtWnd != nullptr) {
    bar->AddTabTarget(static_cast<CCtrlWindowS*>(m_pAccelExtWnd));
    bar->SetFocus();
  }
  return true;
}

int ShortcutBarPage() {
  const CControl* bar = g_pMainWnd != nullptr ? g_pMainWnd->m_pAccelWnd : nullptr;
  if (bar == nullptr || !bar->IsKindOf(TAGCLASS(CCtrlWindowQ))) return CPKMgr::kNoShortcutBar;
  return static_cast<const CCtrlWindowQ*>(bar)->m_nCurPage;
}

bool CMainWnd::MsgBoxCommand(WPARAM wParam, LPARAM lParam) {
  if (lParam != 0)
    CloseMsgBox(lParam);
  else
    OpenMsgBox(static_cast<int>(wParam));
  return true;
}

// 900 toggles the notice: an open one closes; otherwise a new one opens, takes the focus and
// gets the text (word) and the callback record (long) to copy. Without the notice's class the
// callback runs as if the notice had been confirmed.
bool CMainWnd::HealthNoticeCommand(WPARAM wParam, LPARAM lParam) {
  TRACE_SCOPE("CMainWnd::HealthNoticeCommand");
  if (m_pHealthNoticeWnd) {
    RemoveStageWindow(&m_pHealthNoticeWnd);
    return true;
  }
  if (!OpenFixedWnd("CHealthNoticeWnd", &m_pHealthNoticeWnd, 0, wndopening::kFocused)) {
    const auto* callback = reinterpret_cast<const HealthNoticeCallback*>(lParam);
    if (callback != nullptr && callback->function != nullptr) callback->function(callback->argument);
    return true;
  }
  DeliverMsg(m_pHealthNoticeWnd, kCmdHealthNotice, wParam, lParam);
  return true;
}

// Word 1 opens the palette under the symbol edit the parameter names (an address that is no
// symbol edit of this tree is ignored); word 0 hides it, keeping it for the next time.
bool CMainWnd::SymbolWndCommand(WPARAM wParam, LPARAM lParam) {
  TRACE_SCOPE("CMainWnd::SymbolWndCommand");
  if (wParam == 0) {
    if (m_pSymbolWnd) {
      m_pSymbolWnd->SetEnable(false);
      m_pSymbolWnd->SetShow(false);
    }
    return true;
  }
  CControl* found = FindCtrlParam(lParam, TAGCLASS(CSymboledEdit));
  if (wParam != 1 || found == nullptr) return true;
  if (!m_pSymbolWnd) OpenMember(new CSymbolWndQ, &m_pSymbolWnd, wndopening::kPopup);
  if (!m_pSymbolWnd) return true;
  LayOverOwner(m_pSymbolWnd, WndLayer::kPopup, found);
  auto* palette = static_cast<CSymbolWndQ*>(m_pSymbolWnd);
  palette->SetEnable(true);
  palette->SetShow(true);
  palette->SetTarget(static_cast<CSymboledEdit*>(found));
  palette->SetFocus();
  return true;
}

// The drop-down opens under the choice edit the long names, or closes for none; a long that
// names no choice edit of this tree closes it too.
bool CMainWnd::ChoicePoperCommand(WPARAM, LPARAM lParam) {
  TRACE_SCOPE("CMainWnd::ChoicePoperCommand");
  if (!m_pEditPoper) OpenMember(new CEditPoper, &m_pEditPoper, wndopening::kPopup);
  if (!m_pEditPoper) return true;
  auto* edit = static_cast<CChoiceEdit*>(FindCtrlParam(lParam, TAGCLASS(CChoiceEdit)));
  if (edit != nullptr) LayOverOwner(m_pEditPoper, WndLayer::kPopup, edit);
  static_cast<CEditPoper*>(m_pEditPoper)->ReloadChoice(edit);
  return true;
}

bool CMainWnd::HelpWndQCommand(WPARAM wParam, LPARAM lParam) {
  TRACE_SCOPE("CMainWnd::HelpWndQCommand");
  switch (wParam) {
    case 0:
      RemoveStageWindow(&m_pHelpWndQ);
      break;
    case 1:
      if (m_pHelpWndQ)
        m_pHelpWndQ->SetFocus();
      else
        OpenFixedWnd("CHelpWndQ", &m_pHelpWndQ, 0, wndopening::kFocused);
      break;
    case 2:
      if (m_pHelpWndQ) {
        RemoveStageWindow(&m_pHelpWndQ);
      } else if (CControl* window = ConstructWindow("CHelpWndQ")) {
        // The help kind reaches the window before it opens: its opening loads the kind's menu.
        window->Msg(kCmdHelpWndQ, 2, lParam);
        OpenMember(window, &m_pHelpWndQ, wndopening::kFocused);
      }
      break;
    case 3:
      if (m_pHelpWndQ) DeliverMsg(m_pHelpWndQ, kCmdHelpWndQ, 3, lParam);
      break;
    default:
      break;
  }
  return true;
}

bool CMainWnd::MiniMapCommand(WPARAM wParam, LPARAM) {
  TRACE_SCOPE("CMainWnd::MiniMapCommand");
  if (m_pMiniMapWnd) {
    m_pMiniMapWnd->SetShow(true);
    m_pMiniMapWnd->SetEnable(true);
  } else if (wParam == 0) {
    OpenFixedWnd("CMiniMapWndQ", &m_pMiniMapWnd, 0, wndopening::kHudBar);
  }
  return true;
}

// Word 0 closes the split dialog; with no dialog open the window named by the long is
// removed, and only when it is one of the root's own children.
bool CMainWnd::SplitWndCommand(WPARAM wParam, LPARAM lParam) {
  TRACE_SCOPE("CMainWnd::SplitWndCommand");
  if (wParam == 0) {
    if (m_pSplitWnd) {
      RemoveStageWindow(&m_pSplitWnd);
    } else if (lParam != 0) {
      CControl* control = FindCtrlParam(lParam);
      if (control != nullptr && HasChild(control)) RemoveControl(&control);
    }
    return true;
  }
  const bool holding = !m_dropGood.good.IsEmpty() || m_nDragMoney != 0 ||
                       (g_pSelfData != nullptr && g_pSelfData->m_mouseGood.state != 0);
  if (holding) return true;
  RemoveStageWindow(&m_pSplitWnd);
  // The dialog is built for the stack: slot << 16 | pack in the word, the good in the long.
  GoodSlotParam param;
  param.good = reinterpret_cast<CGoodRecord*>(lParam);
  param.pack = static_cast<int>(LOWORD(static_cast<DWORD>(wParam)));
  param.slot = static_cast<int>(HIWORD(static_cast<DWORD>(wParam)));
  constexpr const char* kSplitClass = "CCtrlSplitWndQ";
  OpenMember(ConstructWindow(CTagClass::FindType(kSplitClass), kSplitClass, reinterpret_cast<std::uintptr_t>(&param),
                             TAGCLASS(CCtrlWindowS)),
             &m_pSplitWnd, wndopening::kFocused);
  return true;
}

bool CMainWnd::ServerNameCommand(WPARAM wParam, LPARAM) {
  TRACE_SCOPE("CMainWnd::ServerNameCommand");
  if (wParam == 0 || m_pSelServerNameWnd) {
    RemoveStageWindow(&m_pSelServerNameWnd);
  } else if (!m_pTradeWnd) {
    // The trade picker: a nearby player is invited to trade.
    OpenFixedWnd("CNameListWndS", &m_pSelServerNameWnd, 1, wndopening::kFocused);
  }
  return true;
}

bool CMainWnd::NameListCommand(WPARAM wParam, LPARAM lParam) {
  TRACE_SCOPE("CMainWnd::NameListCommand");
  if (lParam == kNameListClose) {
    RemoveStageWindow(&m_pNameListWnd);
    RestoreStageWindows();
    return true;
  }
  if (lParam == 0) {
    if (m_pNameListWnd) DeliverMsg(m_pNameListWnd, kCmdNameList, wParam, 0);
    return true;
  }
  HideStageWindowsExcept({m_pGameWnd, m_pGamePanelWnd, m_pMiniMapWnd, m_pMonitorWnd, m_pExtraMsgWnd, m_pPlayerMonWnd,
                          m_pLowerRightWnd, m_pPetMonitorWnd, m_pHelpAlarmWnd, m_pMsgBoxQ, m_pMessageWnd,
                          m_pImportHelpWnd, m_pNameListWnd});
  RemoveStageWindow(&m_pNameListWnd);
  // The list is built for its kind (the long); the word, when set, is its text.
  CControl* list = OpenFixedWnd("CNameListWndQ", &m_pNameListWnd, 0, wndopening::kFocused, static_cast<std::uintptr_t>(lParam));
  if (list != nullptr && wParam != 0) list->SetText(reinterpret_cast<const char*>(wParam));
  return true;
}

bool CMainWnd::LeaderListCommand(WPARAM wParam, LPARAM) {
  TRACE_SCOPE("CMainWnd::LeaderListCommand");
  if (wParam == 0) {
    RemoveStageWindow(&m_pLeaderListWnd);
    RestoreStageWindows();
    return true;
  }
  HideStageWindowsExcept(
      {m_pGameWnd, m_pGamePanelWnd, m_pMiniMapWnd, m_pMsgBoxQ, m_pMessageWnd, m_pImportHelpWnd, m_pLeaderListWnd});
  RemoveStageWindow(&m_pLeaderListWnd);
  OpenFixedWnd("CLeaderListWnd", &m_pLeaderListWnd, 1, wndopening::kFocused, static_cast<std::uintptr_t>(wParam));
  return true;
}

std::vector<CControl*> CMainWnd::StageWindows() const {
  std::vector<CControl*> windows;
  for (CControl** member : m_stageWnds)
    if (*member != nullptr) windows.push_back(*member);
  for (const CAutoWndTable::Entry& entry : m_autoWnds.GetEntries())
    if (entry.window != nullptr) windows.push_back(entry.window);
  return windows;
}

void CMainWnd::HideStageWindowsExcept(std::initializer_list<const CControl*> kept) {
  TRACE_SCOPE("CMainWnd::HideStageWindowsExcept");
  for (CControl* window : StageWindows()) {
    if (std::ranges::find(kept, window) != kept.end()) continue;
    window->SetEnable(false);
    window->SetShow(false);
  }
}

void CMainWnd::RestoreStageWindows() {
  TRACE_SCOPE("CMainWnd::RestoreStageWindows");
  for (CControl* window : StageWindows()) {
    if (window == m_pImportHelpWnd) continue;
    window->SetEnable(true);
    window->SetShow(true);
  }
}

// The docked external chat window and the stand-alone chat window take turns; only while the
// player's option bit 6 allows the external chat at all.
bool CMainWnd::ExtraMsgCommand(WPARAM wParam, LPARAM lParam) {
  TRACE_SCOPE("CMainWnd::ExtraMsgCommand");
  if (!TalkStatusOn(kExtraMsgStatusBit)) return true;
  const StandAloneChatHooks& hooks = GetStandAloneChatHooks();
  auto post = [&hooks](WPARAM word) {
    if (hooks.post) hooks.post(word, 0);
  };
  const char* value = nullptr;
  switch (wParam) {
    case 0:
      post(0);
      RemoveStageWindow(&m_pExtraMsgWnd);
      break;
    case 1:
      post(0);
      OpenFixedWnd("CExtraMsgWnd", &m_pExtraMsgWnd, 0, wndopening::kHudBar);
      value = "no";
      break;
    case 2:
      if (hooks.allowed && hooks.allowed()) {
        if (hooks.fullScreen && hooks.fullScreen()) {
          if (lParam != 0) {
            Msg(kCmdExtraMsg, 1, reinterpret_cast<LPARAM>(this));
            return true;
          }
          if (hooks.leaveFullScreen) hooks.leaveFullScreen();
        }
        RemoveStageWindow(&m_pExtraMsgWnd);
        post(1);
      } else {
        Msg(kCmdExtraMsg, 1, reinterpret_cast<LPARAM>(this));
      }
      value = "yes";
      break;
    default:
      break;
  }
  if (lParam == 0 && value) SetConfigString(ConfigKey::ExtraStandAlone, value);
  return true;
}

// A new common dialog with the long 0 (the word points at its hand-over record); with a dialog
// in the long, that dialog goes, and only when it is one of the registry's.
bool CMainWnd::CommonDlgCommand(WPARAM wParam, LPARAM lParam) {
  TRACE_SCOPE("CMainWnd::CommonDlgCommand");
  if (lParam != 0) {
    auto entry = std::ranges::find(m_commonDlgs, reinterpret_cast<CControl*>(lParam));
    if (entry == m_commonDlgs.end()) return true;
    CControl* dialog = *entry;
    m_commonDlgs.erase(entry);
    RemoveControl(&dialog);
    return true;
  }
  // The dialog is a pop-up: it lies above the windows (the NPC dialogue that asked the server)
  // and each new one above the ones before; it takes the focus itself when its flags say so.
  const char* className = "CCommonDlgWnd";
  CControl* dialog = ConstructWindow(CTagClass::FindType(className), className, static_cast<std::uintptr_t>(wParam),
                                     TAGCLASS(CCtrlWindowS));
  if (OpenLoose(dialog, wndopening::kPopup)) m_commonDlgs.push_back(dialog);
  return true;
}

// ---- The rows of the emote picker, the zoomed map, the mission windows, the import help and
// the extended shortcut bar. Their windows come by name from the class registry; the calls
// that only their classes know join with those classes.

void CMainWnd::ShowWindowIfAny(CControl* window, bool on) {
  if (window == nullptr) return;
  window->SetShow(on);
  window->SetEnable(on);
}

bool CMainWnd::IsArenaState() const {
  return g_pSelfData != nullptr && CPKMgr::IsArenaState(g_pSelfData->OwnRecord().pkState);
}

// Word 2 opens the picker on its emote-command page; another word closes an open picker (and
// tells the panel the icon mode is over) or opens a closed one when it is not 0.
bool CMainWnd::FaceWndCommand(WPARAM wParam, LPARAM) {
  TRACE_SCOPE("CMainWnd::FaceWndCommand");
  if (wParam == 2) {
    CControl* window = m_pFaceWnd;
    if (window != nullptr)
      window->SetFocus();
    else
      window = OpenFixedWnd("CFaceWndQ", &m_pFaceWnd, kFaceWndPage, wndopening::kFocused);
    if (window == nullptr) return true;
    if (window->IsKindOf(TAGCLASS(CCtrlWindowS))) static_cast<CCtrlWindowS*>(window)->SwitchToPage(kFaceCommandPage);
    return true;
  }
  if (m_pFaceWnd != nullptr) {
    RemoveStageWindow(&m_pFaceWnd);
    if (m_pGamePanelWnd != nullptr) DeliverMsg(m_pGamePanelWnd, kCmdPanelIconMode, 0, 0);
  } else if (wParam != 0) {
    OpenFixedWnd("CFaceWndQ", &m_pFaceWnd, kFaceWndPage, wndopening::kFocused);
  }
  return true;
}

// The zoomed map stands in for the minimap while it is open.
bool CMainWnd::MiniZoomMapCommand(WPARAM wParam, LPARAM lParam) {
  TRACE_SCOPE("CMainWnd::MiniZoomMapCommand");
  const bool open = m_pMiniZoomMapWnd != nullptr;
  switch (wParam) {
    case 0:
      RemoveStageWindow(&m_pMiniZoomMapWnd);
      ShowWindowIfAny(m_pMiniMapWnd, true);
      return true;
    case 1:
      if (open) {
        RemoveStageWindow(&m_pMiniZoomMapWnd);
        ShowWindowIfAny(m_pMiniMapWnd, true);
        return true;
      }
      break;
    case 2:
      break;
    default:
      // The focus inside the map (3) and the marked member (4) are the zoomed map's own calls.
      if (m_pMiniZoomMapWnd != nullptr) m_pMiniZoomMapWnd->Msg(kCmdMiniZoomMapQ, wParam, lParam);
      return true;
  }
  if (!open && OpenFixedWnd("CMiniZoomMapQ", &m_pMiniZoomMapWnd, 0, wndopening::kFocused) != nullptr) ShowWindowIfAny(m_pMiniMapWnd, false);
  return true;
}

// A closed mission window opens for a word that is not 0 (its parameter); an open one closes
// with its input window unless it is busy (a request still awaited).
bool CMainWnd::MissionWndCommand(WPARAM wParam, LPARAM) {
  TRACE_SCOPE("CMainWnd::MissionWndCommand");
  if (m_pMissionWnd != nullptr) {
    if (FeatureWndCalls().missionBusy(m_pMissionWnd)) return true;
    Msg(kCmdMissionWndQPlus, 0, 0);
    RemoveStageWindow(&m_pMissionWnd);
    return true;
  }
  if (wParam == 0) return true;
  CControl* window = ConstructWindow("CMissionWndQ", static_cast<std::uintptr_t>(wParam));
  if (window == nullptr) return true;
  if (window->IsKindOf(TAGCLASS(CCtrlWindowSAuto)))
    static_cast<CCtrlWindowSAuto*>(window)->SetParam(static_cast<LPARAM>(wParam));
  OpenMember(window, &m_pMissionWnd, wndopening::kFocused);
  return true;
}

// In an arena only word 0 acts. Word 1 hands the command to the help-alarm window; other words
// show the import help (made quietly when absent) and give it the focus.
bool CMainWnd::ImportHelpCommand(WPARAM wParam, LPARAM lParam) {
  TRACE_SCOPE("CMainWnd::ImportHelpCommand");
  if (wParam != 0 && IsArenaState()) return true;
  switch (wParam) {
    case 0:
      RemoveStageWindow(&m_pImportHelpWnd);
      break;
    case 1:
      if (m_pHelpAlarmWnd != nullptr) DeliverMsg(m_pHelpAlarmWnd, kCmdImportHelpQ, 1, lParam);
      break;
    default:
      if (CControl* window = OpenFixedWnd("CImportHelpQ", &m_pImportHelpWnd, 0, wndopening::kOnTop)) {
        ShowWindowIfAny(window, true);
        window->SetFocus();
      }
      break;
  }
  return true;
}

// The mission input window rides on the mission window: word 0 detaches and closes it; another
// word places it at (low word, high word), made and attached first when absent, and hands it the
// text the long points at (at once: the text lives only for the sender's call).
bool CMainWnd::MissionPlusCommand(WPARAM wParam, LPARAM lParam) {
  TRACE_SCOPE("CMainWnd::MissionPlusCommand");
  auto* mission = m_pMissionWnd != nullptr && m_pMissionWnd->IsKindOf(TAGCLASS(CCtrlWindowS))
                      ? static_cast<CCtrlWindowS*>(m_pMissionWnd)
                      : nullptr;
  if (wParam == 0) {
    if (m_pMissionPlusWnd != nullptr && mission != nullptr && m_pMissionPlusWnd->IsKindOf(TAGCLASS(CCtrlWindowS)))
      mission->RemoveTabTarget(static_cast<CCtrlWindowS*>(m_pMissionPlusWnd));
    RemoveStageWindow(&m_pMissionPlusWnd);
    return true;
  }
  const bool made = m_pMissionPlusWnd == nullptr;
  if (made) {
    CControl* window = OpenFixedWnd("CMissionWndQPlus", &m_pMissionPlusWnd, 0, wndopening::kOnTop);
    if (window == nullptr || !window->IsKindOf(TAGCLASS(CCtrlWindowS))) return true;
    if (mission != nullptr) mission->AddTabTarget(static_cast<CCtrlWindowS*>(window));
  }
  const DWORD place = static_cast<DWORD>(wParam);
  m_pMissionPlusWnd->Move(LOWORD(place), HIWORD(place));
  if (lParam != 0) DeliverMsg(m_pMissionPlusWnd, kCmdMissionWndQPlus, wParam, lParam);
  if (made) m_pMissionPlusWnd->SetFocus();
  return true;
}

StandAloneChatHooks& GetStandAloneChatHooks() {
  static StandAloneChatHooks hooks;
  return hooks;
}
MAKE_HOOK_TABLE_AT_START(GetStandAloneChatHooks)
