/*
 * Loads a small emote table from inline XML and checks what is built on it: lookup by word,
 * turning a typed '^' line into a sentence, and rewriting an incoming "speaker: \word target" line
 * with colour marks around the names. The fixture fills the table before a test body runs, and the
 * fake own character supplies the name put in for $N. The last test is separate: it feeds raw
 * timer records to the block data and uses the fake world for its fixed clock.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "ChatFixture.h"
#include "gamedata/DataBlocks.h"
#include "gamedata/EmoteMgr.h"
#include "gamedata/SelfDBlockData.h"

namespace {

// The second emote repeats 微笑, so that word must find the first entry, while "grin" still reaches
// the second. 挥手 has no Eng and an unknown child, and the capitalised Emote element is passed
// over, which leaves a count of 3.
constexpr char kTable[] =
    "<emotion>"
    "<emote Chn=\"微笑\" Eng=\"smile\"><to_none>$N微笑。</to_none><to_you>$N对$n微笑。</to_you>"
    "<to_me>$N对自己笑。</to_me></emote>"
    "<emote Chn=\"微笑\" Eng=\"grin\"><to_none>second</to_none></emote>"
    "<emote Chn=\"挥手\"><to_none>$N挥手。</to_none><ignored>x</ignored></emote>"
    "<Emote Chn=\"大写\"><to_none>no</to_none></Emote>"
    "</emotion>";

class EmoteMgrTest : public ChatTest {
 protected:
  EmoteMgrTest() {
    world_.characters[ChatWorld::kOwnId].name = "我";
    EXPECT_TRUE(emotes_.LoadXmlText(kTable));
  }
  CEmoteMgr emotes_;
};

// A missing attribute or sentence reads as an empty string, while an index past the table, the two
// words or the three sentences reads as null. Callers can tell the two apart.
TEST_F(EmoteMgrTest, TheTableKeepsFileOrderAndTheFirstOfTwoWords) {
  EXPECT_EQ(emotes_.GetEmoteCount(), 3);
  EXPECT_STREQ(emotes_.GetEmoteName(1, 1), "grin");
  EXPECT_STREQ(emotes_.GetEmoteName(2, 1), "");
  EXPECT_EQ(emotes_.GetEmoteName(3, 0), nullptr);
  EXPECT_EQ(emotes_.GetEmoteName(0, 2), nullptr);
  EXPECT_STREQ(CEmoteMgr::GetSentence(emotes_.FindEmote("微笑"), 0), "$N微笑。");
  EXPECT_STREQ(CEmoteMgr::GetSentence(emotes_.FindEmote("grin"), 0), "second");
  EXPECT_EQ(emotes_.FindEmote("大写"), nullptr);
  EXPECT_STREQ(CEmoteMgr::GetSentence(emotes_.FindEmote("挥手"), 2), "");
  EXPECT_EQ(CEmoteMgr::GetSentence(emotes_.FindEmote("挥手"), 3), nullptr);
}

// "you" and "u" take the second sentence with the name from the first history, "me" and "i" take
// the third. An unknown aim, an unknown emote or a missing '^' gives null.
TEST_F(EmoteMgrTest, TypedSentencesByHowTheEmoteIsAimed) {
  CNameHistory* histories = nullptr;
  std::unique_ptr<CSelfData> self(new CSelfData);
  // The global only borrows the object held by self, so it must be null again before self goes out
  // of scope. The checks in between are EXPECTs, which let a failing run still reach that reset.
  g_pSelfData = self.get();
  histories = g_pSelfData->m_nameHistories;
  histories[0].PushName("友", 0, 0, 0);
  struct Case {
    const char* typed;
    const char* sent;  // null: sent unchanged
  };
  const Case cases[] = {
      {"^微笑", " 我 微笑。"},        {"^smile you", " 我 对 友 微笑。"}, {"^smile u", " 我 对 友 微笑。"},
      {"^smile me", " 我 对自己笑。"}, {"^smile i", " 我 对自己笑。"},     {"^smile them", nullptr},
      {"^nothing", nullptr},          {"smile", nullptr},                {"^", nullptr},
  };
  for (const Case& c : cases) {
    const char* sent = emotes_.ParseSentence(c.typed);
    if (c.sent) {
      EXPECT_STREQ(sent, c.sent) << c.typed;
    } else {
      EXPECT_EQ(sent, nullptr) << c.typed;
    }
  }
  histories[0].Clear();
  // With no name in the history, $n vanishes together with the blanks that would surround it.
  EXPECT_STREQ(emotes_.ParseSentence("^smile you"), " 我 对微笑。");
  g_pSelfData = nullptr;
}

TEST_F(EmoteMgrTest, IncomingCommandsBecomeHighlightedSentences) {
  char out[1024];
  ASSERT_TRUE(emotes_.AnalyseCommand("甲: \\smile 乙", out, sizeof(out)));
  EXPECT_STREQ(out, "#Y#D甲#n对#Y#D乙#n微笑。");
  ASSERT_TRUE(emotes_.AnalyseCommand("甲: \\微笑", out, sizeof(out)));
  EXPECT_STREQ(out, "#Y#D甲#n微笑。");
  EXPECT_FALSE(emotes_.AnalyseCommand("甲: hello", out, sizeof(out)));
  EXPECT_FALSE(emotes_.AnalyseCommand("甲: \\unknown", out, sizeof(out)));
  EXPECT_FALSE(emotes_.AnalyseCommand(nullptr, out, sizeof(out)));
  EXPECT_FALSE(emotes_.AnalyseCommand("甲:x: \\smile", out, sizeof(out)));  // kind 3: no sentence

  // The input may be the output, and a small output is never overrun.
  std::strcpy(out, "甲: \\smile 乙");
  ASSERT_TRUE(emotes_.AnalyseCommand(out, out, sizeof(out)));
  EXPECT_STREQ(out, "#Y#D甲#n对#Y#D乙#n微笑。");
  // Seven bytes hold "#Y#D", the two bytes of 甲 and the terminator. The eighth byte is a marker
  // just behind the stated size and must survive.
  char small[8] = {};
  small[7] = 'Z';
  ASSERT_TRUE(emotes_.AnalyseCommand("甲: \\smile", small, 7));
  EXPECT_STREQ(small, "#Y#D\xBC\xD7");
  EXPECT_EQ(small[7], 'Z');

  // Over-long speakers and targets are cut on a character boundary.
  const std::string speaker(300, '\xB0');
  // The speaker is cut from 300 to 246 bytes, an even number, so its two-byte characters stay
  // whole; the target is cut from 100 to 62.
  ASSERT_TRUE(emotes_.AnalyseCommand((speaker + ": \\smile " + std::string(100, 'b')).c_str(), out, sizeof(out)));
  EXPECT_EQ(std::string(out).find("#Y#D" + std::string(246, '\xB0') + "#n"), 0u);
  EXPECT_NE(std::string(out).find("#Y#D" + std::string(62, 'b') + "#n"), std::string::npos);
}

// A line rewritten in place in a buffer it fills to the end, without a terminator: every scan
// stops at the buffer's end.
TEST_F(EmoteMgrTest, InPlaceLineEndsWithItsBuffer) {
  for (const std::string& line : {std::string("甲: \\smile ") + std::string(100, 'b'), std::string("甲: \\smile"),
                                 std::string(64, 'a')}) {
    SCOPED_TRACE(line);
    // The allocation is exactly as long as the line, so there is no spare byte behind it. The
    // middle line takes 10 bytes, and "#Y#D甲#n" with its terminator needs 9, so the speaker still
    // fits.
    const auto buffer = std::make_unique<char[]>(line.size());
    std::memcpy(buffer.get(), line.data(), line.size());
    const bool emote = emotes_.AnalyseCommand(buffer.get(), buffer.get(), line.size());
    EXPECT_EQ(emote, line.starts_with("甲"));
    // Only a rewritten line has a terminator. The 64 plain letters stay unterminated and must not
    // be read as a C string.
    if (emote) {
      EXPECT_EQ(std::string(buffer.get()).find("#Y#D甲#n"), 0u);
    }
  }
}

// Only a line that begins with a backslash is checked, so "hello \frown" passes. The 68-byte word
// ends in "smile" and must still not match.
TEST_F(EmoteMgrTest, BackslashLinesMustNameAnEmote) {
  EXPECT_TRUE(emotes_.IsValid("\\smile"));
  EXPECT_TRUE(emotes_.IsValid("\\微笑 someone"));
  EXPECT_FALSE(emotes_.IsValid("\\frown"));
  EXPECT_TRUE(emotes_.IsValid("hello \\frown"));
  EXPECT_FALSE(emotes_.IsValid(("\\" + std::string(64, 's') + "mile").c_str()));

  CEmoteMgr none;
  EXPECT_FALSE(none.LoadFile("../data/help/missing.xml"));
  EXPECT_FALSE(none.IsValid("\\smile"));
  EXPECT_EQ(none.ParseSentence("^smile"), nullptr);
  // The unclosed element makes the whole load fail, so the emote already opened in it is not
  // counted.
  install_.Write("data/help/bad.xml", "<emotion><emote Chn=\"x\">");
  EXPECT_FALSE(none.LoadFile("../data/help/bad.xml"));
  EXPECT_EQ(none.GetEmoteCount(), 0);
}

TEST(BlockTimerTest, BodiesOfWholeRecordsReplaceTheList) {
  ChatWorld world;
  CSelfDBlockData blocks;
  // A record is six bytes: a 16-bit block number counted from 1 and 32-bit seconds, low byte
  // first. The second one holds 0x0E10, or 3600 seconds. The thirteenth byte makes the length no
  // multiple of six, so that body is refused whole.
  const BYTE body[13] = {1, 0, 100, 0, 0, 0, 0, 0, 0x10, 0x0E, 0, 0, 9};
  blocks.SetData(body, 13);
  EXPECT_EQ(blocks.GetCount(), 0);
  blocks.SetData(nullptr, 12);
  EXPECT_EQ(blocks.GetCount(), 0);
  blocks.SetData(body, 12);
  ASSERT_EQ(blocks.GetCount(), 2);
  EXPECT_EQ(blocks.GetTimer(0)->block, 0);
  EXPECT_EQ(blocks.GetTimer(0)->seconds, 100u);
  EXPECT_EQ(blocks.GetTimer(1)->block, 0xFFFF);  // block number 0 is stored as it wraps
  EXPECT_EQ(blocks.GetTimer(2), nullptr);
  EXPECT_EQ(blocks.FindBlock(5), nullptr);
  EXPECT_EQ(blocks.GetArrivalTick(), 5000u);
  // 30999 ms are 30 whole seconds, so 100 - 30 leaves 70.
  EXPECT_EQ(blocks.GetRemaining(*blocks.GetTimer(0), 5000 + 30999), 70);

  struct Case {
    long long seconds;
    const char* text;
  };
  // At most two units are shown, the largest first: 90061 seconds are 1 day, 1 hour, 1 minute and
  // 1 second, and the last two are dropped.
  const Case cases[] = {{0, ""},           {-5, ""},           {59, "0分59秒"},
                        {3600, "1时0分"}, {86399, "23时59分"}, {90061, "1天1时"}};
  for (const Case& c : cases) EXPECT_EQ(CSelfDBlockData::FormatRemaining(c.seconds), c.text) << c.seconds;
  blocks.Clear();
  EXPECT_EQ(blocks.GetCount(), 0);
}

}  // namespace
