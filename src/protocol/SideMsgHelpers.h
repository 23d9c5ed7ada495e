// Header fields that the side-game, trade, shop and event messages read by byte offset (+6 to
// +11 of the 12-byte header), the question whether an on-demand window is open and the
// command that opens one.
#pragma once

#include <cstring>

#include "net/MsgHeader.h"
#include "platform/Types.h"

namespace protocol {

// The byte at header offset 6-11.
inline int HeaderByte(const MsgHeader& header, std::size_t offset) {
  BYTE byte = 0;
  if (offset < sizeof header) std::memcpy(&byte, reinterpret_cast<const BYTE*>(&header) + offset, 1);
  return byte;
}
// The 32 bits over +6..+9.
inline std::int32_t HeaderI32At6(const MsgHeader& header) {
  std::int32_t value;
  std::memcpy(&value, reinterpret_cast<const BYTE*>(&header) + 6, sizeof value);
  return value;
}
// A little-endian value at an offset of a body already checked to hold it.
template <typename T>
T BodyValue(const char* body, std::size_t offset = 0) {
  T value;
  std::memcpy(&value, body + offset, sizeof value);
  return value;
}

// The root window command that opens an on-demand window.
inline constexpr int kOpOpen = 1;
// Whether the root window holds the on-demand window of this command id.
bool IsAutoWndOpen(int id);

}  // namespace protocol
