/*
 * Turns a refusal message into an alert: ReasonOf takes the number from the header and AlertReason
 * looks it up in the caller's table.
 */
#include "protocol/SocialHelpers.h"

#include <algorithm>

#include "protocol/ProtocolHelpers.h"

namespace protocol {

std::int32_t ReasonOf(const char* msg, int length) {
  MsgHeader header;
  return ReadHeader(msg, length, header) ? header.value : 0;
}

void AlertReason(std::int32_t reason, std::span<const ReasonText> table, const char* other) {
  // The first row wins when a reason appears twice.
  const auto at = std::find_if(table.begin(), table.end(), [reason](const ReasonText& r) { return r.reason == reason; });
  const char* text = at != table.end() ? at->text : other;
  if (text != nullptr) Alert(text);
}

}  // namespace protocol
