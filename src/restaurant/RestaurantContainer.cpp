/*
 * Gives restaurant windows their shared behaviour: a skin with page switching, a close button,
 * dragging, groups that move together and the hand-over of focus. A click on the close button goes
 * through Msg to OnCloseButton, which queues a notice with the serial number; FindSerial can turn
 * that number back into a window. Dragging starts from the anchor kept by OnLeftButtonDown and
 * goes on in OnMouseMove, which moves the group's holder or, without one, the page itself. Holder
 * and targets point at each other and s_pRestaurantWnd leads to the focus page, so the destructor
 * undoes those links.
 */
#include "restaurant/RestaurantContainer.h"

#include <algorithm>

#include "core/Trace.h"
#include "gamedata/DataBlocks.h"
#include "platform/Win32.h"
#include "render/Texture.h"
#include "restaurant/RestaurantUi.h"
#include "ui/ButtonS.h"
#include "ui/CtrlLifetime.h"
#include "ui/ToolkitRender.h"

IMPLEMENT_TAGCLASS(CRestaurantContainer, CControlContainer)

CRestaurantFocusHost* CRestaurantContainer::s_pRestaurantWnd = nullptr;

namespace {

constexpr int kCloseSound = 4;
constexpr int kBarLeft = 8984;
constexpr int kBarMiddle = 8985;
constexpr int kBarRight = 8986;
constexpr int kBarCap = 4;
constexpr float kBarMiddleWidth = 2.0f;
constexpr int kProgressBack = 8086;
constexpr int kProgressFill = 8087;
constexpr float kProgressWidth = 201.0f;
constexpr float kProgressHeightScale = 0.1f;
constexpr DWORD kOpaque = 0xFFFFFFFF;

}  // namespace

DWORD CRestaurantContainer::NextSerial() {
  static DWORD last = 0;
  // The second increment steps over 0 when the counter wraps: after 0xFFFFFFFF comes 1.
  if (++last == 0) ++last;
  return last;
}

CRestaurantContainer::CRestaurantContainer() : m_dwSerial(NextSerial()) {}

// Searches depth first, also through containers that are not restaurant windows. A retired child
// is skipped with everything inside it, and the starting container itself is not compared.
CRestaurantContainer* CRestaurantContainer::FindSerial(const CControlContainer& within, DWORD serial) {
  TRACE_SCOPE("CRestaurantContainer::FindSerial");
  for (CControl* child = within.m_pFirstChild; child != nullptr; child = child->m_pNext) {
    if (CCtrlLifetime::IsRetired(child)) continue;
    const auto* container = dynamic_cast<const CControlContainer*>(child);
    if (container == nullptr) continue;
    if (auto* page = dynamic_cast<CRestaurantContainer*>(child); page != nullptr && page->m_dwSerial == serial)
      return page;
    if (CRestaurantContainer* found = FindSerial(*container, serial)) return found;
  }
  return nullptr;
}

CRestaurantContainer::~CRestaurantContainer() {
  tk::DeleteTexture(m_pBackTex);
  SetTabHolder(nullptr);
  // The pages of this group no longer have a holder to move with.
  for (CRestaurantContainer* target : m_tabTargets) target->m_pTabHolder = nullptr;
  // Otherwise the next SetFocus of another page would call KillFocus on a deleted one.
  if (s_pRestaurantWnd != nullptr && s_pRestaurantWnd->m_pFocusPage == this) s_pRestaurantWnd->m_pFocusPage = nullptr;
}

void CRestaurantContainer::SetPageSkin(WORD texture, int page) {
  TRACE_SCOPE("CRestaurantContainer::SetPageSkin");
  tk::DeleteTexture(m_pBackTex);
  // try_emplace leaves an existing entry alone, so the load below takes the stored texture and not
  // necessarily the argument.
  m_pageSkins.try_emplace(page, texture);
  m_nCurPage = page;
  m_pBackTex = tk::NewTexture();
  if (m_pBackTex != nullptr && tk::LoadTexture(m_pBackTex, tk::kInterfacePackage, m_pageSkins[page]))
    ReSize(m_pBackTex->GetWidth(), m_pBackTex->GetHeight());
}

// The new page number is set before OnCreate, so that OnCreate can build the controls of that
// page. The count starts at 0, so a derived class must set m_nPageCount before it can switch to a
// higher page.
void CRestaurantContainer::SwitchToPage(int page) {
  TRACE_SCOPE("CRestaurantContainer::SwitchToPage");
  if (page == m_nCurPage || page >= m_nPageCount) return;
  RemoveBodyChildControl();
  m_nCurPage = page;
  OnCreate();
}

void CRestaurantContainer::RemoveBodyChildControl() {
  TRACE_SCOPE("CRestaurantContainer::RemoveBodyChildControl");
  for (CControl* child = m_pFirstChild; child != nullptr;) {
    // The link is read first, because the child may be gone after RemoveControl.
    CControl* next = child->m_pNext;
    if (child != m_pCloseButton) RemoveControl(&child);
    child = next;
  }
}

void CRestaurantContainer::SetBotton(CControl* control, bool shown, bool enabled) {
  if (control == nullptr) return;
  control->SetShow(shown);
  control->SetEnable(enabled);
}

CCtrlButtonS* CRestaurantContainer::SetCloseButton(int x, int y, int texture) {
  TRACE_SCOPE("CRestaurantContainer::SetCloseButton");
  // The close button survives RemoveBodyChildControl, so an OnCreate run again by SwitchToPage
  // gets the same button back; the new position and texture are then ignored.
  if (m_pCloseButton != nullptr) return m_pCloseButton;
  m_pCloseButton = new CCtrlButtonS();
  m_pCloseButton->SetClickSound(kCloseSound);
  AddControl(m_pCloseButton, -1);
  m_pCloseButton->Create(this, x, y, texture, 1);
  return m_pCloseButton;
}

// Nothing is deleted here, since the button whose click is being handled belongs to this window.
void CRestaurantContainer::OnCloseButton() {
  TRACE_SCOPE("CRestaurantContainer::OnCloseButton");
  restaurant_ui::PushFrameMsg(restaurant_ui::kRestaurantWndCmd, kCloseNotice, static_cast<LPARAM>(m_dwSerial));
}

bool CRestaurantContainer::CloseTopmost() {
  TRACE_SCOPE("CRestaurantContainer::CloseTopmost");
  if (m_bShow == 0 || m_pCloseButton == nullptr) return false;
  // Inner windows get the first chance, in child order. A hidden one, or one without a close
  // button, answers false, and the windows inside it are not tried.
  for (CControl* child = m_pFirstChild; child != nullptr; child = child->m_pNext) {
    auto* window = dynamic_cast<CRestaurantContainer*>(child);
    if (window != nullptr && window->CloseTopmost()) return true;
  }
  OnCloseButton();
  return true;
}

void CRestaurantContainer::OnCloseSelfControl() {
  if (auto* parent = dynamic_cast<CRestaurantContainer*>(m_pParent)) parent->OnCloseChildControl(this);
}

// RemoveControl gets the address of the parameter, so a pointer to the child held elsewhere does
// not change.
void CRestaurantContainer::OnCloseChildControl(CControl* child) {
  TRACE_SCOPE("CRestaurantContainer::OnCloseChildControl");
  if (child != nullptr) RemoveControl(&child);
}

bool CRestaurantContainer::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CRestaurantContainer::Msg");
  // Without the null test, a page that has no close button would match a notice whose control is
  // null.
  if (code == kNtClicked && m_pCloseButton != nullptr && ParamCtrl(second) == m_pCloseButton) {
    OnCloseButton();
    return true;
  }
  return CControl::Msg(code, first, second);
}

void CRestaurantContainer::Draw() {
  TRACE_SCOPE("CRestaurantContainer::Draw");
  DrawClaimingTip([this] {
    DrawTexture(0, 0, m_pBackTex, kOpaque);
    OnDraw();
  });
  // The children are drawn after the skin and OnDraw, so they lie on top of both.
  DrawControls();
}

bool CRestaurantContainer::OnLeftButtonDown(int x, int y) {
  m_nAnchorX = x;
  m_nAnchorY = y;
  return CControlContainer::OnLeftButtonDown(x, y);
}

// A page takes every pointer move inside it, as it takes the presses: the tables and the room
// beneath it neither show their tips nor empty the page's.
bool CRestaurantContainer::OnMouseMove(int x, int y) {
  TRACE_SCOPE("CRestaurantContainer::OnMouseMove");
  if (m_bFixedPos != 0 || m_bLButtonHeld == 0 || m_pParent == nullptr) return true;
  // The page shifts by pointer minus anchor: at 100 with anchor 20 and pointer 50 it goes to 130.
  // A page 300 wide in a parent of 800 stays within 0 to 500; one wider than its parent is held at
  // 0, because the maximum is applied last.
  const int newX = std::max(0, std::min(m_nX - m_nAnchorX + x, m_pParent->m_nWidth - m_nWidth));
  const int newY = std::max(0, std::min(m_nY - m_nAnchorY + y, m_pParent->m_nHeight - m_nHeight));
  if (newX == m_nX && newY == m_nY) {
    Move(newX, newY);
  } else {
    // Moving the holder carries the dragged page along, as it is one of the holder's targets.
    CRestaurantContainer* mover = m_pTabHolder != nullptr ? m_pTabHolder : this;
    mover->MoveDelta(newX - m_nX, newY - m_nY);
  }
  return true;
}

void CRestaurantContainer::MoveScreen(int x, int y) {
  if (m_pParent != nullptr) Move(x - m_pParent->m_nScreenX, y - m_pParent->m_nScreenY);
  else Move(x, y);
}

void CRestaurantContainer::MoveToParentCenter() {
  if (m_pParent == nullptr) return;
  Move((m_pParent->m_nWidth - m_nWidth) / 2, (m_pParent->m_nHeight - m_nHeight) / 2);
}

// Targets are moved with Move and not MoveDelta, so targets of their own do not follow.
void CRestaurantContainer::MoveDelta(int dx, int dy) {
  TRACE_SCOPE("CRestaurantContainer::MoveDelta");
  for (CRestaurantContainer* target : m_tabTargets) target->Move(target->m_nX + dx, target->m_nY + dy);
  Move(m_nX + dx, m_nY + dy);
}

// Leaves the old holder's list but does not enter the new one's; AddTabTarget sets both sides of
// the link.
void CRestaurantContainer::SetTabHolder(CRestaurantContainer* holder) {
  if (m_pTabHolder != nullptr) m_pTabHolder->RemoveTabTarget(this);
  m_pTabHolder = holder;
}

// A null target empties the whole list. The result is true even when the target was not in it.
bool CRestaurantContainer::RemoveTabTarget(CRestaurantContainer* target) {
  if (target == nullptr) {
    m_tabTargets.clear();
    return true;
  }
  const auto found = std::find(m_tabTargets.begin(), m_tabTargets.end(), target);
  if (found != m_tabTargets.end()) m_tabTargets.erase(found);
  return true;
}

bool CRestaurantContainer::AddTabTarget(CRestaurantContainer* target) {
  TRACE_SCOPE("CRestaurantContainer::AddTabTarget");
  // A page listed twice would move by twice the distance on each drag.
  if (target == nullptr || std::find(m_tabTargets.begin(), m_tabTargets.end(), target) != m_tabTargets.end())
    return false;
  target->SetTabHolder(this);
  target->MoveScreen(m_nScreenX + target->m_nWidth, m_nScreenY);
  m_tabTargets.push_back(target);
  return true;
}

// Another page that has the focus must first agree through KillFocus; a refusal or an exception
// leaves the focus where it is. With m_bFocusToParent set, that page is not asked.
bool CRestaurantContainer::SetFocus() {
  TRACE_SCOPE("CRestaurantContainer::SetFocus");
  if (m_pRootWnd == nullptr || s_pRestaurantWnd == nullptr) return false;
  if (m_bFocusToParent != 0) return CControl::SetFocus();
  CRestaurantContainer* page = s_pRestaurantWnd->m_pFocusPage;
  if (page == nullptr || page == this) return CControl::SetFocus();
  try {
    if (!page->KillFocus(this)) return false;
  } catch (...) {
    OutputDebugStringA("CRestaurantContainer::SetFocus: the focus page failed to let the focus go\n");
    return false;
  }
  return CControl::SetFocus();
}

// The end pieces keep their size and the middle is stretched between them. For a width of 100 the
// right end starts at x + 96 and the middle is scaled by (100 - 8) / 2 = 46, so the width must be
// at least 8.
void CRestaurantContainer::DrawBar(int x, int y, int width, DWORD colour) {
  TRACE_SCOPE("CRestaurantContainer::DrawBar");
  DrawTextureByNum(x, y, kBarLeft, tk::kInterfacePackage, colour);
  DrawTextureByNum(x + width - kBarCap, y, kBarRight, tk::kInterfacePackage, colour);
  DrawTextureZoom(x + kBarCap, y, static_cast<float>(width - 2 * kBarCap) / kBarMiddleWidth, 1.0f, kBarMiddle,
                  tk::kInterfacePackage, colour);
}

void CRestaurantContainer::DrawProgressBar(int x, int y, int width, int height, float fraction) {
  TRACE_SCOPE("CRestaurantContainer::DrawProgressBar");
  // A height of 10 gives a scale of 1.
  const float scaleY = static_cast<float>(height) * kProgressHeightScale;
  DrawTextureZoom(x, y, static_cast<float>(width) / kProgressWidth, scaleY, kProgressBack, tk::kInterfacePackage,
                  kOpaque);
  if (fraction <= 0.001f) return;
  // A fraction above 1 would draw past the bar's end.
  const float shown = std::min(fraction, 1.0f);
  DrawTextureZoom(x, y, static_cast<float>(width) * shown / kProgressWidth, scaleY, kProgressFill,
                  tk::kInterfacePackage, kOpaque);
}
