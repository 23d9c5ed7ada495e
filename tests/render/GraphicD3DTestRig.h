// The base renderer layer on the software device behind a headless window, with a test clock
// and access to the fields the tests look at.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "platform/Time.h"
#include "platform/Win32.h"
#include "platform/d3d/D3D8Hooks.h"
#include "platform/Win32DisplayModes.h"
#include "render/GraphicD3D.h"

namespace basetest {

// The base layer with its protected state in reach of the tests.
class CTestGraphic : public CGraphicD3D {
 public:
  using CGraphicD3D::m_bSysCursorShown;
  using CGraphicD3D::m_dwFrameDue;
  using CGraphicD3D::m_nFrameInterval;
  using CGraphicD3D::m_nGridLevel;
  using CGraphicD3D::m_nTexMemFree;
  using CGraphicD3D::m_nTexMemTotal;
  using CGraphicD3D::m_pCursorTexture;
};

inline LRESULT CALLBACK BaseRigProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

class BaseRendererTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::SetDisplayModes({}, {});
    platform::SetTickSource([this] { return now_; });
    WNDCLASSA wndClass{};
    wndClass.lpfnWndProc = &BaseRigProc;
    wndClass.lpszClassName = "BaseRendererRig";
    RegisterClassA(&wndClass);
    window_ = CreateWindowExA(0, "BaseRendererRig", "rig", WS_POPUP | WS_VISIBLE, 0, 0, 64, 48, nullptr, nullptr,
                              nullptr, nullptr);
    ASSERT_NE(window_, nullptr);
    graphic_ = std::make_unique<CTestGraphic>();
  }
  void TearDown() override {
    graphic_.reset();
    DestroyWindow(window_);
    platform::SetTickSource(nullptr);
    platform::d3d::ResetAdapterHooks();
    platform::SetDisplayModes({}, {});
  }

  void CreateDevice(int width = 64, int height = 48, int gridLevel = -1) {
    ASSERT_EQ(graphic_->CreateWindowDX(window_, 0, 0, width, height, 3, false, gridLevel), 1);
  }

  // A back-buffer pixel as 0xRRGGBB.
  DWORD Pixel(int x, int y) {
    IDirect3DSurface8* back = nullptr;
    EXPECT_EQ(graphic_->GetDevice()->GetBackBuffer(0, D3DBACKBUFFER_TYPE_MONO, &back), D3D_OK);
    D3DLOCKED_RECT locked;
    const RECT one{x, y, x + 1, y + 1};
    EXPECT_EQ(back->LockRect(&locked, &one, D3DLOCK_READONLY), D3D_OK);
    DWORD v = 0;
    std::memcpy(&v, locked.pBits, 4);
    back->UnlockRect();
    back->Release();
    return v & 0xFFFFFF;
  }

  std::uint64_t now_ = 100000;
  HWND window_ = nullptr;
  std::unique_ptr<CTestGraphic> graphic_;
};

}  // namespace basetest
