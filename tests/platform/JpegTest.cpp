/*
 * Encodes a small two-colour picture, then decodes it from a file through JpegRead and from memory
 * through JpegReadMemory. Both work on a JpegProperties: a JPEG_READ_PARAMS call fills in the
 * image's size and colour, and a JPEG_READ_WHOLE call writes pixels into the buffer the caller has
 * described there. The remaining checks cover refused arguments, a missing file and damaged data.
 */
#include "platform/Jpeg.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "ImageFiles.h"
#include "support/TempDir.h"

namespace {

// 16 x 8: the left half pure red, the right half pure blue.
std::vector<std::uint8_t> RedBlueJpeg() {
  std::vector<std::uint32_t> pixels(16 * 8);
  // i % 16 is the column. The pixels are 0xAARRGGBB, so the first value is opaque red and the
  // second opaque blue.
  for (int i = 0; i < 16 * 8; ++i) pixels[i] = (i % 16) < 8 ? 0xFFFF0000u : 0xFF0000FFu;
  return datakit::EncodeJpeg(pixels, 16, 8);
}

std::string AsText(const std::vector<std::uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

class JpegTest : public ::testing::Test {
 protected:
  void SetUp() override {
    JpegInit(&jpeg_);
    path_ = install_.Write("red-blue.jpg", AsText(RedBlueJpeg())).string();
    // Only a pointer is stored, so the string is kept in the member path_ for as long as jpeg_ may
    // read it.
    jpeg_.jpegFile = path_.c_str();
  }
  void TearDown() override { JpegFree(&jpeg_); }

  // Describes a buffer for the full 16 x 8 image; three channels take 384 bytes. assign may move
  // the storage, so dibBytes is set after it, and the buffer must not grow before the read.
  void AskWhole(std::vector<BYTE>& buffer, int channels) {
    buffer.assign(16 * 8 * channels, 0);
    jpeg_.dibBytes = buffer.data();
    jpeg_.dibWidth = 16;
    jpeg_.dibHeight = 8;
    jpeg_.dibChannels = channels;
  }

  TempInstall install_;
  std::string path_;
  JpegProperties jpeg_;
};

TEST_F(JpegTest, ReadsTheHeaderThenTheWholeImageAsBgrOrGrey) {
  ASSERT_EQ(JpegRead(&jpeg_, JPEG_READ_PARAMS), JPEG_OK);
  EXPECT_EQ(jpeg_.jpegWidth, 16);
  EXPECT_EQ(jpeg_.jpegHeight, 8);
  EXPECT_EQ(jpeg_.jpegChannels, 3);
  EXPECT_EQ(jpeg_.jpegColor, JPEG_COLOR_YCBCR);

  std::vector<BYTE> bgr;
  AskWhole(bgr, 3);
  ASSERT_EQ(JpegRead(&jpeg_, JPEG_READ_WHOLE), JPEG_OK);
  // Rows follow each other without padding, so this is byte 150. Within a pixel, byte 0 is blue
  // and byte 2 is red. JPEG is lossy, hence the tolerance of 8 and columns well away from the
  // colour edge at 8.
  const BYTE* red = &bgr[(3 * 16 + 2) * 3];    // row 3, column 2
  const BYTE* blue = &bgr[(3 * 16 + 13) * 3];  // row 3, column 13
  EXPECT_NEAR(red[0], 0, 8);
  EXPECT_NEAR(red[2], 255, 8);
  EXPECT_NEAR(blue[0], 255, 8);
  EXPECT_NEAR(blue[2], 0, 8);

  std::vector<BYTE> grey;
  AskWhole(grey, 1);
  ASSERT_EQ(JpegRead(&jpeg_, JPEG_READ_WHOLE), JPEG_OK);
  // The usual luma weights give pure red about 76 and pure blue about 29.
  EXPECT_GT(grey[3 * 16 + 2], grey[3 * 16 + 13]);  // red is the lighter of the two
}

TEST_F(JpegTest, BadRequestsAndDamagedFilesAreErrors) {
  std::vector<BYTE> buffer;
  AskWhole(buffer, 3);
  jpeg_.dibWidth = 15;  // not the image's size
  EXPECT_EQ(JpegRead(&jpeg_, JPEG_READ_WHOLE), JPEG_ERR_ARGS);
  AskWhole(buffer, 4);
  EXPECT_EQ(JpegRead(&jpeg_, JPEG_READ_WHOLE), JPEG_ERR_ARGS);
  jpeg_.dibBytes = nullptr;
  EXPECT_EQ(JpegRead(&jpeg_, JPEG_READ_WHOLE), JPEG_ERR_ARGS);
  EXPECT_EQ(JpegRead(nullptr, JPEG_READ_PARAMS), JPEG_ERR_ARGS);

  const std::string missing = (install_.Root() / "none.jpg").string();
  jpeg_.jpegFile = missing.c_str();
  EXPECT_EQ(JpegRead(&jpeg_, JPEG_READ_PARAMS), JPEG_ERR_OPEN);

  // A cut-off stream only makes the library warn and pad with grey; it is still refused.
  const std::string whole = AsText(RedBlueJpeg());
  // Two thirds of the stream keeps the header, so the damage only shows when the whole image is
  // read.
  const std::string cut = install_.Write("cut.jpg", whole.substr(0, whole.size() * 2 / 3)).string();
  // Starts with the JPEG start marker but has no header after it, so reading the parameters
  // already fails.
  const std::string junk = install_.Write("junk.jpg", "\xFF\xD8 not a picture").string();
  for (const std::string& path : {cut, junk}) {
    jpeg_.jpegFile = path.c_str();
    AskWhole(buffer, 3);
    EXPECT_EQ(JpegRead(&jpeg_, path == cut ? JPEG_READ_WHOLE : JPEG_READ_PARAMS), JPEG_ERR_DATA) << path;
  }
}

TEST(JpegMemory, DecodesLikeTheFileReaderAndRefusesACutStream) {
  const std::vector<std::uint8_t> data = RedBlueJpeg();
  JpegProperties jpeg;
  ASSERT_EQ(platform::JpegReadMemory(data.data(), data.size(), &jpeg, JPEG_READ_PARAMS), JPEG_OK);
  EXPECT_EQ(jpeg.jpegWidth, 16);
  std::vector<BYTE> bgr(16 * 8 * 3);
  jpeg.dibBytes = bgr.data();
  jpeg.dibWidth = 16;
  jpeg.dibHeight = 8;
  EXPECT_EQ(platform::JpegReadMemory(data.data(), data.size(), &jpeg, JPEG_READ_WHOLE), JPEG_OK);
  EXPECT_NEAR(bgr[2], 255, 8);  // the first pixel is red
  // Half of the data must give an error, not a partly filled picture reported as good.
  EXPECT_EQ(platform::JpegReadMemory(data.data(), data.size() / 2, &jpeg, JPEG_READ_WHOLE), JPEG_ERR_DATA);
  EXPECT_EQ(platform::JpegReadMemory(nullptr, 10, &jpeg, JPEG_READ_PARAMS), JPEG_ERR_ARGS);
}

}  // namespace
