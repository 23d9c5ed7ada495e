#include "platform/Jpeg.h"

#include <csetjmp>
#include <cstdio>
#include <cstring>

extern "C" {
#include <jpeglib.h>
}

#include "platform/Files.h"

namespace {

struct ErrorManager {
  jpeg_error_mgr base;
  std::jmp_buf jump;
};

void OnJpegError(j_common_ptr info) {
  std::longjmp(reinterpret_cast<ErrorManager*>(info->err)->jump, 1);
}

void IgnoreJpegMessage(j_common_ptr) {}

// Reads the header, or the whole image when `whole` is set, with no C++ objects alive across
// the error jump.
int Decode(std::FILE* file, JpegProperties* p, bool whole) {
  jpeg_decompress_struct info;
  ErrorManager errors;
  info.err = jpeg_std_error(&errors.base);
  errors.base.error_exit = OnJpegError;
  errors.base.output_message = IgnoreJpegMessage;
  if (setjmp(errors.jump)) {
    jpeg_destroy_decompress(&info);
    return JPEG_ERR_DATA;
  }
  jpeg_create_decompress(&info);
  jpeg_stdio_src(&info, file);
  jpeg_read_header(&info, TRUE);
  p->jpegWidth = static_cast<int>(info.image_width);
  p->jpegHeight = static_cast<int>(info.image_height);
  p->jpegChannels = info.num_components;
  p->jpegColor = info.num_components == 1 ? JPEG_COLOR_GRAY : info.num_components == 3 ? JPEG_COLOR_YCBCR : JPEG_COLOR_OTHER;
  if (!whole) {
    jpeg_destroy_decompress(&info);
    return JPEG_OK;
  }
  if (p->dibWidth != p->jpegWidth || p->dibHeight != p->jpegHeight ||
      (p->dibChannels != 3 && p->dibChannels != 1)) {
    jpeg_destroy_decompress(&info);
    return JPEG_ERR_ARGS;
  }
  info.out_color_space = p->dibChannels == 1 ? JCS_GRAYSCALE : JCS_RGB;
  jpeg_start_decompress(&info);
  const size_t rowBytes = static_cast<size_t>(info.output_width) * info.output_components;
  // The row belongs to the decoder's image pool and goes with it, also on the error path.
  JSAMPARRAY rows = (*info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE,
                                              static_cast<JDIMENSION>(rowBytes), 1);
  JSAMPROW row = rows[0];
  while (info.output_scanline < info.output_height) {
    BYTE* dest = p->dibBytes + static_cast<size_t>(info.output_scanline) * p->dibWidth * p->dibChannels;
    jpeg_read_scanlines(&info, &row, 1);
    if (p->dibChannels == 1) {
      std::memcpy(dest, row, rowBytes);
    } else {
      for (JDIMENSION x = 0; x < info.output_width; ++x) {
        dest[x * 3] = row[x * 3 + 2];
        dest[x * 3 + 1] = row[x * 3 + 1];
        dest[x * 3 + 2] = row[x * 3];
      }
    }
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return JPEG_OK;
}

}  // namespace

int JpegInit(JpegProperties* properties) {
  if (!properties) return JPEG_ERR_ARGS;
  *properties = JpegProperties{};
  return JPEG_OK;
}

int JpegRead(JpegProperties* properties, JpegReadMode mode) {
  if (!properties || !properties->jpegFile) return JPEG_ERR_ARGS;
  const bool whole = mode == JPEG_READ_WHOLE;
  if (whole && !properties->dibBytes) return JPEG_ERR_ARGS;
  std::FILE* file = platform::OpenFile(properties->jpegFile, "rb");
  if (!file) return JPEG_ERR_OPEN;
  const int result = Decode(file, properties, whole);
  std::fclose(file);
  return result;
}

int JpegFree(JpegProperties* properties) {
  if (!properties) return JPEG_ERR_ARGS;
  *properties = JpegProperties{};
  return JPEG_OK;
}
