// A furniture good of the bag: item kind 209 naming a house element, as the house windows
// hand it to the scene for placing.
#pragma once

#include <cstdio>

#include "gamedata/GoodRecord.h"

namespace housetest {

inline CGoodRecord FurnitureGood(DWORD id, int element, WORD dura = 3000) {
  GoodWire wire{};
  wire.id = id;
  wire.StdMode = 209;
  wire.AC1 = static_cast<WORD>(element);
  wire.Dura = dura;
  std::snprintf(wire.name, sizeof wire.name, "g%u", id);
  CGoodRecord good;
  good.SetWire(reinterpret_cast<const BYTE*>(&wire), true);
  return good;
}

}  // namespace housetest
