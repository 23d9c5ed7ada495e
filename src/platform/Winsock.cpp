/*
 * Serves the Winsock calls on handles that map to records in one table under one mutex, while the
 * descriptors themselves are driven through platform::sockhost. WSAStartup must come first: it
 * installs PollSockets as a pump source, and socket refuses to work before it. connect and
 * WSAAsyncSelect set a record's state and event mask; PollSockets polls such records, TakeEvents
 * turns readiness into pending messages, and these are posted once the lock is released. WSASend
 * and WSARecv re-arm the write and read notifications. Fail and FindSocket leave the error code in
 * a per-thread variable.
 */
#include "platform/Winsock.h"

#include <cerrno>
#include <cstring>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "platform/MessagePump.h"
#include "platform/Win32.h"
#include "platform/WinsockHost.h"

namespace host = platform::sockhost;

namespace {

// A record starts as kIdle, and connect accepts only that state. Only kConnecting and kConnected
// are polled, so entering kEnded is what keeps FD_CLOSE or a failed FD_CONNECT from being posted
// twice.
enum class SocketState { kIdle, kConnecting, kConnected, kEnded };

struct SocketRecord {
  int fd = -1;
  bool nonBlocking = false;
  HWND window = nullptr;
  UINT message = 0;
  long events = 0;
  SocketState state = SocketState::kIdle;
  int connectError = 0;      // errno of a connect that failed at once; reported by FD_CONNECT
  bool readPosted = false;   // FD_READ posted, no receive since
  bool writeWanted = false;  // FD_WRITE due once the socket can take data
};

// A message decided under the table lock, holding copies of the record's values so that it can be
// posted after the lock is gone.
struct PendingPost {
  HWND window;
  UINT message;
  SOCKET socket;
  long event;
  int error;
};

struct SocketTable {
  std::mutex lock;
  std::unordered_map<SOCKET, SocketRecord> records;
  // Counts up and is not reset by WSACleanup, so handles stay unique across a restart.
  SOCKET lastHandle = 0;
  int startups = 0;
  int pumpSource = 0;
};

SocketTable& Table() {
  static SocketTable table;
  return table;
}

thread_local int t_lastError = 0;

// Lets a caller record the error and return SOCKET_ERROR in one statement.
int Fail(int error) {
  t_lastError = error;
  return SOCKET_ERROR;
}

// Takes a positive errno, so callers negate the host layer's results first. Codes without a case
// become WSAENETDOWN, and EPIPE counts as a reset because Winsock has no broken-pipe code.
int ToWsaError(int errnoValue) {
  switch (errnoValue) {
    case EAGAIN: return WSAEWOULDBLOCK;
    case EINPROGRESS: return WSAEINPROGRESS;
    case EALREADY: return WSAEALREADY;
    case EINTR: return WSAEINTR;
    case EBADF: return WSAEBADF;
    case EACCES: return WSAEACCES;
    case EFAULT: return WSAEFAULT;
    case EINVAL: return WSAEINVAL;
    case EMFILE: case ENFILE: return WSAEMFILE;
    case EMSGSIZE: return WSAEMSGSIZE;
    case ENOPROTOOPT: return WSAENOPROTOOPT;
    case EPROTONOSUPPORT: return WSAEPROTONOSUPPORT;
    case EOPNOTSUPP: return WSAEOPNOTSUPP;
    case EAFNOSUPPORT: return WSAEAFNOSUPPORT;
    case EADDRINUSE: return WSAEADDRINUSE;
    case EADDRNOTAVAIL: return WSAEADDRNOTAVAIL;
    case ENETDOWN: return WSAENETDOWN;
    case ENETUNREACH: return WSAENETUNREACH;
    case ENETRESET: return WSAENETRESET;
    case ECONNABORTED: return WSAECONNABORTED;
    case ECONNRESET: case EPIPE: return WSAECONNRESET;
    case ENOBUFS: case ENOMEM: return WSAENOBUFS;
    case EISCONN: return WSAEISCONN;
    case ENOTCONN: return WSAENOTCONN;
    case ESHUTDOWN: return WSAESHUTDOWN;
    case ETIMEDOUT: return WSAETIMEDOUT;
    case ECONNREFUSED: return WSAECONNREFUSED;
    case EHOSTDOWN: return WSAEHOSTDOWN;
    case EHOSTUNREACH: return WSAEHOSTUNREACH;
    default: return WSAENETDOWN;
  }
}

// Decides the events of one polled socket; the caller holds the table lock.
void TakeEvents(SOCKET handle, SocketRecord& r, const host::PollItem& item, std::vector<PendingPost>& posts) {
  auto post = [&](long event, int errnoValue) {
    // An event outside the mask is dropped here, but the state changes around the call still
    // happen.
    if ((r.events & event) != 0) {
      posts.push_back({r.window, r.message, handle, event, errnoValue == 0 ? 0 : ToWsaError(errnoValue)});
    }
  };
  if (r.state == SocketState::kConnecting) {
    // A stored connect error wins without polling. Otherwise a writable socket has finished
    // connecting and its pending error tells how: 0 is success, ECONNREFUSED a failure. Not yet
    // writable gives -1.
    const int error = r.connectError != 0 ? r.connectError : item.writable ? host::PendingError(r.fd) : -1;
    if (error < 0) return;  // still connecting
    if (error == ECONNRESET || error == EPIPE) {
      // The connection came up and was reset before it was polled: report both in order.
      r.state = SocketState::kEnded;
      post(FD_CONNECT, 0);
      post(FD_CLOSE, error);
      return;
    }
    r.state = error == 0 ? SocketState::kConnected : SocketState::kEnded;
    // Makes the first FD_WRITE due after a successful connect; it is posted by a later poll, since
    // this one returns after FD_CONNECT.
    r.writeWanted = error == 0;
    post(FD_CONNECT, error);
    return;
  }
  if (item.readable) {
    // Readable can mean data, end of stream or an error, so a peek tells them apart: 1 posts
    // FD_READ, 0 posts FD_CLOSE without an error, -ECONNRESET posts it with WSAECONNRESET, and
    // -EAGAIN means nothing is there after all.
    const int peek = host::PeekState(r.fd);
    if (peek > 0) {
      r.readPosted = true;
      post(FD_READ, 0);
    } else if (peek != -EAGAIN) {
      r.state = SocketState::kEnded;
      post(FD_CLOSE, peek == 0 ? 0 : -peek);
      return;
    }
  }
  if (item.writable && r.writeWanted) {
    r.writeWanted = false;
    post(FD_WRITE, 0);
  }
}

// The pump source: polls every selected socket and posts its due events.
void PollSockets() {
  std::vector<PendingPost> posts;
  {
    SocketTable& t = Table();
    std::lock_guard guard(t.lock);
    std::vector<SOCKET> handles;
    std::vector<host::PollItem> items;
    for (auto& [handle, r] : t.records) {
      if (r.window == nullptr || r.events == 0) continue;
      if (r.state != SocketState::kConnecting && r.state != SocketState::kConnected) continue;
      const bool connecting = r.state == SocketState::kConnecting;
      handles.push_back(handle);
      // While connecting, only writability matters. Once connected, reading is asked for only if
      // no FD_READ is outstanding, so an end of stream behind unread data is noticed only after
      // WSARecv has cleared readPosted.
      items.push_back({r.fd, !connecting && !r.readPosted, connecting || r.writeWanted, false, false});
    }
    host::PollNow(items);
    // The lock has been held since the handles were collected, so each lookup finds its existing
    // record and inserts none.
    for (std::size_t i = 0; i < items.size(); ++i) TakeEvents(handles[i], t.records[handles[i]], items[i], posts);
  }
  for (const PendingPost& p : posts) {
    // The event goes in the low word and the error in the high word: a refused connect gives
    // FD_CONNECT 0x10 and 10061 (0x274D), so lParam is 0x274D0010.
    PostMessageA(p.window, p.message, static_cast<WPARAM>(p.socket),
                 WSAMAKESELECTREPLY(static_cast<WORD>(p.event), static_cast<WORD>(p.error)));
  }
}

// Looks a socket up under the lock; null (with WSAENOTSOCK) when it does not exist.
SocketRecord* FindSocket(SocketTable& t, SOCKET s) {
  const auto it = t.records.find(s);
  if (it == t.records.end()) {
    t_lastError = t.startups == 0 ? WSANOTINITIALISED : WSAENOTSOCK;
    return nullptr;
  }
  return &it->second;
}

}  // namespace

int WSAStartup(WORD versionRequested, LPWSADATA data) {
  // The low byte is the major version: 0x0202 passes, 0x0101 is refused. The error is returned
  // directly and the last error stays untouched.
  if (LOBYTE(versionRequested) < 2) return WSAVERNOTSUPPORTED;
  if (data != nullptr) {
    std::memset(data, 0, sizeof *data);
    data->wVersion = MAKEWORD(2, 2);
    data->wHighVersion = MAKEWORD(2, 2);
    std::strcpy(data->szDescription, "POSIX sockets");
    std::strcpy(data->szSystemStatus, "Running");
  }
  SocketTable& t = Table();
  std::lock_guard guard(t.lock);
  if (t.startups++ == 0) t.pumpSource = platform::AddPumpSource(PollSockets);
  return 0;
}

int WSACleanup() {
  SocketTable& t = Table();
  int source = 0;
  {
    std::lock_guard guard(t.lock);
    if (t.startups == 0) return Fail(WSANOTINITIALISED);
    // Only the call that brings the count to zero goes on to close the sockets.
    if (--t.startups > 0) return 0;
    for (auto& [handle, r] : t.records) host::Close(r.fd);
    t.records.clear();
    source = t.pumpSource;
  }
  platform::RemovePumpSource(source);
  return 0;
}

int WSAGetLastError() { return t_lastError; }
void WSASetLastError(int error) { t_lastError = error; }

SOCKET socket(int af, int type, int protocol) {
  SocketTable& t = Table();
  std::lock_guard guard(t.lock);
  if (t.startups == 0) {
    t_lastError = WSANOTINITIALISED;
    return INVALID_SOCKET;
  }
  if (af != AF_INET) {
    t_lastError = WSAEAFNOSUPPORT;
    return INVALID_SOCKET;
  }
  if (type != SOCK_STREAM || (protocol != 0 && protocol != IPPROTO_TCP)) {
    t_lastError = WSAEPROTONOSUPPORT;
    return INVALID_SOCKET;
  }
  const int fd = host::OpenTcpSocket();
  if (fd < 0) {
    t_lastError = ToWsaError(-fd);
    return INVALID_SOCKET;
  }
  // The first handle is 1. The descriptor itself would not do as a handle, because the system
  // reuses its number after a close.
  const SOCKET handle = ++t.lastHandle;
  t.records[handle].fd = fd;
  return handle;
}

int setsockopt(SOCKET s, int level, int optionName, const char* optionValue, int optionLength) {
  SocketTable& t = Table();
  std::lock_guard guard(t.lock);
  SocketRecord* r = FindSocket(t, s);
  if (r == nullptr) return SOCKET_ERROR;
  if (level != IPPROTO_TCP || optionName != TCP_NODELAY) return Fail(WSAENOPROTOOPT);
  if (optionValue == nullptr || optionLength < 1) return Fail(WSAEFAULT);
  // Only the first byte is read; a little-endian TRUE is stored as 01 00 00 00, which turns the
  // option on.
  const int rc = host::SetNoDelay(r->fd, optionValue[0] != 0);
  return rc == 0 ? 0 : Fail(ToWsaError(-rc));
}

int connect(SOCKET s, const sockaddr* name, int nameLength) {
  if (name == nullptr || nameLength < static_cast<int>(sizeof(sockaddr_in))) return Fail(WSAEFAULT);
  sockaddr_in address;
  std::memcpy(&address, name, sizeof address);
  if (address.sin_family != AF_INET) return Fail(WSAEAFNOSUPPORT);
  SocketTable& t = Table();
  std::unique_lock guard(t.lock);
  SocketRecord* r = FindSocket(t, s);
  if (r == nullptr) return SOCKET_ERROR;
  if (r->state == SocketState::kConnecting) return Fail(WSAEALREADY);
  // An ended socket gets this answer too, so another attempt after a failure needs a new socket.
  if (r->state != SocketState::kIdle) return Fail(WSAEISCONN);
  if (r->nonBlocking) {
    // As on Windows, the outcome of a non-blocking connect always arrives as FD_CONNECT.
    const int rc = host::Connect(r->fd, address.sin_addr.s_addr, address.sin_port);
    r->state = SocketState::kConnecting;
    // Immediate success is stored as 0 like a connect in progress; the next poll finds the socket
    // writable and posts FD_CONNECT. An immediate failure such as ENETUNREACH is kept for that
    // poll.
    r->connectError = rc == 0 || rc == -EINPROGRESS ? 0 : -rc;
    return Fail(WSAEWOULDBLOCK);
  }
  const int fd = r->fd;
  // A blocking connect can take long, and holding the lock would stall PollSockets and every other
  // socket call. The record may be erased meanwhile, so it is looked up again before use.
  guard.unlock();
  const int rc = host::Connect(fd, address.sin_addr.s_addr, address.sin_port);
  guard.lock();
  if ((r = FindSocket(t, s)) == nullptr) return SOCKET_ERROR;
  if (rc != 0) {
    r->state = SocketState::kEnded;
    return Fail(ToWsaError(-rc));
  }
  r->state = SocketState::kConnected;
  return 0;
}

int WSAAsyncSelect(SOCKET s, HWND window, UINT message, long events) {
  SocketTable& t = Table();
  std::lock_guard guard(t.lock);
  SocketRecord* r = FindSocket(t, s);
  if (r == nullptr) return SOCKET_ERROR;
  if (events != 0 && !r->nonBlocking) {
    const int rc = host::SetNonBlocking(r->fd);
    if (rc != 0) return Fail(ToWsaError(-rc));
    r->nonBlocking = true;
  }
  r->window = events != 0 ? window : nullptr;
  r->message = message;
  r->events = events;
  // Selecting again re-arms both notifications: waiting data is reported anew, and a socket that
  // is already connected gets an FD_WRITE.
  r->readPosted = false;
  r->writeWanted = r->state == SocketState::kConnected;
  return 0;
}

int WSASend(SOCKET s, LPWSABUF buffers, DWORD bufferCount, DWORD* bytesSent, DWORD flags,
            LPWSAOVERLAPPED overlapped, LPWSAOVERLAPPED_COMPLETION_ROUTINE completion) {
  if (overlapped != nullptr || completion != nullptr || flags != 0) return Fail(WSAEOPNOTSUPP);
  if (buffers == nullptr && bufferCount > 0) return Fail(WSAEFAULT);
  SocketTable& t = Table();
  std::unique_lock guard(t.lock);
  SocketRecord* r = FindSocket(t, s);
  if (r == nullptr) return SOCKET_ERROR;
  const int fd = r->fd;
  guard.unlock();
  DWORD total = 0;
  int error = 0;
  for (DWORD i = 0; i < bufferCount && error == 0; ++i) {
    std::size_t done = 0;
    // A send may take only part of a buffer. With 1000 bytes, 600 taken and then EAGAIN, total is
    // 600, writeWanted is set and the call succeeds with 600 bytes sent.
    while (done < buffers[i].len) {
      const long sent = host::Send(fd, buffers[i].buf + done, buffers[i].len - done);
      if (sent < 0) {
        error = static_cast<int>(-sent);
        break;
      }
      done += static_cast<std::size_t>(sent);
    }
    total += static_cast<DWORD>(done);
  }
  if (bytesSent != nullptr) *bytesSent = total;
  if (error == 0) return 0;
  guard.lock();
  if (error == EAGAIN && (r = FindSocket(t, s)) != nullptr) r->writeWanted = true;
  // Bytes already taken count as sent; the failure is reported with the next call.
  if (total > 0) return 0;
  return Fail(ToWsaError(error));
}

int WSARecv(SOCKET s, LPWSABUF buffers, DWORD bufferCount, DWORD* bytesReceived, DWORD* flags,
            LPWSAOVERLAPPED overlapped, LPWSAOVERLAPPED_COMPLETION_ROUTINE completion) {
  if (overlapped != nullptr || completion != nullptr) return Fail(WSAEOPNOTSUPP);
  if (buffers == nullptr && bufferCount > 0) return Fail(WSAEFAULT);
  SocketTable& t = Table();
  std::unique_lock guard(t.lock);
  SocketRecord* r = FindSocket(t, s);
  if (r == nullptr) return SOCKET_ERROR;
  // Cleared before the outcome is known, so a receive that fails also lets the next FD_READ
  // through.
  r->readPosted = false;
  const int fd = r->fd;
  guard.unlock();
  if (flags != nullptr) *flags = 0;
  DWORD total = 0;
  for (DWORD i = 0; i < bufferCount; ++i) {
    if (buffers[i].len == 0) continue;
    const long got = host::Receive(fd, buffers[i].buf, buffers[i].len);
    if (got < 0) {
      // Data already received wins over a later error: 4 bytes followed by EAGAIN return success
      // with 4.
      if (total > 0) break;
      if (bytesReceived != nullptr) *bytesReceived = 0;
      return Fail(ToWsaError(static_cast<int>(-got)));
    }
    total += static_cast<DWORD>(got);
    // A partly filled buffer ends the call, since asking again could block on a blocking socket.
    if (static_cast<ULONG>(got) < buffers[i].len) break;
  }
  if (bytesReceived != nullptr) *bytesReceived = total;
  return 0;
}

int shutdown(SOCKET s, int how) {
  if (how < SD_RECEIVE || how > SD_BOTH) return Fail(WSAEINVAL);
  SocketTable& t = Table();
  std::lock_guard guard(t.lock);
  SocketRecord* r = FindSocket(t, s);
  if (r == nullptr) return SOCKET_ERROR;
  const int rc = host::Shutdown(r->fd, how);
  return rc == 0 ? 0 : Fail(ToWsaError(-rc));
}

int closesocket(SOCKET s) {
  SocketTable& t = Table();
  std::lock_guard guard(t.lock);
  SocketRecord* r = FindSocket(t, s);
  if (r == nullptr) return SOCKET_ERROR;
  // Closing and erasing under the lock keeps PollSockets from polling a descriptor that is already
  // closed.
  host::Close(r->fd);
  t.records.erase(s);
  return 0;
}

ULONG inet_addr(const char* text) {
  if (text == nullptr) return INADDR_NONE;
  ULONG address = 0;
  const char* p = text;
  for (int part = 0; part < 4; ++part) {
    if (part > 0 && *p++ != '.') return INADDR_NONE;
    if (*p < '0' || *p > '9') return INADDR_NONE;
    unsigned value = 0;
    int digits = 0;
    while (*p >= '0' && *p <= '9') {
      value = value * 10 + static_cast<unsigned>(*p++ - '0');
      // Checked at each digit, so "256" and "0001" both fail and value cannot overflow.
      if (++digits > 3 || value > 255) return INADDR_NONE;
    }
    address |= static_cast<ULONG>(value) << (8 * part);
  }
  return *p == '\0' ? address : INADDR_NONE;
}

// Swaps the two bytes: port 80 (0x0050) becomes 0x5000. The cast drops the bits that the shift
// moves above 16.
USHORT htons(USHORT value) { return static_cast<USHORT>((value << 8) | (value >> 8)); }
USHORT ntohs(USHORT value) { return htons(value); }
ULONG htonl(ULONG value) { return __builtin_bswap32(value); }
ULONG ntohl(ULONG value) { return __builtin_bswap32(value); }
