// The chat-name pop-up that '/' or the panel's chat-name button opens, typed at and clicked
// through the program's root window: the line keeps the keyboard, letters go into it and close
// the pop-up, Enter, Escape and the arrows reach the pop-up; it lies above the head-up display,
// so every row can be picked by pointer, and a click elsewhere closes it without walking.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "gamedata/DataBlocks.h"
#include "hud/GamePanelWndQ.h"
#include "hud/TalkNameWndQ.h"
#include "world/ActionQueue.h"
#include "world/Character.h"
#include "ui/ButtonS.h"
#include "ui/MenuManager.h"
#include "ui/MenuWndQ.h"
#include "ui/Scroll.h"
#include "platform/Win32.h"
#include "support/GameStageRig.h"
#include "support/OpenMenu.h"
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
  CTalkNameWndQ* Popup() const { return dynamic_cast<CTalkNameWndQ*>(root_->m_pTalkNameWnd); }
  static POINT CentreOf(const CControl& control) {
    return {control.m_nScreenX + control.m_nWidth / 2, control.m_nScreenY + control.m_nHeight / 2};
  }
  void ClickOn(const CControl& control) {
    ASSERT_GT(control.m_nWidth, 0);
    ASSERT_GT(control.m_nHeight, 0);
    const POINT centre = CentreOf(control);
    ClickAt(centre.x, centre.y);
    Frame();
  }
  // A point of the world view that no window covers.
  POINT OpenGround() const { return {400, 200}; }
  bool Walking() const { return g_pSelfData->m_character.GetPendingCommand().kind == kActRouteStep; }
  void AddNames(int count) {
    for (int i = 0; i < count; ++i) g_pSelfData->m_nameHistories[0].PushName(Name(i).c_str(), 0, 0, 0);
  }
  static std::string Name(int i) { return "Name" + std::to_string(i); }
  bool Sent(int code) const {
    for (const uitest::StageRoot::Command& command : stage_->commands)
      if (command.code == code) return true;
    return false;
  }

  // The pop-up the chat-name button opens, and the middle of one of its rows on the screen.
  CTalkNameWndQ* OpenByButton() {
    ClickOn(*panel_->GetChatListButton());
    CTalkNameWndQ* popup = Popup();
    EXPECT_NE(popup, nullptr);
    return popup;
  }
  static POINT RowPoint(const CTalkNameWndQ& popup, int row, int x = 20) {
    return {popup.m_nScreenX + x, popup.m_nScreenY + CTalkNameWndQ::kTop + CTalkNameWndQ::kRowHeight * row + CTalkNameWndQ::kRowHeight / 2};
  }
  void RightClickRow(const CTalkNameWndQ& popup, int row) {
    const POINT at = RowPoint(popup, row);
    PointAt(at.x, at.y);
    Frame();
    RightClickAt(at.x, at.y);
    Frame();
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

TEST_F(ChatNamePopup, AClickOnTheWorldClosesThePopupAndDoesNotWalk) {
  const POINT ground = OpenGround();
  CCtrlButtonS* button = panel_->GetChatListButton();
  ASSERT_NE(button, nullptr);
  struct Opening {
    const char* how;
    std::function<void()> open;
  };
  const Opening openings[] = {{"by the chat-name button", [&] { ClickOn(*button); }}, {"by '/'", [&] { Slash(); }}};
  for (const Opening& opening : openings) {
    edit_->SetText("");
    opening.open();
    ASSERT_NE(Popup(), nullptr) << opening.how;
    Frame();
    ClickAt(ground.x, ground.y);
    EXPECT_EQ(Popup(), nullptr) << "a click on the world closes the pop-up opened " << opening.how;
    EXPECT_FALSE(Walking()) << "the click that closed the pop-up opened " << opening.how << " does not also walk";
  }
  Frame();
  ClickAt(ground.x, ground.y);
  EXPECT_TRUE(Walking()) << "with no pop-up open the same click walks";
}

TEST_F(ChatNamePopup, TheChatNameButtonTogglesThePopupOnce) {
  CCtrlButtonS* button = panel_->GetChatListButton();
  ASSERT_NE(button, nullptr);
  ClickOn(*button);
  ASSERT_NE(Popup(), nullptr) << "the button opens the pop-up";
  ClickOn(*button);
  EXPECT_EQ(Popup(), nullptr) << "the button closes it again, and the closing click does not reopen it";
  ClickOn(*button);
  EXPECT_NE(Popup(), nullptr);
}

// Ten names fill the pop-up's ten rows; it lies above the docked chat bar, the panel and the
// quick bar, so the pointer reaches each row, with the chat docked and with it popped out.
TEST_F(ChatNamePopup, EveryRowIsPickedByPointerAboveTheHeadUpDisplay) {
  AddNames(CTalkNameWndQ::kRows);
  for (const bool docked : {true, false}) {
    root_->Msg(kCmdExtraMsg, docked ? 1 : 0, 1);
    ASSERT_EQ(root_->m_pExtraMsgWnd != nullptr, docked);
    Frame();
    for (int row = 0; row < CTalkNameWndQ::kRows; ++row) {
      edit_->SetText("");
      ClickAt(edit_->m_nScreenX + 4, edit_->m_nScreenY + edit_->m_nHeight / 2);
      Slash();
      CTalkNameWndQ* popup = Popup();
      ASSERT_NE(popup, nullptr);
      Frame();
      EXPECT_EQ(root_->m_pFirstChild, popup) << "the pop-up lies on top of the root's windows";
      const CControl* scroll = popup->GetScroll();
      ASSERT_NE(scroll, nullptr);
      EXPECT_EQ(scroll->m_nScreenX + 20, popup->m_nScreenX + popup->m_nWidth) << "the scroll bar stands at the right edge";
      ASSERT_GT(popup->m_nWidth, 0) << "the pop-up has its size";
      ASSERT_GT(popup->m_nHeight, 0);
      const int x = popup->m_nScreenX + 20;
      const int y = popup->m_nScreenY + CTalkNameWndQ::kTop + CTalkNameWndQ::kRowHeight * row + CTalkNameWndQ::kRowHeight / 2;
      PointAt(x, y);
      Frame();
      EXPECT_EQ(popup->GetHovered(), row) << "docked " << docked;
      ClickAt(x, y);
      Frame();
      EXPECT_EQ(Popup(), nullptr);
      EXPECT_EQ(std::string(edit_->GetText()), std::string(g_pClientData->m_talkMgr.GetChannelPrefix(3)) + Name(row) + " ")
          << "row " << row << ", docked " << docked;
    }
  }
}

// The page button turns the pop-up to the block list: a press on a row's right half picks the
// row like one on its left.
TEST_F(ChatNamePopup, ARowPressedInItsRightHalfIsPicked) {
  AddNames(3);
  Slash();
  CTalkNameWndQ* popup = Popup();
  ASSERT_NE(popup, nullptr);
  Frame();
  const POINT at = RowPoint(*popup, 1, popup->m_nWidth - 30);
  PointAt(at.x, at.y);
  Frame();
  ClickAt(at.x, at.y);
  Frame();
  EXPECT_EQ(Popup(), nullptr);
  EXPECT_EQ(std::string(edit_->GetText()), std::string(g_pClientData->m_talkMgr.GetChannelPrefix(3)) + Name(1) + " ");
}

// A right click on a row opens its menu: blocking only for a name said in the chat (not one
// that came through the messenger); on the block list's page, restoring and deleting.
TEST_F(ChatNamePopup, ARowRightClickedOffersBlockingOnlyForPlainNames) {
  g_pSelfData->m_nameHistories[0].PushName("甲", 5, 0, 0);  // came through the messenger
  g_pSelfData->m_nameHistories[0].PushName("乙", 0, 0, 0);
  CTalkNameWndQ* popup = OpenByButton();
  ASSERT_NE(popup, nullptr);
  RightClickRow(*popup, 0);
  EXPECT_TRUE(menutest::OpenMenuItems().empty()) << "the menu opens, empty";
  EXPECT_EQ(CMenuManager::GetItemCount(), 0);
  RightClickRow(*popup, 1);
  std::vector<MenuItem> menu = menutest::OpenMenuItems();
  ASSERT_EQ(menu.size(), 1u);
  EXPECT_EQ(menu[0].command, CTalkNameWndQ::kCmdBlock);
  EXPECT_EQ(reinterpret_cast<LPARAM>(menu[0].object), 1);
  CloseMenuWnd();
  Frame();
  // The page button shows the block list with restore and delete.
  g_pSelfData->m_blockList.PushName("丙", 0, 0, 0);
  ClickOn(*popup->GetPageButton());
  ASSERT_EQ(Popup(), popup);
  RightClickRow(*popup, 0);
  menu = menutest::OpenMenuItems();
  ASSERT_EQ(menu.size(), 2u);
  EXPECT_STREQ(menu[0].text, "恢复");
  EXPECT_STREQ(menu[1].text, "删除");
}

// The arrows move the row the pointer marked and stop at the ends; Enter picks that row, or
// with no row under the pointer only closes the pop-up.
TEST_F(ChatNamePopup, TheArrowsMoveFromTheRowUnderThePointerAndStopAtTheEnds) {
  g_pSelfData->m_nameHistories[0].PushName("甲", 0, 0, 0);
  g_pSelfData->m_nameHistories[0].PushName("乙", 0, 0, 0);
  CTalkNameWndQ* popup = OpenByButton();
  ASSERT_NE(popup, nullptr);
  POINT at = RowPoint(*popup, 1);
  PointAt(at.x, at.y);
  Frame();
  ASSERT_EQ(popup->GetHovered(), 1);
  Press(VK_UP);
  EXPECT_EQ(popup->GetHovered(), 0);
  Press(VK_UP);
  EXPECT_EQ(popup->GetHovered(), 0);
  Press(VK_DOWN);
  Press(VK_DOWN);
  EXPECT_EQ(popup->GetHovered(), 1);
  stage_->commands.clear();
  Press(VK_RETURN, VK_RETURN);
  ASSERT_EQ(RootCommands(CTalkNameWndQ::kCmdTarget).size(), 1u);
  EXPECT_EQ(RootCommands(CTalkNameWndQ::kCmdTarget)[0].first, 0);
  EXPECT_EQ(RootCommands(CTalkNameWndQ::kCmdList).size(), 1u);
  EXPECT_EQ(Popup(), nullptr);
  EXPECT_EQ(std::string(edit_->GetText()), std::string(g_pClientData->m_talkMgr.GetChannelPrefix(3)) + "乙 ");

  Frame();
  popup = OpenByButton();
  ASSERT_NE(popup, nullptr);
  at = RowPoint(*popup, 0, 2);
  PointAt(at.x, at.y);
  Frame();
  EXPECT_EQ(popup->GetHovered(), -1);
  const std::string line = edit_->GetText();
  stage_->commands.clear();
  Press(VK_RETURN, VK_RETURN);
  EXPECT_TRUE(RootCommands(CTalkNameWndQ::kCmdTarget).empty());
  EXPECT_EQ(RootCommands(CTalkNameWndQ::kCmdList).size(), 1u);
  EXPECT_EQ(Popup(), nullptr);
  EXPECT_EQ(std::string(edit_->GetText()), line);
}

// The pop-up draws ten rows whatever the list holds: with eleven names turned to the top, the
// band under the tenth row shows what it shows with the list turned to its end, where no name
// is left to draw.
TEST_F(ChatNamePopup, TheListDrawsTenRowsAndNoMore) {
  AddNames(CTalkNameWndQ::kRows + 1);
  CTalkNameWndQ* popup = OpenByButton();
  ASSERT_NE(popup, nullptr);
  ASSERT_EQ(popup->GetFirstRow(), 1) << "the newest ten names show first";
  const int left = popup->m_nScreenX + 5;
  const int right = popup->m_nScreenX + popup->m_nWidth - 21;
  const int below = popup->m_nScreenY + CTalkNameWndQ::kTop + CTalkNameWndQ::kRowHeight * CTalkNameWndQ::kRows;
  const auto band = [&](int top) {
    std::vector<DWORD> pixels;
    for (int y = top; y < top + CTalkNameWndQ::kRowHeight; ++y)
      for (int x = left; x < right; ++x) pixels.push_back(Pixel(x, y));
    return pixels;
  };
  const int lastRow = below - CTalkNameWndQ::kRowHeight;
  FrameWithPicturesLoaded();
  const std::vector<DWORD> atTheEnd = band(below);
  const std::vector<DWORD> lastAtTheEnd = band(lastRow);
  const CControl* scroll = popup->GetScroll();
  ASSERT_NE(scroll, nullptr);
  WheelAt(scroll->m_nScreenX + scroll->m_nWidth / 2, scroll->m_nScreenY + scroll->m_nHeight / 2, 1);
  ASSERT_EQ(popup->GetFirstRow(), 0);
  FrameWithPicturesLoaded();
  EXPECT_NE(band(lastRow), lastAtTheEnd) << "the tenth row now shows another name";
  EXPECT_EQ(band(below), atTheEnd) << "nothing is drawn under the tenth row";
}

}  // namespace
