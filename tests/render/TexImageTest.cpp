/*
 * Turns small pictures built or patched in memory into DDS and BMP bytes, decodes them and
 * compares the 16-bit pixels with the source. Both refusal tests first decode the unpatched
 * picture, so a later refusal comes from the patch and not from a bad starting file. Patches go
 * straight to header offsets, which makes the file layouts part of the tests. The dithering test
 * works on raw rows of three-byte pixels instead.
 */
#include "render/TexImage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Packages.h"
#include "support/WireBytes.h"

namespace {

using wirebytes::PutU32At;

bool Dxt1(const std::string& s, TexImage16& out) {
  return DecodeDxt1(reinterpret_cast<const BYTE*>(s.data()), s.size(), out);
}
bool Bmp(const std::string& s, TexImage16& out) {
  return DecodeBmp24(reinterpret_cast<const BYTE*>(s.data()), s.size(), out);
}

}  // namespace

TEST(TexImage, Dxt1KeepsTwoColoursAndTransparency) {
  // 6 by 5: blocks cut at the right and bottom edges; one transparent cell.
  datakit::KitImage image = datakit::DrawChecker(6, 5, 2, 0xFF00, 0xF0F0);
  // Pixel (5, 4) lies in the corner block, which has only 2 by 1 pixels inside the picture, so
  // clipping and transparency meet in one block.
  image.At(5, 4) = 0x0000;
  TexImage16 out;
  ASSERT_TRUE(Dxt1(datakit::EncodeDxt1Dds(image), out));
  EXPECT_EQ(out.width, 6);
  EXPECT_EQ(out.height, 5);
  EXPECT_EQ(out.pixels, image.pixels);
}

TEST(TexImage, Dxt1RefusesDamagedOrOversizedPictures) {
  const std::string valid = datakit::EncodeDxt1Dds(datakit::DrawChecker(8, 8, 4, 0xF00F, 0xFFFF));
  TexImage16 out;
  ASSERT_TRUE(Dxt1(valid, out));
  std::string wide = valid;
  // In a DDS file the height is at offset 12 and the width at 16, counted from the four-byte
  // magic.
  PutU32At(wide, 16, 257);
  std::string zero = valid;
  PutU32At(zero, 12, 0);
  std::string tall = valid;
  PutU32At(tall, 12, 12);  // claims a third row of blocks that is not there
  std::string notDxt1 = valid;
  // Bytes 84 to 87 hold the format code, so this turns DXT1 into DXT3.
  notDxt1[87] = '3';
  std::string magic = valid;
  magic[0] = 'X';
  for (const std::string& bad : {wide, zero, tall, notDxt1, magic, valid.substr(0, valid.size() - 1),
                                 valid.substr(0, 100)}) {
    EXPECT_FALSE(Dxt1(bad, out));
  }
  EXPECT_FALSE(DecodeDxt1(nullptr, 200, out));
}

TEST(TexImage, BmpFollowsTheFileHeaderAndComponentOrder) {
  datakit::KitImage image(3, 2);
  image.At(0, 0) = 0xFF00;  // red
  image.At(1, 0) = 0xF0F0;  // green
  image.At(2, 0) = 0xF00F;  // blue
  image.At(0, 1) = 0xF123;
  image.At(1, 1) = 0xF456;
  image.At(2, 1) = 0xF789;
  const std::string bottomUp = datakit::EncodeBmp24(image);
  TexImage16 out;
  ASSERT_TRUE(Bmp(bottomUp, out));
  EXPECT_EQ(out.pixels, image.pixels);

  // Top-down rows (negative height) and pixel data placed after a larger header.
  std::string topDown = bottomUp.substr(0, 54) + std::string(6, '\0');
  // Offset 10 says where the pixels start: 54 bytes of headers plus 6 of filler make 60.
  PutU32At(topDown, 10, 60);
  PutU32At(topDown, 22, static_cast<DWORD>(-2));
  // A row is 9 bytes padded to 12. The bottom-up file stores the lower row first, so its second 12
  // bytes are the top row.
  topDown += bottomUp.substr(54 + 12, 12) + bottomUp.substr(54, 12);
  ASSERT_TRUE(Bmp(topDown, out));
  EXPECT_EQ(out.pixels, image.pixels);
}

TEST(TexImage, BmpRefusesWhatItCannotHold) {
  const std::string valid = datakit::EncodeBmp24(datakit::DrawGradient(4, 4, 0xF000, 0xFFFF));
  TexImage16 out;
  ASSERT_TRUE(Bmp(valid, out));
  std::string wide = valid;
  PutU32At(wide, 18, 257);
  std::string bits = valid;
  bits[28] = 32;
  std::string offset = valid;
  // Added to the 48 pixel bytes in 32 bits, this offset would wrap round to 32 and seem to lie
  // inside the file.
  PutU32At(offset, 10, 0xFFFFFFF0u);
  std::string compressed = valid;
  compressed[30] = 1;
  for (const std::string& bad : {wide, bits, offset, compressed, valid.substr(0, valid.size() - 1),
                                 valid.substr(0, 40), std::string("BM")}) {
    EXPECT_FALSE(Bmp(bad, out));
  }
}

// A component v = 17 * q + r has error 15 * r and goes up a step when that exceeds the column's
// threshold. 250 = 14 * 17 + 12 has error 180: above 0 in column 0, giving 15 (0xF0), but below
// 235 in column 1, giving 14 (0xE0).
TEST(TexImage, DitherRoundsAgainstTheColumnThreshold) {
  struct Case {
    int value, column, expected;
  } cases[] = {
      {255, 0, 0xF0}, {0, 5, 0},  {17, 3, 0x10},  // exact steps stay
      {8, 0, 0x10},   {8, 1, 0},  // error 120: above threshold 0, below 235
      {246, 8, 0xF0}, {250, 0, 0xF0}, {250, 1, 0xE0},  // never past 255
      {100, 4, 0x60},  // 100 = 5*17 + 15: error 225 > 15, so 6*17 = 102, stored 0x60
  };
  for (const Case& c : cases) {
    // The row ends at the tested pixel, whose first component is at column * 3.
    std::vector<BYTE> row(static_cast<size_t>(c.column + 1) * 3, 0);
    row[c.column * 3] = static_cast<BYTE>(c.value);
    DitherTo444(row.data(), c.column + 1, 1);
    EXPECT_EQ(row[c.column * 3], c.expected) << c.value << " at column " << c.column;
  }
}
