// Log-in server: the game-control object's request builders (SEND_...) and message handlers
// (MSG_...). CGameControl derives from this class.
#pragma once

#include <cstddef>

#include "net/GameControlFamily.h"

class CLoginFamily : public CGameControlFamily<CLoginFamily> {
 public:
  static constexpr std::size_t kMaxLoginBody = 255;
  // Connects connection 0 to the log-in server; sends nothing.
  bool SEND_Login_LoginInServer();
  // 209. Nothing is sent (-1) for a missing account or password, for a field holding '/' or a
  // control byte and for a body over 255 characters. The verification code goes only when it
  // has more than 3 characters.
  int SEND_Login_UserPwd(const char* account, const char* password, const char* code);
  // 209 with the passcode the server asked for after the password, whatever its length; an
  // empty passcode sends the password alone. Refused as above.
  int SEND_Login_UserPwdPasscode(const char* account, const char* password, const char* passcode);
  int SEND_Login_ServerName(const char* nick, const char* name);
  int SEND_Query_ServerPlayerNum();
  int SEND_Query_CodeGen();
  int SEND_SafeCard(const char* answer);
  int SEND_PasswordProtection(const char* answer);
  int SEND_PasswordReserve(const char* answer);
  // 898: the hardware-token digits asked for during play.
  int SEND_Token_Answer(const char* answer);
  void MSG_Login_UserPwdOK(const char* msg, int length);
  void MSG_TEVOA_Login_UserPwdOK(const char* msg, int length);
  void MSG_Login_UserPwdFail(const char* msg, int length);
  void MSG_TEVOA_Login_UserPwdFail(const char* msg, int length);
  void MSG_Login_CodeGenInfo(const char* msg, int length);
  void MSG_Query_PT(const char* msg, int length);
  void MSG_Query_Reserve(const char* msg, int length);
  void MSG_Authen_NeedFullInfo(const char* msg, int length);
  void MSG_ServerPlayerNum(const char* msg, int length);
  void MSG_Login_CharServer(const char* msg, int length);
  void MSG_Create_Account_Success(const char* msg, int length);
  void MSG_Create_Account_Fail(const char* msg, int length);
  void MSG_Password_Change_Ok(const char* msg, int length);
  void MSG_Password_Change_Fail(const char* msg, int length);
  void MSG_Username_Info(const char* msg, int length);
  void MSG_User_Full(const char* msg, int length);
  void MSG_Error_Login(const char* msg, int length);
  void MSG_AccountLockResURL(const char* msg, int length);

 private:
  // The work 465 and 472 share.
  void AcceptLogin(const char* msg, int length);
  // 209 with account, password and, when not null, a third field.
  int SendLogin(const char* account, const char* password, const char* third);
};
