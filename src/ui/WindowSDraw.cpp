// Drawing of the standard framed window: skin, resizable frame, splitter, link texts, and the
// stock drawing helpers framed windows use (bars, lighting rectangles, progress lines).
#include <algorithm>
#include <string>

#include "core/TextFields.h"
#include "core/Trace.h"
#include "render/Texture.h"
#include "ui/MainWin.h"
#include "ui/ToolkitRender.h"
#include "ui/ToolkitServices.h"
#include "ui/WindowS.h"
#include "ui/WindowSFrame.h"

namespace {

void DrawPiece(int x, int y, ITexture* piece, DWORD colour) {
  if (piece != nullptr) tk::DrawTextureNL(x, y, piece, colour);
}

// A side piece stretched to `length` along one axis.
void DrawStretched(int x, int y, ITexture* piece, int length, bool horizontal, DWORD colour) {
  if (piece == nullptr) return;
  const int size = horizontal ? piece->GetWidth() : piece->GetHeight();
  // The size becomes the divisor below, so an empty texture is passed over. A 20 pixel piece asked
  // to cover 300 pixels gets a scale of 15.
  if (size <= 0) return;
  const float scale = static_cast<float>(length) / static_cast<float>(size);
  tk::DrawTextureZoom(x, y, piece, horizontal ? scale : 1.0f, horizontal ? 1.0f : scale, colour);
}

}  // namespace

// Draws the fill first and the pieces over it, and renews m_wEdge on the way. The top left corner
// (piece 7) and the bottom right corner (piece 3) must come first, because their sizes give the
// four inner edges from which the other corners and the stretched sides are placed.
void CCtrlWindowS::DrawFramePieces(const bool hovered[6]) {
  ITexture* const* p = m_pFramePieces;
  const int left = m_nScreenX + m_byBorder[kSideLeft];
  const int top = m_nScreenY + m_byBorder[kSideTop];
  const int right = m_nScreenX + m_nWidth - m_byBorder[kSideRight];
  const int bottom = m_nScreenY + m_nHeight - m_byBorder[kSideBottom];
  tk::FillRect(m_dwBackColor, left + 2, top + 2, right - 2, bottom - 2);
  const DWORD highlight = GetLiveShade(2);
  // A side is lit by its own hover flag, a corner by that of either side it joins.
  const auto colour = [&](bool lit) { return lit ? highlight : 0xFFFFFFFF; };
  const bool top_ = hovered[kDragTop];
  const bool right_ = hovered[kDragRight];
  const bool bottom_ = hovered[kDragBottom];
  const bool left_ = hovered[kDragLeft];

  DrawPiece(left, top, p[7], colour(top_ || left_));
  m_wEdge[kSideLeft] = static_cast<WORD>(PieceWidth(p[7]) + m_byBorder[kSideLeft]);
  m_wEdge[kSideTop] = static_cast<WORD>(PieceHeight(p[7]) + m_byBorder[kSideTop]);
  DrawPiece(right - PieceWidth(p[3]), bottom - PieceHeight(p[3]), p[3], colour(right_ || bottom_));
  // The right and bottom edges are kept as distances from the window's left and top, not as
  // thicknesses. In a window 400 wide with a border of 4 and a corner 16 wide, the right edge is
  // 400 - (16 + 4) = 380.
  m_wEdge[kSideRight] = static_cast<WORD>(m_nWidth - (PieceWidth(p[3]) + m_byBorder[kSideRight]));
  m_wEdge[kSideBottom] = static_cast<WORD>(m_nHeight - (PieceHeight(p[3]) + m_byBorder[kSideBottom]));
  const int edgeLeft = m_nScreenX + m_wEdge[kSideLeft];
  const int edgeTop = m_nScreenY + m_wEdge[kSideTop];
  const int edgeRight = m_nScreenX + m_wEdge[kSideRight];
  const int edgeBottom = m_nScreenY + m_wEdge[kSideBottom];
  DrawPiece(edgeRight, top, p[1], colour(top_ || right_));
  DrawPiece(left, edgeBottom, p[5], colour(bottom_ || left_));
  DrawStretched(left, edgeTop, p[6], edgeBottom - edgeTop, false, colour(left_));
  DrawStretched(edgeLeft, top, p[0], edgeRight - edgeLeft, true, colour(top_));
  DrawStretched(right - PieceWidth(p[2]), edgeTop, p[2], edgeBottom - edgeTop, false, colour(right_));
  DrawStretched(edgeLeft, bottom - PieceHeight(p[4]), p[4], edgeRight - edgeLeft, true, colour(bottom_));
}

// Without frame pieces the inner edges are the window's own, less its borders: its borders and
// splitters drag there.
void CCtrlWindowS::TakeBorderEdges() {
  m_wEdge[kSideTop] = m_byBorder[kSideTop];
  m_wEdge[kSideLeft] = m_byBorder[kSideLeft];
  // The edges are unsigned 16-bit values, so the difference is held at zero before the cast. A
  // width of 10 less a border of 12 would otherwise be stored as 65534.
  m_wEdge[kSideRight] = static_cast<WORD>(std::max(0, m_nWidth - m_byBorder[kSideRight]));
  m_wEdge[kSideBottom] = static_cast<WORD>(std::max(0, m_nHeight - m_byBorder[kSideBottom]));
}

void CCtrlWindowS::DrawLinkTexts() {
  // The tip is rebuilt on each draw, so it disappears once the pointer leaves the link. Where
  // links with tips overlap, the later one in the list wins.
  m_strLinkTip.clear();
  CCtrlMainWin* root = m_pRootWnd;
  const int px = root != nullptr ? root->m_nPointerX - m_nScreenX : -1;
  const int py = root != nullptr ? root->m_nPointerY - m_nScreenY : -1;
  // Tips need a window directly under the root that holds the focus; the hover colours below do
  // not depend on this.
  const bool onTop = root != nullptr && m_pParent == root && IsAncestorOf(root->m_pFocus);
  for (const CLinkText& link : m_linkTexts) {
    // Both edges are excluded: a link at x 10 with width 50 reacts from 11 to 59.
    const bool hovered = px > link.x && px < link.x + link.width && py > link.y && py < link.y + link.height;
    DWORD colour = link.normalColor;
    if (hovered) colour = m_bLButtonHeld != 0 ? link.pressedColor : link.hoverColor;
    if (hovered && !link.tip.empty() && onTop) {
      m_strLinkTip = link.tip;
      root->SetCursorKind(-11, this);
    }
    if (link.kind == 0) {
      DrawString(link.x, link.y, link.text.c_str(), colour, hovered ? 1 : 0, 0, static_cast<BYTE>(link.flags & 1), 1);
    } else {
      // A picture keeps its normal colour even when hovered, though its tip still works.
      DrawTextureByNum(link.x, link.y, link.picNumber, link.picPackage, link.normalColor);
    }
  }
}

void CCtrlWindowS::Draw() {
  TRACE_SCOPE("CCtrlWindowS::Draw");
  // The button may be released without this window hearing of it. Asking the input on each draw
  // drops the held flag then, so links do not stay in their pressed colour.
  if (m_bLButtonHeld != 0 && m_pInput != nullptr && !m_pInput->IsLButtonDown()) m_bLButtonHeld = 0;
  // The skin is picked again on every draw, so a change between normal and folded shows at the
  // next one. States other than 0 and 1 give no skin.
  m_pBackTex = (m_dwStyle & kStyleTextureBack) != 0 ? GetSkin(m_nState) : nullptr;
  if (m_pBackTex == nullptr && m_bLightingRect != 0) DrawLightingRect(GetLiveShade(1), 0, 0, m_nWidth, m_nHeight);

  CCtrlMainWin* root = m_pRootWnd;
  const int px = root != nullptr ? root->m_nPointerX - m_nScreenX : -1;
  const int py = root != nullptr ? root->m_nPointerY - m_nScreenY : -1;
  bool hovered[6] = {};
  bool onDragArea = false;
  for (int kind = kDragTop; kind <= kDragVSplitter; ++kind) {
    hovered[kind] = HasStyleEx(kind) && HitBorder(px, py, kind);
    onDragArea = onDragArea || hovered[kind];
  }
  // Both branches renew m_wEdge, which the splitter below reads, so this has to run before it.
  if (HasStyleEx(kExFramePieces)) {
    DrawFramePieces(hovered);
  } else {
    TakeBorderEdges();
  }
  // The horizontal splitter is two end pieces and a stretched middle, each centred on m_wHSplitter
  // by half its own height. With the left end from 20 to 30 and the right end starting at 370, a
  // middle 20 wide is scaled by 340 / 20 = 17.
  if (HasStyleEx(kExHSplitter)) {
    const DWORD colour = hovered[kDragHSplitter] ? GetLiveShade(2) : 0xFFFFFFFF;
    ITexture* const* p = m_pFramePieces;
    const int leftX = m_wEdge[kSideLeft];
    const int rightX = m_wEdge[kSideRight] - PieceWidth(p[10]);
    DrawTexture(leftX, m_wHSplitter - PieceHeight(p[8]) / 2, p[8], colour);
    DrawTexture(rightX, m_wHSplitter - PieceHeight(p[10]) / 2, p[10], colour);
    if (p[9] != nullptr && PieceWidth(p[9]) > 0) {
      const int from = leftX + PieceWidth(p[8]);
      const float scale = static_cast<float>(rightX - from) / static_cast<float>(PieceWidth(p[9]));
      // The zoom call takes screen coordinates, unlike DrawTexture above, so the window's origin
      // is added here.
      tk::DrawTextureZoom(m_nScreenX + from, m_nScreenY + m_wHSplitter - PieceHeight(p[9]) / 2, p[9], scale, 1.0f,
                          FadeMasked(colour));
    }
  }
  // A top-level window claims the pointer, for its own tip; over a control of its own that took
  // the pointer's move, for that control's tip (none once it is hidden).
  if (root != nullptr && m_bFocusToParent == 0 && px >= 0 && py >= 0 && px <= m_nWidth && py <= m_nHeight &&
      IsInMask(px, py) && m_pParent == root) {
    CControl* hover = root->m_pHoverWnd;
    const bool childHovered = hover != nullptr && hover != this && IsAncestorOf(hover);
    root->SetCursorKind(-1, !childHovered ? this : hover->IsVisible() ? hover : nullptr);
  }
  if (onDragArea) g_nCursorShape = 7;
  // Link texts come after the body so that they lie over it.
  DrawClaimingTip([this] {
    DrawBody();
    DrawLinkTexts();
  });
  // A control that the window's own updates showed again stays hidden while it is folded.
  if (m_nState == 1) FoldChildren(true);
}

// Draws a left end, a body stretched under all the units, a right end, and then the filled units
// on top. If one of the four textures cannot be had, nothing is drawn.
void CCtrlWindowS::DrawBar(int x, int y, int units, float fraction, int variant) {
  ITexture* unit = tk::GetTex(tk::kInterfacePackage, variant != 0 ? 2670 + variant : 2626);
  ITexture* leftEnd = tk::GetTex(tk::kInterfacePackage, 2627);
  ITexture* body = tk::GetTex(tk::kInterfacePackage, 2628);
  ITexture* rightEnd = tk::GetTex(tk::kInterfacePackage, 2629);
  if (unit == nullptr || leftEnd == nullptr || body == nullptr || rightEnd == nullptr) return;
  // Units and the left end step by the width of their pictures, not the padded width of their
  // textures, so that a bar of many units keeps to the window that draws it.
  const int u = unit->GetImageWidth();
  const int l = leftEnd->GetImageWidth();
  // Each unit takes its picture width and a gap of 2, so 10 units of width 6 span 80 pixels.
  const int span = units * (u + 2);
  DrawTexture(x, y, leftEnd, 0xFFFFFFFF);
  if (body->GetWidth() > 0) {
    tk::DrawTextureZoom(m_nScreenX + x + l, m_nScreenY + y, body,
                        static_cast<float>(span) / static_cast<float>(body->GetWidth()), 1.0f, 0xFFFFFFFF);
  }
  DrawTexture(x + l + span, y, rightEnd, 0xFFFFFFFF);
  const float filled = static_cast<float>(units) * fraction;
  // Whole units are drawn solid and the next one is faded by what is left over. Ten units at 0.25
  // give 2.5: two solid units and a third with alpha 127. A fraction above 1 stops at the last
  // unit.
  const int n = std::min(units, static_cast<int>(filled));
  for (int k = 0; k < n; ++k) DrawTexture(x + l + k * (u + 2), y + 3, unit, 0xFFFFFFFF);
  const DWORD remainder = static_cast<DWORD>((filled - static_cast<float>(n)) * 255.0f);
  if (remainder != 0 && n < units) DrawTexture(x + l + n * (u + 2), y + 3, unit, (remainder << 24) | 0xFFFFFF);
}

void CCtrlWindowS::DrawLightingRect(DWORD colour, int x, int y, int width, int height) {
  const int l = m_nScreenX + x;
  const int t = m_nScreenY + y;
  const int r = l + width;
  const int b = t + height;
  // The mask clears alpha bits and does not scale them: 0xFF becomes 0xA0, so the fill is
  // translucent even for a solid colour, while 0x40 becomes 0 and shows no fill.
  tk::FillRect(colour & 0xA0FFFFFF, l, t, r, b);
  tk::DrawRect(0xC0000000, l - 1, t - 1, r + 1, b + 1, 1);
  tk::DrawHLine(0xC0FFFFFF, 0, l, r, t);
  tk::DrawVLine(0xC0808080, 0, t, b, l);
  tk::DrawVLine(0xC0404040, 0, t, b, r);
  tk::DrawHLine(0xFF000000, 0, l, r, b);
}

// Paints the whole bar in one shade, then the done part over it in another, with a light line on
// top and a dark one below. The fraction is used unclamped, so callers pass 0 to 1.
void CCtrlWindowS::DrawPerLine(const BarRect& rect, float fraction, bool framed) {
  const int l = m_nScreenX + rect.x;
  const int t = m_nScreenY + rect.y;
  const int r = l + rect.width;
  const int b = t + rect.height;
  // Part pixels are cut off: a width of 150 at 0.25 fills 37.
  const int f = l + static_cast<int>(static_cast<float>(rect.width) * fraction);
  // The frame lies one pixel outside the rectangle and takes nothing from the bar.
  if (framed) tk::DrawRect(0xFF000000, l - 1, t - 1, r + 1, b + 1, 1);
  tk::FillRect(GetLiveShade(1), l, t, r, b);
  tk::FillRect(GetLiveShade(3), l, t, f, b);
  tk::DrawHLine(0xA0FFFFFF, 0, l, f, t);
  tk::DrawHLine(0xA0000000, 0, l, f, b);
}

// Returns the height used, so a caller can go on below the text: three lines with a step of 16 are
// drawn at y, y + 16 and y + 32 and return 48. Null text uses no height.
int CCtrlWindowS::LineTextOut(int x, int y, const char* text, DWORD colour, BYTE outline, int lineStep) {
  if (text == nullptr) return 0;
  int position = 0;
  int lines = 0;
  // ReadTextLine moves the position forward itself, and the loop ends when it has no line to give.
  while (const std::optional<std::string> line = ReadTextLine(text, position)) {
    DrawString(x, y + lines * lineStep, line->c_str(), colour, 0, 0, outline, 1);
    ++lines;
  }
  return lines * lineStep;
}
