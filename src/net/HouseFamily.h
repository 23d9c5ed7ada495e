// House elements, the restaurant and the boards: the game-control object's request builders
// (SEND_...) and message handlers (MSG_...). CGameControl derives from this class.
#pragma once

#include <cstdint>

#include "net/GameControlFamily.h"

class CHouseFamily : public CGameControlFamily<CHouseFamily> {
 public:
  // 1408: the web control's board data go, then +0 owner, +6 (u16) mode.
  int SEND_Query_BBS(std::int32_t owner, int mode);
  // 1410: +0 board, +8 value, body the text.
  int SEND_BBS_Post(std::int32_t board, std::int32_t value, const char* text);
  // 1412: +0 board, +6 (u16) mode, +8 value, body the text.
  int SEND_BBS_Reply(std::int32_t board, int mode, std::int32_t value, const char* text);
  void MSG_Restaurant(const char* msg, int length);
  void MSG_House_Element_Add(const char* msg, int length);
  void MSG_House_Element_Remove(const char* msg, int length);
  void MSG_House_Element_Patch(const char* msg, int length);
  void MSG_BBS_Info(const char* msg, int length);
  void MSG_BBS_Owner(const char* msg, int length);
};
