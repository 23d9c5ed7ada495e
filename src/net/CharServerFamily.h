// Character server: the game-control object's request builders (SEND_...) and message handlers
// (MSG_...). CGameControl derives from this class.
#pragma once

#include "net/GameControlFamily.h"

// Covers the exchange with the character server in both directions: requests go out through the
// SEND_ methods, which return an int, and messages come in through the MSG_ handlers, which return
// nothing. A request's result therefore does not reach a handler through this class, which has no
// fields to hold it. Requests with a name or code take just a pointer, while SEND_Create_Character
// takes an untyped block and needs its length passed.
class CCharServerFamily : public CGameControlFamily<CCharServerFamily> {
 public:
  int SEND_Selchar_SelectCharServer();
  int SEND_Selchar_SelectChar(const char* code);
  int SEND_Create_Character(const void* data, int length);
  int SEND_IsValid_Char_Name(const char* name);
  int SEND_Delete_Character(const char* name);
  int SEND_Deleted_Char_Info();
  int SEND_Restore_Char(const char* name);
  void MSG_Selchar_CharList(const char* msg, int length);
  void MSG_Character_Info(const char* msg, int length);
  void MSG_Create_Character_Fail(const char* msg, int length);
  void MSG_Valid_Char_Name(const char* msg, int length);
  void MSG_Deleted_Char_Info(const char* msg, int length);
  void MSG_Restore_Char_Error(const char* msg, int length);
  void MSG_Restore_Char_Ok(const char* msg, int length);
  void MSG_Serial_Num(const char* msg, int length);
  void MSG_Serial_Result(const char* msg, int length);
  void MSG_Selchar_RunServer(const char* msg, int length);
  void MSG_CreateChar_Types(const char* msg, int length);
  void MSG_Otherchar_OrderInfo(const char* msg, int length);
  void MSG_Bill_Board(const char* msg, int length);
  void MSG_VoteList(const char* msg, int length);
  void MSG_VoteUpdate(const char* msg, int length);
};
