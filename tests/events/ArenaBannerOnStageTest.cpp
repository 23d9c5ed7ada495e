// The fight's banner on the whole installation: twice as wide as its skin, it wears the skin
// over both halves, so that the challenger's half covers what lies beneath as the player's half
// does, its timer bar and close button lie inside it, and its close button in the challenger's
// half takes the click.
#include <string>

#include "ArenaStream.h"
#include "events/ArenaWnds.h"
#include "gamedata/PKMgr.h"
#include "support/GameStageRig.h"
#include "ui/ButtonS.h"

namespace {

using testserver::SquadEntry;

class ArenaBannerOnStage : public stagetest::GameStageRig {
 protected:
  void TearDown() override {
    CPKMgr::s_nSavedPage = CPKMgr::kNothingSaved;
    GameStageRig::TearDown();
  }
};

TEST_F(ArenaBannerOnStage, TheBannerCoversBothHalvesAndItsCloseButtonTakesTheClick) {
  // The two sides of a challenge, as the challenge list brings them, and the banner it opens.
  const std::string sides = SquadEntry("Hero", 1, 30, 0) + SquadEntry("Ann", 1, 31, 1);
  g_pSelfData->m_pkMgr.ReadChallengerList(reinterpret_cast<const BYTE*>(sides.data()), sides.size(), 2, {}, 0);
  root_->Msg(871, 3, 0);
  auto* banner = Find<CMatchChallengeWnds>();
  ASSERT_NE(banner, nullptr);
  PointAt(799, 599);
  for (DWORD waited = 0; waited <= CMatchChallengeWnds::kSlideMs + CMatchChallengeWnds::kBounceMs; waited += 40) Frame();
  FrameWithPicturesLoaded();
  const int half = banner->m_nWidth / 2;
  ASSERT_GT(half, 0);
  // The skin's frame along the top and bottom edges, where no side draws: the challenger's half
  // shows the same pixels as the player's.
  int same = 0;
  int all = 0;
  for (const int y : {banner->m_nScreenY + 2, banner->m_nScreenY + banner->m_nHeight - 3}) {
    for (int x = 4; x < half - 4; x += 3) {
      ++all;
      same += Pixel(banner->m_nScreenX + x, y) == Pixel(banner->m_nScreenX + half + x, y) ? 1 : 0;
    }
  }
  EXPECT_EQ(same, all);
  EXPECT_NE(Pixel(banner->m_nScreenX + half + half / 2, banner->m_nScreenY + banner->m_nHeight - 3),
            rendertest::kBackground);

  CControl* close = banner->m_pCloseBtn;
  ASSERT_NE(close, nullptr);
  // The timer bar runs at (24, 185), 5 high: inside the banner, above its close button.
  constexpr int kTimerBarBottom = 185 + 5;
  EXPECT_GE(banner->m_nHeight, kTimerBarBottom);
  EXPECT_GE(close->m_nY, kTimerBarBottom);
  ASSERT_GE(close->m_nX, half) << "the close button stands in the challenger's half";
  ClickOn(close);
  Frame();
  Frame();
  EXPECT_EQ(Find<CMatchChallengeWnds>(), nullptr);
}

// The banner stands at x 0 on the narrow screen and in the middle of a wider one.
class ArenaBannerPlace : public ArenaBannerOnStage, public ::testing::WithParamInterface<SIZE> {
 protected:
  ArenaBannerPlace() { screen_ = GetParam(); }
};

TEST_P(ArenaBannerPlace, TheBannerStandsAtTheLeftEdgeAt800AndCentredWider) {
  const std::string sides = SquadEntry("Hero", 1, 30, 0) + SquadEntry("Ann", 1, 31, 1);
  g_pSelfData->m_pkMgr.ReadChallengerList(reinterpret_cast<const BYTE*>(sides.data()), sides.size(), 2, {}, 0);
  root_->Msg(871, 3, 0);
  auto* banner = Find<CMatchChallengeWnds>();
  ASSERT_NE(banner, nullptr);
  Frame();
  const int screenWidth = GetParam().cx;
  EXPECT_EQ(banner->m_nScreenX, screenWidth == 800 ? 0 : (screenWidth - banner->m_nWidth) / 2);
  if (screenWidth != 800) {
    EXPECT_GT(banner->m_nScreenX, 0);
    EXPECT_EQ(banner->m_nScreenX + banner->m_nWidth / 2, screenWidth / 2);
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, ArenaBannerPlace, ::testing::Values(SIZE{800, 600}, SIZE{1024, 768}));

}  // namespace
