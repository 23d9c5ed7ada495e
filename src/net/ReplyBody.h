// Reading the body of a server message that the caller has bounded: values at an offset,
// texts inside fixed fields, fixed records that may arrive shorter than they are, and runs of
// texts that each end with a zero. Nothing here reads past the size it is given.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "core/TextHelpers.h"

namespace reply {

// Room for an inflated body: the client's largest received message.
constexpr std::size_t kInflateBytes = 159776;

// The value at `at`; the caller has checked that it lies inside the body.
template <typename T>
T ReadAt(const char* data, std::size_t at) {
  T value;
  std::memcpy(&value, data + at, sizeof value);
  return value;
}

// A text inside a field: up to its first zero, cut to `limit` bytes on a character boundary.
inline std::string FieldText(const char* data, std::size_t size, std::size_t limit) {
  const std::string_view text(data, strnlen(data, size));
  return std::string(text.substr(0, GbkFitLength(text, limit)));
}

// A record of which the body holds the first `size` bytes; the rest of the record is zero.
template <typename Entry>
Entry ReadRecord(const char* data, std::size_t size) {
  Entry entry{};
  std::memcpy(&entry, data, std::min(size, sizeof entry));
  return entry;
}

// Texts ending with a zero, back to back, each cut to `limit` bytes; the last one ends at the
// end of the body when it has no zero.
inline std::vector<std::string> ReadTextRun(const char* data, std::size_t size, std::size_t limit) {
  std::vector<std::string> texts;
  for (std::size_t at = 0; at < size;) {
    const std::size_t length = strnlen(data + at, size - at);
    texts.push_back(FieldText(data + at, length, limit));
    at += length + 1;
  }
  return texts;
}

}  // namespace reply
