// The far end of a test's loopback connection: it listens on 127.0.0.1 at once, takes the one
// connection made to it and reads everything that arrives on a thread of its own, so that the
// client never waits for the test to read. Its source speaks to the host's sockets directly and
// is compiled on its own, away from the Winsock names of the client's headers.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

class CLoopbackPeer {
 public:
  CLoopbackPeer();
  ~CLoopbackPeer();
  CLoopbackPeer(const CLoopbackPeer&) = delete;
  CLoopbackPeer& operator=(const CLoopbackPeer&) = delete;

  // The port it listens on; 0 when it could not listen.
  int Port() const;
  // Takes the connection made to it and starts reading; false when none came within the time.
  bool Accept(int timeoutMs);
  // Waits until `total` bytes have arrived since the connection was taken, or the client has
  // ended the stream, or `timeoutMs` has passed; returns the bytes that arrived since the last
  // call (all of them at the end of the stream).
  std::string Take(std::size_t total, int timeoutMs);
  // Waits until the client has ended the stream or `timeoutMs` has passed; returns the bytes
  // that arrived since the last call.
  std::string TakeToEnd(int timeoutMs);

 private:
  struct State;
  std::unique_ptr<State> state_;
};
