// Characters and ground goods in view: the game-control object's request builders (SEND_...) and
// message handlers (MSG_...). CGameControl derives from this class.
#pragma once

#include "net/GameControlFamily.h"

// Takes in the server's messages about what is in view; the class declares handlers only and
// builds no requests. Each handler gets the raw message bytes with their length and returns
// nothing, so a caller cannot learn from it whether a message was used. No fields are declared
// here, so whatever a handler keeps has to live outside this class.
class CActorFamily : public CGameControlFamily<CActorFamily> {
 public:
  void MSG_Monster_Appearance(const char* msg, int length);
  void MSG_Monster_AppearEx(const char* msg, int length);
  void MSG_Monster_Disappearance(const char* msg, int length);
  void MSG_Monster_DisAppearEx(const char* msg, int length);
  void MSG_Monster_Move(const char* msg, int length);
  void MSG_Monster_Action(const char* msg, int length);
  void MSG_Monster_SetOption(const char* msg, int length);
  void MSG_Player_SetOption(const char* msg, int length);
  void MSG_Magic_Quick_Move(const char* msg, int length);
  void MSG_Char_Face_Action(const char* msg, int length);
  void MSG_Char_Show(const char* msg, int length);
  void MSG_Magic_Continue_Begin(const char* msg, int length);
  void MSG_Magic_Continue_End(const char* msg, int length);
  void MSG_Monster_BossExit(const char* msg, int length);
  void MSG_Object_Appearance(const char* msg, int length);
  void MSG_Object_Disappearance(const char* msg, int length);
  void MSG_Other_Player_Info(const char* msg, int length);
};
