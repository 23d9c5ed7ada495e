// What the item description's parts share: the record read by wire offset, the player's
// values the requirements test, and the continuation that the built-in kind descriptions
// choose.
#pragma once

#include <cstddef>
#include <cstring>
#include <string>

#include "core/TextHelpers.h"
#include "gamedata/GoodRecord.h"
#include "items/CtrlTip.h"

namespace tipitem {

// Wire offsets the description reads.
enum Offset : std::size_t {
  kPrice = 8,
  kName = 12,
  kSetKind = 30,
  kGemStars = 34,
  kVariant = 35,
  kLooks = 36,
  kDC1 = 40,
  kDC2 = 42,
  kMC1 = 44,
  kMC2 = 46,
  kAC1 = 48,
  kAC2 = 50,
  kMAC1 = 52,
  kMAC2 = 54,
  kNeed = 56,
  kNeedLevel = 57,
  kQuality = 59,
  kDura = 60,
  kDuraMax = 62,
  kRestoreHP = 64,
  kRestoreMP = 66,
  kCount = 68,
  kAttrs = 72,
  kConsign = 92,
  kText1 = 96,
  kText2 = 112,
  kTimedId = 128,
  kTimedValue = 129,
  kTimedSeconds = 130,
  kFurnitureFlags = 132,
  kPlus = 134,
  kBlessing = 135,
  kGem = 136,
  kGrowth = 138,
  kMoneyType = 144,
  kItemFlags = 146,
  kPkNeed = 147,
  kLimitFlags = 148,
  kLimitDays = 150,
  kSex = 151,
  kPetFlags = 152,
  // Pets.
  kPetName = 40,
  kPetVigour = 38,
  kPetVigourMax = 56,
  kPetStamina = 57,
  kPetCharm = 58,
  kPetIntelligence = 59,
  kPetHatch = 64,
  kPetLevel = 72,
  kPetForm = 78,
  kPetKindName = 84,
  kPetState = 146,
  kPetExpiry = 148,
  // The text of the errand and apprentice records.
  kRecordText = 72,
};
inline constexpr std::size_t kGoodTextBytes = 16;
inline constexpr std::size_t kRecordTextBytes = 20;
inline constexpr std::size_t kPetKindNameBytes = 8;

inline const BYTE* Bytes(const CGoodRecord& r) { return reinterpret_cast<const BYTE*>(&r.Wire()); }
inline BYTE B(const CGoodRecord& r, std::size_t off) { return Bytes(r)[off]; }
inline WORD W(const CGoodRecord& r, std::size_t off) {
  WORD v;
  std::memcpy(&v, Bytes(r) + off, sizeof v);
  return v;
}
inline DWORD D(const CGoodRecord& r, std::size_t off) {
  DWORD v;
  std::memcpy(&v, Bytes(r) + off, sizeof v);
  return v;
}
// A 32-bit value of two words: (word a x 65536) + word b.
inline DWORD Pair(const CGoodRecord& r, std::size_t a, std::size_t b) {
  return (static_cast<DWORD>(W(r, a)) << 16) + W(r, b);
}
inline int Kind(const CGoodRecord& r) { return r.Wire().StdMode; }
inline int GoodShape(const CGoodRecord& r) { return r.GetShape(); }
std::string Text(const CGoodRecord& r, std::size_t off, std::size_t width);

// How the description goes on after the built-in kind lines.
enum Continue : int { kStats, kRequirements, kJobLine, kSexLine, kClosing, kEnd };

// The player's values the requirements test.
struct Player {
  int level = 0;
  int job = 0;
  int arenaJob = 0;
  int sex = 0;
  bool bindingLines = false;  // the character's state flag 8
};
Player OwnPlayer();
// The colour of permanent extra attributes and of the values they raise (palette 154).
DWORD Blue();

// "%4d年%02d月%02d日\n%02d时%02d分%02d秒" of local time, or empty when the time cannot be
// converted.
std::string FormatDate(DWORD seconds, bool withMinutes);

}  // namespace tipitem

// What the description's steps carry from one to the next.
struct CCtrlTip::InfoState {
  tipitem::Player player;
  bool canUse = true;
  int titleLines = 0;
  DWORD nameFlags = 0;
  bool gift = false;
};
