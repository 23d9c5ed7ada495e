/*
 * Moves pixels between plain vectors and the device's locked memory for the device tests.
 * MakeTexture converts A8R8G8B8 values into the texture's format, and the readers go the other way
 * from the back buffer, either as stored bits or widened to 8 bits a channel.
 */
#include "D3DTestSupport.h"

#include <cstring>

#include "platform/d3d/PixelFormat.h"

namespace d3dtest {

IDirect3DTexture8* DeviceTest::MakeTexture(int width, int height, D3DFORMAT format,
                                           const std::vector<std::uint32_t>& pixels) {
  IDirect3DTexture8* texture = nullptr;
  EXPECT_EQ(device_->CreateTexture(width, height, 1, 0, format, D3DPOOL_MANAGED, &texture), D3D_OK);
  if (!texture) return nullptr;
  D3DLOCKED_RECT locked;
  EXPECT_EQ(texture->LockRect(0, &locked, nullptr, 0), D3D_OK);
  const int bpp = platform::d3d::BytesPerPixel(format);
  // Rows are stepped by Pitch, which may be larger than width * bpp.
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      platform::d3d::WritePixel(format, static_cast<BYTE*>(locked.pBits) + y * locked.Pitch + x * bpp,
                                pixels[std::size_t(y) * width + x]);
  texture->UnlockRect(0);
  // The fixture keeps the reference and Destroy releases it, so callers must not.
  textures_.push_back(texture);
  return texture;
}

std::uint32_t DeviceTest::RawPixel(int x, int y) {
  D3DLOCKED_RECT locked;
  RECT one{x, y, x + 1, y + 1};
  EXPECT_EQ(back_->LockRect(&locked, &one, D3DLOCK_READONLY), D3D_OK);
  std::uint32_t v = 0;
  // Locking a one-pixel rectangle makes pBits point at that pixel. A 16-bit format fills just the
  // low two bytes, and the rest stay 0.
  std::memcpy(&v, locked.pBits, platform::d3d::BytesPerPixel(params_.BackBufferFormat));
  back_->UnlockRect();
  return v;
}

std::uint32_t DeviceTest::Pixel(int x, int y) {
  const std::uint32_t raw = RawPixel(x, y);
  BYTE bytes[4];
  std::memcpy(bytes, &raw, 4);
  // Alpha is masked off, so expected values need a zero top byte.
  return platform::d3d::ReadPixel(params_.BackBufferFormat, bytes) & 0x00FFFFFFu;
}

std::vector<std::uint32_t> DeviceTest::Pixels() {
  std::vector<std::uint32_t> out;
  D3DLOCKED_RECT locked;
  EXPECT_EQ(back_->LockRect(&locked, nullptr, D3DLOCK_READONLY), D3D_OK);
  const int bpp = platform::d3d::BytesPerPixel(params_.BackBufferFormat);
  for (UINT y = 0; y < params_.BackBufferHeight; ++y)
    for (UINT x = 0; x < params_.BackBufferWidth; ++x) {
      std::uint32_t v = 0;
      std::memcpy(&v, static_cast<const BYTE*>(locked.pBits) + y * locked.Pitch + x * bpp, bpp);
      out.push_back(v);
    }
  back_->UnlockRect();
  return out;
}

}  // namespace d3dtest
