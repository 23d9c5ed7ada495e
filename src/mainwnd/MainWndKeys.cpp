// The game's keyboard on the root window: modal capture, the hotkeys, the chat focus keys,
// the display and screenshot keys and the order in which the permanent windows see keys and
// characters; the low-health flag and the name append on a double click.
#include <string>
#include <utility>

#include "core/Settings.h"
#include "core/Trace.h"
#include "gamedata/GameData.h"
#include "mainwnd/Input.h"
#include "mainwnd/MainWnd.h"

#include <utility>
#include "mainwnd/ModalCtrlList.h"
#include "mainwnd/MsgBoxMgr.h"
#include "mainwnd/RootKeyServices.h"
#include "net/GameControl.h"
#include "platform/Time.h"
#include "render/GraphicD3Dn.h"
#include "ui/AutoTip.h"
#include "ui/CtrlLifetime.h"
#include "ui/Edit.h"
#include "ui/MsgBoxQ.h"
#include "ui/MultiEdit.h"
#include "ui/WindowS.h"
#include "ui/ToolkitServices.h"

RootKeyServicesTable& RootKeyServices() {
  static RootKeyServicesTable table;
  return table;
}
MAKE_HOOK_TABLE_AT_START(RootKeyServices)

namespace {

constexpr DWORD kKeySpacing = 3000;  // emotions and screenshots
constexpr int kEmotionByte = 0xF9;
constexpr int kFirstEmotionByte = 0xA1;
constexpr std::size_t kMaxAppendedText = 512;
constexpr int kRideMinLevel = 15;
constexpr int kNameEditOwnerKind = 18;
constexpr int kCmdPickUp = 2314;
constexpr int kCmdActivateChat = 2050;
constexpr int kCmdAutoFight = 3100;

// A control that takes typing: a read-only text box (a letter, a notice) leaves the keys to the
// hotkeys even while it has the focus.
bool IsEdit(const CControl* control) {
  if (!control) return false;
  if (control->m_nKind == kKindEdit) return true;
  const auto* text = dynamic_cast<const CCtrlMultiEdit*>(control);
  return text && text->IsEditable();
}

// Enter presses the Enter button of the innermost framed window that holds the focus.
bool PressFocusedEnterButton(CControl* focus, const CControl* root) {
  for (CControl* c = focus; c && c != root; c = c->m_pParent) {
    if (auto* window = dynamic_cast<CCtrlWindowS*>(c)) return window->PressEnterButton();
  }
  return false;
}

bool IsRidingPetKind(int kind) { return kind == 25 || kind == 26 || kind == 36 || kind == 37; }

// Whether the appearance and sex of the own character suit the riding pet's kind.
bool RideSuitMatches(int kind, int appearance, int sex) {
  if (kind == 25 || kind == 26) return InClosedRange(appearance, 205, 208);
  if (kind == 36) return sex == 0 && InClosedRange(appearance, 269, 272);
  return sex == 1 && InClosedRange(appearance, 269, 272);
}

// A spacing of 3,000 ms between two uses of a key; the first use always passes.
bool SpacingPassed(const RootKeyState::Stamp& stamp) {
  return !stamp.used || GetTickCount() - stamp.tick >= kKeySpacing;
}

void Stamp(RootKeyState::Stamp& stamp) {
  stamp.used = true;
  stamp.tick = GetTickCount();
}

}  // namespace

// ---- Events ----------------------------------------------------------------------------

bool CMainWnd::Msg_MainSystem(int id, WPARAM wParam, LPARAM lParam) {
  TRACE_SCOPE("CMainWnd::Msg_MainSystem");
  if (id == kEvMouseMove) {
    m_nPointerX = EventX(static_cast<DWORD>(wParam));
    m_nPointerY = EventY(static_cast<DWORD>(wParam));
  }
  if (g_AutoTip.IsVisible() && g_AutoTip.Msg(id, wParam, lParam)) return true;
  // A focused control that keeps its focus (a message box) takes the keys and buttons alone.
  const bool captured =
      id == kEvKeyDown || id == kEvKeyUp || InClosedRange(id, kEvLButtonDown, kEvRButtonUp);
  if (id == kEvKeyDown) m_keyState.capturedKey = 0;
  if (captured && m_pFocus && m_pFocus != this && m_pFocus->m_bKeepFocus) {
    // The character of a captured key belongs to the control that took the key, even when
    // the key closed it (Enter on a message box does not open the chat input as well).
    if (id == kEvKeyDown) m_keyState.capturedKey = LOWORD(static_cast<DWORD>(wParam));
    if (id == kEvLButtonUp || id == kEvRButtonUp) LetGoOutside(m_pFocus, id == kEvLButtonUp);
    DeliverMsg(m_pFocus, id, wParam, lParam);
    return true;
  }
  if (id == kEvChar && m_keyState.capturedKey != 0) {
    const int key = m_keyState.capturedKey;
    const bool same = static_cast<int>(wParam & 0xFF) == key;
    m_keyState.capturedKey = 0;
    if (same) {
      // On the game stage an edit that Enter or Escape left in place lets the focus go; a text
      // box on Escape only (Enter starts a line there).
      const bool leaves = m_pFocus && (m_pFocus->m_nKind == kKindEdit || (key == VK_ESCAPE && IsEdit(m_pFocus)));
      if (m_pGamePanelWnd && leaves && m_pFocus->m_pParent) m_pFocus->m_pParent->SetFocus();
      return true;
    }
  }
  if (g_ModalCtrlList.IsActive() && DispatchModalCtrls(id, wParam, lParam)) return true;
  if (id == kEvKeyDown || id == kEvKeyUp || id == kEvChar) {
    if (CCtrlMainWin* popOut = PopOutTypingRoot()) return TypeIntoPopOut(*popOut, id, wParam, lParam);
  }
  switch (id) {
    case kEvKeyDown:
      return KeyDownEvent(id, wParam, lParam);
    case kEvKeyUp:
      return KeyUpEvent(id, wParam, lParam);
    case kEvChar:
      return CharEvent(id, wParam, lParam);
    case kEvMouseMove:
      UpdateLowHealth();
      return false;
    case kEvLButtonDown:
    case kEvLButtonUp:
    case kEvRButtonDown:
    case kEvRButtonUp:
      return AutoCloseWndProc(id, wParam, lParam);
    case kEvLButtonDClick:
      return DoubleClickEvent(id, wParam, lParam);
    case kEvMButtonDown:
    case kEvMButtonUp:
      if (m_pTalkNameWnd) OfferToAutoClosePopup(m_pTalkNameWnd, kCmdTalkNameWnd, id, wParam, lParam);
      return false;
    default:
      return false;
  }
}

bool CMainWnd::KeyDownEvent(int id, WPARAM wParam, LPARAM lParam) {
  TRACE_SCOPE("CMainWnd::KeyDownEvent");
  if (!g_pMainInput) return false;
  const int vk = LOWORD(static_cast<DWORD>(wParam));
  if (DoAccelKey(vk)) return true;
  const int high = HIWORD(static_cast<DWORD>(wParam));
  const bool multiEditFocus = m_pFocus && m_pFocus->m_nKind == kKindMultiEdit;
  switch (vk) {
    case VK_RETURN:
    case VK_ESCAPE:
      if (vk == VK_RETURN && CInput::IsAltDown()) return true;  // the switch comes with the key up
      if (m_pTalkNameWnd) {
        m_pTalkNameWnd->OnKeyDown(high, wParam);
        return true;
      }
      break;
    case VK_PRIOR:
    case VK_NEXT:
      if (multiEditFocus) break;
      if (m_pTalkNameWnd) {
        m_pTalkNameWnd->OnKeyDown(high, wParam);
        break;
      }
      if (m_pMessageWnd) {
        m_pMessageWnd->OnKeyDown(high, wParam);
        return true;
      }
      return m_pGamePanelWnd && DeliverMsg(m_pGamePanelWnd, id, wParam, lParam);
    case VK_UP:
    case VK_DOWN:
      if (CControl* taker = multiEditFocus ? m_pFocus : m_pTalkNameWnd) {
        taker->OnKeyDown(high, wParam);
        return true;
      }
      if (CControl* list = m_pMessageWnd ? m_pMessageWnd : m_pGamePanelWnd) list->OnKeyDown(high, wParam);
      break;
    case 'E':
      if (!CInput::IsCtrlDown()) break;
      RootKeyServices().advanceEmotionCounter();
      return true;
    case VK_F9:
      Msg(4394, 2, 0);
      return true;
    case VK_F10:
      Msg(kCmdNewPackWnd, 2, 0);
      return true;
    case VK_F11:
      Msg(815, 1, 0);
      return true;
    case VK_F12:
      Msg(918, 1, 0);
      return true;
    default:
      if (InClosedRange(vk, '0', '9')) {
        if (CInput::IsAltDown()) {
          RootKeyServices().selectFaceAction(vk);
          return true;
        }
        if (CInput::IsCtrlDown()) {
          SendQuickEmotion(vk);
          return true;
        }
      } else if (InClosedRange(vk, VK_F1, VK_F7)) {
        for (CControl* window : {m_pSkillWnd, m_pPetWnd}) {
          if (window && DeliverMsg(window, id, wParam, lParam)) return true;
        }
        return m_pGameWnd && DeliverMsg(m_pGameWnd, id, wParam, lParam);
      }
      break;
  }
  return RemainingKey(id, wParam, lParam);
}

// Keys that no hotkey took: the root's message box, an open pop-up menu, edits, copying from
// the panel, Escape to the windows front to back, and the world view last.
bool CMainWnd::RemainingKey(int id, WPARAM wParam, LPARAM lParam) {
  TRACE_SCOPE("CMainWnd::RemainingKey");
  const int vk = LOWORD(static_cast<DWORD>(wParam));
  if (m_pMsgBoxQ && (vk == VK_ESCAPE || vk == VK_RETURN)) {
    m_keyState.capturedKey = vk;
    DeliverMsg(m_pMsgBoxQ, id, wParam, lParam);
    return true;
  }
  // A pop-up menu lies above every window but the boxes: Escape closes it first.
  if (vk == VK_ESCAPE && GetCurrentMenuWnd()) {
    CloseCurrentMenuWnd();
    return true;
  }
  // The symbol palette lies above its edit: Escape closes it, the edit keeping its text.
  if (vk == VK_ESCAPE && m_pSymbolWnd && m_pSymbolWnd->IsVisible()) {
    m_keyState.capturedKey = vk;
    SymbolWndCommand(0, 0);
    return true;
  }
  if (IsEdit(m_pFocus)) {
    // Enter or Escape in a one-line edit: its character belongs to the edit too, even when the
    // edit's window closes on the key (the split dialog): it opens no chat line. In a text box
    // Enter starts a line and Escape leaves the box, its text kept, to the hotkeys.
    const bool line = m_pFocus->m_nKind == kKindEdit;
    if ((line && vk == VK_RETURN) || vk == VK_ESCAPE) m_keyState.capturedKey = vk;
    return false;
  }
  if (vk == VK_RETURN && PressFocusedEnterButton(m_pFocus, this)) {
    // Its character belongs to the button too: it opens no chat line.
    m_keyState.capturedKey = vk;
    return true;
  }
  if (m_pGamePanelWnd && CInput::IsCtrlDown() && (vk == 'c' || vk == 'C'))
    return DeliverMsg(m_pGamePanelWnd, id, wParam, lParam);
  if (vk == VK_ESCAPE) {
    if (m_pFocus && m_pFocus->m_nKind == kKindWindow) {
      // The focused window, then the windows that hold it (a focused tab row closes nothing).
      for (CControl* window = m_pFocus; window && window != this; window = window->m_pParent) {
        if (window->m_nKind == kKindWindow && DeliverMsg(window, id, wParam, lParam)) return true;
      }
    } else if (ChildMsg(id, wParam, lParam)) {
      return true;
    }
  }
  return m_pGameWnd && DeliverMsg(m_pGameWnd, id, wParam, lParam);
}

bool CMainWnd::KeyUpEvent(int id, WPARAM wParam, LPARAM lParam) {
  TRACE_SCOPE("CMainWnd::KeyUpEvent");
  const int vk = LOWORD(static_cast<DWORD>(wParam));
  if (vk == VK_RETURN && CInput::IsAltDown()) {
    SwitchDisplayMode();
    return true;
  }
  if ((vk == VK_PAUSE || vk == VK_SNAPSHOT) && SpacingPassed(m_keyState.screenshot)) {
    if (g_pGraphic) g_pGraphic->SetScreenShotRequest(true);
    Stamp(m_keyState.screenshot);
  }
  for (CControl* control = m_pFocus; control && control != this; control = control->m_pParent) {
    if (control->IsEnabled() && DeliverMsg(control, id, wParam, lParam)) return true;
  }
  for (CControl* window : {m_pGamePanelWnd, m_pGameWnd}) {
    if (window && DeliverMsg(window, id, wParam, lParam)) return true;
  }
  return false;
}

// Alt+Enter: the windowed option flips, "FullScreen" follows it, the renderer switches; the
// external chat windows follow a switch to full screen.
void CMainWnd::SwitchDisplayMode() {
  TRACE_SCOPE("CMainWnd::SwitchDisplayMode");
  if (!g_pGameData) return;
  CConfigData& config = g_pGameData->GetConfig();
  const bool windowed = config.m_bWindowed == 0;
  config.SetWindowed(windowed);
  SetConfigString(ConfigKey::FullScreen, windowed ? kSettingNo : kSettingYes);
  if (g_pGraphic) g_pGraphic->SetFullScreen(!windowed);
  FollowDisplayMode(!windowed);
  RootKeyServices().refreshBrowsers();
}

// The root names itself as the sender: the player's choice of a chat window of its own stays
// stored through the stay in full screen.
void CMainWnd::FollowDisplayMode(bool fullScreen) {
  const LPARAM self = reinterpret_cast<LPARAM>(this);
  if (fullScreen) {
    const StandAloneChatHooks& hooks = GetStandAloneChatHooks();
    m_bChatOutBeforeFullScreen = hooks.popOutRoot && hooks.popOutRoot() != nullptr;
    Msg(kCmdExtraMsg, 1, self);
  } else if (std::exchange(m_bChatOutBeforeFullScreen, false)) {
    Msg(kCmdExtraMsg, 2, self);
  }
}

bool CMainWnd::CharEvent(int id, WPARAM wParam, LPARAM lParam) {
  TRACE_SCOPE("CMainWnd::CharEvent");
  if (!m_pGamePanelWnd || !m_pFocus) return false;
  const int character = static_cast<int>(wParam & 0xFF);
  const bool editFocus = IsEdit(m_pFocus);
  const bool chatActive = RootKeyServices().chatInputActive();
  if (!editFocus && !chatActive) {
    if (InClosedRange(character, '1', '7') && !CInput::IsAltDown() && !CInput::IsCtrlDown()) {
      RootKeyServices().useItemAccel(character - '1');
      return true;
    }
    if (character == '`' || character == '~' || character == 0xA1) {
      if (m_pGameWnd) DeliverMsg(m_pGameWnd, kCmdPickUp, 0, 0);
      return true;
    }
  }
  if ((character == VK_RETURN || character == VK_ESCAPE) && m_pFocus->m_nKind == kKindEdit) {
    if (m_pFocus->m_pParent) m_pFocus->m_pParent->SetFocus();
    return true;
  }
  if ((character == VK_RETURN || character == '/' || character == ' ') && !editFocus &&
      ActivateChatInput(id, wParam, lParam)) {
    return true;
  }
  if (!editFocus && chatActive) {
    DeliverMsg(m_pGamePanelWnd, id, wParam, lParam);
    return true;
  }
  return false;
}

bool CMainWnd::ActivateChatInput(int id, WPARAM wParam, LPARAM lParam) {
  TRACE_SCOPE("CMainWnd::ActivateChatInput");
  const bool slash = (wParam & 0xFF) == '/';
  const auto activates = [&](CControl* window) {
    if (!window || !DeliverMsg(window, kCmdActivateChat, 0, 0)) return false;
    if (slash && m_pFocus && m_pFocus != this) DeliverMsg(m_pFocus, id, wParam, lParam);
    return true;
  };
  if (activates(m_pExtraMsgWnd)) return true;
  CCtrlMainWin* popOut = GetStandAloneChatHooks().popOutRoot();
  if (popOut && popOut->Msg(kCmdActivateChat, 0, 0)) {
    if (slash) popOut->Msg(id, wParam, lParam);
    return true;
  }
  return activates(m_pGamePanelWnd);
}

CCtrlMainWin* CMainWnd::PopOutTypingRoot() const {
  if (IsEdit(m_pFocus)) return nullptr;
  CCtrlMainWin* popOut = GetStandAloneChatHooks().popOutRoot();
  return popOut && IsEdit(popOut->m_pFocus) ? popOut : nullptr;
}

bool CMainWnd::TypeIntoPopOut(CCtrlMainWin& popOut, int id, WPARAM wParam, LPARAM lParam) {
  const int character = static_cast<int>(wParam & 0xFF);
  CControl* input = popOut.m_pFocus;
  if (id == kEvChar && (character == VK_RETURN || character == VK_ESCAPE) && input->m_nKind == kKindEdit) {
    if (input->m_pParent) input->m_pParent->SetFocus();
    return true;
  }
  return popOut.Msg(id, wParam, lParam);
}

bool CMainWnd::DoubleClickEvent(int id, WPARAM wParam, LPARAM lParam) {
  TRACE_SCOPE("CMainWnd::DoubleClickEvent");
  if (AutoCloseWndProc(id, wParam, lParam)) return true;
  if (!m_pFocus || m_pFocus->m_nKind != kKindEdit || !m_pFocus->m_pParent ||
      m_pFocus->m_pParent->m_nKind != kNameEditOwnerKind) {
    return false;
  }
  const DWORD hovered = HoveredObjectId();
  const std::string name = hovered != 0 ? MapPlayerName(hovered) : std::string();
  auto* edit = static_cast<CCtrlEdit*>(m_pFocus);
  const std::string text = std::string(edit->GetText()) + name;
  if (!name.empty() && text.size() < kMaxAppendedText) edit->SetText(text.c_str());
  return true;
}

// The warning shows once the own health is at or below a fifth of a maximum of at least 1,
// while the option is on and the hands-free play and the quit box do not hold it back.
void CMainWnd::UpdateLowHealth() {
  if (!m_pGamePanelWnd) return;
  const OwnHealth health = RootKeyServices().ownHealth();
  m_keyState.lowHealth = health.warningOn && !health.warningHeld && health.hpMax >= 1 &&
                         static_cast<double>(health.hp) / health.hpMax <= 0.2;
}

// ---- Hotkeys ---------------------------------------------------------------------------

void CMainWnd::SendQuickEmotion(int digit) {
  TRACE_SCOPE("CMainWnd::SendQuickEmotion");
  if (!g_pGameData) return;
  const COtherSimpleData& data = g_pGameData->m_simpleData;
  const int emotion = data.GetFaceKey((digit - '0' + 9) % 10);
  if (emotion < 0 || !SpacingPassed(m_keyState.emotion)) return;
  if (RootKeyServices().ownLevel() < data.GetEmotions()[static_cast<std::size_t>(emotion)].level) return;
  const char text[2] = {static_cast<char>(kEmotionByte), static_cast<char>(kFirstEmotionByte + emotion)};
  if (g_pGameControl) g_pGameControl->SEND_Message_Send(text, 2);
  Stamp(m_keyState.emotion);
}

bool CMainWnd::DoAccelKey(int vk) {
  TRACE_SCOPE("CMainWnd::DoAccelKey");
  if (IsEdit(m_pFocus)) return false;
  if (CInput::IsAltDown()) {
    if (vk == 'Q') g_MsgBoxMgr.PopSimpleComfirm("确定退出晴岚国度吗？", 1549, 0, nullptr, false, 4, 5);
    if (vk == 'X') g_MsgBoxMgr.PopSimpleComfirm("确定退出吗？", 1290, 0, nullptr, false, 4, 5);
    return vk == 'Q' || vk == 'X';
  }
  if (CInput::IsCtrlDown()) return CtrlAccelKey(vk);
  if (m_nStage != kCmdStageInGame || RootKeyServices().guideRunning()) return false;
  return PlainAccelKey(vk);
}

bool CMainWnd::CtrlAccelKey(int vk) {
  TRACE_SCOPE("CMainWnd::CtrlAccelKey");
  RootKeyServicesTable& services = RootKeyServices();
  switch (vk) {
    case 'A':
      if (m_pPetMonitorWnd) services.callPet(m_pPetMonitorWnd);
      return true;
    case 'D':
      if (!CInput::IsCtrlDown()) return false;
      if (g_pGameControl) g_pGameControl->SEND_Message_Rest("@Rest", 5);
      return true;
    case 'F': {
      const bool allowed = services.inHouseOrVolcano()
                               ? services.autoFlagOn()
                               : services.ownLevel() >= 10 && services.mapGridFlag() && !services.guideRunning();
      if (allowed) Msg(kCmdAutoFight, 0, 0);
      return false;
    }
    case 'R':
      MountOrDismount();
      return true;
    case 'Z':
      if (g_pGameControl) g_pGameControl->SEND_Accel_Query();
      return false;
    default:
      return false;
  }
}

void CMainWnd::MountOrDismount() {
  TRACE_SCOPE("CMainWnd::MountOrDismount");
  RootKeyServicesTable& services = RootKeyServices();
  if (services.isRiding()) {
    // Every pet record of the suit's kind is asked to leave.
    const int suit = services.rideSuitKind();
    for (int index = 0; index < 2; ++index) {
      RidePet pet;
      if (!services.ownPetRecord(index, &pet) || pet.kind != suit || !IsRidingPetKind(pet.kind)) continue;
      if (g_pGameControl) g_pGameControl->SEND_Pet_Ride(pet.objectId);
    }
    return;
  }
  RidePet pet;
  if (!services.findCurPet(&pet) || !IsRidingPetKind(pet.kind)) {
    PopAlert("您还没有释放出骑乘宠物，或者未穿齐全套骑乘套装");
  } else if (pet.level < kRideMinLevel) {
    PopAlert("您的宠物等级不够");
  } else if (!RideSuitMatches(pet.kind, services.ownAppearance(), services.ownSex())) {
    PopAlert("您的宠物跟骑乘套装不匹配");
  } else if (g_pGameControl) {
    g_pGameControl->SEND_Pet_Ride(0);
  }
}

bool CMainWnd::PlainAccelKey(int vk) {
  TRACE_SCOPE("CMainWnd::PlainAccelKey");
  RootKeyServicesTable& services = RootKeyServices();
  const auto root = reinterpret_cast<LPARAM>(this);
  switch (vk) {
    case VK_TAB:
      Msg(1311, static_cast<WPARAM>(vk), root);
      return true;
    case VK_HOME:
      Msg(884, 2, 0);
      return false;
    case 'B':
      Msg(kCmdNewPackWnd, 2, 0);
      return false;
    case 'F':
      Msg(804, 1, root);
      return true;
    case 'G':
      return true;
    case 'H':
      Msg(kCmdHelpWndQ, 2, 0);
      return true;
    case 'I':
      Msg(4394, 2, 0);
      return false;
    case 'L':
      services.usePetSkill(18);
      return true;
    case 'M':
      if (services.zoomMapAvailable()) Msg(814, services.zoomMapFocusedIn() ? 3 : 1, 0);
      return true;
    case 'N':
      Msg(4446, 2, 0);
      return false;
    case 'P':
      Msg(797, 1, 0);
      return true;
    case 'Q':
      Msg(821, 1, root);
      return true;
    case 'S':
      Msg(773, 1, 0);
      return true;
    case 'T':
      Msg(kCmdServerName, 1, 0);
      return true;
    case 'X':
      services.callHome();
      return false;
    case 'Y':
      if (!m_pMMClubWnd) Msg(806, 1, 0);
      Msg(3629, 2, 0);
      return true;
    case 'Z':
      if (!m_pNameListWnd) Msg(kCmdNameList, 0, 3);
      return false;
    default:
      return false;
  }
}
