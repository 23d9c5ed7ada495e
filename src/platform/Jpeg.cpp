/*
 * Decodes JPEG data from a file or from memory through libjpeg, with both entry points checking
 * their arguments and then sharing DecodeSource. A caller can read the header first, size its
 * buffer from the jpeg* fields, fill in the dib* fields and then ask for the whole image. Fatal
 * libjpeg errors jump back into DecodeSource and come out as ordinary result codes.
 */
#include "platform/Jpeg.h"

#include <csetjmp>
#include <cstdio>
#include <cstring>

extern "C" {
#include <jpeglib.h>
}

#include "platform/Files.h"

namespace {

// libjpeg only knows the base part, so `base` must stay the first member: OnJpegError casts its
// address back to the whole record.
struct ErrorManager {
  jpeg_error_mgr base;
  std::jmp_buf jump;
};

// libjpeg requires that error_exit does not return; the jump lands at the setjmp in DecodeSource.
void OnJpegError(j_common_ptr info) {
  std::longjmp(reinterpret_cast<ErrorManager*>(info->err)->jump, 1);
}

// Counts warnings (level -1) without printing anything; a warning fails the decode.
void CountJpegMessage(j_common_ptr info, int level) {
  if (level < 0) ++info->err->num_warnings;
}

// Where the compressed bytes come from: an open file or a block of memory.
struct Source {
  std::FILE* file = nullptr;
  const BYTE* data = nullptr;
  std::size_t size = 0;
};

void AttachSource(jpeg_decompress_struct* info, const Source& source) {
  if (source.file) {
    jpeg_stdio_src(info, source.file);
  } else {
    jpeg_mem_src(info, source.data, static_cast<unsigned long>(source.size));
  }
}

// Grey rows are copied as they are. Colour rows arrive as RGB and are stored as BGR, so a pixel
// 10, 20, 30 becomes 30, 20, 10.
void CopyScanline(const JSAMPLE* row, JDIMENSION width, int channels, BYTE* dest) {
  if (channels == 1) {
    std::memcpy(dest, row, width);
    return;
  }
  for (JDIMENSION x = 0; x < width; ++x) {
    dest[x * 3] = row[x * 3 + 2];
    dest[x * 3 + 1] = row[x * 3 + 1];
    dest[x * 3 + 2] = row[x * 3];
  }
}

// Reads the header, or the whole image when `whole` is set, with no C++ objects alive across
// the error jump.
int DecodeSource(const Source& source, JpegProperties* p, bool whole) {
  jpeg_decompress_struct info;
  ErrorManager errors;
  info.err = jpeg_std_error(&errors.base);
  errors.base.error_exit = OnJpegError;
  errors.base.emit_message = CountJpegMessage;
  if (setjmp(errors.jump)) {
    jpeg_destroy_decompress(&info);
    return JPEG_ERR_DATA;
  }
  jpeg_create_decompress(&info);
  AttachSource(&info, source);
  jpeg_read_header(&info, TRUE);
  p->jpegWidth = static_cast<int>(info.image_width);
  p->jpegHeight = static_cast<int>(info.image_height);
  p->jpegChannels = info.num_components;
  p->jpegColor = info.num_components == 1 ? JPEG_COLOR_GRAY : info.num_components == 3 ? JPEG_COLOR_YCBCR : JPEG_COLOR_OTHER;
  int result = JPEG_OK;
  if (!whole) {
    // Header only.
  } else if (p->dibWidth != p->jpegWidth || p->dibHeight != p->jpegHeight ||
             (p->dibChannels != 3 && p->dibChannels != 1)) {
    result = JPEG_ERR_ARGS;
  } else {
    // The output colour space must be chosen after the header is read, which sets a default, and
    // before decompression starts.
    info.out_color_space = p->dibChannels == 1 ? JCS_GRAYSCALE : JCS_RGB;
    jpeg_start_decompress(&info);
    const size_t rowBytes = static_cast<size_t>(info.output_width) * info.output_components;
    // The row belongs to the decoder's image pool and goes with it, also on the error path.
    JSAMPARRAY rows = (*info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE,
                                                static_cast<JDIMENSION>(rowBytes), 1);
    while (info.output_scanline < info.output_height) {
      // Rows are packed from the top down without padding: with a width of 5 and 3 channels, row 2
      // starts at byte 2 * 5 * 3 = 30.
      BYTE* dest = p->dibBytes + static_cast<size_t>(info.output_scanline) * p->dibWidth * p->dibChannels;
      if (jpeg_read_scanlines(&info, rows, 1) != 1) break;
      CopyScanline(rows[0], info.output_width, p->dibChannels, dest);
    }
    if (info.output_scanline != info.output_height) result = JPEG_ERR_DATA;
    // Finishing is allowed only once all scanlines are read; libjpeg treats an earlier call as a
    // fatal error.
    if (result == JPEG_OK) jpeg_finish_decompress(&info);
  }
  // Checked last, so that warnings raised while finishing count too.
  if (errors.base.num_warnings != 0) result = JPEG_ERR_DATA;
  jpeg_destroy_decompress(&info);
  return result;
}

bool WholeWithoutBuffer(const JpegProperties* properties, JpegReadMode mode) {
  return mode == JPEG_READ_WHOLE && !properties->dibBytes;
}

}  // namespace

int JpegInit(JpegProperties* properties) {
  if (!properties) return JPEG_ERR_ARGS;
  *properties = JpegProperties{};
  return JPEG_OK;
}

int JpegRead(JpegProperties* properties, JpegReadMode mode) {
  if (!properties || !properties->jpegFile || WholeWithoutBuffer(properties, mode)) return JPEG_ERR_ARGS;
  std::FILE* file = platform::OpenFile(properties->jpegFile, "rb");
  if (!file) return JPEG_ERR_OPEN;
  // Fatal decode errors also return here normally, so the file is closed on failure as well.
  const int result = DecodeSource(Source{file, nullptr, 0}, properties, mode == JPEG_READ_WHOLE);
  std::fclose(file);
  return result;
}

// Resets the pointers without releasing anything: the buffer behind dibBytes remains the caller's
// to free.
int JpegFree(JpegProperties* properties) {
  if (!properties) return JPEG_ERR_ARGS;
  *properties = JpegProperties{};
  return JPEG_OK;
}

namespace platform {

int JpegReadMemory(const BYTE* data, std::size_t size, JpegProperties* properties, JpegReadMode mode) {
  if (!data || size == 0 || !properties || WholeWithoutBuffer(properties, mode)) return JPEG_ERR_ARGS;
  return DecodeSource(Source{nullptr, data, size}, properties, mode == JPEG_READ_WHOLE);
}

}  // namespace platform
