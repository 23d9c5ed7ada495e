#include "net/GameNet.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestServer.h"
#include "mainwnd/MsgBoxMgr.h"
#include "net/GameControl.h"
#include "net/ProtocolValues.h"
#include "net/Relay.h"
#include "support/NetTestSupport.h"

using namespace testserver;

namespace {

struct Got {
  WORD id;
  std::int32_t value;
  std::string body;
};

// Ids of server messages that the game accepts and ignores, so that the drain changes nothing.
constexpr WORD kFirst = 6;
constexpr WORD kSecond = 7;
constexpr WORD kThird = 21;

// The connection object, with every message it hands to the game-control queue noted.
class CWatchedNet : public CGameNet {
 public:
  using CGameNet::CGameNet;
  void AddMsg(const char* message, int length) override {
    const MsgHeader h = ReadMsgHeader(message);
    got.push_back({h.id, h.value, std::string(message + 12, static_cast<std::size_t>(length) - 12)});
    CGameNet::AddMsg(message, length);
  }
  std::vector<Got> got;
};

class GameNetTest : public ::testing::Test {
 protected:
  GameNetTest() : net(1, window.Handle(), nettest::kSocketMessage, CNet::kGameEventMask) {
    g_pGameControl = &control;
    g_pGameNet = &net;
    window.handler = [this](WPARAM socket, LPARAM eventWord) { net.OnCommand(socket, eventWord); };
  }
  ~GameNetTest() override {
    g_pGameNet = nullptr;
    g_pGameControl = nullptr;
    g_MsgBoxMgr.Clear();  // the connection errors' alerts
  }

  // Pumps like the frame loop: socket messages, then the queue drain.
  bool Pump(const std::function<bool()>& done, DWORD timeoutMs = 20000) {
    return nettest::PumpUntil(done, timeoutMs, [this] { control.DispatchQueuedMsgs(); });
  }
  void PumpFor(DWORD ms) { nettest::PumpFor(ms, [this] { control.DispatchQueuedMsgs(); }); }

  int Request(WORD id, const std::string& body, std::int32_t value = 0) {
    return control.SendRequest(MsgHeader{value, id, 0, 0, 0}, body.data(), body.size());
  }

  int Count(WORD id) const {
    int n = 0;
    for (const Got& g : got) n += g.id == id ? 1 : 0;
    return n;
  }

  std::vector<WORD> Ids() const {
    std::vector<WORD> ids;
    for (const Got& g : got) ids.push_back(g.id);
    return ids;
  }

  static void ExpectClean(CTestServer& server) {
    EXPECT_TRUE(server.WaitDone(5000));
    for (const std::string& e : server.Errors()) ADD_FAILURE() << "server: " << e;
  }

  nettest::CNotifyWindow window;
  CGameControl control;
  CWatchedNet net;
  std::vector<Got>& got = net.got;
};

constexpr WORD kConnectError = netproto::kMsgConnectError;

TEST_F(GameNetTest, ExchangesFramedMessagesOnceAndInOrder) {
  const std::string big(20000, 'b');
  Step split = Send(kSecond, "byte by byte");
  split.splitEveryByte = true;
  Step starred = Send(kFirst, big, 7);
  starred.stars = true;
  CTestServer server({Accept(), Expect(209, "user/pw"), Send(kThird, "welcome"), split, starred, Expect(214, ""), Close()});
  server.Start();
  net.SetServer(0, "127.0.0.1", server.Port());
  EXPECT_EQ(Request(209, "user/pw"), 0);  // waits in the pending area until the connect event
  net.Connect(0, false);
  ASSERT_TRUE(Pump([&] { return got.size() == 3; }));
  EXPECT_GT(Request(214, ""), 0);
  ASSERT_TRUE(Pump([&] { return Count(kConnectError) == 1; }));
  PumpFor(30);
  EXPECT_EQ(Ids(), (std::vector<WORD>{kThird, kSecond, kFirst, kConnectError}));
  EXPECT_EQ(got[0].body, "welcome");
  EXPECT_EQ(got[1].body, "byte by byte");
  EXPECT_EQ(got[2].body, big);
  EXPECT_EQ(got[2].value, 7);
  EXPECT_GT(net.receivedTotal, 20000u);
  EXPECT_GT(net.sentTotal, 0u);
  ExpectClean(server);
}

TEST_F(GameNetTest, SequenceCharactersRunFromOneToNineAndAround) {
  Script script{Accept()};
  for (int i = 0; i < 10; ++i) script.push_back(Expect(300));
  CTestServer server(script);
  server.Start();
  net.SetServer(0, "127.0.0.1", server.Port());
  net.Connect(0, false);
  ASSERT_TRUE(Pump([&] { return net.Connection(0)->connected != 0; }));
  for (int i = 0; i < 10; ++i) Request(300, "");
  ExpectClean(server);
  const auto received = server.Received();
  ASSERT_EQ(received.size(), 10u);
  for (std::size_t i = 1; i < received.size(); ++i) {
    const char previous = received[i - 1].sequence;
    EXPECT_EQ(received[i].sequence, previous == '9' ? '1' : previous + 1);
  }
}

TEST_F(GameNetTest, ConnectionEndedMidFrameLosesNoWholeMessageAndLeavesNoRestBehind) {
  CTestServer server({Accept(), Send(kFirst, "whole"), CloseMidFrame(kSecond, "cut short"), Accept(), Expect(209, "again"),
                      Send(kThird, "second server"), WaitClose()});
  server.Start();
  net.SetServer(0, "127.0.0.1", server.Port());
  net.Connect(0, false);
  ASSERT_TRUE(Pump([&] { return Count(kConnectError) == 1; }));
  net.Close(0);
  net.Connect(0, false);
  Request(209, "again");
  ASSERT_TRUE(Pump([&] { return Count(kThird) == 1; }));
  net.Close(0);  // a close the client starts is not reported
  PumpFor(50);
  EXPECT_EQ(Ids(), (std::vector<WORD>{kFirst, kConnectError, kThird}));
  EXPECT_EQ(got[2].body, "second server");
  ExpectClean(server);
}

// A player who leaves the world comes back as often as he likes, to the log-in server or
// straight to the character server: each returning connection is taken up by the marked stage
// that expects what it sends first.
TEST_F(GameNetTest, AReturningClientIsTakenUpByTheMarkedStageOfItsFirstMessage) {
  CTestServer server({Mark(), Accept(), Expect(209, "log in"), Send(kFirst, "groups"), WaitClose(), Mark(), Accept(),
                      Expect(100, "characters"), Send(kThird, "list"), WaitClose(), Again()});
  server.Start();
  net.SetServer(0, "127.0.0.1", server.Port());
  const auto visit = [&](WORD request, const char* body, WORD answer, int times) {
    Request(request, body);
    net.Connect(0, false);
    ASSERT_TRUE(Pump([&] { return Count(answer) == times; }));
    net.Close(0);
  };
  visit(209, "log in", kFirst, 1);
  visit(100, "characters", kThird, 1);
  // A connection that comes back and closes before it sends anything is let go.
  net.Connect(0, false);
  ASSERT_TRUE(Pump([&] { return net.Connection(0)->connected != 0; }));
  net.Close(0);
  visit(100, "characters", kThird, 2);
  visit(209, "log in", kFirst, 2);
  visit(100, "characters", kThird, 3);
  EXPECT_EQ(Count(kConnectError), 0);
  EXPECT_EQ(server.Received().size(), 5u);
  for (const std::string& e : server.Errors()) ADD_FAILURE() << "server: " << e;
}

// A player may leave in the middle of any stage, on his first way through too (he quits on the
// server list): the next connection is taken up by the marked stage of its first message, and
// once none comes back the script ends without a departure. Without `again` a connection
// closed where the script expects more is an error.
TEST_F(GameNetTest, AClientThatLeavesMidStageIsTakenBackWhereAScriptHasAgain) {
  constexpr int kStepMs = 1500;
  const Script script{Mark(),   Accept(), Expect(209, "log in"), Send(kFirst, "groups"), Expect(210, "group"),
                      WaitClose(), Mark(), Accept(), Expect(100, "characters"), Send(kThird, "list"),
                      Expect(103, "chosen"), WaitClose(), Again()};
  CTestServer server(script, 0, kStepMs);
  server.Start();
  net.SetServer(0, "127.0.0.1", server.Port());
  const auto leaveAfter = [&](WORD request, const char* body, WORD answer, int times) {
    Request(request, body);
    net.Connect(0, false);
    ASSERT_TRUE(Pump([&] { return Count(answer) == times; }));
    net.Close(0);
  };
  leaveAfter(209, "log in", kFirst, 1);  // quits on the server list
  leaveAfter(209, "log in", kFirst, 2);
  leaveAfter(100, "characters", kThird, 1);  // quits on the character screen
  leaveAfter(100, "characters", kThird, 2);
  ASSERT_TRUE(server.WaitDone(3 * kStepMs));
  EXPECT_TRUE(server.Errors().empty()) << server.Errors().front();

  CTestServer once({Mark(), Accept(), Expect(100, "characters"), Send(kThird, "list"), Expect(103, "chosen"), WaitClose()});
  once.Start();
  net.SetServer(0, "127.0.0.1", once.Port());
  leaveAfter(100, "characters", kThird, 3);
  ASSERT_TRUE(Pump([&] { return !once.Errors().empty(); }));
  EXPECT_NE(once.Errors().front().find("expected message 103"), std::string::npos) << once.Errors().front();
}

// A player who quits before he has answered what the stage expects (the greeting still open)
// sends his goodbye and closes: in a script with `again` that is a departure, and his next log-in
// is taken up as any other. A message that does not end in a close stays an error.
TEST_F(GameNetTest, AClientThatSaysGoodbyeInsteadOfTheExpectedAnswerHasLeft) {
  constexpr WORD kGoodbye = 69;
  CTestServer server({Mark(), Accept(), Expect(100, "characters"), Send(kThird, "greeting"), Expect(103, "answer"),
                      WaitClose(), Again()});
  server.Start();
  net.SetServer(0, "127.0.0.1", server.Port());
  for (int visit = 1; visit <= 2; ++visit) {
    Request(100, "characters");
    net.Connect(0, false);
    ASSERT_TRUE(Pump([&] { return Count(kThird) == visit; }));
    Request(kGoodbye, "bag places");
    ASSERT_TRUE(Pump([&] { return server.Received().size() == 2u * visit; }));
    net.Close(0);
  }
  for (const std::string& e : server.Errors()) ADD_FAILURE() << "server: " << e;

  Request(100, "characters");
  net.Connect(0, false);
  ASSERT_TRUE(Pump([&] { return Count(kThird) == 3; }));
  Request(kGoodbye, "bag places");
  ASSERT_TRUE(Pump([&] { return !server.Errors().empty(); }, 10000));
  EXPECT_NE(server.Errors().front().find("expected message 103, got 69"), std::string::npos) << server.Errors().front();
  net.Close(0);
}

// A returning connection whose first message no marked stage expects is an error of the script.
TEST_F(GameNetTest, AReturningClientNoStageExpectsIsReported) {
  CTestServer server({Mark(), Accept(), Expect(100, "characters"), WaitClose(), Again()});
  server.Start();
  net.SetServer(0, "127.0.0.1", server.Port());
  Request(100, "characters");
  net.Connect(0, false);
  ASSERT_TRUE(Pump([&] { return server.Received().size() == 1; }));
  net.Close(0);
  Request(209, "log in");
  net.Connect(0, false);
  ASSERT_TRUE(Pump([&] { return !server.Errors().empty(); }));
  const std::vector<std::string> errors = server.Errors();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("no marked stage begins with message 209"), std::string::npos) << errors[0];
  net.Close(0);
}

// A script with `again` takes every log-in from its first stage: sent twice on one connection
// (Return pressed twice) it starts the stage over there, and a client started anew after the
// first one's connections closed logs in and chooses again in the same server run.
TEST_F(GameNetTest, EveryLogInOfAScriptWithAgainIsTakenFromItsFirstStage) {
  CTestServer server({Mark(), Accept(), Expect(209, "log in"), Send(kFirst, "groups"), Expect(210, "group"),
                      Send(kSecond, "to characters"), WaitClose(), Mark(), Accept(), Expect(100, "characters"),
                      Send(kThird, "list"), Expect(103, "chosen"), WaitClose(), Again()});
  server.Start();
  net.SetServer(0, "127.0.0.1", server.Port());
  const auto logInAndChoose = [&](int times) {
    Request(209, "log in");
    net.Connect(0, false);
    ASSERT_TRUE(Pump([&] { return Count(kFirst) == 2 * times - 1; }));
    Request(209, "log in");
    ASSERT_TRUE(Pump([&] { return Count(kFirst) == 2 * times; }));
    Request(210, "group");
    ASSERT_TRUE(Pump([&] { return Count(kSecond) == times; }));
    net.Close(0);
    Request(100, "characters");
    net.Connect(0, false);
    ASSERT_TRUE(Pump([&] { return Count(kThird) == times; }));
    Request(103, "chosen");
    ASSERT_TRUE(Pump([&] { return server.Received().size() == 5u * times; }));
    net.Close(0);
  };
  logInAndChoose(1);
  logInAndChoose(2);
  EXPECT_EQ(Count(kConnectError), 0);
  for (const std::string& e : server.Errors()) ADD_FAILURE() << "server: " << e;
}

TEST_F(GameNetTest, RequestsMadeForAClosedConnectionNeverReachTheNextServer) {
  CTestServer server({Accept(), Expect(210, "group"), WaitClose()});
  server.Start();
  net.SetServer(0, "127.0.0.1", server.Port());
  Request(209, "user/secret");
  net.Close(0);
  Request(210, "group");
  net.Connect(0, false);
  ASSERT_TRUE(Pump([&] { return server.Received().size() == 1; }));
  net.Close(0);
  ExpectClean(server);
  for (const auto& m : server.Received()) EXPECT_NE(m.header.id, 209);
}

// Requests made before the connection is up wait in its 10,240-byte pending area and go out in
// order on connect; one that no longer fits is dropped whole, and a smaller one after it still
// waits.
TEST_F(GameNetTest, APendingRequestThatNoLongerFitsIsDroppedWholeAndTheOthersGoOutOnConnect) {
  const std::string first(6000, 'a'), second(6000, 'b');
  CTestServer server({Accept(), Expect(209, first), Expect(211, "tail"), WaitClose()});
  server.Start();
  net.SetServer(0, "127.0.0.1", server.Port());
  EXPECT_EQ(Request(209, first), 0);
  EXPECT_EQ(Request(210, second), 0);
  EXPECT_EQ(Request(211, "tail"), 0);
  EXPECT_LE(net.Connection(0)->pendingLength, NetConnection::kPendingSize);
  net.Connect(0, false);
  ASSERT_TRUE(Pump([&] { return server.Received().size() == 2; }));
  EXPECT_EQ(net.Connection(0)->pendingLength, 0u);
  net.Close(0);
  ExpectClean(server);
  for (const auto& m : server.Received()) EXPECT_NE(m.header.id, 210);
}

TEST_F(GameNetTest, ResetIsReportedOnceAndAClientCloseNever) {
  CTestServer server({Accept(), Reset(), Accept(), WaitClose()});
  server.Start();
  net.SetServer(0, "127.0.0.1", server.Port());
  net.Connect(0, false);
  ASSERT_TRUE(Pump([&] { return Count(kConnectError) == 1; }));
  net.Connect(0, false);
  ASSERT_TRUE(Pump([&] { return net.Connection(0)->connected != 0; }));
  net.Close(0);
  ExpectClean(server);
  PumpFor(50);
  EXPECT_EQ(Count(kConnectError), 1);
}

TEST_F(GameNetTest, RefusedConnectIsReportedOnceAndForeignSocketsAreIgnored) {
  int port = 0;
  {
    CTestServer probe({});
    port = probe.Port();
  }
  net.SetServer(0, "127.0.0.1", port);
  net.Connect(0, false);
  ASSERT_TRUE(Pump([&] { return Count(kConnectError) == 1; }));
  EXPECT_EQ(net.Connection(0)->connected, 0);
  const SOCKET foreign = net.Connection(0)->socket + 1000;
  for (WORD event : {WORD{FD_READ}, WORD{FD_CONNECT}, WORD{FD_CLOSE}}) {
    net.OnCommand(foreign, WSAMAKESELECTREPLY(event, 0));
    net.OnCommand(foreign, WSAMAKESELECTREPLY(event, WSAECONNRESET));
  }
  PumpFor(30);
  EXPECT_EQ(Count(kConnectError), 1);
}

TEST_F(GameNetTest, DelayedAcceptStillDeliversTheWaitingRequestOnce) {
  CTestServer server({Accept(300), Expect(209, "late"), WaitClose()});
  server.Start();
  net.SetServer(0, "127.0.0.1", server.Port());
  Request(209, "late");
  net.Connect(0, false);
  ASSERT_TRUE(Pump([&] { return server.Received().size() == 1; }));
  net.Close(0);
  ExpectClean(server);
  EXPECT_EQ(server.Received().size(), 1u);
}

TEST_F(GameNetTest, RelayRepliesWithFramesInTheSameReadAndSendsWhatWaited) {
  CTestServer server({Accept(), Relay(1, 0, true), Send(kThird, "through the relay"), Expect(209, "queued"), WaitClose()});
  server.Start();
  net.SetProxy("127.0.0.1", server.Port());
  net.SetServer(0, "127.0.0.1", 7000);
  Request(209, "queued");
  net.Connect(0, true);
  ASSERT_TRUE(Pump([&] { return Count(kThird) == 1; }));
  ASSERT_TRUE(Pump([&] { return server.Received().size() == 1; }));
  net.Close(0);
  ExpectClean(server);
  EXPECT_EQ(got[0].body, "through the relay");
  const auto requests = server.RelayRequests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].substr(9, 7), std::string("\x7F\x00\x00\x01\x1B\x58\x00", 7));
}

TEST_F(GameNetTest, RelayWithoutAddressOrPortIsNeverUsed) {
  for (const auto& [address, port] : {std::pair{"", 7000}, std::pair{"127.0.0.1", 0}}) {
    net.SetProxy(address, port);
    net.SetServer(0, "127.0.0.1", 1);
    net.Connect(0, true);
    EXPECT_EQ(net.Connection(0)->viaRelay, 0);
    net.Close(0);
  }
}

TEST_F(GameNetTest, EveryRelayFailureFallsBackToTheServerDirectly) {
  auto badMagic = BuildRelayReply(1, 0);
  badMagic[0] = 0x55;
  const auto nine = BuildRelayReply(1, 0);
  const Step failures[] = {
      Relay(2, 0),
      Relay(1, 5),
      RelayRawReply(std::string(reinterpret_cast<const char*>(badMagic.data()), badMagic.size())),
      RelayRawReply(std::string(reinterpret_cast<const char*>(nine.data()), 9)),
  };
  for (const Step& failure : failures) {
    SCOPED_TRACE(failure.relayVersion * 1000 + failure.relayStatus + failure.data.size() * 100000);
    CTestServer server({Accept(), failure, Accept(), Expect(209, "direct"), WaitClose()});
    server.Start();
    net.SetProxy("127.0.0.1", server.Port());
    net.SetServer(0, "127.0.0.1", server.Port());
    Request(209, "direct");
    net.Connect(0, true);
    ASSERT_TRUE(Pump([&] { return server.Received().size() == 1; }));
    EXPECT_EQ(net.Connection(0)->viaRelay, 0);
    net.Close(0);
    ExpectClean(server);
    EXPECT_EQ(server.Connections(), 2);
  }
}

TEST_F(GameNetTest, ServerInstalledTransformDecodesPlusFramesAndEncodesRequests) {
  Step secret = Send(kFirst, "secret text", 5);
  secret.transformed = true;
  CTestServer server({Accept(), Install(1, "key"), secret, Expect(300, "plain"), Install(2, "k2"),
                      Expect(301, "encoded"), WaitClose()});
  server.Start();
  net.SetServer(0, "127.0.0.1", server.Port());
  net.Connect(0, false);
  ASSERT_TRUE(Pump([&] { return Count(kFirst) == 1; }));
  EXPECT_EQ(got[0].body, "secret text");
  EXPECT_EQ(Count(netproto::kMsgChangeDyndec), 0);  // installed straight from the frame while no transform was on
  EXPECT_EQ(net.Transform().Mode(), 1u);
  Request(300, "plain");
  // With mode 1 on, the next install goes through the queue to its handler.
  ASSERT_TRUE(Pump([&] { return net.Transform().Mode() == 2; }));
  EXPECT_EQ(Count(netproto::kMsgChangeDyndec), 1);
  Request(301, "encoded");
  ASSERT_TRUE(Pump([&] { return server.Received().size() == 2; }));
  net.Close(0);
  ExpectClean(server);
}

TEST_F(GameNetTest, SendsThatWouldBlockWaitForTheWriteEventAndArriveWholeOnceInOrder) {
  CTestServer server({Accept(500), WaitClose()});
  server.Start();
  net.SetServer(0, "127.0.0.1", server.Port());
  net.Connect(0, false);
  ASSERT_TRUE(Pump([&] { return net.Connection(0)->connected != 0; }));
  int sent = 0;
  int extra = 3;
  while (sent < 400 && extra > 0) {
    ASSERT_GT(Request(1001, std::string(60000, static_cast<char>('a' + sent % 26)), sent), 0);
    ++sent;
    if (!net.Connection(0)->backlog.empty()) --extra;
  }
  ASSERT_EQ(extra, 0) << "the socket never refused data";
  ASSERT_TRUE(Pump([&] { return net.Connection(0)->backlog.empty(); }, 10000));
  net.Close(0);
  ExpectClean(server);
  const auto received = server.Received();
  ASSERT_EQ(received.size(), static_cast<std::size_t>(sent));
  for (int i = 0; i < sent; ++i) {
    ASSERT_EQ(received[i].header.value, i);
    ASSERT_EQ(received[i].body, std::string(60000, static_cast<char>('a' + i % 26)));
  }
}

}  // namespace
