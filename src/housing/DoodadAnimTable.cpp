/*
 * Keeps the static animation records in one global table, filled at startup through a registered
 * data step. LoadFile reads the bytes and Load replaces the records; a failed read leaves the
 * table empty. Find hands out pointers into that storage, which the next load makes invalid.
 */
#include "housing/DoodadAnimTable.h"

#include <algorithm>
#include <cstring>

#include "core/Trace.h"
#include "gamedata/DataFile.h"
#include "gamedata/StaticData.h"

CDoodadAnimTable g_DoodadAnimTable;

namespace {

constexpr std::size_t kMaxRecords = 4096;

void LoadDoodadAnimTable() { g_DoodadAnimTable.LoadFile(CDoodadAnimTable::kPath); }
const DataStep kLoadDoodadAnims{DataStage::Startup, 362, LoadDoodadAnimTable};

}  // namespace

void CDoodadAnimTable::Load(const BYTE* data, std::size_t size) {
  TRACE_SCOPE("CDoodadAnimTable::Load");
  m_records.clear();
  if (data == nullptr) return;
  // The count rounds down and stops at kMaxRecords: 50 bytes give 2 records.
  const std::size_t count = std::min(size / sizeof(DoodadAnimRecord), kMaxRecords);
  m_records.resize(count);
  // An empty vector's data() may be null, so a zero-length copy is skipped.
  if (count != 0) std::memcpy(m_records.data(), data, count * sizeof(DoodadAnimRecord));
}

bool CDoodadAnimTable::LoadFile(const char* path) {
  TRACE_SCOPE("CDoodadAnimTable::LoadFile");
  const auto bytes = ReadDataFile(path, kMaxRecords * sizeof(DoodadAnimRecord));
  if (!bytes) {
    m_records.clear();
    return false;
  }
  Load(bytes->data(), bytes->size());
  return true;
}

const DoodadAnimRecord* CDoodadAnimTable::Find(int kind) const {
  return kind >= 0 && static_cast<std::size_t>(kind) < m_records.size() ? &m_records[static_cast<std::size_t>(kind)]
                                                                        : nullptr;
}

int CDoodadAnimTable::PictureCount(const DoodadAnimRecord& record) {
  return static_cast<int>(std::clamp<DWORD>(record.frames, 1, 0xFFFF));
}

int CDoodadAnimTable::DrawsPerPicture(const DoodadAnimRecord& record, int frameFactor) {
  const std::uint64_t divisor = std::max<DWORD>(record.divisor, 1);
  // The product is taken in 64 bits so that doubling a large numerator can't wrap. Numerator 100,
  // divisor 30 and factor 2 give 200 / 30 = 6 draws.
  const std::uint64_t draws = static_cast<std::uint64_t>(record.numerator) * static_cast<std::uint64_t>(frameFactor == 2 ? 2 : 1) / divisor;
  return static_cast<int>(std::clamp<std::uint64_t>(draws, 1, 0xFFFF));
}
