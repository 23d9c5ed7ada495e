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
