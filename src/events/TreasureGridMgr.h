// The treasure grid's game state: nine covered cells (eight prizes and a bomb) that the server
// fills one reply at a time. The client remembers which cell the player clicked, places each
// returned item there (package kind 42, slot = cell) and keeps the prizes won in this game;
// they become the last prizes (package kind 43) when the next game starts or the window closes.
#pragma once

#include <deque>
#include <vector>

#include "gamedata/GoodRecord.h"
#include "platform/Types.h"

struct TreasureGridRecord {
  enum Kind : int { kWon = 0, kRevealed = 1, kBomb = 2 };
  int cell = -1;
  int kind = kWon;
  CGoodRecord good;
};

class CTreasureGridMgr {
 public:
  static constexpr int kCells = 9;
  static constexpr int kPrizes = 8;
  static constexpr int kCellPack = 42;
  static constexpr int kPrizePack = 43;
  static constexpr int kWindowId = 4443;
  static constexpr int kResultCommand = 7;
  static constexpr WORD kBombTemplate = 50001;
  static constexpr DWORD kClickTimeout = 5000;

  CTreasureGridMgr() = default;
  virtual ~CTreasureGridMgr() = default;

  // A bomb (sub-code 0) or prize (1) reply; true when it was taken (a click was pending).
  bool ParseData(const char* message, int length);
  bool CanClick(int cell);
  bool IsCellClosed(int cell) const;
  void PushClick(int cell);
  void InitNextStart();
  void Reset();
  static void ClearCellSlots();
  static void ClearPrizeSlots();
  void KeepWonPrizes();

  const std::vector<int>& GetOpened() const { return m_opened; }
  const std::vector<TreasureGridRecord>& GetRevealed() const { return m_revealed; }
  const std::vector<TreasureGridRecord>& GetWon() const { return m_won; }
  std::size_t PendingCount() const { return m_pending.size(); }

 private:
  bool IsOpened(int cell) const;
  int HighestClosedCell() const;
  int TakePending();
  void ClearGame();

  DWORD m_dwClickTime = 0;
  std::vector<int> m_opened;
  std::deque<int> m_pending;
  std::vector<TreasureGridRecord> m_revealed;
  std::vector<TreasureGridRecord> m_won;
};

extern CTreasureGridMgr g_TreasureGridMgr;
