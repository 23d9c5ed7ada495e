// The live arena board and its betting window on the whole installation, opened by the root's
// command as the arena's NPC opens them: the board closes by its close button and by Escape,
// and closing it tells the server to stop the broadcast; the betting window closes by its close
// box and by Escape without a stake.
#include <string>
#include <vector>

#include "events/PkBoardMgr.h"
#include "events/PkBoardWnd.h"
#include "net/Tlv.h"
#include "support/GameStageRig.h"
#include "ui/ButtonS.h"

namespace {

constexpr int kCmdBoard = 890;
constexpr WORD kBoardRequest = 1123;
constexpr int kOpWatch = 1;
constexpr int kOpBet = 2;

class PkBoardOnStage : public stagetest::GameStageRig {
 protected:
  void SetUp() override {
    GameStageRig::SetUp();
    GetPkBoardMgr().Clear();
  }
  void TearDown() override {
    GetPkBoardMgr().Clear();
    GameStageRig::TearDown();
  }
  // Two contestants fighting, the first of them broadcast, as the board's messages leave them.
  static void BroadcastAFight() {
    CPkBoardMgr& board = GetPkBoardMgr();
    for (DWORD number = 1; number <= 2; ++number) {
      std::string group;
      const std::string name = number == 1 ? "A" : "B";
      const std::string player = name + '\0' + std::string{1, 50};
      const std::string opponent = number == 1 ? "B" : "A";
      TlvAppend(group, 0, name.data(), name.size());
      TlvAppend(group, 1, &number, 4);
      TlvAppend(group, 3, player.data(), player.size());
      TlvAppend(group, 6, opponent.data(), opponent.size());
      board.ParseData(128, group.data(), group.size());
    }
    board.ParseData(132, "A", 1);
  }
  CPkBoardWnd* OpenBoard() {
    auto* board = OpenBy<CPkBoardWnd>(kCmdBoard, 1);
    FrameWithPicturesLoaded();
    sent_.clear();
    return board;
  }
  // The board requests of an operation sent since the board opened.
  std::vector<Sent> BoardRequests(int operation) const {
    std::vector<Sent> found;
    for (const Sent& sent : SentOf(kBoardRequest))
      if (sent.header.value == operation) found.push_back(sent);
    return found;
  }
};

class PkBoardClosing : public PkBoardOnStage, public ::testing::WithParamInterface<bool> {
 protected:
  // The player closes a window by its close box or by Escape.
  void CloseByPlayer(const CCtrlWindowS& window) {
    if (GetParam()) {
      ASSERT_NE(window.m_pCloseBtn, nullptr);
      ClickOn(window.m_pCloseBtn);
    } else {
      PressKey(VK_ESCAPE);
    }
    Frame();
  }
};

TEST_P(PkBoardClosing, TheBoardClosesAndStopsTheBroadcast) {
  BroadcastAFight();
  CPkBoardWnd* board = OpenBoard();
  ASSERT_NE(board, nullptr);
  EXPECT_EQ(board->GetButton(CPkBoardWnd::kClose), board->m_pCloseBtn);
  CloseByPlayer(*board);
  EXPECT_EQ(Find<CPkBoardWnd>(), nullptr) << "the board stays open";
  const std::vector<Sent> stops = BoardRequests(kOpWatch);
  ASSERT_EQ(stops.size(), 1u) << "the server is told to stop the broadcast";
  EXPECT_TRUE(stops[0].body.empty());
  EXPECT_EQ(GetPkBoardMgr().GetGroupCount(), 0) << "the board data is emptied";
}

TEST_P(PkBoardClosing, TheBettingWindowClosesWithoutAStake) {
  BroadcastAFight();
  CPkBoardWnd* board = OpenBoard();
  ASSERT_NE(board, nullptr);
  ClickOn(board->GetButton(CPkBoardWnd::kBet));
  FrameWithPicturesLoaded();
  auto* bet = Find<CPkBoardMiscWnd>();
  ASSERT_NE(bet, nullptr) << "the bet button opens the betting window";
  ASSERT_NE(bet->m_pCloseBtn, nullptr);
  // The close box stands inside the window, clear of the question written from (32, 20).
  EXPECT_LE(bet->m_pCloseBtn->m_nX + bet->m_pCloseBtn->m_nWidth, bet->m_nWidth);
  EXPECT_GE(bet->m_nWidth, 32 + 256) << "the question's lines fit the window";
  CloseByPlayer(*bet);
  EXPECT_EQ(Find<CPkBoardMiscWnd>(), nullptr) << "the betting window stays open";
  EXPECT_NE(Find<CPkBoardWnd>(), nullptr) << "the board stays open under it";
  EXPECT_TRUE(BoardRequests(kOpBet).empty()) << "no stake is sent";
}

INSTANTIATE_TEST_SUITE_P(ByCloseBoxAndEscape, PkBoardClosing, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "CloseBox" : "Escape"; });

}  // namespace
