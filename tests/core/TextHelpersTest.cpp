#include "core/TextHelpers.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

TEST(GbkNextChar, StepsByCharacter) {
  struct Case {
    const char* text;
    int step;
  };
  const Case cases[] = {
      {"", 0},
      {"A", 1},
      {"中", 2},
      {"\x81", 0},          // a lead byte at the end does not advance
      {"\x80\\", 2},        // any byte from 0x80 takes the next one
      {"\xFF\x05", 2},      // icon code
      {"\x1F", 1},          // control byte
      {"\x7F", 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GbkNextChar(c.text) - c.text, c.step) << c.text;
  }
}

TEST(GbkTruncate, NeverSplitsACharacter) {
  struct Case {
    const char* text;
    int n;
    const char* expected;
  };
  const Case cases[] = {
      {"A中", 2, "A"},
      {"A中", 3, "A中"},
      {"中A", 1, ""},
      {"中A", 2, "中"},
      {"ab", 5, "ab"},
      {"a\x81", 2, "a\x81"},         // short enough: left as it is
      {"\x81\\x", 1, ""},            // the second byte is a backslash
      {"\x81\\x", 2, "\x81\\"},
      {"中中中", 5, "中中"},
      {"abc", 0, ""},
  };
  for (const Case& c : cases) {
    char buffer[32];
    std::strcpy(buffer, c.text);
    const int length = GbkTruncate(buffer, c.n);
    EXPECT_STREQ(buffer, c.expected) << c.text << " to " << c.n;
    EXPECT_EQ(length, static_cast<int>(std::strlen(c.expected)));
  }
}

// A name that fills its 16-byte field with no terminator, alone in its heap block: the cut
// stays inside the field.
TEST(GbkTruncate, CutsAFullFieldWithoutReadingPastIt) {
  const struct {
    const char* name;
    std::string field;
    std::string expected;
  } cases[] = {
      {"single bytes", std::string(16, 'x'), std::string(15, 'x')},
      {"a pair across the cut", std::string(14, 'x') + "中", std::string(14, 'x')},
      {"pairs only", "中中中中中中中中", "中中中中中中中"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(c.field.size(), 16u);
    const auto field = std::make_unique<char[]>(16);
    std::memcpy(field.get(), c.field.data(), 16);
    EXPECT_EQ(GbkTruncate(field.get(), 15), static_cast<int>(c.expected.size()));
    EXPECT_EQ(std::string(field.get()), c.expected);
  }
}

TEST(IsAllBlank, LooksOnlyAtTheFirstBytes) {
  EXPECT_TRUE(IsAllBlank("   x", 3));
  EXPECT_FALSE(IsAllBlank("   x", 4));
  EXPECT_TRUE(IsAllBlank("x", 0));
  EXPECT_FALSE(IsAllBlank("\t", 1));
  EXPECT_FALSE(IsAllBlank(nullptr, 1));
}

TEST(STRLEN, MeasuresByFont) {
  struct Case {
    const char* text;
    int font;
    int width;
  };
  const Case cases[] = {
      {"AB", 1, 12},
      {"AB", 2, 14},
      {"中", 1, 12},
      {"中", 2, 14},
      {"A中", 2, 21},
      {"\xFF\x05", 1, 16},     // icon code, whatever the font
      {"\xFF\xFE", 2, 16},
      {"A\x81", 1, 6},         // a trailing lone lead byte ends the measurement
      {"\xFF", 1, 0},
      {"\x01\x7F", 1, 12},     // bytes outside 32-126 still take half width
      {"", 1, 0},
      {"x", 7, 6},             // unknown fonts measure as font 1
  };
  for (const Case& c : cases) {
    EXPECT_EQ(STRLEN(c.text, c.font), c.width) << c.text << " font " << c.font;
  }
  EXPECT_EQ(STRLEN(nullptr, 1), 0);
}

TEST(STRLEN, WidthToAnEndPointer) {
  const char* text = "A中B";
  EXPECT_EQ(StrWidthTo(text, text + 1, 1), 6);
  EXPECT_EQ(StrWidthTo(text, text + 3, 1), 18);
  EXPECT_EQ(StrWidthTo(text, text + 4, 1), 24);
  EXPECT_EQ(StrWidthTo(text, text, 1), 0);
}

TEST(ParseStringToMultiLine, BreaksAtWidthAndLineEnds) {
  struct Case {
    const char* text;
    int width;
    int font;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"abcdef", 24, 1, {"abcd", "ef"}},
      {"ab\r\ncd\n\nef", 100, 1, {"ab", "cd", "ef"}},
      {"ab\rcd", 100, 1, {"ab", "cd"}},
      {"中文字", 24, 1, {"中文", "字"}},
      {"中文字", 28, 2, {"中文", "字"}},
      {"中中", 5, 1, {"中", "中"}},                  // narrower than a character: one per line
      {"a\xFF\x01", 20, 1, {"a", "\xFF\x01"}},        // icon codes are 16 wide
      {"\x81\\x", 12, 1, {"\x81\\", "x"}},            // the pair stays whole
      {"\n\n", 10, 1, {}},
      {"ab\x81", 100, 1, {"ab"}},                     // the lone lead byte at the end is dropped
  };
  for (const Case& c : cases) {
    std::vector<std::string> lines{"stale"};
    ParseStringToMultiLine(c.text, c.width, c.font, lines);
    EXPECT_EQ(lines, c.lines) << c.text;
  }
  std::vector<std::string> lines{"stale"};
  ParseStringToMultiLine(nullptr, 10, 1, lines);
  EXPECT_TRUE(lines.empty());
  ParseStringToMultiLine("abc", 0, 1, lines);
  EXPECT_TRUE(lines.empty());
}

TEST(LimitLineBreaks, KeepsTheFirstFive) {
  std::string output;
  EXPECT_EQ(LimitLineBreaks("1#r2#r3#r4#r5#r6#r7#r8", output), 7);
  EXPECT_EQ(output, "1#r2#r3#r4#r5#r678");

  EXPECT_EQ(LimitLineBreaks("a##rb#r", output), 1);  // "##" is a literal '#'
  EXPECT_EQ(output, "a##rb#r");

  EXPECT_EQ(LimitLineBreaks("中#r文\x81", output), 1);
  EXPECT_EQ(output, "中#r文\x81");

  EXPECT_EQ(LimitLineBreaks(nullptr, output), 0);
  EXPECT_EQ(output, "");
}

TEST(GbkFind, SkipsSecondBytesOfPairs) {
  const std::string text = "\x81|a|b";  // 0x81 0x7C is one character
  const char* found = GbkFind(text.data(), text.data() + text.size(), '|');
  EXPECT_EQ(found - text.data(), 3);
  const std::string broken = "\x80|x";  // 0x80 cannot start a pair: the separator stays
  EXPECT_EQ(GbkFind(broken.data(), broken.data() + broken.size(), '|') - broken.data(), 1);
  const std::string none = "abc";
  EXPECT_EQ(GbkFind(none.data(), none.data() + 3, '|'), none.data() + 3);
  const std::string cutOff = "a\x81";  // a lead byte at the very end is searched as one byte
  EXPECT_EQ(GbkFind(cutOff.data(), cutOff.data() + 2, '\x81') - cutOff.data(), 1);
}

TEST(GbkContains, MatchesOnlyOnCharacterBoundaries) {
  EXPECT_TRUE(GbkContains("单人床", "单"));
  EXPECT_TRUE(GbkContains("木制双人床", "双"));
  EXPECT_FALSE(GbkContains("木床", "双"));
  // "\xB5\xA5" is one character; the pair "\xA5\xB5" across its end and the next one's start
  // is no match.
  EXPECT_FALSE(GbkContains("\xB5\xA5\xB5\xA5", "\xA5\xB5"));
  EXPECT_TRUE(GbkContains("ab", ""));
  EXPECT_FALSE(GbkContains("", "a"));
}

TEST(GbkFitLength, CutsBeforeASplitPair) {
  EXPECT_EQ(GbkFitLength("中中中", 5), 4u);
  EXPECT_EQ(GbkFitLength("中中中", 6), 6u);
  EXPECT_EQ(GbkFitLength("ab", 10), 2u);
  EXPECT_EQ(GbkFitLength("a中", 0), 0u);
}

}  // namespace
