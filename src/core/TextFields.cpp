/*
 * Cuts texts into fields, lines and pieces, with GbkFind locating the separator for each cut. The
 * number readers fetch a field through ReadSlashField or ReadSlashFieldN into a zeroed buffer and
 * then convert it, so position has already moved on when the conversion fails. A caller passes the
 * same position again to get the next field. ParseString instead eats its source from the front,
 * and ParseSubStrings repeats it until the text is empty.
 */
#include "core/TextFields.h"

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "core/TextHelpers.h"
#include "core/Trace.h"

namespace {

// Converts a field of digits only; an empty field is 0, a value beyond int saturates.
bool DigitsToInt(const char* field, int& output) {
  long long value = 0;
  for (const char* p = field; *p != '\0'; ++p) {
    if (*p < '0' || *p > '9') return false;
    value = value * 10 + (*p - '0');
    // Clamping after every digit keeps the next multiplication far inside long long, however many
    // digits follow.
    if (value > INT_MAX) value = INT_MAX;
  }
  output = static_cast<int>(value);
  return true;
}

}  // namespace

bool ReadSlashFieldN(const char* text, int& position, char* output, std::size_t outputSize, int end) {
  TRACE_SCOPE("ReadSlashFieldN");
  if (text == nullptr || output == nullptr || outputSize == 0) return false;
  if (position < 0 || position >= end) return false;
  const char* begin = text + position;
  const char* stop = text + end;
  const char* separator = GbkFind(begin, stop, '/');
  const std::string_view field(begin, static_cast<std::size_t>(separator - begin));
  const std::size_t kept = GbkFitLength(field, outputSize - 1);
  std::memcpy(output, field.data(), kept);
  output[kept] = '\0';
  // Position skips the whole field even when the copy was cut, so the remainder is not read as
  // another field. In "a//b" the calls give "a", "" and "b"; after "a/" position equals end and
  // the next call answers false.
  position = static_cast<int>(separator - text) + (separator < stop ? 1 : 0);
  return true;
}

bool ReadSlashField(const char* text, int& position, char* output, std::size_t outputSize) {
  if (text == nullptr) return false;
  return ReadSlashFieldN(text, position, output, outputSize, static_cast<int>(std::strlen(text)));
}

bool ReadSlashInt(const char* text, int& position, int& output, bool check) {
  TRACE_SCOPE("ReadSlashInt");
  char field[kSlashFieldSize] = {};
  if (!ReadSlashField(text, position, field)) return false;
  if (check) return DigitsToInt(field, output);
  std::int32_t raw = 0;
  // The zeroed buffer pads short fields: "12" is the bytes 31 32 00 00 in hex, which a
  // little-endian machine reads as 0x3231.
  std::memcpy(&raw, field, sizeof(raw));
  output = raw;
  return true;
}

bool ReadSlashIntN(const char* text, int& position, int& output, int end) {
  TRACE_SCOPE("ReadSlashIntN");
  char field[kSlashFieldSize] = {};
  if (!ReadSlashFieldN(text, position, field, end)) return false;
  return DigitsToInt(field, output);
}

bool ReadSlashUInt(const char* text, int& position, unsigned int& output) {
  TRACE_SCOPE("ReadSlashUInt");
  char field[kSlashFieldSize] = {};
  if (!ReadSlashField(text, position, field)) return false;
  char* parsed = nullptr;
  const unsigned long long value = std::strtoull(field, &parsed, 10);
  // No digits were found. Text after the digits is not an error: "12ab" gives 12.
  if (parsed == field) return false;
  output = static_cast<unsigned int>(value);  // "-1" wraps and overflow saturates, as "%u" reads
  return true;
}

std::optional<std::string> ReadTextLine(const char* text, int& position) {
  TRACE_SCOPE("ReadTextLine");
  if (text == nullptr || position < 0) return std::nullopt;
  const std::size_t length = std::strlen(text);
  if (static_cast<std::size_t>(position) >= length) return std::nullopt;
  const char* begin = text + position;
  const char* end = text + length;
  const char* feed = GbkFind(begin, end, '\n');
  // Only LF ends a line, so a CR in front of it stays in the result.
  std::string line(begin, feed);
  position = static_cast<int>(feed - text) + (feed < end ? 1 : 0);
  return line;
}

std::string ParseString(std::string& source, char separator) {
  TRACE_SCOPE("ParseString");
  const char* begin = source.data();
  const char* end = begin + source.size();
  const char* found = GbkFind(begin, end, separator);
  std::string head(begin, found);
  // The tail is built as a separate string before the assignment, because found and end point into
  // source itself.
  source = found < end ? std::string(found + 1, end) : std::string();
  return head;
}

std::vector<std::string> ParseSubStrings(std::string text, char separator) {
  TRACE_SCOPE("ParseSubStrings");
  std::vector<std::string> pieces;
  while (!text.empty()) pieces.push_back(ParseString(text, separator));
  return pieces;
}

int ParsePara(std::vector<std::string>& fields, const char* data, int length, char separator) {
  TRACE_SCOPE("ParsePara");
  fields.clear();
  if (data == nullptr) return 0;
  const char* p = data;
  // A negative length counts as 0, and zero bytes still give one empty field.
  const char* end = data + (length > 0 ? length : 0);
  for (;;) {
    const char* found = GbkFind(p, end, separator);
    fields.emplace_back(p, found);
    // The test comes after the field is stored, so a separator at the end adds an empty field:
    // "a;" gives two fields here but one piece in ParseSubStrings.
    if (found == end) break;
    p = found + 1;
  }
  return static_cast<int>(fields.size());
}
