/*
 * Feeds small scripts to ParseScript and checks the steps it returns: their options, the forms a
 * body can be written in, and the error a mistake brings. A failed parse returns no script and
 * fills the error text, so each test checks has_value before it looks at the steps. The steps are
 * read by position, so adding a line to a script text shifts the indexes after it.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "Script.h"

using namespace testserver;

TEST(TestServerScript, TextFormReadsEveryStepWithItsOptions) {
  const std::string text =
      "# a log-in\n"
      "accept delay=250\n"
      "relay version=2 status=5 merge\n"
      "expect 209 text=\"user/pw\"\n"
      "send 465 value=-3 p1=1 p2=2 p3=65535 body=\"tab\\there \\x41\" plus split stars\n"
      "install 2 key\n"
      "raw \"#\\x21\"   # trailing comment\n"
      "\n"
      "closemid 41 body=half\n"
      "reset\n"
      "waitclose\n"
      "close\n";
  std::string error;
  const auto script = ParseScript(text, &error);
  ASSERT_TRUE(script.has_value()) << error;
  // Twelve lines give ten steps, because the comment line and the blank line make none.
  ASSERT_EQ(script->size(), 10u);
  const Script& s = *script;
  EXPECT_EQ(s[0].kind, StepKind::kAccept);
  EXPECT_EQ(s[0].delayMs, 250);
  EXPECT_EQ(s[1].kind, StepKind::kRelay);
  EXPECT_EQ(s[1].relayVersion, 2);
  EXPECT_EQ(s[1].relayStatus, 5);
  EXPECT_TRUE(s[1].mergeWithNext);
  EXPECT_EQ(s[2].header.id, 209);
  EXPECT_EQ(s[2].body, "user/pw");
  EXPECT_EQ(s[3].kind, StepKind::kSend);
  EXPECT_EQ(s[3].header.value, -3);
  // The options p1, p2 and p3 fill the header words at 6, 8 and 10; 65535 is the largest value
  // such a word holds.
  EXPECT_EQ(s[3].header.at10, 65535);
  EXPECT_EQ(s[3].body, "tabthere A");
  EXPECT_TRUE(s[3].transformed && s[3].splitEveryByte && s[3].stars);
  EXPECT_EQ(s[4].transformMode, 2u);
  EXPECT_EQ(s[4].data, "key");
  // The # inside the quotes is data and \x21 is an exclamation mark; the # after the closing quote
  // starts a comment.
  EXPECT_EQ(s[5].data, "#!");
  EXPECT_EQ(s[6].kind, StepKind::kCloseMidFrame);
  EXPECT_EQ(s[7].kind, StepKind::kReset);
  EXPECT_EQ(s[8].kind, StepKind::kWaitClose);
  EXPECT_EQ(s[9].kind, StepKind::kClose);
}

TEST(TestServerScript, HeaderChecksAndBodyFormsOfExpectAndSend) {
  const std::string text =
      "expect 209 value=65536 p1=1 p2=2 p3=3 body=2f41\n"
      "expect 2826 hdr=030202020a0b0c0d0e0f1011\n"
      "expectconnect **acc/char/7/20031111/0\n"
      "expectnone 250\n"
      "sleep 40\n"
      "send 466 body=127.0.0.1/$PORT/9\n"
      "send 725 hex=00ff10\n"
      "send 1305 tlv=1:4142,2:\n"
      "send 1111 zbody=616161\n"
      "on 214 send 470 body=g/5\n"
      "every 500 send 6 p1=1\n";
  std::string error;
  const auto script = ParseScript(text, &error);
  ASSERT_TRUE(script.has_value()) << error;
  const Script& s = *script;
  ASSERT_EQ(s.size(), 11u);
  EXPECT_EQ(s[0].check.value, 65536);
  EXPECT_EQ(s[0].check.at6, 1);
  EXPECT_EQ(s[0].check.at10, 3);
  // For an expect step body= is read as hex, so 2f41 becomes "/A". For a send step body= is plain
  // text, and raw bytes are written with hex=.
  EXPECT_EQ(s[0].body, "/A");
  EXPECT_EQ(s[1].check.header->size(), 12u);
  // A header given whole with hdr= leaves the checks of its single words unset.
  EXPECT_FALSE(s[1].check.at6.has_value());
  EXPECT_EQ(s[2].kind, StepKind::kExpectConnect);
  EXPECT_EQ(s[2].body, "**acc/char/7/20031111/0");
  EXPECT_EQ(s[3].kind, StepKind::kExpectNone);
  EXPECT_EQ(s[3].delayMs, 250);
  EXPECT_EQ(s[4].kind, StepKind::kSleep);
  // The parser leaves $PORT in the body as it is; the port is filled in later by SubstitutePort.
  EXPECT_EQ(SubstitutePort(*s[5].body, 7123), "127.0.0.1/7123/9");
  EXPECT_EQ(s[6].body, std::string("\x00\xff\x10", 3));
  // Each item is a 16-bit type and a 16-bit length, low byte first, and then its data: type 1 with
  // the two bytes "AB", then type 2 with none, 6 + 4 = 10 bytes.
  EXPECT_EQ(s[7].body, std::string("\x01\x00\x02\x00" "AB" "\x02\x00\x00\x00", 10));
  EXPECT_EQ(s[8].body->substr(0, 1), "\x78");  // a zlib stream
  EXPECT_EQ(s[9].kind, StepKind::kOn);
  EXPECT_EQ(s[9].trigger, 214);
  EXPECT_EQ(s[9].header.id, 470);
  EXPECT_EQ(s[10].kind, StepKind::kEvery);
  EXPECT_EQ(s[10].delayMs, 500);
  EXPECT_EQ(s[10].header.at6, 1);
}

TEST(TestServerScript, BodyFromAFileBesideTheScript) {
  const std::string dir = ::testing::TempDir();
  {
    // The inner block closes the stream, so the bytes are in the file before ParseScript reads it.
    std::ofstream file(dir + "/reply.bin", std::ios::binary);
    file << "from a file";
  }
  std::string error;
  const auto script = ParseScript("send 40 body=@reply.bin\nexpect 41 body=@reply.bin\n", &error, dir);
  ASSERT_TRUE(script.has_value()) << error;
  EXPECT_EQ((*script)[0].body, "from a file");
  EXPECT_EQ((*script)[1].body, "from a file");
  EXPECT_FALSE(ParseScript("send 40 body=@missing.bin\n", &error, dir).has_value());
}

// A rule may answer only the messages of its id that carry a given body.
TEST(TestServerScript, ARuleWithABodyAnswersOnlyThatBody) {
  std::string error;
  const auto script = ParseScript("on 102 text=Cid send 534 body=Cid/1\non 102 body=4164 send 7\non 104 send 534\n", &error);
  ASSERT_TRUE(script.has_value()) << error;
  const Script& s = *script;
  EXPECT_EQ(s[0].kind, StepKind::kOn);
  EXPECT_EQ(s[0].trigger, 102);
  EXPECT_EQ(s[0].match, "Cid");
  EXPECT_EQ(s[0].header.id, 534);
  EXPECT_EQ(s[0].body, "Cid/1");
  // body= in the condition is hex as in an expect step: 41 64 is "Ad".
  EXPECT_EQ(s[1].match, "Ad");
  EXPECT_FALSE(s[2].match.has_value());
}

TEST(TestServerScript, MistakesNameTheirLine) {
  for (const char* bad : {"send\n", "expect 70000\n", "accept delay=x\n", "send 1 body=\"open\n", "dance\n",
                          "close now\n", "send 1 p1=65536\n", "expect 1 body=xyz\n", "expect 1 hdr=00\n",
                          "send 1 hex=abc\n", "send 1 tlv=1\n", "on 5 expect 6\n", "every 0 send 6\n",
                          "expectnone\n", "expect 1 plus\n", "again\n", "mark now\n", "on 5 value=1 send 6\n",
                          "on 5 text=a\n", "every 9 text=a send 6\n"}) {
    std::string error;
    EXPECT_FALSE(ParseScript(std::string("accept\n") + bad, &error).has_value()) << bad;
    EXPECT_EQ(error.rfind("line 2:", 0), 0u) << error;
  }
}
