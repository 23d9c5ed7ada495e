// NPC boxes and server forms: the game-control object's request builders (SEND_...) and message
// handlers (MSG_...). CGameControl derives from this class.
#pragma once

#include <cstddef>
#include <cstdint>

#include "net/GameControlFamily.h"
#include "platform/Types.h"

// Declares the requests and handlers for NPC boxes and server forms, adding two size limits but no
// data members. The class passes itself to its base as the template argument, which gives it a
// base type separate from the other families'. Handlers receive raw bytes with a length, so that
// length is what bounds their reads.
class CNpcBoxFamily : public CGameControlFamily<CNpcBoxFamily> {
 public:
  static constexpr int kMaxNpcMsgbox = 1024;
  static constexpr std::size_t kMaxMessageSubmit = 8192;
  int SEND_Npc_Msgbox(std::int32_t npc, const char* text, int length);
  int SEND_Message_Submit(std::int32_t object, int a, int b, const char* text);
  int SEND_NpcUniData(const void* data, std::size_t length);
  int SEND_Mark_Result(std::int32_t value, const void* data, int length);
  int SEND_Image_Check_Result(DWORD answer);
  int SEND_Select_Player(int kind, const char* text, int length);
  void MSG_Npc_Msgbox(const char* msg, int length);
  void MSG_Return_Result(const char* msg, int length);
  void MSG_RECV_Request_Mark(const char* msg, int length);
  void MSG_RECV_Image_Check(const char* msg, int length);
  void MSG_RECV_Time_Count(const char* msg, int length);
  void MSG_Common_List(const char* msg, int length);
};
