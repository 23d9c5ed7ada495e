// What the guild, team and friend handlers share: an alert chosen by the reason a refusal
// gives.
#pragma once

#include <cstdint>
#include <span>

namespace protocol {

// One row of a reason table (also the log-in tables'): the text shown for a reason.
struct ReasonText {
  std::int32_t reason;
  const char* text;
};
// The reason a refusal gives at +0 (0 for a message without a header).
std::int32_t ReasonOf(const char* msg, int length);
// The alert of the reason; a reason not in the table shows `other` (nothing when null).
void AlertReason(std::int32_t reason, std::span<const ReasonText> table, const char* other);

}  // namespace protocol
