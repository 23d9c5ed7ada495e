// Quests and task traces: the game-control object's request builders (SEND_...) and message
// handlers (MSG_...). CGameControl derives from this class.
#pragma once

#include "net/GameControlFamily.h"

class CQuestFamily : public CGameControlFamily<CQuestFamily> {
 public:
  int SEND_Query_Mission(int a, int b, bool flag, const char* text);
  int SEND_Querry_Mission_List(int a, int b, int c, const char* text);
  void MSG_Mission_List(const char* msg, int length);
  void MSG_Mission_Info(const char* msg, int length);
  void MSG_TaskTrace(const char* msg, int length);
};
