// The live arena board: the running contest's levels, its contestants (single players or
// squads) with their players, the fight being broadcast and the live commentary, as the board
// messages (1122) give them. One process-wide object, empty at start-up; the board window
// reads it and empties it when it closes.
#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/Types.h"

class CTextContext;

class CPkBoardMgr {
 public:
  static constexpr DWORD kAllLevels = 128;
  static constexpr int kLiveParagraphs = 256;

  // The nine bytes after a player's name.
  struct PlayerRecord {
    BYTE flags = 0;  // bit 0 leader, bit 1 portrait variant
    BYTE hp = 0;     // percent; 0 = out
    BYTE job = 0;
    BYTE unused = 0;
    BYTE rank = 0;
    WORD look = 0;
    BYTE wins = 0;
    BYTE losses = 0;
  };

  // One contestant.
  class CPkPlayerGroup {
   public:
    static constexpr DWORD kManyPlayers = 0x2;

    // Takes one board entry (type, data) of this group.
    void FromUniData(int type, const char* data, std::size_t length, DWORD now);
    const PlayerRecord* FindPlayer(const std::string& name) const;
    int GetPlayerCount() const { return static_cast<int>(m_playerNames.size()); }
    const std::string* GetPlayerName(int index) const;
    // Seconds left of the group's time limit (0 without one or once it has run out).
    int RemainingSeconds(DWORD now) const;

    DWORD m_dwLevel = 0;
    DWORD m_dwNumber = 0;
    std::string m_strName;
    DWORD m_dwPlayersOut = 0;
    std::vector<std::string> m_playerNames;
    std::map<std::string, PlayerRecord> m_players;
    DWORD m_dwFlags = 0;
    std::string m_strOpponent;
    WORD m_wTimeLimit = 0;
    DWORD m_dwTimeStart = 0;
    bool m_bHasTimeLimit = false;

   private:
    void TakePlayer(const char* data, std::size_t length);
  };

  struct CMatchLevel {
    DWORD number = 0;
    std::string description;
    std::vector<DWORD> groups;
  };

  struct CPkMatch {
    DWORD sides[2] = {};
    DWORD state = 0;  // bit 0: both sides known
    bool BothKnown() const { return (state & 1) != 0; }
  };

  CPkBoardMgr();
  ~CPkBoardMgr();

  // Applies one board message of a sub-code.
  void ParseData(int subCode, const char* body, std::size_t length);
  void Clear();
  void PushLivingMsg(const std::string& text);
  void SetSubTitle(const char* text, int length);
  void SetBoardTitle(const char* text, int length);

  CPkPlayerGroup* FindCurWatchingGroup(int side);
  void UpdateCurWatching(const std::string& name);

  CPkPlayerGroup* FindGroup(DWORD number);
  CPkPlayerGroup* FindGroupByName(const std::string& name);
  const CMatchLevel* FindLevel(DWORD number) const;
  const CMatchLevel* GetLevel(int index) const;
  int GetLevelCount() const { return static_cast<int>(m_levels.size()); }
  // The group number at an index of a level's list (0 when either does not exist).
  DWORD GetLevelGroup(int level, int index) const;
  int GetLevelGroupCount(int level) const;
  int GetGroupCount() const { return static_cast<int>(m_groups.size()); }

  const std::string& GetCaption() const { return m_strCaption; }
  const std::string& GetSubTitle() const { return m_strSubTitle; }
  const std::string& GetBoardTitle() const { return m_strBoardTitle; }
  BYTE GetBoardState() const { return m_byBoardState; }
  const CPkMatch& GetMatch() const { return m_match; }
  CTextContext* GetLiveMessages() const { return m_pLive.get(); }

 private:
  void ParseGroups(int subCode, const char* body, std::size_t length);
  void ParseBoardFields(const char* body, std::size_t length);
  void ReplaceLevels(const char* data, std::size_t length);
  void AddToLevel(DWORD level, DWORD group);

  std::string m_strCaption;
  std::string m_strSubTitle;
  std::string m_strBoardTitle;
  std::vector<std::unique_ptr<CPkPlayerGroup>> m_groups;
  std::vector<CMatchLevel> m_levels;
  std::unique_ptr<CTextContext> m_pLive;
  BYTE m_byBoardState = 0;
  CPkMatch m_match;
};

CPkBoardMgr& GetPkBoardMgr();
