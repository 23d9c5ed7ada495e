#include "ui/MainWin.h"

#include <algorithm>
#include <cstring>

#include "core/Trace.h"
#include "platform/Win32.h"
#include "ui/ChoiceEdit.h"
#include "ui/CtrlLifetime.h"
#include "ui/ToolkitRender.h"
#include "ui/ToolkitServices.h"

IMPLEMENT_TAGCLASS(CCtrlMainWin, CCtrlWindow)

CCtrlMainWin* g_pControl = nullptr;

void RootWndMsg(int code, WPARAM first, LPARAM second) {
  if (g_pControl != nullptr) g_pControl->Msg(code, first, second);
}

namespace {

constexpr const char* kChineseLayout = "00000804";

bool IsEditKind(const CControl* control) {
  return control->m_nKind == kKindEdit || control->m_nKind == kKindMultiEdit;
}

// Whether a control or one of its descendants stands at an address. The address is compared,
// never read: the tip's subject is not always a control (the world view names the description
// of a house piece by it).
bool SubtreeHolds(const CControl& control, const CControl* address) {
  const auto* container = dynamic_cast<const CControlContainer*>(&control);
  return &control == address || (container != nullptr && container->FindDescendant(CtrlParam(address)) != nullptr);
}

}  // namespace

CCtrlMainWin::CCtrlMainWin() {
  m_nKind = kKindMainWin;
  m_pRootWnd = this;
}

CCtrlMainWin::~CCtrlMainWin() {
  // The children leave while this is still a root, so that they can hand back focus and hover.
  DestroyChildren();
  if (g_pControl == this) g_pControl = nullptr;
}

bool CCtrlMainWin::Create() {
  TRACE_SCOPE("CCtrlMainWin::Create");
  LoadKeyboardLayoutA(kChineseLayout, KLF_ACTIVATE);
  return CControl::Create(nullptr, tk::ScreenLeft(), tk::ScreenTop(), tk::ScreenWidth(), tk::ScreenHeight(),
                          kStyleNoBack, 0xFFFFFFFF, nullptr);
}

bool CCtrlMainWin::AutoCloseWndProc(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CCtrlMainWin::AutoCloseWndProc");
  CControl* menu = GetCurrentMenuWnd();
  if (menu == nullptr) return false;
  // The menu takes the press only where no window in front of it (a box opened over it) lies.
  const CControl* holder = ChildHolding(menu);
  const bool covered = holder != nullptr && CoveredInFront(holder, EventX(first), EventY(first));
  if (!covered && menu->Msg(code, first, second)) return true;
  CloseCurrentMenuWnd();
  return false;
}

CControl* CCtrlMainWin::ChildHolding(const CControl* control) const {
  while (control != nullptr && control->m_pParent != this) control = control->m_pParent;
  for (CControl* child = m_pFirstChild; child != nullptr; child = child->m_pNext) {
    if (child == control) return child;
  }
  return nullptr;
}

bool CCtrlMainWin::CoveredInFront(const CControl* child, int x, int y) const {
  for (CControl* front = m_pFirstChild; front != nullptr && front != child; front = front->m_pNext) {
    if (front->IsVisible() && front->PointInControl(x, y)) return true;
  }
  return false;
}

bool CCtrlMainWin::CoveredAtPointer(const CControl* control) const {
  const CControl* holder = ChildHolding(control);
  return holder != nullptr && CoveredInFront(holder, m_nPointerX, m_nPointerY);
}

// An open pop-up menu or drop-down list lies above every tip but those of its own entries, and
// a window opened over the control that holds a tip hides it. A control hidden while the pointer
// rests on it (its panel hidden by its own click) keeps no tip: it draws no more and never claims
// it back.
bool CCtrlMainWin::TipsCovered(const CControl* owner) const {
  const auto coversTips = [this](const CControl* popUp) {
    return popUp != nullptr && popUp->IsVisible() && m_pHoverWnd != popUp && !popUp->IsAncestorOf(m_pHoverWnd);
  };
  if (coversTips(GetCurrentMenuWnd()) || coversTips(CEditPoper::s_pInstance)) return true;
  for (const CControl* shown = owner; shown != nullptr && shown != this; shown = shown->m_pParent) {
    if (!shown->IsVisible()) return true;
  }
  return CoveredAtPointer(owner);
}

bool CCtrlMainWin::RouteKey(int code, WPARAM first) {
  try {
    for (CControl* control = m_pFocus; control != nullptr && control != this; control = control->m_pParent) {
      if (control->IsEnabled() && DeliverMsg(control, code, first, 0)) return true;
    }
  } catch (...) {
    m_pFocus = nullptr;
    return true;
  }
  return CCtrlWindow::Msg(code, first, 0);
}

bool CCtrlMainWin::RouteHeldRelease(int code, WPARAM first, LPARAM second, bool held) {
  if (m_pFocus == nullptr || m_pFocus == this || !held) return RoutePointer(code, first, second);
  // Delivered even to a focus that no longer takes events, so that it lets go of the press.
  if (DeliverMsg(m_pFocus, code, first, second)) return true;
  return CCtrlWindow::Msg(code, first, 0);
}

bool CCtrlMainWin::RoutePointer(int code, WPARAM first, LPARAM second) {
  if (AutoCloseWndProc(code, first, second)) return true;
  if (ChildMsg(code, first, second) != nullptr) return true;
  return CCtrlWindow::Msg(code, first, second);
}

void CCtrlMainWin::RouteWheel(WPARAM first, LPARAM second) {
  CControl* hover = m_pHoverWnd;
  // Over no window the root itself is the hover window: it routes the wheel and takes none.
  if (hover == nullptr || hover == this) return;
  const auto takes = [&](CControl* control) {
    return control->IsEnabled() && DeliverMsg(control, kEvWheel, first, second);
  };
  if (takes(hover)) return;
  // Not taken by the hover window: the control under the pointer within it, which may take no
  // pointer moves of its own (a read-only text box, a scroll bar), and its parents below the
  // hover window; then the hover window's own parents.
  for (CControl* c = hover->ControlAt(m_nPointerX, m_nPointerY); c != nullptr && c != hover; c = c->m_pParent)
    if (takes(c)) return;
  for (CControl* c = hover->m_pParent; c != nullptr && c != this; c = c->m_pParent)
    if (takes(c)) return;
}

void CCtrlMainWin::HandlePopupMenu(WPARAM first) {
  if (m_pPopupMenu != nullptr) RemoveControl(&m_pPopupMenu);
  if (first != 1) return;
  const ToolkitServices& services = GetToolkitServices();
  if (services.menuHasItems && services.menuHasItems()) {
    if (services.buildMenuWnd) m_pPopupMenu = services.buildMenuWnd(this);
  } else if (services.clearMenu) {
    services.clearMenu();
  }
}

bool CCtrlMainWin::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CCtrlMainWin::Msg");
  if (m_bEnable == 0) return false;
  switch (code) {
    case kEvKeyDown:
    case kEvKeyUp:
    case kEvChar:
    case kEvExtraKey: return RouteKey(code, first);
    case kEvMouseMove: {
      // While the left button is down on the focus control, a move goes to that control first,
      // wherever the pointer is: a thumb or a window dragged past its window's edge follows the
      // pointer until the release. Otherwise the windows take it from the front.
      const bool dragging = m_pFocus != nullptr && m_pFocus != this && m_pFocus->m_bLButtonHeld != 0 &&
                            m_pInputQueue != nullptr && m_pInputQueue->IsLButtonDown();
      if (dragging && m_pFocus->IsEnabled() && DeliverMsg(m_pFocus, code, first, second)) {
        m_pMoveConsumer = ChildHolding(m_pFocus);
        return true;
      }
      if (CControl* child = ChildMsg(code, first, second)) {
        m_pMoveConsumer = child;
        return true;
      }
      return CCtrlWindow::Msg(code, first, second);
    }
    case kEvWheel: RouteWheel(first, second); return true;
    case kEvLButtonUp:
      return RouteHeldRelease(code, first, second, m_pFocus != nullptr && m_pFocus->m_bLButtonHeld != 0);
    case kEvRButtonUp:
      return RouteHeldRelease(code, first, second, m_pFocus != nullptr && m_pFocus->m_bRButtonHeld != 0);
    case kEvLButtonDown:
    case kEvLButtonDClick:
    case kEvRButtonDown:
    case kEvRButtonDClick:
    case kEvMButtonDown:
    case kEvMButtonUp: return RoutePointer(code, first, second);
    case kNtPopupMenu: HandlePopupMenu(first); return true;
    default: return CCtrlWindow::Msg(code, first, second);
  }
}

bool CCtrlMainWin::OpenChild(CControl* window, WndOpening opening, const std::function<void()>& create) {
  TRACE_SCOPE("CCtrlMainWin::OpenChild");
  if (window == nullptr || HasChild(window)) return false;
  // Entries of windows that left before they were created (and so never told the root).
  std::erase_if(m_layers, [this](const auto& entry) { return !HasChild(entry.first); });
  m_layers[window] = Opened{opening.layer, ++m_nOpenings};
  LinkInLayer(window);
  if (create) create();
  if (!HasChild(window)) return false;
  if (opening.focus) window->SetFocus();
  return HasChild(window);
}

WndLayer CCtrlMainWin::LayerOf(const CControl* child) const {
  const auto entry = m_layers.find(child);
  return entry != m_layers.end() ? entry->second.layer : WndLayer::kWindow;
}

void CCtrlMainWin::LinkInLayer(CControl* child) {
  const WndLayer layer = LayerOf(child);
  int position = 0;
  for (const CControl* c = m_pFirstChild; c != nullptr && c->m_bFixedOrder == 0 && LayerOf(c) > layer; c = c->m_pNext)
    ++position;
  AddControl(child, position);
}

void CCtrlMainWin::PlaceBelow(CControl* child, CControl* above) {
  if (child == above || !HasChild(child) || !HasChild(above) || child->m_bFixedOrder != 0 ||
      LayerOf(child) != LayerOf(above))
    return;
  Unlink(child);
  InsertAfter(above, child);
}

void CCtrlMainWin::LayOverOwner(CControl* popup, WndLayer own, const CControl* owner) {
  if (!HasChild(popup) || popup->m_bFixedOrder != 0) return;
  const CControl* top = ChildHolding(owner);
  m_layers[popup].layer = top != nullptr ? std::max(own, LayerOf(top)) : own;
  Unlink(popup);
  LinkInLayer(popup);
}

CControl* CCtrlMainWin::FindCtrlParam(LPARAM address, const CTagClass* kind) const {
  if (address == 0) return nullptr;
  CControl* control = FindDescendant(address);
  if (control == nullptr || (kind != nullptr && !control->IsKindOf(kind))) return nullptr;
  return control;
}

void CCtrlMainWin::SetFocusWnd(CControl* control) {
  RememberFocusBefore(control);
  m_pFocus = control;
  BringToTop(control);
}

void CCtrlMainWin::RememberFocusBefore(const CControl* control) {
  const CControl* keeper = control;
  while (keeper != nullptr && keeper != this && keeper->m_bKeepFocus == 0) keeper = keeper->m_pParent;
  if (keeper == nullptr || keeper == this || m_pFocus == nullptr || keeper->IsAncestorOf(m_pFocus)) return;
  CControl* before = m_pFocus;
  if (before == m_pFocusTaking) before = before->m_pParent;
  if (before != nullptr && before != this) m_focusBefore.try_emplace(keeper, before);
}

bool CCtrlMainWin::IsReachable(const CControl* control) const {
  for (const CControl* c = control; c != nullptr; c = c->m_pParent) {
    if (c == this) return true;
    if (c->m_bShow == 0 || c->m_bEnable == 0) return false;
  }
  return false;
}

bool CCtrlMainWin::GiveFocusBack(const CControl* leaving) {
  TRACE_SCOPE("CCtrlMainWin::GiveFocusBack");
  CControl* back = nullptr;
  for (auto entry = m_focusBefore.begin(); entry != m_focusBefore.end();) {
    if (!leaving->IsAncestorOf(entry->first)) {
      ++entry;
      continue;
    }
    if (back == nullptr) back = entry->second;
    entry = m_focusBefore.erase(entry);
  }
  if (back == nullptr || leaving->IsAncestorOf(back) || !IsReachable(back)) return false;
  return back->SetFocus() && !leaving->IsAncestorOf(m_pFocus);
}

bool CCtrlMainWin::GrabFocus(CControl* control) {
  TRACE_SCOPE("CCtrlMainWin::GrabFocus");
  if (control == nullptr || !control->SetFocus()) return false;
  CControl* top = ChildHolding(control);
  if (top == nullptr) return true;
  const auto opened = [this](const CControl* child) {
    const auto entry = m_layers.find(child);
    return entry != m_layers.end() ? entry->second.order : 0u;
  };
  // Below the lowest window of its layer that opened after it.
  CControl* later = nullptr;
  for (CControl* c = top->m_pNext; c != nullptr; c = c->m_pNext) {
    if (LayerOf(c) == LayerOf(top) && opened(c) > opened(top)) later = c;
  }
  if (later != nullptr) PlaceBelow(top, later);
  return true;
}

void CCtrlMainWin::BringToTop(CControl* control) {
  CControl* top = ChildHolding(control);
  if (top == nullptr || top->m_bFixedOrder != 0) return;
  Unlink(top);
  LinkInLayer(top);
}

void CCtrlMainWin::SetHoverWnd(CControl* control, int x, int y, bool tipBuilt) {
  TRACE_SCOPE("CCtrlMainWin::SetHoverWnd");
  if (control == nullptr || control == m_pHoverWnd) return;
  CControl* old = m_pHoverWnd;
  m_pHoverWnd = control;
  if (old != nullptr) {
    struct Leaving {
      BYTE& built;
      ~Leaving() { built = 0; }
    } leaving{m_bHoverTipBuilt};
    m_bHoverTipBuilt = tipBuilt ? 1 : 0;
    old->OnMouseOut(x, y, control);
  }
  control->OnMouseEnter(x, y);
}

void CCtrlMainWin::OnRemoveControl(CControl* control) {
  TRACE_SCOPE("CCtrlMainWin::OnRemoveControl");
  m_layers.erase(control);
  std::erase_if(m_focusBefore, [control](const auto& entry) { return entry.first == control || entry.second == control; });
  if (control == m_pMoveConsumer) m_pMoveConsumer = nullptr;
  if (control == m_tipSubject.Owner()) m_tipSubject = CTipSubject();
  if (control == m_pPopupMenu) m_pPopupMenu = nullptr;
  if (control != m_pHoverWnd) return;
  m_pHoverWnd = nullptr;
  int x = 0;
  int y = 0;
  if (GetInputPointer(this, x, y)) control->OnMouseOut(x - control->m_nScreenX, y - control->m_nScreenY, nullptr);
}

void CCtrlMainWin::ReleaseSubtree(CControl* control) {
  TRACE_SCOPE("CCtrlMainWin::ReleaseSubtree");
  if (control->IsAncestorOf(m_pFocus)) {
    for (CControl* held = m_pFocus; held != nullptr && held != control->m_pParent; held = held->m_pParent) {
      held->m_bKeepFocus = 0;
      held->m_bLButtonHeld = 0;
      held->m_bRButtonHeld = 0;
    }
    CControl* parent = control->m_pParent;
    if (!GiveFocusBack(control) && (parent == nullptr || !parent->SetFocus() || control->IsAncestorOf(m_pFocus)))
      SetFocusWnd(nullptr);
  }
  for (CControl* held : {m_pHoverWnd, m_pMoveConsumer, m_tipSubject.Owner(), m_pPopupMenu}) {
    if (held != nullptr && SubtreeHolds(*control, held)) OnRemoveControl(held);
  }
}

void CCtrlMainWin::LetGoOutside(const CControl* taker, bool left) {
  TRACE_SCOPE("CCtrlMainWin::LetGoOutside");
  const auto letGo = [&](const auto& self, CControl& control) -> void {
    if (&control == taker) return;
    (left ? control.m_bLButtonHeld : control.m_bRButtonHeld) = 0;
    if (const auto* container = dynamic_cast<const CControlContainer*>(&control))
      for (CControl* child = container->m_pFirstChild; child != nullptr; child = child->m_pNext) self(self, *child);
  };
  letGo(letGo, *this);
}

void CCtrlMainWin::SetCursorKind(int kind, const CTipSubject& subject) {
  m_nHoverKind = kind;
  if (kind >= -14 && kind <= -1 && kind != -9 && kind != -8 && kind != -6) {
    m_tipSubject = subject;
  } else {
    m_tipSubject = CTipSubject();
  }
}

void SyncKeyboardLayout() {
  TRACE_SCOPE("SyncKeyboardLayout");
  static bool playerLayoutActive = false;
  static char playerLayout[KL_NAMELENGTH] = {};
  if (g_pControl == nullptr || g_pControl->m_pFocus == nullptr) return;
  char current[KL_NAMELENGTH] = {};
  if (IsEditKind(g_pControl->m_pFocus)) {
    if (playerLayoutActive) return;
    GetKeyboardLayoutNameA(current);
    if (playerLayout[0] != '\0' && std::strcmp(playerLayout, current) != 0) {
      LoadKeyboardLayoutA(playerLayout, KLF_ACTIVATE);
    }
    playerLayoutActive = true;
  } else if (playerLayoutActive) {
    GetKeyboardLayoutNameA(current);
    if (std::strcmp(playerLayout, current) != 0) std::memcpy(playerLayout, current, sizeof(playerLayout));
    if (std::strcmp(current, kChineseLayout) != 0) LoadKeyboardLayoutA(kChineseLayout, KLF_ACTIVATE);
    playerLayoutActive = false;
  }
}
