// Using goods by kind, the context menu's operations and the inspected player's record.
#include "gamedata/OPInfo.h"
#include "support/ItemsFixture.h"
#include "support/OpenMenu.h"
#include "ui/MenuManager.h"

namespace itemstest {
namespace {

// Most of these tests put a good into a pack slot, act on that slot's icon, and check the outcome:
// a root command, an alert, an open menu or a captured request. Requests and commands pile up in
// the fixture, so a loop over several cases empties what it checks before each one. The last two
// tests need no icon: one feeds raw bytes to a player record, the other moves a pet state between
// a pack slot and the mouse.
TEST_F(ItemsTest, UseByStdModeAndShape) {
  struct Case {
    WORD stdMode;
    WORD shape;
    int command;   // root command expected (0 none)
    bool request;  // a use request 1000 to pack 253
  };
  // The kind alone does not decide the result: 170 with shape 1 gives command 902 and no request,
  // while 170 with shape 3 sends a request and no command. Kinds 153 and 284 do both.
  const Case cases[] = {
      {1, 0, 0, true},       {153, 1, 812, true}, {160, 0, 0, false}, {167, 0, 886, false},
      {170, 1, 902, false},  {170, 3, 0, true},   {248, 0, 883, false}, {272, 7, 901, false},
      {284, 0, 4440, true},  {250, 0, 0, true},   {100, 0, 0, false},  // not usable
  };
  for (const Case& c : cases) {
    // Packs both values into one readable number, so a failure in the 170, shape 3 case is traced
    // as 1700003.
    SCOPED_TRACE(c.stdMode * 10000 + c.shape);
    NextMove();
    // Without this the exact match on a single id 1000 would also see the previous case's request.
    requests_.clear();
    root_->commands.clear();
    Put(1, 0, {.id = 11, .stdMode = c.stdMode, .count = 1, .shape = c.shape});
    CCtrlGoodIcon* icon = Icon(1, 0);
    icon->UseItem();
    EXPECT_EQ(c.command != 0, FindCommand(c.command) != nullptr);
    if (c.request) {
      ASSERT_EQ(RequestIds(), std::vector<int>{1000});
      EXPECT_EQ(requests_[0].Byte(7), 253);
    } else {
      EXPECT_TRUE(requests_.empty());
    }
  }
}

TEST_F(ItemsTest, SkillScrollAsksFirst) {
  Put(1, 0, {.id = 11, .stdMode = 152});
  Icon(1, 0)->UseItem();
  EXPECT_TRUE(requests_.empty());
  EXPECT_EQ(TakeAlerts(), std::vector<std::string>{"有一定概率覆盖掉原被动技能，\n是否确认使用该卷轴？"});
}

TEST_F(ItemsTest, UseAllSendsTheWholeCountOnce) {
  Put(1, 2, {.id = 12, .stdMode = 268, .count = 7, .shape = 60});
  CCtrlGoodIcon* icon = Icon(1, 2);
  icon->Msg(CCtrlGoodIcon::kCmdOperate, CCtrlGoodIcon::kOpUseAll, CtrlParam(icon));
  ASSERT_EQ(RequestIds(), std::vector<int>{1000});
  EXPECT_EQ(requests_[0].Byte(7), 253);
  // The seven pieces travel as a count inside one request, not as seven requests.
  EXPECT_EQ(requests_[0].Dword(8), 7u);
  ASSERT_EQ(requests_[0].body.size(), 10u);
}

TEST_F(ItemsTest, ConfirmedDestroySendsOnlyForAUsableGood) {
  const struct {
    WORD stdMode;
    bool sent;
  } cases[] = {{255, true}, {100, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stdMode);
    NextMove();
    requests_.clear();
    Put(7, 1, {.id = 13, .stdMode = c.stdMode, .count = 1});
    CCtrlGoodIcon* icon = Icon(7, 1);
    icon->Msg(CCtrlGoodIcon::kCmdOperate, CCtrlGoodIcon::kOpDestroy, CtrlParam(icon));
    if (!c.sent) {
      EXPECT_TRUE(requests_.empty());
      continue;
    }
    ASSERT_EQ(RequestIds(), std::vector<int>{1000});
    // Destroying shares request id 1000 with using; only this byte differs, 252 here against 253
    // for a use.
    EXPECT_EQ(requests_[0].Byte(7), 252);
  }
}

TEST_F(ItemsTest, MenuOnTheResourceBagButNotOnTheSafeBox) {
  self_->m_bySafeBoxSize = 30;
  Put(7, 0, {.id = 14, .stdMode = 255, .count = 3});
  Put(30, 0, {.id = 15, .stdMode = 255, .count = 3});
  Icon(7, 0)->CallGoodMenu();
  const std::vector<MenuItem> menu = menutest::OpenMenuItems();
  ASSERT_EQ(menu.size(), 3u);  // split, destroy, close
  EXPECT_STREQ(menu[0].text, "拆分");
  // The first menu must be gone, or its three items would still be there for the empty check
  // below.
  CloseMenuWnd();
  Icon(30, 0)->CallGoodMenu();
  EXPECT_TRUE(menutest::OpenMenuItems().empty());
  EXPECT_EQ(CMenuManager::GetItemCount(), 0);
}

TEST_F(ItemsTest, OtherPlayerRecordTextsAreCutAtTheirWidth) {
  COPInfo info;
  BYTE body[164];
  // No zero byte anywhere, so the lengths 16 and 12 below can come only from the field widths.
  std::memset(body, 'A', sizeof body);
  EXPECT_FALSE(info.Assign(body, 163));
  ASSERT_TRUE(info.Assign(body, 164));
  EXPECT_EQ(info.GetText(0).size(), 16u);
  EXPECT_EQ(info.GetText(8).size(), 12u);
  // An index past the last text gives a view with null data.
  EXPECT_EQ(info.GetText(9).data(), nullptr);
  info.Clear();
  EXPECT_TRUE(info.GetText(3).empty());
}

TEST_F(ItemsTest, CurrentPetPrefersTheRiddenOne) {
  Put(3, 0, {.id = 1, .stdMode = 250}).SetKind(1);
  Put(3, 1, {.id = 2, .stdMode = 250}).SetKind(1);
  EXPECT_EQ(FindCurPet(), nullptr);
  At(3, 1).SetPetState(1);
  EXPECT_EQ(FindCurPet(), &At(3, 1));
  // With the slot's state back to 0, only the good on the mouse can match.
  At(3, 1).SetPetState(0);
  Mouse().state = 1;
  Mouse().good.Copy(At(3, 0));
  Mouse().good.SetPetState(1);
  EXPECT_EQ(FindCurPet(), &Mouse().good);
}

}  // namespace
}  // namespace itemstest
