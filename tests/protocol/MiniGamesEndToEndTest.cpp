// The mini-games against the scripted game server, on a clock the test moves forward: a
// treasure-grid round with a prize, a bomb and an unanswered click; a hundred-grid dig through
// the roulette to the prize's receipt; a lucky-wheel spin; a guess; a card opening with the EXP
// take-out and a ranking claim; and a quiz question (tools/testserver/scripts/quiz.script).
// The server checks every request's bytes.
#include <algorithm>
#include <cstring>
#include <optional>

#include "events/EXPBallBoxWnd.h"
#include "events/GuessDigitWnd.h"
#include "events/HundredGridMgr.h"
#include "events/HundredGridWnd.h"
#include "events/MiniGameLink.h"
#include "events/TreasureBoxMgr.h"
#include "events/TreasureBoxWnd.h"
#include "events/TreasureGridMgr.h"
#include "events/TreasureGridWnd.h"
#include "events/WanrenDatiWnd.h"
#include "items/CtrlGoodIcon.h"
#include "net/Tlv.h"
#include "platform/Time.h"
#include "support/MiniGameFixture.h"
#include "support/ProtocolFixture.h"
#include "support/ProtocolKitScreen.h"
#include "support/ScriptSteps.h"
#include "ui/ButtonS.h"

using namespace testserver;

namespace {

using minigametest::Entry;
using wirebytes::Bytes;
using scriptsteps::ExpectFrame;
using scriptsteps::SendHdr;

// A good with nothing set but its id, picture and template index. The index is what makes a good a
// bomb in the treasure grid, so ordinary prizes leave it at 0.
std::string TemplateGood(DWORD id, WORD templateIndex = 0) {
  GoodWire wire{};
  wire.id = id;
  wire.Looks = 40;
  wire.Index = templateIndex;
  return Bytes(&wire, sizeof wire);
}

// The eight-byte body of the 836 requests: a first, then b.
std::string Pair(DWORD a, DWORD b) {
  std::string bytes = Bytes(&a, 4);
  return bytes + Bytes(&b, 4);
}

class MiniGamesEndToEnd : public ProtocolTest {
 protected:
  // The 836 requests carry the player's id in their first field, so SetUp gives the character this
  // id.
  static constexpr DWORD kOwnId = 4242;
  void SetUp() override {
    ProtocolTest::SetUp();
    // The windows open with the installed skins, as the program shows them.
    screen_.emplace(*root_);
    InstallMiniGameLink();
    g_pSelfData->m_character.m_record.id = kOwnId;
    std::strcpy(g_pSelfData->m_character.m_record.texts.name, "Hero");
    // Game time is real time plus offset_, so a test can skip a wait at once while network waits
    // still run in real time. The lambda holds this fixture, which is why TearDown must take it
    // out again.
    platform::SetTickSource([this] { return real_.load() + offset_; });
  }
  // The windows go first, while the connection, clock, managers and screen they may use still
  // exist. The managers are globals and are replaced by fresh ones, so no round is carried into
  // the next test. The screen goes last.
  void TearDown() override {
    root_->DestroyChildren();
    if (g_pGameNet != nullptr) g_pGameNet->Close(0);
    platform::SetTickSource(nullptr);
    g_TreasureGridMgr = CTreasureGridMgr();
    g_HundredGridMgr = CHundredGridMgr();
    CHundredGridMgr::SetOpenRequest(false);
    g_TreasureBoxMgr = CTreasureBoxMgr();
    ProtocolTest::TearDown();
    screen_.reset();
  }
  // The game stage's connection: the greeting text first (added to a table script, written in
  // a script file), then the script.
  void Connect(Script script, bool addGreeting = true) {
    // The greeting goes in right after the first step, so a table script must begin with Accept().
    // Connect then waits for that greeting, and every later Received(n) counts it as message 1.
    if (addGreeting) script.insert(script.begin() + 1, ExpectConnect("**acc/Hero/12/20031111/0"));
    ConnectInGame(std::move(script));
    ASSERT_TRUE(Pump([&] { return server_->Received().size() == 1; })) << ServerErrors();
  }
  // The server has n messages, the greeting text counted.
  bool Received(std::size_t n) {
    return Pump([&] { return server_->Received().size() >= n; });
  }
  // Moves the clock on and lets a frame run: a step of `ms` each pass until `done`.
  bool Advance(const std::function<bool()>& done, std::uint64_t ms = 40, int passes = 2000) {
    // The condition is tested before the clock moves, so a state already reached costs no game
    // time, and once more after the last pass. The defaults allow 2000 * 40 ms = 80 seconds of
    // game time.
    for (int i = 0; i < passes; ++i) {
      if (done()) return true;
      offset_ += ms;
      root_->Draw();
      root_->DrawTop();
      Pump([] { return true; }, 5);
    }
    return done();
  }
  template <typename Window>
  Window* Auto(int id) const {
    // Gives null for an id without a slot, for a slot still empty and for a window of another
    // class, so callers can poll it until the window opens.
    CCtrlWindowSAuto** slot = root_->FindAutoWndSlot(id);
    return slot != nullptr ? dynamic_cast<Window*>(*slot) : nullptr;
  }
  // A click by the pointer on the middle of a window's control, where the window opened.
  void Click(const CControl* control) { screen_->Pointer().ClickOn(*control); }

  struct RealClock {
    std::uint64_t load() const {
      timespec now{};
      // The monotonic clock does not jump when the system time is set, so ticks never run
      // backwards.
      clock_gettime(CLOCK_MONOTONIC, &now);
      return static_cast<std::uint64_t>(now.tv_sec) * 1000 + static_cast<std::uint64_t>(now.tv_nsec) / 1000000;
    }
  } real_;
  std::uint64_t offset_ = 0;
  std::optional<ProtocolKitScreen> screen_;
};

TEST_F(MiniGamesEndToEnd, TreasureGridRoundWithPrizeBombRestartAndUnansweredClick) {
  // The answer to the losing click holds eight goods: the bomb first, then ids 30 to 36. The bomb
  // has to end up in cell 0, the one clicked.
  std::string bomb = Entry(1, TemplateGood(99, CTreasureGridMgr::kBombTemplate));
  for (DWORD id = 30; id < 37; ++id) bomb += Entry(1, TemplateGood(id));
  Connect({
      Accept(),
      ExpectFrame(0, 1799, 0, 0, 0),
      ExpectFrame(1, 1799, 0, 0, 0),
      SendHdr(0, 1799, 1, 0, 0, Entry(1, TemplateGood(21))),
      ExpectFrame(1, 1799, 0, 0, 0),
      SendHdr(0, 1799, 0, 0, 0, bomb),
      ExpectFrame(0, 1799, 0, 0, 0),
      ExpectFrame(1, 1799, 0, 0, 0),
      ExpectNone(300),
      ExpectFrame(1, 1799, 0, 0, 0),
      WaitClose(),
  });
  root_->Msg(CTreasureGridWnd::kId, 1, 0);
  auto* grid = Auto<CTreasureGridWnd>(CTreasureGridWnd::kId);
  ASSERT_NE(grid, nullptr);
  ASSERT_TRUE(Received(2)) << ServerErrors();
  Click(grid->GetCellButton(4));
  ASSERT_TRUE(Pump([&] { return g_TreasureGridMgr.GetWon().size() == 1; })) << ServerErrors();
  Click(grid->GetCellButton(0));
  ASSERT_TRUE(Pump([&] { return grid->IsEnded(); })) << ServerErrors();
  EXPECT_EQ(CCtrlGoodIcon::FindPackHead(CTreasureGridMgr::kCellPack)[0].Wire().id, 99u);
  // Three seconds later the next game is asked for and the won prize is kept.
  ASSERT_TRUE(Advance([&] { return !grid->IsEnded(); }, 100)) << ServerErrors();
  // The greeting, the opening request, two clicks and the request for the next game make five.
  ASSERT_TRUE(Received(5)) << ServerErrors();
  EXPECT_EQ(CCtrlGoodIcon::FindPackHead(CTreasureGridMgr::kPrizePack)[0].Wire().id, 21u);
  // A click the server never answers blocks the next for five seconds.
  Click(grid->GetCellButton(2));
  ASSERT_TRUE(Received(6)) << ServerErrors();
  Click(grid->GetCellButton(3));
  // One millisecond past the block. The first click on cell 3 came before this and must not have
  // reached the server.
  offset_ += 5001;
  // Real time has to pass here: the script wants 300 ms of silence, and a click sent sooner would
  // break it.
  Pump([&] { return false; }, 400);
  Click(grid->GetCellButton(3));
  ASSERT_TRUE(Received(7)) << ServerErrors();
  FinishConversation();
}

TEST_F(MiniGamesEndToEnd, HundredGridDigRouletteAndReceipt) {
  CGoodRecord& voucher = CCtrlGoodIcon::FindPackHead(47)[5];
  voucher.SetId(501);
  voucher.SetStdMode(268);
  voucher.SetShape(1558);
  std::string cells;
  // One taken cell: its number 3 in two bytes, low byte first, the owner's name filled to 16 bytes
  // (4 + 12), then the good. The length 2 is given because the text holds a zero byte, which would
  // otherwise end it. The name is the player's own, so the cell must read as kOwn.
  const std::string item = std::string("\x03\0", 2) + "Hero" + std::string(12, '\0') + TemplateGood(7);
  TlvAppend(cells, 1, item.data(), item.size());
  // The dig's answer names cell 12, the one clicked, followed by 17 goods with ids 600 to 616.
  std::string dig("\x0c\0", 2);
  for (DWORD id = 600; id < 617; ++id) {
    const std::string wire = TemplateGood(id);
    TlvAppend(dig, 1, wire.data(), wire.size());
  }
  Connect({
      Accept(),
      ExpectFrame(0, 256, 0, 0, 0),
      SendHdr(0, 256, 2, 0, 0, cells),
      ExpectFrame(0, 256, 1, 12, 0),
      SendHdr(0, 256, 1, 0, 0, dig),
      ExpectFrame(0, 256, 4, 12, 0),
      ExpectFrame(0, 256, 3, 12, 0),
      SendHdr(0, 256, 3, 0, 0),
      WaitClose(),
  });
  g_pGameControl->SEND_OperHundredGrid(0, 0);
  CHundredGridMgr::SetOpenRequest(true);
  ASSERT_TRUE(Pump([&] { return Auto<CHundredGridWnd>(CHundredGridMgr::kBoardId) != nullptr; })) << ServerErrors();
  auto* board = Auto<CHundredGridWnd>(CHundredGridMgr::kBoardId);
  EXPECT_EQ(g_HundredGridMgr.GetGridState(3), CHundredGridMgr::kOwn);
  board->DoClick(12);
  ASSERT_TRUE(Pump([&] { return board->InInterlude(); })) << ServerErrors();
  // The interlude runs on the game clock, so the prize window appears only when frames are drawn
  // and time is moved on; Pump alone would not get there.
  ASSERT_TRUE(Advance([&] { return Auto<CHundredGridSubWnd>(CHundredGridMgr::kPrizeId) != nullptr; })) << ServerErrors();
  auto* prize = Auto<CHundredGridSubWnd>(CHundredGridMgr::kPrizeId);
  prize->DoChange();
  ASSERT_TRUE(Advance([&] { return !prize->IsRunning(); })) << ServerErrors();
  // The fourth message is the roulette's request, after the greeting, the board request and the
  // dig. It must be in before the receipt is asked for, since the script expects them in that
  // order.
  ASSERT_TRUE(Received(4)) << ServerErrors();
  prize->DoReceive();
  ASSERT_TRUE(Pump([&] { return g_HundredGridMgr.GetSubState() == CHundredGridMgr::kNoSub; })) << ServerErrors();
  ASSERT_TRUE(Advance([&] { return Auto<CHundredGridSubWnd>(CHundredGridMgr::kPrizeId) == nullptr; })) << ServerErrors();
  FinishConversation();
}

TEST_F(MiniGamesEndToEnd, LuckyWheelSpinReportsItsResultAtEveryFrameOfIt) {
  Connect({
      Accept(),
      ExpectFrame(kOwnId, 836, 50, 0, 0, Pair(8, 0)),
      SendHdr(0, 837, 50, 0, 0, Entry(50, Pair(1, 50))),
      ExpectFrame(kOwnId, 836, 51, 0, 0, Pair(0, 0)),
      ExpectFrame(kOwnId, 836, 51, 0, 0, Pair(0, 0)),
      WaitClose(),
  });
  root_->Msg(CEXPBallBoxWnd::kId, 1, 0);
  auto* wheel = Auto<CEXPBallBoxWnd>(CEXPBallBoxWnd::kId);
  ASSERT_NE(wheel, nullptr);
  ASSERT_TRUE(wheel->m_nScreenX > 0 && wheel->m_nScreenY > 0);  // where it opens, off the corner
  // The point is relative to the window's corner. It selects the stake of 8, which the spin
  // request then carries as Pair(8, 0).
  screen_->Pointer().ClickIn(*wheel, 205 + 20, 337 + 15);  // the stake of 8
  ASSERT_EQ(wheel->GetStake(), 8);
  Click(wheel->GetStartButton());
  ASSERT_TRUE(Pump([&] { return g_TreasureBoxMgr.m_nWheelResult == 1; })) << ServerErrors();
  ASSERT_TRUE(Advance([&] { return wheel->GetState() == CEXPBallBoxWnd::kResult; })) << ServerErrors();
  EXPECT_EQ(wheel->GetTarget(), 2);
  ASSERT_TRUE(Advance([&] { return wheel->GetState() == CEXPBallBoxWnd::kIdle; })) << ServerErrors();
  ASSERT_TRUE(Received(3)) << ServerErrors();
  // Lets the reports still on their way arrive before the received list is examined.
  Pump([&] { return false; }, 400);
  const auto& received = server_->Received();
  const auto spin = std::find_if(received.begin(), received.end(), [](const auto& m) { return m.header.at6 == 50; });
  ASSERT_NE(spin, received.end());
  // The distance counts the spin itself, so more than 3 means the spin and at least three reports.
  // The script names only two of them, as their number depends on the frames drawn.
  EXPECT_GT(received.end() - spin, 3) << "one report a frame while the result shows";
  for (auto report = spin + 1; report != received.end(); ++report) EXPECT_EQ(report->header.at6, 51);
  FinishConversation();
}

TEST_F(MiniGamesEndToEnd, GuessUsesTheCardAndShowsTheServersVerdict) {
  CGoodRecord& card = CCtrlGoodIcon::FindPackHead(47)[2];
  card.SetId(321);
  card.SetStdMode(268);
  card.SetShape(0x0713);
  Connect({
      Accept(),
      Expect(1000),
      SendHdr(1, 873, 0, 0, 0),
      WaitClose(),
  });
  root_->Msg(CGuessDigitWnd::kId, 1, 0);
  auto* guess = Auto<CGuessDigitWnd>(CGuessDigitWnd::kId);
  ASSERT_NE(guess, nullptr);
  ASSERT_TRUE(guess->m_nScreenX > 0 && guess->m_nScreenY > 0);  // where it opens, off the corner
  // Five steps of 27 pixels from x = 20 give 155, the place of digit 5.
  screen_->Pointer().ClickIn(*guess, 20 + 27 * 5, 380);
  guess->StartGuess();
  // The number stays negative until the verdict is in. The answer has 1 in its first field and no
  // digit at all, so the 5 that shows is the player's own guess.
  ASSERT_TRUE(Pump([&] { return guess->GetPigNumber() >= 0; })) << ServerErrors();
  EXPECT_EQ(guess->GetPigNumber(), 5);
  ASSERT_TRUE(Advance([&] { return guess->GetState() == CGuessDigitWnd::kOutcome; }, 100)) << ServerErrors();
  EXPECT_EQ(TakeAlertTexts(), (std::vector<std::string>{"恭喜您，猜对了！"}));
  FinishConversation();
}

TEST_F(MiniGamesEndToEnd, QuizQuestionAnswerItemAndQuit) {
  // No greeting is added here because the script file already has it; adding one would make the
  // server wait for a second.
  Connect(LoadScript("quiz.script"), false);
  ASSERT_TRUE(Pump([&] {
    auto* quiz = Auto<CWanrenDatiWnd>(CWanrenDatiWnd::kId);
    return quiz != nullptr && quiz->GetPhase() == CWanrenDatiWnd::kAnswering;
  })) << ServerErrors();
  auto* quiz = Auto<CWanrenDatiWnd>(CWanrenDatiWnd::kId);
  EXPECT_EQ(quiz->GetTotal(), 20);
  EXPECT_EQ(quiz->GetText(3), "c");
  quiz->GetAnswerButton(2)->SetState(1);
  Click(quiz->GetAnswerButton(2));
  // The answer and the item are each tried twice to show that a repeat sends nothing more: the
  // greeting, one answer, one item use and the quit make the four messages waited for below.
  Click(quiz->GetAnswerButton(2));
  quiz->UseItem(25, 440);
  quiz->UseItem(25, 440);
  root_->Msg(CWanrenDatiWnd::kDataCommand, CWanrenDatiWnd::kQuitValue, 0);
  ASSERT_TRUE(Received(4)) << ServerErrors();
  FinishConversation();
}

TEST_F(MiniGamesEndToEnd, CardOpeningTakeOutAndRankingClaim) {
  // The first two slots hold the pair the game needs, with different modes but the same shape.
  // Their ids return in the requests: Pair(70, 71) on opening and Pair(0, 71) on start.
  CGoodRecord* bag = CCtrlGoodIcon::FindPackHead(47);
  bag[0].SetId(70);
  bag[0].SetStdMode(174);
  bag[0].SetShape(1);
  bag[1].SetId(71);
  bag[1].SetStdMode(175);
  bag[1].SetShape(1);
  g_TreasureBoxMgr.SetCardType(1, 70);
  std::string board;
  // Nineteen goods, ids 900 to 918, each in an entry tagged 25. The pair tagged 30 is no good, so
  // EntryCount() must come to 19.
  for (DWORD id = 900; id < 919; ++id) board += Entry(25, TemplateGood(id));
  board += Entry(30, Pair(100, 100));
  // The record bears the player's own name, and its kind 1 is what the claim request sends back as
  // Pair(1, 0).
  TreasureBoxRankRecord record{};
  std::strcpy(record.name, "Hero");
  record.count = 9;
  record.kind = 1;
  Connect({
      Accept(),
      ExpectFrame(kOwnId, 836, 20, 0, 0, Pair(70, 71)),
      ExpectFrame(kOwnId, 836, 23, 0, 0, Pair(0, 0)),
      SendHdr(0, 837, 1, 0, 0, board),
      ExpectFrame(kOwnId, 836, 21, 0, 0, Pair(0, 71)),
      ExpectFrame(kOwnId, 836, 24, 0, 0, Pair(0, 0)),
      ExpectFrame(kOwnId, 836, 23, 0, 0, Pair(0, 0)),
      ExpectFrame(kOwnId, 836, 22, 0, 0, Pair(0, 0)),
      SendHdr(0, 837, 22, 0, 0, Entry(29, Bytes(&record, sizeof record))),
      ExpectFrame(kOwnId, 836, 25, 0, 0, Pair(1, 0)),
      WaitClose(),
  });
  root_->Msg(CTreasureBoxWnd::kId, 1, 0);
  auto* cards = Auto<CTreasureBoxWnd>(CTreasureBoxWnd::kId);
  ASSERT_NE(cards, nullptr);
  ASSERT_TRUE(Pump([&] { return g_TreasureBoxMgr.EntryCount() == 19; })) << ServerErrors();
  ASSERT_TRUE(Advance([&] { return cards->GetState() == CTreasureBoxWnd::kReady; })) << ServerErrors();
  Click(cards->GetStartButton());
  ASSERT_TRUE(Advance([&] { return cards->GetState() == CTreasureBoxWnd::kResult; })) << ServerErrors();
  Click(cards->GetTakeOutButton());
  root_->Msg(CTreasureBoxRecWnd::kId, 1, 0);
  auto* ranking = Auto<CTreasureBoxRecWnd>(CTreasureBoxRecWnd::kId);
  ASSERT_NE(ranking, nullptr);
  // The claim waits for the ranking's answer, because it is made from the record that answer
  // brings.
  ASSERT_TRUE(Pump([&] { return g_TreasureBoxRecMgr.GetRecords().size() == 1; })) << ServerErrors();
  Click(ranking->GetClaimButton());
  FinishConversation();
}

}  // namespace
