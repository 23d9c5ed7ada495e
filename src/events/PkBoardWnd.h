// The live arena board's windows: the board (890) shows the contestants of the chosen level
// ten to a page, the fight being broadcast with each side's players and time, and the live
// commentary; a click on a contestant asks for its fight, the bet button opens the betting
// window (891), in which the player stakes an amount on the broadcast contestant. Closing the
// board stops the broadcast and empties the board data.
#pragma once

#include <string>

#include "events/PkBoardMgr.h"
#include "ui/WindowS.h"

class CCtrlButtonS;
class CRichTextViewer;

class CPkBoardWnd : public CCtrlWindowS {
  DECLARE_TAGCLASS(CPkBoardWnd);
  DECLARE_WINDOWS_STATE();

 public:
  static constexpr int kCellsPerPage = 10;
  static constexpr int kPanelRows = 5;
  static constexpr POINT kCellOrigin{18, 75};
  static constexpr SIZE kCellSize{188, 94};
  static constexpr POINT kPanelOrigin{408, 67};
  static constexpr int kPanelColumn = 183;
  static constexpr int kPanelRowHeight = 50;
  static constexpr int kPanelBase = 20;
  static constexpr int kViewerBottom = 565;

  void OnCreate() override;
  bool OnLeftButtonUp(int x, int y) override;
  bool Msg(int code, WPARAM first, LPARAM second) override;
  void OnDraw() override;
  void OnClickCloseButton() override;

  void Update(bool reset);
  void ChangeDetailButtonType();
  // Stops the broadcast and empties the board data.
  void ClearMgrData();

  int GetPage() const { return m_nPage; }
  int GetPageCount() const { return m_nPageCount; }
  int GetFirstRow() const { return m_nFirstRow; }
  bool IsExpanded() const { return m_bExpanded; }
  int GetPanelHeight() const { return m_nPanelHeight; }
  int GetChosenLevel() const { return m_nChosenLevel; }
  CCtrlButtonS* GetButton(int index) const { return m_pButtons[index]; }
  CRichTextViewer* GetViewer() const { return m_pViewer; }

  enum Button { kClose, kPrevious, kNext, kRefresh, kBet, kSwitch, kUp, kDown, kButtonCount };

 private:
  int LargerSide() const;
  const CPkBoardMgr::CPkPlayerGroup* CellGroup(int row, int column) const;
  void DrawCell(int row, int column);
  void DrawPanel();
  void OnBet();
  void RebuildLevelTabs();

  CCtrlButtonS* m_pButtons[kButtonCount] = {};
  CRichTextViewer* m_pViewer = nullptr;
  int m_nPageCount = 0;
  int m_nPage = 0;
  int m_nFirstRow = 0;
  bool m_bExpanded = false;
  int m_nPanelHeight = kPanelBase;
  int m_nChosenLevel = 0;
};

class CPkBoardMiscWnd : public CCtrlWindowS {
  DECLARE_TAGCLASS(CPkBoardMiscWnd);
  DECLARE_WINDOWS_STATE();

 public:
  static constexpr int kStakes[] = {100, 1000, 10000, 50000, 200000, 1000000};
  // The bytes the bet body keeps for the contestant's name.
  static constexpr std::size_t kNameBytes = 124;

  void OnCreate() override;
  bool Msg(int code, WPARAM first, LPARAM second) override;
  void OnDraw() override;
  void OnClickCloseButton() override;

  // Stakes an amount on the contestant; false when nothing was sent.
  bool Bet(int amount);

  const std::string& GetQuestion() const { return m_strQuestion; }
  DWORD GetContestant() const { return m_dwContestant; }

 private:
  std::string m_strQuestion;
  DWORD m_dwContestant = 0;
  bool m_bClosing = false;
};
