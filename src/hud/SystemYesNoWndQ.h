// The quit page of the system menu: back to character selection (1290), back to log-in
// (1291), or leaving the program. The first button shows another face while the own
// character is dead.
#pragma once

#include "ui/WindowS.h"

class CCtrlButtonS;

class CSystemYesNoWndQ : public CCtrlWindowS {
  DECLARE_TAGCLASS(CSystemYesNoWndQ);
  DECLARE_WINDOWS_STATE();

 public:
  static constexpr int kSkin = 30;
  static constexpr int kCmdSelectChar = 1290;
  static constexpr int kCmdLogin = 1291;
  enum Choice : int { kChoiceSelectChar = 0, kChoiceLogin = 1, kChoiceLeave = 2 };

  void OnCreate() override;
  bool Msg(int code, WPARAM first, LPARAM second) override;
  CCtrlButtonS* GetButton(int choice) const { return choice >= 0 && choice < 3 ? m_pButtons[choice] : nullptr; }
  // The first button's type: 278 while dead, else 159.
  static int SelectCharButtonType(bool dead) { return dead ? 278 : 159; }

 private:
  CCtrlButtonS* m_pButtons[3] = {};
};
