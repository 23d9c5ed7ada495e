// Builders of the arena messages' bodies for scripts and tests: field streams (fields of a
// payload length byte, a tag byte, an extra byte and the payload) and the records of the arena
// lists written as such fields.
#pragma once

#include <cstdint>
#include <string>

namespace testserver {

// One field; the payload is cut to 255 bytes.
inline std::string Field(int tag, const std::string& payload, int extra = 0) {
  const std::string bytes = payload.substr(0, 255);
  std::string field;
  field += static_cast<char>(bytes.size());
  field += static_cast<char>(tag);
  field += static_cast<char>(extra);
  return field + bytes;
}

// A numeric field of `width` little-endian bytes.
inline std::string NumberField(int tag, std::uint32_t value, int width) {
  std::string bytes;
  for (int i = 0; i < width; ++i) bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
  return Field(tag, bytes);
}

// An entry of the arena lists: name (tag 2, which opens the record), level, job, difficulty.
inline std::string ArenaEntry(const std::string& name, int level, int job, int difficulty) {
  return Field(2, name) + NumberField(1, static_cast<std::uint32_t>(level), 1) +
         NumberField(7, static_cast<std::uint32_t>(job), 1) + NumberField(8, static_cast<std::uint32_t>(difficulty), 1);
}

// A squad: an entry with its member count (tag 9) and average level (tag 10).
inline std::string SquadEntry(const std::string& name, int members, int averageLevel, int difficulty) {
  return ArenaEntry(name, averageLevel, 0, difficulty) + NumberField(9, static_cast<std::uint32_t>(members), 1) +
         NumberField(10, static_cast<std::uint32_t>(averageLevel), 1);
}

// The end of a section: a field of tag 0.
inline std::string SectionEnd() { return Field(0, {}); }

}  // namespace testserver
