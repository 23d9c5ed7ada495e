#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "ControlsFixture.h"
#include "ui/ButtonS.h"
#include "gamedata/CaptionTable.h"
#include "ui/MenuManager.h"
#include "support/HookOverride.h"
#include "ui/MenuWndQ.h"

namespace {

MenuItem Item(int command, int value, const char* text, const char* tip = nullptr) {
  MenuItem item;
  item.command = command;
  item.value = value;
  std::strncpy(item.text, text, MenuItem::kTextSize - 1);
  item.tip = tip;
  return item;
}

void Publish(const std::vector<MenuItem>& items, int x, int y, bool above = false, bool focus = true) {
  g_MenuManager.BeginMenu();
  for (const MenuItem& item : items) g_MenuManager.AddItem(item);
  g_MenuManager.EndMenu();
  g_MenuManager.PlaceAt(x, y);
  g_MenuManager.m_bAbove = above ? 1 : 0;
  g_MenuManager.m_bTakeFocus = focus ? 1 : 0;
}

TEST(MenuManagerTest, PublishingReadingAndClearing) {
  CMenuManager manager;
  manager.BeginMenu();
  EXPECT_TRUE(manager.AddItem(Item(1, 2, "看")));
  EXPECT_EQ(CMenuManager::GetItemCount(), -1);  // nothing readable while building
  MenuItem out;
  EXPECT_FALSE(CMenuManager::GetItem(0, out));
  manager.EndMenu();
  EXPECT_EQ(CMenuManager::GetItemCount(), 1);
  EXPECT_FALSE(CMenuManager::GetItem(-1, out));
  EXPECT_FALSE(CMenuManager::GetItem(1, out));
  ASSERT_TRUE(CMenuManager::GetItem(0, out));
  EXPECT_EQ(out.command, 1);
  EXPECT_STREQ(out.text, "看");
  EXPECT_FALSE(manager.AddItem(Item(1, 2, "late")));  // no menu is being built
  manager.m_bTakeFocus = 0;
  EXPECT_EQ(manager.Clear(), 0);
  EXPECT_EQ(CMenuManager::GetItemCount(), 0);
  EXPECT_EQ(manager.m_bTakeFocus, 1);
  // A menu of zero items publishes count 0.
  manager.BeginMenu();
  manager.EndMenu();
  EXPECT_EQ(CMenuManager::GetItemCount(), 0);
}

TEST(MenuManagerTest, ItemTextHoldsNineteenBytes) {
  CMenuManager manager;
  manager.BeginMenu();
  MenuItem item;
  std::memset(item.text, 'x', sizeof(item.text));  // no terminator of its own
  manager.AddItem(item);
  manager.EndMenu();
  MenuItem out;
  ASSERT_TRUE(CMenuManager::GetItem(0, out));
  EXPECT_EQ(std::strlen(out.text), 19u);
  manager.Clear();
}

TEST(MenuManagerTest, ShopTexts) {
  EXPECT_EQ(g_CaptionTable.GetCaption(0), nullptr);
  EXPECT_STREQ(g_CaptionTable.GetCaption(1), "点券");
  EXPECT_STREQ(g_CaptionTable.GetCaption(2), "商城");
  EXPECT_EQ(g_CaptionTable.GetCaption(5), nullptr);
}

class MenuWndQTest : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    InstallPopupMenuServices();
  }
  void TearDown() override {
    ControlsTest::TearDown();
    g_MenuManager.Clear();
  }
  // The root window opens the menu for command 526 with 1.
  CCtrlMenuWndQ* OpenMenu() {
    root->Msg(kNtPopupMenu, 1, 0);
    return GetCurMenuWnd();
  }
  std::vector<Notice> frameMsgs;
  HookOverride<void(int, WPARAM, LPARAM, CControl*)> pushFrameMsg_{
      GetToolkitServices().pushFrameMsg,
      [this](int code, WPARAM first, LPARAM second, CControl*) { frameMsgs.push_back({code, first, second}); }};
};

TEST_F(MenuWndQTest, MenuReadsStacksAndClearsThePublishedItems) {
  Publish({Item(3001, 1, "一", "tip one"), Item(3002, 2, "二")}, 100, 100);
  CCtrlMenuWndQ* menu = OpenMenu();
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(root->m_pPopupMenu, menu);
  ASSERT_EQ(menu->m_buttons.size(), 2u);
  EXPECT_EQ(menu->m_nItemCount, 2);
  EXPECT_EQ(menu->m_buttons[1]->m_nY, menu->m_buttons[0]->m_nHeight);
  EXPECT_STREQ(menu->m_buttons[0]->GetTips(), "tip one");
  EXPECT_STREQ(menu->m_buttons[1]->GetText(), "二");
  EXPECT_EQ(CMenuManager::GetItemCount(), 0);
  EXPECT_EQ(root->GetFocus(), menu);
  // A second open request without new items removes the menu and builds none.
  OpenMenu();
  EXPECT_EQ(GetCurMenuWnd(), nullptr);
  EXPECT_EQ(root->m_pPopupMenu, nullptr);
}

TEST_F(MenuWndQTest, MenuIsKeptInsideTheRootWindow) {
  Publish({Item(1, 0, "a")}, 10, 10);
  CCtrlMenuWndQ* menu = OpenMenu();
  ASSERT_NE(menu, nullptr);
  menu->ReSize(100, 40);
  const struct {
    int x;
    int y;
    bool above;
    int left;
    int top;
  } cases[] = {
      {790, 590, false, 700, 560},  // bottom-right corner: pushed inside
      {300, 200, false, 300, 200},
      {300, 200, true, 300, 160},   // opening upwards
      {300, 25, true, 300, 0},      // upwards near the top: pushed down to 0
      {-20, -20, false, 0, 0},
  };
  for (const auto& c : cases) {
    menu->m_bAbove = c.above ? 1 : 0;
    menu->PlaceAt(c.x, c.y);
    EXPECT_EQ(menu->m_nScreenX, c.left);
    EXPECT_EQ(menu->m_nScreenY, c.top);
  }
}

TEST_F(MenuWndQTest, AMenuItsOwnerDoesNotPlaceStandsAtThePointer) {
  Publish({Item(1, 0, "a")}, 40, 50);
  CCtrlMenuWndQ* menu = OpenMenu();
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->m_nScreenX, 40);
  EXPECT_EQ(menu->m_nScreenY, 50);
  // The next menus are not placed: each stands at the pointer where the root last saw it,
  // inside the screen, and the point of the placed one does not stay.
  for (const POINT pointer : {POINT{300, 200}, POINT{799, 599}}) {
    root->m_nPointerX = pointer.x;
    root->m_nPointerY = pointer.y;
    g_MenuManager.BeginMenu();
    g_MenuManager.AddItem(Item(1, 0, "a"));
    g_MenuManager.EndMenu();
    menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->m_nScreenX, std::min<int>(pointer.x, 800 - menu->m_nWidth));
    EXPECT_EQ(menu->m_nScreenY, std::min<int>(pointer.y, 600 - menu->m_nHeight));
  }
}

TEST_F(MenuWndQTest, ClickSendsTheCommandAndClosesAtTheNextFrame) {
  int object = 0;
  MenuItem item = Item(3001, 42, "go");
  item.object = &object;
  Publish({item, Item(kNtPopupMenu, 0, "close")}, 50, 50);
  CCtrlMenuWndQ* menu = OpenMenu();
  ASSERT_NE(menu, nullptr);
  menu->Msg(kNtClicked, 0, CtrlParam(menu->m_buttons[0]));
  ASSERT_EQ(root->commands.size(), 1u);
  EXPECT_EQ(root->commands[0].code, 3001);
  EXPECT_EQ(root->commands[0].first, 42u);
  EXPECT_EQ(root->commands[0].second, reinterpret_cast<LPARAM>(&object));
  ASSERT_EQ(frameMsgs.size(), 1u);
  EXPECT_EQ(frameMsgs[0].code, kNtPopupMenu);
  EXPECT_EQ(frameMsgs[0].second, CtrlParam(menu));
  EXPECT_EQ(menu->m_bShow, 0);
  // The close entry only closes.
  root->Msg(kNtPopupMenu, 0, 0);
  Publish({Item(3001, 1, "go"), Item(kNtPopupMenu, 0, "close")}, 50, 50);
  menu = OpenMenu();
  root->commands.clear();
  menu->Msg(kNtClicked, 0, CtrlParam(menu->m_buttons[1]));
  EXPECT_TRUE(root->commands.empty());
  EXPECT_EQ(frameMsgs.size(), 2u);
}

TEST_F(MenuWndQTest, MenuWithoutTakeFocusLeavesTheFocus) {
  Publish({Item(1, 0, "a")}, 10, 10, false, false);
  CCtrlMenuWndQ* menu = OpenMenu();
  ASSERT_NE(menu, nullptr);
  EXPECT_NE(root->GetFocus(), menu);
  EXPECT_TRUE(CloseMenuWnd());
  EXPECT_FALSE(CloseMenuWnd());
}

}  // namespace
