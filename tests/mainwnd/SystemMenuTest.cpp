/*
 * Drives the system menu through root window messages and checks the root's pointers, the config
 * file and the alert box afterwards. kCmdSystemWnd opens or closes the menu itself,
 * kCmdSystemChild opens a window from one of its entries, and the results show in m_pSystemWnd and
 * m_pSystemChild. The fixture publishes the two data globals first, and a test enters the game
 * before it expects a window.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "support/RootWindow.h"
#include "gamedata/GameData.h"
#include "hud/MessageWndS.h"
#include "hud/SystemConfigWndQ.h"
#include "hud/SystemWndQ.h"
#include "support/TempDir.h"
#include "ui/MsgBoxS.h"

using namespace mainwndtest;

namespace {

// The members are built before SetUp runs, so the temporary install is in place when CGameData is
// constructed, and it outlives both data objects.
class SystemMenu : public RootWindow {
 protected:
  void SetUp() override {
    RootWindow::SetUp();
    gameData_ = std::make_unique<CGameData>();
    g_pGameData = gameData_.get();
    clientData_ = std::make_unique<CClientData>();
    g_pClientData = clientData_.get();
  }
  void TearDown() override {
    // The windows go first, while both globals still point at live objects; each global is then
    // cleared before its object is destroyed, so it never dangles.
    RootWindow::TearDown();
    g_pClientData = nullptr;
    clientData_.reset();
    g_pGameData = nullptr;
    gameData_.reset();
  }
  CSystemConfigWndQ* Settings() const { return dynamic_cast<CSystemConfigWndQ*>(root_->m_pSystemChild); }

  TempInstall install_;
  std::unique_ptr<CGameData> gameData_;
  std::unique_ptr<CClientData> clientData_;
};

TEST_F(SystemMenu, CommandsWaitForTheGameAndWordsOpenToggleAndClose) {
  root_->Msg(kCmdSystemWnd, 1, 0);
  EXPECT_EQ(root_->m_pSystemWnd, nullptr);
  EnterGame();
  struct Case {
    bool openBefore;
    WPARAM word;
    bool openAfter;
  };
  for (const Case c : {Case{false, 1, true}, Case{true, 1, false}, Case{false, 2, true}, Case{true, 2, true},
                       Case{true, 0, false}, Case{false, 0, false}}) {
    SCOPED_TRACE(testing::Message() << "open " << c.openBefore << " word " << c.word);
    // Words 2 and 0 set the starting state, and only when the previous case left the other one.
    // Case{true, 1, false} finds the menu already open and sends nothing extra.
    if ((root_->m_pSystemWnd != nullptr) != c.openBefore) root_->Msg(kCmdSystemWnd, c.openBefore ? 2 : 0, 0);
    root_->Msg(kCmdSystemWnd, c.word, 0);
    EXPECT_EQ(root_->m_pSystemWnd != nullptr, c.openAfter);
  }
  // The last case left the menu closed; a word outside 0 to 2 opens it and is kept as its
  // parameter.
  root_->Msg(kCmdSystemWnd, 5, 0);
  ASSERT_NE(root_->m_pSystemWnd, nullptr);
  EXPECT_EQ(static_cast<CSystemWndQ*>(root_->m_pSystemWnd)->GetParam(), 5);
}

TEST_F(SystemMenu, SettingsEntryChosenTwiceLeavesOneDialogRidingWithTheMenu) {
  EnterGame();
  root_->Msg(kCmdSystemWnd, 1, 0);
  auto* menu = static_cast<CSystemWndQ*>(root_->m_pSystemWnd);
  root_->Msg(kCmdSystemChild, CSystemWndQ::kEntrySettings, 0);
  CSystemConfigWndQ* first = Settings();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->m_pTabHolder, menu);
  EXPECT_EQ(first->m_nScreenX, menu->m_nScreenX + CSystemConfigWndQ::kBesideMenuX);
  root_->Msg(kCmdSystemChild, 1, 0);
  ASSERT_NE(Settings(), nullptr);
  // m_pSystemChild can show just one dialog, so the root's child list is walked to catch a second
  // one still linked there.
  int dialogs = 0;
  for (CControl* child = root_->m_pFirstChild; child != nullptr; child = child->m_pNext)
    dialogs += dynamic_cast<CSystemConfigWndQ*>(child) != nullptr ? 1 : 0;
  EXPECT_EQ(dialogs, 1);
  // The entry that only alerts closes the dialog and opens no window.
  root_->Msg(kCmdSystemChild, 0, 0);
  EXPECT_EQ(root_->m_pSystemChild, nullptr);
  Frame();
  CCtrlMsgBoxS* box = g_MsgBoxMgr.GetTopMsgBox();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->GetRequest().strText, "该功能目前无法使用");
}

TEST_F(SystemMenu, ClosingTheMenuWhileTheSettingsDialogIsOpenSavesItsChanges) {
  EnterGame();
  root_->Msg(kCmdSystemWnd, 1, 0);
  root_->Msg(kCmdSystemChild, 1, 0);
  ASSERT_NE(Settings(), nullptr);
  // The two copies start out different, so the final 0 in the live config must come from the
  // edited one.
  gameData_->GetEditConfig().m_nWeather = 0;
  gameData_->GetConfig().m_nWeather = 1;
  static_cast<CSystemWndQ*>(root_->m_pSystemWnd)->OnClickCloseButton();
  EXPECT_EQ(root_->m_pSystemWnd, nullptr);
  EXPECT_EQ(root_->m_pSystemChild, nullptr);
  EXPECT_NE(install_.Read("data/config.ini").find("Weather=No"), std::string::npos);
  EXPECT_EQ(gameData_->GetConfig().m_nWeather, 0);
}

TEST_F(SystemMenu, CloseChildClosesTheOpenWindowAndPutsTheMenuBack) {
  EnterGame();
  root_->Msg(kCmdSystemWnd, 1, 0);
  auto* menu = static_cast<CSystemWndQ*>(root_->m_pSystemWnd);
  const int homeX = menu->m_nScreenX;
  const int homeY = menu->m_nScreenY;
  root_->Msg(kCmdSystemChild, CSystemWndQ::kEntrySettings, 0);
  ASSERT_NE(Settings(), nullptr);
  menu->MoveScreen(homeX + 40, homeY + 30);
  menu->CloseChild();
  EXPECT_EQ(root_->m_pSystemChild, nullptr);
  EXPECT_EQ(root_->m_pSystemWnd, menu);
  EXPECT_EQ(menu->m_nScreenX, homeX);
  EXPECT_EQ(menu->m_nScreenY, homeY);
}

TEST_F(SystemMenu, ChatPaneIsBuiltForTheScreenWidthAndGetsTheMenuWords) {
  EnterGame();
  root_->Msg(822, 0, 0);
  auto* pane = dynamic_cast<CMessageWndS*>(root_->m_pMessageWnd);
  ASSERT_NE(pane, nullptr);
  EXPECT_EQ(pane->m_nScreenX, 184);
  // Word 3 flips the flag, so the old value is read first and the test holds from either starting
  // state.
  const bool stamps = g_pClientData->m_talkMgr.IsAddSysTime();
  root_->Msg(822, 3, 0);
  EXPECT_NE(g_pClientData->m_talkMgr.IsAddSysTime(), stamps);
}

}  // namespace
