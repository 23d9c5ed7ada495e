// The bytes of values and packed records as a message carries them, for building bodies, and
// a copy of a packed field (the checks take their values by reference).
#pragma once

#include <string>

#include "platform/Types.h"

namespace wirebytes {

template <typename T>
std::string Bytes(const T& value) {
  return std::string(reinterpret_cast<const char*>(&value), sizeof value);
}
inline std::string U16(WORD v) { return Bytes(v); }
inline std::string U32(DWORD v) { return Bytes(v); }
template <typename T>
T V(T value) {
  return value;
}

}  // namespace wirebytes
