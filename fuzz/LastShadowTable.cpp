// The after-image colour table: the header's column count, the row count and the tokens of
// every row; then every row is looked up by its key.
#include <string_view>

#include "gamedata/LastShadowTable.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CLastShadowTable table;
  table.Parse(std::string_view(reinterpret_cast<const char*>(data), size));
  for (int i = 0; i < table.GetCount(); ++i) table.Find(table.GetRow(i).key);
  return 0;
}
