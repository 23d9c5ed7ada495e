// The chat pane under the player's pointer where the root opens it on the game stage: a tab
// clicked switches the view and the panel's channel, the current tab clicked again mutes it;
// the menu button offers its three entries, each doing its work when picked.
#include <string>
#include <vector>

#include "gamedata/DataBlocks.h"
#include "gamedata/TalkMgr.h"
#include "hud/MessageWndS.h"
#include "support/GameStageRig.h"
#include "support/OpenMenu.h"
#include "ui/RadioGroup.h"
#include "world/Character.h"

namespace {

// Clicks go in through the root window, and their effects are read back from the pane, from the
// talk manager that the whole client shares, and from the commands the stage recorded. Each test
// opens the pane first, because the tabs and the menu button are found through it. The settings
// text is held from set-up to tear-down, so an option toggled here does not stay in the file.
class ChatPaneOnStage : public stagetest::GameStageRig {
 protected:
  void SetUp() override {
    GameStageRig::SetUp();
    settings_ = install_->Read("data/config.ini");
  }
  // The menu entries write the chat options back into the settings.
  void TearDown() override {
    install_->Write("data/config.ini", settings_);
    GameStageRig::TearDown();
  }
  CMessageWndS* OpenPane() {
    root_->Msg(CMessageWndS::kCmdMenu, 0, 0);
    FrameWithPicturesLoaded();
    // Null when the root holds no pane of this type, so callers assert on the result before using
    // it.
    return dynamic_cast<CMessageWndS*>(root_->m_pMessageWnd);
  }
  static CTalkMgr& Talk() { return g_pClientData->m_talkMgr; }
  static void Push(const char* text) { Talk().GetTalk(0)->PushLineMsg(0, text, 0xFFFFFFFF, 0, 0, 0, nullptr); }
  static std::vector<std::string> MenuTexts() {
    std::vector<std::string> texts;
    for (const MenuItem& item : menutest::OpenMenuItems()) texts.emplace_back(item.text);
    return texts;
  }
  std::vector<WPARAM> PanelTabsSent() const {
    std::vector<WPARAM> tabs;
    for (const auto& command : RootCommands(CMessageWndS::kCmdPanelTab)) tabs.push_back(command.first);
    return tabs;
  }

  std::string settings_;
};

TEST_F(ChatPaneOnStage, ATabClickedSwitchesTheViewAndTheCurrentTabClickedAgainMutesIt) {
  CMessageWndS* pane = OpenPane();
  ASSERT_NE(pane, nullptr);
  // A reference, so the later checks read the mask as the clicks left it.
  DWORD& mute = g_pSelfData->m_character.m_dwTalkMute;
  mute = 0;
  // Drops what opening the pane recorded, so the list of panel tabs holds only what the clicks
  // sent.
  stage_->commands.clear();
  ClickOn(pane->GetTabs()->GetRadio(3));
  EXPECT_EQ(pane->GetCurrentTab(), 3);
  EXPECT_EQ(Talk().GetCurChannel(), 3);
  EXPECT_EQ(PanelTabsSent(), std::vector<WPARAM>{3});
  EXPECT_EQ(mute, 0u) << "switching mutes nothing";

  ClickOn(pane->GetTabs()->GetRadio(3));
  // The mask started at 0, so the exact value also shows that no other bit was set; the next click
  // brings it back to 0.
  EXPECT_EQ(mute, 0x2u);
  EXPECT_EQ(pane->GetAnimatedTab(), 3);
  ClickOn(pane->GetTabs()->GetRadio(3));
  EXPECT_EQ(mute, 0u);
  EXPECT_EQ(pane->GetAnimatedTab(), CMessageWndS::kNoAnimation);
  EXPECT_EQ(PanelTabsSent(), std::vector<WPARAM>{3}) << "the current tab asks the panel for nothing";
}

TEST_F(ChatPaneOnStage, TheMenuButtonOffersItsEntriesAndEachDoesItsWork) {
  CMessageWndS* pane = OpenPane();
  ASSERT_NE(pane, nullptr);
  // Gives talk 0 a line, so the final count of 0 shows that clearing removed something.
  Push("Ann:hello");
  // Either option may start on or off, so the expected texts derive from these values: with
  // tracking on, the entry offers manual updating, and after the pick it offers tracking.
  const bool tracking = Talk().IsAutoSwitch();
  const bool stamps = Talk().IsAddSysTime();
  const auto openMenu = [&] {
    ClickOn(pane->GetMenuButton());
    Frame();
  };
  openMenu();
  EXPECT_EQ(MenuTexts(), (std::vector<std::string>{"清屏", tracking ? "手动频道更新" : "追踪频道更新",
                                                   stamps ? "不显示私聊时间" : "显示私聊时间"}));
  PickMenuEntry(tracking ? "手动频道更新" : "追踪频道更新");
  EXPECT_EQ(Talk().IsAutoSwitch(), !tracking);
  openMenu();
  PickMenuEntry(stamps ? "不显示私聊时间" : "显示私聊时间");
  EXPECT_EQ(Talk().IsAddSysTime(), !stamps);
  openMenu();
  EXPECT_EQ(MenuTexts()[1], tracking ? "追踪频道更新" : "手动频道更新") << "the entry follows the option";
  PickMenuEntry("清屏");
  EXPECT_EQ(Talk().GetTalk(0)->GetCount(), 0);
}

}  // namespace
