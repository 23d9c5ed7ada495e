// The game's connection object. It frames and armours every outgoing message (with the
// sequence character and, when the server asked for it, the installed encoder), cuts the
// received stream into frames, restores '+' frames with the installed decoder, installs a
// transform sent in a plain frame while none is active, and queues every other message in
// the game-control object. A connection that the server or the network ends is reported as
// the bare connection-error message 65533; one that the client closes is not.
#pragma once

#include <vector>

#include "net/GameFrame.h"
#include "net/Net.h"

class CGameNet : public CNet, private IFrameSink {
 public:
  CGameNet(int count, HWND window, UINT message, long eventMask);

  // Sends one message; with frameFlag 0 the bytes go out as they are. Returns what
  // CNet::Send returns, 0 when the message was queued or dropped, -1 when it is refused.
  int SendBuf(int index, const void* bytes, int length, int frameFlag);
  // Hands a received message to the game-control queue.
  virtual void AddMsg(const char* message, int length);

  void Close(int index) override;

 protected:
  void OnClose(SOCKET socket, LPARAM eventWord) override;
  void OnConnect(SOCKET socket, LPARAM eventWord) override;
  void OnError(SOCKET socket, LPARAM eventWord) override;
  void ProcessBuffer(int index) override;

 private:
  void OnFrame(int kind, unsigned char* message, std::size_t length, char sequence) override;
  void OnFrameOversized(std::size_t chars) override;
  void QueueConnectError();

  BYTE established_ = 0;
  std::vector<char> sendFrame_;
  std::vector<BYTE> encodeScratch_;
};

// The one connection object, set by the start-up while it exists.
extern CGameNet* g_pGameNet;
