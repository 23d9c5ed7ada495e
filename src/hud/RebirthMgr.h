// The revive items of the bag (template index 2806), counted for the revive count-down and the
// HUD's revive counter, and the record of the last death that opened the relive count-down.
#pragma once

#include <cstddef>

#include "platform/Types.h"

class CRebirthMgr {
 public:
  static constexpr WORD kReviveItem = 2806;

  // Counts the revive items of the whole bag (pack 47): a stack counts its size (0 counts 1);
  // remembers the id of the smallest stack (the first among equals) and the last picture.
  // Answers the smallest stack's size, 0 when there is none.
  int Update();
  // Total, count, item id and looks go; the show-counter flag stays.
  void Clear();

  DWORD m_dwTotal = 0;
  DWORD m_dwCount = 0;
  DWORD m_dwItemId = 0;
  WORD m_wLooks = 0;
  DWORD m_dwShowCounter = 0;  // set by revive sub-code 1, cleared by 2
};

extern CRebirthMgr g_RebirthMgr;

// The death that opened the relive count-down: its kind (0-3) and the experience lost from the
// soul sapphire (TLV type 1 of the message body; a shorter item reads as 0).
struct ReliveDeathInfo {
  int kind = 0;
  DWORD loss = 0;
  bool flagged = false;  // set by revive sub-code 9
  void Set(int deathKind, const char* body, std::size_t length);
};

extern ReliveDeathInfo g_ReliveDeath;
