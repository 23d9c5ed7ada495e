// Web fetch results (window messages 1074 and 1075 of the main window): the game-control object's
// request builders (SEND_...) and message handlers (MSG_...). CGameControl derives from this class.
#pragma once

#include "net/GameControlFamily.h"

class CInternetFamily : public CGameControlFamily<CInternetFamily> {
 public:
  // A fetched text goes to its target: 0 and 1 the page scripts, 2 the linked help, 3 the
  // linked newbie help, 4 the client data's web text (cleared first); an empty text does nothing.
  void MSG_ADD_Internet_Msg(const char* text, int target);
  // A failed fetch: the page scripts 0 and 1 show the read error; other targets stay silent.
  void MSG_Internet_Error(int target);
};
