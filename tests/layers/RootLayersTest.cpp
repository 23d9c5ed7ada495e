// The layers of the root's windows on the game stage: every command that opens a window puts it
// on top of its layer (the world view, the head-up display, the windows, the pop-ups, the
// message boxes) and gives it the focus as its row says; a window that takes the focus rises
// within its layer only, so the bars of the head-up display never cover a window and no window
// covers a pop-up. Checked by the child order and by the pointer, which reaches the upper window
// where two overlap.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "gamedata/ExchangeMenu.h"
#include "gamedata/GameData.h"
#include "hud/CommonDlgWnd.h"
#include "hud/GamePanelWndQ.h"
#include "hud/TalkNameWndQ.h"
#include "items/CtrlGoodIcon.h"
#include "items/CtrlSplitWndQ.h"
#include "items/NewPackWnd.h"
#include "mainwnd/FeatureWndCommands.h"
#include "net/Tlv.h"
#include "platform/Win32.h"
#include "support/GameStageRig.h"
#include "support/QueuedBoxes.h"
#include "trade/ShopViewWnds.h"
#include "ui/ButtonS.h"
#include "ui/ChoiceEdit.h"
#include "ui/MenuWndQ.h"
#include "ui/Scroll.h"
#include "ui/WindowSAuto.h"
#include "ui/richtext/PanelEdit.h"

namespace rootlayers {
namespace {

bool Opens(WndOp op) {
  return op == WndOp::kOpen || op == WndOp::kOpenQuiet || op == WndOp::kFocusOrOpen || op == WndOp::kToggle ||
         op == WndOp::kToggleQuiet || op == WndOp::kReopen;
}
bool Quiet(WndOp op) { return op == WndOp::kOpenQuiet || op == WndOp::kToggleQuiet; }

class RootLayers : public stagetest::GameStageRig {
 protected:
  // The root's child that takes the pointer at a point (the child that consumed the move).
  CControl* WindowAt(int x, int y) {
    root_->m_pMoveConsumer = nullptr;
    PointAt(x, y);
    return root_->m_pMoveConsumer;
  }
  // The root's child whose class is the named one.
  CControl* Child(const char* className) const {
    const CTagClass* record = CTagClass::FindType(className);
    for (CControl* child = root_->m_pFirstChild; record != nullptr && child != nullptr; child = child->m_pNext)
      if (child->GetRuntimeClass() == record) return child;
    return nullptr;
  }
  bool HasFocusIn(const CControl* window) const {
    const CControl* focus = root_->GetFocus();
    return focus != nullptr && window->IsAncestorOf(focus);
  }
  // A window attached to another opens with it and may take the focus from it.
  static bool AttachedTo(const CControl* child, const CControl* holder) {
    const auto* framed = dynamic_cast<const CCtrlWindowS*>(child);
    return framed != nullptr && framed->m_pTabHolder == holder;
  }
  bool HasFocusWith(const CControl* window) const {
    if (HasFocusIn(window)) return true;
    for (const CControl* child = root_->m_pFirstChild; child != nullptr; child = child->m_pNext)
      if (AttachedTo(child, window) && HasFocusIn(child)) return true;
    return false;
  }
  // From the head of the child list the layers never rise.
  void ExpectLayersInOrder(const std::string& what) const {
    for (const CControl* child = root_->m_pFirstChild; child != nullptr && child->m_pNext != nullptr;
         child = child->m_pNext) {
      EXPECT_GE(root_->LayerOf(child), root_->LayerOf(child->m_pNext))
          << what << ": " << uitest::ClassName(*child) << " lies above " << uitest::ClassName(*child->m_pNext);
    }
  }
  // The window is open on top of its layer, with the focus or without it.
  void ExpectOpened(const CControl* window, WndLayer layer, bool focus, const std::string& what) {
    ASSERT_NE(window, nullptr) << what;
    ASSERT_TRUE(root_->HasChild(window)) << what;
    EXPECT_EQ(static_cast<int>(root_->LayerOf(window)), static_cast<int>(layer)) << what;
    for (const CControl* child = root_->m_pFirstChild; child != window; child = child->m_pNext) {
      if (AttachedTo(child, window)) continue;
      EXPECT_GT(root_->LayerOf(child), layer) << what << " lies under " << uitest::ClassName(*child);
    }
    EXPECT_EQ(HasFocusWith(window), focus) << what;
    ExpectLayersInOrder(what);
  }
  // Where two shown windows overlap, the upper one takes the pointer; both lie in that order.
  void ExpectAbove(const CControl* above, const CControl* below, const std::string& what) {
    ASSERT_NE(above, nullptr) << what;
    ASSERT_NE(below, nullptr) << what;
    int position = 0;
    int abovePosition = -1;
    int belowPosition = -1;
    for (const CControl* child = root_->m_pFirstChild; child != nullptr; child = child->m_pNext, ++position) {
      if (child == above) abovePosition = position;
      if (child == below) belowPosition = position;
    }
    EXPECT_LT(abovePosition, belowPosition) << what;
    const int left = std::max(above->m_nScreenX, below->m_nScreenX);
    const int top = std::max(above->m_nScreenY, below->m_nScreenY);
    const int right = std::min(above->m_nScreenX + above->m_nWidth, below->m_nScreenX + below->m_nWidth);
    const int bottom = std::min(above->m_nScreenY + above->m_nHeight, below->m_nScreenY + below->m_nHeight);
    if (left >= right || top >= bottom) return;
    bool reached = false;
    for (const POINT at : {POINT{(left + right) / 2, (top + bottom) / 2}, POINT{left + 2, top + 2},
                           POINT{right - 3, bottom - 3}, POINT{left + 2, bottom - 3}, POINT{right - 3, top + 2}}) {
      const CControl* hit = WindowAt(at.x, at.y);
      EXPECT_NE(hit, below) << what << ": the pointer at (" << at.x << ", " << at.y << ") reaches the lower window";
      reached = reached || hit == above;
    }
    EXPECT_TRUE(reached) << what << ": the pointer reaches the upper window where they overlap";
  }
  CGamePanelWndQ* Panel() const { return dynamic_cast<CGamePanelWndQ*>(root_->m_pGamePanelWnd); }
  CPanelEdit* ChatLine() const { return Panel() != nullptr ? Panel()->GetEdit() : nullptr; }
  void ClickChatLine() {
    CPanelEdit* edit = ChatLine();
    ASSERT_NE(edit, nullptr);
    ClickAt(edit->m_nScreenX + 4, edit->m_nScreenY + edit->m_nHeight / 2);
    Frame();
    ASSERT_EQ(root_->GetFocus(), edit) << "the player clicked into the chat line";
  }
  bool Sent(int code) const {
    for (const uitest::StageRoot::Command& command : stage_->commands)
      if (command.code == code) return true;
    return false;
  }
};

// ---- Every row that opens a window ----

TEST_F(RootLayers, EveryFixedRowOpensItsWindowOnTopOfItsLayerWithTheFocusItsRowGives) {
  for (const FixedWndRow& row : CMainWnd::FixedWndTable()) {
    for (WPARAM word : {WPARAM{1}, WPARAM{2}, WPARAM{3}}) {
      const WndOp op = row.shape.For(word);
      if (!Opens(op)) continue;
      CControl*& member = root_->*row.member;
      ASSERT_EQ(member, nullptr) << row.id;
      root_->Msg(row.id, word, 0);
      ExpectOpened(member, row.layer, !Quiet(op), std::string(row.className) + " by " + std::to_string(row.id));
      root_->Msg(row.id, 0, 0);
      if (member != nullptr) root_->Msg(row.id, word, 0);  // the rows whose word 0 toggles
      break;
    }
  }
}

TEST_F(RootLayers, EveryPlainFeatureRowOpensAnOrdinaryWindowWithTheFocus) {
  for (auto rows : {CFeatureWndCommands::TradeRows(), CFeatureWndCommands::ItemRows(),
                    CFeatureWndCommands::SocialRows(), CFeatureWndCommands::ArenaRows()}) {
    for (const CFeatureWndCommands::Row& row : rows) {
      if (row.handler != nullptr || row.member != nullptr) continue;
      for (WPARAM word : {WPARAM{1}, WPARAM{2}}) {
        const WndOp op = row.shape.For(word);
        if (!Opens(op)) continue;
        root_->Msg(row.id, word, 0);
        if (CControl* window = Child(row.className)) {
          ExpectOpened(window, WndLayer::kWindow, !Quiet(op), std::string(row.className) + " by " + std::to_string(row.id));
          root_->Msg(row.id, 0, 0);
        }
        break;
      }
    }
  }
}

// The on-demand windows take the focus; the head-up display's own (the volcano-island monitor,
// the volcano wizard, the pig monitor) lie with its bars, below every window.
TEST_F(RootLayers, EveryOnDemandWindowOpensOnTopOfItsLayerAndTakesTheFocus) {
  CCtrlWindowSAuto** none = root_->FindAutoWndSlot(4359);
  for (int id = CAutoWndTable::kFirstId; id <= CAutoWndTable::kLastId; ++id) {
    CCtrlWindowSAuto** slot = root_->FindAutoWndSlot(id);
    if (slot == none || *slot != nullptr || id == kCmdClassicPackWnd) continue;
    root_->Msg(id, 1, 0);
    CCtrlWindowSAuto* window = *slot;
    if (window == nullptr) continue;  // a window that its own data keeps shut
    const bool hud = id == 4409 || id == 4424 || id == 4387;
    ExpectOpened(window, hud ? WndLayer::kHud : WndLayer::kWindow, true, "on-demand window " + std::to_string(id));
    root_->Msg(id, 0, 0);
  }
  // The three that the stage opens itself: below the windows.
  root_->Msg(4387, 1, 0);
  ASSERT_NE(*root_->FindAutoWndSlot(4387), nullptr);
  EXPECT_EQ(static_cast<int>(root_->LayerOf(*root_->FindAutoWndSlot(4387))), static_cast<int>(WndLayer::kHud));
  root_->Msg(773, 1, 0);
  ExpectAbove(root_->m_pSkillWnd, *root_->FindAutoWndSlot(4387), "the skill window over the pig monitor");
}

// The windows the stage, the special rows and the server open, each with its layer and focus.
TEST_F(RootLayers, SpecialAndServerRowsOpenInTheirLayers) {
  ExpectOpened(root_->m_pGameWnd, WndLayer::kWorld, false, "the world view");
  EXPECT_EQ(root_->m_pGameWnd->m_pNext, nullptr) << "the world view lies at the bottom";
  for (CControl* hud : {root_->m_pGamePanelWnd, root_->m_pLowerRightWnd, root_->m_pMonitorWnd, root_->m_pMiniMapWnd,
                        root_->m_pPetMonitorWnd, root_->m_pPlayerMonWnd}) {
    ASSERT_NE(hud, nullptr);
    EXPECT_EQ(static_cast<int>(root_->LayerOf(hud)), static_cast<int>(WndLayer::kHud)) << uitest::ClassName(*hud);
  }
  root_->Msg(kCmdAccelBarWnd, 0, 0);
  root_->Msg(kCmdAccelBarWnd, 1, 0);
  ExpectOpened(root_->m_pAccelWnd, WndLayer::kHud, false, "the shortcut bar");
  root_->Msg(kCmdExtraMsg, 0, 1);
  root_->Msg(kCmdExtraMsg, 1, 1);
  ExpectOpened(root_->m_pExtraMsgWnd, WndLayer::kHud, false, "the docked chat bar");
  root_->Msg(kCmdTalkNameWnd, 1, 0);
  ExpectOpened(root_->m_pTalkNameWnd, WndLayer::kPopup, false, "the chat-name pop-up");
  root_->Msg(kCmdTalkNameWnd, 0, 0);
  root_->Msg(kCmdMicVolWnd, 1, 0);
  ExpectOpened(root_->m_pMicVolWnd, WndLayer::kPopup, true, "the microphone pop-up");
  root_->Msg(kCmdMicVolWnd, 0, 0);
  Handle(2812, {}, 5);
  ASSERT_EQ(root_->GetCommonDlgs().size(), 1u);
  ExpectOpened(root_->GetCommonDlgs().back(), WndLayer::kPopup, false, "the server's common dialog");
  root_->Msg(kCmdMsgBoxOk, 0, 0);
  ExpectOpened(reinterpret_cast<CControl*>(root_->GetRootMsgBox()), WndLayer::kMsgBox, true, "the root's message box");
  root_->Msg(kCmdMsgBoxOk, kCmdMsgBoxCloseRoot, 0);
  EXPECT_EQ(root_->GetRootMsgBox(), nullptr);
}

// ---- The windows that lay under others ----

// A server dialog opened over the NPC dialogue lies above it and is answered by its own OK; a
// second one stands 12 pixels further and its OK answers it, not the first.
TEST_F(RootLayers, ServerDialogsOverTheNpcDialogueAreAnsweredByTheirOwnOk) {
  root_->Msg(780, 1, 0);
  CControl* npc = Child("CNpcWndQ");
  ASSERT_NE(npc, nullptr);
  Frame();
  Handle(2812, {}, 41);
  Handle(2812, {}, 42);
  ASSERT_EQ(root_->GetCommonDlgs().size(), 2u);
  auto* first = dynamic_cast<CCommonDlgWnd*>(root_->GetCommonDlgs()[0]);
  auto* second = dynamic_cast<CCommonDlgWnd*>(root_->GetCommonDlgs()[1]);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  Frame();
  EXPECT_EQ(second->m_nScreenX, first->m_nScreenX + CCommonDlgWnd::kCascadeStep);
  ExpectAbove(first, npc, "the first dialog over the NPC dialogue");
  ExpectAbove(second, first, "the second dialog over the first");
  sent_.clear();
  ClickOn(second->GetOkButton());
  Frame();
  ASSERT_EQ(sent_.size(), 1u);
  EXPECT_EQ(sent_[0].header.id, 2015);
  EXPECT_EQ(sent_[0].header.value, 42) << "the second dialog answered";
  ClickOn(first->GetOkButton());
  Frame();
  ASSERT_EQ(sent_.size(), 2u);
  EXPECT_EQ(sent_[1].header.value, 41) << "then the first";
}

// The event notices lie above the lower-right bar and the chat bar docked at start-up.
TEST_F(RootLayers, EventNoticesLieAboveTheBarsOfTheHeadUpDisplay) {
  root_->Msg(kCmdExtraMsg, 1, 1);
  ASSERT_NE(root_->m_pExtraMsgWnd, nullptr);
  for (WPARAM kind : {WPARAM{1}, WPARAM{2}, WPARAM{3}}) {
    CControl* before = root_->m_pFirstChild;
    root_->Msg(866, kind, 0);
    CControl* notice = root_->m_pFirstChild;
    if (notice == before) continue;  // a kind the bulletins do not make
    Frame();
    const std::string what = "notice " + std::to_string(kind);
    ExpectOpened(notice, WndLayer::kWindow, false, what);
    ExpectAbove(notice, root_->m_pLowerRightWnd, what + " over the lower-right bar");
    ExpectAbove(notice, root_->m_pExtraMsgWnd, what + " over the docked chat bar");
    ExpectAbove(notice, root_->m_pGamePanelWnd, what + " over the panel");
    root_->Msg(866, 0, CtrlParam(notice));
    EXPECT_FALSE(root_->HasChild(notice));
  }
}

// The NPC's shop and sale form stay above the bag that opens beside them.
TEST_F(RootLayers, NpcShopAndSaleFormLieAboveTheBagBesideThem) {
  TalkRecord().m_goodsMenu.assign(2, CGoodRecord{});
  for (LPARAM form : {LPARAM{0}, LPARAM{2}}) {
    root_->Msg(781, 1, form);
    CControl* shop = Child(form == 2 ? "CNpcTradeWndQ" : "CNpcTradeWndS");
    CControl* bag = *root_->FindAutoWndSlot(kCmdNewPackWnd);
    if (bag == nullptr) bag = *root_->FindAutoWndSlot(kCmdClassicPackWnd);
    ASSERT_NE(shop, nullptr) << form;
    ASSERT_NE(bag, nullptr) << form;
    Frame();
    ExpectAbove(shop, bag, form == 2 ? "the sale form over the bag" : "the shop over the bag");
    root_->Msg(781, 0, 0);
    root_->Msg(kCmdNewPackWnd, 0, 0);
  }
  TalkRecord().m_goodsMenu.clear();
}

// The extended shortcut bar gives the shortcut bar the focus; it rises among the bars only.
TEST_F(RootLayers, TheExtendedBarRaisesTheShortcutBarAmongTheBarsOnly) {
  root_->Msg(773, 1, 0);
  ASSERT_NE(root_->m_pSkillWnd, nullptr);
  root_->Msg(kCmdAccelBarWnd, 1, 0);
  root_->Msg(kCmdAccelExtWnd, 0, 0);
  ASSERT_NE(root_->m_pAccelExtWnd, nullptr);
  Frame();
  ExpectAbove(root_->m_pSkillWnd, root_->m_pAccelWnd, "the skill window over the shortcut bar");
  ExpectAbove(root_->m_pSkillWnd, root_->m_pAccelExtWnd, "the skill window over the extended bar");
  ExpectLayersInOrder("after the extended bar");
}

// The game's token window, opened during the log-in stage, lies above the log-in window.
TEST_F(RootLayers, TheTokenWindowLiesAboveTheLoginWindow) {
  root_->CleanGameData();
  root_->Msg(kCmdStageLogin, 0, 0);
  ASSERT_NE(root_->m_pLoginWnd, nullptr);
  char challenge[] = "3";
  root_->Msg(923, 1, reinterpret_cast<LPARAM>(challenge));
  CControl* token = Child("CKelvoWnd");
  ASSERT_NE(token, nullptr);
  ExpectOpened(token, WndLayer::kWindow, HasFocusIn(token), "the token window");
  Frame();
  ExpectAbove(token, root_->m_pLoginWnd, "the token window over the log-in window");
}

// ---- What stays on top while the chat line takes the focus ----

// The '/' pop-up keeps every row in reach of the pointer after the chat line took the focus
// back by its own rules (30 s idle).
TEST_F(RootLayers, TheChatNamePopupStaysAboveTheBarsWhenTheChatLineIdles) {
  for (int i = 0; i < CTalkNameWndQ::kRows; ++i)
    g_pSelfData->m_nameHistories[0].PushName(("Name" + std::to_string(i)).c_str(), 0, 0, 0);
  root_->Msg(kCmdExtraMsg, 1, 1);
  ClickChatLine();
  TypeText(u8"/");
  auto* popup = dynamic_cast<CTalkNameWndQ*>(root_->m_pTalkNameWnd);
  ASSERT_NE(popup, nullptr);
  now_ += 31000;
  Frame();
  Frame();
  ASSERT_EQ(root_->m_pTalkNameWnd, popup);
  EXPECT_EQ(root_->m_pFirstChild, popup);
  ExpectAbove(popup, root_->m_pGamePanelWnd, "the pop-up over the panel");
  ExpectAbove(popup, root_->m_pExtraMsgWnd, "the pop-up over the docked chat bar");
  for (int row = 0; row < CTalkNameWndQ::kRows; ++row) {
    PointAt(popup->m_nScreenX + 20, popup->m_nScreenY + CTalkNameWndQ::kTop + CTalkNameWndQ::kRowHeight * row + 7);
    Frame();
    EXPECT_EQ(popup->GetHovered(), row);
  }
}

// A click on the pop-up's scroll bar leaves the keyboard with the chat line: the letter typed
// next goes into the line, not to the bag's hot key.
TEST_F(RootLayers, AClickOnThePopupsScrollBarLeavesTheFocusWithTheChatLine) {
  for (int i = 0; i < CTalkNameWndQ::kRows + 5; ++i)
    g_pSelfData->m_nameHistories[0].PushName(("Name" + std::to_string(i)).c_str(), 0, 0, 0);
  ClickChatLine();
  TypeText(u8"/");
  auto* popup = dynamic_cast<CTalkNameWndQ*>(root_->m_pTalkNameWnd);
  ASSERT_NE(popup, nullptr);
  Frame();
  const CControl* scroll = popup->GetScroll();
  ASSERT_NE(scroll, nullptr);
  ClickAt(scroll->m_nScreenX + scroll->m_nWidth / 2, scroll->m_nScreenY + 4);
  Frame();
  EXPECT_EQ(root_->GetFocus(), ChatLine());
  stage_->commands.clear();
  TypeText(u8"b");
  EXPECT_STREQ(ChatLine()->GetText(), "/b");
  EXPECT_FALSE(Sent(kCmdNewPackWnd)) << "'b' went into the line";
}

// The tutorial, the mail, the important help and the player search stay above the bars when
// the chat line takes the focus and when the extended bar focuses the shortcut bar.
TEST_F(RootLayers, OpenWindowsStayAboveTheBarsThatTakeTheFocus) {
  struct Case {
    const char* className;
    int id;
    WPARAM word;
  };
  const Case cases[] = {{"CTutorialWndQ", 817, 1}, {"CMailInfoWndQ", 834, 1}, {"CImportHelpQ", 824, 2},
                        {"CLookForMasterWnd", 867, 1}};
  root_->Msg(kCmdExtraMsg, 1, 1);
  root_->Msg(kCmdAccelBarWnd, 1, 0);
  for (const Case& c : cases) {
    root_->Msg(c.id, c.word, 0);
    ASSERT_NE(Child(c.className), nullptr) << c.className;
    Frame();
    CControl* window = Child(c.className);
    if (window == nullptr) continue;  // a window with nothing to show closes on its first frame
    ClickChatLine();
    for (CControl* bar : {root_->m_pGamePanelWnd, root_->m_pExtraMsgWnd, root_->m_pAccelWnd})
      ExpectAbove(window, bar, std::string(c.className) + " after the chat line took the focus");
    root_->Msg(kCmdAccelExtWnd, 0, 0);
    ExpectAbove(window, root_->m_pAccelWnd, std::string(c.className) + " after the shortcut bar took the focus");
    root_->Msg(kCmdAccelExtWnd, 2, 0);
  }
}

// The choice drop-down stays open while the chat line takes the focus by its own rules, and a
// row is picked by pointer.
TEST_F(RootLayers, TheChoiceDropDownStaysOpenWhileTheChatLineHoldsTheFocus) {
  std::string description;
  const DWORD flags = CCommonDlgWnd::kFlagOk | CCommonDlgWnd::kFlagChoice;
  TlvAppend(description, 0, &flags, sizeof flags);
  const std::string choices("First\0Second\0", 13);
  TlvAppend(description, 2, choices.data(), choices.size());
  ClickChatLine();
  Handle(2812, description, 7);
  ASSERT_EQ(root_->GetCommonDlgs().size(), 1u);
  auto* dialog = dynamic_cast<CCommonDlgWnd*>(root_->GetCommonDlgs()[0]);
  ASSERT_NE(dialog, nullptr);
  ASSERT_NE(dialog->GetEdit(), nullptr);
  Frame();
  ClickOn(dialog->GetEdit());
  Frame();
  CControl* dropDown = root_->m_pEditPoper;
  ASSERT_NE(dropDown, nullptr);
  Frame();
  Frame();
  EXPECT_EQ(root_->GetFocus(), ChatLine()) << "the active chat line took the focus back";
  ASSERT_TRUE(dropDown->m_bShow != 0) << "the drop-down stays open";
  EXPECT_EQ(static_cast<int>(root_->LayerOf(dropDown)), static_cast<int>(WndLayer::kPopup));
  ClickAt(dropDown->m_nScreenX + 5, dropDown->m_nScreenY + 14 + 7);
  Frame();
  EXPECT_STREQ(dialog->GetEdit()->GetText(), "Second");
}

// ---- A good's icon named by its menu, found at any depth ----

class GoodMenus : public RootLayers {
 protected:
  static CGoodRecord Stack(DWORD id, WORD count) {
    CGoodRecord good;
    good.SetId(id);
    good.SetStdMode(260);
    good.SetCount(count);
    return good;
  }
};

TEST_F(GoodMenus, SplitFromTheBagMenuOpensTheSplitDialogForThatStack) {
  root_->Msg(kCmdNewPackWnd, 1, 0);
  auto* bag = dynamic_cast<CNewPackWnd*>(*root_->FindAutoWndSlot(kCmdNewPackWnd));
  ASSERT_NE(bag, nullptr);
  ASSERT_GT(bag->BagGrid().size(), 2u);
  CCtrlGoodIcon* icon = bag->BagGrid()[2];
  ASSERT_NE(icon->GetGood(), nullptr);
  icon->GetGood()->Copy(Stack(71, 5));
  Frame();
  RightClickOn(icon);
  Frame();
  PickMenuEntry("拆分");
  auto* split = dynamic_cast<CCtrlSplitWndQ*>(root_->m_pSplitWnd);
  ASSERT_NE(split, nullptr) << "the split dialog opened";
  ClickOn(split->GetOkButton());
  Frame();
  EXPECT_EQ(CCtrlGoodIcon::Mouse().good.Wire().id, 71u) << "a part of that stack hangs on the mouse";
  CCtrlGoodIcon::ReturnItems(CCtrlGoodIcon::kPackMouse, 0);
}

TEST_F(GoodMenus, TheStallMenuTakesAGoodDownAndAsksThePriceOfAnother) {
  CCtrlGoodIcon::PackMode(CCtrlGoodIcon::kPackStall) = 2;
  root_->Msg(CShopViewWndBase::kCmd, 2, 0);
  auto* stall = dynamic_cast<CShopOperateWndQ*>(Child("CShopOperateWndQ"));
  ASSERT_NE(stall, nullptr);
  CGoodRecord onSale = Stack(81, 1);
  onSale.SetLockByte(0x02);
  stall->GetIcon(0)->GetGood()->Copy(onSale);
  stall->GetIcon(1)->GetGood()->Copy(Stack(82, 1));
  Frame();
  sent_.clear();
  RightClickOn(stall->GetIcon(0));
  Frame();
  PickMenuEntry("下柜");
  ASSERT_EQ(sent_.size(), 1u) << "the good on sale is taken down";
  EXPECT_EQ(sent_[0].header.id, 948);
  RightClickOn(stall->GetIcon(1));
  Frame();
  PickMenuEntry("上柜定价");
  EXPECT_EQ(TakeQueuedTexts(), std::vector<std::string>{"请输入该物品单价"}) << "the price is asked";
  CCtrlGoodIcon::PackMode(CCtrlGoodIcon::kPackStall) = 0;
}

// A value that names no control of the tree does nothing: no split dialog, no drop-down, no
// attachment to the mail form.
TEST_F(GoodMenus, AStaleControlInAMessageDoesNothing) {
  int stale = 0;
  const LPARAM value = reinterpret_cast<LPARAM>(&stale);
  for (int id : {1324, 1325, 1326}) root_->Msg(id, 0, value);
  EXPECT_EQ(root_->m_pSplitWnd, nullptr);
  root_->Msg(kCmdChoicePoper, 1, value);
  EXPECT_TRUE(root_->m_pEditPoper == nullptr || root_->m_pEditPoper->m_bShow == 0);
  root_->Msg(883, 1, value);
  EXPECT_NE(Child("CMailInfoWndQ"), nullptr) << "the mail form opens all the same";
  EXPECT_EQ(stale, 0);
}

}  // namespace
}  // namespace rootlayers
