// A software device on a small back buffer, and helpers to fill textures, draw quads and
// read pixels back, shared by the device tests.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/d3d/D3D8.h"
#include "platform/d3d/D3D8Hooks.h"
#include "platform/d3d/Rasterizer.h"

namespace d3dtest {

using platform::d3d::TLVertex;

inline HWND FakeWindow() { return reinterpret_cast<HWND>(static_cast<std::uintptr_t>(0x5151)); }

// Direct3D's per-channel formulas, written out independently of the device.
inline std::uint32_t Channel(std::uint32_t c, int shift) { return (c >> shift) & 0xFF; }
inline std::uint32_t MulRound(std::uint32_t a, std::uint32_t b) { return (a * b + 127) / 255; }
inline std::uint32_t Argb(std::uint32_t a, std::uint32_t r, std::uint32_t g, std::uint32_t b) {
  return (a << 24) | (r << 16) | (g << 8) | b;
}

class DeviceTest : public ::testing::Test {
 protected:
  void SetUp() override { Create(D3DFMT_X8R8G8B8, 32, 32); }
  void TearDown() override { Destroy(); }

  void Create(D3DFORMAT format, UINT width, UINT height) {
    Destroy();
    d3d_ = Direct3DCreate8(D3D_SDK_VERSION);
    ASSERT_NE(d3d_, nullptr);
    params_ = D3DPRESENT_PARAMETERS{};
    params_.BackBufferWidth = width;
    params_.BackBufferHeight = height;
    params_.BackBufferFormat = format;
    params_.BackBufferCount = 1;
    params_.SwapEffect = D3DSWAPEFFECT_COPY;
    params_.hDeviceWindow = FakeWindow();
    params_.Windowed = TRUE;
    params_.Flags = D3DPRESENTFLAG_LOCKABLE_BACKBUFFER;
    ASSERT_EQ(d3d_->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, FakeWindow(),
                                 D3DCREATE_HARDWARE_VERTEXPROCESSING, &params_, &device_),
              D3D_OK);
    ASSERT_EQ(device_->GetBackBuffer(0, D3DBACKBUFFER_TYPE_MONO, &back_), D3D_OK);
    device_->SetVertexShader(platform::d3d::kTLVertexFvf);
    device_->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
  }

  void Destroy() {
    for (IDirect3DTexture8* t : textures_) t->Release();
    textures_.clear();
    if (back_) back_->Release();
    back_ = nullptr;
    if (device_) {
      EXPECT_EQ(device_->Release(), 0u);
    }
    device_ = nullptr;
    if (d3d_) d3d_->Release();
    d3d_ = nullptr;
    platform::d3d::SetFastPathEnabled(true);
    platform::d3d::SetWideRowLoops(true);
  }

  // A managed texture filled with `pixels` (A8R8G8B8 values converted to `format`).
  IDirect3DTexture8* MakeTexture(int width, int height, D3DFORMAT format, const std::vector<std::uint32_t>& pixels);
  // Uniform texture of one colour.
  IDirect3DTexture8* SolidTexture(int width, int height, D3DFORMAT format, std::uint32_t argb) {
    return MakeTexture(width, height, format, std::vector<std::uint32_t>(std::size_t(width) * height, argb));
  }

  void Clear(std::uint32_t color) { ASSERT_EQ(device_->Clear(0, nullptr, D3DCLEAR_TARGET, color, 0.0f, 0), D3D_OK); }

  // Quad (x, y) - (x + w, y + h) with texture coordinates u0..u1, v0..v1 as a strip.
  static std::vector<TLVertex> Quad(float x, float y, float w, float h, std::uint32_t color, float u0 = 0, float v0 = 0,
                                    float u1 = 1, float v1 = 1) {
    return {TLVertex{x, y, 0.5f, 1.0f, color, u0, v0}, TLVertex{x + w, y, 0.5f, 1.0f, color, u1, v0},
            TLVertex{x, y + h, 0.5f, 1.0f, color, u0, v1}, TLVertex{x + w, y + h, 0.5f, 1.0f, color, u1, v1}};
  }

  HRESULT DrawStrip(const std::vector<TLVertex>& v) {
    device_->BeginScene();
    const HRESULT hr = device_->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, static_cast<UINT>(v.size() - 2), v.data(),
                                                sizeof(TLVertex));
    device_->EndScene();
    return hr;
  }

  // The back buffer's pixel as 8-bit ARGB (16-bit formats widened as the device does).
  std::uint32_t Pixel(int x, int y);
  // Raw stored value of the back buffer's pixel (16 or 32 bits).
  std::uint32_t RawPixel(int x, int y);
  // Every pixel of the back buffer, row by row.
  std::vector<std::uint32_t> Pixels();

  IDirect3D8* d3d_ = nullptr;
  IDirect3DDevice8* device_ = nullptr;
  IDirect3DSurface8* back_ = nullptr;
  D3DPRESENT_PARAMETERS params_{};
  std::vector<IDirect3DTexture8*> textures_;
};

}  // namespace d3dtest
