// Little-endian integers appended to a byte string, as the kit's file formats store them.
#pragma once

#include <string>

#include "platform/Types.h"

namespace datakit {

inline void PutU8(std::string& out, unsigned v) { out.push_back(static_cast<char>(v & 0xFF)); }
inline void PutU16(std::string& out, unsigned v) {
  PutU8(out, v);
  PutU8(out, v >> 8);
}
inline void PutU32(std::string& out, DWORD v) {
  PutU16(out, v & 0xFFFF);
  PutU16(out, v >> 16);
}

}  // namespace datakit
