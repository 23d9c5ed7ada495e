/*
 * Packs and unpacks a block of bytes with zlib, each call working in its own buffer of
 * kCompressionCapacity bytes and returning it cut to the length zlib reports.
 */
#include "shell/Compression.h"

#include <zlib.h>

#include "shell/Trace.h"

std::optional<std::vector<BYTE>> CompMsg(const void* data, std::size_t length) {
  TRACE_SCOPE("CompMsg");
  if (data == nullptr && length != 0) return std::nullopt;
  std::vector<BYTE> output(kCompressionCapacity);
  uLongf outputLength = static_cast<uLongf>(output.size());
  // outputLength goes in as the room available and comes back as the bytes written; a result
  // larger than the buffer fails and yields no value.
  if (compress2(output.data(), &outputLength, static_cast<const Bytef*>(data),
                static_cast<uLong>(length), Z_DEFAULT_COMPRESSION) != Z_OK) {
    return std::nullopt;
  }
  output.resize(outputLength);
  return output;
}

std::optional<std::vector<BYTE>> DeCompMsg(const void* data, std::size_t length) {
  TRACE_SCOPE("DeCompMsg");
  if (data == nullptr) return std::nullopt;
  std::vector<BYTE> output(kCompressionCapacity);
  uLongf outputLength = static_cast<uLongf>(output.size());
  if (uncompress(output.data(), &outputLength, static_cast<const Bytef*>(data),
                 static_cast<uLong>(length)) != Z_OK) {
    return std::nullopt;
  }
  output.resize(outputLength);
  return output;
}
