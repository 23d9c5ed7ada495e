// The log-in server's replies: account accepted or refused, the extra checks (verification
// image, dynamic password, hardware token, security card), the groups' loads, the redirect to
// the character server and the account messages.
#include <cstdio>
#include <cstring>
#include <string>

#include "core/Compression.h"
#include "core/FatalError.h"
#include "core/LoginTiming.h"
#include "core/Settings.h"
#include "core/TextFields.h"
#include "core/TextHelpers.h"
#include "core/Trace.h"
#include "gamedata/GameData.h"
#include "login/SelectServerWnd.h"
#include "login/UserLoginWnd.h"
#include "mainwnd/MsgBoxMgr.h"
#include "net/GameControl.h"
#include "net/GameNet.h"
#include "platform/Time.h"
#include "protocol/LoginProtocol.h"
#include "protocol/ProtocolHelpers.h"
#include "protocol/ProtocolServices.h"
#include "protocol/SocialHelpers.h"
#include "ui/MainWin.h"

using namespace protocol;

namespace {

// Longest redirect body ParseServerAddress takes, counted before the cut at the first zero byte:
// 127 bytes are parsed, 128 are refused.
constexpr std::size_t kMaxRedirectBody = 127;
constexpr std::size_t kMaxLoadsBody = 1023;
constexpr std::size_t kAddressLimit = 16;  // a dotted address has fewer characters
constexpr int kMaxCodeImageMsg = 20480;
// Compared after the count has gone up: failures 1 to 3 show the caller's own text, and the 4th
// and later ones show the lock notice with kQuitAnswer.
constexpr int kCodeFailuresToLock = 4;
constexpr int kQuitAnswer = 1626;
constexpr int kQuitWord = 2;

// Verification failures over the whole run.
int s_nCodeFailures = 0;

// Called on acceptance and on refusal alike, before anything that can return early there, so the
// log-in window does not go on counting a request as sent once its answer is in.
void ClearLoginWaiting() { CUserLoginWnd::State().sent = false; }

// Reads one raw byte of the header by its offset, through a copy, so no field layout or alignment
// matters to the caller. The index is not checked: it must stay below sizeof(MsgHeader), and the
// callers here pass 0 or 1.
BYTE HeaderByte(const MsgHeader& header, int index) {
  BYTE bytes[sizeof(MsgHeader)];
  std::memcpy(bytes, &header, sizeof bytes);
  return bytes[index];
}

// Takes the first row whose reason matches. The fallback comes back unchanged, so a caller that
// passes nullptr has to test the result before showing it.
const char* FindText(const ReasonText* rows, std::size_t count, int reason, const char* fallback) {
  for (std::size_t i = 0; i < count; ++i) {
    if (rows[i].reason == reason) return rows[i].text;
  }
  return fallback;
}

// Takes the row count from the array type, so a row can be added to a table without changing a
// count anywhere.
template <std::size_t N>
const char* FindText(const ReasonText (&rows)[N], int reason, const char* fallback) {
  return FindText(rows, N, reason, fallback);
}

constexpr char kNetworkBusy[] = "网络繁忙请稍候再试";
constexpr char kUnknownRetry[] = "未知错误，请稍后重试。";
constexpr char kOtherAreaLogin[] = "该帐号已经在其他区登录，请使用本区帐号登录";
constexpr char kServerRefusesAccount[] = "服务器拒绝认证该帐号";

// Second-byte reasons for a log-in refusal whose first byte is 255. There is no row for 0 because
// MSG_Login_UserPwdFail handles that value itself before it looks here.
constexpr ReasonText kLoginFailSub[] = {
    {1, "帐号格式错误"}, {2, kNetworkBusy}, {3, kNetworkBusy}, {4, kNetworkBusy}, {5, kNetworkBusy},
    {6, kNetworkBusy}, {7, kOtherAreaLogin}, {8, kServerRefusesAccount},
};

constexpr ReasonText kCreateAccountFail[] = {
    {1, "帐号已存在，请重新创建！"}, {2, "创建帐号失败！"}, {3, "帐号注册服务器拒绝注册！"}};
// Read only when the first byte is 255. Unlike the log-in table it starts at 0, because 0 has no
// branch of its own in MSG_Create_Account_Fail.
constexpr ReasonText kCreateAccountFailSub[] = {
    {0, kNetworkBusy}, {1, kNetworkBusy}, {2, "注册功能暂未开放"}, {3, "帐号信息格式错误"}};

constexpr ReasonText kPasswordChangeFail[] = {
    {1, "    你提交的帐号有问题：这个帐号不存在，请\n务必填写帐号内容！"},
    {2, "    你提交的密码有问题：这个密码不正确，请\n务必填写密码内容！"},
    {3, "    帐号被锁定，请稍后再试！"},
};
constexpr ReasonText kPasswordChangeFailSub[] = {
    {0, "动态密码错误，请重试"}, {1, kNetworkBusy},          {2, "修改密码功能暂未开放"}, {3, kNetworkBusy},
    {4, kNetworkBusy},           {5, "服务器拒绝修改密码"}, {6, "修改密码失败"},         {7, kOtherAreaLogin},
    {8, kServerRefusesAccount},
};

constexpr ReasonText kUsernameInfo[] = {
    {1, "恭喜您，这个帐号名尚无人使用，请您务必详细\n填写注册资料。"},
    {2, "您好，这个帐号名已经存在，请您另选一个帐号\n名注册。"},
};

// The notice the redirect gives about the paid time left; null when none applies.
std::string PaidTimeNotice(const MsgHeader& header) {
  // The low 16 bits of the value are the account's days and the high 16 bits its hours. 0x00050003
  // gives 3 days and 5 hours, and only the days are told; 0x00050000 gives 0 days, so the 5 hours
  // are told if at6 and at10 are 0 too.
  const int accountDays = static_cast<int>(static_cast<DWORD>(header.value) & 0xFFFF);
  const int accountHours = static_cast<int>(static_cast<DWORD>(header.value) >> 16);
  char text[64] = {};
  // The tests run in order of precedence and the first hit wins: IP authorisation, account days,
  // IP days, account hours, IP hours. Reordering them changes which notice a player with several
  // kinds of time sees.
  if (header.at10 != 0) return "您享受IP授权服务";
  if (accountDays == 1) return "您的付费将于今天到期！";
  if (accountDays > 1) {
    std::snprintf(text, sizeof text, "您的账户所剩余的天数：%d天", accountDays);
  } else if (header.at6 == 1) {
    return "当前IP的付费将于今天到期！";
  } else if (header.at6 > 1) {
    std::snprintf(text, sizeof text, "当前IP所剩余的天数：%d天", header.at6);
  } else if (accountHours != 0) {
    std::snprintf(text, sizeof text, "你的账户所剩余的时间：%d小时", accountHours);
  } else if (header.at8 != 0) {
    std::snprintf(text, sizeof text, "当前IP所剩余的时间：%d小时", header.at8);
  }
  // The buffer starts zeroed, so when no branch wrote to it this is an empty string, which
  // MSG_Login_CharServer takes as nothing to show.
  return text;
}

// Ends the log-in attempt with one last box. The open boxes are closed before the alert goes up,
// since the other order would close the alert as well. Its answer, kAnswerLogout, is the one
// LogoutAnswer is entered for.
void StopAtLoginScreen(const char* text) {
  if (g_pGameNet != nullptr) g_pGameNet->Close(0);
  CloseAllMsgBoxes();
  Alert(text, kAnswerLogout);
}

// Stores a verification image; false when it does not inflate or inflates past its area.
bool StoreCodeImage(std::string_view body) {
  // The limit applies to the inflated size, which the length of the message says nothing about. It
  // is tested before the copy, so a refused image leaves the stored one and its size as they were.
  const auto image = DeCompMsg(body.data(), body.size());
  if (!image || image->size() > CGameData::kCodeImageBytes || g_pGameData == nullptr) return false;
  g_pGameData->SetCodeImage(image->data(), image->size());
  g_pGameData->SetCodeImageSize(static_cast<int>(image->size()));
  return true;
}

// Expects s_nCodeFailures to include the present failure already, so callers raise the count
// first.
void AlertCodeFailure(const char* text) {
  if (s_nCodeFailures >= kCodeFailuresToLock) {
    Alert("验证码再次错误，系统将锁定十分钟，请稍后登陆......", kQuitAnswer, kQuitWord);
  } else {
    Alert(text);
  }
}

}  // namespace

namespace protocol {

// The count outlives a single log-in attempt: no reply handler here sets it back, not even an
// accepted log-in, so ResetCodeImageFailures is the way to start again from 0.
int CodeImageFailures() { return s_nCodeFailures; }
void ResetCodeImageFailures() { s_nCodeFailures = 0; }

// Reads address/port, followed by /ticket when withTicket is set; position carries the reading
// place from one field to the next, so the reads must keep this order. Without a ticket the field
// stays 0.
bool ParseServerAddress(std::string_view body, ServerAddress& out, bool withTicket) {
  if (body.size() > kMaxRedirectBody) return false;
  const std::string text(body.substr(0, body.find('\0')));
  int position = 0;
  char address[kSlashFieldSize] = {};
  int port = 0;
  unsigned int ticket = 0;
  if (!ReadSlashField(text.c_str(), position, address) || std::strlen(address) >= kAddressLimit) return false;
  if (!ReadSlashInt(text.c_str(), position, port, true)) return false;
  if (withTicket && !ReadSlashUInt(text.c_str(), position, ticket)) return false;
  // Written only after every field has been read, so on false the caller's address is untouched
  // and never half filled.
  out = ServerAddress{address, port, ticket};
  return true;
}

}  // namespace protocol

// Differs from the TEVOA reply only in the timing stage it records; both hand the message to
// AcceptLogin.
void CLoginFamily::MSG_Login_UserPwdOK(const char* msg, int length) {
  TRACE_SCOPE("CGameControl::MSG_Login_UserPwdOK");
  g_LoginTiming.OnStage(CLoginTiming::kAccountAccepted);
  AcceptLogin(msg, length);
}

void CLoginFamily::MSG_TEVOA_Login_UserPwdOK(const char* msg, int length) {
  TRACE_SCOPE("CGameControl::MSG_TEVOA_Login_UserPwdOK");
  g_LoginTiming.OnStage(CLoginTiming::kAlternativeAccepted);
  AcceptLogin(msg, length);
}

// Loads the groups from the configuration, tells the root window, then reads up to two zero-ended
// strings from the body: a text for command 2564 and an account name. Without configured groups it
// stops with an error box and the body is never read.
void CLoginFamily::AcceptLogin(const char* msg, int length) {
  TRACE_SCOPE("CGameControl::AcceptLogin");
  ClearLoginWaiting();
  const int groups = static_cast<int>(GetGameConfigInt(GameKey::GroupNum, 0));
  if (groups <= 0) {
    GameMessageBox("错误：配置文件中无组信息！");
    return;
  }
  if (g_pGameData == nullptr) return;
  g_pGameData->SetGroupCount(groups);
  // Indexes run from 0 and stop at the smaller of the configured number and kMaxGroups. A missing
  // key gives an empty name or nick.
  for (int i = 0; i < groups && i < CGameData::kMaxGroups; ++i) {
    char key[32];
    char name[64] = {};
    char nick[64] = {};
    std::snprintf(key, sizeof key, GameKey::GroupFormat, i);
    GetGameConfigString(key, name, sizeof name, "");
    std::snprintf(key, sizeof key, GameKey::GroupNickFormat, i);
    GetGameConfigString(key, nick, sizeof nick, "");
    g_pGameData->SetGroup(i, name, nick);
  }
  RootWndMsg(2568, 0, 0);
  const std::string_view body = Body(msg, length);
  if (body.empty()) {
    // An empty body still sends 2564, with a null text, whereas a body that starts with a zero
    // byte returns below without sending it.
    RootWndMsg(2564, 0, 0);
    return;
  }
  const std::size_t end = body.find('\0');
  const std::string text(body.substr(0, end));
  if (text.empty()) return;
  // The pointer belongs to a local string, so it is good only until this function returns; the
  // receiver must not keep it.
  RootWndMsg(2564, 0, reinterpret_cast<LPARAM>(text.c_str()));
  // The account is optional. For the 5 bytes "ab", 0, "cd" the zero is at 2 and the account starts
  // at 3; for "ab", 0 alone, 2 + 1 reaches the size 3 and the stored names stay as they are.
  if (end == std::string_view::npos || end + 1 >= body.size()) return;
  const std::string_view rest = body.substr(end + 1);
  const std::string account(rest.substr(0, rest.find('\0')));
  // The name goes into later '/'-separated requests: one that would shift their fields is not
  // kept, and the typed account stays.
  if (!IsRequestField(account)) return;
  g_pGameData->SetAccountName(account.c_str());
  g_pGameData->SetLoginAccount(account.c_str());
}

// Byte 0 of the header is the reason and byte 1 a finer one, used only when the reason is 255.
// Automatic log-in is stopped before any box appears, and each case ends in an alert, unknown
// reasons included.
void CLoginFamily::MSG_Login_UserPwdFail(const char* msg, int length) {
  TRACE_SCOPE("CGameControl::MSG_Login_UserPwdFail");
  MsgHeader header;
  if (!ReadHeader(msg, length, header)) return;
  CUserLoginWnd::State().StopAutomaticOnRefusal();
  ClearLoginWaiting();
  const int reason = HeaderByte(header, 0);
  const int sub = HeaderByte(header, 1);
  switch (reason) {
    case 1:
      RootWndMsg(2570);
      Alert("该帐号不存在，请重新输入帐号。");
      break;
    case 2:
      RootWndMsg(2569);
      Alert("密码不正确，请重新输入密码");
      break;
    case 3:
      Alert("    您的帐号、密保或是安全卡已被暂时锁定\n请关闭客户端并于3分钟后重新登陆");
      break;
    case 255:
      // Sub-reason 0 is a wrong dynamic password: 2576 goes out with no data, where MSG_Query_PT
      // sends the same command with the body it received.
      if (sub == 0) {
        RootWndMsg(2576, 0, 0);
        Alert("动态密码不正确，请重试");
      } else {
        Alert(FindText(kLoginFailSub, sub, kUnknownRetry));
      }
      break;
    default:
      Alert("    帐号或密保被锁定\n请稍后重试或联系相关人员");
      break;
  }
  // Passes the whole header value, not just the reason byte. The step through DWORD keeps a
  // negative value from being sign-extended where WPARAM is 64 bits wide: -1 arrives as
  // 0xFFFFFFFF.
  RootWndMsg(2568, static_cast<WPARAM>(static_cast<DWORD>(header.value)), 0);
}

void CLoginFamily::MSG_TEVOA_Login_UserPwdFail(const char* msg, int length) {
  TRACE_SCOPE("CGameControl::MSG_TEVOA_Login_UserPwdFail");
  MSG_Login_UserPwdFail(msg, length);
}

void CLoginFamily::MSG_Login_CodeGenInfo(const char* msg, int length) {
  TRACE_SCOPE("CGameControl::MSG_Login_CodeGenInfo");
  MsgHeader header;
  // The packed message is bounded here and the inflated image in StoreCodeImage; an oversized
  // message is dropped before it can count as a failure.
  if (length > kMaxCodeImageMsg || !ReadHeader(msg, length, header)) return;
  const std::string_view body = Body(msg, length);
  switch (HeaderByte(header, 0)) {
    case 1:
      // A wrong code that comes with a new image. The count goes up before the image is stored, so
      // the failure counts even when the image is refused and nothing is shown.
      ++s_nCodeFailures;
      if (!StoreCodeImage(body)) return;
      RootWndMsg(2561, 3, 0);
      AlertCodeFailure("验证错误！三次验证错误系统将锁定十分钟！");
      break;
    case 2:
      ++s_nCodeFailures;
      AlertCodeFailure("验证码错误！三次验证错误系统将锁定十分钟！");
      break;
    case 3:
      // An image without a failure: the count stays, and 2561 carries 4 instead of 3.
      if (StoreCodeImage(body)) RootWndMsg(2561, 4, 0);
      break;
    default:
      break;
  }
}

void CLoginFamily::MSG_Query_PT(const char* msg, int length) {
  TRACE_SCOPE("CGameControl::MSG_Query_PT");
  MsgHeader header;
  if (!ReadHeader(msg, length, header)) return;
  // Sent for every readable reply, before the kind of check is looked at, so an unknown kind has
  // this effect too.
  RootWndMsg(2568, static_cast<WPARAM>(-2), 0);
  const std::string_view body = Body(msg, length);
  const auto size = static_cast<WPARAM>(body.size());
  // Points into the received message, not at a copy, and the body need not end in a zero byte, so
  // receivers must go by the size passed with it and finish with the data during the call.
  const auto data = reinterpret_cast<LPARAM>(body.data());
  switch (HeaderByte(header, 1)) {
    case 0:
      RootWndMsg(2576, size, data);
      break;
    case 1: {
      const std::string challenge = BodyText(msg, length);
      // Refuses an overlong challenge outright, since snprintf would otherwise cut the prompt and
      // the player would see an incomplete code.
      if (challenge.size() > kMaxChallenge) return;
      char text[256];
      std::snprintf(text, sizeof text, "请在令匣中输入括号内的挑战码(%s)\n并提交相关结果", challenge.c_str());
      g_MsgBoxMgr.PopEditBox(text, kAnswerForwardInput, 2578, nullptr, false, 8, 0, 0, nullptr);
      break;
    }
    case 2:
      RootWndMsg(2583, size, data);
      break;
    case 3:
      RootWndMsg(2584, size, data);
      break;
    default:
      break;
  }
}

void CLoginFamily::MSG_Query_Reserve(const char*, int) {
  TRACE_SCOPE("CGameControl::MSG_Query_Reserve");
  // Shares kAnswerForwardInput with the challenge box in MSG_Query_PT; the number 2577 here
  // against 2578 there tells the two inputs apart.
  g_MsgBoxMgr.PopEditBox("请输入令匣用户卡号的后6位", kAnswerForwardInput, 2577, nullptr, false, 6, 0, 0, nullptr);
}

void CLoginFamily::MSG_Authen_NeedFullInfo(const char* msg, int length) {
  TRACE_SCOPE("CGameControl::MSG_Authen_NeedFullInfo");
  const std::string text = BodyText(msg, length);
  if (!text.empty()) RootWndMsg(2585, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

void CLoginFamily::MSG_ServerPlayerNum(const char* msg, int length) {
  TRACE_SCOPE("CGameControl::MSG_ServerPlayerNum");
  const std::string_view body = Body(msg, length);
  if (body.size() > kMaxLoadsBody || g_pGameData == nullptr) return;
  // Zeroes all groups first, so one the server leaves out shows 0 and not its previous load. An
  // oversized body returned above and keeps the old numbers.
  for (int i = 0; i < CGameData::kMaxGroups; ++i) g_pGameData->SetGroupPlayerNum(i, 0);
  const std::string text(body.substr(0, body.find('\0')));
  int position = 0;
  char name[kSlashFieldSize];
  int count = 0;
  // Reads name/count pairs: "A/12/B/7" gives A 12 and B 7. The loop ends at the first pair that
  // cannot be read whole, and the pairs before it stay applied.
  while (ReadSlashField(text.c_str(), position, name) && ReadSlashInt(text.c_str(), position, count, true)) {
    for (int i = 0; i < CGameData::kMaxGroups; ++i) {
      // The server may use either the configured name or the nick. Only the first matching group
      // gets the count, and a name that matches none is skipped.
      if (std::strcmp(g_pGameData->GetGroupName(i), name) == 0 || std::strcmp(g_pGameData->GetGroupNick(i), name) == 0) {
        g_pGameData->SetGroupPlayerNum(i, count);
        break;
      }
    }
  }
  RootWndMsg(2575);
}

void CLoginFamily::MSG_Login_CharServer(const char* msg, int length) {
  TRACE_SCOPE("CGameControl::MSG_Login_CharServer");
  MsgHeader header;
  if (!ReadHeader(msg, length, header)) return;
  // Done before the address is parsed, so a redirect that turns out unusable does not leave the
  // server choice pending.
  CSelectServerWnd::ClearChoicePending();
  const std::string notice = PaidTimeNotice(header);
  if (!notice.empty()) Alert(notice.c_str());
  ServerAddress server;
  if (!ParseServerAddress(Body(msg, length), server, true) || g_pGameData == nullptr) {
    DebugPrintf("MSG_Login_CharServer: no usable character-server address\n");
    return;
  }
  // One address serves as both game server and character server at this point. It is stored, along
  // with the ticket, before the old connection is dropped and the new one begun.
  g_pGameData->SetGameServerIP(server.address.c_str());
  g_pGameData->SetGameServerPort(server.port);
  g_pGameData->SetLoginTicket(server.ticket);
  g_pGameData->SetCharServerIP(server.address.c_str());
  g_pGameData->SetCharServerPort(server.port);
  if (g_pGameNet != nullptr) g_pGameNet->Close(0);
  // Blocks the calling thread between closing the old connection and opening the next one.
  Sleep(kServerChangeWaitMs);
  Reconnect(server.address.c_str(), server.port, false);
  RootWndMsg(770);
}

void CLoginFamily::MSG_Create_Account_Success(const char*, int length) {
  TRACE_SCOPE("CGameControl::MSG_Create_Account_Success");
  // The length alone picks the text: a bare header gets the short message, anything longer the
  // full congratulation.
  RootWndMsg(2562);
  Alert(length == static_cast<int>(sizeof(MsgHeader))
            ? "创建帐号成功！"
            : "     恭喜您已经成功地注册了《晴岚国度》的新帐号，请登陆官方网站相关页面查看“手机修改密码、开关账号”的功能说明。");
}

void CLoginFamily::MSG_Create_Account_Fail(const char* msg, int length) {
  TRACE_SCOPE("CGameControl::MSG_Create_Account_Fail");
  MsgHeader header;
  if (!ReadHeader(msg, length, header)) return;
  const int reason = HeaderByte(header, 0);
  // With reason 255 the fallback guarantees a text. Any other reason outside the table gives
  // nullptr, and the player is told nothing.
  const char* text = reason == 255 ? FindText(kCreateAccountFailSub, HeaderByte(header, 1), "未知错误，请稍后再试")
                                   : FindText(kCreateAccountFail, reason, nullptr);
  if (text != nullptr) Alert(text);
}

void CLoginFamily::MSG_Password_Change_Ok(const char*, int) {
  TRACE_SCOPE("CGameControl::MSG_Password_Change_Ok");
  Alert("修改密码成功！");
}

void CLoginFamily::MSG_Password_Change_Fail(const char* msg, int length) {
  TRACE_SCOPE("CGameControl::MSG_Password_Change_Fail");
  MsgHeader header;
  if (!ReadHeader(msg, length, header)) return;
  const int reason = HeaderByte(header, 0);
  // Both lookups have a text to fall back on, so this refusal always reaches the player and needs
  // no null test.
  Alert(reason == 255 ? FindText(kPasswordChangeFailSub, HeaderByte(header, 1), kUnknownRetry)
                      : FindText(kPasswordChangeFail, reason, kUnknownRetry));
}

void CLoginFamily::MSG_Username_Info(const char* msg, int length) {
  TRACE_SCOPE("CGameControl::MSG_Username_Info");
  MsgHeader header;
  if (!ReadHeader(msg, length, header)) return;
  // Byte 0 is tested for 255 first; otherwise the whole header value, not the byte, is looked up.
  // Values other than 1 and 2 show nothing.
  const char* text = HeaderByte(header, 0) == 255 ? kNetworkBusy : FindText(kUsernameInfo, header.value, nullptr);
  if (text != nullptr) Alert(text);
}

void CLoginFamily::MSG_User_Full(const char*, int) {
  TRACE_SCOPE("CGameControl::MSG_User_Full");
  StopAtLoginScreen("服务器人数已满，请稍后再试！");
}

void CLoginFamily::MSG_Error_Login(const char*, int) {
  TRACE_SCOPE("CGameControl::MSG_Error_Login");
  StopAtLoginScreen("这个帐号不可用，服务器认证失败！");
}

void CLoginFamily::MSG_AccountLockResURL(const char*, int) {}

namespace {

// Ties each message number to its handler. 465 and 472 end in the same acceptance code, 721 and
// 728 in the same refusal code; a handler without a row here is not reached through this family.
const CGameControl::MsgHandlerEntry kLoginHandlers[] = {
    {465, &CGameControl::MSG_Login_UserPwdOK},
    {466, &CGameControl::MSG_Login_CharServer},
    {467, &CGameControl::MSG_Create_Account_Success},
    {468, &CGameControl::MSG_Password_Change_Ok},
    {469, &CGameControl::MSG_Username_Info},
    {470, &CGameControl::MSG_ServerPlayerNum},
    {472, &CGameControl::MSG_TEVOA_Login_UserPwdOK},
    {508, &CGameControl::MSG_Query_PT},
    {527, &CGameControl::MSG_Error_Login},
    {721, &CGameControl::MSG_Login_UserPwdFail},
    {722, &CGameControl::MSG_User_Full},
    {723, &CGameControl::MSG_Create_Account_Fail},
    {724, &CGameControl::MSG_Password_Change_Fail},
    {725, &CGameControl::MSG_Login_CodeGenInfo},
    {728, &CGameControl::MSG_TEVOA_Login_UserPwdFail},
    {729, &CGameControl::MSG_Authen_NeedFullInfo},
    {902, &CGameControl::MSG_AccountLockResURL},
    {2808, &CGameControl::MSG_Query_Reserve},
};
// Nothing here uses this object by name: constructing it at start-up is what hands over the table,
// so it must stay below the table even though it looks unused.
const CGameControl::CMsgFamily kLoginFamily(kLoginHandlers);

}  // namespace
