// Placed pieces: positions in units and cells, record patches, bounding boxes, animations from
// the doodad animation table, and the moving effects.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "support/DebugOutput.h"
#include "support/FakeAudio.h"
#include "support/HousingFixture.h"
#include "support/KitInstall.h"
#include "HouseKit.h"
#include "MagicKit.h"
#include "world/MagicShowControl.h"
#include "world/ActionQueue.h"

namespace housetest {
namespace {

using namespace datakit::house;

// A fireplace of an element id of its own, whose animation pictures the kit does not draw.
constexpr int kBareFireplace = 141;

class DoodadTest : public HousingTest {
 protected:
  // The kit's house: its animation pictures are the ones the pieces find.
  static void SetUpTestSuite() { install_ = std::make_unique<KitInstall>(&datakit::WriteHouseKit); }
  static void TearDownTestSuite() { install_.reset(); }
  void SetUp() override {
    HousingTest::SetUp();
    // The kit's magic descriptions: the fireplace's show 454 among them.
    const std::string magic = datakit::magic::BuildMagicFile(datakit::magic::DescriptionText());
    GetMagicShowControl().LoadDescBuffer(reinterpret_cast<const BYTE*>(magic.data()), magic.size(), "kit");
  }
  void TearDown() override {
    GetMagicShowControl().LoadDescBuffer(nullptr, 0, "none");
    HousingTest::TearDown();
  }
  static std::vector<BYTE> Patch(int offset, std::vector<BYTE> data) {
    std::vector<BYTE> run = {static_cast<BYTE>(data.size()), 0, static_cast<BYTE>(offset), 0};
    run.insert(run.end(), data.begin(), data.end());
    return run;
  }
  static std::unique_ptr<KitInstall> install_;
};

std::unique_ptr<KitInstall> DoodadTest::install_;

TEST_F(DoodadTest, PositionsRoundTripThroughCellsAndSubCells) {
  struct Case {
    int x, y, cellX, cellY, subX, subY;
  };
  const Case cases[] = {{100, 100, 25, 50, 0, 0}, {101, 103, 25, 51, 16, 16}, {3, 1, 0, 0, 48, 16}, {0, 0, 0, 0, 0, 0}};
  for (const Case& c : cases) {
    CDoodad doodad;
    doodad.SetPos(c.x, c.y);
    EXPECT_EQ(doodad.GetCellX(), c.cellX);
    EXPECT_EQ(doodad.GetCellY(), c.cellY);
    EXPECT_EQ(doodad.Record().subX, c.subX);
    EXPECT_EQ(doodad.Record().subY, c.subY);
    EXPECT_EQ(doodad.GetX(), c.x);
    EXPECT_EQ(doodad.GetY(), c.y);
  }
  const DoodadRecord record = PieceRecord(77, kTable, 40, 60);
  CDoodad doodad;
  doodad.SetRecord(&record);
  const DoodadPosition position = doodad.GetPositionRecord();
  EXPECT_EQ(std::memcmp(reinterpret_cast<const BYTE*>(&position) + 4, reinterpret_cast<const BYTE*>(&record) + 32, 9), 0);
  EXPECT_EQ(position.id, 77u);
}

TEST_F(DoodadTest, PatchesStayInsideTheRecord) {
  const DoodadRecord record = PieceRecord(5, kTable, 40, 60);
  CDoodad doodad;
  doodad.SetRecord(&record);
  std::vector<BYTE> run = Patch(66, {9, 9, 9});            // past the record: skipped
  const std::vector<BYTE> name = Patch(4, {'n', 'e', 'w', 0});
  run.insert(run.end(), name.begin(), name.end());
  EXPECT_EQ(doodad.ApplyFieldPatch(run.data(), run.size()), 0u);
  EXPECT_EQ(doodad.GetName(), "new");
  const std::vector<BYTE> cut = {8, 0, 4, 0, 'x'};  // a run cut short ends the walk
  doodad.ApplyFieldPatch(cut.data(), cut.size());
  EXPECT_EQ(doodad.GetName(), "new");
  const std::vector<BYTE> broken = Patch(42, {0, 0});
  EXPECT_EQ(doodad.ApplyFieldPatch(broken.data(), broken.size()), CDoodad::kPatchDurability | CDoodad::kPatchBroken);
  EXPECT_EQ(doodad.GetDura(), 0);
  EXPECT_EQ(doodad.ApplyFieldPatch(broken.data(), broken.size()), CDoodad::kPatchDurability);
}

TEST_F(DoodadTest, BoxesNeedAnElementAndTheBasePointMode) {
  const DoodadRecord record = PieceRecord(5, kTable, 40, 60);
  CDoodad doodad;
  doodad.SetRecord(&record);
  HEBox box;
  CHEMask mask;
  ASSERT_TRUE(doodad.GetDoodadBBox(CHEMgr::kBasePointMode, box, &mask));
  EXPECT_EQ(box.left, 36);
  EXPECT_EQ(box.bottom, 61);
  EXPECT_EQ(*mask.Cell(36, 58), 5);
  EXPECT_FALSE(doodad.GetDoodadBBox(1, box, &mask));
  CDoodad missing;
  DoodadRecord other = record;
  other.element = 999;
  missing.SetRecord(&other);
  EXPECT_FALSE(missing.GetDoodadBBox(CHEMgr::kBasePointMode, box, &mask));
  // A chair faces by its variant; turning picks the other variant.
  CDoodad chair;
  chair.SetFromElement(*g_HEMgr.Find(kChair), 20, 20);
  EXPECT_EQ(chair.GetDirection(), 1);
  EXPECT_EQ(chair.GetElement()->m_id, kChairLeft);
  EXPECT_TRUE(chair.CanTurn());
  chair.SetDirection(2);
  EXPECT_EQ(chair.GetElement()->m_id, kChairRight);
  chair.SetDirection(0);
  EXPECT_EQ(chair.GetElement(), nullptr);
  EXPECT_EQ(chair.GetDura(), CDoodad::kNewPieceDura);
}

// The fireplace's second animation is not held: it runs its pictures and ends.
TEST_F(DoodadTest, AnimationsRunTheirFramesAndAZeroRowCountsAsOne) {
  const std::string table = datakit::DoodadAnimTableBytes();
  g_DoodadAnimTable.Load(reinterpret_cast<const BYTE*>(table.data()), table.size());
  const DoodadRecord record = PieceRecord(9, kFireplace, 40, 60);
  auto ticksToEnd = [&record] {
    CDoodad doodad;
    doodad.SetRecord(&record);
    doodad.SetAnimation(2);
    int ticks = 0;
    while (doodad.GetAnimation() == 2 && ticks < 100) {
      doodad.Tick(true, 0, 0, POINT{});
      ++ticks;
    }
    return ticks;
  };
  CDoodad doodad;
  doodad.SetRecord(&record);
  doodad.SetAnimation(2);
  EXPECT_EQ(doodad.GetAnimPackage(), 45);
  EXPECT_EQ(doodad.GetAnimPicture(), 5 + kFireplace * 200);
  const int draws = CDoodadAnimTable::DrawsPerPicture(*g_DoodadAnimTable.Find(2), GetFrameFactor());
  EXPECT_EQ(ticksToEnd(), 4 * draws + 1);  // four pictures, then the end
  // Frame count, divisor and numerator of 0 count as 1: one picture of one draw.
  const DoodadAnimRecord rows[3] = {{}, {}, {5, 0, 0, 0, 0, 0}};
  g_DoodadAnimTable.Load(reinterpret_cast<const BYTE*>(rows), sizeof rows);
  EXPECT_EQ(ticksToEnd(), 2);
  // A state patch that writes the same state again does not restart the animation.
  g_DoodadAnimTable.Load(reinterpret_cast<const BYTE*>(table.data()), table.size());
  DoodadRecord lit = PieceRecord(10, kFireplace, 40, 60);
  lit.state = 1;
  CDoodad fire;
  fire.SetRecord(&lit);
  ASSERT_EQ(fire.GetAnimation(), 1);
  fire.Tick(true, 0, 0, POINT{});
  fire.Tick(true, 0, 0, POINT{});
  const int progress = fire.GetAnimProgress();
  const std::vector<BYTE> same = Patch(46, {1});
  EXPECT_EQ(fire.ApplyFieldPatch(same.data(), same.size()), 0u);
  EXPECT_EQ(fire.GetAnimProgress(), progress);
}

// A click starts the first animation, the next the second; a piece whose pictures are not in
// the package starts none, and the click toggles the element's show instead.
TEST_F(DoodadTest, ClickAnimationTogglesTheElementsShow) {
  std::vector<datakit::KitHouseElement> elements = datakit::KitHouseElements();
  const auto fireplace = std::find_if(elements.begin(), elements.end(), [](const auto& e) { return e.id == kFireplace; });
  ASSERT_NE(fireplace, elements.end());
  datakit::KitHouseElement bareElement = *fireplace;
  bareElement.id = kBareFireplace;
  elements.push_back(bareElement);
  LoadElements(elements);
  const std::string table = datakit::DoodadAnimTableBytes();
  g_DoodadAnimTable.Load(reinterpret_cast<const BYTE*>(table.data()), table.size());
  const DoodadRecord record = PieceRecord(9, kFireplace, 40, 60);
  CDoodad doodad;
  doodad.SetRecord(&record);
  doodad.ClickAnimation();
  EXPECT_EQ(doodad.GetAnimation(), 1);
  EXPECT_TRUE(doodad.IsShowRunning(454));
  doodad.ClickAnimation();
  EXPECT_EQ(doodad.GetAnimation(), 2);
  EXPECT_FALSE(doodad.IsShowRunning(454));
  const DoodadRecord bareRecord = PieceRecord(10, kBareFireplace, 40, 60);
  CDoodad bare;
  bare.SetRecord(&bareRecord);
  const bool running = bare.IsShowRunning(454);
  bare.ClickAnimation();
  EXPECT_EQ(bare.GetAnimation(), 0);
  EXPECT_NE(bare.IsShowRunning(454), running);
  bare.ClickAnimation();
  EXPECT_EQ(bare.GetAnimation(), 0);
  EXPECT_EQ(bare.IsShowRunning(454), running);
}

// A show plays its first stages together, then the children of a stage that has played through,
// and ends with its last stage; a magic without a description starts nothing.
TEST_F(DoodadTest, AShowPlaysItsStagesThenTheirChildrenAndEnds) {
  const DoodadRecord record = PieceRecord(9, kFireplace, 40, 60);
  CDoodad doodad;
  doodad.SetRecord(&record);
  doodad.StartShow(999);
  EXPECT_FALSE(doodad.IsShowRunning(999));
  doodad.StartShow(datakit::magic::kFurnitureShow);
  ASSERT_TRUE(doodad.IsShowRunning(datakit::magic::kFurnitureShow));
  // Each stage lasts its effect's 16 ticks; the second stage's child follows it.
  int ticks = 0;
  while (doodad.IsShowRunning(datakit::magic::kFurnitureShow) && ticks < 100) {
    doodad.Tick(true, 0, 0, POINT{});
    ++ticks;
  }
  EXPECT_EQ(ticks, 32);
  // A broken piece plays nothing.
  DoodadRecord broken = record;
  broken.dura = 0;
  doodad.SetRecord(&broken);
  doodad.StartShow(datakit::magic::kFurnitureShow);
  for (int i = 0; i < 40; ++i) doodad.Tick(true, 0, 0, POINT{});
  EXPECT_TRUE(doodad.IsShowRunning(datakit::magic::kFurnitureShow));
}

// Start flags and stopping of a piece's show over a two-stage magic: effect 1 (8 ticks) whose
// child is a looping stage of effect 2 (12 ticks).
TEST_F(DoodadTest, AShowsStartFlagsChooseItsStagesAndHoldItsLastFrames) {
  const std::string magic = datakit::magic::BuildMagicFile(
      "effect 1 1 4 8 0 0 1 4 1 0\neffect 2 11 6 12 0 0 1 6 1 0\n"
      "magic 456 0 t 0 0 0\nstage 1 1 0x0030\nstage 2 2 0x0130\n"
      "magic 457 0x8000000 r 0 0 0\nstage 1 1 0x0030\n");
  GetMagicShowControl().LoadDescBuffer(reinterpret_cast<const BYTE*>(magic.data()), magic.size(), "test");
  const auto ticksToEnd = [](CDoodadShow show) {
    int ticks = 0;
    while (!show.IsOver() && ticks < 1000) {
      show.Tick(0, 0, 0, 0, POINT{});
      ++ticks;
    }
    return ticks;
  };
  const struct {
    int magic;
    DWORD flags;
    int ticks;
  } cases[] = {
      {456, 0, 8 + 12},              // the first stage, then its child
      {456, 0x100, 12},              // straight at the looping stage
      {456, 0x20000000, 4 + 250 + 1},  // the first stage held past its 4 frames, then over
      {457, 0, 0},                   // played only on request
      {457, 0x8000000, 8},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.flags);
    EXPECT_EQ(ticksToEnd(CDoodadShow(c.magic, c.flags, false)), c.ticks);
  }
  // A stopped show ends at the next tick; the piece may start it again at once.
  const DoodadRecord record = PieceRecord(9, kFireplace, 40, 60);
  CDoodad doodad;
  doodad.SetRecord(&record);
  doodad.StartShow(456);
  doodad.StopShow(456);
  EXPECT_FALSE(doodad.IsShowRunning(456));
  doodad.StartShow(456);
  EXPECT_TRUE(doodad.IsShowRunning(456));
}

// The sound of a piece's show: a stage is heard as it starts and, with the each-pass flag, as
// each pass of its frames starts again; a stage standing on the piece's cell ends unheard while
// the player stands too far from it, one that follows the piece plays on.
TEST_F(DoodadTest, AShowIsHeardAsItsStagesStartAndAFarStageEndsUnheard) {
  const std::string magic = datakit::magic::BuildMagicFile(
      "effect 1 1 4 8 0 0 1 4 1 0\n"
      "magic 460 0 h 0 0 0\nstage 1 1 0x4110\n"
      "magic 461 0 c 0 0 0\nstage 1 1 0x0010\n"
      "magic 462 0 f 0 0 0\nstage 1 1 0x0030\n");
  GetMagicShowControl().LoadDescBuffer(reinterpret_cast<const BYTE*>(magic.data()), magic.size(), "test");
  FakeAudio audio;
  const auto heard = [&audio]() {
    const std::string log = audio.Take();
    int count = 0;
    for (std::size_t at = log.find("at(6,1,"); at != std::string::npos; at = log.find("at(6,1,", at + 1)) ++count;
    return count;
  };
  // Held for 250 ticks past its 4 frames, a pass of 8 ticks: the start and 31 passes more.
  CDoodadShow held(460, 0x20000000, false);
  while (!held.IsOver()) held.Tick(0, 0, 0, 0, POINT{});
  EXPECT_EQ(heard(), 32);
  const struct {
    int magic;
    int playerX;
    bool over;
    int sounds;
  } cases[] = {
      {461, 13, false, 1},   // 13 cells right of the piece: near enough
      {461, 14, true, 0},    // 14 cells: the stage ends unheard
      {461, -14, false, 1},  // 14 cells left
      {461, -15, true, 0},
      {462, 40, false, 1},   // a stage on the piece follows it however far
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.playerX);
    CDoodadShow show(c.magic, 0, false);
    show.Tick(c.playerX, 0, 0, 0, POINT{});
    EXPECT_EQ(show.IsOver(), c.over);
    EXPECT_EQ(heard(), c.sounds);
  }
}

// The moving effects over the kit's magic tables.
class FlyEffects : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string magic = datakit::magic::BuildMagicFile(datakit::magic::DescriptionText());
    GetMagicShowControl().LoadDescBuffer(reinterpret_cast<const BYTE*>(magic.data()), magic.size(), "kit");
  }
  void TearDown() override { GetMagicShowControl().LoadDescBuffer(nullptr, 0, "none"); }
};

TEST_F(FlyEffects, TwoEffectsFinishingInOneFrameLeaveInTwoFrames) {
  CFlyEffectList list;
  list.AddFlyEffect(30, 0, 0, 0, 0, 1);
  list.AddFlyEffect(30, 0, 0, 0, 0, 2);
  int frames = 0;
  while (!list.At(0)->IsFinished() && frames < 100) {
    list.Tick(0, 0, 0, 0);
    ++frames;
  }
  ASSERT_TRUE(list.At(1)->IsFinished());
  list.Tick(0, 0, 0, 0);
  EXPECT_EQ(list.Count(), 1u);
  EXPECT_EQ(list.At(0)->GetPicture(), 2);
  list.Tick(0, 0, 0, 0);
  EXPECT_EQ(list.Count(), 0u);
}

TEST_F(FlyEffects, EveryKindArrivesAndFinishes) {
  for (int kind = 0; kind <= 4; ++kind) {
    SCOPED_TRACE(kind);
    CFlyEffect effect(kind, 0, 0, 300, 200, 7);
    int frames = 0;
    bool reachedEnd = false;
    while (!effect.IsFinished() && frames < 1000) {
      effect.Tick(2, 3, 10, 20);  // the view scrolled: screen end points move in the world
      reachedEnd = reachedEnd || effect.GetPhase() == 2;
      ++frames;
    }
    EXPECT_TRUE(effect.IsFinished());
    EXPECT_TRUE(reachedEnd);
    const bool screenEnd = kind >= 1 && kind <= 3;
    EXPECT_FLOAT_EQ(effect.GetX(), screenEnd ? 300 + 2 * 64 - 10 : 300);
    EXPECT_FLOAT_EQ(effect.GetY(), screenEnd ? 200 + 3 * 32 - 20 : 200);
  }
}

// A kind outside 0-4 adds nothing and says so once; a kind whose shows the tables lack adds
// nothing either, the tables naming the show.
TEST_F(FlyEffects, UnknownKindsAndMissingShowsAddNothing) {
  CFlyEffectList list;
  {
    CapturedDebugOutput output;
    list.AddFlyEffect(30, 0, 0, 0, 5, 1);
    list.AddFlyEffect(30, 0, 0, 0, -1, 1);
    const std::string text = output.Take();
    EXPECT_EQ(CountOccurrences(text, "AddFlyEffect: kind 5 is no moving effect"), 1);
    EXPECT_EQ(CountOccurrences(text, "AddFlyEffect: kind -1 is no moving effect"), 1);
  }
  GetMagicShowControl().LoadDescBuffer(nullptr, 0, "none");
  testing::internal::CaptureStdout();
  list.AddFlyEffect(30, 0, 0, 0, 0, 1);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "effect 3800 is not in the magic table: skipped\n");
  EXPECT_EQ(list.Count(), 0u);
}

}  // namespace
}  // namespace housetest
