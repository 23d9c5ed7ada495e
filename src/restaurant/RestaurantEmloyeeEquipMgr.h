// What restaurant employees can wear or use: the employee wardrobe ("员工衣橱", 432 item cells
// on 9 pages of 48, filled by the server), and per employee three decoration slots (hat,
// weapon, coat) and four kitchenware slots (chopping board, kitchen knife, spatula, wok). It
// reads the restaurant replies that carry this data, hands the item icons the three restaurant
// packs (48 the wardrobe, 49 and 50 the current employee's decoration and kitchenware slots),
// remembers the employee and wardrobe page the equipment window shows, and writes the tip
// lines of kitchenware and decorations. One global object, UI thread only.
#pragma once

#include <array>
#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "gamedata/GoodRecord.h"
#include "platform/Types.h"
#include "restaurant/RestaurantEmployee.h"

struct tagEquipPage {
  int32_t page = 0;  // 0-8
  std::string caption;
};

struct tagEmployeeEquip {
  static constexpr int kSlots = 7;  // 0-2 decorations, 3-6 kitchenware
  DWORD employeeId = 0;
  std::array<CGoodRecord, kSlots> slots;
};

class CRestaurantEmloyeeEquipMgr {
 public:
  static constexpr int kCells = 432;
  static constexpr int kCellsPerPage = 48;
  static constexpr int kTabs = 3;
  static constexpr int kStorePack = 48;
  static constexpr int kDecorationSlots = 3;
  static constexpr int kKitchenwareSlots = 4;
  static constexpr int kFirstKitchenwarePage = 5;
  static constexpr int kLastKitchenwarePage = 8;

  CRestaurantEmloyeeEquipMgr();
  ~CRestaurantEmloyeeEquipMgr();
  CRestaurantEmloyeeEquipMgr(const CRestaurantEmloyeeEquipMgr&) = delete;
  CRestaurantEmloyeeEquipMgr& operator=(const CRestaurantEmloyeeEquipMgr&) = delete;

  void InitEquipCell();
  // Tab and page back to 0, every employee's slots gone, every cell empty; the current
  // employee stays.
  void Clear();

  // Replies, header included: 57 (wardrobe and employee slots), 53/54/58 (changed cells),
  // 55 (a cell emptied), 13 (a move refused: the held item goes back to its cell).
  void ParseEquipData(const char* msg, int length);
  void ParseEquipUpdate(const char* msg, int length);
  void ParseEquipDataCompress(const char* list, std::size_t length);
  void ParseEmployeeEquip(const char* msg, int length);
  void ParseGoodMoveFail(const char* msg, int length);

  void DeleteEmpDismissed(DWORD employeeId);
  bool IsHaveEquipData() const;
  void SubmitCurEmployeeId(DWORD employeeId);
  CGoodRecord* GetEmployeeEquipHead();
  CGoodRecord* GetEmployeeChujuHead();
  CGoodRecord* GetEmployeeChujuById(DWORD employeeId);
  CGoodRecord* GetCells() { return m_cells.data(); }
  const CGoodRecord& GetCell(int index) const { return m_cells[static_cast<std::size_t>(index)]; }
  // Copies of the occupied cells of a kitchenware page (5-8); nothing for another kind.
  void GetChujuByType(int kind, std::vector<CGoodRecord>& out) const;
  void SubmitType(int tab, int position);
  int GetTabPageCount(int tab) const;
  const tagEquipPage* GetTabPage(int tab, int position) const;

  // Fields of a kitchenware record: strengthening level (0-15), base value, strengthening fee
  // in funds, the employee level needed.
  static int GetStrengthenLevel(const CGoodRecord& good);
  static int GetBaseValue(const CGoodRecord& good);
  static int GetStrengthenFee(const CGoodRecord& good);
  static int GetNeedLevel(const CGoodRecord& good);
  static int GetGradeCode(const CGoodRecord* good);
  static int GetChujuInfoGradeCode(const tagChujuInfo& info);
  static DWORD GetGradeColor(const CGoodRecord* good);
  static DWORD GetChujuInfoGradeColor(const tagChujuInfo& info);
  static DWORD GetGradeTextColor(const CGoodRecord* good);
  // The tip lines of a kitchenware or decoration item; level -1 is the item's own level.
  static void PopChuJuTips(const CGoodRecord* good, int level);
  static void PopChuJuTips2(const tagChujuInfo* info, int level);

  int m_nCurTab = 0;
  int m_nCurPage = 0;
  DWORD m_dwCurEmployee = 0;

 private:
  tagEmployeeEquip& EquipOf(DWORD employeeId);
  void ParseEmployeeSlots(const char* list, std::size_t length);

  std::map<DWORD, tagEmployeeEquip> m_equips;
  std::array<CGoodRecord, kCells> m_cells;
  std::vector<tagEquipPage> m_tabs[kTabs];
  WORD m_tabPageCount[kTabs] = {3, 3, 4};
};

extern CRestaurantEmloyeeEquipMgr g_RestaurantEmloyeeEquipMgr;
