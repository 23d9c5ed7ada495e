// What the item icons, moves and windows ask of managers and windows that are not part of the
// program yet: the shops and trade (subsystem 10), housing (13), the restaurant (15), the
// enhancement windows and the tables. One slot per operation, named after it; the subsystem
// that builds the object fills its slots at start-up. An empty slot answers "nothing there"
// (no shop number, nothing committed, no house to re-map...), so that the items work on their
// own.
#pragma once

#include <functional>
#include <span>

#include "platform/Types.h"

class CControl;
class CGoodRecord;

// Where a pack whose storage belongs to another manager lives (the NPC goods list, the market
// page, the wardrobe shelves, the house props, the buy lists, the hundred grid, the restaurant
// stores): its first record and its size; a list that can lose an entry by id (pack 18)
// also names that operation (id 0 empties it).
struct PackSource {
  std::function<CGoodRecord*()> head;
  std::function<int()> size;
  std::function<void(DWORD id)> removeFromList;
};

// The own figure as the character windows hand it to the figure compositor.
struct FigureRecord {
  const BYTE* looks = nullptr;  // the record's looks block (offset 364)
  int direction = 4;
  int action = 0;
  int frame = 0;
  int sex = 0;
  int job = 0;
};

struct ItemServices {
  // Shops and trade (subsystem 10).
  std::function<DWORD()> exchangeMenuObjectId;  // the NPC whose exchange menu is open
  std::function<int()> shopNumber;              // the stall data's current category (ShopData 150)
  std::function<int()> stallState;              // the stall data's state (ShopData 152)
  // The sums a shop window already committed for goods from pack 18 or 19 and the weight
  // already chosen (SmartBuyItem, the split limit); the window is the icon's parent.
  std::function<DWORD(CControl* window, int srcPack)> committedMoney;
  std::function<int(CControl* window)> chosenWeight;
  // The goods list of the pet stall the server last described.
  std::function<std::span<const CGoodRecord>()> stallGoods;
  std::function<void(int slot)> pushcartToShelf;          // CTradeHelper::PushcartToShelf
  std::function<void(DWORD goodId)> shelfToPushcart;      // CTradeHelperNew::ShelfToPushcart
  // Adds a part put into the mall basket to its gold sum (money types below 2) or its second
  // sum (type 2) and refreshes the basket's totals (CTradeHelper::UpdatePushcart).
  std::function<void(DWORD total, int moneyType)> addToPushcart;
  // Housing (subsystem 13).
  std::function<void()> updateMappedItems;                // CHouseMiscMgr::UpdateMappedItems
  std::function<bool()> furnitureUpgradeSlotFree;         // upgrade window open, target slot empty
  std::function<void(const CGoodRecord& good)> setFurnitureUpgradeTarget;
  std::function<void()> openSeriesBook;                   // CSeriesContentMgr::OpenBook
  // Restaurant (subsystem 15).
  std::function<DWORD()> currentEmployeeId;
  // The job and sex of the employee whose equipment the restaurant shows; false when none.
  std::function<bool(int& job, int& sex)> employeeJobSex;
  std::function<DWORD(const CGoodRecord& good)> kitchenwareColor;  // GetGradeColor
  // The counterpart that the other player's window offers beside an item's tip while the
  // equipment window is closed; null when none.
  std::function<const CGoodRecord*()> comparisonGood;
  // Enhancement windows (8.141): the decoration kind of a good (0 none, 1 bore, 2 inlay) and
  // whether the decoration window takes a good for a slot.
  std::function<int(const CGoodRecord& good)> decorationKind;
  std::function<bool(const CGoodRecord& good, int slot)> decoWndIsUsable;
  // Skills: queues the use of a good as a magic (CMagicDataMgr::PushMagicAttack).
  std::function<void(int magic, DWORD goodId)> pushMagicAttack;
  // The NPC menu of the game data takes a good's id (StdMode 268, shape 40).
  std::function<void(DWORD goodId)> setNpcMenuGood;
  // Tables: the compose pack is locked while a pet-skill entry 10-12 has bit 0x40.
  std::function<bool()> composeLocked;
  // The world view and the own-character helper (subsystem 7): the figure compositor
  // (CGameWnd::DrawLooks) at a screen point, the action table's timing of an action (frame
  // time, divisor, frame count; false for an unknown action), the portrait in a box
  // (CSelfHelper::DrawPortait) and the designation badge centred on a point
  // (CSelfHelper::DrawDesignation).
  std::function<void(int x, int y, const FigureRecord& figure)> drawLooks;
  std::function<bool(int action, int& frameTime, int& divisor, int& frames)> actionTiming;
  std::function<void(int x, int y, int width, int height, int style, int temper, int sex, float scale)> drawPortrait;
  std::function<void(int x, int y, int job, int sex, int grade)> drawDesignation;
};

ItemServices& GetItemServices();

// Calls a slot, or notes once that it is empty and answers the default.
void NoteMissingItemSlot(const char* name);
template <typename R, typename... Args, typename... Given>
R CallItemSlot(const std::function<R(Args...)>& slot, const char* name, R fallback, Given&&... args) {
  if (slot) return slot(std::forward<Given>(args)...);
  NoteMissingItemSlot(name);
  return fallback;
}
template <typename... Args, typename... Given>
void CallItemSlot(const std::function<void(Args...)>& slot, const char* name, Given&&... args) {
  if (slot) {
    slot(std::forward<Given>(args)...);
    return;
  }
  NoteMissingItemSlot(name);
}
