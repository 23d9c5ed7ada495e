/*
 * Builds and takes down the globals that message handlers work on, and gives tests two ways to
 * drive them. Handle passes a message straight to the game control, while StartServer, Connect and
 * Pump bring it over a loopback socket whose events reach the net object through the hidden
 * window. What the handlers do is read back from the recorded root commands, the queued boxes, or
 * the requests that the server or the recording link received.
 */
#include "support/ProtocolFixture.h"

#include <fstream>
#include <sstream>

#include "core/ScratchText.h"
#include "gamedata/StaticData.h"
#include "platform/Time.h"
#include "support/CharacterData.h"
#include "support/QueuedBoxes.h"
#include "support/TestPaths.h"

namespace {

// Commands whose long is a text (for some, only with the operation that carries one).
bool CarriesText(int id, WPARAM word) {
  // For other pairs the long may be a plain number, and reading it as a text would follow a bad
  // pointer: 4423 counts with word 8 but not with 7, 911 from word 3 up.
  return id == 2564 || id == 2585 || (id == 911 && word >= 3) ||
         (id == 4423 && word == 8) || (id == 1297 && word == 1);
}

}  // namespace

void ProtocolTest::SetUp() {
  // A copy, taken before a test can replace a service; TearDown writes it back last.
  installedServices_ = GetProtocolServices();
  WriteGameIni("");
  AllocScratchText();
  g_pGameData = new CGameData;
  g_pSelfData = new CSelfData;
  Self().m_record.id = kSelfId;
  g_pClientData = new CClientData;
  g_pGameControl = new CGameControl;
  notify_ = std::make_unique<nettest::CNotifyWindow>();
  net_ = new netrec::CRecordingNet(notify_->Handle());
  g_pGameNet = net_;
  notify_->handler = [](WPARAM socket, LPARAM event) {
    if (g_pGameNet != nullptr) g_pGameNet->OnCommand(socket, event);
  };
  root_ = std::make_unique<CMainWnd>();
  ASSERT_TRUE(root_->Create());
  g_MsgBoxMgr.SetRootCommand(nullptr);
  // The handlers' own commands, not those the root's handling of them sends on, nor those its
  // children send while it goes.
  root_->SetCommandObserver([this](int id, WPARAM word, LPARAM lParam) {
    // reset() empties root_ before it destroys the window, so commands sent during the destruction
    // stop here.
    if (!root_ || root_->CommandDepth() != 0) return;
    RootCommandSeen seen{id, word, lParam, {}};
    if (CarriesText(id, word) && lParam != 0) seen.text = reinterpret_cast<const char*>(lParam);
    commands_.push_back(seen);
  });
  protocol::ResetCodeImageFailures();
}

void ProtocolTest::TearDown() {
  if (server_) server_->WaitDone(100);
  root_.reset();
  // The manager is global, so boxes left in its queue would show up in the next test.
  g_MsgBoxMgr.Clear();
  delete net_;
  net_ = nullptr;
  g_pGameNet = nullptr;
  notify_.reset();
  server_.reset();
  delete g_pGameControl;
  g_pGameControl = nullptr;
  FreeCharacterData();
  delete g_pGameData;
  g_pGameData = nullptr;
  FreeScratchText();
  GetProtocolServices() = installedServices_;
}

void ProtocolTest::WriteGameIni(const std::string& lines) {
  install_.Write("data/game.ini", "[Config]\r\n" + lines);
}

std::string ProtocolTest::Message(WORD id, const std::string& body, std::int32_t value, WORD p1, WORD p2, WORD p3) {
  return testserver::MessageBytes(MsgHeader{value, id, p1, p2, p3}, body);
}

void ProtocolTest::Handle(const std::string& message) {
  g_pGameControl->GCL_DoMsg(message.data(), static_cast<int>(message.size()));
}

std::vector<tagMsgBoxInfo> ProtocolTest::TakeBoxes() {
  return TakeQueuedBoxes();
}

std::vector<std::string> ProtocolTest::TakeAlertTexts() {
  std::vector<std::string> texts;
  for (const tagMsgBoxInfo& box : TakeBoxes()) texts.push_back(box.strText);
  return texts;
}

std::vector<int> ProtocolTest::CommandIds() const {
  std::vector<int> ids;
  for (const RootCommandSeen& seen : commands_) ids.push_back(seen.id);
  return ids;
}

// Gives the earliest match. The pointer goes into commands_, so it holds only until another
// command is recorded.
const RootCommandSeen* ProtocolTest::FindCommand(int id) const {
  for (const RootCommandSeen& seen : commands_) {
    if (seen.id == id) return &seen;
  }
  return nullptr;
}

testserver::CTestServer& ProtocolTest::StartServer(testserver::Script script, std::shared_ptr<testserver::CWorld> world) {
  server_ = std::make_unique<testserver::CTestServer>(std::move(script));
  EXPECT_TRUE(server_->Listening());
  server_->SetWorld(std::move(world));
  server_->Start();
  g_pGameNet->SetServer(0, "127.0.0.1", server_->Port());
  return *server_;
}

// The log-in data must be set before the game stage is entered, because entering it sends the
// connect text.
void ProtocolTest::ConnectInGame(testserver::Script script) {
  g_pGameData->SetAccountName("acc");
  g_pGameData->SetCharName("Hero");
  g_pGameData->SetLoginTicket(12);
  StartServer(std::move(script));
  EnterGameStage();
  g_pGameNet->Connect(0, false);
}

void ProtocolTest::EnterGameStage() {
  root_->Msg(kCmdStageInGame, 0, 0);
  EXPECT_EQ(root_->GetStage(), kCmdStageInGame);
  EXPECT_NE(root_->m_pGameWnd, nullptr) << "the game stage opened no world view";
}

// The close comes first so that a script waiting for it can run to its end.
void ProtocolTest::FinishConversation(int waitMs) {
  g_pGameNet->Close(0);
  ASSERT_TRUE(server_->WaitDone(waitMs));
  EXPECT_TRUE(server_->Errors().empty()) << ServerErrors();
}

// The queue is drained before `done` is asked in each pass, so `done` sees what the messages just
// handled have changed.
bool ProtocolTest::Pump(const std::function<bool()>& done, DWORD timeoutMs) {
  return nettest::PumpUntil(done, timeoutMs, [] {
    if (g_pGameControl != nullptr) g_pGameControl->DispatchQueuedMsgs();
  });
}

std::vector<testserver::ReceivedMessage> ProtocolTest::Capture(const std::function<void()>& send, std::size_t count) {
  StartServer({testserver::Accept(), testserver::WaitClose()});
  g_pGameNet->Connect(0, false);
  send();
  // More than `count` messages may come back, and after a timeout fewer, with the test marked as
  // failed.
  EXPECT_TRUE(Pump([&] { return server_->Received().size() >= count; }));
  g_pGameNet->Close(0);
  server_->WaitDone(2000);
  return server_->Received();
}

void ProtocolTest::RecordRequests() {
  net_->Record([this](const MsgHeader& header, const void* body, std::size_t length) {
    const std::string text(static_cast<const char*>(body), length);
    // The raw header stands before the body, so a reader finds the id at byte 4 and the body at
    // byte 12. The hook runs after the request has been stored.
    requests_.push_back(std::string(reinterpret_cast<const char*>(&header), sizeof header) + text);
    OnRequestRecorded(header, text);
  });
}

std::string ProtocolTest::ServerErrors() const {
  std::string all;
  if (server_)
    for (const std::string& e : server_->Errors()) all += e + "\n";
  return all;
}

bool ProtocolTest::PumpPastHold(const std::function<bool()>& done) {
  const bool reached = Pump(done);
  const DWORD start = GetTickCount();
  // Unsigned subtraction survives the tick counter's wrap: from 0xFFFFFF00 to 0x109 gives 521,
  // which ends the wait. This pump's own answer is ignored; the caller learns only whether `done`
  // was reached.
  Pump([&] { return GetTickCount() - start > 520; }, 2000);
  return reached;
}

testserver::Script LoadScript(const char* name) {
  std::ifstream file(testpaths::SourceDir() / "tools/testserver/scripts" / name);
  std::stringstream text;
  text << file.rdbuf();
  std::string error;
  auto script = testserver::ParseScript(text.str(), &error);
  // This check does not stop the test, so the caller goes on with the empty script.
  EXPECT_TRUE(script.has_value()) << error;
  return script.value_or(testserver::Script{});
}
