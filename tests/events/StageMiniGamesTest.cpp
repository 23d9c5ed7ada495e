// The mini-game windows played by pointer on the game stage, each opened by the root command or
// the server message that opens it in the program and left where it opens: the digits of the
// guessing game, the lucky wheel's fields and stakes, the card board's tips, the quiz's aid
// items and the altar's bags answer the pointer wherever their window stands.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "MiniGameArt.h"
#include "events/AltarRewardWnds.h"
#include "events/EXPBallBoxWnd.h"
#include "events/GuessDigitWnd.h"
#include "events/PuppetWnds.h"
#include "events/TreasureBoxMgr.h"
#include "events/TreasureBoxWnd.h"
#include "events/VolcanoIslandMgr.h"
#include "events/WanrenDatiWnd.h"
#include "items/CtrlTip.h"
#include "net/ItemFamily.h"
#include "support/BagGood.h"
#include "support/GameStageRig.h"
#include "support/LegendCard.h"
#include "support/QueuedBoxes.h"
#include "ui/ButtonS.h"
#include "world/SelfHelper.h"

namespace {

constexpr WORD kBoxRequest = 836;
constexpr WORD kBoxReply = 837;
constexpr WORD kQuiz = 401;
constexpr WORD kRebirthDrug = 840;

// One field-stream entry {length, tag, extra, payload}.
std::string Entry(int tag, const std::string& payload) {
  std::string entry{static_cast<char>(payload.size()), static_cast<char>(tag), '\0'};
  return entry + payload;
}

std::string Words(std::initializer_list<DWORD> words) {
  std::string bytes;
  for (DWORD word : words) bytes.append(reinterpret_cast<const char*>(&word), sizeof word);
  return bytes;
}

class MiniGamesOnStage : public stagetest::GameStageRig {
 protected:
  void SetUp() override {
    GameStageRig::SetUp();
    g_pGameData->SetCharName("Hero");
    g_TreasureBoxMgr = CTreasureBoxMgr();
    g_VolcanoIslandMgr = CVolcanoIslandMgr{};
  }
  void TearDown() override {
    root_->DestroyChildren();
    GameStageRig::TearDown();
    g_TreasureBoxMgr = CTreasureBoxMgr();
    g_VolcanoIslandMgr = CVolcanoIslandMgr{};
  }
  // The tip control a mini-game window keeps among its children: its text while it shows.
  static std::string ShownTip(const CControlContainer& window) {
    for (const CControl* child = window.m_pFirstChild; child != nullptr; child = child->m_pNext) {
      const auto* tip = dynamic_cast<const CCtrlTip*>(child);
      if (tip == nullptr || tip->m_bShow == 0) continue;
      if (!tip->IsMultiLine()) return tip->GetText() != nullptr ? tip->GetText() : "";
      std::string text;
      for (int i = 0; i < tip->GetLineCount(); ++i) text += tip->GetLine(i).text + "\n";
      return text;
    }
    return {};
  }
  std::vector<const Sent*> SentWith(WORD id) const {
    std::vector<const Sent*> found;
    for (const Sent& sent : sent_)
      if (sent.header.id == id) found.push_back(&sent);
    return found;
  }
  static bool Queued(int id, WPARAM first) { return g_pSelfData->m_helper.CountFrameMsg(id, first, 0) > 0; }
  // The pointer on the middle of a window's button of the type, straight from where it was.
  void PointOnButton(const CControlContainer& window, int type) {
    for (const CControl* child = window.m_pFirstChild; child != nullptr; child = child->m_pNext) {
      const auto* button = dynamic_cast<const CCtrlButtonS*>(child);
      if (button == nullptr || button->m_nButtonType != type || button->m_bShow == 0) continue;
      ASSERT_GT(button->m_nWidth, 0);
      ASSERT_GT(button->m_nHeight, 0);
      PointAt(button->m_nScreenX + button->m_nWidth / 2, button->m_nScreenY + button->m_nHeight / 2);
      return;
    }
    ADD_FAILURE() << "no button " << type << " shown";
  }
  // The treasure-box operations sent: {operation, first value, second value}.
  std::vector<std::vector<DWORD>> BoxOps() const {
    std::vector<std::vector<DWORD>> ops;
    for (const Sent* sent : SentWith(kBoxRequest)) {
      DWORD values[2] = {};
      std::memcpy(values, sent->body.data(), std::min(sent->body.size(), sizeof values));
      ops.push_back({sent->header.at6, values[0], values[1]});
    }
    return ops;
  }
};

TEST_F(MiniGamesOnStage, TheGuessingGameHoversAndChoosesTheDigitUnderThePointer) {
  root_->Msg(CGuessDigitWnd::kId, 2, 0);  // as the card's use opens it
  CGuessDigitWnd* window = Opened<CGuessDigitWnd>();
  ASSERT_NE(window, nullptr);
  // Digit n stands in (11 + 27n, 371) to (32 + 27n, 397).
  PointIn(*window, 11 + 27 * 3 + 10, 384);
  EXPECT_EQ(window->GetHover(), 3);
  ClickIn(*window, 11 + 27 * 5 + 10, 384);
  EXPECT_EQ(window->GetChosen(), 5);
  ClickIn(*window, 11 + 27 * 5 + 10, 360);  // above the digits: the choice stays
  EXPECT_EQ(window->GetChosen(), 5);
}

// ---- The guessing game, a digit chosen by pointer ----

class GuessingOnStage : public MiniGamesOnStage {
 protected:
  // The window opened as the treasure card's use opens it, and a digit clicked (none for -1).
  CGuessDigitWnd* OpenGuess(int number) {
    root_->Msg(CGuessDigitWnd::kId, 1, 0);
    CGuessDigitWnd* window = Opened<CGuessDigitWnd>();
    if (window != nullptr && number >= 0) ClickIn(*window, 11 + 27 * number + 10, 384);
    return window;
  }
  void Close() {
    root_->Msg(CGuessDigitWnd::kId, 0, 0);
    Frame();
  }
  std::size_t UsesSent() const { return SentWith(CItemFamily::kUseItemId).size(); }
};

TEST_F(GuessingOnStage, VerdictOneIsRightAnyOtherNeverIs) {
  for (int chosen = 0; chosen < 8; ++chosen) {
    CGuessDigitWnd* window = OpenGuess(chosen);
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(window->GetChosen(), chosen);
    window->SetPigNumber(1);
    EXPECT_EQ(window->GetPigNumber(), chosen);
    for (int draw = 0; draw < 50; ++draw) {
      window->Msg(CGuessDigitWnd::kId, CGuessDigitWnd::kVerdict, 0);
      EXPECT_NE(window->GetPigNumber(), chosen);
      EXPECT_GE(window->GetPigNumber(), 0);
      EXPECT_LT(window->GetPigNumber(), 8);
    }
    Close();
  }
}

TEST_F(GuessingOnStage, CardIsUsedAndTheOutcomeShowsAfterFiveSeconds) {
  CGuessDigitWnd* window = OpenGuess(-1);
  ASSERT_NE(window, nullptr);
  window->StartGuess();
  EXPECT_EQ(TakeQueuedTexts(), (std::vector<std::string>{"请您先选择一个数字！"}));
  ClickIn(*window, 11 + 27 * 3 + 10, 384);
  window->StartGuess();
  EXPECT_EQ(TakeQueuedTexts(), (std::vector<std::string>{"您包裹中没有夺宝卡！"}));
  EXPECT_EQ(UsesSent(), 0u);

  PutInBag(6, 321, 268, 7 << 8 | 19);
  window->StartGuess();
  ASSERT_EQ(UsesSent(), 1u);
  EXPECT_EQ(window->GetState(), CGuessDigitWnd::kGuessing);
  window->StartGuess();
  EXPECT_EQ(TakeQueuedTexts(), (std::vector<std::string>{"游戏进行中，请稍候再开始！"}));

  // Closing during a guess asks first.
  window->AskClose();
  EXPECT_EQ(TakeQueuedTexts().size(), 1u);
  EXPECT_FALSE(Queued(CGuessDigitWnd::kId, 0));

  // The window draws by itself below: a frame of the root would run the close asked for.
  window->Msg(CGuessDigitWnd::kId, CGuessDigitWnd::kVerdict, 1);
  now_ += 5001;
  window->Draw();
  EXPECT_EQ(window->GetState(), CGuessDigitWnd::kOutcome);
  EXPECT_EQ(window->GetPigPicture(), 10896);
  EXPECT_EQ(TakeQueuedTexts(), (std::vector<std::string>{"恭喜您，猜对了！"}));
  window->AskClose();  // the outcome shows: no question
  EXPECT_TRUE(TakeQueuedTexts().empty());
  EXPECT_TRUE(Queued(CGuessDigitWnd::kId, 0));
  now_ += 3001;
  window->Draw();
  EXPECT_EQ(window->GetState(), CGuessDigitWnd::kChoosing);
  EXPECT_EQ(window->GetPigNumber(), -1);
}

TEST_F(GuessingOnStage, WithoutVerdictThePigLooksWrongAndNothingIsSaid) {
  PutInBag(0, 321, 268, 7 << 8 | 19);
  CGuessDigitWnd* window = OpenGuess(2);
  ASSERT_NE(window, nullptr);
  window->StartGuess();
  now_ += 5001;
  Frame();
  EXPECT_EQ(window->GetPigPicture(), 10946);
  EXPECT_TRUE(TakeQueuedTexts().empty());
}

TEST_F(MiniGamesOnStage, TheLuckyWheelTipsItsFieldsAndTakesTheStakeClicked) {
  root_->Msg(CEXPBallBoxWnd::kId, 1, 0);  // as the card-use choice opens it
  CEXPBallBoxWnd* wheel = Opened<CEXPBallBoxWnd>();
  ASSERT_NE(wheel, nullptr);
  PointIn(*wheel, 143 + 16, 35 + 16);  // field 2
  EXPECT_EQ(ShownTip(*wheel), "获得50倍经验球");
  PointIn(*wheel, 25 + 16, 245 + 16);  // field 12, an empty one
  EXPECT_EQ(ShownTip(*wheel), "没有经验球");
  PointIn(*wheel, 160, 200);  // the middle: no field
  EXPECT_EQ(ShownTip(*wheel), "");
  // Leaving the wheel for the world takes the tip and the stake's hover frame with it.
  PointIn(*wheel, 143 + 16, 35 + 16);
  PointIn(*wheel, 64 + 20, 337 + 15);
  ASSERT_EQ(wheel->GetHoverStake(), 1);
  PointIn(*wheel, 143 + 16, 35 + 16);
  PointIn(*wheel, wheel->m_nWidth + 30, 50);
  EXPECT_EQ(ShownTip(*wheel), "");
  PointIn(*wheel, 64 + 20, 337 + 15);
  PointIn(*wheel, wheel->m_nWidth + 30, 50);
  EXPECT_EQ(wheel->GetHoverStake(), -1);
  // Straight from a field or a stake onto the start button: the same.
  PointIn(*wheel, 112 + 20, 337 + 15);
  ASSERT_EQ(wheel->GetHoverStake(), 2);
  PointOnButton(*wheel, 707);
  EXPECT_EQ(wheel->GetHoverStake(), -1);
  PointIn(*wheel, 143 + 16, 245 + 16);
  ASSERT_NE(ShownTip(*wheel), "");
  PointOnButton(*wheel, 707);
  EXPECT_EQ(ShownTip(*wheel), "");
  ClickIn(*wheel, 205 + 20, 337 + 15);  // the stake of 8
  EXPECT_EQ(wheel->GetStake(), 8);
  ClickIn(*wheel, 20, 300);  // beside the stakes: the stake stays
  EXPECT_EQ(wheel->GetStake(), 8);
  // Each stake the player can click shows a plate of its own on the panel; the stake chosen
  // is framed in red.
  Preload({7775});
  Frame();
  const DWORD panel = Pixel(wheel->m_nScreenX + 10, wheel->m_nScreenY + 352);
  for (const int x : {21, 64, 112, 157, 249}) {
    SCOPED_TRACE(x);
    EXPECT_NE(Pixel(wheel->m_nScreenX + x + 3, wheel->m_nScreenY + 337 + 3), panel);
  }
  EXPECT_EQ(Pixel(wheel->m_nScreenX + 205 + 20, wheel->m_nScreenY + 337), 0xFFFF0000u);
}

// ---- The lucky wheel, a stake chosen by pointer ----

class WheelOnStage : public MiniGamesOnStage {
 protected:
  // The wheel opened as the card-use choice opens it, and a stake's button clicked.
  CEXPBallBoxWnd* OpenWheel(int stake) {
    root_->Msg(CEXPBallBoxWnd::kId, 1, 0);
    CEXPBallBoxWnd* wheel = Opened<CEXPBallBoxWnd>();
    static constexpr POINT kButtons[] = {{21, 337}, {64, 337}, {112, 337}, {157, 337}, {205, 337}, {249, 337}};
    static constexpr int kAmounts[] = {1, 2, 3, 5, 8, 10};
    const auto index = static_cast<std::size_t>(std::find(std::begin(kAmounts), std::end(kAmounts), stake) - kAmounts);
    if (wheel != nullptr) ClickIn(*wheel, kButtons[index].x + 5, kButtons[index].y + 5);
    EXPECT_EQ(wheel != nullptr ? wheel->GetStake() : 0, stake);
    return wheel;
  }
  static void Start(CEXPBallBoxWnd* wheel) { wheel->Msg(kNtClicked, 0, CtrlParam(wheel->GetStartButton())); }
  static void Reply(WORD subCode, const std::string& body) { Handle(kBoxReply, body, 0, subCode); }
  // The wheel drawn by itself every 40 ms until the test holds (a frame of the root would run
  // the close a refusal asks for).
  bool RunUntil(CEXPBallBoxWnd* wheel, const std::function<bool()>& done) {
    for (int spent = 0; spent <= 30000; spent += 40) {
      if (done()) return true;
      now_ += 40;
      wheel->Draw();
    }
    return done();
  }
  int CountOps(DWORD op) const {
    const auto ops = BoxOps();
    return static_cast<int>(std::count_if(ops.begin(), ops.end(), [op](const auto& o) { return o[0] == op; }));
  }
};

TEST_F(WheelOnStage, PrizeKeyFiftyStopsOnFieldTwoAndReportsAtEveryFrameOfTheResult) {
  CEXPBallBoxWnd* wheel = OpenWheel(8);
  ASSERT_NE(wheel, nullptr);
  Start(wheel);
  ASSERT_EQ(BoxOps(), (std::vector<std::vector<DWORD>>{{50, 8, 0}}));
  Reply(50, Entry(50, Words({1, 50})));
  ASSERT_TRUE(RunUntil(wheel, [&] { return wheel->GetState() == CEXPBallBoxWnd::kResult; }));
  EXPECT_EQ(wheel->GetTarget(), 2);
  EXPECT_EQ(CEXPBallBoxWnd::Light().GetLight(), 2);
  EXPECT_EQ(CountOps(51), 1) << "the frame the light arrived";
  int resultFrames = 1;
  ASSERT_TRUE(RunUntil(wheel, [&] {
    if (wheel->GetState() != CEXPBallBoxWnd::kResult) return true;
    ++resultFrames;
    return false;
  }));
  EXPECT_EQ(CountOps(51), resultFrames) << "one report a frame while the result shows";
  EXPECT_GT(resultFrames, 2);
  EXPECT_EQ(wheel->GetState(), CEXPBallBoxWnd::kIdle);
  EXPECT_NE(wheel->GetStartButton()->m_bShow, 0);
}

// The result as the player sees it, the spin started by the start button: a prize field turns
// the wheel's ground to the prize ground while the result shows; an empty field keeps the ground.
TEST_F(WheelOnStage, APrizeTurnsTheGroundToThePrizeGroundWhileTheResultShows) {
  for (const auto& [key, prize] : {std::pair{50u, true}, std::pair{0u, false}}) {
    SCOPED_TRACE(key);
    CEXPBallBoxWnd* wheel = OpenWheel(8);
    ASSERT_NE(wheel, nullptr);
    Preload({7775, 7776});
    FrameWithPicturesLoaded();
    const auto ground = [&] { return Pixel(wheel->m_nScreenX + 10, wheel->m_nScreenY + 352); };
    const DWORD idle = ground();
    ASSERT_EQ(idle, rendertest::Expand4444(datakit::kWheelGround));
    ClickOn(wheel->GetStartButton());
    Frame();
    ASSERT_EQ(wheel->GetState(), CEXPBallBoxWnd::kSpinning);
    Reply(50, Entry(50, Words({1, key})));
    ASSERT_TRUE(RunUntil(wheel, [&] { return wheel->GetState() == CEXPBallBoxWnd::kResult; }));
    EXPECT_EQ(CEXPBallBoxWnd::FieldKey(wheel->GetTarget()) != 0, prize);
    Frame();
    ASSERT_EQ(wheel->GetState(), CEXPBallBoxWnd::kResult);
    EXPECT_EQ(ground(), rendertest::Expand4444(prize ? datakit::kWheelPrizeGround : datakit::kWheelGround));
    ASSERT_TRUE(RunUntil(wheel, [&] { return wheel->GetState() == CEXPBallBoxWnd::kIdle; }));
    Frame();
    EXPECT_EQ(ground(), idle) << "back to the wheel's own ground";
    root_->Msg(CEXPBallBoxWnd::kId, 0, 0);
    Frame();
  }
}

TEST_F(WheelOnStage, AnUnansweredSpinStopsTheLightAndKeepsTheStartButtonHidden) {
  CEXPBallBoxWnd* wheel = OpenWheel(1);
  ASSERT_NE(wheel, nullptr);
  Start(wheel);
  now_ += 19990;
  wheel->Draw();
  EXPECT_EQ(wheel->GetState(), CEXPBallBoxWnd::kSpinning);
  const int light = CEXPBallBoxWnd::Light().GetLight();
  for (int frame = 0; frame < 3; ++frame) {
    now_ += 40;
    wheel->Draw();
  }
  EXPECT_EQ(wheel->GetState(), CEXPBallBoxWnd::kSpinning) << "until the wheel is closed";
  EXPECT_EQ(CEXPBallBoxWnd::Light().GetLight(), light) << "the light has stopped";
  EXPECT_EQ(wheel->GetStartButton()->m_bShow, 0);
  EXPECT_EQ(wheel->GetStartButton()->m_bEnable, 0);
}

TEST_F(WheelOnStage, RefusalsCloseTheWheel) {
  const std::pair<DWORD, const char*> cases[] = {
      {3, "您今天玩幸运大转盘的数量已经到达100次，先休息一下，明天再玩吧!"},
      {4, "包裹已满!请先整理包裹!"},
      {5, "您投入的经验球数量不足!"},
      {9, "开启失败"},
  };
  for (const auto& [code, text] : cases) {
    SCOPED_TRACE(code);
    CEXPBallBoxWnd* wheel = OpenWheel(2);
    ASSERT_NE(wheel, nullptr);
    Start(wheel);
    Reply(50, Entry(50, Words({code, 0})));
    now_ += 10;
    wheel->Draw();
    EXPECT_EQ(TakeQueuedTexts(), (std::vector<std::string>{text}));
    EXPECT_TRUE(Queued(CEXPBallBoxWnd::kId, 0));
    Frame();
    EXPECT_EQ(Find<CEXPBallBoxWnd>(), nullptr);
  }
}

TEST_F(WheelOnStage, DrawsHeadless) {
  CEXPBallBoxWnd* wheel = OpenWheel(5);
  ASSERT_NE(wheel, nullptr);
  Start(wheel);
  Reply(50, Entry(50, Words({1, 20})));
  RunUntil(wheel, [&] { return wheel->GetState() == CEXPBallBoxWnd::kResult; });
  Frame();
  SaveScreen("lucky-wheel");
}

TEST_F(MiniGamesOnStage, TheCardBoardTipsTheAccountAndThePrizeUnderThePointer) {
  HoldLegendCardAndKey();
  root_->Msg(CTreasureBoxWnd::kId, 1, 0);  // as the card-use choice opens it
  CTreasureBoxWnd* window = Opened<CTreasureBoxWnd>();
  ASSERT_NE(window, nullptr);
  ASSERT_EQ(window->GetState(), CTreasureBoxWnd::kReady);
  EXPECT_EQ(BoxOps(), (std::vector<std::vector<DWORD>>{{20, 70, 71}, {23, 0, 0}}));
  std::string board;
  for (DWORD i = 0; i < CTreasureBoxWnd::kPositions; ++i) {
    GoodWire wire{};
    wire.id = 900 + i;
    wire.Looks = 30;
    std::snprintf(wire.name, sizeof wire.name, "prize%u", 900 + i);
    board += Entry(25, std::string(reinterpret_cast<const char*>(&wire), sizeof wire));
  }
  Handle(kBoxReply, board + Entry(30, Words({40, 100})), 0, 1);
  Frame();
  PointIn(*window, 100, 412);  // the account bar
  EXPECT_NE(ShownTip(*window).find("当前积累经验值为40，积累到100"), std::string::npos) << ShownTip(*window);
  PointIn(*window, 25 + 16, 35 + 16);  // ring field 0
  const std::string prize = "prize" + std::to_string(900 + window->GetMapped(0));
  EXPECT_NE(ShownTip(*window).find(prize), std::string::npos) << ShownTip(*window);
  PointIn(*window, 160, 200);
  EXPECT_EQ(ShownTip(*window), "");
  // A tip goes when the pointer leaves the board for the world.
  PointIn(*window, 100, 412);
  ASSERT_NE(ShownTip(*window), "");
  PointIn(*window, window->m_nWidth + 30, 50);
  EXPECT_EQ(ShownTip(*window), "");
  // So does an entry's tip when the pointer goes straight from the entry onto a button.
  PointIn(*window, 25 + 16, 245 + 16);
  ASSERT_NE(ShownTip(*window).find("prize"), std::string::npos) << ShownTip(*window);
  PointOnButton(*window, 762);
  EXPECT_EQ(ShownTip(*window).find("prize"), std::string::npos) << ShownTip(*window);
}

// Yesterday's ranking on the kit's installation: once its rows arrive, the first stands on the
// same surface as the others, with nothing behind it that reads as a chosen row.
TEST_F(MiniGamesOnStage, TheRankingsFirstRowStandsOnTheSameSurfaceAsTheOthers) {
  root_->Msg(CTreasureBoxRecWnd::kId, 1, 0);
  auto* ranking = Opened<CTreasureBoxRecWnd>();
  ASSERT_NE(ranking, nullptr);
  std::string rows;
  for (const char* name : {"Ann", "Bob", "Cid"}) {
    TreasureBoxRankRecord record{};
    std::snprintf(record.name, sizeof record.name, "%s", name);
    record.count = 3;
    record.level = 30;
    record.kind = 1;
    rows += Entry(29, std::string(reinterpret_cast<const char*>(&record), sizeof record));
  }
  Handle(kBoxReply, rows, 0, 22);
  FrameWithPicturesLoaded();
  ASSERT_EQ(g_TreasureBoxRecMgr.GetRecords().size(), 3u);
  // Left of the first text, between the name and the count, and the lowest line of the row.
  for (const auto& [x, y] : {std::pair{27, 95}, std::pair{29, 89}, std::pair{110, 100}, std::pair{150, 103}}) {
    SCOPED_TRACE(testing::Message() << x << ", " << y);
    EXPECT_EQ(Pixel(ranking->m_nScreenX + x, ranking->m_nScreenY + y),
              Pixel(ranking->m_nScreenX + x, ranking->m_nScreenY + y + 26));
  }
}

TEST_F(MiniGamesOnStage, TheQuizUsesTheAidItemDoubleClickedWhileAQuestionIsOpen) {
  Handle(kQuiz, {}, 0, 0, 30, 20);  // the contest is announced: the window opens
  CWanrenDatiWnd* window = Opened<CWanrenDatiWnd>();
  ASSERT_NE(window, nullptr);
  static constexpr char kQuestion[] = "一加一?\0一\0二\0三\0四";
  Handle(kQuiz, std::string(kQuestion, sizeof kQuestion - 1), 0, 1, 3, 15);
  const WORD kinds[5] = {0, 0, 1, 0, 0};
  Handle(kQuiz, std::string(reinterpret_cast<const char*>(kinds), sizeof kinds), 0, 4, 0, 0);
  Frame();
  ASSERT_EQ(window->GetPhase(), CWanrenDatiWnd::kAnswering);
  // The window fills the screen's width, a little below its top: a point near a slot's top
  // edge tells the window's point from the screen's.
  DoubleClickAt(window->m_nScreenX + 132 + 20, window->m_nScreenY + 430 + 4);  // slot 2, the double score
  Frame();
  DoubleClickAt(window->m_nScreenX + 243 + 20, window->m_nScreenY + 430 + 4);  // once per question
  Frame();
  std::vector<std::pair<int, int>> ops;
  for (const Sent* sent : SentWith(kQuiz)) ops.emplace_back(sent->header.at6, sent->header.at8);
  EXPECT_EQ(ops, (std::vector<std::pair<int, int>>{{0, 2}}));
  EXPECT_EQ(window->GetItemInUse(), 2);
}

// The quiz's banner while it waits for the start and its question's back once a question is
// open: the contest's own pictures, not the log-in scene's counted pictures.
TEST_F(MiniGamesOnStage, TheQuizShowsItsBannerAndTheQuestionsBack) {
  Handle(kQuiz, {}, 0, 0, 30, 20);
  CWanrenDatiWnd* window = Opened<CWanrenDatiWnd>();
  ASSERT_NE(window, nullptr);
  FrameWithPicturesLoaded();
  const auto at = [&](int x, int y) { return Pixel(window->m_nScreenX + x, window->m_nScreenY + y); };
  constexpr DWORD kBannerFace = 0xFF335588;
  EXPECT_EQ(at(19 + 20, 67 + 40), kBannerFace) << "the waiting banner at (19, 67)";
  EXPECT_EQ(at(19 + 380, 67 + 180), kBannerFace);
  static constexpr char kQuestion[] = "一加一?\0一\0二\0三\0四";
  Handle(kQuiz, std::string(kQuestion, sizeof kQuestion - 1), 0, 1, 3, 15);
  FrameWithPicturesLoaded();
  EXPECT_EQ(at(40 + 380, 208 + 150), 0xFF223355u) << "the question's back at (40, 208)";
}

// The quiz's count-downs on the kit's installation: the start count-down's big digits stand on
// the starting banner, none below it; the answer count-down's two digits stand close together,
// one number.
TEST_F(MiniGamesOnStage, TheQuizsCountDownsReadAsNumbersWhereTheyStand) {
  Handle(kQuiz, {}, 0, 0, 38, 20);  // 38 seconds to the start
  CWanrenDatiWnd* window = Opened<CWanrenDatiWnd>();
  ASSERT_NE(window, nullptr);
  FrameWithPicturesLoaded();
  const auto at = [&](int x, int y) { return Pixel(window->m_nScreenX + x, window->m_nScreenY + y); };
  const auto lit = [](DWORD c) { return (c >> 16 & 0xFF) > 0xC0 && (c >> 8 & 0xFF) > 0xB0 && (c & 0xFF) < 0x80; };
  constexpr DWORD kBannerFace = 0xFF335588;
  int bottom = 67 + 40;
  while (bottom < window->m_nHeight && at(19 + 20, bottom) == kBannerFace) ++bottom;
  int digitRows = 0;
  for (int y = 227; y < window->m_nHeight; ++y)
    for (int x = 19; x < 419; ++x)
      if (lit(at(x, y))) {
        ++digitRows;
        EXPECT_LT(y, bottom) << "a digit's pixel at " << x << ", " << y << " below the banner";
        if (y >= bottom) return;
        break;
      }
  EXPECT_GT(digitRows, 0) << "the start count-down shows";

  static constexpr char kQuestion[] = "一加一?\0一\0二\0三\0四";
  Handle(kQuiz, std::string(kQuestion, sizeof kQuestion - 1), 0, 1, 3, 17);  // 17 seconds to answer
  FrameWithPicturesLoaded();
  std::vector<int> columns;
  for (int x = 340; x < 420; ++x)
    for (int y = 450; y < 470; ++y)
      if (lit(at(x, y))) {
        columns.push_back(x);
        break;
      }
  ASSERT_FALSE(columns.empty()) << "the answer count-down shows";
  // Two 12-pixel digits written as text span no more than 14 pixels.
  EXPECT_LE(columns.back() - columns.front() + 1, 14) << "\"17\" spans " << columns.front() << "-" << columns.back();
}

TEST_F(MiniGamesOnStage, TheAltarChooserPicksABagAndTheChoiceIsSentThreeSecondsLater) {
  g_VolcanoIslandMgr.m_strChooser = "Ann";
  root_->Msg(CAltarGetRewardWnd::kId, 1, 0);  // as the reward message opens it
  CAltarGetRewardWnd* reward = Opened<CAltarGetRewardWnd>();
  ASSERT_NE(reward, nullptr);
  ClickIn(*reward, 410, 60);  // another member chooses
  EXPECT_EQ(g_VolcanoIslandMgr.m_byChosenBag, 0);
  g_VolcanoIslandMgr.m_strChooser = "Hero";
  g_VolcanoIslandMgr.m_openedBags = {1};
  Frame();
  ClickIn(*reward, 360, 60);  // bag 1, already opened
  EXPECT_EQ(g_VolcanoIslandMgr.m_byChosenBag, 0);
  ClickIn(*reward, 410, 60);  // bag 2
  EXPECT_EQ(g_VolcanoIslandMgr.m_byChosenBag, 2);
  auto* lucky = Find<CUseLuckyWnd>();
  ASSERT_NE(lucky, nullptr);
  EXPECT_EQ(lucky->m_pUse, nullptr);  // no clover in the bag
  EXPECT_FALSE(lucky->GetNote().empty());
  // The clover window opens centred over the reward window, where its buttons take the click.
  EXPECT_TRUE(AwayFromTheCorner(lucky));
  EXPECT_EQ(lucky->m_nScreenX, (800 - lucky->m_nWidth) / 2);
  EXPECT_EQ(reward->m_nScreenX, (800 - reward->m_nWidth) / 2);
  ClickOn(lucky->m_pPlain);
  Frame();
  EXPECT_EQ(Find<CUseLuckyWnd>(), nullptr);
  now_ += 2900;  // a frame moves the clock by 40 ms: 2980 ms after the answer
  Frame();
  EXPECT_TRUE(SentWith(kRebirthDrug).empty());
  Frame();
  const auto sent = SentWith(kRebirthDrug);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0]->header.at6, 2 << 8 | 6);  // operation 6, bag 2
  EXPECT_EQ(sent[0]->header.at8 & 0xFF, 0);    // without a clover
}

// With a clover in the bag the clover window offers its use button: pressed, the bag is opened
// with the clover, three seconds later.
TEST_F(MiniGamesOnStage, WithACloverInTheBagTheUseButtonOpensTheBagWithIt) {
  PutInBag(3, 777, CUseLuckyWnd::kClover);
  g_VolcanoIslandMgr.m_strChooser = "Hero";
  root_->Msg(CAltarGetRewardWnd::kId, 1, 0);
  CAltarGetRewardWnd* reward = Opened<CAltarGetRewardWnd>();
  ASSERT_NE(reward, nullptr);
  ClickIn(*reward, 410, 60);  // bag 2
  auto* lucky = Find<CUseLuckyWnd>();
  ASSERT_NE(lucky, nullptr);
  ASSERT_NE(lucky->m_pUse, nullptr);
  EXPECT_TRUE(lucky->GetNote().empty()) << "no hint to buy one";
  ClickOn(lucky->m_pUse);
  Frame();
  EXPECT_EQ(Find<CUseLuckyWnd>(), nullptr);
  now_ += 3000;
  Frame();
  const auto sent = SentWith(kRebirthDrug);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0]->header.at6, 2 << 8 | 6);  // operation 6, bag 2
  EXPECT_EQ(sent[0]->header.at8 & 0xFF, 1) << "with the clover";
  PutInBag(3, 0, 0);
}

TEST_F(MiniGamesOnStage, TheCartoonTurnsItsHeldPageOnARightClick) {
  root_->Msg(CBUOUIntroduceWnd::kCmd, 0, 36 + 24);  // the introduction's page 24
  Frame();
  auto* cartoon = Find<CBUOUIntroduceWnd>();
  ASSERT_NE(cartoon, nullptr);
  ASSERT_TRUE(cartoon->IsHeld());  // its picture waits for a right click
  RightClickOn(cartoon);
  EXPECT_FALSE(cartoon->IsHeld());
  now_ += 5001;
  Frame();
  EXPECT_EQ(cartoon->GetFrame(), 1);
}

}  // namespace
