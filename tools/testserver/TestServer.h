// The scripted test server: listens on 127.0.0.1, runs its script on a thread of its own and
// speaks the game's framing, armour, relay handshake and message header. It records every
// message the client sent (with its sequence character) and every way the client departed
// from the script. All waits are bounded, so a client that never answers ends the script
// with an error instead of hanging a test.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Script.h"
#include "World.h"

namespace testserver {

struct ReceivedMessage {
  MsgHeader header;   // zero for a message shorter than a header
  std::string body;
  char sequence;
  std::string raw;    // the whole message as it came
};

class CTestServer {
 public:
  // Listens at once on 127.0.0.1 (port 0 picks a free port); Start runs the script.
  explicit CTestServer(Script script, int port = 0, int stepTimeoutMs = 30000);
  ~CTestServer();
  CTestServer(const CTestServer&) = delete;
  CTestServer& operator=(const CTestServer&) = delete;

  // The world that answers after the script's `world` step; set before Start.
  void SetWorld(std::shared_ptr<CWorld> world);
  // Lets `look` read the world's state while no message changes it (nothing without a world).
  void InspectWorld(const std::function<void(const CWorld&)>& look) const;

  bool Listening() const;
  int Port() const;
  void Start();
  // Waits until the script has run to its end; false when it has not within the time.
  bool WaitDone(int timeoutMs);

  std::vector<std::string> Errors() const;
  std::vector<ReceivedMessage> Received() const;
  // Raw bytes of every relay connect request, in order.
  std::vector<std::string> RelayRequests() const;
  int Connections() const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace testserver
