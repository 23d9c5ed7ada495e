/*
 * Builds CTextureD3Df objects from raw pixels, packed records, package entries, mapped and cached
 * files, and DXT1, BMP and JPEG pictures, then checks the tiles, sizes and flags that result.
 * Later tests work on a loaded texture: hit testing, frame stepping, timed playback, greying,
 * moving tile memory and giving back video frames. Plain tests pass records straight from memory,
 * while those on ReaderFixture must call Open before loading by key. Several tests reuse one
 * texture object on purpose, so that a failed load can be seen to drop what the previous load
 * left.
 */
#include "render/TextureD3Df.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "ImageFiles.h"
#include "Packages.h"
#include "platform/Encoding.h"
#include "platform/Time.h"
#include "render/Stream.h"
#include "support/TempDir.h"

using datakit::KitImage;
using datakit::KitTexture;
using datakit::TileEncoding;

namespace {

// All frames share one encoding and sit at offset 0, 0. Callers set alphaBlocks, extraFlags or
// offsets on the result before they encode it.
KitTexture Frames(std::vector<KitImage> images, TileEncoding encoding = TileEncoding::Plain) {
  KitTexture texture;
  for (KitImage& image : images) texture.frames.push_back({std::move(image), 0, 0});
  texture.encoding = encoding;
  return texture;
}

// A scratch installation with the resource reader over the given packages.
class ReaderFixture : public ::testing::Test {
 protected:
  // The packages are on disk before the reader is made, and the reader is made before the global
  // points to it. An empty map gives a reader without packages, which is enough for mapped and
  // cached files.
  void Open(const std::map<std::string, datakit::CSglWriter>& packages) {
    for (const auto& [name, writer] : packages) install_.Write("data/" + name, writer.Build());
    reader_ = std::make_unique<CStream>();
    g_pStream = reader_.get();
  }
  // The fixture, and reader_ with it, is destroyed right after this, so the global would dangle
  // into the next test.
  void TearDown() override { g_pStream = nullptr; }

  // Declared before reader_ and therefore destroyed after it: the reader goes before the
  // installation it reads from.
  TempInstall install_;
  std::unique_ptr<CStream> reader_;
};

// Notes each frame given back and cuts its link to the cache. A test that wants the same frame
// released again has to set videoCache anew.
class RecordingCache : public ITexVideoCache {
 public:
  void ReleaseVideoFrame(TexFrame* frame) override {
    released.push_back(frame);
    frame->videoCache = nullptr;
    frame->listNumber = -1;
  }
  // Not owned. Once the texture is destroyed these pointers dangle, so only their number may be
  // looked at.
  std::vector<TexFrame*> released;
};

// The multiplication copies the grey byte into all three colour channels: 0x80 gives 0xFF808080.
void WriteGreyJpeg(TempInstall& install, const std::string& relative, int width, int height, BYTE grey) {
  const std::uint32_t pixel = 0xFF000000u | grey * 0x010101u;
  const std::vector<std::uint8_t> jpeg =
      datakit::EncodeJpeg(std::vector<std::uint32_t>(static_cast<size_t>(width) * height, pixel), width, height);
  install.Write(relative, std::string(jpeg.begin(), jpeg.end()));
}

// Tiles are at most 256 wide here, so 300 splits into 256 and 44. The tiles keep the real pixel
// sizes; the padding shows only in GetWidth and GetHeight.
TEST(TextureD3Df, PixelsAreCutIntoTilesWithTheirPadding) {
  KitImage image = datakit::DrawGradient(300, 200, 0xF000, 0xFFFF);
  CTextureD3Df texture;
  ASSERT_EQ(texture.CreateTex(300, 200, image.pixels.data()), 1);
  EXPECT_EQ(texture.GetFlags(), TEXF_INMEMORY);
  EXPECT_EQ(texture.GetImageWidth(), 300);
  EXPECT_EQ(texture.GetWidth(), 304);   // 300 mod 256 = 44: a multiple of 8
  EXPECT_EQ(texture.GetHeight(), 208);  // 44 is above 16: the height goes to a multiple of 16
  EXPECT_FALSE(texture.IsAnimating());
  const TexFrame& frame = *texture.GetCurFramePtr();
  ASSERT_EQ(frame.tiles.size(), 2u);
  EXPECT_EQ(frame.tiles[0].width, 256);
  EXPECT_EQ(frame.tiles[1].width, 44);
  EXPECT_EQ(frame.tiles[1].sizeClass, 2);  // at most 64 wide and 256 high
  WORD pixel = 0;
  // Index 44 * 3 + 5 is x 5, y 3 of the second tile, which is x 256 + 5 = 261 of the image.
  ASSERT_TRUE(ReadTilePixel(0, frame.tiles[1], 44 * 3 + 5, pixel));
  EXPECT_EQ(pixel, image.At(261, 3));
  // Counts the real pixels at two bytes each, 120000, and not the padded 304 by 208.
  EXPECT_EQ(texture.GetMemSize(), 300u * 200 * 2);

  // The padding depends on the width: 10 goes to 16 and leaves the height of 30 alone, while 129
  // goes to 144, past the nearer multiple of 8 (136), and lifts the height from 5 to 16.
  const std::pair<int, int> narrow[] = {{10, 30}, {129, 5}};
  const std::pair<int, int> expected[] = {{16, 30}, {144, 16}};
  for (int i = 0; i < 2; ++i) {
    std::vector<WORD> pixels(static_cast<size_t>(narrow[i].first) * narrow[i].second);
    ASSERT_EQ(texture.CreateTex(narrow[i].first, narrow[i].second, pixels.data()), 1);
    EXPECT_EQ(texture.GetWidth(), expected[i].first);
    EXPECT_EQ(texture.GetHeight(), expected[i].second);
  }
  // A zero, a negative and a too large side are refused, and the refusal also clears the frame
  // that the previous successful call had made.
  for (auto [w, h] : {std::pair{0, 4}, {4, -1}, {4097, 1}}) {
    EXPECT_EQ(texture.CreateTex(w, h, image.pixels.data()), 0);
    EXPECT_EQ(texture.GetFrameCount(), 0);
    EXPECT_EQ(texture.GetCurFramePtr(), nullptr);
  }
}

TEST(TextureD3Df, ThirtyTwoBitAndSixteenBitSources) {
  // Bytes run blue, green, red, unused. The second pixel keeps the high half of each, D, E and F,
  // and becomes opaque although its fourth byte is 0, hence 0xFDEF.
  const BYTE bgrx[] = {0x10, 0x20, 0x30, 0x99, 0xFF, 0xEE, 0xDD, 0x00};
  CTextureD3Df texture;
  // The last argument picks the source layout: 3 is four bytes a pixel, 4 is 16-bit pixels stored
  // unchanged, and 5 is refused.
  ASSERT_EQ(texture.CreateTex2(2, 1, bgrx, 3), 1);
  WORD pixel = 0;
  ReadTilePixel(0, texture.GetCurFramePtr()->tiles[0], 1, pixel);
  EXPECT_EQ(pixel, 0xFDEF);
  const WORD raw[] = {0x1234};
  ASSERT_EQ(texture.CreateTex2(1, 1, raw, 4), 1);
  ReadTilePixel(0, texture.GetCurFramePtr()->tiles[0], 0, pixel);
  EXPECT_EQ(pixel, 0x1234);
  EXPECT_EQ(texture.CreateTex2(1, 1, raw, 5), 0);
}

TEST_F(ReaderFixture, LoadsRecordsByKeyWithFrameAnimationOn) {
  std::map<std::string, datakit::CSglWriter> packages;
  packages["items.sgl"].SetEntry(1, datakit::EncodeTexPackRecord(Frames({datakit::DrawGradient(130, 10, 0, 0xFFFF)})));
  KitTexture many;
  // 1024 empty frames still load; the next test shows that 1025 do not.
  many.frames.resize(1024);
  packages["items.sgl"].SetEntry(2, datakit::EncodeTexPackRecord(many));
  Open(packages);
  CTextureD3Df texture;
  ASSERT_EQ(texture.LoadTex(5, 1, nullptr), 1);
  // The key holds the package number in the high word and the entry number in the low word, so the
  // one-argument call below names package 5, entry 2.
  EXPECT_EQ(texture.GetKey(), 0x00050001u);
  EXPECT_EQ(texture.GetWidth(), 144);
  // Loading by key switches animation on even for a single frame, whereas creating a texture from
  // a record in memory leaves it off.
  EXPECT_TRUE(texture.IsAnimating());
  ASSERT_EQ(texture.LoadTex(0x00050002u, nullptr), 1);
  EXPECT_EQ(texture.GetFrameCount(), 1024);
  EXPECT_EQ(texture.LoadTex(5, 0, nullptr), 0);  // number 0 of a package is never loaded
  // The package has no entry 3. Neither failed load leaves any of the 1024 frames behind.
  EXPECT_EQ(texture.LoadTex(5, 3, nullptr), 0);
  EXPECT_EQ(texture.GetFrameCount(), 0);
}

TEST_F(ReaderFixture, DamagedPackageRecordEndsTheProcess) {
  // The threadsafe style runs the test again from its start in a new process, so the package is
  // also written and opened there before the load that exits.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  std::string record = datakit::EncodeTexPackRecord(Frames({KitImage(2, 2)}));
  // The frame count is a little-endian word at bytes 2 and 3: 0x0401 is 1025, one more than the
  // largest count that loads above.
  record[2] = 0x01;
  record[3] = 0x04;  // 1025 frames
  std::map<std::string, datakit::CSglWriter> packages;
  packages["items.sgl"].SetEntry(7, record);
  Open(packages);
  CTextureD3Df texture;
  EXPECT_EXIT(texture.LoadTex(5, 7, nullptr), ::testing::ExitedWithCode(1), "");
}

// Unlike a damaged package entry, which ends the process, a damaged mapped file only makes the
// load return 0.
TEST_F(ReaderFixture, ServerImagesAreRefusedWhenDamaged) {
  Open({});
  const KitTexture image = Frames({datakit::DrawChecker(8, 8, 2, 0xF000, 0xFFFF)}, TileEncoding::Rle16);
  std::string good = datakit::EncodeTexPackRecord(image);
  std::string cut = good.substr(0, good.size() - 1);
  std::string wrongCount = good;
  wrongCount[16] = 3;  // a 4-wide tile whose data describes 8-wide rows
  const DWORD goodId = 0x10000000, cutId = 0x10000001, wrongId = 0x10000002;
  for (auto [id, bytes] : {std::pair{goodId, &good}, {cutId, &cut}, {wrongId, &wrongCount}}) {
    // The id has to be inserted before its bytes can be filled in.
    ASSERT_TRUE(reader_->InsertMappedFile(id));
    ASSERT_TRUE(reader_->FillMappedFile(id, bytes->data(), static_cast<long>(bytes->size())));
  }
  CTextureD3Df texture;
  ASSERT_EQ(texture.LoadTex(goodId, nullptr), 1);  // mapped ids may use number 0
  EXPECT_EQ(texture.GetImageWidth(), 8);
  EXPECT_EQ(texture.LoadTex(cutId, nullptr), 0);
  EXPECT_EQ(texture.GetFrameCount(), 0);
  EXPECT_EQ(texture.LoadTex(wrongId, nullptr), 0);
  // The mapped file is free again after a failed load.
  EXPECT_EQ(reader_->FindMappedFile(cutId), 2);
  // Opening the id again works only if the failed load closed its own handle.
  StreamHandle* handle = reader_->Open(cutId);
  ASSERT_NE(handle, nullptr);
  reader_->Close(handle);
}

TEST_F(ReaderFixture, CachedImagesOfEveryFlagCombinationPassTheCheckAndLoad) {
  Open({});
  reader_->SetCacheFolder("area", "一服");
  // The reader gives the folder name in GBK, while the path written here is UTF-8, so the
  // non-ASCII part must be converted for both to meet in the same folder.
  const std::string folder = "Cache/" + platform::GbkToUtf8(reader_->GetCacheFolder()) + "/";
  // A cached file lies in a subfolder named by the lowest hex digit of its id: 0x20000101 becomes
  // 1/20000101.tex.
  const auto writeCached = [&](DWORD id, const std::string& record) {
    char name[32];
    std::snprintf(name, sizeof(name), "%X/%08X.tex", id & 0xF, id);
    install_.Write(folder + name, record);
  };
  // The two colours differ in their alpha digit, 7 and F, so the alpha blocks have something to
  // carry.
  const KitImage image = datakit::DrawChecker(8, 8, 2, 0x7123, 0xF8AE);
  // Each file gets an id of its own, so no check can be answered by an earlier file.
  DWORD id = 0x20000100;
  for (TileEncoding encoding : {TileEncoding::Plain, TileEncoding::Rle16, TileEncoding::Block, TileEncoding::BlockRle}) {
    for (bool alpha : {false, true}) {
      for (BYTE extra : {TEXF_NOUPLOAD, TEXF_INMEMORY}) {
        KitTexture cached = Frames({image}, encoding);
        cached.alphaBlocks = alpha;
        cached.extraFlags = extra;
        const BYTE flags = datakit::RecordFlags(cached);
        SCOPED_TRACE(testing::Message() << "flags 0x" << std::hex << int{flags});
        writeCached(id, datakit::EncodeTexPackRecord(cached, 3, true));
        ASSERT_EQ(reader_->FindMappedFile(id), 2);
        CTextureD3Df texture;
        ASSERT_EQ(texture.LoadTex(id, nullptr), 1);
        EXPECT_EQ(texture.GetFlags(), flags);
        EXPECT_EQ(texture.GetImageWidth(), 8);
        const TexTile& tile = texture.GetCurFramePtr()->tiles[0];
        // The one tile covers the whole 8 by 8 image, so its alpha must be as long as the block
        // encoded for that area, and empty when the record has none.
        EXPECT_EQ(tile.alphaSize, alpha ? datakit::EncodeAlphaBlock(image, 0, 0, 8, 8).size() : 0u);
        ++id;
        // The same image with one alpha block a tile (a package entry) is no cache file.
        if (alpha) {
          writeCached(id, datakit::EncodeTexPackRecord(cached, 3, false));
          EXPECT_EQ(reader_->FindMappedFile(id), 0);
          ++id;
        }
      }
    }
  }
  // An odd pixel count ends the alpha with half a pair.
  KitTexture odd = Frames({datakit::DrawChecker(3, 3, 1, 0x7123, 0xF8AE)});
  // 3 by 3 makes 9 pixels: four full pairs and a single one.
  odd.alphaBlocks = true;
  odd.extraFlags = TEXF_INMEMORY;
  writeCached(id, datakit::EncodeTexPackRecord(odd, 3, true));
  EXPECT_EQ(reader_->FindMappedFile(id), 2);
  CTextureD3Df texture;
  EXPECT_EQ(texture.LoadTex(id, nullptr), 1);
}

TEST(TextureD3Df, RecordsInMemory) {
  KitTexture image = Frames({datakit::DrawChecker(8, 8, 2, 0xF000, 0x7FFF)}, TileEncoding::Block);
  image.alphaBlocks = true;
  image.extraFlags = TEXF_INMEMORY;
  const std::string record = datakit::EncodeTexPackRecord(image, 3, true);
  CTextureD3Df texture;
  ASSERT_EQ(texture.CreateTex(reinterpret_cast<const BYTE*>(record.data()), static_cast<DWORD>(record.size())), 1);
  EXPECT_FALSE(texture.IsAnimating());
  EXPECT_EQ(texture.GetImageWidth(), 8);
  std::string old = record;
  // A record that starts with 2 is refused, though the rest of it is the one that just loaded.
  old[0] = 2;
  EXPECT_EQ(texture.CreateTex(reinterpret_cast<const BYTE*>(old.data()), static_cast<DWORD>(old.size())), 0);
  // 15 bytes are too few for a record, however large the buffer behind them is.
  EXPECT_EQ(texture.CreateTex(reinterpret_cast<const BYTE*>(record.data()), 15), 0);
  std::string cut = record.substr(0, record.size() - 2);
  EXPECT_EQ(texture.CreateTex(reinterpret_cast<const BYTE*>(cut.data()), static_cast<DWORD>(cut.size())), 0);
  EXPECT_EQ(texture.GetFrameCount(), 0);
}

TEST(TextureD3Df, HitTestReadsTheStoredPixel) {
  // Three transparent pixels, then one opaque literal, in a 2 by 2 run-length tile.
  KitImage image(2, 2, 0x0000);
  image.At(1, 1) = 0xF234;
  KitTexture texture = Frames({image}, TileEncoding::Rle16);
  texture.frames[0].offsetX = 10;
  texture.frames[0].offsetY = 20;
  texture.extraFlags = TEXF_INMEMORY;
  const std::string record = datakit::EncodeTexPackRecord(texture, 3, true);
  CTextureD3Df tex;
  ASSERT_EQ(tex.CreateTex(reinterpret_cast<const BYTE*>(record.data()), static_cast<DWORD>(record.size())), 1);
  EXPECT_EQ(tex.IsPointInTex(10, 21), 1);  // index 2
  EXPECT_EQ(tex.IsPointInTex(11, 21), 2);  // index 3
  EXPECT_EQ(tex.IsPointInTex(9, 21), 0);
  EXPECT_EQ(tex.IsPointInTex(10, 19), 0);
  EXPECT_EQ(tex.IsPointInTex(12, 20), 0);

  KitTexture blocks = Frames({datakit::DrawChecker(4, 4, 2, 0xFFFF, 0xF000)}, TileEncoding::Block);
  blocks.extraFlags = TEXF_INMEMORY;
  const std::string blockRecord = datakit::EncodeTexPackRecord(blocks, 3, true);
  ASSERT_EQ(tex.CreateTex(reinterpret_cast<const BYTE*>(blockRecord.data()), static_cast<DWORD>(blockRecord.size())), 1);
  // Block-encoded tiles answer 0 even for a point inside the frame.
  EXPECT_EQ(tex.IsPointInTex(1, 1), 0);

  // A frame that claims more than its tile holds reads nothing outside the tile.
  KitImage big = datakit::DrawGradient(300, 2, 0xF000, 0xFFFF);
  ASSERT_EQ(tex.CreateTex(300, 2, big.pixels.data()), 1);
  // The frame still spans 300 pixels, but its second tile now ends at x 265. At 280 the
  // tile-relative x is 24, beyond the tile, so the answer is 1; at 257 it is 1, a stored opaque
  // pixel.
  tex.GetCurFramePtr()->tiles[1].width = 10;
  tex.GetCurFramePtr()->tiles[1].dataSize = 10 * 2 * 2;
  EXPECT_EQ(tex.IsPointInTex(280, 1), 1);
  EXPECT_EQ(tex.IsPointInTex(257, 1), 2);
  EXPECT_EQ(CTextureD3Df().IsPointInTex(0, 0), 0);
}

TEST(TextureD3Df, FrameSelectionAndStepping) {
  std::vector<KitImage> images;
  // Widths 4 to 8 let GetImageWidth tell which frame is current.
  for (int i = 0; i < 5; ++i) images.emplace_back(4 + i, 4);
  KitTexture five = Frames(images);
  five.extraFlags = TEXF_INMEMORY;
  const std::string record = datakit::EncodeTexPackRecord(five, 3, true);
  CTextureD3Df tex;
  ASSERT_EQ(tex.CreateTex(reinterpret_cast<const BYTE*>(record.data()), static_cast<DWORD>(record.size())), 1);
  // The frame wraps at the count: 7 modulo 5 is 2. A frame of -1 keeps the current one and changes
  // only the animation switch.
  EXPECT_EQ(tex.SetFrame(1, 7), 1);
  EXPECT_EQ(tex.GetCurFrame(), 2);
  EXPECT_EQ(tex.GetImageWidth(), 6);
  EXPECT_TRUE(tex.IsAnimating());
  EXPECT_EQ(tex.SetFrame(0x100, -1), 1);  // only the low byte switches animation
  EXPECT_FALSE(tex.IsAnimating());
  EXPECT_EQ(tex.GetCurFrame(), 2);
  tex.SetFrame(1, -1);

  // A delay of 0 steps like a delay of 1.
  ASSERT_EQ(tex.GetFrameDelay(), 0);
  // 6 / (2 * 1) is 3.
  tex.StepFrameAt(6, 2);
  EXPECT_EQ(tex.GetCurFrame(), 3);
  tex.StepFrameAt(7, 2);  // not a multiple of the divisor: unchanged
  EXPECT_EQ(tex.GetCurFrame(), 3);
  ASSERT_EQ(tex.SetFrameDelay(3), 1);
  tex.StepFrameAt(36, 2);  // 36 / (2 * 3) = 6, modulo 5
  EXPECT_EQ(tex.GetCurFrame(), 1);
  // A divisor of 0 only has to return without dividing.
  tex.StepFrameAt(36, 0);
  // A delay of 0 is refused and the 3 set before stays, as the saved state shows.
  EXPECT_EQ(tex.SetFrameDelay(0), 0);

  TexAnimState state;
  tex.GetAnimState(state);
  EXPECT_EQ(state.frameDelay, 3u);
  // Frame 9 is past the last of the five and must come back as a valid one, 4.
  state.curFrame = 9;
  tex.SetAnimState(state);
  EXPECT_EQ(tex.GetCurFrame(), 4);

  const WORD one[] = {0xFFFF};
  ASSERT_EQ(tex.CreateTex(1, 1, one), 1);
  // A texture with a single frame takes neither a frame choice nor a delay, not even frame 0.
  EXPECT_EQ(tex.SetFrame(1, 0), 0);
  EXPECT_EQ(tex.SetFrameDelay(2), 0);
}

TEST(TextureD3Df, TimedAnimationPlaysItsRepeatsAndStopsOnTheFirstFrame) {
  std::atomic<std::uint64_t> now{5000};
  // The source refers to the local counter, so it must be taken out again before this test
  // returns.
  platform::SetTickSource([&now] { return now.load(); });
  KitTexture three = Frames({KitImage(2, 2), KitImage(3, 2), KitImage(4, 2)});
  three.extraFlags = TEXF_INMEMORY;
  const std::string record = datakit::EncodeTexPackRecord(three, 3, true);
  CTextureD3Df tex;
  ASSERT_EQ(tex.CreateTex(reinterpret_cast<const BYTE*>(record.data()), static_cast<DWORD>(record.size())), 1);
  tex.StartAnimation(100, 2);
  std::vector<int> shown;
  // Each round asks once at half the interval and once at the full one. If the early call moved
  // the frame, the first value noted would already be 2.
  for (int step = 0; step < 8; ++step) {
    now += 50;
    tex.AnimationUpdate();  // too early: nothing moves
    now += 50;
    tex.AnimationUpdate();
    shown.push_back(tex.GetCurFrame());
  }
  // Two passes over three frames end on frame 0, and the last two rounds stay there.
  EXPECT_EQ(shown, (std::vector<int>{1, 2, 0, 1, 2, 0, 0, 0}));
  // A negative repeat count is played as one pass: three steps come back to frame 0 and the fourth
  // stays.
  tex.StartAnimation(100, -4);  // plays once
  for (int step = 0; step < 3; ++step) {
    now += 100;
    tex.AnimationUpdate();
  }
  EXPECT_EQ(tex.GetCurFrame(), 0);
  now += 100;
  tex.AnimationUpdate();
  EXPECT_EQ(tex.GetCurFrame(), 0);
  platform::SetTickSource(nullptr);
}

TEST(TextureD3Df, GreyKeepsTransparentPixelsTransparent) {
  const WORD pixels[] = {0x0F00, 0xF0F0, 0x800F, 0xFFFF};
  CTextureD3Df tex;
  ASSERT_EQ(tex.CreateTex(4, 1, pixels), 1);
  // The weighted channels are added before the fraction is dropped, since 4 + 8 + 1 would turn
  // white into 13. The sum goes into all three channels and the alpha digit is kept: 0x800F
  // becomes 0x8111.
  tex.MakeGray();
  std::vector<WORD> out(4);
  DecodeTilePixels(tex.GetFlags(), tex.GetCurFramePtr()->tiles[0], out.data());
  // r 15 -> 4.485, g 15 -> 8.805, b 15 -> 1.71; white stays 15
  EXPECT_EQ(out, (std::vector<WORD>{0x0444, 0xF888, 0x8111, 0xFFFF}));

  KitTexture rle = Frames({datakit::DrawChecker(4, 2, 1, 0xFF00, 0x0000)}, TileEncoding::Rle16);
  rle.extraFlags = TEXF_INMEMORY;
  const std::string record = datakit::EncodeTexPackRecord(rle, 3, true);
  ASSERT_EQ(tex.CreateTex(reinterpret_cast<const BYTE*>(record.data()), static_cast<DWORD>(record.size())), 1);
  tex.MakeGray();
  // Greying leaves the tile as plain pixels, so the run-length flag must go and the size becomes
  // the full 16 bytes.
  EXPECT_EQ(tex.GetFlags() & TEXF_RLE, 0u);
  EXPECT_EQ(tex.GetMemSize(), 4u * 2 * 2);
  // The filler makes sure that the zeros expected below were written by the decoder.
  out.assign(8, 0xAAAA);
  DecodeTilePixels(tex.GetFlags(), tex.GetCurFramePtr()->tiles[0], out.data());
  EXPECT_EQ(out, (std::vector<WORD>{0xF444, 0, 0xF444, 0, 0, 0xF444, 0, 0xF444}));
}

// Owns every block handed out; tiles only point into them. Growing the vector moves the owners but
// not the blocks, so tile pointers stay valid.
std::vector<std::unique_ptr<BYTE[]>> g_allocations;
void* CountingAllocator(size_t size) {
  g_allocations.emplace_back(new BYTE[size]);
  return g_allocations.back().get();
}

TEST_F(ReaderFixture, AllocatorHeldTilesMoveOnReflash) {
  std::map<std::string, datakit::CSglWriter> packages;
  KitTexture image = Frames({datakit::DrawChecker(8, 4, 2, 0xF123, 0xF456)}, TileEncoding::Block);
  image.alphaBlocks = true;
  packages["tiles.sgl"].SetEntry(1, datakit::EncodeTexPackRecord(image));
  Open(packages);
  g_allocations.clear();
  CTextureD3Df tex;
  ASSERT_EQ(tex.LoadTex(50, 1, CountingAllocator), 1);
  // One block holds the tile's pixels and one its alpha.
  ASSERT_EQ(g_allocations.size(), 2u);
  const TexTile& tile = tex.GetCurFramePtr()->tiles[0];
  std::vector<WORD> before(32), after(32);
  DecodeTilePixels(tex.GetFlags(), tile, before.data());
  // Both parts are copied into new blocks, pixels first and then alpha. The old blocks stay
  // allocated, and the tile itself is updated in place, so the reference above still holds.
  ASSERT_EQ(tex.ReflashTexMem(CountingAllocator), 1);
  EXPECT_EQ(g_allocations.size(), 4u);
  EXPECT_EQ(tile.data, g_allocations[2].get());
  EXPECT_EQ(tile.alpha, g_allocations[3].get());
  DecodeTilePixels(tex.GetFlags(), tile, after.data());
  EXPECT_EQ(after, before);
  CTextureD3Df own;
  const WORD pixel[] = {1};
  own.CreateTex(1, 1, pixel);
  EXPECT_EQ(own.ReflashTexMem(CountingAllocator), 0);  // heap-held tiles are not moved
  // The texture lets go of its tiles before the blocks they point to are freed.
  tex.ReleaseTexture(-1);
  g_allocations.clear();
}

TEST(TextureD3Df, ResidentFramesGoBackToTheirCacheBeforeRelease) {
  RecordingCache cache;
  std::vector<WORD> pixels(16, 0xFFFF);
  auto tex = std::make_unique<CTextureD3Df>();
  ASSERT_EQ(tex->CreateTex(4, 4, pixels.data()), 1);
  TexFrame* frame = tex->GetCurFramePtr();
  frame->videoCache = &cache;
  frame->listNumber = 4;
  tex->ReleaseVideoFrames();
  ASSERT_EQ(cache.released.size(), 1u);
  // The first release cut the link, so it is set again to see that the destructor gives the frame
  // back too.
  frame->videoCache = &cache;
  tex.reset();
  EXPECT_EQ(cache.released.size(), 2u);
}

TEST(TextureD3Df, PicturesFromDxt1BmpAndJpeg) {
  TempInstall install;
  // Squares of 4 pixels line up with the DXT1 blocks, so each block holds one colour.
  KitImage image = datakit::DrawChecker(12, 8, 4, 0xFF00, 0xF00F);
  const std::string dds = datakit::EncodeDxt1Dds(image);
  CTextureD3Df tex;
  Dxt1Image picture{reinterpret_cast<const BYTE*>(dds.data()), 1, dds.size()};
  ASSERT_EQ(tex.CreateTexFromDXT1(picture), 1);
  EXPECT_EQ(tex.GetWidth(), 12);  // the padded size is the picture's size
  EXPECT_EQ(tex.GetHeight(), 8);
  // Only the type changes here, and in the next case only the length, one byte short.
  picture.type = 2;
  EXPECT_EQ(tex.CreateTexFromDXT1(picture), 0);
  picture = {reinterpret_cast<const BYTE*>(dds.data()), 1, dds.size() - 1};
  EXPECT_EQ(tex.CreateTexFromDXT1(picture), 0);

  const std::string bmp = datakit::EncodeBmp24(image);
  ASSERT_EQ(tex.CreateTexFromBMP(reinterpret_cast<const BYTE*>(bmp.data()), bmp.size()), 1);
  std::vector<WORD> out(96);
  DecodeTilePixels(0, tex.GetCurFramePtr()->tiles[0], out.data());
  // Channels of 0 or F come through 8 bits a channel unchanged, and the loader supplies the opaque
  // alpha that a 24-bit BMP does not hold.
  EXPECT_EQ(out, image.pixels);
  // 60 bytes cover the 54 bytes of headers but only the first two pixels.
  EXPECT_EQ(tex.CreateTexFromBMP(reinterpret_cast<const BYTE*>(bmp.data()), 60), 0);

  WriteGreyJpeg(install, "data/pic.jpg", 300, 20, 0x80);
  // The file on disk is pic.jpg, so the name must be found regardless of case.
  ASSERT_EQ(tex.CreateTexFromJPG("../data/PIC.jpg"), 1);
  EXPECT_EQ(tex.GetImageWidth(), 300);
  EXPECT_EQ(tex.GetWidth(), 304);
  // The height of 20 goes to 24 here, a multiple of 8, while CreateTex took the same width to a
  // height that is a multiple of 16.
  EXPECT_EQ(tex.GetHeight(), 24);
  EXPECT_EQ(tex.GetCurFramePtr()->tiles.size(), 2u);
  WORD pixel = 0;
  ReadTilePixel(0, tex.GetCurFramePtr()->tiles[0], 0, pixel);
  EXPECT_EQ(pixel & 0xF000, 0xF000);
  // JPEG is lossy, so the red digit may be one off the 8 that 0x80 gives.
  EXPECT_NEAR((pixel >> 8) & 0xF, 8, 1);
  // Starts with valid JPEG markers, so the decoder itself has to fail on what follows.
  install.Write("data/bad.jpg", "\xFF\xD8\xFF\xE0 not a picture");
  EXPECT_EQ(tex.CreateTexFromJPG("../data/bad.jpg"), 0);
  EXPECT_EQ(tex.CreateTexFromJPG("../data/missing.jpg"), 0);
  EXPECT_EQ(tex.GetFrameCount(), 0);
}

}  // namespace
