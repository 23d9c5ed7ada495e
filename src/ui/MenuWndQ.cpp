/*
 * Turns the published menu into a window of stacked buttons and routes a click back to the root
 * window. The toolkit services build the window, OnCreate copies the items, sizes and places the
 * window and then clears the menu manager, and Msg maps the clicked button to its item. A
 * file-level pointer, set by the constructor, lets CloseMenuWnd find the open menu.
 */
#include "ui/MenuWndQ.h"

#include <algorithm>

#include "core/Trace.h"
#include "ui/ButtonS.h"
#include "ui/MainWin.h"
#include "ui/ToolkitServices.h"

IMPLEMENT_TAGCLASS(CCtrlMenuWndQ, CControlContainer)

namespace {
CCtrlMenuWndQ* g_pCurMenuWnd = nullptr;
}

CCtrlMenuWndQ* GetCurMenuWnd() { return g_pCurMenuWnd; }

bool CloseMenuWnd() {
  TRACE_SCOPE("CloseMenuWnd");
  if (g_pCurMenuWnd == nullptr || g_pCurMenuWnd->m_pParent == nullptr) return false;
  g_pCurMenuWnd->m_pParent->Msg(kNtPopupMenu, 0, CtrlParam(g_pCurMenuWnd));
  return true;
}

void InstallPopupMenuServices() {
  ToolkitServices& services = GetToolkitServices();
  services.currentMenuWnd = [] { return static_cast<CControl*>(g_pCurMenuWnd); };
  services.closeMenuWnd = [] { CloseMenuWnd(); };
  services.menuHasItems = [] { return CMenuManager::GetItemCount() > 0; };
  services.clearMenu = [] { g_MenuManager.Clear(); };
  services.buildMenuWnd = [](CCtrlMainWin* root) -> CControl* {
    auto* menu = new CCtrlMenuWndQ();
    return root->OpenChild(menu, wndopening::kPopup, [root, menu] { menu->Create(root); }) ? menu : nullptr;
  };
}

CCtrlMenuWndQ::CCtrlMenuWndQ() { g_pCurMenuWnd = this; }

CCtrlMenuWndQ::~CCtrlMenuWndQ() {
  // An older menu destroyed after a newer one was built must not erase the newer one's pointer.
  if (g_pCurMenuWnd == this) g_pCurMenuWnd = nullptr;
}

bool CCtrlMenuWndQ::Create(CControl* parent) {
  TRACE_SCOPE("CCtrlMenuWndQ::Create");
  return CControl::Create(parent, 0, 0, 0, 0, kStyleNoBack, 0xFFFFFFFF, nullptr);
}

void CCtrlMenuWndQ::OnCreate() {
  TRACE_SCOPE("CCtrlMenuWndQ::OnCreate");
  const int published = CMenuManager::GetItemCount();
  // A menu still being built reports -1, which becomes zero rows here.
  m_nItemCount = std::max(published, 0);
  m_bAbove = g_MenuManager.m_bAbove;
  for (int i = 0; i < published; ++i) {
    MenuItem item;
    if (!CMenuManager::GetItem(i, item)) {
      --m_nItemCount;
      continue;
    }
    // Items and buttons are appended together, so the same index in both vectors belongs to one
    // row; Msg relies on this.
    m_items.push_back(item);
    auto* button = new CCtrlButtonS();
    m_buttons.push_back(button);
    AddControl(button, -1);
    button->Create(this, 0, 0, kItemButtonType, 1);
    button->Move(0, button->m_nHeight * i);
    button->SetText(m_items.back().text);
    button->SetTips(item.tip);
  }
  // Three rows of 20 pixels give a height of 60. The size must be set before PlaceAt, which uses
  // it to open upwards and to stay inside the root.
  if (!m_buttons.empty()) ReSize(m_buttons.front()->m_nWidth, m_buttons.front()->m_nHeight * m_nItemCount);
  if (g_MenuManager.m_bPlaced != 0) {
    PlaceAt(g_MenuManager.m_nX, g_MenuManager.m_nY);
  } else if (m_pRootWnd != nullptr) {
    PlaceAt(m_pRootWnd->m_nPointerX, m_pRootWnd->m_nPointerY);
  }
  m_bFixedPos = 1;
  m_bTakeFocus = g_MenuManager.m_bTakeFocus;
  if (m_bTakeFocus != 0) SetFocus();
  // Comes last because Clear drops the published items and sets the focus option back to 1.
  g_MenuManager.Clear();
}

void CCtrlMenuWndQ::PlaceAt(int x, int y) {
  if (m_bAbove != 0) y -= m_nHeight;
  if (m_pRootWnd != nullptr) {
    // With a root 800 wide and a menu 100 wide, x = 750 becomes 700. The outer max wins, so a menu
    // larger than the root starts at 0.
    x = std::max(std::min(x, m_pRootWnd->m_nWidth - m_nWidth), 0);
    y = std::max(std::min(y, m_pRootWnd->m_nHeight - m_nHeight), 0);
  }
  MoveScreen(x, y);
}

void CCtrlMenuWndQ::MoveScreen(int x, int y) {
  if (m_pParent != nullptr) {
    // Move takes a position relative to the parent, so the parent's screen origin is subtracted.
    x -= m_pParent->m_nScreenX;
    y -= m_pParent->m_nScreenY;
  }
  Move(x, y);
}

bool CCtrlMenuWndQ::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CCtrlMenuWndQ::Msg");
  if (code == kNtClicked) {
    for (size_t i = 0; i < m_buttons.size(); ++i) {
      if (second != CtrlParam(m_buttons[i])) continue;
      if (m_pRootWnd == nullptr) return true;
      const MenuItem& item = m_items[i];
      // An item that is itself the close request (value 0) is not sent, since the close is queued
      // below anyway.
      if (item.command != kNtPopupMenu || item.value != 0) {
        m_pRootWnd->Msg(item.command, static_cast<WPARAM>(item.value), reinterpret_cast<LPARAM>(item.object));
      }
      // The clicked button is still on the stack: the menu goes at the next frame, not now.
      SetShow(false);
      PushFrameMsg(kNtPopupMenu, 0, CtrlParam(this), nullptr);
      return true;
    }
  }
  return CControl::Msg(code, first, second);
}

void CCtrlMenuWndQ::Draw() {
  TRACE_SCOPE("CCtrlMenuWndQ::Draw");
  if (m_bShow != 0) DrawControls();
}
