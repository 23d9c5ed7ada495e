/*
 * Checks the Winsock layer's handles, byte order and window-message events against a scripted
 * server on the loopback address. ConnectTo starts a connection whose results arrive as messages,
 * and the tests pump until the event they wait for appears in window.events. They then read its
 * code and error from the event word. Where an event must not repeat, a test pumps a little longer
 * and counts again. Tests clear window.events themselves when they need a fresh start.
 */
#include "platform/Winsock.h"

#include <gtest/gtest.h>

#include <string>

#include "TestServer.h"
#include "net/GameFrame.h"
#include "support/NetTestSupport.h"

using namespace testserver;
using nettest::CNotifyWindow;
using nettest::PumpFor;
using nettest::PumpUntil;

namespace {

// Wraps each test in WSAStartup and WSACleanup, which Winsock requires around socket use.
class WinsockTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WSADATA data;
    ASSERT_EQ(WSAStartup(MAKEWORD(2, 2), &data), 0);
    EXPECT_EQ(data.wVersion, MAKEWORD(2, 2));
  }
  void TearDown() override { WSACleanup(); }

  // A non-blocking socket selected for every event, connecting to 127.0.0.1:port.
  SOCKET ConnectTo(int port) {
    const SOCKET s = socket(AF_INET, SOCK_STREAM, 0);
    EXPECT_NE(s, INVALID_SOCKET);
    // Selecting events also makes the socket non-blocking. It has to come before connect, so that
    // connect returns at once with WSAEWOULDBLOCK and the outcome arrives as FD_CONNECT. The
    // caller closes the socket.
    EXPECT_EQ(WSAAsyncSelect(s, window.Handle(), nettest::kSocketMessage, FD_READ | FD_WRITE | FD_CONNECT | FD_CLOSE), 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<USHORT>(port));
    address.sin_addr.s_addr = inet_addr("127.0.0.1");
    EXPECT_EQ(connect(s, reinterpret_cast<const sockaddr*>(&address), sizeof address), SOCKET_ERROR);
    EXPECT_EQ(WSAGetLastError(), WSAEWOULDBLOCK);
    return s;
  }

  int Count(long event) const {
    int n = 0;
    for (const auto& e : window.events) n += WSAGETSELECTEVENT(e.eventWord) == event ? 1 : 0;
    return n;
  }

  bool Has(long event) const { return Count(event) > 0; }

  CNotifyWindow window;
};

// Wraps a message with the given id and body, its other header fields zero, in the frame that the
// server's Expect step is given to match.
std::string FrameOf(WORD id, const std::string& body) {
  const std::string message = MessageBytes(MsgHeader{0, id, 0, 0, 0}, body);
  return BuildFrame('#', '1', message.data(), message.size());
}

TEST_F(WinsockTest, ConnectWriteReadAndCloseFollowWinsockEventRules) {
  const std::string frame = FrameOf(3, "x");
  // The script waits for message 3 with body "x", then sends 3000 plain bytes, three times the
  // receive buffer used below, and waits for the client to close.
  CTestServer server({Accept(), Expect(3, "x"), Raw(std::string(3000, '*')), WaitClose()});
  ASSERT_TRUE(server.Listening());
  server.Start();
  const SOCKET s = ConnectTo(server.Port());
  ASSERT_TRUE(PumpUntil([&] { return Has(FD_WRITE); }));
  ASSERT_EQ(window.events.size(), 2u);
  EXPECT_EQ(WSAGETSELECTEVENT(window.events[0].eventWord), FD_CONNECT);
  EXPECT_EQ(WSAGETSELECTERROR(window.events[0].eventWord), 0);
  EXPECT_EQ(window.events[0].socket, s);
  EXPECT_EQ(WSAGETSELECTEVENT(window.events[1].eventWord), FD_WRITE);

  WSABUF out{static_cast<ULONG>(frame.size()), const_cast<char*>(frame.data())};
  DWORD sent = 0;
  ASSERT_EQ(WSASend(s, &out, 1, &sent, 0, nullptr, nullptr), 0);
  EXPECT_EQ(sent, frame.size());

  // One FD_READ, and no second one until the socket has been read.
  ASSERT_TRUE(PumpUntil([&] { return Has(FD_READ); }));
  PumpFor(50);
  EXPECT_EQ(Count(FD_READ), 1);
  // Reading only part of the data makes FD_READ come again: it is level-triggered.
  char buffer[1000];
  WSABUF in{sizeof buffer, buffer};
  DWORD got = 0, flags = 0;
  ASSERT_EQ(WSARecv(s, &in, 1, &got, &flags, nullptr, nullptr), 0);
  EXPECT_EQ(got, sizeof buffer);
  ASSERT_TRUE(PumpUntil([&] { return Count(FD_READ) == 2; }));
  DWORD total = got;
  // The first pass uses the FD_READ already seen. Clearing the events after each receive makes the
  // next pass wait for a new one. With full reads the total goes 1000, 2000, 3000.
  while (total < 3000) {
    ASSERT_TRUE(PumpUntil([&] { return Count(FD_READ) > 0; }));
    ASSERT_EQ(WSARecv(s, &in, 1, &got, &flags, nullptr, nullptr), 0);
    total += got;
    window.events.clear();
  }
  EXPECT_EQ(total, 3000u);
  // Nothing is left: a receive now would block.
  EXPECT_EQ(WSARecv(s, &in, 1, &got, &flags, nullptr, nullptr), SOCKET_ERROR);
  EXPECT_EQ(WSAGetLastError(), WSAEWOULDBLOCK);
  EXPECT_EQ(shutdown(s, SD_BOTH), 0);
  EXPECT_EQ(closesocket(s), 0);
  EXPECT_TRUE(server.WaitDone(5000));
  EXPECT_TRUE(server.Errors().empty());
}

TEST_F(WinsockTest, EndOfStreamAndResetArriveAsOneCloseEventWithTheirErrors) {
  for (bool reset : {false, true}) {
    SCOPED_TRACE(reset);
    // Both passes share the fixture's window, so events of the first must not count in the second.
    window.events.clear();
    CTestServer server({Accept(), Raw("abc"), reset ? Reset() : Close()});
    server.Start();
    const SOCKET s = ConnectTo(server.Port());
    ASSERT_TRUE(server.WaitDone(5000));
    ASSERT_TRUE(PumpUntil([&] { return Has(FD_READ) || Has(FD_CLOSE); }));
    // A reset may discard unread data, so FD_CLOSE can arrive without FD_READ. If there is data,
    // it is read first and its result ignored, because the reset may already have overtaken it.
    if (Has(FD_READ)) {
      char buffer[16];
      WSABUF in{sizeof buffer, buffer};
      DWORD got = 0, flags = 0;
      WSARecv(s, &in, 1, &got, &flags, nullptr, nullptr);
    }
    ASSERT_TRUE(PumpUntil([&] { return Has(FD_CLOSE); }));
    // Gives a wrongly repeated FD_CLOSE time to arrive before the count.
    PumpFor(30);
    EXPECT_EQ(Count(FD_CLOSE), 1);
    const auto& last = window.events.back();
    EXPECT_EQ(WSAGETSELECTEVENT(last.eventWord), FD_CLOSE);
    EXPECT_EQ(WSAGETSELECTERROR(last.eventWord), reset ? WSAECONNRESET : 0);
    closesocket(s);
  }
}

TEST_F(WinsockTest, RefusedConnectIsReportedByTheConnectEventOnly) {
  int port = 0;
  {
    // The probe supplies a port number that nobody listens on once it is destroyed.
    CTestServer probe({});
    port = probe.Port();  // closed again when the probe goes
  }
  const SOCKET s = ConnectTo(port);
  ASSERT_TRUE(PumpUntil([&] { return Has(FD_CONNECT); }));
  PumpFor(30);
  ASSERT_EQ(window.events.size(), 1u);
  EXPECT_EQ(WSAGETSELECTERROR(window.events[0].eventWord), WSAECONNREFUSED);
  closesocket(s);
}

TEST_F(WinsockTest, ClosedHandlesAreNeverReused) {
  const SOCKET first = socket(AF_INET, SOCK_STREAM, 0);
  ASSERT_EQ(closesocket(first), 0);
  const SOCKET second = socket(AF_INET, SOCK_STREAM, 0);
  EXPECT_NE(second, first);
  EXPECT_NE(second, SOCKET{0});
  // The old handle must fail with WSAENOTSOCK. If its number were given out again, a late close or
  // send would hit the second socket.
  EXPECT_EQ(closesocket(first), SOCKET_ERROR);
  EXPECT_EQ(WSAGetLastError(), WSAENOTSOCK);
  DWORD sent = 0;
  WSABUF out{1, const_cast<char*>("x")};
  EXPECT_EQ(WSASend(first, &out, 1, &sent, 0, nullptr, nullptr), SOCKET_ERROR);
  EXPECT_EQ(WSAGetLastError(), WSAENOTSOCK);
  closesocket(second);
}

TEST(WinsockAddresses, DottedTextAndByteOrder) {
  struct Case {
    const char* text;
    ULONG expected;
  };
  const Case cases[] = {
      {"127.0.0.1", 0x0100007Fu}, {"10.1.2.3", 0x0302010Au}, {"255.255.255.255", 0xFFFFFFFFu},
      {"256.0.0.1", INADDR_NONE}, {"1.2.3", INADDR_NONE},     {"1.2.3.4.5", INADDR_NONE},
      {"", INADDR_NONE},          {"a.b.c.d", INADDR_NONE},   {"1..2.3", INADDR_NONE},
      {"0001.2.3.4", INADDR_NONE},
  };
  for (const Case& c : cases) EXPECT_EQ(inet_addr(c.text), c.expected) << c.text;
  // 0x1B58 is 7000; swapping its two bytes gives 0x581B.
  EXPECT_EQ(htons(0x1B58), 0x581B);
  EXPECT_EQ(ntohs(htons(7000)), 7000);
  EXPECT_EQ(WSAGETSELECTEVENT(WSAMAKESELECTREPLY(FD_CONNECT, WSAECONNREFUSED)), FD_CONNECT);
  EXPECT_EQ(WSAGETSELECTERROR(WSAMAKESELECTREPLY(FD_CONNECT, WSAECONNREFUSED)), WSAECONNREFUSED);
}

}  // namespace
