// The world a message handler runs in: a scratch installation with its game.ini, the shared
// scratch text buffer, the game-data object and both data blocks with the own character's id,
// the game-control object, the connection object on a hidden notification window, and a
// headless root window whose commands are recorded. Message boxes stay queued, so that a test
// reads the alerts the handlers asked for.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "Script.h"
#include "TestServer.h"
#include "gamedata/DataBlocks.h"
#include "gamedata/GameData.h"
#include "mainwnd/MainWnd.h"
#include "mainwnd/MsgBoxMgr.h"
#include "net/GameControl.h"
#include "net/GameNet.h"
#include "protocol/LoginProtocol.h"
#include "protocol/ProtocolServices.h"
#include "support/NetTestSupport.h"
#include "support/RequestRecorder.h"
#include "support/TempDir.h"
#include "world/Character.h"

struct RootCommandSeen {
  int id;
  WPARAM word;
  LPARAM lParam;
  std::string text;  // the long as a text, for the commands that carry one
};

class ProtocolTest : public ::testing::Test {
 protected:
  // The own character's id while a test does not give it another.
  static constexpr DWORD kSelfId = 7000;

  void SetUp() override;
  void TearDown() override;

  static CCharacter& Self() { return g_pSelfData->m_character; }
  // The root enters the game stage; the test fails unless the stage took and its world view opened.
  void EnterGameStage();

  // game.ini's [Config] section (written before anything reads it).
  void WriteGameIni(const std::string& lines);
  // A message: the header fields and the body.
  static std::string Message(WORD id, const std::string& body = {}, std::int32_t value = 0, WORD p1 = 0, WORD p2 = 0,
                             WORD p3 = 0);
  void Handle(const std::string& message);
  // The queued alerts' texts, oldest first; they are taken out of the queue.
  std::vector<tagMsgBoxInfo> TakeBoxes();
  std::vector<std::string> TakeAlertTexts();
  std::vector<int> CommandIds() const;
  const RootCommandSeen* FindCommand(int id) const;

  // Runs a script on the test server and points connection 0 at it (not yet connected); the
  // world, if given, answers after the script's `world` step.
  testserver::CTestServer& StartServer(testserver::Script script, std::shared_ptr<testserver::CWorld> world = nullptr);
  // The game stage as account "acc", character "Hero" and ticket 12, connecting to a server
  // that plays the script.
  void ConnectInGame(testserver::Script script);
  // Closes the connection; the script must have run to its end in the time, without departing.
  void FinishConversation(int waitMs = 5000);
  // Pumps window messages (socket events) and drains the message queue once per pass until
  // `done` or the time is up.
  bool Pump(const std::function<bool()>& done, DWORD timeoutMs = 30000);
  // Connects to a server that records everything, lets `send` build requests, and answers
  // what arrived once `count` messages did (or the time is up).
  std::vector<testserver::ReceivedMessage> Capture(const std::function<void()>& send, std::size_t count);
  // From here every request the client sends (header and body) goes to requests_: connection 0
  // is put on a recording link, away from any server it was pointed at.
  void RecordRequests();
  // Each request as it is recorded, for a fixture that follows some of them as calls.
  virtual void OnRequestRecorded(const MsgHeader& header, const std::string& body) { (void)header, (void)body; }
  // The test server's errors, one a line.
  std::string ServerErrors() const;
  // A recorded slot call as "name(arg,arg...)".
  template <typename... Args>
  static std::string CallText(const char* name, Args... args) {
    std::ostringstream text;
    text << name << "(";
    int i = 0;
    ((text << (i++ ? "," : "") << args), ...);
    text << ")";
    return text.str();
  }
  // Pumps until `done`, then lets the own helper's 500 ms between two holds of a good pass.
  bool PumpPastHold(const std::function<bool()>& done);
  // The first top-level window of a class under the root, or null.
  template <typename Window>
  Window* Find() const {
    for (CControl* child = root_->m_pFirstChild; child != nullptr; child = child->m_pNext)
      if (auto* window = dynamic_cast<Window*>(child)) return window;
    return nullptr;
  }
  // Pumps, drawing the root each pass, until a window of the class is open; null after the time.
  template <typename Window>
  Window* WaitFor() {
    Window* found = nullptr;
    EXPECT_TRUE(Pump([&] {
      root_->Draw();
      found = Find<Window>();
      return found != nullptr;
    })) << ServerErrors();
    return found;
  }

  TempInstall install_;
  std::unique_ptr<nettest::CNotifyWindow> notify_;
  // The connection object (g_pGameNet), which can record connection 0.
  netrec::CRecordingNet* net_ = nullptr;
  std::unique_ptr<CMainWnd> root_;
  std::unique_ptr<testserver::CTestServer> server_;
  std::vector<RootCommandSeen> commands_;
  netrec::RecordedList<std::string> requests_;
  // The services that the link files installed at start-up: a test's own replacements go when it ends.
  ProtocolServices installedServices_;
};

// A script of tools/testserver/scripts, parsed (an empty script, with a test failure, when it
// does not parse).
testserver::Script LoadScript(const char* name);

// Texts as they arrive in a message: the body of a text, with its GBK bytes.
inline std::string Gbk(const char* text) { return text; }
