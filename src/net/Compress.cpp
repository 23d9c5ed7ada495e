/*
 * Packs and unpacks message bodies with zlib, one complete stream per call. CompressBuffer chooses
 * the setting by mode, and UncompressBuffer reads the output of every mode. Both take their
 * capacity from EffectiveLength, and both write destLength only once the whole stream is done.
 */
#include "net/Compress.h"

#include <zlib.h>

#include "core/Trace.h"

namespace {

unsigned long EffectiveLength(const unsigned long* destLength) {
  return *destLength == 0 ? kDefaultCompressBufferSize : *destLength;
}

int DeflateRle(void* dest, unsigned long* destLength, const void* source, unsigned long sourceLength) {
  z_stream stream{};
  // compress2 takes no strategy, so Z_RLE needs a stream set up by hand; 15 window bits keep the
  // zlib wrapper that inflateInit expects.
  int status = deflateInit2(&stream, 1, Z_DEFLATED, 15, 8, Z_RLE);
  if (status != Z_OK) return status;
  stream.next_in = static_cast<Bytef*>(const_cast<void*>(source));
  stream.avail_in = static_cast<uInt>(sourceLength);
  stream.next_out = static_cast<Bytef*>(dest);
  stream.avail_out = static_cast<uInt>(EffectiveLength(destLength));
  status = deflate(&stream, Z_FINISH);
  if (status != Z_STREAM_END) {
    deflateEnd(&stream);
    // Z_OK here means the output filled up before the stream ended; passed on as it is, it would
    // read as success.
    return status == Z_OK ? Z_BUF_ERROR : status;
  }
  *destLength = stream.total_out;
  return deflateEnd(&stream);
}

}  // namespace

int CompressBuffer(void* dest, unsigned long* destLength, const void* source, unsigned long sourceLength,
                   int mode) {
  TRACE_SCOPE("CompressBuffer");
  if (mode == 0) return DeflateRle(dest, destLength, source, sourceLength);
  const int level = mode == 1 ? 1 : mode == 2 ? 9 : Z_DEFAULT_COMPRESSION;
  uLongf length = EffectiveLength(destLength);
  const int status = compress2(static_cast<Bytef*>(dest), &length, static_cast<const Bytef*>(source),
                               sourceLength, level);
  if (status == Z_OK) *destLength = length;
  return status;
}

int UncompressBuffer(void* dest, unsigned long* destLength, const void* source, unsigned long sourceLength) {
  TRACE_SCOPE("UncompressBuffer");
  z_stream stream{};
  int status = inflateInit(&stream);
  if (status != Z_OK) return status;
  stream.next_in = static_cast<Bytef*>(const_cast<void*>(source));
  stream.avail_in = static_cast<uInt>(sourceLength);
  stream.next_out = static_cast<Bytef*>(dest);
  stream.avail_out = static_cast<uInt>(EffectiveLength(destLength));
  status = inflate(&stream, Z_FINISH);
  if (status == Z_STREAM_END) {
    *destLength = stream.total_out;
    inflateEnd(&stream);
    return Z_OK;
  }
  // Input used up without a stream end is reported as bad data; with input left and the output
  // full, inflate's Z_BUF_ERROR goes back unchanged.
  const bool truncated = stream.avail_in == 0;
  inflateEnd(&stream);
  if (status == Z_NEED_DICT || truncated) return Z_DATA_ERROR;
  return status;
}
