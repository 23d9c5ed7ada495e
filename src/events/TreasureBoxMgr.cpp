/*
 * Holds the state of a treasure board: the cells, the experience and wheel numbers, and the card
 * that opens it. ParseData appends cells in order of arrival, and that position is the index
 * SetEntryFlag and MoveEntry use, so Clear must come before a new board is read. The quick-open
 * choices are kept in the settings too and survive Clear.
 */
#include "events/TreasureBoxMgr.h"

#include <cstring>

#include "core/LittleEndian.h"
#include "core/Settings.h"
#include "core/Trace.h"
#include "events/MiniGameShared.h"

IMPLEMENT_TAGCLASS(CTreasureBoxMgr, CStreamBlockBase)

CTreasureBoxMgr g_TreasureBoxMgr;

namespace {

constexpr std::size_t kPairBytes = 8;
constexpr WORD kKeyModes[] = {175, 182};

struct CardShape {
  int kind;
  int keyIndex;
  int background;
};
// By the card's Shape 1-5.
constexpr CardShape kCardShapes[] = {
    {1, 2614, 7751}, {2, 2617, 7752}, {3, 6061, 7753}, {4, 2623, 2111}, {5, 2890, 2109},
};

// Only the exact text "yes" counts as on; a missing setting reads as "no".
bool ReadSetting(const char* key) {
  char value[16] = {};
  GetConfigString(key, value, sizeof value, "no");
  return std::strcmp(value, "yes") == 0;
}

void WriteSetting(const char* key, bool on) { SetConfigString(key, on ? "yes" : "no"); }

bool HasGood(WORD stdMode, int shape) {
  return minigame::FindGood(kWholeBagPack, [&](const CGoodRecord& good) {
           return good.Wire().StdMode == stdMode && good.GetShape() == shape;
         }) != nullptr;
}

}  // namespace

// Takes one field per call. Unknown tags and fields that are too short change nothing, and the
// result is true even then.
bool CTreasureBoxMgr::ParseData(const ArenaField& field) {
  TRACE_SCOPE("CTreasureBoxMgr::ParseData");
  const auto size = static_cast<std::size_t>(field.length);
  switch (field.tag) {
    case kTagItem:
    case kTagPet: {
      // A record cut short is ignored.
      if (size < CGoodRecord::kWireSize) break;
      TreasureBoxEntry entry;
      entry.type = field.tag;
      entry.good.SetWire(field.payload, true);
      entry.value = entry.good.Wire().Looks;
      entry.present = true;
      m_board.push_back(entry);
      break;
    }
    case kTagEmpty: {
      TreasureBoxEntry entry;
      entry.type = kTagEmpty;
      entry.value = kEmptyValue;
      m_board.push_back(entry);
      break;
    }
    case kTagExp:
      // Two little-endian 32-bit numbers are read, so a shorter field leaves the former values in
      // place.
      if (size < kPairBytes) break;
      m_dwExp = ReadLE32(field.payload);
      m_dwExpFull = ReadLE32(field.payload + 4);
      break;
    case kTagWheel:
      if (size < kPairBytes) break;
      m_nWheelResult = static_cast<int>(ReadLE32(field.payload));
      m_nWheelKey = static_cast<int>(ReadLE32(field.payload + 4));
      break;
    default:
      break;
  }
  return true;
}

void CTreasureBoxMgr::Clear() {
  TRACE_SCOPE("CTreasureBoxMgr::Clear");
  m_board.clear();
  m_dwExp = m_dwExpFull = 0;
  m_nKeyIndex = m_nCardKind = m_nBackground = 0;
  m_dwCardId = 0;
  m_byDataFlag = 0;
  m_bCardChoice = false;
  m_nWheelResult = m_nWheelKey = 0;
}

void CTreasureBoxMgr::SetCardType(int shape, DWORD id) {
  TRACE_SCOPE("CTreasureBoxMgr::SetCardType");
  // Stored before the range check: an unknown shape still changes the id but keeps the former
  // kind, key and background.
  m_dwCardId = id;
  if (shape < 1 || shape > static_cast<int>(std::size(kCardShapes))) return;
  const CardShape& card = kCardShapes[shape - 1];
  // The switch to kind 6 below changes this field alone; shape 2 keeps key 2617 and background
  // 7752.
  m_nCardKind = card.kind;
  m_nKeyIndex = card.keyIndex;
  m_nBackground = card.background;
  // A magic card opens as kind 6 when only the newer kind of key is in the bag.
  if (shape == 2 && FindKey(2) == nullptr && HasGood(kKeyModes[0], 6)) m_nCardKind = 6;
}

bool CTreasureBoxMgr::LoadQuickOpen1() { return m_bQuickOpen1 = ReadSetting(ConfigKey::QuickOpen1); }

void CTreasureBoxMgr::SaveQuickOpen1(bool on) {
  m_bQuickOpen1 = on;
  WriteSetting(ConfigKey::QuickOpen1, on);
}

bool CTreasureBoxMgr::LoadQuickOpen4() { return m_bQuickOpen4 = ReadSetting(ConfigKey::QuickOpen4); }

void CTreasureBoxMgr::SaveQuickOpen4(bool on) {
  m_bQuickOpen4 = on;
  WriteSetting(ConfigKey::QuickOpen4, on);
}

void CTreasureBoxMgr::SwitchQuickOpenOff() {
  SaveQuickOpen1(false);
  SaveQuickOpen4(false);
}

void CTreasureBoxMgr::SetEntryFlag(int n, bool value) {
  if (n >= 0 && n < EntryCount()) m_board[static_cast<std::size_t>(n)].present = value;
}

// Copies the entry over the target and marks the source as gone instead of erasing it, so the
// other positions stay valid. Equal or outside positions and an absent source change nothing.
void CTreasureBoxMgr::MoveEntry(int to, int from) {
  TRACE_SCOPE("CTreasureBoxMgr::MoveEntry");
  if (to == from || to < 0 || from < 0 || to >= EntryCount() || from >= EntryCount()) return;
  TreasureBoxEntry& source = m_board[static_cast<std::size_t>(from)];
  if (!source.present) return;
  m_board[static_cast<std::size_t>(to)] = source;
  source.present = false;
}

// Accepts either key mode as long as the shape equals the kind; null when the bag holds no such
// key.
CGoodRecord* CTreasureBoxMgr::FindKey(int kind) {
  return minigame::FindGood(kWholeBagPack, [kind](const CGoodRecord& good) {
    const WORD mode = good.Wire().StdMode;
    return (mode == kKeyModes[0] || mode == kKeyModes[1]) && good.GetShape() == kind;
  });
}
