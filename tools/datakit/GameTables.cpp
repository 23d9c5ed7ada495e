#include "GameTables.h"

#include "GardenTables.h"

#include <cstring>
#include <fstream>

#include "core/Compression.h"
#include "gamedata/CharInfo.h"
#include "gamedata/XmlObj.h"

namespace datakit {

namespace {

constexpr DWORD kSampleActionValue = 4;

bool WriteFile(const std::filesystem::path& path, const void* data, std::size_t size) {
  std::error_code error;
  std::filesystem::create_directories(path.parent_path(), error);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
  return static_cast<bool>(out);
}

}  // namespace

std::vector<BYTE> BuildCharInfo() {
  std::vector<BYTE> file(kCharInfoFileSize, 0);
  CharActionRow row;
  for (DWORD& value : row.value) value = kSampleActionValue;
  for (std::size_t at = kCharInfoTablesOffset; at < kCharInfoTablesOffset + kCharInfoTablesSize; at += sizeof(row))
    std::memcpy(&file[at], &row, sizeof(row));
  for (std::size_t at = kCharInfoLastTableOffset; at < kCharInfoLastTableOffset + kCharInfoLastTableSize; at += sizeof(row))
    std::memcpy(&file[at], &row, sizeof(row));
  return file;
}

bool WriteXmlTable(const std::filesystem::path& root, const std::string& base, const std::string& xml) {
  const auto packed = CompMsg(xml.data(), xml.size());
  if (!packed || packed->size() >= PackedXmlFile::kMaxBytes) return false;
  return WriteFile(root / (base + ".xml"), xml.data(), xml.size()) &&
         WriteFile(root / (base + ".pkt"), packed->data(), packed->size());
}

bool WriteGameTables(const std::filesystem::path& root) {
  const std::vector<BYTE> charInfo = BuildCharInfo();
  return WriteFile(root / "data" / "charinfo.sbl", charInfo.data(), charInfo.size()) && WriteGardenTables(root);
}

}  // namespace datakit
