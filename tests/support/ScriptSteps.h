// Script steps of the scripted test server that send or expect a message with every header
// field given.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "Script.h"
#include "platform/Types.h"
#include "support/WireBytes.h"

namespace scriptsteps {

inline testserver::Step SendHdr(std::int32_t value, WORD id, WORD p1, WORD p2, WORD p3, std::string body = {}) {
  return testserver::SendMessage(MsgHeader{value, id, p1, p2, p3}, std::move(body));
}

// The next request is exactly these bytes.
inline testserver::Step ExpectFrame(std::int32_t value, WORD id, WORD p1, WORD p2, WORD p3, std::string body = {}) {
  testserver::Step step = testserver::Expect(id, std::move(body));
  step.check.header = wirebytes::Bytes(MsgHeader{value, id, p1, p2, p3});
  return step;
}

}  // namespace scriptsteps
