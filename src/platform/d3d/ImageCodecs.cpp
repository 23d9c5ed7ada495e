/*
 * Turns BMP, JPEG or PNG bytes into top-down 32-bit ARGB pixels, and writes such pixels back out
 * as a 24-bit BMP. DecodeImage clears the result and tries the three decoders in turn; each one
 * first tests the leading bytes, so a file of another kind is turned away before anything is
 * written. Sizes are checked before pixel memory is allocated.
 */
#include "platform/d3d/ImageCodecs.h"

#include <png.h>

#include <cstring>

#include "platform/Jpeg.h"

namespace platform::d3d {
namespace {

// The top byte is widened before the shift, since a value of 0x80 or more shifted by 24 would not
// fit a signed int.
std::uint32_t Le32(const std::uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (std::uint32_t(p[3]) << 24); }
std::uint16_t Le16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

void Put32(std::uint8_t* p, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// Takes 64-bit values so that unsigned sizes from a file reach the test without wrapping to
// negative.
bool SizeOk(std::int64_t width, std::int64_t height) {
  return width >= 1 && height >= 1 && width <= kMaxImageSide && height <= kMaxImageSide;
}

bool DecodeBmp(const std::uint8_t* data, std::size_t size, DecodedImage* image) {
  constexpr std::size_t kFileHeader = 14;
  if (size < kFileHeader + 40 || data[0] != 'B' || data[1] != 'M') return false;
  const std::uint8_t* info = data + kFileHeader;
  const std::uint32_t infoSize = Le32(info);
  // Compares with what is left after the file header instead of adding to `infoSize`, so a huge
  // value cannot wrap round.
  if (infoSize < 40 || infoSize > size - kFileHeader) return false;
  const std::int64_t width = static_cast<std::int32_t>(Le32(info + 4));
  const std::int64_t rawHeight = static_cast<std::int32_t>(Le32(info + 8));
  const int bits = Le16(info + 14);
  const std::uint32_t compression = Le32(info + 16);
  const bool topDown = rawHeight < 0;
  // A negative height marks rows stored from the top. Negating in 64 bits is sound even for the
  // smallest 32-bit value.
  const std::int64_t height = topDown ? -rawHeight : rawHeight;
  if (!SizeOk(width, height) || compression != 0 || (bits != 8 && bits != 24 && bits != 32)) return false;

  std::vector<std::uint32_t> palette;
  if (bits == 8) {
    std::uint32_t colours = Le32(info + 32);
    // A count of 0 means the full 256 entries, and a larger count is cut to 256 because an index
    // is one byte.
    if (colours == 0 || colours > 256) colours = 256;
    const std::size_t at = kFileHeader + infoSize;
    if (at + std::size_t(colours) * 4 > size) return false;
    for (std::uint32_t i = 0; i < colours; ++i) palette.push_back(0xFF000000u | (Le32(data + at + i * 4) & 0xFFFFFF));
  }
  // Rows are padded to 4 bytes: 3 pixels of 24 bits are 72 bits, (72 + 31) / 32 = 3 words, so 12
  // bytes.
  const std::uint64_t stride = ((std::uint64_t(width) * bits + 31) / 32) * 4;
  const std::uint64_t offset = Le32(data + 10);
  // The offset is tested first; otherwise `size - offset` would wrap and let the rows run past the
  // data.
  if (offset > size || stride * height > size - offset) return false;

  image->width = static_cast<int>(width);
  image->height = static_cast<int>(height);
  image->hasAlpha = false;
  image->fileFormat = D3DXIFF_BMP;
  image->pixels.resize(std::size_t(width) * height);
  for (std::int64_t y = 0; y < height; ++y) {
    const std::uint8_t* row = data + offset + stride * (topDown ? y : height - 1 - y);
    std::uint32_t* out = image->pixels.data() + y * width;
    for (std::int64_t x = 0; x < width; ++x) {
      if (bits == 8) {
        const std::uint8_t index = row[x];
        // A palette may hold fewer than 256 colours, so each index is checked. Failing here leaves
        // the image partly filled, and callers must ignore it when the result is false.
        if (index >= palette.size()) return false;
        out[x] = palette[index];
      } else {
        const std::uint8_t* p = row + x * (bits / 8);
        // Bytes are stored blue, green, red. The fourth byte of a 32-bit pixel is skipped and the
        // result is opaque, in line with `hasAlpha` being false.
        out[x] = 0xFF000000u | (p[2] << 16) | (p[1] << 8) | p[0];
      }
    }
  }
  return true;
}

// The platform JPEG decoder gives BGR rows; a damaged stream (warnings included) fails there.
bool DecodeJpeg(const std::uint8_t* data, std::size_t size, DecodedImage* image) {
  if (size < 4 || data[0] != 0xFF || data[1] != 0xD8) return false;
  JpegProperties jpeg;
  // The first of two reads fetches the dimensions, which must be accepted before the buffer for
  // the second read is sized from them.
  if (platform::JpegReadMemory(data, size, &jpeg, JPEG_READ_PARAMS) != JPEG_OK ||
      !SizeOk(jpeg.jpegWidth, jpeg.jpegHeight)) {
    return false;
  }
  std::vector<std::uint8_t> bgr(std::size_t(jpeg.jpegWidth) * jpeg.jpegHeight * 3);
  jpeg.dibBytes = bgr.data();
  jpeg.dibWidth = jpeg.jpegWidth;
  jpeg.dibHeight = jpeg.jpegHeight;
  jpeg.dibChannels = 3;
  jpeg.dibColor = JPEG_COLOR_BGR;
  if (platform::JpegReadMemory(data, size, &jpeg, JPEG_READ_WHOLE) != JPEG_OK) return false;
  image->hasAlpha = false;
  image->fileFormat = D3DXIFF_JPG;
  image->width = jpeg.jpegWidth;
  image->height = jpeg.jpegHeight;
  image->pixels.resize(std::size_t(image->width) * image->height);
  for (std::size_t i = 0; i < image->pixels.size(); ++i) {
    const std::uint8_t* p = bgr.data() + i * 3;
    image->pixels[i] = 0xFF000000u | (p[2] << 16) | (p[1] << 8) | p[0];
  }
  return true;
}

bool DecodePng(const std::uint8_t* data, std::size_t size, DecodedImage* image) {
  static const std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  if (size < 8 || std::memcmp(data, kSignature, 8) != 0) return false;
  png_image png;
  std::memset(&png, 0, sizeof(png));
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&png, data, size)) return false;
  if (!SizeOk(png.width, png.height)) {
    png_image_free(&png);
    return false;
  }
  // Read now, because `png.format` is overwritten below with the wanted output format.
  image->hasAlpha = (png.format & PNG_FORMAT_FLAG_ALPHA) != 0;
  image->fileFormat = D3DXIFF_PNG;
  image->width = static_cast<int>(png.width);
  image->height = static_cast<int>(png.height);
  png.format = PNG_FORMAT_BGRA;  // little-endian A8R8G8B8
  image->pixels.resize(std::size_t(png.width) * png.height);
  // A row stride of 0 means tightly packed rows, which matches the buffer. No background colour is
  // needed since the output keeps its alpha.
  if (!png_image_finish_read(&png, nullptr, image->pixels.data(), 0, nullptr)) {
    png_image_free(&png);
    return false;
  }
  return true;
}

}  // namespace

bool DecodeImage(const std::uint8_t* data, std::size_t size, DecodedImage* image) {
  if (!data || !image) return false;
  *image = DecodedImage{};
  return DecodeBmp(data, size, image) || DecodeJpeg(data, size, image) || DecodePng(data, size, image);
}

std::vector<std::uint8_t> EncodeBmp(const std::uint32_t* pixels, int width, int height) {
  // Rounds up to a multiple of 4: a width of 5 gives 15 bytes, and (15 + 3) & ~3 = 16.
  const std::size_t stride = (std::size_t(width) * 3 + 3) & ~std::size_t(3);
  const std::size_t imageBytes = stride * height;
  // Zero-filled, so row padding and the header fields not set below are already 0.
  std::vector<std::uint8_t> file(54 + imageBytes, 0);
  file[0] = 'B';
  file[1] = 'M';
  Put32(&file[2], static_cast<std::uint32_t>(file.size()));
  // Pixels start after the 14-byte file header and the 40-byte info header.
  Put32(&file[10], 54);
  Put32(&file[14], 40);
  Put32(&file[18], static_cast<std::uint32_t>(width));
  Put32(&file[22], static_cast<std::uint32_t>(height));
  file[26] = 1;   // planes
  file[28] = 24;  // bits per pixel
  Put32(&file[34], static_cast<std::uint32_t>(imageBytes));
  for (int y = 0; y < height; ++y) {
    // The positive height in the header means bottom-up rows, so image row 0 goes last in the
    // file.
    std::uint8_t* row = file.data() + 54 + stride * (height - 1 - y);
    for (int x = 0; x < width; ++x) {
      const std::uint32_t p = pixels[std::size_t(y) * width + x];
      row[x * 3] = static_cast<std::uint8_t>(p);
      row[x * 3 + 1] = static_cast<std::uint8_t>(p >> 8);
      row[x * 3 + 2] = static_cast<std::uint8_t>(p >> 16);
    }
  }
  return file;
}

}  // namespace platform::d3d
