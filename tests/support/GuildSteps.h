// Building the guild's messages for the scripted test server: type-length-value bodies, headers
// with the sub-type first, and the expectation of a guild request.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>

#include "Script.h"
#include "net/Tlv.h"
#include "platform/Types.h"
#include "social/GuildMgr.h"

namespace guildsteps {

inline std::string Tlvs(std::initializer_list<std::pair<WORD, std::string>> items) {
  std::string body;
  for (const auto& [type, value] : items) TlvAppend(body, type, value.data(), value.size());
  return body;
}

inline MsgHeader Head(WORD id, WORD p1, WORD p2 = 0, WORD p3 = 0, std::int32_t value = 0) {
  MsgHeader header{};
  header.value = value;
  header.id = id;
  header.at6 = p1;
  header.at8 = p2;
  header.at10 = p3;
  return header;
}

inline testserver::Step GuildExpect(WORD subType, std::string body, WORD p2 = 0, WORD p3 = 0) {
  testserver::Step step = testserver::Expect(CGuildMgr::kMsgId, std::move(body));
  step.check.at6 = subType;
  step.check.at8 = p2;
  step.check.at10 = p3;
  return step;
}

}  // namespace guildsteps
