// Player figures drawn by the world view: hidden figures, the hurt shake, flying mounts and
// their effect requests, the voice indicator's life and the passenger of a double mount.
#include "support/WorldViewRig.h"

namespace {

using rendertest::kBackground;
using worldtest::PlayerLooks;
using worldtest::WorldViewRig;
namespace kit = datakit::world;

constexpr int kX = 300;
constexpr int kY = 300;

class HumanDrawTest : public WorldViewRig {
 protected:
  void SetUp() override {
    WorldViewRig::SetUp();
    view = OpenView();
    node = AddPlayer(50, 10, 10, 4, PlayerLooks(false));
  }
  RECT DrawNode() {
    graphic_->ClearScreen(nullptr, kBackground);
    view->DrawHuman(kX, kY, node);
    return ChangedBox(0, 0, 800, 600);
  }
  void StartAction(int kind, int progress) {
    SNextAction action{};
    action.kind = kind;
    node->m_action.Start(&action, 0, 0, 0);
    node->m_action.progress = progress;
  }

  CGameWnd* view = nullptr;
  CSimpleCharacter* node = nullptr;
};

TEST_F(HumanDrawTest, AHiddenFigureDrawsNothingNotEvenItsAnchor) {
  node->m_nFigureHidden = 1;
  const RECT box = DrawNode();
  EXPECT_GE(box.left, box.right);
  EXPECT_EQ(node->m_nPlateX, 0);
  node->m_nFigureHidden = 0;
  DrawNode();
  EXPECT_EQ(node->m_nPlateX, kX + 32);
  EXPECT_EQ(node->m_nPlateY, kY - (148 - kit::kBody.top) + 16);
}

TEST_F(HumanDrawTest, AHurtShakesTheFigureLessEachFrame) {
  const LONG still = DrawNode().left;
  const int base = node->m_action.base;
  ASSERT_EQ(base, kit::kFrames);
  const int expected[] = {-2 * base, 2 * (base - 1), -2 * (base - 2), 2 * (base - 3)};
  for (int progress = 0; progress < 4; ++progress) {
    StartAction(kActHurt, progress);
    EXPECT_EQ(DrawNode().left - still, expected[progress]) << progress;
  }
}

TEST_F(HumanDrawTest, FlyingMountsLiftOnlyWhileIdleOrMoving) {
  node->m_record.looks.mount = 140;
  EXPECT_EQ(view->CanFly(node), 1);
  EXPECT_EQ(view->GetLift(node), 35);
  const RECT idle = DrawNode();
  EXPECT_NE(view->GetLastParams().marks & kMarkFlying, 0);
  node->m_record.looks.mount = 0;
  const RECT ground = DrawNode();
  EXPECT_EQ(ground.top - idle.top, 35);

  node->m_record.looks.mount = 140;
  StartAction(kActAttack, 1);
  EXPECT_EQ(view->CanFly(node), 0);
  EXPECT_EQ(view->GetLift(node), 0);
  node->m_record.flagWord = 0x2000;  // a costume mark keeps the figure on the ground
  StartAction(kActIdle, 0);
  EXPECT_EQ(view->CanFly(node), 0);
}

TEST_F(HumanDrawTest, FlyEffectRequestsLastThirtySeconds) {
  node->m_record.looks.mount = 136;
  view->AddFlyEffectRequest(50, 1);
  DrawNode();
  EXPECT_NE(view->GetLastParams().marks & kMarkFlyEffect1, 0);
  now += 30001;
  DrawNode();
  EXPECT_EQ(view->GetLastParams().marks & kMarkFlyEffect1, 0);
  now -= 10000;  // the request is gone, not merely too old
  DrawNode();
  EXPECT_EQ(view->GetLastParams().marks & kMarkFlyEffect1, 0);
}

TEST_F(HumanDrawTest, TheVoiceIndicatorEndsTwoSecondsAfterItsTick) {
  node->m_nVoiceTalking = 3;
  node->m_dwVoiceTick = static_cast<DWORD>(now - 1000);
  DrawNode();
  EXPECT_EQ(node->m_nVoiceTalking, 3);
  node->m_dwVoiceTick = static_cast<DWORD>(now - 2000);
  DrawNode();
  EXPECT_EQ(node->m_nVoiceTalking, 0);
}

TEST_F(HumanDrawTest, APassengerAloneIsNeverRedrawnByTheAlphaPass) {
  DrawNode();
  graphic_->ClearScreen(nullptr, kBackground);
  view->DrawHumanAlpha(kX, kY, node, 0x80ffffff);
  EXPECT_GT(Changed(0, 0, 800, 600), 0);

  node->m_record.state = 0x20000;  // carried on someone's mount
  DrawNode();
  EXPECT_NE(node->m_drawArea.marks & kMarkPassenger, 0);
  graphic_->ClearScreen(nullptr, kBackground);
  view->DrawHumanAlpha(kX, kY, node, 0x80ffffff);
  EXPECT_EQ(Changed(0, 0, 800, 600), 0);
}

TEST_F(HumanDrawTest, TheMouseOverAFigureMakesItTheCursorOwner) {
  CGameWnd::SetMouseForTest(true, kX + 32, kY - 40);
  DrawNode();
  EXPECT_EQ(root_->m_nHoverKind, 50);
  EXPECT_EQ(view->GetHoverPriority(), 13);
}

}  // namespace
