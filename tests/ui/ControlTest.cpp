/*
 * Exercises the base control and its container: hit testing, masks, text, size, fading, child
 * order, click routing, drawing and focus. The tests hang a small tree of controls under a fresh
 * root, drive it with pointer and key events or direct calls, and read public fields and the
 * clicks that probes record. Two rules run through the routing and focus tests: the head of a
 * child list is in front, and the root holds one focused control, which presses, Tab, keep-focus
 * windows and deletion all influence.
 */
#include "ui/Control.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "platform/Win32.h"
#include "support/TempDir.h"
#include "support/UiTestSupport.h"
#include "ui/ControlContainer.h"
#include "ui/MainWin.h"

using uitest::Probe;
using uitest::AddChild;
using uitest::ServicesGuard;
using uitest::TestRoot;

namespace {

// Tab and the focus rules treat a control as an edit by its kind, so setting m_nKind is enough to
// take part in them.
class CEditLike : public CControl {
 public:
  CEditLike() { m_nKind = kKindEdit; }
};

// Follows the links from the head, so the frontmost child comes first in the result.
std::vector<CControl*> Children(const CControlContainer& container) {
  std::vector<CControl*> list;
  for (CControl* c = container.m_pFirstChild; c != nullptr; c = c->m_pNext) list.push_back(c);
  return list;
}

TEST(ControlHitTest, PointerEventsUseScreenRectangleWithLeftTopIncluded) {
  TestRoot root;
  auto* window = AddChild<CControlContainer>(&root, 40, 30, 300, 200);
  auto* control = AddChild<Probe<CControl>>(window, 10, 10, 100, 20);
  EXPECT_EQ(control->m_nScreenX, 50);
  EXPECT_EQ(control->m_nScreenY, 40);
  // The position packs y into the upper 16 bits and x into the lower. The control starts at 40 +
  // 10 = 50 and is 100 wide, so x 149 is its last column and 150 is outside.
  EXPECT_TRUE(control->Msg(kEvLButtonDown, (45u << 16) | 149u, 0));
  EXPECT_TRUE(control->m_bLButtonHeld);
  // No release follows the press, so the flag is put back by hand.
  control->m_bLButtonHeld = 0;
  EXPECT_FALSE(control->Msg(kEvLButtonDown, (45u << 16) | 150u, 0));
  EXPECT_TRUE(control->PointInControl(50, 40));
  EXPECT_FALSE(control->PointInControl(150, 40));
  // The static rectangle test of windows' hot areas excludes left and top instead.
  EXPECT_FALSE(CControl::PointInRect(10, 20, 10, 20, 5, 5));
  // Right and bottom count as inside here: 10 + 5 = 15 and 20 + 5 = 25.
  EXPECT_TRUE(CControl::PointInRect(15, 25, 10, 20, 5, 5));
}

TEST(ControlHitTest, MaskBitsAreReadMostSignificantFirst) {
  CControl control;
  control.m_nMaskWidth = 10;
  control.m_nMaskHeight = 2;
  // Rows follow each other without padding, so 10 * 2 = 20 bits need three bytes.
  control.m_mask.assign(3, 0);
  control.m_mask[1] = 0x04;  // point (3, 1): index 13, bit 7 - 13 % 8 = 2 of byte 1
  EXPECT_TRUE(control.IsInMask(3, 1));
  EXPECT_FALSE(control.IsInMask(2, 1));
  // Without a range check (10, 0) would have index 10, which belongs to the first point of the
  // next row.
  EXPECT_FALSE(control.IsInMask(10, 0));
  EXPECT_FALSE(control.IsInMask(-1, 0));
}

TEST(ControlMask, ErrorsAreLoggedAndLeaveTheControlHittingEverywhere) {
  TempInstall install;
  CControl control;
  EXPECT_FALSE(control.SetMask(7, 0, 5));
  EXPECT_FALSE(control.SetMask(70000, 4, 4));
  // The mask number is cut to 16 bits before it is logged: 70000 - 65536 = 4464.
  EXPECT_EQ(install.Read("focusErr.log"), "InSizeErr: w=0, h=5\nMaskIndexErr: wMask=4464\n");
  EXPECT_TRUE(control.IsInMask(3, 3));
}

TEST(ControlText, TextIsCutAt65535BytesAndEmptyClears) {
  CControl control;
  control.SetText(std::string(70000, 'a').c_str());
  ASSERT_NE(control.GetText(), nullptr);
  EXPECT_EQ(std::string(control.GetText()).size(), 65535u);
  control.SetText("");
  // Empty text reads back as null, not as an empty string, so callers of GetText have to check for
  // it.
  EXPECT_EQ(control.GetText(), nullptr);
}

TEST(ControlGeometry, ScaleTruncatesTheCreatedSize) {
  TestRoot root;
  auto* control = AddChild<CControl>(&root, 0, 0, 101, 31);
  // 101 * 0.5 = 50.5 and 31 * 0.5 = 15.5; rounding would give 51 and 16 instead.
  control->SetScale(0.5f);
  EXPECT_EQ(control->m_nWidth, 50);
  EXPECT_EQ(control->m_nHeight, 15);
}

TEST(ControlFade, AlphaGrowsByTheStepAndEndsAtTheTarget) {
  TestRoot root;
  auto* control = new CControl();
  root.AddControl(control, -1);
  control->SetFadeIn(16);  // without game data the frame-control value counts as 2
  control->m_bFadeDisables = 1;
  control->Create(&root, 0, 0, 10, 10, kStyleNoBack, 0xFF123456, nullptr);
  // A pending fade-in makes creation drop the alpha to 0 and keep the colour, so the fade has to
  // be set up before Create.
  EXPECT_EQ(control->m_dwBackColor, 0x00123456u);
  std::vector<int> alphas;
  for (int frame = 0; frame < 16; ++frame) {
    control->Draw();
    alphas.push_back(static_cast<int>(control->m_dwBackColor >> 24));
    // The sixteenth frame is left out because it completes the fade and enables the control again.
    if (frame < 15) {
      EXPECT_FALSE(control->m_bEnable) << frame;
    }
  }
  EXPECT_EQ(alphas.front(), 16);
  // Fifteen steps of 16 give 240. The next would give 256, which does not fit into the alpha byte,
  // so the fade stops at 255.
  EXPECT_EQ(alphas[14], 240);
  EXPECT_EQ(alphas.back(), 255);
  EXPECT_EQ(control->m_byFadeStep, 0);
  EXPECT_TRUE(control->m_bEnable);
  // While fading, helper colours are masked by the back colour.
  control->m_byFadeStep = 1;
  control->m_dwBackColor = 0x80FFFFFF;
  // The colours are combined bit by bit: 0xFF & 0x80 leaves alpha 0x80, and the green passes
  // unchanged.
  EXPECT_EQ(control->FadeMasked(0xFF00FF00), 0x8000FF00u);
}

TEST(ControlContainerOrder, InsertionRespectsPositionAndFixedOrder) {
  TestRoot root;
  auto* window = AddChild<CControlContainer>(&root, 0, 0, 400, 400);
  auto* a = AddChild<CControl>(window, 0, 0, 10, 10);
  auto* b = AddChild<CControl>(window, 0, 0, 10, 10);
  auto* c = AddChild<CControl>(window, 0, 0, 10, 10);
  EXPECT_EQ(Children(*window), (std::vector<CControl*>{a, b, c}));
  auto* f = new CControl();
  // A fixed-order child keeps the tail: d is appended with -1 yet lands before f, while e at
  // position 0 goes to the head.
  f->m_bFixedOrder = 1;
  window->AddControl(f, -1);
  auto* d = AddChild<CControl>(window, 0, 0, 10, 10);
  auto* e = AddChild<CControl>(window, 0, 0, 10, 10, 0);
  EXPECT_EQ(Children(*window), (std::vector<CControl*>{e, a, b, c, d, f}));
  int index = -1;
  EXPECT_TRUE(window->GetControlIndex(d, index));
  EXPECT_EQ(index, 4);
  EXPECT_FALSE(window->GetControlIndex(nullptr, index));

  CControlContainer only;
  auto* fixedHead = new CControl();
  fixedHead->m_bFixedOrder = 1;
  only.AddControl(fixedHead, -1);
  auto* g = new CControl();
  // With the fixed child alone in the list, appending means inserting at the head, so
  // m_pFirstChild has to change too.
  only.AddControl(g, -1);
  EXPECT_EQ(only.m_pFirstChild, g);
}

TEST(ControlContainerOrder, RemovingOtherContainersChildrenChangesNothing) {
  TestRoot root;
  auto* one = AddChild<CControlContainer>(&root, 0, 0, 100, 100);
  auto* two = AddChild<CControlContainer>(&root, 0, 0, 100, 100);
  CControl* foreign = AddChild<CControl>(two, 0, 0, 10, 10);
  CControl* variable = foreign;
  EXPECT_FALSE(one->RemoveControl(&variable));
  // A refused removal must leave the caller's pointer alone, since the control still lives in its
  // own container.
  EXPECT_EQ(variable, foreign);
  EXPECT_EQ(one->DeleteControl(foreign), nullptr);
  EXPECT_TRUE(two->RemoveControl(&variable));
  // Success clears the pointer passed in but cannot reach the copy in foreign, which must not be
  // used from here on.
  EXPECT_EQ(variable, nullptr);
  EXPECT_EQ(two->m_pFirstChild, nullptr);
  EXPECT_FALSE(two->RemoveControlAt(0));
}

TEST(ControlRouting, AClickReachesTheFrontmostChildUnderThePointer) {
  TestRoot root;
  auto* window = AddChild<CControlContainer>(&root, 100, 100, 300, 300);
  // The three overlap from (100, 100) and reach to 150, 200 and 250. Point 120 lies in all of
  // them, 175 in b and c, and 240 in c alone; the child added first is in front.
  auto* a = AddChild<Probe<CControl>>(window, 0, 0, 50, 50);
  auto* b = AddChild<Probe<CControl>>(window, 0, 0, 100, 100);
  auto* c = AddChild<Probe<CControl>>(window, 0, 0, 150, 150);
  EXPECT_TRUE(root.Click(120, 120));
  EXPECT_EQ(a->clicks, std::vector<int>{0});
  EXPECT_TRUE(b->clicks.empty());
  EXPECT_TRUE(root.Click(175, 175));
  EXPECT_EQ(b->clicks, std::vector<int>{0});
  EXPECT_TRUE(root.Click(240, 240));
  EXPECT_EQ(c->clicks, std::vector<int>{0});
  // Disabled children are skipped, hidden ones decline.
  a->SetEnable(false);
  b->SetShow(false);
  EXPECT_TRUE(root.Click(120, 120));
  // The press falls through to c, whose earlier click makes this the second.
  EXPECT_EQ(c->clicks.size(), 2u);
  EXPECT_FALSE(b->Msg(kEvLButtonDown, MakeEventPos(120, 120), 0));
}

TEST(ControlRouting, ReleasingOutsideStillClicksTheControlItWentDownOn) {
  TestRoot root;
  auto* window = AddChild<CControlContainer>(&root, 0, 0, 300, 300);
  auto* button = AddChild<Probe<CControl>>(window, 10, 10, 40, 20);
  // The press sets the focus and the held flag. These decide who gets the click, not the place of
  // the release.
  root.Down(20, 20);
  EXPECT_EQ(root.GetFocus(), button);
  EXPECT_TRUE(root.Up(250, 250));
  EXPECT_EQ(button->clicks, std::vector<int>{0});
  EXPECT_FALSE(button->m_bLButtonHeld);
}

// A window whose button handlers answer without the base's handling, as windows with row
// menus do.
class CRowsWindow : public CControlContainer {
 public:
  bool OnRightButtonUp(int, int) override { return true; }
  bool OnLeftButtonUp(int, int) override { return true; }
};

TEST(ControlRouting, AReleaseEndsThePressWhateverTheHandlerAnswers) {
  TestRoot root;
  auto* rows = AddChild<CRowsWindow>(&root, 0, 0, 100, 100);
  auto* elsewhere = AddChild<CControlContainer>(&root, 200, 0, 100, 100);
  auto* button = AddChild<Probe<CControl>>(elsewhere, 10, 10, 40, 20);
  const struct {
    const char* gesture;
    int down;
    int up;
    bool hideBeforeRelease;
  } cases[] = {
      {"right click", kEvRButtonDown, kEvRButtonUp, false},
      {"left click", kEvLButtonDown, kEvLButtonUp, false},
      {"right click on a window hidden while pressed", kEvRButtonDown, kEvRButtonUp, true},
      {"left click on a window hidden while pressed", kEvLButtonDown, kEvLButtonUp, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.gesture);
    // Undoes the hiding of an earlier case, as a hidden window declines the press.
    rows->SetShow(true);
    root.Pointer(50, 50);
    root.Msg(c.down, MakeEventPos(50, 50), 0);
    ASSERT_EQ(root.GetFocus(), rows);
    // Hidden now, the window would decline the release like any other event, yet its held flag
    // must still be cleared.
    if (c.hideBeforeRelease) rows->SetShow(false);
    root.Msg(c.up, MakeEventPos(50, 50), 0);
    EXPECT_FALSE(rows->m_bLButtonHeld);
    EXPECT_FALSE(rows->m_bRButtonHeld);
    // A click elsewhere takes the focus and acts.
    button->clicks.clear();
    // A held flag left behind would veto this change of focus, and the button would not react.
    root.Click(220, 20);
    EXPECT_EQ(root.GetFocus(), button);
    EXPECT_EQ(button->clicks, std::vector<int>{0});
  }
}

// Counts through pointers into the test, because the object itself is gone when the counts are
// read.
class CThrowingControl : public CControl {
 public:
  explicit CThrowingControl(int* draws, int* deaths) : draws_(draws), deaths_(deaths) {}
  ~CThrowingControl() override { ++*deaths_; }
  void OnDraw() override {
    ++*draws_;
    throw std::runtime_error("cannot draw");
  }
  int* draws_;
  int* deaths_;
};

TEST(ControlContainerDraw, AChildThatCannotDrawIsRemovedAndDeleted) {
  TestRoot root;
  auto* window = AddChild<CControlContainer>(&root, 0, 0, 300, 300);
  auto* before = AddChild<Probe<CControl>>(window, 0, 0, 300, 300);
  int draws = 0;
  int deaths = 0;
  auto* broken = new CThrowingControl(&draws, &deaths);
  window->AddControl(broken, -1);
  broken->Create(window, 0, 0, 300, 300, kStyleNoBack, 0xFFFFFFFF, nullptr);
  root.Draw();
  // The second frame shows that the child is not tried again: draws stays at 1.
  root.Draw();
  EXPECT_EQ(draws, 1);
  EXPECT_EQ(deaths, 1);
  EXPECT_EQ(Children(*window), std::vector<CControl*>{before});
}

TEST(ControlFocus, TabMovesToTheNextEditAndWraps) {
  TestRoot root;
  auto* window = AddChild<CControlContainer>(&root, 0, 0, 300, 300);
  auto* first = AddChild<CEditLike>(window, 0, 0, 10, 10);
  AddChild<CControl>(window, 0, 20, 10, 10);
  auto* skipped = AddChild<CEditLike>(window, 0, 40, 10, 10);
  // Tab passes over plain controls and over edits that hand their focus to the parent, so the next
  // stop after first is last.
  skipped->m_bFocusToParent = 1;
  auto* last = AddChild<CEditLike>(window, 0, 60, 10, 10);
  ASSERT_TRUE(first->SetFocus());
  EXPECT_TRUE(root.Key(kEvKeyDown, VK_TAB));
  EXPECT_EQ(root.GetFocus(), last);
  EXPECT_TRUE(root.Key(kEvKeyDown, VK_TAB));
  EXPECT_EQ(root.GetFocus(), first);

  auto* lonely = AddChild<CControlContainer>(&root, 0, 0, 50, 50);
  auto* only = AddChild<CEditLike>(lonely, 0, 0, 10, 10);
  ASSERT_TRUE(only->SetFocus());
  // The search stays inside the window and comes back to its single edit, although another window
  // has edits too.
  EXPECT_TRUE(root.Key(kEvKeyDown, VK_TAB));
  EXPECT_EQ(root.GetFocus(), only);
}

TEST(ControlFocus, HeldButtonsAndKeepFocusVetoTheChange) {
  TestRoot root;
  auto* window = AddChild<CControlContainer>(&root, 0, 0, 300, 300);
  auto* edit = AddChild<CEditLike>(window, 0, 0, 10, 10);
  auto* other = AddChild<CEditLike>(window, 0, 20, 10, 10);
  auto* button = AddChild<CControl>(window, 0, 40, 10, 10);
  ASSERT_TRUE(edit->SetFocus());
  // While edit is held, a plain control is refused the focus but another edit still gets it.
  edit->m_bLButtonHeld = 1;
  EXPECT_FALSE(button->SetFocus());
  EXPECT_EQ(root.GetFocus(), edit);
  EXPECT_TRUE(other->SetFocus());
  EXPECT_EQ(root.GetFocus(), other);

  auto* modal = AddChild<CControlContainer>(&root, 0, 0, 100, 100);
  // The focus may move between this container's own children but not to a control outside it.
  modal->m_bKeepFocus = 1;
  auto* inside = AddChild<CControl>(modal, 0, 0, 10, 10);
  auto* inside2 = AddChild<CControl>(modal, 0, 20, 10, 10);
  ASSERT_TRUE(inside->SetFocus());
  EXPECT_FALSE(button->SetFocus());
  EXPECT_EQ(root.GetFocus(), inside);
  EXPECT_TRUE(inside2->SetFocus());
  EXPECT_EQ(root.GetFocus(), inside2);
}

TEST(ControlFocus, DeletingTheFocusedControlHandsTheFocusToItsParent) {
  TestRoot root;
  auto* window = AddChild<CControlContainer>(&root, 0, 0, 300, 300);
  CControl* edit = AddChild<CEditLike>(window, 0, 0, 10, 10);
  ASSERT_TRUE(edit->SetFocus());
  // The control is deleted while it has the focus; if the root kept it, its pointer would dangle.
  EXPECT_TRUE(window->RemoveControl(&edit));
  EXPECT_EQ(root.GetFocus(), window);
}

}  // namespace
