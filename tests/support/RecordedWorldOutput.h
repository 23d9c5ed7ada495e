// Keeps what the sample world sends, for tests that drive the world without a connection.
#pragma once

#include <string>
#include <vector>

#include "World.h"

class CRecordedOutput : public testserver::IWorldOutput {
 public:
  void Send(const MsgHeader& header, const std::string& body) override { sent.push_back({header, body}); }
  std::vector<testserver::WorldMessage> sent;
};
