#include "core/Compression.h"

#include <zlib.h>

#include <algorithm>
#include <limits>

#include "core/Trace.h"

namespace {

// First output size tried when inflating; most message bodies fit without growing.
constexpr std::size_t kFirstInflateSize = 4096;

}  // namespace

std::optional<std::vector<BYTE>> CompMsg(const void* data, std::size_t length) {
  TRACE_SCOPE("CompMsg");
  if (data == nullptr && length != 0) return std::nullopt;
  if (length > std::numeric_limits<uLong>::max()) return std::nullopt;
  // compressBound is the worst case; anything that cannot fit in the capacity fails in zlib.
  std::vector<BYTE> output(std::min<std::size_t>(compressBound(static_cast<uLong>(length)), kCompressionCapacity));
  uLongf outputLength = static_cast<uLongf>(output.size());
  if (compress2(output.data(), &outputLength, static_cast<const Bytef*>(data),
                static_cast<uLong>(length), Z_DEFAULT_COMPRESSION) != Z_OK) {
    return std::nullopt;
  }
  output.resize(outputLength);
  return output;
}

std::optional<std::vector<BYTE>> DeCompMsg(const void* data, std::size_t length) {
  TRACE_SCOPE("DeCompMsg");
  if (data == nullptr || length > std::numeric_limits<uInt>::max()) return std::nullopt;
  z_stream stream{};
  if (inflateInit(&stream) != Z_OK) return std::nullopt;
  stream.next_in = static_cast<Bytef*>(const_cast<void*>(data));
  stream.avail_in = static_cast<uInt>(length);

  // The output doubles whenever inflate fills it, up to the capacity.
  std::vector<BYTE> output;
  std::size_t size = std::min(kCompressionCapacity, std::max(kFirstInflateSize, length * 4));
  int status = Z_OK;
  for (;;) {
    output.resize(size);
    stream.next_out = output.data() + stream.total_out;
    stream.avail_out = static_cast<uInt>(size - stream.total_out);
    status = inflate(&stream, Z_NO_FLUSH);
    if (status == Z_STREAM_END) break;
    if (status != Z_OK && status != Z_BUF_ERROR) break;
    // Room left over means the input ran out before the end of the stream.
    if (stream.avail_out != 0 || size == kCompressionCapacity) {
      status = Z_BUF_ERROR;
      break;
    }
    size = std::min(kCompressionCapacity, size * 2);
  }
  const std::size_t produced = stream.total_out;
  inflateEnd(&stream);
  if (status != Z_STREAM_END) return std::nullopt;
  output.resize(produced);
  return output;
}
