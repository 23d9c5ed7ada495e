// Garden: the game-control object's request builders (SEND_...) and message handlers (MSG_...).
// CGameControl derives from this class.
#pragma once

#include "net/GameControlFamily.h"
#include "net/MsgHeader.h"
#include "platform/Types.h"

class CGardenFamily : public CGameControlFamily<CGardenFamily> {
 public:
  static constexpr WORD kGardenMsgId = 884;
  // A garden request: 884 goes into the message-id field of the caller's header, which is
  // sent with the body (none for a length of 0 or less).
  int SEND_Garden(MsgHeader& header, const void* body, int length);
  // Hands every garden message whole, header included, to the garden state.
  void MSG_Garden(const char* msg, int length);
};
