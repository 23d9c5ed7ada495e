/*
 * Runs a table of TCP connections whose socket events arrive as window messages: OnCommand finds
 * the record by its socket and passes the event to the matching handler. Incoming bytes go from
 * OnRead either to OnRelayReply, while a relay answer is awaited, or to the derived class's
 * ProcessBuffer. Outgoing bytes go through Send, which falls back on two separate stores: the
 * backlog for what a live socket cannot take yet, and the pending area for what needs a new
 * connection. Init must come first, since it starts Winsock, builds the table and stores the
 * window data that Connect registers each socket with.
 */
#include "net/Net.h"

#include <cstring>

#include "core/FatalError.h"
#include "core/Trace.h"
#include "net/Relay.h"

// Sockets go before WSACleanup, which ends the use of Winsock for them. ReleaseSocket is used
// rather than the virtual Close, because overrides of a derived class can no longer run here.
CNet::~CNet() {
  for (int i = 0; i < ConnectionCount(); ++i) ReleaseSocket(i);
  hook_.Unload();
  if (started_) WSACleanup();
}

// Servers and the relay must be set after this call: SetServer ignores an index outside the table,
// and the relay address is emptied here.
void CNet::Init(int count, HWND window, UINT message, long eventMask) {
  TRACE_SCOPE("CNet::Init");
  WSADATA data;
  if (WSAStartup(MAKEWORD(2, 2), &data) != 0) FatalError("Socket 初始化失败！", 0);
  started_ = true;
  window_ = window;
  message_ = message;
  eventMask_ = eventMask;
  // Built in place: a connection holds its receive buffer, which a copy would allocate and fill twice.
  connections_.clear();
  // A negative count gives an empty table, so every index lookup then answers null.
  connections_.resize(static_cast<std::size_t>(count > 0 ? count : 0));
  sentInInterval = receivedInInterval = sentTotal = receivedTotal = 0;
  relayAddress_.clear();
  relayPort_ = 0;
  hook_.Load();
}

// Callers rely on the null answer for a bad index: the -1 of FindConnection can be passed straight
// in. The pointer holds only until Init rebuilds the table.
NetConnection* CNet::ConnectionAt(int index) {
  if (index < 0 || index >= ConnectionCount()) return nullptr;
  return &connections_[static_cast<std::size_t>(index)];
}

const NetConnection* CNet::Connection(int index) const {
  if (index < 0 || index >= ConnectionCount()) return nullptr;
  return &connections_[static_cast<std::size_t>(index)];
}

void CNet::SetServer(int index, const char* address, int port) {
  TRACE_SCOPE("CNet::SetServer");
  if (NetConnection* c = ConnectionAt(index)) {
    c->serverAddress = address != nullptr ? address : "";
    c->serverPort = port;
  }
}

// A null or empty address, or a port of 0 or less, turns the relay off: Connect then goes directly
// even when asked to use it.
void CNet::SetProxy(const char* address, int port) {
  TRACE_SCOPE("CNet::SetProxy");
  relayAddress_ = address != nullptr ? address : "";
  relayPort_ = port;
}

bool CNet::SelectEvents(SOCKET socket) {
  TRACE_SCOPE("CNet::SelectEvents");
  return WSAAsyncSelect(socket, window_, message_, eventMask_) == 0;
}

bool CNet::Connect(int index, bool useRelay) {
  TRACE_SCOPE("CNet::Connect");
  NetConnection* c = ConnectionAt(index);
  if (c == nullptr) return false;
  // A record owns one socket at most, so the old one is closed before its handle is overwritten.
  // Pending bytes survive this and can leave on the new connection.
  if (c->socket != 0) ReleaseSocket(index);
  connectAddress_ = sockaddr_in{};
  const bool relay = useRelay && !relayAddress_.empty() && relayPort_ > 0;
  const std::string& address = relay ? relayAddress_ : c->serverAddress;
  const int port = relay ? relayPort_ : c->serverPort;
  c->viaRelay = relay ? 1 : 0;
  c->connected = 0;
  c->relayPending = 0;
  // A half-received frame belongs to the old stream; joined to the first bytes of the new one it
  // would garble the framing.
  c->partialFrame.Reset();

  const SOCKET s = socket(AF_INET, SOCK_STREAM, 0);
  if (s == INVALID_SOCKET) {
    c->socket = 0;
    return false;
  }
  c->socket = s;
  // Must precede connect: WSAAsyncSelect also makes the socket non-blocking, so the connect cannot
  // stall the UI thread and its result arrives as an event.
  SelectEvents(s);
  const char noDelay = 1;
  setsockopt(s, IPPROTO_TCP, TCP_NODELAY, &noDelay, sizeof noDelay);
  connectAddress_.sin_family = AF_INET;
  connectAddress_.sin_port = htons(static_cast<USHORT>(port));
  // inet_addr reads dotted IPv4 text only; host names are not looked up.
  connectAddress_.sin_addr.s_addr = inet_addr(address.c_str());
  // A connect still in progress also gives false here, so false alone does not mean failure; the
  // FD_CONNECT event tells the outcome.
  return connect(s, reinterpret_cast<const sockaddr*>(&connectAddress_), sizeof connectAddress_) == 0;
}

void CNet::CountSent(DWORD bytes) {
  sentInInterval += bytes;
  sentTotal += bytes;
}

int CNet::Send(int index, const void* bytes, int length) {
  TRACE_SCOPE("CNet::Send");
  NetConnection* c = ConnectionAt(index);
  if (c == nullptr || bytes == nullptr || length < 0) return -1;
  // The hook runs before the backlog check, so it also sees messages that are then refused, and
  // sees a queued one again when SendPending brings it back through here.
  hook_.OnSend(static_cast<const char*>(bytes), length);
  if (!c->backlog.empty()) {
    // Earlier bytes still wait for the write event: keep the order.
    if (c->backlog.size() + static_cast<std::size_t>(length) > kMaxBacklog) {
      DebugPrintf("Send: backlog full, %d bytes dropped\n", length);
      return -1;
    }
    c->backlog.append(static_cast<const char*>(bytes), static_cast<std::size_t>(length));
    return length;
  }
  WSABUF buffer{static_cast<ULONG>(length), const_cast<char*>(static_cast<const char*>(bytes))};
  DWORD sent = 0;
  // On an error other than WSAEWOULDBLOCK the message moves to the pending area if it fits,
  // although the answer is -1; a caller that queued it again would have it sent twice.
  if (WSASend(c->socket, &buffer, 1, &sent, 0, nullptr, nullptr) != 0) {
    if (WSAGetLastError() != WSAEWOULDBLOCK) {
      // Nothing of this message went out; it waits for the next connect of this record.
      QueuePending(index, bytes, length);
      return -1;
    }
    sent = 0;
  }
  // Only bytes the socket took are counted; FlushBacklog counts the rest later. If 60 of 100 bytes
  // are taken, 60 are counted, the last 40 become the backlog and the answer is 100.
  CountSent(sent);
  if (sent < static_cast<DWORD>(length)) {
    c->backlog.assign(static_cast<const char*>(bytes) + sent, static_cast<std::size_t>(length) - sent);
  }
  return length;
}

void CNet::FlushBacklog(int index) {
  TRACE_SCOPE("CNet::FlushBacklog");
  NetConnection* c = ConnectionAt(index);
  if (c == nullptr || c->backlog.empty()) return;
  WSABUF buffer{static_cast<ULONG>(c->backlog.size()), c->backlog.data()};
  DWORD sent = 0;
  if (WSASend(c->socket, &buffer, 1, &sent, 0, nullptr, nullptr) != 0) {
    // Nothing was taken, so the backlog stays whole; Windows posts another FD_WRITE once there is
    // room.
    if (WSAGetLastError() == WSAEWOULDBLOCK) return;
    // The connection is broken; its error event follows. A message cut short is never resent.
    DebugPrintf("Send: connection lost with %zu bytes unsent\n", c->backlog.size());
    c->backlog.clear();
    return;
  }
  CountSent(sent);
  c->backlog.erase(0, sent);
}

// A message is stored whole or dropped whole, so the area never holds a cut one. With 10000 bytes
// waiting, 240 more just fit into the 10240, while 300 are dropped.
void CNet::QueuePending(int index, const void* bytes, int length) {
  TRACE_SCOPE("CNet::QueuePending");
  NetConnection* c = ConnectionAt(index);
  if (c == nullptr || bytes == nullptr || length <= 0) return;
  if (c->pendingLength + static_cast<std::size_t>(length) > NetConnection::kPendingSize) {
    DebugPrintf("QueuePending: %d bytes dropped, pending area full\n", length);
    return;
  }
  std::memcpy(c->pending.data() + c->pendingLength, bytes, static_cast<std::size_t>(length));
  c->pendingLength += static_cast<DWORD>(length);
}

void CNet::SendPending(int index) {
  TRACE_SCOPE("CNet::SendPending");
  NetConnection* c = ConnectionAt(index);
  if (c == nullptr || c->pendingLength == 0) return;
  // The bytes are copied and the area emptied before sending, because Send may fail and queue them
  // again into the same area; emptying it afterwards would lose them.
  const std::string waiting(c->pending.data(), c->pendingLength);
  c->pendingLength = 0;
  Send(index, waiting.data(), static_cast<int>(waiting.size()));
}

void CNet::ReleaseSocket(int index) {
  TRACE_SCOPE("CNet::ReleaseSocket");
  NetConnection* c = ConnectionAt(index);
  if (c == nullptr) return;
  if (c->socket != 0) {
    shutdown(c->socket, SD_BOTH);
    closesocket(c->socket);
  }
  c->socket = 0;
  c->connected = 0;
  c->relayPending = 0;
  // The backlog may begin in the middle of a message, and such a rest would be meaningless on a
  // new stream. The pending area holds whole messages and is kept.
  c->backlog.clear();
}

void CNet::Close(int index) {
  TRACE_SCOPE("CNet::Close");
  NetConnection* c = ConnectionAt(index);
  if (c == nullptr) return;
  ReleaseSocket(index);
  c->pendingLength = 0;
  c->partialFrame.Reset();
  DebugPrintf("断开连接B\n");
}

int CNet::FindConnection(SOCKET socket) const {
  // 0 marks a record without a socket, so searching for it would match the first idle record.
  if (socket == 0) return -1;
  for (int i = 0; i < ConnectionCount(); ++i) {
    if (connections_[static_cast<std::size_t>(i)].socket == socket) return i;
  }
  return -1;
}

void CNet::OnCommand(WPARAM socket, LPARAM eventWord) {
  TRACE_SCOPE("CNet::OnCommand");
  const SOCKET s = static_cast<SOCKET>(socket);
  // Notifications already in the window's queue can arrive after their socket was closed; they
  // match no record and are dropped.
  if (FindConnection(s) < 0) return;
  if (WSAGETSELECTERROR(eventWord) != 0) {
    OnError(s, eventWord);
    return;
  }
  switch (WSAGETSELECTEVENT(eventWord)) {
    case FD_READ: OnRead(s, eventWord); break;
    case FD_WRITE: OnWrite(s, eventWord); break;
    case FD_CONNECT: OnConnect(s, eventWord); break;
    case FD_CLOSE: OnClose(s, eventWord); break;
    default: break;
  }
}

void CNet::OnClose(SOCKET, LPARAM) { DebugPrintf("断开连接A\n"); }

void CNet::OnWrite(SOCKET socket, LPARAM) {
  TRACE_SCOPE("CNet::OnWrite");
  FlushBacklog(FindConnection(socket));
}

// The base neither sets connected nor sends the pending bytes; that is left to an override.
void CNet::OnConnect(SOCKET, LPARAM) {}

void CNet::OnError(SOCKET, LPARAM) {}

void CNet::OnRead(SOCKET socket, LPARAM) {
  TRACE_SCOPE("CNet::OnRead");
  const int index = FindConnection(socket);
  NetConnection* c = ConnectionAt(index);
  if (c == nullptr) return;
  // Each read overwrites the buffer from its start, so ProcessBuffer has to use up or save what it
  // needs before the next one. Data left in the socket raises a further FD_READ.
  c->receiveDesc = WSABUF{static_cast<ULONG>(NetConnection::kReceiveBufferSize), c->receiveBuffer.data()};
  DWORD got = 0;
  DWORD flags = 0;
  if (WSARecv(socket, &c->receiveDesc, 1, &got, &flags, nullptr, nullptr) != 0) return;
  hook_.OnRecv(c->receiveBuffer.data(), static_cast<int>(got));
  receivedInInterval += got;
  receivedTotal += got;
  c->lastReadCount = got;
  c->readOffset = 0;
  if (got == 0) return;
  if (c->viaRelay != 0 && c->relayPending != 0) {
    OnRelayReply(index);
  } else {
    ProcessBuffer(index);
  }
}

void CNet::SendRelayRequest(int index) {
  TRACE_SCOPE("CNet::SendRelayRequest");
  NetConnection* c = ConnectionAt(index);
  if (c == nullptr) return;
  // Both the address and the port are passed in network byte order.
  const auto request = BuildRelayConnectRequest(inet_addr(c->serverAddress.c_str()),
                                                htons(static_cast<USHORT>(c->serverPort)));
  Send(index, request.data(), static_cast<int>(request.size()));
}

void CNet::OnRelayReply(int index) {
  TRACE_SCOPE("CNet::OnRelayReply");
  NetConnection* c = ConnectionAt(index);
  if (c == nullptr) return;
  const RelayReply reply = CheckRelayReply(c->receiveBuffer.data(), c->lastReadCount);
  c->partialFrame.Reset();
  // Cleared before any frames are processed, so that later reads go to ProcessBuffer and are not
  // taken for another reply.
  c->relayPending = 0;
  if (reply.verdict == RelayVerdict::kAccepted) {
    SendPending(index);
    // Frames that came in the same read as the reply belong to the game stream.
    if (c->lastReadCount > kRelayReplySize) {
      c->readOffset = static_cast<DWORD>(kRelayReplySize);
      ProcessBuffer(index);
    }
    return;
  }
  // Fall back to the same server directly; what waits to be sent stays for that connection.
  ReleaseSocket(index);
  // Connecting without the relay also clears viaRelay, so the first bytes from the server are read
  // as frames.
  Connect(index, false);
  if (reply.verdict == RelayVerdict::kBadVersion) {
    DebugPrintf("代理服务器版本不对 - Server 0x%2x,Client 0x%2x\n", reply.version, kRelayVersion);
  } else if (reply.verdict == RelayVerdict::kRefused) {
    PrintRelayError(reply.status);
  }
}

// One transform serves the whole object, so a definition set here is not tied to a single
// connection.
bool CNet::SetDynEnDe(DWORD mode, std::size_t length, const BYTE* definition) {
  return transform_.SetDynEnDe(mode, length, definition);
}

bool CNet::OnDynEnDeMsg(const BYTE* message, std::size_t length) {
  return transform_.OnDynEnDeMsg(message, length);
}
