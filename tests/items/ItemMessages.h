// A server message as the item tests deliver it: the 12-byte header with its values by offset
// (+0 value, +4 id, +6, +8, +10) and an optional body.
#pragma once

#include <string>

#include "net/GameControl.h"

namespace itemstest {

inline std::string Message(WORD id, std::int32_t value = 0, WORD p1 = 0, WORD p2 = 0, WORD p3 = 0,
                           const std::string& body = {}) {
  MsgHeader header{};
  header.value = value;
  header.id = id;
  header.at6 = p1;
  header.at8 = p2;
  header.at10 = p3;
  return std::string(reinterpret_cast<const char*>(&header), sizeof header) + body;
}

}  // namespace itemstest
