// The pig windows: the monitor's warnings, timed care and click, the pig window's coins and
// rates, feeding, repair and the leave-game picture; and the two guessing games.
#include <cstring>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "events/TreasureBoxMgr.h"
#include "items/PigPlayWnd.h"
#include "items/PigWnd.h"
#include "support/FeatureFixture.h"
#include "support/GameStageRig.h"
#include "support/QueuedBoxes.h"
#include "ui/ButtonS.h"
#include "ui/ChoiceEdit.h"
#include "world/PigState.h"
#include "world/SelfHelper.h"

namespace itemstest {
namespace {

// A pig record as the server sends it.
struct Record {
  int level = 0;
  int status = 0;
  BYTE switches = 0;
  DWORD growth = 0;
  // The default of 500 lies above the values that set off the hunger warnings at level 0 below
  // (150 and 90), so a record that leaves satiety out tests something other than hunger.
  WORD satiety = 500;
  std::vector<DWORD> rates{};
  BYTE coins[3] = {};  // skill, mystery, experience percents
};
// Builds a 75-byte body, zero wherever no field is written, and hands it straight to the pig
// state, with no network message in between. SetPigData acts on the record at once: the tests
// below see a food used, an alert raised or a window command posted right after this call, before
// a frame is drawn.
void Send(const Record& r) {
  std::vector<BYTE> body(75, 0);
  // Status takes the high four bits and level the low four, so status 2 with level 1 gives 0x21.
  // Both must stay within 0 to 15: a level of 16 would set a bit of the status.
  body[0] = static_cast<BYTE>(r.status << 4 | r.level);
  body[1] = r.switches;
  std::memcpy(&body[4], &r.growth, 4);
  std::memcpy(&body[12], r.coins, 3);
  std::memcpy(&body[16], &r.satiety, 2);
  // The rates start at byte 27 and take four bytes each, so at most twelve fit: 27 + 4 * 12 = 75.
  // A thirteenth would write past the body.
  for (std::size_t i = 0; i < r.rates.size(); ++i) std::memcpy(&body[27 + 4 * i], &r.rates[i], 4);
  GetPigState().SetPigData(body.data(), body.size());
}

// The pig state and the treasure box manager are globals that outlive a test, so both are replaced
// by fresh objects before and after each one. Without that, a satiety, a warning or a game result
// from one test would steer the next.
class Pig : public FeatureTest {
 protected:
  static constexpr int kBag = CCtrlGoodIcon::kPackWholeBag;
  void SetUp() override {
    FeatureTest::SetUp();
    GetPigState() = CPigState();
    g_TreasureBoxMgr = CTreasureBoxMgr();
  }
  void TearDown() override {
    GetPigState() = CPigState();
    g_TreasureBoxMgr = CTreasureBoxMgr();
    // The choice list is static in CEditPoper and the rate test fills it, so it has to be emptied
    // here as well.
    CEditPoper::ClearChoice();
    FeatureTest::TearDown();
  }
  // Counts the item-use requests recorded so far in the test. The number is a running total, so a
  // second feeding shows as 2, not as another 1.
  int CountUses() const { return CountRequests(CGameControl::kUseItemId); }
};

// The first part asks which warning a single record gives; the second follows one warning frame by
// frame through an open monitor. The first two rows differ only in the food in the bag: with
// satiety 150, having food is what silences the near-hungry warning.
TEST_F(Pig, WarningsShowForTwoHundredFramesOncePerSwitch) {
  struct Case {
    Record record;
    bool cake;
    int warning;
  } cases[] = {
      {{.level = 0, .satiety = 150}, false, CPigState::kNearHungry},
      {{.level = 0, .satiety = 150}, true, -1},
      {{.level = 0, .satiety = 90}, false, CPigState::kHungry},
      {{.level = 6, .growth = 89500, .satiety = 3000}, false, CPigState::kGrowth},
      {{.level = 8, .growth = 179200, .satiety = 3000}, false, -1},
      {{.level = 0, .satiety = 201}, false, -1},
  };
  for (const Case& c : cases) {
    // The trace number packs level and satiety together: level 6 with satiety 3000 prints 603000.
    // The first two rows both print 150, so only the order of the failures tells them apart.
    SCOPED_TRACE(c.record.level * 100000 + c.record.satiety);
    // Each row needs a fresh state and an empty slot 4. Otherwise the food put there for the
    // second row would still be in the bag for the third, which expects the hungry warning.
    GetPigState() = CPigState();
    At(kBag, 4).SetId(0);
    if (c.cake) Put(kBag, 4, {.id = 77, .stdMode = CPigState::kFood, .count = 5});
    Send(c.record);
    EXPECT_EQ(CPigMonitorWnd::CurrentWarning(), c.warning);
  }

  GetPigState() = CPigState();
  At(kBag, 4).SetId(0);
  Send({.level = 0, .satiety = 150});
  auto* monitor = Open<CPigMonitorWnd>();
  // Stops one frame short of the limit: the warning is still on with its counter at 199, and the
  // next frame drawn switches it off.
  for (int frame = 0; frame < CPigMonitorWnd::kWarningFrames - 1; ++frame) DrawFrame();
  EXPECT_TRUE(GetPigState().IsWarningOn(CPigState::kNearHungry));
  EXPECT_EQ(monitor->GetWarningFrames(CPigState::kNearHungry), 199);
  DrawFrame();
  EXPECT_FALSE(GetPigState().IsWarningOn(CPigState::kNearHungry));
  EXPECT_EQ(CPigMonitorWnd::CurrentWarning(), -1);
  // No new record arrives here. The satiety is still 150, so setting the warnings again is enough
  // to bring the same one back.
  GetPigState().SetWarnings();  // a map change
  EXPECT_EQ(CPigMonitorWnd::CurrentWarning(), CPigState::kNearHungry);
}

TEST_F(Pig, AutomaticFeedingUsesOneFoodPerRecord) {
  Put(kBag, 4, {.id = 77, .stdMode = CPigState::kFood, .count = 5});
  // The record itself uses the first food, before any monitor is open. The frames that follow must
  // not add a second one, although satiety still reads 90.
  Send({.level = 0, .switches = CPigState::kAutoFeed, .satiety = 90});
  EXPECT_EQ(CountUses(), 1);
  Open<CPigMonitorWnd>();
  for (int i = 0; i < 5; ++i) {
    now_ += 600;
    // The submit is ended and 600 ms pass before each frame, so neither a pending submit nor a
    // short wait accounts for the count staying at one. Four foods' worth of stock and a hungry
    // pig are not enough either: it takes a new record to feed again.
    self_->m_helper.EndSubmit();
    DrawFrame();
  }
  EXPECT_EQ(CountUses(), 1);  // the satiety the food gives has not arrived
  Send({.level = 0, .switches = CPigState::kAutoFeed, .satiety = 95});
  self_->m_helper.EndSubmit();
  now_ += 600;
  DrawFrame();
  EXPECT_EQ(CountUses(), 2);
}

// The monitor's check runs on its own interval, apart from the check made when a record arrives.
// The first check, at 5001 ms, finds no liquid and starts the interval again; 4000 ms later
// nothing is sent, and another 1001 ms bring it to 5001 and the request goes out.
TEST_F(Pig, MonitorRepairsEveryFiveSecondsWithoutNotice) {
  Put(CCtrlGoodIcon::kPackEquip, 1, {.id = 5, .stdMode = 21}).SetDura(300);
  Send({.level = 0, .switches = CPigState::kAutoRepair, .satiety = 900});
  EXPECT_EQ(TakeAlerts().size(), 1u);  // the record's rule tells the liquid is missing
  Open<CPigMonitorWnd>();
  now_ += 5001;
  DrawFrame();
  EXPECT_TRUE(TakeAlerts().empty());  // the monitor's check stays silent
  // The repair liquid is found with this name set on the good; the alert for missing liquid in the
  // repair window test names the same item.
  Put(kBag, 0, {.id = 9, .stdMode = 0, .count = 1}).SetName("通用修理液");
  now_ += 4000;
  DrawFrame();
  EXPECT_EQ(CountRequests(1091), 0);
  now_ += 1001;
  DrawFrame();
  ASSERT_EQ(CountRequests(1091), 1) << "one repair request";
  EXPECT_EQ(LastRequest(1091)->Dword(0), 5u);
  EXPECT_EQ(LastRequest(1091)->Byte(6), 1) << "kind 1: repair a worn piece";
}

TEST_F(Pig, RateChoicesUpToTheLevelUntilAZero) {
  // The zero in third place ends the list, so the 30 behind it is not offered and two choices
  // remain.
  Send({.level = 3, .satiety = 900, .rates = {12, 15, 0, 30}});
  auto* window = Open<CPigWnd>();
  window->Msg(kNtChoiceFill, 1, reinterpret_cast<LPARAM>(window->m_pRateEdit));
  ASSERT_EQ(CEditPoper::GetChoices().size(), 2u);
  // The list shows ten times the rate behind eight spaces: 12 becomes 120 and 15 becomes 150.
  EXPECT_EQ(CEditPoper::GetChoices()[0].text, "        120");
  EXPECT_EQ(CEditPoper::GetChoices()[1].text, "        150");
  // The choice is passed by its zero-based place, so 1 is the second rate. The request carries the
  // rate as the record gave it, 15, and not the 150 on display.
  window->Msg(kNtChoiceTaken, 1, reinterpret_cast<LPARAM>(window->m_pRateEdit));
  const Request* chosen = LastRequest(1713);
  ASSERT_NE(chosen, nullptr);
  EXPECT_EQ(chosen->header.at6, 1);
  EXPECT_EQ(chosen->header.at10, 15);
  Click(window, window->m_pPlay);
  const Request* play = LastRequest(836);
  ASSERT_NE(play, nullptr);
  EXPECT_EQ(play->header.at6, 6);
  EXPECT_EQ(play->body.size(), 8u);
}

// Each click is checked against the alerts or requests it alone should cause. The cake click with
// an empty bag raises an alert and sends no use, which is why the total is still 1 after the food
// click.
TEST_F(Pig, FeedAndRepairWindows) {
  auto* feed = Open<CPigFeedWnd>();
  Click(feed, feed->m_pCake);
  EXPECT_EQ(TakeAlerts(), std::vector<std::string>{"这种小猪食物份量不足，请去晴岚商城购买！"});
  Put(kBag, 2, {.id = 66, .stdMode = CPigState::kSmallFood, .count = 2});
  Click(feed, feed->m_pFood);
  EXPECT_EQ(CountUses(), 1);
  Click(feed, feed->m_pAuto);
  EXPECT_EQ(LastRequest(1715)->header.at6, 3);

  auto* repair = Open<CPigRepairWnd>();
  // The three clicks on the same button go through its conditions in order: no worn piece, then a
  // worn piece but no liquid, then both. The worn piece is looked for first, since the first click
  // has neither and tells only of the equipment.
  Click(repair, repair->m_pUse);
  EXPECT_EQ(TakeAlerts(), std::vector<std::string>{"身上没有需要修理的装备(装饰类道具除外)"});
  CGoodRecord& worn = Put(CCtrlGoodIcon::kPackEquip, 2, {.id = 8, .stdMode = 22});
  worn.SetDura(100);
  worn.SetDuraMax(200);
  Click(repair, repair->m_pUse);
  EXPECT_EQ(TakeAlerts(), std::vector<std::string>{"你的通用修理液已经用完,请快去商城购买!"});
  Put(kBag, 0, {.id = 9, .stdMode = 0, .count = 1}).SetName("通用修理液");
  Click(repair, repair->m_pUse);
  const Request* fixed = LastRequest(1091);
  ASSERT_NE(fixed, nullptr);
  EXPECT_EQ(fixed->Dword(0), 8u);
  EXPECT_EQ(fixed->Byte(6), 1);
  DrawFrame();
}

TEST_F(Pig, LeaveGamePictureDarkensTheSceneUntilItCloses) {
  CConfigData& config = gameData_->GetConfig();
  EXPECT_EQ(config.m_nScrSaver, 100);
  auto* window = Open<CPigLeaveGameWnd>();
  EXPECT_EQ(config.m_nScrSaver, -100);
  DrawFrame();
  EXPECT_EQ(config.m_nScrSaver, -100);
  Click(window, window->m_pLeave);
  EXPECT_NE(FindCommand(CPigLeaveGameWnd::kLeaveCommand), nullptr);
  // RemoveControl takes the address of a CControl pointer, and the address of a derived window
  // pointer does not convert to that, so the window is first copied into a base pointer.
  CControl* doomed = window;
  root_->RemoveControl(&doomed);
  EXPECT_EQ(config.m_nScrSaver, 100);
}

// ---- Guess the number ----

class NumberGame : public Pig {};

TEST_F(NumberGame, FieldsAndTargets) {
  // Fields are numbered from 1, and 0 means that the point is on no field. The points 203 and 210
  // are only seven pixels apart yet fall in neighbouring fields.
  EXPECT_EQ(CPigPlayWnd::FieldAt(203, 380), 7);
  EXPECT_EQ(CPigPlayWnd::FieldAt(210, 380), 8);
  EXPECT_EQ(CPigPlayWnd::FieldAt(37, 380), 0);  // on the border of 1 and 2
  EXPECT_EQ(CPigPlayWnd::FieldAt(20, 371), 0);
  // The chosen field counts from 1 but the target counts from 0, so a win on field 3 stops at 2
  // whatever the random number. On a loss, a random number that would hit the chosen field gives a
  // neighbour instead: field 5 with 4 gives 3, field 1 with 0 gives 1, and field 8 with 15 gives
  // 6.
  const struct {
    int chosen;
    bool win;
    int random;
    int target;
  } cases[] = {{1, false, 0, 1}, {5, false, 4, 3}, {5, false, 2, 2}, {8, false, 15, 6}, {3, true, 6, 2}};
  for (const auto& c : cases) EXPECT_EQ(CPigPlayWnd::PickTarget(c.chosen, c.win, c.random), c.target) << c.chosen;
  // Goes through all 64 pairs of field and random number 0 to 7, because a lost turn that stopped
  // on the player's own field would contradict the result text.
  for (int chosen = 1; chosen <= 8; ++chosen)
    for (int r = 0; r < 8; ++r) EXPECT_NE(CPigPlayWnd::PickTarget(chosen, false, r), chosen - 1);
}

// ---- Guess left or right ----

TEST_F(NumberGame, LeftRightFallsOnTheChosenSideExactlyOnAWin) {
  // Plays a whole turn twice with the same choice, left, so the only difference is the server's
  // word on winning. The window is removed and the manager reset between the rounds, so the second
  // starts idle with no result waiting.
  for (const bool win : {true, false}) {
    SCOPED_TRACE(win);
    g_TreasureBoxMgr = CTreasureBoxMgr();
    auto* game = Open<CPigPlayLRWnd>();
    EXPECT_FALSE(game->m_pLeft->m_bShow);
    Click(game, game->m_pStart);
    EXPECT_EQ(LastRequest(836)->header.at6, 10);
    g_TreasureBoxMgr.LrWin() = win ? 1 : 0;
    // A result other than 0 stands for the server's answer having arrived. The win flag is set
    // before it, and the next frame then starts the swing and shows the side buttons.
    g_TreasureBoxMgr.LrResult() = 1;
    DrawFrame();
    EXPECT_EQ(game->GetState(), CPigPlayLRWnd::kSwinging);
    EXPECT_TRUE(game->m_pLeft->m_bShow);
    Click(game, game->m_pLeft);
    Click(game, game->m_pRight);  // a second choice is ignored
    // Left is -1 and right is 1. The later click on the right leaves -1 in place, and the fall
    // side below is compared with this first choice.
    EXPECT_EQ(game->GetSide(), -1);
    now_ += 6001;
    // Time alone does not end the swing within this test's step; frames are drawn until the state
    // changes. The limit of 200 keeps a swing that never ends from hanging the test, and the state
    // check after the loops then fails.
    for (int frame = 0; frame < 200 && game->GetState() == CPigPlayLRWnd::kSwinging; ++frame) DrawFrame();
    EXPECT_EQ(game->GetFallSide(), win ? -1 : 1);
    for (int frame = 0; frame < 400 && game->GetState() == CPigPlayLRWnd::kFalling; ++frame) DrawFrame();
    EXPECT_EQ(game->GetState(), CPigPlayLRWnd::kLanded);
    // The pig comes to rest 55 to the chosen or the other side: -55 after the win, 55 after the
    // loss.
    EXPECT_EQ(game->GetOffset().x, game->GetFallSide() * 55);
    now_ += 1001;
    TakeAlerts();
    DrawFrame();
    EXPECT_EQ(LastRequest(836)->header.at6, 11);
    tagMsgBoxInfo box;
    ASSERT_TRUE(g_MsgBoxMgr.PopMsg(box));
    EXPECT_EQ(box.strText, CPigPlayLRWnd::ResultText(win, false, false));
    // The next turn also has to clear the result. Left at 1, it would look like an answer to the
    // new turn as soon as that turn was started.
    game->Msg(CPigPlayLRWnd::kId, CPigPlayLRWnd::kNextTurn, 0);
    EXPECT_EQ(game->GetState(), CPigPlayLRWnd::kIdle);
    EXPECT_EQ(g_TreasureBoxMgr.LrResult(), 0);
    CControl* doomed = game;
    root_->RemoveControl(&doomed);
  }
}

// ---- By pointer where the windows open ----

class PigOnStage : public stagetest::GameStageRig {
 protected:
  // A point on the monitor's round face, clear of the status bubble that opens at (22, 22).
  static constexpr int kOnTheFace = 12;
  void SetUp() override {
    GameStageRig::SetUp();
    GetPigState() = CPigState();
    g_TreasureBoxMgr = CTreasureBoxMgr();
  }
  void TearDown() override {
    GetPigState() = CPigState();
    g_TreasureBoxMgr = CTreasureBoxMgr();
    GameStageRig::TearDown();
  }
  // Writes straight into the equipment pack: FindPackHead gives its first record and kPigSlot
  // counts on from there. The monitor tests call this before they open the window.
  static void WearAmulet() {
    CGoodRecord& amulet = CCtrlGoodIcon::FindPackHead(CCtrlGoodIcon::kPackEquip)[CPigState::kPigSlot];
    amulet.SetId(3);
    amulet.SetStdMode(5);
  }
  // The last request of an id.
  std::optional<MsgHeader> LastSent(WORD id) const {
    // An empty optional means that no such request was sent, which lets a test tell that apart
    // from a request whose fields are all zero.
    const std::vector<Sent> all = SentOf(id);
    if (all.empty()) return std::nullopt;
    return all.back().header;
  }
  // Copies the four bytes out instead of reading through a DWORD pointer, because an offset such
  // as 6 is not aligned for one. The caller must keep offset + 4 within the header.
  static DWORD Dword(const MsgHeader& header, std::size_t offset) {
    DWORD v;
    std::memcpy(&v, reinterpret_cast<const BYTE*>(&header) + offset, sizeof v);
    return v;
  }
  // The frame after the click lets the window act on it, so a test can look at the outcome on the
  // next line.
  void Press(CControl* button) {
    ClickOn(button);
    Frame();
  }
};

TEST_F(PigOnStage, MonitorClickAsksForTheRecordAndASickPigStaysClosed) {
  WearAmulet();
  Send({.level = 1, .status = 2, .satiety = 900});
  auto* monitor = OpenBy<CPigMonitorWnd>(CPigMonitorWnd::kId);
  ASSERT_TRUE(AwayFromTheCorner(monitor));
  // The pictures have to be loaded before the first click, since the monitor decides by its
  // picture's pixels whether it was hit.
  FrameWithPicturesLoaded();
  // The click area is the round face's pixels: its corner, inside the picture's square, takes
  // no click.
  ClickIn(*monitor, 2, 2);
  EXPECT_FALSE(LastSent(1713).has_value()) << "a click beside the face's pixels";
  ClickIn(*monitor, kOnTheFace, kOnTheFace);
  const std::optional<MsgHeader> asked = LastSent(1713);
  ASSERT_TRUE(asked.has_value());
  EXPECT_EQ(Dword(*asked, 6), 0u);
  EXPECT_TRUE(GetPigState().IsOpenRequested());
  // The record answers the request and uses up the open flag even though status 2 keeps the window
  // shut. That is why the flag is set again below before the healthy record, which posts the
  // single open command.
  Send({.level = 1, .status = 2, .satiety = 900});
  EXPECT_FALSE(GetPigState().IsOpenRequested());
  EXPECT_TRUE(RootCommands(CPigWnd::kId).empty());

  GetPigState().RequestOpen();
  Send({.level = 1, .status = 0, .satiety = 900});
  ASSERT_EQ(RootCommands(CPigWnd::kId).size(), 1u);
  EXPECT_EQ(RootCommands(CPigWnd::kId)[0].first, 1);
}

// The monitor's face looks pressed while the button is held on it, and plain again once it is
// let go; the click asks for the record once.
TEST_F(PigOnStage, TheMonitorLooksPressedWhileTheButtonIsHeld) {
  WearAmulet();
  Send({.level = 1, .status = 0, .satiety = 900});
  auto* monitor = OpenBy<CPigMonitorWnd>(CPigMonitorWnd::kId);
  ASSERT_TRUE(AwayFromTheCorner(monitor));
  FrameWithPicturesLoaded();
  const int x = monitor->m_nScreenX + kOnTheFace;
  const int y = monitor->m_nScreenY + kOnTheFace;
  // The pointer already rests on the face when its plain colour is read, so the change seen later
  // comes from the press and not from the pointer's arrival.
  PointAt(x, y);
  FrameWithPicturesLoaded();
  const DWORD face = Pixel(x, y);
  PressAt(x, y);
  // The pressed look is a picture of its own, asked for at the press: held until it is loaded.
  FrameWithPicturesLoaded();
  Frame();
  EXPECT_NE(Pixel(x, y), face) << "the pressed look stays while the button is held";
  ReleaseAt(x, y);
  Frame();
  Frame();
  EXPECT_EQ(Pixel(x, y), face);
  EXPECT_EQ(SentOf(1713).size(), 1u);
}

TEST_F(PigOnStage, CoinStagesAndTheTakenCoin) {
  // The stages run from 0 to 6, but the coins do not share one scale. Coin 1 climbs in steps, with
  // 29 still at 1 and 95 already at 6, while coin 0 stays at 0 up to the 99 tested and jumps to 6
  // at 100. A percent of 101, tried on coin 2, counts as stage 0.
  const struct {
    int coin;
    int percent;
    int stage;
  } cases[] = {{1, 0, 0},  {1, 9, 0},  {1, 10, 1}, {1, 29, 1}, {1, 50, 3},  {1, 79, 4}, {1, 85, 5},
               {1, 95, 6}, {1, 100, 6}, {2, 101, 0}, {0, 99, 0}, {0, 100, 6}};
  for (const auto& c : cases) EXPECT_EQ(CPigWnd::CoinStage(c.coin, c.percent), c.stage) << c.coin << " " << c.percent;

  Send({.level = 3, .satiety = 900, .coins = {85, 0, 100}});
  auto* window = OpenBy<CPigWnd>(CPigWnd::kId);
  ASSERT_TRUE(AwayFromTheCorner(window));
  FrameWithPicturesLoaded();
  ClickIn(*window, 40, 368);
  const std::optional<MsgHeader> taken = LastSent(1715);
  ASSERT_TRUE(taken.has_value());
  EXPECT_EQ(taken->at6, 0);
}

class NumberGameOnStage : public PigOnStage {
 protected:
  // Uses EXPECT because the fatal ASSERT macros work only in functions returning void. The game
  // may therefore come back null, and the callers check for that themselves.
  CPigPlayWnd* OpenGame() {
    auto* game = OpenBy<CPigPlayWnd>(CPigPlayWnd::kId);
    EXPECT_TRUE(AwayFromTheCorner(game));
    return game;
  }
  void CloseGame() {
    root_->Msg(CPigPlayWnd::kId, 0, 0);
    Frame();
  }
  // Request 836 serves several actions, told apart by at6; only 4 is a bet, with the number in
  // at8. The list follows the order of sending and starts over when a test clears sent_.
  std::vector<int> Bets() const {
    std::vector<int> numbers;
    for (const Sent& sent : SentOf(836))
      if (sent.header.at6 == 4) numbers.push_back(sent.header.at8);
    return numbers;
  }
};

TEST_F(NumberGameOnStage, ATurnRunsStopsAndAsks) {
  auto* game = OpenGame();
  ASSERT_NE(game, nullptr);
  ClickIn(*game, 30, 380);
  EXPECT_EQ(game->GetChosen(), 1);
  // The question is only queued in this fixture, so its text is taken off the queue and the OK
  // answer is given by hand as kBetConfirmed.
  ASSERT_EQ(TakeQueuedTexts().size(), 1u);
  game->Msg(CPigPlayWnd::kId, CPigPlayWnd::kBetConfirmed, 0);
  EXPECT_EQ(Bets(), std::vector<int>{1});
  Press(game->m_pStart);
  EXPECT_EQ(game->GetState(), CPigPlayWnd::kBetPlaced);  // no answer yet
  g_TreasureBoxMgr.NumberWin() = 1;
  // The result is what lets the start button work: the same press a moment ago left the state at
  // kBetPlaced. With a win on field 1 the target is index 0.
  g_TreasureBoxMgr.NumberResult() = 1;
  Press(game->m_pStart);
  EXPECT_EQ(game->GetState(), CPigPlayWnd::kRunning);
  EXPECT_EQ(game->GetTarget(), 0);
  // The run ends by the clock in two steps, each taken on the first frame after its time: 2001 ms
  // to kStopping, another 1001 ms to kStopped, where the end of the turn is sent and the result
  // box queued.
  now_ += 2001;
  Frame();
  EXPECT_EQ(game->GetState(), CPigPlayWnd::kStopping);
  now_ += 1001;
  Frame();
  EXPECT_EQ(game->GetState(), CPigPlayWnd::kStopped);
  const std::optional<MsgHeader> done = LastSent(836);
  ASSERT_TRUE(done.has_value());
  EXPECT_EQ(done->at6, 5);
  tagMsgBoxInfo box;
  ASSERT_TRUE(g_MsgBoxMgr.PopMsg(box));
  EXPECT_EQ(box.strText, CPigPlayWnd::ResultText(true, false, false));
  EXPECT_EQ(box.nOkCmd, 1621);
  EXPECT_EQ(box.nCancelCmd, CPigPlayWnd::kId);
  EXPECT_EQ(box.nCancelValue, CPigPlayWnd::kClose);
  EXPECT_EQ(box.dwTimeout, 30000u);
  EXPECT_NE(box.dwFlags & kMsgBoxTimed, 0u);
}

TEST_F(NumberGameOnStage, ANewTurnBetsOnceUntilTheAnswer) {
  auto* game = OpenGame();
  ASSERT_NE(game, nullptr);
  ClickIn(*game, 130, 380);
  game->Msg(CPigPlayWnd::kId, CPigPlayWnd::kBetConfirmed, 0);
  game->Msg(CPigPlayWnd::kId, CPigPlayWnd::kNewTurn, 0);
  EXPECT_TRUE(game->IsAutoStart());
  // Drops the first turn's bet from the record, so the one bet found after four presses belongs to
  // the new turn.
  sent_.clear();
  for (int i = 0; i < 4; ++i) Press(game->m_pStart);
  EXPECT_EQ(Bets(), std::vector<int>{5});
  // No press follows the answer: the automatic start runs the turn on the next frame and then
  // switches itself off.
  g_TreasureBoxMgr.NumberResult() = 1;
  Frame();
  EXPECT_EQ(game->GetState(), CPigPlayWnd::kRunning);
  EXPECT_FALSE(game->IsAutoStart());
}

TEST_F(NumberGameOnStage, ARefusedBetGoesBackToChoosing) {
  auto* game = OpenGame();
  ASSERT_NE(game, nullptr);
  ClickIn(*game, 130, 380);
  game->Msg(CPigPlayWnd::kId, CPigPlayWnd::kBetConfirmed, 0);
  EXPECT_EQ(game->GetState(), CPigPlayWnd::kBetPlaced);
  // A refusal gives the choice back, so the player can move from field 5 to field 4 and bet again.
  // Both bets were sent, and both stay in the list.
  game->Msg(CPigPlayWnd::kId, CPigPlayWnd::kRefused, 0);
  EXPECT_EQ(game->GetState(), CPigPlayWnd::kChoose);
  TakeQueuedTexts();
  ClickIn(*game, 100, 380);
  EXPECT_EQ(game->GetChosen(), 4);
  game->Msg(CPigPlayWnd::kId, CPigPlayWnd::kBetConfirmed, 0);
  EXPECT_EQ(Bets(), (std::vector<int>{5, 4}));
}

TEST_F(NumberGameOnStage, TirednessIsToldOnceAndOnlyWhenItIsNews) {
  const struct {
    bool tiredAtOpen;
    bool tiredNow;
    const char* text;
  } cases[] = {
      {false, false, "您猜错了，但小猪玩得很开心，还获得了成长度。您是否还继续游戏？"},
      {false, true,
       "您猜错了，但小猪玩得很开心，还获得了成长度。小猪今天已经玩得很累了，之后再进行玩耍它将不会获得成长度！您是否还继续游戏？"},
      {true, true, "您猜错了，但小猪玩得很开心。您是否还继续游戏？"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    g_TreasureBoxMgr = CTreasureBoxMgr();
    // Has to be set before the window opens, because the text depends on whether the pig was
    // already tired at that time. Setting it again after opening makes the change happen during
    // the game: only false to true adds the warning, and a pig tired from the start just loses the
    // words about growth.
    g_TreasureBoxMgr.NumberTired() = c.tiredAtOpen ? 1 : 0;
    auto* game = OpenGame();
    ASSERT_NE(game, nullptr);
    g_TreasureBoxMgr.NumberTired() = c.tiredNow ? 1 : 0;
    ClickIn(*game, 30, 380);
    game->Msg(CPigPlayWnd::kId, CPigPlayWnd::kBetConfirmed, 0);
    g_TreasureBoxMgr.NumberResult() = 1;
    // Takes away the bet question, so that the result text is the only one left to compare.
    TakeQueuedTexts();
    Press(game->m_pStart);
    now_ += 2001;
    Frame();
    now_ += 1001;
    Frame();
    EXPECT_EQ(TakeQueuedTexts(), std::vector<std::string>{c.text});
    // The next row needs a window of its own, opened under its own tiredness.
    CloseGame();
    ASSERT_EQ(Find<CPigPlayWnd>(), nullptr);
  }
}


// The repair window's buttons by pointer: the buy button buys repair liquid, the check button
// switches the automatic repair, the close box closes it.
TEST_F(PigOnStage, TheRepairWindowBuysLiquidSwitchesAndCloses) {
  auto* repair = OpenBy<CPigRepairWnd>(CPigRepairWnd::kId);
  ASSERT_TRUE(AwayFromTheCorner(repair));
  FrameWithPicturesLoaded();
  for (const auto& [button, asked] : {std::pair{repair->m_pBuy, 5}, std::pair{repair->m_pAuto, 4}}) {
    // Counts from the number sent before the press, so each button must add exactly one request,
    // whatever the earlier ones sent.
    const std::size_t before = SentOf(1715).size();
    Press(button);
    ASSERT_EQ(SentOf(1715).size(), before + 1) << "request " << asked;
    EXPECT_EQ(LastSent(1715)->at6, asked);
  }
  Press(repair->m_pCloseBtn);
  EXPECT_EQ(Find<CPigRepairWnd>(), nullptr);
}

// The games' questions open as the player sees them, to be answered by pointer.
class PigGamesOnStage : public PigOnStage {
 protected:
  // Makes message boxes open as real windows instead of waiting in the queue. Setting it in the
  // constructor puts it in place before SetUp runs.
  PigGamesOnStage() { openBoxes_ = true; }
  // The open question's text, answered by its OK or Cancel button.
  void Answer(const char* text, bool ok) {
    // A failed ASSERT leaves only this method, not the test, so callers wrap the call in
    // ASSERT_NO_FATAL_FAILURE to stop there too.
    CCtrlMsgBoxS* box = g_MsgBoxMgr.GetTopMsgBox();
    ASSERT_NE(box, nullptr) << "a question is open";
    EXPECT_EQ(box->GetRequest().strText, text);
    Press(ok ? box->m_pOkButton : box->m_pCancelButton);
    Frame();
  }
  // The number game opened and a bet placed on its first number, by pointer; null when either
  // failed.
  CPigPlayWnd* OpenAndBet() {
    auto* number = OpenBy<CPigPlayWnd>(CPigPlayWnd::kId);
    EXPECT_NE(number, nullptr);
    if (number == nullptr) return nullptr;
    ClickIn(*number, 30, 380);
    CCtrlMsgBoxS* bet = g_MsgBoxMgr.GetTopMsgBox();
    EXPECT_NE(bet, nullptr) << "the number asks for the bet";
    if (bet != nullptr) Press(bet->m_pOkButton);
    EXPECT_EQ(number->GetState(), CPigPlayWnd::kBetPlaced);
    return number->GetState() == CPigPlayWnd::kBetPlaced ? number : nullptr;
  }
};

// The exit of each game closes it at once before a turn; in the middle of a turn it asks first,
// and only the question's OK closes the game.
TEST_F(PigGamesOnStage, EachGamesExitClosesAtOnceOrAsksInTheMiddleOfATurn) {
  constexpr char kQuestion[] = "您确定要关闭本窗口吗？";
  const auto exitBefore = [this](auto* game) {
    // A failure here returns from the lambda alone. The test goes on to the Find check that
    // follows each call.
    ASSERT_NE(game, nullptr);
    ClickOn(game->m_pExit);
    Frame();
  };
  auto* number = OpenBy<CPigPlayWnd>(CPigPlayWnd::kId);
  exitBefore(number);
  EXPECT_EQ(Find<CPigPlayWnd>(), nullptr) << "the number game closes before a bet";
  auto* sides = OpenBy<CPigPlayLRWnd>(CPigPlayLRWnd::kId);
  exitBefore(sides);
  EXPECT_EQ(Find<CPigPlayLRWnd>(), nullptr) << "the left/right game closes before a turn";

  const auto exitMidTurn = [this, kQuestion](auto* game) {
    using Game = std::remove_pointer_t<decltype(game)>;
    Press(game->m_pExit);
    ASSERT_NO_FATAL_FAILURE(Answer(kQuestion, false));
    // Compares with the old pointer, so it must be the very same window that survived, not a new
    // one of its kind.
    EXPECT_EQ(Find<Game>(), game) << "Cancel keeps the game";
    Press(game->m_pExit);
    ASSERT_NO_FATAL_FAILURE(Answer(kQuestion, true));
    EXPECT_EQ(Find<Game>(), nullptr) << "OK closes the game";
  };
  // The first number game is gone and its pointer with it, so a new one is opened, this time with
  // a bet placed.
  number = OpenAndBet();
  ASSERT_NE(number, nullptr);
  {
    SCOPED_TRACE("number game");
    exitMidTurn(number);
  }
  sides = OpenBy<CPigPlayLRWnd>(CPigPlayLRWnd::kId);
  ASSERT_NE(sides, nullptr);
  // Pressing start is enough to be in a turn; no answer from the server is set here, and the exit
  // asks all the same.
  Press(sides->m_pStart);
  SCOPED_TRACE("left/right game");
  exitMidTurn(sides);
}

// The server's question whose OK answer is 4020 opens the number game as the answer goes to the
// server; its Cancel answer only goes to the server.
TEST_F(PigGamesOnStage, TheServersGameQuestionOpensTheNumberGameOnItsOk) {
  constexpr WORD kServerBox = 2810;
  constexpr WORD kBoxReply = 2014;
  constexpr int kGameAnswer = 4020;
  constexpr int kNoGameAnswer = 4021;
  // Cancel goes first because the OK round leaves the number game open. In the other order, the
  // Cancel round would find that window and fail.
  for (const bool ok : {false, true}) {
    SCOPED_TRACE(ok ? "OK" : "Cancel");
    sent_.clear();
    Handle(kServerBox, "要玩猜数字游戏吗？", kGameAnswer, kNoGameAnswer);
    Frame();
    CCtrlMsgBoxS* box = g_MsgBoxMgr.GetTopMsgBox();
    ASSERT_NE(box, nullptr) << "the question is open";
    ASSERT_NE(box->m_pCancelButton, nullptr);
    Press(ok ? box->m_pOkButton : box->m_pCancelButton);
    const std::vector<Sent> replies = SentOf(kBoxReply);
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_EQ(replies[0].header.value, ok ? kGameAnswer : kNoGameAnswer);
    EXPECT_EQ(Find<CPigPlayWnd>() != nullptr, ok);
    EXPECT_EQ(g_MsgBoxMgr.GetTopMsgBox(), nullptr) << "the question closed";
  }
}

// Both games open centred, one exactly over the other, so their exits share a point: a click
// there reaches the game drawn on top. The left/right game over a number game in the middle of
// a turn closes at once (it is idle) and leaves the number game, whose exit then asks; the
// number game on top asks at once. The number game takes the keyboard, and with it the top,
// during its first 600 ms, so a left/right game opened in that time ends up below it.
TEST_F(PigGamesOnStage, WithBothGamesOpenTheExitReachesTheGameOnTop) {
  constexpr char kQuestion[] = "您确定要关闭本窗口吗？";
  struct Case {
    const char* when;
    bool sidesFirst;
    int framesBeforeSides;  // after the bet, 40 ms each
    bool sidesOnTop;
  };
  // Twenty frames of 40 ms make 800 ms, past the 600 ms in which the number game takes the top;
  // with 0 frames the left/right game opens inside that time.
  for (const Case& c : {Case{"opened before the number game", true, 0, false},
                        Case{"opened during the number game's first 600 ms", false, 0, false},
                        Case{"opened after them", false, 20, true}}) {
    SCOPED_TRACE(c.when);
    if (c.sidesFirst) OpenBy<CPigPlayLRWnd>(CPigPlayLRWnd::kId);
    CPigPlayWnd* number = OpenAndBet();
    ASSERT_NE(number, nullptr);
    for (int i = 0; i < c.framesBeforeSides; ++i) Frame();
    if (!c.sidesFirst) OpenBy<CPigPlayLRWnd>(CPigPlayLRWnd::kId);
    // Gives the number game time to finish taking the top in the rows where it does, so the order
    // is settled before the click.
    for (int i = 0; i < 20; ++i) Frame();
    auto* sides = Find<CPigPlayLRWnd>();
    ASSERT_NE(sides, nullptr);
    ASSERT_EQ(sides->m_pExit->m_nScreenX, number->m_pExit->m_nScreenX);
    ASSERT_EQ(sides->m_pExit->m_nScreenY, number->m_pExit->m_nScreenY);

    // Names the number game's button, but the click goes to the shared point, so the game on top
    // receives it. When that is the left/right game, a second press is needed to reach the number
    // game.
    Press(number->m_pExit);
    if (c.sidesOnTop) {
      EXPECT_EQ(g_MsgBoxMgr.GetTopMsgBox(), nullptr) << "the idle left/right game asks nothing";
      EXPECT_EQ(Find<CPigPlayLRWnd>(), nullptr) << "the left/right game on top closes";
      ASSERT_EQ(Find<CPigPlayWnd>(), number);
      Press(number->m_pExit);
    } else {
      EXPECT_EQ(Find<CPigPlayLRWnd>(), sides) << "the left/right game below keeps open";
    }
    ASSERT_NO_FATAL_FAILURE(Answer(kQuestion, true));
    EXPECT_EQ(Find<CPigPlayWnd>(), nullptr) << "OK closes the number game";
    // In the first two rows the left/right game is still open underneath. It is idle and closes
    // without asking, which leaves the stage empty for the next row.
    if (Find<CPigPlayLRWnd>() != nullptr) Press(Find<CPigPlayLRWnd>()->m_pExit);
    ASSERT_EQ(Find<CPigPlayLRWnd>(), nullptr);
  }
}

}  // namespace
}  // namespace itemstest
