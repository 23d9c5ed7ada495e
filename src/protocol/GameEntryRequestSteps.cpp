// The requests that carry the player into and out of the world: entering tells of a missing
// patch and reports the client version; leaving resets the session's data and reconnects to
// the character server.
#include "core/Trace.h"
#include "gamedata/GameData.h"
#include "gamedata/StaticData.h"
#include "mainwnd/MainWnd.h"
#include "net/GameControl.h"
#include "net/GameNet.h"
#include "platform/Time.h"
#include "protocol/LoginProtocol.h"
#include "protocol/ProtocolHelpers.h"
#include "protocol/ProtocolServices.h"
#include "ui/MainWin.h"
#include "ui/ToolkitRender.h"
#include "world/GameWnd.h"
#include "world/MapArray.h"

using namespace protocol;

void CGameEntryFamily::SEND_Game_EnterGame() {
  TRACE_SCOPE("CGameControl::SEND_Game_EnterGame");
  SendBare(1018);
  const DWORD patchLevel = static_cast<DWORD>(ProbeResourcePatchLevel());
  if (const char* notice = PatchNotice(patchLevel)) Alert(notice, kAnswerPatchNotice);
  SendClientVersion(patchLevel, tk::ScreenWidth() == CMainWnd::kWideScreen ? 2 : 1);
  GetProtocolServices().monitorTakeDisplaySwitches();
}

void CGameEntryFamily::SEND_Out_Game(int quiet) {
  TRACE_SCOPE("CGameControl::SEND_Out_Game");
  SendMapLeaveReports();
  ResetSessionData();
  if (CMapArray* registry = MapRegistry()) registry->Clear();
  if (g_pGameData != nullptr) g_pGameData->Clear();
  SetWeatherType(0);
  SendBare(1009);
  Sleep(kServerChangeWaitMs);
  if (g_pGameData != nullptr) {
    Reconnect(g_pGameData->GetCharServerIP(), g_pGameData->GetCharServerPort(), ApplyRelaySetting());
  }
  if (g_pGameNet != nullptr) g_pGameNet->SetDynEnDe(0, 0, nullptr);
  Control().ClearQueue();
  if (quiet == 0) RootWndMsg(770);
}
