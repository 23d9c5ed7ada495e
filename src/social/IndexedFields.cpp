/*
 * Finds record members by field index and walks a cursor over length-prefixed values. Reading a
 * header leaves the cursor on the value, so the caller must still step over it by the returned
 * length.
 */
#include "social/IndexedFields.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr std::size_t kFieldHeaderBytes = 4;

}  // namespace

const FieldSlot* FindFieldSlot(std::span<const FieldSlot> table, int index) {
  const auto at = std::find_if(table.begin(), table.end(), [index](const FieldSlot& slot) { return slot.index == index; });
  return at == table.end() ? nullptr : &*at;
}

bool PeekFieldHeader(const BYTE* cursor, std::size_t remaining, int& index, int& length) {
  if (cursor == nullptr || remaining < kFieldHeaderBytes) return false;
  WORD header[2];
  std::memcpy(header, cursor, sizeof header);
  // The check above guarantees 4 bytes, so the subtraction cannot wrap. With 10 bytes remaining a
  // length of 6 passes and 7 fails.
  if (header[1] > remaining - kFieldHeaderBytes) return false;
  index = header[0];
  length = header[1];
  return true;
}

bool ReadFieldHeader(const BYTE*& cursor, std::size_t& remaining, int& index, int& length) {
  if (!PeekFieldHeader(cursor, remaining, index, length)) return false;
  cursor += kFieldHeaderBytes;
  remaining -= kFieldHeaderBytes;
  return true;
}

void StoreFieldValue(BYTE* record, const FieldSlot& slot, const BYTE* value, std::size_t length) {
  BYTE* member = record + slot.offset;
  std::memset(member, 0, slot.size);
  std::memcpy(member, value, std::min(length, slot.width));
}
