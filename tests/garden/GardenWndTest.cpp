// The garden window: its bars in the own and a visited garden, the tools on the plots with
// their refusals and requests, the picking flow with the steal-card question and the card
// offer, the garden level-up, the timed refresh and its pause during a visit, the messages
// of the garden state, and one frame of a full garden drawn.
#include "GardenFixture.h"
#include "garden/GardenSeedRankWnd.h"
#include "garden/GardenSeedWnd.h"
#include "garden/GardenSubOperWnd.h"
#include "garden/GardenTipsWnd.h"
#include "ui/ButtonS.h"

namespace gardentest {
namespace {

using Wnd = CGardenWnd;

class GardenWnd : public GardenTest {};

TEST_F(GardenWnd, FunctionBarSwapsSettingsAndBackAndTheHarvestToolsWhileVisiting) {
  CGardenWnd* garden = OpenGarden();
  ASSERT_NE(garden, nullptr);
  const auto shown = [&](int f) { return garden->GetFuncButton(f)->m_bShow != 0; };
  EXPECT_EQ(garden->GetFuncButton(Wnd::kSettings)->m_nX, 800 - 78);
  // The buttons stand 43 pixels apart, counted leftwards from the settings button at 722, so the
  // weather button six places on sits at 464.
  EXPECT_EQ(garden->GetFuncButton(Wnd::kWeather)->m_nX, 800 - 78 - 6 * 43);
  EXPECT_FALSE(shown(Wnd::kBack));
  EXPECT_TRUE(garden->GetOperButton(Wnd::kReap)->IsEnabled());
  Visit("Bob");
  // Visiting changes the garden data; the open window takes over the new state when it is updated.
  garden->UpdateGarden();
  EXPECT_TRUE(shown(Wnd::kBack));
  // The back button takes the exact place of the settings button, so the two must not be shown
  // together.
  EXPECT_EQ(garden->GetFuncButton(Wnd::kBack)->m_nX, 800 - 78);
  EXPECT_FALSE(shown(Wnd::kSettings));
  EXPECT_TRUE(shown(Wnd::kWarehouse));
  // The warehouse stays in the bar but cannot be used in a friend's garden, which keeps the other
  // buttons in place.
  EXPECT_FALSE(garden->GetFuncButton(Wnd::kWarehouse)->m_bEnable);
  EXPECT_FALSE(garden->GetOperButton(Wnd::kReap)->m_bEnable);
  EXPECT_FALSE(garden->GetOperButton(Wnd::kResearch)->m_bEnable);
  garden->Msg(kNtClicked, 0, CtrlParam(garden->GetFuncButton(Wnd::kBack)));
  ASSERT_EQ(requests_.size(), 1u);
  EXPECT_EQ(requests_[0].Code(), 4);
  // The way home names no owner. The timed refresh of a visited garden uses the same code 4 but
  // carries the friend's name.
  EXPECT_TRUE(requests_[0].body.empty());
}

// What one click of a tool on a plot gives: a text over the plot, or requests.
struct ToolCase {
  const char* name;
  bool visiting;
  int tool;
  int plot;
  WORD state;
  bool crop;
  const char* text;      // shown over the plot, or null
  int request;           // the request sent, or 0
  bool ownerBody;
};

TEST_F(GardenWnd, ToolsRefuseWithATextOverThePlotOrSendTheirRequest) {
  // In the state column 0 is a closed plot, 1 an open one, 2 a withered one, and 0x21 an open one
  // being levelled up. Plots 12 and 13 are love land, where the rules turn round: the owner may
  // not sow there, but a friend may.
  const ToolCase cases[] = {
      {"closed plot", false, Wnd::kToolPlant, 4, 0, false, "该土地尚未开发", 0, false},
      {"sow on a crop", false, Wnd::kToolPlant, 4, 1, true, "这里已经有作物了，请收获后再播种", 0, false},
      {"sow own love land", false, Wnd::kToolPlant, 12, 1, false, "爱心地只能让好友种植，收获后一人一半", 0, false},
      {"sow withered", false, Wnd::kToolPlant, 4, 2, false, "请犁地后再播种", 0, false},
      {"sow level-up", false, Wnd::kToolPlant, 4, 0x21, false, "土地升级中，升级完成后才可种植", 0, false},
      {"sow", false, Wnd::kToolPlant, 4, 1, false, nullptr, 6, false},
      {"sow friend's plot", true, Wnd::kToolPlant, 4, 1, false, "这里不可以播种", 0, false},
      {"sow friend's love crop", true, Wnd::kToolPlant, 12, 1, true, "这里已经有作物了，请稍后后再播种", 0, false},
      {"sow friend's love land", true, Wnd::kToolPlant, 12, 1, false, nullptr, 6, true},
      {"plough friend's plot", true, Wnd::kToolPlow, 4, 1, true, "不能对好友的土地进行犁地操作", 0, false},
      {"plough withered", false, Wnd::kToolPlow, 4, 2, true, nullptr, 5, false},
      {"plough empty", false, Wnd::kToolPlow, 4, 1, false, nullptr, 0, false},
      {"plough friend's love land", true, Wnd::kToolPlow, 13, 2, false, nullptr, 5, true},
      {"pick nothing", true, Wnd::kToolSteal, 4, 1, false, "这块地上没有东西可采摘", 0, false},
      {"pick nothing on love land", true, Wnd::kToolSteal, 12, 1, false, "这块地上没有东西可收获", 0, false},
  };
  for (const ToolCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The manager is shared by the rounds, so lands, crops and owner of the previous case have to
    // go first.
    g_GardenMgr.ResetGarden();
    Own(3);
    if (c.visiting) Visit("Bob");
    for (int plot = 1; plot <= 15; ++plot) Land(plot);
    // Comes after the loop over the plots, because it replaces the state just given to the plot
    // under test.
    Land(c.plot, c.state);
    if (c.crop) Crop(c.plot, 1, 100, c.visiting ? "Bob" : "Hero");
    CGardenWnd* garden = OpenGarden();
    g_GardenMgr.m_seedStore = {{2, 5}};
    garden->DoSelectSeed(2);
    garden->SelectOper(c.tool);
    garden->DoLandClick(c.plot);
    EXPECT_EQ(PlotText(c.plot), c.text != nullptr ? c.text : "");
    if (c.request == 0) {
      EXPECT_TRUE(requests_.empty());
    } else {
      ASSERT_EQ(requests_.size(), 1u);
      EXPECT_EQ(requests_[0].Code(), c.request);
      EXPECT_EQ(requests_[0].P8(), c.plot);
      // The owner's name travels along just for work on a friend's love land; requests for the own
      // garden leave the body empty.
      EXPECT_EQ(requests_[0].body, c.ownerBody ? "Bob" : "");
      if (c.request == 6) {
        // For sowing, the second parameter is the seed chosen above, id 2.
        EXPECT_EQ(requests_[0].P10(), 2);
      }
    }
    // None of these cases may ask a question. That includes ploughing a withered plot that still
    // holds a crop record, which sends its request at once.
    EXPECT_TRUE(TakeBoxes().empty());
    // Closes the window, so the next case opens a new one without the tool and seed chosen here.
    Root().Msg(garden::kGardenWndId, 0, 0);
  }
}

TEST_F(GardenWnd, PloughingACropAsksFirstAndTheAnswerPloughs) {
  Land(4, 1);
  // 100 seconds old on an open plot: a growing crop, which would be lost by ploughing.
  Crop(4, 1, 100);
  CGardenWnd* garden = OpenGarden();
  garden->SelectOper(Wnd::kToolPlow);
  garden->DoLandClick(4);
  // Nothing may be sent before the player has answered.
  EXPECT_TRUE(requests_.empty());
  const std::vector<tagMsgBoxInfo> boxes = TakeBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].strText, "您这么做，会把这块地上的作物铲除！真的要这么做吗？");
  // Replays the box's own OK message as the message box would, so this also checks that the
  // command and value stored in it lead back to plot 4.
  Root().Msg(boxes[0].nOkCmd, static_cast<WPARAM>(boxes[0].nOkValue), reinterpret_cast<LPARAM>(boxes[0].pOkObject));
  ASSERT_EQ(requests_.size(), 1u);
  EXPECT_EQ(requests_[0].Code(), 5);
  EXPECT_EQ(requests_[0].P8(), 4);
}

TEST_F(GardenWnd, OneClickTendsEveryPlotThatNeedsIt) {
  // The third argument is the water in the soil, and 3 is full, so plots left like this need no
  // care.
  for (int plot = 1; plot <= 15; ++plot) Land(plot, 1, 3);
  Land(2, 1, 0);
  Land(9, 0x9, 1);  // weeds too
  Land(14, 0x5, 3);  // insects
  g_GardenMgr.m_lands.erase(7);  // no land record: not full either
  CGardenWnd* garden = OpenGarden();
  struct Case {
    int tool;
    int request;
    std::vector<int> plots;
  };
  // Water goes to plot 2 with 0, plot 9 with 1, and plot 7, whose record is gone. Weeds are bit
  // 0x8 and insects bit 0x4 on top of the open bit, so 0x9 and 0x5 each answer to one tool.
  const Case cases[] = {{Wnd::kToolWater, 7, {2, 7, 9}}, {Wnd::kToolWeed, 8, {9}}, {Wnd::kToolBugs, 9, {14}}};
  for (const Case& c : cases) {
    requests_.clear();
    garden->SelectOper(c.tool);
    // Plot 1 needs nothing itself: the click merely starts the tool, which then looks through the
    // whole garden.
    garden->DoLandClick(1);
    std::vector<int> plots;
    for (const Request& r : requests_) {
      EXPECT_EQ(r.Code(), c.request);
      plots.push_back(r.P8());
    }
    // The comparison includes the order, so the requests must go out by ascending plot with no
    // plot twice.
    EXPECT_EQ(plots, c.plots) << c.request;
  }
}

TEST_F(GardenWnd, HarvestSendsOneRequestPerRipeCropWithTheOwnersName) {
  // Visiting under the player's own name still counts as the own garden, and it gives the shown
  // garden the owner's name that the requests carry.
  Visit("Hero");
  ASSERT_TRUE(g_GardenMgr.IsOwnGarden());
  for (int plot = 1; plot <= 15; ++plot) Land(plot);
  Crop(1, 1, Ripe(5));
  Crop(2, 1, 100);      // growing
  Crop(3, 1, Ripe(5));
  // The crop's age says ripe, but the withered state of the land wins, so plot 3 is left out.
  Land(3, 2);           // withered
  Crop(5, 2, Ripe(8));
  CGardenWnd* garden = OpenGarden();
  garden->SelectOper(Wnd::kToolReap);
  // The clicked crop is still growing, yet plots 1 and 5 are harvested: the tool works on the
  // whole garden and not on the clicked plot.
  garden->DoLandClick(2);
  ASSERT_EQ(requests_.size(), 2u);
  EXPECT_EQ(requests_[0].P8(), 1);
  EXPECT_EQ(requests_[1].P8(), 5);
  for (const Request& r : requests_) {
    EXPECT_EQ(r.Code(), 13);
    // The second parameter of request 13 says whether a steal card is used; a harvest of one's own
    // crops sends 0.
    EXPECT_EQ(r.P10(), 0);
    EXPECT_EQ(r.body, "Hero");
  }
}

// The picking flow in a friend's garden.
struct PickCase {
  const char* name;
  bool tip;        // "OpenStealCardTip"
  bool autoUse;    // "AutoUseStealCard"
  bool card;       // a steal card in the bag
  int plot;
  const char* sower;
  bool box;        // the question is asked
  bool offer;      // the card offer opens
  int useCard;     // request 13's p10, or -1 for no request
};

TEST_F(GardenWnd, PickingAsksAboutTheStealCardOrUsesTheSettings) {
  // The question comes first if the tip setting is on, but love land skips it. Without a question,
  // the automatic setting decides: with a card in the bag the request carries 1, without one the
  // offer opens and nothing is sent. A crop the player sowed on a friend's love land is picked
  // without a card, even if the setting would use one.
  const PickCase cases[] = {
      {"question without a card", true, false, false, 4, "Bob", true, false, -1},
      {"question on love land skipped", true, true, true, 12, "Bob", false, false, 1},
      {"auto with a card", false, true, true, 4, "Bob", false, false, 1},
      {"auto without a card", false, true, false, 4, "Bob", false, true, -1},
      {"no card wanted", false, false, false, 4, "Bob", false, false, 0},
      {"own crop on love land", false, true, false, 12, "Hero", false, false, 0},
  };
  for (const PickCase& c : cases) {
    SCOPED_TRACE(c.name);
    g_GardenMgr.ResetGarden();
    Visit("Bob");
    Land(c.plot);
    Crop(c.plot, 1, Ripe(5), c.sower);
    // The bag belongs to the player and not to the garden, so a card from an earlier case would
    // remain and change the outcome of this one.
    for (int slot = 0; slot < 43; ++slot) self_->GetGoodsPack(CSelfData::kBagPack)[static_cast<std::size_t>(slot)].SetId(0);
    if (c.card) BagItem(3, 7585);
    CGardenWnd* garden = OpenGarden();
    CConfigData& config = g_pGameData->GetConfig();
    config.m_bOpenStealCardTip = c.tip ? 1 : 0;
    config.m_bAutoUseStealCard = c.autoUse ? 1 : 0;
    // Opening the garden may send commands of its own; the search for the offer has to see just
    // those that follow the click.
    stage_->commands.clear();
    garden->SelectOper(Wnd::kToolSteal);
    garden->DoLandClick(c.plot);
    const std::vector<tagMsgBoxInfo> boxes = TakeBoxes();
    EXPECT_EQ(boxes.size(), c.box ? 1u : 0u);
    if (c.box) {
      EXPECT_EQ(boxes[0].strCheckCaption, "以后不再显示");
      // Both answers go back as a message type, 30 for OK and 31 for cancel, so cancelling the box
      // is an answer too and not merely a way to close it.
      EXPECT_EQ(boxes[0].nOkValue, 30);
      EXPECT_EQ(boxes[0].nCancelValue, 31);
    }
    const bool offered = std::any_of(stage_->commands.begin(), stage_->commands.end(),
                                     [](const auto& command) { return command.code == 4414; });
    EXPECT_EQ(offered, c.offer);
    if (c.useCard < 0) {
      // While the question or the offer is open, the picking has to wait, so no request may have
      // gone out yet.
      EXPECT_TRUE(requests_.empty());
    } else {
      ASSERT_EQ(requests_.size(), 1u);
      EXPECT_EQ(requests_[0].Code(), 13);
      EXPECT_EQ(requests_[0].P8(), c.plot);
      EXPECT_EQ(requests_[0].P10(), c.useCard);
      EXPECT_EQ(requests_[0].body, "Bob");
      // The manager remembers whether the last pick used a card, and this must agree with the
      // value sent.
      EXPECT_EQ(g_GardenMgr.m_bStealCard, c.useCard == 1);
    }
    Root().Msg(garden::kGardenWndId, 0, 0);
  }
}

TEST_F(GardenWnd, AnsweringTheStealCardQuestionPicksOrOffersTheCard) {
  Visit("Bob");
  Land(4);
  Crop(4, 1, Ripe(5), "Bob");
  ASSERT_NE(OpenGarden(), nullptr);
  // The answer arrives as the message's first parameter and the plot as its second. Saying yes
  // does not replace the check of the bag, so without a card the offer opens instead.
  Root().Msg(garden::kGardenWndId, garden::kTypeStealCardYes, 4);  // no card: the offer
  EXPECT_TRUE(requests_.empty());
  ASSERT_FALSE(stage_->commands.empty());
  EXPECT_EQ(stage_->commands.back().code, 4414);
  // A different item id from the one in the test above: both 7585 and 20237 count as steal cards.
  BagItem(0, 20237);
  Root().Msg(garden::kGardenWndId, garden::kTypeStealCardYes, 4);
  Root().Msg(garden::kGardenWndId, garden::kTypeStealCardNo, 4);
  ASSERT_EQ(requests_.size(), 2u);
  // Yes sends 1 and no sends 0 for the same plot. The card is still in the bag at the second
  // answer, so the 0 comes from the answer itself.
  EXPECT_EQ(requests_[0].P10(), 1);
  EXPECT_EQ(requests_[1].P10(), 0);
  EXPECT_FALSE(g_GardenMgr.m_bStealCard);
}

TEST_F(GardenWnd, LevelUpNeedsLoveAndLandsAndStopsAtTheTop) {
  // Level 2 needs 200 love, 4 opened plots and 2 of land level 1 (the kit's rows).
  struct Case {
    const char* name;
    DWORD love;
    int opened;
    bool can;
  };
  // The first row meets the love and plot needs exactly, which shows that the limits are
  // inclusive. The others fall one short, 199 of 200 love and 3 of 4 plots, and 500 love does not
  // make up for the missing plot.
  const Case cases[] = {{"enough", 200, 4, true}, {"little love", 199, 4, false}, {"few plots", 500, 3, false}};
  for (const Case& c : cases) {
    g_GardenMgr.ResetGarden();
    Own(2);
    g_GardenMgr.m_shownInfo.love = c.love;
    for (int plot = 1; plot <= c.opened; ++plot) Land(plot);
    CGardenWnd* garden = OpenGarden();
    EXPECT_EQ(garden->CanGardenLvlup(), c.can) << c.name;
    // The flashing button and the check must agree, since the flashing tells the player that the
    // level-up is possible.
    EXPECT_EQ(garden->m_pLevelUp->m_bFlashing != 0, c.can) << c.name;
    // The button reacts in both cases: it asks for confirmation if the needs are met and otherwise
    // explains the refusal.
    garden->Msg(kNtClicked, 0, CtrlParam(garden->m_pLevelUp));
    const std::vector<tagMsgBoxInfo> boxes = TakeBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].strText, c.can ? "升级花园需要扣除200点爱心值\n升级花园需要等待时间120分钟" : "目前未满足升级条件！");
    if (c.can) {
      EXPECT_EQ(boxes[0].nOkCmd, Wnd::kLevelUpAnswer);
      // The confirmation goes to the garden window itself, unlike the plot questions, whose
      // answers pass through the root. The request leaves at this point and not with the first
      // click.
      garden->Msg(Wnd::kLevelUpAnswer, 0, 0);
      ASSERT_EQ(requests_.size(), 1u);
      EXPECT_EQ(requests_[0].Code(), 36);
    }
    Root().Msg(garden::kGardenWndId, 0, 0);
  }
  g_GardenMgr.ResetGarden();
  // The kit's tables hold six garden levels, so there is no next row to compare with. The button
  // disappears and its area shows a plain text instead.
  Own(6);
  CGardenWnd* garden = OpenGarden();
  EXPECT_FALSE(garden->m_pLevelUp->m_bShow);
  const std::vector<TipLine> lines = garden->HoverLines(300, 15);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].text, "花园已达最高等级");
  EXPECT_TRUE(garden->HoverLines(300, 7).empty());  // the top edge lies outside
}

TEST_F(GardenWnd, RefreshEveryTenSecondsPausedWhileAVisitIsPendingAndSafeAcrossTheClockWrap) {
  // The clock starts 4096 milliseconds before the end of its 32-bit range, so the first interval
  // runs across the wrap.
  now_ = 0xFFFFF000u;
  CGardenWnd* garden = OpenGarden();
  const auto refreshes = [&] {
    int n = 0;
    // Code 4 is also used for returning home; the first parameter of 1 marks the refresh.
    for (const Request& r : requests_) n += r.Code() == 4 && r.P8() == 1;
    return n;
  };
  garden->UpdateRequest();
  EXPECT_EQ(refreshes(), 1);  // the first draw at once
  now_ += 10000;
  garden->UpdateRequest();
  // Exactly 10000 milliseconds are not enough: the interval must be exceeded.
  EXPECT_EQ(refreshes(), 1);
  // The clock now reads 5905. Taken as an unsigned 32-bit difference, 5905 - 4294963200 gives
  // 10001, while a plain comparison of the two readings would see time running backwards.
  now_ = static_cast<DWORD>(now_ + 1);  // past the wrap of the 32-bit clock
  garden->UpdateRequest();
  EXPECT_EQ(refreshes(), 2);
  Root().Msg(garden::kGardenWndId, garden::kTypeVisitPending, 0);
  // Three intervals pass without a refresh, because a pending visit holds the timer back.
  now_ += 30000;
  garden->UpdateRequest();
  EXPECT_EQ(refreshes(), 2);
  Visit("Bob");
  Root().Msg(garden::kGardenWndId, garden::kTypeVisitBack, 0);
  EXPECT_FALSE(garden->IsVisitPending());
  // The arrival ends the pause, and the overdue refresh goes out with the next update. It names
  // the new owner, so the answer will describe Bob's garden.
  garden->UpdateRequest();
  ASSERT_EQ(refreshes(), 3);
  EXPECT_EQ(requests_.back().body, "Bob");
}

TEST_F(GardenWnd, NotifyButtonOnlyWhileVisitingAGardenThatAsksForIt) {
  for (int plot = 1; plot <= 15; ++plot) Land(plot);
  Crop(1, 1, Ripe(5), "Bob");
  // The flag is set on the own garden too, so the hidden button below is due to the ownership and
  // not to a missing flag.
  g_GardenMgr.m_shownInfo.flags = 0x8;
  CGardenWnd* garden = OpenGarden();
  EXPECT_FALSE(garden->m_pNotify->m_bShow);  // never in the own garden
  Visit("Bob");
  // Set again after the visit begins, as the shown garden's data now stands for Bob's garden.
  g_GardenMgr.m_shownInfo.flags = 0x8;
  garden->UpdateGarden();
  EXPECT_TRUE(garden->m_pNotify->m_bShow);
  garden->Msg(kNtClicked, 0, CtrlParam(garden->m_pNotify));
  // The click hides the button at once, although the flag is still set and no update has run, so
  // it cannot be pressed twice in a row.
  EXPECT_FALSE(garden->m_pNotify->m_bShow);
  g_GardenMgr.m_shownInfo.flags = 0;
  garden->UpdateGarden();
  EXPECT_FALSE(garden->m_pNotify->m_bShow);
}

TEST_F(GardenWnd, GuideStartsInTheOwnGardenAndStopsWhenVisiting) {
  // The guide is marked as not done, which lets the garden start it at its first step, key 1.
  g_GardenMgr.m_ownInfo.guideDone = 0;
  CGardenWnd* garden = OpenGarden();
  EXPECT_EQ(g_GardenGuide.GetKey(), 1);
  Visit("Bob");
  // The guide points at controls of the own garden, so the update after a visit begins has to stop
  // it.
  garden->UpdateGarden();
  EXPECT_FALSE(g_GardenGuide.IsRunning());
}

TEST_F(GardenWnd, FunctionWindowsToggleAndReplaceEachOther) {
  CGardenWnd* garden = OpenGarden();
  garden->Msg(kNtClicked, 0, CtrlParam(garden->GetFuncButton(Wnd::kWarehouse)));
  ASSERT_NE(garden->GetSlot(Wnd::kFruitSlot), nullptr);
  // The second window opens without the first being closed by hand: the function windows replace
  // one another.
  garden->Msg(kNtClicked, 0, CtrlParam(garden->GetFuncButton(Wnd::kNursery)));
  EXPECT_EQ(garden->GetSlot(Wnd::kFruitSlot), nullptr);
  ASSERT_NE(garden->GetSlot(Wnd::kShopSlot), nullptr);
  // A child window asks to be closed by sending a click that names itself as the control.
  garden->Msg(kNtClicked, 0, CtrlParam(garden->GetSlot(Wnd::kShopSlot)));  // its close button
  EXPECT_EQ(garden->GetSlot(Wnd::kShopSlot), nullptr);
  garden->Msg(kNtClicked, 0, CtrlParam(garden->GetFuncButton(Wnd::kToolCards)));
  EXPECT_NE(garden->GetSlot(Wnd::kToolCardSlot), nullptr);
  garden->Msg(kNtClicked, 0, CtrlParam(garden->GetFuncButton(Wnd::kToolCards)));
  EXPECT_EQ(garden->GetSlot(Wnd::kToolCardSlot), nullptr);
  Root().Msg(garden::kGardenWndId, garden::kTypeOpenSeeds, 0);
  EXPECT_NE(dynamic_cast<CGardenSeedWnd*>(garden->GetSlot(Wnd::kSeedSlot)), nullptr);
  garden->SelectOper(Wnd::kToolPlow);  // choosing a tool closes the seed strip
  EXPECT_EQ(garden->GetSlot(Wnd::kSeedSlot), nullptr);
}

// Each button of the two bars pressed as a player presses it: a window button opens its own
// window and nothing else, and a second press closes it (Escape closes the research window,
// which covers the bar); a tool button picks its own tool.
TEST_F(GardenWnd, EachBarButtonOpensItsOwnWindowOrPicksItsOwnTool) {
  CGardenWnd* garden = OpenGarden();
  struct Case {
    const char* name;
    CCtrlButtonS* button;
    int slot;  // the window it toggles, or -1
    int tool;  // the tool it picks when it toggles none
  };
  const Case cases[] = {
      {"weather forecast", garden->GetFuncButton(Wnd::kWeather), Wnd::kWeatherSlot, 0},
      {"ranking", garden->GetFuncButton(Wnd::kRank), Wnd::kRankSlot, 0},
      {"warehouse", garden->GetFuncButton(Wnd::kWarehouse), Wnd::kFruitSlot, 0},
      {"nursery", garden->GetFuncButton(Wnd::kNursery), Wnd::kShopSlot, 0},
      {"tool cards", garden->GetFuncButton(Wnd::kToolCards), Wnd::kToolCardSlot, 0},
      {"friends", garden->GetFuncButton(Wnd::kFriends), Wnd::kFriendSlot, 0},
      {"settings", garden->GetFuncButton(Wnd::kSettings), Wnd::kSetSlot, 0},
      {"news", garden->GetOperButton(Wnd::kNews), Wnd::kRecordSlot, 0},
      {"tasks", garden->GetOperButton(Wnd::kTasks), Wnd::kTaskSlot, 0},
      {"research", garden->GetOperButton(Wnd::kResearch), Wnd::kResearchSlot, 0},
      {"plough", garden->GetOperButton(Wnd::kPlow), -1, Wnd::kToolPlow},
      {"harvest", garden->GetOperButton(Wnd::kReap), -1, Wnd::kToolReap},
      {"properties", garden->GetOperButton(Wnd::kProperties), -1, Wnd::kToolNone},
  };
  // Looks through the whole range of slots and not just the expected one, so a button that opens a
  // second window is caught as well.
  const auto openSlots = [garden] {
    std::vector<int> open;
    for (int slot = 0; slot < Wnd::kSlotCount; ++slot)
      if (garden->GetSlot(slot) != nullptr) open.push_back(slot);
    return open;
  };
  // Presses through the stage at the button's centre. Unlike the direct messages above, this also
  // finds a button that is covered or misplaced.
  const auto press = [this](const CControl* button) {
    stage_->ClickIn(*button, button->m_nWidth / 2, button->m_nHeight / 2);
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // With no size, the centre would fall on the button's corner and the click could miss for the
    // wrong reason.
    ASSERT_GT(c.button->m_nWidth, 0);
    ASSERT_GT(c.button->m_nHeight, 0);
    // Each case starts from the watering tool, which is in none of the rows. This makes the change
    // visible even for the properties button, whose expected tool is kToolNone.
    garden->SelectOper(Wnd::kToolWater);
    press(c.button);
    if (c.slot < 0) {
      EXPECT_EQ(garden->GetOper(), c.tool);
      EXPECT_TRUE(openSlots().empty());
      continue;
    }
    EXPECT_EQ(openSlots(), std::vector<int>{c.slot});
    if (c.slot == Wnd::kResearchSlot)
      stage_->PressKey(VK_ESCAPE);
    else
      press(c.button);
    EXPECT_TRUE(openSlots().empty());
  }
}

// The beehive button asks for the fruit store and the owner's cells; the castle button
// closes the garden and opens the owner's castle three loop passes later.
TEST_F(GardenWnd, BeehiveAndCastleButtonsAskForTheirViews) {
  Visit("Bob");
  CGardenWnd* garden = OpenGarden();
  stage_->ClickIn(*garden->m_pBeehive, garden->m_pBeehive->m_nWidth / 2, garden->m_pBeehive->m_nHeight / 2);
  ASSERT_GE(requests_.size(), 2u);  // after the first frame's refresh
  const std::vector<int> codes = Codes();
  // Only the last two codes are compared, as the click may also draw a frame and send the first
  // refresh. The fruit store, 17, has to be asked for before the cells, 43.
  EXPECT_EQ(std::vector<int>(codes.end() - 2, codes.end()), (std::vector<int>{17, 43}));
  EXPECT_EQ(requests_.back().body, "Bob");
  frames_.clear();
  stage_->ClickIn(*garden->m_pCastle, garden->m_pCastle->m_nWidth / 2, garden->m_pCastle->m_nHeight / 2);
  // The name is kept in a static member, so it is still there when the castle opens after the
  // garden window has gone.
  EXPECT_EQ(CGardenWnd::s_strCastleOwner, "Bob");
  ASSERT_FALSE(frames_.empty());
  EXPECT_EQ(frames_.back().code, garden::kGardenWndId);
  // The closing is queued as a message with 0, the same value that closes the garden in the other
  // tests.
  EXPECT_EQ(frames_.back().first, 0u);
}

TEST_F(GardenWnd, PlotMenuAnswersSendTheirRequests) {
  OpenGarden();
  struct Case {
    int type;
    int request;
  };
  // Each pair is a menu answer and the request it must cause; answer 24, for example, sends
  // request 34. The plot, 9, travels as the message's second parameter and must arrive as the
  // request's first.
  for (const Case c : {Case{24, 34}, Case{25, 35}, Case{26, 23}, Case{44, 47}}) {
    // The window stays open through the loop, so the earlier requests are removed by hand before
    // the next answer.
    requests_.clear();
    Root().Msg(garden::kGardenWndId, static_cast<WPARAM>(c.type), 9);
    ASSERT_EQ(requests_.size(), 1u);
    EXPECT_EQ(requests_[0].Code(), c.request);
    EXPECT_EQ(requests_[0].P8(), 9);
  }
}

TEST_F(GardenWnd, AFullGardenDrawsWithItsCropsSeedStripAndTip) {
  Visit("Hero");
  Own(3);
  g_GardenMgr.m_shownInfo.background = 1;
  g_GardenMgr.m_shownInfo.wealth = 123456;
  g_GardenMgr.m_shownInfo.love = 320;
  // Plots 13 to 15 stay closed, and the water runs through 0 to 3, so the frame holds many
  // different soils. The next three calls add weeds, insects and a withered plot.
  for (int plot = 1; plot <= 15; ++plot) Land(plot, plot <= 12 ? 1 : 0, static_cast<BYTE>(plot % 4));
  Land(5, 0x9, 1);
  Land(6, 0x5, 2);
  Land(7, 2);
  // Even plots are ripe and odd ones are 4000 seconds old, just past the first hour. The seed ids
  // run from 1 to 5, so plot 4 gets 5 and plot 5 gets 1.
  for (int plot = 1; plot <= 10; ++plot) Crop(plot, static_cast<WORD>(1 + plot % 5), plot % 2 == 0 ? Ripe(16) : 4000);
  g_GardenMgr.m_ownSeedList = {{1, 3}, {2, 47}, {3, 0}};
  g_GardenMgr.m_seedList = g_GardenMgr.m_ownSeedList;
  g_GardenMgr.m_seedStore = {{3, 4}, {2, 9}, {1, 12}};
  CGardenWnd* garden = OpenGarden();
  // Background 1 shows the picture three places after the first one, so the pictures are not
  // numbered one per background.
  EXPECT_EQ(garden->GetBackground(), datakit::garden::kBackgroundTex + 3);
  Root().Msg(garden::kGardenWndId, garden::kTypeOpenSeeds, 0);
  CGardenLandItem* plot = garden->GetLand(8);
  // The soil's position is relative to its plot, so the plot's screen position is added to reach
  // the middle of the soil on the screen.
  const POINT soil{plot->m_nScreenX + plot->GetSoil()->m_nX + plot->GetSoil()->m_nWidth / 2,
                   plot->m_nScreenY + plot->GetSoil()->m_nY + plot->GetSoil()->m_nHeight / 2};
  stage_->PointAt(soil.x, soil.y);
  // The soil under the mouse is held in one static pointer shared by the plots, and the plot's tip
  // window has to follow it.
  EXPECT_EQ(CGardenLandItem::s_pHoverSoil, plot->GetSoil());
  EXPECT_TRUE(plot->GetTipsWnd()->m_bShow);
  DrawFrame();
  SaveScreen("garden");
  EXPECT_NE(Pixel(400, 300), rendertest::kBackground);
  // The second point lies near the lower left corner, away from the plot. A difference shows that
  // the soil or crop was drawn over the background.
  EXPECT_NE(Pixel(soil.x, soil.y), Pixel(20, 590));
  const CGardenTipsWnd* tips = plot->GetTipsWnd();
  // A tip window can be marked as shown and still draw nothing, so the frame itself is checked for
  // changed pixels in its rectangle.
  EXPECT_GT(Changed(tips->m_nScreenX, tips->m_nScreenY, tips->m_nScreenX + tips->m_nWidth,
                    tips->m_nScreenY + tips->m_nHeight),
            0);
}

}  // namespace
}  // namespace gardentest
