// Shared by the table targets: the input fills a table object both as a packed table and as
// the plain XML text of one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "gamedata/XmlObj.h"

template <typename Table, typename Use>
void FuzzTable(const uint8_t* data, size_t size, Use use) {
  if (const auto text = PackedXmlFile::Unpack(data, size)) {
    Table packed;
    packed.LoadXmlText(*text);
    use(packed);
  }
  Table plain;
  plain.LoadXmlText(std::string(reinterpret_cast<const char*>(data), size));
  use(plain);
}
