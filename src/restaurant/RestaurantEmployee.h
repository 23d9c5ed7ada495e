// A restaurant employee as the server sends it (a 309-byte record read field by field) with
// what the client keeps beside it: when it arrived, the placeholder flag and the dishes the
// employee knows. And the operations of one menu entry (12 bytes on the wire): its dish, its
// chef, its current price and whether it can be served.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/Types.h"

class CDish;

#pragma pack(push, 1)
// The kitchenware summary an employee record holds for each of its four kitchenware slots.
struct tagChujuInfo {
  char name[16];
  WORD tex;  // 0: no kitchenware in the slot
  WORD baseValue;
  WORD grade;
  WORD statKind;  // 60 选料, 61 刀工, 62 调味, 63 火候
  BYTE strengthenLevel;
  BYTE needLevel;
  BYTE unread26[10];
};
#pragma pack(pop)
static_assert(sizeof(tagChujuInfo) == 36, "a kitchenware summary is 36 bytes");

class CRestaurantEmployee {
 public:
  static constexpr std::size_t kWireSize = 309;
  static constexpr int kAttrCount = 6;
  static constexpr int kRecipeSlots = 8;
  static constexpr int kLearnedRecipes = 32;
  static constexpr int kChujuSlots = 4;
  static constexpr std::size_t kChujuInfoSize = 36;
  static constexpr WORD kFreeDishA = 1001;  // every employee knows these two
  static constexpr WORD kFreeDishB = 1002;

  enum Position : BYTE { kResting = 0, kChef = 1, kWaiter = 2 };
  // Where the fields stand in the wire record.
  static constexpr std::size_t kNameAt = 4;  // 16 bytes
  static constexpr std::size_t kLevelAt = 20;
  static constexpr std::size_t kStaminaAt = 31;
  static constexpr std::size_t kDishLimitAt = 35;
  static constexpr std::size_t kAttrAt = 36;    // 6 x 4 bytes
  static constexpr std::size_t kRecipeAt = 66;  // kRecipeSlots x 2 bytes
  static constexpr std::size_t kLookAt = 82;    // the 12-byte look record
  static constexpr std::size_t kPositionAt = 94;
  static constexpr std::size_t kTalentAt = 95;

  // A new record that holds no dish list yet; the receipt tick stays.
  void Reset();
  // The kitchen's "no chef" choice: name "无", talent 1, placeholder flag 1.
  void SetNone();
  // Takes up to 309 bytes over the wire part (the rest keeps its bytes), notes the tick and
  // rebuilds the known dishes: the recipe slots, then the learned recipes, zeros left out.
  void ReadFrom(const void* bytes, std::size_t length);

  DWORD GetId() const { return Read<DWORD>(0); }
  std::string GetName() const;
  BYTE GetLevel() const { return m_wire[kLevelAt]; }
  BYTE GetSex() const { return m_wire[21]; }
  BYTE GetState() const { return m_wire[22]; }
  DWORD GetExp() const { return Read<DWORD>(23); }
  DWORD GetMealCountdown() const { return Read<DWORD>(27); }
  DWORD GetStamina() const { return Read<DWORD>(kStaminaAt); }
  BYTE GetDishLimit() const { return m_wire[kDishLimitAt]; }
  WORD GetTrainingsDone() const { return Read<WORD>(60); }
  WORD GetTrainingsLeft() const { return Read<WORD>(62); }
  // Trainings at a fifth of the cost, or free ones while the free flag is set.
  WORD GetDiscountCount() const { return Read<WORD>(97); }
  BYTE GetFreeFlag() const { return m_wire[99]; }
  const BYTE* GetLook() const { return m_wire + kLookAt; }
  BYTE GetPosition() const { return m_wire[kPositionAt]; }
  WORD GetTalent() const { return Read<WORD>(kTalentAt); }
  // The kitchenware summary of slot 0-3.
  tagChujuInfo GetChujuInfo(int slot) const { return Read<tagChujuInfo>(101 + kChujuInfoSize * static_cast<std::size_t>(slot)); }
  const BYTE* Wire() const { return m_wire; }

  bool IsChef() const { return GetPosition() == kChef; }
  bool IsWaiter() const { return GetPosition() == kWaiter; }
  const char* GetJobName() const;
  // The low 16 bits of attribute 0-5 (选料, 刀工, 调味, 火候, 体力, points left); 0 otherwise.
  int GetAttr(int i) const;
  bool KnowsDish(WORD dishId) const;
  const std::vector<WORD>& GetDishList() const { return m_dishes; }
  WORD GetFame() const;
  int GetStaminaFace() const;
  DWORD GetNextLevelExp() const;
  bool CanEatNow() const;
  DWORD GetMealMinutes() const;
  int GetTalentGrade() const;
  DWORD GetNameColor() const;

  DWORD m_dwTick = 0;         // when the wire part arrived
  DWORD m_dwPlaceholder = 0;  // 1 for the "无" record; the kitchen keeps its status 1-4 here

 private:
  template <typename T>
  T Read(std::size_t at) const;
  DWORD MealSecondsLeft() const;

  BYTE m_wire[kWireSize] = {};
  std::vector<WORD> m_dishes;
};

// A menu entry as the server sends it.
#pragma pack(push, 1)
struct MenuEntryWire {
  WORD dishId;
  WORD pricePercent;  // 100: the dish's base price
  DWORD chefId;       // 0: none
  BYTE dishLevel;
  BYTE onOffer;
  BYTE special;
  BYTE forPlayers;  // any value but 0 counts as set

  const CDish* GetDish() const;
  std::string GetDishName() const;
  // The chef among the employees of the restaurant being shown.
  const CRestaurantEmployee* GetChef() const;
  int GetChefIcon() const;
  bool ChefHasStamina() const;
  // Whether an employee of the player's own restaurant is of the level to eat the dish.
  bool CanEmployeeCook(DWORD employeeId) const;
  bool IsServable() const;
  int GetPrice() const;
  DWORD GetPriceColor() const;
};
#pragma pack(pop)
static_assert(sizeof(MenuEntryWire) == 12, "a menu entry is 12 bytes");

template <typename T>
T CRestaurantEmployee::Read(std::size_t at) const {
  T value;
  std::memcpy(&value, m_wire + at, sizeof value);
  return value;
}
