// The last hand-over of a log-in: the connection to the game server, the greeting and the
// entry into the world; and the messages that end or break a session.
#include <cstdio>
#include <cstring>
#include <string>

#include "core/FatalError.h"
#include "core/TextHelpers.h"
#include "core/Trace.h"
#include "gamedata/DataBlocks.h"
#include "gamedata/GameData.h"
#include "mainwnd/MainWnd.h"
#include "net/GameControl.h"
#include "net/GameNet.h"
#include "platform/Shell.h"
#include "platform/Time.h"
#include "platform/Win32.h"
#include "protocol/LoginProtocol.h"
#include "protocol/ProtocolHelpers.h"
#include "protocol/TradeEnd.h"
#include "ui/MainWin.h"
#include "world/AutoPlay.h"
#include "world/Character.h"
#include "world/SelfHelper.h"

using namespace protocol;

namespace {

// Takes the session from connecting to the game server to entering the world, and handles the
// messages that break it off. After ConnectGameServer, the greeting stores the session ids, holds
// the input and opens a notice whose callback, Self_EnterGame, sends the entry requests and
// releases the input. Both clear m_nConnectPending; while that is set, RunEntryFallback makes the
// entry itself after a wait. A kick, a failed connection or a version mismatch closes the open
// boxes and raises an alert answered with kAnswerLogout.
constexpr int kLongestGreeting = 10240;
constexpr std::size_t kLongestWebAddress = 1023;
constexpr char kDownloadHost[] = "www.vorel.example";
constexpr DWORD kLoginFlagShowPanels = 0x100;
constexpr DWORD kFlags2NoStartWindow = 0x20000000;
constexpr int kStatusStartWindow = 7;
constexpr int kStartWindowMinLevel = 12;

}  // namespace

const char* protocol::PatchNotice(DWORD level) {
  struct Row {
    DWORD below;
    const char* text;
  };
  static constexpr Row kRows[] = {
      {2000, "您的客户端不是最新版，请立即下载2.0.0.0的客户端补丁包，以获得最理想的游戏体验。"},
      {2003, "您的客户端不是最新版，请立即下载2.0.0.3的客户端补丁包，以获得最理想的游戏体验。"},
      {2102, "您的客户端不是最新版，请立即下载2.1.0.2的客户端补丁包，以获得最理想的游戏体验。"},
      {2109, "您的客户端不是最新版，请立即下载2.1.0.8的客户端补丁包，以获得最理想的游戏体验。"},
      {2116, "您的客户端不是最新版，请立即下载2.1.1.6的客户端补丁包，以获得最理想的游戏体验。"},
  };
  if (level == 0) return nullptr;
  // The first row whose limit lies above the level wins, so the rows must stay in ascending order.
  // Level 2001 passes the 2000 row and gets the 2003 one; 2116 and above get null.
  for (const Row& row : kRows) {
    if (level < row.below) return row.text;
  }
  return nullptr;
}

namespace {

// A web address the server may have opened: http or https, printable characters only.
bool IsOpenableAddress(const std::string& address) {
  if (address.size() > kLongestWebAddress) return false;
  if (address.rfind("http://", 0) != 0 && address.rfind("https://", 0) != 0) return false;
  for (const char c : address) {
    // Refusing spaces also keeps the address a single argument when it is handed to the browser.
    if (static_cast<unsigned char>(c) <= 0x20 || static_cast<unsigned char>(c) >= 0x7F) return false;
  }
  return true;
}

}  // namespace

namespace protocol {

// The start-up window once per run: status 7 on, the no-start-window flag off and the level
// above the minimum.
void OfferStartWindow(bool& shown, int minLevel) {
  const CCharacter* self = OwnCharacter();
  // A call that fails a test leaves shown false, so a later entry can still offer the window.
  if (shown || self == nullptr || g_pSelfData == nullptr) return;
  if (!g_pSelfData->m_helper.IsStatusOn(kStatusStartWindow) || (self->m_record.statusMask1 & kFlags2NoStartWindow) != 0) return;
  // The level must exceed the minimum: with 12, a level 12 character gets no window and a level 13
  // one does.
  if (self->m_record.level <= minLevel) return;
  shown = true;
  RootWndMsg(853, 4);
}

void QueueFrameMsg(int id) {
  if (g_pSelfData != nullptr) g_pSelfData->m_helper.PushFrameMsg(id, 0, 0, nullptr);
}

// The steps every way into the world shares: the two entry requests, the input released and
// the map view asked for.
void BeginWorldEntry() {
  if (g_pGameControl == nullptr) return;
  g_pGameControl->SEND_Game_EnterGame();
  ReleaseInputHold();
  g_pGameControl->SEND_Open_MapView();
}

void EndWorldEntry() { GetAutoPlay().Switch(true); }

void RunEntryFallback() {
  if (g_pSelfData == nullptr || g_pSelfData->m_nConnectPending == 0) return;
  // The unsigned difference stays right when the tick counter wraps: from 0xFFFFFFF0 to 0x10 it is
  // 32 ms. Self_EnterGame clears the pending mark, so the fallback does not fire again for the
  // same wait.
  if (GetTickCount() - g_pSelfData->m_dwConnectPendingTick > kEntryFallbackMs) Self_EnterGame(0);
}

}  // namespace protocol

// The unnamed int is there to fit the callback type of the health notice; its value is not used.
void Self_EnterGame(int) {
  TRACE_SCOPE("Self_EnterGame");
  // Static, so the window is offered once per run and not once per entry.
  static bool s_bStartWindowShown = false;
  BeginWorldEntry();
  OfferStartWindow(s_bStartWindowShown, kStartWindowMinLevel);
  const CCharacter* self = OwnCharacter();
  // Without an own character the flags count as 0, which leads to the queued notice message below.
  const DWORD flags = self != nullptr ? self->m_record.optionFlags : 0;
  if ((flags & kLoginFlagNoticesDone) == 0) {
    QueueFrameMsg(1334);
  } else {
    if ((flags & kLoginFlagShowPanels) != 0) {
      RootWndMsg(817, 1);
      RootWndMsg(2056, 7);
    }
    RootWndMsg(1608);
  }
  EndWorldEntry();
  if (g_pSelfData != nullptr) g_pSelfData->m_nConnectPending = 0;
}

void CGameEntryFamily::ConnectGameServer() {
  TRACE_SCOPE("CGameControl::ConnectGameServer");
  if (g_pGameData == nullptr || g_pGameNet == nullptr) return;
  // The old connection in slot 0 is closed before the slot gets its new address and connects
  // again.
  g_pGameNet->Close(0);
  g_pGameNet->SetServer(0, g_pGameData->GetGameServerIP(), g_pGameData->GetGameServerPort());
  g_pGameNet->Connect(0, ApplyRelaySetting());
  RootWndMsg(771);
}

std::int32_t CGameEntryFamily::GetServerVersion() const { return Control().m_nServerVersion; }

WORD CGameEntryFamily::GetServerNumber() const { return Control().m_wServerNumber; }

void CGameEntryFamily::MSG_Game_Greeting(const char* msg, int length) {
  TRACE_SCOPE("CGameControl::MSG_Game_Greeting");
  MsgHeader header;
  if (!ReadHeader(msg, length, header)) return;
  if (length > kLongestGreeting) StopOnBadNetworkData();
  // The greeting has come, so the fallback must not enter the world while the player is still
  // reading the notice.
  if (g_pSelfData != nullptr) g_pSelfData->m_nConnectPending = 0;
  if (g_pGameData != nullptr) {
    g_pGameData->SetSessionID(header.at6);
    g_pGameData->SetServerID(header.at8);
  }
  DebugPrintf("000  iSessionID:%d  iServerID:%d\n", header.at6, header.at8);
  // The input is held before the notice opens: its confirmation releases it.
  if (CCharacter* self = OwnCharacter()) self->m_nInputHold = 1;
  const std::string text = BodyText(msg, length);
  // Static because the notice calls back when the player confirms it, by which time this handler
  // may have returned. The text is a local string and is valid only during the call.
  static const HealthNoticeCallback kEnterGame{&Self_EnterGame, 0};
  RootWndMsg(kCmdHealthNotice, reinterpret_cast<WPARAM>(text.c_str()), reinterpret_cast<LPARAM>(&kEnterGame));
}

void CGameEntryFamily::MSG_Get_ServerVersion(const char* msg, int length) {
  TRACE_SCOPE("CGameControl::MSG_Get_ServerVersion");
  MsgHeader header;
  if (!ReadHeader(msg, length, header)) return;
  Control().m_nServerVersion = header.value;
  Control().m_wServerNumber = header.at10;
  // at6 is the low half of the time and at8 the high half: 0x0001 and 0x6500 give 0x65000001.
  const DWORD serverTime = static_cast<DWORD>(header.at6) | static_cast<DWORD>(header.at8) << 16;
  if (g_pSelfData != nullptr) g_pSelfData->m_helper.SetServerTime(serverTime);
  RootWndMsg(887, 0);
}

void CGameEntryFamily::MSG_Kick_Out(const char* msg, int length) {
  TRACE_SCOPE("CGameControl::MSG_Kick_Out");
  MsgHeader header;
  if (!ReadHeader(msg, length, header)) return;
  // Set before the alert, because answering that alert leads to the log-out the flag is meant for.
  // Any at6 other than 1 resets it.
  if (CCharacter* self = OwnCharacter()) self->m_nRestartAfterLogout = header.at6 == 1 ? 1 : 0;
  CloseAllMsgBoxes();
  Alert(" 与服务器的连接被强行中断！\n连接时间可能超过限制，\n或者用户请求重新连接。", kAnswerLogout);
}

void CGameEntryFamily::MSG_Connect_Error(const char*, int) {
  TRACE_SCOPE("CGameControl::MSG_Connect_Error");
  // A trade cannot go on without the server: it ends here as if it had failed.
  EndTradeLocally();
  CloseAllMsgBoxes();
  // The entry into the world that paused the input cannot go on: the player answers the alert.
  ReleaseInputHold();
  Alert("连接服务器失败！", kAnswerLogout);
}

void CGameEntryFamily::MSG_Version_NoMatch(const char*, int) {
  TRACE_SCOPE("CGameControl::MSG_Version_NoMatch");
  CloseAllMsgBoxes();
  std::string text = "您的客户端版本过旧，无法登陆服务器进行游戏。\n请使用客户端的自动更新功能或者到";
  text += kDownloadHost;
  text += "网站下载最新的客户端补丁。";
  Alert(text.c_str(), kAnswerLogout);
}

void CGameEntryFamily::MSG_Open_Web_Page(const char* msg, int length) {
  TRACE_SCOPE("CGameControl::MSG_Open_Web_Page");
  const std::string address = BodyText(msg, length);
  if (address.empty()) return;
  // A refused address is reported to the debug output without its text.
  if (!IsOpenableAddress(address)) {
    DebugPrintf("MSG_Open_Web_Page: not a web address, not opened\n");
    return;
  }
  // The address is passed as a parameter to a named browser, not as the thing to open, so the
  // system does not pick a program by the address.
  ShellExecuteA(nullptr, "open", "iexplore.exe", address.c_str(), nullptr, SW_SHOWNORMAL);
}

namespace {

// The connection failure takes its id from netproto and follows any change there; the other ids
// are fixed in this table.
const CGameControl::MsgHandlerEntry kGameEntryHandlers[] = {
    {528, &CGameControl::MSG_Kick_Out},
    {658, &CGameControl::MSG_Game_Greeting},
    {1158, &CGameControl::MSG_Open_Web_Page},
    {2826, &CGameControl::MSG_Get_ServerVersion},
    {65501, &CGameControl::MSG_Version_NoMatch},
    {netproto::kMsgConnectError, &CGameControl::MSG_Connect_Error},
};
const CGameControl::CMsgFamily kGameEntryFamily(kGameEntryHandlers);

}  // namespace
