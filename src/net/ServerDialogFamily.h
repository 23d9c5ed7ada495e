// Server dialogs, teleporter, revive and guide prompts: the game-control object's request builders
// (SEND_...) and message handlers (MSG_...). CGameControl derives from this class.
#pragma once

#include <cstddef>
#include <cstdint>

#include "net/GameControlFamily.h"

class CServerDialogFamily : public CGameControlFamily<CServerDialogFamily> {
 public:
  // The answer of a common dialog (2015, +0 dialog id); nothing without data.
  int SEND_Common_Dlg_Result(std::int32_t dialogId, const void* data, std::size_t length);
  // A house operation (1428, +10 operation), the data as the body when given.
  int SEND_HouseOper(int operation, const void* data = nullptr, std::size_t length = 0);
  // Buys one item by its template index (848: +6 index, +8 a, +10 b).
  int SEND_BuySingleByItemIndex(int index, int a, int b);
  // 2812: the description goes to the root window (861) as a hand-over record.
  void MSG_RECV_Common_Dlg(const char* msg, int length);
  // 1428: the house sub-codes of the fixed-point teleporter.
  void MSG_HouseOper(const char* msg, int length);
  // 841: revive count-downs and the revive counter.
  void MSG_RebirthDrug(const char* msg, int length);
  // 2814: the newbie prompt.
  void MSG_Newbie_Prompt(const char* msg, int length);
};
