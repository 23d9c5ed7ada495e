// A scripted log-in from the log-in server into the world and back to the character server,
// driven through the game-control object's builders the way the log-in screens drive them,
// with the real connection, game data and a headless root window; one drain per frame.
#include "support/KitScreenFixture.h"
#include "support/ProtocolFixture.h"
#include "hud/HealthNoticeWnd.h"
#include "ui/ButtonS.h"
#include "mainwnd/MsgBoxAnswers.h"
#include "platform/Time.h"
#include "world/Character.h"
#include "world/Light.h"
#include "world/MapArray.h"
#include "world/MapCellGrid.h"
#include "world/Weather.h"

using namespace testserver;

namespace {

// Puts a relay step after the n-th accept (counted from 1).
void RelayAfterAccept(Script& script, int n) {
  int seen = 0;
  for (auto it = script.begin(); it != script.end(); ++it) {
    if (it->kind == StepKind::kAccept && ++seen == n) {
      script.insert(it + 1, Relay());
      return;
    }
  }
}

class LoginEndToEnd : public KitScreenFixture<ProtocolTest> {
 protected:
  void UseServer(Script script, bool relay) {
    StartServer(std::move(script));
    std::string ini = "ServerIP=127.0.0.1\r\nServerPort=" + std::to_string(server_->Port()) +
                      "\r\nGroupNum=1\r\nGroup0=One\r\nGroupNick0=one\r\n";
    if (relay) ini += "UseProxy=yes\r\nProxyIP=127.0.0.1\r\nProxyPort=" + std::to_string(server_->Port()) + "\r\n";
    WriteGameIni(ini);
  }
  bool WaitCommand(int id) {
    return Pump([&] { return FindCommand(id) != nullptr; });
  }
  // Log-in server to the game server's greeting.
  void LogInAndPick() {
    g_pGameControl->SEND_Login_LoginInServer();  // a non-blocking connect: done on its event
    ASSERT_GE(g_pGameControl->SEND_Login_UserPwd("user", "secret", nullptr), 0);
    ASSERT_TRUE(WaitCommand(2564)) << Errors();
    g_pGameControl->SEND_Login_ServerName("one", "One");
    ASSERT_TRUE(WaitCommand(kCmdStageSelectChar)) << Errors();  // the selection screen asks for the list
    ASSERT_TRUE(WaitCommand(2827)) << Errors();
    EXPECT_EQ(g_pClientData->m_selChar, 1);
    g_pGameControl->SEND_Selchar_SelectChar(nullptr);
    ASSERT_TRUE(WaitCommand(2824)) << Errors();
    // The game stage's bottom panel greets the game server.
    g_pGameControl->ConnectGameServer();
  }
  // The greeting's notice holds the player until it is confirmed.
  void ConfirmGreeting() {
    ASSERT_TRUE(Pump([&] { return root_->m_pHealthNoticeWnd != nullptr; })) << Errors();
    auto* notice = static_cast<CHealthNoticeWnd*>(root_->m_pHealthNoticeWnd);
    EXPECT_EQ(g_pSelfData->m_character.m_nInputHold, 1);
    screen_->ClickOn(notice->GetOkButton());
  }
  std::string Errors() const {
    std::string all;
    for (const std::string& e : server_->Errors()) all += e + "\n";
    return all;
  }
  void RunWholeLogin(bool relay) {
    Script script = LoadScript("login_enter_leave.script");
    if (relay) {
      RelayAfterAccept(script, 3);  // the game server
      RelayAfterAccept(script, 4);  // the character server again
    }
    UseServer(std::move(script), relay);
    LogInAndPick();
    ConfirmGreeting();
    ASSERT_TRUE(WaitCommand(887)) << Errors();
    EXPECT_EQ(g_pGameData->GetSessionID(), 41);
    EXPECT_EQ(g_pSelfData->m_character.m_nInputHold, 0);
    EXPECT_EQ(g_pGameControl->GetServerNumber(), 2);
    commands_.clear();
    g_pGameControl->SEND_Out_Game(0);
    EXPECT_NE(FindCommand(kCmdStageSelectChar), nullptr);  // the selection screen asks for the list again
    ASSERT_TRUE(Pump([&] { return server_->Received().size() >= 13; })) << Errors();
    g_pGameNet->Close(0);
    ASSERT_TRUE(server_->WaitDone(3000));
    EXPECT_EQ(Errors(), "");
    EXPECT_EQ(server_->RelayRequests().size(), relay ? 2u : 0u);
  }
};

TEST_F(LoginEndToEnd, FromTheLoginServerIntoTheWorldAndBack) { RunWholeLogin(false); }

// The world part continues the log-in script after the entry requests: the map, the weather,
// a crowd of characters and goods, the player's requests byte for byte with their replies, and
// the map change that empties the view again.
TEST_F(LoginEndToEnd, EntersAMapFillsItMovesThePlayerAndEmptiesIt) {
  Script script = LoadScript("login_enter_leave.script");
  for (std::size_t i = 0; i < script.size(); ++i) {
    if (script[i].kind == StepKind::kExpect && script[i].header.id == 1033) {
      script.resize(i + 1);
      break;
    }
  }
  const Script world = LoadScript("world_fill_and_move.script");
  script.insert(script.end(), world.begin(), world.end());
  CMapCellGrid grid;
  CWeather weather;
  CLight light;
  g_pMapCellGrid = &grid;
  g_pWeather = &weather;
  g_pLight = &light;
  g_pClientData->m_charInfo.rows[1].value[4] = 15;
  g_pClientData->m_charInfo.rows[2].value[4] = 9;
  UseServer(std::move(script), false);
  LogInAndPick();
  ConfirmGreeting();
  CMapArray& registry = g_pClientData->m_mapArray;
  CCharacter& self = g_pSelfData->m_character;
  ASSERT_TRUE(WaitCommand(4392)) << Errors();
  EXPECT_EQ(self.m_record.id, 4242u);
  EXPECT_EQ(std::string(grid.GetMapName()), "1");
  EXPECT_EQ(g_pGameData->GetMapName(), "1");
  EXPECT_EQ(weather.GetType(), 11);
  EXPECT_EQ(light.m_dwAmbient, 0xFFF7D4BBu);
  std::vector<DWORD> ids;
  for (const auto& [id, node] : registry.GetCharacters()) ids.push_back(id);
  EXPECT_EQ(ids, (std::vector<DWORD>{502, 503}));
  EXPECT_EQ(registry.GetCharacter(502)->m_record.level, 44);
  EXPECT_EQ(registry.GetCharacter(502)->m_pQueueHead->targetX, 106) << "pushed by 501's step";
  ASSERT_NE(registry.GetCharacter(503)->m_pQueueHead, nullptr);
  EXPECT_NE(registry.GetCharacter(503)->m_pQueueHead->hitChain, nullptr);
  EXPECT_EQ(registry.GetGood(801), nullptr);
  ASSERT_NE(registry.GetGood(802), nullptr);
  EXPECT_EQ(registry.GetGood(802)->m_nTileX, 104);

  // Each request on the replaceable clock, then its reply.
  std::uint64_t now = 500000;
  const auto request = [&](const std::function<void()>& send, DWORD wait, int kind) {
    platform::SetTickSource([&] { return now; });
    send();
    EXPECT_EQ(self.m_dwRequestDue, now + wait);
    EXPECT_EQ(self.m_nRequestKind, kind);
    platform::SetTickSource(nullptr);
    EXPECT_TRUE(Pump([&] { return self.m_nWaiting == 0; })) << Errors();
    now += 1000;
  };
  request([] { g_pGameControl->SEND_Player_Walk(101, 100); }, 590, 1);
  EXPECT_EQ(self.GetMoveMode(), 1);
  request([] { g_pGameControl->SEND_Player_Run(102, 100); }, 350, 2);
  EXPECT_EQ(self.GetMoveMode(), 0) << "refused";
  EXPECT_EQ(self.GetTileX(), 100);
  request([] { g_pGameControl->SEND_Player_Attack(2, 502, 0, 0); }, 1200, 3);
  request([] { g_pGameControl->SEND_Player_Attack_Magic(502, 105, 105, 36); }, 880, 4);
  ASSERT_TRUE(Pump([&] { return registry.GetCharacters().empty(); })) << Errors();
  EXPECT_TRUE(registry.GetGoods().empty());
  g_pGameControl->SEND_Out_Game(0);
  g_pGameControl->SEND_Selchar_SelectCharServer();
  ASSERT_TRUE(Pump([&] { return server_->Received().size() >= 16; })) << Errors();
  g_pGameNet->Close(0);
  ASSERT_TRUE(server_->WaitDone(3000));
  EXPECT_EQ(Errors(), "");
  g_pMapCellGrid = nullptr;
  g_pWeather = nullptr;
  g_pLight = nullptr;
}

TEST_F(LoginEndToEnd, GameServerAndTheReturnThroughTheRelay) { RunWholeLogin(true); }

// Each way a session breaks ends at its alert, whose answer returns to the log-in stage.
TEST_F(LoginEndToEnd, BreaksEndAtTheirAlertAndTheLogoutAnswer) {
  struct Case {
    const char* name;
    Script tail;  // after the game server's connect text
    const char* text;
  };
  const Case cases[] = {
      {"kick-out", {Send(528)}, " 与服务器的连接被强行中断！\n连接时间可能超过限制，\n或者用户请求重新连接。"},
      {"version", {Send(65501)}, nullptr},
      {"loss", {Close()}, "连接服务器失败！"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Script script = LoadScript("login_enter_leave.script");
    for (std::size_t i = 0; i < script.size(); ++i) {
      if (script[i].kind == StepKind::kExpectConnect) {
        script.resize(i + 1);
        break;
      }
    }
    script.insert(script.end(), c.tail.begin(), c.tail.end());
    script.push_back(SleepFor(200));
    UseServer(std::move(script), false);
    commands_.clear();
    TakeBoxes();
    LogInAndPick();
    TakeBoxes();  // the redirect's paid-time notice
    std::vector<tagMsgBoxInfo> boxes;
    ASSERT_TRUE(Pump([&] {
      for (const tagMsgBoxInfo& box : TakeBoxes()) boxes.push_back(box);
      return !boxes.empty();
    })) << Errors();
    // The server's closing may follow with the connection-error alert: the break's own comes
    // first.
    EXPECT_EQ(boxes.front().nOkCmd, protocol::kAnswerLogout);
    if (c.text != nullptr) {
      EXPECT_EQ(boxes.front().strText, c.text);
    }
    BoxAnswer logout;
    logout.id = protocol::kAnswerLogout;
    ASSERT_NE(root_->m_pGameWnd, nullptr);
    RunBoxAnswer(*root_, BoxAnswerKind::kQueued, logout);
    EXPECT_EQ(root_->GetStage(), kCmdStageLogin);
    // The world view was open: the answer asks the server to end the stay (the out-game
    // request) instead of closing the connection itself, and the view is gone.
    EXPECT_EQ(root_->m_pGameWnd, nullptr);
    server_->WaitDone(3000);
  }
}

TEST_F(LoginEndToEnd, AFullServerEndsAtItsAlert) {
  UseServer({Accept(), Expect(209), Send(722), SleepFor(200)}, false);
  g_pGameControl->SEND_Login_LoginInServer();
  g_pGameControl->SEND_Login_UserPwd("user", "secret", nullptr);
  std::vector<std::string> texts;
  ASSERT_TRUE(Pump([&] {
    for (const std::string& text : TakeAlertTexts()) texts.push_back(text);
    return !texts.empty();
  }));
  EXPECT_EQ(texts[0], "服务器人数已满，请稍后再试！");
  EXPECT_EQ(g_pGameNet->Connection(0)->socket, 0u);
}

}  // namespace
