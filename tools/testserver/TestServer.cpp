#include "TestServer.h"

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <arpa/inet.h>

#include <condition_variable>
#include <cerrno>
#include <cstring>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>

#include "LoopbackListen.h"
#include "net/DynTransform.h"
#include "net/GameFrame.h"
#include "net/ProtocolValues.h"
#include "net/Relay.h"

namespace testserver {

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kSliceMs = 10;
// How long a client that sent an unexpected message may take to close its connection for the
// message to count as its goodbye.
constexpr int kDepartureMs = 3000;

std::string DescribeStep(std::size_t index) { return "step " + std::to_string(index + 1) + ": "; }

}  // namespace

struct CTestServer::State : private IFrameSink, private IWorldOutput {
  Script script;
  int stepTimeoutMs;
  int listenFd = -1;
  int port = 0;
  int peer = -1;
  bool peerGone = false;  // the last read found the connection closed
  std::optional<WORD> stray;  // the id of a message the step's expect did not take
  std::thread thread;
  bool stop = false;
  bool done = false;
  std::string inbox;
  CFrameReader reader{true};
  std::deque<ReceivedMessage> unread;
  std::optional<CMsgTransform> transform;
  DWORD transformMode = 0;
  std::string heldReply;
  int connections = 0;
  std::vector<Step> onRules;
  struct Periodic {
    Step message;
    Clock::time_point due;
  };
  std::vector<Periodic> everyRules;
  std::shared_ptr<CWorld> world;
  bool worldAnswers = false;
  // Held while the world changes, so that a test can look at its state between two messages.
  mutable std::mutex worldLock;

  mutable std::mutex lock;
  std::condition_variable changed;
  std::vector<std::string> errors;
  std::vector<ReceivedMessage> received;
  std::vector<std::string> relayRequests;

  bool Stopping() {
    std::lock_guard guard(lock);
    return stop;
  }

  void Error(const std::string& text) {
    std::lock_guard guard(lock);
    errors.push_back(text);
  }

  void OnFrame(int, unsigned char* message, std::size_t length, char sequence) override {
    if (transformMode == CDynTransform::kModeBoth && transform) transform->Decode(message, length);
    const std::string raw(reinterpret_cast<char*>(message), length);
    ReceivedMessage m{MsgHeader{}, std::string(), sequence, raw};
    if (length >= netproto::kMsgHeaderSize) {
      m.header = ReadMsgHeader(message);
      m.body = raw.substr(netproto::kMsgHeaderSize);
    }
    {
      std::lock_guard guard(lock);
      received.push_back(m);
    }
    // A message a rule or the world answers is not for the script's expect steps.
    for (const Step& rule : onRules) {
      if (length >= netproto::kMsgHeaderSize && rule.trigger == m.header.id && (!rule.match || *rule.match == m.body)) {
        WriteAll(FrameOf(rule));
        return;
      }
    }
    if (worldAnswers && length >= netproto::kMsgHeaderSize) {
      std::lock_guard guard(worldLock);
      if (world->Handle(WorldMessage{m.header, m.body}, *this)) return;
    }
    unread.push_back(std::move(m));
  }

  void FeedInbox() {
    if (inbox.empty()) return;
    const std::string bytes = std::move(inbox);
    inbox.clear();
    reader.Feed(bytes.data(), bytes.size(), *this);
  }

  void Send(const MsgHeader& header, const std::string& body) override {
    const std::string message = MessageBytes(header, body);
    WriteAll(BuildFrame('#', 0, message.data(), message.size()));
  }

  void SendDuePeriodic() {
    const auto now = Clock::now();
    if (worldAnswers) {
      std::lock_guard guard(worldLock);
      world->Tick(now, *this);
    }
    for (Periodic& rule : everyRules) {
      if (now < rule.due) continue;
      WriteAll(FrameOf(rule.message));
      rule.due = now + std::chrono::milliseconds(rule.message.delayMs);
    }
  }

  void ClosePeer() {
    if (peer >= 0) ::close(peer);
    peer = -1;
    inbox.clear();
    reader.Reset();
    unread.clear();
    onRules.clear();
    everyRules.clear();
    worldAnswers = false;
  }

  // Reads what the peer sent within the time left; false at the end of the stream or time.
  bool ReadMore(Clock::time_point deadline) {
    while (!Stopping() && Clock::now() < deadline) {
      SendDuePeriodic();
      pollfd p{peer, POLLIN, 0};
      if (::poll(&p, 1, kSliceMs) <= 0) continue;
      char buffer[65536];
      const ssize_t got = ::recv(peer, buffer, sizeof buffer, 0);
      if (got <= 0) return peerGone = true, false;
      inbox.append(buffer, static_cast<std::size_t>(got));
      return true;
    }
    return false;
  }

  bool WriteAll(const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
      const ssize_t sent = ::send(peer, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
      if (sent <= 0) return peerGone = errno == EPIPE || errno == ECONNRESET, false;
      done += static_cast<std::size_t>(sent);
    }
    return true;
  }

  Clock::time_point Deadline() const { return Clock::now() + std::chrono::milliseconds(stepTimeoutMs); }

  bool DoAccept(const Step& step) {
    ClosePeer();
    if (step.delayMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(step.delayMs));
    const auto deadline = Deadline();
    while (!Stopping() && Clock::now() < deadline) {
      pollfd p{listenFd, POLLIN, 0};
      if (::poll(&p, 1, kSliceMs) <= 0) continue;
      peer = ::accept(listenFd, nullptr, nullptr);
      if (peer < 0) return false;
      const int one = 1;
      ::setsockopt(peer, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
      std::lock_guard guard(lock);
      ++connections;
      return true;
    }
    return false;
  }

  bool DoRelay(const Step& step, std::string& why) {
    const auto deadline = Deadline();
    while (inbox.size() < kRelayRequestSize) {
      if (!ReadMore(deadline)) return why = "no relay request", false;
    }
    const std::string request = inbox.substr(0, kRelayRequestSize);
    inbox.erase(0, kRelayRequestSize);
    {
      std::lock_guard guard(lock);
      relayRequests.push_back(request);
    }
    if (ParseRelayHeader(request.data(), request.size()) != static_cast<int>(kRelayRequestSize) ||
        request[8] != kRelayCommandConnect) {
      return why = "malformed relay request", false;
    }
    const auto reply = BuildRelayReply(step.relayVersion, step.relayStatus);
    const std::string bytes = !step.data.empty() ? step.data
                                                 : std::string(reinterpret_cast<const char*>(reply.data()), reply.size());
    if (step.mergeWithNext) {
      heldReply = bytes;
      return true;
    }
    return WriteAll(bytes) || (why = "relay reply not sent", false);
  }

  // The next message the script has not seen; false when none comes in time.
  bool NextMessage(Clock::time_point deadline, ReceivedMessage& out) {
    while (true) {
      FeedInbox();
      if (!unread.empty()) break;
      if (!ReadMore(deadline)) return false;
    }
    out = unread.front();
    unread.pop_front();
    return true;
  }

  static std::string HeaderMismatch(const Step& step, const ReceivedMessage& m) {
    const HeaderCheck& c = step.check;
    if (c.value && *c.value != m.header.value) return "value " + std::to_string(m.header.value);
    if (c.at6 && *c.at6 != m.header.at6) return "p1 " + std::to_string(m.header.at6);
    if (c.at8 && *c.at8 != m.header.at8) return "p2 " + std::to_string(m.header.at8);
    if (c.at10 && *c.at10 != m.header.at10) return "p3 " + std::to_string(m.header.at10);
    if (c.header && m.raw.compare(0, netproto::kMsgHeaderSize, *c.header) != 0) return "other header bytes";
    if (step.body && *step.body != m.body) return "other body";
    return {};
  }

  bool DoExpect(const Step& step, std::string& why) {
    ReceivedMessage m;
    if (!NextMessage(Deadline(), m)) return why = "expected message " + std::to_string(step.header.id) + ", none came", false;
    if (m.header.id != step.header.id) {
      stray = m.header.id;
      unread.push_front(std::move(m));  // for a stage that begins with it
      return why = "expected message " + std::to_string(step.header.id) + ", got " + std::to_string(*stray), false;
    }
    const std::string mismatch = HeaderMismatch(step, m);
    if (!mismatch.empty()) return why = "message " + std::to_string(m.header.id) + ": " + mismatch, false;
    return true;
  }

  bool DoExpectConnect(const Step& step, std::string& why) {
    ReceivedMessage m;
    if (!NextMessage(Deadline(), m)) return why = "expected the connect text, none came", false;
    const std::string text = SubstitutePort(step.body.value_or(""), port);
    if (m.raw != text) return why = "expected the connect text \"" + text + "\", got \"" + m.raw + "\"", false;
    return true;
  }

  // Reads and answers rules for `ms`; with `quiet` no message may reach the script meanwhile.
  bool DoWait(int ms, bool quiet, std::string& why) {
    const auto deadline = Clock::now() + std::chrono::milliseconds(ms);
    while (!Stopping() && Clock::now() < deadline) {
      FeedInbox();
      if (quiet && !unread.empty()) {
        return why = "expected no message, got " + std::to_string(unread.front().header.id), false;
      }
      if (!ReadMore(deadline)) break;
    }
    FeedInbox();
    if (quiet && !unread.empty()) return why = "expected no message, got " + std::to_string(unread.front().header.id), false;
    return true;
  }

  std::string FrameOf(const Step& step) {
    std::string message = MessageBytes(step.header, SubstitutePort(step.body.value_or(""), port));
    if (step.transformed && transform) {
      transform->Encode(reinterpret_cast<BYTE*>(message.data()), message.size());
    }
    std::string frame = BuildFrame(step.transformed ? '+' : '#', 0, message.data(), message.size());
    if (!step.stars) return frame;
    std::string starred;
    for (char c : frame) starred += std::string("*") + c;
    return starred + "*";
  }

  bool DoSend(const Step& step) {
    const std::string bytes = heldReply + FrameOf(step);
    heldReply.clear();
    if (!step.splitEveryByte) return WriteAll(bytes);
    for (char c : bytes) {
      if (!WriteAll(std::string(1, c))) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }

  bool DoInstall(const Step& step) {
    const std::string definition = InstallDefinition(step.data);
    const std::string message = InstallMessage(step.transformMode, step.data);
    if (step.transformMode == 0) {
      transformMode = 0;
    } else if (auto derived = CMsgTransform::Derive(reinterpret_cast<const BYTE*>(definition.data()), definition.size())) {
      transform = std::move(derived);
      transformMode = step.transformMode;
    }
    return WriteAll(BuildFrame('#', 0, message.data(), message.size()));
  }

  bool DoWaitClose(std::string& why) {
    const auto deadline = Deadline();
    do {
      FeedInbox();
    } while (ReadMore(deadline));
    if (Clock::now() >= deadline) return why = "the client did not close", false;
    ClosePeer();
    return true;
  }

  bool RunStep(const Step& step, std::string& why) {
    if (step.kind != StepKind::kAccept && peer < 0) return why = "no connection", false;
    switch (step.kind) {
      case StepKind::kAccept: return DoAccept(step) || (why = "no connection came", false);
      case StepKind::kRelay: return DoRelay(step, why);
      case StepKind::kExpect: return DoExpect(step, why);
      case StepKind::kExpectConnect: return DoExpectConnect(step, why);
      case StepKind::kExpectNone: return DoWait(step.delayMs, true, why);
      case StepKind::kSleep: return DoWait(step.delayMs, false, why);
      case StepKind::kOn: onRules.push_back(step); return true;
      case StepKind::kEvery:
        everyRules.push_back(Periodic{step, Clock::now()});
        return true;
      case StepKind::kSend: return DoSend(step) || (why = "send failed", false);
      case StepKind::kInstall: return DoInstall(step) || (why = "send failed", false);
      case StepKind::kRaw: return WriteAll(step.data) || (why = "send failed", false);
      case StepKind::kCloseMidFrame: {
        const std::string frame = FrameOf(step);
        const bool ok = WriteAll(frame.substr(0, frame.size() / 2));
        ClosePeer();
        return ok || (why = "send failed", false);
      }
      case StepKind::kClose: ClosePeer(); return true;
      case StepKind::kReset: {
        const linger abort{1, 0};
        ::setsockopt(peer, SOL_SOCKET, SO_LINGER, &abort, sizeof abort);
        ClosePeer();
        return true;
      }
      case StepKind::kWaitClose: return DoWaitClose(why);
      case StepKind::kMark:
      case StepKind::kAgain: return true;  // taken by Run
      case StepKind::kWorld: {
        if (world == nullptr) return why = "no world is loaded", false;
        worldAnswers = true;
        std::lock_guard guard(worldLock);
        world->Start(*this);
        return true;
      }
    }
    return false;
  }

  // A client that comes back: its connection is accepted, its first message read and the
  // script taken up at the mark whose stage expects that message first (the message stays for
  // the stage's expect step). A connection closed before its first message is let go. Answers
  // the index of that stage's accept step. After a player who `left` mid-stage, no connection
  // coming back within the timeout ends the script without a departure.
  std::optional<std::size_t> TakeBack(std::size_t again, bool left, std::string& why) {
    ReceivedMessage first;
    do {
      const bool accepted = DoAccept(Step{});
      if (Stopping()) return std::nullopt;
      if (!accepted) return why = left ? "" : "no connection came back", std::nullopt;
    } while (!NextMessage(Deadline(), first));
    const std::optional<std::size_t> stage = StageBeginningWith(first.header.id, again);
    if (!stage) return why = "no marked stage begins with message " + std::to_string(first.header.id), std::nullopt;
    unread.push_front(std::move(first));
    return stage;
  }

  // The accept step of the first marked stage before step `again` whose stage expects message
  // `id` first.
  std::optional<std::size_t> StageBeginningWith(WORD id, std::size_t again) const {
    for (std::size_t mark = 0; mark + 2 < again; ++mark) {
      const Step& accept = script[mark + 1];
      const Step& expect = script[mark + 2];
      if (script[mark].kind == StepKind::kMark && accept.kind == StepKind::kAccept && expect.kind == StepKind::kExpect &&
          expect.header.id == id) {
        return mark + 1;
      }
    }
    return std::nullopt;
  }

  // In a script with `again`, a message that begins a marked stage where step `at` expects
  // another one (the log-in sent again on its connection, as a player who presses Return twice
  // or logs in anew does) starts that stage over on the same connection; the message stays for
  // the stage's expect step. Answers the index of that stage's accept step.
  std::optional<std::size_t> StageStartedOver(std::size_t at) {
    const std::optional<std::size_t> again = AgainAfter(at);
    if (!again || !stray) return std::nullopt;
    const std::optional<std::size_t> stage = StageBeginningWith(*stray, *again);
    if (!stage) return std::nullopt;
    onRules.clear();
    everyRules.clear();
    worldAnswers = false;
    return stage;
  }

  // A client that sent what the step did not expect and then closes its connection is leaving:
  // a player who quits before he has answered (the greeting still open), whose client says its
  // goodbye (the bag's places) and goes. True when the connection closes within
  // kDepartureMs; what comes meanwhile is dropped.
  bool Departs() {
    const auto deadline = Clock::now() + std::chrono::milliseconds(kDepartureMs);
    while (ReadMore(deadline)) FeedInbox();
    if (!peerGone) return false;
    unread.clear();
    return true;
  }

  // The `again` step after step `from`, if the script has one.
  std::optional<std::size_t> AgainAfter(std::size_t from) const {
    for (std::size_t i = from + 1; i < script.size(); ++i) {
      if (script[i].kind == StepKind::kAgain) return i;
    }
    return std::nullopt;
  }

  void Run() {
    // In a script with `again` a player may leave wherever he likes (he quits on the server
    // list, in the world...): the next connection is taken back at its marked stage; when none
    // comes back, his closing ends the script.
    bool left = false;
    for (std::size_t i = 0; i < script.size() && !Stopping(); ++i) {
      if (script[i].kind == StepKind::kMark) continue;
      std::string why;
      if (script[i].kind == StepKind::kAgain) {
        const std::optional<std::size_t> resumed = TakeBack(i, left, why);
        if (!resumed) {
          if (!why.empty()) Error(DescribeStep(i) + why);
          break;
        }
        i = *resumed;
        left = false;
        continue;
      }
      peerGone = false;
      stray.reset();
      if (!RunStep(script[i], why)) {
        if (const std::optional<std::size_t> stage = StageStartedOver(i)) {
          i = *stage;
          continue;
        }
        const std::optional<std::size_t> again = AgainAfter(i);
        if (again && (peerGone || (stray && Departs()))) {
          left = true;
          i = *again - 1;
          continue;
        }
        Error(DescribeStep(i) + why);
        break;
      }
    }
    ClosePeer();
    std::lock_guard guard(lock);
    done = true;
    changed.notify_all();
  }
};

CTestServer::CTestServer(Script script, int port, int stepTimeoutMs) : state_(std::make_unique<State>()) {
  state_->script = std::move(script);
  state_->stepTimeoutMs = stepTimeoutMs;
  const LoopbackListener listener = ListenOnLoopback(port, 4);
  state_->listenFd = listener.fd;
  state_->port = listener.port;
}

CTestServer::~CTestServer() {
  {
    std::lock_guard guard(state_->lock);
    state_->stop = true;
  }
  if (state_->thread.joinable()) state_->thread.join();
  if (state_->listenFd >= 0) ::close(state_->listenFd);
}

void CTestServer::SetWorld(std::shared_ptr<CWorld> world) { state_->world = std::move(world); }

void CTestServer::InspectWorld(const std::function<void(const CWorld&)>& look) const {
  if (!state_->world) return;
  std::lock_guard guard(state_->worldLock);
  look(*state_->world);
}

bool CTestServer::Listening() const { return state_->listenFd >= 0; }
int CTestServer::Port() const { return state_->port; }

void CTestServer::Start() {
  if (!Listening() || state_->thread.joinable()) return;
  state_->thread = std::thread([this] { state_->Run(); });
}

bool CTestServer::WaitDone(int timeoutMs) {
  std::unique_lock guard(state_->lock);
  return state_->changed.wait_for(guard, std::chrono::milliseconds(timeoutMs), [this] { return state_->done; });
}

std::vector<std::string> CTestServer::Errors() const {
  std::lock_guard guard(state_->lock);
  return state_->errors;
}

std::vector<ReceivedMessage> CTestServer::Received() const {
  std::lock_guard guard(state_->lock);
  return state_->received;
}

std::vector<std::string> CTestServer::RelayRequests() const {
  std::lock_guard guard(state_->lock);
  return state_->relayRequests;
}

int CTestServer::Connections() const {
  std::lock_guard guard(state_->lock);
  return state_->connections;
}

}  // namespace testserver
