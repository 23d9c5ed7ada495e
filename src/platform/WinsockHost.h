// The host's socket calls behind Winsock.cpp, under names that do not collide with the
// Winsock ones. Failures are returned as the negated errno value; Winsock.cpp turns them into
// WSA error codes. Only the socket layer includes this header.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform::sockhost {

int OpenTcpSocket();                      // fd, or -errno
int SetNonBlocking(int fd);               // 0, or -errno
int SetNoDelay(int fd, bool on);          // 0, or -errno
int Connect(int fd, std::uint32_t addressNetOrder, std::uint16_t portNetOrder);  // 0, or -errno
long Send(int fd, const void* data, std::size_t length);  // bytes, or -errno
long Receive(int fd, void* data, std::size_t length);     // bytes (0 at the end), or -errno
// 1 when data waits, 0 at the end of the stream, -errno on an error (-EAGAIN: nothing yet).
int PeekState(int fd);
int PendingError(int fd);                 // the socket's pending error as an errno value
int Shutdown(int fd, int how);            // how: 0 receive, 1 send, 2 both
void Close(int fd);

struct PollItem {
  int fd;
  bool wantRead;
  bool wantWrite;
  bool readable;  // readable, at the end of the stream, hung up or in error
  bool writable;  // writable or in error
};
// Polls without waiting and fills readable/writable.
void PollNow(std::vector<PollItem>& items);

}  // namespace platform::sockhost
