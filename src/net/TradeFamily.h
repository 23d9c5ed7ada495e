// Player trade (requests and replies): the game-control object's request builders (SEND_...) and
// message handlers (MSG_...). CGameControl derives from this class.
#pragma once

#include <cstdint>

#include "net/GameControlFamily.h"
#include "platform/Types.h"

class CTradeFamily : public CGameControlFamily<CTradeFamily> {
 public:
  static constexpr WORD kTradeEndId = 1028;
  // 1025: +0 the partner; an own invitation now waits for its answer.
  int SEND_Trade_Goin(std::int32_t partner);
  // 1029: +0 the amount offered in all, +6 (u16) the currency kind.
  int SEND_Trade_Money_Tackin(std::int32_t amount, int kind);
  // 1030: +10 (u16) 1 lock, 0 unlock, 2 confirm.
  int SEND_Trade_Ok(int value);
  void MSG_Trade_Enable(const char* msg, int length);
  void MSG_Trade_Disable(const char* msg, int length);
  void MSG_Trade_Object_Confirm(const char* msg, int length);
  void MSG_Trade_Tackin_Failed(const char* msg, int length);
  void MSG_Trade_Takeout_Succese(const char* msg, int length);
  void MSG_Trade_Player_Object_Info(const char* msg, int length);
  void MSG_Trade_Peer_Object_Takeout(const char* msg, int length);
  void MSG_Trade_Money_Info(const char* msg, int length);
  void MSG_Trade_Peer_Money_Info(const char* msg, int length);
  void MSG_Trade_State(const char* msg, int length);
  void MSG_Trade_Success(const char* msg, int length);
  void MSG_Trade_Failed(const char* msg, int length);
};
