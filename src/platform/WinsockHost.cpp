/*
 * Wraps the POSIX socket calls, keeping the system's names apart from the same names in the
 * Winsock layer. Results come back as values, with failures as a negative errno, except that
 * PendingError gives a positive one and Close gives nothing.
 */
#include "platform/WinsockHost.h"

#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

namespace platform::sockhost {

int OpenTcpSocket() {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, IPPROTO_TCP);
  return fd >= 0 ? fd : -errno;
}

int SetNonBlocking(int fd) {
  const int flags = ::fcntl(fd, F_GETFL, 0);
  // The existing flags are read first so that setting O_NONBLOCK keeps the others.
  if (flags < 0 || ::fcntl(fd, F_SETFL, flags | O_NONBLOCK) < 0) return -errno;
  return 0;
}

int SetNoDelay(int fd, bool on) {
  const int value = on ? 1 : 0;
  return ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &value, sizeof value) == 0 ? 0 : -errno;
}

int Connect(int fd, std::uint32_t addressNetOrder, std::uint16_t portNetOrder) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = portNetOrder;
  address.sin_addr.s_addr = addressNetOrder;
  return ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 ? 0 : -errno;
}

long Send(int fd, const void* data, std::size_t length) {
  // Without MSG_NOSIGNAL, sending on a broken connection would raise SIGPIPE, which ends the
  // process by default; now it fails with EPIPE.
  const ssize_t sent = ::send(fd, data, length, MSG_NOSIGNAL);
  return sent >= 0 ? static_cast<long>(sent) : -errno;
}

long Receive(int fd, void* data, std::size_t length) {
  const ssize_t got = ::recv(fd, data, length, 0);
  return got >= 0 ? static_cast<long>(got) : -errno;
}

int PeekState(int fd) {
  char byte;
  // The byte stays queued for Receive, and MSG_DONTWAIT keeps even a blocking socket from waiting.
  const ssize_t got = ::recv(fd, &byte, 1, MSG_PEEK | MSG_DONTWAIT);
  if (got > 0) return 1;
  if (got == 0) return 0;
  return -errno;
}

int PendingError(int fd) {
  int error = 0;
  socklen_t length = sizeof error;
  // Reading SO_ERROR also clears it, so the caller must act on the value it gets.
  if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) != 0) return errno;
  return error;
}

int Shutdown(int fd, int how) {
  const int mode = how == 0 ? SHUT_RD : how == 1 ? SHUT_WR : SHUT_RDWR;
  return ::shutdown(fd, mode) == 0 ? 0 : -errno;
}

void Close(int fd) { ::close(fd); }

void PollNow(std::vector<PollItem>& items) {
  std::vector<pollfd> fds(items.size());
  for (std::size_t i = 0; i < items.size(); ++i) {
    fds[i].fd = items[i].fd;
    fds[i].events = static_cast<short>((items[i].wantRead ? POLLIN : 0) | (items[i].wantWrite ? POLLOUT : 0));
  }
  // A time-out of 0 returns at once. Nothing ready and a failed poll both leave every item not
  // ready.
  if (fds.empty() || ::poll(fds.data(), fds.size(), 0) <= 0) {
    for (auto& item : items) item.readable = item.writable = false;
    return;
  }
  for (std::size_t i = 0; i < items.size(); ++i) {
    const short r = fds[i].revents;
    // poll reports errors and hang-ups unasked. They count as ready, but only in a wanted
    // direction, so that the following peek or PendingError finds the cause.
    const bool failed = (r & (POLLERR | POLLHUP)) != 0;
    items[i].readable = items[i].wantRead && ((r & POLLIN) != 0 || failed);
    items[i].writable = items[i].wantWrite && ((r & POLLOUT) != 0 || failed);
  }
}

}  // namespace platform::sockhost
