// The treasure-box state that the item use reads: the card-choice question (open while the
// player chooses between the card and the wheel) and the card being opened (shape, good id);
// and the flag bytes of the treasure-box, pig-play and left-right pig windows that the server's
// treasure-box messages set.
#pragma once

#include "platform/Types.h"

class CTreasureBoxMgr {
 public:
  void SetCardType(int shape, DWORD id) {
    m_nCardShape = shape;
    m_dwCardId = id;
  }
  int GetCardShape() const { return m_nCardShape; }
  DWORD GetCardId() const { return m_dwCardId; }

  bool m_bCardChoice = false;
  // The box data arrived; a second box is open; the result pair; the pig-play and left-right
  // pig-play pairs.
  BYTE m_byDataFlag = 0;
  BYTE m_bySecondBox = 0;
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
  int m_nCardShape = 0;
  DWORD m_dwCardId = 0;
};

extern CTreasureBoxMgr g_TreasureBoxMgr;
