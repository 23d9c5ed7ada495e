// Compressed message bodies: one zlib stream (RFC 1950) per body. The uncompressed size is
// not sent; the reader inflates into a buffer of fixed size and fails when the output does
// not fit. Both calls return zlib status codes (0 on success) and report the output length
// through `destLength`; a destination length of 0 on entry stands for 262,144 bytes, and the
// caller's buffer must then be at least that large.
#pragma once

#include <cstddef>

inline constexpr unsigned long kDefaultCompressBufferSize = 0x40000;

// Modes: 0 deflate level 1 with the run-length strategy, 1 level 1, 2 level 9, any other
// value zlib's default level.
int CompressBuffer(void* dest, unsigned long* destLength, const void* source, unsigned long sourceLength,
                   int mode);
int UncompressBuffer(void* dest, unsigned long* destLength, const void* source, unsigned long sourceLength);
