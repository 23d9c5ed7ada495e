#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ControlsFixture.h"
#include "support/HookOverride.h"
#include "support/RootPointer.h"
#include "ui/ButtonS.h"
#include "ui/ChoiceEdit.h"
#include "ui/Scroll.h"

namespace {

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
    CEditPoper::ClearChoice();
  }
  void Fill(int count, const std::string& prefix = "choice ") {
    for (int i = 0; i < count; ++i) CEditPoper::PushChoice((prefix + std::to_string(i)).c_str());
  }
  int RootCount(int code) const {
    int n = 0;
    for (const Notice& c : root->commands) n += c.code == code ? 1 : 0;
    return n;
  }
  CChoiceEdit* edit = nullptr;
  CEditPoper* poper = nullptr;
};

TEST_F(ChoiceEditTest, FocusAsksTheWindowToFillTheList) {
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
  EXPECT_EQ(poper->m_nHeight, 280);
  EXPECT_EQ(poper->m_nWidth, 100);
  EXPECT_EQ(poper->m_pUpButton->m_bShow, 0);
  EXPECT_EQ(poper->m_pScroll->m_bShow, 0);
  EXPECT_EQ(poper->m_nScreenX, 50);
  EXPECT_EQ(poper->m_nScreenY, 56);
  poper->ReloadChoice(nullptr);
  Fill(21);
  poper->ReloadChoice(edit);
  EXPECT_EQ(poper->m_pUpButton->m_bShow, 1);
  EXPECT_EQ(poper->m_pDownButton->m_bShow, 1);
  EXPECT_EQ(poper->m_pScroll->m_bShow, 1);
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
  EXPECT_EQ(poper->m_nWidth, 180);
  EXPECT_EQ(poper->m_nHeight, 14);
}

TEST_F(ChoiceEditTest, SameEditAgainCloses) {
  Fill(3);
  poper->ReloadChoice(edit);
  EXPECT_EQ(poper->m_pOwner, edit);
  poper->ReloadChoice(edit);
  EXPECT_EQ(poper->m_pOwner, nullptr);
  EXPECT_EQ(poper->m_bShow, 0);
  EXPECT_TRUE(CEditPoper::GetChoices().empty());
}

TEST_F(ChoiceEditTest, ClickingARowTakesTheChoice) {
  Fill(5, "甲");
  poper->ReloadChoice(edit);
  parent->notices.clear();
  // Row 2 at y 28..41, inside the width.
  poper->OnLeftButtonDown(10, 30);
  poper->OnLeftButtonUp(10, 30);
  EXPECT_STREQ(edit->GetText(), "甲2");
  ASSERT_EQ(parent->Count(kNtChoiceTaken), 1);
  EXPECT_EQ(parent->notices.back().first, 2u);
  EXPECT_EQ(RootCount(kCmdChoicePoper), 1);
  // A click outside the rows only closes.
  parent->notices.clear();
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
  poper->OnLeftButtonUp(10, 3);
  EXPECT_STREQ(edit->GetText(), "ab");
  EXPECT_EQ(parent->Count(kNtChoiceTaken), 1);
}

TEST_F(ChoiceEditTest, TypingCanBeSwitchedOff) {
  edit->SetFocus();
  edit->m_bTypingAllowed = 0;
  EXPECT_FALSE(edit->OnChar('x'));
  EXPECT_FALSE(edit->OnKeyDown(0, VK_BACK));
  CEditPoper::PushChoice("pick");
  edit->Msg(kNtChoiceTaken, 0, 0);
  EXPECT_STREQ(edit->GetText(), "pick");
}

TEST_F(ChoiceEditTest, HoverReportsChangesAndLeavingOnce) {
  Fill(5);
  poper->ReloadChoice(edit);
  parent->notices.clear();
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
  poper->OnDraw();
  EXPECT_EQ(RootCount(kCmdChoicePoper), 0);
  parent->SetFocus();
  poper->OnDraw();
  EXPECT_EQ(RootCount(kCmdChoicePoper), 1);
}

TEST_F(ChoiceEditTest, DestroyedEditAsksForTheCloseAtTheNextFrame) {
  std::vector<int> queued;
  const HookOverride<void(int, WPARAM, LPARAM, CControl*)> frameMsgs(
      GetToolkitServices().pushFrameMsg, [&](int code, WPARAM, LPARAM second, CControl* target) {
        queued.push_back(code);
        EXPECT_EQ(second, 0);
        EXPECT_EQ(target, nullptr);
      });
  CEditPoper::PushChoice("a");
  poper->ReloadChoice(edit);
  CEditPoper::s_nAlignment = 1;
  parent->RemoveControlVar(edit);
  EXPECT_EQ(queued, std::vector<int>{kCmdChoicePoper});
  EXPECT_EQ(CEditPoper::s_nAlignment, 0);
  // Until the close arrives, the pointer finds no owner to notify.
  EXPECT_EQ(poper->m_pOwner, nullptr);
  poper->OnMouseMove(10, 2);
  poper->OnLeftButtonUp(10, 2);
}

}  // namespace
