/*
 * Accept starts one thread that moves bytes from the socket into a buffer, and the takers empty
 * that buffer on the test's thread. Both sides share the buffer, the running total and the end
 * flag under one mutex. Accept must succeed before a taker can return anything but an empty
 * string.
 */
#include "support/LoopbackPeer.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <condition_variable>
#include <mutex>
#include <thread>

#include "LoopbackListen.h"

struct CLoopbackPeer::State {
  int listenFd = -1;
  int port = 0;
  int peer = -1;
  std::thread reader;
  std::mutex lock;
  std::condition_variable arrived;
  std::string unread;
  // Counts from the connection's start and is not lowered by a take: after Take(10), waiting for 5
  // more bytes means Take(15).
  std::size_t received = 0;
  bool ended = false;

  void Read() {
    char buffer[65536];
    while (true) {
      const ssize_t got = ::recv(peer, buffer, sizeof buffer, 0);
      // Locked only after recv returns, so a taker is not held up while the socket is silent.
      std::lock_guard guard(lock);
      // A receive error ends the stream just as an orderly close does.
      if (got <= 0) {
        ended = true;
        arrived.notify_all();
        return;
      }
      unread.append(buffer, static_cast<std::size_t>(got));
      received += static_cast<std::size_t>(got);
      arrived.notify_all();
    }
  }

  template <typename Done>
  std::string TakeWhen(Done done, int timeoutMs) {
    std::unique_lock guard(lock);
    // A timeout is not reported; the caller gets whatever has arrived, perhaps nothing.
    arrived.wait_for(guard, std::chrono::milliseconds(timeoutMs), [&] { return ended || done(); });
    std::string bytes;
    bytes.swap(unread);
    return bytes;
  }
};

CLoopbackPeer::CLoopbackPeer() : state_(std::make_unique<State>()) {
  const testserver::LoopbackListener listener = testserver::ListenOnLoopback(0, 1);
  state_->listenFd = listener.fd;
  state_->port = listener.port;
}

CLoopbackPeer::~CLoopbackPeer() {
  // Ending the stream both ways wakes the reader from its wait.
  if (state_->peer >= 0) ::shutdown(state_->peer, SHUT_RDWR);
  // Joined before the close, so the reader never uses a closed descriptor.
  if (state_->reader.joinable()) state_->reader.join();
  if (state_->peer >= 0) ::close(state_->peer);
  if (state_->listenFd >= 0) ::close(state_->listenFd);
}

int CLoopbackPeer::Port() const { return state_->port; }

bool CLoopbackPeer::Accept(int timeoutMs) {
  if (state_->listenFd < 0 || state_->peer >= 0) return false;
  pollfd waiting{state_->listenFd, POLLIN, 0};
  if (::poll(&waiting, 1, timeoutMs) <= 0) return false;
  state_->peer = ::accept(state_->listenFd, nullptr, nullptr);
  if (state_->peer < 0) return false;
  state_->reader = std::thread([state = state_.get()] { state->Read(); });
  return true;
}

std::string CLoopbackPeer::Take(std::size_t total, int timeoutMs) {
  return state_->TakeWhen([&] { return state_->received >= total; }, timeoutMs);
}

std::string CLoopbackPeer::TakeToEnd(int timeoutMs) {
  return state_->TakeWhen([] { return false; }, timeoutMs);
}
