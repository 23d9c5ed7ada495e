#include "mainwnd/MainWnd.h"

#include <algorithm>
#include <map>
#include <string>

#include "core/Audio.h"
#include "core/FatalError.h"
#include "core/Trace.h"
#include "gamedata/DataBlocks.h"
#include "gamedata/GameData.h"
#include "gamedata/MagicDataMgr.h"
#include "gamedata/StaticData.h"
#include "gamedata/WindowHelpMgr.h"
#include "mainwnd/FeatureWndCommands.h"
#include "mainwnd/GamePointer.h"
#include "mainwnd/Input.h"
#include "mainwnd/ModalCtrlList.h"
#include "mainwnd/MsgBoxMgr.h"
#include "platform/Time.h"
#include "platform/Win32.h"
#include "render/GraphicD3Dn.h"
#include "ui/AutoTip.h"
#include "ui/CtrlLifetime.h"
#include "ui/MenuWndQ.h"
#include "ui/MsgBoxQ.h"
#include "ui/MultiLineTip.h"
#include "ui/SymboledEdit.h"
#include "ui/ToolkitRender.h"
#include "ui/ToolkitServices.h"
#include "ui/WindowS.h"
#include "ui/WindowSAuto.h"
#include "ui/richtext/RichTextServices.h"

IMPLEMENT_TAGCLASS(CMainWnd, CCtrlMainWin)

CMainWnd* g_pMainWnd = nullptr;

namespace {

// Raised while ClearChildControl runs.
bool s_bClearingChildren = false;

constexpr int kSecondBagPageOffset = 40;
constexpr int kMultiLineTipX = 10;
constexpr int kMultiLineTipY = 10;
// Pictures of the interface package that the HUD monitor panel draws with.
constexpr int kRootTextures[] = {104, 105, 114, 115, 116, 117, 118};

}  // namespace

CMainWnd::CMainWnd() {
  TRACE_SCOPE("CMainWnd::CMainWnd");
  // The places, pages and skins the window classes remember belong to the root they were
  // opened under: a new root opens every window where a fresh start opens it, and a root that
  // goes takes what its windows remembered with it.
  ResetWindowClassStates();
  g_pMainWnd = this;
  g_pControl = this;
  m_pInputQueue = g_pMainInput;
  for (std::size_t i = 0; i < std::size(kRootTextures); ++i) {
    m_pTextures[i] = tk::NewTexture();
    if (m_pTextures[i]) tk::LoadTexture(m_pTextures[i], tk::kInterfacePackage, kRootTextures[i]);
  }
  g_MsgBoxMgr.SetRootCommand([](int word, CCtrlMsgBoxS* box) {
    if (g_pMainWnd) g_pMainWnd->Msg(kCmdMsgBox, static_cast<WPARAM>(word), reinterpret_cast<LPARAM>(box));
  });
}

void InstallRootToolkitServices() {
  // What the toolkit and the stock controls ask of the tree above them; the modal list and the
  // message-box queue install themselves when they are made.
  InstallPopupMenuServices();
  InstallMultiLineTipServices();
  ToolkitServices& services = GetToolkitServices();
  services.setFocusGood = [](const void* record) {
    if (g_pMainWnd && record) g_pMainWnd->SetFocusGood(*static_cast<const CGoodRecord*>(record));
  };
  services.openMessageBox = []() -> CControl* { return g_pMainWnd ? g_pMainWnd->GetRootMsgBox() : nullptr; };
  services.hasWindowHelp = [](const char* className) { return g_WindowHelpMgr.HasHelp(className); };
  RichServices().alert = [](const char* text) { g_MsgBoxMgr.PopSimpleAlert(text, 0, 0, nullptr, false); };
}

CMainWnd::~CMainWnd() {
  TRACE_SCOPE("CMainWnd::~CMainWnd");
  ReleaseDrop();
  g_MsgBoxMgr.SetRootCommand(nullptr);
  // The children go first, while the tables they are looked up in still exist. They go
  // without a pointer-out notice: at shutdown the input queue it would read is already gone.
  m_pHoverWnd = nullptr;
  m_pHoverTip.reset();
  m_helpWnds.clear();
  m_autoWnds.ForgetWindows();
  DestroyChildren();
  // The toolkit's hooks stay filled (they reach the root through g_pMainWnd, which goes below);
  // what this root's frames were to deliver, the children's last notices included, goes.
  GetRootServices().dropFrameMsgs();
  m_stageWnds.clear();
  for (ITexture*& texture : m_pTextures) tk::DeleteTexture(texture);
  // The notification box hangs on this root without being one of its children.
  g_AutoTip.Release();
  ResetWindowClassStates();
  if (g_pMainWnd == this) g_pMainWnd = nullptr;
}

bool CMainWnd::Create() {
  TRACE_SCOPE("CMainWnd::Create");
  m_pInputQueue = g_pMainInput;
  return CCtrlMainWin::Create();
}

void CMainWnd::OnCreate() {
  TRACE_SCOPE("CMainWnd::OnCreate");
  g_AutoTip.Init(this);
}

void CMainWnd::OnSetFocus() {
  TRACE_SCOPE("CMainWnd::OnSetFocus");
  if (!m_pLoginWnd) return;
  try {
    m_pLoginWnd->Msg(2567, 0, 0);
  } catch (...) {
  }
}

// ---- Routing ------------------------------------------------------------------------------

bool CMainWnd::Msg(int id, WPARAM wParam, LPARAM lParam) {
  TRACE_SCOPE("CMainWnd::Msg");
  if (InClosedRange(id, kEvKeyDown, kEvExtraKey)) {
    if (Msg_MainSystem(id, wParam, lParam)) return true;
    return CCtrlMainWin::Msg(id, wParam, lParam);
  }
  if (m_commandObserver) m_commandObserver(id, wParam, lParam);
  ++m_commandDepth;
  const bool handled = RouteCommand(id, wParam, lParam);
  --m_commandDepth;
  return handled;
}

bool CMainWnd::RouteCommand(int id, WPARAM wParam, LPARAM lParam) {
  if (InClosedRange(id, 769, 924)) return Msg_ManageChild(id, wParam, lParam);
  if (InClosedRange(id, 1537, 1629)) return DealMsgBox(id, wParam, lParam);
  if (InClosedRange(id, 1281, 1337)) return Msg_MainOther(id, wParam, lParam);
  if (InClosedRange(id, 3073, 3138)) return CCtrlWindow::Msg(id, wParam, lParam);
  if (InClosedRange(id, 2049, 2061)) return RouteToWindow(m_pGamePanelWnd, id, wParam, lParam);
  if (InClosedRange(id, 2305, 2322)) return RouteToWindow(m_pGameWnd, id, wParam, lParam);
  if (InClosedRange(id, 2561, 2586)) return RouteToWindow(m_pLoginWnd, id, wParam, lParam);
  if (InClosedRange(id, 2817, 2827)) return RouteToWindow(m_pSelectCharWnd, id, wParam, lParam);
  if (InClosedRange(id, 3585, 3630)) return RouteToClubs(id, wParam, lParam);
  if (InClosedRange(id, 3841, 3844)) return RouteToPets(id, wParam, lParam);
  if (InClosedRange(id, 4097, 4108)) {
    OutputDebugStringA("CMainWnd::Msg() Invalid message!\n");
    return true;
  }
  if (InClosedRange(id, kCmdCloseAutoWnd, CAutoWndTable::kLastId))
    return Msg_AutoManageChild(id, wParam, lParam);
  return CCtrlMainWin::Msg(id, wParam, lParam);
}

bool CMainWnd::RouteToWindow(CControl* window, int id, WPARAM wParam, LPARAM lParam) {
  if (!window) return true;
  return DeliverMsg(window, id, wParam, lParam);
}

bool CMainWnd::RouteToClubs(int id, WPARAM wParam, LPARAM lParam) {
  for (CControl* club : {m_pClubFriendWnd, m_pClubLoverWnd, m_pClubGroupWnd, m_pClubGuildWnd, m_pMMClubWnd}) {
    if (club && DeliverMsg(club, id, wParam, lParam)) return true;
  }
  return true;
}

bool CMainWnd::RouteToPets(int id, WPARAM wParam, LPARAM lParam) {
  if (!m_pPetMiscWnd || !DeliverMsg(m_pPetMiscWnd, id, wParam, lParam)) {
    if (m_pPetPackWnd) DeliverMsg(m_pPetPackWnd, id, wParam, lParam);
  }
  return CCtrlWindow::Msg(id, wParam, lParam);
}

RootServices& GetRootServices() {
  static RootServices services;
  return services;
}
MAKE_HOOK_TABLE_AT_START(GetRootServices)

// ---- Stages and fixed windows -------------------------------------------------------------

bool CMainWnd::EnterStage(int id) {
  TRACE_SCOPE("CMainWnd::EnterStage");
  if (m_nStage == id) return true;
  switch (id) {
    case kCmdStageLogin:
      PlayMenuMusic();
      m_nStage = id;
      OpenFixedWnd("CLoginWnd", &m_pLoginWnd, 0, wndopening::kOnTop);
      break;
    case kCmdStageSelectChar:
      ClearChildControl();
      m_nStage = id;
      if (m_pSelectCharWnd != nullptr) break;
      PlayMenuMusic();
      OpenFixedWnd("CSelectCharWndQ", &m_pSelectCharWnd, 0, wndopening::kOnTop);
      break;
    case kCmdStageInGame:
      ClearChildControl();
      m_nStage = id;
      OpenFixedWnd("CGameWnd", &m_pGameWnd, 0, wndopening::kWorld);
      Msg(kCmdMiniMap, 0, 0);
      OpenFixedWnd("CHelpAlarmWnd", &m_pHelpAlarmWnd, 0, wndopening::kHudBar);
      OpenFixedWnd("CMonitorWndQ", &m_pMonitorWnd, 0, wndopening::kHudBar);
      OpenFixedWnd("CPetMonitorWnd", &m_pPetMonitorWnd, 0, wndopening::kHudBar);
      Msg(4409, 1, 0);
      Msg(4424, 1, 0);
      Msg(4387, 1, 0);
      OpenFixedWnd("CPlayerMonWnd", &m_pPlayerMonWnd, 0, wndopening::kHudBar);
      OpenFixedWnd("CLowerRightWndQ", &m_pLowerRightWnd, 0, wndopening::kHudBar);
      OpenFixedWnd("CGamePanelWndQ", &m_pGamePanelWnd, 0, wndopening::kHudBar);
      break;
    default:
      break;
  }
  return true;
}

// The log-in and character screens share one music; the engine goes on with it when it is
// already playing.
void CMainWnd::PlayMenuMusic() {
  constexpr int kMusicChannel = 0;
  constexpr int kFadeMs = 1000;
  PlayMusic(kMusicChannel, "menu.ogg", kFadeMs);
}

CControl* CMainWnd::ConstructWindow(const CTagClass* record, const char* className, std::uintptr_t param,
                                   const CTagClass* kind) {
  TRACE_SCOPE("CMainWnd::ConstructWindow");
  CCtrlBaseTag* object = record ? record->CreateObject(param) : nullptr;
  if (!object) {
    DebugPrintf("CMainWnd: window class %s is not available\n", className);
    return nullptr;
  }
  if (!object->IsKindOf(kind != nullptr ? kind : TAGCLASS(CControl))) {
    delete object;
    return nullptr;
  }
  return static_cast<CControl*>(object);
}

CControl* CMainWnd::ConstructWindow(const char* className, std::uintptr_t param) {
  return ConstructWindow(CTagClass::FindType(className), className, param);
}

CControl* CMainWnd::OpenMember(CControl* window, CControl** member, WndOpening opening, int page, bool enter) {
  TRACE_SCOPE("CMainWnd::OpenMember");
  if (!window) return nullptr;
  *member = window;
  if (enter) EnterStageList(member);
  OpenChild(window, opening, [this, window, page] { CreateChild(window, page); });
  return *member == window ? window : nullptr;
}

CControl* CMainWnd::OpenLoose(CControl* window, WndOpening opening) {
  TRACE_SCOPE("CMainWnd::OpenLoose");
  if (!window) return nullptr;
  return OpenChild(window, opening, [this, window] { CreateChild(window, 0); }) ? window : nullptr;
}

namespace {

std::map<std::string, StageWindowCreate>& StageWindowCreators() {
  static std::map<std::string, StageWindowCreate> creators;
  return creators;
}

}  // namespace

void SetStageWindowCreate(const char* className, StageWindowCreate create) {
  StageWindowCreators()[className] = create;
}

void CMainWnd::CreateChild(CControl* window, int page) {
  if (window->IsKindOf(TAGCLASS(CCtrlWindowS))) {
    static_cast<CCtrlWindowS*>(window)->Create(this, page);
    return;
  }
  const auto creator = StageWindowCreators().find(window->GetRuntimeClass()->m_lpszClassName);
  if (creator != StageWindowCreators().end()) creator->second(window, this);
}

void CMainWnd::EnterStageList(CControl** member) {
  if (std::find(m_stageWnds.begin(), m_stageWnds.end(), member) == m_stageWnds.end()) m_stageWnds.push_back(member);
}

void CMainWnd::LeaveStageList(CControl** member) {
  m_stageWnds.erase(std::remove(m_stageWnds.begin(), m_stageWnds.end(), member), m_stageWnds.end());
}

void CMainWnd::RemoveStageWindow(CControl** member) {
  LeaveStageList(member);
  RemoveControl(member);
}

bool CMainWnd::IsClearingChildren() { return s_bClearingChildren; }

void CMainWnd::ClearChildControl() {
  TRACE_SCOPE("CMainWnd::ClearChildControl");
  s_bClearingChildren = true;
  for (const CAutoWndTable::Entry& entry : m_autoWnds.GetEntries()) {
    if (entry.window) entry.window->DoBeforeClose();
  }
  // Help windows hang on on-demand windows: they go first.
  for (const HelpWndEntry& entry : m_helpWnds) {
    CControl* help = entry.help;
    RemoveControl(&help);
  }
  m_helpWnds.clear();
  // The safe box reports its slot layout before it goes.
  if (const CTagClass* safeBox = CTagClass::FindType("CSafePackWnd")) {
    for (CControl** member : m_stageWnds)
      if (*member != nullptr && (*member)->IsKindOf(safeBox)) FeatureWndCalls().sendPackInfo(*member);
  }
  FeatureWndCalls().pkBoardClearMgrData(GetSonCtrl(CTagClass::FindType("CPkBoardWnd")));
  // Each member is emptied by its removal; the list itself is walked from a copy.
  const std::vector<CControl**> members = m_stageWnds;
  for (CControl** member : members) RemoveControl(member);
  // The windows that live outside the stage list go with it: a notice, a server dialog (which
  // may hold the pointer and would answer on the next connection) or a menu left open would
  // stand on the next stage.
  GetRootServices().clearBulletins();
  const std::vector<CControl*> dialogs = std::move(m_commonDlgs);
  m_commonDlgs.clear();
  for (CControl* dialog : dialogs) RemoveControl(&dialog);
  if (m_pPopupMenu != nullptr) RemoveControl(&m_pPopupMenu);
  m_stageWnds.clear();
  RemoveAutoWindows();
  g_MsgBoxMgr.ClearAllExistMsgBox();
  ClearAutoMsgList();
  s_bClearingChildren = false;
}

void CMainWnd::CleanGameData() {
  TRACE_SCOPE("CMainWnd::CleanGameData");
  if (GetRootServices().overlayClose) GetRootServices().overlayClose();
  ReleaseDrop();
  if (g_pGameData) g_pGameData->Clear();
  ClearChildControl();
  LeaveGameData();
  g_MsgBoxMgr.Clear();
}

// ---- The good on the mouse ----------------------------------------------------------------

void CMainWnd::SetDropGoodFrom(const DropGoodFrom& record) {
  TRACE_SCOPE("CMainWnd::SetDropGoodFrom");
  m_dropGood.nSourceKind = record.nSourceKind;
  m_dropGood.good.Copy(record.good);
  m_dropGood.nSourceSlot = record.nSourceSlot;
  if (!m_dropGood.good.IsEmpty()) PlayDropGoodSound();
}

// The good's own sound: item sound group 7, twice its picture number.
void CMainWnd::PlayDropGoodSound() const {
  constexpr int kItemSoundGroup = 7;
  PlayGroupSound(kItemSoundGroup, m_dropGood.good.Wire().Looks * 2);
}

bool CMainWnd::ReleaseDrop() {
  TRACE_SCOPE("CMainWnd::ReleaseDrop");
  if (m_dropGood.good.IsEmpty()) {
    if (m_nDragMoney == 0) return false;
    m_nDragMoney = 0;
    return true;
  }
  PlayDropGoodSound();
  if (!g_pSelfData) return false;
  CGoodRecord* target = nullptr;
  const int kind = m_dropGood.nSourceKind;
  if (kind == 1 || kind == 2) {
    std::span<CGoodRecord> bag = g_pSelfData->GetGoodsPack(CSelfData::kBagPack);
    int slot = m_dropGood.nSourceSlot + (kind == 2 ? kSecondBagPageOffset : 0);
    if (slot < 0 || slot >= kBagSlots || static_cast<std::size_t>(slot) >= bag.size() ||
        !bag[static_cast<std::size_t>(slot)].IsEmpty()) {
      // The slot it came from is taken: the first free one; a full bag keeps it on the mouse.
      slot = -1;
      for (int i = 0; i < kBagSlots && static_cast<std::size_t>(i) < bag.size(); ++i) {
        if (bag[static_cast<std::size_t>(i)].IsEmpty()) {
          slot = i;
          break;
        }
      }
      if (slot < 0) return false;
      m_dropGood.nSourceSlot = slot;
    }
    target = &bag[static_cast<std::size_t>(slot)];
  } else if (kind == 3) {
    std::span<CGoodRecord> equipment = g_pSelfData->GetGoodsPack(CSelfData::kEquipPack);
    const int slot = m_dropGood.nSourceSlot;
    if (slot < 0 || static_cast<std::size_t>(slot) >= equipment.size()) return false;
    target = &equipment[static_cast<std::size_t>(slot)];
  } else {
    return false;
  }
  target->Copy(m_dropGood.good);
  m_dropGood.good.SetId(0);
  return true;
}

// ---- Small accessors ----------------------------------------------------------------------

HudWndRect CMainWnd::GetHudWndRect(int type) const {
  CControl* window = nullptr;
  switch (type) {
    case 8:
    case 9:
    case 18:
      window = m_pSkillWnd;
      break;
    case 10:
      window = m_pMMClubWnd;
      break;
    case 11:
      window = m_pClubGuildWnd;
      break;
    case 12:
      window = m_pMissionWnd;
      break;
    case 13:
    case 14:
      window = m_pPetWnd;
      break;
    case 19:
      window = m_pSelServerNameWnd;
      break;
    case 29:
      window = m_pClubLoverWnd;
      break;
    case 32:
      window = m_pClubGroupWnd;
      break;
    case 33:
      window = m_pClubFriendWnd;
      break;
    default:
      break;
  }
  if (!window) return HudWndRect{};
  return HudWndRect{window->m_nX, window->m_nY, window->m_nWidth, window->m_nHeight};
}

// ---- Drawing ------------------------------------------------------------------------------

void CMainWnd::Draw() {
  TRACE_SCOPE("CMainWnd::Draw");
  UpdateHudVisibility();
  ClearCursorKind();
  GetMagicDataMgr().SetFrameClock(GetTickCount());  // the skill buttons' cool-downs read it
  GetRootServices().deliverFrameMsgs();
  // A new current pet closes the pet service window.
  if (GetRootServices().takePetChanged && GetRootServices().takePetChanged()) Msg(796, 0, 0);
  constexpr DWORD kPackageUpdateInterval = 10000;
  if (const DWORD now = GetTickCount(); now - m_dwPackageUpdateTick > kPackageUpdateInterval) {
    m_dwPackageUpdateTick = now;
    if (GetRootServices().packageUpdate) GetRootServices().packageUpdate();
  }
  DeleteRetiredControls();
  CCtrlWindow::Draw();
  if (GetRootServices().flyEffectsFrame) GetRootServices().flyEffectsFrame();
  UpdateAudio();
  if (GetRootServices().houseUpdateDrag) GetRootServices().houseUpdateDrag();
  DrawHeldObject();
  DrawHoverTip();
  CControl::SetNewbieTipDone(false);
  CControl::SetHomeGuideTipDone(false);
  CControl::SetGardenGuideTipDone(false);
  CControl::SetRestaurantGuideTipDone(false);
  if (!TipsCovered(m_pHoverWnd)) g_MultiLineTip.Draw(kMultiLineTipX, kMultiLineTipY);
  DrawOverlay();
  g_AutoTip.Draw();
  DrawPointer();
}

// The overlay framework draws over the windows and the tooltips, under the notification tips
// and the pointer, which shows shape 1 while the framework's scene is open.
void CMainWnd::DrawOverlay() {
  const RootServices& services = GetRootServices();
  if (services.overlayRender) services.overlayRender();
  if (services.overlayOpen && services.overlayOpen()) g_nCursorShape = 1;
}

// What the player holds follows the pointer above the windows.
void CMainWnd::DrawHeldObject() {
  const RootServices& services = GetRootServices();
  if (g_pMainInput && services.drawHeldObject) services.drawHeldObject(g_pMainInput->m_nMouseX, g_pMainInput->m_nMouseY);
}

// The tip of what lies under the mouse, described by the items' builder for the tip code the
// windows registered this frame.
void CMainWnd::DrawHoverTip() {
  TRACE_SCOPE("CMainWnd::DrawHoverTip");
  const RootServices& services = GetRootServices();
  if (!m_pHoverTip && services.createTip) m_pHoverTip = services.createTip(*this);
  if (!m_pHoverTip) return;
  if (TipsCovered(TipOwner())) {
    m_pHoverTip->SetShow(false);
    return;
  }
  if (services.drawTip) services.drawTip(*this, *m_pHoverTip);
}

// Off the volcano island the pig monitor shows from level 15 or with a pig, and the pet monitor
// and the minimap show. On the island the pig monitor shows and the pet monitor does not; the
// island's monitor and wizard are kept open while the island's state asks for them, and the
// wizard takes the minimap's place. The zoomed map, while it is open, stands in for the minimap.
void CMainWnd::UpdateHudVisibility() {
  auto show = [](CControl* window, bool on) {
    if (!window) return;
    window->SetEnable(on);
    window->SetShow(on);
  };
  constexpr int kPigMonitorLevel = 15;
  const RootServices& services = GetRootServices();
  const bool island = services.onVolcanoIsland && services.onVolcanoIsland();
  const bool monitor = services.volcanoMonitorShown && services.volcanoMonitorShown();
  const bool wizard = services.volcanoWizardShown && services.volcanoWizardShown();
  const bool pig = island || (RootKeyServices().ownLevel && RootKeyServices().ownLevel() >= kPigMonitorLevel) ||
                   (services.ownsPig && services.ownsPig());
  KeepAutoWndOpen(4409, monitor);
  KeepAutoWndOpen(4424, wizard);
  show(*FindAutoWndSlot(4387), pig);
  show(*FindAutoWndSlot(4409), monitor);
  show(*FindAutoWndSlot(4424), wizard);
  show(m_pPetMonitorWnd, !island);
  show(m_pMiniMapWnd, !wizard && m_pMiniZoomMapWnd == nullptr);
}

void CMainWnd::KeepAutoWndOpen(int id, bool open) {
  const bool isOpen = *FindAutoWndSlot(id) != nullptr;
  if (open != isOpen) Msg(id, open ? 1 : 0, 0);
}

// The game draws the pointer itself while the renderer's software pointer is on.
void CMainWnd::DrawPointer() {
  TRACE_SCOPE("CMainWnd::DrawPointer");
  if (!g_pGraphic || !g_pGraphic->IsOwnCursor() || m_bMouseOutside || !g_pMainInput) return;
  const int x = g_pMainInput->m_nMouseX;
  const int y = g_pMainInput->m_nMouseY;
  if (x < 0 || y < 0) return;
  if (gamepointer::CurrentShape() == gamepointer::kAimShape && GetRootServices().waitingSpellIcon) {
    if (ITexture* icon = GetRootServices().waitingSpellIcon()) {
      // Aiming: the waiting spell's icon is the pointer.
      g_pGraphic->ShowSystemCursor(false);
      gamepointer::DrawCentred(x, y, icon);
      return;
    }
  }
  if (ITexture* picture = gamepointer::CurrentPicture()) gamepointer::Draw(x, y, picture);
}

// A click that the pop-up menu, the chat-name pop-up or the microphone-volume pop-up does not
// take closes that pop-up and goes no further (it does not also walk). The chat-name pop-up
// stays for a click on the panel's chat-name button, whose own click closes it.
bool CMainWnd::AutoCloseWndProc(int id, WPARAM wParam, LPARAM lParam) {
  TRACE_SCOPE("CMainWnd::AutoCloseWndProc");
  if (CCtrlMainWin::AutoCloseWndProc(id, wParam, lParam)) return true;
  if (m_pTalkNameWnd != nullptr) return OfferToAutoClosePopup(m_pTalkNameWnd, kCmdTalkNameWnd, id, wParam, lParam);
  if (m_pMicVolWnd != nullptr) return OfferToAutoClosePopup(m_pMicVolWnd, kCmdMicVolWnd, id, wParam, lParam);
  return false;
}

bool CMainWnd::OfferToAutoClosePopup(CControl* popup, int closeCommand, int id, WPARAM wParam, LPARAM lParam) {
  if (DeliverMsg(popup, id, wParam, lParam)) return true;
  if (popup == m_pTalkNameWnd && RootKeyServices().overChatListButton()) return false;
  Msg(closeCommand, 0, 0);
  return true;
}
