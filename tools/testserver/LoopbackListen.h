// A TCP socket listening on 127.0.0.1, for the test servers and the tests' loopback peers.
#pragma once

namespace testserver {

struct LoopbackListener {
  int fd = -1;    // -1 when it could not listen
  int port = 0;   // the port it listens on
};

// Listens on `port` of 127.0.0.1 (0 picks a free port) with room for `backlog` waiting connects.
LoopbackListener ListenOnLoopback(int port, int backlog);

}  // namespace testserver
