// Little-endian 16- and 32-bit values read from bytes at any alignment: the packages, the
// texture and image files, the settings files, the records and the message bodies store their
// numbers so.
#pragma once

#include "platform/Types.h"

inline WORD ReadLE16(const void* at) {
  const auto* bytes = static_cast<const BYTE*>(at);
  return static_cast<WORD>(bytes[0] | bytes[1] << 8);
}

inline DWORD ReadLE32(const void* at) {
  const auto* bytes = static_cast<const BYTE*>(at);
  return bytes[0] | bytes[1] << 8 | bytes[2] << 16 | static_cast<DWORD>(bytes[3]) << 24;
}
