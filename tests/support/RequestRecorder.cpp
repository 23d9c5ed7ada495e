#include "support/RequestRecorder.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "net/DynTransform.h"
#include "net/ProtocolValues.h"
#include "support/LoopbackPeer.h"

namespace netrec {

namespace {

// How long a look waits for the far end to have read what the client sent. The bytes are on
// this machine already; the wait only covers the far end's thread.
constexpr int kRecorderWaitMs = 10000;

std::vector<CRecordingNet*>& RecordingNets() {
  static std::vector<CRecordingNet*> nets;
  return nets;
}

bool& Syncing() {
  static bool syncing = false;
  return syncing;
}

}  // namespace

CRecordingNet::CRecordingNet(HWND window) : CGameNet(1, window, CNet::WM_NET_EVENT, CNet::kGameEventMask) {}

CRecordingNet::~CRecordingNet() { std::erase(RecordingNets(), this); }

bool CRecordingNet::Record(RequestObserver observer) {
  Sync();  // what the last link carried is recorded before it goes
  NetConnection* c = ConnectionAt(0);
  auto peer = std::make_unique<CLoopbackPeer>();
  // A blocking connect to a listening socket ends at once; the socket stays blocking, and the
  // far end's thread reads whatever the client sends.
  const SOCKET s = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<USHORT>(peer->Port()));
  address.sin_addr.s_addr = inet_addr("127.0.0.1");
  if (c == nullptr || s == INVALID_SOCKET || peer->Port() == 0 ||
      connect(s, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 || !peer->Accept(kRecorderWaitMs)) {
    if (s != INVALID_SOCKET) closesocket(s);
    ADD_FAILURE() << "no loopback link for the recorded requests";
    return false;
  }
  ReleaseSocket(0);
  c->socket = s;
  c->connected = 1;
  peer_ = std::move(peer);
  link_ = s;
  sentBeforeLink_ = sentTotal;
  reader_.Reset();
  observer_ = std::move(observer);
  if (std::find(RecordingNets().begin(), RecordingNets().end(), this) == RecordingNets().end())
    RecordingNets().push_back(this);
  return true;
}

void CRecordingNet::Sync() {
  if (!peer_) return;
  const NetConnection* c = Connection(0);
  const bool linked = c->socket == link_ && c->connected != 0;
  // While the link stands every byte counted as sent went to it; once the program has closed
  // it, the far end reads to the end of the stream.
  const std::string bytes = linked ? peer_->Take(sentTotal - sentBeforeLink_, kRecorderWaitMs)
                                   : peer_->TakeToEnd(kRecorderWaitMs);
  reader_.Feed(bytes.data(), bytes.size(), sink_);
  if (!linked) peer_.reset();
}

void CRecordingNet::CSink::OnFrame(int, unsigned char* message, std::size_t length, char) {
  // The connect text that opens a game-server conversation ("**account/...") is no request.
  const bool connectText = length >= 2 && message[0] == '*' && message[1] == '*';
  if (length < netproto::kMsgHeaderSize || connectText || !net_.observer_) return;
  // A request the client encoded with the transform in force is restored as the server would.
  if (const CMsgTransform* transform = net_.Transform().Encoder()) transform->Decode(message, length);
  const MsgHeader header = ReadMsgHeader(message);
  net_.observer_(header, message + netproto::kMsgHeaderSize, length - netproto::kMsgHeaderSize);
}

CRecordedLink::CRecordedLink(RequestObserver observer) : previous_(g_pGameNet) {
  net_.Record(std::move(observer));
  g_pGameNet = &net_;
}

CRecordedLink::~CRecordedLink() { g_pGameNet = previous_; }

void SyncRecordedRequests() {
  if (Syncing()) return;
  struct Guard {
    Guard() { Syncing() = true; }
    ~Guard() { Syncing() = false; }
  } guard;
  for (CRecordingNet* net : RecordingNets()) net->Sync();
}

}  // namespace netrec
