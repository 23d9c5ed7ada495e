// The character information file read at start-up: any bytes, any length.
#include <cstddef>
#include <cstdint>

#include "gamedata/CharInfo.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static CharInfoTables tables;
  ParseCharInfo(data, size, tables);
  return 0;
}
