// Messenger, overlay framework and security token: the game-control object's request builders
// (SEND_...) and message handlers (MSG_...). CGameControl derives from this class.
#pragma once

#include <cstddef>

#include "net/GameControlFamily.h"

class CMessengerFamily : public CGameControlFamily<CMessengerFamily> {
 public:
  static constexpr std::size_t kKeboNameField = 16;
  static constexpr std::size_t kMaxKeboMsg = 78;
  // 2827: byte +6 the messenger's installed state.
  int SEND_Kebo_State();
  // 2570: +12 the name (16 bytes, at most 15 characters), the data from +28; nothing without a
  // name or data, or above 78 bytes in all.
  int SEND_Kebo_Msg(const char* name, const void* data, std::size_t length);
  void MSG_Kebo_State_Query(const char* msg, int length);
  void MSG_Kebo_Msg(const char* msg, int length);
  void MSG_Kebo_ShareHappiness(const char* msg, int length);
  void MSG_Kebo_TalkTarget(const char* msg, int length);
  void MSG_AirHaven(const char* msg, int length);
  void MSG_AirHavenNpcBuilding(const char* msg, int length);
  void MSG_Token_Challenge(const char* msg, int length);
  void MSG_Notice_Box(const char* msg, int length);
};
