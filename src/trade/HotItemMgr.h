// The mall's two hot-item lists (0 beside the bag and the equipment, 1 beside another
// player's window): item-template indexes, whose templates take the price, currency and
// voucher kind the server gives them.
#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include "platform/Types.h"

class CHotItemMgr {
 public:
  static constexpr std::size_t kRecordBytes = 11;
  static constexpr int kLists = 2;

  // The records of message 654; a cut-short last record is not read.
  void ParseIndex(int list, const BYTE* body, std::size_t length);
  // The template index at a position, 0 out of range.
  WORD GetIndex(int list, int position) const;
  int GetCount(int list) const;
  void Clear();

 private:
  std::array<std::vector<WORD>, kLists> m_lists;
};

extern CHotItemMgr g_HotItemMgr;
