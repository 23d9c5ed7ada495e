// The team-room lobby's windows: the list of open rooms, eight to a page, each with a join
// button (command 921), and the joined room with its members, departure countdown and the
// leader's start, dissolve and kick buttons (command 922).
#pragma once

#include <array>

#include "ui/WindowS.h"

class CCtrlButtonS;

class CTeamRoomWnd : public CCtrlWindowS {
  DECLARE_TAGCLASS(CTeamRoomWnd);
  DECLARE_WINDOWS_STATE();

 public:
  static constexpr int kCommand = 921;
  static constexpr int kRows = 8;

  // The page count is fixed by the rooms listed when the window is made.
  CTeamRoomWnd();

  void OnCreate() override;
  bool Msg(int code, WPARAM first, LPARAM second) override;
  void OnDraw() override;
  void Draw() override;
  void OnClickCloseButton() override;

  int GetPage() const { return m_nPage; }
  int GetPageCount() const { return m_nPageCount; }
  CCtrlButtonS* GetJoinButton(int row) const { return m_pJoin.at(static_cast<std::size_t>(row)); }
  CCtrlButtonS* GetPrevButton() const { return m_pPrev; }
  CCtrlButtonS* GetNextButton() const { return m_pNext; }

 private:
  int m_nPage = 0;
  int m_nPageCount = 0;
  CCtrlButtonS* m_pPrev = nullptr;
  CCtrlButtonS* m_pNext = nullptr;
  std::array<CCtrlButtonS*, kRows> m_pJoin{};
};

class CTeamMemberWnd : public CCtrlWindowS {
  DECLARE_TAGCLASS(CTeamMemberWnd);
  DECLARE_WINDOWS_STATE();

 public:
  static constexpr int kCommand = 922;
  static constexpr int kKickButtons = 10;
  // The confirmations' codes, sent with command 922.
  static constexpr int kStartCode = 7;
  static constexpr int kDissolveCode = 8;
  static constexpr int kLeaveCode = 9;
  static constexpr int kFirstKickCode = 10;

  // Takes the joined room as it is now: the leader flag, the opening time and the countdown.
  CTeamMemberWnd();

  void OnCreate() override;
  bool Msg(int code, WPARAM first, LPARAM second) override;
  void OnDraw() override;
  void Draw() override;

  bool IsLeader() const { return m_bLeader; }
  // Seconds to departure now; below zero once the time has passed.
  int SecondsLeft() const;
  CCtrlButtonS* GetKickButton(int row) const { return m_pKick.at(static_cast<std::size_t>(row)); }
  CCtrlButtonS* GetStartButton() const { return m_pStart; }
  CCtrlButtonS* GetLeaveButton() const { return m_pLeave; }
  CCtrlButtonS* GetCollapseButton() const { return m_pCollapse; }
  CCtrlButtonS* GetExpandButton() const { return m_pExpand; }

 private:
  void Fold(bool folded);

  bool m_bLeader = false;
  DWORD m_dwOpened = 0;
  int m_nCountdown = 0;
  CCtrlButtonS* m_pCollapse = nullptr;
  CCtrlButtonS* m_pExpand = nullptr;
  CCtrlButtonS* m_pStart = nullptr;
  CCtrlButtonS* m_pDissolve = nullptr;
  CCtrlButtonS* m_pLeave = nullptr;
  std::array<CCtrlButtonS*, kKickButtons> m_pKick{};
};
