// The windows made on demand by command id (4353-4477) and their help windows.
#include <algorithm>

#include "core/FatalError.h"
#include "core/Trace.h"
#include "mainwnd/MainWnd.h"
#include "ui/CtrlLifetime.h"
#include "ui/WindowSAuto.h"

namespace {

enum AutoOperation : int {
  kAutoClose = 0,
  kAutoOpen = 1,
  kAutoToggle = 2,
  kAutoMove = 3,
  kAutoHelp = 5,
};

constexpr DWORD kReopenFlag = 0x2;
constexpr int kFirstHotSaleWnd = 4389;
constexpr int kLastHotSaleWnd = 4391;

// One axis of a move code: a positive value is the position, 0 centres, a negative value
// counts from the far edge.
int PlaceOnAxis(SHORT value, int rootSize, int windowSize) {
  if (value > 0) return value;
  if (value == 0) return (rootSize - windowSize) >> 1;
  return value + (rootSize - windowSize);
}

}  // namespace

int CMainWnd::PackWndId(int id) {
  if (id != kCmdNewPackWnd && id != kCmdClassicPackWnd) return id;
  const RootServices& services = GetRootServices();
  return services.classicPack && services.classicPack() ? kCmdClassicPackWnd : kCmdNewPackWnd;
}

bool CMainWnd::Msg_AutoManageChild(int id, WPARAM wParam, LPARAM lParam) {
  TRACE_SCOPE("CMainWnd::Msg_AutoManageChild");
  if (m_nStage != kCmdStageInGame) return true;
  id = PackWndId(id);
  // The hot-sale windows beside the bag, the equipment and another player stay shut while the
  // newbie guide runs.
  if (InClosedRange(id, kFirstHotSaleWnd, kLastHotSaleWnd) && RootKeyServices().guideRunning &&
      RootKeyServices().guideRunning())
    return true;
  const int operation = static_cast<int>(wParam);
  if (id == kCmdCloseAutoWnd) {
    // The pointer is only compared with the open windows, never followed, until it is known.
    const int windowId = FindAutoWndId(reinterpret_cast<CCtrlWindowSAuto*>(lParam));
    if (operation == kAutoClose && windowId != 0) RemoveAutoControl(FindAutoWndSlot(windowId));
    return true;
  }
  CCtrlWindowSAuto** slot = FindAutoWndSlot(id);
  switch (operation) {
    case kAutoClose:
      RemoveAutoControl(slot);
      break;
    case kAutoOpen:
      OpenAutoWnd(id, slot, lParam);
      break;
    case kAutoToggle:
      if (*slot)
        RemoveAutoControl(slot);
      else
        OpenAutoWnd(id, slot, lParam);
      break;
    case kAutoMove:
      if (*slot) MoveAutoWnd(*slot, lParam);
      break;
    case kAutoHelp:
      if (*slot) (*slot)->CallWndHelp();
      break;
    default:
      if (*slot) DeliverMsg(*slot, id, wParam, lParam);
      break;
  }
  return true;
}

bool CMainWnd::OpenAutoWnd(int id, CCtrlWindowSAuto** slot, LPARAM lParam) {
  TRACE_SCOPE("CMainWnd::OpenAutoWnd");
  if (*slot && ((*slot)->m_dwAutoFlags & kReopenFlag)) RemoveAutoControl(slot);
  if (*slot) return true;
  CCtrlWindowSAuto* window = CreateWndByMsgId(id);
  if (!window) {
    DebugPrintf("CMainWnd: no window for command %d\n", id);
    return false;
  }
  *slot = window;
  window->SetAutoId(id);
  if (!OpenChild(window, {m_autoWnds.LayerOf(id), true}, [this, window, lParam] {
        window->SetParam(lParam);
        window->Create(this, 0);
      })) {
    if (*slot == window) *slot = nullptr;
    return true;
  }
  window->OnAfterOpen();
  for (const CAutoWndTable::Link& link : m_autoWnds.GetLinks()) {
    if (link.attached != id) continue;
    if (CCtrlWindowSAuto* holder = *FindAutoWndSlot(link.holder)) {
      if (link.beside) {
        holder->AddBesideTarget(window);
      } else {
        holder->AddTabTarget(window);
      }
      break;
    }
  }
  return true;
}

bool CMainWnd::MoveAutoWnd(CCtrlWindowSAuto* window, LPARAM positionCode) {
  const auto code = static_cast<std::uintptr_t>(positionCode);
  const int x = PlaceOnAxis(static_cast<SHORT>(LOWORD(code)), m_nWidth, window->m_nWidth);
  const int y = PlaceOnAxis(static_cast<SHORT>(HIWORD(code)), m_nHeight, window->m_nHeight);
  // The windows attached to it move along.
  window->MoveDelta(x - window->m_nX, y - window->m_nY);
  return true;
}

CCtrlWindowSAuto* CMainWnd::CreateWndByMsgId(int id) {
  TRACE_SCOPE("CMainWnd::CreateWndByMsgId");
  for (const CTagClass* record : m_autoWnds.FindClasses(id)) {
    CCtrlBaseTag* object = record->CreateObject();
    if (!object) continue;
    if (object->IsKindOf(TAGCLASS(CCtrlWindowSAuto))) return static_cast<CCtrlWindowSAuto*>(object);
    delete object;
    return nullptr;
  }
  return nullptr;
}

void CMainWnd::RemoveAutoControl(CCtrlWindowSAuto** slot) {
  TRACE_SCOPE("CMainWnd::RemoveAutoControl");
  if (!slot || !*slot) return;
  CCtrlWindowSAuto* window = *slot;
  const int id = FindAutoWndId(window);
  window->DoBeforeClose();
  for (const CAutoWndTable::Link& link : m_autoWnds.GetLinks()) {
    if (link.attached == id) {
      if (CCtrlWindowSAuto* holder = *FindAutoWndSlot(link.holder)) holder->RemoveTabTarget(window);
    }
    if (link.holder == id) {
      window->RemoveTabTarget(nullptr);
      break;
    }
  }
  window->SetAutoHelp(window->m_bHelpHidden != 0);
  for (const HelpWndEntry& entry : m_helpWnds) {
    if (entry.target == window) {
      RemoveHelpWnd(entry.help);
      break;
    }
  }
  if (id != 0) SetAutoWndSlot(id, nullptr);
  *slot = nullptr;
  CControl* control = window;
  RemoveControl(&control);
}

void CMainWnd::ClearAutoMsgList() {
  TRACE_SCOPE("CMainWnd::ClearAutoMsgList");
  for (const CAutoWndTable::Entry& entry : m_autoWnds.GetEntries()) {
    if (entry.window) entry.window->DoBeforeClose();
  }
  m_autoWnds.ForgetWindows();
}

// Closes every open on-demand window as the stage ends; DoBeforeClose has run already.
void CMainWnd::RemoveAutoWindows() {
  for (const CAutoWndTable::Entry& entry : m_autoWnds.GetEntries()) {
    CControl* window = entry.window;
    if (window) RemoveControl(&window);
  }
  m_autoWnds.ForgetWindows();
}

void CMainWnd::AddHelpWnd(CCtrlWindowSAuto* window) {
  TRACE_SCOPE("CMainWnd::AddHelpWnd");
  if (!IsAutoWnd(window)) return;
  constexpr const char* kHelpClass = "CWndHelpWnd";
  // The help window is made for its target.
  auto* help = static_cast<CCtrlWindowS*>(OpenLoose(
      ConstructWindow(CTagClass::FindType(kHelpClass), kHelpClass, reinterpret_cast<std::uintptr_t>(window),
                      TAGCLASS(CCtrlWindowS)),
      wndopening::kFocused));
  if (!help) return;
  m_helpWnds.push_back(HelpWndEntry{help, window});
  // Beside the window it explains, never over the window's own title and controls.
  window->AddBesideTarget(help);
  window->UpdateHelpStatus(true);
}

void CMainWnd::RemoveHelpWnd(CControl* help) {
  TRACE_SCOPE("CMainWnd::RemoveHelpWnd");
  auto entry = std::find_if(m_helpWnds.begin(), m_helpWnds.end(),
                            [help](const HelpWndEntry& e) { return e.help == help; });
  if (entry == m_helpWnds.end()) return;
  if (IsAutoWnd(entry->target)) {
    entry->target->RemoveTabTarget(static_cast<CCtrlWindowS*>(help));
    entry->target->UpdateHelpStatus(false);
  }
  m_helpWnds.erase(entry);
  RemoveControl(&help);
}

// 920: w0 closes the help window l, w1 opens the help of the on-demand window l, other words
// are handed to the help window l. The parameter is compared with the windows the root knows
// before it is used.
bool CMainWnd::HelpWndCommand(WPARAM wParam, LPARAM lParam) {
  TRACE_SCOPE("CMainWnd::HelpWndCommand");
  const auto* target = reinterpret_cast<const CControl*>(lParam);
  auto entry = std::find_if(m_helpWnds.begin(), m_helpWnds.end(),
                            [target](const HelpWndEntry& e) { return e.help == target; });
  if (wParam == 0) {
    if (entry != m_helpWnds.end()) RemoveHelpWnd(entry->help);
  } else if (wParam == 1) {
    const int id = FindAutoWndId(reinterpret_cast<const CCtrlWindowSAuto*>(lParam));
    if (id != 0) AddHelpWnd(*FindAutoWndSlot(id));
  } else if (entry != m_helpWnds.end()) {
    DeliverMsg(entry->help, kCmdHelpWnd, wParam, lParam);
  }
  return true;
}
