/*
 * Computes a reflected 32-bit CRC from tables built once, either byte by byte or eight bytes at a
 * time with the same result. Both start from all ones and invert the end value, and both answer 0
 * for empty or null data.
 */
#include "core/Crc32.h"

#include <cstring>

#include "core/Trace.h"

static_assert(kCrc32Polynomial != 0x04C11DB7, "the client keeps its own polynomial");

namespace {

// Reverses the order of the lowest bits: Reflect(1, 8) gives 0x80.
DWORD Reflect(DWORD value, int bits) {
  DWORD reflected = 0;
  for (int i = 0; i < bits; ++i) {
    reflected = (reflected << 1) | (value & 1u);
    value >>= 1;
  }
  return reflected;
}

}  // namespace

CCrc32::CCrc32() {
  TRACE_SCOPE("CCrc32::CCrc32");
  for (DWORD i = 0; i < 256; ++i) {
    DWORD v = Reflect(i, 8) << 24;
    for (int bit = 0; bit < 8; ++bit) v = (v << 1) ^ ((v & 0x80000000u) != 0 ? kCrc32Polynomial : 0u);
    m_table[0][i] = Reflect(v, 32);
  }
  // Table k folds a byte that stands k bytes before the end of an eight-byte block.
  for (std::size_t k = 1; k < m_table.size(); ++k) {
    for (std::size_t i = 0; i < 256; ++i) {
      const DWORD previous = m_table[k - 1][i];
      // Moves the entry of the table before past one more zero byte, so table k - 1 must be
      // complete first.
      m_table[k][i] = m_table[0][previous & 0xFF] ^ (previous >> 8);
    }
  }
}

DWORD CCrc32::ComputeBytewise(const void* data, std::size_t length) const {
  TRACE_SCOPE("CCrc32::ComputeBytewise");
  if (length == 0 || data == nullptr) return 0;
  const BYTE* bytes = static_cast<const BYTE*>(data);
  DWORD c = 0xFFFFFFFFu;
  for (std::size_t i = 0; i < length; ++i) c = m_table[0][(c ^ bytes[i]) & 0xFF] ^ (c >> 8);
  return ~c;
}

DWORD CCrc32::Compute(const void* data, std::size_t length) const {
  TRACE_SCOPE("CCrc32::Compute");
  if (length == 0 || data == nullptr) return 0;
  const BYTE* bytes = static_cast<const BYTE*>(data);
  DWORD c = 0xFFFFFFFFu;
  while (length >= 8) {
    DWORD low = 0, high = 0;
    std::memcpy(&low, bytes, 4);  // the host is little-endian
    std::memcpy(&high, bytes + 4, 4);
    // The running value affects only the first four bytes of a block.
    low ^= c;
    // The block's first byte has seven bytes after it, so it uses table 7, and the last uses table
    // 0.
    c = m_table[7][low & 0xFF] ^ m_table[6][(low >> 8) & 0xFF] ^ m_table[5][(low >> 16) & 0xFF] ^
        m_table[4][low >> 24] ^ m_table[3][high & 0xFF] ^ m_table[2][(high >> 8) & 0xFF] ^
        m_table[1][(high >> 16) & 0xFF] ^ m_table[0][high >> 24];
    bytes += 8;
    length -= 8;
  }
  while (length-- > 0) c = m_table[0][(c ^ *bytes++) & 0xFF] ^ (c >> 8);
  return ~c;
}

const CCrc32& GetCrc32() {
  static const CCrc32 s_crc;
  return s_crc;
}
