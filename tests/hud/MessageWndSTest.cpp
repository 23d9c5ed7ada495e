/*
 * Drives the chat pane the way the running HUD does, with control messages, pointer events and key
 * presses, and checks its geometry, its drawn pixels and its effect on the chat manager. The
 * fixture builds the pane under the rig's root window; chat lines go into the tab views of the
 * client's CTalkMgr, which the pane draws and copies from. Commands the pane sends upwards collect
 * in the root and are read back by number. Pixel checks draw frames after the lines are pushed,
 * and the clipping test also compares with a capture of the empty pane.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HudRig.h"
#include "core/ScratchText.h"
#include "gamedata/TalkMgr.h"
#include "hud/MessageWndS.h"
#include "support/ClipboardFixture.h"
#include "ui/RadioGroup.h"
#include "ui/Scroll.h"
#include "world/Character.h"

namespace {

constexpr int kScreenHeight = 600;
constexpr int kHomeX = 184;
// The pane is anchored by its lower edge, at 600 - 25 = 575. Every change of height therefore
// moves its top.
constexpr int kBottomMargin = 25;

class MessageWndSTest : public hudtest::HudRig {
 protected:
  // The base goes first because root_ comes from the rig. The pane is added to the root before
  // Create gives it the root as its parent.
  void SetUp() override {
    HudRig::SetUp();
    AllocScratchText();
    pane_ = static_cast<CMessageWndS*>(CMessageWndS::CreateWithParam(800));
    root_->AddControl(pane_, -1);
    pane_->Create(root_.get(), 0);
  }

  CTalkMgr& Talk() { return client_->m_talkMgr; }
  CTalkMsg& View(int tab = 0) { return *Talk().GetTalk(tab); }
  // Puts a line straight into one tab's view, so the slots a test counts on depend on its own
  // pushes.
  void Push(const char* text, int type = 0, int tab = 0) { View(tab).PushLineMsg(type, text, 0xFFFFFFFF, 0, 0, 0, nullptr); }
  // The screen y in the middle of slot `slot` (lines fill the slots from the top while fewer
  // lines than slots are held).
  int SlotMiddle(int slot) const { return pane_->m_nScreenY + pane_->SlotTop(slot) + 9; }
  // Text starts 28 pixels right of the pane's left edge, at 184 + 28 = 212 in the home position. A
  // negative offset reaches the icon column.
  int TextX(int offset = 0) const { return pane_->m_nScreenX + 28 + offset; }

  CMessageWndS* pane_ = nullptr;
};

TEST_F(MessageWndSTest, StandsAboveThePanelAndDrawsTabsMarksRuleIconsAndLines) {
  EXPECT_EQ(pane_->GetTopBarHeight(), datakit::hudart::kChatTopBar);
  // 72 is four lines of 18 pixels, which matches the four visible lines below.
  EXPECT_EQ(pane_->m_nHeight, pane_->GetTopBarHeight() + 72);
  EXPECT_EQ(pane_->m_nScreenX, kHomeX);
  EXPECT_EQ(pane_->m_nScreenY, kScreenHeight - kBottomMargin - pane_->m_nHeight);
  EXPECT_EQ(pane_->GetVisibleLines(), 4);
  Push("Ann:hello there");
  Preload({2630});
  DrawFrame();
  DrawFrame();
  // The channel icon of type 0 is centred 8 pixels left of the text start.
  const int iconX = TextX(-8);
  const int slotTop = pane_->m_nScreenY + pane_->SlotTop(0);
  EXPECT_GT(Changed(iconX - 4, slotTop, iconX + 4, slotTop + 18), 0);
  EXPECT_GT(Changed(TextX(), slotTop, TextX(60), slotTop + 18), 0);
  // The mark of the current, unmuted tab: picture 2620.
  const int markX = pane_->m_nScreenX + pane_->TabLeft(0) + 6 + 5;
  // 6 is the tab bar's offset from the pane's top, used again for the rule, so the sample lies 22
  // pixels below that top.
  const int markY = pane_->m_nScreenY + 6 + 21 - 5;
  EXPECT_TRUE(rendertest::Near(Pixel(markX, markY), rendertest::Expand4444(datakit::hudart::kTabMarkColours[0])));
  // Tab 1 is not current: picture 2621.
  EXPECT_TRUE(rendertest::Near(Pixel(markX + 60, markY), rendertest::Expand4444(datakit::hudart::kTabMarkColours[1])));
  // The rule under the tab bar is broken under the current tab and runs on after it.
  const int ruleY = pane_->m_nScreenY + 6 + pane_->GetTabs()->m_nHeight;
  // x 200 lies past tab 0 and must show the rule's colour, while x 20 lies under tab 0, where the
  // gap is.
  EXPECT_TRUE(rendertest::Near(Pixel(pane_->m_nScreenX + 200, ruleY), 0xFF412A0E));
  EXPECT_FALSE(rendertest::Near(Pixel(pane_->m_nScreenX + 20, ruleY), 0xFF412A0E));
}

TEST_F(MessageWndSTest, ClickingTheCurrentTabTwiceTogglesItsMuteBitsAndAnimatesOnlyWhenSetting) {
  struct Case {
    int tab;
    DWORD bits;
  };
  for (const Case c : {Case{0, 0xF}, Case{2, 0x4}, Case{4, 0x1}}) {
    // The tab must be current before the click, or the click would switch tabs instead of muting.
    pane_->Msg(CMessageWndS::kCmdSelectTab, c.tab, 0);
    // A reference to the live field, so the expectations after each click read what the pane
    // wrote.
    DWORD& mute = GetSelfCharacter().m_dwTalkMute;
    mute = 0;
    pane_->Msg(kNtClicked, c.tab, CtrlParam(pane_->GetTabs()));
    EXPECT_EQ(mute, c.bits) << c.tab;
    EXPECT_EQ(pane_->GetAnimatedTab(), c.tab);
    pane_->Msg(kNtClicked, c.tab, CtrlParam(pane_->GetTabs()));
    EXPECT_EQ(mute, 0u) << c.tab;
    EXPECT_EQ(pane_->GetAnimatedTab(), CMessageWndS::kNoAnimation);
  }
  // Another tab becomes current here, in the chat manager and on the panel (2052).
  root_->commands.clear();
  // The loop left tab 4 current, so a click on 3 is a switch and must leave the mute bits alone.
  pane_->Msg(kNtClicked, 3, CtrlParam(pane_->GetTabs()));
  EXPECT_EQ(pane_->GetCurrentTab(), 3);
  EXPECT_EQ(Talk().GetCurChannel(), 3);
  ASSERT_EQ(Commands(CMessageWndS::kCmdPanelTab).size(), 1u);
  EXPECT_EQ(Commands(CMessageWndS::kCmdPanelTab)[0].first, 3);
  EXPECT_EQ(GetSelfCharacter().m_dwTalkMute, 0u);
}

TEST_F(MessageWndSTest, CollapsedPaneShowsOneLineAndIgnoresScrollingUntilResized) {
  for (int i = 0; i < 10; ++i) Push("Ann:line");
  DrawFrame();
  pane_->Msg(kNtScrollPos, 3, CtrlParam(pane_->GetScroll()));
  EXPECT_EQ(pane_->GetFirstLine(), 3);
  pane_->OnClickCloseButton();
  EXPECT_EQ(pane_->GetVisibleLines(), 1);
  EXPECT_EQ(pane_->m_nHeight, pane_->GetTopBarHeight() + 18);
  EXPECT_EQ(pane_->m_nScreenY, kScreenHeight - kBottomMargin - pane_->m_nHeight);
  // Collapsing may itself move the first line, so the value is taken afterwards and just the
  // scroll message is judged.
  const int before = pane_->GetFirstLine();
  pane_->Msg(kNtScrollPos, 1, CtrlParam(pane_->GetScroll()));
  EXPECT_EQ(pane_->GetFirstLine(), before);
}

TEST_F(MessageWndSTest, DraggingTheTopBarResizesDownToTheTopLimit) {
  // Steps past seven tabs of 60 pixels, so the press lands on the free strip of the bar and not on
  // a tab.
  const int stripX = pane_->m_nScreenX + 5 + 7 * 60 + 20;
  const int stripY = pane_->m_nScreenY + 10;
  root_->Down(stripX, stripY);
  EXPECT_TRUE(pane_->IsResizing());
  root_->Pointer(stripX, 100);
  EXPECT_EQ(pane_->m_nScreenY + pane_->m_nHeight, kScreenHeight - kBottomMargin);
  // The press was 10 pixels below the pane's top and that distance is kept, so a pointer at 100
  // puts the top at 90.
  EXPECT_EQ(pane_->m_nScreenY, 90);
  root_->Pointer(stripX, 0);
  // Pointer 0 would put the top at -10; it stops at the limit instead.
  EXPECT_EQ(pane_->m_nScreenY, CMessageWndS::kTopLimit);
  EXPECT_EQ(pane_->GetViewHeight(), kScreenHeight - pane_->GetTopBarHeight() - 20 - kBottomMargin);
  // Rounds up, so a line that fits only in part still gets a slot.
  EXPECT_EQ(pane_->GetVisibleLines(), (pane_->GetViewHeight() + 17) / 18);
  EXPECT_EQ(pane_->GetScroll()->m_nHeight, pane_->GetViewHeight());
  root_->Up(stripX, 0);
  EXPECT_FALSE(pane_->IsResizing());
  EXPECT_EQ(pane_->m_nScreenX, kHomeX);
}

// A view height that is no multiple of the line height: the top slot reaches above the top
// bar and shows only the rows of its line below the bar.
TEST_F(MessageWndSTest, TheTopSlotIsCutAtTheTopBar) {
  const int stripX = pane_->m_nScreenX + 5 + 7 * 60 + 20;
  root_->Down(stripX, pane_->m_nScreenY + 10);
  const int viewHeight = 100;
  // The wanted top is 575 less the bar and the view; the 10 is the grab distance of the press
  // above.
  const int pointerY = kScreenHeight - kBottomMargin - pane_->GetTopBarHeight() - viewHeight + 10;
  root_->Pointer(stripX, pointerY);
  root_->Up(stripX, pointerY);
  ASSERT_EQ(pane_->GetViewHeight(), viewHeight);
  // (100 + 17) / 18 = 6 slots, which take 108 pixels, so the top slot starts 8 pixels above the
  // bar's lower edge.
  ASSERT_EQ(pane_->GetVisibleLines(), 6);
  const int barBottom = pane_->m_nScreenY + pane_->GetTopBarHeight();
  // The text from its start, and the channel icon's column left of it.
  const auto rows = [&](int top, int bottom, int left = 0, int right = 200) {
    std::vector<DWORD> pixels;
    for (int y = top; y < bottom; ++y)
      for (int x = TextX(left); x < TextX(right); x += 2) pixels.push_back(Pixel(x, y));
    return pixels;
  };
  Preload({2630});
  DrawFrame();
  // Captured while the view is empty. The 12 rows above the edge include the 8 that the top slot
  // must not paint.
  const auto emptyBar = rows(barBottom - 12, barBottom);
  const auto emptyBelow = rows(barBottom, barBottom + 8);
  const auto emptyIconBar = rows(barBottom - 12, barBottom, -16, 0);
  const auto emptyIconBelow = rows(barBottom, barBottom + 4, -16, 0);
  // More lines than slots, so the cut top slot is sure to hold one.
  for (int i = 0; i < 20; ++i) Push("Ann:WWWWWWWWWWWWWWWWWWWWWWWWWWWWWW");
  DrawFrame();
  DrawFrame();
  EXPECT_EQ(rows(barBottom - 12, barBottom), emptyBar);
  EXPECT_NE(rows(barBottom, barBottom + 8), emptyBelow);
  EXPECT_EQ(rows(barBottom - 12, barBottom, -16, 0), emptyIconBar) << "the icon is cut at the bar";
  EXPECT_NE(rows(barBottom, barBottom + 4, -16, 0), emptyIconBelow) << "the icon's rows below the bar show";
}

TEST_F(MessageWndSTest, AClickThatMovesUnderFourPixelsOnASpeakerLinePreparesAPrivateMessage) {
  struct Case {
    int move;
    bool whisper;
  };
  for (const Case c : {Case{0, true}, Case{3, true}, Case{10, false}}) {
    root_->commands.clear();
    Talk().SetPrivateName("");
    Push("Ann:hello there");
    root_->Pointer(TextX(4), SlotMiddle(0));
    DrawFrame();
    // The speaker line has to be hovered before the press; the pointer move and the frame above
    // bring that about.
    ASSERT_EQ(pane_->GetHoveredLine(), 0);
    root_->Down(TextX(4), SlotMiddle(0));
    root_->Pointer(TextX(4 + c.move), SlotMiddle(0));
    root_->Up(TextX(4 + c.move), SlotMiddle(0));
    EXPECT_EQ(Commands(CMessageWndS::kCmdWhisper).size(), c.whisper ? 1u : 0u) << c.move;
    EXPECT_EQ(std::string(Talk().GetPrivateName()), c.whisper ? "Ann" : "") << c.move;
    // Empties the view so the next case's line lands in slot 0 again.
    View().Reset();
  }
}

TEST_F(MessageWndSTest, CopyJoinsLinesWithCrLfBeforeMessageHeadsOnly) {
  Push("Ann:one");
  // Wider than the store's line: the rest continues on a second display line.
  const std::string longText = "Bob:" + std::string(70, 'x');
  Push(longText.c_str());
  Push("Cid:three");
  ASSERT_EQ(View().GetCount(), 4);
  ASSERT_NE(View().GetLine(2)->continued, 0);
  Talk().SetSelBegin(0, 0, 4, 0);
  Talk().SetSelEnd(0, 3, 5, 0);
  // The wrapped halves are read from the store, so the test doesn't depend on where the line
  // breaks.
  const std::string first = View().GetLine(1)->text;
  const std::string second = View().GetLine(2)->text;
  const std::string expected = "one\r\n" + first + second + "\r\nCid:t";
  EXPECT_EQ(pane_->SelectedText(), expected);
  // Ctrl+C puts it on the clipboard; the selection may be given back to front.
  Talk().SetSelBegin(0, 3, 5, 0);
  Talk().SetSelEnd(0, 0, 4, 0);
  // Control is held just for this key press and released afterwards, so the injected state doesn't
  // stay behind.
  platform::InjectKey(nullptr, VK_CONTROL, true);
  EXPECT_TRUE(pane_->OnKeyDown(0, 'C'));
  platform::InjectKey(nullptr, VK_CONTROL, false);
  EXPECT_EQ(ClipboardText(), expected);
}

TEST_F(MessageWndSTest, SelectionsOutsideTheViewOrOfZeroLengthCopyNothing) {
  Push("Ann:one");
  struct Case {
    TalkSelPos begin;
    TalkSelPos end;
  };
  for (const Case& c : {Case{{0, 2, 0}, {0, 2, 0}}, Case{{-1, -1, -1}, {0, 3, 0}}, Case{{5, 0, 0}, {7, 2, 0}}}) {
    Talk().SetSelBegin(0, c.begin.line, c.begin.pos1, c.begin.pos2);
    Talk().SetSelEnd(0, c.end.line, c.end.pos1, c.end.pos2);
    EXPECT_EQ(pane_->SelectedText(), "");
    EXPECT_FALSE(pane_->CopyToClipboard());
  }
}

TEST_F(MessageWndSTest, MenuCommandsClearTheViewAndToggleTrackingAndPrivateTime) {
  Push("Ann:one");
  // The starting states are read rather than assumed; each command must invert its own.
  const bool tracking = Talk().IsAutoSwitch();
  const bool stamps = Talk().IsAddSysTime();
  pane_->Msg(CMessageWndS::kCmdMenu, 2, 0);
  pane_->Msg(CMessageWndS::kCmdMenu, 3, 0);
  EXPECT_EQ(Talk().IsAutoSwitch(), !tracking);
  EXPECT_EQ(Talk().IsAddSysTime(), !stamps);
  pane_->Msg(CMessageWndS::kCmdMenu, 1, 0);
  EXPECT_EQ(View().GetCount(), 0);
}

}  // namespace
