// The JPEG decoder in place of the companion JPEG library the client was written against:
// one properties record, an init call, a read call that either reads the parameters of a
// JPEG file or decodes the whole image into a caller-given buffer, and a free call. Built on
// libjpeg-turbo. Differences: the output is always 8-bit BGR (3 channels) or grey (1 channel),
// and a damaged file (also one the library only warns about, such as a cut-off stream) is an
// error result, never a crash or a half-grey picture. The same decoder reads JPEG held in
// memory for the D3DX image loader.
#pragma once

#include <cstddef>

#include "platform/Types.h"

enum JpegColor : int {
  JPEG_COLOR_OTHER = 0,
  JPEG_COLOR_GRAY = 1,
  JPEG_COLOR_YCBCR = 3,
  JPEG_COLOR_BGR = 4,
};

enum JpegReadMode : int {
  JPEG_READ_PARAMS = 0,  // fills the jpeg* fields from the file's header
  JPEG_READ_WHOLE = 2,   // decodes the whole image into dibBytes
};

constexpr int JPEG_OK = 0;
constexpr int JPEG_ERR_ARGS = -1;
constexpr int JPEG_ERR_OPEN = -2;
constexpr int JPEG_ERR_DATA = -3;

struct JpegProperties {
  // Input.
  const char* jpegFile = nullptr;  // client path (resolved like every path)
  // Filled by JPEG_READ_PARAMS.
  int jpegWidth = 0;
  int jpegHeight = 0;
  int jpegChannels = 0;
  JpegColor jpegColor = JPEG_COLOR_OTHER;
  // Output asked for by the caller: a buffer of dibWidth * dibHeight * dibChannels bytes.
  BYTE* dibBytes = nullptr;
  int dibWidth = 0;
  int dibHeight = 0;
  int dibChannels = 3;
  JpegColor dibColor = JPEG_COLOR_BGR;
};

int JpegInit(JpegProperties* properties);
int JpegRead(JpegProperties* properties, JpegReadMode mode);
// Clears the record.
int JpegFree(JpegProperties* properties);

namespace platform {

// JpegRead on a JPEG held in memory; `jpegFile` is not used.
int JpegReadMemory(const BYTE* data, std::size_t size, JpegProperties* properties, JpegReadMode mode);

}  // namespace platform
