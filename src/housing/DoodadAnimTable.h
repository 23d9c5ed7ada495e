// The doodad animation table of the static game data: per animation kind the base picture,
// the step between directions, the number of pictures and the frame time as a fraction of
// draws (numerator / divisor). Read from "../data/doodadanim.sbl", 20-byte records back to back.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/Types.h"

#pragma pack(push, 1)
struct DoodadAnimRecord {
  WORD base;
  WORD step;
  DWORD frames;
  DWORD divisor;
  DWORD numerator;
  DWORD kept;
};
#pragma pack(pop)
static_assert(sizeof(DoodadAnimRecord) == 20, "a doodad animation record is 20 bytes");

class CDoodadAnimTable {
 public:
  static constexpr const char* kPath = "../data/doodadanim.sbl";
  // Whole records only; a short tail is dropped.
  void Load(const BYTE* data, std::size_t size);
  bool LoadFile(const char* path);
  // The record of an animation kind, null when the table has none.
  const DoodadAnimRecord* Find(int kind) const;
  // Pictures of the animation and draws per picture (frame-rate factor 1 or 2); a count, time
  // or divisor of 0 counts as 1.
  static int PictureCount(const DoodadAnimRecord& record);
  static int DrawsPerPicture(const DoodadAnimRecord& record, int frameFactor);

 private:
  std::vector<DoodadAnimRecord> m_records;
};

extern CDoodadAnimTable g_DoodadAnimTable;
