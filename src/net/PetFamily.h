// Pets: the game-control object's request builders (SEND_...) and message handlers (MSG_...).
// CGameControl derives from this class.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "net/GameControlFamily.h"
#include "platform/Types.h"

class CPetFamily : public CGameControlFamily<CPetFamily> {
 public:
  // The shared buffer in which pet windows prepare the body of a pet-skill request.
  static constexpr std::size_t kPetRequestBufferSize = 1024;
  static std::array<BYTE, kPetRequestBufferSize>& PetRequestBuffer();
  // 1299: +0 the object (pet, stall or own character), +6 a, +8 the skill code, +10 b (u16
  // each); the body is the first bodyLength bytes of the pet request buffer.
  // Nothing is sent (answer -1) while the pet skill table refuses the skill now.
  int SEND_PetSkill(DWORD object, int a, int skill, std::size_t bodyLength, int b);
  // 1299 with a body of the caller's (automatic composing); sent only when the pet-skill table
  // allows the skill, as SEND_PetSkill.
  int SEND_PetSkill_Data(DWORD object, int skill, const void* data, std::size_t length, int a);
  int SEND_PetUseSP(std::int32_t object, int a);
  int SEND_PetPack_Clear();
  // 1091: kind 1 {+0 a, +8 b}; kind 0 with a text: +6 = 1 and the text; kind 0 without: +0 a.
  int SEND_QueryResource(int kind, std::int32_t a, DWORD b, const char* text);
  int SEND_Adorn_SkillStar(int value);
  int SEND_PigDataRequest(DWORD value);
  int SEND_PigGold(int amount);
  void MSG_PetSkill(const char* msg, int length);
  void MSG_Player_Pet_State(const char* msg, int length);
  void MSG_Pet_Position(const char* msg, int length);
  void MSG_EggPack_ExtInfo(const char* msg, int length);
  void MSG_EggPack_ExtPartInfo(const char* msg, int length);
  void MSG_QueryResource(const char* msg, int length);
  void MSG_PigData(const char* msg, int length);
  void MSG_Skill_Refresh(const char* msg, int length);
  void MSG_Player_Use_Sword(const char* msg, int length);
};
