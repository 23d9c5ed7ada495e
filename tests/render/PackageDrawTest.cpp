// From the kit's package to the screen: textures asked for by package and number are read by
// the loader thread, drawn through the renderer into the software device, and the pixels on
// the back buffer are the pixels the kit encoded, whatever the tile encoding.
#include <gtest/gtest.h>

#include <memory>

#include "Packages.h"
#include "platform/Time.h"
#include "render/GraphicD3Dn.h"
#include "render/Stream.h"
#include "render/TexManage.h"
#include "support/GraphicD3DnTestRig.h"
#include "support/TempDir.h"

namespace {

using datakit::KitImage;
using datakit::KitTexture;
using datakit::TileEncoding;

constexpr int kTilesPackage = 50;  // "tiles.sgl"

struct Entry {
  const char* name;
  TileEncoding encoding;
  bool alphaBlocks;
  KitImage image;
};

// Block encodings keep one colour per 4x4 block, so their images are made of such blocks.
std::vector<Entry> Entries() {
  return {
      {"plain", TileEncoding::Plain, false, datakit::DrawGradient(300, 40, 0xF00F, 0xFF80)},
      {"run-length", TileEncoding::Rle16, false, datakit::DrawChecker(64, 24, 5, 0xF0F0, 0xFF00)},
      {"blocks", TileEncoding::Block, false, datakit::DrawChecker(64, 32, 4, 0xF000, 0xFFFF)},
      {"blocks with byte run-length", TileEncoding::BlockRle, false, datakit::DrawChecker(32, 32, 8, 0xF00F, 0xFFF0)},
      {"blocks with alpha blocks", TileEncoding::Block, true, datakit::DrawChecker(40, 16, 4, 0xF0FF, 0xFF0F)},
  };
}

class PackageDraw : public rendertest::RendererRig {
 protected:
  void SetUp() override {
    RendererRig::SetUp();
    datakit::CSglWriter tiles;
    const std::vector<Entry> entries = Entries();
    for (size_t i = 0; i < entries.size(); ++i) {
      KitTexture texture;
      texture.frames.push_back({entries[i].image, 0, 0});
      texture.encoding = entries[i].encoding;
      texture.alphaBlocks = entries[i].alphaBlocks;
      tiles.SetEntry(static_cast<WORD>(i + 1), datakit::EncodeTexPackRecord(texture));
    }
    install_.Write("data/tiles.sgl", tiles.Build());
    reader_ = std::make_unique<CStream>();
    g_pStream = reader_.get();
    manager_ = std::make_unique<CTexManage>();
  }
  void TearDown() override {
    manager_.reset();
    g_pStream = nullptr;
    RendererRig::TearDown();
  }

  // Asks every frame, as the drawing code does, until the loader thread has the texture.
  ITexture* WaitForTexture(int number) {
    for (int frame = 0; frame < 5000; ++frame) {
      if (ITexture* texture = manager_->GetTex(0, kTilesPackage, number, 0x80000000, 1)) return texture;
      Sleep(1);
    }
    return nullptr;
  }

  TempInstall install_;
  std::unique_ptr<CStream> reader_;
  std::unique_ptr<CTexManage> manager_;
};

TEST_F(PackageDraw, EveryEncodingArrivesOnScreenAsTheKitDrewIt) {
  const std::vector<Entry> entries = Entries();
  // The first request of each is answered "not yet": the loader thread reads it.
  for (size_t i = 0; i < entries.size(); ++i)
    EXPECT_EQ(manager_->GetTex(0, kTilesPackage, static_cast<int>(i + 1), 0x80000000, 1), nullptr);

  int top = 10;
  for (size_t i = 0; i < entries.size(); ++i) {
    const KitImage& image = entries[i].image;
    ITexture* texture = WaitForTexture(static_cast<int>(i + 1));
    ASSERT_NE(texture, nullptr) << entries[i].name;
    graphic_->DrawTex(10, top, texture, 0xFFFFFFFF);
    int wrong = 0;
    for (int y = 0; y < image.height; ++y)
      for (int x = 0; x < image.width; ++x)
        wrong += !rendertest::Near(Pixel(10 + x, top + y), rendertest::Expand4444(image.At(x, y)));
    EXPECT_EQ(wrong, 0) << entries[i].name;
    EXPECT_EQ(Pixel(10 + image.width, top), rendertest::kBackground) << entries[i].name;
    top += image.height + 4;
  }
}

TEST_F(PackageDraw, AnEntryThePackageDoesNotHoldNeverDraws) {
  const DWORD key = (static_cast<DWORD>(kTilesPackage) << 16) | 77;
  EXPECT_EQ(manager_->GetTex2(0, key, 0x80000000, 1), nullptr);
  int state = TEXNODE_QUEUED;
  for (int frame = 0; frame < 5000 && state == TEXNODE_QUEUED; ++frame) {
    Sleep(1);
    state = manager_->FindTex(0, key);
  }
  EXPECT_NE(state, TEXNODE_QUEUED);
  EXPECT_NE(state, TEXNODE_LOADED);
  EXPECT_EQ(manager_->GetTex2(0, key, 0x80000000, 1), nullptr);
}

}  // namespace
