// Skills: the game-control object's request builders (SEND_...) and message handlers (MSG_...).
// CGameControl derives from this class.
#pragma once

#include <cstdint>

#include "net/GameControlFamily.h"

class CSkillFamily : public CGameControlFamily<CSkillFamily> {
 public:
  // 1008: +0 the owner (own character or pet), +6 the magic id, +8 the key number (one byte).
  int SEND_ShortCut_Key_Change(int32_t owner, int id, int key);
  // 210: the 14-byte skill-key block; 211: the skill book (40-byte records); 3604: a pet
  // skill's learning fees and learn flag.
  void MSG_Skill_Key(const char* msg, int length);
  void MSG_Magic_Ability(const char* msg, int length);
  void MSG_PetSkillInfo(const char* msg, int length);
};
