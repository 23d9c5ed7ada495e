/*
 * Drives the fixture's own character through raw record copies, field patches and setters, then
 * reads the result back through getters, named fields or the record's bytes. Whole copies and
 * patches share one limit of 388 bytes, and beside the state word at offset 8 stands a pending
 * state that decides where a new one goes. Steps inside a test often build on values left by
 * earlier ones, so their order matters. Time is the fixture's m_now, moved by hand.
 */
#include "world/Character.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "mainwnd/MsgBoxMgr.h"
#include "support/WorldFixture.h"

namespace {

class CharacterTest : public WorldFixture {
 protected:
  // Gives the record as bytes, so checks can use the same offsets as the patch entries.
  const BYTE* RecordBytes() { return reinterpret_cast<const BYTE*>(&Self().m_record); }
};

TEST_F(CharacterTest, WholeRecordCopiesAtMost388Bytes) {
  std::vector<BYTE> body(500, 0x11);
  Self().SetRecord(body.data(), 100);
  EXPECT_EQ(RecordBytes()[99], 0x11);
  EXPECT_EQ(RecordBytes()[100], 0x00);
  Self().SetRecord(body.data(), body.size());
  EXPECT_EQ(RecordBytes()[387], 0x11);
  EXPECT_EQ(Self().GetPendingState(), 0xFFFFFFFFu);
}

TEST_F(CharacterTest, PatchEntriesWithinTheRecordApplyAndOthersAreSkipped) {
  std::vector<BYTE> run;
  AddPatch(run, 4, 386, {1, 2, 3, 4});    // reaches past 388: skipped
  AddPatch(run, 2, 386, {7, 8});          // fits
  AddPatch(run, 3, 384, {9, 10, 11});     // single byte at 384, walk goes on after 3 bytes
  AddPatch(run, 0, 100, {});              // a bare head
  // Arrives only if the walk stepped over each earlier entry by its full length, skipped ones
  // included, and over the bare head by its 4 bytes alone.
  AddPatch(run, 2, 196, {0x34, 0x12});    // HP
  Self().ApplyFieldPatch(run.data(), run.size());
  EXPECT_EQ(RecordBytes()[386], 7);
  EXPECT_EQ(RecordBytes()[387], 8);
  EXPECT_EQ(RecordBytes()[384], 9);
  EXPECT_EQ(RecordBytes()[385], 0);
  EXPECT_EQ(Self().m_record.hp, 0x1234);
}

TEST_F(CharacterTest, PatchThatEndsInsideAnEntryStopsTheWalk) {
  // A head is size then offset, two bytes each, low byte first. {2, 0, 196} lacks the last offset
  // byte; the second run promises 4 bytes at 196 but brings 2, which must not reach hp as 0x1234.
  const struct {
    const char* what;
    std::vector<BYTE> run;
  } cases[] = {
      {"head cut", {2, 0, 196}},
      {"data cut", {4, 0, 196, 0, 0x34, 0x12}},
  };
  for (const auto& c : cases) {
    Self().Reset(5);
    Self().ApplyFieldPatch(c.run.data(), c.run.size());
    EXPECT_EQ(Self().m_record.hp, 0) << c.what;
  }
}

TEST_F(CharacterTest, StatePatchFollowsThePendingRule) {
  std::vector<BYTE> run;
  AddPatch(run, 4, 8, {0x01, 0, 0, 0});
  Self().ApplyFieldPatch(run.data(), run.size());
  EXPECT_EQ(Self().m_record.state, 1u);  // nothing pending: taken at once

  // With a state pending, a patch replaces the pending value and leaves the record's state at 1.
  // HasState then answers for both words.
  Self().SetPendingState(0x10);
  run.clear();
  AddPatch(run, 4, 8, {0x20, 0, 0, 0});
  Self().ApplyFieldPatch(run.data(), run.size());
  EXPECT_EQ(Self().m_record.state, 1u);
  EXPECT_EQ(Self().GetPendingState(), 0x20u);
  EXPECT_TRUE(Self().HasState(0x20));
  EXPECT_TRUE(Self().HasState(0x01));

  run.clear();
  AddPatch(run, 2, 8, {0x40, 0});  // shorter than the state word: skipped
  Self().ApplyFieldPatch(run.data(), run.size());
  EXPECT_EQ(Self().GetPendingState(), 0x20u);

  // Bytes 00 10 00 00 read as 0x1000. This goes straight to the record and drops the pending 0x20,
  // back to the all-ones value that means none.
  run.clear();
  AddPatch(run, 4, 8, {0x00, 0x10, 0, 0});  // the posture bit is taken at once
  Self().ApplyFieldPatch(run.data(), run.size());
  EXPECT_EQ(Self().m_record.state, 0x1000u);
  EXPECT_EQ(Self().GetPendingState(), 0xFFFFFFFFu);
}

TEST_F(CharacterTest, DeathKeepsOnlyTheDeathBits) {
  Self().m_record.state = 0x600000 | 0x1234;
  Self().SetPendingState(0x400000 | 0x8);
  // Both words are cut to the bits in 0x600000; the pending one is masked, not dropped.
  Self().SetDead(1);
  EXPECT_EQ(Self().m_record.state, 0x600000u);
  EXPECT_EQ(Self().GetPendingState(), 0x400000u);
}

TEST_F(CharacterTest, StatusBitsAndShownTexts) {
  // Numbers from 32 on live in the second mask: 33 - 32 = 1, so bit 1, value 2.
  Self().ToggleStatusEx(33);
  EXPECT_EQ(Self().m_record.statusMask2 & ~kFlagMasked, 2u);
  EXPECT_EQ(Self().m_record.statusMask1, 0u);
  EXPECT_FALSE(Self().TestStatusEx(0));
  Self().ToggleStatusEx(1);
  EXPECT_TRUE(Self().TestStatusEx(1));

  std::strcpy(Self().m_record.characterName, "英雄");
  std::strcpy(Self().m_record.texts.title, "勇者");
  EXPECT_STREQ(Self().GetShownName(), "英雄");
  Self().m_record.statusMask2 |= kFlagMasked;
  EXPECT_STREQ(Self().GetShownName(), "?蒙面人?");
  EXPECT_STREQ(Self().GetShownText(1), "???");
  EXPECT_STREQ(Self().GetShownText(0), Self().GetTextField(0));
  // Assigned rather than or-ed, so the masked flag is gone and the anonymous texts show alone.
  Self().m_record.statusMask2 = kFlagAnonymous;
  EXPECT_STREQ(Self().GetShownName(), "猜猜我是谁");
  EXPECT_STREQ(Self().GetShownText(5), " ");
  EXPECT_EQ(Self().GetTextField(12), nullptr);
  EXPECT_EQ(Self().GetTextField(10), reinterpret_cast<const char*>(RecordBytes()) + 154);
}

TEST_F(CharacterTest, BuffListTakesWholeEntries) {
  // Four bytes an entry, the index first and the seconds from the third byte. Entry 5 of 3 wraps
  // to 5 % 3 = 2, hence 30 seconds.
  const BYTE body[] = {1, 2, 10, 0, 3, 4, 20, 0, 5, 6, 30, 0, 9};
  Self().SetBuffList(body, 12);
  ASSERT_EQ(Self().GetBuffCount(), 3);
  EXPECT_EQ(Self().GetBuff(1).index, 3);
  EXPECT_EQ(Self().GetBuff(5).secondsLeft, 30);  // modulo the count
  Self().SetBuffList(body, 13);
  EXPECT_EQ(Self().GetBuffCount(), 3);
  Self().SetBuffList(body, 0);
  EXPECT_EQ(Self().GetBuffCount(), 0);
}

TEST_F(CharacterTest, TileAndPixelOffsetLimits) {
  Self().SetTile(1599, 0);
  EXPECT_EQ(Self().GetTileX(), 1599);
  // A tile with either coordinate out of range is refused whole: the second call's valid x of 0
  // does not replace 1599 either.
  Self().SetTile(1600, 0);
  Self().SetTile(0, -1600);
  EXPECT_EQ(Self().GetTileX(), 1599);
  EXPECT_EQ(Self().GetTileY(), 0);

  // The limits are inclusive and differ: 1024 for x, 1023 for y. Unlike a tile, an offset out of
  // range is not ignored: x holds 1024 from the first case and 1025 turns it to 0.
  const struct {
    int x, y, wantX, wantY;
  } offsets[] = {{1024, 1023, 1024, 1023}, {1025, 0, 0, 0}, {0, 1024, 0, 0}, {-1024, -1023, -1024, -1023}};
  for (const auto& o : offsets) {
    Self().SetPixelOffset(o.x, o.y);
    EXPECT_EQ(Self().GetPixelX(), o.wantX);
    EXPECT_EQ(Self().GetPixelY(), o.wantY);
  }
}

TEST_F(CharacterTest, TalkLinesAreCutOnACharacterBoundary) {
  Self().SetTalk(1, "old");
  Self().SetTalk(2, "old");
  std::string longLine(40, 'a');
  longLine += "中文";  // the pair at 40-41 does not fit in 41 bytes
  Self().SetTalk(0, longLine.c_str());
  EXPECT_EQ(std::string(Self().GetTalk(0)), std::string(40, 'a'));
  EXPECT_STREQ(Self().GetTalk(1), "");
  EXPECT_STREQ(Self().GetTalk(2), "");
  EXPECT_EQ(Self().GetTalkTick(), static_cast<DWORD>(m_now));
  Self().SetTalk(1, std::string(60, 'b').c_str());
  EXPECT_EQ(std::strlen(Self().GetTalk(1)), 41u);
  EXPECT_EQ(std::string(Self().GetTalk(0)), std::string(40, 'a'));
}

TEST_F(CharacterTest, MagicHouseNoticeShownThreeTimes) {
  // The message box queue is global, so it is emptied before counting and again at the end.
  g_MsgBoxMgr.Clear();
  for (int i = 0; i < 5; ++i) EXPECT_EQ(Self().UseMagicHouse(), 0);
  EXPECT_EQ(g_MsgBoxMgr.GetQueuedCount(), 3u);
  Self().m_record.statusMask2 |= kFlagMagicHouse;
  EXPECT_EQ(Self().UseMagicHouse(), 1);
  EXPECT_EQ(Self().CheckMagicHouseOpen(), 1);
  g_MsgBoxMgr.Clear();
}

TEST_F(CharacterTest, WaitingReplyLapsesAfter20Seconds) {
  Self().SetWaitReply(1);
  // The limit is inclusive: at exactly 20000 ms the wait still holds, one more ends it.
  m_now += 20000;
  EXPECT_TRUE(Self().IsWaitingReply());
  m_now += 1;
  EXPECT_FALSE(Self().IsWaitingReply());
}

TEST_F(CharacterTest, ResetPutsTheTileOffTheMap) {
  Self().SetTile(5, 6);
  Self().SetSkillBit(35);
  Self().Reset(77);
  EXPECT_EQ(Self().m_record.id, 77u);
  EXPECT_EQ(Self().GetTileX(), -1000);
  EXPECT_FALSE(Self().HasSkillBit(3));
  EXPECT_EQ(Self().GetPendingState(), 0xFFFFFFFFu);
}

}  // namespace
