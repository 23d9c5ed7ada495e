// The diagnostic overlays: when their texts are rebuilt, what they say, and the per-frame
// texture statistics they sum.
#include <gtest/gtest.h>

#include "app/Overlays.h"
#include "core/PerfCounter.h"
#include "render/GraphicD3Df.h"

namespace {

// Checks the overlays by feeding them made-up clock values and counters, so no real time passes
// and the expected texts can be worked out by hand. Each fixture test starts from an overlay
// object reset at tick 1000. The texture statistics are a global shared between tests, so they are
// cleared both before and after each one.
class OverlaysTest : public ::testing::Test {
 protected:
  void SetUp() override {
    overlays.Reset(1000);
    ResetTexFrameStats();
  }
  void TearDown() override { ResetTexFrameStats(); }

  COverlays overlays;
};

TEST_F(OverlaysTest, FrameRateIsRecomputedEveryFiftyDrawnFrames) {
  overlays.Toggle(kOverlayFrameRate, 1000);
  DWORD now = 1000;
  for (int frame = 1; frame < COverlays::kFrameRatePeriod; ++frame) {
    now += 20;
    overlays.RunStatusOverlays(now, true, 800);
  }
  // 49 drawn frames have brought the clock to 1980, one frame short of the period, so there is no
  // text yet.
  EXPECT_TRUE(overlays.FrameRateText().empty());
  // Frames that cannot be drawn (device lost, paced out) are not counted.
  for (int frame = 0; frame < 10; ++frame) overlays.RunStatusOverlays(now += 20, false, 800);
  EXPECT_EQ(overlays.FrameCount(), COverlays::kFrameRatePeriod - 1);
  // The 50th drawn frame closes the period. Its length runs from tick 1000 and includes the
  // undrawn frames' time: 50 / 1.2 s = 41.67.
  overlays.RunStatusOverlays(now = 2200, true, 800);
  EXPECT_EQ(overlays.FrameRateText(), "fps:41.67 pool0:0K pool1:0K\n");  // 50 frames in 1200 ms
  EXPECT_EQ(overlays.FrameCount(), 0);
}

TEST_F(OverlaysTest, FrameRateTextIsOnlyBuiltWhileTheOverlayIsOn) {
  for (int frame = 0; frame < COverlays::kFrameRatePeriod; ++frame) overlays.RunStatusOverlays(2000, true, 800);
  EXPECT_TRUE(overlays.FrameRateText().empty());
  EXPECT_EQ(overlays.FrameCount(), 0);  // the period restarts all the same
}

TEST_F(OverlaysTest, TogglingSwitchesEachOverlayOnAndOffAndRestartsTheFrameCount) {
  overlays.RunStatusOverlays(1010, true, 800);
  ASSERT_EQ(overlays.FrameCount(), 1);
  for (OverlayKind kind : {kOverlayFrameRate, kOverlayNetwork, kOverlayTexPool, kOverlayProfiler}) {
    EXPECT_FALSE(overlays.IsOn(kind));
    overlays.Toggle(kind, 1020);
    EXPECT_TRUE(overlays.IsOn(kind));
  }
  // The frame drawn at 1010 no longer counts, so a rate never mixes frames from before and after a
  // toggle.
  EXPECT_EQ(overlays.FrameCount(), 0);
  overlays.Toggle(kOverlayNetwork, 1030);
  EXPECT_FALSE(overlays.IsOn(kOverlayNetwork));
}

TEST(OverlayTextTest, NetworkLineGivesKiBPerSecondAndTotals) {
  // 4096 bytes received and 2048 sent in 2000 ms; 1 MiB and 512 KiB in 100 s.
  EXPECT_EQ(FormatNetworkLine(4096, 2048, 2000, 1048576, 524288, 100000),
            "Net(R/S): 2.00/1.00  Avg: 10.24/5.12  Total: 1024K/512K");
  // A zero time span must give zero rates instead of a division by zero.
  EXPECT_EQ(FormatNetworkLine(10, 10, 0, 0, 0, 0), "Net(R/S): 0.00/0.00  Avg: 0.00/0.00  Total: 0K/0K");
}

TEST(OverlayTextTest, ProfilerEntryGivesTheShareOfThePeriod) {
  // 150 of 3000 is 5 percent, padded to two digits before the point so that entries keep their
  // width.
  EXPECT_EQ(FormatProfilerEntry(3, 150.0f, 3000), "03:(05.00%) ");
  EXPECT_EQ(FormatProfilerEntry(31, 0.0f, 3000), "31:(00.00%) ");
  EXPECT_EQ(FormatProfilerEntry(7, 5.0f, 0), "07:(00.00%) ");
}

TEST_F(OverlaysTest, ProfilerLinesSplitTheCountersAndClearThem) {
  CPerfCounter profiler(CPerfCounter::kDefaultCount);
  overlays.RunProfilerOverlay(3000, true, &profiler);  // within the period: nothing yet
  EXPECT_TRUE(overlays.ProfilerLine(0).empty());
  // 3001 ms after the reset the period is over; 2000 ms was too early. Counters 0 to 10, 11 to 21
  // and 22 to 31 fill the three lines.
  overlays.RunProfilerOverlay(4001, true, &profiler);
  EXPECT_EQ(overlays.ProfilerLine(0).rfind("00:(00.00%) ", 0), 0u);
  EXPECT_NE(overlays.ProfilerLine(0).find("10:("), std::string::npos);
  EXPECT_EQ(overlays.ProfilerLine(1).rfind("11:(", 0), 0u);
  EXPECT_EQ(overlays.ProfilerLine(2).rfind("22:(", 0), 0u);
  EXPECT_NE(overlays.ProfilerLine(2).find("31:("), std::string::npos);
  EXPECT_EQ(overlays.ProfilerLine(2).find("32:("), std::string::npos);
}

TEST_F(OverlaysTest, TextureStatisticsSumDrawsPerClassAndKeepTheMaximum) {
  TexStatTotals& totals = overlays.TexTotals();
  g_TexFrameStats.counts[0] = 4;
  g_TexFrameStats.counts[6] = 1;
  g_TexFrameStats.bytes = 1000;
  AccumulateTexFrameStats(totals);
  EXPECT_EQ(g_TexFrameStats.closed, 1);
  ResetTexFrameStats();
  EXPECT_EQ(g_TexFrameStats.closed, 0);
  EXPECT_EQ(g_TexFrameStats.bytes, 0u);
  EXPECT_EQ(g_TexFrameStats.counts[0], 0);

  g_TexFrameStats.counts[0] = 2;
  AccumulateTexFrameStats(totals);
  EXPECT_EQ(totals.frames, 2u);
  // Each pair is average/maximum per frame. Class 0 drew 4 and then 2: average 3, maximum 4. Class
  // 6 drew 1 and then 0: the average of one half is cut to 000, while the maximum stays 1.
  EXPECT_EQ(FormatTexClassAverages(totals), "003/004 000/000 000/000 000/000 000/000 000/000 000/001");
}

}  // namespace
