// The treasure-box state that the item use reads: the card-choice question (open while the
// player chooses between the card and the wheel) and the card being opened (shape, good id).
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

 private:
  int m_nCardShape = 0;
  DWORD m_dwCardId = 0;
};

extern CTreasureBoxMgr g_TreasureBoxMgr;
