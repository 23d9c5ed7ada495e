// TLV record lists of message bodies: records of a 16-bit type, a 16-bit length and that many
// bytes, back to back, ended only by the length of the enclosing buffer. A split yields views
// into the buffer; a record of length 0 points at an empty text, never at the next record.
// A last record whose declared length runs past the end of the buffer is not reported.
#pragma once

#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

#include "platform/Types.h"

#pragma pack(push, 1)
struct TlvRecord {
  WORD type;
  WORD length;
};
#pragma pack(pop)
static_assert(sizeof(TlvRecord) == 4, "a TLV record head is 4 bytes");

struct TlvView {
  WORD type;
  WORD length;
  const char* data;
};

// Appends one record to `text`. Data longer than 65,535 bytes cannot be described by the
// length field; such a call leaves `text` unchanged.
std::string& TlvAppend(std::string& text, WORD type, const void* data, std::size_t length);

// The text of a value: up to its first zero or the value's end.
inline std::string TlvText(const char* data, std::size_t length) { return std::string(data, strnlen(data, length)); }
inline std::string TlvText(const TlvView& item) { return TlvText(item.data, item.length); }

// Empties `list` and fills it with the records of the buffer; returns their number.
int TlvSplitBuffer(const void* bytes, std::size_t length, std::vector<TlvView>& list);
int TlvSplit(const std::string& text, std::vector<TlvView>& list);
