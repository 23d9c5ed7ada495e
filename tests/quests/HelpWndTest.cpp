// The help browser on the kit's skins with pages of its own: the menu's first link is followed
// at the first draw (a page loads, a web site opens, a command runs), clicks follow links; local
// pages stay inside the data folder and are cut to the scratch buffer.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "HelpKitRig.h"
#include "core/ScratchText.h"
#include "platform/Shell.h"
#include "quests/HelpWndQ.h"
#include "restaurant/RestaurantWnd.h"
#include "support/GameStageRig.h"
#include "ui/LocalPage.h"
#include "ui/Scroll.h"

namespace {

std::string PageText(int target) {
  std::string text;
  for (const ScriptLine& line : GetPageScript(target)->GetLines())
    for (const ScriptRun& run : line.runs) text += run.text;
  return text;
}

class HelpWnd : public queststest::HelpKitRig {
 protected:
  void SetUp() override {
    HelpKitRig::SetUp();
    AllocScratchText();
    CHelpWndQ::ResetPage();
    install_->Write("data/game.ini", "[Config]\nHelp=help/menu.txt\n");
    install_->Write("data/help/page.txt", "the page\r\n");
    platform::TakeShellOpenRecords();
  }
  CHelpWndQ* Open(const std::string& menu) {
    install_->Write("data/help/menu.txt", menu);
    return HelpKitRig::Open<CHelpWndQ>();
  }
  // Presses and releases at a point of the window, drawing between.
  void Click(CHelpWndQ* window, int x, int y) {
    root_->Down(window->m_nScreenX + x, window->m_nScreenY + y);
    DrawFrame();
    root_->Up(window->m_nScreenX + x, window->m_nScreenY + y);
  }
  int Commands(int code, int first) const {
    int count = 0;
    for (const auto& c : root_->commands) count += c.code == code && c.first == first ? 1 : 0;
    return count;
  }
};

// Menu lines are 24 pixels from y 36; links start at x 20.
constexpr int kMenuX = 24;
int MenuY(int line) { return 36 + 24 * line + 8; }

TEST_F(HelpWnd, TheMenusFirstLinkLoadsThePageAtTheFirstDraw) {
  CHelpWndQ* window = Open("<page/local:help/page.txt>\r\n<other/local:help/other.txt>\r\n");
  EXPECT_EQ(PageText(0), "pageother");
  EXPECT_EQ(PageText(1), "");
  DrawFrame();
  EXPECT_EQ(PageText(1), "the page");
  EXPECT_EQ(CHelpWndQ::GetCurrentPage(), "help/page.txt");
  EXPECT_FALSE(window->GetScrollBar()->m_bShow) << "a short page has no scroll bar";
  SaveScreen("help-browser");
  Click(window, kMenuX, MenuY(1));
  EXPECT_EQ(PageText(1), kPageOpenError) << "a missing page";
  EXPECT_EQ(CHelpWndQ::GetCurrentPage(), "help/other.txt");
}

TEST_F(HelpWnd, TheFirstDrawnLinkIsFollowedWhateverItsKind) {
  CHelpWndQ* window = Open("<site/ie:example.com/p>\r\n<service/local:@1>\r\n<page/local:help/page.txt>\r\n");
  DrawFrame();
  DrawFrame();
  auto records = platform::TakeShellOpenRecords();
  ASSERT_EQ(records.size(), 1u) << "the first draw opens the menu's first link, a web site, once";
  EXPECT_EQ(records[0].target, "http://example.com/p");
  EXPECT_EQ(CHelpWndQ::GetCurrentPage(), "http://example.com/p");
  EXPECT_EQ(PageText(1), "") << "a web site leaves the page pane alone";

  Click(window, kMenuX, MenuY(1));
  EXPECT_EQ(Commands(864, 1), 1) << "the service centre on a click";
  EXPECT_EQ(CHelpWndQ::GetCurrentPage(), "http://example.com/p") << "a clicked command is never the current page";

  Click(window, kMenuX, MenuY(0));
  records = platform::TakeShellOpenRecords();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].target, "http://example.com/p");

  // A command handed over as the page runs at the next draw.
  std::strcpy(GetScratchText(), "@1");
  window->Msg(CHelpWndQ::kCmd, 3, ScriptRun::kLocal);
  DrawFrame();
  EXPECT_EQ(Commands(864, 1), 2);
}

TEST_F(HelpWnd, AMenuThatStartsWithACommandRunsItAtTheFirstDraw) {
  Open("<service/local:@1>\r\n<page/local:help/page.txt>\r\n");
  DrawFrame();
  DrawFrame();
  EXPECT_EQ(Commands(864, 1), 1);
  EXPECT_EQ(PageText(1), "") << "no page loads after the command";
  EXPECT_TRUE(platform::TakeShellOpenRecords().empty());
}

TEST_F(HelpWnd, LocalPagesStayInsideTheDataFolderAndFitTheScratchBuffer) {
  CHelpWndQ* window = Open("<page/local:help/page.txt>\r\n");
  install_->Write("config.ini", "[Config]\nsecret=1\n");
  for (const char* address : {"../config.ini", "help/../../config.ini", "/etc/hostname", "C:\\config.ini"}) {
    window->LocalGet(address, CHelpWndQ::kPagePane);
    EXPECT_EQ(PageText(1), kPageOpenError) << address;
  }
  std::string big;
  while (big.size() < 200 * 1024) big += "字";
  install_->Write("data/help/big.txt", "x" + big);
  window->LocalGet("help/big.txt", CHelpWndQ::kPagePane);
  const std::string text = PageText(1);
  EXPECT_LT(text.size(), kScratchTextBytes);
  EXPECT_EQ(text.size() % 2, 1u) << "cut on a character boundary";

  std::strcpy(GetScratchText(), "help/page.txt");
  window->Msg(CHelpWndQ::kCmd, 3, ScriptRun::kLocal);
  DrawFrame();
  EXPECT_EQ(PageText(1), "the page") << "a page handed over loads at the next draw";
}

}  // namespace

namespace {

// The help browser as the program opens it on the kit's installation.
class HelpOnStage : public stagetest::GameStageRig {
 protected:
  void SetUp() override {
    GameStageRig::SetUp();
    CHelpWndQ::ResetPage();
  }
};

// The restaurant's help button opens the browser on the restaurant help; the H key still opens
// the general help of the "Help" setting.
TEST_F(HelpOnStage, TheRestaurantsHelpButtonOpensTheRestaurantHelp) {
  constexpr int kRestaurantHelpButton = 14;  // the last of the window's buttons, at its top right
  root_->Msg(CRestaurantWnd::kId, 1, 0);
  root_->Msg(CRestaurantWnd::kId, 100, 0);
  FrameWithPicturesLoaded();
  auto* restaurant = Find<CRestaurantWnd>();
  ASSERT_NE(restaurant, nullptr);
  ClickOn(restaurant->GetPageButton(kRestaurantHelpButton));
  Frame();
  ASSERT_NE(Find<CHelpWndQ>(), nullptr);
  EXPECT_NE(PageText(CHelpWndQ::kMenuPane).find("开设自己的餐厅"), std::string::npos) << PageText(CHelpWndQ::kMenuPane);
  ClickOn(restaurant->GetPageButton(kRestaurantHelpButton));
  Frame();
  EXPECT_EQ(Find<CHelpWndQ>(), nullptr) << "the button closes the open help";
  root_->Msg(CRestaurantWnd::kId, 0, 0);
  Frame();
  PressKey('H');
  Frame();
  ASSERT_NE(Find<CHelpWndQ>(), nullptr);
  EXPECT_EQ(PageText(CHelpWndQ::kMenuPane).find("开设自己的餐厅"), std::string::npos) << "the general help";
}

}  // namespace
