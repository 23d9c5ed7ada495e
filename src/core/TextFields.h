// Reading fields out of server texts: "/"-separated fields, lines, and fields split at any
// separator byte. All scans are GBK-aware (see TextHelpers.h). A field that does not fit the
// caller's buffer is cut to fit, never split inside a character. Positions are byte offsets into
// the text and move past the consumed separator.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

// The field readers' buffers hold 127 bytes and the terminating zero.
constexpr std::size_t kSlashFieldSize = 128;

// Copies the field at position (up to the next "/" or the end) into output of outputSize bytes,
// cut to fit, and moves position past the "/". False when the text or output is null or nothing
// is left at position. The N form stops at the explicit end offset instead of the text's end.
bool ReadSlashField(const char* text, int& position, char* output, std::size_t outputSize);
bool ReadSlashFieldN(const char* text, int& position, char* output, std::size_t outputSize, int end);

template <std::size_t N>
bool ReadSlashField(const char* text, int& position, char (&output)[N]) {
  return ReadSlashField(text, position, output, N);
}
template <std::size_t N>
bool ReadSlashFieldN(const char* text, int& position, char (&output)[N], int end) {
  return ReadSlashFieldN(text, position, output, N, end);
}

// The next field as a number. With check, the field must hold only the digits 0-9 (an empty
// field is 0, a number beyond the range of int gives INT_MAX); without check, the field's first
// four bytes (zero-padded) are taken as a raw 32-bit value. False when nothing is left or the
// field is not a number; the output is then untouched.
bool ReadSlashInt(const char* text, int& position, int& output, bool check);
bool ReadSlashIntN(const char* text, int& position, int& output, int end);
// Unsigned conversion in the manner of "%u" (leading blanks, sign, digits).
bool ReadSlashUInt(const char* text, int& position, unsigned int& output);

// The line at position, without its LF, and position moved past the LF. Nothing for a null text
// or a position at or beyond the end.
std::optional<std::string> ReadTextLine(const char* text, int& position);

// The part of source before the first separator; source keeps the part after it. Without a
// separator the whole source is returned and source becomes empty.
std::string ParseString(std::string& source, char separator);
// The message handlers' name for the same cut: the piece before the separator comes off the
// front of the text (the guild texts separate fields with 0x0D and items with 0x0C).
inline std::string ParseSubString(std::string& text, char separator) { return ParseString(text, separator); }
// Every piece of the text, in order, cut at each separator (none for an empty text; a
// separator at the end adds no empty piece).
std::vector<std::string> ParseSubStrings(std::string text, char separator);

// Splits the first length bytes of data at every separator into fields (empty ones included)
// and returns their count; a null data leaves the vector empty.
int ParsePara(std::vector<std::string>& fields, const char* data, int length, char separator);
