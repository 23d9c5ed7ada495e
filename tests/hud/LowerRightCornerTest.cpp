// The lower right of the game screen shares its room between the lower-right bar, the docked
// chat, whose top edge the player drags up and down, and the activity notices that pop up there:
// at every height of the chat each of their buttons takes the pointer at its centre, and the
// chat's top edge stays free to drag.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "events/ActivityBulletinMgr.h"
#include "hud/ExtraMsgWnd.h"
#include "mainwnd/MainWnd.h"
#include "quests/ActivityBulletinWnds.h"
#include "support/GameStageRig.h"
#include "ui/ButtonR.h"

namespace {

constexpr WORD kNoticeMsg = 276;
// Frames that outlast a notice's glide to its place.
constexpr int kGlideFrames = CActivityBulletinMgr::kMoveTime / 40 + 2;

struct NoticeKind {
  const char* name;
  WORD value1;
  WORD value2;
};
constexpr NoticeKind kKinds[] = {{"text", 0, 0}, {"picture", 1, 0}, {"cartoon", 0, 1}};

class LowerRightCorner : public stagetest::GameStageRig {
 protected:
  void SetUp() override {
    GameStageRig::SetUp();
    FrameWithPicturesLoaded();
    chat_ = dynamic_cast<CExtraMsgWnd*>(root_->m_pExtraMsgWnd);
    bar_ = root_->m_pLowerRightWnd;
    ASSERT_NE(chat_, nullptr);
    ASSERT_NE(bar_, nullptr);
    panelTop_ = root_->m_nHeight - root_->m_pGamePanelWnd->m_nHeight;
  }
  // The chat keeps the height dragged here as the stage closes it: the next test docks it anew.
  void TearDown() override {
    GameStageRig::TearDown();
    CExtraMsgWnd::s_nDockedHeight = 0;
  }

  // The chat's top edge dragged by the player to `top`, beside its tabs and buttons.
  void DragChatTopTo(int top) {
    const int x = root_->m_nWidth / 2;
    const int grab = chat_->m_nScreenY + CExtraMsgWnd::kBorderGrip;
    DragFromTo(x, grab, x, top + CExtraMsgWnd::kBorderGrip);
    Frame();
  }

  CActivityBulletinWndQ* OpenNotice(const NoticeKind& kind) {
    Handle(kNoticeMsg, "活动开始", 0, 1, kind.value1, kind.value2);
    for (int i = 0; i < kGlideFrames; ++i) Frame();
    return Find<CActivityBulletinWndQ>();
  }

  static const CControl* CloseButtonOf(const CControlContainer& notice) {
    for (const CControl* child = notice.m_pFirstChild; child != nullptr; child = child->m_pNext)
      if (dynamic_cast<const CCtrlButtonR*>(child) != nullptr) return child;
    return nullptr;
  }

  // Each shown, enabled button of the window, reached by the pointer at its centre.
  void ExpectButtonsTakeThePointer(CControl& window, const std::string& where) {
    auto* container = dynamic_cast<CControlContainer*>(&window);
    if (container == nullptr) return;
    for (CControl* child = container->m_pFirstChild; child != nullptr; child = child->m_pNext) {
      if (child->m_bShow == 0 || child->m_bEnable == 0) continue;
      const bool button = dynamic_cast<CCtrlButtonR*>(child) != nullptr || dynamic_cast<CCtrlButton*>(child) != nullptr;
      if (!button) {
        ExpectButtonsTakeThePointer(*child, where);
        continue;
      }
      child->m_bPointInside = 0;
      PointAt(child->m_nScreenX + child->m_nWidth / 2, child->m_nScreenY + child->m_nHeight / 2);
      EXPECT_NE(child->m_bPointInside, 0) << where << ": the button of " << uitest::ClassName(window) << " at "
                                          << child->m_nScreenX << "," << child->m_nScreenY << " lies under "
                                          << (root_->m_pHoverWnd ? uitest::ClassName(*root_->m_pHoverWnd) : "nothing");
    }
  }

  // The chat's highest top and its lowest, and steps between them.
  std::vector<int> ChatTops() const {
    const int lowest = panelTop_ - CExtraMsgWnd::kDockedMinHeight;
    const int highest = CExtraMsgWnd::kPanelGap;  // the tallest chat reaches as far up as the panel's gap
    std::vector<int> tops;
    for (int top = lowest; top > highest; top -= 51) tops.push_back(top);
    tops.push_back(highest);
    return tops;
  }

  CExtraMsgWnd* chat_ = nullptr;
  CControl* bar_ = nullptr;
  int panelTop_ = 0;
};

TEST_F(LowerRightCorner, TheChatEndsAtTheBarAndEveryButtonTakesThePointerAtEveryChatHeight) {
  EXPECT_EQ(chat_->m_nX + chat_->m_nWidth, BarFirstButtonX()) << "the chat ends at the bar's first button";
  for (const NoticeKind& kind : kKinds) {
    for (int top : ChatTops()) {
      DragChatTopTo(top);
      ASSERT_EQ(chat_->m_nScreenY, top) << "the player drags the chat's top edge there";
      CActivityBulletinWndQ* notice = OpenNotice(kind);
      ASSERT_NE(notice, nullptr) << kind.name;
      const std::string where = std::string(kind.name) + " notice, chat top " + std::to_string(top);
      EXPECT_TRUE(notice->m_nScreenY >= 0 && notice->m_nScreenY + notice->m_nHeight <= panelTop_) << where;
      ExpectButtonsTakeThePointer(*root_->m_pGamePanelWnd, where);
      ExpectButtonsTakeThePointer(*bar_, where);
      ExpectButtonsTakeThePointer(*chat_, where);
      ExpectButtonsTakeThePointer(*notice, where);
      // The notice's close button takes the press and the notice goes.
      const CControl* close = CloseButtonOf(*notice);
      ASSERT_NE(close, nullptr);
      ClickOn(close);
      for (int i = 0; i < 5 && Find<CActivityBulletinWndQ>() != nullptr; ++i) Frame();
      ASSERT_EQ(Find<CActivityBulletinWndQ>(), nullptr) << where << ": the close button does not close it";
    }
  }
}

// A notice already up moves clear of the chat's top edge as the player drags the chat past it.
TEST_F(LowerRightCorner, AnOpenNoticeMovesClearOfTheChatsTopEdgeAsTheChatGrows) {
  CActivityBulletinWndQ* notice = OpenNotice(kKinds[0]);
  ASSERT_NE(notice, nullptr);
  for (int top : ChatTops()) {
    DragChatTopTo(top);
    for (int i = 0; i < kGlideFrames; ++i) Frame();
    const std::string where = "chat top " + std::to_string(top);
    ExpectButtonsTakeThePointer(*chat_, where);
    ExpectButtonsTakeThePointer(*notice, where);
  }
}

// A notice closed by its own button goes with everything the root knew of it: the presses that
// follow, where the notice and its button lay, reach what lies under them.
TEST_F(LowerRightCorner, APressWhereAClosedNoticeLayReachesWhatLayUnderIt) {
  for (const NoticeKind& kind : kKinds) {
    CActivityBulletinWndQ* notice = OpenNotice(kind);
    ASSERT_NE(notice, nullptr) << kind.name;
    const CControl* close = CloseButtonOf(*notice);
    ASSERT_NE(close, nullptr);
    const POINT button{close->m_nScreenX + close->m_nWidth / 2, close->m_nScreenY + close->m_nHeight / 2};
    const POINT middle{notice->m_nScreenX + notice->m_nWidth / 2, notice->m_nScreenY + notice->m_nHeight / 2};
    PointAt(middle.x, middle.y);
    Frame();
    ClickAt(button.x, button.y);
    for (int i = 0; i < 5 && Find<CActivityBulletinWndQ>() != nullptr; ++i) Frame();
    ASSERT_EQ(Find<CActivityBulletinWndQ>(), nullptr) << kind.name;
    for (const POINT& at : {button, middle}) {
      ClickAt(at.x, at.y);
      RightClickAt(at.x, at.y);
      Frame();
    }
  }
}

}  // namespace
