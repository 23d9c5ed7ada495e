/*
 * Checks how chat texts are wrapped into lines and kept, and how the two lists of recent names
 * age. Texts enter CTalkContent through AddTalk, which fills a deque handed to it, or through
 * PushTalk, whose type bit picks the deques or the speaker's head. PushTalk also depends on the
 * fixture's world_ for the mute mask and the speakers, so the steps within a test build on the
 * state left by earlier ones. The name tests need no fixture and work on lists of their own.
 */
#include <gtest/gtest.h>

#include <string>

#include "ChatFixture.h"
#include "gamedata/GameData.h"
#include "gamedata/NameHistory.h"
#include "gamedata/TalkContent.h"
#include "gamedata/TalkMgr.h"

namespace {

using TalkContentTest = ChatTest;

TEST_F(TalkContentTest, NormalTalkIsIndentedUnderTheSpeakersName) {
  std::deque<TalkContentLine> lines;
  // The name prefix takes 5 of the 62 columns, so the first line holds 57 of the 195 letters.
  // Later lines start with 5 spaces and take up to 57 more: 57 + 57 + 57 + 24.
  const std::string text = "abc: " + std::string(195, 'x');
  CTalkContent::AddTalk(lines, text.c_str(), 62, 50, 1, 0, 16, true, 5);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0].text.size(), 62u);
  for (std::size_t i = 1; i < 4; ++i) EXPECT_EQ(lines[i].text.rfind("     x", 0), 0u) << i;
  EXPECT_EQ(lines[3].text, "     " + std::string(24, 'x'));

  // At most eight lines of one text; the deque keeps its maximum.
  lines.clear();
  CTalkContent::AddTalk(lines, std::string(1000, 'y').c_str(), 10, 50, 1, 0, 4, false, 0);
  EXPECT_EQ(lines.size(), 8u);
  // 100 letters at width 10 would make ten lines, of which eight are taken. With the eight already
  // stored that is 16, so a maximum of 9 drops seven from the front.
  CTalkContent::AddTalk(lines, std::string(100, 'z').c_str(), 10, 9, 1, 0, 4, false, 0);
  EXPECT_EQ(lines.size(), 9u);
  EXPECT_EQ(lines.back().text, std::string(10, 'z'));
  // A width of 1024 stores nothing, although a maximum of 50 leaves room for another line.
  CTalkContent::AddTalk(lines, "wide", 1024, 50, 1, 0, 4, false, 0);
  EXPECT_EQ(lines.size(), 9u);
}

TEST_F(TalkContentTest, TypeBitsChooseTheDequesAndTheHead) {
  CGameData data;
  CTalkContent& content = data.m_talkContents[0];
  for (int i = 0; i < 3; ++i) content.PushTalk(128, ("single " + std::string(40, 'a' + i)).c_str(), 1, 0);
  // Each text wraps into four lines of 14; the deque keeps the newest text's last three.
  ASSERT_EQ(content.GetThird().size(), 3u);
  EXPECT_EQ(content.GetThird()[0].text, std::string(14, 'c'));
  EXPECT_EQ(content.GetThird()[2].text, std::string(5, 'c'));
  // One line remains because a new text of type 128 replaces the previous one instead of joining
  // it.
  content.PushTalk(128, "short", 1, 0);
  EXPECT_EQ(content.GetThird().size(), 1u);

  content.PushTalk(256, "second", 1, 0);
  EXPECT_EQ(content.GetSecond().size(), 1u);
  EXPECT_TRUE(content.GetMain().empty());

  // The name in front of "=>" goes to the head of the owner's m_talkName, and the line itself to
  // the main deque.
  content.PushTalk(2, "friend=> hello", 1, 0);
  EXPECT_EQ(data.m_talkName.GetNames().front(), "friend");
  EXPECT_EQ(content.GetMain().size(), 1u);

  // The mute mask is made of type bits, so 4 silences type 4 and the main deque stays at one line.
  world_.mute = 4;
  content.PushTalk(4, "team", 1, 0);
  EXPECT_EQ(content.GetMain().size(), 1u);

  world_.characters[7].name = "abc";
  // Type 64 shows the text over character 7 without its name prefix. Neither this text nor the
  // next one, marked with 0xF9, reaches the main deque.
  content.PushTalk(64, "abc: head only", 1, 7);
  EXPECT_EQ(world_.characters[7].talk[0], "head only");
  EXPECT_EQ(world_.characters[7].colour, 0xFFFF0000u);
  EXPECT_FALSE(world_.characters[7].hasValues);
  content.PushTalk(16, "abc: \xF9only", 1, 7);
  EXPECT_EQ(content.GetMain().size(), 1u);
  content.PushTalk(16, "abc: shown", 1, 7);
  EXPECT_EQ(content.GetMain().back().text, "abc: shown");

  std::deque<TalkContentLine> guild;
  const HookOverride<std::deque<TalkContentLine>*()> guildHistory(TalkServices().guildTalkHistory, [&guild] { return &guild; });
  // A type 8 line is stored twice, in the deque the hook returns and in the main one.
  content.PushTalk(8, "guild line", 1, 0);
  EXPECT_EQ(guild.size(), 1u);
  EXPECT_EQ(guild[0].typeBit, 8u);
  EXPECT_EQ(content.GetMain().back().text, "guild line");

  content.PushTalk(1, "notice", 3, 0);
  EXPECT_EQ(content.GetMain().back().value2, GamePalette(0));
  data.Clear();
  EXPECT_TRUE(content.GetMain().empty());
  EXPECT_TRUE(content.GetSecond().empty());
}

TEST(TalkNameTest, RecentNamesMoveToTheFrontAndTheOldestGoes) {
  CTalkName names;
  // The answer is 1 when the list changes. An empty name and a name already in front give 0, while
  // moving "b" forward gives 1.
  EXPECT_EQ(names.InsertName(""), 0);
  EXPECT_EQ(names.InsertName("a"), 1);
  EXPECT_EQ(names.InsertName("a"), 0);
  names.InsertName("b");
  names.InsertName("c");
  EXPECT_EQ(names.InsertName("b"), 1);
  EXPECT_EQ(names.GetCount(), 3);
  EXPECT_EQ(names.GetNames().front(), "b");
  // The 60 new names push out the older ones and then n0 to n9, which leaves n59 down to n10.
  for (int i = 0; i < 60; ++i) names.InsertName("n" + std::to_string(i));
  EXPECT_EQ(names.GetCount(), CTalkName::kMaxNames);
  EXPECT_EQ(names.GetNames().back(), "n10");
}

TEST(NameHistoryTest, TheFiftyFirstNameEvictsTheOldestWithoutTheKeepFlag) {
  CNameHistory history;
  EXPECT_TRUE(history.PushName("keep", 1, 2, CNameHistory::kKeepFlag));
  // "keep" and n0 to n49 are 51 names. The last push must drop one, and it passes over the flagged
  // "keep", the oldest, to take n0.
  for (int i = 0; i < 50; ++i) history.PushName(("n" + std::to_string(i)).c_str(), 0, 0, 0);
  EXPECT_EQ(history.GetCount(), 50);
  EXPECT_STREQ(history.GetName(0), "keep");
  EXPECT_STREQ(history.GetName(1), "n1");
  EXPECT_EQ(history.FindName("n0"), -1);

  // An existing name moves to the newest place with its stored id and flags.
  EXPECT_TRUE(history.PushName("keep", 9, 9, 0));
  EXPECT_STREQ(history.GetName(49), "keep");
  // The second number given to PushName is the high half of the id. The 9s of the repeated push
  // are ignored.
  EXPECT_EQ(history.GetUIN(49), (uint64_t{2} << 32) | 1);
  EXPECT_EQ(history.GetFlags(49), CNameHistory::kKeepFlag);
  EXPECT_TRUE(history.RemoveName("keep"));
  EXPECT_FALSE(history.RemoveName("keep"));
  EXPECT_EQ(history.GetName(60), nullptr);
  EXPECT_EQ(history.GetUIN(-1), 0u);
}

TEST(NameHistoryTest, EveryEntryKeptLetsTheListGrowAndBlankNamesAreRefused) {
  CNameHistory history(2);
  for (const char* name : {"a", "b", "c"}) history.PushName(name, 0, 0, CNameHistory::kKeepFlag);
  EXPECT_EQ(history.GetCount(), 3);
  EXPECT_TRUE(history.PushName("d", 0, 0, 0));  // evicted at once: the only one without the flag
  EXPECT_EQ(history.GetCount(), 3);
  history.Clear();
  EXPECT_FALSE(history.PushName("   ", 0, 0, 0));
  // A 0xA1 byte counts as blank here because no second 0xA1 follows it.
  EXPECT_FALSE(history.PushName("\xA1 \t", 0, 0, 0));
  EXPECT_FALSE(history.PushName(nullptr, 0, 0, 0));
  EXPECT_TRUE(history.PushName("\xA1\xA1", 0, 0, 0));  // the full-width space is a character
  EXPECT_TRUE(history.PushName("  x", 0, 0, 0));
  EXPECT_EQ(history.FindName("  x"), history.GetCount() - 1);
  // The limit of 2 survives Clear, so the target becomes the newest entry and pushes out the first
  // of the two names.
  EXPECT_TRUE(history.SetLastTarget("target", 0, 0));
  EXPECT_STREQ(history.GetName(history.GetCount() - 1), "target");
  EXPECT_EQ(history.FindName("\xA1\xA1"), -1);  // the oldest went
  history.Clear();
  EXPECT_EQ(history.GetCount(), 0);
}

}  // namespace
