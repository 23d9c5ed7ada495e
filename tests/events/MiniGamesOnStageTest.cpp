// The mini-game windows played by pointer on the game stage, each opened by the root command or
// the server message that opens it in the program and left where it opens: the digits of the
// guessing game, the lucky wheel's fields and stakes, the card board's tips, the quiz's aid
// items and the altar's bags answer the pointer wherever their window stands.
#include <cstring>
#include <string>
#include <vector>

#include "events/AltarRewardWnds.h"
#include "events/EXPBallBoxWnd.h"
#include "events/GuessDigitWnd.h"
#include "events/TreasureBoxMgr.h"
#include "events/TreasureBoxWnd.h"
#include "events/VolcanoIslandMgr.h"
#include "events/WanrenDatiWnd.h"
#include "items/CtrlGoodIcon.h"
#include "items/CtrlTip.h"
#include "support/GameStageRig.h"
#include "ui/ButtonS.h"

namespace {

constexpr WORD kBoxRequest = 836;
constexpr WORD kBoxReply = 837;
constexpr WORD kQuiz = 401;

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
  static CGoodRecord& PutInBag(int slot, DWORD id, WORD stdMode, WORD shape) {
    CGoodRecord& good = CCtrlGoodIcon::FindPackHead(CCtrlGoodIcon::kPackWholeBag)[slot];
    good.SetId(0);
    good.SetId(id);
    good.SetStdMode(stdMode);
    good.SetCount(1);
    good.SetShape(shape);
    return good;
  }
  // The window of a class, opened and drawn once; it must not stand at the screen's corner,
  // where a point taken off twice would still hit.
  template <typename Window>
  Window* Opened() {
    Frame();
    auto* window = Find<Window>();
    EXPECT_NE(window, nullptr);
    if (window != nullptr) {
      EXPECT_TRUE(window->m_nScreenX > 0 || window->m_nScreenY > 0);
    }
    return window;
  }
  void ClickIn(const CControl& window, int x, int y) {
    ClickAt(window.m_nScreenX + x, window.m_nScreenY + y);
    Frame();
  }
  void PointIn(const CControl& window, int x, int y) {
    PointAt(window.m_nScreenX + x, window.m_nScreenY + y);
    Frame();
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
  ClickIn(*wheel, 205 + 20, 337 + 15);  // the stake of 8
  EXPECT_EQ(wheel->GetStake(), 8);
  ClickIn(*wheel, 20, 300);  // beside the stakes: the stake stays
  EXPECT_EQ(wheel->GetStake(), 8);
}

TEST_F(MiniGamesOnStage, TheCardBoardTipsTheAccountAndThePrizeUnderThePointer) {
  PutInBag(0, 70, 174, 1);  // a legend card
  PutInBag(1, 71, 175, 1);  // its key
  g_TreasureBoxMgr.SetCardType(1, 70);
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

TEST_F(MiniGamesOnStage, TheAltarChooserPicksTheBagClicked) {
  g_VolcanoIslandMgr.m_strChooser = "Hero";
  g_VolcanoIslandMgr.m_openedBags = {1};
  root_->Msg(CAltarGetRewardWnd::kId, 1, 0);  // as the reward message opens it
  CAltarGetRewardWnd* reward = Opened<CAltarGetRewardWnd>();
  ASSERT_NE(reward, nullptr);
  ClickIn(*reward, 360, 60);  // bag 1, already opened
  EXPECT_EQ(g_VolcanoIslandMgr.m_byChosenBag, 0);
  ClickIn(*reward, 410, 60);  // bag 2
  EXPECT_EQ(g_VolcanoIslandMgr.m_byChosenBag, 2);
  EXPECT_NE(Find<CUseLuckyWnd>(), nullptr);
}

}  // namespace
