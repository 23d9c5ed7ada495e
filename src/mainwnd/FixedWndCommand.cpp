/*
 * Searches a command table front to back; the returned row belongs to the caller's table.
 */
#include "mainwnd/FixedWndCommand.h"

#include <algorithm>

const FixedWndRow* FindFixedWndRow(std::span<const FixedWndRow> table, int id) {
  const auto row = std::find_if(table.begin(), table.end(), [id](const FixedWndRow& r) { return r.id == id; });
  return row == table.end() ? nullptr : &*row;
}
