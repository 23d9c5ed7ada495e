/*
 * Runs a skinned window made of pages: it loads four textures for each page, turns the page on a
 * press inside that page's area, and folds to a smaller set of skins. Create must come first,
 * since the page count, the current page and the areas that the other methods read are set there.
 * Input arrives as presses, moves and click messages; a press may turn the page and starts the
 * drag, and moves then shift the window through CaptionKeptDelta. That function keeps the title
 * band on the screen and is shared with the other window kinds.
 */
#include "ui/WindowQ.h"

#include <algorithm>

#include "core/Trace.h"
#include "render/Texture.h"
#include "ui/ButtonR.h"
#include "ui/ToolkitRender.h"
#include "ui/ToolkitServices.h"
#include "ui/Window.h"

IMPLEMENT_TAGCLASS(CCtrlWindowQ, CControlContainer)

namespace {

constexpr int kTexturesPerPage = 4;
constexpr DWORD kStyleWindowQ = 0x4000;

}  // namespace

CCtrlWindowQ::CCtrlWindowQ() {
  m_nKind = kKindWindowQ;
  GetInputPointer(this, m_nLastPointerX, m_nLastPointerY);
}

CCtrlWindowQ::~CCtrlWindowQ() {
  for (ITexture*& texture : m_pageTextures) {
    if (texture != nullptr) tk::DeleteTexture(texture);
  }
}

// Textures lie in one flat list, four to a page: page 2, texture 3 is index 11. A page or index
// out of range gives null, which callers take as a size of zero.
ITexture* CCtrlWindowQ::PageTexture(int page, int which) const {
  const size_t index = static_cast<size_t>(page) * kTexturesPerPage + static_cast<size_t>(which);
  return page >= 0 && index < m_pageTextures.size() ? m_pageTextures[index] : nullptr;
}

void CCtrlWindowQ::MakePageAreas(int width, int height) {
  m_pageAreas.clear();
  for (int j = 0; j < m_nPageCount; ++j) {
    // Multiplying before dividing leaves no gap between pages: a width of 100 over 3 pages gives 0
    // to 33, 33 to 66 and 66 to 100.
    m_pageAreas.push_back(RECT{width * j / m_nPageCount, 0, width * (j + 1) / m_nPageCount, height});
  }
}

bool CCtrlWindowQ::Create(CControl* parent, int x, int y, int firstTexture, int pageCount, int firstPage) {
  TRACE_SCOPE("CCtrlWindowQ::Create");
  for (int i = 0; i < pageCount * kTexturesPerPage; ++i) {
    ITexture* texture = tk::NewTexture();
    if (!tk::LoadTexture(texture, tk::kInterfacePackage, firstTexture + i)) tk::DeleteTexture(texture);
    // A failed load still takes up its slot, since PageTexture finds the later textures by
    // position.
    m_pageTextures.push_back(texture);
  }
  m_nPageCount = pageCount;
  m_nCurPage = firstPage >= 0 && firstPage < pageCount ? firstPage : 0;
  ITexture* body = PageTexture(m_nCurPage, 0);
  const int width = body != nullptr ? body->GetWidth() : 0;
  const int height = body != nullptr ? body->GetHeight() : 0;
  MakePageAreas(width, height);
  return CControl::Create(parent, x, y, width, height, m_dwStyle | kStyleWindowQ, 0xFFFFFFFF, nullptr);
}

void CCtrlWindowQ::SetPageArea(int page, int left, int top, int right, int bottom) {
  if (page < 0 || page >= static_cast<int>(m_pageAreas.size())) return;
  m_pageAreas[static_cast<size_t>(page)] = RECT{left, top, right, bottom};
}

void CCtrlWindowQ::ClearPageAreas() {
  for (RECT& area : m_pageAreas) area = RECT{};
}

void CCtrlWindowQ::SetSwitchButton(int x, int y, int texture) {
  TRACE_SCOPE("CCtrlWindowQ::SetSwitchButton");
  m_pSwitchButton = new CCtrlButton();
  AddControl(m_pSwitchButton, -1);
  m_pSwitchButton->Create(this, x, y, texture, true);
}

void CCtrlWindowQ::SetCloseButton(int x, int y, int texture) {
  TRACE_SCOPE("CCtrlWindowQ::SetCloseButton");
  m_pCloseButton = new CCtrlButton();
  AddControl(m_pCloseButton, -1);
  m_pCloseButton->Create(this, x, y, texture, false);
}

bool CCtrlWindowQ::IsBodyChild(const CControl* child) const {
  return child != m_pSwitchButton && child != m_pCloseButton;
}

void CCtrlWindowQ::RemoveBodyChildren() {
  CControl* child = m_pFirstChild;
  while (child != nullptr) {
    // The next link is read before the removal, after which the child can no longer be relied on.
    CControl* next = child->m_pNext;
    if (IsBodyChild(child)) RemoveControl(&child);
    child = next;
  }
}

void CCtrlWindowQ::RemoveBodyChildControl() {
  TRACE_SCOPE("CCtrlWindowQ::RemoveBodyChildControl");
  RemoveBodyChildren();
}

void CCtrlWindowQ::ResizeToPageSkin() {
  ITexture* body = PageTexture(m_nCurPage, m_nState == kStateFolded ? 2 : 0);
  ReSize(body != nullptr ? body->GetWidth() : 0, body != nullptr ? body->GetHeight() : 0);
}

void CCtrlWindowQ::SwitchToPage(int page) {
  TRACE_SCOPE("CCtrlWindowQ::SwitchToPage");
  if (page == m_nCurPage || page < 0 || page >= m_nPageCount) return;
  // The old children go while the old page is still current; the new page number must be set
  // before the resize and OnCreate, which work from it.
  RemoveBodyChildControl();
  m_nCurPage = page;
  ResizeToPageSkin();
  OnCreate();
}

int CCtrlWindowQ::PointInPage(int x, int y) {
  for (size_t j = 0; j < m_pageAreas.size(); ++j) {
    const RECT& area = m_pageAreas[j];
    if (PointInRect(x, y, area.left, area.top, area.right - area.left, area.bottom - area.top)) {
      return static_cast<int>(j);
    }
  }
  ITexture* body = PageTexture(0, 0);
  // No page was hit: -1 stands for a point above the bottom of page 0's full body, -2 for one
  // below it or for a missing texture.
  return body != nullptr && y < body->GetHeight() ? -1 : -2;
}

void CCtrlWindowQ::OnClickSwitchButton() {
  TRACE_SCOPE("CCtrlWindowQ::OnClickSwitchButton");
  m_nState = m_nState == kStateFull ? kStateFolded : kStateFull;
  ResizeToPageSkin();
}

namespace {

constexpr int kCaptionBand = 24;
constexpr int kCaptionHalfWidth = 32;

int KeepWithin(int wanted, int current, int low, int high) {
  // The current position widens the range, so a window already outside is not pulled in: at -40
  // with a low limit of 0, a wanted -50 gives -40 and a wanted -30 gives -30.
  return std::clamp(wanted, std::min(low, current), std::max(high, current));
}

}  // namespace

POINT CaptionKeptDelta(const CControl& window, int dx, int dy) {
  const CControl* screen = window.m_pParent;
  if (screen == nullptr || screen->m_nWidth <= 0 || screen->m_nHeight <= 0) return {dx, dy};
  const int middle = window.m_nWidth / 2;
  // The limits keep the window's middle 32 from either side: a window 200 wide on a screen 800
  // wide may have its x from -68 to 668.
  const int x = KeepWithin(window.m_nX + dx, window.m_nX, kCaptionHalfWidth - middle,
                           screen->m_nWidth - middle - kCaptionHalfWidth);
  const int y = KeepWithin(window.m_nY + dy, window.m_nY, 0, screen->m_nHeight - kCaptionBand);
  return {x - window.m_nX, y - window.m_nY};
}

void CCtrlWindowQ::FollowPointer(bool dragging) {
  int x = 0;
  int y = 0;
  if (!GetInputPointer(this, x, y)) return;
  DropReleasedButtons(this);
  if (dragging && m_bLButtonHeld != 0 && (x != m_nLastPointerX || y != m_nLastPointerY)) {
    const POINT step = CaptionKeptDelta(*this, x - m_nLastPointerX, y - m_nLastPointerY);
    Move(m_nX + step.x, m_nY + step.y);
  }
  m_nLastPointerX = x;
  m_nLastPointerY = y;
}

bool CCtrlWindowQ::OnMouseMove(int, int) {
  TRACE_SCOPE("CCtrlWindowQ::OnMouseMove");
  g_nCursorShape = 1;
  if (m_bFixedPos == 0) FollowPointer(m_bDragging != 0);
  return true;
}

bool CCtrlWindowQ::OnLeftButtonDown(int x, int y) {
  TRACE_SCOPE("CCtrlWindowQ::OnLeftButtonDown");
  const int page = PointInPage(x, y);
  m_bDragging = 1;
  if (page >= 0) SwitchToPage(page);
  // The drag is measured from the point of the press; without this the first move would add
  // whatever distance the pointer had covered since the last one.
  GetInputPointer(this, m_nLastPointerX, m_nLastPointerY);
  return CControl::OnLeftButtonDown(x, y);
}

bool CCtrlWindowQ::OnLeftButtonUp(int x, int y) {
  TRACE_SCOPE("CCtrlWindowQ::OnLeftButtonUp");
  m_bDragging = 0;
  return CControl::OnLeftButtonUp(x, y);
}

bool CCtrlWindowQ::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CCtrlWindowQ::Msg");
  if (code == kNtClicked && second != 0) {
    CControl* sender = ParamCtrl(second);
    if (sender == m_pCloseButton) {
      OnClickCloseButton();
      return true;
    }
    if (sender == m_pSwitchButton) {
      OnClickSwitchButton();
      return true;
    }
  }
  return CControl::Msg(code, first, second);
}

void CCtrlWindowQ::Draw() {
  TRACE_SCOPE("CCtrlWindowQ::Draw");
  if (m_bShow == 0) return;
  m_dwBackColor = 0xE6FFFFFF;
  const DWORD tint = static_cast<DWORD>(GetLiveControlColor(m_nKind));
  const bool folded = m_nState == kStateFolded;
  DrawTexture(0, 0, PageTexture(m_nCurPage, folded ? 2 : 0), tint);
  DrawTexture(0, 0, PageTexture(m_nCurPage, folded ? 3 : 1), 0xFFFFFFFF);
  // Folded, the other children are skipped here, as they belong to the full body.
  if (!folded) {
    CControlContainer::Draw();
    return;
  }
  DrawControl(m_pSwitchButton);
  DrawControl(m_pCloseButton);
}
