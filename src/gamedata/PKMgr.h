// The arena manager of the own-character block: one stream block per arena list the server
// sends (singles, squads, matches, challengers, the fights to watch, the comment after a
// result, contest rooms, scores and the score ranking), their readers, the PK-state gates
// that the minimap, the world view, the tips and the HUD ask, and the texts and colours of the
// arena lists. The readers only fill data; entering and leaving an arena (windows, shortcut
// bars, effects) is done by the arena messages' handlers.
#pragma once

#include <cstddef>

#include "gamedata/ArenaBlocks.h"

class CPKMgr : public CCtrlBaseTag {
  DECLARE_TAGCLASS(CPKMgr);

 public:
  // The saved shortcut-bar page shared with the root window.
  static constexpr int kNothingSaved = -2;
  static constexpr int kNoShortcutBar = -1;

  // The header values a reader copies into its block.
  struct Header {
    WORD npcNumber = 0;
    BYTE optionFlags = 0;
    WORD extraValue = 0;
  };

  // States 5, 7 and 8 (open fighting) and 20-23 (arenas).
  static bool IsPKState(int state) { return state == 5 || state == 7 || state == 8 || IsArenaState(state); }
  static bool IsArenaState(int state) { return state >= 20 && state <= 23; }
  static bool IsShowPKButton(int state) { return !IsArenaState(state) && state > 3; }
  static bool IsEnablePKButton(int state) { return IsShowPKButton(state) && (state == 4 || state == 6); }

  // Texts of the lists' values; null for a value without text.
  static const char* GetJobName(int job);
  static const char* GetDifficultyText(int difficulty);
  static const char* GetRoomStateText(int state);
  // The palette entry of a difficulty (0 for a value without colour) and its colour.
  static int GetDifficultyPaletteIndex(int difficulty);
  static DWORD GetDifficultyColor(int difficulty);

  void ReadSingleList(const BYTE* body, std::size_t length, const Header& header);
  void ReadGroupList(const BYTE* body, std::size_t length, int section, const Header& header);
  void ReadMatchList(const BYTE* body, std::size_t length, int section, const Header& header);
  // Mode 0: singles then squads; 1: singles; 2: the two sides of a fight (third list).
  void ReadChallengerList(const BYTE* body, std::size_t length, int mode, const Header& header, DWORD now);
  void ReadMeleeMap(const BYTE* body, std::size_t length, const Header& header);
  void ReadPKScore(const BYTE* body, std::size_t length, const Header& header);
  void ReadScoreRank(const BYTE* body, std::size_t length, const Header& header);
  void SetServerComment(const char* text, std::size_t length, const Header& header);
  void ClearCharllengeData();
  void Clear();

  CArenaBlock m_single;
  CGroupArena m_group;
  CMatchArena m_match;
  CMatchArena m_challenger;
  CMatchArena m_observe;
  CPromptMsg m_comment;
  CMapBlock m_room;
  CPkScore m_score;
  CScoreRank m_rank;

  static int s_nSavedPage;
};
