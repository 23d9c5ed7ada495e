// A good's wire record that carries its id and nothing else.
#pragma once

#include <string>

#include "gamedata/GoodRecord.h"
#include "support/WireBytes.h"

inline std::string BareGood(DWORD id) {
  GoodWire wire{};
  wire.id = id;
  return wirebytes::Bytes(wire);
}
