#include "ui/ToolkitRender.h"

#include "render/TextureD3Df.h"
#include "shell/Trace.h"

namespace tk {

bool HasRenderer() { return false; }
int ScreenWidth() { return 0; }
int ScreenHeight() { return 0; }
int ScreenLeft() { return 0; }
int ScreenTop() { return 0; }
int FrameCounter() { return 0; }

ITexture* NewTexture() { return new CTextureD3Df(); }

void DeleteTexture(ITexture*& texture) {
  delete texture;
  texture = nullptr;
}

bool LoadTexture(ITexture* texture, int package, int number, bool) {
  TRACE_SCOPE("tk::LoadTexture");
  if (texture == nullptr) return false;
  return texture->LoadTex(package, number, nullptr) != 0;
}

ITexture* GetTex(int, int) { return nullptr; }

void SetDrawMode(int) {}
void FillRect(DWORD, int, int, int, int) {}
void DrawRect(DWORD, int, int, int, int, int) {}
void DrawFrameRect(DWORD, DWORD, int, int, int, int, int) {}
void DrawHLine(DWORD, int, int, int, int) {}
void DrawVLine(DWORD, int, int, int, int) {}
void DrawTextureNL(int, int, ITexture*, DWORD) {}
void DrawTextureZoom(int, int, ITexture*, float, float, DWORD) {}

int FontHeight(int font) { return font == 2 ? 14 : 12; }
void DrawText(int, int, const char*, DWORD, int, BYTE, DWORD, BYTE) {}
void DrawScrollText(int, int, const char*, DWORD, int, int, int, int, int, BYTE) {}

}  // namespace tk
