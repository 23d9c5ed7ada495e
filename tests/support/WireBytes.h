// The bytes of values and packed records as a message carries them, for building bodies, and
// a copy of a packed field (the checks take their values by reference).
#pragma once

#include <cstddef>
#include <cstring>
#include <initializer_list>
#include <string>

#include "platform/Types.h"

namespace wirebytes {

template <typename T>
std::string Bytes(const T& value) {
  return std::string(reinterpret_cast<const char*>(&value), sizeof value);
}
inline std::string Bytes(const void* data, std::size_t size) {
  return std::string(static_cast<const char*>(data), size);
}
inline std::string U16(WORD v) { return Bytes(v); }
inline std::string U32(DWORD v) { return Bytes(v); }
// Several 32-bit values one after the other.
inline std::string U32s(std::initializer_list<DWORD> values) {
  std::string bytes;
  for (const DWORD value : values) bytes += U32(value);
  return bytes;
}
// Writes a 32-bit value over the four bytes at `at`.
inline void PutU32At(std::string& bytes, std::size_t at, DWORD v) { std::memcpy(&bytes[at], &v, sizeof v); }
// Text fields one after the other, each but the last ended by a NUL.
inline std::string Fields(std::initializer_list<const char*> fields) {
  std::string text;
  for (const char* field : fields) {
    if (!text.empty()) text += '\0';
    text += field;
  }
  return text;
}
template <typename T>
T V(T value) {
  return value;
}

}  // namespace wirebytes
