/*
 * Checks the bytes of the relay handshake: the connect request, the header check, the verdict on a
 * reply and the text for each status. Both directions start with eight header bytes: two of magic,
 * a check word, the body length ending in byte 5 and a trailing count in byte 7. The request is
 * therefore 8 + 8 + 0 = 16 bytes and the reply 8 + 2 + 0 = 10.
 */
#include "net/Relay.h"

#include <gtest/gtest.h>

#include <cstring>

TEST(Relay, ConnectRequestNamesTheServerInNetworkOrder) {
  // 127.0.0.1:7000 as sockaddr_in holds it: address bytes 7F 00 00 01, port bytes 1B 58.
  const DWORD address = 0x0100007F;
  // Stored low byte first, 0x581B lies in memory as 1B 58, which read in network order is 0x1B58 =
  // 7000.
  const WORD port = 0x581B;
  const auto request = BuildRelayConnectRequest(address, port);
  EXPECT_EQ(request[0], 0xAA);
  EXPECT_EQ(request[1], 0xEE);
  EXPECT_EQ(request[4], 0);
  EXPECT_EQ(request[5], 8);
  EXPECT_EQ(request[7], 0);
  EXPECT_EQ(request[8], kRelayCommandConnect);
  const unsigned char target[] = {0x7F, 0, 0, 1, 0x1B, 0x58, 0};
  EXPECT_EQ(std::memcmp(request.data() + 9, target, sizeof target), 0);
  EXPECT_EQ(ParseRelayHeader(request.data(), request.size()), 16);
}

TEST(Relay, HeaderCheckRejectsWrongMagicCheckAndShortInput) {
  auto reply = BuildRelayReply(1, 0);
  EXPECT_EQ(ParseRelayHeader(reply.data(), reply.size()), 10);
  // Seven bytes are one fewer than the header, so there is no total to work out.
  EXPECT_EQ(ParseRelayHeader(reply.data(), 7), -1);
  auto badMagic = reply;
  badMagic[1] ^= 1;
  EXPECT_EQ(ParseRelayHeader(badMagic.data(), badMagic.size()), -1);
  auto badCheck = reply;
  badCheck[3] ^= 1;
  EXPECT_EQ(ParseRelayHeader(badCheck.data(), badCheck.size()), -1);
  // The trailing count adds to the total.
  auto trailing = reply;
  // Only the count is changed and the header still passes, so the check word does not cover byte
  // 7: 10 + 3 = 13.
  trailing[7] = 3;
  EXPECT_EQ(ParseRelayHeader(trailing.data(), trailing.size()), 13);
}

TEST(Relay, ReplyVerdicts) {
  struct Case {
    const char* name;
    std::array<BYTE, kRelayReplySize> bytes;
    std::size_t length;
    RelayVerdict verdict;
  };
  // This header is valid in itself, but it announces 8 + 2 + 1 = 11 bytes, and a reply has to be
  // exactly 10.
  auto withTotal11 = BuildRelayReply(1, 0);
  withTotal11[7] = 1;
  auto badMagic = BuildRelayReply(1, 0);
  badMagic[0] = 0;
  auto badCheck = BuildRelayReply(1, 0);
  badCheck[2] ^= 0x40;
  const Case cases[] = {
      {"accepted", BuildRelayReply(1, 0), 10, RelayVerdict::kAccepted},
      {"nine bytes", BuildRelayReply(1, 0), 9, RelayVerdict::kShort},
      {"bad magic", badMagic, 10, RelayVerdict::kBadHeader},
      {"bad check word", badCheck, 10, RelayVerdict::kBadHeader},
      {"total of 11", withTotal11, 10, RelayVerdict::kBadHeader},
      {"version 2", BuildRelayReply(2, 0), 10, RelayVerdict::kBadVersion},
      {"status 5", BuildRelayReply(1, 5), 10, RelayVerdict::kRefused},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const RelayReply r = CheckRelayReply(c.bytes.data(), c.length);
    EXPECT_EQ(r.verdict, c.verdict);
  }
}

// The index is the status. Status 11 and values beyond the table, such as 255, share the text of
// status 0.
TEST(Relay, EveryStatusHasItsText) {
  const char* const texts[] = {
      "未知代理服务器错误\n", "代理服务器内部错误\n", "认证失败\n",         "远程网络不可达\n",
      "远程主机不可达\n",     "远程主机拒绝连接\n", "DNS失败\n",          "代理服务器不允许该连接\n",
      "非法的协议状态\n",     "连接远程服务器失败\n", "非法的协议包格式\n", "未知代理服务器错误\n",
  };
  for (int status = 0; status <= 11; ++status) EXPECT_STREQ(RelayStatusText(status), texts[status]) << status;
  EXPECT_STREQ(RelayStatusText(255), texts[0]);
}
