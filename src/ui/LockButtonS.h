// The lock button: a standard button bound to one bit of the lock-flags word of the player's
// character record. It always shows the bit's value and, when clicked, asks the server to flip
// the bit (request 1019) instead of toggling itself; it changes when the server's answer
// changes the record.
#pragma once

#include "ui/ButtonS.h"

class CCtrlLockButtonS : public CCtrlButtonS {
  DECLARE_TAGCLASS(CCtrlLockButtonS);

 public:
  using CCtrlButtonS::Create;
  // `bit` 0-31 of the lock flags.
  bool Create(CControl* parent, int x, int y, int skin, int bit) override;
  bool OnClick(int index) override;
  void OnDraw() override;
  int GetBit() const { return m_nBit; }

 private:
  bool IsBitSet() const;

  int m_nBit = 0;
};
