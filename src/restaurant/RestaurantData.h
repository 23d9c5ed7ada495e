// The client's memory of the restaurant side game: the player's own restaurant and the one the
// player visits (a flag says which is shown), and the lists the server sends for the whole
// game (ranks, champions, friends, kitchenware offers, wash events, the champion contest).
// Only the restaurant replies (message 886, ParseRestaurantMsg) fill it; the restaurant windows
// read it in place every frame and learn of changes through the root window's notices to the
// restaurant window (Msg(4471, code, value)). One global object, UI thread only.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "gamedata/GoodRecord.h"
#include "net/MsgHeader.h"
#include "platform/Types.h"
#include "restaurant/RestaurantEmployee.h"
#include "restaurant/RestaurantTable.h"
#include "restaurant/XmlRestaurantMgr.h"

#pragma pack(push, 1)
// A restaurant's information record. Texts are NUL-terminated GBK within their width.
struct RestaurantInfo {
  char ownerName[16];
  BYTE ownerSex;
  BYTE ownerState;
  BYTE ownerLook[12];
  WORD ownerLookA;  // portrait
  WORD ownerLookB;
  BYTE open;  // 0: closed for business
  BYTE level;  // 1-8
  BYTE upgrading;
  DWORD upgradeSeconds;  // left at arrival
  DWORD funds;
  DWORD foodStamps;
  DWORD fame;
  DWORD unread53;
  DWORD satisfaction;  // guest satisfaction x 10
  DWORD washReward;    // per washed dish
  char leaveWord[64];
  char rankWords[64];
  WORD washEnergy;
  WORD dirtyDishes;
  char name[16];
  DWORD accumulatedFunds;
  DWORD clockExpLimit;
  DWORD clockExp;
  BYTE flags;  // bits 0 and 1 guide hints; bit 0 hides the NPC countdown of the own restaurant
  WORD renamesLeft;
  DWORD npcSeconds;  // until the next NPC guest, at arrival
  DWORD expYesterday;
  WORD npcCounters[4];  // NPC visit entries 1-4
  BYTE businessHours;   // NPC visit entry id; 0 normal time
  DWORD staminaReserve;
  DWORD accumulatedGuests;
  BYTE unread253[2];
  DWORD dishesWashed;
};
static_assert(sizeof(RestaurantInfo) == 259, "a restaurant information record is 259 bytes");

struct StockEntry {
  WORD id;
  DWORD count;
};
static_assert(sizeof(StockEntry) == 6, "a stock entry is 6 bytes");

struct ChampionEntry {
  char ownerName[16];
  char chefName[16];
  char restaurantName[16];
  DWORD value;
  DWORD category;  // 1 funds, 2 fame, 3 chef talent, 4 chef fame
};
static_assert(sizeof(ChampionEntry) == 56, "a champion entry is 56 bytes");
#pragma pack(pop)

using RankEntry = std::array<BYTE, 142>;  // byte 0: the dish id of a dish rank (0 all dishes)
using FriendRestaurantEntry = std::array<BYTE, 17>;
using ChampionInfo = std::array<BYTE, 277>;

// A good of the static tables with the restaurant's stock of it. Value A is an ingredient's
// static price or a fruit's amount in the owner's garden.
struct RestaurantGoodEntry {
  WORD id = 0;
  WORD tex = 0;
  DWORD valueA = 0;
  DWORD count = 0;
  std::string name;
  std::string tip;
};

// A dish as the menus list it.
struct RestaurantMenuItem {
  // State flag bits.
  static constexpr DWORD kChefTired = 1;   // the chef's stamina is below the dish's cost
  static constexpr DWORD kNoCook = 2;      // no employee in the chef position knows it
  static constexpr DWORD kNoChef = 4;      // no chef set
  static constexpr DWORD kNoServings = 8;  // the stock allows none

  CDish dish;
  std::string chefName = "无";
  DWORD chefId = 0;
  DWORD chefColor = 0xFFFFFFFF;
  DWORD servings = 0;
  WORD pricePercent = 100;
  BYTE dishLevel = 0;
  BYTE special = 0;
  BYTE forPlayers = 0;
  DWORD stateFlags = 0;
};

struct PayOffCurve {
  DWORD curve0[7];
  DWORD curve1[7];
  DWORD curve2[4];
};

struct KitchenwareOffer {
  // The shop writes the offer's grade and its price in restaurant funds into the item's
  // 16-bit fields at bytes 50 and 52.
  WORD Grade() const;
  WORD Price() const;

  BYTE bought = 0;
  CGoodRecord good;
};

class CRestaurant {
 public:
  static constexpr int kTables = CRestaurantTable::kKinds;

  CRestaurant();

  void Clear();
  const RestaurantInfo& GetInfo() const { return m_info; }
  CRestaurantTable* GetTable(BYTE index);
  int CountOpenTables() const;
  const CRestaurantEmployee* FindEmployee(DWORD id) const;
  void ClearEmployees() { m_employees.clear(); }
  int CountChefs() const;
  int CountWaiters() const;
  DWORD GetUpgradeTimeLeft() const;
  DWORD GetNpcTimeLeft() const;
  const BYTE* GetOwnerLook() const { return m_info.ownerLook; }
  WORD GetNpcCounter(BYTE n) const;
  static int GetRoomTexture(int n) { return 9000 + n; }  // pictures 1-7 of the dining room

  void GetEmployeeIds(std::vector<DWORD>& out) const;
  void GetChefIds(std::vector<DWORD>& out) const;
  void GetWaiterIds(std::vector<DWORD>& out) const;
  void GetChefs(std::vector<CRestaurantEmployee>& out) const;
  void GetCurve0(std::vector<DWORD>& out) const;
  void GetCurve1(std::vector<DWORD>& out) const;
  void GetCurve2(std::vector<DWORD>& out) const;

  // The shown menu: the full menu's dishes of a type (0: all), larger dish id first.
  void FilterMenu(int dishType);
  DWORD CountServings(WORD dishId) const;
  void UpdateServings();
  void UpdateMenuFlags();
  bool CanAnyChefCook(WORD dishId) const;

  // The reply parsers (RestaurantParsers.cpp); each reads the body after the 12-byte header up
  // to the length, never past it.
  void ParseData(const char* msg, int length);
  void ParseMenuData(const char* msg, int length);
  void ParseGoodData(const char* msg, int length);
  void ParseEmployData(const char* msg, int length);
  void ParseRecordData(const char* msg, int length);
  void ParseEventData(const char* msg, int length);
  void ParsePayOffData(const char* msg, int length);

  RestaurantInfo m_info{};
  std::map<DWORD, CRestaurantEmployee> m_employees;
  CRestaurantTable m_tables[kTables];
  std::vector<StockEntry> m_ingredientStock;
  std::vector<StockEntry> m_fruitStock;
  std::vector<RestaurantGoodEntry> m_ingredientGoods;
  std::vector<RestaurantGoodEntry> m_fruitGoods;
  std::vector<RestaurantMenuItem> m_shownMenu;
  std::vector<RestaurantMenuItem> m_fullMenu;
  std::map<WORD, RestaurantMenuItem> m_knownDishes;
  std::vector<std::string> m_recordLines;
  std::vector<std::string> m_eventLines;
  std::vector<MenuEntryWire> m_menuEntries;
  WORD m_wGardenLevel = 0;
  std::vector<CRestaurantEmployee> m_candidates;
  std::map<DWORD, BYTE> m_candidateMarks;
  PayOffCurve m_payOff{};
  BYTE m_bInfoReceived = 0;
  BYTE m_bGoodListsStale = 1;
  DWORD m_dwInfoTick = 0;
  DWORD m_dwControlledEmployee = 0;

 private:
  void RebuildGoodLists();
  void ParseMenuList(const char* body, std::size_t length, WORD entrySize);
  void UpdateMenuItem(const MsgHeader& header);
  void SetStock(WORD subCode, WORD goodId, const std::vector<StockEntry>& entries);
  RestaurantGoodEntry* FindGood(WORD id);
  DWORD SecondsLeft(DWORD seconds) const;
  void FillCandidates(const char* body, std::size_t length);
};

class CRestaurantData {
 public:
  static constexpr int kRestaurantWnd = 4471;
  static constexpr int kEmployeeCmd = 3135;

  CRestaurantData();
  CRestaurantData(const CRestaurantData&) = delete;
  CRestaurantData& operator=(const CRestaurantData&) = delete;

  CRestaurant& GetRestaurant(bool own) { return own ? m_own : m_visited; }
  const CRestaurant& GetRestaurant(bool own) const { return own ? m_own : m_visited; }
  CRestaurant& GetCurRestaurant() { return GetRestaurant(m_bOwn != 0); }
  const CRestaurant& GetCurRestaurant() const { return GetRestaurant(m_bOwn != 0); }
  bool IsShown(const CRestaurant* restaurant) const { return restaurant != nullptr && restaurant == &GetCurRestaurant(); }
  bool IsOwnShown() const { return m_bOwn != 0; }

  void SendEnter(const char* name);
  void SendVisit(const char* name);
  void SendLeave();
  void RequestFriendList(int kind);
  bool FindChampion(DWORD category, ChampionEntry& out) const;
  static void ShowTip(const char* text);
  void CalcDishQuality(DWORD employeeId, WORD dishId, float& quality, int& popularity) const;
  static void CalcDishQualityFor(const CRestaurantEmployee* employee, const CDish* dish, float& quality,
                                 int& popularity);
  void Clear();

  static int RestaurantLevelGrade(WORD value);
  static int RestaurantLevelIcon(WORD value);
  static DWORD RestaurantLevelColor(WORD value);

  // A restaurant reply (message 886), header included.
  void ParseRestaurantMsg(const char* msg, int length);
  // A notice to the restaurant window, and one that the timer list delivers later.
  static void Notice(int code, LPARAM value = 0);
  static void DelayedNotice(int delay, int code, LPARAM value, int repeats);
  // A notice whose value points at a copy of a reply's header with the given object id.
  void NoticeHeader(int code, const MsgHeader& header, std::int32_t value);

  BYTE m_bOwn = 1;
  BYTE m_bSeatRequested = 0;
  BYTE m_bLeftSeat = 0;
  BYTE m_bOrdered = 0;
  DWORD m_dwSeatTick = 0;
  BYTE m_bySeatTable = 0;
  DWORD m_dwEatingChef = 0;
  CRestaurant m_own;
  CRestaurant m_visited;
  std::vector<RankEntry> m_ranks[4];  // kinds 0, 4, 1, 2 of reply 34
  std::vector<KitchenwareOffer> m_kitchenwareOffers;
  std::map<std::string, std::vector<RankEntry>> m_rankByDish;
  std::map<DWORD, ChampionEntry> m_champions;
  std::vector<FriendRestaurantEntry> m_friends;
  std::vector<DWORD> m_washEvents;
  WORD m_wWashValue = 0;
  WORD m_wWashReward = 0;
  ChampionInfo m_championInfo{};
  // The header copy that notices 110 and 116 point at; it stays valid until the next reply.
  MsgHeader m_noticeHeader{};

 private:
  // The reply handlers (RestaurantReplies.cpp).
  void OnEnter(const MsgHeader& header, const char* body, std::size_t length);
  void OnSeat(const MsgHeader& header);
  void OnFriendList(const MsgHeader& header, const char* body, std::size_t length);
  void OnChampionInfo(const MsgHeader& header, const char* body, std::size_t length);
  void OnRanks(const char* body, std::size_t length);
  void OnWash(const MsgHeader& header);
  void OnStrengthen(const MsgHeader& header);
  void OnKitchenwareOffers(const MsgHeader& header, const char* body, std::size_t length);
  void OnChampions(const MsgHeader& header, const char* body, std::size_t length);
};

extern CRestaurantData g_RestaurantData;

// The one way the restaurant windows and the restaurant state send a restaurant request:
// message 886 with the sub-type at +6, the two parameters at +8 and +10, an object id at +0
// and a body. Nothing is sent while the game-control object does not exist; the answer is then -1.
int RestaurantRequest(WORD sub, WORD p8 = 0, WORD p10 = 0, std::int32_t objectId = 0, std::string_view body = {});
