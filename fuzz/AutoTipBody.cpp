// Fuzz target for the notification-tip body reader.
#include <cstddef>
#include <cstdint>

#include "ui/AutoTip.h"

// Feeds arbitrary bytes to ParseTipBuffer and, when it accepts them, traps on any line text longer
// than kMaxLineBytes.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  AutoTipEntry entry;
  if (ParseTipBuffer(data, size, entry)) {
    for (const AutoTipLine& line : entry.lines) {
      if (line.text.size() > kMaxLineBytes) __builtin_trap();
    }
  }
  return 0;
}
