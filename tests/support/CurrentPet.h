// The pet that is out: the first record of the pet pack, active, with its skill words (a word
// holds the skill in its low five bits and the level from bit 10).
#pragma once

#include <initializer_list>

#include "gamedata/GoodRecord.h"
#include "items/CtrlGoodIcon.h"

inline WORD PetSkillWord(int skill, int level) { return static_cast<WORD>(level << 10 | skill); }

inline CGoodRecord& PutCurrentPet(std::initializer_list<WORD> skills, DWORD id = 900) {
  CGoodRecord& pet = CCtrlGoodIcon::FindPackHead(CCtrlGoodIcon::kPackPetSlot)[0];
  GoodWire wire = pet.Wire();
  wire.id = id;
  wire.kind = 1;
  wire.petState = 1;
  int i = 0;
  for (WORD skill : skills) wire.petSkills[i++] = skill;
  pet.SetWire(reinterpret_cast<const BYTE*>(&wire), false);
  return pet;
}
