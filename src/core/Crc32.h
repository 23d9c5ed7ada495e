// A table-driven 32-bit CRC over the client's own generator polynomial (not the common one of
// zip files), used wherever the client checksums its own data, such as the back-buffer check.
// The value starts at 0xFFFFFFFF, every byte folds in through a 256-entry table built for the
// bit-reflected polynomial, and the result is inverted; no bytes give 0. Compute takes eight
// bytes at a time through seven further tables derived from the first; ComputeBytewise is the
// plain byte-at-a-time definition both must agree with.
#pragma once

#include <array>
#include <cstddef>

#include "platform/Types.h"

// The client's generator polynomial, in the usual (most significant bit first) form.
inline constexpr DWORD kCrc32Polynomial = 0x1A833982;

class CCrc32 {
 public:
  CCrc32();
  DWORD Compute(const void* data, std::size_t length) const;
  DWORD ComputeBytewise(const void* data, std::size_t length) const;
  DWORD TableEntry(int index) const { return m_table[0][static_cast<std::size_t>(index) & 0xFF]; }

 private:
  std::array<std::array<DWORD, 256>, 8> m_table{};
};

// The process's one instance, built on first use.
const CCrc32& GetCrc32();
