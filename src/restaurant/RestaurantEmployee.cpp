/*
 * Holds an employee as the raw record the server sent and works out names, attributes, fame,
 * stamina and meal times from those bytes when asked. ReadFrom stores the record, its arrival time
 * and a list of its dishes; the time getters count down from that arrival time. The menu entry
 * methods join a dish id and a chef id with the dish table and the restaurant's employees, and
 * answer with a neutral value when either is unknown.
 */
#include "restaurant/RestaurantEmployee.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "core/Trace.h"
#include "platform/Time.h"
#include "restaurant/RestaurantData.h"
#include "restaurant/XmlRestaurantMgr.h"
#include "ui/MultiLineTip.h"

namespace {

constexpr std::size_t kEmployeeNameBytes = 16;
// Learned recipes form a second run of 16-bit dish ids, apart from the recipe slots, so every
// search has to walk both.
constexpr std::size_t kLearnedAt = 245;
constexpr int kStaminaAttr = 4;
constexpr int kSkillAttrs = 5;  // 选料, 刀工, 调味, 火候, 体力

// Indexed by the current level: level 1 gives 40, level 80 gives 185000.
constexpr DWORD kLevelExp[] = {
    0,      40,     110,    190,    280,    390,    500,    630,    770,    930,    1100,   1250,   1400,   1580,
    1800,   2000,   2200,   2400,   2600,   2850,   3100,   5400,   5900,   6500,   7000,   7550,   8100,   8650,
    9200,   9750,   11400,  13000,  14650,  16300,  17900,  19600,  21200,  22850,  24500,  26150,  27850,  29550,
    31250,  32950,  34650,  36400,  38100,  39800,  41500,  43200,  45700,  48300,  50900,  53500,  56100,  58600,
    61200,  63800,  66400,  68900,  73750,  78600,  83400,  88200,  93050,  97900,  102700, 107500, 112350, 117200,
    123400, 129600, 135850, 142100, 148300, 154500, 160750, 167000, 173200, 179400, 185000};
static_assert(std::size(kLevelExp) == 81, "levels 0-80");

// The single-precision constants the game computes with, widened exactly.
constexpr double kFameExponent = 1.55f;
constexpr double kChefFame = 0.024f;
// A tenth of the chef's factor, so the same skills earn a waiter far less fame.
constexpr double kWaiterFame = 0.0024f;
constexpr double kHundredth = 0.01f;

}  // namespace

void CRestaurantEmployee::Reset() {
  std::fill(std::begin(m_wire), std::end(m_wire), BYTE{0});
  m_dwPlaceholder = 0;
  m_dishes.clear();
}

void CRestaurantEmployee::SetNone() {
  TRACE_SCOPE("CRestaurantEmployee::SetNone");
  std::fill(std::begin(m_wire), std::end(m_wire), BYTE{0});
  static constexpr char kNone[] = "无";
  std::memcpy(m_wire + kNameAt, kNone, sizeof kNone);
  const WORD talent = 1;
  std::memcpy(m_wire + kTalentAt, &talent, sizeof talent);
  m_dwPlaceholder = 1;
}

// Copies at most one record; a shorter input replaces only the front and leaves the later bytes as
// they were.
void CRestaurantEmployee::ReadFrom(const void* bytes, std::size_t length) {
  TRACE_SCOPE("CRestaurantEmployee::ReadFrom");
  if (bytes == nullptr) return;
  std::memcpy(m_wire, bytes, std::min(length, kWireSize));
  // The record's meal countdown is valid as of arrival, so MealSecondsLeft needs this moment as
  // its base.
  m_dwTick = GetTickCount();
  m_dishes.clear();
  for (int i = 0; i < kRecipeSlots; ++i) {
    // Id 0 marks an unused slot. Recipe slots come before learned recipes, and a dish in both is
    // listed twice.
    if (const WORD id = Read<WORD>(kRecipeAt + 2 * static_cast<std::size_t>(i)); id != 0) m_dishes.push_back(id);
  }
  for (int i = 0; i < kLearnedRecipes; ++i) {
    if (const WORD id = Read<WORD>(kLearnedAt + 2 * static_cast<std::size_t>(i)); id != 0) m_dishes.push_back(id);
  }
}

std::string CRestaurantEmployee::GetName() const {
  const auto* name = reinterpret_cast<const char*>(m_wire + kNameAt);
  return std::string(name, strnlen(name, kEmployeeNameBytes));
}

const char* CRestaurantEmployee::GetJobName() const {
  switch (GetPosition()) {
    case kChef:
      return "厨师";
    case kWaiter:
      return "服务员";
    default:
      return "休息";
  }
}

// Attributes lie four bytes apart, but only the low 16 bits are returned; an index out of range
// gives 0.
int CRestaurantEmployee::GetAttr(int i) const {
  if (i < 0 || i >= kAttrCount) return 0;
  return Read<WORD>(kAttrAt + 4 * static_cast<std::size_t>(i));
}

// The two free dishes are known to every employee; others are looked up in the record itself, not
// in m_dishes.
bool CRestaurantEmployee::KnowsDish(WORD dishId) const {
  TRACE_SCOPE("CRestaurantEmployee::KnowsDish");
  if (dishId == kFreeDishA || dishId == kFreeDishB) return true;
  for (int i = 0; i < kRecipeSlots; ++i) {
    if (Read<WORD>(kRecipeAt + 2 * static_cast<std::size_t>(i)) == dishId) return true;
  }
  for (int i = 0; i < kLearnedRecipes; ++i) {
    if (Read<WORD>(kLearnedAt + 2 * static_cast<std::size_t>(i)) == dishId) return true;
  }
  return false;
}

// Fame is talent / 5 + 10 plus a power of the five skills' sum less 20, each part cut to a whole
// number. With talent 50 and a sum of 120, a chef gets 10 + 30 + 10 = 50 and a waiter 10 + 3 + 10
// = 23. Other positions have none.
WORD CRestaurantEmployee::GetFame() const {
  TRACE_SCOPE("CRestaurantEmployee::GetFame");
  if (!IsChef() && !IsWaiter()) return 0;
  int sum = 0;
  for (int i = 0; i < kSkillAttrs; ++i) sum += GetAttr(i);
  const auto s = static_cast<WORD>(sum - 20);
  const double factor = IsChef() ? kChefFame : kWaiterFame;
  const auto v = static_cast<long long>(std::pow(static_cast<double>(s), kFameExponent) * factor);
  return static_cast<WORD>(GetTalent() / 5 + v + 10);
}

int CRestaurantEmployee::GetStaminaFace() const {
  TRACE_SCOPE("CRestaurantEmployee::GetStaminaFace");
  const DWORD attr = Read<DWORD>(kAttrAt + 4 * kStaminaAttr);
  // Also keeps the division below from dividing by zero.
  if (attr == 0) return 523;
  // Full stamina is 200 per attribute point. With attribute 50 that is 10000, so 8100 is 81
  // percent and gives 520, 8000 gives 527 and 2900 gives 523.
  const auto percent = static_cast<long long>(static_cast<double>(GetStamina()) * 100.0 / (static_cast<double>(attr) * 200.0));
  if (percent > 80) return 520;
  if (percent >= 30) return 527;
  return 523;
}

DWORD CRestaurantEmployee::GetNextLevelExp() const {
  // Levels past the table's end give 0, so callers must not take 0 for a real requirement.
  return GetLevel() < std::size(kLevelExp) ? kLevelExp[GetLevel()] : 0;
}

DWORD CRestaurantEmployee::MealSecondsLeft() const {
  // Unsigned subtraction stays right when the tick counter wraps. Countdown 90 read 30.5 seconds
  // after arrival leaves 60.
  const DWORD elapsed = (GetTickCount() - m_dwTick) / 1000;
  const DWORD countdown = GetMealCountdown();
  return elapsed < countdown ? countdown - elapsed : 0;
}

bool CRestaurantEmployee::CanEatNow() const { return MealSecondsLeft() == 0; }
// Gives 1 for 0-59 seconds and 2 from 60, so it never shows 0; use CanEatNow to learn whether the
// wait is over.
DWORD CRestaurantEmployee::GetMealMinutes() const { return MealSecondsLeft() / 60 + 1; }
int CRestaurantEmployee::GetTalentGrade() const { return CRestaurantData::RestaurantLevelGrade(GetTalent()); }
DWORD CRestaurantEmployee::GetNameColor() const { return CMultiLineTip::GetColor(GetTalentGrade()); }

// ---- Menu entries --------------------------------------------------------------------------

const CDish* MenuEntryWire::GetDish() const { return g_XmlRestaurantMgr.FindDish(dishId); }

std::string MenuEntryWire::GetDishName() const {
  const CDish* dish = GetDish();
  return dish != nullptr ? dish->m_name : std::string();
}

// Searches the restaurant being shown, which may be the visited one; CanEmployeeCook asks the
// player's own instead.
const CRestaurantEmployee* MenuEntryWire::GetChef() const {
  return g_RestaurantData.GetCurRestaurant().FindEmployee(chefId);
}

int MenuEntryWire::GetChefIcon() const {
  const CRestaurantEmployee* chef = GetChef();
  return chef != nullptr ? CRestaurantData::RestaurantLevelIcon(chef->GetTalent()) : 0;
}

// Stamina equal to the dish's cost is enough.
bool MenuEntryWire::ChefHasStamina() const {
  TRACE_SCOPE("MenuEntryWire::ChefHasStamina");
  const CDish* dish = GetDish();
  const CRestaurantEmployee* chef = GetChef();
  return dish != nullptr && chef != nullptr && chef->GetStamina() >= static_cast<DWORD>(dish->m_cost);
}

// Compares levels only; whether the employee knows the recipe is for KnowsDish to tell.
bool MenuEntryWire::CanEmployeeCook(DWORD employeeId) const {
  TRACE_SCOPE("MenuEntryWire::CanEmployeeCook");
  const CDish* dish = GetDish();
  const CRestaurantEmployee* employee = g_RestaurantData.GetRestaurant(true).FindEmployee(employeeId);
  return dish != nullptr && employee != nullptr && employee->GetLevel() >= dish->m_chefLevel;
}

// Covers the offer, the chef and the chef's stamina, not the ingredient stock.
bool MenuEntryWire::IsServable() const { return onOffer != 0 && chefId != 0 && ChefHasStamina(); }

int MenuEntryWire::GetPrice() const {
  TRACE_SCOPE("MenuEntryWire::GetPrice");
  const CDish* dish = GetDish();
  if (dish == nullptr) return 0;
  const long long product = static_cast<long long>(pricePercent) * dish->m_price;
  // The factor is a float just under 0.01 and the cast drops the fraction, so 100 percent of 300
  // yields 299; integer division by 100 would give other prices.
  return static_cast<int>(static_cast<long long>(static_cast<double>(product) * kHundredth));
}

DWORD MenuEntryWire::GetPriceColor() const { return g_XmlRestaurantMgr.GetFluctuationColor(pricePercent); }
