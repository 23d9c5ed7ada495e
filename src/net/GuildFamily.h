// Guilds: the game-control object's request builders (SEND_...) and message handlers (MSG_...).
// CGameControl derives from this class.
#pragma once

#include <cstddef>

#include "net/GameControlFamily.h"
#include "net/MsgHeader.h"
#include "platform/Types.h"

class CGuildFamily : public CGameControlFamily<CGuildFamily> {
 public:
  static constexpr WORD kGuildMsgId = 883;
  // 883: +6, +8 and +10 from the caller's header (+0 stays 0), then the data.
  int SEND_Guild(const MsgHeader& header, const void* data, std::size_t length);
  int SEND_Guild_Look_Member_List();
  // 1038, 1039: the name as body; nothing for a name of blanks only.
  int SEND_Guild_Add_Member(const char* name);
  int SEND_Guild_Delete_Member(const char* name);
  // 2064: byte +6 the value, the names as body; nothing without names.
  int SEND_Guild_Batch_Add_Member(const char* names, int value);
  // 2320: +10 the value, the name as body; nothing for a blank name.
  int SEND_Guild_Detect(int value, const char* name);
  // An alliance answer on the chat path (3030, zero header).
  int SEND_Guild_Ally(const char* text);
  // 1305: +6 the page of the guild rank list.
  int SEND_ASSNRANK_Info(int page);
  void MSG_Guild(const char* msg, int length);
  void MSG_Guild_Create_Success(const char* msg, int length);
  void MSG_Guild_Create_Fail(const char* msg, int length);
  void MSG_Guild_Addin_Guild_Failed(const char* msg, int length);
  void MSG_Guild_Delete_Member_Success(const char* msg, int length);
  void MSG_Guild_Delete_Member_Failed(const char* msg, int length);
  void MSG_Guild_Member_Title_Edit_Failed(const char* msg, int length);
  void MSG_Guild_Ally_Ok(const char* msg, int length);
  void MSG_Guild_Ally_Cancel(const char* msg, int length);
  void MSG_Guild_Align_Failed(const char* msg, int length);
  void MSG_Guild_Align_Cancel_Failed(const char* msg, int length);
  void MSG_Guild_War_Message(const char* msg, int length);
  void MSG_Guild_MessageQ(const char* msg, int length);
  void MSG_Guild_Team_ListR(const char* msg, int length);
  void MSG_Guild_Team_EditR(const char* msg, int length);
  void MSG_Guild_Member_EditR(const char* msg, int length);
  void MSG_Guild_List(const char* msg, int length);
  void MSG_RECV_ASSNRANK_Info(const char* msg, int length);
};
