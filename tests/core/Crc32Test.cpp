/*
 * Checks the client's CRC-32 in two stages: the bytewise version against a bit-by-bit calculation
 * from the polynomial, then the fast version against the bytewise one. The edge cases are no
 * bytes, a null pointer and every small length and alignment.
 */
#include "core/Crc32.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// The definition straight from the polynomial, one bit at a time, with no table.
DWORD BitwiseCrc(const std::vector<BYTE>& data) {
  // The loop below shifts right and takes the low bit first, so the polynomial is mirrored: bit 26
  // moves to bit 5.
  DWORD reflected = 0;
  for (int bit = 0; bit < 32; ++bit) {
    if ((kCrc32Polynomial >> bit) & 1u) reflected |= 1u << (31 - bit);
  }
  DWORD c = 0xFFFFFFFFu;
  for (BYTE byte : data) {
    c ^= byte;
    for (int bit = 0; bit < 8; ++bit) c = (c >> 1) ^ ((c & 1u) != 0 ? reflected : 0u);
  }
  return ~c;
}

}  // namespace

TEST(Crc32, NoBytesGiveZero) {
  const BYTE byte = 0x5A;
  EXPECT_EQ(GetCrc32().Compute(&byte, 0), 0u);
  EXPECT_EQ(GetCrc32().ComputeBytewise(&byte, 0), 0u);
  // A null pointer gives 0 even with a length, and must not be read.
  EXPECT_EQ(GetCrc32().Compute(nullptr, 10), 0u);
}

TEST(Crc32, TheTableFollowsTheClientsOwnPolynomial) {
  EXPECT_EQ(GetCrc32().TableEntry(0), 0u);
  const std::vector<BYTE> check{'1', '2', '3', '4', '5', '6', '7', '8', '9'};
  // Not the common checksum of zip files ("123456789" gives 0xCBF43926 there).
  EXPECT_NE(GetCrc32().Compute(check.data(), check.size()), 0xCBF43926u);
  EXPECT_EQ(GetCrc32().ComputeBytewise(check.data(), check.size()), BitwiseCrc(check));
}

TEST(Crc32, TheEightByteFastPathAgreesWithTheBytewiseDefinitionAtEveryLengthAndAlignment) {
  std::vector<BYTE> data(300);
  DWORD seed = 12345;
  for (BYTE& byte : data) {
    seed = seed * 1103515245u + 12345u;
    byte = static_cast<BYTE>(seed >> 16);
  }
  const CCrc32& crc = GetCrc32();
  // Eight offsets cover each position within an eight-byte block, and the lengths leave every
  // remainder from 0 to 7.
  for (std::size_t offset = 0; offset < 8; ++offset) {
    for (std::size_t length = 0; length + offset <= 80; ++length) {
      SCOPED_TRACE(testing::Message() << "offset " << offset << " length " << length);
      const DWORD expected = crc.ComputeBytewise(data.data() + offset, length);
      ASSERT_EQ(crc.Compute(data.data() + offset, length), expected);
    }
  }
  const std::vector<BYTE> whole(data.begin(), data.end());
  EXPECT_EQ(crc.Compute(data.data(), data.size()), BitwiseCrc(whole));
}
