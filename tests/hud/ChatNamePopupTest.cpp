// The chat-name pop-up that '/' opens from an empty chat line, typed at through the program's
// root window: the line keeps the keyboard, letters go into it and close the pop-up, and Enter,
// Escape and the arrows reach the pop-up.
#include <gtest/gtest.h>

#include <string>

#include "gamedata/DataBlocks.h"
#include "hud/GamePanelWndQ.h"
#include "platform/Win32.h"
#include "support/GameStageRig.h"
#include "ui/richtext/PanelEdit.h"

namespace {

class ChatNamePopup : public stagetest::GameStageRig {
 protected:
  void SetUp() override {
    GameStageRig::SetUp();
    g_pClientData->m_talkMgr.InitTalkCols(400);
    panel_ = root_->m_pGamePanelWnd != nullptr && root_->m_pGamePanelWnd->IsKindOf(TAGCLASS(CGamePanelWndQ))
                 ? static_cast<CGamePanelWndQ*>(root_->m_pGamePanelWnd)
                 : nullptr;
    ASSERT_NE(panel_, nullptr);
    edit_ = panel_->GetEdit();
    ASSERT_NE(edit_, nullptr);
    Frame();
    ClickAt(edit_->m_nScreenX + 4, edit_->m_nScreenY + edit_->m_nHeight / 2);
    ASSERT_EQ(root_->GetFocus(), edit_) << "the player clicked into the chat line";
    stage_->commands.clear();
  }

  // A key pressed and released as the main queue delivers it: key down, the character it types
  // (none for keys that type nothing), key up.
  void Press(int vk, int character = 0) {
    root_->Msg(kEvKeyDown, static_cast<WPARAM>(vk), 0);
    if (character != 0) root_->Msg(kEvChar, static_cast<WPARAM>(character), 0);
    root_->Msg(kEvKeyUp, static_cast<WPARAM>(vk), 0);
  }
  void Slash() { Press(VK_OEM_2, '/'); }
  bool Sent(int code) const {
    for (const uitest::StageRoot::Command& command : stage_->commands)
      if (command.code == code) return true;
    return false;
  }

  CGamePanelWndQ* panel_ = nullptr;
  CPanelEdit* edit_ = nullptr;
};

TEST_F(ChatNamePopup, LettersAfterTheSlashGoIntoTheLineAndCloseThePopup) {
  Slash();
  ASSERT_NE(root_->m_pTalkNameWnd, nullptr) << "'/' in an empty line opens the pop-up";
  EXPECT_EQ(root_->GetFocus(), edit_) << "the line keeps the keyboard";
  Frame();

  Press('B', 'b');
  Press('O', 'o');
  EXPECT_STREQ(edit_->GetText(), "/bo");
  EXPECT_EQ(root_->m_pTalkNameWnd, nullptr) << "a character typed into a non-empty line closes it";
  EXPECT_FALSE(Sent(kCmdNewPackWnd)) << "'b' went into the line, not to the bag's hot key";
  EXPECT_EQ(root_->GetFocus(), edit_);
  EXPECT_TRUE(sent_.empty());
}

TEST_F(ChatNamePopup, ArrowsAndEnterPickANameAndEscapeClosesThePopup) {
  g_pSelfData->m_nameHistories[0].PushName("Ann", 0, 0, 0);
  g_pSelfData->m_nameHistories[0].PushName("Bob", 0, 0, 0);
  Slash();
  ASSERT_NE(root_->m_pTalkNameWnd, nullptr);
  Frame();
  Press(VK_UP);  // from the last name, Bob, up to Ann
  ASSERT_NE(root_->m_pTalkNameWnd, nullptr) << "the arrow went to the pop-up";
  Press(VK_RETURN, VK_RETURN);
  EXPECT_EQ(root_->m_pTalkNameWnd, nullptr);
  EXPECT_EQ(std::string(edit_->GetText()), std::string(g_pClientData->m_talkMgr.GetChannelPrefix(3)) + "Ann ")
      << "the picked name leads the private line";
  EXPECT_TRUE(sent_.empty()) << "Enter picked a name and sent no line";
  Frame();
  EXPECT_EQ(root_->GetFocus(), edit_) << "the active line takes the keyboard back";

  edit_->SetText("");
  Slash();
  ASSERT_NE(root_->m_pTalkNameWnd, nullptr);
  Frame();
  Press(VK_ESCAPE, VK_ESCAPE);
  EXPECT_EQ(root_->m_pTalkNameWnd, nullptr);
  EXPECT_TRUE(sent_.empty());
}

}  // namespace
