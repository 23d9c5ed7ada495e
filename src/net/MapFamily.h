// Maps, weather and music: the game-control object's request builders (SEND_...) and message
// handlers (MSG_...). CGameControl derives from this class.
#pragma once

#include "net/GameControlFamily.h"

class CMapFamily : public CGameControlFamily<CMapFamily> {
 public:
  void MSG_Player_Position(const char* msg, int length);
  void MSG_Map_Name(const char* msg, int length);
  void MSG_Map_Change(const char* msg, int length);
  void MSG_Magic_Quick_Move_Position(const char* msg, int length);
  void MSG_Map_Jump_Success(const char* msg, int length);
  void MSG_Map_Jump(const char* msg, int length);
  void MSG_Map_Jump_Reconnect(const char* msg, int length);
  void MSG_Map_No_Small_Map(const char* msg, int length);
  void MSG_Map_Small_Map(const char* msg, int length);
  void MSG_Weather(const char* msg, int length);
  void MSG_MapMusic(const char* msg, int length);
  void MSG_System_Play_Midi(const char* msg, int length);
};
