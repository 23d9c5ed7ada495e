// The NPC talk record's reading of text menus: title, dialogue and option rows, links, wrapping
// and cutting, escapes, and the menus that stop early.
#include <gtest/gtest.h>

#include "gamedata/ExchangeMenu.h"

namespace {

// Drops the link commands, so that a whole row can be compared with a plain list of strings.
std::vector<std::string> Texts(const MenuRow& row) {
  std::vector<std::string> texts;
  for (const MenuSegment& segment : row) texts.push_back(segment.text);
  return texts;
}

// The first '/' ends the title, a backslash ends a row and "<text/command>" makes a link segment.
// A text without "$$" has no option rows and gives display mode 0.
TEST(ExchangeMenu, ThreeLineDialogueWithLinks) {
  CExchangeMenu menu;
  ASSERT_TRUE(menu.ParseTextMenu("商人/你好\\<买东西/@buy>\\\n<离开/@exit>"));
  EXPECT_EQ(menu.m_title, "商人");
  ASSERT_EQ(menu.m_textRows.size(), 3u);
  EXPECT_EQ(Texts(menu.m_textRows[0]), std::vector<std::string>{"你好"});
  EXPECT_EQ(menu.m_textRows[1][0].text, "买东西");
  EXPECT_EQ(menu.GetCommand(1, 0), "@buy");
  EXPECT_EQ(menu.GetCommand(2, 0), "@exit") << "an LF after the break is skipped";
  EXPECT_EQ(menu.m_textRows[2].size(), 2u) << "a line ending in '>' ends with an empty segment";
  EXPECT_TRUE(menu.m_optionRows.empty());
  EXPECT_EQ(menu.m_nDisplayMode, 0);
  EXPECT_EQ(menu.GetCommand(5, 0), "");
  EXPECT_EQ(menu.GetCommand(0, 9), "");
}

TEST(ExchangeMenu, WrappingAndCutting) {
  CExchangeMenu menu;
  // Eight words of nine letters, one of ten and eight blanks make 90 bytes. Four words with their
  // blanks take 39 bytes and a fifth would pass 40, so the rows hold four, four and one word. The
  // row of 'x' is therefore number 3.
  const std::string words = "aaaaaaaaa bbbbbbbbb ccccccccc ddddddddd eeeeeeeee fffffffff ggggggggg hhhhhhhhh iiiiiiiiii";
  ASSERT_EQ(words.size(), 90u);
  ASSERT_TRUE(menu.ParseTextMenu("t/" + words + "\\" + std::string(90, 'x')));
  ASSERT_EQ(menu.m_textRows.size(), 4u);
  for (std::size_t i = 0; i < 3; ++i) EXPECT_LE(menu.m_textRows[i][0].text.size(), 40u);
  EXPECT_EQ(menu.m_textRows[0][0].text, "aaaaaaaaa bbbbbbbbb ccccccccc ddddddddd");
  EXPECT_EQ(menu.m_textRows[3][0].text, std::string(90, 'x')) << "no space: one segment, kept whole";

  // Labels of dialogue lines are cut to 40 bytes without splitting a character; option
  // lines keep them whole.
  const std::string label = std::string(39, 'y') + "好";
  ASSERT_TRUE(menu.ParseTextMenu("t/<" + label + "/@c>$$<" + label + "/@d>"));
  EXPECT_EQ(menu.m_textRows[0][0].text, std::string(39, 'y'));
  EXPECT_EQ(menu.m_optionRows[0][0].text, label);
  // The third argument makes the lookup read the option rows instead of the dialogue rows.
  EXPECT_EQ(menu.GetCommand(0, 0, true), "@d");
}

// A TAB followed by four hex digits stands for two bytes: "B0A1" becomes B0 A1. With fewer digits
// or another letter, the text is left as it was. The expected literal is split before "b" because
// that letter would otherwise be read as part of the hex escape.
TEST(ExchangeMenu, TabEscapes) {
  EXPECT_EQ(DecodeTabEscapes("a\tB0A1b"), "a\xB0\xA1" "b");
  EXPECT_EQ(DecodeTabEscapes("a\tB0Z1b"), "a\tB0Z1b") << "not four hex digits: the TAB stays";
  EXPECT_EQ(DecodeTabEscapes("a\tB0A"), "a\tB0A");
  EXPECT_EQ(DecodeTabEscapes("\t4142\t"), "AB\t");
}

TEST(ExchangeMenu, MissingCloseMarks) {
  CExchangeMenu menu;
  // The second line has a '<' but no '>' at all, which ends the parse with false. The option part
  // behind "$$" is then not read and the display mode stays -1.
  EXPECT_FALSE(menu.ParseTextMenu("t/first\\<broken/@x\\third$$<ok/@y>"));
  EXPECT_EQ(menu.m_title, "t");
  ASSERT_EQ(menu.m_textRows.size(), 1u) << "rows read before the broken line stay";
  EXPECT_TRUE(menu.m_optionRows.empty());
  EXPECT_EQ(menu.m_nDisplayMode, -1);

  // The same object is parsed again after the failure, so this also shows that a new parse begins
  // from a cleared menu.
  ASSERT_TRUE(menu.ParseTextMenu("t/x$$pick <one/@a>\\<two"));
  ASSERT_EQ(menu.m_optionRows.size(), 2u);
  EXPECT_EQ(menu.GetCommand(0, 1, true), "@a");
  EXPECT_EQ(Texts(menu.m_optionRows[1]), std::vector<std::string>{"<two"}) << "an option line keeps the rest";

  // One closed mark is enough for the line to be accepted, unlike the broken line above. What
  // follows it, "d<e", is lost as a whole, including the "d" before the open mark.
  ASSERT_TRUE(menu.ParseTextMenu("t/a<b/@c>d<e"));
  EXPECT_EQ(Texts(menu.m_textRows[0]), (std::vector<std::string>{"a", "b"})) << "a '<' without its '>' drops the rest";
  ASSERT_TRUE(menu.ParseTextMenu("t/等级>10<报名/@x>"));
  EXPECT_EQ(Texts(menu.m_textRows[0]), (std::vector<std::string>{"等级>10", "报名", ""}))
      << "a '>' before the first mark is text, shown once";
  EXPECT_EQ(menu.GetCommand(0, 1), "@x");
  ASSERT_TRUE(menu.ParseTextMenu("t/x$$a>b<c"));
  EXPECT_EQ(Texts(menu.m_optionRows[0]), std::vector<std::string>{"a>b<c"}) << "a mark that never closes stays text";
  ASSERT_TRUE(menu.ParseTextMenu("t/<nolink>z"));
  EXPECT_EQ(Texts(menu.m_textRows[0]), std::vector<std::string>{"z"}) << "no '/': the mark gives nothing";
}

TEST(ExchangeMenu, ClearingResetsTheTalkPart) {
  CExchangeMenu menu;
  // Both fields get values other than their defaults first, otherwise the reset done by the parse
  // could not be seen.
  menu.m_nForgePercent = 50;
  menu.m_nSlotValue = 4;
  // Without a '/' the whole text serves twice, as the title and as the first dialogue row.
  ASSERT_TRUE(menu.ParseTextMenu("only a title"));
  EXPECT_EQ(menu.m_title, "only a title");
  ASSERT_EQ(menu.m_textRows.size(), 1u) << "without '/' the dialogue starts at the text's start";
  EXPECT_EQ(menu.GetTalkMenuText(0, 0), "only a title");
  EXPECT_EQ(menu.m_nForgePercent, -1);
  EXPECT_EQ(menu.m_nSlotValue, 0);
}

// The menu texts of the talk window, each with the rows and segments it must give.
struct MenuCase {
  const char* name;
  std::string text;
  std::string title;
  std::vector<std::vector<std::string>> rows;     // segment texts of the dialogue rows
  std::vector<std::vector<std::string>> options;  // segment texts of the option rows
};

// Nested lists let one comparison cover the number of rows, the segments in them and their texts.
std::vector<std::vector<std::string>> AllTexts(const std::vector<MenuRow>& rows) {
  std::vector<std::vector<std::string>> texts;
  for (const MenuRow& row : rows) texts.push_back(Texts(row));
  return texts;
}

TEST(ExchangeMenu, TextsGiveTheirRowsAndSegments) {
  const std::string fifty(50, 'z');
  // 30 letters, a blank and 19 letters make 50 bytes, over the limit of 40. The row breaks at the
  // blank, which belongs to neither half.
  const std::string spaced = std::string(30, 'a') + " " + std::string(19, 'b');
  // An empty part still gives one row with one empty segment, both for the dialogue of "t/" and
  // for the options after a closing "$$". Code that walks the rows must expect such empty
  // segments.
  const MenuCase cases[] = {
      {"name, two lines", "王老板/第一行\\第二行", "王老板", {{"第一行"}, {"第二行"}}, {}},
      {"one link", "t/<购买/buy>", "t", {{"购买", ""}}, {}},
      {"mark without slash", "t/a<bc>d", "t", {{"a", "d"}}, {}},
      {"50 bytes without blank", "t/" + fifty, "t", {{fifty}}, {}},
      {"50 bytes with a blank at 30", "t/" + spaced, "t", {{std::string(30, 'a')}, {std::string(19, 'b')}}, {}},
      {"ends with $$", "t/x$$", "t", {{"x"}}, {{""}}},
      {"backslash at the end", "t/x\\", "t", {{"x"}, {""}}, {}},
      {"empty dialogue", "t/", "t", {{""}}, {}},
      {"option without close mark", "t/x$$a<b", "t", {{"x"}}, {{"a<b"}}},
      {"'>' before the first '<'", "t/a>b<c/d>", "t", {{"a>b", "c", ""}}, {}},
      {"rest after an open mark", "t/a<b/c>d<e", "t", {{"a", "b"}}, {}},
      {"tab escape", "t/\tB0A1", "t", {{"\xB0\xA1"}}, {}},
      {"tab near the end", "t/ab\tB0A", "t", {{"ab\tB0A"}}, {}},
  };
  for (const MenuCase& c : cases) {
    SCOPED_TRACE(c.name);
    CExchangeMenu menu;
    ASSERT_TRUE(menu.ParseTextMenu(c.text));
    EXPECT_EQ(menu.GetTitle(), c.title);
    EXPECT_EQ(AllTexts(menu.m_textRows), c.rows);
    EXPECT_EQ(AllTexts(menu.m_optionRows), c.options);
  }
}

TEST(ExchangeMenu, GettersAnswerEmptyOutOfRange) {
  CExchangeMenu menu;
  // The option line gives "a", the blank between the marks, "b" and the empty segment after the
  // last '>', four in all. The second link is therefore at column 2.
  ASSERT_TRUE(menu.ParseTextMenu("t/say <go/@go>$$<a/@a> <b/@b>"));
  EXPECT_EQ(menu.GetTalkMenuText(0, 0), "say ");
  EXPECT_FALSE(menu.IsTalkMenuLink(0, 0));
  EXPECT_TRUE(menu.IsTalkMenuLink(0, 1));
  EXPECT_EQ(menu.GetTalkMenuCmd(0, 1), "@go");
  EXPECT_EQ(menu.GetTalkMenuCmd2(0, 2), "@b");
  EXPECT_EQ(menu.GetExtraSegmentCount(0), 4);
  EXPECT_EQ(menu.GetExtraSegmentText(0, 1), " ");
  // Both lists have a single row, so these pairs go below and past each index in turn. The getters
  // must answer with empty values.
  for (const auto& [row, column] : std::vector<std::pair<int, int>>{{-1, 0}, {0, -1}, {1, 0}, {0, 9}}) {
    EXPECT_EQ(menu.GetTalkMenuText(row, column), "");
    EXPECT_FALSE(menu.IsTalkMenuLink(row, column));
    EXPECT_EQ(menu.GetTalkMenuCmd2(row, column), "");
    EXPECT_EQ(menu.GetExtraSegmentText(row, column), "");
  }
  EXPECT_EQ(menu.GetExtraSegmentCount(3), 0);
  // Clear must also reset what no parse has set, here the NPC id and the item in the slot.
  menu.SetNpcId(9);
  menu.m_slot.SetId(5);
  menu.Clear();
  EXPECT_EQ(menu.GetNpcId(), 0);
  EXPECT_TRUE(menu.m_slot.IsEmpty());
  EXPECT_TRUE(menu.m_textRows.empty());
  EXPECT_EQ(menu.m_nDisplayMode, -1);
}

}  // namespace
