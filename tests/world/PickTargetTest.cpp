// Picking a player in the world view while an invitation list is open: the program's root
// window in the game stage over the kit's map and figures, driven by pointer through the root.
// The list takes the clicked player and the click does not walk; once the list is closed the
// same click walks towards him again.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <optional>

#include "mainwnd/MainWnd.h"
#include "social/NameLists.h"
#include "support/StageRoot.h"
#include "support/WorldViewRig.h"
#include "world/ActionQueue.h"
#include "world/Character.h"
#include "world/SimpleCharacter.h"

namespace {

constexpr DWORD kAnn = 1001;
// Ann stands two tiles right of the own figure, which stands at the middle of the screen; the
// pointer rests on her body.
constexpr POINT kAnnFromMiddle{144, -10};

class PickTarget : public worldtest::WorldViewRig {
 protected:
  void SetUp() override {
    WorldViewRig::SetUp();
    Start({800, 600});
  }
  // The world on a screen of that size, the own figure with Ann beside it.
  void Start(SIZE screen) {
    stage_.reset();
    Open(screen.cx, screen.cy);
    root_.reset();  // the program's root takes the screen
    ASSERT_TRUE(grid_->LoadMap("101"));
    PlaceSelf(20, 20);
    CSimpleCharacter* ann = AddPlayer(kAnn, 22, 20, 2);
    std::strncpy(ann->m_record.texts.name, "Ann", sizeof ann->m_record.texts.name);
    stage_.emplace(std::function<void()>{}, screen);
    ASSERT_TRUE(stage_->Created());
    view_ = dynamic_cast<CGameWnd*>((*stage_)->m_pGameWnd);
    ASSERT_NE(view_, nullptr);
    onAnn_ = POINT{screen.cx / 2 + kAnnFromMiddle.x, screen.cy / 2 + kAnnFromMiddle.y};
  }
  void TearDown() override {
    stage_.reset();
    WorldViewRig::TearDown();
  }

  // The pointer moves over Ann, the view draws and claims her, then the left button.
  void ClickAnn() {
    stage_->PointAt(onAnn_.x, onAnn_.y);
    DrawView(view_);
    DrawView(view_);
    ASSERT_EQ((*stage_)->HoveredObjectId(), kAnn);
    stage_->ClickAt(onAnn_.x, onAnn_.y);
  }
  CNameListWndQ* List() const { return dynamic_cast<CNameListWndQ*>((*stage_)->m_pNameListWnd); }
  SNextAction& Pending() const { return g_pSelfData->m_character.GetPendingCommand(); }

  std::optional<uitest::StageRoot> stage_;
  CGameWnd* view_ = nullptr;
  POINT onAnn_{};
};

TEST_F(PickTarget, AClickOnAPlayerJoinsTheOpenInvitationListInsteadOfWalking) {
  for (const SIZE screen : {SIZE{800, 600}, SIZE{1024, 768}}) {
    SCOPED_TRACE(screen.cx);
    Start(screen);
    (*stage_)->Msg(kCmdNameList, 0, CNameListWndQ::kTeam);  // the party item of the social panel
    ASSERT_NE(List(), nullptr);
    EXPECT_TRUE((*stage_)->IsPickTargetMode());

    ClickAnn();
    ASSERT_NE(List(), nullptr);
    ASSERT_EQ(List()->GetEntries().size(), 1u) << "the clicked player joins the list";
    EXPECT_STREQ(List()->GetEntries()[0].name, "Ann");
    EXPECT_EQ(Pending().kind, kActIdle) << "the pick does not walk";

    ClickAnn();
    EXPECT_EQ(List()->GetEntries().size(), 1u) << "a player already listed is not listed twice";

    (*stage_)->Msg(kCmdNameList, 0, CNameListWndQ::kClose);  // the list's close button
    ASSERT_EQ(List(), nullptr);
    EXPECT_FALSE((*stage_)->IsPickTargetMode());
    ClickAnn();
    EXPECT_EQ(Pending().kind, kActRouteStep) << "with the list closed the same click walks";
  }
}

TEST_F(PickTarget, LeavingTheWorldEndsTheMode) {
  (*stage_)->Msg(kCmdNameList, 0, CNameListWndQ::kFriend);
  ASSERT_TRUE((*stage_)->IsPickTargetMode());
  (*stage_)->Msg(kCmdStageSelectChar, 0, 0);
  EXPECT_FALSE((*stage_)->IsPickTargetMode());
}

}  // namespace
