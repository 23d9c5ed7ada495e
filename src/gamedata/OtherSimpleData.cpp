/*
 * Keeps built-in tables of emotions, actions and colours, and turns the first two into lists whose
 * entries also carry a quick-key slot. A binding is held twice, as an emotion index in m_faceKeys
 * and as the slot in that emotion's entry, and the two must agree. SetActionKey changes both sides
 * together, while BuildLists recreates the entries and restores their slots from m_faceKeys. The
 * constructor reads the bindings from the settings and the destructor writes them back.
 */
#include "gamedata/OtherSimpleData.h"

#include <cstdio>
#include <iterator>

#include "core/Settings.h"
#include "core/Trace.h"

namespace {

struct BuiltInEntry {
  uint16_t code;
  const char* name;
  int32_t level;
};

// Each row's position equals its code, and bindings index the list by that number, so the order
// matters. If kEmotionCount grew without a new row, the gap would be zero-filled and Fill would
// build a std::string from a null name.
constexpr BuiltInEntry kEmotions[COtherSimpleData::kEmotionCount] = {
    {0, "大笑", 0},   {1, "愤怒", 0},   {2, "问号", 0},   {3, "大哭", 0},   {4, "大汗", 10},  {5, "爱心", 10},
    {6, "闭嘴", 20},  {7, "睡觉", 20},  {8, "混乱", 20},  {9, "大惊", 20},  {10, "害羞", 20}, {11, "撒娇", 20},
    {12, "想念", 20}, {13, "抽泣", 20}, {14, "可爱", 20}, {15, "调皮", 20}, {16, "接吻", 20}, {17, "送花", 20},
    {18, "求爱", 20}, {19, "强壮", 20}, {20, "拥抱", 20}, {21, "耍酷", 20}, {22, "晕倒", 20}, {23, "胜利", 20},
    {24, "拜拜", 20}, {25, "犯困", 20}, {26, "难过", 20},
};

// Codes are not list positions here: 167 is skipped, so 168 sits at index 6.
constexpr BuiltInEntry kActions[COtherSimpleData::kActionCount] = {
    {161, "招呼", 0},  {162, "再见", 0},  {163, "坐下", 0},  {164, "胜利", 15}, {165, "哭泣", 15},
    {166, "愤怒", 15}, {168, "虚弱", 25}, {169, "冲锋", 25}, {170, "爱情", 25},
};

constexpr DWORD kColorsA[16] = {0xFFA0A0A0, 0xFF000000, 0xFF645537, 0xFFBEA582, 0xFF73C3CD, 0xFF648C64,
                                0xFFEBC323, 0xFF2D7DC8, 0xFFFFFF00, 0xFF8C6496, 0xFF6E7D1E, 0xFFFFFFF5,
                                0xFFF5E1A0, 0xFFC82323, 0xFF4B4BA5, 0xFF19B97D};
constexpr DWORD kColorsB[32] = {0xFFFF0000, 0xFF0000FF, 0xFFFF00FF, 0xFF00FF00, 0xFF362F2D, 0xFFF7941D, 0xFF32004B,
                                0xFF603913, 0xFF7A0026, 0xFF790000, 0xFF005826, 0xFF00BFF3, 0xFF2E3192, 0xFF00A651,
                                0xFF00FFFF, 0xFFFFFF00, 0xFF78E15A, 0xFF78E15A, 0xFF7881A6, 0xFFA37CB8, 0xFFE9D54C,
                                0xFF8D644B, 0xFF9D5B80, 0xFFB4B4B4, 0xFF5AC099, 0xFFE27647, 0xFF51BFD4, 0xFFE1518B,
                                0xFF3A5C59, 0xFFD56FD4, 0xFFE6E6E6, 0xFF323232};
constexpr DWORD kColorsC[16] = {0xFFFFFFFF, 0xFFFFFF3C, 0xFF28C800, 0xFFB3FAFF, 0xFF0099FF, 0xFFFFFFFF,
                                0xFF9696FF, 0xFFFF3300, 0xFF9EFFAD, 0xFFFF90D2, 0xFF4B4B4B, 0xFF505050,
                                0xFFBBE1A0, 0xFFD22323, 0xFFD54BA5, 0xFFD5B97D};

// An index outside the table gives 0, which no colour entry equals because each has 0xFF in its
// top byte.
template <std::size_t N>
DWORD Lookup(const DWORD (&table)[N], int index) {
  return index >= 0 && static_cast<std::size_t>(index) < N ? table[index] : 0;
}

template <std::size_t N>
void Fill(std::vector<EmotionEntry>& list, const BuiltInEntry (&entries)[N]) {
  list.clear();
  for (const BuiltInEntry& entry : entries) list.push_back({entry.code, -1, entry.name, entry.level});
}

bool IsSlot(int slot) { return slot >= 0 && slot < COtherSimpleData::kSlotCount; }

void KeyName(char (&name)[24], int slot) { std::snprintf(name, sizeof(name), "%s%d", "CtrlKey", slot); }

}  // namespace

COtherSimpleData::COtherSimpleData() : m_strServerName("未知服务器") {
  TRACE_SCOPE("COtherSimpleData::COtherSimpleData");
  // The key arrays start as zeros and 0 is a valid emotion, so -1 must be in place before
  // BuildLists reads them. LoadKeys comes last because SetActionKey indexes the finished emotion
  // list.
  m_faceKeys.fill(-1);
  m_actionKeys.fill(-1);
  BuildLists();
  LoadKeys();
}

COtherSimpleData::~COtherSimpleData() {
  TRACE_SCOPE("COtherSimpleData::~COtherSimpleData");
  SaveKeys();
}

void COtherSimpleData::Clear() {
  TRACE_SCOPE("COtherSimpleData::Clear");
  m_nSmallMapId = 0;
  BuildLists();
}

// Fill gives every entry slot -1, so the loop puts the bound slots back; this is how bindings
// survive Clear.
void COtherSimpleData::BuildLists() {
  Fill(m_emotions, kEmotions);
  Fill(m_actions, kActions);
  for (int slot = 0; slot < kSlotCount; ++slot) {
    if (m_faceKeys[slot] >= 0) m_emotions[static_cast<std::size_t>(m_faceKeys[slot])].slot = slot;
  }
}

void COtherSimpleData::SetActionKey(int slot, int emotion) {
  TRACE_SCOPE("COtherSimpleData::SetActionKey");
  if (!IsSlot(slot) || emotion < -1 || emotion >= kEmotionCount) return;
  // The slot's former emotion is released while m_faceKeys still names it.
  if (m_faceKeys[slot] >= 0) m_emotions[static_cast<std::size_t>(m_faceKeys[slot])].slot = -1;
  m_faceKeys[slot] = emotion;
  if (emotion < 0) return;
  EmotionEntry& entry = m_emotions[static_cast<std::size_t>(emotion)];
  // Moving emotion 5 from slot 1 to slot 2 sets slot 1 to -1 here, then the entry's slot to 2.
  if (entry.slot >= 0 && entry.slot != slot) m_faceKeys[entry.slot] = -1;
  entry.slot = slot;
}

int COtherSimpleData::GetFaceKey(int slot) const { return IsSlot(slot) ? m_faceKeys[slot] : -1; }

int COtherSimpleData::GetActionKey(int slot) const { return IsSlot(slot) ? m_actionKeys[slot] : -1; }

void COtherSimpleData::LoadKeys() {
  TRACE_SCOPE("COtherSimpleData::LoadKeys");
  for (int slot = 0; slot < kSlotCount; ++slot) {
    char key[24];
    KeyName(key, slot);
    const int value = static_cast<int>(GetConfigInt(key, slot));
    // Values outside 0-26 unbind the slot. If CtrlKey0 and CtrlKey1 both hold 5, the later slot
    // wins and slot 0 ends at -1.
    SetActionKey(slot, value >= 0 && value < kEmotionCount ? value : -1);
  }
}

void COtherSimpleData::SaveKeys() const {
  TRACE_SCOPE("COtherSimpleData::SaveKeys");
  for (int slot = 0; slot < kSlotCount; ++slot) {
    char key[24];
    KeyName(key, slot);
    SetConfigInt(key, m_faceKeys[slot]);
  }
}

DWORD COtherSimpleData::ColorA(int index) { return Lookup(kColorsA, index); }
DWORD COtherSimpleData::ColorB(int index) { return Lookup(kColorsB, index); }
DWORD COtherSimpleData::ColorC(int index) { return Lookup(kColorsC, index); }
