// The pig's two guessing games, opened by the server's treasure-box answers. Guess the number:
// a number is chosen and bet on (one bet at a time, until the server answers), the pig runs
// over the eight places and stops on the target (the chosen place when the server said the
// player won, another place otherwise), and a question offers the next turn. Guess left or
// right: a turn is asked for, the pig swings, the player picks a side, the pig falls to the
// side the server's answer decides, and a question offers the next turn. The questions cancel
// themselves after 30 seconds, which closes the game.
#pragma once

#include "core/HsvColor.h"
#include "ui/WindowSAuto.h"
#include "world/FrameAnim.h"

class CCtrlButtonS;

class CPigPlayWnd : public CCtrlWindowSAuto {
  DECLARE_TAGCLASS(CPigPlayWnd);
  DECLARE_WINDOWS_STATE();

 public:
  static constexpr int kId = 4388;
  enum Command : WPARAM { kNewTurn = 4, kBetConfirmed = 6, kClose = 7, kRefused = 8 };
  enum State : int { kChoose = 0, kBetPlaced, kRunning, kStopping, kStopped };
  static constexpr int kNumbers = 8;
  static constexpr DWORD kQuestionTime = 30000;
  static constexpr DWORD kInitialHue = 0xFFFF0000;

  CPigPlayWnd() = default;
  void OnCreate() override;
  bool OnLeftButtonDown(int x, int y) override;
  bool Msg(int code, WPARAM first, LPARAM second) override;
  void Draw() override;
  void OnDraw() override;
  void NewTurn();

  // The number field (1-8) under a window point, 0 for none; where two fields overlap the
  // first wins.
  static int FieldAt(int x, int y);
  // The place the pig stops on: the chosen one for a win, else a random place other than it.
  static int PickTarget(int chosen, bool win, int random);
  // The result question's text.
  static const char* ResultText(bool win, bool tired, bool toldTired);

  int GetState() const { return m_nState; }
  int GetChosen() const { return m_nChosen; }
  int GetTarget() const { return m_nTarget; }
  bool IsAutoStart() const { return m_bAutoStart; }
  DWORD GetHueColour() const { return m_dwHueColour; }
  CCtrlButtonS* m_pStart = nullptr;
  CCtrlButtonS* m_pExit = nullptr;

 private:
  void PlaceBet();
  void OnStart();
  void StartRun();
  void AskNextTurn();
  void DrawTurn();
  void DrawNumbers();

  DWORD m_dwSpinHueStart = 0;
  DWORD m_dwLastHue = 0;
  DWORD m_dwStateTick = 0;
  DWORD m_dwOpenTick = 0;
  int m_nState = kChoose;
  int m_nTarget = 0;
  CFrameAnim m_pig;
  CFrameAnim m_stop;
  DWORD m_dwHueColour = kInitialHue;
  CHsvColor m_hue;
  int m_nChosen = -1;
  bool m_bHint = true;
  bool m_bAutoStart = false;
  bool m_bToldTired = false;
  bool m_bBetPending = false;  // a bet went out and its answer has not come
};

class CPigPlayLRWnd : public CCtrlWindowSAuto {
  DECLARE_TAGCLASS(CPigPlayLRWnd);
  DECLARE_WINDOWS_STATE();

 public:
  static constexpr int kId = 4401;
  enum Command : WPARAM { kNextTurn = 6, kClose = 7 };
  enum State : int { kIdle = 0, kAsked, kSwinging, kFalling, kLanded, kShown };
  static constexpr DWORD kSwingBeforeFall = 6000;

  CPigPlayLRWnd() = default;
  ~CPigPlayLRWnd() override;
  void OnCreate() override;
  bool Msg(int code, WPARAM first, LPARAM second) override;
  void OnDraw() override;
  void Tick();
  void NewTurn();

  static const char* ResultText(bool win, bool tired, bool toldTired);

  int GetState() const { return m_nState; }
  int GetSide() const { return m_nSide; }
  int GetFallSide() const { return m_nFallSide; }
  POINT GetOffset() const { return {m_nDx, m_nDy}; }
  CCtrlButtonS* m_pLeft = nullptr;
  CCtrlButtonS* m_pRight = nullptr;
  CCtrlButtonS* m_pStart = nullptr;
  CCtrlButtonS* m_pExit = nullptr;

 private:
  void RebuildPig(int effect, bool loop);
  void ShowSideButtons(bool show);
  void AskNextTurn();

  CFrameAnim m_pig;
  CFrameAnim m_back;
  int m_nState = kIdle;
  int m_nDx = 0;
  int m_nDy = 0;
  int m_nVelocity = -1;
  int m_nPigStage = -1;
  DWORD m_dwStateTick = 0;
  int m_nSide = 0;
  int m_nFallSide = 0;
  bool m_bToldTired = false;
  bool m_bSideLocked = false;
};
