// Flat records whose members are addressed by a field index through a table of {member,
// width}. Server bodies carry runs of {16-bit index, 16-bit length, value}; a value is cut to
// its member's width and a shorter one is zero-padded. Every read checks that the header and
// the value lie within the remaining bytes. Also the readers of server values the social
// managers share.
#pragma once

#include <cstddef>
#include <cstring>
#include <span>
#include <string>

#include "net/Tlv.h"
#include "platform/Types.h"

struct FieldSlot {
  int index;
  std::size_t offset;  // of the member in the record
  std::size_t width;   // bytes a value may fill (a text member has one byte more, its NUL)
  std::size_t size;    // bytes of the member
};

// The slot of an index, null for an index without a member.
const FieldSlot* FindFieldSlot(std::span<const FieldSlot> table, int index);

// The header of the next record without passing it; false when the header or its value
// runs past the remaining bytes.
bool PeekFieldHeader(const BYTE* cursor, std::size_t remaining, int& index, int& length);
// Reads one header: true when the header and its value lie within the remaining bytes; the
// cursor then passes the header and remaining drops by 4.
bool ReadFieldHeader(const BYTE*& cursor, std::size_t& remaining, int& index, int& length);
// Zeroes the member of a slot and copies at most its width of the value into it.
void StoreFieldValue(BYTE* record, const FieldSlot& slot, const BYTE* value, std::size_t length);
