// Beehive cell records as the server sends them, and the full cell list (reply 884/534) that
// opens the beehive window.
#pragma once

#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "garden/GardenCellMgr.h"

namespace gardentest {

struct Essence {
  WORD plant;
  WORD count;
};

inline GardenCellRecord Cell(int index, WORD state, std::initializer_list<Essence> essences = {}) {
  GardenCellRecord record{};
  record.index = static_cast<WORD>(index);
  record.state = state;
  record.honeyNeed = 50;
  record.levelNeed = 10;
  record.activateSeconds = 150;
  record.properties[1] = 4;
  int i = 0;
  for (const Essence& e : essences) record.essences[i++] = {e.plant, e.count};
  return record;
}

// A 534 with the records in order; with every index 0-98 listed in order, slot n shows index n.
inline void SendCells(const std::vector<GardenCellRecord>& records, WORD code = 534) {
  std::string message(12, '\0');
  const WORD header[4] = {884, code, sizeof(GardenCellRecord), static_cast<WORD>(records.size())};
  std::memcpy(&message[4], header, sizeof header);
  for (const GardenCellRecord& r : records) message.append(reinterpret_cast<const char*>(&r), sizeof r);
  g_GardenCellMgr.ParseMsg(message.data(), static_cast<int>(message.size()));
}

inline std::vector<GardenCellRecord> Board(WORD state) {
  std::vector<GardenCellRecord> records;
  for (int i = 0; i < 99; ++i) records.push_back(Cell(i, state));
  return records;
}

}  // namespace gardentest
