// The treasure grid played by pointer on the game stage, opened by its root command and left
// where it opens: a closed cell's button takes the press over the cell's icon.
#include "events/TreasureGridWnd.h"
#include "support/GameStageRig.h"
#include "ui/ButtonS.h"

namespace {

constexpr int kCmdTreasureGrid = 4443;
constexpr WORD kGridRequest = 1799;
constexpr int kOpenCell = 1;

class TreasureGridOnStage : public stagetest::GameStageRig {};

TEST_F(TreasureGridOnStage, AClosedCellOpensFromItsButton) {
  auto* window = OpenBy<CTreasureGridWnd>(kCmdTreasureGrid, 2);
  ASSERT_NE(window, nullptr);
  FrameWithPicturesLoaded();
  ASSERT_EQ(SentOf(kGridRequest).size(), 1u);  // the start of a game
  ClickOn(window->GetCellButton(4));
  Frame();
  const std::vector<Sent> sent = SentOf(kGridRequest);
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[1].header.value & 0xFF, kOpenCell);
}

}  // namespace
