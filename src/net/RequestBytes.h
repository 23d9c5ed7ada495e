// Writing the fields of a request: header bytes and words by offset (+6..+11 of the 12-byte
// header) and little-endian values appended to a body.
#pragma once

#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

#include "net/MsgHeader.h"
#include "platform/Types.h"

// A request header with the id and the value at +0; the words are 0.
inline MsgHeader RequestHeader(WORD id, std::int32_t value = 0) {
  MsgHeader header{};
  header.id = id;
  header.value = value;
  return header;
}

// A text given as a pointer: null is the empty text.
inline std::string_view TextOrEmpty(const char* text) { return text != nullptr ? std::string_view(text) : std::string_view(); }

inline void PutByte(MsgHeader& header, std::size_t offset, int value) {
  reinterpret_cast<BYTE*>(&header)[offset] = static_cast<BYTE>(value);
}
inline void PutDword(MsgHeader& header, std::size_t offset, DWORD value) {
  std::memcpy(reinterpret_cast<BYTE*>(&header) + offset, &value, sizeof value);
}
template <typename T>
void Append(std::string& body, T value) {
  body.append(reinterpret_cast<const char*>(&value), sizeof value);
}
