// Script steps of the restaurant conversations: restaurant requests expected by their sub-type
// (+6), parameters (+8, +10), object id and body, and restaurant replies sent with them.
#pragma once

#include <optional>
#include <string>

#include "net/MsgHeader.h"
#include "Script.h"

namespace restaurant_script {

constexpr WORD kRestaurantMsg = 886;

template <typename T>
std::string Raw(const T& value) {
  return std::string(reinterpret_cast<const char*>(&value), sizeof value);
}

inline testserver::Step RestaurantExpect(WORD sub, std::optional<std::string> body, WORD p2, WORD p3,
                                         std::optional<std::int32_t> value) {
  testserver::Step step = testserver::Expect(kRestaurantMsg, std::move(body));
  step.check.param1 = sub;
  step.check.param2 = p2;
  step.check.param3 = p3;
  step.check.value = value;
  return step;
}

inline testserver::Step RestaurantSend(WORD sub, std::string body = {}, WORD p2 = 0, WORD p3 = 0, std::int32_t value = 0) {
  return testserver::SendMessage(MsgHeader{value, kRestaurantMsg, sub, p2, p3}, std::move(body));
}

}  // namespace restaurant_script
