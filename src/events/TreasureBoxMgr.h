// The one state of the card game and the EXP-ball lucky wheel, filled from the treasure-box
// replies' field stream: the card board (19 entries when complete), the EXP account, the card
// being opened and its key, the two automatic-opening settings, the wheel's result, and the
// flag bytes of the pig games that share the message.
#pragma once

#include <vector>

#include "gamedata/ArenaBlocks.h"
#include "gamedata/GoodRecord.h"
#include "platform/Types.h"

struct TreasureBoxEntry {
  enum Type : int { kItem = 25, kEmpty = 26, kPet = 27 };
  int type = kEmpty;
  int value = 0;
  bool present = false;
  CGoodRecord good;
};

class CTreasureBoxMgr : public CStreamBlockBase {
  DECLARE_TAGCLASS(CTreasureBoxMgr);

 public:
  static constexpr int kEmptyValue = 2100;
  enum Tag : int { kTagItem = 25, kTagEmpty = 26, kTagPet = 27, kTagCount = 28, kTagExp = 30, kTagWheel = 50 };

  bool ParseData(const ArenaField& field) override;
  void Clear() override;

  void SetCardType(int shape, DWORD id);
  int GetCardKind() const { return m_nCardKind; }
  int GetKeyIndex() const { return m_nKeyIndex; }
  int GetBackground() const { return m_nBackground; }
  DWORD GetCardId() const { return m_dwCardId; }

  // The automatic-opening settings of config.ini ("yes" or "no"), kept in the state too.
  bool LoadQuickOpen1();
  void SaveQuickOpen1(bool on);
  bool LoadQuickOpen4();
  void SaveQuickOpen4(bool on);
  bool QuickOpen1() const { return m_bQuickOpen1; }
  bool QuickOpen4() const { return m_bQuickOpen4; }
  // Switches both off and saves them.
  void SwitchQuickOpenOff();

  void SetEntryFlag(int n, bool value);
  void MoveEntry(int to, int from);
  int EntryCount() const { return static_cast<int>(m_board.size()); }
  const TreasureBoxEntry* Entry(int n) const {
    return n >= 0 && n < EntryCount() ? &m_board[static_cast<std::size_t>(n)] : nullptr;
  }

  // A key of the card kind in the bag (StdMode 175 or 182 whose Shape is the kind).
  static CGoodRecord* FindKey(int kind);

  std::vector<TreasureBoxEntry> m_board;
  DWORD m_dwExp = 0;
  DWORD m_dwExpFull = 0;
  bool m_bCardChoice = false;
  BYTE m_byDataFlag = 0;  // the card board arrived
  int m_nWheelResult = 0;
  int m_nWheelKey = 0;

  // The pig games' flag bytes: the result pair, the pig-play and left-right pig-play pairs.
  BYTE m_byResult[2] = {};
  BYTE m_byPigPlay[2] = {};
  BYTE m_byLeftRight[2] = {};

  // The guessing games' flags under their names: the number game's win, result and tiredness,
  // the left/right game's win, tiredness and result.
  BYTE& NumberWin() { return m_byResult[0]; }
  BYTE& NumberResult() { return m_byResult[1]; }
  BYTE& NumberTired() { return m_byPigPlay[0]; }
  BYTE& LrWin() { return m_byPigPlay[1]; }
  BYTE& LrTired() { return m_byLeftRight[0]; }
  BYTE& LrResult() { return m_byLeftRight[1]; }
  void ClearTreasureOpenFlags() { LrWin() = LrTired() = LrResult() = 0; }

 private:
  int m_nKeyIndex = 0;
  int m_nCardKind = 0;
  int m_nBackground = 0;
  DWORD m_dwCardId = 0;
  bool m_bQuickOpen1 = false;
  bool m_bQuickOpen4 = false;
};

extern CTreasureBoxMgr g_TreasureBoxMgr;
