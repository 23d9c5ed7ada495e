// Keeps what the sample world sends, for tests that drive the world without a connection.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "World.h"

class CRecordedOutput : public testserver::IWorldOutput {
 public:
  void Send(const MsgHeader& header, const std::string& body) override { sent.push_back({header, body}); }
  std::vector<testserver::WorldMessage> sent;
};

// The requests a client sent, handed to the world in the order they went and then cleared; what
// the world answered, in order.
template <typename Requests>
std::vector<testserver::WorldMessage> AnswersTo(testserver::CWorld& world, Requests& sent) {
  CRecordedOutput out;
  for (const auto& request : sent) world.Handle({request.header, request.body}, out);
  sent.clear();
  return std::move(out.sent);
}
