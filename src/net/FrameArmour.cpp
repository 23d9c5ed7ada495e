/*
 * Packs bytes into 6-bit characters and back by splitting each group of three. The first two bytes
 * each give one character holding their high nibble and two low bits, the third gives its low six
 * bits, and the fourth character collects the bits left over from all three. Decoding reads the
 * same layout, so the two loops and their tails must change together. The string versions size
 * their result with the header's length functions, then let the ...To versions fill it.
 */
#include "net/FrameArmour.h"

#include "core/Trace.h"
#include "net/ProtocolValues.h"

namespace {

constexpr unsigned char kFirstChar = ';';

inline char ToChar(unsigned value) { return static_cast<char>(kFirstChar + (value & 0x3F)); }
inline unsigned FromChar(char c) { return static_cast<unsigned char>(c - kFirstChar) & 0x3Fu; }

// The high nibble and the two low bits of a byte, as one 6-bit value.
inline unsigned OuterBits(unsigned b) { return ((b >> 4) << 2) | (b & 3); }
// Bits 3-2 of a byte.
inline unsigned MiddleBits(unsigned b) { return (b >> 2) & 3; }
// Inverse of OuterBits and MiddleBits: 0xB6 splits into outer 46 and middle 1, and Join(46, 1)
// gives 0xB6 again. The mask on `middle` lets callers pass a character that still carries other
// bits above the wanted two.
inline unsigned char Join(unsigned outer, unsigned middle) {
  return static_cast<unsigned char>((((outer >> 2) & 0xF) << 4) | ((middle & 3) << 2) | (outer & 3));
}

}  // namespace

std::size_t ArmourEncodeTo(char* out, const void* bytes, std::size_t length) {
  TRACE_SCOPE("ArmourEncodeTo");
  const auto* in = static_cast<const unsigned char*>(bytes);
  constexpr unsigned k = netproto::kArmourScrambler;
  char* o = out;
  std::size_t i = 0;
  for (; i + 3 <= length; i += 3) {
    const unsigned b0 = in[i] ^ k, b1 = in[i + 1] ^ k, b2 = in[i + 2] ^ k;
    o[0] = ToChar(OuterBits(b0));
    o[1] = ToChar(OuterBits(b1));
    o[2] = ToChar(b2 & 0x3F);
    // From the top: bits 7-6 of the third byte, then bits 3-2 of the first, then bits 3-2 of the
    // second.
    o[3] = ToChar((MiddleBits(b0) << 2) | MiddleBits(b1) | ((b2 >> 6) << 4));
    o += 4;
  }
  const std::size_t tail = length - i;
  if (tail == 1) {
    const unsigned b0 = in[i] ^ k;
    *o++ = ToChar(OuterBits(b0));
    *o++ = ToChar(MiddleBits(b0));
  } else if (tail == 2) {
    const unsigned b0 = in[i] ^ k, b1 = in[i + 1] ^ k;
    *o++ = ToChar(OuterBits(b0));
    *o++ = ToChar(OuterBits(b1));
    *o++ = ToChar((MiddleBits(b0) << 2) | MiddleBits(b1));
  }
  return static_cast<std::size_t>(o - out);
}

std::size_t ArmourDecodeTo(void* out, const char* text, std::size_t length) {
  TRACE_SCOPE("ArmourDecodeTo");
  auto* o = static_cast<unsigned char*>(out);
  constexpr unsigned char k = netproto::kArmourScrambler;
  std::size_t n = 0;
  std::size_t i = 0;
  for (; i + 4 <= length; i += 4) {
    const unsigned c0 = FromChar(text[i]), c1 = FromChar(text[i + 1]);
    const unsigned c2 = FromChar(text[i + 2]), c3 = FromChar(text[i + 3]);
    o[n++] = Join(c0, c3 >> 2) ^ k;
    o[n++] = Join(c1, c3) ^ k;
    o[n++] = static_cast<unsigned char>(c2 | ((c3 >> 4) << 6)) ^ k;
  }
  // A tail of two or three characters ends in one laid out like the fourth of a full group,
  // without the third byte's bits.
  const std::size_t tail = length - i;
  if (tail == 2) {
    o[n++] = Join(FromChar(text[i]), FromChar(text[i + 1])) ^ k;
  } else if (tail == 3) {
    const unsigned c2 = FromChar(text[i + 2]);
    o[n++] = Join(FromChar(text[i]), c2 >> 2) ^ k;
    o[n++] = Join(FromChar(text[i + 1]), c2) ^ k;
  }
  return n;
}

std::string ArmourEncode(const void* bytes, std::size_t length) {
  std::string text(ArmourLength(length), '\0');
  ArmourEncodeTo(text.data(), bytes, length);
  return text;
}

std::string ArmourDecode(const char* text, std::size_t length) {
  std::string bytes(ArmourDecodedLength(length), '\0');
  ArmourDecodeTo(bytes.data(), text, length);
  return bytes;
}
