// Keys and presses a player makes on the game stage, through the main input queue: Escape leaves
// the chat line after a linked good, leaves a text box and cancels the mall's gift form, Enter
// answers the health notice's one OK and a second notice closes the first, a click into a
// read-only text box leaves the hotkeys working, the digits use the shortcut bar's goods, Enter
// sends the typed line, the page keys and arrows scroll the chat pane, a click beside the
// shortcut bar's slots turns none of its pages, and Home tells once that there are no arena
// scores.
#include <algorithm>
#include <set>
#include <string>

#include "gamedata/DataBlocks.h"
#include "hud/AccelWndQ.h"
#include "hud/GamePanelWndQ.h"
#include "hud/HealthNoticeWnd.h"
#include "hud/MessageWndS.h"
#include "items/CtrlGoodIcon.h"
#include "items/QueryResourceSendWnd.h"
#include "net/ItemFamily.h"
#include "support/BagGood.h"
#include "support/GameStageRig.h"
#include "social/DrifterWnds.h"
#include "social/MessageBoardWnd.h"
#include "ui/Edit.h"
#include "ui/MsgBoxS.h"
#include "ui/MultiEdit.h"
#include "ui/Scroll.h"
#include "ui/richtext/PanelEdit.h"
#include "ui/WindowSAuto.h"

namespace {

class KeysOnStage : public stagetest::GameStageRig {
 protected:
  void SetUp() override {
    GameStageRig::SetUp();
    Frame();
    panel_ = dynamic_cast<CGamePanelWndQ*>(root_->m_pGamePanelWnd);
    ASSERT_NE(panel_, nullptr);
    edit_ = panel_->GetEdit();
    ASSERT_NE(edit_, nullptr);
  }
  // The first control of a class under a control, depth first.
  template <typename Control>
  static Control* FirstIn(CControl& parent) {
    if (auto* found = dynamic_cast<Control*>(&parent)) return found;
    auto* container = dynamic_cast<CControlContainer*>(&parent);
    for (CControl* child = container != nullptr ? container->m_pFirstChild : nullptr; child != nullptr;
         child = child->m_pNext)
      if (Control* found = FirstIn<Control>(*child)) return found;
    return nullptr;
  }
  // B pressed as a hotkey: the root is asked to toggle the bag.
  bool BOpensTheBag() {
    stage_->commands.clear();
    PressKey('B');
    for (const auto& command : RootCommands(kCmdNewPackWnd))
      if (command.first == 2) return true;
    return false;
  }

  CGamePanelWndQ* panel_ = nullptr;
  CPanelEdit* edit_ = nullptr;
};

TEST_F(KeysOnStage, EscapeLeavesTheChatLineAfterALinkedGoodAndBIsAHotkeyAgain) {
  PutInBag(0, 5001, 5);
  root_->Msg(kCmdNewPackWnd, 1, 0);
  FrameWithPicturesLoaded();
  CCtrlGoodIcon* icon = nullptr;
  for (CControl* child = root_->m_pFirstChild; child != nullptr && icon == nullptr; child = child->m_pNext) {
    auto* found = FirstIn<CCtrlGoodIcon>(*child);
    if (found != nullptr && found->GetGood() != nullptr && found->GetGood()->Wire().id == 5001) icon = found;
  }
  ASSERT_NE(icon, nullptr) << "the bag shows the good";
  stage_->ClickWithHeld(VK_SHIFT, icon->m_nScreenX + icon->m_nWidth / 2, icon->m_nScreenY + icon->m_nHeight / 2);
  Frame();
  ASSERT_TRUE(edit_->HasFocus()) << "the link goes into the chat line, which takes the keys";
  const std::string linked = edit_->GetText();
  ASSERT_FALSE(linked.empty());
  PressKey(VK_ESCAPE);
  Frame();
  EXPECT_FALSE(edit_->HasFocus());
  EXPECT_TRUE(BOpensTheBag());
  Frame();
  EXPECT_EQ(std::string(edit_->GetText()).find('b'), std::string::npos) << "B typed nothing into the line";
}

// Z's full-screen list hides the open bag and the strip beside it, as every other window of the
// stage, until the list closes by its close box.
TEST_F(KeysOnStage, ZsListHidesTheOpenBagUntilItCloses) {
  PressKey('B');
  Frame();
  CCtrlWindowSAuto* bag = *root_->FindAutoWndSlot(kCmdNewPackWnd);
  ASSERT_NE(bag, nullptr);
  std::vector<CControl*> onDemand;
  for (CControl* child = root_->m_pFirstChild; child != nullptr; child = child->m_pNext)
    if (dynamic_cast<CCtrlWindowSAuto*>(child) != nullptr && child->IsVisible()) onDemand.push_back(child);
  ASSERT_NE(std::ranges::find(onDemand, bag), onDemand.end());
  PressKey('Z');
  Frame();
  CControl* list = root_->m_pNameListWnd;
  ASSERT_NE(list, nullptr);
  for (CControl* window : onDemand) {
    SCOPED_TRACE(window->GetRuntimeClass()->m_lpszClassName);
    EXPECT_FALSE(window->IsVisible() || window->IsEnabled()) << "hidden behind the list";
  }
  ClickOn(dynamic_cast<CCtrlWindowS*>(list)->m_pCloseBtn);
  Frame();
  EXPECT_EQ(root_->m_pNameListWnd, nullptr);
  for (CControl* window : onDemand) {
    SCOPED_TRACE(window->GetRuntimeClass()->m_lpszClassName);
    EXPECT_TRUE(window->IsVisible() && window->IsEnabled()) << "back when the list closes";
  }
}

TEST_F(KeysOnStage, EnterAnswersTheHealthNoticeAndOpensNoChatLine) {
  root_->Msg(kCmdHealthNotice, reinterpret_cast<WPARAM>("be healthy"), 0);
  Frame();
  ASSERT_NE(Find<CHealthNoticeWnd>(), nullptr);
  PressKey(VK_RETURN);
  Frame();
  EXPECT_EQ(Find<CHealthNoticeWnd>(), nullptr) << "Enter is the notice's OK";
  EXPECT_FALSE(edit_->HasFocus()) << "and opens no chat line";
  EXPECT_TRUE(BOpensTheBag());
  EXPECT_STREQ(edit_->GetText(), "");
}

// A notice asked for while one is open closes it instead of replacing it; the next one opens
// with its own text.
TEST_F(KeysOnStage, ASecondNoticeClosesTheOpenOneAndAThirdOpens) {
  root_->Msg(kCmdHealthNotice, reinterpret_cast<WPARAM>("first"), 0);
  Frame();
  ASSERT_NE(Find<CHealthNoticeWnd>(), nullptr);
  root_->Msg(kCmdHealthNotice, reinterpret_cast<WPARAM>("second"), 0);
  Frame();
  EXPECT_EQ(Find<CHealthNoticeWnd>(), nullptr);
  root_->Msg(kCmdHealthNotice, reinterpret_cast<WPARAM>("third"), 0);
  Frame();
  const CHealthNoticeWnd* notice = Find<CHealthNoticeWnd>();
  ASSERT_NE(notice, nullptr);
  EXPECT_STREQ(notice->GetTextBox()->GetText(), "third");
}

TEST_F(KeysOnStage, AClickIntoAReadOnlyTextLeavesTheHotkeysWorking) {
  auto* explanation = OpenBy<CMessageBoardExplainWnd>(910);
  ASSERT_NE(explanation, nullptr);
  FrameWithPicturesLoaded();
  CCtrlMultiEdit* text = FirstIn<CCtrlMultiEdit>(*explanation);
  ASSERT_NE(text, nullptr);
  ASSERT_FALSE(text->IsEditable());
  ClickOn(text);
  Frame();
  EXPECT_TRUE(BOpensTheBag());
}

// Escape in a text box being written (the wish's words) leaves it with its text kept: B is the
// bag's hotkey again and types nothing into the words.
TEST_F(KeysOnStage, EscapeLeavesATextBoxWithItsTextAndBIsAHotkeyAgain) {
  auto* wish = OpenBy<CMakeAWishWnd>(856);
  ASSERT_NE(wish, nullptr);
  FrameWithPicturesLoaded();
  CCtrlMultiEdit* words = wish->GetEdit();
  ASSERT_NE(words, nullptr);
  ClickOn(words);
  Frame();
  ASSERT_EQ(root_->GetFocus(), words);
  TypeText(u8"luck");
  PressKey(VK_ESCAPE);
  Frame();
  EXPECT_NE(root_->GetFocus(), words);
  EXPECT_FALSE(edit_->HasFocus()) << "Escape opens no chat line";
  EXPECT_TRUE(BOpensTheBag());
  EXPECT_STREQ(words->GetText(), "luck");
}

// The mall's gift form keeps the focus, and so the keys, while it is open: Escape in one of its
// fields cancels it, and B is the bag's hotkey again.
TEST_F(KeysOnStage, EscapeInAFieldOfTheMallsGiftFormCancelsItAndBIsAHotkeyAgain) {
  root_->Msg(917, 3, 0);
  FrameWithPicturesLoaded();
  auto* form = Find<CQueryResourceSendWnd>();
  ASSERT_NE(form, nullptr);
  CCtrlEdit* words = form->GetWords();
  ASSERT_NE(words, nullptr);
  ClickOn(words);
  Frame();
  ASSERT_EQ(root_->GetFocus(), words);
  TypeText(u8"hi");
  PressKey(VK_ESCAPE);
  Frame();
  EXPECT_EQ(Find<CQueryResourceSendWnd>(), nullptr);
  EXPECT_TRUE(BOpensTheBag());
}

// The bar turns its pages by its commands only: presses beside and between its slots, on every
// page, leave the page as it is.
TEST_F(KeysOnStage, PressesBesideTheShortcutBarsSlotsTurnNoPage) {
  std::set<int> pages;
  // The bar's command turns it on, past its last page it closes and opens again on the first.
  for (int turn = 0; turn <= CAccelWndQ::kPages; ++turn) {
    FrameWithPicturesLoaded();
    auto* bar = Find<CAccelWndQ>();
    if (bar != nullptr) {
      const int page = bar->m_nCurPage;
      pages.insert(page);
      for (int y = 2; y < bar->m_nHeight; y += 9) {
        for (const int x : {1, bar->m_nWidth / 2, bar->m_nWidth - 2}) {
          ClickIn(*bar, x, y);
          ASSERT_EQ(Find<CAccelWndQ>(), bar);
          ASSERT_EQ(bar->m_nCurPage, page) << "a press at " << x << ", " << y << " of page " << page;
        }
      }
    }
    root_->Msg(kCmdAccelBarWnd, 1, 0);
  }
  EXPECT_EQ(pages.size(), static_cast<std::size_t>(CAccelWndQ::kPages));
}

// The digits 1-7 use the good of that slot of the shortcut bar, unless the chat line has the
// keys: there the digit is typed.
TEST_F(KeysOnStage, DigitsUseTheShortcutBarsGoodsOutsideTheChatLine) {
  CGoodRecord& good = CCtrlGoodIcon::FindPackHead(CCtrlGoodIcon::kPackShortcut)[2];
  good.SetId(7001);
  good.SetStdMode(0);
  good.SetCount(3);
  const auto uses = [this] {
    int count = 0;
    for (const auto& request : sent_) count += request.header.id == CItemFamily::kUseItemId && request.header.value == 7001;
    return count;
  };
  sent_.clear();
  PressKey('3');
  Frame();
  EXPECT_EQ(uses(), 1) << "3 uses the good of the third slot";
  EXPECT_STREQ(edit_->GetText(), "");
  PressKey(VK_RETURN);
  Frame();
  ASSERT_TRUE(edit_->HasFocus());
  sent_.clear();
  PressKey('3');
  Frame();
  EXPECT_EQ(uses(), 0) << "in the chat line 3 is typed";
  EXPECT_STREQ(edit_->GetText(), "3");
}

// A line typed into the chat line and sent with Enter goes to the server as the panel words it;
// the line empties and lets go of the keys.
TEST_F(KeysOnStage, EnterSendsTheTypedLineAndEmptiesIt) {
  struct Case {
    const char8_t* typed;
    const char* sent;  // null: nothing goes to the server
  };
  const Case cases[] = {{u8"玫瑰", "~玫瑰"}, {u8"玫瑰花", "玫瑰花"}, {u8"@who", "@who"}, {u8"@fps", nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(reinterpret_cast<const char*>(c.typed));
    PressKey(VK_RETURN);
    Frame();
    ASSERT_TRUE(edit_->HasFocus()) << "Enter opens the chat line";
    sent_.clear();
    TypeText(c.typed);
    PressKey(VK_RETURN);
    Frame();
    std::vector<std::string> lines;
    for (const auto& request : sent_)
      if (request.header.id == 3030) lines.push_back(request.body);
    EXPECT_EQ(lines, c.sent != nullptr ? std::vector<std::string>{c.sent} : std::vector<std::string>{});
    EXPECT_STREQ(edit_->GetText(), "");
    EXPECT_FALSE(edit_->HasFocus()) << "the Enter that sent the line let go of it";
  }
}

// Page Up, Page Down and the arrows scroll the chat pane's lines, whether or not the chat line
// has the keys; Page Up goes back the way Up does.
TEST_F(KeysOnStage, PageKeysAndArrowsScrollTheChatPanesLines) {
  root_->Msg(CMessageWndS::kCmdMenu, 0, 0);
  auto* pane = dynamic_cast<CMessageWndS*>(root_->m_pMessageWnd);
  ASSERT_NE(pane, nullptr);
  CTalkMsg& view = *g_pClientData->m_talkMgr.GetTalk(0);
  for (int line = 0; line < 30; ++line) view.PushLineMsg(0, ("Ann:line " + std::to_string(line)).c_str(), 0xFFFFFFFF, 0, 0, 0, nullptr);
  FrameWithPicturesLoaded();
  CCtrlScroll* scroll = pane->GetScroll();
  ASSERT_NE(scroll, nullptr);
  ASSERT_GT(scroll->GetRange(), 2);
  struct Step {
    BYTE key;
    bool chatLineFocused;
    int move;  // -1 towards the older lines, +1 towards the newer
  };
  // The pane stands on the oldest lines.
  const Step steps[] = {{VK_NEXT, false, +1}, {VK_DOWN, false, +1}, {VK_PRIOR, false, -1}, {VK_UP, false, -1},
                        {VK_NEXT, true, +1},  {VK_PRIOR, true, -1}};
  for (const Step& step : steps) {
    SCOPED_TRACE(testing::Message() << "key " << int(step.key) << (step.chatLineFocused ? " in the chat line" : ""));
    if (step.chatLineFocused) {
      PressKey(VK_RETURN);
      Frame();
      ASSERT_TRUE(edit_->HasFocus());
    }
    const int before = scroll->GetPos();
    PressKey(step.key);
    Frame();
    const int after = scroll->GetPos();
    EXPECT_EQ(after < before ? -1 : after > before ? +1 : 0, step.move) << before << " -> " << after;
    if (step.chatLineFocused) {
      PressKey(VK_ESCAPE);
      Frame();
    }
  }
}

// Home without arena scores tells the player so once, however he answers; only scores that
// arrive let it tell him again.
class HomeOnStage : public KeysOnStage {
 protected:
  HomeOnStage() { openBoxes_ = true; }  // the alert opens as the player sees it
};

TEST_F(HomeOnStage, TheNoScoreAlertShowsOnceWhateverTheAnswer) {
  PressKey(VK_HOME);
  ASSERT_EQ(g_MsgBoxMgr.GetOpenBoxes().size(), 1u);
  EXPECT_EQ(g_MsgBoxMgr.GetTopMsgBox()->GetRequest().strText, "当前没有积分信息");
  PressKey(VK_RETURN);
  Frame();
  ASSERT_TRUE(g_MsgBoxMgr.GetOpenBoxes().empty()) << "Enter is the alert's OK";
  PressKey(VK_HOME);
  Frame();
  EXPECT_TRUE(g_MsgBoxMgr.GetOpenBoxes().empty()) << "told once";
}

}  // namespace
