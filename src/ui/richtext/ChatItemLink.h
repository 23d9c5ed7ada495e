// The item link inside a chat text: "#I", one byte n, then n armoured characters of the
// zlib-compressed 156-byte item wire record. The armour alphabet holds no '#', so the data never
// ends a run of text by accident.
#pragma once

#include <cstddef>
#include <string>

#include "platform/Types.h"

// "#I", the length byte and the armoured data for a wire record; empty when the record cannot
// be compressed or its armour would not fit the length byte.
std::string EncodeChatItemData(const BYTE* wire);

// Decodes n armoured characters into the 156-byte wire record (a shorter result padded with
// zero bytes, a longer one cut); false when they decode or inflate to nothing.
bool DecodeChatItemData(const char* armoured, std::size_t length, std::string& record);
