/*
 * Tests the D3DX helpers on the software device: first sprite drawing, then loading and saving
 * image files. Sprite tests start inside an open scene and batch, draw a small texture of distinct
 * colours, call Finish, and compare back buffer pixels with texels or with hand-computed blends.
 * Image tests encode pixels in memory or save the back buffer, load the result as a texture, and
 * compare it with the source, allowing a tolerance for JPEG alone. Damaged input must give an
 * error and a null texture.
 */
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "D3DTestSupport.h"
#include "ImageFiles.h"
#include "platform/d3d/D3DX8.h"
#include "support/TempDir.h"

namespace d3dtest {
namespace {

using datakit::EncodeJpeg;
using datakit::EncodePng;

// Gives every pixel its own colour, so a shifted, mirrored or swapped texel is noticed. Pixel 0 is
// (10, 200, 0) and pixel 1 is (17, 197, 13). Red alone repeats only after 240 pixels, and green
// differs by then. Alpha is 255 throughout.
std::vector<std::uint32_t> Numbered(int w, int h) {
  std::vector<std::uint32_t> pixels;
  for (int i = 0; i < w * h; ++i) pixels.push_back(Argb(255, 10 + i * 7 % 240, 200 - i * 3 % 190, i * 13 % 256));
  return pixels;
}

// SetUp leaves both the scene and the sprite batch open. A test calls Finish to close them, the
// sprite first, before it reads pixels or changes the target.
class SpriteTest : public DeviceTest {
 protected:
  void SetUp() override {
    DeviceTest::SetUp();
    ASSERT_EQ(D3DXCreateSprite(device_, &sprite_), D3D_OK);
    texels_ = Numbered(4, 2);
    texture_ = MakeTexture(4, 2, D3DFMT_A8R8G8B8, texels_);
    Clear(0);
    device_->BeginScene();
    sprite_->Begin();
  }
  void TearDown() override {
    // The sprite goes before the device, because Destroy expects the device's last Release to
    // return 0.
    sprite_->Release();
    DeviceTest::TearDown();
  }
  void Finish() {
    sprite_->End();
    device_->EndScene();
  }
  HRESULT Draw(float x, float y, float sx = 1, float sy = 1, D3DCOLOR color = 0xFFFFFFFF, const RECT* src = nullptr) {
    const D3DXVECTOR2 scale(sx, sy), at(x, y);
    return sprite_->Draw(texture_, src, &scale, nullptr, 0.0f, &at, color);
  }
  // The 4 is the width of the texture made in SetUp. Alpha is dropped to match what Pixel returns.
  std::uint32_t Texel(int x, int y) const { return texels_[y * 4 + x] & 0xFFFFFF; }

  ID3DXSprite* sprite_ = nullptr;
  IDirect3DTexture8* texture_ = nullptr;
  std::vector<std::uint32_t> texels_;
};

TEST_F(SpriteTest, UnscaledDrawMapsTexelForTexelWithEitherFilter) {
  ASSERT_EQ(Draw(3, 5), D3D_OK);
  device_->SetTextureStageState(0, D3DTSS_MAGFILTER, D3DTEXF_LINEAR);
  device_->SetTextureStageState(0, D3DTSS_MINFILTER, D3DTEXF_LINEAR);
  ASSERT_EQ(Draw(13, 5), D3D_OK);
  Finish();
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 4; ++x) {
      EXPECT_EQ(Pixel(3 + x, 5 + y), Texel(x, y));
      EXPECT_EQ(Pixel(13 + x, 5 + y), Texel(x, y));
    }
  // The 4 x 2 sprite at (3, 5) covers x 3 to 6 and y 5 to 6. These three pixels lie just left,
  // right and below it and must keep the clear colour.
  EXPECT_EQ(Pixel(2, 5), 0u);
  EXPECT_EQ(Pixel(7, 5), 0u);
  EXPECT_EQ(Pixel(3, 7), 0u);
}

TEST_F(SpriteTest, NegativeScaleMirrorsAroundTheOrigin) {
  ASSERT_EQ(Draw(10, 5, -1, 1), D3D_OK);   // extends to the left of x = 10
  ASSERT_EQ(Draw(20, 10, 1, -1), D3D_OK);  // extends above y = 10
  Finish();
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 4; ++x) {
      // Mirrored about x = 10, texel column 0 lands on pixel 9 and column 3 on pixel 6. Pixel 10
      // itself stays untouched.
      EXPECT_EQ(Pixel(9 - x, 5 + y), Texel(x, y)) << x << "," << y;
      EXPECT_EQ(Pixel(20 + x, 9 - y), Texel(x, y)) << x << "," << y;
    }
  EXPECT_EQ(Pixel(10, 5), 0u);
}

TEST_F(SpriteTest, ScalingSourceRectangleAndColourModulation) {
  // Right and bottom are exclusive, so this picks texels 1 and 2 of the top row. Scaled by 2 and 3
  // they cover 4 x 3 pixels: x 0 and 1 show texel 1, x 2 and 3 show texel 2.
  const RECT src{1, 0, 3, 1};
  ASSERT_EQ(Draw(0, 0, 2, 3, 0xFFFFFFFF, &src), D3D_OK);
  ASSERT_EQ(Draw(0, 10, 1, 1, 0xFF808040), D3D_OK);
  Finish();
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 4; ++x) EXPECT_EQ(Pixel(x, y), Texel(1 + x / 2, 0)) << x << "," << y;
  EXPECT_EQ(Pixel(4, 0), 0u);
  EXPECT_EQ(Pixel(0, 3), 0u);
  // Texel (2, 1) is number 6, colour (52, 182, 78). Modulated by 0x80, 0x80 and 0x40 it becomes
  // (26, 91, 20).
  const std::uint32_t t = Texel(2, 1);
  EXPECT_EQ(Pixel(2, 11), Argb(0, MulRound(Channel(t, 16), 0x80), MulRound(Channel(t, 8), 0x80),
                               MulRound(Channel(t, 0), 0x40)));
}

TEST_F(SpriteTest, TranslucentColourBlendsOverTheTarget) {
  // Closes the batch from SetUp so that the target can be cleared to blue before a new one starts.
  Finish();
  Clear(0xFF0000FF);
  device_->BeginScene();
  sprite_->Begin();
  texture_ = SolidTexture(2, 2, D3DFMT_A4R4G4B4, 0xFFFF0000);
  ASSERT_EQ(Draw(0, 0, 1, 1, 0x80FFFFFF), D3D_OK);
  Finish();
  // Red over blue at alpha 0x80: red is 255 * 128 / 255 = 128, and blue keeps 255 * 127 / 255 =
  // 127.
  EXPECT_EQ(Pixel(1, 1), Argb(0, MulRound(255, 0x80), 0, MulRound(255, 255 - 0x80)));
}

TEST_F(SpriteTest, BatchRulesAndStateRestore) {
  // SetUp has already begun a batch, and batches do not nest.
  EXPECT_EQ(sprite_->Begin(), D3DERR_INVALIDCALL);
  EXPECT_EQ(sprite_->Draw(nullptr, nullptr, nullptr, nullptr, 0, nullptr, 0xFFFFFFFF), D3DERR_INVALIDCALL);
  Finish();
  EXPECT_EQ(sprite_->End(), D3DERR_INVALIDCALL);
  // The start values differ from the expected ones, so a query that writes nothing cannot pass.
  // The same goes for the non-null pointer below.
  DWORD blend = 1, cull = 0;
  device_->GetRenderState(D3DRS_ALPHABLENDENABLE, &blend);
  device_->GetRenderState(D3DRS_CULLMODE, &cull);
  EXPECT_EQ(blend, 0u);
  EXPECT_EQ(cull, static_cast<DWORD>(D3DCULL_NONE));  // as the test set it before Begin
  IDirect3DBaseTexture8* bound = reinterpret_cast<IDirect3DBaseTexture8*>(1);
  device_->GetTexture(0, &bound);
  EXPECT_EQ(bound, nullptr);
  // Outside a batch a draw sets up and restores the states itself.
  device_->BeginScene();
  EXPECT_EQ(Draw(0, 0), D3D_OK);
  device_->EndScene();
  EXPECT_EQ(Pixel(0, 0), Texel(0, 0));
  EXPECT_EQ(sprite_->OnLostDevice(), D3D_OK);
  EXPECT_EQ(sprite_->OnResetDevice(), D3D_OK);
}

// ---- Image files ---------------------------------------------------------------------------

class ImageFileTest : public DeviceTest {
 protected:
  // Copies level 0 row by row, since the pitch may exceed the row's bytes. It assumes 4 bytes a
  // pixel, so it suits 32-bit formats only.
  std::vector<std::uint32_t> Read(IDirect3DTexture8* t) {
    D3DSURFACE_DESC desc;
    t->GetLevelDesc(0, &desc);
    D3DLOCKED_RECT locked;
    EXPECT_EQ(t->LockRect(0, &locked, nullptr, D3DLOCK_READONLY), D3D_OK);
    std::vector<std::uint32_t> out(desc.Width * desc.Height);
    for (UINT y = 0; y < desc.Height; ++y)
      std::memcpy(&out[y * desc.Width], static_cast<BYTE*>(locked.pBits) + y * locked.Pitch, desc.Width * 4);
    t->UnlockRect(0);
    return out;
  }
};

TEST_F(ImageFileTest, BmpSaveAndLoadRoundTrip) {
  TempInstall install;
  Create(D3DFMT_X8R8G8B8, 5, 3);  // rows of 15 bytes are padded to 16
  const auto pixels = Numbered(5, 3);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x) {
      // Clearing a one-pixel rectangle serves as a way to set a single pixel.
      const D3DRECT r{x, y, x + 1, y + 1};
      device_->Clear(1, &r, D3DCLEAR_TARGET, pixels[y * 5 + x], 0, 0);
    }
  ASSERT_EQ(D3DXSaveSurfaceToFileA("..\\SnapShot\\shot.bmp", D3DXIFF_BMP, back_, nullptr, nullptr),
            D3DERR_INVALIDCALL);  // the folder does not exist
  std::filesystem::create_directories(install.Root() / "SnapShot");
  ASSERT_EQ(D3DXSaveSurfaceToFileA("..\\SnapShot\\shot.bmp", D3DXIFF_BMP, back_, nullptr, nullptr), D3D_OK);
  const std::string file = install.Read("SnapShot/shot.bmp");
  // 54 bytes are the two BMP headers, 14 + 40. Three rows of 16 bytes follow, 102 in total.
  ASSERT_EQ(file.size(), 54u + 16 * 3);
  EXPECT_EQ(file.substr(0, 2), "BM");

  IDirect3DTexture8* loaded = nullptr;
  ASSERT_EQ(D3DXCreateTextureFromFileInMemory(device_, file.data(), static_cast<UINT>(file.size()), &loaded), D3D_OK);
  D3DSURFACE_DESC desc;
  loaded->GetLevelDesc(0, &desc);
  EXPECT_EQ(desc.Format, D3DFMT_X8R8G8B8);
  EXPECT_EQ(desc.Width, 5u);
  EXPECT_EQ(Read(loaded), pixels);
  loaded->Release();
  EXPECT_EQ(D3DXSaveSurfaceToFileA("x.dds", D3DXIFF_DDS, back_, nullptr, nullptr), D3DERR_INVALIDCALL);
  // The back buffer is 5 wide, so a right edge of 6 reaches one pixel too far.
  const RECT outside{0, 0, 6, 3};
  EXPECT_EQ(D3DXSaveSurfaceToFileA("x.bmp", D3DXIFF_BMP, back_, nullptr, &outside), D3DERR_INVALIDCALL);
}

TEST_F(ImageFileTest, PngKeepsAlphaAndJpegComesCloseToTheOriginal) {
  std::vector<std::uint32_t> pixels = Numbered(6, 4);
  // One fully transparent and one half-transparent pixel show that alpha survives the trip
  // unchanged.
  pixels[5] = 0x00000000;
  pixels[6] = 0x80FF8000;
  const auto png = EncodePng(pixels, 6, 4);
  IDirect3DTexture8* t = nullptr;
  D3DXIMAGE_INFO info;
  ASSERT_EQ(D3DXCreateTextureFromFileInMemoryEx(device_, png.data(), static_cast<UINT>(png.size()), D3DX_DEFAULT,
                                                D3DX_DEFAULT, D3DX_DEFAULT, 0, D3DFMT_UNKNOWN, D3DPOOL_MANAGED,
                                                D3DX_DEFAULT, D3DX_DEFAULT, 0, &info, nullptr, &t),
            D3D_OK);
  EXPECT_EQ(info.ImageFileFormat, D3DXIFF_PNG);
  EXPECT_EQ(info.Format, D3DFMT_A8R8G8B8);
  EXPECT_EQ(Read(t), pixels);
  t->Release();

  // JPEG is lossy: smooth blocks come back within a few levels.
  std::vector<std::uint32_t> smooth(16 * 16);
  // The four flat 8 x 8 quadrants line up with JPEG's 8 x 8 blocks, which keeps the loss small
  // enough for the tolerance of 6.
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) smooth[y * 16 + x] = Argb(255, x < 8 ? 200 : 40, y < 8 ? 60 : 180, 120);
  const auto jpeg = EncodeJpeg(smooth, 16, 16);
  ASSERT_EQ(D3DXCreateTextureFromFileInMemory(device_, jpeg.data(), static_cast<UINT>(jpeg.size()), &t), D3D_OK);
  const auto decoded = Read(t);
  t->Release();
  for (int i = 0; i < 256; ++i)
    for (int shift : {16, 8, 0})
      ASSERT_NEAR(int(Channel(decoded[i], shift)), int(Channel(smooth[i], shift)), 6) << i;
}

TEST_F(ImageFileTest, ConversionColourKeyAndDefaultPool) {
  Create(D3DFMT_A8R8G8B8, 4, 4);
  const std::vector<std::uint32_t> pixels = {0xFFFF0000, 0x80008000, 0x000000FF, 0xFFFFFFFF};
  const auto png = EncodePng(pixels, 2, 2);
  IDirect3DTexture8* t = nullptr;
  ASSERT_EQ(D3DXCreateTextureFromFileInMemoryEx(device_, png.data(), static_cast<UINT>(png.size()), 0, 0, 1, 0,
                                                D3DFMT_A4R4G4B4, D3DPOOL_DEFAULT, D3DX_FILTER_NONE, D3DX_DEFAULT,
                                                0xFFFFFFFF, nullptr, nullptr, &t),
            D3D_OK);
  // A default-pool texture cannot be locked for reading like a managed one, so it is drawn and the
  // back buffer is read instead. SELECTARG1 takes the texture colour without modulation, and the
  // A8R8G8B8 target keeps alpha for the check.
  device_->SetTexture(0, t);
  device_->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
  ASSERT_EQ(DrawStrip(Quad(0, 0, 2, 2, 0xFFFFFFFF)), D3D_OK);
  EXPECT_EQ(RawPixel(0, 0), 0xFFFF0000u);
  // 0x80 is cut to the four bits 0x8 and widened by repeating them, which gives 0x88.
  EXPECT_EQ(RawPixel(1, 0), 0x88008800u);  // four bits a channel
  EXPECT_EQ(RawPixel(0, 1), 0x000000FFu);
  // The source pixel 0xFFFFFFFF equals the colour key, which turns it into transparent black.
  EXPECT_EQ(RawPixel(1, 1), 0x00000000u);  // the colour key
  // Unbinding drops the device's hold on the texture before the test releases its own reference.
  device_->SetTexture(0, nullptr);
  t->Release();
}

TEST_F(ImageFileTest, DamagedOrOversizedFilesAreRefused) {
  const auto png = EncodePng(Numbered(8, 8), 8, 8);
  const auto jpeg = EncodeJpeg(Numbered(16, 16), 16, 16);
  std::vector<std::uint8_t> hugeBmp(54 + 16, 0);
  // A minimal BMP header: pixels start at byte 54, the info header is 40 bytes long, with one
  // plane and 24 bits a pixel. The width goes in at byte 18 and the height at byte 22, low byte
  // first.
  hugeBmp[0] = 'B', hugeBmp[1] = 'M', hugeBmp[10] = 54, hugeBmp[14] = 40, hugeBmp[26] = 1, hugeBmp[28] = 24;
  hugeBmp[18] = 0x01, hugeBmp[19] = 0x20;  // 8193 wide
  hugeBmp[22] = 1;
  std::vector<std::uint8_t> shortBmp = hugeBmp;
  shortBmp[18] = 100, shortBmp[19] = 0;  // 100 x 1 needs 300 bytes of pixels
  // Two files cut in half, a BMP that is too wide, one with 16 bytes of pixels where 300 are
  // needed, and a GIF signature with nothing usable behind it.
  const std::vector<std::vector<std::uint8_t>> files = {
      {std::vector<std::uint8_t>(png.begin(), png.begin() + png.size() / 2)},
      {std::vector<std::uint8_t>(jpeg.begin(), jpeg.begin() + jpeg.size() / 2)},
      hugeBmp,
      shortBmp,
      {'G', 'I', 'F', '8', '9', 'a', 0, 0},
  };
  for (std::size_t i = 0; i < files.size(); ++i) {
    // Starts as a non-null dummy, so the check below proves that a failed load sets the result to
    // null.
    IDirect3DTexture8* t = reinterpret_cast<IDirect3DTexture8*>(1);
    EXPECT_EQ(D3DXCreateTextureFromFileInMemory(device_, files[i].data(), static_cast<UINT>(files[i].size()), &t),
              D3DXERR_INVALIDDATA)
        << i;
    EXPECT_EQ(t, nullptr);
  }
  IDirect3DTexture8* t = nullptr;
  // Null data is a wrong call rather than a bad file, so the error code differs from the ones
  // above.
  EXPECT_EQ(D3DXCreateTextureFromFileInMemory(device_, nullptr, 10, &t), D3DERR_INVALIDCALL);
}

}  // namespace
}  // namespace d3dtest
