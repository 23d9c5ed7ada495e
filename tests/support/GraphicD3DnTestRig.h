// The renderer on the software device behind a headless window, for the drawing tests: it
// creates the device and the texture stock, opens a frame on a cleared back buffer, makes
// textures from 16-bit pixels and reads pixels of the back buffer back as ARGB.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/Win32.h"
#include "platform/d3d/D3D8Hooks.h"
#include "platform/d3d/D3DX8.h"
#include "render/GraphicD3Dn.h"
#include "render/Texture.h"

namespace rendertest {

constexpr DWORD kBackground = 0xFF102030;

inline LRESULT CALLBACK RigWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

// Channels within `tolerance` of each other (the device rounds its products).
inline bool Near(DWORD a, DWORD b, int tolerance = 2) {
  for (int shift = 0; shift < 32; shift += 8) {
    if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) > tolerance) return false;
  }
  return true;
}

// A4R4G4B4 to the ARGB the back buffer shows for an opaque texel drawn in white.
constexpr DWORD Expand4444(WORD p) {
  return 0xFF000000 | ((p >> 8 & 0xF) * 0x11u) << 16 | ((p >> 4 & 0xF) * 0x11u) << 8 | (p & 0xF) * 0x11u;
}

// Calls `visit(x, y, argb)` for every pixel of `box`, row by row, with the back buffer locked
// once; ARGB is opaque, and pixels outside the back buffer read 0.
template <class Visit>
void VisitBackBuffer(IDirect3DDevice8* device, const RECT& box, Visit visit) {
  IDirect3DSurface8* surface = nullptr;
  EXPECT_EQ(device->GetBackBuffer(0, D3DBACKBUFFER_TYPE_MONO, &surface), D3D_OK);
  D3DSURFACE_DESC desc{};
  if (surface != nullptr) surface->GetDesc(&desc);
  const RECT inside = {std::max<LONG>(box.left, 0), std::max<LONG>(box.top, 0),
                       std::min<LONG>(box.right, static_cast<LONG>(desc.Width)),
                       std::min<LONG>(box.bottom, static_cast<LONG>(desc.Height))};
  D3DLOCKED_RECT locked{};
  const bool read = surface != nullptr && inside.left < inside.right && inside.top < inside.bottom &&
                    surface->LockRect(&locked, &inside, D3DLOCK_READONLY) == D3D_OK;
  for (int y = box.top; y < box.bottom; ++y) {
    const bool rowInside = read && y >= inside.top && y < inside.bottom;
    const auto* row = rowInside ? static_cast<const BYTE*>(locked.pBits) + static_cast<std::ptrdiff_t>(y - inside.top) * locked.Pitch
                                : nullptr;
    for (int x = box.left; x < box.right; ++x) {
      DWORD argb = 0;
      if (row != nullptr && x >= inside.left && x < inside.right) {
        if (desc.Format == D3DFMT_R5G6B5) {
          const WORD p = reinterpret_cast<const WORD*>(row)[x - inside.left];
          argb = 0xFF000000 | ((p >> 11) * 255 / 31) << 16 | ((p >> 5 & 63) * 255 / 63) << 8 | (p & 31) * 255 / 31;
        } else {
          argb = reinterpret_cast<const DWORD*>(row)[x - inside.left] | 0xFF000000;
        }
      }
      visit(x, y, argb);
    }
  }
  if (read) surface->UnlockRect();
  if (surface != nullptr) surface->Release();
}

// The back-buffer pixels of `box` as VisitBackBuffer reads them, row by row.
inline std::vector<DWORD> ReadBackBuffer(IDirect3DDevice8* device, const RECT& box) {
  std::vector<DWORD> pixels;
  VisitBackBuffer(device, box, [&](int, int, DWORD argb) { pixels.push_back(argb); });
  return pixels;
}

// By default enough texture memory for a 24 MB stock without the low-memory advice; above 48 MB
// the stock takes its large budget.
constexpr DWORD kRigTextureMemory = 40 * 1024 * 1024;

// A headless top-level window of the rig's class on an adapter with that much texture memory.
inline HWND OpenRigWindow(int width, int height, DWORD textureMemory) {
  platform::d3d::SetAdapterTextureMemory(textureMemory);
  WNDCLASSA wndClass{};
  wndClass.lpfnWndProc = &RigWindowProc;
  wndClass.lpszClassName = "RendererRig";
  RegisterClassA(&wndClass);
  return CreateWindowExA(0, "RendererRig", "rig", WS_POPUP, 0, 0, width, height, nullptr, nullptr, nullptr, nullptr);
}

// Puts the renderer on the window's software device as the program's renderer, with a frame
// open on a cleared back buffer.
inline void StartRenderer(CGraphicD3Dn& graphic, HWND window, int width, int height) {
  ASSERT_EQ(graphic.CreateWindowDX(window, 0, 0, width, height, 3, false, -1), 1);
  ASSERT_EQ(graphic.InitTexMemoryCache(-1), 1);
  g_pGraphic = &graphic;
  g_TexFrameStats = TexFrameStats{};
  graphic.ClearScreen(nullptr, kBackground);
  graphic.BeginFrame(nullptr, kBackground);
}

// Ends the frame and takes the renderer and its window down.
inline void CloseRenderer(std::unique_ptr<CGraphicD3Dn>& graphic, HWND& window) {
  if (graphic) graphic->EndFrame(nullptr, nullptr);
  g_pGraphic = nullptr;
  graphic.reset();
  if (window && IsWindow(window)) DestroyWindow(window);
  window = nullptr;
  platform::d3d::ResetAdapterHooks();
}

// The rig's renderer for a fixture that is no rig itself, for as long as it lives.
class HeadlessRenderer {
 public:
  HeadlessRenderer(int width = 800, int height = 600)
      : window_(OpenRigWindow(width, height, kRigTextureMemory)), graphic_(std::make_unique<CGraphicD3Dn>()) {
    StartRenderer(*graphic_, window_, width, height);
  }
  ~HeadlessRenderer() { CloseRenderer(graphic_, window_); }
  HeadlessRenderer(const HeadlessRenderer&) = delete;
  HeadlessRenderer& operator=(const HeadlessRenderer&) = delete;

 private:
  HWND window_;
  std::unique_ptr<CGraphicD3Dn> graphic_;
};

class RendererRig : public ::testing::Test {
 protected:
  void SetUp() override { Create(800, 600); }
  void TearDown() override { Destroy(); }

  void Create(int width, int height, DWORD textureMemory = kRigTextureMemory) {
    Destroy();
    window_ = OpenRigWindow(width, height, textureMemory);
    graphic_ = std::make_unique<CGraphicD3Dn>();
    StartRenderer(*graphic_, window_, width, height);
  }

  void Destroy() {
    for (ITexture*& texture : textures_) graphic_->DeleteTexture(&texture);
    textures_.clear();
    CloseRenderer(graphic_, window_);
  }

  // A texture of w by h pixels, all `pixel` unless `pixels` is given; freed by the rig.
  ITexture* MakeTexture(int w, int h, WORD pixel, std::vector<WORD> pixels = {}) {
    if (pixels.empty()) pixels.assign(static_cast<size_t>(w) * h, pixel);
    ITexture* texture = graphic_->NewTexture();
    EXPECT_EQ(texture->CreateTex(w, h, pixels.data()), 1);
    textures_.push_back(texture);
    return texture;
  }

  // The back-buffer pixel at (x, y) as opaque ARGB.
  DWORD Pixel(int x, int y) {
    DWORD pixel = 0;
    VisitBackBuffer(graphic_->GetDevice(), RECT{x, y, x + 1, y + 1}, [&](int, int, DWORD argb) { pixel = argb; });
    return pixel;
  }

  // Number of pixels in the rectangle that differ from the background.
  int Changed(int left, int top, int right, int bottom) {
    int count = 0;
    VisitBackBuffer(graphic_->GetDevice(), RECT{left, top, right, bottom},
                    [&](int, int, DWORD argb) { count += argb != kBackground; });
    return count;
  }

  // With VOREL_SCREENSHOT_DIR set to a folder, saves the back buffer there as <name>.bmp.
  void SaveScreen(const char* name) {
    const char* folder = std::getenv("VOREL_SCREENSHOT_DIR");
    if (folder == nullptr) return;
    IDirect3DSurface8* back = nullptr;
    ASSERT_EQ(graphic_->GetDevice()->GetBackBuffer(0, D3DBACKBUFFER_TYPE_MONO, &back), D3D_OK);
    const std::string path = std::string(folder) + "/" + name + ".bmp";
    EXPECT_EQ(D3DXSaveSurfaceToFileA(path.c_str(), D3DXIFF_BMP, back, nullptr, nullptr), D3D_OK);
    back->Release();
  }

  // Number of pixels in the rectangle of one colour (opaque ARGB).
  int CountColour(int left, int top, int right, int bottom, DWORD colour) {
    int count = 0;
    VisitBackBuffer(graphic_->GetDevice(), RECT{left, top, right, bottom},
                    [&](int, int, DWORD argb) { count += argb == colour; });
    return count;
  }

  HWND window_ = nullptr;
  std::unique_ptr<CGraphicD3Dn> graphic_;
  std::vector<ITexture*> textures_;
};

}  // namespace rendertest
