// The client's copy of the garden's beehive: up to 99 cells, each sealed (0), open (1),
// activated (2) or activating (3), with their 44-byte records and a total record whose
// properties are the garden-wide sums. Garden replies 532-534 fill it; the beehive window
// draws from it. A 534 binds each listed cell index to the first free window slot (a `cell`
// entry of GardenMgr.xml) of the cell's level; a 533 updates cells already listed.
#pragma once

#include <map>
#include <string>

#include "platform/Types.h"

#pragma pack(push, 1)
struct GardenCellRecord {
  WORD index;  // 0-98; 0xFFFF the total record
  WORD state;
  DWORD activateSeconds;
  WORD properties[10];  // 8 and 9 are percentages
  struct Essence {
    WORD plantId;
    WORD count;
  } essences[3];
  WORD honeyNeed;
  WORD levelNeed;
};
#pragma pack(pop)
static_assert(sizeof(GardenCellRecord) == 44, "a beehive cell record is 44 bytes");

class CGardenCellMgr {
 public:
  static constexpr int kCellCount = 99;
  static constexpr WORD kTotalIndex = 0xFFFF;
  static constexpr int kFinalCell = 98;
  static constexpr int kNoState = 4;

  // A garden message of sub-type 532, 533 or 534; others are ignored.
  void ParseMsg(const char* msg, int length);

  // The state of cell index 0-98; 4 for any other index.
  int GetCellState(int index) const;
  bool GetCellRecord(int index, GardenCellRecord& out) const;
  void SetSelectCell(int number);
  int GetSelectCell() const { return m_nSelectCell; }
  DWORD GetSelectTick() const { return m_dwSelectTick; }
  // Every stored record is activated, or is the final sealed cell.
  bool IsAllCellActive() const;

  const GardenCellRecord& GetTotal() const { return m_total; }
  BYTE GetHiveStyle() const { return m_byHiveStyle; }
  const std::string& GetHiveText() const { return m_strHiveText; }

 private:
  void OnUpdateCell(const char* msg, int length);
  void OnAllCell(const char* msg, int length);
  // Binds an index to the first free slot of its level and takes its state.
  void BindCell(const GardenCellRecord& record);

  int m_nSelectCell = -1;
  DWORD m_dwSelectTick = 0;
  int m_states[kCellCount] = {};
  std::map<int, GardenCellRecord> m_cells;
  GardenCellRecord m_total{};
  BYTE m_byHiveStyle = 0;
  std::string m_strHiveText;
};

extern CGardenCellMgr g_GardenCellMgr;
