/*
 * Keeps a sorted table of message handlers, a queue of received messages, and one buffer for
 * outgoing requests. CMsgFamily objects fill the table during static initialisation, and
 * FindHandler searches it for each message. PushMsg copies a message into the pool, and
 * DispatchQueuedMsgs later passes it through GCL_DoMsg to its handler. Requests go the other way,
 * from SendRequest to connection 0 of g_pGameNet.
 */
#include "net/GameControl.h"

#include <algorithm>
#include <cstring>

#include "core/FatalError.h"
#include "core/Trace.h"
#include "net/GameNet.h"
#include "net/ProtocolValues.h"

CGameControl* g_pGameControl = nullptr;

namespace {

using MsgHandlerEntry = CGameControl::MsgHandlerEntry;

// The handlers of every family, sorted by id, and the ids that a second family entered again.
std::vector<MsgHandlerEntry>& HandlerRegistry() {
  // Built on first use, because CMsgFamily objects in other source files may run their
  // constructors before this file's own statics exist. DuplicateIds is a function for the same
  // reason.
  static std::vector<MsgHandlerEntry> registry;
  return registry;
}

std::vector<WORD>& DuplicateIds() {
  static std::vector<WORD> duplicates;
  return duplicates;
}

// The transport's own messages. Ids that are accepted but need no work share MSG_Ignore.
constexpr MsgHandlerEntry kMsgHandlers[] = {
    {6, &CGameControl::MSG_Ignore},
    {7, &CGameControl::MSG_Ignore},
    {21, &CGameControl::MSG_Ignore},
    {32, &CGameControl::MSG_Ignore},
    {41, &CGameControl::MSG_Ignore},
    {70, &CGameControl::MSG_Ignore},
    {212, &CGameControl::MSG_Ignore},
    {454, &CGameControl::MSG_Ignore},
    {520, &CGameControl::MSG_Ignore},
    {635, &CGameControl::MSG_Ignore},
    {636, &CGameControl::MSG_Ignore},
    {640, &CGameControl::MSG_Ignore},
    {659, &CGameControl::MSG_Ignore},
    {663, &CGameControl::MSG_Ignore},
    {666, &CGameControl::MSG_Ignore},
    {736, &CGameControl::MSG_Ignore},
    {750, &CGameControl::MSG_Ignore},
    {754, &CGameControl::MSG_Ignore},
    {801, &CGameControl::MSG_Ignore},
    {896, &CGameControl::MSG_Ignore},
    {901, &CGameControl::MSG_Ignore},
    {944, &CGameControl::MSG_Ignore},
    {1102, &CGameControl::MSG_Ignore},
    {1137, &CGameControl::MSG_Ignore},
    {1431, &CGameControl::MSG_Ignore},
    {34177, &CGameControl::MSG_Ignore},
    {netproto::kMsgChangeDyndec, &CGameControl::MSG_Change_Dyndec},
};

const CGameControl::CMsgFamily kTransportFamily(kMsgHandlers);

}  // namespace

// Inserts each entry at its sorted place, since FindHandler's binary search depends on ascending
// ids. On a duplicate the entry already present stays; between source files, which one came first
// depends on the order of static initialisation.
CGameControl::CMsgFamily::CMsgFamily(std::span<const MsgHandlerEntry> handlers) {
  std::vector<MsgHandlerEntry>& registry = HandlerRegistry();
  for (const MsgHandlerEntry& entry : handlers) {
    const auto at = std::lower_bound(registry.begin(), registry.end(), entry.id,
                                     [](const MsgHandlerEntry& e, WORD key) { return e.id < key; });
    if (at != registry.end() && at->id == entry.id) {
      DuplicateIds().push_back(entry.id);
      continue;
    }
    registry.insert(at, entry);
  }
}

std::vector<WORD> CGameControl::DuplicateHandlerIds() { return DuplicateIds(); }

// Both buffers get their full size here and are not resized afterwards, so the message pointer a
// handler holds stays valid when that handler queues more messages.
CGameControl::CGameControl() : pool_(kQueuePoolSize), request_(kRequestBufferSize, 0) {}

CGameControl::MsgHandler CGameControl::FindHandler(WORD id) {
  const std::vector<MsgHandlerEntry>& registry = HandlerRegistry();
  const auto it = std::lower_bound(registry.begin(), registry.end(), id,
                                   [](const MsgHandlerEntry& e, WORD key) { return e.id < key; });
  return it != registry.end() && it->id == id ? it->handler : nullptr;
}

bool CGameControl::PushMsg(const void* msg, int length) {
  TRACE_SCOPE("CGameControl::PushMsg");
  if (msg == nullptr || length < 0) return false;
  if (count_ >= static_cast<DWORD>(kMaxQueuedMsgs)) {
    DebugPrintf("GameControl msg num overflow");
    return false;
  }
  // Messages lie back to back, so a new one starts where the last ends: after messages of 10 and 6
  // bytes, the third starts at offset 16.
  const std::size_t offset = count_ == 0 ? 0 : index_[count_ - 1].offset + index_[count_ - 1].length;
  // A message may end at offset 131070 at the latest; one that would end at 131071 is refused.
  if (offset + static_cast<std::size_t>(length) + 1 >= kQueuePoolSize) {
    DebugPrintf("GameControl msg length overflow");
    return false;
  }
  index_[count_] = QueueEntry{static_cast<DWORD>(offset), static_cast<DWORD>(length)};
  ++count_;
  if (length > 0) std::memcpy(pool_.data() + offset, msg, static_cast<std::size_t>(length));
  return true;
}

// The loop reads count_ afresh on each round, which is how messages queued by a handler get their
// turn in the same call. Pool space is reused only once count_ returns to 0, so those messages
// must still fit behind the ones already handled.
void CGameControl::DispatchQueuedMsgs() {
  TRACE_SCOPE("CGameControl::DispatchQueuedMsgs");
  for (DWORD i = 0; i < count_; ++i) {
    GCL_DoMsg(pool_.data() + index_[i].offset, static_cast<int>(index_[i].length));
  }
  count_ = 0;
}

void CGameControl::ClearQueue() { count_ = 0; }

// The handler receives the whole message, header included, with its full length; checking that the
// fields it reads lie within that length is left to the handler.
void CGameControl::GCL_DoMsg(const char* msg, int length) {
  TRACE_SCOPE("CGameControl::GCL_DoMsg");
  if (length < 6) return;
  const WORD id = ReadMsgId(msg, static_cast<std::size_t>(length));
  if (id == 0) return;
  if (const MsgHandler handler = FindHandler(id)) (this->*handler)(msg, length);
}

// Each call overwrites the previous request. That works because SendBuf turns the bytes into a
// frame in its own buffer before it returns, even when the frame has to wait for the connection.
// SendBuf also applies its own size limit and returns -1 beyond it.
int CGameControl::SendRequest(const MsgHeader& header, const void* body, std::size_t bodyLength) {
  TRACE_SCOPE("CGameControl::SendRequest");
  // Subtracting the header size from the constant, rather than adding it to bodyLength, keeps a
  // huge length from wrapping past the check.
  if (g_pGameNet == nullptr || bodyLength > kRequestBufferSize - sizeof(MsgHeader)) return -1;
  WriteMsgHeader(request_.data(), header);
  if (bodyLength > 0) std::memcpy(request_.data() + sizeof(MsgHeader), body, bodyLength);
  return g_pGameNet->SendBuf(0, request_.data(), static_cast<int>(sizeof(MsgHeader) + bodyLength), 1);
}

// Reached only for messages that went through the queue; CGameNet::OnFrame handles a plain one
// itself, at once, while the transform mode is off.
void CGameControl::MSG_Change_Dyndec(const char* msg, int length) {
  TRACE_SCOPE("CGameControl::MSG_Change_Dyndec");
  if (g_pGameNet != nullptr) {
    g_pGameNet->OnDynEnDeMsg(reinterpret_cast<const BYTE*>(msg), static_cast<std::size_t>(length));
  }
}

void CGameControl::MSG_Ignore(const char*, int) {}
