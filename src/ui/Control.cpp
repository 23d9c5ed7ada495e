/*
 * Gives toolkit controls their common behaviour: placement, text, focus, events, fading,
 * background and tips. Create links a control to its parent and finds the root window, which holds
 * the one focus and the one hover control; without a root, SetFocus fails. Msg is the entry for
 * events: it turns screen points into relative ones, tests them against the control's shape,
 * offers them to child controls and then calls the matching handler. A held mouse button blocks
 * most focus changes, so each path that ends a press has to clear its flag. Draw advances the
 * fade, paints the background, calls OnDraw and then looks for guide aims.
 */
#include "ui/Control.h"

#include <cstdio>
#include <cstring>
#include <new>

#include "core/ConfigData.h"
#include "core/FatalError.h"
#include "core/Trace.h"
#include "platform/Win32.h"
#include "render/Stream.h"
#include "render/Texture.h"
#include "ui/ControlContainer.h"
#include "ui/CtrlLifetime.h"
#include "ui/MainWin.h"
#include "ui/ToolkitRender.h"
#include "ui/ToolkitServices.h"

IMPLEMENT_TAGCLASS(CControl, CCtrlBaseTag)

namespace {

constexpr int kMaskStreamPackage = 2;

// The control colour of the fade-in and the frame-control setting it depends on.
int FrameControlValue() {
  // Without a config the answer is 2, for which SetFadeIn takes its step as given.
  const CConfigData* config = GetLiveConfig();
  return config != nullptr ? config->m_nFrameControl : 2;
}

// How many lines the multi-line tip panel was ever given; 0 without the panel.
unsigned TipLinesAdded() {
  const auto& count = GetToolkitServices().multiLineTipLinesAdded;
  return count ? count() : 0;
}

}  // namespace

void LogFocusError(const char* text) {
  // Opened for appending and closed again on each call, at a path relative to the working
  // directory. If it can't be opened, the line is dropped silently.
  std::FILE* file = std::fopen("../focusErr.log", "a+");
  if (file == nullptr) return;
  std::fputs(text, file);
  std::fclose(file);
}

CControl::CControl() = default;

// Virtual calls made from here reach CControl's own versions, since the derived part is already
// gone. The focus is first handed on in the normal way; what remains after the try block makes
// sure the root keeps no pointer to this control.
CControl::~CControl() {
  CCtrlLifetime::Forget(this);
  try {
    // Only textures marked as owned by the style bits are deleted; others may still be in use
    // elsewhere.
    if ((m_dwStyle & kStyleOwnCover) != 0) tk::DeleteTexture(m_pCoverTex);
    if ((m_dwStyle & kStyleOwnBack) != 0) tk::DeleteTexture(m_pBackTex);
    CCtrlMainWin* root = m_pRootWnd;
    if (root != nullptr && root != this) {
      if (root->m_pFocus == this && m_pParent != nullptr) {
        // KillFocus would refuse while any of these three flags is set, and the focus would stay
        // on a dying control.
        m_bKeepFocus = 0;
        m_bLButtonHeld = 0;
        m_bRButtonHeld = 0;
        if (!root->GiveFocusBack(this)) m_pParent->SetFocus();
      }
      // The tip's text lives in this control and goes with it.
      if (root->TipOwner() == this) root->SetCursorKind(-2, nullptr);
    }
    const ToolkitServices& services = GetToolkitServices();
    if (services.removeModalCtrl) services.removeModalCtrl(this);
    if (services.forgetFrameMsgTarget) services.forgetFrameMsgTarget(this);
  } catch (...) {
    // Destruction always completes.
  }
  if (m_pRootWnd != nullptr && m_pRootWnd != this) {
    // Reached with the focus still here when handing it on failed or threw. The pointer is then
    // cleared directly, whatever SetFocusWnd did.
    if (m_pRootWnd->m_pFocus == this) {
      if (g_pControl != nullptr) g_pControl->SetFocusWnd(nullptr);
      if (m_pRootWnd->m_pFocus == this) m_pRootWnd->m_pFocus = nullptr;
    }
    m_pRootWnd->OnRemoveControl(this);
  }
}

// Null means that no child took the event, and the caller goes on with the control itself. A plain
// control has no children.
CControl* CControl::ChildMsg(int, WPARAM, LPARAM) { return nullptr; }

// The texture test comes first and overrides the bit mask. With neither of them the whole
// rectangle counts as hit.
bool CControl::IsInMask(int x, int y) {
  if (m_bTexHitTest != 0 && m_pBackTex != nullptr) return m_pBackTex->IsPointInTex(x, y) == 2;
  if (m_mask.empty()) return true;
  if (x < 0 || x >= m_nMaskWidth || y < 0 || y >= m_nMaskHeight) return false;
  const size_t i = static_cast<size_t>(x) + static_cast<size_t>(y) * static_cast<size_t>(m_nMaskWidth);
  // Bits run row by row, the highest bit of a byte first. In a mask 10 wide, the point 3,2 is bit
  // 23: byte 2, lowest bit.
  return ((m_mask[i / 8] >> (7 - i % 8)) & 1) != 0;
}

bool CControl::Create(CControl* parent, int x, int y, int width, int height, DWORD style, DWORD backColor,
                      ITexture* backTexture) {
  TRACE_SCOPE("CControl::Create");
  m_pParent = parent;
  // The walk does not stop at the first match, so with nested main windows the outermost one
  // becomes the root.
  for (CControl* ancestor = parent; ancestor != nullptr; ancestor = ancestor->m_pParent) {
    if (ancestor->IsKindOf(TAGCLASS(CCtrlMainWin))) {
      m_pRootWnd = static_cast<CCtrlMainWin*>(ancestor);
      m_pInput = m_pRootWnd->m_pInputQueue;
    }
  }
  m_dwStyle = style;
  // Needs m_pParent set, because the screen position is worked out from the parent's.
  if (!Move(x, y) || !ReSize(width, height)) return false;
  SetBack(backColor, backTexture, 0);
  // SetFadeIn must come before Create for this to apply. The colour's alpha becomes the target and
  // the drawing starts from zero: 0xC0204060 gives the target 0xC0 and the colour 0x00204060.
  if (m_byFadeStep != 0) {
    m_byFadeTarget = static_cast<BYTE>(m_dwBackColor >> 24);
    m_dwBackColor &= 0x00FFFFFF;
  }
  // IsAncestorOf relies on the depth being one more than the parent's.
  m_nDepth = parent != nullptr ? parent->m_nDepth + 1 : 0;
  m_wCreatedWidth = static_cast<WORD>(width);
  m_wCreatedHeight = static_cast<WORD>(height);
  // Called last, so that the handler finds position, size, background and root in place.
  OnCreate();
  return true;
}

void CControl::SetBack(DWORD backColor, ITexture* backTexture, int) {
  TRACE_SCOPE("CControl::SetBack");
  // The old texture is freed only if it is owned and really replaced; setting the same one again
  // must not delete it.
  if ((m_dwStyle & kStyleOwnBack) != 0 && m_pBackTex != nullptr && m_pBackTex != backTexture) {
    tk::DeleteTexture(m_pBackTex);
  }
  m_dwBackColor = backColor;
  m_pBackTex = backTexture;
}

void CControl::SetFrame(int width, DWORD colour) {
  m_nFrameWidth = width;
  m_dwFrameColor = colour;
  if ((m_dwStyle & kStyleAutoSize) != 0) OnAutoSize();
}

void CControl::SetText(const char* text) {
  TRACE_SCOPE("CControl::SetText");
  // Cleared before the new text is read, so text must not point into m_strText. An empty or null
  // text returns early and leaves an auto-sized control at its last size.
  m_strText.clear();
  if (text == nullptr || *text == '\0') return;
  // Longer texts are cut at kMaxTextBytes.
  m_strText.assign(text, strnlen(text, kMaxTextBytes));
  if ((m_dwStyle & kStyleAutoSize) != 0) OnAutoSize();
}

void CControl::SetShow(bool show) {
  m_bShow = show ? 1 : 0;
  OnSetShow(show);
}

void CControl::SetEnable(bool enable) {
  m_bEnable = enable ? 1 : 0;
  OnSetEnable(enable);
}

bool CControl::IsHover() { return m_pRootWnd != nullptr && m_pRootWnd->m_pHoverWnd == this; }

bool CControl::Move(int x, int y) {
  m_nX = x;
  m_nY = y;
  OnMove();
  return true;
}

bool CControl::ReSize(int width, int height) {
  m_nWidth = width;
  m_nHeight = height;
  // The unscaled size, from which SetScale works. It is kept in 16 bits.
  m_wCreatedWidth = static_cast<WORD>(width);
  m_wCreatedHeight = static_cast<WORD>(height);
  OnReSize();
  return true;
}

// Works from the parent's screen position at this moment, so a child has to run this again after
// its parent has moved.
void CControl::OnMove() {
  if (m_pParent != nullptr) {
    m_nScreenX = m_pParent->m_nScreenX + m_nX;
    m_nScreenY = m_pParent->m_nScreenY + m_nY;
  } else {
    m_nScreenX = m_nX;
    m_nScreenY = m_nY;
  }
}

// The present holder is asked first and may refuse, in which case nothing changes. A control that
// already has the focus skips that question but still gets OnSetFocus again.
bool CControl::SetFocus() {
  TRACE_SCOPE("CControl::SetFocus");
  CCtrlMainWin* root = m_pRootWnd;
  if (root == nullptr) return false;
  // Such a control never takes the focus itself; the request climbs to its parent and the parent's
  // answer is returned.
  if (m_bFocusToParent != 0) return m_pParent != nullptr && m_pParent->SetFocus();
  CControl* old = root->m_pFocus;
  if (old != nullptr && old != this) {
    try {
      // Anything thrown by the old holder is logged and counts as a refusal.
      if (!old->KillFocus(this)) return false;
    } catch (...) {
      char line[256];
      std::snprintf(line, sizeof(line), "%s(%d):pFocusNow:0x%x,g_pControl:0x%x\n", __FILE__, 828,
                    static_cast<unsigned>(reinterpret_cast<uintptr_t>(old)),
                    static_cast<unsigned>(reinterpret_cast<uintptr_t>(g_pControl)));
      OutputDebugStringA(line);
      return false;
    }
  }
  // Recorded before OnSetFocus, so that the handler already sees this control as the focus.
  root->SetFocusWnd(this);
  m_bFocused = 1;
  // Lives until the function returns and so spans the OnSetFocus call.
  const CCtrlMainWin::FocusTaking taking(*root, this);
  OnSetFocus();
  return true;
}

bool CControl::KillFocus(CControl* newFocus) {
  TRACE_SCOPE("CControl::KillFocus");
  // During a press the focus may go only to an edit or to nothing.
  if ((m_bLButtonHeld != 0 || m_bRButtonHeld != 0) && newFocus != nullptr && newFocus->m_nKind != kKindEdit) {
    return false;
  }
  // Ancestors are asked only up to the one that also contains the new focus: between two children
  // of one window, the window keeps its own focus state. The flag is cleared after the parent
  // agreed, so a refusal higher up leaves this control focused.
  if (!IsAncestorOf(newFocus)) {
    // A control that keeps its focus lets it go only to another such control; without a
    // new focus there is nothing that could have the flag, so it keeps it.
    if (m_bKeepFocus != 0 && (newFocus == nullptr || newFocus->m_bKeepFocus == 0)) return false;
    if (m_pParent != nullptr && !m_pParent->KillFocus(newFocus)) return false;
  }
  m_bFocused = 0;
  OnKillFocus();
  return true;
}

bool CControl::OnKeyDown(int, WPARAM) { return false; }
bool CControl::OnKeyUp(int, WPARAM) { return false; }
bool CControl::OnChar(DWORD) { return false; }
bool CControl::OnMouseMove(int, int) { return false; }

bool CControl::OnMouseEnter(int, int) {
  if (m_pParent != nullptr) m_pParent->OnMouseEnterChild(this);
  return true;
}

bool CControl::OnMouseOut(int, int, CControl* newHover) {
  // If the newly hovered control has already built its tip, clearing the lines now would wipe that
  // one.
  const bool tipOfNewHover = m_pRootWnd != nullptr && m_pRootWnd->IsHoverTipBuilt();
  if (!tipOfNewHover && GetToolkitServices().clearMultiLineTip) GetToolkitServices().clearMultiLineTip();
  if (m_pParent != nullptr) m_pParent->OnMouseLeaveChild(this, newHover);
  return true;
}

bool CControl::OnWheel(SHORT) { return false; }

bool CControl::OnLeftButtonDown(int, int) {
  m_bLButtonHeld = 1;
  return true;
}

// A release without a press that began here is no click, though it is answered as handled. The
// flag goes before OnClick, because a held button would keep the click's handler from moving the
// focus.
bool CControl::OnLeftButtonUp(int, int) {
  if (m_bLButtonHeld == 0) return true;
  m_bLButtonHeld = 0;
  return OnClick(0);
}

bool CControl::OnRightButtonDown(int, int) {
  m_bRButtonHeld = 1;
  return true;
}

bool CControl::OnRightButtonUp(int, int) {
  m_bRButtonHeld = 0;
  return true;
}

void CControl::ToRelative(WPARAM first, int& x, int& y) const {
  x = EventX(first) - m_nScreenX;
  y = EventY(first) - m_nScreenY;
}

// The right and bottom edges are outside: a width of 10 covers 0 to 9. ReachesTo can add points
// beyond the rectangle or the mask.
bool CControl::HitsRelative(int x, int y) {
  return (x >= 0 && y >= 0 && x < m_nWidth && y < m_nHeight && IsInMask(x, y)) || ReachesTo(x, y);
}

// The first child in list order that is hit wins, and the search goes down to the deepest control
// under the point. A hidden or disabled child hides its whole subtree from it.
CControl* CControl::ControlAt(int screenX, int screenY) {
  auto* container = dynamic_cast<CControlContainer*>(this);
  if (container == nullptr) return nullptr;
  for (CControl* child = container->m_pFirstChild; child != nullptr; child = child->m_pNext) {
    if (!child->IsVisible() || !child->IsEnabled()) continue;
    if (!child->HitsRelative(screenX - child->m_nScreenX, screenY - child->m_nScreenY)) continue;
    CControl* deeper = child->ControlAt(screenX, screenY);
    return deeper != nullptr ? deeper : child;
  }
  return nullptr;
}

// Walks the siblings as a ring, from the next one round to this control: from B in A, B, C it
// tries C, then A. An edit that can't get the focus is passed over. The answer is true even if
// none was found, so Tab is used up either way.
bool CControl::MoveFocusToNextEdit() {
  auto* parent = dynamic_cast<CControlContainer*>(m_pParent);
  CControl* start = m_pNext != nullptr ? m_pNext : (parent != nullptr ? parent->m_pFirstChild : nullptr);
  for (CControl* c = start; c != nullptr && c != this;) {
    if ((c->m_nKind == kKindEdit || c->m_nKind == kKindMultiEdit) && c->m_bFocusToParent == 0 && c->SetFocus())
      return true;
    c = c->m_pNext != nullptr ? c->m_pNext : (parent != nullptr ? parent->m_pFirstChild : nullptr);
    if (c == start) break;  // this control is not in its parent's list
  }
  return true;
}

bool CControl::DispatchPointerDown(int code, WPARAM first, LPARAM second) {
  int x = 0;
  int y = 0;
  ToRelative(first, x, y);
  if (!HitsRelative(x, y)) return false;
  // A child under the point takes the press before this control asks for the focus.
  if (ChildMsg(code, first, second) != nullptr) return true;
  // If the present holder won't let go, the press is dropped and no handler runs.
  if (m_bFocused == 0 && !SetFocus()) return false;
  switch (code) {
    case kEvLButtonDown: return OnLeftButtonDown(x, y);
    case kEvLButtonDClick: return OnLeftButtonDClick(x, y);
    case kEvRButtonDown: return OnRightButtonDown(x, y);
    case kEvRButtonDClick: return OnRightButtonDClick(x, y);
    case kEvMButtonDown: return OnMiddleButtonDown(x, y);
    // Of the codes that Msg sends here, only the release of the middle button is left.
    default: return OnMiddleButtonUp(x, y);
  }
}

bool CControl::DispatchButtonUp(int code, WPARAM first, LPARAM second, bool held) {
  const bool left = code == kEvLButtonUp;
  BYTE& flag = left ? m_bLButtonHeld : m_bRButtonHeld;
  // The release ends the press whoever takes it and whatever the handler answers: a held flag
  // left set would refuse every later focus change. Only the left button's click reads its
  // flag; the right one's goes first, so that a menu its handler opens can take the focus.
  if (!left) flag = 0;
  // Wrapped in a lambda so that each early return still passes the clearing of the flag below.
  const bool handled = [&] {
    int x = 0;
    int y = 0;
    ToRelative(first, x, y);
    // A release outside the control counts as long as the press began here.
    if (!HitsRelative(x, y) && !held) return false;
    // A held left button goes straight to this control's own handler; a child that now lies under
    // the pointer does not get the release.
    if (!(left && held)) {
      if (ChildMsg(code, first, second) != nullptr) return true;
      if (m_bFocused == 0 && !SetFocus()) return false;
    }
    return left ? OnLeftButtonUp(x, y) : OnRightButtonUp(x, y);
  }();
  if (held) flag = 0;
  return handled;
}

bool CControl::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CControl::Msg");
  CCtrlLifetime::Scope scope(this);
  const bool masked = IsNewbieMasking() || IsHomeGuideMasking();
  if (m_bEnable == 0 || m_bShow == 0 || masked) {
    // A control that stopped taking events while its button was down still lets go of it.
    if (code == kEvLButtonUp) m_bLButtonHeld = 0;
    if (code == kEvRButtonUp) m_bRButtonHeld = 0;
    // A disabled control and the controls in it still tell what they are for where the pointer
    // rests on them: the move makes the one with a tip the hover control, for its tip alone.
    if (code != kEvMouseMove || m_bEnable != 0 || m_bShow == 0 || masked) return false;
    int x = 0;
    int y = 0;
    ToRelative(first, x, y);
    const BYTE wasInside = m_bPointInside;
    m_bPointInside = HitsRelative(x, y) ? 1 : 0;
    if (m_bPointInside == 0) return false;
    // Children come first, so a tip on an inner control wins over the one here.
    if (ChildMsg(code, first, second) != nullptr) return true;
    if (!HasTip()) return false;
    // Set on entry only, since GetShowTips counts the tip's delay from this frame.
    if (wasInside == 0) m_nHoverStart = tk::FrameCounter();
    if (m_pRootWnd != nullptr) m_pRootWnd->SetHoverWnd(this, x, y);
    return true;
  }
  switch (code) {
    case kEvKeyDown:
      // Tab is taken before OnKeyDown, so a control's key handler does not see it through this
      // path.
      if ((first & 0xFFFF) == VK_TAB) return MoveFocusToNextEdit();
      return OnKeyDown(static_cast<int>(first >> 16), first);
    case kEvKeyUp: return OnKeyUp(static_cast<int>(first >> 16), first);
    case kEvChar: return OnChar(static_cast<DWORD>(first));
    case kEvWheel: return OnWheel(static_cast<SHORT>(first & 0xFFFF));
    case kEvExtraKey: return OnExtraKeyEvent();
    case kEvMouseMove: {
      int x = 0;
      int y = 0;
      ToRelative(first, x, y);
      const BYTE wasInside = m_bPointInside;
      m_bPointInside = HitsRelative(x, y) ? 1 : 0;
      // With the left button held, moves outside still come through, which lets a drag leave the
      // control.
      if (m_bPointInside == 0 && m_bLButtonHeld == 0) return false;
      if (ChildMsg(code, first, second) != nullptr) return true;
      if (m_bPointInside != 0 && wasInside == 0) m_nHoverStart = tk::FrameCounter();
      // Counted before the handler runs; a different count afterwards tells the root that the
      // handler added tip lines.
      const unsigned tipLines = TipLinesAdded();
      // A control that holds a tip text takes the move for it, whatever its handler does with it.
      const bool handled = OnMouseMove(x, y) || (m_bPointInside != 0 && !m_strTips.empty());
      if (handled && m_pRootWnd != nullptr) m_pRootWnd->SetHoverWnd(this, x, y, TipLinesAdded() != tipLines);
      return handled;
    }
    case kEvLButtonDown:
    case kEvLButtonDClick:
    case kEvRButtonDown:
    case kEvRButtonDClick:
    case kEvMButtonDown:
    case kEvMButtonUp: return DispatchPointerDown(code, first, second);
    case kEvLButtonUp: return DispatchButtonUp(code, first, second, m_bLButtonHeld != 0);
    case kEvRButtonUp: return DispatchButtonUp(code, first, second, m_bRButtonHeld != 0);
    // Answered as handled even where a parent does nothing with the choice.
    case kNtChoiceTaken: return true;
    default: return ChildMsg(code, first, second) != nullptr;
  }
}

// Makes one step per Draw. With a target of 200 and a step of 60 the alpha goes 60, 120, 180, 200;
// the last step sets m_byFadeStep to 0, which ends the fade.
void CControl::StepFadeIn() {
  BYTE alpha = static_cast<BYTE>(m_dwBackColor >> 24);
  // An alpha of zero marks the first step, the moment to remember whether the control was enabled
  // before it is switched off for the fade.
  if (alpha == 0 && m_bFadeDisables != 0) {
    m_bEnableBeforeFade = IsEnabled() ? 1 : 0;
    SetEnable(false);
  }
  if (alpha + m_byFadeStep < m_byFadeTarget) {
    alpha = static_cast<BYTE>(alpha + m_byFadeStep);
  } else {
    alpha = m_byFadeTarget;
    m_byFadeStep = 0;
    if (m_bFadeDisables != 0) SetEnable(m_bEnableBeforeFade != 0);
  }
  m_dwBackColor = (m_dwBackColor & 0x00FFFFFF) | (static_cast<DWORD>(alpha) << 24);
}

// The style bits are tried in order: no background, then colour, then texture. For a texture,
// m_dwBackColor is passed along as its drawing colour.
void CControl::DrawBackground() {
  const int left = m_nScreenX;
  const int top = m_nScreenY;
  if ((m_dwStyle & kStyleNoBack) != 0) return;
  if ((m_dwStyle & kStyleColorBack) != 0) {
    if (m_nFrameWidth != 0) {
      tk::DrawFrameRect(m_dwFrameColor, m_dwBackColor, left, top, left + m_nWidth, top + m_nHeight, m_nFrameWidth);
    } else {
      tk::FillRect(m_dwBackColor, left, top, left + m_nWidth, top + m_nHeight);
    }
    return;
  }
  if ((m_dwStyle & kStyleTextureBack) == 0 || m_pBackTex == nullptr) return;
  if (m_nFrameWidth != 0) {
    tk::DrawRect(m_dwFrameColor, left, top, left + m_nWidth, top + m_nHeight, 1);
    // The picture is moved in by the frame's width so that it starts inside the frame.
    tk::DrawTextureNL(left + m_nFrameWidth - m_nTexOffsetX, top + m_nFrameWidth - m_nTexOffsetY, m_pBackTex,
                      m_dwBackColor);
  } else if (m_fScale != 1.0f) {
    // Adds the part of the texture's own offset that scaling takes away: an offset of 40 at scale
    // 0.5 shifts the picture by 20.
    const float x = static_cast<float>(left) + (1.0f - m_fScale) * static_cast<float>(m_pBackTex->GetOffsetX()) -
                    static_cast<float>(m_nTexOffsetX);
    const float y = static_cast<float>(top) + (1.0f - m_fScale) * static_cast<float>(m_pBackTex->GetOffsetY()) -
                    static_cast<float>(m_nTexOffsetY);
    tk::SetDrawMode(20);
    tk::DrawTextureZoom(static_cast<int>(x), static_cast<int>(y), m_pBackTex, m_fScale, m_fScale, m_dwBackColor);
    // Mode 21 is set after the zoomed drawing whatever the mode was before it.
    tk::SetDrawMode(21);
  } else {
    tk::DrawTextureNL(left - m_nTexOffsetX, top - m_nTexOffsetY, m_pBackTex, m_dwBackColor);
  }
}

// Tests the pointer anew, because a control can move under a resting pointer without any mouse
// event. The returned cursor kind and tip owner are the state that ClaimOwnTip compares with.
CControl::TipClaim CControl::NotePointer() {
  if (m_pRootWnd == nullptr) return {};
  m_bPointInside = HitsRelative(m_pRootWnd->m_nPointerX - m_nScreenX, m_pRootWnd->m_nPointerY - m_nScreenY) ? 1 : 0;
  return {m_pRootWnd->GetCursorKind(), m_pRootWnd->TipOwner()};
}

void CControl::ClaimOwnTip(const TipClaim& before) {
  CCtrlMainWin* root = m_pRootWnd;
  if (root == nullptr) return;
  // If either has changed since the snapshot, something drawn in between has claimed the cursor or
  // the tip, and that claim stands.
  if (root->GetCursorKind() != before.kind || root->TipOwner() != before.owner) return;
  if (m_bPointInside != 0 && !m_strTips.empty() && root->m_bMouseOutside == 0 && IsHover()) root->SetCursorKind(-1, this);
}

void CControl::Draw() {
  TRACE_SCOPE("CControl::Draw");
  DrawClaimingTip([this] {
    // The fade steps before the background is painted, so that this frame already shows the new
    // alpha.
    if (m_byFadeStep != 0) StepFadeIn();
    DrawBackground();
    OnDraw();
  });
  FindNewbieAims();
}

DWORD CControl::GetColor() const { return GetPaletteColor(m_byColorIndex); }

void CControl::SetFont(int font, int height) {
  m_nFont = font;
  // A negative height stands for the font's own height.
  m_nFontHeight = height < 0 ? tk::FontHeight(font) : height;
  if ((m_dwStyle & kStyleAutoSize) != 0) OnAutoSize();
}

// Scales from the created size, so calls don't build on each other: 100 at 0.5 gives 50, and a
// later 1.0 gives 100 again. It sets the size without ReSize, which would overwrite that base.
void CControl::SetScale(float scale) {
  m_fScale = scale;
  m_nWidth = static_cast<int>(static_cast<float>(m_wCreatedWidth) * scale);
  m_nHeight = static_cast<int>(static_cast<float>(m_wCreatedHeight) * scale);
  OnReSize();
}

// A bad size or a stream that can't be opened leaves the old mask in force. A read that falls
// short removes the mask, and the whole rectangle then takes hits.
bool CControl::SetMask(int maskNumber, int width, int height) {
  TRACE_SCOPE("CControl::SetMask");
  char line[96];
  if (width < 1 || height < 1) {
    std::snprintf(line, sizeof(line), "InSizeErr: w=%d, h=%d\n", width, height);
    LogFocusError(line);
    return false;
  }
  StreamHandle* stream = g_pStream != nullptr ? g_pStream->Open(kMaskStreamPackage, maskNumber) : nullptr;
  if (stream == nullptr) {
    std::snprintf(line, sizeof(line), "MaskIndexErr: wMask=%d\n", static_cast<WORD>(maskNumber));
    LogFocusError(line);
    return false;
  }
  // One bit per point, rounded up to whole bytes: 10 by 3 points are 30 bits and take 4 bytes.
  const size_t length = (static_cast<size_t>(width) * static_cast<size_t>(height) + 7) / 8;
  m_nMaskWidth = width;
  m_nMaskHeight = height;
  m_mask.clear();
  try {
    m_mask.assign(length, 0);
  } catch (const std::bad_alloc&) {
    g_pStream->Close(stream);
    FatalError(nullptr, kFatalOutOfMemory);
  }
  const size_t read = g_pStream->Read(m_mask.data(), 1, length, stream);
  g_pStream->Close(stream);
  // One missing byte is accepted and stays zero, so its points are not hit. For a length of 4,
  // reading 3 passes and reading 2 fails.
  if (read + 1 < length) {
    m_mask.clear();
    m_nMaskWidth = 0;
    m_nMaskHeight = 0;
    std::snprintf(line, sizeof(line), "LenErr: i=%d, len=%d\n", static_cast<int>(read), static_cast<int>(length));
    LogFocusError(line);
    return false;
  }
  return true;
}

void CControl::SetTips(const char* text) {
  m_strTips.clear();
  // The text is copied; null leaves the control without a tip.
  if (text != nullptr) m_strTips = text;
}

// With the hover begun at frame 100 and a delay of 30, the answer is null up to frame 129 and the
// text from 130 on. The pointer refers to m_strTips and does not outlast the next SetTips.
const char* CControl::GetShowTips(int frameNumber) const {
  if (m_strTips.empty()) return nullptr;
  if (static_cast<unsigned>(frameNumber - m_nHoverStart) < static_cast<unsigned>(m_nTipDelay)) return nullptr;
  return m_strTips.c_str();
}

bool CControl::PointInControl(int screenX, int screenY) { return HitsRelative(screenX - m_nScreenX, screenY - m_nScreenY); }

// Leaves out the left and top edges and takes in the right and bottom ones: left 10 with width 5
// covers 11 to 15, where HitsRelative would take 10 to 14.
bool CControl::PointInRect(int x, int y, int left, int top, int width, int height) {
  return left < x && x <= left + width && top < y && y <= top + height;
}

// Climbs from the given control to this one's depth and compares there. A control counts as its
// own ancestor, and null gives false.
bool CControl::IsAncestorOf(const CControl* control) const {
  while (control != nullptr && control->m_nDepth > m_nDepth) control = control->m_pParent;
  return control == this;
}

// The flag alone is not enough: a control masked by a guide counts as disabled, and as hidden in
// IsVisible, while its flags stay as they were.
bool CControl::IsEnabled() const { return m_bEnable != 0 && !IsNewbieMasking() && !IsHomeGuideMasking(); }

bool CControl::IsVisible() const { return m_bShow != 0 && !IsNewbieMasking() && !IsHomeGuideMasking(); }

void CControl::SetFadeIn(BYTE step) {
  if (FrameControlValue() == 2) {
    m_byFadeStep = step;
  } else {
    // Under other settings the fade runs at double step. From 128 on, doubling would overflow the
    // byte, so the step becomes 255: 127 gives 254 and 128 gives 255.
    m_byFadeStep = step < 128 ? static_cast<BYTE>(step * 2) : 255;
  }
}
