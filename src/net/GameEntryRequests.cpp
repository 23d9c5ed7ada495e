// The game-server entry requests that only build bytes: the connect text, the client version
// report and the reports that go when the player leaves a map.
#include <string>

#include "core/TextHelpers.h"
#include "core/Trace.h"
#include "gamedata/DataBlocks.h"
#include "gamedata/GameData.h"
#include "net/GameControl.h"
#include "net/GameNet.h"
#include "platform/Time.h"

// Sends a text starting with "**" instead of a MsgHeader, so it calls SendBuf directly and not
// SendRequest. A result of 0 can mean that the frame is waiting for connection 0 to open; -1 also
// covers missing game data and fields that could not be joined.
int CGameEntryFamily::SEND_Game_Connect() {
  TRACE_SCOPE("CGameControl::SEND_Game_Connect");
  if (g_pGameData == nullptr || g_pGameNet == nullptr) return -1;
  const auto fields = JoinRequestFields(
      {g_pGameData->GetAccountName(), g_pGameData->GetCharName(), std::to_string(g_pGameData->GetLoginTicket()), "20031111", "0"});
  if (!fields) return -1;
  // The pending mark and its tick are set before sending and stay set whatever SendBuf returns.
  if (g_pSelfData != nullptr) {
    g_pSelfData->m_nConnectPending = 1;
    g_pSelfData->m_dwConnectPendingTick = GetTickCount();
  }
  const std::string text = "**" + *fields;
  const int sent = g_pGameNet->SendBuf(0, text.data(), static_cast<int>(text.size()), 1);
  if (g_pClientData != nullptr) {
    g_pClientData->m_talkMgr.SetEnterGameTick(GetTickCount());
    g_pClientData->m_talkMgr.PopWait();
  }
  return sent;
}

void CGameEntryFamily::SendClientVersion(DWORD patchLevel, WORD screen) {
  TRACE_SCOPE("CGameControl::SendClientVersion");
  MsgHeader header{};
  header.value = static_cast<std::int32_t>(kClientVersion);
  header.id = 2826;
  // The 32-bit patch level travels as two words, low half first: 0x00012345 gives 0x2345 in at6
  // and 0x0001 in at8.
  header.at6 = static_cast<WORD>(patchLevel & 0xFFFF);
  header.at8 = static_cast<WORD>(patchLevel >> 16);
  header.at10 = screen;
  Control().SendRequest(header);
}

// The results of both reports are ignored and the flag is set regardless, so a report that could
// not be sent is not repeated until ArmMapLeaveReports clears the flag.
void CGameEntryFamily::SendMapLeaveReports() {
  TRACE_SCOPE("CGameControl::SendMapLeaveReports");
  if (Control().m_bMapLeaveReportsSent) return;
  Control().SEND_Objects_Position();
  Control().SEND_Chat_List();
  Control().m_bMapLeaveReportsSent = true;
}

void CGameEntryFamily::ArmMapLeaveReports() { Control().m_bMapLeaveReportsSent = false; }
