#include <gtest/gtest.h>

#include "Script.h"

using namespace testserver;

TEST(TestServerScript, TextFormReadsEveryStepWithItsOptions) {
  const std::string text =
      "# a log-in\n"
      "accept delay=250\n"
      "relay version=2 status=5 merge\n"
      "expect 209 body=\"user/pw\"\n"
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
  EXPECT_EQ(s[3].header.param3, 65535);
  EXPECT_EQ(s[3].body, "tabthere A");
  EXPECT_TRUE(s[3].transformed && s[3].splitEveryByte && s[3].stars);
  EXPECT_EQ(s[4].transformMode, 2u);
  EXPECT_EQ(s[4].data, "key");
  EXPECT_EQ(s[5].data, "#!");
  EXPECT_EQ(s[6].kind, StepKind::kCloseMidFrame);
  EXPECT_EQ(s[7].kind, StepKind::kReset);
  EXPECT_EQ(s[8].kind, StepKind::kWaitClose);
  EXPECT_EQ(s[9].kind, StepKind::kClose);
}

TEST(TestServerScript, MistakesNameTheirLine) {
  for (const char* bad : {"send\n", "expect 70000\n", "accept delay=x\n", "send 1 body=\"open\n", "dance\n",
                          "close now\n", "send 1 p1=65536\n"}) {
    std::string error;
    EXPECT_FALSE(ParseScript(std::string("accept\n") + bad, &error).has_value()) << bad;
    EXPECT_EQ(error.rfind("line 2:", 0), 0u) << error;
  }
}
