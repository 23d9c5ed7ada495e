/*
 * Links the socket layer to the game-control object. Outgoing bytes pass through SendBuf, which
 * encodes them if an encoder is installed, frames them, and sends them or holds them until the
 * connection opens. Each read goes from ProcessBuffer into the connection's own frame reader,
 * which calls back OnFrame, and from there through AddMsg into the message queue. Connection
 * failures enter the same queue as a message, so they are handled in order with the received ones.
 */
#include "net/GameNet.h"

#include <cstring>

#include "core/FatalError.h"
#include "core/PerfCounter.h"
#include "core/Trace.h"
#include "net/GameControl.h"
#include "net/MsgHeader.h"
#include "net/ProtocolValues.h"

CGameNet* g_pGameNet = nullptr;

namespace {

// The profiler counter that times the processing of each read.
constexpr int kPerfSlotProcessBuffer = 25;

// The sequence character of framed requests: one counter for the whole program, '1' to '9'.
char g_frameSequence = '1';

char TakeFrameSequence() {
  const char current = g_frameSequence;
  g_frameSequence = current == '9' ? '1' : static_cast<char>(current + 1);
  return current;
}

}  // namespace

// sendFrame_ has room for the largest request with its sequence character. SendBuf checks the
// length against the same constant before writing to either buffer.
CGameNet::CGameNet(int count, HWND window, UINT message, long eventMask)
    : sendFrame_(FrameLength(netproto::kMaxRequestSize, true)), encodeScratch_(netproto::kMaxRequestSize) {
  Init(count, window, message, eventMask);
}

// Returns -1 for bad arguments or an oversized framed message, 0 when nothing went out yet, and
// otherwise the result of Send.
int CGameNet::SendBuf(int index, const void* bytes, int length, int frameFlag) {
  TRACE_SCOPE("CGameNet::SendBuf");
  const NetConnection* c = Connection(index);
  if (c == nullptr || bytes == nullptr || length < 0) return -1;
  // Between the relay request and its completion, bytes are neither sent nor queued.
  if (c->viaRelay != 0 && c->relayPending != 0) return 0;
  // Without the flag the bytes go out as they are: no encoding, no sequence character and no
  // request size limit.
  if (frameFlag == 0) {
    if (c->connected != 0) return Send(index, bytes, length);
    QueuePending(index, bytes, length);
    return 0;
  }
  if (static_cast<std::size_t>(length) > netproto::kMaxRequestSize) {
    DebugPrintf("SendBuf: a %d-byte message is larger than a request can be\n", length);
    return -1;
  }
  const void* message = bytes;
  // Encode works in place, so it gets a copy and the caller's bytes stay unchanged.
  if (const CMsgTransform* encoder = Transform().Encoder()) {
    std::memcpy(encodeScratch_.data(), bytes, static_cast<std::size_t>(length));
    encoder->Encode(encodeScratch_.data(), static_cast<std::size_t>(length));
    message = encodeScratch_.data();
  }
  // The sequence character is used up here, even if the finished frame then waits in the pending
  // queue.
  const std::size_t frameLength =
      BuildFrameTo(sendFrame_.data(), '#', TakeFrameSequence(), message, static_cast<std::size_t>(length));
  if (c->connected != 0) return Send(index, sendFrame_.data(), static_cast<int>(frameLength));
  QueuePending(index, sendFrame_.data(), static_cast<int>(frameLength));
  return 0;
}

void CGameNet::AddMsg(const char* message, int length) {
  TRACE_SCOPE("CGameNet::AddMsg");
  if (g_pGameControl != nullptr) g_pGameControl->PushMsg(message, length);
}

void CGameNet::QueueConnectError() {
  MsgHeader header{};
  header.id = netproto::kMsgConnectError;
  AddMsg(reinterpret_cast<const char*>(&header), static_cast<int>(sizeof header));
}

// Clearing established_ first means that a close event arriving afterwards queues no connect
// error. The flag is shared by the whole object, so closing any index clears it.
void CGameNet::Close(int index) {
  TRACE_SCOPE("CGameNet::Close");
  established_ = 0;
  CNet::Close(index);
}

void CGameNet::OnConnect(SOCKET socket, LPARAM eventWord) {
  TRACE_SCOPE("CGameNet::OnConnect");
  if (WSAGETSELECTERROR(eventWord) != 0) {
    OnError(socket, eventWord);
    return;
  }
  const int index = FindConnection(socket);
  NetConnection* c = ConnectionAt(index);
  if (c == nullptr) return;
  c->connected = 1;
  // Through a relay only the relay request goes out now, and pending data stays queued; a direct
  // connection sends its pending data at once. Both need `connected` set beforehand, as SendBuf
  // queues data while it is 0.
  if (c->viaRelay != 0) {
    SendRelayRequest(index);
    c->relayPending = 1;
  } else {
    c->relayPending = 0;
    SendPending(index);
  }
  established_ = 1;
}

void CGameNet::OnClose(SOCKET socket, LPARAM) {
  TRACE_SCOPE("CGameNet::OnClose");
  NetConnection* c = ConnectionAt(FindConnection(socket));
  if (c == nullptr) return;
  c->connected = 0;
  // A close is reported only after a connection was established and not closed by Close, while
  // OnError reports for any socket it finds.
  if (established_ != 0) QueueConnectError();
}

void CGameNet::OnError(SOCKET socket, LPARAM eventWord) {
  TRACE_SCOPE("CGameNet::OnError");
  DebugPrintf("连接错误： %d\n", static_cast<int>(WSAGETSELECTERROR(eventWord)));
  NetConnection* c = ConnectionAt(FindConnection(socket));
  if (c == nullptr) return;
  c->connected = 0;
  QueueConnectError();
}

void CGameNet::ProcessBuffer(int index) {
  TRACE_SCOPE("CGameNet::ProcessBuffer");
  NetConnection* c = ConnectionAt(index);
  if (c == nullptr || c->readOffset >= c->lastReadCount) return;
  if (g_pPerfCounter != nullptr) g_pPerfCounter->Begin(kPerfSlotProcessBuffer);
  // Starts at readOffset, so bytes of this read before that point do not reach the frame reader.
  // The reader belongs to the connection, so a frame cut off here continues with the next read.
  c->partialFrame.Feed(c->receiveBuffer.data() + c->readOffset, c->lastReadCount - c->readOffset, *this);
  if (g_pPerfCounter != nullptr) g_pPerfCounter->End(kPerfSlotProcessBuffer);
}

void CGameNet::OnFrame(int kind, unsigned char* message, std::size_t length, char) {
  TRACE_SCOPE("CGameNet::OnFrame");
  // Handled at once and not queued, because later frames of the same read may already need the
  // decoder, while the queue is only worked through at the next dispatch.
  if (kind == kFramePlain && ReadMsgId(message, length) == netproto::kMsgChangeDyndec &&
      Transform().Mode() == CDynTransform::kModeOff) {
    OnDynEnDeMsg(message, length);
    return;
  }
  if (kind == kFrameTransformed) {
    // Decodes in place without changing the length; with no decoder installed the message goes on
    // as it came.
    if (const CMsgTransform* decoder = Transform().Decoder()) decoder->Decode(message, length);
  }
  if (length < netproto::kMsgHeaderSize) {
    DebugPrintf("Error : ProcessBuffer");
    return;
  }
  // PushMsg copies the bytes, which is needed because the reader reuses its buffer for the next
  // frame.
  AddMsg(reinterpret_cast<const char*>(message), static_cast<int>(length));
}

void CGameNet::OnFrameOversized(std::size_t chars) {
  DebugPrintf("ProcessBuffer: a frame of %zu characters is larger than any message, dropped\n", chars);
}
