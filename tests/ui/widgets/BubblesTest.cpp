// Speech bubbles and the guide fairy: wrapping, the queue of bubbles, the fairy's path and
// phases, its sparks, and the tip that flips below an anchor near the top of the screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/TextHelpers.h"
#include "platform/Time.h"
#include "ui/CtrlPopInfo.h"
#include "ui/FairyTip.h"

namespace {

// Drives the bubble queue and the guide fairy on a clock that the tests move by hand. SetUp makes
// the platform read its ticks from now, which starts at 100000 and changes only when a test adds
// to it, so an end time can be checked to the millisecond. Bubbles and Fairy are two names for
// this one fixture, and each test gets a new object. What advances by time needs a step of now
// followed by an update call, while other phases advance by the calls alone.
class Clocked : public testing::Test {
 protected:
  void SetUp() override {
    platform::SetTickSource([this] { return now; });
  }
  // The installed function holds this, so it has to go before the fixture object is destroyed.
  void TearDown() override { platform::SetTickSource(nullptr); }
  std::uint64_t now = 100000;
};

using Bubbles = Clocked;
using Fairy = Clocked;

TEST_F(Bubbles, TextsWrapAtLineFeedsAndTheLineLimit) {
  const struct {
    const char* name;
    std::string text;
    std::size_t limit;
    std::vector<std::string> lines;
  } cases[] = {
      {"one word", "hello", 34, {"hello"}},
      {"40 bytes at 34", std::string(40, 'a'), 34, {std::string(34, 'a'), std::string(6, 'a')}},
      {"line feeds end lines", "a\nb\n", 34, {"a", "b", ""}},
      {"a character is never split", "a" + std::string("中文"), 2, {"a中", "文"}},
      {"empty text", "", 34, {""}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> lines;
    // The limit counts bytes, and a character that starts below it is kept whole. With a limit of
    // 2, "a" takes one byte and the two-byte character after it makes the line three bytes long.
    bubble::WrapLines(c.text, c.limit, 1, lines);
    EXPECT_EQ(lines, c.lines);
  }
  // Only 1,024 bytes are used, cut on a character boundary.
  std::vector<std::string> lines;
  // The letter shifts every two-byte character to an odd offset, so byte 1,024 would be the first
  // half of one. That half is dropped: 1 + 511 x 2 = 1,023.
  bubble::WrapLines("a" + std::string(1100, '\xB0'), 2000, 1, lines);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].size(), 1023u);
}

TEST_F(Bubbles, ABubbleTakesItsSkinsMetricsAndASizeOfAtLeastTwoByTwo) {
  CCtrlPopInfo pops;
  pops.PushBack("hi", 100, 200, 1, 2641, 0xFFFF0000, 3000, 2, 34);
  ASSERT_EQ(pops.GetPops().size(), 1u);
  const PopInfoRecord& pop = pops.GetPops().front();
  // One short line would need less, so both numbers here are the lower bound.
  EXPECT_EQ(pop.rows, 2);
  EXPECT_EQ(pop.columns, 2);
  EXPECT_EQ(pop.package, 3);
  const struct {
    WORD skin;
    int cellWidth, cellHeight, arrowHeight, arrowOffset, package;
  } skins[] = {{2641, 32, 16, 14, 0, 3}, {4460, 36, 20, 20, 6, 3}, {10001, 32, 16, 14, 0, 6},
               {10011, 32, 16, 16, 0, 6}, {777, 32, 16, 14, 0, 0}};
  // Each skin gets a fresh record, so no value can carry over from the row before.
  for (const auto& s : skins) {
    PopInfoRecord record;
    record.skin = s.skin;
    CCtrlPopInfo::SetSkinMetrics(record);
    EXPECT_EQ(record.cellWidth, s.cellWidth);
    EXPECT_EQ(record.cellHeight, s.cellHeight);
    EXPECT_EQ(record.arrowHeight, s.arrowHeight);
    EXPECT_EQ(record.arrowOffset, s.arrowOffset);
    EXPECT_EQ(record.package, s.package);
  }
  PopInfoRecord wide;
  wide.text = std::string(40, 'w');
  CCtrlPopInfo::SetSkinMetrics(wide);
  CCtrlPopInfo::DealPopString(wide);
  // 40 bytes wrap into two lines of 34 and 6, and the record holds one row more than its lines.
  EXPECT_EQ(wide.rows, 3);
  EXPECT_EQ(wide.columns, (STRLEN(std::string(34, 'w').c_str(), 1) + 16) / 32 + 1);
}

TEST_F(Bubbles, ANewBubbleReplacesTheShownOneAndBubblesExpire) {
  CCtrlPopInfo pops;
  pops.PushBack("first", 0, 0, 1, 2641, 0, 3000, 0, 34);
  pops.PushBack("second", 0, 0, 1, 2641, 0, 3000, 0, 34);
  ASSERT_EQ(pops.GetPops().size(), 1u);
  EXPECT_EQ(pops.GetPops().front().text, "second");
  // With room for two, "second" (pushed at 100000, ends at 103000) stays beside "third" (pushed at
  // 101000, ends at 104000).
  pops.m_nMaxPops = 2;
  now += 1000;
  pops.PushBack("third", 0, 0, 1, 2641, 0, 3000, 0, 34);
  EXPECT_EQ(pops.GetPops().size(), 2u);
  now += 2000;  // "second" is exactly at its end: still shown
  pops.UpdatePop();
  EXPECT_EQ(pops.GetPops().size(), 2u);
  now += 1;
  pops.UpdatePop();
  ASSERT_EQ(pops.GetPops().size(), 1u);
  EXPECT_EQ(pops.GetPops().front().text, "third");
  // "third" still has 999 ms to run, so clearing does not wait for the end time.
  pops.ClearPop();
  EXPECT_TRUE(pops.GetPops().empty());
}

TEST_F(Fairy, TargetsCloseToTheFairyOrTheLastTargetQueueNothing) {
  CFairyTip fairy;
  fairy.InitFairyPos(100, 100, 0);
  fairy.AddPath(102, 98);  // within two pixels of the resting fairy
  EXPECT_TRUE(fairy.GetPath().empty());
  EXPECT_EQ(fairy.GetState(), CFairyTip::kResting);
  fairy.AddPath(200, 100);
  fairy.AddPath(200, 100);  // the same target twice
  // Compared with the last queued target (200, 100) and not with the fairy, which still stands at
  // (100, 100).
  fairy.AddPath(202, 102);
  ASSERT_EQ(fairy.GetPath().size(), 1u);
  EXPECT_EQ(fairy.GetPath().front().duration, 150u);  // 100 pixels x 1.5
  EXPECT_EQ(fairy.GetState(), CFairyTip::kFlying);
  EXPECT_EQ(fairy.GetSprite(), CFairyTip::kFlyingSprites);
}

TEST_F(Fairy, FliesLandsAndRestsAlongItsPath) {
  // A fixed seed makes the random choices the same on each run.
  SRand(1);
  CFairyTip fairy;
  fairy.InitFairyPos(0, 0, 0);
  fairy.AddPath(100, 0);
  fairy.AddPath(100, 40);
  // 100 pixels take 150 ms, so 75 ms is half the way: x = 50.
  now += 75;
  fairy.Update();
  EXPECT_FLOAT_EQ(fairy.GetX(), 50.0f);
  now += 75;  // the first target: the second step starts now
  fairy.Update();
  ASSERT_EQ(fairy.GetPath().size(), 1u);
  EXPECT_EQ(fairy.GetState(), CFairyTip::kFlying);
  // The second step is 40 pixels long and takes 40 x 1.5 = 60 ms.
  now += 60;  // the last target: landing
  fairy.Update();
  EXPECT_EQ(fairy.GetState(), CFairyTip::kLanding);
  EXPECT_FLOAT_EQ(fairy.GetY(), 40.0f);
  // The clock stands still here, so landing advances by calls to Update. The bound of 40 ends the
  // loop even if the fairy never comes to rest.
  for (int i = 0; i < 40 && fairy.GetState() != CFairyTip::kResting; ++i) fairy.Update();
  EXPECT_EQ(fairy.GetState(), CFairyTip::kResting);
  fairy.Update();  // resting at the target: the step goes
  EXPECT_TRUE(fairy.GetPath().empty());
  fairy.Update();
  EXPECT_GE(fairy.GetSprite(), CFairyTip::kRestingSprites);
  // A target added while landing makes it fly again.
  fairy.AddPath(0, 0);
  now += 10;
  fairy.Update();
  EXPECT_EQ(fairy.GetState(), CFairyTip::kFlying);
}

TEST_F(Fairy, EveryThirdStepBearsASparkWhoseAlphaRunsDownAndStaysClear) {
  SRand(7);
  CFairyTip fairy;
  fairy.AddPath(300, 0);
  for (int i = 0; i < 3; ++i) fairy.Update();
  // The spark of the third step is found in slot 1.
  const FairySpark& spark = fairy.GetSparks()[1];
  EXPECT_EQ(spark.colour, CFairyTip::kSparkColour);
  EXPECT_LT(spark.firstSprite, 3);
  EXPECT_GE(spark.firstY, 10);
  EXPECT_LT(spark.firstY, 50);
  EXPECT_LT(spark.firstX, 20);
  std::vector<DWORD> alphas;
  for (int i = 0; i < 45; ++i) {
    // Drawing is what ages a spark: each call takes 6 from its alpha, without any step of the
    // clock.
    fairy.DrawSpark(0, 0);
    alphas.push_back(fairy.GetSparks()[1].colour >> 24);
  }
  EXPECT_EQ(alphas[0], 0xEEu - 6);
  // 38 draws have taken 38 x 6 = 228 from 0xEE (238), leaving 10. The next draw gives 0 and not 4,
  // and further draws must not wrap the alpha round to a high value.
  EXPECT_EQ(alphas[37], 10u);
  EXPECT_EQ(alphas[38], 0u);
  EXPECT_EQ(alphas[44], 0u);
  EXPECT_EQ(fairy.GetSparks()[1].colour, 0x00FFFFFFu);
}

}  // namespace
