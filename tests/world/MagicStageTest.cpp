// The skill stages: which kinds have one, their sub-stage lengths, a dash across tiles, the
// attack's hits, and a stage started twice.
#include <cmath>
#include <memory>
#include <string>

#include "core/FixedPool.h"
#include "support/WorldFixture.h"
#include "world/MagicStage.h"
#include "world/SimpleCharacter.h"

namespace {

// Builds skill stages for the own character, id 7 on tile (10, 10), and steps them tick by tick.
// Lengths come from the frame rows SetUp fills, so a test changes a row before calling
// CreateStage. Aim writes the character's action state and must follow SetTile, because it
// measures from the current tile. Then come CreateStage, Start and the Deal calls, which return
// false once the stage is over.
class MagicStageTest : public WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    Self().m_record.id = 7;
    Self().SetTile(10, 10);
    for (int action = 0; action < 8; ++action) SetRow(kRowsPlayer + action, 6, 4);
    // Must follow the loop, which gives row 2 the common 6 frames; with 10, a dash can be told
    // from the 6-tick attack in a length sum.
    SetRow(kRowsPlayer + 2, 10, 4);
  }

  // The own character aims its current action at a tile.
  void Aim(int x, int y) {
    SActionState& action = Self().m_action;
    action.startX = Self().GetTileX();
    action.startY = Self().GetTileY();
    // A tile counts 64 across and 32 down: from (10, 10), Aim(12, 10) gives deltaX 128 and deltaY
    // 0.
    action.deltaX = (x - action.startX) * 64;
    action.deltaY = (y - action.startY) * 32;
  }

  static STargetData* Hit(DWORD id, WORD value) {
    auto* hit = static_cast<STargetData*>(GetTargetDataPool().Alloc());
    *hit = STargetData{};
    hit->entry.id = id;
    hit->entry.kind = 2;
    hit->entry.value = value;
    return hit;
  }
};

TEST_F(MagicStageTest, OnlySkillKindsHaveStages) {
  for (int kind : {52, 63, 64, 65, 66, 67, 68, 101, 580}) {
    Aim(12, 10);
    std::unique_ptr<CMagicStageAttack> stage(CreateStage(7, kind));
    EXPECT_NE(stage, nullptr) << kind;
  }
  EXPECT_EQ(CreateStage(7, 53), nullptr);
  EXPECT_EQ(CreateStage(99, 64), nullptr);  // nobody of that id
  std::unique_ptr<CMagicStageAttack> snowball(CreateStage(7, 101));
  EXPECT_STREQ(snowball->GetName(), "大雪球");
}

TEST_F(MagicStageTest, ASubStageOfLengthZeroFailsTheStage) {
  SetRow(kRowsPlayer + 3, 0, 4);
  Aim(12, 10);
  testing::internal::CaptureStdout();
  EXPECT_EQ(CreateStage(7, 64), nullptr);
  EXPECT_NE(testing::internal::GetCapturedStdout().find("InitAction error : act.iFrameCounts ==0"), std::string::npos);
}

TEST_F(MagicStageTest, ABackstabWithinTwoTilesDashesForThePlainActionLength) {
  struct Case {
    int finalX;
    int dash;
  };
  // Dash action 2 (a player) lasts 10 ticks; beyond two tiles it grows with sqrt(sqrt(d) x 0.5).
  const Case cases[] = {{12, 10}, {19, static_cast<int>(10 * std::sqrt(std::sqrt(9.0) * 0.5))}};
  // The second case covers 9 tiles: sqrt(3 x 0.5) is about 1.22, so the dash is cut to 12 ticks
  // and the stage lasts 36; the first lasts 34.
  for (const Case& c : cases) {
    Self().SetTile(10, 10);
    Aim(c.finalX + 1, 10);
    std::unique_ptr<CMagicStageAttack> stage(CreateStage(7, 52));
    ASSERT_NE(stage, nullptr);
    // The last argument packs the landing tile, y in the high word and x in the low one.
    ASSERT_TRUE(stage->Start(7, 0, 0, (10u << 16) | static_cast<DWORD>(c.finalX)));
    // pose 2 + blink 8 + dash + blink 8 + attack 6
    EXPECT_EQ(stage->GetLength(), 2 + 8 + c.dash + 8 + 6) << c.finalX;
  }
}

TEST_F(MagicStageTest, AChargeDashesToItsFinalTileAndFinishesThere) {
  Aim(16, 10);
  std::unique_ptr<CMagicStageAttack> stage(CreateStage(7, 63));
  ASSERT_NE(stage, nullptr);
  ASSERT_TRUE(stage->Start(7, 0, 0, (10u << 16) | 15u));
  int ticks = 0;
  bool movedBetween = false;
  // The cap of 200 keeps a stage that never ends from hanging the test. The closing false call is
  // not counted, so ticks equals the length.
  while (stage->Deal(1) && ticks < 200) {
    ++ticks;
    if (Self().GetTileX() > 10 && Self().GetTileX() < 15) movedBetween = true;
  }
  EXPECT_EQ(ticks, stage->GetLength());
  EXPECT_TRUE(movedBetween);
  EXPECT_EQ(Self().GetTileX(), 15);
  EXPECT_EQ(Self().GetPixelX(), 0);
  EXPECT_TRUE(stage->Finish(7));
  EXPECT_EQ(Self().GetTileX(), 15);
  EXPECT_EQ(Self().m_drawArea.castingPose, 0);
}

TEST_F(MagicStageTest, AStrikeLandsItsHitsAfterTwoThirdsAndAStartedStageOnlyTakesNewHits) {
  CSimpleCharacter* target = Registry().AddCharacter(12, 10, 900, 0);
  target->m_nTileX = 12;
  target->m_nTileY = 10;
  Aim(12, 10);
  Self().m_action.targetId = 900;
  Self().m_action.hitChain = Hit(900, 44);
  std::unique_ptr<CMagicStageAttack> stage(CreateStage(7, 68));
  ASSERT_NE(stage, nullptr);
  ASSERT_TRUE(stage->Start(7, 0, 0, 0));
  EXPECT_EQ(stage->GetLength(), 6);
  // Starting again changes nothing but the captured hits.
  Self().m_action.hitChain = Hit(900, 45);
  ASSERT_TRUE(stage->Start(7, 30, 30, 0));
  EXPECT_EQ(stage->DestX(), 12);
  // Two thirds of 6 ticks is 4: three calls leave the bar at 0, and the fourth shows 45 from the
  // replacement hit, not 44.
  for (int t = 0; t < 3; ++t) stage->Deal(1);
  EXPECT_EQ(target->m_record.barValue, 0);
  stage->Deal(1);
  EXPECT_EQ(target->m_record.barValue, 45);
  while (stage->Deal(1)) {
  }
  // Both chains must be back in the pool, the replaced 44 as well as the 45 that landed.
  EXPECT_EQ(GetTargetDataPool().GetUsedCount(), 0u);
}

}  // namespace
