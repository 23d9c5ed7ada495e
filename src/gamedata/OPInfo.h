// The other player being inspected: the 164-byte record that the other-player information
// message carries first in its body (looks, sex, job and nine fixed-width texts), and the extra
// data record that lies before it in the client block. Both are emptied at start-up and at
// every log-out.
#pragma once

#include <cstddef>
#include <memory>
#include <string_view>

#include "platform/Types.h"

#pragma pack(push, 1)
struct OPInfoRecord {
  DWORD looks[3];
  BYTE byte12;
  BYTE sex;
  BYTE job;
  BYTE bytes15[9];
  BYTE texts[140];  // nine zero-padded GBK texts, see COPInfo::kTextPlaces
};
#pragma pack(pop)
static_assert(sizeof(OPInfoRecord) == 164, "the other player's record is 164 bytes");

class COPInfo {
 public:
  static constexpr std::size_t kSize = sizeof(OPInfoRecord);
  static constexpr int kTextCount = 9;
  struct TextPlace {
    std::size_t offset;
    std::size_t width;
  };
  // Offset in the record and width of texts 0 (the name) to 8.
  static constexpr TextPlace kTextPlaces[kTextCount] = {{24, 16}, {40, 14},  {54, 14},  {68, 16}, {84, 10},
                                                        {94, 18}, {112, 18}, {130, 22}, {152, 12}};

  // Zeroes the looks, the three bytes after them and every text; the nine bytes that follow
  // the three bytes keep their values.
  void Clear();
  // Copies a whole record; a body shorter than the record is refused and changes nothing.
  bool Assign(const void* body, std::size_t length);
  // Text n (0-8) up to its terminator or its width; an empty view with no data for any other n.
  std::string_view GetText(int n) const;
  const OPInfoRecord& Record() const { return m_record; }

 private:
  OPInfoRecord m_record{};
};

// The other player's extra data: a value, a buffer of its own, two values and 32 bytes.
struct OtherPlayerExtra {
  DWORD value = 0;
  std::unique_ptr<BYTE[]> buffer;
  std::size_t bufferSize = 0;
  DWORD values[2] = {};
  BYTE bytes[32] = {};
};

// Frees the extra record's buffer and zeroes the record except its first value.
void ClearOtherPlayerExtra();
