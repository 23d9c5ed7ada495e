/*
 * Checks an edit with a drop-down list of choices. The choices lie in one static list of
 * CEditPoper: the window fills it when the edit asks on gaining focus, and ReloadChoice then opens
 * the drop-down for that edit as its owner. Hovering and choosing are reported as notices to the
 * edit's parent, while the wish to close goes to the root as kCmdChoicePoper. The last test works
 * the buttons and scroll bar by pointer on real pictures.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ControlsFixture.h"
#include "support/UiRig.h"
#include "support/FakeAudio.h"
#include "support/HookOverride.h"
#include "support/RootPointer.h"
#include "ui/ButtonS.h"
#include "ui/ChoiceEdit.h"
#include "ui/Scroll.h"

namespace {

// The edit belongs to the parent window and the drop-down to the root, so notices and close
// commands are recorded in different places.
class ChoiceEditTest : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    edit = new CChoiceEdit();
    parent->AddControl(edit, -1);
    ASSERT_TRUE(edit->Create(parent, 1, -1, 0xFFFFFFFF, 2049, 50, 40, 100, 16));
    poper = new CEditPoper();
    root->AddControl(poper, -1);
    ASSERT_TRUE(poper->Create(root, 0));
  }
  void TearDown() override {
    ControlsTest::TearDown();
    // The choices are static and outlive the controls, so without this they would show up in the
    // next test.
    CEditPoper::ClearChoice();
  }
  void Fill(int count, const std::string& prefix = "choice ") {
    for (int i = 0; i < count; ++i) CEditPoper::PushChoice((prefix + std::to_string(i)).c_str());
  }
  // Counts from the start of the test, since the tests clear the parent's notices but not the
  // root's commands.
  int RootCount(int code) const {
    int n = 0;
    for (const Notice& c : root->commands) n += c.code == code ? 1 : 0;
    return n;
  }
  CChoiceEdit* edit = nullptr;
  CEditPoper* poper = nullptr;
};

TEST_F(ChoiceEditTest, FocusAsksTheWindowToFillTheList) {
  // Gaining focus has to empty the list before the window is asked to fill it, or choices of
  // another edit would stay in front of the new ones.
  CEditPoper::PushChoice("stale");
  EXPECT_FALSE(edit->HasFocus());  // a choice edit does not take the focus when created
  edit->SetFocus();
  EXPECT_TRUE(CEditPoper::GetChoices().empty());
  ASSERT_EQ(parent->Count(kNtChoiceFill), 1);
  EXPECT_EQ(parent->notices.back().first, 1u);
  EXPECT_EQ(parent->notices.back().second, CtrlParam(edit));
}

TEST_F(ChoiceEditTest, RowsButtonsAndScrollFollowTheChoiceCount) {
  Fill(20);
  poper->ReloadChoice(edit);
  EXPECT_EQ(poper->m_bShow, 1);
  // Twenty rows of 14 pixels give 280, the most that is shown without scrolling. The list takes
  // the edit's left side and width and opens at its lower edge, 40 + 16 = 56.
  EXPECT_EQ(poper->m_nHeight, 280);
  EXPECT_EQ(poper->m_nWidth, 100);
  EXPECT_EQ(poper->m_pUpButton->m_bShow, 0);
  EXPECT_EQ(poper->m_pScroll->m_bShow, 0);
  EXPECT_EQ(poper->m_nScreenX, 50);
  EXPECT_EQ(poper->m_nScreenY, 56);
  // Closing with a null edit also empties the list, so the next fill makes 21 choices and not 41.
  poper->ReloadChoice(nullptr);
  Fill(21);
  poper->ReloadChoice(edit);
  EXPECT_EQ(poper->m_pUpButton->m_bShow, 1);
  EXPECT_EQ(poper->m_pDownButton->m_bShow, 1);
  EXPECT_EQ(poper->m_pScroll->m_bShow, 1);
  // The range is the number of rows that do not fit: 21 - 20 = 1.
  EXPECT_EQ(poper->m_pScroll->GetRange(), 1);
  // The down button scrolls one row, at most to the last page; up comes back.
  poper->Msg(kNtClicked, 0, CtrlParam(poper->m_pDownButton));
  poper->Msg(kNtClicked, 0, CtrlParam(poper->m_pDownButton));
  EXPECT_EQ(poper->m_nTop, 1);
  poper->Msg(kNtClicked, 0, CtrlParam(poper->m_pUpButton));
  EXPECT_EQ(poper->m_nTop, 0);
}

// Over the open list each notch of the wheel moves it a row, as its buttons do, within the
// choices, and the scroll bar follows.
TEST_F(ChoiceEditTest, TheWheelOverTheListScrollsARowANotch) {
  Fill(25);
  poper->ReloadChoice(edit);
  CRootPointer pointer(*root);
  // With 25 choices and 20 rows the top row can be 0 to 5. The turns add up: 1, then 4, then 7
  // held at 5, then 3, and the last ten notches stop at 0.
  const struct {
    int notches;  // away from the player when positive
    int top;
  } turns[] = {{-1, 1}, {-3, 4}, {-3, 5}, {2, 3}, {10, 0}};
  for (const auto& turn : turns) {
    pointer.WheelIn(*poper, 10, 30, turn.notches);
    EXPECT_EQ(poper->m_nTop, turn.top) << turn.notches;
    EXPECT_EQ(poper->m_pScroll->GetPos(), turn.top) << turn.notches;
  }
}

TEST_F(ChoiceEditTest, WideChoiceWidensTheDropDown) {
  CEditPoper::PushChoice(std::string(30, 'w').c_str());
  poper->ReloadChoice(edit);
  // Thirty characters of 6 pixels need 180, more than the edit's 100, so the text decides the
  // width.
  EXPECT_EQ(poper->m_nWidth, 180);
  EXPECT_EQ(poper->m_nHeight, 14);
}

TEST_F(ChoiceEditTest, SameEditAgainCloses) {
  Fill(3);
  poper->ReloadChoice(edit);
  EXPECT_EQ(poper->m_pOwner, edit);
  // A second call for the edit that already owns the list works as a toggle: it closes the list,
  // forgets the owner and drops the choices.
  poper->ReloadChoice(edit);
  EXPECT_EQ(poper->m_pOwner, nullptr);
  EXPECT_EQ(poper->m_bShow, 0);
  EXPECT_TRUE(CEditPoper::GetChoices().empty());
}

TEST_F(ChoiceEditTest, ClickingARowTakesTheChoice) {
  Fill(5, "甲");
  poper->ReloadChoice(edit);
  // Opening the list may have sent notices of its own, so the counts below start from here.
  parent->notices.clear();
  // Row 2 at y 28..41, inside the width.
  poper->OnLeftButtonDown(10, 30);
  poper->OnLeftButtonUp(10, 30);
  EXPECT_STREQ(edit->GetText(), "甲2");
  ASSERT_EQ(parent->Count(kNtChoiceTaken), 1);
  // The notice carries the row that was taken, here 30 / 14 = 2.
  EXPECT_EQ(parent->notices.back().first, 2u);
  // The drop-down does not close itself but asks the root to, so it still takes the second release
  // further down.
  EXPECT_EQ(RootCount(kCmdChoicePoper), 1);
  // A click outside the rows only closes.
  parent->notices.clear();
  // Five rows end at y 70, so 500 hits none of them. The count of 2 includes the command from the
  // first click.
  poper->OnLeftButtonUp(10, 500);
  EXPECT_EQ(parent->Count(kNtChoiceTaken), 0);
  EXPECT_EQ(RootCount(kCmdChoicePoper), 2);
}

TEST_F(ChoiceEditTest, ChoiceLongerThanTheEditLimitKeepsTheText) {
  edit->SetMaxLen(3);
  edit->SetText("ab");
  CEditPoper::PushChoice("abcdef");
  poper->ReloadChoice(edit);
  parent->notices.clear();
  // Six bytes do not fit the limit of 3, so the old text stays whole instead of being replaced by
  // a shortened choice. The parent is still told which row was taken.
  poper->OnLeftButtonUp(10, 3);
  EXPECT_STREQ(edit->GetText(), "ab");
  EXPECT_EQ(parent->Count(kNtChoiceTaken), 1);
}

TEST_F(ChoiceEditTest, TypingCanBeSwitchedOff) {
  edit->SetFocus();
  edit->m_bTypingAllowed = 0;
  EXPECT_FALSE(edit->OnChar('x'));
  EXPECT_FALSE(edit->OnKeyDown(0, VK_BACK));
  // The choice is added after SetFocus because gaining focus empties the list. Its index, 0, goes
  // along in the message, and the text arrives although typing is off.
  CEditPoper::PushChoice("pick");
  edit->Msg(kNtChoiceTaken, 0, 0);
  EXPECT_STREQ(edit->GetText(), "pick");
}

TEST_F(ChoiceEditTest, HoverReportsChangesAndLeavingOnce) {
  Fill(5);
  poper->ReloadChoice(edit);
  parent->notices.clear();
  // With rows of 14 pixels, y 2 and y 5 both lie in row 0 and y 16 in row 1, so three moves give
  // two hover notices.
  poper->OnMouseMove(10, 2);
  poper->OnMouseMove(20, 5);  // same row
  poper->OnMouseMove(10, 16);
  poper->OnMouseOut(0, 0, nullptr);
  std::vector<int> codes;
  for (const Notice& n : parent->notices) codes.push_back(n.code);
  EXPECT_EQ(codes, (std::vector<int>{kNtChoiceHover, kNtChoiceHover, kNtChoiceLeave}));
  EXPECT_EQ(parent->notices[1].first, 1u);
}

TEST_F(ChoiceEditTest, DropDownClosesWhenTheFocusLeaves) {
  Fill(2);
  poper->ReloadChoice(edit);
  EXPECT_EQ(root->GetFocus(), poper);
  // The focus is looked at when the list is drawn, so losing it has no effect until the next
  // frame.
  poper->OnDraw();
  EXPECT_EQ(RootCount(kCmdChoicePoper), 0);
  parent->SetFocus();
  poper->OnDraw();
  EXPECT_EQ(RootCount(kCmdChoicePoper), 1);
}

TEST_F(ChoiceEditTest, DestroyedEditAsksForTheCloseAtTheNextFrame) {
  // Declared before the hook, which writes to it by reference and so must not outlive it.
  std::vector<int> queued;
  const HookOverride<void(int, WPARAM, LPARAM, CControl*)> frameMsgs(
      GetToolkitServices().pushFrameMsg, [&](int code, WPARAM, LPARAM second, CControl* target) {
        queued.push_back(code);
        EXPECT_EQ(second, 0);
        EXPECT_EQ(target, nullptr);
      });
  CEditPoper::PushChoice("a");
  poper->ReloadChoice(edit);
  // Set to something other than 0 so that the reset by the edit's removal can be seen.
  CEditPoper::s_nAlignment = 1;
  // The edit must not be used after this. The drop-down loses its owner at once, but the close is
  // only queued as a frame message.
  parent->RemoveControlVar(edit);
  EXPECT_EQ(queued, std::vector<int>{kCmdChoicePoper});
  EXPECT_EQ(CEditPoper::s_nAlignment, 0);
  // Until the close arrives, the pointer finds no owner to notify.
  EXPECT_EQ(poper->m_pOwner, nullptr);
  // Nothing is compared here: both calls just have to return without reaching for an owner.
  poper->OnMouseMove(10, 2);
  poper->OnLeftButtonUp(10, 2);
}

// The open list on the installation's pictures, scrolled by pointer as a player scrolls it: its
// down and up buttons move it a row, a drag of its scroll bar's thumb to the bar's end shows the
// last rows without a sound, and a press on the track above the thumb moves it back by the bar's
// step with the interface's click sound.
class ChoiceListOnTheKit : public uitest::UiRig {
 protected:
  void TearDown() override {
    CEditPoper::ClearChoice();
    UiRig::TearDown();
  }
};

TEST_F(ChoiceListOnTheKit, ItsButtonsAndScrollBarScrollItByPointer) {
  auto* edit = new CChoiceEdit();
  root_->AddControl(edit, -1);
  ASSERT_TRUE(edit->Create(root_.get(), 1, -1, 0xFFFFFFFF, 2049, 50, 40, 100, 16));
  auto* poper = new CEditPoper();
  root_->AddControl(poper, -1);
  ASSERT_TRUE(poper->Create(root_.get(), 0));
  for (int i = 0; i < 25; ++i) CEditPoper::PushChoice(("choice " + std::to_string(i)).c_str());
  poper->ReloadChoice(edit);
  // The buttons get their size from their pictures, and without an area the pointer would have
  // nothing to click on.
  ASSERT_GT(poper->m_pDownButton->m_nWidth, 0);
  ASSERT_GT(poper->m_pDownButton->m_nHeight, 0);
  CCtrlScroll* bar = poper->m_pScroll;
  ASSERT_EQ(bar->GetRange(), 5);
  FakeAudio audio;
  CRootPointer pointer(*root_);
  pointer.ClickOn(poper->m_pDownButton);
  pointer.ClickOn(poper->m_pDownButton);
  EXPECT_EQ(poper->m_nTop, 2);
  pointer.ClickOn(poper->m_pUpButton);
  EXPECT_EQ(poper->m_nTop, 1);
  EXPECT_EQ(bar->GetPos(), 1) << "the bar follows the buttons";

  // Empties the record of the button clicks' sounds, so that the next Take covers the drag alone.
  audio.Take();
  const int x = bar->m_nScreenX + bar->m_nThumbX + bar->m_nThumbWidth / 2;
  const int thumbY = bar->m_nScreenY + bar->m_nThumbY + bar->m_nThumbHeight / 2;
  pointer.PressAt(x, thumbY);
  // Four steps of a quarter of the bar's height carry the pointer one full height down, past the
  // end, so the list has to stop at its last top row, 5.
  for (int step = 1; step <= 4; ++step) pointer.PointAt(x, thumbY + step * bar->m_nHeight / 4);
  pointer.ReleaseAt(x, bar->m_nScreenY + bar->m_nHeight + 40);
  EXPECT_EQ(poper->m_nTop, 5) << "the thumb dragged to the end shows the last rows";
  EXPECT_EQ(poper->m_bShow, 1);
  EXPECT_EQ(audio.Take(), "") << "a drag of the thumb is silent";

  // The thumb now stands at the bottom, so two pixels below the bar's top is track above it. The
  // step of four takes the top row from 5 to 1.
  pointer.ClickAt(x, bar->m_nScreenY + 2);
  EXPECT_EQ(poper->m_nTop, 1) << "a press above the thumb goes back by the bar's step of four";
  EXPECT_EQ(poper->m_bShow, 1);
  EXPECT_EQ(audio.Take(), "play(1,8,1,0,1,6,0);");
}

}  // namespace
