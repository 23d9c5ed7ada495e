// Game server: entry and session: the game-control object's request builders (SEND_...) and message
// handlers (MSG_...). CGameControl derives from this class.
#pragma once

#include <cstdint>

#include "net/GameControlFamily.h"
#include "platform/Types.h"

class CGameEntryFamily : public CGameControlFamily<CGameEntryFamily> {
 public:
  static constexpr DWORD kClientVersion = 0x02020203;  // "2.2.2.3", one component per byte
  // Connects connection 0 to the game server named by the character server; sends nothing.
  void ConnectGameServer();
  int SEND_Game_Connect();
  void SEND_Game_EnterGame();
  void SEND_Out_Game(int quiet);
  int SEND_Open_MapView();
  // The reports of the bag's goods positions (69) and the chat names (75) that go when the
  // player leaves a map, at most once per stay in it; entering a map (51) arms them again.
  void SendMapLeaveReports();
  void ArmMapLeaveReports();
  void MSG_Game_Greeting(const char* msg, int length);
  void MSG_Get_ServerVersion(const char* msg, int length);
  void MSG_Kick_Out(const char* msg, int length);
  void MSG_Connect_Error(const char* msg, int length);
  void MSG_Version_NoMatch(const char* msg, int length);
  void MSG_Open_Web_Page(const char* msg, int length);

  // The server version and number the game server last gave (0 before).
  std::int32_t GetServerVersion() const;
  WORD GetServerNumber() const;

 private:
  friend class CMapFamily;  // the map change reports the client version again
  // The client version report (2826) with the resource patch level and a screen word.
  void SendClientVersion(DWORD patchLevel, WORD screen);
};
