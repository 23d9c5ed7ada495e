// The neighbour mouse's game played by pointer through the root window, on the kit's pictures:
// the piece under the pointer rises and answers the click, an exchange walks, fights and
// pauses, and the ending opens the upgrade result.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "HouseMagicArt.h"
#include "WorldKit.h"
#include "housing/FurUpgrade.h"
#include "housing/FurUpgradeWnds.h"
#include "housing/MouseGameData.h"
#include "housing/MouseGameWnd.h"
#include "support/FurnitureGood.h"
#include "support/HousingFixture.h"
#include "support/KitFigures.h"
#include "support/KitInstall.h"
#include "support/MouseGamePlay.h"
#include "support/WireBytes.h"
#include "ui/ButtonS.h"

namespace housetest {
namespace {

using mousegame::PointOnPiece;
using wirebytes::U32s;

constexpr DWORD kMouseGameTarget = 42;

class MouseGameByPointer : public HousingTest {
 protected:
  // The window's skin and pictures, and the figures of the pieces and of the player.
  static bool WriteGameFiles(const std::filesystem::path& root) {
    return datakit::WriteHouseMagicArt(root) && datakit::world::WriteFigurePackages(root);
  }
  static void SetUpTestSuite() { install_ = std::make_unique<KitInstall>(&WriteGameFiles); }
  static void TearDownTestSuite() { install_.reset(); }
  void SetUp() override {
    HousingTest::SetUp();
    root_->Msg(kCmdStageInGame, 0, 0);  // the root opens its windows in the game
    screen_ = std::make_unique<KitFigureScreen>();
    mousegame::PreloadMousePieces(screen_->Textures());
    const CGoodRecord target = FurnitureGood(kMouseGameTarget, datakit::house::kTable);
    g_FurUpgradeState.SetTarget(&target);
  }
  void TearDown() override {
    root_->DestroyChildren();  // the windows' pictures go with the renderer
    screen_.reset();
    g_FurUpgradeState.SetTarget(nullptr);
    g_FurUpgradeState.ClearResult();
    g_MouseGameData = CMouseGameData{};
    HousingTest::TearDown();
  }

  // A game of 30 points a side, opened as the server's start opens it, and drawn once.
  CMouseGameWnd* Start() {
    const std::string start = U32s({30, 30});
    g_MouseGameData.StartGame(start.data(), start.size());
    root_->Msg(CMouseGameWnd::kId, 1, 0);
    CCtrlWindowSAuto** slot = root_->FindAutoWndSlot(CMouseGameWnd::kId);
    auto* window = slot != nullptr ? dynamic_cast<CMouseGameWnd*>(*slot) : nullptr;
    EXPECT_NE(window, nullptr);
    root_->Draw();
    return window;
  }
  void PointAt(POINT point) { mousegame::PointAt(*root_, point); }
  void ClickAt(POINT point) { mousegame::ClickAt(*root_, point); }
  CMouseGameWnd* StartAndClick(int piece) {
    CMouseGameWnd* window = Start();
    if (window != nullptr) ClickAt(PointOnPiece(*window, piece));
    return window;
  }
  // Draws frames until the state is reached or many frames went by; the states passed.
  std::vector<int> RunUntil(const CMouseGameWnd* window, int state) {
    std::vector<int> seen{window->GetState()};
    for (int i = 0; i < 2000 && window->GetState() != state; ++i) {
      root_->Draw();
      if (window->GetState() != seen.back()) seen.push_back(window->GetState());
    }
    return seen;
  }
  void Close() { root_->Msg(CMouseGameWnd::kId, 0, 0); }

  static std::unique_ptr<KitInstall> install_;
  std::unique_ptr<KitFigureScreen> screen_;
};

std::unique_ptr<KitInstall> MouseGameByPointer::install_;

TEST_F(MouseGameByPointer, ThePieceUnderThePointerRisesAndAnswersTheClick) {
  CMouseGameWnd* window = Start();
  ASSERT_NE(window, nullptr);
  PointAt(PointOnPiece(*window, 1));
  EXPECT_EQ(window->Piece(1).action, 3);
  EXPECT_EQ(window->Piece(0).action, 0);
  EXPECT_EQ(window->Piece(2).action, 0);
  // Points off the player's pictures change nothing: the corner of a piece's frame, where the
  // figure is placed from, and the mouse's own pieces.
  const CMouseGameWnd::PointF& corner = window->Position(1);
  const POINT misses[] = {{window->m_nScreenX + static_cast<int>(corner.x) + 8, window->m_nScreenY + static_cast<int>(corner.y) + 8},
                          PointOnPiece(*window, 4)};
  for (const POINT& miss : misses) {
    ClickAt(miss);
    EXPECT_EQ(window->Piece(1).action, 0) << miss.x << "," << miss.y;
    EXPECT_EQ(window->GetState(), CMouseGameWnd::kWaitChoice);
  }
  EXPECT_TRUE(HouseRequests(55).empty());
  ClickAt(PointOnPiece(*window, 1));
  ASSERT_EQ(HouseRequests(55).size(), 1u);
  EXPECT_EQ(HouseRequests(55)[0].body, U32s({1, kMouseGameTarget}));
  EXPECT_EQ(window->GetState(), CMouseGameWnd::kWaitServer);
  EXPECT_EQ(window->Piece(1).action, 3);
  // The player's pieces answer no second click; without an exchange the window waits.
  ClickAt(PointOnPiece(*window, 0));
  EXPECT_EQ(HouseRequests(55).size(), 1u);
  EXPECT_EQ(window->GetState(), CMouseGameWnd::kWaitServer);
  Close();
}

// 退出, clicked in the middle of a game, closes the game window.
TEST_F(MouseGameByPointer, TheExitButtonClosesTheGame) {
  CMouseGameWnd* window = Start();
  ASSERT_NE(window, nullptr);
  const CCtrlButtonS* exit = window->GetExit();
  ASSERT_NE(exit, nullptr);
  ASSERT_GT(exit->m_nWidth, 0);
  ClickAt(POINT{exit->m_nScreenX + exit->m_nWidth / 2, exit->m_nScreenY + exit->m_nHeight / 2});
  root_->Draw();
  EXPECT_EQ(*root_->FindAutoWndSlot(CMouseGameWnd::kId), nullptr);
}

TEST_F(MouseGameByPointer, EveryOutcomePlaysThroughWalkFightAndPause) {
  struct Case {
    int player;
    int mouse;
    int beaten;  // the piece that keeps its dying frame, -1 for a draw
  };
  for (const Case c : {Case{0, 2, 5}, Case{0, 1, 0}, Case{1, 1, -1}, Case{2, 1, 4}, Case{2, 0, 2}}) {
    CMouseGameWnd* window = StartAndClick(c.player);
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(window->GetState(), CMouseGameWnd::kWaitServer) << c.player;
    const std::string exchange = U32s({28, 27, static_cast<DWORD>(c.player), static_cast<DWORD>(c.mouse)});
    g_MouseGameData.SetExchange(exchange.data(), exchange.size());
    const std::vector<int> states = RunUntil(window, CMouseGameWnd::kPause);
    EXPECT_EQ(states, (std::vector<int>{1, 2, 3, 4, 5})) << c.player << c.mouse;
    if (c.beaten >= 0) {
      EXPECT_EQ(window->Piece(c.beaten).action, CDrawMonster::kHoldLastAction);
      EXPECT_EQ(window->ShownPlayer(), 28u);
      EXPECT_EQ(window->ShownMouse(), 27u);
    } else {
      EXPECT_EQ(window->ShownPlayer(), 30u);  // a draw leaves the bars
    }
    // Both sides keep 10 points or more: after the pause a new round begins.
    root_->Draw();
    EXPECT_EQ(window->GetState(), CMouseGameWnd::kPause);
    now_ += 501;
    root_->Draw();
    EXPECT_EQ(window->GetState(), CMouseGameWnd::kWaitChoice);
    EXPECT_TRUE(window->Piece(0).active);
    Close();
    requests_.clear();
  }
}

TEST_F(MouseGameByPointer, TheEndingFollowsTheSideBelowTenAndOpensTheResult) {
  struct Case {
    DWORD player;
    DWORD mouse;
    int ending;
  };
  for (const Case c : {Case{30, 9, CMouseGameWnd::kPlayerWins}, Case{9, 9, CMouseGameWnd::kPlayerLoses},
                       Case{9, 30, CMouseGameWnd::kPlayerLoses}, Case{10, 9, CMouseGameWnd::kPlayerWins}}) {
    CMouseGameWnd* window = StartAndClick(0);
    ASSERT_NE(window, nullptr);
    g_FurUpgradeState.SetResult(250, CFurUpgradeState::kDoubledResult);
    const std::string exchange = U32s({c.player, c.mouse, 0, 2});
    g_MouseGameData.SetExchange(exchange.data(), exchange.size());
    RunUntil(window, CMouseGameWnd::kPause);
    now_ += 501;
    commands_.clear();
    root_->Draw();
    EXPECT_EQ(window->GetState(), CMouseGameWnd::kEnding) << c.player << " " << c.mouse;
    EXPECT_EQ(window->GetEnding(), c.ending);
    // The kit's ending is one picture: drawn once, it has played through at the next frame.
    root_->Draw();
    EXPECT_FALSE(SawCommand(CFurUpgradeResultWnd::kId, 1));
    root_->Draw();
    EXPECT_TRUE(SawCommand(CFurUpgradeResultWnd::kId, 1));
    root_->Draw();  // the game closes itself in the next frame
    CCtrlWindowSAuto** slot = root_->FindAutoWndSlot(CMouseGameWnd::kId);
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(*slot, nullptr);
  }
}

}  // namespace
}  // namespace housetest
