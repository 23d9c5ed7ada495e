// The requests of the log-in and character servers: they build bytes, keep the session
// fields the later servers need and report the log-in timing.
#include <algorithm>
#include <cctype>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "core/LoginTiming.h"
#include "core/TextHelpers.h"
#include "core/Trace.h"
#include "gamedata/DataBlocks.h"
#include "gamedata/GameData.h"
#include "net/GameControl.h"
#include "render/Stream.h"

namespace {

bool IsEmpty(const char* text) { return text == nullptr || text[0] == '\0'; }

// An empty text counts as all digits; SendLogin has already refused an empty account when it asks.
bool IsAllDigits(const char* text) {
  for (const char* p = text; *p != '\0'; ++p) {
    if (*p < '0' || *p > '9') return false;
  }
  return true;
}

// Body shared by requests 100 and 104. It reads the game data without a test, so callers check the
// pointer first, and they must also check the result, which is empty when the fields cannot be
// joined.
std::optional<std::string> AccountAndTicket() {
  return JoinRequestFields({g_pGameData->GetAccountName(), std::to_string(g_pGameData->GetLoginTicket())});
}

}  // namespace

int CLoginFamily::SEND_Login_UserPwd(const char* account, const char* password, const char* code) {
  TRACE_SCOPE("CGameControl::SEND_Login_UserPwd");
  // A code that is too short does not stop the log-in: "abc" is left out and two fields are sent,
  // while "abcd" goes as the third.
  return SendLogin(account, password, code != nullptr && std::strlen(code) > 3 ? code : nullptr);
}

int CLoginFamily::SEND_Login_UserPwdPasscode(const char* account, const char* password, const char* passcode) {
  TRACE_SCOPE("CGameControl::SEND_Login_UserPwdPasscode");
  return SendLogin(account, password, IsEmpty(passcode) ? nullptr : passcode);
}

// All refusals come before the first change of state, so a refused log-in leaves the stored
// account name and the timing untouched.
int CLoginFamily::SendLogin(const char* account, const char* password, const char* third) {
  if (IsEmpty(account) || IsEmpty(password) || g_pGameData == nullptr) return -1;
  // A null third field gives a body of two fields, not one with an empty third field.
  const auto body = third != nullptr ? JoinRequestFields({account, password, third}) : JoinRequestFields({account, password});
  // The limit applies to the joined body, not to the single fields: 255 characters pass, 256 are
  // refused.
  if (!body || body->size() > kMaxLoginBody) return -1;
  // Later requests to the character server read the account from here, in AccountAndTicket and
  // SEND_Selchar_SelectChar, so it has to be stored at log-in.
  g_pGameData->SetAccountName(account);
  g_LoginTiming.OnStage(CLoginTiming::kAccountSent);
  // Byte 2 of the header tells the server that the account is a number.
  return SendText(209, *body, IsAllDigits(account) ? 0x00010000 : 0);
}

int CLoginFamily::SEND_Login_ServerName(const char* nick, const char* name) {
  TRACE_SCOPE("CGameControl::SEND_Login_ServerName");
  if (nick == nullptr || g_pGameData == nullptr) return -1;
  // The server name and cache folder are set before the send and stay set even if the send fails.
  g_pGameData->SetServerName(name);
  // The stream may not exist yet, in which case this step is skipped; a null name becomes an empty
  // folder part.
  if (g_pStream != nullptr) g_pStream->SetCacheFolder(g_pGameData->GetAreaName(), name != nullptr ? name : "");
  return SendText(210, nick);
}

int CLoginFamily::SEND_Query_ServerPlayerNum() {
  TRACE_SCOPE("CGameControl::SEND_Query_ServerPlayerNum");
  return SendBare(214);
}

int CLoginFamily::SEND_Query_CodeGen() {
  TRACE_SCOPE("CGameControl::SEND_Query_CodeGen");
  return SendBare(215, 1);
}

int CLoginFamily::SEND_SafeCard(const char* answer) {
  TRACE_SCOPE("CGameControl::SEND_SafeCard");
  // A null or empty answer returns -1 and sends nothing; the two password answers below follow the
  // same rule.
  return IsEmpty(answer) ? -1 : SendText(2045, answer);
}

int CLoginFamily::SEND_PasswordProtection(const char* answer) {
  TRACE_SCOPE("CGameControl::SEND_PasswordProtection");
  return IsEmpty(answer) ? -1 : SendText(2046, answer);
}

int CLoginFamily::SEND_PasswordReserve(const char* answer) {
  TRACE_SCOPE("CGameControl::SEND_PasswordReserve");
  return IsEmpty(answer) ? -1 : SendText(2012, answer);
}

int CCharServerFamily::SEND_Selchar_SelectCharServer() {
  TRACE_SCOPE("CGameControl::SEND_Selchar_SelectCharServer");
  if (g_pGameData == nullptr) return -1;
  const auto body = AccountAndTicket();
  if (!body) return -1;
  // Request 100 goes first and bare request 98 follows whatever the first send returned; the
  // caller learns only the result of 100.
  const int sent = SendText(100, *body);
  SendBare(98);
  return sent;
}

int CCharServerFamily::SEND_Selchar_SelectChar(const char* code) {
  TRACE_SCOPE("CGameControl::SEND_Selchar_SelectChar");
  if (g_pGameData == nullptr || g_pClientData == nullptr) return -1;
  const int slot = g_pClientData->m_selChar;
  // Stops an index past the end of the character list before the slot is read.
  if (slot >= CClientData::kCharSlots) return -1;
  const char* name = g_pClientData->m_charList[slot].name;
  // The length is bounded by the field, so a name without a terminating zero does not run into the
  // data behind it.
  const std::string character(name, strnlen(name, sizeof(g_pClientData->m_charList[slot].name)));
  if (character.empty()) return -1;
  std::string lower(code != nullptr ? code : "");
  // Only the letters A to Z change, without regard to the locale: "Ab3" becomes "ab3". An empty or
  // null code leaves the third field out.
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
  const char* account = g_pGameData->GetAccountName();
  const auto body = lower.empty() ? JoinRequestFields({account, character}) : JoinRequestFields({account, character, lower});
  if (!body) return -1;
  // Stored only once the body has been accepted, so a refused selection keeps the previous
  // character name.
  g_pGameData->SetCharName(character.c_str());
  return SendText(103, *body);
}

int CCharServerFamily::SEND_Create_Character(const void* data, int length) {
  TRACE_SCOPE("CGameControl::SEND_Create_Character");
  // A negative length would turn into a huge size in the cast below; a length of 0 with data
  // present is let through.
  if (data == nullptr || length < 0) return -1;
  MsgHeader header{};
  header.id = 101;
  return Control().SendRequest(header, data, static_cast<std::size_t>(length));
}

int CCharServerFamily::SEND_IsValid_Char_Name(const char* name) {
  TRACE_SCOPE("CGameControl::SEND_IsValid_Char_Name");
  // The empty test runs first, which keeps a null name away from strlen.
  if (IsEmpty(name) || IsAllBlank(name, static_cast<int>(std::strlen(name)))) return -1;
  return SendText(99, name);
}

int CCharServerFamily::SEND_Delete_Character(const char* name) {
  TRACE_SCOPE("CGameControl::SEND_Delete_Character");
  // Only a null name is refused here and in SEND_Restore_Char; unlike in SEND_IsValid_Char_Name,
  // an empty or blank one is passed on to SendText.
  return name == nullptr ? -1 : SendText(102, name);
}

int CCharServerFamily::SEND_Deleted_Char_Info() {
  TRACE_SCOPE("CGameControl::SEND_Deleted_Char_Info");
  if (g_pGameData == nullptr) return -1;
  const auto body = AccountAndTicket();
  return body ? SendText(104, *body) : -1;
}

int CCharServerFamily::SEND_Restore_Char(const char* name) {
  TRACE_SCOPE("CGameControl::SEND_Restore_Char");
  return name == nullptr ? -1 : SendText(105, name);
}

int CGameEntryFamily::SEND_Open_MapView() {
  TRACE_SCOPE("CGameControl::SEND_Open_MapView");
  return SendBare(1033);
}
