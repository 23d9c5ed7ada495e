// The hundred grid's shared board: 100 cells in four areas of 25 that every player digs. Each
// cell is closed, opened by the player or opened by someone else; a dig's prize (package kind
// 45) may be exchanged on a roulette of 16 items (package kind 46) that the server sent with
// it. The cells' items are package kind 44. The board window and the prize window read this
// state; the server's replies (message 256) fill it.
#pragma once

#include <array>

#include "gamedata/GoodRecord.h"
#include "platform/Types.h"

class CHundredGridMgr {
 public:
  static constexpr int kCells = 100;
  static constexpr int kRouletteSlots = 16;
  static constexpr int kCellPack = 44;
  static constexpr int kWonPack = 45;
  static constexpr int kRoulettePack = 46;
  static constexpr int kBoardId = 4444;
  static constexpr int kPrizeId = 4445;
  enum SubState : int { kNoSub = 0, kInterlude = 1, kPrizeShown = 2 };
  enum CellState : int { kClosed = 0, kOwn = 1, kOther = 2 };
  enum Check : int { kBusy = 0, kAllowed = 1, kOwnOpened = 2, kOtherOpened = 3, kBadCell = 4 };
  // Commands of the two windows.
  enum BoardCommand : WPARAM { kStartInterlude = 6, kRefreshAll = 7, kAccelBuy = 8 };
  enum PrizeCommand : WPARAM { kCloseKeep = 6, kCloseGiveUp = 7 };

  void ParseMsg(const char* message, int length);
  void PopSubWnd();
  void RefreshAllGrid();
  void Reset();
  void ResetSubWnd();
  void CloseSubWnd();
  int GetCurGrid() const { return m_nCurGrid; }
  void SetCurGrid(int cell);
  int GetGridState(int cell) const;
  int CheckClick(int cell) const;
  int GetSubState() const { return m_nSubState; }

  // The open request of the monitor panel: reply 2 opens the board only while it is set.
  static void SetOpenRequest(bool on) { s_bOpenRequest = on; }
  static bool IsOpenRequest() { return s_bOpenRequest; }
  // The board window exists (set by its constructor, cleared by its destructor).
  static void SetBoardExists(bool on) { s_bBoardExists = on; }
  static bool BoardExists() { return s_bBoardExists; }
  // The three item packages as the item icons read them.
  static void InstallPacks();

  CGoodRecord* CellItems() { return m_cellItems.data(); }
  CGoodRecord* WonItem() { return &m_won; }
  CGoodRecord* RouletteItems() { return m_roulette.data(); }

 private:
  void ReadDig(const BYTE* body, std::size_t length);
  void ReadBoard(const BYTE* body, std::size_t length);

  static bool s_bOpenRequest;
  static bool s_bBoardExists;
  int m_nSubState = kNoSub;
  std::array<int, kCells> m_cellStates{};
  std::array<CGoodRecord, kCells> m_cellItems;
  int m_nCurGrid = -1;
  DWORD m_dwCurGridTick = 0;
  CGoodRecord m_won;
  std::array<CGoodRecord, kRouletteSlots> m_roulette;
};

extern CHundredGridMgr g_HundredGridMgr;
