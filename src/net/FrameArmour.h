// The armour that turns message bytes into printable frame text and back. Each byte is first
// scrambled with a fixed byte; then three bytes become four characters of 6 bits each, sent
// as the value plus ';' so that only ';' to 'z' occur. A last group of one or two bytes
// becomes two or three characters. The frame delimiters '#', '+', '*' and '!' never occur
// in armoured text. Chat item links use the same armour.
#pragma once

#include <cstddef>
#include <string>

// Characters produced for `bytes` message bytes.
constexpr std::size_t ArmourLength(std::size_t bytes) {
  return 4 * (bytes / 3) + (bytes % 3 == 0 ? 0 : bytes % 3 + 1);
}

// Bytes carried by `chars` armour characters (a lone trailing character carries none).
constexpr std::size_t ArmourDecodedLength(std::size_t chars) {
  const std::size_t tail = chars % 4;
  return 3 * (chars / 4) + (tail == 0 ? 0 : tail - 1);
}

// Writes ArmourLength(length) characters to `out`; returns that count.
std::size_t ArmourEncodeTo(char* out, const void* bytes, std::size_t length);

// Writes ArmourDecodedLength(length) bytes to `out`; returns that count. Characters outside
// the armour alphabet are taken modulo 64, as the decoder has no failure result.
std::size_t ArmourDecodeTo(void* out, const char* text, std::size_t length);

std::string ArmourEncode(const void* bytes, std::size_t length);
std::string ArmourDecode(const char* text, std::size_t length);
