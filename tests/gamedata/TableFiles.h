// Writing data tables for the table tests: the packed form of an XML text, and a scratch
// installation that holds one table file at a time.
#pragma once

#include <string>

#include "core/Compression.h"
#include "support/TempDir.h"

inline std::string PackedTable(const std::string& xml) {
  const auto packed = CompMsg(xml.data(), xml.size());
  return packed ? std::string(packed->begin(), packed->end()) : std::string();
}

// Ways a packed-only table file can fail to load, each with the file's bytes.
struct BadPackedFile {
  const char* what;
  std::string bytes;
};
inline std::vector<BadPackedFile> BadPackedFiles(const std::string& goodXml) {
  return {
      {"not a zlib stream", goodXml},
      {"1 MiB or larger", std::string(1048576, 'x')},
      {"not XML", PackedTable("<root><item></root>")},
      {"truncated stream", PackedTable(goodXml).substr(0, 10)},
  };
}
