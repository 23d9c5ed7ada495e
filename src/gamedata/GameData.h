// The game-data object: the state of one log-in rather than of the world. It holds the server
// groups and the hand-over fields between the log-in, character and game servers, the
// verification image, the settings copies, the quick-key rows and the 256-entry colour palette
// that every text colour number refers to. One instance lives from start-up to exit.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/ConfigData.h"
#include "gamedata/ExchangeMenu.h"
#include "gamedata/GuildData.h"
#include "gamedata/NameCard.h"
#include "gamedata/OtherSimpleData.h"
#include "gamedata/TalkContent.h"
#include "gamedata/TeamList.h"
#include "gamedata/TradeData.h"
#include "platform/Types.h"

// A Ctrl quick key: the key code that selects a slot once the player has reached the level.
struct QuickKeyRow {
  int32_t slot;
  int32_t level;
  int32_t key;
};

class CGameData {
 public:
  static constexpr int kMaxGroups = 8;
  static constexpr std::size_t kGroupNameBytes = 32;
  static constexpr std::size_t kGroupNickBytes = 16;
  static constexpr std::size_t kAccountBytes = 64;
  static constexpr std::size_t kAddressBytes = 32;
  static constexpr std::size_t kCharNameBytes = 32;
  static constexpr std::size_t kAreaNameBytes = 64;
  static constexpr std::size_t kCodeImageBytes = 20480;
  static constexpr std::size_t kBuildingRecordBytes = 20;

  CGameData();

  // Returns the session to its state between two stays in the world; the groups, the log-in
  // fields, the palette and the quick keys stay.
  void Clear();
  void ClearTextList();

  // Server groups.
  void SetGroupCount(int count);
  int GetGroupCount() const { return m_groupCount; }
  void SetGroup(int index, const char* name, const char* nick);
  const char* GetGroupName(int index) const;
  const char* GetGroupNick(int index) const;
  int GetGroupPlayerNum(int index) const;
  void SetGroupPlayerNum(int index, int load);
  void SetSelGroup(int index) { m_selGroup = index; }
  int GetSelGroup() const { return m_selGroup; }

  // Text setters cut the text to the field and return the position just after the given text's
  // terminating zero, so that a caller can walk zero-separated texts (null for no text).
  const char* SetAccountName(const char* text);
  const char* GetAccountName() const { return m_accountName; }
  const char* SetLoginAccount(const char* text);
  const char* GetLoginAccount() const { return m_loginAccount; }
  const char* SetGameServerIP(const char* text);
  const char* GetGameServerIP() const { return m_gameServerIP; }
  void SetGameServerPort(int port) { m_gameServerPort = port; }
  int GetGameServerPort() const { return m_gameServerPort; }
  const char* SetCharServerIP(const char* text);
  const char* GetCharServerIP() const { return m_charServerIP; }
  void SetCharServerPort(int port) { m_charServerPort = port; }
  int GetCharServerPort() const { return m_charServerPort; }
  const char* SetCharName(const char* text);
  const char* GetCharName() const { return m_charName; }
  void SetLoginTicket(DWORD ticket) { m_loginTicket = ticket; }
  DWORD GetLoginTicket() const { return m_loginTicket; }
  void SetSessionID(int id) { m_sessionId = id; }
  int GetSessionID() const { return m_sessionId; }
  void SetServerID(int id) { m_serverId = id; }
  int GetServerID() const { return m_serverId; }
  // The installation's area: its number ("AreaID" of game.ini) and its name ("Area", at most
  // 63 characters), read at start-up and again when the log-in server is reached.
  void ReadAreaSettings();
  void SetAreaID(int id) { m_areaId = id; }
  int GetAreaID() const { return m_areaId; }
  const char* SetAreaName(const char* text);
  const char* GetAreaName() const { return m_areaName; }
  // The name of the server group the player chose in the server list; empty until one is
  // chosen.
  const char* SetServerName(const char* text);
  const char* GetServerName() const { return m_serverName; }

  // The verification image: the area is cleared, then at most its size is copied.
  std::size_t SetCodeImage(const BYTE* bytes, std::size_t length);
  const BYTE* GetCodeImage() const { return m_codeImage; }
  // The log-in server asks for a passcode with the account: the log-in button opens the
  // passcode box first.
  void SetPasscodeRequired(bool on) { m_passcodeRequired = on ? 1 : 0; }
  bool IsPasscodeRequired() const { return m_passcodeRequired != 0; }
  void SetCodeImageSize(int size);
  int GetCodeImageSize() const { return m_codeImageSize; }

  const char* GetMapJumpIP() const { return m_mapJumpIP; }
  int GetMapJumpPort() const { return m_mapJumpPort; }
  void SetMapJumpPending(bool pending) { m_mapJumpPending = pending ? 1 : 0; }
  bool IsMapJumpPending() const { return m_mapJumpPending != 0; }

  void SetMapName(const char* text) { m_mapName = text ? text : ""; }
  const std::string& GetMapName() const { return m_mapName; }
  // Whether the server's hour of the day is daylight.
  void SetDaylight(bool on) { m_daylight = on ? 1 : 0; }
  bool IsDaylight() const { return m_daylight != 0; }
  // Keeps the body of an air-haven building message: at most 20 bytes, as many as the header's
  // second parameter names and the message holds.
  void SetAirHavenNpcBuilding(const BYTE* message, std::size_t length);
  const BYTE* GetAirHavenNpcBuilding() const { return m_buildingRecord; }

  std::vector<std::string>& GetTextList() { return m_textList; }
  std::vector<BYTE>& GetBuffer() { return m_buffer; }
  const std::vector<QuickKeyRow>& GetQuickKeys() const { return m_quickKeys; }

  // The settings dialog's working copy and the live settings.
  CConfigData& GetEditConfig() { return m_config[0]; }
  CConfigData& GetConfig() { return m_config[1]; }

  // ARGB colour of a colour number.
  DWORD Palette(BYTE index) const { return m_palette[index]; }

  // The chat histories (emptied by Clear) and the private-chat names, which private lines of
  // the first history feed.
  CTalkContent m_talkContents[2];
  CTalkName m_talkName;
  // The emotions, Ctrl quick keys, default colours and small session fields.
  COtherSimpleData m_simpleData;
  // The NPC exchange records; the first is the NPC talk record.
  CExchangeMenu m_exchangeMenus[3];
  // The face-to-face trade with another player (emptied by Clear).
  CTradeData m_tradeData;

  // ---- Guild, team and leave words (emptied by Clear) ----
  CGuildData m_guildData;
  std::vector<GuildRankEntry> m_guildRanks;
  // The own team's member records (the leader first), as the team messages leave them; the
  // simple data keeps a copy of their names (COtherSimpleData::m_teamMemberNames).
  CTeamList m_teamList;
  CLeaveWordList m_leaveWords;
  // Set when the trade partner asks the player to confirm the trade again.
  bool m_bTradeReconfirm = false;

 private:
  BYTE m_buildingRecord[kBuildingRecordBytes] = {};
  CConfigData m_config[2];
  std::string m_mapName;
  std::vector<std::string> m_textList;
  std::vector<BYTE> m_buffer;
  std::vector<QuickKeyRow> m_quickKeys;
  int32_t m_serverId = 0;
  int32_t m_sessionId = 0;
  int32_t m_areaId = 0;
  char m_areaName[kAreaNameBytes] = {};
  char m_serverName[kGroupNameBytes] = {};
  char m_groupNames[kMaxGroups][kGroupNameBytes] = {};
  char m_groupNicks[kMaxGroups][kGroupNickBytes] = {};
  int32_t m_groupLoads[kMaxGroups] = {};
  int32_t m_groupCount = 0;
  char m_accountName[kAccountBytes] = {};
  int32_t m_selGroup = 0;
  char m_gameServerIP[kAddressBytes] = {};
  char m_charName[kCharNameBytes] = {};
  int32_t m_gameServerPort = 0;
  char m_loginAccount[kAccountBytes] = {};
  char m_charServerIP[kAddressBytes] = {};
  int32_t m_charServerPort = 0;
  DWORD m_loginTicket = 0;
  BYTE m_codeImage[kCodeImageBytes] = {};
  int32_t m_codeImageSize = 0;
  int32_t m_passcodeRequired = 0;
  char m_mapJumpIP[kAddressBytes] = {};
  int32_t m_mapJumpPort = 0;
  int32_t m_mapJumpPending = 0;
  int32_t m_daylight = 0;
  DWORD m_palette[256];
};

// The one game-data object, created at start-up before the managers.
extern CGameData* g_pGameData;

// The name of the character chosen at log-in (CGameData::GetCharName()); empty before the
// game-data object exists. The own name is SelfName() (gamedata/DataBlocks.h), whose comment
// says when this one applies.
std::string LoginCharName();

// The talk record: the game data's first exchange record, the one every talk and buy menu
// fills. Before the game-data object exists it is an empty record of its own, emptied again at
// every call, so that nothing written there outlives the call.
CExchangeMenu& TalkRecord();

// The NPC the player talks to: the talk record's NPC (header +0 of the last talk or buy menu);
// 0 before the game-data object exists. It changes only through CExchangeMenu::SetNpcId.
std::int32_t TalkNpc();

// The portrait number of the NPC the player talks to: the talk record's, else (0 there stands
// for the NPC's own) the NPC table's; 0 for none.
int TalkPortrait();

// ARGB colour of a colour number of the game-data object (the start-up palette without one).
DWORD GamePalette(BYTE index);
