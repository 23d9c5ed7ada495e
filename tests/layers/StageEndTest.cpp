// What the stage's end takes with it: a server dialog that holds the pointer, the activity
// notices open and queued and an open pop-up menu live outside the stage's window list; when the
// player leaves the game for the character screen they go too, and the next game stage takes
// the player's clicks and sends no stale answer.
#include <gtest/gtest.h>

#include <string>

#include "events/ActivityBulletinMgr.h"
#include "hud/CommonDlgWnd.h"
#include "hud/GamePanelWndQ.h"
#include "items/NewPackWnd.h"
#include "net/Tlv.h"
#include "quests/ActivityBulletinWnds.h"
#include "support/GameStageRig.h"
#include "ui/ButtonS.h"
#include "ui/MenuWndQ.h"

namespace {

constexpr WORD kServerDialog = 2812;
constexpr WORD kActivityNotice = 276;
constexpr WORD kDialogAnswer = 2015;

std::string Item(WORD type, const std::string& data) {
  std::string item;
  TlvAppend(item, type, data.data(), data.size());
  return item;
}
std::string Dword(DWORD value) { return std::string(reinterpret_cast<const char*>(&value), 4); }

class StageEnd : public stagetest::GameStageRig {
 protected:
  void TearDown() override {
    g_ActivityBulletinMgr.Clear();
    GameStageRig::TearDown();
  }
  CCtrlWindowS* Bag() const { return *root_->FindAutoWndSlot(kCmdNewPackWnd); }
  template <typename Window>
  int CountOf() const {
    int count = 0;
    for (CControl* child = root_->m_pFirstChild; child != nullptr; child = child->m_pNext)
      count += dynamic_cast<Window*>(child) != nullptr ? 1 : 0;
    return count;
  }
};

TEST_F(StageEnd, LeavingTheGameTakesTheServerDialogsNoticesAndMenuWithIt) {
  // A notice on the screen and one waiting, a dialog that holds the pointer, and the bag's menu.
  Handle(kActivityNotice, "双倍经验");
  Handle(kActivityNotice, "宝箱活动");
  Frame();
  Frame();
  ASSERT_EQ(g_ActivityBulletinMgr.WindowCount(), 1u);
  ASSERT_EQ(g_ActivityBulletinMgr.QueueSize(), 1u);
  root_->Msg(kCmdNewPackWnd, 1, 0);
  auto* bag = dynamic_cast<CNewPackWnd*>(Bag());
  ASSERT_NE(bag, nullptr);
  CGoodRecord stack;
  stack.SetId(71);
  stack.SetStdMode(260);
  stack.SetCount(5);
  bag->BagGrid()[2]->GetGood()->Copy(stack);
  Frame();
  RightClickOn(bag->BagGrid()[2]);
  Frame();
  ASSERT_NE(GetCurMenuWnd(), nullptr) << "the bag's menu is open";
  Handle(kServerDialog, Item(0, Dword(CCommonDlgWnd::kFlagCapture | 1)) + Item(1, "确认领取?"), 77);
  Frame();
  ASSERT_EQ(root_->GetCommonDlgs().size(), 1u);
  ASSERT_EQ(CountOf<CCommonDlgWnd>(), 1);

  root_->Msg(kCmdStageSelectChar, 0, 0);
  EXPECT_TRUE(root_->GetCommonDlgs().empty());
  EXPECT_EQ(CountOf<CCommonDlgWnd>(), 0) << "the server dialog went with the stage";
  EXPECT_EQ(g_ActivityBulletinMgr.WindowCount(), 0u);
  EXPECT_EQ(g_ActivityBulletinMgr.QueueSize(), 0u) << "no notice of the old stage waits for the next";
  EXPECT_EQ(CountOf<CActivityBulletinWndQ>(), 0);
  EXPECT_EQ(GetCurMenuWnd(), nullptr) << "the menu went with the stage";

  // Back in the game: the panel's package button opens the bag, and nothing answers the
  // dialog of the old connection.
  sent_.clear();
  ReenterGameStage();
  Frame();
  auto* panel = dynamic_cast<CGamePanelWndQ*>(root_->m_pGamePanelWnd);
  ASSERT_NE(panel, nullptr);
  ClickOn(panel->GetMenuButton(1));
  Frame();
  EXPECT_NE(Bag(), nullptr) << "the click reached the panel";
  EXPECT_TRUE(SentOf(kDialogAnswer).empty());
}

}  // namespace
