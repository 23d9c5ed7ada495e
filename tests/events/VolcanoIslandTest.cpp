// The volcano island's state: the property stream (short payloads, the reward cursor, ranking
// rows), the count-downs on the replaceable clock, the altar's state, the revive coins, the
// party protection, the dialog scripts and their centred work text.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "events/VolcanoIslandMgr.h"
#include "gamedata/GameData.h"
#include "net/Tlv.h"
#include "support/ItemsFixture.h"
#include "support/WireBytes.h"

namespace {

using wirebytes::U16;
using wirebytes::U32;

// One tagged field of the property stream. The tests join several with + to make a stream, and the
// order of joining is the order of parsing.
std::string Tag(WORD type, const std::string& payload) {
  std::string text;
  TlvAppend(text, type, payload.data(), payload.size());
  return text;
}

class VolcanoIsland : public itemstest::ItemsTest {
 protected:
  void SetUp() override {
    itemstest::ItemsTest::SetUp();
    // The member was constructed before SetUp ran. A new one is assigned after the base set-up, so
    // its starting state is made with the fixture ready.
    island_ = CVolcanoIslandMgr{};
  }
  void Parse(const std::string& stream) { island_.ParseProperty(stream.data(), stream.size()); }
  CVolcanoIslandMgr island_;
};

TEST_F(VolcanoIsland, ShortPayloadsChangeOnlyTheLowBytesAndEmptyOnesNothing) {
  Parse(Tag(1, U32(0x11223344)) + Tag(2, U32(0xAABBCCDD)) + Tag(5, "\x01"));
  // One byte replaces only the low byte: 0x11223344 becomes 0x11223399. Empty payloads leave the
  // capacity and the flag as they were.
  Parse(Tag(1, "\x99") + Tag(2, "") + Tag(5, ""));
  EXPECT_EQ(island_.m_dwPersonalExp, 0x11223399u);
  EXPECT_EQ(island_.m_dwPersonalCapacity, 0xAABBCCDDu);
  EXPECT_TRUE(island_.VolcanoStateFlag5());
  // A gauge change refreshes the monitor's tips; a stream without gauges does not.
  EXPECT_NE(FindCommand(4409), nullptr);
  // The first stream's command would still be found, so the list is emptied before a stream
  // without gauges is parsed.
  root_->commands.clear();
  Parse(Tag(8, U32(5)) + Tag(99, "x"));
  EXPECT_EQ(FindCommand(4409), nullptr);
}

TEST_F(VolcanoIsland, TheRewardCursorCyclesAndTheRankingTakesItsExp) {
  Parse(Tag(18, U32(5)));  // an EXP before any row has no row to go to
  EXPECT_TRUE(island_.m_rankRows.empty());
  // Set to 1 so that the 0 expected below shows that the stream closed the choice.
  island_.m_byChoiceOpen = 1;
  // Tag 19 writes an item at the cursor; tag 20 writes a count there and moves on. The counts 3,
  // 4, 5 go to pairs 0, 1, 2, then 6 goes to pair 0 again and leaves the cursor at 1. The name is
  // given with its length of 8 so that the bytes after the zero are sent too.
  Parse(Tag(19, U16(2855)) + Tag(20, U16(3)) + Tag(19, U16(0)) + Tag(20, U16(4)) + Tag(20, U16(5)) + Tag(20, U16(6)) +
        Tag(17, std::string("Ann\0junk", 8)) + Tag(18, U32(700)) + Tag(21, "\x04") + Tag(22, "Bob") +
        Tag(23, std::string(12, '\x07')) + Tag(24, "\x02") + Tag(25, "\x03"));
  EXPECT_EQ(island_.m_rewards[0].item, 2855);
  EXPECT_EQ(island_.m_rewards[0].count, 6);  // the fourth count wraps to pair 0
  EXPECT_EQ(island_.m_rewards[1].count, 4);
  EXPECT_EQ(island_.m_rewards[2].count, 5);
  EXPECT_EQ(island_.m_nRewardCursor, 1);
  EXPECT_EQ(island_.m_byRewardArrived, 1);
  EXPECT_EQ(island_.m_byChoiceOpen, 0);
  ASSERT_EQ(island_.m_rankRows.size(), 1u);
  EXPECT_EQ(island_.m_rankRows[0].name, "Ann");
  EXPECT_EQ(island_.m_rankRows[0].exp, 700u);
  EXPECT_TRUE(island_.IsBagOpened(4));
  EXPECT_EQ(island_.m_strChooser, "Bob");
  EXPECT_EQ(island_.m_chooserLooks[11], 7);
  EXPECT_EQ(island_.m_byChooserSecond, 2);
  EXPECT_EQ(island_.m_byChooserBody, 3);
  // Reset empties the rows and rewards but puts the choice back to open, and takes the reward time
  // from the clock.
  island_.Reset();
  EXPECT_TRUE(island_.m_rankRows.empty());
  EXPECT_EQ(island_.m_rewards[0].item, 0);
  EXPECT_EQ(island_.m_byChoiceOpen, 1);
  EXPECT_EQ(island_.m_dwRewardTick, static_cast<DWORD>(now_));
}

TEST_F(VolcanoIsland, CountDownsRunOnTheClockAndOpenTheAltar) {
  EXPECT_EQ(island_.GetRemainSeconds(0), 0);  // no receipt yet
  EXPECT_FALSE(island_.IsAltarOpen());         // no schedule
  Parse(Tag(8, U32(600)));
  EXPECT_TRUE(island_.IsAltarOpen());  // scheduled, never told to wait
  Parse(Tag(7, U32(61)) + Tag(13, U32(10)));
  EXPECT_FALSE(island_.IsAltarOpen());
  // The advances add up to 0, 999, 10000 and 61000 ms. Part seconds are cut off: after 999 ms, 61
  // seconds show as 60 and 10 as 9. An expired counter stays at 0 and does not go negative.
  const struct {
    int advance;
    int altar;
    int wave;
  } steps[] = {{0, 61, 10}, {999, 60, 9}, {9001, 51, 0}, {51000, 0, 0}};
  for (const auto& step : steps) {
    now_ += static_cast<std::uint64_t>(step.advance);
    EXPECT_EQ(island_.GetRemainSeconds(0), step.altar) << step.advance;
    EXPECT_EQ(island_.GetRemainSeconds(2), step.wave) << step.advance;
  }
  // The wait has run down to 0 and a schedule is there, so the altar is open again.
  EXPECT_TRUE(island_.IsAltarOpen());
  EXPECT_EQ(island_.GetRemainSeconds(7), 0);
  island_.ClearCounters();
  EXPECT_EQ(island_.m_dwAltarClosedPeriod, 0u);
  EXPECT_NE(island_.m_dwReceipt[0], 0u);  // receipt times stay
}

TEST_F(VolcanoIsland, ReviveCoinsAreCountedInTheBagAndOnTheMouse) {
  Put(CCtrlGoodIcon::kPackBag, 0, {1, 268, 5, 100, 29});
  Put(CCtrlGoodIcon::kPackBag, 1, {2, 268, 0, 100, 29});  // a count of 0 is one coin
  Put(CCtrlGoodIcon::kPackBag, 2, {3, 268, 7, 100, 30});  // another ticket
  Mouse().state = 3;
  Make(Mouse().good, {4, 268, 2, 100, 29});
  // Bag cells give 5 + 1 and the mouse 2, which makes 8. The ticket with 30 in its last field is
  // left out.
  island_.CountItemsOfKind268();
  EXPECT_EQ(island_.m_nReviveCoins, 8);
  // In state 2 the good on the mouse no longer counts. The result is 6, so each call counts afresh
  // and does not add to the last total.
  Mouse().state = 2;
  island_.CountItemsOfKind268();
  EXPECT_EQ(island_.m_nReviveCoins, 6);
  ClearMouse();
}

TEST_F(VolcanoIsland, ProtectionFollowsThePartyList) {
  CVolcanoTeamAdcMgr team;
  TeamMemberRecord member{};
  std::strcpy(member.name, "Ann");
  CGameData data;
  // The global points at a local object only while RebuildMembers reads the party list, and is set
  // back to null before that object goes away. The members are still found afterwards.
  g_pGameData = &data;
  data.m_teamList.Add(member);
  team.RebuildMembers();
  g_pGameData = nullptr;
  ASSERT_NE(team.FindMember("Ann"), nullptr);
  // UpdateTeam changes known members only; a name outside the party list is ignored and not added.
  team.UpdateTeam("Stranger", 4, 30);
  EXPECT_EQ(team.FindMember("Stranger"), nullptr);
  // Kinds 4 and 9 both give state 2 and keep the seconds. Kinds 3, 2 and 1 give states 3, 1 and 0
  // with the seconds set to 0, although 30 is passed each time.
  const struct {
    int kind;
    int state;
    int seconds;
  } kinds[] = {{4, 2, 30}, {9, 2, 30}, {3, 3, 0}, {2, 1, 0}, {1, 0, 0}};
  for (const auto& k : kinds) {
    team.UpdateTeam("Ann", k.kind, 30);
    EXPECT_EQ(team.FindMember("Ann")->state, k.state) << k.kind;
    EXPECT_EQ(team.FindMember("Ann")->seconds, k.seconds) << k.kind;
  }
  // The last kind left no seconds, so the protection is started again. After 10.5 of its 30
  // seconds 19.5 remain, cut to 19.
  team.UpdateTeam("Ann", 4, 30);
  now_ += 10500;
  EXPECT_EQ(team.FindMember("Ann")->RemainSeconds(), 19);
  team.ClearMembers();
  EXPECT_EQ(team.MemberCount(), 0u);
}

TEST(VolcanoTextTable, ScriptsAreTakenByNameWithoutRegardToCase) {
  CVolcanoTextTable table;
  // The tags mix upper and lower case, one is unknown and one name comes twice. The unknown one
  // must not stop the table from loading.
  ASSERT_TRUE(table.LoadXmlText("<volcano><soleball>one</soleball><Unknown>x</Unknown><SALE3486>last</SALE3486>"
                                "<SoleBall>two</SoleBall></volcano>"));
  EXPECT_STREQ(table.GetText(0), "two");  // a later duplicate replaces the earlier one
  EXPECT_STREQ(table.GetText(15), "last");
  // A script absent from the XML reads as an empty string, while index 17 has no text at all and
  // gives null.
  EXPECT_STREQ(table.GetText(1), "");  // missing
  EXPECT_EQ(table.GetText(17), nullptr);
}

TEST(VolcanoTextTable, CentredTextsFillFieldsOf31Bytes) {
  CVolcanoTextTable table;
  table.BuildCenteredText("a/bc");
  // One letter leaves 30 spaces, 15 on each side. Two letters leave 29, and the odd one goes to
  // the right: 14 before and 15 after.
  EXPECT_EQ(table.GetWorkText(), std::string(15, ' ') + "a" + std::string(15, ' ') + std::string(14, ' ') + "bc" +
                                     std::string(15, ' '));
  const std::string longPiece(40, 'x');
  // A piece longer than 31 bytes is neither cut nor padded. The empty piece after the slash still
  // fills a field of 31 spaces.
  table.BuildCenteredText(longPiece + "/");
  EXPECT_EQ(table.GetWorkText(), longPiece + std::string(31, ' '));
  // Text without a slash is taken over without any padding.
  table.BuildCenteredText("plain");
  EXPECT_EQ(table.GetWorkText(), "plain");
  // An empty text changes nothing, so the work text, read here through index 16, is still the
  // previous one.
  table.BuildCenteredText("");
  EXPECT_STREQ(table.GetText(16), "plain");
}

}  // namespace
