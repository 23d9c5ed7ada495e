// The drawing helpers of CControl: coordinates relative to the control, colours masked while
// the control fades in, stock pieces of the interface package.
#include <algorithm>

#include "core/TextHelpers.h"
#include "core/Trace.h"
#include "render/Texture.h"
#include "ui/Control.h"
#include "ui/ToolkitRender.h"

namespace {

// Edge length in pixels of the nine input background pieces. It serves as both offset and divisor
// of the stretch factors, so the pieces join up only if the textures have this size.
constexpr int kInputPiece = 8;

}  // namespace

// A null texture draws nothing, which also covers a number that DrawTextureByNum finds no texture
// for.
void CControl::DrawTexture(int x, int y, ITexture* texture, DWORD colour) {
  if (texture == nullptr) return;
  tk::DrawTextureNL(m_nScreenX + x, m_nScreenY + y, texture, FadeMasked(colour));
}

void CControl::DrawTextureByNum(int x, int y, int number, int package, DWORD colour) {
  DrawTexture(x, y, tk::GetTex(package, number), colour);
}

// The colour is passed on as given, without FadeMasked, unlike in DrawTexture.
void CControl::DrawTextureZoom(int x, int y, float scaleX, float scaleY, int number, int package, DWORD colour) {
  ITexture* texture = tk::GetTex(package, number);
  if (texture == nullptr) return;
  tk::DrawTextureZoom(m_nScreenX + x, m_nScreenY + y, texture, scaleX, scaleY, colour);
}

void CControl::DrawString(int x, int y, const char* text, DWORD colour, BYTE underline, DWORD background,
                          BYTE outline, int font) {
  if (text == nullptr) return;
  // Only the background colour is masked during a fade-in; the text colour goes through unchanged.
  tk::DrawText(m_nScreenX + x, m_nScreenY + y, text, colour, font, underline, FadeMasked(background), outline);
}

namespace {

// Alignment 1 centres, 2 sets flush right and any other value flush left. For x 10, width 100 and
// a text 40 wide this gives 40, 70 and 10. A text wider than the field starts left of x when
// centred or flush right.
int AlignedX(int x, int width, int textWidth, int alignment) {
  if (alignment == 1) return x + (width - textWidth) / 2;
  if (alignment == 2) return x + width - textWidth;
  return x;
}

}  // namespace

void CControl::DrawStringAlign(int x, int y, int width, const char* text, int alignment, DWORD colour,
                               BYTE underline, DWORD background, BYTE outline, int font) {
  if (text == nullptr) return;
  DrawString(AlignedX(x, width, STRLEN(text, 1), alignment), y, text, colour, underline, background, outline, font);
}

void CControl::DrawStringPair(int x, int y, int width, const char* first, int alignment, DWORD firstColour,
                              const char* second, DWORD secondColour, BYTE underline, DWORD background,
                              BYTE outline, int font) {
  // A null string counts as empty, so the other one is still aligned and drawn.
  const char* a = first != nullptr ? first : "";
  const char* b = second != nullptr ? second : "";
  // The two strings are aligned as one, by the sum of their widths: 30 and 20 centred in a width
  // of 100 start 25 to the right of x.
  const int left = AlignedX(x, width, STRLEN(a, 1) + STRLEN(b, 1), alignment);
  DrawString(left, y, a, firstColour, underline, background, outline, font);
  DrawString(left + STRLEN(a, font), y, b, secondColour, underline, background, outline, font);
}

void CControl::DrawRowBar(const RowBar& bar, int style) {
  const int base = style == 0 ? 548 : (style == 1 ? 558 : 0);
  // Three consecutive textures make a bar: left cap, right cap, middle. Style 0 starts at 3 * 548
  // + 500 = 2144, style 1 at 2174 and any other style at 500.
  const int first = 3 * base + 500;
  ITexture* leftCap = tk::GetTex(tk::kInterfacePackage, first);
  ITexture* rightCap = tk::GetTex(tk::kInterfacePackage, first + 1);
  const DWORD capColour = m_byFadeStep != 0 ? m_dwBackColor : 0xFFFFFFFF;
  int x = bar.x;
  // A missing cap takes no room, and the middle then reaches to that end of the bar.
  if (leftCap != nullptr) {
    tk::DrawTextureNL(m_nScreenX + x, m_nScreenY + bar.y, leftCap, capColour);
    x += leftCap->GetWidth();
  }
  int right = bar.x + bar.width;
  if (rightCap != nullptr) {
    right -= rightCap->GetWidth();
    tk::DrawTextureNL(m_nScreenX + right, m_nScreenY + bar.y, rightCap, capColour);
  }
  ITexture* middle = tk::GetTex(tk::kInterfacePackage, first + 2);
  // The width test keeps the division below from dividing by zero.
  if (middle != nullptr && middle->GetWidth() > 0) {
    // Stretches the middle over the gap between the caps: a bar of 200 with caps of 10 and a
    // middle of 4 gives 180 / 4 = 45. The bar must be wider than both caps together, or the factor
    // is not positive.
    const float scale = static_cast<float>(right - x) / static_cast<float>(middle->GetWidth());
    tk::DrawTextureZoom(m_nScreenX + x, m_nScreenY + bar.y, middle, scale, 1.0f, 0xFFFFFFFF);
  }
}

void CControl::DrawInputBackground(int x, int y, int width, int height) {
  // The lower limit leaves room between the corners: at 20 the factor is (20 - 16) / 8 = 0.5, at
  // 400 it is 48. A smaller request is drawn larger than asked, so a height of 12 becomes 20.
  width = std::clamp(width, 20, 400);
  height = std::clamp(height, 20, 400);
  const int sx = m_nScreenX + x;
  const int sy = m_nScreenY + y;
  const float scaleX = static_cast<float>(width - 2 * kInputPiece) / kInputPiece;
  const float scaleY = static_cast<float>(height - 2 * kInputPiece) / kInputPiece;
  struct Piece {
    int number;
    int x;
    int y;
    float sx;
    float sy;
  };
  const int r = width - kInputPiece;
  const int b = height - kInputPiece;
  // The corners keep their size, the edges stretch along one axis and the centre along both.
  const Piece pieces[] = {
      {4501, 0, 0, 1, 1},           {4503, r, 0, 1, 1},           {4507, 0, b, 1, 1},
      {4509, r, b, 1, 1},           {4502, kInputPiece, 0, scaleX, 1}, {4508, kInputPiece, b, scaleX, 1},
      {4504, 0, kInputPiece, 1, scaleY}, {4506, r, kInputPiece, 1, scaleY},
      {4505, kInputPiece, kInputPiece, scaleX, scaleY},
  };
  for (const Piece& piece : pieces) {
    ITexture* texture = tk::GetTex(tk::kInterfacePackage, piece.number);
    if (texture == nullptr) continue;
    // Edges also take the plain path when their factor is exactly 1, as at a width of 24.
    if (piece.sx == 1 && piece.sy == 1) {
      tk::DrawTextureNL(sx + piece.x, sy + piece.y, texture, 0xFFFFFFFF);
    } else {
      tk::DrawTextureZoom(sx + piece.x, sy + piece.y, texture, piece.sx, piece.sy, 0xFFFFFFFF);
    }
  }
}
