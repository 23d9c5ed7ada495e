/*
 * Drives the readers that cut byte text into fields, numbers and lines. The slash and line readers
 * work through a position owned by the caller, so a call resumes where the last one stopped. The
 * two splitters instead shorten their source string or refill a vector. A separator byte that is
 * the second half of a character must not split the text.
 */
#include "core/TextFields.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace {

// Collects fields until the reader refuses. The loop ends because a successful read moves the
// position on: in "a//b" it goes from 0 to 2, 3 and then 4, the end.
std::vector<std::string> AllSlashFields(const char* text) {
  std::vector<std::string> fields;
  int position = 0;
  char field[kSlashFieldSize];
  while (ReadSlashField(text, position, field)) fields.emplace_back(field);
  return fields;
}

TEST(ReadSlashField, ReadsEachFieldInTurn) {
  using Fields = std::vector<std::string>;
  // A slash ends a field rather than separating two, so one at the end of the text adds no empty
  // field.
  EXPECT_EQ(AllSlashFields("ab/中文/"), (Fields{"ab", "中文"}));
  EXPECT_EQ(AllSlashFields("a//b"), (Fields{"a", "", "b"}));
  EXPECT_EQ(AllSlashFields("/x"), (Fields{"", "x"}));
  EXPECT_EQ(AllSlashFields(""), Fields{});
  EXPECT_EQ(AllSlashFields("\x80/x"), (Fields{"\x80", "x"}));       // no pair: '/' still splits
  EXPECT_EQ(AllSlashFields("\x81\\/x"), (Fields{"\x81\\", "x"}));   // backslash as second byte
}

TEST(ReadSlashField, CutsAFieldLongerThanItsBuffer) {
  std::string text;
  for (int i = 0; i < 100; ++i) text += "中";
  text += "/next";
  int position = 0;
  char field[kSlashFieldSize];
  ASSERT_TRUE(ReadSlashField(text.c_str(), position, field));
  EXPECT_EQ(std::string(field).size(), 126u);  // 127 would split a character
  EXPECT_EQ(position, 201);                     // the whole field is consumed
  ASSERT_TRUE(ReadSlashField(text.c_str(), position, field));
  EXPECT_STREQ(field, "next");

  // Four bytes leave room for three and the terminator, so one pair fits. The position still
  // passes both pairs and the slash: 2 + 2 + 1 = 5.
  char small[4];
  position = 0;
  ASSERT_TRUE(ReadSlashField("中中/", position, small));
  EXPECT_STREQ(small, "中");
  EXPECT_EQ(position, 5);
}

TEST(ReadSlashField, RejectsMissingInput) {
  char field[8] = "keep";
  int position = 0;
  EXPECT_FALSE(ReadSlashField(nullptr, position, field));
  EXPECT_FALSE(ReadSlashField("a", position, nullptr, 8));
  position = 5;
  EXPECT_FALSE(ReadSlashField("a/b", position, field));
  position = -1;
  EXPECT_FALSE(ReadSlashField("a/b", position, field));
  EXPECT_STREQ(field, "keep");
}

TEST(ReadSlashFieldN, StopsAtTheExplicitEnd) {
  const char* text = "ab/cd/ef";
  char field[kSlashFieldSize];
  int position = 0;
  ASSERT_TRUE(ReadSlashFieldN(text, position, field, 4));
  EXPECT_STREQ(field, "ab");
  ASSERT_TRUE(ReadSlashFieldN(text, position, field, 4));
  // "cd" starts at 3 and the end is 4, so one byte is read and the position stops at the end.
  EXPECT_STREQ(field, "c");
  EXPECT_EQ(position, 4);
  EXPECT_FALSE(ReadSlashFieldN(text, position, field, 4));
}

TEST(ReadSlashInt, ChecksDigitsOrTakesRawBytes) {
  int position = 0;
  int value = -7;
  const char* text = "12/x3/99999999999/";
  ASSERT_TRUE(ReadSlashInt(text, position, value, true));
  EXPECT_EQ(value, 12);
  // "x3" fails the digit check and leaves the old value, yet it is consumed: the next call reads
  // the long number, which is clamped to INT_MAX.
  EXPECT_FALSE(ReadSlashInt(text, position, value, true));
  EXPECT_EQ(value, 12);
  ASSERT_TRUE(ReadSlashInt(text, position, value, true));
  EXPECT_EQ(value, INT_MAX);
  EXPECT_FALSE(ReadSlashInt(text, position, value, true));

  position = 0;
  ASSERT_TRUE(ReadSlashInt("abcdef/ab/", position, value, false));
  // Without the digit check the first four bytes are taken as they lie, 'a' = 0x61 lowest. "ef" is
  // dropped, since the next read starts at "ab".
  EXPECT_EQ(value, 0x64636261);
  ASSERT_TRUE(ReadSlashInt("abcdef/ab/", position, value, false));
  EXPECT_EQ(value, 0x6261);  // a short field is padded with zeros
}

TEST(ReadSlashInt, BoundedFormTakesEmptyFieldsAsZero) {
  const char* text = "/5/-1";
  int position = 0;
  int value = -7;
  ASSERT_TRUE(ReadSlashIntN(text, position, value, 5));
  EXPECT_EQ(value, 0);
  ASSERT_TRUE(ReadSlashIntN(text, position, value, 5));
  EXPECT_EQ(value, 5);
  EXPECT_FALSE(ReadSlashIntN(text, position, value, 5));
  EXPECT_EQ(value, 5);
}

TEST(ReadSlashUInt, ReadsTheFullUnsignedRange) {
  int position = 0;
  unsigned int value = 1;
  const char* text = "4000000000/ 7/x/";
  ASSERT_TRUE(ReadSlashUInt(text, position, value));
  EXPECT_EQ(value, 4000000000u);
  ASSERT_TRUE(ReadSlashUInt(text, position, value));
  EXPECT_EQ(value, 7u);
  EXPECT_FALSE(ReadSlashUInt(text, position, value));
  EXPECT_EQ(value, 7u);
}

TEST(ReadTextLine, ReadsLinesUntilTheEnd) {
  int position = 0;
  const char* text = "one\n中\\\n\nlast";
  std::vector<std::string> lines;
  while (auto line = ReadTextLine(text, position)) lines.push_back(*line);
  // The blank line comes back as an empty string, which is distinct from the empty result that
  // ends the loop.
  EXPECT_EQ(lines, (std::vector<std::string>{"one", "中\\", "", "last"}));
  position = 0;
  EXPECT_FALSE(ReadTextLine(nullptr, position));
  position = 99;
  EXPECT_FALSE(ReadTextLine("abc", position));
}

TEST(ParseString, SplitsAtTheFirstSeparator) {
  std::string source = "ab|cd|ef";
  EXPECT_EQ(ParseString(source, '|'), "ab");
  EXPECT_EQ(source, "cd|ef");
  source = "\x81|x|y";  // the first '|' is the second byte of a character
  EXPECT_EQ(ParseString(source, '|'), "\x81|x");
  EXPECT_EQ(source, "y");
  // With no separator left, the whole rest is returned and the source becomes empty.
  EXPECT_EQ(ParseString(source, '|'), "y");
  EXPECT_EQ(source, "");
}

TEST(ParsePara, SplitsEveryField) {
  std::vector<std::string> fields{"stale"};
  EXPECT_EQ(ParsePara(fields, "a||b", 4, '|'), 3);
  EXPECT_EQ(fields, (std::vector<std::string>{"a", "", "b"}));
  EXPECT_EQ(ParsePara(fields, "a,b,c,d", 3, ','), 2);  // only the first length bytes
  EXPECT_EQ(fields, (std::vector<std::string>{"a", "b"}));
  // Here a separator at the end does add an empty last field, unlike in the slash reader.
  EXPECT_EQ(ParsePara(fields, "\x81|x|", 4, '|'), 2);
  EXPECT_EQ(fields, (std::vector<std::string>{"\x81|x", ""}));
  EXPECT_EQ(ParsePara(fields, nullptr, 4, '|'), 0);
  EXPECT_TRUE(fields.empty());
}

}  // namespace
