#include "net/FrameArmour.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

const unsigned char kBytes[] = {0x00, 0xFF, 0x12, 0x34, 0x56, 0x78, 0x9A};

// Expected armour of the first n bytes of kBytes, worked out by hand from the bit layout.
const char* const kArmoured[] = {"", "V=", "V_D", "V_tT", "V_tTR>", "V_tTRHJ", "V_tTRHNJ", "V_tTRHNJx;"};

}  // namespace

TEST(FrameArmour, EncodesAndDecodesShortMessagesOfEveryTailLength) {
  for (std::size_t n = 0; n <= 7; ++n) {
    SCOPED_TRACE(n);
    const std::string text = ArmourEncode(kBytes, n);
    EXPECT_EQ(text, kArmoured[n]);
    EXPECT_EQ(text.size(), ArmourLength(n));
    const std::string back = ArmourDecode(text.data(), text.size());
    EXPECT_EQ(back, std::string(reinterpret_cast<const char*>(kBytes), n));
  }
}

TEST(FrameArmour, LongRandomMessageRoundTripsInThePrintableRange) {
  std::mt19937 random(7);
  std::string message(100003, '\0');
  for (char& c : message) c = static_cast<char>(random());
  const std::string text = ArmourEncode(message.data(), message.size());
  ASSERT_EQ(text.size(), ArmourLength(message.size()));
  for (char c : text) {
    ASSERT_GE(c, ';');
    ASSERT_LE(c, 'z');
  }
  EXPECT_EQ(ArmourDecode(text.data(), text.size()), message);
}

TEST(FrameArmour, TrailingCharactersCarryWhatTheLayoutSays) {
  // 16 characters hold a 12-byte header; a 17th, lone character carries nothing.
  EXPECT_EQ(ArmourDecodedLength(16), 12u);
  EXPECT_EQ(ArmourDecodedLength(17), 12u);
  EXPECT_EQ(ArmourDecodedLength(18), 13u);
  EXPECT_EQ(ArmourDecodedLength(19), 14u);
  const std::string text = ArmourEncode(kBytes, 6);
  EXPECT_EQ(ArmourDecode((text + "V").data(), text.size() + 1), ArmourDecode(text.data(), text.size()));
}

TEST(FrameArmour, ForeignCharactersDecodeWithoutFailing) {
  // The decoder has no failure result: any characters give bytes and never more of them.
  const std::string junk = "\x01\xff#!*+ \x7f";
  EXPECT_EQ(ArmourDecode(junk.data(), junk.size()).size(), ArmourDecodedLength(junk.size()));
}
