// A furniture good of the bag: item kind 209 naming a house element, as the house windows
// hand it to the scene for placing, one for the mouse's upgrades; and the position record a placing or a move sends.
#pragma once

#include <cstdio>
#include <string>

#include "gamedata/GoodRecord.h"
#include "housing/Doodad.h"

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

// A piece for the mouse's services: its feng-shui word (3 bits per element, wood from bit 3)
// and its growth in hundredths of a percent.
inline CGoodRecord UpgradableFurniture(DWORD id, WORD fengShui, WORD growth) {
  GoodWire wire{};
  wire.id = id;
  wire.StdMode = 209;
  wire.fengShui = fengShui;
  wire.growth = growth;
  CGoodRecord good;
  good.SetWire(reinterpret_cast<const BYTE*>(&wire), true);
  return good;
}

// The 13-byte position of a piece: its id, cell, place within the cell and facing.
inline std::string PositionBody(DWORD id, int cellX, int cellY, int subX, int subY, int direction) {
  const DoodadPosition position{id, static_cast<WORD>(cellX), static_cast<WORD>(cellY), static_cast<WORD>(subX),
                                static_cast<WORD>(subY), static_cast<BYTE>(direction)};
  return std::string(reinterpret_cast<const char*>(&position), sizeof position);
}

}  // namespace housetest
