// The remembered account "../data/tempid.bak": exactly 22 bytes. Byte 0 is the name's length
// with every bit inverted; bytes 1 to n hold the name's bytes in reverse order (byte 1 the
// last character), every bit inverted; the rest is zero. The record has room for 21 name
// bytes.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "platform/Types.h"

inline constexpr char kRememberedIdPath[] = "../data/tempid.bak";
inline constexpr std::size_t kRememberedIdBytes = 22;
inline constexpr std::size_t kRememberedIdNameBytes = kRememberedIdBytes - 1;

// The record of a name (an empty name's record remembers none); nothing for a name longer than
// 21 bytes.
std::optional<std::string> EncodeRememberedId(const std::string& name);
// The name of a record: the bytes taken as a zero-ended string, rebuilt from its end; empty
// unless the record is exactly 22 bytes long.
std::string DecodeRememberedId(const BYTE* bytes, std::size_t length);
// The file's record decoded; empty when the file is missing or not a record.
std::string LoadRememberedId();
enum class SaveIdResult { kSaved, kTooLong, kNotWritten };
// Writes the record of a name.
SaveIdResult SaveRememberedId(const std::string& name);
