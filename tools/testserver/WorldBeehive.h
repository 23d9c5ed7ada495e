// The garden's beehive in garden.world: its cells and the honey that opens them.
//   hive honey=N                                the honey the garden holds
//   cell index=0-98 [state=0-3] [honey=N] [level=N] [bonus=N] [seconds=N]
// A cell is sealed (0), open (1), activated (2) or activating (3); `honey` and `level` are what
// opening it needs, `bonus` the first property an activated cell adds to the garden and
// `seconds` how long activating it takes. The beehive button asks for every cell (43); the
// open window asks again now and then (45); a sealed cell opened (44, 2) spends its honey, an
// open cell activated (44, 3) counts down its seconds and is activated; each change comes back
// as the cell's record (533), with the garden-wide total.
#pragma once

#include <map>
#include <string>

#include "World.h"
#include "WorldFile.h"

namespace testserver {

class CGardenBeehive {
 public:
  // A `hive` or `cell` line of garden.world; false for a line of another kind.
  bool Load(const WorldRecord& record);
  long Honey() const { return honey_; }
  // Answers a beehive request of the garden message (its sub-code and header words); `honeySpent`
  // tells that the garden's honey changed.
  bool Handle(WORD request, WORD operation, WORD cell, IWorldOutput& out, bool& honeySpent);
  void Tick(WorldClock::time_point now, IWorldOutput& out);

 private:
  struct Cell {
    WORD state = 0;
    WORD honey = 0;
    WORD level = 1;
    WORD bonus = 0;
    int seconds = 0;
    WorldClock::time_point activated;  // while activating
  };
  std::string CellRecord(WORD index, const Cell& cell) const;
  std::string TotalRecord() const;
  void SendCells(WORD reply, const std::string& records, int count, IWorldOutput& out) const;

  long honey_ = 0;
  std::map<WORD, Cell> cells_;
};

}  // namespace testserver
