// The weather records: periods in UTC boundaries, texts in local time (time zone pinned), the
// kind table, and the forecast windows and weather button drawn headless on the kit's skins.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <set>
#include <string>

#include "GardenFixture.h"
#include "Skins.h"
#include "garden/GardenMgr.h"
#include "garden/GardenWeatherButton.h"
#include "garden/GardenWeatherReport.h"
#include "platform/Time.h"
#include "ui/ButtonS.h"
#include "ui/MultiLineTip.h"

namespace {

// This is 22:13:20 UTC on 14 November 2023, shortly before midnight, so the local date depends on
// the time zone.
constexpr std::int64_t kMoment = 1700000000;

// Sets the process's time zone for one scope and puts the old one back at the end. Local-time
// texts would otherwise depend on the machine, and a zone left behind would reach later tests. The
// environment belongs to the whole process, so two of these must not overlap on different threads.
class PinnedZone {
 public:
  explicit PinnedZone(const char* zone) {
    const char* old = std::getenv("TZ");
    hadOld_ = old != nullptr;
    // The text is copied before setenv, because the pointer from getenv may no longer be valid
    // once the variable changes.
    if (hadOld_) old_ = old;
    setenv("TZ", zone, 1);
    // tzset makes the C library read TZ again; the destructor needs it for the same reason.
    tzset();
  }
  ~PinnedZone() {
    if (hadOld_) setenv("TZ", old_.c_str(), 1);
    else unsetenv("TZ");
    tzset();
  }

 private:
  // Kept apart from the text so that a variable that was set but empty is not mistaken for one
  // that was unset.
  bool hadOld_ = false;
  std::string old_;
};

TEST(GardenWeather, PeriodsEndAtTheNextBoundary) {
  struct Case {
    std::int64_t start;
    std::int64_t end;
  };
  // A start exactly on a boundary belongs to the period that begins there: 21600 runs to 50400,
  // while 21599 ends one second later. kMoment is 80000 seconds into its UTC day, past the last
  // boundary, so it ends at 21600 of the next day, 1700028000.
  const Case cases[] = {{21599, 21600}, {21600, 50400}, {0, 21600}, {kMoment, 1700028000}};
  for (const Case& c : cases) {
    CGardenWeather weather;
    weather.SetTime(c.start);
    EXPECT_EQ(weather.m_startTime, c.start);
    EXPECT_EQ(weather.m_endTime, c.end) << c.start;
  }
}

TEST(GardenWeather, PeriodTextsAreLocal) {
  struct Case {
    const char* zone;
    const char* text;
    bool sameDay;
  };
  // POSIX zone strings count west as positive, so TST-8 lies eight hours ahead of UTC. There the
  // period runs from 06:13 to 14:00 on one date; in UTC it crosses midnight and the text marks the
  // end as the next day.
  const Case cases[] = {{"TST-8", "[2023.11.15 星期三 06:13 - 14:00]", true},
                        {"UTC0", "[2023.11.14 星期二 22:13 - 次日 06:00]", false}};
  for (const Case& c : cases) {
    PinnedZone zone(c.zone);
    CGardenWeather weather;
    weather.SetTime(kMoment);
    EXPECT_EQ(weather.GetPeriodText(), c.text) << c.zone;
    EXPECT_EQ(weather.IsSameDay(), c.sameDay) << c.zone;
  }
}

TEST(GardenWeather, WallClockPeriodsFollowOneAnother) {
  platform::SetWallClockSource([] { return kMoment; });
  CGardenMgr garden;
  garden.InitWeatherTimes();
  // The real clock returns before the checks, so the fixed source does not outlive this test.
  platform::SetWallClockSource(nullptr);
  EXPECT_EQ(garden.m_weather[0].m_startTime, kMoment);
  // Each record starts where the one before it ends. Record 0 starts at the current moment and
  // lasts 28000 seconds; the later ones take full periods of 28800.
  EXPECT_EQ(garden.m_weather[1].m_startTime, 1700028000);
  EXPECT_EQ(garden.m_weather[2].m_startTime, 1700028000 + 28800);
  EXPECT_EQ(garden.m_weather[3].m_startTime, 1700028000 + 2 * 28800);
  EXPECT_EQ(garden.m_weather[3].m_endTime, 1700028000 + 3 * 28800);
}

TEST(GardenWeather, KindsOutOfRangeReadAsClearSky) {
  CGardenWeather weather;
  weather.m_kind = 9;
  // Reading the name also corrects the record: the kind of 9 is stored back as 0, which the next
  // line checks.
  EXPECT_EQ(std::string(weather.GetWeatherName()), "晴");
  EXPECT_EQ(weather.m_kind, 0);
  weather.m_kind = 6;
  EXPECT_EQ(std::string(weather.GetWeatherName()), "大雪");
  EXPECT_EQ(weather.GetWeatherPic(), 7908);
  EXPECT_EQ(weather.GetWeatherIcon(), 7919);
  EXPECT_EQ(weather.GetWeatherButtonTex(), 7982);
}

// The forecast windows on the program's root window in the game stage: the stand-alone forecast
// and the button toggle it through the root, the garden's own forecast asks the garden.
class GardenWeatherWindows : public gardentest::GardenTest {
 protected:
  void SetUp() override {
    gardentest::GardenTest::SetUp();
    Preload({7902, 7903, 7927, 7928, 7929, 7930, 7964, 7965, 7966, 7967});
    // The manager is global and keeps its records between tests, so each test starts from blank
    // weather.
    for (CGardenWeather& weather : g_GardenMgr.m_weather) weather = CGardenWeather{};
  }
  // Gives null while the stand-alone forecast is closed, which the toggle tests rely on.
  CGardenWeatherReportQ* Forecast() const { return stage_->AutoWnd<CGardenWeatherReportQ>(CGardenWeatherReportQ::kAutoId); }
  // Counts exact colour matches. The right and bottom edges are left out, so neighbouring
  // rectangles can share a border without counting a pixel twice.
  int Count(DWORD colour, int left, int top, int right, int bottom) {
    int count = 0;
    for (int y = top; y < bottom; ++y)
      for (int x = left; x < right; ++x) count += Pixel(x, y) == colour;
    return count;
  }
};

// Kit colours (A4R4G4B4 widened): weather kind 0, 1; full and half light and humidity icons.
constexpr DWORD kClearSky = 0xFFFFEE44;
constexpr DWORD kCloudy = 0xFFCCCCCC;
constexpr DWORD kHalfLight = 0xFFFFFF88;
constexpr DWORD kFullLight = 0xFFFFFF00;

TEST_F(GardenWeatherWindows, TheForecastDrawsEveryRecordWithItsIcons) {
  g_GardenMgr.m_weather[1].m_kind = 1;
  g_GardenMgr.m_weather[1].m_light = 5;  // two full icons and a half
  Root().Msg(CGardenWeatherReportQ::kAutoId, 1, 0);
  auto* report = Forecast();
  ASSERT_NE(report, nullptr);
  EXPECT_EQ(report->m_nWidth, datakit::skins::kGardenForecastWidth);
  ASSERT_NE(report->m_pOkButton, nullptr);
  EXPECT_EQ(report->m_pOkButton->m_nX, 184);
  EXPECT_EQ(report->m_pOkButton->m_nY, 346);
  DrawFrame();
  // The offsets 21 and 39 lead to the first record inside the window, and each further record lies
  // 76 pixels lower.
  const int x = report->m_nScreenX + 21;
  const int y = report->m_nScreenY + 39;
  EXPECT_EQ(Pixel(x + 10, y + 10), kClearSky);
  EXPECT_EQ(Pixel(x + 10, y + 76 + 10), kCloudy);
  // Record 1's light row: 16-pixel full icons at 131 and 147, then the 8-pixel half icon.
  EXPECT_EQ(Count(kFullLight, x + 131, y + 76 + 45, x + 163, y + 76 + 61), 2 * 16 * 16);
  // The half icon starts where the two full ones end, 131 + 2 * 16 = 163, and covers 8 by 16
  // pixels.
  EXPECT_EQ(Count(kHalfLight, x + 163, y + 76 + 45, x + 171, y + 76 + 61), 8 * 16);
  EXPECT_EQ(Count(kFullLight, x + 131, y + 45, x + 200, y + 61), 0);  // record 0 has no light
  // The period's text is drawn from the wall clock before the server answers.
  EXPECT_GT(Changed(x + 76, y + 7, x + 300, y + 20), 0);
}

TEST_F(GardenWeatherWindows, TheStandAloneForecastTogglesItselfAndTheInnerOneAsksTheGarden) {
  Root().Msg(CGardenWeatherReportQ::kAutoId, 1, 0);
  auto* standAlone = Forecast();
  ASSERT_NE(standAlone, nullptr);
  // Both windows show the same forecast but have different classes. The type tag tells them apart,
  // and with it the way each one closes.
  EXPECT_FALSE(standAlone->IsKindOf(TAGCLASS(CGardenWeatherReport)));
  EXPECT_TRUE(standAlone->IsKindOf(TAGCLASS(CCtrlWindowSAuto)));
  // Drops the command that opened the window, so the count below covers the OK button alone.
  stage_->commands.clear();
  standAlone->Msg(kNtClicked, 0, CtrlParam(standAlone->m_pOkButton));
  ASSERT_EQ(stage_->commands.size(), 1u);
  EXPECT_EQ(stage_->commands[0].code, CGardenWeatherReportQ::kAutoId);
  // A first parameter of 2 toggles, so the open window closes; opening above used 1.
  EXPECT_EQ(stage_->commands[0].first, 2);
  EXPECT_EQ(Forecast(), nullptr);
  CGardenWnd* garden = OpenGarden();
  ASSERT_NE(garden, nullptr);
  garden->Msg(kNtClicked, 0, CtrlParam(garden->GetFuncButton(CGardenWnd::kWeather)));
  auto* inner = dynamic_cast<CGardenWeatherReport*>(garden->GetSlot(CGardenWnd::kWeatherSlot));
  ASSERT_NE(inner, nullptr);
  stage_->commands.clear();
  frames_.clear();
  inner->Msg(kNtClicked, 0, CtrlParam(inner->m_pOkButton));
  // The inner forecast leaves its closing to the garden: it queues one message and sends no
  // command through the root.
  ASSERT_EQ(frames_.size(), 1u);
  EXPECT_EQ(frames_[0].code, 4453);
  EXPECT_EQ(frames_[0].first, 23u);
  EXPECT_TRUE(stage_->commands.empty());
}

TEST_F(GardenWeatherWindows, TheButtonShowsTheWeatherAndTogglesTheForecast) {
  auto* button = new CGardenWeatherButton();
  Root().AddControl(button, 0);  // above the in-game windows
  ASSERT_TRUE(button->Create(&Root(), 100, 100, 31, 32, kStyleNoBack, 0xFFFFFFFF, nullptr));
  EXPECT_EQ(button->m_nWidth, 31);
  EXPECT_EQ(button->m_nHeight, 32);
  g_GardenMgr.m_weather[0].m_kind = 1;
  DrawFrame();
  // This is the middle of the 31 by 32 button placed at 100, 100, where the kind 1 icon must show
  // its colour.
  EXPECT_EQ(Pixel(115, 116), kCloudy);
  button->OnMouseEnter(5, 5);
  ASSERT_EQ(g_MultiLineTip.GetLines().size(), 2u);
  stage_->ClickAt(110, 110);
  EXPECT_NE(Forecast(), nullptr);
  // The same point is clicked again, so the open forecast must not cover the button or swallow the
  // click.
  stage_->ClickAt(110, 110);
  EXPECT_EQ(Forecast(), nullptr);
  int toggles = 0;
  // Both clicks have to send the same toggle command; the button does not choose between opening
  // and closing.
  for (const auto& command : stage_->commands) toggles += command.code == 4468 && command.first == 2;
  EXPECT_EQ(toggles, 2);
}

}  // namespace

namespace {

// The land textures: set 1 for plots 1-10, set 2 for love land 11-15, entry row x 6 + level.
TEST_F(GardenWeatherWindows, LandTexturesBySetRowAndLevel) {
  g_GardenMgr.InitLandTex();
  // The record starts zeroed and takes just plot and level, while the row is passed separately.
  // The row stays an int, so -1 reaches the range check unchanged.
  const auto tex = [](int plot, int level, int row) {
    GardenLandRecord land{};
    land.plot = static_cast<BYTE>(plot);
    land.level = static_cast<BYTE>(level);
    return g_GardenMgr.GetLandTex(land, row);
  };
  std::set<ITexture*> entries;
  for (int plot : {1, 11})
    for (int row = 0; row < 5; ++row)
      for (int level = 0; level < 6; ++level) entries.insert(tex(plot, level, row));
  // Two sets of 5 rows and 6 levels make 60 entries. The set drops repeated pointers, so a full
  // count shows that no two places share a texture.
  EXPECT_EQ(entries.size(), 60u);
  EXPECT_EQ(entries.count(nullptr), 0u);
  struct Case {
    int plot;
    int level;
    int row;
    int samePlot;  // 0: no texture
  };
  // Plots of one set share textures: 3 matches 10, and 15 matches 11. Plot 0 falls into the first
  // set, whereas plot 16, level 6, row 5 and row -1 give none. Without its own check, level 6 of
  // row 0 would land on entry 0 * 6 + 6, which is row 1, level 0.
  const Case cases[] = {{3, 2, 1, 10}, {15, 5, 4, 11}, {12, 0, 0, 11}, {16, 0, 0, 0},
                        {1, 6, 0, 0},  {1, 0, 5, 0},   {1, 0, -1, 0},  {0, 1, 2, 1}};
  for (const Case& c : cases) {
    ITexture* expected = c.samePlot == 0 ? nullptr : tex(c.samePlot, c.level, c.row);
    EXPECT_EQ(tex(c.plot, c.level, c.row), expected) << c.plot << " " << c.level << " " << c.row;
  }
  EXPECT_NE(tex(1, 5, 4), tex(11, 5, 4));
  g_GardenMgr.ClearLandTex();
  // This entry had a texture before, so the null comes from clearing and not from a bad index.
  EXPECT_EQ(tex(1, 0, 0), nullptr);
}

}  // namespace
