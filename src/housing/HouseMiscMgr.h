// The house windows' stores: the furniture lists (placed, in the bag, broken), the bag scans of
// repair drugs and energy crystals, the house-operation mode that decides what the player may
// do in the current house, and the window-effect relay (CHouseMiscMgr); the results of the
// fireplace-transport and target searches (CHouseTargetData); the pages of a house search
// (CHouseSearchList); and the direction arrows of the scene path guide (CHousePathGuide).
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "gamedata/GoodRecord.h"
#include "platform/Types.h"

class CDoodad;

// GBK text fields separated by NUL bytes; the last ends at the end of the body.
std::vector<std::string> HouseTextList(const char* body, std::size_t length);

class CHouseMiscMgr {
 public:
  enum ListType { kHouseList = 0, kPackageList = 1, kRecycleList = 2, kListCount = 3 };
  enum OperMode { kUnknown = -1, kVisitor = 0, kOutside = 1, kOwnHouse = 2, kOutsideOther = 3 };

  struct BagScan {
    DWORD count = 0;
    DWORD total = 0;
    int chosen = -1;
  };
  // The windows that show a bag scan redo it every this many frames.
  static constexpr int kRescanFrames = 20;

  void Clear();
  void UpdateMappedItems();
  int Count(int list) const;
  const CGoodRecord* GetLocGood(int list, int index) const;
  static const char* ListName(int list);
  const BagScan& UpdateRepaireDrug();
  const BagScan& UpdatePowerScan();
  const BagScan& GetDrugScan() const { return m_drugs; }
  const BagScan& GetCrystalScan() const { return m_crystals; }
  void UpdatePackMap();
  void CreateEditWnd();
  bool IsAnyHomeWndOpen() const;
  void CloseAllHomeWnd();
  void EndEditMsgToWnd();
  // Effect lists of replies 10, 13, 14, 15 and 17 for the repair and power windows.
  void WndFx(const char* body, std::size_t length, int subCode);
  const std::vector<DWORD>& GetFxBuffer() const { return m_fx; }
  void DoodadClickMsg(int value, DWORD doodad);
  DWORD FindDoodadType(int function) const;
  int UpdateWndOperPrivacy();
  int GetOperMode() const { return m_mode; }
  // The current house is another player's: visiting it, or standing outside it.
  bool IsOtherHouse() const { return m_mode == kVisitor || m_mode == kOutsideOther; }
  // A placed piece as a good.
  static void DoodadToGood(const CDoodad& doodad, CGoodRecord& good);
  // A bag scan: count, total durability and the slot of the least worn match.
  template <typename Match>
  static BagScan ScanBag(Match match);

 private:
  int m_mode = kUnknown;
  std::vector<CGoodRecord> m_lists[kListCount];
  BagScan m_drugs;
  BagScan m_crystals;
  std::vector<DWORD> m_fx;  // the count, then the effect values
};

class CHouseTargetData {
 public:
  struct Target {
    DWORD hasSecond = 0;
    std::string text;
    std::string second;
    std::int32_t first = 0;
    std::int32_t other = 0;
  };
  struct Transport {
    DWORD first = 0;
    DWORD second = 0;
    std::string text;
  };

  void ParseFireplaceTargets(const char* body, std::size_t length);
  void ParseTargetSearch(const char* body, std::size_t length);
  void ParseMapTargets(const char* body, std::size_t length);
  void ParseTargetList(const char* body, std::size_t length);
  void SetDestination(int number, int second, const char* name);
  void LoadMapInfo(int mapId);
  void ClearTargets() { m_targets.clear(); }
  void ClearTransports() { m_transports.clear(); }
  void Clear();

  DWORD mapWord = 0;
  WORD mapWidth = 0;
  WORD mapHeight = 0;
  DWORD pointX = 0;
  DWORD pointY = 0;
  std::string destinationText;
  WORD destination = 0;
  WORD destinationSecond = 0;
  std::string destinationName;
  std::string fireplaceText;
  WORD fireplace = 0;
  WORD fireplaceSecond = 0;
  std::string fireplaceName;
  BYTE targetsShown = 0;
  Target chosen;
  BYTE firstFlag = 0;
  BYTE mapSearch = 0;  // the second flag: request 39 instead of 34
  DWORD valueX = 0;
  DWORD valueY = 0;
  const std::vector<Target>& GetTargets() const { return m_targets; }
  const std::vector<Transport>& GetTransports() const { return m_transports; }

 private:
  void ParseTargets(const char* body, std::size_t length);
  std::vector<Target> m_targets;
  std::vector<Transport> m_transports;
};

class CHouseSearchList {
 public:
  static constexpr int kPerPage = 5;
  struct Entry {
    std::string text;
    std::string second;
    std::int32_t number = 0;
    std::string fourth;
  };
  void Parse(const char* body, std::size_t length);
  void Clear() {
    m_pages = m_page = 0;
    m_entries.clear();
  }
  DWORD GetPageCount() const { return m_pages; }
  DWORD GetCurPage() const { return m_page; }
  void SetCurPage(DWORD page) { m_page = page; }
  const Entry* GetEntry(int index) const;
  int Count() const { return static_cast<int>(m_entries.size()); }

 private:
  DWORD m_pages = 0;
  DWORD m_page = 0;
  std::vector<Entry> m_entries;
};

// Arrows on the ground toward one of three fixed map points.
class CHousePathGuide {
 public:
  static constexpr int kArrowBase = 8090;
  void SetTarget(int target);
  int GetTarget() const { return m_target; }
  // The arrow picture of a cell, 0 for none.
  int ArrowAt(int x, int y) const;
  // The path itself, for a caller that has computed one (cells from start to goal).
  void SetPath(const std::vector<std::pair<int, int>>& cells);

 private:
  int m_target = 0;
  std::map<std::pair<int, int>, std::pair<int, int>> m_next;
};

extern CHouseMiscMgr g_HouseMiscMgr;
extern CHouseTargetData g_HouseTargetData;
extern CHouseSearchList g_HouseSearchList;
extern CHousePathGuide g_HousePathGuide;
