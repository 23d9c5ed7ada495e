// The connection to the log-in server: the address and port of the settings, unless the
// launch parameters name others.
#include <string>

#include "core/Settings.h"
#include "core/Trace.h"
#include "gamedata/GameData.h"
#include "net/GameControl.h"
#include "protocol/ProtocolHelpers.h"
#include "protocol/ProtocolServices.h"

using namespace protocol;

namespace {

// Settles which server to connect to in three layers: the built-in values, the stored settings
// over them, and the launch parameters over those. The result goes to Reconnect, whose outcome is
// returned unchanged.
constexpr char kDefaultServerIP[] = "127.0.0.1";
constexpr int kDefaultServerPort = 7000;

}  // namespace

bool CLoginFamily::SEND_Login_LoginInServer() {
  TRACE_SCOPE("CGameControl::SEND_Login_LoginInServer");
  if (g_pGameData != nullptr) g_pGameData->ReadAreaSettings();
  char configured[64] = {};
  GetGameConfigString(GameKey::ServerIP, configured, sizeof configured, kDefaultServerIP);
  std::string address = configured;
  int port = static_cast<int>(GetGameConfigInt(GameKey::ServerPort, kDefaultServerPort));
  std::string launchIp;
  int launchPort = 0;
  // Address and port are overridden separately: an empty launch address or a port below 1 counts
  // as not given, so a launch address with port 0 goes with the configured port.
  if (GetProtocolServices().launchServer(launchIp, launchPort)) {
    if (!launchIp.empty()) address = launchIp;
    if (launchPort >= 1) port = launchPort;
  }
  return Reconnect(address.c_str(), port, false);
}
