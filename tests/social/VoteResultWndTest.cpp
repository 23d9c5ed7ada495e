// The true-love vote result opened by the server and drawn through the root window: the window
// has no skin, so its own size must hold the heading and every candidate's row, also after a
// later result adds candidates.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "net/Tlv.h"
#include "social/VoteResult.h"
#include "support/GameStageRig.h"
#include "ui/ToolkitRender.h"

namespace {

// Sends vote results through the game's message handler and checks the window both by its size and
// by the pixels drawn. The first message opens the window, and a second one adds candidates to it,
// so the same window pointer is measured before and after. A frame is drawn before each
// measurement, since the pixel checks read the finished picture.
constexpr WORD kEngageMessage = 292;
constexpr WORD kOpenResult = 768;
constexpr WORD kMoreResults = 769;
// Bar colours repeat every four rows, so the fifth row is red like the first.
constexpr DWORD kRowColours[4] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFF00};

// One candidate as three items: id, name and votes. Several candidates are sent by joining these
// strings.
std::string Candidate(DWORD id, const std::string& name, DWORD votes) {
  std::string items;
  TlvAppend(items, 0, &id, sizeof id);
  TlvAppend(items, 1, name.data(), name.size());
  TlvAppend(items, 2, &votes, sizeof votes);
  return items;
}

class VoteResultOnStage : public stagetest::GameStageRig {
 protected:
  void TearDown() override {
    // The vote manager is global, so its candidates would otherwise reach the next test.
    g_VoteMgr.Clear();
    GameStageRig::TearDown();
  }
  // Pixels of a row's bar colour on the row's line, counted inside the window only.
  int BarPixelsInside(const CControl& window, int row) {
    // The line lies 5 pixels below the row's top, and one line of pixels is enough to find the
    // bar.
    const int y = window.m_nScreenY + CVoteResultWnd::kFirstRowY + CVoteResultWnd::kRowStep * row + 5;
    return CountColour(window.m_nScreenX, y, window.m_nScreenX + window.m_nWidth, y + 1, kRowColours[row % 4]);
  }
  static void ExpectRowsInside(const CControl& window, int rows) {
    const int lastRowBottom = CVoteResultWnd::kFirstRowY + CVoteResultWnd::kRowStep * (rows - 1) + 12;
    EXPECT_LE(lastRowBottom, window.m_nHeight) << rows << " rows";
    // Takes 6 pixels for each byte from x 238, with the largest DWORD as the count; in UTF-8 that
    // is 17 bytes, so 238 + 102 = 340.
    const int votesRight = 238 + 6 * static_cast<int>(std::strlen("得票 4294967295"));
    EXPECT_LE(votesRight, window.m_nWidth) << "the longest vote count";
  }
};

TEST_F(VoteResultOnStage, TheWindowHoldsItsHeadingAndEveryRowAndGrowsWithTheCandidates) {
  Handle(kEngageMessage, Candidate(1, "A", 10) + Candidate(2, "B", 5) + Candidate(3, "C", 1), 0, kOpenResult);
  auto* window = Find<CVoteResultWnd>();
  ASSERT_NE(window, nullptr);
  Frame();
  ASSERT_GT(window->m_nWidth, 0);
  ASSERT_GT(window->m_nHeight, 0);
  EXPECT_GE(window->m_nScreenX, 0);
  EXPECT_GE(window->m_nScreenY, 0);
  EXPECT_LE(window->m_nScreenX + window->m_nWidth, tk::ScreenWidth());
  EXPECT_LE(window->m_nScreenY + window->m_nHeight, tk::ScreenHeight());
  ExpectRowsInside(*window, 3);
  for (int row = 0; row < 3; ++row) EXPECT_GT(BarPixelsInside(*window, row), 0) << "row " << row;
  // Looks two pixels under the window's bottom edge, where a row that overran the height would
  // show.
  const int below = window->m_nScreenY + window->m_nHeight + 2;
  EXPECT_EQ(Changed(window->m_nScreenX, below, window->m_nScreenX + window->m_nWidth, below + 1), 0)
      << "nothing of the window is drawn below its size";
  EXPECT_GT(Changed(window->m_nScreenX, window->m_nScreenY + 2, window->m_nScreenX + window->m_nWidth,
                    window->m_nScreenY + 3),
            window->m_nWidth / 2)
      << "the window's panel shows its size";

  const int heightBefore = window->m_nHeight;
  // Two more candidates join the three already held, which makes five rows.
  Handle(kEngageMessage, Candidate(4, "D", 7) + Candidate(5, "E", 2), 0, kMoreResults);
  Frame();
  EXPECT_GT(window->m_nHeight, heightBefore);
  ExpectRowsInside(*window, 5);
  EXPECT_GT(BarPixelsInside(*window, 4), 0) << "the fifth row";
}

}  // namespace
