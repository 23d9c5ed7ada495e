/*
 * Encodes pixel arrays into complete JPEG and PNG files in memory, through libjpeg and libpng's
 * simplified interface. The two functions share no state, and both read width * height words
 * without checking the vector's size, so the caller must pass a full picture. A PNG failure comes
 * back as an empty vector, while libjpeg's standard error handler ends the process.
 */
#include "ImageFiles.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <jpeglib.h>
#include <png.h>

namespace datakit {

std::vector<std::uint8_t> EncodeJpeg(const std::vector<std::uint32_t>& pixels, int width, int height) {
  jpeg_compress_struct info;
  jpeg_error_mgr error;
  info.err = jpeg_std_error(&error);
  jpeg_create_compress(&info);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  // With a null buffer libjpeg allocates the output itself with malloc, hence the free once the
  // bytes are copied.
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = static_cast<JDIMENSION>(width);
  info.image_height = static_cast<JDIMENSION>(height);
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, 100, TRUE);
  // Must follow jpeg_set_defaults, which would set the luma factors back to 2.
  info.comp_info[0].h_samp_factor = info.comp_info[0].v_samp_factor = 1;
  jpeg_start_compress(&info, TRUE);
  std::vector<JSAMPLE> row(static_cast<std::size_t>(width) * 3);
  while (info.next_scanline < info.image_height) {
    for (int x = 0; x < width; ++x) {
      const std::uint32_t p = pixels[static_cast<std::size_t>(info.next_scanline) * width + x];
      row[x * 3] = static_cast<JSAMPLE>(p >> 16);
      row[x * 3 + 1] = static_cast<JSAMPLE>(p >> 8);
      row[x * 3 + 2] = static_cast<JSAMPLE>(p);
    }
    JSAMPROW rows[1] = {row.data()};
    jpeg_write_scanlines(&info, rows, 1);
  }
  jpeg_finish_compress(&info);
  std::vector<std::uint8_t> out(buffer, buffer + size);
  jpeg_destroy_compress(&info);
  std::free(buffer);
  return out;
}

std::vector<std::uint8_t> EncodePng(const std::vector<std::uint32_t>& pixels, int width, int height) {
  png_image image;
  std::memset(&image, 0, sizeof(image));
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = PNG_FORMAT_BGRA;  // A8R8G8B8 words in little-endian memory
  png_alloc_size_t size = 0;
  // Without a buffer this call only reports the size needed; the second one writes the file.
  if (!png_image_write_to_memory(&image, nullptr, &size, 0, pixels.data(), 0, nullptr)) return {};
  std::vector<std::uint8_t> out(size);
  if (!png_image_write_to_memory(&image, out.data(), &size, 0, pixels.data(), 0, nullptr)) return {};
  out.resize(size);
  return out;
}

}  // namespace datakit
