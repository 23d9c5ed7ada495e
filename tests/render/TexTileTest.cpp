/*
 * Checks the tile helpers on byte sequences small enough to follow by hand, then on tiles encoded
 * from a drawn image. Tiles here only point at byte vectors, so the vector has to stay alive while
 * its tile is decoded. The flags passed with a tile select the decoding: none for plain pixels, or
 * run-length, block and alpha in combination. Damaged input must either be refused or leave clear
 * pixels, and it must not write past the tile.
 */
#include "render/TexTile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Packages.h"

namespace {

// Keeps the low 8 bits of each value, so test data can be written as plain numbers without casts.
std::vector<BYTE> Bytes(std::initializer_list<int> values) {
  std::vector<BYTE> out;
  for (int v : values) out.push_back(static_cast<BYTE>(v));
  return out;
}

std::vector<BYTE> Bytes(const std::string& s) { return std::vector<BYTE>(s.begin(), s.end()); }

// A tile over `data` with the given size (the vector must outlive the tile).
TexTile TileOver(std::vector<BYTE>& data, int w, int h) {
  TexTile tile;
  tile.width = static_cast<WORD>(w);
  tile.height = static_cast<WORD>(h);
  tile.data = data.data();
  tile.dataSize = static_cast<DWORD>(data.size());
  return tile;
}

std::vector<WORD> Decode(BYTE flags, const TexTile& tile, bool* ok = nullptr) {
  // The filler 0xBEEF makes a pixel that the decoder left untouched show up in comparisons; zeros
  // in a result were really written.
  std::vector<WORD> out(static_cast<size_t>(tile.width) * tile.height, 0xBEEF);
  const bool result = DecodeTilePixels(flags, tile, out.data());
  if (ok) *ok = result;
  return out;
}

}  // namespace

// Several rules can fit one size and the first wins: 128 by 16 would also fit the 128 by 128 class
// 1 but gets 6. A size that is small one way can still fail, as 64 by 300 does.
TEST(TexTile, SizeClassFollowsTheFirstMatchingRule) {
  struct Case {
    int w, h, expected;
  } cases[] = {
      {1, 1, 4},     {32, 32, 4},   {33, 32, 3},   {64, 64, 3},   {64, 65, 2},  {64, 256, 2},
      {64, 300, -1}, {65, 16, 6},   {128, 16, 6},  {128, 17, 1},  {128, 128, 1}, {100, 200, 0},
      {129, 16, 5},  {256, 16, 5},  {256, 256, 0}, {257, 1, -1},  {256, 257, -1},
  };
  for (const Case& c : cases) EXPECT_EQ(TexSizeClass(c.w, c.h), c.expected) << c.w << "x" << c.h;
}

// Below 128 sizes go up to a multiple of 8, from there to a multiple of 16: 130 becomes 144, where
// steps of 8 would give 136.
TEST(TexTile, RecordPaddingUsesSixteenFromHalfATile) {
  const std::pair<WORD, WORD> cases[] = {{0, 0}, {1, 8}, {8, 8}, {127, 128}, {128, 128}, {130, 144},
                                         {256, 256}, {300, 304}, {400, 400}, {401, 416}};
  for (auto [size, padded] : cases) EXPECT_EQ(PadRecordSize(size), padded) << size;
}

TEST(TexTile, Rle16DecodesRunsLiteralsAndEmptyLiterals) {
  // 3 x 0x1234, an empty literal, 2 literal pixels, a zero-length run that still eats its unit.
  const auto in = Bytes({3, 0x34, 0x12, 128, 130, 1, 0, 2, 0, 0, 9, 9});
  std::vector<BYTE> out(16);
  // The result counts bytes: 3 + 0 + 2 + 0 pixels of 2 bytes are 10, less than the 16 available.
  ASSERT_EQ(DecodeRle16(out.data(), out.size(), in.data(), in.size(), 2), 10u);
  const std::vector<WORD> pixels(reinterpret_cast<WORD*>(out.data()), reinterpret_cast<WORD*>(out.data()) + 5);
  EXPECT_EQ(pixels, (std::vector<WORD>{0x1234, 0x1234, 0x1234, 1, 2}));
}

TEST(TexTile, Rle16RefusesOverflowAndCutRuns) {
  std::vector<BYTE> out(4);
  // Three pixels need 6 bytes and the output has 4. The run is refused as a whole, with a result
  // of 0, and not shortened.
  const auto tooMany = Bytes({3, 1, 0});
  EXPECT_EQ(DecodeRle16(out.data(), out.size(), tooMany.data(), tooMany.size(), 2), 0u);
  const auto cutLiteral = Bytes({131, 1, 0, 2});
  EXPECT_EQ(DecodeRle16(out.data(), 64, cutLiteral.data(), cutLiteral.size(), 2), 0u);
  // The run's pixel needs two bytes and only one is left.
  const auto cutRun = Bytes({2, 1});
  EXPECT_EQ(DecodeRle16(out.data(), out.size(), cutRun.data(), cutRun.size(), 2), 0u);
}

TEST(TexTile, ByteRleStopsAtTheEndOfEitherSide) {
  std::vector<BYTE> out(6, 0xAA);
  // Unlike the 16-bit form, 128 is a run here and not an empty literal. Its 128 fives are cut to
  // the 2 bytes still free, after two sevens and the literals 8 and 9.
  const auto in = Bytes({2, 7, 130, 8, 9, 128, 5});
  EXPECT_EQ(DecodeByteRle(out.data(), out.size(), in.data(), in.size()), 6u);
  EXPECT_EQ(out, Bytes({7, 7, 8, 9, 5, 5}));
  // 133 announces 5 literal bytes but 2 follow, so those 2 are copied and counted. The 16-bit
  // decoder would return 0 instead.
  const auto cut = Bytes({133, 1, 2});
  std::vector<BYTE> small(8, 0);
  EXPECT_EQ(DecodeByteRle(small.data(), small.size(), cut.data(), cut.size()), 2u);
}

TEST(TexTile, BlocksDecodeToTheRoundedPalette) {
  // c0 = (r 15, g 0, b 6), c1 = (r 0, g 15, b 3); rows pick palette entries 0..3.
  auto block = Bytes({0x63, 0x0F, 0xF0, 0xE4, 0x00, 0x55, 0xFF});
  // The first three bytes hold blue, green and red, with c0 in the high nibble and c1 in the low
  // one: 0x63 is blue 6 and 3. Each later byte is a row, two bits a pixel from the low end, so
  // 0xE4 (11 10 01 00) picks entries 0, 1, 2, 3.
  TexTile tile = TileOver(block, 4, 4);
  const std::vector<WORD> out = Decode(TEXF_BLOCK, tile);
  // one third steps, rounded on 16-scaled components: 2/3*15 = 10, 1/3*15 = 5, (12+3)/3 = 5, (6+6)/3 = 4
  const WORD c0 = 0xFF06, c1 = 0xF0F3, c2 = 0xFA55, c3 = 0xF5A4;
  EXPECT_EQ(out[0], c0);
  EXPECT_EQ(out[1], c1);
  EXPECT_EQ(out[2], c2);
  EXPECT_EQ(out[3], c3);
  for (int x = 0; x < 4; ++x) {
    EXPECT_EQ(out[4 + x], c0);
    EXPECT_EQ(out[8 + x], c1);
    EXPECT_EQ(out[12 + x], c3);
  }
}

TEST(TexTile, KitEncodingsRoundTripThroughTheDecoders) {
  const datakit::KitImage image = datakit::DrawChecker(16, 8, 2, 0xF123, 0x7ABC);
  std::vector<WORD> pixels = image.pixels;

  auto plain = Bytes(std::string(reinterpret_cast<const char*>(pixels.data()), pixels.size() * 2));
  EXPECT_EQ(Decode(0, TileOver(plain, 16, 8)), pixels);

  auto rle = Bytes(datakit::EncodeRle16(pixels.data(), pixels.size()));
  bool ok = false;
  EXPECT_EQ(Decode(TEXF_RLE, TileOver(rle, 16, 8), &ok), pixels);
  EXPECT_TRUE(ok);

  // Two colours a block are kept exactly (alpha forced to 15 by the block coding).
  std::vector<WORD> opaque = pixels;
  // Block coding turns 0x7ABC into 0xFABC, so the expected pixels need the same change.
  for (WORD& p : opaque) p |= 0xF000;
  auto blocks = Bytes(datakit::EncodeBlocks(image, 0, 0, 16, 8));
  // Eight blocks of 7 bytes make 56.
  EXPECT_EQ(blocks.size(), 16u * 8 * 7 / 16);
  EXPECT_EQ(Decode(TEXF_BLOCK, TileOver(blocks, 16, 8)), opaque);
  auto packed = Bytes(datakit::EncodeByteRle(datakit::EncodeBlocks(image, 0, 0, 16, 8)));
  EXPECT_EQ(Decode(TEXF_BLOCK | TEXF_RLE, TileOver(packed, 16, 8)), opaque);

  // The alpha block brings back the alpha nibbles.
  auto alpha = Bytes(datakit::EncodeAlphaBlock(image, 0, 0, 16, 8));
  // Reuses the colour blocks from above; the alpha block alone must bring 0xFABC back to 0x7ABC.
  TexTile withAlpha = TileOver(blocks, 16, 8);
  withAlpha.alpha = alpha.data();
  withAlpha.alphaSize = static_cast<DWORD>(alpha.size());
  EXPECT_EQ(Decode(TEXF_BLOCK | TEXF_ALPHA, withAlpha), pixels);
}

TEST(TexTile, DamagedTileDataStaysInsideTheTile) {
  // Run-length data for more pixels than the tile has is refused.
  auto overlong = Bytes({100, 1, 0});
  // Starts as true so that the false below must come from the decoder.
  bool ok = true;
  Decode(TEXF_RLE, TileOver(overlong, 4, 4), &ok);
  EXPECT_FALSE(ok);
  // Short run-length data is not a fault: the rest of the tile is clear.
  auto shortRle = Bytes({2, 0xFF, 0xFF});
  const auto partial = Decode(TEXF_RLE, TileOver(shortRle, 2, 2), &ok);
  EXPECT_TRUE(ok);
  EXPECT_EQ(partial, (std::vector<WORD>{0xFFFF, 0xFFFF, 0, 0}));
  // Half a block decodes nothing; plain data shorter than the tile fills what it has.
  auto halfBlock = Bytes({1, 2, 3});
  EXPECT_EQ(Decode(TEXF_BLOCK, TileOver(halfBlock, 4, 4)), std::vector<WORD>(16, 0));
  auto shortPlain = Bytes({1, 0, 2});
  // The third byte is only half a pixel, so the second pixel stays clear.
  EXPECT_EQ(Decode(0, TileOver(shortPlain, 2, 1)), (std::vector<WORD>{1, 0}));
  // An alpha block for more pairs than pixels stops at the last pixel.
  std::vector<WORD> three(3, 0xFFFF);
  // 120 pairs would cover 240 pixels, but there are 3. Level 0 clears the top nibble and leaves
  // the colour alone.
  const auto alpha = Bytes({120, 0x00});
  ApplyAlphaBlock(three.data(), three.size(), alpha.data(), alpha.size());
  EXPECT_EQ(three, std::vector<WORD>(3, 0x0FFF));
}

// Exact means that the stored data describes as many pixels as the tile has: 8 plain bytes are 4
// pixels, a run of 4 is 4, and one 7-byte block is 16.
TEST(TexTile, ExactnessCheckCountsPixelsOfEachEncoding) {
  auto plain = Bytes(std::string(8, '\1'));
  EXPECT_TRUE(TileDataIsExact(0, TileOver(plain, 2, 2)));
  EXPECT_FALSE(TileDataIsExact(0, TileOver(plain, 2, 3)));
  auto rle = Bytes({4, 1, 0});
  EXPECT_TRUE(TileDataIsExact(TEXF_RLE, TileOver(rle, 2, 2)));
  EXPECT_FALSE(TileDataIsExact(TEXF_RLE, TileOver(rle, 3, 2)));
  auto block = Bytes(std::string(7, '\0'));
  EXPECT_TRUE(TileDataIsExact(TEXF_BLOCK, TileOver(block, 4, 4)));
  EXPECT_FALSE(TileDataIsExact(TEXF_BLOCK, TileOver(block, 8, 4)));
}

TEST(TexTile, PixelReadsWalkRunsWithoutDecoding) {
  // Three transparent pixels, then one opaque literal.
  auto rle = Bytes({3, 0x00, 0x00, 129, 0x34, 0xF2});
  const TexTile tile = TileOver(rle, 2, 2);
  WORD pixel = 0xAAAA;
  // Pixel 2 is the last of the run and pixel 3 the first literal, so the two reads test both sides
  // of the boundary.
  ASSERT_TRUE(ReadTilePixel(TEXF_RLE, tile, 2, pixel));
  EXPECT_EQ(pixel, 0x0000);
  ASSERT_TRUE(ReadTilePixel(TEXF_RLE, tile, 3, pixel));
  EXPECT_EQ(pixel, 0xF234);
  EXPECT_FALSE(ReadTilePixel(TEXF_RLE, tile, 4, pixel));
  auto cut = Bytes({1, 0});
  EXPECT_FALSE(ReadTilePixel(TEXF_RLE, TileOver(cut, 2, 2), 0, pixel));
  auto plain = Bytes({1, 2, 3, 4});
  ASSERT_TRUE(ReadTilePixel(0, TileOver(plain, 2, 1), 1, pixel));
  EXPECT_EQ(pixel, 0x0403);
  // The tile claims 4 pixels but its 4 bytes hold 2, so the stored size must limit the read as
  // well as the dimensions.
  EXPECT_FALSE(ReadTilePixel(0, TileOver(plain, 2, 2), 2, pixel));  // past the stored data
  EXPECT_FALSE(ReadTilePixel(TEXF_BLOCK, TileOver(plain, 2, 1), 0, pixel));
}
