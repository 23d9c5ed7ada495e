// The garden window on the whole installation, driven by pointer and keys through the main
// input queue: the windows it opens take the pointer over its plots and lie above its own bars
// and buttons, and a plot's tip goes when the pointer leaves the plot.
#include <cstring>

#include "BeehiveCells.h"
#include "garden/GardenCellWnd.h"
#include "garden/GardenExchangeWnd.h"
#include "garden/GardenFriendWnd.h"
#include "garden/GardenLandItem.h"
#include "garden/GardenMgr.h"
#include "garden/GardenPlantItem.h"
#include "garden/GardenRank.h"
#include "garden/GardenPlantUpgradeWnd.h"
#include "garden/GardenProductEstimate.h"
#include "garden/GardenResearchWnd.h"
#include "garden/GardenSetWnd.h"
#include "garden/GardenSeedInfoWnd.h"
#include "garden/GardenSeedWnd.h"
#include "garden/GardenTipsWnd.h"
#include "garden/GardenToolCardWnd.h"
#include "garden/GardenUi.h"
#include "garden/GardenSubOperWnd.h"
#include "garden/GardenTaskWnd.h"
#include "garden/GardenWeatherReport.h"
#include "garden/GardenWnd.h"
#include "hud/MiniMapWndQ.h"
#include "quests/NewbieGuide.h"
#include "core/ConfigData.h"
#include "core/Settings.h"
#include "ui/MsgBoxS.h"
#include "ui/AutoTip.h"
#include "ui/MultiLineTip.h"
#include "support/ColourContrast.h"
#include "support/GameStageRig.h"
#include "support/MagicViewHelpers.h"
#include "support/QueuedBoxes.h"
#include "ui/ButtonS.h"
#include "ui/ChoiceEdit.h"
#include "ui/Scroll.h"
#include "ui/RadioGroup.h"
#include "ui/WindowS.h"
#include "world/Character.h"

namespace {

using Wnd = CGardenWnd;

// How a window of the garden opens: by a button of the garden's bars, or by the message its
// opener posts to the garden window (type and value); the yield estimate is opened from a card
// of the seed strip, which stays open.
struct Opening {
  const char* name;
  int slot;
  int funcButton;  // or -1
  int operButton;  // or -1
  int type;        // or 0
  LPARAM value;
};
constexpr Opening kOpenings[] = {
    {"weather forecast", Wnd::kWeatherSlot, Wnd::kWeather, -1, 0, 0},
    {"ranking", Wnd::kRankSlot, Wnd::kRank, -1, 0, 0},
    {"warehouse", Wnd::kFruitSlot, Wnd::kWarehouse, -1, 0, 0},
    {"nursery", Wnd::kShopSlot, Wnd::kNursery, -1, 0, 0},
    {"tool cards", Wnd::kToolCardSlot, Wnd::kToolCards, -1, 0, 0},
    {"friends", Wnd::kFriendSlot, Wnd::kFriends, -1, 0, 0},
    {"settings", Wnd::kSetSlot, Wnd::kSettings, -1, 0, 0},
    {"news", Wnd::kRecordSlot, -1, Wnd::kNews, 0, 0},
    {"tasks", Wnd::kTaskSlot, -1, Wnd::kTasks, 0, 0},
    {"research", Wnd::kResearchSlot, -1, Wnd::kResearch, 0, 0},
    {"seed strip", Wnd::kSeedSlot, -1, -1, garden::kTypeOpenSeeds, 0},
    {"yield estimate", Wnd::kEstimateSlot, -1, -1, garden::kTypeEstimate, 1},
    {"research rules", Wnd::kResearchRuleSlot, -1, -1, garden::kTypeResearchRules, 0},
    {"seed details", Wnd::kSeedInfoSlot, -1, -1, garden::kTypeSeedInfo, 0},
    {"beehive cells", Wnd::kCellSlot, -1, -1, garden::kTypeCells, 0},
};

class GardenOnStage : public stagetest::GameStageRig {
 protected:
  void SetUp() override {
    GameStageRig::SetUp();
    std::strcpy(g_pSelfData->m_character.m_record.characterName, "Hero");
    g_GardenMgr.ResetGarden();
    g_GardenGuide.Clear();
    g_GardenMgr.m_shownInfo.level = 3;
    g_GardenMgr.m_shownInfo.guideDone = 1;
    g_GardenMgr.m_ownInfo = g_GardenMgr.m_shownInfo;
    SowEveryPlot();
  }
  // Every plot open and watered, a young crop of the player's on each.
  static void SowEveryPlot() {
    for (int plot = 1; plot <= 15; ++plot) {
      GardenLandRecord& land = g_GardenMgr.m_lands[static_cast<WORD>(plot)];
      land = GardenLandRecord{};
      land.plot = static_cast<BYTE>(plot);
      land.state = 1;
      land.water = 3;
      GardenCropRecord& crop = g_GardenMgr.m_crops[static_cast<WORD>(plot)];
      crop = GardenCropRecord{};
      crop.plantId = 1;
      crop.plot = static_cast<BYTE>(plot);
      crop.growSeconds = 100;
      std::strcpy(crop.sower, "Hero");
    }
  }
  void TearDown() override {
    GameStageRig::TearDown();
    g_GardenGuide.Clear();
    g_GardenMgr.ResetGarden();
    g_GardenMgr.ClearLandTex();
  }

  CGardenWnd* OpenGarden() {
    root_->Msg(garden::kGardenWndId, 1, 0);
    FrameWithPicturesLoaded();
    return Find<CGardenWnd>();
  }
  // The window a button of the function bar opens, by pointer.
  template <typename Window>
  Window* OpenByButton(CGardenWnd& garden, int funcButton, int slot) {
    ClickOn(garden.GetFuncButton(funcButton));
    Frame();
    return dynamic_cast<Window*>(garden.GetSlot(slot));
  }
  CControl* Open(CGardenWnd& garden, const Opening& o) {
    if (o.funcButton >= 0) ClickOn(garden.GetFuncButton(o.funcButton));
    if (o.operButton >= 0) ClickOn(garden.GetOperButton(o.operButton));
    if (o.slot == Wnd::kEstimateSlot) root_->Msg(garden::kGardenWndId, garden::kTypeOpenSeeds, 0);
    if (o.type != 0) root_->Msg(garden::kGardenWndId, static_cast<WPARAM>(o.type), o.value);
    Frame();
    return garden.GetSlot(o.slot);
  }
  void Close(CGardenWnd& garden, const Opening& o) {
    auto* window = dynamic_cast<CCtrlWindowS*>(garden.GetSlot(o.slot));
    if (window == nullptr) return;
    if (window->m_pCloseBtn != nullptr && window->m_pCloseBtn->m_bShow != 0)
      ClickOn(window->m_pCloseBtn);
    else
      root_->Msg(garden::kGardenWndId, o.type == garden::kTypeOpenSeeds ? garden::kTypeCloseSeeds : o.type, o.value);
    root_->Msg(garden::kGardenWndId, garden::kTypeCloseSeeds, 0);
    Frame();
    EXPECT_EQ(garden.GetSlot(o.slot), nullptr);
  }
  static bool CoveredByAChild(const CControl& window, POINT at) {
    for (const CControl* c = static_cast<const CControlContainer&>(window).m_pFirstChild; c != nullptr;
         c = c->m_pNext) {
      if (c->m_bShow != 0 && at.x >= c->m_nScreenX && at.y >= c->m_nScreenY && at.x < c->m_nScreenX + c->m_nWidth &&
          at.y < c->m_nScreenY + c->m_nHeight)
        return true;
    }
    return false;
  }
  // The research window of a level-6 garden whose plant 2 stands at seed level 45.
  CGardenResearchWnd* OpenResearch() {
    g_GardenMgr.m_shownInfo.level = 6;
    g_GardenMgr.m_ownInfo = g_GardenMgr.m_shownInfo;
    g_GardenMgr.m_ownSeedList = {{2, 45}};
    CGardenWnd* garden = OpenGarden();
    return garden != nullptr ? dynamic_cast<CGardenResearchWnd*>(Open(*garden, kOpenings[9])) : nullptr;
  }
  // The middle of a plot's soil on the screen.
  static POINT SoilPoint(const CGardenLandItem& plot) {
    const CLandItem& soil = *plot.GetSoil();
    return {soil.m_nScreenX + soil.m_nWidth / 2, soil.m_nScreenY + soil.m_nHeight / 2};
  }
};

TEST_F(GardenOnStage, AWindowTheGardenOpensTakesThePointerOverEveryOneOfItsControls) {
  CGardenWnd* garden = OpenGarden();
  ASSERT_NE(garden, nullptr);
  for (const Opening& o : kOpenings) {
    SCOPED_TRACE(o.name);
    CControl* window = Open(*garden, o);
    ASSERT_NE(window, nullptr);
    for (const CControl* child = static_cast<CControlContainer*>(window)->m_pFirstChild; child != nullptr;
         child = child->m_pNext) {
      if (child->m_bShow == 0 || child->m_nWidth <= 0 || child->m_nHeight <= 0) continue;
      const POINT at{child->m_nScreenX + child->m_nWidth / 2, child->m_nScreenY + child->m_nHeight / 2};
      PointAt(at.x, at.y);
      const CControl* hover = root_->m_pHoverWnd;
      EXPECT_TRUE(hover == window || window->IsAncestorOf(hover))
          << uitest::ClassName(*child) << " at (" << at.x << ", " << at.y << ") lies under "
          << (hover != nullptr ? uitest::ClassName(*hover) : std::string("nothing"));
    }
    Close(*garden, o);
  }
}

// A plot under a window that hides the plots takes no click: with the plough chosen, a click on
// the window's empty space over a crop asks nothing.
TEST_F(GardenOnStage, PlotsUnderAWindowThatHidesThemTakeNoPointer) {
  CGardenWnd* garden = OpenGarden();
  ASSERT_NE(garden, nullptr);
  for (const Opening& o : kOpenings) {
    if (o.slot != Wnd::kFruitSlot && o.slot != Wnd::kShopSlot && o.slot != Wnd::kResearchSlot &&
        o.slot != Wnd::kResearchRuleSlot && o.slot != Wnd::kSeedInfoSlot && o.slot != Wnd::kCellSlot)
      continue;
    SCOPED_TRACE(o.name);
    ClickOn(garden->GetOperButton(Wnd::kPlow));
    ASSERT_EQ(garden->GetOper(), Wnd::kToolPlow);
    CControl* window = Open(*garden, o);
    ASSERT_NE(window, nullptr);
    for (int plot = 1; plot <= 15; ++plot) {
      const POINT at = SoilPoint(*garden->GetLand(plot));
      if (CoveredByAChild(*window, at)) continue;
      ClickAt(at.x, at.y);
      EXPECT_EQ(CGardenLandItem::s_pHoverSoil, nullptr) << "plot " << plot;
    }
    EXPECT_TRUE(TakeQueuedTexts().empty());
    Close(*garden, o);
  }
}

// The tip of a plot shows while the pointer is on its soil and goes when the pointer leaves; the
// garden's refresh of its plots brings back no tip of a plot the pointer left (here the plot the
// pointer rested on under the nursery before it closed).
TEST_F(GardenOnStage, APlotsTipGoesWhenThePointerLeavesItsSoil) {
  CGardenWnd* garden = OpenGarden();
  ASSERT_NE(garden, nullptr);
  const auto shownTips = [garden] {
    std::vector<int> plots;
    for (int plot = 1; plot <= 15; ++plot)
      if (garden->GetLand(plot)->GetTipsWnd()->m_bShow != 0) plots.push_back(plot);
    return plots;
  };
  ClickOn(garden->GetFuncButton(Wnd::kNursery));
  ASSERT_NE(garden->GetSlot(Wnd::kShopSlot), nullptr);
  const POINT first = SoilPoint(*garden->GetLand(7));
  PointAt(first.x, first.y);
  ClickOn(garden->GetFuncButton(Wnd::kNursery));
  ASSERT_EQ(garden->GetSlot(Wnd::kShopSlot), nullptr);
  PointAt(first.x, first.y);
  EXPECT_EQ(shownTips(), std::vector<int>{7});
  const POINT next = SoilPoint(*garden->GetLand(8));
  PointAt(next.x, next.y);
  EXPECT_EQ(shownTips(), std::vector<int>{8});
  root_->Msg(garden::kGardenWndId, garden::kTypeUpdate, 0);  // the next refresh of the garden
  Frame();
  EXPECT_EQ(shownTips(), std::vector<int>{8});
  PointAt(5, 595);
  root_->Msg(garden::kGardenWndId, garden::kTypeUpdate, 0);
  Frame();
  EXPECT_TRUE(shownTips().empty());
}

// The seed strip and the warehouse are as wide and as tall as the pictures they wear: the strip's
// right arrow, 30 pixels from its right edge, lies on the strip, and no empty band is left at the
// right or the bottom.
TEST_F(GardenOnStage, TheSeedStripAndTheWarehouseFillTheirWindowsToTheEdge) {
  g_GardenMgr.m_seedStore = {{5, 1}, {4, 1}};
  CGardenWnd* garden = OpenGarden();
  ASSERT_NE(garden, nullptr);
  for (const Opening& o : {kOpenings[10], kOpenings[2]}) {
    SCOPED_TRACE(o.name);
    const auto edges = [this](const RECT& w) {
      std::vector<DWORD> seen;
      for (int y = w.top + 4; y < w.bottom - 4; ++y) seen.push_back(Pixel(w.right - 2, y));
      for (int x = w.left + 4; x < w.right - 4; ++x) seen.push_back(Pixel(x, w.bottom - 2));
      return seen;
    };
    CControl* window = Open(*garden, o);
    ASSERT_NE(window, nullptr);
    FrameWithPicturesLoaded();
    const RECT place{window->m_nScreenX, window->m_nScreenY, window->m_nScreenX + window->m_nWidth,
                     window->m_nScreenY + window->m_nHeight};
    const std::vector<DWORD> open = edges(place);
    Close(*garden, o);
    FrameWithPicturesLoaded();
    const std::vector<DWORD> closed = edges(place);
    int covered = 0;
    for (std::size_t i = 0; i < open.size(); ++i) covered += open[i] != closed[i];
    EXPECT_GT(covered, static_cast<int>(open.size()) * 9 / 10) << "the picture reaches the window's right and bottom edges";
  }
}

// The picking status tip opens with its title in the title style that the research window's tips
// use (yellow), not in the dark text colour that the tip panel's back swallows.
TEST_F(GardenOnStage, ThePickingStatusTipsTitleIsInTheTitleStyle) {
  CGardenWnd* garden = OpenGarden();
  ASSERT_NE(garden, nullptr);
  const CControl* pick = garden->GetOperButton(Wnd::kSteal);
  PointAt(pick->m_nScreenX + pick->m_nWidth / 2, pick->m_nScreenY + pick->m_nHeight / 2);
  Frame();
  const CCtrlButtonS* status = garden->GetSubOper()->GetButton(CGardenSubOperWnd::kStealStatus);
  ASSERT_NE(status, nullptr);
  ASSERT_GT(status->m_nWidth, 0);
  PointAt(status->m_nScreenX + status->m_nWidth / 2, status->m_nScreenY + status->m_nHeight / 2);
  Frame();
  ASSERT_FALSE(g_MultiLineTip.GetLines().empty());
  const TextSegment& title = g_MultiLineTip.GetLines().front().segments.front();
  EXPECT_EQ(title.text, "采摘状态");
  EXPECT_EQ(title.colour, 6);
}

// The plant upgrade panel of the advanced integration lies over the research window's buttons: it
// is drawn over them, and a click on the panel where the rules button lies beneath stays on it.
TEST_F(GardenOnStage, ThePlantUpgradePanelLiesOverTheResearchWindowsButtons) {
  CGardenResearchWnd* research = OpenResearch();
  ASSERT_NE(research, nullptr);
  const CControl* rules = nullptr;
  for (const CControl* c = research->m_pFirstChild; c != nullptr; c = c->m_pNext)
    if (const auto* button = dynamic_cast<const CCtrlButtonS*>(c); button != nullptr && button->m_nButtonType == 865)
      rules = button;
  ASSERT_NE(rules, nullptr);
  const POINT at{rules->m_nScreenX + rules->m_nWidth / 2, rules->m_nScreenY + rules->m_nHeight / 2};
  const DWORD bare = [&] {
    Frame();
    return Pixel(at.x, at.y);
  }();
  ClickOn(research->GetIntegration(CGardenResearchWnd::kAdvanced));
  const CControl* panel = research->GetUpgrade();
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(at.x >= panel->m_nScreenX && at.x < panel->m_nScreenX + panel->m_nWidth && at.y >= panel->m_nScreenY &&
              at.y < panel->m_nScreenY + panel->m_nHeight)
      << "the panel spans the rules button";
  FrameWithPicturesLoaded();
  EXPECT_NE(Pixel(at.x, at.y), bare) << "the panel is drawn over the button";
  ClickAt(at.x, at.y);
  Frame();
  EXPECT_EQ(Find<CGardenWnd>()->GetSlot(Wnd::kResearchRuleSlot), nullptr) << "the click stays on the panel";
  // The hover mark frames the entry under the pointer and leaves it readable.
  const CControl* entry = research->GetUpgrade()->GetEntries()[0];
  const POINT inside{entry->m_nScreenX + entry->m_nWidth / 2 - 10, entry->m_nScreenY + entry->m_nHeight / 2 - 10};
  PointAt(panel->m_nScreenX + 2, panel->m_nScreenY + panel->m_nHeight - 2);
  Frame();
  const DWORD plain = Pixel(inside.x, inside.y);
  PointAt(entry->m_nScreenX + entry->m_nWidth / 2, entry->m_nScreenY + entry->m_nHeight / 2);
  Frame();
  EXPECT_EQ(Pixel(inside.x, inside.y), plain) << "the entry shows through its hover mark";
}

// The level box's tip stands above the windows the garden opened: with the forecast open, the
// tip's lines that reach over it are drawn over it, not under it.
TEST_F(GardenOnStage, TheLevelTipIsDrawnOverAnOpenForecast) {
  CGardenWnd* garden = OpenGarden();
  ASSERT_NE(garden, nullptr);
  ClickOn(garden->GetFuncButton(Wnd::kWeather));
  const CControl* forecast = garden->GetSlot(Wnd::kWeatherSlot);
  ASSERT_NE(forecast, nullptr);
  const auto pixels = [this](const RECT& area) {
    std::vector<DWORD> seen;
    for (int y = area.top; y < area.bottom; ++y)
      for (int x = area.left; x < area.right; ++x) seen.push_back(Pixel(x, y));
    return seen;
  };
  PointAt(garden->m_nScreenX + 300, garden->m_nScreenY + 15);
  Frame();
  const CControl* tip = garden->GetHoverTip();
  ASSERT_NE(tip->m_bShow, 0);
  const RECT overlap{std::max(tip->m_nScreenX, forecast->m_nScreenX), std::max(tip->m_nScreenY, forecast->m_nScreenY),
                     std::min(tip->m_nScreenX + tip->m_nWidth, forecast->m_nScreenX + forecast->m_nWidth),
                     std::min(tip->m_nScreenY + tip->m_nHeight, forecast->m_nScreenY + forecast->m_nHeight)};
  ASSERT_LT(overlap.left, overlap.right);
  ASSERT_LT(overlap.top, overlap.bottom) << "the tip reaches over the forecast";
  const std::vector<DWORD> withTip = pixels(overlap);
  PointAt(garden->m_nScreenX + 600, garden->m_nScreenY + 560);
  Frame();
  ASSERT_EQ(tip->m_bShow, 0);
  EXPECT_NE(pixels(overlap), withTip) << "the tip is drawn where it lies over the forecast";
}

// Escape closes the garden window lying on top and leaves the garden open; with none open it
// closes the garden. The window on top goes first when two are open (the research rules over
// the research window), and also when the player's click rests in the window.
TEST_F(GardenOnStage, EscapeClosesTheGardenWindowOnTopFirst) {
  CGardenWnd* garden = OpenGarden();
  ASSERT_NE(garden, nullptr);
  for (const Opening& o : kOpenings) {
    SCOPED_TRACE(o.name);
    ASSERT_NE(Open(*garden, o), nullptr);
    const auto editFocused = [this] {
      const CControl* focus = root_->m_pFocus;
      return focus != nullptr && (focus->m_nKind == kKindEdit || focus->m_nKind == kKindMultiEdit);
    };
    if (editFocused()) {
      PressKey(VK_ESCAPE);  // Escape empties the window's edit, as in every edit
      if (editFocused()) {  // the friends window hands its focus back to its search edit
        Close(*garden, o);
        continue;
      }
    }
    PressKey(VK_ESCAPE);
    Frame();
    ASSERT_EQ(Find<CGardenWnd>(), garden) << "the garden stays open";
    EXPECT_EQ(garden->GetSlot(o.slot), nullptr);
    root_->Msg(garden::kGardenWndId, garden::kTypeCloseSeeds, 0);  // the strip the estimate opened
    Frame();
  }

  ClickOn(garden->GetOperButton(Wnd::kResearch));
  auto* research = dynamic_cast<CGardenResearchWnd*>(garden->GetSlot(Wnd::kResearchSlot));
  ASSERT_NE(research, nullptr);
  ClickOn(research->GetRules());
  Frame();
  auto* rules = dynamic_cast<CGardenResearchRuleWnd*>(garden->GetSlot(Wnd::kResearchRuleSlot));
  ASSERT_NE(rules, nullptr);
  // Its close button shuts it; the research window's button opens it again.
  ClickOn(rules->m_pCloseBtn);
  Frame();
  ASSERT_EQ(garden->GetSlot(Wnd::kResearchRuleSlot), nullptr);
  ClickOn(research->GetRules());
  Frame();
  rules = dynamic_cast<CGardenResearchRuleWnd*>(garden->GetSlot(Wnd::kResearchRuleSlot));
  ASSERT_NE(rules, nullptr);
  ClickAt(rules->m_nScreenX + rules->m_nWidth / 2, rules->m_nScreenY + 6);
  PressKey(VK_ESCAPE);
  Frame();
  EXPECT_EQ(garden->GetSlot(Wnd::kResearchRuleSlot), nullptr);
  EXPECT_NE(garden->GetSlot(Wnd::kResearchSlot), nullptr);
  PressKey(VK_ESCAPE);
  Frame();
  EXPECT_EQ(garden->GetSlot(Wnd::kResearchSlot), nullptr);
  ASSERT_EQ(Find<CGardenWnd>(), garden);

  PressKey(VK_ESCAPE);
  Frame();
  EXPECT_EQ(Find<CGardenWnd>(), nullptr);
}

// The plant status window, opened by the research window's plant button as a player opens it,
// draws each card's values beside their labels: the name of a plant the garden has reached and
// "???" for one above the garden's level.
TEST_F(GardenOnStage, PlantStatusDrawsEveryCardsValuesBesideTheirLabels) {
  g_GardenMgr.m_ownSeedList = {{1, 3}, {8, 0}};  // plant 8 needs garden level 6
  CGardenWnd* garden = OpenGarden();
  ASSERT_NE(garden, nullptr);
  ClickOn(garden->GetOperButton(Wnd::kResearch));
  auto* research = dynamic_cast<CGardenResearchWnd*>(garden->GetSlot(Wnd::kResearchSlot));
  ASSERT_NE(research, nullptr);
  ClickOn(research->GetStatus());
  auto* status = dynamic_cast<CGardenSeedInfoWnd*>(garden->GetSlot(Wnd::kSeedInfoSlot));
  ASSERT_NE(status, nullptr);
  FrameWithPicturesLoaded();
  for (int k = 0; k < 2; ++k) {
    SCOPED_TRACE(k);
    const CGardenPlantItem& card = *status->GetPages().GetCard(k);
    ASSERT_TRUE(card.m_bShow);
    EXPECT_EQ(card.m_nWidth, 380);
    EXPECT_EQ(card.m_nHeight, 140);
    const int valueX = card.m_nScreenX + 93 + STRLEN("植物名称：", 1);
    const int y = card.m_nScreenY + 28;
    EXPECT_GT(CountColour(valueX, y, valueX + 30, y + 14, 0xFFFFFFFF), 0) << "no name value drawn";
  }
}

// The minimap's weather button, hovered, shows its picture and its tip; pressed, it opens the
// stand-alone forecast, which Escape closes with the garden window never opened.
TEST_F(GardenOnStage, TheMinimapsForecastShowsItsButtonAndClosesByEscape) {
  auto* minimap = Find<CMiniMapWndQ>();
  ASSERT_NE(minimap, nullptr);
  CControl* button = minimap->GetWeatherButton();
  ASSERT_NE(button, nullptr);
  Preload({7964, 7965, 7966});
  const POINT at{button->m_nScreenX + button->m_nWidth / 2, button->m_nScreenY + button->m_nHeight / 2};
  button->SetShow(false);
  Frame();
  const DWORD beneath = Pixel(at.x, at.y);
  button->SetShow(true);
  PointAt(at.x - 200, at.y + 200);
  Frame();
  const DWORD resting = Pixel(at.x, at.y);
  PointAt(at.x, at.y);
  Frame();
  const DWORD hovered = Pixel(at.x, at.y);
  EXPECT_NE(resting, beneath) << "the resting picture is drawn";
  EXPECT_NE(hovered, beneath) << "the hovered picture is drawn";
  EXPECT_NE(hovered, resting) << "the hovered picture differs from the resting one";
  EXPECT_EQ(g_MultiLineTip.GetLines().size(), 2u) << "the tip names the weather";
  Frame();
  EXPECT_EQ(g_MultiLineTip.GetLines().size(), 2u) << "the tip stays while the pointer rests";

  ClickOn(button);
  Frame();
  ASSERT_NE(Find<CGardenWeatherReportQ>(), nullptr);
  ASSERT_EQ(Find<CGardenWnd>(), nullptr);
  PressKey(VK_ESCAPE);
  Frame();
  EXPECT_EQ(Find<CGardenWeatherReportQ>(), nullptr) << "Escape closes the stand-alone forecast";
}

// The rank window's plant tab, chosen by pointer: the plant choice's black text stands in a
// light well that reaches past both ends of the edit.
TEST_F(GardenOnStage, TheRankWindowsPlantChoiceStandsInALightWell) {
  CGardenWnd* garden = OpenGarden();
  ASSERT_NE(garden, nullptr);
  auto* rank = OpenByButton<CGardenRank>(*garden, Wnd::kRank, Wnd::kRankSlot);
  ASSERT_NE(rank, nullptr);
  ClickOn(rank->GetTabs()->GetRadio(CGardenRank::kPlantTab));
  FrameWithPicturesLoaded();
  ASSERT_EQ(rank->GetTab(), CGardenRank::kPlantTab);
  const RECT& edit = CGardenRank::kPlantChoice;
  const auto light = [&](int x, int y) {
    const DWORD pixel = Pixel(rank->m_nScreenX + x, rank->m_nScreenY + y);
    return ((pixel >> 16) & 0xFF) > 0xC0 && ((pixel >> 8) & 0xFF) > 0xC0 && (pixel & 0xFF) > 0xC0;
  };
  for (const POINT at : {POINT{edit.left, edit.top + 8}, POINT{edit.right - 2, edit.top + 8},
                         POINT{edit.left + 100, edit.bottom - 1}})
    EXPECT_TRUE(light(at.x, at.y)) << at.x << "," << at.y;
}

// The functions a plot offers stand side by side, 60 pixels apart: each caption, written under
// its button, stands clear of its neighbours' (a player reads "使用农家肥" and "超级农家肥",
// not one run of ten characters).
TEST_F(GardenOnStage, EachPlotFunctionsCaptionStandsApartFromItsNeighbours) {
  GardenLandRecord& ready = g_GardenMgr.m_lands[8];  // the level-up is ready as well
  ready.exp = ready.expNext = 50;
  CGardenWnd* garden = OpenGarden();
  ASSERT_NE(garden, nullptr);
  struct Case {
    int plot;
    std::vector<int> funcs;
  };
  const Case cases[] = {{7, {CGardenLandItem::kShifei, CGardenLandItem::kShifeiSuper}},
                        {8, {CGardenLandItem::kLevelUp, CGardenLandItem::kShifei, CGardenLandItem::kShifeiSuper}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.plot);
    CGardenLandItem* plot = garden->GetLand(c.plot);
    const auto band = [&](const RECT& box) {
      std::vector<DWORD> pixels;
      for (int y = box.top; y < box.bottom; ++y)
        for (int x = box.left; x < box.right; ++x) pixels.push_back(Pixel(x, y));
      return pixels;
    };
    PointAt(5, 595);
    FrameWithPicturesLoaded();
    // The band under the buttons' faces where their captions go, over the whole row of them.
    const RECT row{plot->m_nScreenX, plot->m_nScreenY + 140, plot->m_nScreenX + plot->m_nWidth, plot->m_nScreenY + 175};
    const std::vector<DWORD> before = band(row);
    const POINT soil = SoilPoint(*plot);
    ClickAt(soil.x, soil.y);
    ASSERT_EQ(plot->GetFuncs(), c.funcs);
    PointAt(5, 595);
    for (int i = 0; i < 4; ++i) Frame();  // the buttons fly to their places
    FrameWithPicturesLoaded();
    const CLandButtonS* first = plot->GetFuncButton(c.funcs.front());
    ASSERT_EQ(first->m_nScreenY + first->m_nHeight, row.top) << "the band starts under the faces";
    const std::vector<DWORD> after = band(row);
    // The columns the captions wrote, in runs apart by at least four clear columns.
    const int width = row.right - row.left;
    std::vector<std::pair<int, int>> runs;
    int clear = width;
    for (int x = 0; x < width; ++x) {
      bool written = false;
      for (int y = 0; y < row.bottom - row.top && !written; ++y) {
        const std::size_t i = static_cast<std::size_t>(y * width + x);
        written = before[i] != after[i];
      }
      if (!written) {
        ++clear;
        continue;
      }
      if (clear < 4 && !runs.empty())
        runs.back().second = row.left + x;
      else
        runs.push_back({row.left + x, row.left + x});
      clear = 0;
    }
    ASSERT_EQ(runs.size(), c.funcs.size()) << "one caption per button";
    for (std::size_t i = 0; i < runs.size(); ++i) {
      const CLandButtonS* button = plot->GetFuncButton(c.funcs[i]);
      const int centre = button->m_nScreenX + button->m_nWidth / 2;
      EXPECT_LE(runs[i].first, centre) << c.funcs[i];
      EXPECT_GE(runs[i].second, centre) << c.funcs[i];
    }
    ClickAt(soil.x, soil.y);
    EXPECT_TRUE(plot->GetFuncs().empty());
  }
}

// The rules, opened by the research window's 规则 and closed by their close box, both by pointer:
// the picture carries the rules in lines of text that read on it.
TEST_F(GardenOnStage, TheResearchRulesReadOnTheirPictureAndTheirCloseBoxClosesThem) {
  CGardenWnd* garden = OpenGarden();
  ASSERT_NE(garden, nullptr);
  ClickOn(garden->GetOperButton(Wnd::kResearch));
  Frame();
  auto* research = dynamic_cast<CGardenResearchWnd*>(garden->GetSlot(Wnd::kResearchSlot));
  ASSERT_NE(research, nullptr);
  ClickOn(research->GetRules());
  FrameWithPicturesLoaded();
  auto* rules = dynamic_cast<CGardenResearchRuleWnd*>(garden->GetSlot(Wnd::kResearchRuleSlot));
  ASSERT_NE(rules, nullptr);
  // Under the title band: the rows that hold a pixel standing apart from the body, in bands of
  // text lines.
  const int left = rules->m_nScreenX + 8;
  const int right = rules->m_nScreenX + rules->m_nWidth - 40;
  const DWORD body = Pixel(left, rules->m_nScreenY + rules->m_nHeight - 8);
  constexpr double kReadable = 2.5;
  int lines = 0;
  bool inLine = false;
  for (int y = rules->m_nScreenY + 24; y < rules->m_nScreenY + rules->m_nHeight - 8; ++y) {
    bool ink = false;
    for (int x = left; x < right && !ink; ++x) ink = colourcontrast::Contrast(Pixel(x, y), body) >= kReadable;
    if (ink && !inLine) ++lines;
    inLine = ink;
  }
  EXPECT_GE(lines, 8) << "lines of rules on the picture";
  ASSERT_NE(rules->m_pCloseBtn, nullptr);
  ClickOn(rules->m_pCloseBtn);
  Frame();
  EXPECT_EQ(garden->GetSlot(Wnd::kResearchRuleSlot), nullptr);
  EXPECT_NE(garden->GetSlot(Wnd::kResearchSlot), nullptr) << "the research window stays";
}

// The set-up window by pointer: its tab opens the background page, whose choice edit stands in a
// well apart from the window's body, where its white text reads; the pop button drops the named
// backgrounds down, a row clicked is chosen, and OK sends the chosen background.
TEST_F(GardenOnStage, TheSetUpWindowsBackgroundChoiceStandsInAWellAndOkSendsThePickedBackground) {
  const auto entry = [](WORD id, std::int32_t days) {
    GardenBackgroundEntry e{};
    e.id = id;
    const std::int32_t seconds = days * 86400;
    std::memcpy(e.validity, &seconds, sizeof seconds);
    return e;
  };
  g_GardenMgr.m_backgrounds = {entry(1, 3), entry(2, 5)};
  CGardenWnd* garden = OpenGarden();
  ASSERT_NE(garden, nullptr);
  auto* first = OpenByButton<CGardenSetWnd>(*garden, Wnd::kSettings, Wnd::kSetSlot);
  ASSERT_NE(first, nullptr);
  ASSERT_EQ(first->GetPage(), CGardenSetWnd::kStealCards);
  ClickOn(first->GetTabs()->GetRadio(CGardenSetWnd::kBackground));
  FrameWithPicturesLoaded();
  auto* set = dynamic_cast<CGardenSetWnd*>(garden->GetSlot(Wnd::kSetSlot));
  ASSERT_NE(set, nullptr);
  ASSERT_EQ(set->GetPage(), CGardenSetWnd::kBackground);
  const CChoiceEdit* choice = set->GetBgChoice();
  ASSERT_NE(choice, nullptr);
  const int left = choice->m_nScreenX;
  const int top = choice->m_nScreenY;
  const DWORD body = Pixel(left + 60, top - 8);
  for (const POINT at : {POINT{left, top}, POINT{left + choice->m_nWidth - 1, top + choice->m_nHeight / 2},
                         POINT{left + 70, top + choice->m_nHeight - 1}}) {
    const DWORD well = Pixel(at.x, at.y);
    EXPECT_NE(well, body) << at.x - left << "," << at.y - top;
    EXPECT_GE(colourcontrast::Contrast(0xFFFFFFFF, well), 2.5) << at.x - left << "," << at.y - top;
  }
  sent_.clear();
  ClickOn(set->GetPopBg());
  Frame();
  const auto* list = Find<CEditPoper>();
  ASSERT_NE(list, nullptr);
  ASSERT_GT(list->m_nWidth, 0);
  ClickIn(*list, list->m_nWidth / 2, CEditPoper::kRowHeight + CEditPoper::kRowHeight / 2);  // 雪景
  EXPECT_EQ(set->GetChosenBackground(), 2);
  ClickOn(set->GetOk());
  Frame();
  std::vector<int> chosen;
  for (const auto& sent : sent_)
    if (sent.header.at6 == 42) chosen.push_back(sent.header.at8);
  EXPECT_EQ(chosen, std::vector<int>{2});
  EXPECT_EQ(garden->GetSlot(Wnd::kSetSlot), nullptr);
}

// Each tool, chosen by pointer (a button of the tool bar, a button of the panel that pops up over
// 务农, a seed of the strip that pops up over 播种, confirmed in its yield estimate), then used on a plot by a click on its soil, sends
// its request for the plot that wants it; a right click on a plot drops the tool.
TEST_F(GardenOnStage, EachToolChosenByPointerAndUsedOnAPlotSendsItsRequest) {
  struct Case {
    const char* name;
    int operButton;
    int subFunc;  // a button of the panel over the tool bar's button, or -1; 0 for a seed
    int plot;
    void (*prepare)(GardenLandRecord& land);
    int request;
  };
  const Case cases[] = {
      {"plough", Wnd::kPlow, -1, 4, [](GardenLandRecord& land) { land.state = 2; }, 5},
      {"sow", Wnd::kSow, 0, 4, [](GardenLandRecord&) { g_GardenMgr.m_crops.erase(4); }, 6},
      {"water", Wnd::kFarm, CGardenSubOperWnd::kWater, 5, [](GardenLandRecord& land) { land.water = 0; }, 7},
      {"weed", Wnd::kFarm, CGardenSubOperWnd::kWeed, 6,
       [](GardenLandRecord& land) { land.state |= GardenLandRecord::kWeeds; }, 8},
      {"bugs", Wnd::kFarm, CGardenSubOperWnd::kBugs, 7,
       [](GardenLandRecord& land) { land.state |= GardenLandRecord::kBugs; }, 9},
      {"reap", Wnd::kReap, -1, 8, [](GardenLandRecord&) { g_GardenMgr.m_crops[8].growSeconds = 5 * 3600 + 60; }, 13},
  };
  g_GardenMgr.m_seedStore = {{5, 1}};
  g_GardenMgr.m_ownSeedList = {{5, 0}};
  CGardenWnd* garden = OpenGarden();
  ASSERT_NE(garden, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SowEveryPlot();
    c.prepare(g_GardenMgr.m_lands[static_cast<WORD>(c.plot)]);
    root_->Msg(garden::kGardenWndId, garden::kTypeUpdate, 0);
    Frame();
    const CControl* oper = garden->GetOperButton(c.operButton);
    if (c.subFunc >= 0) {  // the pointer on the button pops its panel or the seed strip up
      PointAt(oper->m_nScreenX + oper->m_nWidth / 2, oper->m_nScreenY + oper->m_nHeight / 2);
      Frame();
      if (c.subFunc > 0) ClickOn(garden->GetSubOper()->GetButton(c.subFunc));
    } else {
      ClickOn(oper);
      Frame();
    }
    if (c.subFunc == 0) {
      auto* seeds = dynamic_cast<CGardenSeedWnd*>(garden->GetSlot(Wnd::kSeedSlot));
      ASSERT_NE(seeds, nullptr);
      ClickOn(seeds->GetCell(0));  // the seed's yield estimate, whose confirm takes the seed
      Frame();
      auto* estimate = dynamic_cast<CGardenProductEstimate*>(garden->GetSlot(Wnd::kEstimateSlot));
      ASSERT_NE(estimate, nullptr);
      ClickOn(estimate->m_pConfirm);
      Frame();
      EXPECT_EQ(garden->GetSlot(Wnd::kEstimateSlot), nullptr);
    }
    ASSERT_NE(garden->GetOper(), Wnd::kToolNone);
    sent_.clear();
    const POINT soil = SoilPoint(*garden->GetLand(c.plot));
    ClickAt(soil.x, soil.y);
    Frame();
    std::vector<std::pair<int, int>> asked;
    for (const auto& sent : sent_) asked.push_back({sent.header.at6, sent.header.at8});
    EXPECT_EQ(asked, (std::vector<std::pair<int, int>>{{c.request, c.plot}}));
    RightClickAt(soil.x, soil.y);
    Frame();
    EXPECT_EQ(garden->GetOper(), Wnd::kToolNone) << "a right click drops the tool";
    root_->Msg(garden::kGardenWndId, garden::kTypeCloseSeeds, 0);
  }
}

// The visit lists by pointer and keys: each tab asks for its list; a typed name of four bytes
// or more visits that garden by 访 or by Enter and closes the lists, a shorter one visits none.
TEST_F(GardenOnStage, TheVisitListsTabsAskForTheirListsAndATypedNameVisitsByTheButtonOrEnter) {
  CGardenFriendWnd::s_nTab = 0;
  CGardenWnd* garden = OpenGarden();
  ASSERT_NE(garden, nullptr);
  auto* lists = OpenByButton<CGardenFriendWnd>(*garden, Wnd::kFriends, Wnd::kFriendSlot);
  ASSERT_NE(lists, nullptr);
  for (const auto& [tab, request] : {std::pair{1, 31}, std::pair{2, 32}, std::pair{0, 11}}) {
    sent_.clear();
    ClickOn(lists->GetTabs()->GetRadio(tab));
    Frame();
    std::vector<int> codes;
    for (const auto& sent : sent_) codes.push_back(sent.header.at6);
    EXPECT_EQ(codes, std::vector<int>{request}) << tab;
  }
  struct Case {
    const char* typed;
    bool byEnter;
    bool visits;
  };
  for (const Case& c : {Case{"Bob", false, false}, Case{"Alice", false, true}, Case{"Carol", true, true}}) {
    SCOPED_TRACE(c.typed);
    if (garden->GetSlot(Wnd::kFriendSlot) == nullptr) OpenByButton<CGardenFriendWnd>(*garden, Wnd::kFriends, Wnd::kFriendSlot);
    lists = dynamic_cast<CGardenFriendWnd*>(garden->GetSlot(Wnd::kFriendSlot));
    ASSERT_NE(lists, nullptr);
    ClickOn(lists->GetEdit());
    PressKey(VK_ESCAPE);  // Escape empties the edit
    TypeText(std::u8string_view(reinterpret_cast<const char8_t*>(c.typed)));
    sent_.clear();
    if (c.byEnter)
      PressKey(VK_RETURN);
    else
      ClickOn(lists->GetVisit());
    Frame();
    std::vector<std::string> visited;
    for (const auto& sent : sent_)
      if (sent.header.at6 == 4) visited.push_back(sent.body);
    EXPECT_EQ(visited, c.visits ? std::vector<std::string>{c.typed} : std::vector<std::string>{});
    EXPECT_EQ(garden->GetSlot(Wnd::kFriendSlot) == nullptr, c.visits);
  }
}

// The rank window by pointer: each tab is chosen by its click; on the wealth tab a double click
// on a row visits that player's garden and closes the ranks; the plant tab's choice, clicked,
// drops the plants down and a row clicked becomes the choice.
TEST_F(GardenOnStage, TheRankWindowsTabsRowsAndQueryListAnswerThePointer) {
  g_GardenMgr.m_wealthRank.clear();  // the garden's reset keeps the ranks
  for (const char* name : {"Rich", "Richer"}) {
    GardenRankEntry73 row{};
    std::memcpy(row.data() + 1, name, std::strlen(name));
    g_GardenMgr.m_wealthRank.push_back(row);
  }
  CGardenWnd* garden = OpenGarden();
  ASSERT_NE(garden, nullptr);
  auto* rank = OpenByButton<CGardenRank>(*garden, Wnd::kRank, Wnd::kRankSlot);
  ASSERT_NE(rank, nullptr);
  for (const int tab : {1, 2, 3, CGardenRank::kPlantTab}) {
    ClickOn(rank->GetTabs()->GetRadio(tab));
    Frame();
    EXPECT_EQ(rank->GetTab(), tab);
  }
  const std::string before = rank->GetPlantChoice()->GetText();
  ClickOn(rank->GetPlantChoice());
  Frame();
  const auto* list = Find<CEditPoper>();
  ASSERT_NE(list, nullptr);
  ASSERT_GT(list->m_nWidth, 0);
  ClickIn(*list, list->m_nWidth / 2, CEditPoper::kRowHeight + CEditPoper::kRowHeight / 2);
  EXPECT_NE(std::string(rank->GetPlantChoice()->GetText()), before) << "the second row chosen";
  ClickOn(rank->GetTabs()->GetRadio(0));
  Frame();
  sent_.clear();
  stage_->DoubleClickIn(*rank, 100, 91 + 27 + 13);  // the second row
  Frame();
  std::vector<std::string> visited;
  for (const auto& sent : sent_)
    if (sent.header.at6 == 4) visited.push_back(sent.body);
  EXPECT_EQ(visited, std::vector<std::string>{"Richer"});
  EXPECT_EQ(garden->GetSlot(Wnd::kRankSlot), nullptr);
  g_GardenMgr.m_wealthRank.clear();
}

// The market by pointer and keys, buying seeds of a plant at 80: + and − step the quantity, a
// typed quantity takes its place, and the confirm buys that many and closes the market; opened
// again on its sale page, it sells the typed quantity of a fruit.
TEST_F(GardenOnStage, TheMarketsStepsTypedQuantityAndConfirmBuyThenSell) {
  g_GardenMgr.m_ownSeedList = {{4, 0}, {2, 5}};
  g_GardenMgr.m_shownInfo.wealth = g_GardenMgr.m_ownInfo.wealth = 10000;
  ASSERT_NE(OpenGarden(), nullptr);  // which reads the garden's tables
  root_->Msg(CGardenExchangeWnd::kId, 1, 0);
  Frame();
  auto* market = Find<CGardenExchangeWnd>();
  ASSERT_NE(market, nullptr);
  root_->Msg(CGardenExchangeWnd::kId, 7, CGardenExchangeWnd::kBuy);
  root_->Msg(CGardenExchangeWnd::kId, 8, 4);
  Frame();
  ASSERT_EQ(market->GetQuantity(), 1);
  for (const auto& [button, quantity] : {std::pair{market->m_pPlus, 2}, std::pair{market->m_pPlus, 3},
                                         std::pair{market->m_pMinus, 2}}) {
    ClickOn(button);
    Frame();
    EXPECT_EQ(market->GetQuantity(), quantity);
  }
  ClickOn(market->m_pEdit);
  TypeText(u8"5");  // after the shown 2 (an emptied edit shows the least quantity at once)
  Frame();
  EXPECT_EQ(market->GetQuantity(), 25);
  sent_.clear();
  ClickOn(market->m_pConfirm);
  Frame();
  std::vector<std::pair<int, int>> bought;
  for (const auto& sent : sent_)
    if (sent.header.at6 == 1) bought.push_back({sent.header.at8, sent.header.at10});
  EXPECT_EQ(bought, (std::vector<std::pair<int, int>>{{4, 25}}));
  EXPECT_EQ(Find<CGardenExchangeWnd>(), nullptr) << "the purchase closes the market";
  GardenFruitEntry fruit{2, 1200, 3};
  root_->Msg(CGardenExchangeWnd::kId, 1, 0);
  Frame();
  market = Find<CGardenExchangeWnd>();
  ASSERT_NE(market, nullptr);
  ASSERT_EQ(market->GetPage(), CGardenExchangeWnd::kSale);
  root_->Msg(CGardenExchangeWnd::kId, 8, reinterpret_cast<LPARAM>(&fruit));
  Frame();
  ClickOn(market->m_pEdit);
  TypeText(u8"7");  // after the shown 1
  sent_.clear();
  ClickOn(market->m_pConfirm);
  Frame();
  std::vector<std::int32_t> sold;
  for (const auto& sent : sent_)
    if (sent.header.at6 == 12) sold.push_back(sent.header.value);
  EXPECT_EQ(sold, std::vector<std::int32_t>{17});
}

// A seed's yield estimate, opened from the seed strip by pointer, closes by its cancel and by its
// close box without taking the seed.
TEST_F(GardenOnStage, TheYieldEstimatesCancelAndCloseBoxCloseItWithoutTakingTheSeed) {
  g_GardenMgr.m_seedStore = {{5, 1}};
  g_GardenMgr.m_ownSeedList = {{5, 0}};
  CGardenWnd* garden = OpenGarden();
  ASSERT_NE(garden, nullptr);
  for (const bool byCancel : {true, false}) {
    SCOPED_TRACE(byCancel ? "cancel" : "close box");
    const CControl* sow = garden->GetOperButton(Wnd::kSow);
    PointAt(sow->m_nScreenX + sow->m_nWidth / 2, sow->m_nScreenY + sow->m_nHeight / 2);
    Frame();
    auto* seeds = dynamic_cast<CGardenSeedWnd*>(garden->GetSlot(Wnd::kSeedSlot));
    ASSERT_NE(seeds, nullptr);
    ClickOn(seeds->GetCell(0));
    Frame();
    auto* estimate = dynamic_cast<CGardenProductEstimate*>(garden->GetSlot(Wnd::kEstimateSlot));
    ASSERT_NE(estimate, nullptr);
    ClickOn(byCancel ? estimate->m_pCancel : estimate->m_pCloseBtn);
    Frame();
    EXPECT_EQ(garden->GetSlot(Wnd::kEstimateSlot), nullptr);
    EXPECT_EQ(garden->GetOper(), Wnd::kToolNone);
    root_->Msg(garden::kGardenWndId, garden::kTypeCloseSeeds, 0);
    PointAt(5, 300);
    Frame();
  }
}

// The garden with the program's own message boxes, which the player answers by pointer.
class GardenBoxesOnStage : public GardenOnStage {
 protected:
  GardenBoxesOnStage() { openBoxes_ = true; }
  // Bob's garden, as the server's whole-garden reply shows it.
  static void VisitBob() {
    const std::string owner = "Bob";
    const WORD head[2] = {11, static_cast<WORD>(owner.size())};
    constexpr WORD kGardenMsg = 884;
    constexpr WORD kWholeGarden = 501;
    Handle(kGardenMsg, std::string(reinterpret_cast<const char*>(head), sizeof head) + owner, 0, kWholeGarden, 1);
    g_GardenMgr.m_shownInfo.level = 3;
  }
};

// The garden's own buttons by pointer: 升级 before the garden can grow alerts, and the alert's
// OK closes it; in Bob's garden 通知 tells Bob by a private line and goes, and 返回 asks for the
// own garden.
TEST_F(GardenBoxesOnStage, TheLevelUpNotifyAndBackButtonsAnswerAPress) {
  CGardenWnd* garden = OpenGarden();
  ASSERT_NE(garden, nullptr);
  ClickOn(garden->m_pLevelUp);
  Frame();
  auto* alert = Find<CCtrlMsgBoxS>();
  ASSERT_NE(alert, nullptr);
  ClickOn(alert->m_pOkButton);
  Frame();
  EXPECT_EQ(Find<CCtrlMsgBoxS>(), nullptr);
  VisitBob();
  g_GardenMgr.m_shownInfo.flags |= 0x8;  // Bob takes notices
  GardenLandRecord& bare = g_GardenMgr.m_lands[4];  // a plot that wants sowing
  bare = GardenLandRecord{};
  bare.plot = 4;
  bare.state = 1;
  g_GardenMgr.m_crops.erase(4);
  root_->Msg(garden::kGardenWndId, garden::kTypeUpdate, 0);
  Frame();
  sent_.clear();
  ClickOn(garden->m_pNotify);
  Frame();
  ASSERT_EQ(sent_.size(), 1u);
  EXPECT_NE(sent_[0].body.find("/Bob 你花园中的果实已经成熟或者土地应该播种啦"), std::string::npos);
  EXPECT_FALSE(garden->m_pNotify->m_bShow);
  sent_.clear();
  ClickOn(garden->GetFuncButton(Wnd::kBack));
  Frame();
  ASSERT_EQ(sent_.size(), 1u);
  EXPECT_EQ(sent_[0].header.at6, 4);
}

// Picking in Bob's garden with the steal-card question on, answered by pointer: a tick of
// "以后不再显示" writes OpenStealCardTip=No whichever answer follows; without the tick the
// question stays on. OK picks with the card in the bag, Cancel without it.
TEST_F(GardenBoxesOnStage, TheStealCardQuestionsTickTurnsTheQuestionOffInTheSettings) {
  struct Case {
    const char* name;
    bool tick;
    bool ok;
    const char* setting;
    int useCard;  // request 13's p10
  };
  const Case cases[] = {{"ticked, OK", true, true, "No", 1},
                        {"not ticked, OK", false, true, "Yes", 1},
                        {"ticked, Cancel", true, false, "No", 0}};
  CGoodRecord& card = g_pSelfData->GetGoodsPack(CSelfData::kBagPack)[3];
  card.SetId(9003);
  card.SetIndex(7585);
  CGardenWnd* garden = OpenGarden();
  ASSERT_NE(garden, nullptr);
  VisitBob();
  ASSERT_FALSE(g_GardenMgr.IsOwnGarden());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    g_pGameData->GetConfig().WriteGardenSetting(ConfigExKey::OpenStealCardTip, true);
    GardenLandRecord& land = g_GardenMgr.m_lands[4];
    land = GardenLandRecord{};
    land.plot = 4;
    land.state = 1;
    land.water = 3;
    GardenCropRecord& crop = g_GardenMgr.m_crops[4];
    crop = GardenCropRecord{};
    crop.plantId = 1;
    crop.plot = 4;
    crop.growSeconds = 5 * 3600 + 60;  // ripe
    crop.yield = 20;
    crop.remain = 18;
    std::strcpy(crop.sower, "Bob");
    root_->Msg(garden::kGardenWndId, garden::kTypeUpdate, 0);
    Frame();
    const CControl* pick = garden->GetOperButton(Wnd::kSteal);
    PointAt(pick->m_nScreenX + pick->m_nWidth / 2, pick->m_nScreenY + pick->m_nHeight / 2);
    Frame();
    ClickOn(garden->GetSubOper()->GetButton(CGardenSubOperWnd::kSteal));
    ASSERT_EQ(garden->GetOper(), Wnd::kToolSteal);
    const POINT soil = SoilPoint(*garden->GetLand(4));
    ClickAt(soil.x, soil.y);
    Frame();
    auto* box = Find<CCtrlMsgBoxS>();
    ASSERT_NE(box, nullptr) << "the question";
    ASSERT_NE(box->m_pCheckBox, nullptr);
    sent_.clear();
    if (c.tick) ClickOn(box->m_pCheckBox);
    ClickOn(c.ok ? box->m_pOkButton : box->m_pCancelButton);
    Frame();
    EXPECT_EQ(Find<CCtrlMsgBoxS>(), nullptr);
    EXPECT_NE(install_->Read("data/HDConfig.dat").find(std::string("OpenStealCardTip=") + c.setting), std::string::npos);
    EXPECT_EQ(g_pGameData->GetConfig().m_bOpenStealCardTip, c.tick ? 0 : 1);
    std::vector<int> picks;
    for (const auto& sent : sent_)
      if (sent.header.at6 == 13) picks.push_back(sent.header.at10);
    EXPECT_EQ(picks, std::vector<int>{c.useCard});
    garden->SelectOper(Wnd::kToolNone);
  }
}

// The research window by pointer. An integration asks for its kind (middle: word 1); the close
// box closes the window. With automatic research off, 开始研究 asks first: the question's tick
// writes AutoUseGenePoint=Yes and OK starts the turn; the server's result shows the reels, each
// of which a click sets turning; the auto tick ticks, and 植物 opens the own plant status.
TEST_F(GardenBoxesOnStage, TheResearchWindowsButtonsAnswerThePointer) {
  GardenInfo& own = g_GardenMgr.m_ownInfo;
  own.genePoints = 100;
  own.genePointsPerResearch = 10;
  own.geneFragments = 30;
  g_GardenMgr.m_shownInfo = own;
  g_pGameData->GetConfig().WriteGardenSetting(ConfigExKey::AutoUseGenePoint, false);
  CGardenWnd* garden = OpenGarden();
  ASSERT_NE(garden, nullptr);
  const auto open = [&] {
    ClickOn(garden->GetOperButton(Wnd::kResearch));
    Frame();
    return dynamic_cast<CGardenResearchWnd*>(garden->GetSlot(Wnd::kResearchSlot));
  };
  const auto asked = [&](int code) {
    std::vector<int> words;
    for (const auto& sent : sent_)
      if (sent.header.at6 == code) words.push_back(sent.header.at8);
    return words;
  };
  CGardenResearchWnd* research = open();
  ASSERT_NE(research, nullptr);
  sent_.clear();
  ClickOn(research->GetIntegration(CGardenResearchWnd::kMiddle));
  Frame();
  EXPECT_EQ(asked(46), std::vector<int>{1});
  ClickOn(research->m_pCloseBtn);
  Frame();
  ASSERT_EQ(garden->GetSlot(Wnd::kResearchSlot), nullptr);

  research = open();
  ASSERT_NE(research, nullptr);
  sent_.clear();
  ClickOn(research->GetStart());
  Frame();
  auto* question = Find<CCtrlMsgBoxS>();
  ASSERT_NE(question, nullptr);
  ClickOn(question->m_pCheckBox);
  ClickOn(question->m_pOkButton);
  Frame();
  EXPECT_EQ(asked(38), std::vector<int>{0});
  EXPECT_NE(install_->Read("data/HDConfig.dat").find("AutoUseGenePoint=Yes"), std::string::npos);
  EXPECT_EQ(g_pGameData->GetConfig().m_bAutoUseGenePoint, 1);
  EXPECT_FALSE(research->GetStart()->m_bEnable);
  constexpr WORD kGardenMsg = 884;
  constexpr WORD kResearchResult = 526;
  Handle(kGardenMsg, std::string(20, '\0'), 0, kResearchResult);  // a failure
  Frame();
  for (int reel = 0; reel < CGardenResearchWnd::kReels; ++reel) {
    SCOPED_TRACE(reel);
    EXPECT_EQ(research->GetReelState(reel), 0);
    ClickOn(research->GetReel(reel));
    EXPECT_GE(research->GetReelState(reel), 1);
    EXPECT_FALSE(research->GetReel(reel)->m_bShow);
  }
  ClickOn(research->GetAuto());
  EXPECT_NE(research->GetAuto()->GetState(), 0);
  ClickOn(research->GetStatus());
  Frame();
  EXPECT_NE(dynamic_cast<CGardenSeedInfoWnd*>(garden->GetSlot(Wnd::kSeedInfoSlot)), nullptr);
}

// Both forecasts close by their OK: the one the garden's weather button opens inside the garden
// and the stand-alone one of the minimap's weather button.
TEST_F(GardenOnStage, EachForecastClosesByItsOkButton) {
  CGardenWnd* garden = OpenGarden();
  ASSERT_NE(garden, nullptr);
  ClickOn(garden->GetFuncButton(Wnd::kWeather));
  Frame();
  auto* inside = dynamic_cast<CGardenWeatherReport*>(garden->GetSlot(Wnd::kWeatherSlot));
  ASSERT_NE(inside, nullptr);
  ClickOn(inside->m_pOkButton);
  Frame();
  Frame();
  EXPECT_EQ(garden->GetSlot(Wnd::kWeatherSlot), nullptr);
  root_->Msg(garden::kGardenWndId, 0, 0);
  Frame();
  ASSERT_EQ(Find<CGardenWnd>(), nullptr);
  auto* minimap = Find<CMiniMapWndQ>();
  ASSERT_NE(minimap, nullptr);
  ClickOn(minimap->GetWeatherButton());
  Frame();
  auto* alone = Find<CGardenWeatherReportQ>();
  ASSERT_NE(alone, nullptr);
  ClickOn(alone->m_pOkButton);
  Frame();
  EXPECT_EQ(Find<CGardenWeatherReportQ>(), nullptr);
}

// The market's present page by pointer: the friend button lists the present friends and the one
// picked is the receiver; the scroll bar's end steps the quantity; confirm gives the fruit.
TEST_F(GardenOnStage, TheMarketsFriendListAndScrollBarChooseTheReceiverAndTheQuantity) {
  g_GardenMgr.m_presentFriends = {"Ann", "Bob"};
  g_GardenMgr.m_seedList = g_GardenMgr.m_ownSeedList = {{2, 1}};
  ASSERT_NE(OpenGarden(), nullptr);
  GardenFruitEntry fruit{2, 5, 1200};
  root_->Msg(CGardenExchangeWnd::kId, 1, 0);
  Frame();
  root_->Msg(CGardenExchangeWnd::kId, 7, CGardenExchangeWnd::kPresent);
  root_->Msg(CGardenExchangeWnd::kId, 8, reinterpret_cast<LPARAM>(&fruit));
  Frame();
  auto* market = Find<CGardenExchangeWnd>();
  ASSERT_NE(market, nullptr);
  ASSERT_EQ(market->GetPage(), CGardenExchangeWnd::kPresent);
  ClickOn(market->m_pFriendButton);
  Frame();
  const auto* list = Find<CEditPoper>();
  ASSERT_NE(list, nullptr);
  ASSERT_GT(list->m_nWidth, 0);
  ClickIn(*list, list->m_nWidth / 2, CEditPoper::kRowHeight + CEditPoper::kRowHeight / 2);
  Frame();
  EXPECT_STREQ(market->m_pFriend->GetText(), "Bob");
  CCtrlScroll* scroll = market->m_pScroll;
  ClickIn(*scroll, scroll->m_nWidth - 4, scroll->m_nHeight / 2);
  Frame();
  const int quantity = market->GetQuantity();
  EXPECT_GT(quantity, 1);
  EXPECT_EQ(quantity, scroll->GetPos() + 1);
  EXPECT_STREQ(market->m_pEdit->GetText(), std::to_string(quantity).c_str());
  sent_.clear();
  ClickOn(market->m_pConfirm);
  Frame();
  std::vector<std::string> given;
  for (const auto& sent : sent_)
    if (sent.header.at6 == 14 && sent.header.at8 == 2 && sent.header.at10 == quantity) given.push_back(sent.body);
  ASSERT_EQ(given.size(), 1u);
  EXPECT_EQ(given[0].substr(0, 3), "Bob");
}

// The barn's sale-all button sells a fruit's whole count, and its page arrow shows the next six;
// the seed strip's right arrow shows the sixth seed, the pointer on it fills the hover card and a
// click opens its yield estimate.
TEST_F(GardenOnStage, TheBarnsSaleAllAndTheSeedStripsArrowAndCellsAnswerThePointer) {
  g_GardenMgr.m_seedList = {{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 1}, {7, 1}};
  g_GardenMgr.m_ownSeedList = g_GardenMgr.m_seedList;
  for (WORD plant = 1; plant <= 7; ++plant) g_GardenMgr.m_fruitStore.push_back(GardenFruitEntry{plant, 10, 4});
  CGardenWnd* garden = OpenGarden();
  ASSERT_NE(garden, nullptr);
  auto* barn = OpenByButton<CGardenFruitWnd>(*garden, Wnd::kWarehouse, Wnd::kFruitSlot);
  ASSERT_NE(barn, nullptr);
  g_GardenMgr.m_fruitStore.clear();
  for (WORD plant = 1; plant <= 7; ++plant) g_GardenMgr.m_fruitStore.push_back(GardenFruitEntry{plant, 10, 4});
  root_->Msg(4458, 6, 0);  // the store arrived
  Frame();
  CGardenPlantItem* first = barn->GetPages().GetCard(0);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(first->m_pSaleAll, nullptr);
  const WORD plant = first->GetPlantId();
  sent_.clear();
  ClickOn(first->m_pSaleAll);
  Frame();
  std::vector<std::pair<int, std::int32_t>> sold;
  for (const auto& sent : sent_)
    if (sent.header.at6 == 12) sold.push_back({sent.header.at8, sent.header.value});
  EXPECT_EQ(sold, (std::vector<std::pair<int, std::int32_t>>{{plant, 10}}));  // the whole count
  ClickOn(barn->GetPages().m_pNext);
  Frame();
  EXPECT_EQ(barn->GetPages().GetPage(), 1);
  Close(*garden, kOpenings[2]);

  g_GardenMgr.m_seedStore = {{7, 1}, {6, 1}, {5, 1}, {4, 1}, {3, 1}, {2, 1}};
  root_->Msg(garden::kGardenWndId, garden::kTypeOpenSeeds, 0);
  Frame();
  auto* seeds = dynamic_cast<CGardenSeedWnd*>(garden->GetSlot(Wnd::kSeedSlot));
  ASSERT_NE(seeds, nullptr);
  ClickOn(seeds->m_pRight);
  Frame();
  EXPECT_EQ(seeds->GetFirst(), 5);
  CGardenPlantItem* sixth = seeds->GetCell(0);
  ASSERT_TRUE(sixth->IsVisible());
  PointAt(sixth->m_nScreenX + sixth->m_nWidth / 2, sixth->m_nScreenY + sixth->m_nHeight / 2);
  Frame();
  EXPECT_TRUE(seeds->GetHoverCard()->IsVisible());
  ClickOn(sixth);
  Frame();
  EXPECT_NE(dynamic_cast<CGardenProductEstimate*>(garden->GetSlot(Wnd::kEstimateSlot)), nullptr);
}

// The beehive by pointer: the garden's beehive button asks for the cells; a sealed cell clicked
// offers 打开, which opens it for its honey; an open cell whose essence the barn holds offers
// 激活, which activates it. The window shows no confirm or cancel button at any step.
TEST_F(GardenOnStage, TheBeehivesCellsOpenAndActivateByPointer) {
  g_pSelfData->m_character.m_record.level = 10;
  g_GardenMgr.m_shownInfo.honey = 50;
  g_GardenMgr.m_seedList = g_GardenMgr.m_ownSeedList = {{2, 1}};
  g_GardenMgr.m_fruitStore = {GardenFruitEntry{2, 3, 10}};
  CGardenWnd* garden = OpenGarden();
  ASSERT_NE(garden, nullptr);
  sent_.clear();
  ClickOn(garden->m_pBeehive);
  Frame();
  const auto asked = [this](int code) {
    std::vector<std::pair<int, int>> seen;
    for (const auto& sent : sent_)
      if (sent.header.at6 == code) seen.push_back({sent.header.at8, sent.header.at10});
    return seen;
  };
  EXPECT_EQ(asked(43).size(), 1u);
  std::vector<GardenCellRecord> board = gardentest::Board(2);
  board[5] = gardentest::Cell(5, 0);
  board[6] = gardentest::Cell(6, 1, {{2, 3}});
  gardentest::SendCells(board);
  FramesAfterPicturesLoaded(2);  // the centre cell's effect asks for a new frame every draw
  auto* hive = dynamic_cast<CGardenCellWnd*>(garden->GetSlot(Wnd::kCellSlot));
  ASSERT_NE(hive, nullptr);
  struct Case {
    int slot;
    int action;
    int word;
  };
  for (const Case& c : {Case{5, CGardenCellWnd::kOpen, 2}, Case{6, CGardenCellWnd::kActivate, 3}}) {
    SCOPED_TRACE(c.slot);
    ClickOn(hive->GetSlotButton(c.slot));
    Frame();
    CCtrlButtonS* action = hive->GetAction(c.action);
    ASSERT_TRUE(action->IsVisible());
    ASSERT_NE(action->m_bEnable, 0);
    for (const int hidden : {CGardenCellWnd::kConfirm, CGardenCellWnd::kCancel})
      EXPECT_FALSE(hive->GetAction(hidden)->IsVisible());
    sent_.clear();
    ClickOn(action);
    Frame();
    EXPECT_EQ(asked(44), (std::vector<std::pair<int, int>>{{c.word, c.slot}}));
    EXPECT_EQ(action->m_bEnable, 0);
  }
}

// The advanced integration's upgrade panel by pointer: once its entries have slid into place, a
// reached plant's entry asks for its upgrade and its close button gives the research window its
// buttons back.
TEST_F(GardenOnStage, TheUpgradePanelsEntryAndCloseButtonAnswerThePointer) {
  CGardenResearchWnd* research = OpenResearch();
  ASSERT_NE(research, nullptr);
  ClickOn(research->GetIntegration(CGardenResearchWnd::kAdvanced));
  CGardenPlantUpgradeWnd* panel = research->GetUpgrade();
  ASSERT_NE(panel, nullptr);
  FramesAfterPicturesLoaded(30);  // the entries' slide
  const CGardenUpgradePlantItem* entry = panel->GetEntries()[1];
  ASSERT_EQ(entry->GetPlant().m_id, 2);
  sent_.clear();
  ClickOn(entry);
  Frame();
  std::vector<std::pair<int, int>> asked;
  for (const auto& sent : sent_)
    if (sent.header.at6 == 39) asked.push_back({sent.header.at8, sent.header.at10});
  EXPECT_EQ(asked, (std::vector<std::pair<int, int>>{{2, 7}}));
  ClickOn(panel->GetCloseButton());
  Frame();
  Frame();
  EXPECT_EQ(research->GetUpgrade(), nullptr);
  EXPECT_NE(research->GetIntegration(CGardenResearchWnd::kAdvanced)->m_bEnable, 0);
}

// The tool-card shop by pointer: a card pressed is chosen and the action button buys it; the
// scroll bar shows the next row and drops the choice; the single tab brings the own cards back.
TEST_F(GardenOnStage, TheToolCardShopsCardsActionScrollBarAndTabAnswerThePointer) {
  for (DWORD id = 1; id <= 13; ++id) g_GardenMgr.m_toolCardShop.push_back(GardenToolCardEntry{7000 + id, 100, 0});
  CGardenWnd* garden = OpenGarden();
  ASSERT_NE(garden, nullptr);
  root_->Msg(garden::kGardenWndId, 17, CGardenToolCardWnd::kShop);
  Frame();
  auto* cards = dynamic_cast<CGardenToolCardWnd*>(garden->GetSlot(Wnd::kToolCardSlot));
  ASSERT_NE(cards, nullptr);
  ASSERT_EQ(cards->GetPage(), CGardenToolCardWnd::kShop);
  // The middle of slot 1 as the window's own hit test finds it.
  RECT slot{10000, 10000, -1, -1};
  for (int y = 0; y < cards->m_nHeight; y += 2)
    for (int x = 0; x < cards->m_nWidth; x += 2)
      if (cards->HitTest(x, y) == 1)
        slot = RECT{std::min<LONG>(slot.left, x), std::min<LONG>(slot.top, y), std::max<LONG>(slot.right, x),
                    std::max<LONG>(slot.bottom, y)};
  ASSERT_LT(slot.left, slot.right);
  ClickIn(*cards, (slot.left + slot.right) / 2, (slot.top + slot.bottom) / 2);
  EXPECT_EQ(cards->GetSelected(), 1);
  sent_.clear();
  ClickOn(cards->GetAction());
  Frame();
  std::vector<std::int32_t> bought;
  for (const auto& sent : sent_)
    if (sent.header.at6 == 27) bought.push_back(sent.header.value);
  EXPECT_EQ(bought, std::vector<std::int32_t>{7002});
  CCtrlScroll* scroll = cards->GetScroll();
  ClickIn(*scroll, scroll->m_nWidth / 2, scroll->m_nHeight - 4);
  Frame();
  EXPECT_GT(cards->GetFirst(), 0);
  EXPECT_EQ(cards->GetFirst(), scroll->GetPos() * 4);  // four cards a row
  EXPECT_EQ(cards->GetSelected(), -1);
  ClickOn(cards->GetTabs()->GetRadio(0));
  Frame();
  Frame();
  auto* own = dynamic_cast<CGardenToolCardWnd*>(garden->GetSlot(Wnd::kToolCardSlot));
  ASSERT_NE(own, nullptr);
  EXPECT_EQ(own->GetPage(), CGardenToolCardWnd::kMyCards);
}

// The beehive's cells show their states apart: an activated cell and an open one each differ
// from a sealed cell of their level, and from each other; and the glow of the centre cell, with
// the kit's effects, leaves every sealed cell's number to be read.
TEST_F(GardenOnStage, TheBeehivesCellsLookApartByStateAndTheCentresGlowCoversNoNumber) {
  const KitEffectTable effects;
  CGardenWnd* garden = OpenGarden();
  ASSERT_NE(garden, nullptr);
  std::vector<GardenCellRecord> board = gardentest::Board(0);
  board[40] = gardentest::Cell(40, 1);
  board[41] = gardentest::Cell(41, 2);
  gardentest::SendCells(board);
  auto* hive = dynamic_cast<CGardenCellWnd*>(garden->GetSlot(Wnd::kCellSlot));
  ASSERT_NE(hive, nullptr);
  ClickOn(hive->GetSlotButton(5));
  PointAt(5, 595);  // away from every cell
  FramesAfterPicturesLoaded(3);
  const auto middle = [this, hive](int slot) {
    const CControl* button = hive->GetSlotButton(slot);
    std::vector<DWORD> seen;
    const int left = button->m_nScreenX + button->m_nWidth / 2 - 6;
    const int top = button->m_nScreenY + button->m_nHeight / 2 - 8;
    for (int y = top; y < top + 16; ++y)
      for (int x = left; x < left + 12; ++x) seen.push_back(Pixel(x, y));
    return seen;
  };
  // Slots 33-65 hold the cells of level 2.
  const std::vector<DWORD> sealed = middle(38);
  EXPECT_NE(middle(40), sealed) << "an open cell looks like a sealed one";
  EXPECT_NE(middle(41), sealed) << "an activated cell looks like a sealed one";
  EXPECT_NE(middle(41), middle(40)) << "an activated cell looks like an open one";
  for (const int level : {2, 3}) {
    const int first = 33 * (level - 1);
    const std::vector<DWORD> number = middle(first + 3);  // a sealed cell far from the centre
    for (int slot = first; slot < first + 33; ++slot) {
      if (slot != 40 && slot != 41) {
        EXPECT_EQ(middle(slot), number) << "the number of slot " << slot << " is covered";
      }
    }
  }
}

// The outcome tips of the garden's research and upgrades, as the server's replies bring them
// through the dispatcher while the player presses the research window's buttons.
class GardenOutcomesOnStage : public GardenOnStage {
 protected:
  static constexpr WORD kGardenMsg = 884;
  static constexpr WORD kResearchResult = 526;
  static constexpr WORD kPlantLvlup = 527;
  static constexpr WORD kTaskList = 528;

  void SetUp() override {
    GardenOnStage::SetUp();
    GardenInfo& own = g_GardenMgr.m_ownInfo;
    own.level = 6;
    own.genePoints = 1000;
    own.genePointsPerResearch = 10;
    own.geneFragments = 500;
    g_GardenMgr.m_shownInfo = own;
    g_pGameData->GetConfig().WriteGardenSetting(ConfigExKey::AutoUseGenePoint, true);
    g_AutoTip.RemoveAll();
  }
  void TearDown() override {
    g_AutoTip.RemoveAll();
    GardenOnStage::TearDown();
  }
  static std::string U16(WORD value) { return std::string(reinterpret_cast<const char*>(&value), sizeof value); }
  static std::string U32(std::int32_t value) {
    return std::string(reinterpret_cast<const char*>(&value), sizeof value);
  }
  // The lines of the one floating tip that frames bring up within a few seconds.
  std::vector<std::string> TipAfterFrames() {
    for (int frame = 0; frame < 600 && g_AutoTip.GetTips().empty(); ++frame) Frame();
    std::vector<std::string> lines;
    if (g_AutoTip.GetTips().size() != 1u) return lines;
    for (const AutoTipLine& line : g_AutoTip.GetTips().front().lines) lines.push_back(line.text);
    g_AutoTip.RemoveAll();
    return lines;
  }
  // The research window opened by its garden button, the kit's plant 1 named.
  CGardenResearchWnd* OpenResearch() {
    CGardenWnd* garden = OpenGarden();
    if (garden == nullptr) return nullptr;
    ClickOn(garden->GetOperButton(Wnd::kResearch));
    Frame();
    EXPECT_FALSE(g_XmlGardenMgr.GetPlantName(1).empty());
    return dynamic_cast<CGardenResearchWnd*>(garden->GetSlot(Wnd::kResearchSlot));
  }
};

// 开始研究 pressed, the server's result arrives and the player stops each reel: a failure, a
// gain of plants and all plants a level up each end in their tip, and the window takes the
// next turn after it.
TEST_F(GardenOutcomesOnStage, AResearchTurnEndsInTheTipOfItsResult) {
  struct Case {
    const char* name;
    WORD kind;
    WORD count;
    std::vector<std::string> tip;
  };
  CGardenResearchWnd* research = OpenResearch();
  ASSERT_NE(research, nullptr);
  const std::string plant = g_XmlGardenMgr.GetPlantName(1);
  const Case cases[] = {
      {"failure", 0, 0, {"很遗憾，本次研究失败"}},
      {"twenty plants", 1, 20, {"恭喜你，此次基因研究你获得了20个" + plant}},
      {"two plants on two reels", 1, 10, {"恭喜你，此次基因研究你获得了10个" + plant}},
      {"all plants up", 4, 0, {"恭喜你,你的所有植物等级提升了一级！"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(research->GetStart()->m_bEnable);
    sent_.clear();
    ClickOn(research->GetStart());
    ASSERT_EQ(sent_.size(), 1u);
    EXPECT_EQ(sent_[0].header.at6, 38);
    std::string result = U16(c.kind) + U16(1) + U16(c.count);
    result.resize(20, '\0');
    Handle(kGardenMsg, result, 0, kResearchResult);
    Frame();
    for (int reel = 0; reel < CGardenResearchWnd::kReels; ++reel) ClickOn(research->GetReel(reel));
    EXPECT_EQ(TipAfterFrames(), c.tip);
    for (int frame = 0; frame < 300 && !research->GetStart()->m_bEnable; ++frame) Frame();
  }
}

// The advanced integration's panel by pointer: a plant entry clicked asks for its upgrade, and
// the server's level-up reply ends in the tip of its outcome: the top level, a level up, no
// change and a level down. After a success the panel's close box hands back to the research
// window; after a failure the panel goes of itself.
TEST_F(GardenOutcomesOnStage, AnUpgradeEndsInTheTipOfItsOutcome) {
  struct Case {
    const char* name;
    BYTE outcome;
    WORD level;
    std::vector<std::string> tip;
  };
  CGardenResearchWnd* research = OpenResearch();
  ASSERT_NE(research, nullptr);
  const std::string plant = g_XmlGardenMgr.GetPlantName(1);
  const Case cases[] = {
      {"raised to the top", 1, 50, {"恭喜你,你的[" + plant + "]等级提升到顶级了！"}},
      {"raised", 1, 12, {"恭喜你,你的[" + plant + "]等级提升了", "LV 11 → LV 12"}},
      {"failed", 0, 12, {"很遗憾，本次升级没有成功"}},
      {"lowered", 2, 44, {"很遗憾,你的[" + plant + "]等级下降了", "LV 45 → LV 44"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClickOn(research->GetIntegration(CGardenResearchWnd::kAdvanced));
    Frame();
    CGardenPlantUpgradeWnd* panel = research->GetUpgrade();
    ASSERT_NE(panel, nullptr);
    for (int frame = 0; frame < 60; ++frame) Frame();  // the rows slide into place
    sent_.clear();
    ClickOn(panel->GetEntries()[0]);
    ASSERT_EQ(sent_.size(), 1u);
    EXPECT_EQ(sent_[0].header.at6, 39);
    EXPECT_EQ(sent_[0].header.at8, 1);
    Handle(kGardenMsg, U16(1) + std::string(1, static_cast<char>(c.outcome)) + U16(c.level) + U32(-20), 0,
           kPlantLvlup);
    EXPECT_EQ(TipAfterFrames(), c.tip);
    if (c.outcome == 1) {
      for (int frame = 0; frame < 300 && !panel->GetCloseButton()->m_bEnable; ++frame) Frame();
      ClickOn(panel->GetCloseButton());
    }
    for (int frame = 0; frame < 300 && research->GetUpgrade() != nullptr; ++frame) Frame();
    ASSERT_EQ(research->GetUpgrade(), nullptr);
  }
}

// The daily tasks as the server's list brings them: each row's text, its state cell red for
// an open task, green for a done one and empty for another state, the state's colour kept
// while the pointer rests on the row, and the reward in the default colour, empty for an
// unknown kind.
TEST_F(GardenOutcomesOnStage, TaskRowsShowTheirStateInItsColourAndTheirReward) {
  struct Row {
    WORD rewardKind;
    WORD state;
    const char* text;
    DWORD stateColour;  // 0: an empty cell
    bool reward;
  };
  constexpr DWORD kRed = 0xFFFF0000;
  constexpr DWORD kGreen = 0xFF00FF00;
  constexpr DWORD kWhite = 0xFFFFFFFF;
  const Row rows[] = {{1, 0, "浇水三次", kRed, true},
                      {2, 1, "采摘两次", kGreen, true},
                      {3, 2, "翻地一次", 0, true},
                      {9, 1, "访问好友", kGreen, false}};
  CGardenWnd* garden = OpenGarden();
  ASSERT_NE(garden, nullptr);
  ClickOn(garden->GetOperButton(Wnd::kTasks));
  Frame();
  auto* tasks = dynamic_cast<CGardenTaskWnd*>(garden->GetSlot(Wnd::kTaskSlot));
  ASSERT_NE(tasks, nullptr);
  std::string list;
  for (const Row& r : rows) {
    const std::string item = U16(r.rewardKind) + U16(5) + U16(r.state) + r.text + std::string(1, '\0');
    list += U16(25) + U16(static_cast<WORD>(item.size())) + item;
  }
  Handle(kGardenMsg, list, 0, kTaskList);
  const CTableDrawer& table = tasks->GetTable();
  const auto cell = [&](int row, int column) {
    const TableColumn& col = table.GetColumns()[static_cast<std::size_t>(column)];
    const int top = tasks->m_nScreenY + table.m_nTop + 27 * row;
    return RECT{tasks->m_nScreenX + col.x, top, tasks->m_nScreenX + col.x + col.width, top + 25};
  };
  const auto count = [&](const RECT& r, DWORD colour) { return CountColour(r.left, r.top, r.right, r.bottom, colour); };
  for (const bool hovered : {false, true}) {
    SCOPED_TRACE(hovered ? "row 0 hovered" : "no row hovered");
    const RECT first = cell(0, 0);
    PointAt(hovered ? first.left + 40 : tasks->m_nScreenX + 5, hovered ? first.top + 12 : tasks->m_nScreenY + 40);
    FrameWithPicturesLoaded();
    for (int row = 0; row < 4; ++row) {
      SCOPED_TRACE(rows[row].text);
      if (!(hovered && row == 0)) {
        EXPECT_GT(count(cell(row, 0), kWhite), 0) << "the task's text";
      }
      const RECT state = cell(row, 1);
      for (const DWORD colour : {kRed, kGreen, kWhite}) {
        EXPECT_EQ(count(state, colour) > 0, colour == rows[row].stateColour) << std::hex << colour;
      }
      const RECT reward = cell(row, 2);
      EXPECT_EQ(count(reward, kWhite) > 0, rows[row].reward);
      EXPECT_EQ(count(reward, kRed) + count(reward, kGreen), 0) << "the reward keeps the default colour";
    }
  }
}

}  // namespace
