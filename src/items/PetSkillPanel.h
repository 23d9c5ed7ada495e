// The skill buttons of a pet's window: twelve active skill buttons placed on a grid of two
// columns or, for skills with bit 9 of their word, on a row of small places; six large passive
// buttons (group A, record bytes 128-133) and six small ones (group B, bytes 140-145, through
// the passive table's mapping). The pet window and another player's pet window share it.
#pragma once

#include <array>

#include "platform/Types.h"

class CControlContainer;
class CCtrlPetSkillBt;
class CCtrlPsvPetSkillBt;
class CGoodRecord;

// Grid places: (x + dx × (i mod 2), y + dy × ⌊i / 2⌋); row places: (x + dx × i, y).
struct PetSkillPlaces {
  int gridX, gridY, gridDx, gridDy;
  int rowX, rowY, rowDx;
};

class CPetSkillPanel {
 public:
  static constexpr int kActive = 12;
  static constexpr int kPassive = 6;
  static constexpr int kSmallBit = 0x200;

  // Active buttons at their grid places; passive A centred on their grid, B on their row.
  void Create(CControlContainer* parent, const PetSkillPlaces& active, const PetSkillPlaces& passive);
  void Clear();
  // The pet's skill words whose id is not 0, in order, on the next free buttons: the n-th small
  // skill at row place n, the n-th other at grid place n. Pet id and mode go to each button.
  void ShowActive(const CGoodRecord& pet, const PetSkillPlaces& places, DWORD petId, int mode);
  // Passive groups A and B of a pet record (nothing for a record that is not a pet).
  void ShowPassive(const CGoodRecord& pet);
  CCtrlPetSkillBt* Active(int i) const { return m_active[static_cast<std::size_t>(i)]; }
  CCtrlPsvPetSkillBt* PassiveA(int i) const { return m_passiveA[static_cast<std::size_t>(i)]; }
  CCtrlPsvPetSkillBt* PassiveB(int i) const { return m_passiveB[static_cast<std::size_t>(i)]; }

 private:
  std::array<CCtrlPetSkillBt*, kActive> m_active{};
  std::array<CCtrlPsvPetSkillBt*, kPassive> m_passiveA{};
  std::array<CCtrlPsvPetSkillBt*, kPassive> m_passiveB{};
};

// Bytes and words of a pet record's wire part by offset (0 past its end).
BYTE PetByte(const CGoodRecord& pet, std::size_t offset);
WORD PetWord(const CGoodRecord& pet, std::size_t offset);
DWORD PetDword(const CGoodRecord& pet, std::size_t offset);
// Bonus pairs of attributes 0-3: {first, second} extra value offsets.
inline constexpr std::size_t kPetBonusFirst[4] = {31, 67, 135, 137};
inline constexpr std::size_t kPetBonusSecond[4] = {30, 66, 134, 136};
inline constexpr std::size_t kPetAttributes = 56;
inline constexpr std::size_t kPetLooks = 76;
inline constexpr std::size_t kPetKind = 78;
inline constexpr std::size_t kPetTrial = 139;
