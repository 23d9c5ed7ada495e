/*
 * Builds texture records in memory, damages chosen bytes and checks what the parser and the
 * cached-image check make of them. Patches rely on the fixed layout of a one-frame record: 6 bytes
 * of record header, 10 of frame header, then the first tile. A parse either fills the frame set or
 * leaves it empty, with a status that tells damage, rejection and lack of memory apart. Tile
 * pixels are then decoded from the set itself, which shows that its data pointers and flags fit
 * together.
 */
#include "render/TexPackRecord.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Packages.h"
#include "support/WireBytes.h"

using datakit::KitImage;
using datakit::KitTexture;
using datakit::TileEncoding;

namespace {

using wirebytes::PutU32At;

// The offsets -3 and 7 differ in sign and value, so a parser that swapped them or read them as
// unsigned would be noticed.
KitTexture OneFrame(KitImage image, TileEncoding encoding = TileEncoding::Plain, bool alpha = false) {
  KitTexture texture;
  texture.frames.push_back({std::move(image), -3, 7});
  texture.encoding = encoding;
  texture.alphaBlocks = alpha;
  return texture;
}

// The record is often a temporary that is gone after this call. Tests that read tile data
// afterwards therefore depend on the set not pointing into the record.
TexRecordStatus Parse(const std::string& record, TexFrameSet& out, TexParseOptions options = {}) {
  CMemoryRecordSource source(reinterpret_cast<const BYTE*>(record.data()), record.size());
  return ParseTexPackRecord(source, options, out);
}

// Stores the low byte first: 1025 is 0x0401 and becomes 0x01, 0x04. The caller must leave two
// bytes at the offset, since nothing is appended.
void PutU16At(std::string& s, size_t at, unsigned v) {
  s[at] = static_cast<char>(v & 0xFF);
  s[at + 1] = static_cast<char>((v >> 8) & 0xFF);
}

// Offsets in a one-frame record: frame header at 6, first tile at 16.
constexpr size_t kFrameWidth = 6, kFrameAcross = 14, kFirstTile = 16, kFirstTileSize = 18;

}  // namespace

TEST(TexPackRecord, ReadsFramesTilesAndSizes) {
  // 300 pixels do not fit one 256-wide tile, so the frame splits into tiles of 256 and 44.
  KitTexture texture = OneFrame(datakit::DrawGradient(300, 40, 0xF000, 0xFFFF));
  texture.frames.push_back({datakit::DrawChecker(130, 20, 5, 0xF00F, 0x0F00), 1, 2});
  texture.frameDelay = 6;
  TexFrameSet set;
  ASSERT_EQ(Parse(datakit::EncodeTexPackRecord(texture), set), TexRecordStatus::Ok);
  EXPECT_EQ(set.frameCount, 2);
  EXPECT_EQ(set.frameDelay, 6);
  EXPECT_FALSE(set.external);
  ASSERT_EQ(set.frames.size(), 2u);
  const TexFrame& wide = set.frames[0];
  EXPECT_EQ(wide.imageWidth, 300);
  // Padding affects only these two sizes. 300 goes up to 304, a multiple of 16, while 40 is
  // already a multiple of 8.
  EXPECT_EQ(wide.paddedWidth, 304);
  EXPECT_EQ(wide.paddedHeight, 40);
  EXPECT_EQ(wide.offsetX, -3);
  EXPECT_EQ(wide.offsetY, 7);
  EXPECT_EQ(wide.listNumber, -1);
  ASSERT_EQ(wide.tiles.size(), 2u);
  EXPECT_EQ(wide.tiles[0].width, 256);
  EXPECT_EQ(wide.tiles[1].width, 44);
  EXPECT_EQ(wide.tiles[0].sizeClass, 0);
  EXPECT_EQ(wide.tiles[1].sizeClass, 3);
  // Tile data keeps the real size, 44 by 40 pixels of 2 bytes or 3520 bytes, not the padded one.
  EXPECT_EQ(wide.tiles[1].dataSize, 44u * 40 * 2);
  WORD first = 0;
  std::memcpy(&first, wide.tiles[1].data, 2);
  // The second tile starts at image column 256, so its first pixel shows that the tiles were cut
  // in the right place.
  EXPECT_EQ(first, texture.frames[0].image.At(256, 0));
  EXPECT_EQ(set.frames[1].paddedWidth, 144);
  // Counted without padding: 12000 and 2600 pixels of 2 bytes give 29200.
  EXPECT_EQ(set.memSize, (300u * 40 + 130 * 20) * 2);
}

TEST(TexPackRecord, StoredSizesAndAlphaBlocksOfEachEncoding) {
  // The second colour has alpha 7. Block coding alone yields alpha 15, so the block encodings
  // match the image only if their alpha block is applied.
  const KitImage image = datakit::DrawChecker(16, 8, 2, 0xF123, 0x7ABC);
  for (TileEncoding encoding : {TileEncoding::Rle16, TileEncoding::Block, TileEncoding::BlockRle}) {
    const bool alpha = encoding != TileEncoding::Rle16;
    TexFrameSet set;
    ASSERT_EQ(Parse(datakit::EncodeTexPackRecord(OneFrame(image, encoding, alpha)), set), TexRecordStatus::Ok);
    const TexTile& tile = set.frames[0].tiles[0];
    std::vector<WORD> pixels(16 * 8);
    ASSERT_TRUE(DecodeTilePixels(set.flags, tile, pixels.data()));
    if (encoding == TileEncoding::Rle16) {
      EXPECT_EQ(pixels, image.pixels);
    } else {
      EXPECT_NE(tile.alpha, nullptr);
      // The budget figure must include the alpha block as well as the colour data.
      EXPECT_EQ(set.memSize, tile.dataSize + tile.alphaSize);
      EXPECT_EQ(pixels, image.pixels) << static_cast<int>(encoding);
    }
  }
}

TEST(TexPackRecord, FrameCountLimitIs1024) {
  KitTexture texture;
  texture.frames.resize(1024);  // frames of no tiles
  TexFrameSet set;
  std::string record = datakit::EncodeTexPackRecord(texture);
  EXPECT_EQ(Parse(record, set), TexRecordStatus::Ok);
  EXPECT_EQ(set.frames.size(), 1024u);
  PutU16At(record, 2, 1025);
  // Ten bytes are one frame header, so the 1025th frame is really present and the count alone
  // makes the record damaged.
  record.append(10, '\0');
  EXPECT_EQ(Parse(record, set), TexRecordStatus::Damaged);
  // The same set held 1024 frames from the parse before; a failed parse must clear those too.
  EXPECT_TRUE(set.frames.empty());
}

TEST(TexPackRecord, DamagedRecordsAreReportedAndLeaveNothing) {
  const std::string plain = datakit::EncodeTexPackRecord(OneFrame(datakit::DrawGradient(8, 4, 0, 0xFFFF)));
  const std::string rle =
      datakit::EncodeTexPackRecord(OneFrame(datakit::DrawGradient(8, 4, 0, 0xFFFF), TileEncoding::Rle16));
  const std::string block = datakit::EncodeTexPackRecord(
      OneFrame(datakit::DrawChecker(8, 8, 2, 0xF000, 0xFFFF), TileEncoding::Block, true));
  struct Case {
    const char* name;
    std::string record;
  };
  std::vector<Case> cases;
  std::string seventeenAcross = plain;
  seventeenAcross[kFrameAcross] = 17;
  cases.push_back({"17 tiles across", seventeenAcross});
  std::string seventeenDown = plain;
  seventeenDown[kFrameAcross + 1] = 17;
  cases.push_back({"17 tiles down", seventeenDown});
  std::string hugeData = rle;
  // One above the limit of 0x40000. The next case uses the limit itself, which passes that check
  // and must fail because the bytes are not there.
  PutU32At(hugeData, kFirstTileSize, 0x40001);
  cases.push_back({"tile data above 0x40000", hugeData});
  std::string dataPastEnd = rle;
  PutU32At(dataPastEnd, kFirstTileSize, 0x40000);
  cases.push_back({"tile data past the end", dataPastEnd});
  std::string hugeAlpha = block;
  // An 8 by 8 tile has four blocks of 7 bytes, so the alpha size follows the 4-byte data size and
  // 28 bytes of blocks, at offset 50.
  const size_t alphaAt = kFirstTileSize + 4 + 4 * 7;
  PutU32At(hugeAlpha, alphaAt, 0x10001);
  cases.push_back({"alpha above 0x10000", hugeAlpha});
  std::string alphaPastEnd = block;
  PutU32At(alphaPastEnd, alphaAt, 0x10000);
  cases.push_back({"alpha past the end", alphaPastEnd});
  std::string moreFrames = plain;
  PutU16At(moreFrames, 2, 2);
  cases.push_back({"frame count larger than the frames stored", moreFrames});
  // Every cut of a valid record is damaged.
  for (const std::string* whole : {&plain, &rle, &block}) {
    // Length 0 is included, so an empty record must also count as damaged.
    for (size_t length = 0; length < whole->size(); ++length) {
      cases.push_back({"cut record", whole->substr(0, length)});
    }
  }
  for (const Case& c : cases) {
    // A fresh set for each case keeps one result from hiding another.
    TexFrameSet set;
    EXPECT_EQ(Parse(c.record, set), TexRecordStatus::Damaged) << c.name << " (" << c.record.size() << " bytes)";
    EXPECT_TRUE(set.frames.empty());
    EXPECT_EQ(set.memSize, 0u);
  }
}

TEST(TexPackRecord, MemoryLayoutChecksVersionAndSkipsTheFirstAlphaBlock) {
  const KitTexture texture = OneFrame(datakit::DrawChecker(8, 8, 2, 0xF000, 0x8FFF), TileEncoding::Block, true);
  TexParseOptions memory;
  memory.layout = TexRecordLayout::Memory;
  TexFrameSet set;
  EXPECT_EQ(Parse(datakit::EncodeTexPackRecord(texture, 2, true), set, memory), TexRecordStatus::Rejected);
  // The version byte is right but nothing follows. In the memory layout this is a rejection,
  // whereas a cut record in the default layout is reported as damaged.
  EXPECT_EQ(Parse("\x03", set, memory), TexRecordStatus::Rejected);

  std::string record = datakit::EncodeTexPackRecord(texture, 3, true);
  // Put bytes into the ignored first block: they must not become the alpha block.
  const size_t firstAlpha = kFirstTileSize + 4 + 4 * 7;
  // The size and the inserted bytes must agree, or the parser would look for the second alpha
  // block in the wrong place.
  PutU32At(record, firstAlpha, 3);
  record.insert(firstAlpha + 4, "\x01\x00\x00", 3);
  ASSERT_EQ(Parse(record, set, memory), TexRecordStatus::Ok);
  std::vector<WORD> pixels(64);
  DecodeTilePixels(set.flags, set.frames[0].tiles[0], pixels.data());
  // The second colour has alpha 8, so the comparison fails if the ignored block is applied or the
  // real one is lost.
  EXPECT_EQ(pixels, texture.frames[0].image.pixels);
}

// A tile stores its width less one, which is why the byte 4 stands for 5 pixels.
TEST(TexPackRecord, StrictParsingRejectsTilesOfTheWrongPixelCount) {
  std::string record =
      datakit::EncodeTexPackRecord(OneFrame(datakit::DrawGradient(4, 4, 0, 0xFFFF), TileEncoding::Rle16));
  // Claim a 5-pixel-wide tile: the run-length data describes 16 pixels, not 20.
  record[kFirstTile] = 4;
  TexFrameSet set;
  // Without the strict option a tile with too few pixels is still accepted; only the strict parse
  // compares the 16 pixels described with the 20 claimed.
  EXPECT_EQ(Parse(record, set), TexRecordStatus::Ok);
  TexParseOptions strict;
  strict.strict = true;
  EXPECT_EQ(Parse(record, set, strict), TexRecordStatus::Damaged);
}

namespace {

// Keeps the handed-out memory alive after the set is released. It is global because the allocator
// function receives nothing but a size.
std::vector<std::vector<BYTE>> g_blocks;
void* TestAllocator(size_t size) {
  g_blocks.emplace_back(size);
  return g_blocks.back().data();
}
void* FailingAllocator(size_t) { return nullptr; }

}  // namespace

TEST(TexPackRecord, AllocatorOwnsTileDataOfExternalSets) {
  const std::string record =
      datakit::EncodeTexPackRecord(OneFrame(datakit::DrawGradient(8, 4, 0, 0xFFFF), TileEncoding::Plain));
  g_blocks.clear();
  g_blocks.reserve(8);
  TexParseOptions options;
  options.allocator = TestAllocator;
  TexFrameSet set;
  ASSERT_EQ(Parse(record, set, options), TexRecordStatus::Ok);
  EXPECT_TRUE(set.external);
  // One tile takes one allocation, so the frame list and other bookkeeping do not go through the
  // allocator.
  ASSERT_EQ(g_blocks.size(), 1u);
  EXPECT_EQ(set.frames[0].tiles[0].data, g_blocks[0].data());
  set.Release();  // must not free the allocator's memory
  // The set is reused after its release, and a refused allocation must be told apart from damaged
  // data.
  options.allocator = FailingAllocator;
  EXPECT_EQ(Parse(record, set, options), TexRecordStatus::OutOfMemory);
}

// The limits here are tighter than in the parser tests: 513 frames or 9 tiles across are refused,
// where those tests use 1025 and 17. Three valid records come first, one each for block,
// run-length and plain tiles, as bases for the damage.
TEST(TexPackRecord, CachedImageChecks) {
  const KitImage image = datakit::DrawChecker(8, 8, 2, 0xF000, 0xFFFF);
  KitTexture texture = OneFrame(image, TileEncoding::Block, true);
  texture.extraFlags = TEXF_INMEMORY;
  const std::string valid = datakit::EncodeTexPackRecord(texture, 3, true);
  const auto check = [](const std::string& s) {
    return IsValidCachedImage(reinterpret_cast<const BYTE*>(s.data()), s.size());
  };
  ASSERT_TRUE(check(valid));
  KitTexture rle = OneFrame(image, TileEncoding::Rle16);
  rle.extraFlags = TEXF_NOUPLOAD;
  ASSERT_TRUE(check(datakit::EncodeTexPackRecord(rle, 3)));
  KitTexture plain = OneFrame(datakit::DrawGradient(3, 3, 0, 0xFFFF));
  plain.extraFlags = TEXF_INMEMORY;
  const std::string plainRecord = datakit::EncodeTexPackRecord(plain, 3);
  ASSERT_TRUE(check(plainRecord));

  struct Case {
    const char* name;
    std::string record;
  };
  std::vector<Case> cases;
  // Works on a copy of the base, so patches do not add up from case to case. The size is in bytes
  // and must be 1, 2 or 4; with another value the record would stay valid and its case would fail.
  const auto patched = [&](const char* name, size_t at, int size, DWORD value, const std::string& base) {
    std::string s = base;
    if (size == 1) s[at] = static_cast<char>(value);
    if (size == 2) PutU16At(s, at, value);
    if (size == 4) PutU32At(s, at, value);
    cases.push_back({name, s});
  };
  patched("version 2", 0, 1, 2, valid);
  patched("no in-memory or no-upload flag", 1, 1, 0x60, valid);
  patched("no frames", 2, 2, 0, valid);
  patched("513 frames", 2, 2, 513, valid);
  patched("513 ticks a frame", 4, 2, 513, valid);
  patched("width 2049", kFrameWidth, 2, 2049, valid);
  patched("height 0", kFrameWidth + 2, 2, 0, valid);
  // The cast keeps the low 16 bits, 0xFBFF, which read back as a signed value is -1025.
  patched("x -1025", kFrameWidth + 4, 2, static_cast<WORD>(-1025), valid);
  patched("9 tiles across", kFrameAcross, 1, 9, valid);
  patched("0 tiles down", kFrameAcross + 1, 1, 0, valid);
  // 64 pixels * 7 / 16 is 28 bytes, so 27 is one short.
  patched("block size not 7/16 of the pixels", kFirstTileSize, 4, 27, valid);
  patched("tile of 5 by 8 pixels (no whole 7/16)", kFirstTile, 1, 4, valid);
  patched("first alpha block over 64 KiB", kFirstTileSize + 4 + 28, 4, 0x10001, valid);
  // The first alpha block is empty. Past both 4-byte alpha sizes, this offset is the first count
  // inside the second block.
  patched("alpha for fewer pixels", kFirstTileSize + 4 + 28 + 4 + 4, 1, 2, valid);
  cases.push_back({"one alpha block a tile", datakit::EncodeTexPackRecord(texture, 3, false)});
  cases.push_back({"shorter than 16 bytes", valid.substr(0, 15)});
  cases.push_back({"cut inside the tile", valid.substr(0, valid.size() - 1)});
  cases.push_back({"plain tile cut", plainRecord.substr(0, plainRecord.size() - 1)});
  std::string wrongRle = datakit::EncodeTexPackRecord(rle, 3);
  // The first byte after the tile's size is a run-length count. One more makes the data disagree
  // with the tile's 64 pixels.
  wrongRle[kFirstTileSize + 4] = static_cast<char>(wrongRle[kFirstTileSize + 4] + 1);
  cases.push_back({"run-length pixels do not match", wrongRle});
  for (const Case& c : cases) EXPECT_FALSE(check(c.record)) << c.name;
  EXPECT_FALSE(IsValidCachedImage(nullptr, 100));
}
