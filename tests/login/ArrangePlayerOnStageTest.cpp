// The player ranking window under the player's pointer on the game stage, opened by its root
// command where the root puts it: a row clicked is selected and shows its figure while the list
// holds a record for it; a click beside the rows changes nothing; the close box and Escape close
// it.
#include <cstring>
#include <string>

#include "WorldKit.h"
#include "gamedata/DataBlocks.h"
#include "login/ArrangePlayerWnd.h"
#include "support/GameStageRig.h"

namespace {

namespace kit = datakit::world;

constexpr int kCmdArrangePlayer = 4435;

class ArrangePlayerOnStage : public stagetest::GameStageRig {
 protected:
  void FillRanking(int count) {
    for (int i = 0; i < count; ++i) {
      CharSlotRecord record{};
      std::strncpy(record.name, ("player" + std::to_string(i)).c_str(), sizeof record.name);
      record.figureKind = static_cast<DWORD>(i % 2);
      record.level = static_cast<DWORD>(10 + i);
      record.sex = static_cast<DWORD>(i % 2);
      LooksRecord looks{};
      looks.body = static_cast<WORD>(kit::kDefaultBodies[i % 5].code);
      std::memcpy(record.looks, &looks, sizeof looks);
      g_pClientData->m_orderList.push_back(record);
    }
  }
  CArrangePlayerWnd* Open() {
    auto* window = OpenBy<CArrangePlayerWnd>(kCmdArrangePlayer);
    EXPECT_TRUE(AwayFromTheCorner(window));
    return window;
  }
  // A click on the middle of a row's band.
  void ClickRow(const CArrangePlayerWnd& window, int row) {
    ClickIn(window, 100, CArrangePlayerWnd::kRowTop + CArrangePlayerWnd::kRowPitch * row + 7);
  }
};

TEST_F(ArrangePlayerOnStage, AClickSelectsTheRowAndShowsItsFigureWhenTheListHoldsOne) {
  FillRanking(5);
  CArrangePlayerWnd* window = Open();
  ASSERT_NE(window, nullptr);
  // Opening shows row 0.
  EXPECT_EQ(window->GetSelectedRow(), 0);
  EXPECT_EQ(window->GetPreview().GetParams().looks, &window->GetShownLooks());
  EXPECT_EQ(window->GetShownLooks().body, kit::kDefaultBodies[0].code);

  ClickRow(*window, 2);
  EXPECT_EQ(window->GetSelectedRow(), 2);
  EXPECT_EQ(window->GetShownLooks().body, kit::kDefaultBodies[2].code);
  EXPECT_EQ(window->GetPreview().GetParams().sex, 0);
  EXPECT_EQ(window->GetPreview().GetParams().direction, 4);
  EXPECT_EQ(window->GetPreview().GetParams().kind, 0);

  // Row 7 of five records: selected, the figure stays.
  ClickRow(*window, 7);
  EXPECT_EQ(window->GetSelectedRow(), 7);
  EXPECT_EQ(window->GetShownLooks().body, kit::kDefaultBodies[2].code);
  // Outside the rows nothing changes.
  ClickIn(*window, 5, 40);
  EXPECT_EQ(window->GetSelectedRow(), 7);

  // The list growing while the window is open leaves the shown looks whole.
  FillRanking(200);
  EXPECT_EQ(window->GetShownLooks().body, kit::kDefaultBodies[2].code);
}

TEST_F(ArrangePlayerOnStage, ARowOfAnEmptyListShowsNoFigure) {
  CArrangePlayerWnd* window = Open();
  ASSERT_NE(window, nullptr);
  ClickRow(*window, 3);
  EXPECT_EQ(window->GetSelectedRow(), 3);
  EXPECT_EQ(window->GetPreview().GetParams().looks, nullptr);
}

// The server's ranking opens the window with its rows; closed by its close box or by Escape, the
// window lets the list go, so that opening it again without a new ranking shows no rows.
TEST_F(ArrangePlayerOnStage, ClosedAndOpenedAgainWithoutANewRankingItShowsNoRows) {
  constexpr WORD kRanking = 518;
  const auto yellowInRow = [this](const CArrangePlayerWnd& window, int row) {
    const int top = window.m_nScreenY + CArrangePlayerWnd::kRowTop + CArrangePlayerWnd::kRowPitch * row;
    const RECT band{window.m_nScreenX + 31, top, window.m_nScreenX + 220, top + 14};
    int count = 0;
    for (const DWORD pixel : rendertest::ReadBackBuffer(graphic_->GetDevice(), band)) count += (pixel | 0xFF000000) == 0xFFFFFF00;
    return count;
  };
  for (const bool byEscape : {false, true}) {
    SCOPED_TRACE(byEscape ? "Escape" : "close box");
    Handle(kRanking, "Top/1/50/ABCDEFGH3/1/Next/2/40/123456780/2/");
    FrameWithPicturesLoaded();
    auto* window = Find<CArrangePlayerWnd>();
    ASSERT_NE(window, nullptr) << "the ranking opens the window";
    ASSERT_EQ(g_pClientData->m_orderList.size(), 2u);
    EXPECT_GT(yellowInRow(*window, 0), 0) << "the first name";
    EXPECT_GT(yellowInRow(*window, 1), 0) << "the second name";
    SaveScreen("ranking-window");
    ASSERT_NE(window->m_pCloseBtn, nullptr);
    if (byEscape) {
      PressKey(VK_ESCAPE);
    } else {
      ClickOn(window->m_pCloseBtn);
    }
    Frame();
    ASSERT_EQ(Find<CArrangePlayerWnd>(), nullptr) << "the window closes";
    EXPECT_TRUE(g_pClientData->m_orderList.empty()) << "closing lets the list go";

    window = Open();
    ASSERT_NE(window, nullptr);
    FrameWithPicturesLoaded();
    EXPECT_EQ(yellowInRow(*window, 0), 0);
    EXPECT_EQ(yellowInRow(*window, 1), 0);
    EXPECT_EQ(window->GetPreview().GetParams().looks, nullptr) << "no figure";
    root_->Msg(kCmdArrangePlayer, 0, 0);
    Frame();
  }
}

}  // namespace
