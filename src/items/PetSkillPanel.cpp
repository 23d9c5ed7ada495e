/*
 * Creates the skill buttons of a pet's window and fills them from the raw bytes of the pet's
 * record. Create must run before either Show method, because both write through the stored button
 * pointers without testing them. Clear belongs before ShowActive, which touches only as many
 * buttons as the pet has skills. Every record access goes through the byte readers here, which
 * answer 0 past the end of the wire part.
 */
#include "items/PetSkillPanel.h"

#include <cstring>

#include "gamedata/GoodRecord.h"
#include "items/CtrlSkillButton.h"
#include "ui/ControlContainer.h"

namespace {

constexpr std::size_t kPassiveA = 128;
constexpr std::size_t kPassiveB = 140;

// With a grid at (201, 157) and steps 58 and 53, i = 3 gives column 1, row 1: (259, 210).
POINT SkillGridPlace(const PetSkillPlaces& p, int i) {
  return {p.gridX + p.gridDx * (i % 2), p.gridY + p.gridDy * (i / 2)};
}
POINT RowPlace(const PetSkillPlaces& p, int i) { return {p.rowX + p.rowDx * i, p.rowY}; }

// The small passive row (the passive table's mapping flag set) shows its icons at three
// quarters of their size.
CCtrlPsvPetSkillBt* AddPassive(CControlContainer* parent, POINT centre, bool small) {
  auto* button = new CCtrlPsvPetSkillBt;
  parent->AddControl(button, -1);
  button->m_bMap = small ? 1 : 0;
  button->Create(parent, centre.x, centre.y, 0);
  if (small) button->SetScale(0.75f);
  return button;
}

}  // namespace

BYTE PetByte(const CGoodRecord& pet, std::size_t offset) {
  return offset < CGoodRecord::kWireSize ? reinterpret_cast<const BYTE*>(&pet.Wire())[offset] : 0;
}

// Joins two bytes, low byte first, so odd offsets need no alignment. If only the high byte lies
// past the end, it counts as 0.
WORD PetWord(const CGoodRecord& pet, std::size_t offset) {
  return static_cast<WORD>(PetByte(pet, offset) | (PetByte(pet, offset + 1) << 8));
}

DWORD PetDword(const CGoodRecord& pet, std::size_t offset) {
  return PetWord(pet, offset) | (static_cast<DWORD>(PetWord(pet, offset + 2)) << 16);
}

void CPetSkillPanel::Create(CControlContainer* parent, const PetSkillPlaces& active, const PetSkillPlaces& passive) {
  for (int i = 0; i < kActive; ++i) {
    auto* button = new CCtrlPetSkillBt;
    parent->AddControl(button, -1);
    const POINT at = SkillGridPlace(active, i);
    button->Create(parent, at.x, at.y, CCtrlPetSkillBt::kSize, CCtrlPetSkillBt::kSize, 0, 0, nullptr);
    m_active[static_cast<std::size_t>(i)] = button;
  }
  for (int j = 0; j < kPassive; ++j) {
    m_passiveA[static_cast<std::size_t>(j)] = AddPassive(parent, SkillGridPlace(passive, j), false);
    m_passiveB[static_cast<std::size_t>(j)] = AddPassive(parent, RowPlace(passive, j), true);
  }
}

// The null tests let this run before Create.
void CPetSkillPanel::Clear() {
  for (CCtrlPetSkillBt* button : m_active)
    if (button != nullptr) button->Clear();
  for (int j = 0; j < kPassive; ++j) {
    if (m_passiveA[static_cast<std::size_t>(j)] != nullptr) m_passiveA[static_cast<std::size_t>(j)]->Clear();
    if (m_passiveB[static_cast<std::size_t>(j)] != nullptr) m_passiveB[static_cast<std::size_t>(j)]->Clear();
  }
}

void CPetSkillPanel::ShowActive(const CGoodRecord& pet, const PetSkillPlaces& places, DWORD petId, int mode) {
  int next = 0;
  int grid = 0;
  int row = 0;
  for (int slot = 0; slot < kActive; ++slot) {
    const WORD word = PetWord(pet, 104 + 2 * static_cast<std::size_t>(slot));
    // The low five bits hold the skill id; 0 marks an empty slot, which uses up no button.
    if ((word & 0x1F) == 0 || pet.Wire().kind != 1) continue;
    CCtrlPetSkillBt* button = m_active[static_cast<std::size_t>(next++)];
    button->m_dwPetId = petId;
    button->SetSkill(word);
    button->m_nMode = mode;
    // Two separate counters keep both layouts free of gaps: words 0x203, 0x005, 0x204 go to row
    // place 0, grid place 0 and row place 1.
    const POINT at = (word & kSmallBit) != 0 ? RowPlace(places, row++) : SkillGridPlace(places, grid++);
    button->Move(at.x, at.y);
  }
}

// Sets all the passive buttons on each call, with 0 for a record that is not a pet, so nothing of
// the last pet stays behind.
void CPetSkillPanel::ShowPassive(const CGoodRecord& pet) {
  const bool isPet = pet.Wire().kind == 1;
  for (int j = 0; j < kPassive; ++j) {
    m_passiveA[static_cast<std::size_t>(j)]->SetSkill(isPet ? PetByte(pet, kPassiveA + static_cast<std::size_t>(j)) : 0);
    m_passiveB[static_cast<std::size_t>(j)]->SetSkill(isPet ? PetByte(pet, kPassiveB + static_cast<std::size_t>(j)) : 0);
  }
}
