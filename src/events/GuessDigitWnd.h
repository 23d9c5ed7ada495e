// The treasure-guessing game (4477): the player picks one of eight numbers and spends a
// treasure card; the pig picks a number too and the server's verdict (message 873) says
// whether the guess won. The window shows the guess, the outcome and the pig's number.
#pragma once

#include "core/HsvColor.h"
#include "ui/WindowSAuto.h"
#include "world/FrameAnim.h"

class CCtrlButtonS;

class CGuessDigitWnd : public CCtrlWindowSAuto {
  DECLARE_TAGCLASS(CGuessDigitWnd);
  DECLARE_WINDOWS_STATE();

 public:
  static constexpr int kId = 4477;
  static constexpr int kSkin = 414;
  static constexpr int kNumbers = 8;
  static constexpr DWORD kGuessTime = 5000;
  static constexpr DWORD kOutcomeTime = 3000;
  enum State : int { kChoosing = 0, kGuessing = 1, kOutcome = 2 };
  enum Command : WPARAM { kCloseConfirmed = 7, kVerdict = 8 };

  CGuessDigitWnd() = default;
  void OnCreate() override;
  bool OnMouseMove(int x, int y) override;
  bool OnLeftButtonDown(int x, int y) override;
  bool Msg(int code, WPARAM first, LPARAM second) override;
  void OnDraw() override;

  void InitLayout();
  void StartGuess();
  void AskClose();
  // The pig's number: the chosen one for verdict 1, else never the chosen one.
  void SetPigNumber(int verdict);
  static int NumberAt(int x, int y);

  int GetState() const { return m_nState; }
  int GetChosen() const { return m_nChosen; }
  int GetPigNumber() const { return m_nPigNumber; }
  int GetPigPicture() const { return m_nPigPicture; }
  int GetHover() const { return m_nHover; }
  CCtrlButtonS* GetStartButton() const { return m_pStart; }

 private:
  void DrawState(DWORD now);
  void DrawNumbers(DWORD now);

  CCtrlButtonS* m_pStart = nullptr;
  CCtrlButtonS* m_pClose = nullptr;
  int m_nPigPicture = 10843;
  DWORD m_dwTick = 0;
  int m_nState = kChoosing;
  CFrameAnim m_waiting;
  CFrameAnim m_outcome;
  int m_nHover = -1;
  int m_nChosen = -1;
  int m_nPigNumber = -1;
  bool m_bPrompt = true;
  CHsvColor m_hue;
};
