#include "GameTables.h"

#include <cstring>
#include <fstream>

#include "HelpTables.h"
#include "WorldKit.h"
#include "core/Compression.h"
#include "gamedata/CharInfo.h"
#include "gamedata/XmlObj.h"

namespace datakit {

namespace {

// The row of an action kind within a figure group: idle images from 1, walking and running
// from 21, dying from 41; four images for each of the five drawn directions, four frames;
// the step frames make idle slow, walking middling and running quick.
CharActionRow KitActionRow(int kind) {
  namespace w = world;
  const DWORD first = kind == 1 || kind == 2 ? w::kWalkFirst : kind == 6 ? w::kDeathFirst : w::kIdleFirst;
  const DWORD step = kind == 0 ? 16 : kind == 1 ? 8 : kind == 2 ? 4 : kind == 6 ? 12 : 8;
  return CharActionRow{{first, w::kPerDirection, w::kFrames, w::kFrames, step}};
}

}  // namespace

bool WriteKitFile(const std::filesystem::path& path, const void* data, std::size_t size) {
  std::error_code error;
  std::filesystem::create_directories(path.parent_path(), error);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
  return static_cast<bool>(out);
}

std::vector<BYTE> BuildCharInfo() {
  std::vector<BYTE> file(kCharInfoFileSize, 0);
  const auto putRows = [&](std::size_t offset, std::size_t size) {
    for (std::size_t at = offset, index = 0; at < offset + size; at += sizeof(CharActionRow), ++index) {
      const CharActionRow row = KitActionRow(static_cast<int>(index % CharInfoTables::kRowsPerTable));
      std::memcpy(&file[at], &row, sizeof(row));
    }
  };
  putRows(kCharInfoTablesOffset, kCharInfoTablesSize);
  putRows(kCharInfoLastTableOffset, kCharInfoLastTableSize);
  // Weapons facing up are drawn behind the body (both class tables).
  for (int half = 0; half < 2; ++half) {
    for (int first : {world::kIdleFirst, world::kWalkFirst, world::kDeathFirst})
      for (int frame = 0; frame < world::kFrames; ++frame)
        file[kCharInfoFrameFlagsOffset + half * CharInfoTables::kFrameFlagsPerHalf + first + frame] = 1;
  }
  return file;
}

bool WriteXmlTable(const std::filesystem::path& root, const std::string& base, const std::string& xml,
                   TableForm form) {
  if (form != TableForm::Plain) {
    const auto packed = CompMsg(xml.data(), xml.size());
    if (!packed || packed->size() >= PackedXmlFile::kMaxBytes) return false;
    if (!WriteKitFile(root / (base + ".pkt"), packed->data(), packed->size())) return false;
  }
  return form == TableForm::Packed || WriteKitFile(root / (base + ".xml"), xml.data(), xml.size());
}

bool WriteGameTables(const std::filesystem::path& root) {
  const std::vector<BYTE> charInfo = BuildCharInfo();
  return WriteKitFile(root / "data" / "charinfo.sbl", charInfo.data(), charInfo.size()) && WriteHelpTables(root);
}

}  // namespace datakit
