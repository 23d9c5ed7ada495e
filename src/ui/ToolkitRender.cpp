/*
 * Forwards drawing, texture and text calls to the global renderer and font cache after testing
 * that they exist. Shapes and pictures depend on g_pGraphic and text on g_pFontCache, so one kind
 * can work while the other does nothing. Texture objects can be created and deleted without a
 * renderer too, which lets controls keep the same ownership code in both cases: NewTexture,
 * LoadTexture, then DeleteTexture by the owner.
 */
#include "ui/ToolkitRender.h"

#include <string>

#include "core/Trace.h"
#include "render/FontCache.h"
#include "render/GraphicD3Dn.h"
#include "render/TexManage.h"
#include "render/TextureD3Df.h"

namespace tk {

bool HasRenderer() { return g_pGraphic != nullptr; }
// A size of 0 is also the answer without a renderer, so code that divides by it or centres on it
// should ask HasRenderer first.
int ScreenWidth() { return g_pGraphic != nullptr ? g_pGraphic->GetScreenWidth() : 0; }
int ScreenHeight() { return g_pGraphic != nullptr ? g_pGraphic->GetScreenHeight() : 0; }
int ScreenLeft() { return g_pGraphic != nullptr ? g_pGraphic->GetScreenLeft() : 0; }
int ScreenTop() { return g_pGraphic != nullptr ? g_pGraphic->GetScreenTop() : 0; }
int FrameCounter() { return g_pGraphic != nullptr ? g_pGraphic->GetFrameCounter() : 0; }

// Without a renderer the caller still gets a real texture object, and has to give it back through
// DeleteTexture.
ITexture* NewTexture() { return g_pGraphic != nullptr ? g_pGraphic->NewTexture() : new CTextureD3Df(); }

void DeleteTexture(ITexture*& texture) {
  if (texture == nullptr) return;
  if (g_pGraphic != nullptr) {
    g_pGraphic->DeleteTexture(&texture);
  } else {
    delete texture;
  }
  // The caller's own pointer is cleared, so a repeated call returns at the null test instead of
  // deleting again.
  texture = nullptr;
}

// Textures a control owns are loaded at once: the texture manager's loader serves its own
// cache only, so an asynchronous request has nowhere else to go.
bool LoadTexture(ITexture* texture, int package, int number, bool) {
  TRACE_SCOPE("tk::LoadTexture");
  if (texture == nullptr) return false;
  // The load has finished or failed when this returns, and the unnamed last parameter has no
  // effect on it.
  return texture->LoadTex(package, number, nullptr) != 0;
}

ITexture* GetTex(int package, int number) {
  return GetPicture(package, number);
}

void SetDrawMode(int mode) {
  // Without a renderer the mode is dropped, not kept for later.
  if (g_pGraphic != nullptr) g_pGraphic->SetDrawMode(mode);
}

void FillRect(DWORD colour, int left, int top, int right, int bottom) {
  if (g_pGraphic != nullptr) g_pGraphic->FillRect(colour, left, top, right, bottom);
}

void DrawRect(DWORD colour, int left, int top, int right, int bottom, int thickness) {
  if (g_pGraphic != nullptr) g_pGraphic->DrawRect(colour, left, top, right, bottom, thickness);
}

void DrawFrameRect(DWORD outline, DWORD fill, int left, int top, int right, int bottom, int thickness) {
  if (g_pGraphic != nullptr) g_pGraphic->DrawFrameRect(outline, fill, left, top, right, bottom, thickness);
}

void DrawHLine(DWORD colour, int extra, int x0, int x1, int y) {
  if (g_pGraphic != nullptr) g_pGraphic->DrawHLine(colour, extra, x0, x1, y);
}

void DrawVLine(DWORD colour, int extra, int y0, int y1, int x) {
  if (g_pGraphic != nullptr) g_pGraphic->DrawVLine(colour, extra, y0, y1, x);
}

void DrawTextureNL(int x, int y, ITexture* texture, DWORD colour) {
  // A null texture is accepted, so the result of a lookup that found nothing can be passed
  // straight in.
  if (g_pGraphic != nullptr && texture != nullptr) g_pGraphic->DrawTextureNL(x, y, texture, colour);
}

void DrawDigits(int x, int y, int value, int firstPicture, int digitWidth) {
  TRACE_SCOPE("tk::DrawDigits");
  if (value < 0) return;
  const std::string digits = std::to_string(value);
  // Half the total width goes left of x: 3 digits of 10 pixels at x 100 start at 85, then 95 and
  // 105. An odd total is rounded down, so 21 pixels move the start by 10.
  int left = x - static_cast<int>(digits.size()) * digitWidth / 2;
  for (const char digit : digits) {
    if (ITexture* texture = GetTex(kInterfacePackage, firstPicture + (digit - '0'))) DrawTextureNL(left, y, texture, 0xFFFFFFFF);
    // The step is taken even when a picture is missing, so the digits after it keep their places.
    left += digitWidth;
  }
}

void DrawTextureZoom(int x, int y, ITexture* texture, float scaleX, float scaleY, DWORD colour, const RECT* source) {
  if (g_pGraphic != nullptr && texture != nullptr) {
    g_pGraphic->DrawTextureZoom(x, y, texture, scaleX, scaleY, colour, source);
  }
}

int FontHeight(int font) {
  if (g_pFontCache != nullptr) return g_pFontCache->GetFontHeight(font);
  // Fixed heights stand in for the font cache, so that layout built on the line height does not
  // collapse to 0 without it.
  return font == 2 ? 14 : 12;
}

void DrawText(int x, int y, const char* text, DWORD colour, int font, BYTE underline, DWORD background, BYTE outline) {
  if (g_pFontCache != nullptr && text != nullptr) {
    g_pFontCache->DrawTextA(x, y, text, colour, font, underline, background, outline);
  }
}

void DrawTextPart(int x, int y, const char* text, DWORD colour, int cut, int font) {
  if (g_pFontCache != nullptr && text != nullptr) g_pFontCache->DrawTextPart(x, y, text, colour, cut, font, 0, 0, 0);
}

void DrawScrollText(int x, int y, const char* text, DWORD colour, int width, int height, int position, int gap,
                    int spacing, BYTE outline) {
  if (g_pFontCache != nullptr && text != nullptr) {
    g_pFontCache->DrawScrollText(x, y, text, colour, width, height, position, gap, spacing, outline);
  }
}

}  // namespace tk
