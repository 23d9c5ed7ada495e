// The game-control object: the queue of received messages, the dispatcher that hands each
// queued message to the handler of its id, and the one buffer in which requests are built.
// Messages are queued as they arrive and handled once per frame by DispatchQueuedMsgs, so
// every handler runs at the same point of the frame loop. The handlers (MSG_...) and request
// builders (SEND_...) of the message families live here as well.
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <string_view>
#include <vector>

#include "net/MsgHeader.h"
#include "platform/Types.h"

class CGameControl {
 public:
  static constexpr int kMaxQueuedMsgs = 8196;
  static constexpr std::size_t kQueuePoolSize = 131072;
  static constexpr std::size_t kRequestBufferSize = 65536;

  using MsgHandler = void (CGameControl::*)(const char* msg, int length);
  using HandlerOverride = std::function<void(const char* msg, int length)>;

  CGameControl();
  CGameControl(const CGameControl&) = delete;
  CGameControl& operator=(const CGameControl&) = delete;

  // Queues a received message; false (with a debug line) when the index or the pool is full.
  bool PushMsg(const void* msg, int length);
  // Handles every queued message in arrival order, including those queued meanwhile, then
  // empties the queue.
  void DispatchQueuedMsgs();
  // Drops everything queued.
  void ClearQueue();
  int QueuedMsgCount() const { return static_cast<int>(count_); }

  // Calls the handler of one message; messages under 6 bytes, id 0 and ids without a
  // handler are ignored.
  void GCL_DoMsg(const char* msg, int length);

  // Replaces the handler of one id (nullptr restores the table's). Used by tests to watch
  // the dispatcher; the game itself only uses the table.
  void SetHandlerOverride(WORD id, HandlerOverride handler);

  // Builds a request in the request buffer (header, then the body) and sends it framed on
  // connection 0. Returns what the connection returns, or -1 when it would exceed the buffer
  // or no connection exists.
  int SendRequest(const MsgHeader& header, const void* body = nullptr, std::size_t bodyLength = 0);

  // Request builders.
  static constexpr WORD kMessageboxReplyId = 2014;
  static constexpr std::size_t kMaxMessageboxReply = 500;
  // The answer to a server-owned message box: the reply id in the header's value field and the
  // answer text as body while it is shorter than 500 bytes; a longer text or none sends the id
  // alone.
  int SEND_Messagebox_Reply(int replyId, const char* text);
  static std::string_view MessageboxReplyBody(const char* text);

  // Server-message handlers.
  void MSG_Change_Dyndec(const char* msg, int length);
  void MSG_Ignore(const char* msg, int length);

 private:
  struct QueueEntry {
    DWORD offset;
    DWORD length;
  };

  static MsgHandler FindHandler(WORD id);

  std::array<QueueEntry, kMaxQueuedMsgs> index_{};
  DWORD count_ = 0;
  std::vector<char> pool_;
  std::vector<char> request_;
  std::vector<std::pair<WORD, HandlerOverride>> overrides_;
};

// The one game-control object, set by the start-up while it exists.
extern CGameControl* g_pGameControl;
