// The on-screen keyboard of the log-in screen: 42 picture keys that type into the log-in
// fields without the physical keyboard. Each key goes to the root window as command 2566;
// the field owner that is enabled and has a current field takes it.
#pragma once

#include "ui/WindowS.h"

class CCtrlButtonS;

class CSoftKBQ : public CCtrlWindowS {
  DECLARE_TAGCLASS(CSoftKBQ);
  DECLARE_WINDOWS_STATE()

 public:
  static constexpr int kKeyCount = 42;
  static constexpr int kFirstKeyPicture = 28;
  enum Key : int { kEnter = 0, kBackspace = 1, kCapsLock = 2, kShift = 3 };

  CSoftKBQ();
  void OnCreate() override;
  bool Msg(int code, WPARAM first, LPARAM second) override;

  // The character a key types now ('\0' for none); letters clear the shift flag.
  char KeyCharacter(int key);
  // A click on key i.
  void PressKey(int key);

  CCtrlButtonS* GetKey(int i) const { return i >= 0 && i < kKeyCount ? m_pKeys[i] : nullptr; }
  bool IsCapsLock() const { return m_bCapsLock; }
  bool IsShift() const { return m_bShift; }

 private:
  CCtrlButtonS* m_pKeys[kKeyCount] = {};
  bool m_bCapsLock = false;
  bool m_bShift = false;
};
