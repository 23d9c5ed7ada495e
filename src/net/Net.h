// The client's TCP layer: a table of outgoing connections whose non-blocking sockets report
// their events to the main window as window messages, so that all network work runs on the
// UI thread. A connection reaches its server directly or through the relay, reads whatever
// has arrived into its receive buffer and hands it to ProcessBuffer, and keeps bytes handed
// to it before it is up in a pending area that leaves on the connect event. Bytes that the
// socket cannot take at once wait in an outgoing backlog and leave on the write event, so a
// message is never sent twice or in part. Closing a connection forgets everything that was
// meant for it: the next server never receives a request made for the previous one.
#pragma once

#include <string>
#include <vector>

#include "net/DynTransform.h"
#include "net/GameFrame.h"
#include "platform/Types.h"
#include "platform/Winsock.h"
#include "net/PacketHookLib.h"

struct NetConnection {
  static constexpr std::size_t kReceiveBufferSize = 131072;
  static constexpr std::size_t kPendingSize = 10240;

  NetConnection() : receiveBuffer(kReceiveBufferSize), pending(kPendingSize) {}

  std::vector<char> receiveBuffer;  // each read lands at its start
  std::vector<char> pending;        // bytes waiting for the connection to come up
  CFrameReader partialFrame;        // the frame being received
  std::string backlog;              // bytes the socket could not take yet
  DWORD pendingLength = 0;
  WSABUF receiveDesc{0, nullptr};
  SOCKET socket = 0;
  DWORD lastReadCount = 0;
  DWORD readOffset = 0;  // bytes of the last read already consumed (the relay's reply)
  std::string serverAddress;
  int serverPort = 0;
  BYTE connected = 0;
  BYTE viaRelay = 0;
  BYTE relayPending = 0;
};

class CNet {
 public:
  // Window message of socket notifications and the events the game asks for.
  static constexpr UINT WM_NET_EVENT = 1124;  // WM_USER + 100
  static constexpr long kGameEventMask = FD_READ | FD_WRITE | FD_CONNECT | FD_CLOSE;
  // Bytes that may wait for the write event before further messages are refused.
  static constexpr std::size_t kMaxBacklog = 1 << 20;

  CNet() = default;
  CNet(const CNet&) = delete;
  CNet& operator=(const CNet&) = delete;
  virtual ~CNet();

  void Init(int count, HWND window, UINT message, long eventMask);
  void SetServer(int index, const char* address, int port);
  void SetProxy(const char* address, int port);
  // Opens a new socket and starts a non-blocking connect; true only when it succeeds at once.
  bool Connect(int index, bool useRelay);
  // Sends a message on a connected socket: returns its length once the socket has taken it
  // or it waits in the backlog, -1 when it is refused.
  int Send(int index, const void* bytes, int length);
  void QueuePending(int index, const void* bytes, int length);
  void OnCommand(WPARAM socket, LPARAM eventWord);
  int FindConnection(SOCKET socket) const;
  bool SelectEvents(SOCKET socket);

  void SendRelayRequest(int index);
  void OnRelayReply(int index);

  bool SetDynEnDe(DWORD mode, std::size_t length, const BYTE* definition);
  bool OnDynEnDeMsg(const BYTE* message, std::size_t length);
  const CDynTransform& Transform() const { return transform_; }

  const NetConnection* Connection(int index) const;
  int ConnectionCount() const { return static_cast<int>(connections_.size()); }

  // Traffic counters: the interval pair is read and reset by the frame loop's status line.
  DWORD sentInInterval = 0;
  DWORD receivedInInterval = 0;
  DWORD sentTotal = 0;
  DWORD receivedTotal = 0;

  virtual void Close(int index);

 protected:
  virtual void OnClose(SOCKET socket, LPARAM eventWord);
  virtual void OnWrite(SOCKET socket, LPARAM eventWord);
  virtual void OnConnect(SOCKET socket, LPARAM eventWord);
  virtual void OnError(SOCKET socket, LPARAM eventWord);
  virtual void ProcessBuffer(int index) = 0;
  void OnRead(SOCKET socket, LPARAM eventWord);

  NetConnection* ConnectionAt(int index);
  // Closes the socket of a record but keeps what waits to be sent.
  void ReleaseSocket(int index);
  // Sends the pending area (if any) and empties it.
  void SendPending(int index);

 private:
  void FlushBacklog(int index);
  void CountSent(DWORD bytes);

  long eventMask_ = 0;
  HWND window_ = nullptr;
  UINT message_ = 0;
  std::vector<NetConnection> connections_;
  sockaddr_in connectAddress_{};
  bool started_ = false;
  CDynTransform transform_;
  std::string relayAddress_;
  int relayPort_ = 0;
  CPacketHook hook_;
};
