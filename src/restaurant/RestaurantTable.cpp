/*
 * Unpacks one table body into the live state of a dining table and answers questions about it.
 * ParseMsg stores the countdown with the tick at which it arrived, and GetLeftMinutes works out
 * the rest from these two. What depends on the kind alone comes from kKindConstants, while an NPC
 * guest's look and name and the opening price are looked up in g_XmlRestaurantMgr. Clear sets the
 * kind back to 0, so SetKind or a body has to follow it.
 */
#include "restaurant/RestaurantTable.h"

#include <algorithm>
#include <cstring>

#include "core/TextHelpers.h"
#include "core/Trace.h"
#include "platform/Time.h"
#include "platform/Win32.h"
#include "restaurant/RestaurantData.h"
#include "restaurant/XmlRestaurantMgr.h"

namespace {

struct KindConstants {
  BYTE number;
  BYTE needLevel;
  WORD fame;
  bool npcOnly;
};

// Kinds 8 and 9 are the two halves of the double table number 5; kind 8 is opened and priced.
constexpr KindConstants kKindConstants[CRestaurantTable::kKinds] = {
    {1, 1, 10, true}, {2, 0, 5, false},  {3, 2, 15, true},   {4, 3, 20, true},  {6, 5, 45, true},
    {7, 6, 65, true}, {8, 7, 100, false}, {9, 8, 150, true}, {5, 4, 25, false}, {5, 0, 0, false}};
// A kind of 10 or more gets this row, whose npcOnly keeps players from being offered a seat there.
constexpr KindConstants kUnknownKind = {0, 0, 0, true};

const KindConstants& Constants(BYTE kind) { return kind < CRestaurantTable::kKinds ? kKindConstants[kind] : kUnknownKind; }

// One byte less than the name field, so that the last byte stays zero and ends the text.
constexpr std::size_t kGuestNameBytes = 15;

struct MoodPair {
  int below;  // satisfaction tenths under this value
  WORD even;
  WORD odd;
};
// The rows must stay in rising order, since ChooseMood takes the first bound above the value: 49
// passes 30, stops at 50 and gives 507 or 505.
constexpr MoodPair kMoods[] = {{30, 502, 509}, {50, 507, 505}, {70, 527, 503}, {90, 515, 501}};

}  // namespace

// ---- Guest ---------------------------------------------------------------------------------

void CRestaurantGuest::Clear() {
  m_wire = RestaurantGuestWire{};
  m_wNpcPosition = 0;
}

void CRestaurantGuest::SetNpc(WORD position) {
  TRACE_SCOPE("CRestaurantGuest::SetNpc");
  m_wNpcPosition = position;
  const CRestaurantNpc* npc = g_XmlRestaurantMgr.GetNpc(position);
  if (npc == nullptr) return;
  m_wire.look[0] = npc->m_type == 0 ? 2 : 1;
  const auto shape = static_cast<WORD>(npc->m_shape);
  // The look is a plain byte array, so the shape is copied as two bytes instead of being written
  // through a WORD pointer.
  std::memcpy(m_wire.look + RestaurantGuestWire::kShapeAt, &shape, sizeof shape);
  std::memset(m_wire.name, 0, sizeof m_wire.name);
  std::memcpy(m_wire.name, npc->m_name.data(), GbkFitLength(npc->m_name, kGuestNameBytes));
}

// A chef guest has position 0 and so gets no offset.
int CRestaurantGuest::GetNpcOffset() const {
  const CRestaurantNpc* npc = m_wNpcPosition != 0 ? g_XmlRestaurantMgr.GetNpc(m_wNpcPosition) : nullptr;
  return npc != nullptr ? npc->m_offset : 0;
}

int CRestaurantGuest::GetTalentGrade() const { return CRestaurantData::RestaurantLevelGrade(m_wire.talent); }

WORD CRestaurantGuest::GetShape() const {
  WORD shape;
  std::memcpy(&shape, m_wire.look + RestaurantGuestWire::kShapeAt, sizeof shape);
  return shape;
}

// The length is bounded by the field, as a name from the wire may fill all 16 bytes without a
// closing zero.
std::string CRestaurantGuest::GetName() const { return std::string(m_wire.name, strnlen(m_wire.name, sizeof m_wire.name)); }

// ---- Table ---------------------------------------------------------------------------------

CRestaurantTable::CRestaurantTable() {
  Clear();
  m_guest.Clear();
}

// The guest is left as it was, which is why the constructor clears it separately; m_byState tells
// whether anybody sits here.
void CRestaurantTable::Clear() {
  m_byKind = m_byState = m_byReserved = m_byDishCount = 0;
  m_dwSeconds = 0;
  m_wSatisfactionSum = 0;
  m_bOpened = 0;
  m_dwTick = 0;
  m_orders.clear();
  m_wMoodTex = kNoMood;
}

WORD CRestaurantTable::ChooseMood(int satisfaction) {
  for (const MoodPair& pair : kMoods) {
    if (satisfaction < pair.below) return Rand() % 2 == 0 ? pair.even : pair.odd;
  }
  return kNoMood;
}

void CRestaurantTable::ParseMsg(const void* body, std::size_t length) {
  TRACE_SCOPE("CRestaurantTable::ParseMsg");
  if (body == nullptr) {
    m_bOpened = 1;
    return;
  }
  const auto* bytes = static_cast<const BYTE*>(body);
  // The whole body is checked before any field is taken, so that a refused body changes nothing.
  const BYTE state = length >= kHeadBytes ? bytes[1] : 0;
  const BYTE count = length >= kHeadBytes ? bytes[3] : 0;
  const std::size_t guestBytes = state == 2 ? sizeof(RestaurantGuestWire) : state == 1 ? sizeof(WORD) : 0;
  // A chef with three dishes needs 10 + 6 + 49 = 65 bytes, an NPC with two dishes 10 + 4 + 2 = 16.
  // A body shorter than the head has state and count taken as 0 above, so its bytes are not read.
  if (length < kHeadBytes || length != kHeadBytes + 2u * count + guestBytes) {
    OutputDebugStringA("table data error!\n");
    return;
  }
  m_byKind = bytes[0];
  m_byState = state;
  m_byReserved = bytes[2];
  m_byDishCount = count;
  std::memcpy(&m_dwSeconds, bytes + 4, sizeof m_dwSeconds);
  std::memcpy(&m_wSatisfactionSum, bytes + 8, sizeof m_wSatisfactionSum);
  m_dwTick = GetTickCount();
  m_orders.clear();
  for (std::size_t i = 0; i < count; ++i) {
    WORD dish;
    std::memcpy(&dish, bytes + kHeadBytes + 2 * i, sizeof dish);
    // The body repeats a dish id for each serving: ids 7, 7, 9 become two servings of 7 and one of
    // 9.
    ++m_orders[dish];
  }
  const BYTE* guest = bytes + kHeadBytes + 2u * count;
  if (state == 2) {
    std::memcpy(&m_guest.m_wire, guest, sizeof(RestaurantGuestWire));
    // Drops the position of an NPC who sat here before, or his offset would be applied to the
    // chef.
    m_guest.SetNpc(0);
  } else if (state == 1) {
    WORD position;
    std::memcpy(&position, guest, sizeof position);
    m_guest.SetNpc(position);
  }
  const int average = count != 0 ? m_wSatisfactionSum / count : 0;
  // Satisfaction is kept in tenths: a sum of 1350 over two dishes averages 675, and 67 picks 527
  // or 503.
  m_wMoodTex = ChooseMood(average / 10);
  m_bOpened = 1;
}

DWORD CRestaurantTable::GetLeftMinutes() {
  // The unsigned difference stays right when the tick counter wraps round to zero.
  const DWORD elapsed = (GetTickCount() - m_dwTick) / 1000;
  if (elapsed < m_dwSeconds) return (m_dwSeconds - elapsed) / 60 + 1;
  // IsAvailable looks at m_dwSeconds and not at the clock, so this write is what ends the wait.
  m_dwSeconds = 0;
  return 1;
}

WORD CRestaurantTable::GetSatisfaction() const {
  return m_byDishCount != 0 ? static_cast<WORD>(m_wSatisfactionSum / m_byDishCount) : 0;
}

BYTE CRestaurantTable::GetNumber() const { return Constants(m_byKind).number; }
BYTE CRestaurantTable::GetNeedLevel() const { return Constants(m_byKind).needLevel; }
WORD CRestaurantTable::GetFame() const { return Constants(m_byKind).fame; }
bool CRestaurantTable::IsNpcOnly() const { return Constants(m_byKind).npcOnly; }

int CRestaurantTable::GetOpenPrice() const {
  const CLvlInfo* level = g_XmlRestaurantMgr.GetLvlInfo(GetNeedLevel());
  return level != nullptr ? level->m_tableMoney : 0;
}

bool CRestaurantTable::CanOpen() const {
  TRACE_SCOPE("CRestaurantTable::CanOpen");
  // A closed table of a known kind can be opened once the restaurant shown has reached the level
  // needed.
  if (IsOpened() || m_byKind >= kKinds) return false;
  return g_RestaurantData.GetCurRestaurant().GetInfo().level >= GetNeedLevel();
}

int CRestaurantTable::GetSingleTex() const { return IsNpcOnly() ? 8802 : 8806; }
int CRestaurantTable::GetSingleTopTex() const { return IsNpcOnly() ? 8800 : 8804; }
int CRestaurantTable::GetDoubleTex() const { return IsNpcOnly() ? 8803 : 8807; }
int CRestaurantTable::GetDoubleTopTex() const { return IsNpcOnly() ? 8801 : 8805; }
