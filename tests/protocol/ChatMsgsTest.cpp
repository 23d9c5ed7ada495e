// The chat and server-text family: each kind of line reaches the chat with its exact words,
// server boxes get their flags, and the help, tip and board feeds reach their targets.
#include <cstring>
#include <deque>
#include <string>

#include "events/ActivityBulletinMgr.h"
#include "gamedata/GameData.h"
#include "quests/AssTipMgr.h"
#include "quests/ImportHelpMgr.h"
#include "social/KeboVorel.h"
#include "support/FakeAudio.h"
#include "support/SocialMsgFixture.h"
#include "world/MapArray.h"
#include "world/Weather.h"

namespace {

// Feeds server messages to the client and checks what comes out: chat lines, message boxes, posted
// commands, and the queues and global game data that other screens read. Most tests build a
// message, pass it to Handle and then collect the result with a Take call. Those calls also empty
// their list, so each check sees just what arrived since the last one. Posted commands stay until
// commands_ is cleared, which matters when a test expects that none was sent. The last test goes
// the other way, from typed text to the request and its local echo.
class ChatMsgs : public SocialMsgTest {};

// Two mark bytes and a space, three bytes in all, which count towards a line's length: "hello"
// arrives as 8.
constexpr char kMark1[] = "\xFF\x9B ";

TEST_F(ChatMsgs, TalkGoesToTheChatOrOverTheHeadOnly) {
  // Two words are split into bytes. In 0x0100 the low byte 0 is the mode and the high byte 1 the
  // mark put before the text; in 0x0905 the high byte 9 becomes the line's extra value.
  Handle(Message(40, "hello", 77, 0x0123, 0x0100, 0x0905));
  std::vector<SeenLine> lines = TakeLines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].type, 0);
  EXPECT_EQ(lines[0].text, std::string(kMark1) + "hello");
  EXPECT_EQ(lines[0].colour, 0x0123u);
  EXPECT_EQ(lines[0].speaker, 77u);
  EXPECT_EQ(lines[0].extra, 9);
  EXPECT_EQ(lines[0].length, 8);

  Handle(Message(40, "bubble only", 77, 3, 0x0001, 0));
  EXPECT_TRUE(TakeLines().empty()) << "mode 1 puts the text over the head alone";
  // The limit covers the 12 header bytes as well, so this message is 40,900 bytes, one too many.
  Handle(Message(40, std::string(40900 - 12, 'a'), 77, 3, 0, 0));
  EXPECT_TRUE(TakeLines().empty()) << "a talk message over 40,899 bytes is dropped";
  Handle(Message(40, "mark 3 adds nothing", 1, 3, 0x0300, 0));
  EXPECT_EQ(TakeLines().at(0).text, "mark 3 adds nothing");
}

TEST_F(ChatMsgs, GuildAndPrivateLinesAndTheWhisperHistory) {
  Handle(Message(104, "guild line", 0, 5));
  std::vector<SeenLine> lines = TakeLines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].type, 1);
  EXPECT_EQ(lines[0].length, -1);

  // The high byte 3 asks for the loudspeaker copy and adds no mark, so the length is the plain 10
  // bytes of the text.
  Handle(Message(103, "Ann:hi all", 0, 6, 0x0300));
  lines = TakeLines();
  ASSERT_EQ(lines.size(), 2u) << "the loudspeaker copy first, then the private line";
  EXPECT_EQ(lines[0].type, 15);
  EXPECT_EQ(lines[1].type, 3);
  EXPECT_EQ(lines[0].text, lines[1].text);
  EXPECT_EQ(lines[1].length, 10);
  // A reference to the live history, so the checks after the second message see its new name as
  // well.
  const CNameHistory& whispers = g_pSelfData->m_nameHistories[0];
  ASSERT_EQ(whispers.GetCount(), 1);
  EXPECT_STREQ(whispers.GetName(0), "Ann");

  // Mark 1 gives one line with the mark in front. The sender ends at the first colon, so the later
  // "Eve:" is plain text and must not enter the history.
  Handle(Message(103, "Bob:see Eve:there", 0, 6, 0x0100));
  lines = TakeLines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].text, std::string(kMark1) + "Bob:see Eve:there");
  EXPECT_STREQ(whispers.GetName(whispers.GetCount() - 1), "Bob") << "the sender field, without the mark";
  EXPECT_EQ(whispers.FindName("Eve"), -1);

}

TEST_F(ChatMsgs, SystemKindsPickTheLineTypeExtraAndMarkup) {
  struct Case {
    WORD kind;
    int type;
    int extra;
    int markup;
  };
  // Kinds 5 and 6 share a line type and differ in the extra value and the mark. The kinds from
  // 4097 to 4102 turn markup off. The unlisted 999 gets type 12 as kind 0 does, but takes its
  // colour from the first word, 40, where kind 0 takes the second, 41.
  const Case cases[] = {
      {0, 12, 0, 1},     {1, 4, 0, 1},      {3, 11, 0, 1},     {4, 11, 0, 1},     {5, 15, 0, 1},
      {6, 15, 1, 1},     {7, 4, 0, 1},      {256, 8, 0, 1},    {512, 2, 0, 1},    {2048, 4, 1, 1},
      {4097, 16, 0, 0},  {4099, 18, 0, 0},  {4101, 20, 0, 0},  {4102, 12, 0, 0},  {999, 12, 0, 1},
  };
  for (const Case& c : cases) {
    Handle(Message(100, "notice", 1, 40, 41, c.kind));
    const std::vector<SeenLine> lines = TakeLines();
    ASSERT_EQ(lines.size(), 1u) << c.kind;
    EXPECT_EQ(lines[0].type, c.type) << c.kind;
    EXPECT_EQ(lines[0].extra, c.extra) << c.kind;
    EXPECT_EQ(lines[0].markup, c.markup) << c.kind;
    EXPECT_EQ(lines[0].colour, c.kind == 0 ? 41u : 40u) << c.kind;
    EXPECT_EQ(lines[0].text, c.kind == 6 || c.kind == 256 ? std::string(kMark1) + "notice" : "notice") << c.kind;
  }
  // Kind 2 puts a number before the text. Only the first slash separates them, so the second one
  // stays in the line.
  Handle(Message(100, "25/the rest/more", 0, 40, 0, 2));
  SeenLine numbered = TakeLines().at(0);
  EXPECT_EQ(numbered.type, 10);
  EXPECT_EQ(numbered.extra, 25);
  EXPECT_EQ(numbered.text, "the rest/more");
  Handle(Message(100, "x5/text", 0, 40, 0, 2));
  numbered = TakeLines().at(0);
  EXPECT_EQ(numbered.extra, 0) << "digits only, else 0";
  EXPECT_EQ(numbered.text, "text");
}

// A system line of kind 2048 also starts weather 11 and shows the weather whatever the player's
// weather setting; another kind leaves the weather alone.
TEST_F(ChatMsgs, AKind2048LineStartsWeatherElevenAndShowsIt) {
  CWeather weather;
  weather.Init(800, 600);
  g_pWeather = &weather;
  // The plain kind comes first, while the weather is still untouched; after a 2048 line type 0
  // could no longer be shown.
  Handle(Message(100, "notice", 1, 40, 41, 7));
  EXPECT_EQ(weather.GetType(), 0);
  EXPECT_FALSE(weather.HasEffectFlag());
  Handle(Message(100, "花瓣飘落", 1, 40, 41, 2048));
  EXPECT_EQ(weather.GetType(), 11);
  EXPECT_TRUE(weather.HasEffectFlag());
  EXPECT_EQ(TakeLines().back().text, "花瓣飘落");
  // The weather object is local to this test, so the global pointer must be reset before it goes
  // out of scope.
  g_pWeather = nullptr;
}

// A good from the trade window is held by the mouse when the sentence arrives. The near misses run
// first, one with an added "!" and one of kind 1, because the flag they must leave alone stays set
// after the real sentence.
TEST_F(ChatMsgs, TheTradeSentenceReturnsAHeldTradeGood) {
  const std::string sentence = Message(100, "对方再次要求你确认交易，按下[交易]键确认");
  const auto holdFromTrade = [this](DWORD id) {
    DropGoodFrom held;
    held.nSourceKind = 5;
    held.good.SetId(id);
    root_->SetDropGoodFrom(held);
  };
  holdFromTrade(41);
  Handle(Message(100, "对方再次要求你确认交易，按下[交易]键确认!"));
  Handle(Message(100, "对方再次要求你确认交易，按下[交易]键确认", 0, 0, 0, 1));
  EXPECT_FALSE(g_pGameData->m_bTradeReconfirm) << "the whole sentence, of kind 0 only";
  Handle(sentence);
  EXPECT_TRUE(g_pGameData->m_bTradeReconfirm);
  EXPECT_EQ(g_pGameData->m_tradeData.GetHeldBack()[0].Wire().id, 41u);
  EXPECT_TRUE(root_->GetDropGoodFrom().good.IsEmpty());
  // Slot 0 already holds good 41, so filling from slot 1 leaves no free place for good 42.
  for (int slot = 1; slot < CTradeData::kHeldBackGoods; ++slot) {
    g_pGameData->m_tradeData.GetHeldBack()[slot].SetId(static_cast<DWORD>(100 + slot));
  }
  holdFromTrade(42);
  Handle(sentence);
  EXPECT_EQ(root_->GetDropGoodFrom().good.Wire().id, 42u) << "with no free trade slot the good stays held";
}

TEST_F(ChatMsgs, OfflineTargetKeepsTheNameAndACutText) {
  // 79 single bytes leave room for one more, which would be just the first byte of the next
  // character. That character is dropped whole and 79 bytes remain.
  std::string text(79, 'a');
  text += "中文";
  Handle(Message(39, "Ann/" + text));
  const COtherSimpleData& simple = g_pGameData->m_simpleData;
  EXPECT_EQ(simple.m_strOfflineName, "Ann");
  EXPECT_EQ(simple.m_strOfflineText, std::string(79, 'a')) << "cut to 80 bytes on a character boundary";
  EXPECT_NE(FindCommand(798), nullptr);
  // With this flag set the same message posts 799, where it posted 798 before.
  g_pGameData->m_simpleData.m_bOfflineLeaveWord = true;
  Handle(Message(39, "Ann/x"));
  EXPECT_NE(FindCommand(799), nullptr);
}

TEST_F(ChatMsgs, ServerBoxOptionsBecomeBoxFlags) {
  struct Case {
    std::int32_t value;
    WORD cancel;
    WORD options;
    DWORD flags;
    DWORD timeout;
  };
  // The flags start at 0x40. A cancel command other than the OK command adds 0x20. The options'
  // high byte is a timeout in seconds, so 0x0500 gives 5000 ms and flag 0x01. Option 0x0001 adds
  // 0x02, 0x0004 adds 0x80 and 0x0010 adds 0x200. Option 0x0008 adds 0x100 only together with
  // 0x0004: 0x000C gives 0x1C0, while 0x0008 alone stays at 0x40.
  const Case cases[] = {
      {7, 7, 0x0000, 0x40, 0},
      {7, 8, 0x0000, 0x60, 0},
      {7, 7, 0x0500, 0x41, 5000},
      {7, 7, 0x0001, 0x42, 0},
      {7, 7, 0x0004, 0xC0, 0},
      {7, 7, 0x000C, 0x1C0, 0},
      {7, 7, 0x0008, 0x40, 0},
      {7, 7, 0x0010, 0x240, 0},
  };
  for (const Case& c : cases) {
    Handle(Message(2810, "question", c.value, c.cancel, 0, c.options));
    const std::vector<tagMsgBoxInfo> boxes = TakeBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].dwFlags, c.flags) << c.options;
    EXPECT_EQ(boxes[0].dwTimeout, c.timeout) << c.options;
  }
  // The value holds two words: the low one, 7, is the OK command and the high one, 9, the picture.
  // Option 0x02 splits the body at byte 0x0C into text and reply suffix. The literal is written in
  // two parts because the hex escape would otherwise swallow the "bac" of "back".
  Handle(Message(2810, "ask\x0C" "back", 0x00090007, 8, 3, 0x0002));
  tagMsgBoxInfo box = TakeBoxes().at(0);
  EXPECT_EQ(box.nOkCmd, 7);
  EXPECT_EQ(box.nCancelCmd, 8);
  EXPECT_EQ(box.wPicture, 9);
  EXPECT_EQ(box.wPictureMode, 3);
  EXPECT_EQ(box.strText, "ask");
  EXPECT_EQ(box.strReplySuffix, "back");
  Handle(Message(2810, "ask\x0C" "back", 7, 8));
  EXPECT_EQ(TakeBoxes().at(0).strText, "ask\x0C" "back") << "without option 0x02 the whole body is the text";
}

// An important help plays its cue whether or not the helper takes it; in an arena it is
// ignored, cue and all.
TEST_F(ChatMsgs, AnImportantHelpPlaysItsCueOutsideAnArena) {
  FakeAudio audio;
  const std::string cue = "play(1,16,1,0,1,6,0);";
  Handle(Message(1537, "", 0, 1, 2, 2));
  EXPECT_EQ(audio.Take(), cue);
  Handle(Message(1537, "", 0, 1, 2, 3));  // no help kind: refused
  EXPECT_EQ(audio.Take(), cue);
  // State 21 stands for the arena here. The message after it has a valid help kind, so the missing
  // cue can only come from the state.
  g_pSelfData->m_character.m_record.pkState = 21;
  Handle(Message(1537, "", 0, 3, 4, 1));
  EXPECT_EQ(audio.Take(), "");
}

TEST_F(ChatMsgs, HelpTipsBulletinsAndBoardMarks) {
  // An empty body leaves the 12 header bytes alone, one short of the minimum.
  Handle(Message(24660, ""));
  EXPECT_TRUE(TakeLines().empty()) << "under 13 bytes";
  Handle(Message(24660, "help text"));
  ASSERT_EQ(g_AssTipMgr.GetCount(), 1u) << "the notice waits in the assistant's queue";
  EXPECT_EQ(g_AssTipMgr.FrontKind(), CAssTipMgr::kSystem);
  EXPECT_EQ(g_AssTipMgr.Front()->m_strText, "help text");
  std::vector<SeenLine> lines = TakeLines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].type, 4);
  EXPECT_EQ(lines[0].colour, 251u);
  EXPECT_EQ(lines[0].length, 9);
  ASSERT_NE(FindCommand(1312), nullptr);
  // The command's word is the text length, 9 bytes for "help text".
  EXPECT_EQ(FindCommand(1312)->word, 9u);
  Handle(Message(24660, std::string(32769 - 12, 'h')));
  EXPECT_TRUE(TakeLines().empty()) << "over 32,768 bytes";

  // Refers to the manager's own queue, so each later check sees its current state without fetching
  // it again.
  const std::deque<PendingHelp>& waiting = g_pClientData->m_importHelpMgr.GetWaiting();
  Handle(Message(1537, "", 0, 1, 2, 3));
  EXPECT_TRUE(waiting.empty()) << "kind 3 is no help kind";
  EXPECT_EQ(FindCommand(824), nullptr);
  Handle(Message(1537, "", 0, 1, 2, 2));
  EXPECT_EQ(waiting, (std::deque<PendingHelp>{{1, 2, 2}}));
  ASSERT_NE(FindCommand(824), nullptr);
  EXPECT_EQ(FindCommand(824)->word, 2u);
  Handle(Message(1537, "", 0, 3, 4, 1));
  Handle(Message(1537, "", 0, 5, 6, 1));
  ASSERT_EQ(waiting.size(), 3u);
  // The accepted helps above left 824 commands behind, and the check that the repeat posts none
  // would find those.
  commands_.clear();
  Handle(Message(1537, "", 0, 1, 2, 2));
  EXPECT_EQ(waiting, (std::deque<PendingHelp>{{1, 2, 2}, {3, 4, 1}})) << "the refused repeat dropped the back";
  EXPECT_EQ(FindCommand(824), nullptr);
  // Brings the queue back to three entries, so that the size check after the arena message has a
  // known start.
  Handle(Message(1537, "", 0, 5, 6, 1));
  g_pSelfData->m_character.m_record.pkState = 21;
  Handle(Message(1537, "", 0, 7, 8, 1));
  EXPECT_EQ(waiting.size(), 3u) << "nothing in an arena";

  // The low byte of 0x0305 is the palette index, 5; the last two words become the notice's two
  // values.
  Handle(Message(276, "fair", 0, 0x0305, 10, 20));
  ASSERT_EQ(g_ActivityBulletinMgr.QueueSize(), 1u) << "the notice waits for its window";
  const CActivityBulletin notice = g_ActivityBulletinMgr.PopActivity();
  EXPECT_EQ(notice.m_strWords, "fair");
  EXPECT_EQ(notice.m_dwColor, g_pGameData->Palette(5));
  EXPECT_EQ(notice.m_sValue1, 10);
  EXPECT_EQ(notice.m_sValue2, 20);

  // The last word picks the action on map cell (3, 4): 1 stores the value there, while 2 sets bit
  // 0 of the cell's flags for value 1 and clears it for value 0.
  Handle(Message(187, "", 1234, 3, 4, 1));
  EXPECT_EQ(g_pClientData->m_mapArray.GetBucketValue(3, 4), 1234u);
  Handle(Message(187, "", 1, 3, 4, 2));
  EXPECT_EQ(g_pClientData->m_mapArray.GetBucket(3, 4).flags & 1u, 1u);
  Handle(Message(187, "", 0, 3, 4, 2));
  EXPECT_EQ(g_pClientData->m_mapArray.GetBucket(3, 4).flags & 1u, 0u);
}

TEST_F(ChatMsgs, PrivateRequestEchoesAndRemembersTheTarget) {
  std::strcpy(g_pSelfData->m_character.m_record.texts.name, "Hero");
  g_KeboVorel.SetWhisperTarget(77);
  // The request keeps the typed line whole, slash and name included. The chat line is made locally
  // from the own name, so the name must be set before the call.
  g_pGameControl->SEND_Message_Private("/Ann hello", 10);
  EXPECT_EQ(g_KeboVorel.GetWhisperTarget(), 0u) << "a private line forgets the clicked speaker";
  ASSERT_EQ(TakeRequests(), std::vector<std::string>{Message(3030, "/Ann hello")});
  const std::vector<SeenLine> lines = TakeLines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].type, 7);
  EXPECT_EQ(lines[0].colour, 0xFFEFu);
  // The own echo carries the plain speaker mark (0x9B), the own name and the target.
  EXPECT_TRUE(lines[0].text.starts_with(std::string(kMark1) + "Hero => Ann")) << lines[0].text;
  EXPECT_TRUE(lines[0].text.ends_with("hello")) << lines[0].text;
  g_pGameControl->SEND_Message_Rest("@Rest", 5);
  EXPECT_EQ(TakeRequests(), std::vector<std::string>{Message(3030, "@Rest")});
  // The bytes 0x0D 0x0A between 0x03 and 0x01 belong to the link and are sent unchanged. The \r
  // after the link would break the line and becomes a space, so the length stays 10.
  g_pGameControl->SEND_Message_Send("#I\x03\x0D\x0A\x01 a\rb", 10);
  EXPECT_EQ(TakeRequests(), std::vector<std::string>{Message(3030, "#I\x03\x0D\x0A\x01 a b", 0, 100)})
      << "line ends inside an item link stay";
}

}  // namespace
