// Buttons of the item windows pressed by the pointer where their windows open on the game
// stage, on the kit's whole installation.
#include "items/MagicCrystalWnd.h"
#include "support/GameStageRig.h"
#include "ui/ButtonS.h"

namespace {

constexpr WORD kCrystalMessage = 867;

class ItemButtonsOnStage : public stagetest::GameStageRig {};

TEST_F(ItemButtonsOnStage, CrystalUpgradeSpinsFromItsStartButton) {
  // A plain upgrade (op 1 at +10): the attribute pairs travel in the header around the id.
  Handle(kCrystalMessage, {}, 0x020C000A, 0x000E, 0x0010, 1);
  auto* window = Opened<CMagicCrystalInfoWnd>();
  ASSERT_NE(window, nullptr);
  FrameWithPicturesLoaded();
  EXPECT_EQ(window->GetBonus(1), 2);
  ClickOn(window->m_pStart);
  Frame();
  EXPECT_FALSE(window->m_pStart->m_bShow);
  EXPECT_EQ(window->GetSpin().GetState(), CCrystalSpin::kCounting);
}

}  // namespace
