// Calls into the operation tables of the companion libraries: a table is a struct whose first
// two members are `operations` (an array of function pointers) and `operationCount`, and every
// operation takes the table's object as its first argument.
#pragma once

// Calls position `slot` of a table when it is there; false when it is not (no table, a
// position beyond the table, or an empty one).
template <typename Fn, typename Table, typename... Args>
bool CallTableSlot(Table* table, int slot, Args... args) {
  if (table == nullptr || slot < 0 || slot >= table->operationCount || table->operations[slot] == nullptr) return false;
  reinterpret_cast<Fn>(table->operations[slot])(table, args...);
  return true;
}

// The same for an operation that answers a value; `fallback` when the position is not there.
template <typename Fn, typename Result, typename Table, typename... Args>
Result CallTableSlotResult(Table* table, int slot, Result fallback, Args... args) {
  if (table == nullptr || slot < 0 || slot >= table->operationCount || table->operations[slot] == nullptr) return fallback;
  return reinterpret_cast<Fn>(table->operations[slot])(table, args...);
}
