#include "gamedata/TalkServices.h"

namespace {

// The option bits that are on until the server says otherwise.
constexpr bool IsDefaultStatusBit(int n) { return n == 0 || n == 1 || (n >= 6 && n <= 11); }

}  // namespace

TalkServicesTable& TalkServices() {
  static TalkServicesTable table;
  return table;
}
MAKE_HOOK_TABLE_AT_START(TalkServices)

bool TalkStatusOn(int n) {
  const auto& isStatusOn = TalkServices().isStatusOn;
  return isStatusOn ? isStatusOn(n) : IsDefaultStatusBit(n);
}
