/*
 * Keeps the latest prize ids for the ticket in one shared list and tells the exchange window after
 * each change; the message carries no ids, so the window reads them back from the manager.
 */
#include "trade/TicketChangeMgr.h"

#include <cstring>

#include "core/Trace.h"
#include "trade/TradeUi.h"
#include "ui/MainWin.h"

void CTicketChangeMgr::ParseData(const void* body, std::size_t length) {
  TRACE_SCOPE("CTicketChangeMgr::ParseData");
  m_prizes.clear();
  const auto* bytes = static_cast<const BYTE*>(body);
  // A null body leaves the list empty, and the window is still told.
  for (std::size_t at = 0; bytes != nullptr && at + sizeof(WORD) <= length; at += sizeof(WORD)) {
    WORD id = 0;
    std::memcpy(&id, bytes + at, sizeof id);
    m_prizes.push_back(id);
  }
  RootWndMsg(kCmdTicketWnd, kShowPrizes, 0);
}

void CTicketChangeMgr::Clear() {
  TRACE_SCOPE("CTicketChangeMgr::Clear");
  m_prizes.clear();
  RootWndMsg(kCmdTicketWnd, kShowPrizes, 0);
}

CTicketChangeMgr& GetTicketChangeMgr() {
  static CTicketChangeMgr manager;
  return manager;
}
