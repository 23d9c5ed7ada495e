#include <gtest/gtest.h>

#include <string>

#include "support/RootWindow.h"
#include "core/Settings.h"
#include "support/HookOverride.h"
#include "support/TempDir.h"
#include "world/Character.h"

using namespace mainwndtest;

namespace {

TEST_FIXED_WND(CTestSkillWnd, "CSkillWndS")
TEST_FIXED_WND(CTestTutorialWnd, "CTutorialWndQ")
TEST_FIXED_WND(CTestHandsFreeWnd, "CHandsFreeWndS")
TEST_FIXED_WND(CTestSplitWnd, "CCtrlSplitWndQ")
TEST_FIXED_WND(CTestNameListWnd, "CNameListWndQ")
TEST_FIXED_WND(CTestHelpWndQ, "CHelpWndQ")
TEST_FIXED_WND(CTestFaceWnd, "CFaceWndQ")
TEST_FIXED_WND(CTestZoomMap, "CMiniZoomMapQ")
TEST_FIXED_WND(CTestMissionWnd, "CMissionWndQ")
TEST_FIXED_WND(CTestMissionPlus, "CMissionWndQPlus")
TEST_FIXED_WND(CTestImportHelp, "CImportHelpQ")
TEST_FIXED_WND(CTestAccelWnd, "CAccelWndQ")
TEST_FIXED_WND(CTestAccelExt, "CAccelExtWnd")

CTestFixedWnd* Fixed(CControl* window) { return static_cast<CTestFixedWnd*>(window); }

}  // namespace

// Each shape against the words 0-3 on a closed and on an open window: whether a window is
// open afterwards and whether the open one got the command.
TEST_F(RootWindow, ShapesActOnTheirMemberByWord) {
  struct Case {
    int id;
    CControl* CMainWnd::*member;
    bool openBefore;
    WPARAM word;
    bool openAfter;
    bool forwarded;
  };
  const Case cases[] = {
      // T1: word 0 closes and never opens; the others toggle.
      {773, &CMainWnd::m_pSkillWnd, false, 0, false, false},
      {773, &CMainWnd::m_pSkillWnd, true, 0, false, false},
      {773, &CMainWnd::m_pSkillWnd, false, 1, true, false},
      {773, &CMainWnd::m_pSkillWnd, true, 2, false, false},
      {773, &CMainWnd::m_pSkillWnd, false, 7, true, false},
      // 822: word 0 toggles; the forwarded words are tried on the real chat pane below.
      {822, &CMainWnd::m_pMessageWnd, false, 0, true, false},
      {822, &CMainWnd::m_pMessageWnd, true, 0, false, false},
      {822, &CMainWnd::m_pMessageWnd, false, 3, false, false},
      // 817: word 1 opens, words 2 and more do nothing.
      {817, &CMainWnd::m_pTutorialWnd, false, 1, true, false},
      {817, &CMainWnd::m_pTutorialWnd, true, 1, true, false},
      {817, &CMainWnd::m_pTutorialWnd, false, 2, false, false},
      {817, &CMainWnd::m_pTutorialWnd, true, 2, true, false},
  };
  EnterGame();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.id << " open " << c.openBefore << " word " << c.word);
    CControl*& member = root_.get()->*c.member;
    if (c.openBefore && !member) root_->Msg(c.id, c.id == 822 ? 0 : 1, 0);
    if (!c.openBefore && member) root_->Msg(c.id, 0, 0);
    ASSERT_EQ(member != nullptr, c.openBefore);
    CControl* before = member;
    root_->Msg(c.id, c.word, 0);
    EXPECT_EQ(member != nullptr, c.openAfter);
    if (member) {
      EXPECT_TRUE(root_->HasChild(member));
    }
    if (before && member == before) {
      EXPECT_EQ(!Fixed(member)->m_forwarded.empty(), c.forwarded);
    }
  }
}

TEST_F(RootWindow, InGameCommandsWaitForTheGameAndLeaveWithTheStage) {
  root_->Msg(773, 1, 0);
  EXPECT_EQ(root_->m_pSkillWnd, nullptr);
  EnterGame();
  root_->Msg(773, 1, 0);
  ASSERT_NE(root_->m_pSkillWnd, nullptr);
  EXPECT_EQ(root_->m_pFocus, root_->m_pSkillWnd);
  root_->Msg(kCmdStageSelectChar, 0, 0);
  EXPECT_EQ(root_->m_pSkillWnd, nullptr);
  // Ids without a row answer and change nothing.
  EnterGame();
  const std::size_t windows = root_->GetStageWindows().size();
  for (int id : {772, 785, 847, 914}) EXPECT_TRUE(root_->Msg(id, 1, 1));
  EXPECT_EQ(root_->GetStageWindows().size(), windows);
}

TEST_F(RootWindow, HandsFreeWindowIsRefreshedAfterEveryCommandWhileOpen) {
  EnterGame();
  root_->Msg(kCmdHandsFree, 2, 0);
  ASSERT_NE(root_->m_pHandsFreeWnd, nullptr);
  root_->Msg(kCmdHandsFree, 5, 0);
  const auto& forwarded = Fixed(root_->m_pHandsFreeWnd)->m_forwarded;
  ASSERT_EQ(forwarded.size(), 2u);
  EXPECT_EQ(forwarded[1].wParam, 3u);
  root_->Msg(kCmdHandsFree, 1, 0);
  EXPECT_EQ(root_->m_pHandsFreeWnd, nullptr);
}

TEST_F(RootWindow, HelpWindowFocusesOpensWithItsParameterAndTakesPageCommands) {
  EnterGame();
  root_->Msg(kCmdHelpWndQ, 2, 1);
  ASSERT_NE(root_->m_pHelpWndQ, nullptr);
  root_->Msg(kCmdHelpWndQ, 3, 9);
  const auto& forwarded = Fixed(root_->m_pHelpWndQ)->m_forwarded;
  ASSERT_EQ(forwarded.size(), 2u);
  EXPECT_EQ(forwarded[0].wParam, 2u) << "the help kind, handed over before the window opens";
  EXPECT_EQ(forwarded[0].lParam, 1);
  EXPECT_EQ(forwarded[1].lParam, 9);
  root_->Msg(kCmdHelpWndQ, 2, 0);
  EXPECT_EQ(root_->m_pHelpWndQ, nullptr);
  root_->Msg(kCmdHelpWndQ, 1, 0);
  EXPECT_NE(root_->m_pHelpWndQ, nullptr);
}

// The split command removes a control by pointer only when that control is a child of the
// root; any other pointer is ignored.
TEST_F(RootWindow, SplitCommandRemovesOnlyTheRootsOwnChildren) {
  EnterGame();
  CRecorder* child = AddRecorder(0, 0, 10, 10);
  CControl stranger;
  root_->Msg(kCmdSplitWnd, 0, reinterpret_cast<LPARAM>(&stranger));
  EXPECT_TRUE(root_->HasChild(child));
  root_->Msg(kCmdSplitWnd, 0, reinterpret_cast<LPARAM>(child));
  EXPECT_FALSE(root_->HasChild(child));

  root_->Msg(kCmdSplitWnd, (3 << 16) | 1, 0);
  ASSERT_NE(root_->m_pSplitWnd, nullptr);
  root_->Msg(kCmdSplitWnd, 0, 0);
  EXPECT_EQ(root_->m_pSplitWnd, nullptr);
  // Nothing opens while money hangs on the mouse.
  root_->SetDragMoney(5);
  root_->Msg(kCmdSplitWnd, 1, 0);
  EXPECT_EQ(root_->m_pSplitWnd, nullptr);
}

// Common dialogs are kept in their registry, outside the stage list; a close names one of
// them, and any other pointer is ignored.
TEST_F(RootWindow, CommonDialogsCloseOnlyFromTheirRegistry) {
  root_->Msg(kCmdCommonDlg, 0, 0);
  root_->Msg(kCmdCommonDlg, 0, 0);
  ASSERT_EQ(root_->GetCommonDlgs().size(), 2u);
  CControl* first = root_->GetCommonDlgs()[0];
  CRecorder* other = AddRecorder(0, 0, 10, 10);
  root_->Msg(kCmdCommonDlg, 0, reinterpret_cast<LPARAM>(other));
  EXPECT_TRUE(root_->HasChild(other));
  EXPECT_EQ(root_->GetCommonDlgs().size(), 2u);
  root_->Msg(kCmdCommonDlg, 0, reinterpret_cast<LPARAM>(first));
  EXPECT_FALSE(root_->HasChild(first));
  ASSERT_EQ(root_->GetCommonDlgs().size(), 1u);
  root_->Msg(kCmdCommonDlg, 0, reinterpret_cast<LPARAM>(first));
  EXPECT_EQ(root_->GetCommonDlgs().size(), 1u);
}

TEST_F(RootWindow, NameListHidesTheOtherWindowsUntilItCloses) {
  EnterGame();
  root_->Msg(773, 1, 0);
  root_->Msg(822, 0, 0);
  CControl* skill = root_->m_pSkillWnd;
  CControl* message = root_->m_pMessageWnd;
  ASSERT_TRUE(skill && message);
  root_->Msg(kCmdNameList, 0, 3);
  ASSERT_NE(root_->m_pNameListWnd, nullptr);
  EXPECT_FALSE(skill->m_bShow);
  EXPECT_TRUE(message->m_bShow);
  EXPECT_TRUE(root_->m_pNameListWnd->m_bShow);
  root_->Msg(kCmdNameList, 4, 0);
  ASSERT_EQ(Fixed(root_->m_pNameListWnd)->m_forwarded.size(), 1u);
  root_->Msg(kCmdNameList, 0, 5);
  EXPECT_EQ(root_->m_pNameListWnd, nullptr);
  EXPECT_TRUE(skill->m_bShow);
  EXPECT_TRUE(skill->m_bEnable);
}

TEST_F(RootWindow, ExternalChatSwitchesBetweenDockedAndStandAlone) {
  TempInstall install;
  install.Write("data/config.ini", "[Config]\r\nExtraStandAlone=yes\r\n");
  auto setting = [] {
    char value[16] = {};
    GetConfigString(ConfigKey::ExtraStandAlone, value, sizeof value, "");
    return std::string(value);
  };
  std::vector<WPARAM> posted;
  bool fullScreen = true;
  bool left = false;
  // Entering the game opens the chat window of the setting (the docked one without hooks).
  EnterGame();
  StandAloneChatHooks& hooks = GetStandAloneChatHooks();
  HookOverride post(hooks.post, [&posted](WPARAM word, LPARAM) { posted.push_back(word); });
  HookOverride allowed(hooks.allowed, [] { return true; });
  HookOverride screen(hooks.fullScreen, [&fullScreen] { return fullScreen; });
  HookOverride leave(hooks.leaveFullScreen, [&] { left = true, fullScreen = false; });

  root_->Msg(kCmdExtraMsg, 1, 0);
  ASSERT_NE(root_->m_pExtraMsgWnd, nullptr);
  EXPECT_NE(root_->m_pFocus, root_->m_pExtraMsgWnd);
  EXPECT_EQ(setting(), "no");
  // Full screen with a long: the docked window stays.
  root_->Msg(kCmdExtraMsg, 2, 1);
  EXPECT_NE(root_->m_pExtraMsgWnd, nullptr);
  EXPECT_FALSE(left);
  // Full screen without: windowed mode, the docked window goes, the stand-alone one shows.
  root_->Msg(kCmdExtraMsg, 2, 0);
  EXPECT_TRUE(left);
  EXPECT_EQ(root_->m_pExtraMsgWnd, nullptr);
  ASSERT_FALSE(posted.empty());
  EXPECT_EQ(posted.back(), 1u);
  EXPECT_EQ(setting(), "yes");
  // Without the start-up permission the docked window comes back; the setting says "yes".
  hooks.allowed = nullptr;
  root_->Msg(kCmdExtraMsg, 2, 0);
  EXPECT_NE(root_->m_pExtraMsgWnd, nullptr);
  EXPECT_EQ(setting(), "yes");
  root_->Msg(kCmdExtraMsg, 0, 0);
  EXPECT_EQ(root_->m_pExtraMsgWnd, nullptr);
}

// The emote picker: word 2 opens it, other words close an open one and open a closed one only
// when not 0.
TEST_F(RootWindow, EmotePickerOpensOnWordsOtherThanZero) {
  EnterGame();
  root_->Msg(812, 0, 0);
  EXPECT_EQ(root_->m_pFaceWnd, nullptr);
  root_->Msg(812, 5, 0);
  ASSERT_NE(root_->m_pFaceWnd, nullptr);
  EXPECT_EQ(root_->m_pFocus, root_->m_pFaceWnd);
  root_->Msg(812, 2, 0);
  EXPECT_NE(root_->m_pFaceWnd, nullptr) << "word 2 keeps an open picker";
  root_->Msg(812, 0, 0);
  EXPECT_EQ(root_->m_pFaceWnd, nullptr) << "any other word closes an open picker";
  root_->Msg(812, 2, 0);
  EXPECT_NE(root_->m_pFaceWnd, nullptr);
}

// The zoomed map toggles with word 1, opens with word 2 and closes with word 0.
TEST_F(RootWindow, ZoomedMapTogglesAndCloses) {
  EnterGame();
  root_->Msg(814, 1, 0);
  ASSERT_NE(root_->m_pMiniZoomMapWnd, nullptr);
  root_->Msg(814, 3, 0);
  EXPECT_NE(root_->m_pMiniZoomMapWnd, nullptr);
  root_->Msg(814, 1, 0);
  EXPECT_EQ(root_->m_pMiniZoomMapWnd, nullptr);
  root_->Msg(814, 2, 0);
  root_->Msg(814, 2, 0);
  ASSERT_NE(root_->m_pMiniZoomMapWnd, nullptr);
  root_->Msg(814, 0, 0);
  EXPECT_EQ(root_->m_pMiniZoomMapWnd, nullptr);
}

// The mission window opens with a word; its input window rides on it and goes with it.
TEST_F(RootWindow, MissionWindowAndItsInputWindow) {
  EnterGame();
  root_->Msg(821, 0, 0);
  EXPECT_EQ(root_->m_pMissionWnd, nullptr);
  root_->Msg(821, 1, 0);
  ASSERT_NE(root_->m_pMissionWnd, nullptr);
  root_->Msg(832, MAKELONG(16, 32), 0);
  ASSERT_NE(root_->m_pMissionPlusWnd, nullptr);
  EXPECT_EQ(root_->m_pMissionPlusWnd->m_nX, 16);
  EXPECT_EQ(root_->m_pMissionPlusWnd->m_nY, 32);
  auto* mission = static_cast<CCtrlWindowS*>(root_->m_pMissionWnd);
  ASSERT_EQ(mission->m_tabTargets.size(), 1u);
  root_->Msg(832, MAKELONG(40, 50), 0);
  EXPECT_EQ(root_->m_pMissionPlusWnd->m_nX, 40);
  EXPECT_EQ(mission->m_tabTargets.size(), 1u) << "moved, not made again";
  root_->Msg(821, 7, 0);
  EXPECT_EQ(root_->m_pMissionWnd, nullptr);
  EXPECT_EQ(root_->m_pMissionPlusWnd, nullptr);
}

// The import help: word 2 shows it, word 0 closes it; in an arena only word 0 acts.
TEST_F(RootWindow, ImportHelpIsShownOutsideArenas) {
  EnterGame();
  root_->Msg(824, 2, 0);
  ASSERT_NE(root_->m_pImportHelpWnd, nullptr);
  EXPECT_EQ(root_->m_pFocus, root_->m_pImportHelpWnd);
  root_->Msg(824, 0, 0);
  EXPECT_EQ(root_->m_pImportHelpWnd, nullptr);
  ASSERT_NE(g_pSelfData, nullptr);
  g_pSelfData->m_character.m_record.pkState = 21;  // an arena
  root_->Msg(824, 2, 0);
  EXPECT_EQ(root_->m_pImportHelpWnd, nullptr);
  g_pSelfData->m_character.m_record.pkState = 0;
}

// The extended shortcut bar opens with word 0 (attached to the bar), closes with word 2, and
// with another word stays only in an arena while the bar shows page 2.
TEST_F(RootWindow, ExtendedShortcutBarFollowsTheArenaAndThePage) {
  EnterGame();
  root_->Msg(804, 1, 0);
  auto* bar = static_cast<CCtrlWindowS*>(root_->m_pAccelWnd);
  ASSERT_NE(bar, nullptr);
  root_->Msg(882, 0, 0);
  ASSERT_NE(root_->m_pAccelExtWnd, nullptr);
  EXPECT_EQ(bar->m_tabTargets.size(), 1u);
  // The bar takes the focus, and its attached windows come forward with it.
  EXPECT_TRUE(root_->m_pFocus == bar || root_->m_pFocus == root_->m_pAccelExtWnd);
  root_->Msg(882, 2, 0);
  EXPECT_EQ(root_->m_pAccelExtWnd, nullptr);
  EXPECT_TRUE(bar->m_tabTargets.empty());
  ASSERT_NE(g_pSelfData, nullptr);
  g_pSelfData->m_character.m_record.pkState = 20;  // an arena
  bar->m_nCurPage = 2;
  root_->Msg(882, 1, 0);
  EXPECT_NE(root_->m_pAccelExtWnd, nullptr);
  bar->m_nCurPage = 0;
  root_->Msg(882, 1, 0);
  EXPECT_EQ(root_->m_pAccelExtWnd, nullptr);
  g_pSelfData->m_character.m_record.pkState = 0;
}
