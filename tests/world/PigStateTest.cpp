// The pig state: its record, automatic feeding and repairs, and the reset after a move.
#include "support/HandsFreeFixture.h"
#include "world/PigState.h"
#include "world/SelfHelper.h"

namespace {

using handsfree::HandsFreeFixture;

// Each test feeds hand-built records to one CPigState through SetPigData, then checks its getters
// and the entries that reach the fixture's requests. Pack contents set with Put decide which care
// rules can act.
class PigStateTest : public HandsFreeFixture {
 protected:
  // Builds an 80-byte record, zero except for the fields given. Byte 0 holds the level in its low
  // four bits and the status in the high four, so a level up to 15 leaves the status 0. In the
  // options, 0x01 turns on feeding and 0x40 repairs.
  static std::vector<BYTE> Body(int level, BYTE options, WORD value) {
    std::vector<BYTE> body(80, 0);
    body[0] = static_cast<BYTE>(level);
    body[1] = options;
    // The value is stored low byte first: 999 is 0x03E7, so byte 16 gets 0xE7 and byte 17 gets
    // 0x03.
    body[16] = static_cast<BYTE>(value);
    body[17] = static_cast<BYTE>(value >> 8);
    return body;
  }
  // The goods of the use requests sent.
  std::vector<DWORD> Used() const {
    std::vector<DWORD> ids;
    for (const handsfree::Request& r : requests)
      if (r.header.id == CGameControl::kUseItemId) ids.push_back(static_cast<DWORD>(r.header.value));
    return ids;
  }
  // The repairs asked so far (request 1091): kind × 1000 + the worn piece's id.
  std::vector<DWORD> Repairs() const {
    std::vector<DWORD> asked;
    for (const handsfree::Request& r : requests)
      if (r.header.id == 1091) asked.push_back(r.header.at6 * 1000u + static_cast<DWORD>(r.header.value));
    // The sum can be read back only while ids stay below 1000: kind 1 for piece 5 gives 1005.
    return asked;
  }
  CPigState pig;
};

TEST_F(PigStateTest, FeedsBelowHalfOfTheLevelsMaximum) {
  struct Case {
    int level;
    WORD value;
    WORD food;  // the type of the only food in the bag
    bool fed;
  } cases[] = {{5, 999, 2372, true}, {2, 500, 2372, false}, {5, 999, 2366, false}, {3, 100, 2366, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "level " << c.level << " value " << c.value << " food " << c.food);
    // The same pig runs through all cases, so the request list is emptied for each; otherwise an
    // earlier feeding would count in the next case.
    NextMove();
    requests.clear();
    Put(CCtrlGoodIcon::kPackWholeBag, 4, {.id = 77, .name = "猪粮", .stdMode = c.food, .count = 3});
    const std::vector<BYTE> body = Body(c.level, 0x01, c.value);
    pig.SetPigData(body.data(), body.size());
    EXPECT_EQ(Used(), c.fed ? std::vector<DWORD>{77} : std::vector<DWORD>{});
  }
  // The state is that of the last case, a level 3 record.
  EXPECT_EQ(pig.GetSizeClass(), 1);
  EXPECT_EQ(pig.GetRecord()[74], 0);
}

TEST_F(PigStateTest, RepairsEveryWornPieceOrSaysTheLiquidIsGone) {
  Put(CCtrlGoodIcon::kPackEquip, 1, {.id = 5, .name = "帽", .stdMode = 21, .dura = 300});
  Put(CCtrlGoodIcon::kPackEquip, 3, {.id = 6, .name = "衣", .stdMode = 23, .dura = 449});
  // Durability 449 is asked for and 450 is not, which pins the limit from both sides.
  Put(CCtrlGoodIcon::kPackEquip, 4, {.id = 7, .name = "鞋", .stdMode = 24, .dura = 450});
  const std::vector<BYTE> body = Body(1, 0x40, 1000);
  pig.SetPigData(body.data(), body.size());
  EXPECT_TRUE(Repairs().empty());
  // Two worn pieces need repair, yet only one message is queued.
  EXPECT_EQ(g_MsgBoxMgr.GetQueuedCount(), 1u);

  Put(CCtrlGoodIcon::kPackWholeBag, 0, {.id = 9, .name = "通用修理液", .stdMode = 0, .count = 1});
  pig.SetPigData(body.data(), body.size());
  // The pass without liquid must not mark the pieces as asked for, or this list would be empty. A
  // single bottle is enough for both requests.
  EXPECT_EQ(Repairs(), (std::vector<DWORD>{1005, 1006}));
}

// Records and the monitor's timer repeat the care rules; a piece whose repair is unanswered is
// not asked for again until the answer shows (the piece mended, or taken off).
TEST_F(PigStateTest, ARepairWaitsForItsAnswerBeforeAnother) {
  Put(CCtrlGoodIcon::kPackEquip, 1, {.id = 5, .name = "帽", .stdMode = 21, .dura = 300});
  Put(CCtrlGoodIcon::kPackEquip, 3, {.id = 6, .name = "衣", .stdMode = 23, .dura = 200});
  Put(CCtrlGoodIcon::kPackWholeBag, 0, {.id = 9, .name = "通用修理液", .stdMode = 0, .count = 5});
  const std::vector<BYTE> body = Body(1, 0x40, 1000);
  pig.SetPigData(body.data(), body.size());
  pig.SetPigData(body.data(), body.size());
  pig.Repair(false);
  // Three passes over the same two pieces leave one request for each.
  EXPECT_EQ(Repairs(), (std::vector<DWORD>{1005, 1006}));

  CGoodRecord* worn = CCtrlGoodIcon::FindPackHead(CCtrlGoodIcon::kPackEquip);
  worn[1].SetDura(5000);  // mended
  worn[3].SetId(0);       // taken off
  // This pass lets the pig see both answers. It sends nothing, and the pieces can then be asked
  // for again although they return to their slots with the same ids.
  pig.Repair(false);
  EXPECT_EQ(Repairs().size(), 2u);
  worn[1].SetDura(100);  // worn out again
  Put(CCtrlGoodIcon::kPackEquip, 3, {.id = 6, .name = "衣", .stdMode = 23, .dura = 200});
  pig.SetPigData(body.data(), body.size());
  EXPECT_EQ(Repairs(), (std::vector<DWORD>{1005, 1006, 1005, 1006}));
}

TEST_F(PigStateTest, ResetClearsOnlyWithoutAPigWorn) {
  const std::vector<BYTE> body = Body(7, 0, 100);
  pig.SetPigData(body.data(), body.size());
  Put(CCtrlGoodIcon::kPackEquip, CPigState::kPigSlot, {.id = 3, .name = "猪", .stdMode = 0});
  pig.Reset();
  EXPECT_EQ(pig.GetLevel(), 7);
  Put(CCtrlGoodIcon::kPackEquip, CPigState::kPigSlot, {});
  pig.Reset();
  EXPECT_EQ(pig.GetLevel(), 0);
  // The count covers both resets, so the one refused while a pig was worn sent no such message.
  EXPECT_EQ(g_pSelfData->m_helper.CountFrameMsg(CPigState::kPigWnd, 0, 0), 1);
}

TEST_F(PigStateTest, LevelsAboveElevenReadTheLastTablesAndShortRecordsPatch) {
  std::vector<BYTE> body = Body(0x0F, 0, 100);
  // Byte 27 is the first entry of the rate list, read back by GetRateAt(0).
  body[27] = 12;
  pig.SetPigData(body.data(), body.size());
  EXPECT_EQ(pig.GetLevel(), 15);
  // Level 15 lies past the tables and takes their last entries.
  EXPECT_EQ(pig.GetMaximum(pig.GetLevel()), 6000);
  EXPECT_EQ(pig.GetGrowthNeeded(pig.GetLevel()), 180000);
  EXPECT_EQ(pig.GetGrowthNeeded(0), 1800);
  EXPECT_EQ(pig.GetRateAt(0), 12u);
  EXPECT_EQ(pig.GetRateAt(12), 0u);  // past the list
  EXPECT_EQ(pig.GetSizeClass(), 2);
  // A one-byte record replaces byte 0 alone: 0x23 splits into 2 and 3, while the value 100 and the
  // rate 12 survive from the longer record.
  const BYTE shorter[] = {0x23};  // status 2, level 3; the rest stays
  pig.SetPigData(shorter, sizeof shorter);
  EXPECT_EQ(pig.GetState(), 2);
  EXPECT_EQ(pig.GetLevel(), 3);
  EXPECT_EQ(pig.GetValue(), 100);
  EXPECT_EQ(pig.GetRateAt(0), 12u);
  EXPECT_STREQ(CPigState::StatusName(2), "生病");
  EXPECT_STREQ(CPigState::StatusName(9), "");
}

TEST_F(PigStateTest, OneFoodPerRecord) {
  Put(CCtrlGoodIcon::kPackWholeBag, 4, {.id = 77, .name = "猪粮", .stdMode = CPigState::kFood, .count = 3});
  const std::vector<BYTE> body = Body(0, 0x01, 100);
  pig.SetPigData(body.data(), body.size());
  for (int i = 0; i < 3; ++i) {
    NextMove();
    pig.Feed();
  }
  // The value stays low throughout, since only a record changes it, so the limit of one food is
  // what holds back the further Feed calls.
  EXPECT_EQ(Used().size(), 1u);
  NextMove();
  // An identical record is enough to allow the next feeding.
  pig.SetPigData(body.data(), body.size());
  EXPECT_EQ(Used().size(), 2u);
}

}  // namespace
