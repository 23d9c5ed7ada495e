// Own character: replies and action requests: the game-control object's request builders (SEND_...)
// and message handlers (MSG_...). CGameControl derives from this class.
#pragma once

#include <cstddef>
#include <cstdint>

#include "net/GameControlFamily.h"
#include "platform/Types.h"

class COwnCharFamily : public CGameControlFamily<COwnCharFamily> {
 public:
  // The movement and attack requests mark the own character waiting for the reply and note
  // the tick before which the world view asks nothing more.
  int SEND_Player_Walk(int x, int y);
  int SEND_Player_Run(int x, int y);
  int SEND_Player_Turn(int direction);
  int SEND_Player_Attack(int direction, std::int32_t target, int skill, int parameter);
  int SEND_Player_Attack_Magic(std::int32_t target, int x, int y, int skill);
  int SEND_Player_Attack_Item(std::int32_t item, int skill, int x, int y, std::int32_t target);
  int SEND_Player_Face_Action(int action, int parameter, std::int32_t target);
  int SEND_Player_Quest_Magic(int a, int b, DWORD c);
  // The rebirth request: bytes +6, +7 and +8 from the caller.
  int SEND_Rebirth_Drug(int a, int b, int c);
  // Set while a rebirth waits for the end of its effect (the effect sends the request).
  static inline bool s_bRebirthPending = false;
  // Nothing for n outside 1-55 or for a status the own character already holds.
  int SEND_Player_StatusEx(int n);
  // a 1-15 and b 1-3, else a diagnostic line and nothing sent.
  int SEND_Player_RankAppear(int a, int b);
  int SEND_Lock(int state, DWORD bit);
  int SEND_CharEquip_Oper(int a, int b);
  int SEND_Option_Choice(int choice);
  int SEND_DarkContract_Oper(std::int32_t operation, std::int32_t value);
  int SEND_Accel_Query();
  // Chat: a prepared body sent as it stands.
  int SEND_Message_Rest(const char* bytes, int length);
  // Riding: the object id of the pet to ride or leave (0: the own riding pet).
  int SEND_Pet_Ride(DWORD object);
  // NPCs: a menu link (its command text) or a picture point clicked.
  int SEND_Exchange_Menu_Click(DWORD npc, const char* command, bool picture = false, DWORD value = 0, int x = 0,
                               int y = 0);
  int SEND_Trade_End();
  // 874: a bare request for the pet slots' extension dates (the pet append window hides
  // until the answer comes).
  int SEND_EGGPACT_EXTDATE();
  // 74: a player's details; the body is the name without its terminator; nothing is sent
  // for a name of blanks only.
  int SEND_Require_Friend_Detail(const char* name);
  // 1044: a team-room operation in +10, the body (a leader's or member's name) unterminated.
  int SEND_TeamRoom_Oper(int operation, const char* body, std::size_t length);
  int SEND_Look_Player_Info(std::int32_t player, int a, int b, int c);
  // A pick-up of the ground items of a tile; nothing when the tile is more than one tile from
  // the own character on either axis.
  int SEND_Object_Pickup(int x, int y);
  // The player addresses an NPC; asks for another player's pet.
  int SEND_Exchange_Goin(std::int32_t npc);
  int SEND_Player_Pet_State(std::int32_t pet);
  // Gold between the stores: +0 the amount, +6 the word of the pair of stores.
  int SEND_Drop_Gold(std::int32_t amount, int word);
  void MSG_Player_Attribute(const char* msg, int length);
  void MSG_Player_Experience_Up(const char* msg, int length);
  void MSG_Player_Level_Up(const char* msg, int length);
  void MSG_Player_Action(const char* msg, int length);
  void MSG_Player_Action_Fail(const char* msg, int length);
  void MSG_AutoFight_State(const char* msg, int length);
  void MSG_Player_ExtList(const char* msg, int length);
};
