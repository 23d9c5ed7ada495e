#include "platform/Encoding.h"

#include <gtest/gtest.h>

TEST(Encoding, RoundTripsChineseAndAscii) {
  const std::string gbk = "登录 ok";  // compiled as GBK
  ASSERT_EQ(gbk.size(), 7u);
  EXPECT_EQ(platform::GbkToUtf8(gbk), "\xE7\x99\xBB\xE5\xBD\x95 ok");
  EXPECT_EQ(platform::Utf8ToGbk("\xE7\x99\xBB\xE5\xBD\x95 ok"), gbk);
}

TEST(Encoding, BrokenInputBecomesQuestionMarks) {
  EXPECT_EQ(platform::GbkToUtf8("a\x81"), "a?");        // lead byte cut off at the end
  EXPECT_EQ(platform::Utf8ToGbk("\xFF" "b"), "?b");      // not UTF-8
  EXPECT_EQ(platform::GbkToUtf8(""), "");
}

TEST(Encoding, TextLeavesOutWhatGbkLacksAndFileNamesKeepIt) {
  EXPECT_EQ(platform::Utf8ToGbk("a\xE2\x9C\x93" "b\xF0\x9F\x98\x80" "c"), "abc");  // a tick and an emoji
  const std::string name = platform::Utf8ToGbkFileName("\xE2\x9C\x93");
  EXPECT_FALSE(name.empty());
  EXPECT_EQ(platform::GbkToUtf8(name), "\xE2\x9C\x93");
}
