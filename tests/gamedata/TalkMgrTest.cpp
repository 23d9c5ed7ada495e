/*
 * Drives CTalkMgr as the chat does: a filled tagTalkLineInfo goes into PushLineMsg, and the tests
 * look at where it comes out. A line can end up in the stores behind GetTalk, in a channel of the
 * attached CExtraMsgMgr, over the speaker's head, in the unread mask or as a message to the root.
 * The last three are recorded by the fixture's world_, which also supplies the mute mask and the
 * options. Lines pushed from another thread wait until StorePending. The last test uses CTalkMsg,
 * the store itself, without a manager.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <iterator>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "ChatFixture.h"
#include "gamedata/ChatAnswers.h"
#include "gamedata/ExtraMsgMgr.h"
#include "gamedata/GameData.h"
#include "gamedata/TalkMgr.h"
#include "ui/richtext/RichTextServices.h"
#include "ui/richtext/TextContext.h"

namespace {

// The stores are emptied when InitTalkCols gets a different width and kept when it gets the same
// one, so tests use this value again to leave them alone.
constexpr int kWidth = 60;

// Gives each test a manager that is ready to store: the stores have their width, the external
// channels are attached, and two speakers exist. A store that was not initialised drops its lines,
// so InitTalkCols has to come before the first Push.
class TalkMgrTest : public ChatTest {
 protected:
  TalkMgrTest() {
    talk_.InitTalkCols(kWidth);
    talk_.SetExtraMsgMgr(&extra_);
    world_.characters[7] = {};
    world_.characters[7].name = "abc";
    world_.characters[8] = {};
    world_.characters[8].name = "npc";
    // Kind 2 makes this speaker a monster, whose talk is shown with its name prefix and kept out
    // of the chat.
    world_.characters[8].kind = 2;
  }

  void Push(int type, const char* text, DWORD speaker = 0, int extra = 0, int flag = 0) {
    tagTalkLineInfo info;
    info.type = type;
    info.text = text;
    info.colour = 200;
    info.speaker = speaker;
    info.extra = extra;
    info.flag = flag;
    talk_.PushLineMsg(info);
  }
  int Count(int type) { return talk_.GetTalk(type)->GetCount(); }
  std::string Last(int type) {
    // An empty store has no last line, so its count is tested before the index count - 1 is
    // formed.
    const CTalkMsg* store = talk_.GetTalk(type);
    return store->GetCount() ? store->GetLine(store->GetCount() - 1)->text : "";
  }
  int ChannelLines(int channel) {
    // -1 means that the channel does not exist, which keeps it apart from an existing channel with
    // 0 paragraphs.
    const CTextContext* context = extra_.GetChannel(channel);
    return context ? context->GetParagraphCount() : -1;
  }

  // Declared before talk_, which is given its address, so that it is destroyed after the manager.
  CExtraMsgMgr extra_;
  CTalkMgr talk_;
};

// Where each type goes: its own store (by GetTalk of the type), the main store, the system
// store (GetTalk(5)), the single-line store (GetTalk(10)), head talk, the unread bit and the
// external channel that takes it (-1 none).
struct TypeRow {
  int type;
  int ownStore;  // lines in GetTalk(type) when that is not the main store; -1 not checked
  int main;
  int system;
  bool head;
  DWORD unread;
  int channel;
};

TEST_F(TalkMgrTest, EachTypeReachesItsStoresChannelsAndMarks) {
  // For types 1 to 4 the unread bit is 1 << (4 - type): type 1 gives 8 and type 4 gives 1. The
  // other types leave the mask at 0.
  const TypeRow rows[] = {
      {0, -1, 1, 0, true, 0, 0},   {1, 1, 1, 0, false, 8, 5},   {2, 1, 1, 0, false, 4, 4},
      {3, 1, 1, 0, false, 2, 3},   {4, 1, 1, 0, false, 1, 1},   {5, 0, 1, 0, false, 0, 0},
      {6, -1, 1, 0, false, 0, 0},  {7, -1, 1, 0, false, 0, 3},  {8, -1, 1, 0, true, 0, 0},
      {9, -1, 0, 0, true, 0, -1},  {10, 1, 0, 0, false, 0, -1}, {11, -1, 0, 1, false, 0, 2},
      {12, -1, 0, 1, false, 0, 2}, {13, -1, 1, 0, false, 0, 0}, {14, -1, 1, 0, false, 0, 8},
      {15, 0, 1, 0, false, 0, 6},  {16, -1, 1, 0, false, 0, 1}, {20, -1, 1, 0, false, 0, 1},
  };
  for (const TypeRow& row : rows) {
    SCOPED_TRACE(row.type);
    // Going to another width and back empties the stores. A single call with kWidth would keep the
    // lines of the previous row and spoil the counts.
    talk_.InitTalkCols(kWidth + 1);
    talk_.InitTalkCols(kWidth);
    extra_.Clear();
    world_.unread = 0;
    world_.characters[7].talk = std::vector<std::string>(3);
    Push(row.type, "abc: hello", 7);
    if (row.ownStore >= 0) { EXPECT_EQ(Count(row.type), row.ownStore); }
    EXPECT_EQ(Count(0), row.main);
    // For type 5 the system store is GetTalk(type) itself, which the ownStore check has already
    // covered.
    if (row.type != 5) { EXPECT_EQ(Count(5), row.system); }
    EXPECT_EQ(!world_.characters[7].talk[0].empty(), row.head);
    EXPECT_EQ(world_.unread, row.unread);
    if (row.channel >= 0) { EXPECT_GE(ChannelLines(row.channel), 1); }
    // Channel 0 must exist and be empty. A missing channel would give -1 and fail here.
    if (row.channel == -1) { EXPECT_EQ(ChannelLines(0), 0); }
  }
}

TEST_F(TalkMgrTest, MutedTypesKeepTheirOwnStoreAndOptionSixOffCopiesNothing) {
  // Muting takes the guild line out of the main store and the unread mask, but GetTalk(1) still
  // receives it.
  world_.mute = TalkTypeBit(1) | TalkTypeBit(5);
  Push(1, "guild line");
  Push(5, "system line");
  EXPECT_EQ(Count(1), 1);
  EXPECT_EQ(Count(0), 1);  // only type 5, which has no bit and reaches the main store as its target
  EXPECT_EQ(Last(0), "system line");
  EXPECT_EQ(world_.unread, 0u);  // a muted type is never marked unread

  // With option six off the line is not copied to channel 4, while its own store takes it as
  // before.
  world_.optionSix = false;
  extra_.Clear();
  Push(2, "team line");
  EXPECT_EQ(ChannelLines(4), 0);
  EXPECT_EQ(Count(2), 1);
}

TEST_F(TalkMgrTest, ALongPrivateLineWrapsIntoContinuedLines) {
  const std::string text(300, 'x');
  Push(3, text.c_str(), 0, 1);
  // The same text is wrapped once for its own store and once for the main store. 300 letters need
  // at least five lines of 60, and the time stamp adds to them, so the loop checks each line and
  // not an exact count.
  for (int type : {3, 0}) {
    const CTalkMsg* store = talk_.GetTalk(type);
    ASSERT_GT(store->GetCount(), 1) << type;
    for (int i = 0; i < store->GetCount(); ++i) {
      const TalkLine* line = store->GetLine(i);
      EXPECT_EQ(line->continued, i == 0 ? 0 : 1);
      // Bit 0 of extra replaces the colour 200 set by Push with palette entry 95.
      EXPECT_EQ(static_cast<DWORD>(line->colour), GamePalette(95));  // extra bit 0
      EXPECT_EQ(line->extra, 1);
      EXPECT_LE(std::strlen(line->text), static_cast<std::size_t>(kWidth));
    }
  }
}

TEST_F(TalkMgrTest, TheOldestLineGoesAndTheSelectionMovesUp) {
  CTalkMsg* store = talk_.GetTalk(1);
  for (int i = 0; i < 128; ++i) Push(1, std::to_string(i).c_str());
  store->SetSelBegin(0, 5, 6);
  store->SetSelEnd(3, 7, 8);
  Push(1, "128");
  EXPECT_EQ(store->GetCount(), 128);
  EXPECT_STREQ(store->GetLine(0)->text, "1");
  EXPECT_STREQ(store->GetLine(127)->text, "128");
  EXPECT_EQ(store->GetSelBegin().line, 0);
  EXPECT_EQ(store->GetSelBegin().pos1, 0);
  EXPECT_EQ(store->GetSelEnd().line, 2);

  // A selection that lies wholly on the dropped line has nothing left to mark, so both ends are
  // reset to -1.
  store->SetSelBegin(0, 1, 1);
  store->SetSelEnd(0, 2, 2);
  Push(1, "129");
  EXPECT_EQ(store->GetSelBegin().line, -1);
  EXPECT_EQ(store->GetSelEnd().pos2, -1);
}

TEST_F(TalkMgrTest, PrivateLinesCarryTheLocalTimeWhenAsked) {
  // The new zone takes effect for localtime_r through tzset, so both calls are needed before the
  // first stamp.
  setenv("TZ", "UTC", 1);
  tzset();
  extra_.SetFlag(0, false);  // the channels' own stamps are the rich text's
  const auto stamp = [] {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[16];
    std::snprintf(text, sizeof(text), " [%02d:%02d]", local.tm_hour, local.tm_min);
    return std::string(text);
  };
  // The minute may change while the line is being pushed. Taking the stamp on both sides and
  // accepting either keeps the test from failing at that moment.
  const std::string before = stamp();
  Push(3, "hi");
  const std::string after = stamp();
  const std::string line = Last(3);
  EXPECT_TRUE(line == "hi" + before || line == "hi" + after) << line;

  talk_.SetAddSysTime(false);
  Push(3, "plain");
  EXPECT_EQ(Last(3), "plain");
}

// The manager's system-time setting and the chat options' stamp (which the channels' documents
// append) give a private or team line one stamp between them, whether the line went through
// the external channels or not.
TEST_F(TalkMgrTest, APrivateLineCarriesOneTimeStampWhateverSwitchesAreOn) {
  const std::regex stamp(R"(\[\d\d:\d\d\])");
  for (const bool channels : {true, false}) {
    for (const bool sysTime : {true, false}) {
      for (const bool chatOption : {true, false}) {
        for (const int type : {3, 7}) {
          world_.optionSix = channels;
          extra_.Clear();
          talk_.SetAddSysTime(sysTime);
          extra_.SetFlag(0, chatOption);
          Push(type, "hi");
          const std::string line = Last(3);
          const auto stamps = std::distance(std::sregex_iterator(line.begin(), line.end(), stamp), std::sregex_iterator());
          // The chat option acts only through the channels. With the channels off, the system time
          // off and the option on, no stamp is expected; with all three on, there is still just
          // one.
          const bool stampedByChannel = channels && chatOption;
          const int expected = sysTime || stampedByChannel ? 1 : 0;
          EXPECT_EQ(stamps, expected) << "channels " << channels << ", system time " << sysTime << ", chat option "
                                      << chatOption << ", type " << type << ": \"" << line << '"';
          // The text stays in front and the stamp follows it.
          EXPECT_EQ(line.rfind("hi", 0), 0u) << line;
        }
      }
    }
  }
}

TEST_F(TalkMgrTest, TalkStartingWithTheHeadMarkerStaysOverTheHead) {
  // The 0xF9 is looked for after the name prefix. The bubble keeps the marker byte, and neither
  // the main store nor channel 0 gets a line.
  Push(0, "abc: \xF9wave", 7);
  EXPECT_EQ(Count(0), 0);
  EXPECT_EQ(ChannelLines(0), 0);
  EXPECT_EQ(world_.characters[7].talk[0], "\xF9wave");
  EXPECT_EQ(world_.characters[7].colour, 0xC0591340u);

  // A monster's line goes over its head whole and never to the chat.
  Push(0, "npc: hello", 8);
  EXPECT_EQ(world_.characters[8].talk[0], "npc: hello");
  EXPECT_EQ(Count(0), 0);
  // An unknown speaker gets no head talk and the line is shown.
  Push(0, "zzz: hello", 99);
  EXPECT_EQ(Count(0), 1);
}

TEST_F(TalkMgrTest, HeadBubblesSpreadShortTailsAndHoldThreeLines) {
  const std::string name = "abc: ";
  FakeCharacter& speaker = world_.characters[7];
  talk_.AddHeadTalk(7, (name + "hi").c_str(), 0, 3, 4);
  EXPECT_EQ(speaker.talk[0], "hi");
  // A letter is 6 pixels wide, so "hi" gives 12 after the name prefix is cut off.
  EXPECT_EQ(speaker.bubbleWidth, 12);
  EXPECT_EQ(speaker.values.value2, 4);

  // 154 pixels (23 letters and an emoticon code) widen the 144-pixel bubble to 172: one line.
  talk_.AddHeadTalk(7, (name + std::string(23, 'a') + "\xFF\x01").c_str(), 0, 0, 0);
  EXPECT_EQ(speaker.bubbleWidth, 154);
  EXPECT_EQ(speaker.bubbleHeight, 16);

  // 298 pixels get a 160-pixel bubble: 26 letters, then the rest.
  talk_.AddHeadTalk(7, (name + std::string(47, 'a') + "\xFF\x01").c_str(), 0, 0, 0);
  EXPECT_EQ(speaker.bubbleHeight, 32);
  EXPECT_EQ(speaker.talk[0], std::string(26, 'a'));
  EXPECT_EQ(speaker.talk[1], std::string(21, 'a') + "\xFF\x01");

  // 24 letters fill a line of 144 pixels. The bubble stops at three lines, 48 pixels high, and the
  // rest of the 400 letters is not shown.
  talk_.AddHeadTalk(7, (name + std::string(400, 'b')).c_str(), 0, 0, 0);
  EXPECT_EQ(speaker.bubbleHeight, 48);
  EXPECT_EQ(speaker.talk[2], std::string(24, 'b'));

  // A text shorter than its speaker's prefix shows an empty bubble.
  speaker.talk = std::vector<std::string>(3, "old");
  talk_.AddHeadTalk(7, "ab", 0, 0, 0);
  EXPECT_EQ(speaker.talk[0], "");
  EXPECT_EQ(speaker.bubbleHeight, 16);
}

TEST_F(TalkMgrTest, UnreadMarksSkipTheShownChannelAndMutedTypes) {
  talk_.SetAutoSwitch(true);
  talk_.SetCurChannel(2);
  // Channel 2 is the one being shown, type 1 is muted and type 9 has no unread bit, so none of
  // these calls sets a mark or sends a message to the root.
  talk_.SetUnRead(2, true);
  world_.mute = TalkTypeBit(1);
  talk_.SetUnRead(1, true);
  talk_.SetUnRead(9, true);
  EXPECT_EQ(world_.unread, 0u);
  EXPECT_TRUE(world_.root.empty());

  talk_.SetUnRead(4, true);
  EXPECT_TRUE(talk_.IsUnRead(4));
  // A new mark is also reported to the root, as message 1310 with the channel as its first value.
  EXPECT_EQ(world_.root, (std::vector<RootMsg>{{1310, 4, 0}}));
  talk_.SetUnRead(4, false);
  EXPECT_FALSE(talk_.IsUnRead(4));
}

TEST_F(TalkMgrTest, LoudspeakerTextsAreCleanedLabelledOrDropped) {
  // The #r codes are removed and only the digits remain, then the label chosen by extra 1 is
  // appended.
  Push(15, "abc: #r1#r2", 0, 1);
  EXPECT_EQ(Last(0), "abc: 12（小喇叭）");
  // This answer about an absent player is dropped, so the last line is still the one from the push
  // before.
  Push(15, "对方说：角色名不存在，或对方不在线！", 0, 1);
  EXPECT_EQ(Last(0), "abc: 12（小喇叭）");
  // Kind 0 replaces the speaker with GM. Only the word right before the separator goes, so "ab cd"
  // becomes "ab GM", and a text without a separator just gets its label.
  EXPECT_EQ(talk_.FilterAdvPray(15, "abc: hi", 0), "GM: hi（系统信息）");
  EXPECT_EQ(talk_.FilterAdvPray(15, "ab cd: hi", 0), "ab GM: hi（系统信息）");
  EXPECT_EQ(talk_.FilterAdvPray(15, "hello", 0), "hello（系统信息）");
  EXPECT_EQ(talk_.FilterAdvPray(15, "hello", 2), "hello（交易喇叭信息）");
  EXPECT_FALSE(talk_.FilterAdvPray(15, "", 1));
  EXPECT_FALSE(talk_.FilterAdvPray(15, nullptr, 1));
  // A long advert is cut after the character that reaches byte 256, then labelled.
  const std::string advert = std::string(255, 'a') + std::string(10, '\xB0');
  const auto cut = talk_.FilterAdvPray(15, advert.c_str(), 1);
  ASSERT_TRUE(cut);
  EXPECT_EQ(cut->substr(0, 257), advert.substr(0, 257));
  EXPECT_EQ(cut->substr(257), "（小喇叭）");
  // Labelled texts stay within the line buffer.
  const std::string huge(3000, 'z');
  EXPECT_EQ(talk_.FilterAdvPray(15, huge.c_str(), 0)->size(), CTalkMgr::kLineBytes - 1);
}

TEST_F(TalkMgrTest, ComposedLinesAndTheChannelTable) {
  // The separator depends on the type: a colon and a space for type 3, a space for type 5. Without
  // a name the text stands alone, and types outside the table give no value.
  EXPECT_EQ(talk_.ComposeLine(3, "abc", "hello"), "abc: hello");
  EXPECT_EQ(talk_.ComposeLine(3, nullptr, "hello"), "hello");
  EXPECT_EQ(talk_.ComposeLine(5, "abc", "hello"), "abc hello");
  EXPECT_FALSE(talk_.ComposeLine(21, "abc", "hello"));
  EXPECT_FALSE(talk_.ComposeLine(-1, "abc", "hello"));
  EXPECT_STREQ(talk_.GetChannelPrefix(1), "!~");
  EXPECT_STREQ(talk_.GetChannelPrefix(22), "!~");  // taken mod 21
  // The remainder of a negative number is not positive in C++, so -1 and -20 stay negative after
  // the mod and are answered with null.
  EXPECT_EQ(talk_.GetChannelPrefix(-1), nullptr);
  EXPECT_EQ(talk_.GetNameSeparator(-20), nullptr);
  EXPECT_EQ(talk_.GetChannelBadge(15), 2638);
  EXPECT_EQ(talk_.GetChannelBadge(21), 0);
  EXPECT_EQ(FormatIMName("友", "名"), "名[友]");
  EXPECT_EQ(FormatIMName(nullptr, "名"), "名");
  EXPECT_EQ(FormatIMName("", ""), "");
}

TEST_F(TalkMgrTest, SpeakerNamesAreFoundBeforeTheirSeparator) {
  EXPECT_STREQ(talk_.ParseTalkName("abc: hi", 0), "abc");
  // Finding a name has a side effect: it also becomes the private chat partner.
  EXPECT_STREQ(talk_.GetPrivateName(), "abc");
  // A name of 20 letters is too long to be accepted, even though its separator is there.
  EXPECT_EQ(talk_.ParseTalkName("abcdefghijklmnopqrst: hi", 0), nullptr);
  EXPECT_STREQ(talk_.ParseTalkName("小明: hi", 3), "小明");  // type 3 also accepts entry 7
  EXPECT_STREQ(talk_.ParseTalkName("one two", 21), "one");
  EXPECT_EQ(talk_.ParseTalkName("no separator", 0), nullptr);
  EXPECT_EQ(talk_.ParseTalkName("abc: hi", 9), nullptr);  // no entry of type 9
  EXPECT_EQ(talk_.ParseTalkName("\xB0", 0), nullptr);     // a lone lead byte ends the text

  EXPECT_FALSE(talk_.SetPrivateName(std::string(256, 'a').c_str()));
  EXPECT_FALSE(talk_.SetPrivateName(nullptr));
  EXPECT_TRUE(talk_.SetPrivateName("partner"));
  EXPECT_STREQ(talk_.GetPrivateName(), "partner");
}

TEST_F(TalkMgrTest, TheRichTextAsksTheManager) {
  ChatAnswerHooks& rich = ChatAnswers();
  // Checked with ASSERT so that the test stops here instead of calling a hook that is not set.
  ASSERT_TRUE(rich.parseTalkName);
  EXPECT_EQ(rich.parseTalkName("abc: hi", 0), "abc");
  EXPECT_EQ(rich.getChannelMark(4), 2634);
  EXPECT_TRUE(rich.setPrivateName("x"));
  EXPECT_STREQ(talk_.GetPrivateName(), "x");
  ASSERT_TRUE(rich.chatOptions);
  EXPECT_EQ(rich.chatOptions() & 1, 1u);
}

TEST_F(TalkMgrTest, AnnouncementsGoToTheRootAndLeaveNoLines) {
  Push(16, "notice");
  // The store asked here is GetTalk(11). By the type table above, a type 16 line does reach the
  // main store.
  EXPECT_EQ(Count(11), 0);
  EXPECT_EQ(std::count(world_.root.begin(), world_.root.end(), RootMsg{3076, 0, 0}), 1);
  world_.root.clear();
  tagTalkLineInfo info;
  info.type = 17;
  info.text = "quiet";
  // The flag holds back only the message to the root, so the count after the clear must be 0.
  info.noAnnounce = 1;
  talk_.PushLineMsg(info);
  EXPECT_EQ(std::count(world_.root.begin(), world_.root.end(), RootMsg{3076, 0, 0}), 0);

  talk_.SetCurChannel(2);
  // With flag 1 a type 11 line goes to the store of the current channel as well as to the system
  // store. Without the flag the type table shows it in the system store alone.
  Push(11, "battle", 0, 0, 1);
  EXPECT_EQ(Last(2), "battle");
  EXPECT_EQ(Last(5), "battle");
}

TEST_F(TalkMgrTest, StoresKeepTheirLinesForTheSameWidthAndClearByType) {
  Push(1, "kept");
  talk_.InitTalkCols(kWidth);
  EXPECT_EQ(Count(1), 1);
  talk_.SetEnterGameTick(9);
  talk_.Clear(12);
  EXPECT_EQ(Count(1), 0);
  EXPECT_EQ(Count(0), 0);
  EXPECT_EQ(talk_.GetEnterGameTick(), 0u);
  EXPECT_NE(install_.Read("data/config.ini").find("AddSysTime"), std::string::npos);

  Push(1, "again");
  talk_.InitTalkCols(80);
  EXPECT_EQ(Count(1), 0);
  EXPECT_EQ(talk_.GetTalk(1)->GetWidth(), 80);
  // GetTalk(10) has a width of its own, 64, which does not follow InitTalkCols.
  EXPECT_EQ(talk_.GetTalk(10)->GetWidth(), 64);
  EXPECT_EQ(talk_.GetTalk(11)->GetCapacity(), 128);

  talk_.PopWait();
  EXPECT_EQ(Last(5), std::string(CTalkMgr::kWaitText));
}

TEST_F(TalkMgrTest, LinesFromAnotherThreadWaitForTheNextFrame) {
  constexpr int kLines = 50;
  std::thread messenger([this] {
    const DWORD uin[2] = {0x11, 0x22};
    for (int i = 0; i < kLines; ++i) {
      // The text lives for one round of the loop and uin until the thread ends. Both are read back
      // correctly after that, so the queue has to hold copies and not the pointers.
      const std::string text = "friend: " + std::to_string(i);
      tagTalkLineInfo info;
      info.type = 3;
      info.text = text.c_str();
      info.colour = 0xFF5F;
      info.extra = 1;
      info.attachment = uin;
      talk_.PushLineMsg(info);
    }
  });
  // The UI thread goes on storing its own lines meanwhile.
  for (int i = 0; i < kLines; ++i) Push(1, "own");
  // Joining first makes the count below certain: all 50 lines have been handed over, yet none is
  // stored until StorePending runs on this thread.
  messenger.join();
  EXPECT_EQ(Count(3), 0);
  talk_.StorePending();
  ASSERT_EQ(Count(3), kLines);
  const TalkLine* first = talk_.GetTalk(3)->GetLine(0);
  EXPECT_EQ(std::string(first->text).rfind("friend: 0", 0), 0u);
  EXPECT_EQ(first->attachment[0], 0x11u);
  EXPECT_EQ(first->attachment[1], 0x22u);
  // The first call emptied the queue, so a second one adds nothing.
  talk_.StorePending();
  EXPECT_EQ(Count(3), kLines);
}

TEST(TalkMsgTest, NarrowStoresGiveAWideCharacterAPieceOfItsOwn) {
  CTalkMsg store;
  store.PushLineMsg(0, "ignored", 0, 0, 0, 0, nullptr);  // no capacity yet
  EXPECT_EQ(store.GetCount(), 0);
  store.Init(8, 1);
  // With a width of 1 neither two-byte character fits, so each gets a line to itself and is never
  // split. That gives three lines: the emoticon code, the wide character and "x".
  store.PushLineMsg(0, "\xFF\x01\xB0\xA1x", 0, 0, 0, 0, nullptr);
  ASSERT_EQ(store.GetCount(), 3);
  EXPECT_STREQ(store.GetLine(0)->text, "\xFF\x01");
  EXPECT_STREQ(store.GetLine(2)->text, "x");
  EXPECT_EQ(store.GetLine(3), nullptr);

  store.Init(8, 60);
  // Both "\r\n" and "\n" end a line and neither is stored. A line after such a break is marked as
  // continued, just like a wrapped one.
  store.PushLineMsg(0, "one\r\ntwo\nthree\xB0", 0, 0, 0, 1, nullptr);
  ASSERT_EQ(store.GetCount(), 3);
  EXPECT_STREQ(store.GetLine(2)->text, "three");  // the lone lead byte ends the text
  EXPECT_EQ(store.GetLine(1)->continued, 1);
}

}  // namespace
