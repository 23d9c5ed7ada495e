/*
 * Writes and reads back-to-back records with a 4-byte head. Appending copies head and data to the
 * end of a string; splitting walks a buffer and collects views that are good only as long as that
 * buffer stays unchanged.
 */
#include "net/Tlv.h"

#include <cstring>

#include "core/Trace.h"

std::string& TlvAppend(std::string& text, WORD type, const void* data, std::size_t length) {
  TRACE_SCOPE("TlvAppend");
  if (length > 0xFFFF) return text;
  const TlvRecord head{type, static_cast<WORD>(length)};
  text.append(reinterpret_cast<const char*>(&head), sizeof head);
  if (length > 0) text.append(static_cast<const char*>(data), length);
  return text;
}

int TlvSplitBuffer(const void* bytes, std::size_t length, std::vector<TlvView>& list) {
  TRACE_SCOPE("TlvSplitBuffer");
  static const char kEmpty[1] = {0};
  list.clear();
  const auto* base = static_cast<const char*>(bytes);
  std::size_t pos = 0;
  while (pos < length && length - pos >= sizeof(TlvRecord)) {
    TlvRecord head;
    std::memcpy(&head, base + pos, sizeof head);
    const std::size_t dataAt = pos + sizeof head;
    // Compared by subtraction so that nothing wraps: with a length of 10 and dataAt 4, a declared
    // 7 exceeds the remaining 6 and ends the walk.
    if (head.length > length - dataAt) break;
    list.push_back(TlvView{head.type, head.length, head.length == 0 ? kEmpty : base + dataAt});
    pos = dataAt + head.length;
  }
  return static_cast<int>(list.size());
}

int TlvSplit(const std::string& text, std::vector<TlvView>& list) {
  return TlvSplitBuffer(text.data(), text.size(), list);
}
