// The prizes the server offers for the prize ticket in the exchange window: item template ids
// in the order received.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/Types.h"

class CTicketChangeMgr {
 public:
  static constexpr int kCmdTicketWnd = 4381;
  static constexpr int kShowPrizes = 7;

  // Empties the list, then takes every whole 16-bit id of the body (an odd last byte is
  // ignored); the window is told to show the prizes.
  void ParseData(const void* body, std::size_t length);
  void Clear();
  const std::vector<WORD>& GetPrizes() const { return m_prizes; }

 private:
  std::vector<WORD> m_prizes;
};

CTicketChangeMgr& GetTicketChangeMgr();
