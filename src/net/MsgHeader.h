// The 12-byte header in front of every message in both directions: a 32-bit value (object
// id, result code...), the 16-bit message id and three 16-bit words, little-endian and
// unaligned; the body follows. The words are named by their byte offset, since what each holds
// (a sub-type, a count, a position) is the message's own. Messages are read through these helpers, never by casting a
// pointer into a received buffer.
#pragma once

#include <cstddef>
#include <cstring>

#include "net/ProtocolValues.h"
#include "platform/Types.h"

#pragma pack(push, 1)
struct MsgHeader {
  std::int32_t value;
  WORD id;
  WORD at6;
  WORD at8;
  WORD at10;
};
#pragma pack(pop)
static_assert(sizeof(MsgHeader) == netproto::kMsgHeaderSize, "the message header is 12 bytes");

// The header of a message of at least 12 bytes.
inline MsgHeader ReadMsgHeader(const void* message) {
  MsgHeader header;
  std::memcpy(&header, message, sizeof header);
  return header;
}

inline void WriteMsgHeader(void* message, const MsgHeader& header) {
  std::memcpy(message, &header, sizeof header);
}

// The id of a message, or 0 when it is too short to carry one.
inline WORD ReadMsgId(const void* message, std::size_t length) {
  if (length < 6) return 0;
  WORD id;
  std::memcpy(&id, static_cast<const unsigned char*>(message) + 4, sizeof id);
  return id;
}
