// The weather's types and particle counts, the rain's spawning and colours, the sea-tide list
// and the after-image table.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "SceneArt.h"
#include "gamedata/LastShadowTable.h"
#include "platform/Time.h"
#include "render/GraphicD3Dn.h"
#include "world/Weather.h"

namespace {

// Pins the particle count per type and width. For type 1 the step lies between 900, which still
// gives 100, and 901, which gives 150. Types 0 and 2 have no particles here.
TEST(WeatherTypes, CountsFollowTheScreenWidth) {
  struct Case {
    int width;
    int type;
    int count;
  };
  const Case cases[] = {{900, 1, 100}, {901, 1, 150}, {800, 11, 200}, {1024, 12, 280}, {800, 13, 90},
                        {1024, 14, 180}, {800, 16, 30}, {1024, 17, 200}, {800, 2, 0}, {800, 0, 0}};
  for (const Case& c : cases) {
    // A new object for each case keeps a count from carrying over from the type before.
    auto weather = std::make_unique<CWeather>();
    weather->Init(c.width, 600);
    weather->SetType(c.type);
    EXPECT_EQ(weather->GetParticleCount(), c.count) << c.width << " type " << c.type;
  }
}

TEST(WeatherTypes, PetalsStartStaggeredAndTheShownWordFollowsTypes11And0) {
  auto weather = std::make_unique<CWeather>();
  weather->Init(800, 600);
  weather->SetType(11);
  EXPECT_TRUE(weather->HasEffectFlag());
  // Lives start spread over -200 to -1, so the petals do not all appear at once.
  for (int i = 0; i < weather->GetParticleCount(); ++i) {
    EXPECT_GE(weather->GetParticle(i).life, -200);
    EXPECT_LT(weather->GetParticle(i).life, 0);
  }
  // The life base follows the height: 600 * 120 / 500 = 144.
  EXPECT_EQ(weather->GetLifeBase(), 600 * 120 / 500);
  weather->SetType(19);
  EXPECT_EQ(weather->GetType(), 11) << "types above 18 change nothing";
  weather->SetType(0);
  EXPECT_FALSE(weather->HasEffectFlag());
  // A strength of 50 is capped at 15.
  weather->SetStormStrength(50);
  EXPECT_FLOAT_EQ(weather->GetStormStrength(), 15.0f);
}

TEST(WeatherScroll, OtherTypesWrapBetweenTheMargins) {
  auto weather = std::make_unique<CWeather>();
  weather->Init(800, 600);
  weather->SetType(1);
  WeatherParticle& drop = weather->Particle(0);
  drop.life = 20;
  drop.x = 820;
  drop.y = 100;
  weather->Scroll(20, 5);
  // 820 + 20 = 840 is past the right margin, so 864 (the width of 800 plus 64) comes off and the
  // drop reappears at -24, just left of the screen.
  EXPECT_EQ(drop.x, 840 - 864);
  EXPECT_EQ(drop.y, 105);
  // Its life is left as SetType made it, so this also relies on type 1 starting its drops dead.
  WeatherParticle& dead = weather->Particle(1);
  dead.x = 10;
  weather->Scroll(5, 0);
  EXPECT_EQ(dead.x, 10) << "a dead drop stays";
}

// The renderer draws at most 80 lines a call: a rain of 150 falling drops goes in two calls.
class CLineRecorder : public CGraphicD3Dn {
 public:
  // Records each batch instead of drawing it. The first x is copied during the call, and reading
  // it needs a batch of at least one line.
  void DrawLines(const DWORD*, const int* xs, const int*, int count) override {
    calls.push_back(count);
    firstX.push_back(xs[0]);
  }
  std::vector<int> calls;
  std::vector<int> firstX;
};

TEST(WeatherRain, EveryFallingDropIsDrawnInCallsOfAtMost80Lines) {
  auto weather = std::make_unique<CWeather>();
  weather->Init(1024, 768);
  weather->SetType(1);
  ASSERT_EQ(weather->GetParticleCount(), 150);
  for (int i = 0; i < weather->GetParticleCount(); ++i) {
    WeatherParticle& drop = weather->Particle(i);
    // Clears whatever SetType left, then a positive life makes the drop fall. With x equal to the
    // index, the first x of a batch tells which particle it starts at.
    drop = WeatherParticle{};
    drop.life = 100;
    drop.x = i;
  }
  auto recorder = std::make_unique<CLineRecorder>();
  g_pGraphic = recorder.get();
  weather->Draw(0, 0, 0, 0, 0, 0, false);
  // The global must be reset before the recorder is destroyed, or it would dangle into later
  // tests.
  g_pGraphic = nullptr;
  EXPECT_EQ(recorder->calls, (std::vector<int>{80, 70}));
  EXPECT_EQ(recorder->firstX, (std::vector<int>{0, 80})) << "the second call goes on where the first ended";
}

class SeaTides : public ::testing::Test {
 protected:
  void SetUp() override { list_.InitTideBuffer(CSeaTideList::kSlots); }
  CSeaTideList list_;
};

TEST_F(SeaTides, The33rdTideReplacesTheOneWithTheHighestLife) {
  // Fills every slot. The columns run from 100 to 131, so the 77 used below can only come from the
  // new tide.
  for (int i = 0; i < CSeaTideList::kSlots; ++i) list_.NewTide(0, 0, i * 10, 0, 2, 100 + i, 0);
  EXPECT_EQ(list_.GetLiving(), 32);
  for (int step = 0; step < 3; ++step) list_.UpdateDraw(0, 0, 0, 0, 800, 600, 0xFFFFFFFF);
  // Tide 5 gets the highest life by a further step of its own.
  const_cast<CSeaTide&>(list_.GetTide(5)).life = 200;
  // With no slot free, the new tide takes over slot 5 and restarts its life at 0, and the living
  // count stays at 32.
  list_.NewTide(1, 7, 999, 0, 4, 77, 0);
  EXPECT_EQ(list_.GetLiving(), 32);
  EXPECT_EQ(list_.GetTide(5).column, 77);
  EXPECT_EQ(list_.GetTide(5).life, 0);
  EXPECT_EQ(list_.GetTide(5).kind, 1);
}

TEST_F(SeaTides, SwellsRunOutAndBackAndEndPastTheirLife) {
  list_.NewTide(0, 0, 100, 100, 2, 1, 1);
  int farthest = 0;
  int steps = 0;
  // The limit of 200 steps turns a tide that never ends into a failure instead of a hang.
  while (list_.GetLiving() == 1 && steps < 200) {
    list_.UpdateDraw(1, 3, 0, 0, 800, 600, 0xFFFFFFFF);
    // The tide comes back, so its peak distance from the starting x of 100 has to be caught along
    // the way.
    farthest = std::max(farthest, list_.GetTide(0).x - 100);
    ++steps;
  }
  EXPECT_EQ(list_.GetLiving(), 0);
  EXPECT_GE(farthest, 26);
  EXPECT_LE(farthest, 28);
  // Alpha is 0 at life 0, full at 75 and still full at 175, and back to 0 at 250.
  EXPECT_EQ(CSeaTide::AlphaOf(0), 0);
  EXPECT_EQ(CSeaTide::AlphaOf(75), 255);
  EXPECT_EQ(CSeaTide::AlphaOf(175), 255);
  EXPECT_EQ(CSeaTide::AlphaOf(250), 0);
}

TEST_F(SeaTides, ATideFarFromTheOwnTileEnds) {
  // An x of 5000 lies far outside the 800 wide view, so a single update is enough to end the tide.
  list_.NewTide(1, 0, 5000, 100, 0, 1, 1);
  list_.UpdateDraw(0, 0, 0, 0, 800, 600, 0xFFFFFFFF);
  EXPECT_EQ(list_.GetLiving(), 0);
}

TEST(LastShadowTable, RowsOfTheKitFile) {
  CLastShadowTable table;
  table.Parse(datakit::world::LastShadowText());
  ASSERT_EQ(table.GetCount(), 4);
  const LastShadowRow* row = table.Find(5);
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->count, 9);
  EXPECT_EQ(row->cycle, 4);
  // Index 6 is the seventh colour; 7829367 is 0x777777.
  EXPECT_EQ(row->colours[6], 7829367u);
  EXPECT_EQ(table.Find(7), nullptr);
}

// A row counts only when the header has enough columns and its first ten fields are all numbers.
// Negative numbers pass, text in an eleventh field is ignored, and a cut row does not discard the
// complete ones before it.
TEST(LastShadowTable, ShortOrNarrowFilesKeepTheCompleteRowsOnly) {
  const struct {
    const char* text;
    int rows;
  } cases[] = {
      {"a\tb\tc\n1 2 3 4 5 6 7 8 9 10\n", 0},                                    // three columns
      {"a\tb\tc\td\te\tf\tg\th\ti\tj\n1 2 3 4 5 6 7 8 9 10\n2 2 2 2\n", 1},      // second row cut
      {"a\tb\tc\td\te\tf\tg\th\ti\tj\n1 2 3 4 5 6 7 8 9 x\n", 0},                 // not a number
      {"a\tb\tc\td\te\tf\tg\th\ti\tj\tk\n1 2 3 4 5 6 7 8 9 10 11\n-4 9 0 1 1 1 1 1 1 1 extra\n", 2},
      {"a\tb\tc\td\te\tf\tg\th\ti\tj", 0},                                      // header only
      {"", 0},
  };
  for (const auto& c : cases) {
    CLastShadowTable table;
    table.Parse(c.text);
    EXPECT_EQ(table.GetCount(), c.rows) << c.text;
  }
}

}  // namespace
