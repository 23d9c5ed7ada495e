// Friends, name cards, relations and partners: the game-control object's request builders
// (SEND_...) and message handlers (MSG_...). CGameControl derives from this class.
#pragma once

#include <cstddef>
#include <cstdint>

#include "net/GameControlFamily.h"
#include "platform/Types.h"

class CFriendFamily : public CGameControlFamily<CFriendFamily> {
 public:
  // 64: {byte field, text, 0} for every field of the own name card that is not empty.
  int SEND_Update_Self_NameCard();
  int SEND_Add_Friend(const char* name);
  int SEND_Del_Friend(const char* name);
  // 70-73: the friend groups; while the messenger is logged in it edits them instead (73 then
  // goes nowhere).
  int SEND_Add_Frined_Team(const char* group);
  int SEND_Del_Frined_Team(const char* group);
  int SEND_Ren_Frined_Team(const char* oldName, const char* newName);
  int SEND_ReTeam_Friend(const char* name, const char* group, const char* group2);
  // 75, 76: the game-only names of the chat-name history (which is emptied whatever is sent)
  // and of the block list, '/' between them; nothing without a name.
  int SEND_Chat_List();
  int SEND_Block_List();
  int SEND_Query_Record(std::int32_t a, int b, int c, int d);
  // 1095: with a head, its first u32 at +6 and its second value at +10.
  int SEND_Lover_Function(std::int32_t a, const DWORD* head, const void* data, std::size_t length);
  int SEND_TreeOperation(std::int32_t a, DWORD b, const void* data, std::size_t length);
  int SEND_Master_QueryInfo(const void* data, std::size_t length, std::int32_t a, int b, int c);
  int SEND_Master_SendQuery(const char* text, DWORD value);
  // 292: operation 0 sends the basket (pack 13) as {u32 id, u16 amount} and empties it;
  // operation 1 the data; others the header alone.
  int SEND_Engage_Oper(std::int32_t a, int operation, const void* data = nullptr, std::size_t length = 0);
  int SEND_Gift_Receiver(int kind, const char* text1, const char* text2);
  void MSG_Friend_List(const char* msg, int length);
  void MSG_Add_Friend_Success(const char* msg, int length);
  void MSG_Del_Friend_Success(const char* msg, int length);
  void MSG_Friend_Error(const char* msg, int length);
  void MSG_Friend_Notice(const char* msg, int length);
  void MSG_Friend_Edit(const char* msg, int length);
  void MSG_Friend_GroupChange(const char* msg, int length);
  void MSG_Friend_Detail(const char* msg, int length);
  void MSG_Chat_List(const char* msg, int length);
  void MSG_Block_List(const char* msg, int length);
  void MSG_Unread_Leave_Word(const char* msg, int length);
  void MSG_Get_Record(const char* msg, int length);
  void MSG_Lover_Function(const char* msg, int length);
  void MSG_RECV_TreeData(const char* msg, int length);
  void MSG_RECV_Master_QueryInfo(const char* msg, int length);
  void MSG_Engage_Oper(const char* msg, int length);
  void MSG_Gift_Receiver(const char* msg, int length);
  void MSG_BlessOil(const char* msg, int length);
};
