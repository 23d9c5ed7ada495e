// The world of the chat, guild, team, friend and quest handlers: the protocol fixture with the
// chat lines the handlers push, word for word, and a record of the service slots they call.
#pragma once

#include <string>
#include <vector>

#include "support/ProtocolFixture.h"

struct SeenLine {
  int type;
  std::string text;
  DWORD colour;
  DWORD speaker;
  int extra;
  int flag;
  int markup;
  int length;
};

class SocialMsgTest : public ProtocolTest {
 protected:
  void SetUp() override;
  void TearDown() override;
  std::vector<SeenLine> TakeLines();
  std::vector<std::string> TakeCalls();
  bool Called(const std::string& call) const;
  // The requests recorded since the last take.
  std::vector<std::string> TakeRequests();

  std::vector<SeenLine> lines_;
  std::vector<std::string> calls_;
};
