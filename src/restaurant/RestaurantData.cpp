/*
 * Keeps the state of the player's own and the visited restaurant, sends restaurant requests to the
 * server and works out what the pages show from that state. Requests go through RestaurantRequest,
 * which fills the message header and hands it to the game control. For the menu, FilterMenu copies
 * the wanted dishes from the full menu, then servings are counted from the stock and the flags are
 * set from servings and employees, in that order. Dish and good definitions come from
 * g_XmlRestaurantMgr. Notices reach the restaurant window through the main window, at once or by
 * way of the timer.
 */
#include "restaurant/RestaurantData.h"

#include <algorithm>
#include <cstring>

#include "core/Trace.h"
#include "gamedata/DataBlocks.h"
#include "mainwnd/MainWnd.h"
#include "net/GameControl.h"
#include "platform/Time.h"
#include "ui/AutoTip.h"
#include "ui/MultiLineTip.h"
#include "ui/TimerMsg.h"

CRestaurantData g_RestaurantData;

namespace {

// The two id ranges adjoin without overlapping, which lets FindGood choose its list with one
// comparison.
constexpr WORD kFirstIngredient = 101;
constexpr WORD kLastIngredient = 500;
constexpr WORD kFirstFruit = 1;
constexpr WORD kLastFruit = 100;
constexpr DWORD kTipLife = 150;
constexpr DWORD kTipColour = 0xFF00FF00;
constexpr float kQualityBase = 0.99f;
constexpr float kFullQuality = 100.0f;

bool IsFreeDish(WORD id) { return id == CRestaurantEmployee::kFreeDishA || id == CRestaurantEmployee::kFreeDishB; }

// base^exponent by squaring from the low bit, in single precision; a negative exponent gives
// the reciprocal.
float PowSquare(float base, long long exponent) {
  // Negating in unsigned arithmetic gives the right magnitude even for the smallest long long,
  // whose signed negation would overflow.
  unsigned long long n = exponent < 0 ? 0ULL - static_cast<unsigned long long>(exponent) : static_cast<unsigned long long>(exponent);
  float result = 1.0f;
  // For exponent 5, binary 101, the result takes in base, skips base^2 and takes in base^4.
  for (float square = base; n != 0; n >>= 1) {
    if ((n & 1) != 0) result *= square;
    square *= square;
  }
  return exponent < 0 ? 1.0f / result : result;
}

void ReversedInto(const DWORD* values, std::size_t count, std::vector<DWORD>& out) {
  out.assign(values, values + count);
  std::reverse(out.begin(), out.end());
}

}  // namespace

// Gives -1 when there is no game control, otherwise the result of the send. The body goes with its
// length, which does not count a terminating zero.
int RestaurantRequest(WORD sub, WORD p8, WORD p10, std::int32_t objectId, std::string_view body) {
  TRACE_SCOPE("RestaurantRequest");
  if (g_pGameControl == nullptr) return -1;
  MsgHeader header{objectId, 0, sub, p8, p10};
  return g_pGameControl->SEND_Restaurant(header, body.data(), body.size());
}

// ---- KitchenwareOffer ----------------------------------------------------------------------

namespace {

// Reads two bytes at a byte offset of the wire record; memcpy works whatever the alignment. The
// offset is not checked, so Grade (bytes 50 and 51) and Price (52 and 53) must follow the record's
// layout.
WORD OfferWord(const CGoodRecord& good, std::size_t at) {
  WORD value = 0;
  std::memcpy(&value, reinterpret_cast<const BYTE*>(&good.Wire()) + at, sizeof value);
  return value;
}

}  // namespace

WORD KitchenwareOffer::Grade() const { return OfferWord(good, 50); }

WORD KitchenwareOffer::Price() const { return OfferWord(good, 52); }

// ---- CRestaurant ---------------------------------------------------------------------------

CRestaurant::CRestaurant() { Clear(); }

void CRestaurant::Clear() {
  TRACE_SCOPE("CRestaurant::Clear");
  m_bInfoReceived = 0;
  // The good lists are emptied below, so they count as stale until RebuildGoodLists fills them.
  m_bGoodListsStale = 1;
  m_dwInfoTick = 0;
  m_dwControlledEmployee = 0;
  m_payOff = PayOffCurve{};
  for (int i = 0; i < kTables; ++i) {
    m_tables[i].Clear();
    m_tables[i].SetKind(static_cast<BYTE>(i));
  }
  m_employees.clear();
  m_info = RestaurantInfo{};
  m_ingredientStock.clear();
  m_fruitStock.clear();
  m_ingredientGoods.clear();
  m_fruitGoods.clear();
  m_recordLines.clear();
}

CRestaurantTable* CRestaurant::GetTable(BYTE index) { return index < kTables ? &m_tables[index] : nullptr; }

int CRestaurant::CountOpenTables() const {
  return static_cast<int>(std::count_if(std::begin(m_tables), std::end(m_tables), [](const auto& t) { return t.IsOpened(); }));
}

// The pointer leads into m_employees, so it must not be kept across a Clear.
const CRestaurantEmployee* CRestaurant::FindEmployee(DWORD id) const {
  const auto found = m_employees.find(id);
  return found == m_employees.end() ? nullptr : &found->second;
}

int CRestaurant::CountChefs() const {
  return static_cast<int>(std::count_if(m_employees.begin(), m_employees.end(), [](const auto& e) { return e.second.IsChef(); }));
}

int CRestaurant::CountWaiters() const {
  return static_cast<int>(
      std::count_if(m_employees.begin(), m_employees.end(), [](const auto& e) { return e.second.IsWaiter(); }));
}

DWORD CRestaurant::SecondsLeft(DWORD seconds) const {
  // Unsigned subtraction stays right when GetTickCount wraps after about 49.7 days. With 60
  // seconds given and 45,500 ms gone, elapsed is 45 and 15 are left.
  const DWORD elapsed = (GetTickCount() - m_dwInfoTick) / 1000;
  return elapsed < seconds ? seconds - elapsed : 0;
}

DWORD CRestaurant::GetUpgradeTimeLeft() const { return SecondsLeft(m_info.upgradeSeconds); }
DWORD CRestaurant::GetNpcTimeLeft() const { return SecondsLeft(m_info.npcSeconds); }

// Counters are numbered from 1: n = 3 reads bytes 4 and 5. A number outside the array gives 0.
WORD CRestaurant::GetNpcCounter(BYTE n) const {
  if (n < 1 || n > std::size(m_info.npcCounters)) return 0;
  WORD counter;
  std::memcpy(&counter, reinterpret_cast<const BYTE*>(&m_info.npcCounters) + 2 * (n - 1), sizeof counter);
  return counter;
}

void CRestaurant::GetEmployeeIds(std::vector<DWORD>& out) const {
  out.clear();
  for (const auto& [id, employee] : m_employees) out.push_back(id);
}

void CRestaurant::GetChefIds(std::vector<DWORD>& out) const {
  out.clear();
  for (const auto& [id, employee] : m_employees) {
    if (employee.IsChef()) out.push_back(id);
  }
}

void CRestaurant::GetWaiterIds(std::vector<DWORD>& out) const {
  out.clear();
  for (const auto& [id, employee] : m_employees) {
    if (employee.IsWaiter()) out.push_back(id);
  }
}

// Hands out copies, which outlive a change of m_employees but do not follow it.
void CRestaurant::GetChefs(std::vector<CRestaurantEmployee>& out) const {
  out.clear();
  for (const auto& [id, employee] : m_employees) {
    if (employee.IsChef()) out.push_back(employee);
  }
}

void CRestaurant::GetCurve0(std::vector<DWORD>& out) const {
  out.assign(std::begin(m_payOff.curve0), std::end(m_payOff.curve0));
}
// Curves 1 and 2 come out with their last stored value first, while GetCurve0 keeps the stored
// order.
void CRestaurant::GetCurve1(std::vector<DWORD>& out) const {
  ReversedInto(m_payOff.curve1, std::size(m_payOff.curve1), out);
}
void CRestaurant::GetCurve2(std::vector<DWORD>& out) const {
  ReversedInto(m_payOff.curve2, std::size(m_payOff.curve2), out);
}

// Type 0 takes every dish. The shown menu is made afresh from m_fullMenu, so changes made only to
// shown items are lost at the next call. Higher dish ids come first.
void CRestaurant::FilterMenu(int dishType) {
  TRACE_SCOPE("CRestaurant::FilterMenu");
  m_shownMenu.clear();
  std::copy_if(m_fullMenu.begin(), m_fullMenu.end(), std::back_inserter(m_shownMenu),
               [dishType](const RestaurantMenuItem& item) { return dishType == 0 || item.dish.m_type == dishType; });
  std::sort(m_shownMenu.begin(), m_shownMenu.end(),
            [](const RestaurantMenuItem& a, const RestaurantMenuItem& b) { return a.dish.m_id > b.dish.m_id; });
  // The flags read the servings, so the count has to come first.
  UpdateServings();
  UpdateMenuFlags();
}

// The scarcest material decides. A dish needing 2 of one material with 7 in stock and 3 of another
// with 12 gives 3 and 4, so 3 servings. An unknown dish or one without materials gives 0.
DWORD CRestaurant::CountServings(WORD dishId) const {
  TRACE_SCOPE("CRestaurant::CountServings");
  const CDish* dish = g_XmlRestaurantMgr.FindDish(dishId);
  if (dish == nullptr || dish->m_materials.empty()) return 0;
  unsigned long long fewest = 0;
  for (const CDishMaterial& material : dish->m_materials) {
    unsigned long long stock = 0;
    // Both stock lists are searched and all entries with the id are added up, so a material split
    // over several entries counts in full.
    for (const auto* list : {&m_ingredientStock, &m_fruitStock}) {
      for (const StockEntry& entry : *list) {
        if (entry.id == material.m_id) stock += entry.count;
      }
    }
    // A need below 1 counts as 1, which also keeps the division from dividing by zero.
    const unsigned long long needed = material.m_num < 1 ? 1 : static_cast<unsigned long long>(material.m_num);
    const unsigned long long quotient = stock / needed;
    if (quotient == 0) return 0;
    // Here 0 can only mean that no material has been counted yet, since a quotient of 0 has
    // already returned.
    if (fewest == 0 || quotient < fewest) fewest = quotient;
  }
  return static_cast<DWORD>(std::min<unsigned long long>(fewest, 0xFFFFFFFF));
}

void CRestaurant::UpdateServings() {
  for (RestaurantMenuItem& item : m_shownMenu) item.servings = CountServings(static_cast<WORD>(item.dish.m_id));
}

bool CRestaurant::CanAnyChefCook(WORD dishId) const {
  return std::any_of(m_employees.begin(), m_employees.end(),
                     [dishId](const auto& e) { return e.second.IsChef() && e.second.KnowsDish(dishId); });
}

// Sets the flags afresh from servings, employees and the assigned chef; several can stand
// together. It has to run again after any of these change.
void CRestaurant::UpdateMenuFlags() {
  TRACE_SCOPE("CRestaurant::UpdateMenuFlags");
  for (RestaurantMenuItem& item : m_shownMenu) {
    const auto id = static_cast<WORD>(item.dish.m_id);
    item.stateFlags = 0;
    // The free dishes are not marked for lack of servings, even with a count of 0.
    if (item.servings == 0 && !IsFreeDish(id)) item.stateFlags |= RestaurantMenuItem::kNoServings;
    if (!CanAnyChefCook(id)) item.stateFlags |= RestaurantMenuItem::kNoCook;
    if (item.chefId == 0) item.stateFlags |= RestaurantMenuItem::kNoChef;
    const CRestaurantEmployee* chef = FindEmployee(item.chefId);
    // Stamina equal to the cost is enough: with a cost of 5, a chef with 5 can cook and one with 4
    // is tired.
    if (chef != nullptr && chef->GetStamina() < static_cast<DWORD>(item.dish.m_cost))
      item.stateFlags |= RestaurantMenuItem::kChefTired;
  }
}

// Sorts the goods by id range; an id outside both ranges lands in neither list. Ingredients carry
// their price in valueA, fruits keep 0 there. Refilling the lists invalidates pointers from
// FindGood.
void CRestaurant::RebuildGoodLists() {
  TRACE_SCOPE("CRestaurant::RebuildGoodLists");
  m_ingredientGoods.clear();
  m_fruitGoods.clear();
  for (const auto& [id, good] : g_XmlRestaurantMgr.m_goods) {
    RestaurantGoodEntry entry{static_cast<WORD>(id), static_cast<WORD>(good.m_tex), 0, 0, good.m_name, good.m_tip};
    if (id >= kFirstIngredient && id <= kLastIngredient) {
      entry.valueA = static_cast<DWORD>(good.m_price);
      m_ingredientGoods.push_back(entry);
    } else if (id >= kFirstFruit && id <= kLastFruit) {
      m_fruitGoods.push_back(entry);
    }
  }
  m_bGoodListsStale = 0;
}

// The stale mark is not looked at here, so after a Clear the answer is null until RebuildGoodLists
// has run.
RestaurantGoodEntry* CRestaurant::FindGood(WORD id) {
  auto& list = id >= kFirstIngredient ? m_ingredientGoods : m_fruitGoods;
  const auto found = std::find_if(list.begin(), list.end(), [id](const auto& g) { return g.id == id; });
  return found == list.end() ? nullptr : &*found;
}

// ---- CRestaurantData -----------------------------------------------------------------------

CRestaurantData::CRestaurantData() = default;

void CRestaurantData::Clear() {
  TRACE_SCOPE("CRestaurantData::Clear");
  m_bOwn = 1;
  m_washEvents.clear();
  m_own.Clear();
  m_visited.Clear();
}

void CRestaurantData::SendEnter(const char* name) {
  TRACE_SCOPE("CRestaurantData::SendEnter");
  // A null name is sent as an empty one, because a string_view must not be made from a null
  // pointer.
  RestaurantRequest(1, 0, 0, 0, name != nullptr ? name : "");
}

void CRestaurantData::SendVisit(const char* name) {
  TRACE_SCOPE("CRestaurantData::SendVisit");
  RestaurantRequest(5, 0, 0, 0, name != nullptr ? name : "");
}

void CRestaurantData::SendLeave() {
  TRACE_SCOPE("CRestaurantData::SendLeave");
  RestaurantRequest(6);
}

// A kind outside 0 to 2 leaves the list as it was. Otherwise the list is emptied before asking, so
// entries of the former kind do not linger, and it is empty even if the request cannot be sent.
void CRestaurantData::RequestFriendList(int kind) {
  TRACE_SCOPE("CRestaurantData::RequestFriendList");
  if (kind < 0 || kind > 2) return;
  m_friends.clear();
  RestaurantRequest(31, static_cast<WORD>(kind), 0, 0, SelfName());
}

// When the category is not found, out keeps its former value.
bool CRestaurantData::FindChampion(DWORD category, ChampionEntry& out) const {
  const auto found = m_champions.find(category);
  if (found == m_champions.end()) return false;
  out = found->second;
  return true;
}

void CRestaurantData::ShowTip(const char* text) {
  TRACE_SCOPE("CRestaurantData::ShowTip");
  std::vector<BYTE> tip;
  // The head has to come before the segment, as both go into one byte block that AddTip receives
  // whole.
  CAutoTip::PushTipHead(tip, kTipLife, 1, 0);
  CAutoTip::PushTipSeg(tip, text != nullptr ? text : "", kTipColour, 1, 1);
  g_AutoTip.AddTip(tip.data(), tip.size());
}

void CRestaurantData::CalcDishQuality(DWORD employeeId, WORD dishId, float& quality, int& popularity) const {
  TRACE_SCOPE("CRestaurantData::CalcDishQuality");
  // CalcDishQualityFor leaves its outputs alone when the employee or dish is missing, so the zeros
  // are set here. Anyone calling it directly must set them too.
  quality = 0.0f;
  popularity = 0;
  CalcDishQualityFor(GetCurRestaurant().FindEmployee(employeeId), g_XmlRestaurantMgr.FindDish(dishId), quality,
                     popularity);
}

void CRestaurantData::CalcDishQualityFor(const CRestaurantEmployee* employee, const CDish* dish, float& quality,
                                         int& popularity) {
  TRACE_SCOPE("CRestaurantData::CalcDishQualityFor");
  if (employee == nullptr || dish == nullptr) return;
  // The order must match the numbering of GetAttr, as need[i] is compared with attribute i.
  const long long need[4] = {dish->m_choose, dish->m_knife, dish->m_season, dish->m_cook};
  long long sum = need[0] + need[1] + need[2] + need[3];
  // Keeps the weights from dividing by zero; a dish whose needs are all 0 ends with quality 0.
  if (sum < 2) sum = 1;
  const auto k = static_cast<float>(sum);
  float q = 0.0f;
  for (int i = 0; i < 4; ++i) {
    // Each missing point multiplies the part's quality by 0.99, and a surplus is cut at 100, so it
    // cannot make up for another skill. With needs 10, 20, 30 and 40 and only the last skill 10
    // short, that part is about 90.4 and the weighted sum 60 + 0.4 * 90.4, about 96.2.
    const float p = std::min(kFullQuality * PowSquare(kQualityBase, need[i] - employee->GetAttr(i)), kFullQuality);
    const float w = static_cast<float>(need[i]) / k;
    q += w * p;
  }
  quality = q;
  const float scaled = static_cast<float>(dish->m_popularity) * q * 0.01f;
  // The fraction is cut off: a dish popularity of 50 at quality 96.2 gives 48.
  popularity = static_cast<int>(static_cast<long long>(scaled));
}

// The results are colour numbers for RestaurantLevelColor and not ranks: 50 gives 9, while 51
// gives 8.
int CRestaurantData::RestaurantLevelGrade(WORD value) {
  if (value <= 10) return 1;
  if (value <= 20) return 4;
  if (value <= 50) return 9;
  if (value <= 90) return 8;
  return 10;
}

// The steps must stay the same as in RestaurantLevelGrade, so that icon and colour change
// together: 10 gives 8054 and 11 gives 8055.
int CRestaurantData::RestaurantLevelIcon(WORD value) {
  if (value < 11) return 8054;
  if (value <= 20) return 8055;
  if (value <= 50) return 8056;
  if (value <= 90) return 8057;
  return 8058;
}

DWORD CRestaurantData::RestaurantLevelColor(WORD value) { return CMultiLineTip::GetColor(RestaurantLevelGrade(value)); }

// The main window handles the notice before this returns; without a main window it is dropped.
void CRestaurantData::Notice(int code, LPARAM value) {
  if (g_pMainWnd != nullptr) g_pMainWnd->Msg(kRestaurantWnd, static_cast<WPARAM>(code), value);
}

// The value is handed over later, so anything it refers to must still be there when the timer
// delivers it.
void CRestaurantData::DelayedNotice(int delay, int code, LPARAM value, int repeats) {
  g_TimerMsgMgr.AddMsg(delay, kRestaurantWnd, static_cast<WPARAM>(code), value, repeats);
}
