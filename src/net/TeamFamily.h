// Teams: the game-control object's request builders (SEND_...) and message handlers (MSG_...).
// CGameControl derives from this class.
#pragma once

#include "net/GameControlFamily.h"

class CTeamFamily : public CGameControlFamily<CTeamFamily> {
 public:
  // 1020, 1021: the name as body; nothing for a blank name.
  int SEND_Group_Create(const char* name);
  int SEND_Group_Add(const char* name);
  // 1022: nothing for a blank name or one that does not end within 255 bytes.
  int SEND_Group_Delete(const char* name);
  // 1019 (the id SEND_Lock also uses): byte +6 1 when open, byte +11 the value.
  int SEND_Group_Open_Team(int open, int value);
  void MSG_Group_Member_Info(const char* msg, int length);
  void MSG_Group_Company_Failed(const char* msg, int length);
  void MSG_Group_Member_Add_Failed(const char* msg, int length);
  void MSG_Group_Member_Delete_Failed(const char* msg, int length);
  void MSG_TeamRoom_Oper(const char* msg, int length);
};
