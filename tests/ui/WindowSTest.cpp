/*
 * Opens framed, paged and plain windows on the test root and drives them with pointer and key
 * events, then compares positions, sizes, skins and recorded calls. A framed window takes its
 * picture and its opening place from the static state of its class, so a test sets that state
 * first and creates the window after it. Events enter at the root, which passes them to the window
 * under the pointer or to the one with the focus. Attached windows, splitters, folding and link
 * texts are tested on the same two small window classes.
 */
#include "ui/WindowS.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "platform/Win32.h"
#include "render/Texture.h"
#include "support/UiRig.h"
#include "ui/ButtonS.h"
#include "ui/RadioGroup.h"
#include "ui/Window.h"
#include "ui/WindowQ.h"

using datakit::skins::kCloseButton;
using datakit::skins::kFoldedHeight;
using datakit::skins::kPagedWindowSkin;
using datakit::skins::kSwitchButton;
using datakit::skins::kWindowHeight;
using datakit::skins::kWindowSkin;
using datakit::skins::kWindowWidth;
using uitest::Probe;
using uitest::UiRig;

namespace {

// A game window: a close button that remembers where the window stood.
class CTestFrame : public CCtrlWindowS {
  DECLARE_WINDOWS_STATE()

 public:
  void OnCreate() override {
    if (withButtons) {
      SetCloseButton(kWindowWidth - 20, 4, kCloseButton);
      SetSwitchButton(kWindowWidth - 40, 4, kSwitchButton);
    }
  }
  // Stores the place in the class state, where the next window of the class finds it. The window
  // itself is not removed, so a test can go on using it after a close.
  void OnClickCloseButton() override {
    ++closes;
    SetFirstOpen(false);
    SetSavedPos(m_nScreenX, m_nScreenY);
  }
  bool Msg(int code, WPARAM first, LPARAM second) override {
    // Records just the codes from 7000 up, so the window's own notices do not get in among the
    // commands that a test compares.
    if (code >= 7000) commands.push_back(code);
    return CCtrlWindowS::Msg(code, first, second);
  }

  // The state is shared by all windows of the class and survives them, so without this a test
  // would start from the place or skin the last one left.
  static void Reset(int skin) { s_classState = WindowClassState{0, 0, skin, true, 0, 0}; }
  void OnDragBorder(int kind, int started) override { borderCalls.emplace_back(kind, started); }

  // Must be set before Create, since OnCreate reads it to decide whether the window gets its two
  // buttons.
  bool withButtons = true;
  std::vector<std::pair<int, int>> borderCalls;
  int closes = 0;
  std::vector<int> commands;
};
IMPLEMENT_WINDOWS_STATE(CTestFrame, kWindowSkin)

class CTestTarget : public CCtrlWindowS {
  DECLARE_WINDOWS_STATE()
};
IMPLEMENT_WINDOWS_STATE(CTestTarget, kWindowSkin)

class FramedWindow : public UiRig {
 protected:
  // Starts from a fresh class state with the given saved place. OpenAgain leaves the state as it
  // is, which a test needs when it checks what an earlier window has saved.
  CTestFrame* Open(int savedX, int savedY, bool buttons = true) {
    CTestFrame::Reset(kWindowSkin);
    CTestFrame::s_classState.savedX = savedX;
    CTestFrame::s_classState.savedY = savedY;
    return OpenAgain(buttons);
  }
  CTestFrame* OpenAgain(bool buttons = true) {
    auto* window = new CTestFrame();
    window->withButtons = buttons;
    root_->AddControl(window, -1);
    EXPECT_TRUE(window->Create(root_.get(), 0));
    return window;
  }
};

TEST(WindowSkinNumbers, FollowTheThreeRanges) {
  // Skins below 250 use twice their number: 249 gives 498. From 250 the count starts again at
  // 20000, still two textures a skin, so 300 gives 20000 + 2 * 50 = 20100. From 456 a skin has a
  // single number, 436 less than its own: 500 gives 64.
  const std::pair<int, int> cases[] = {{100, 200}, {249, 498}, {250, 20000}, {300, 20100},
                                       {455, 20410}, {456, 20}, {500, 64}};
  for (const auto& [skin, texture] : cases) EXPECT_EQ(CCtrlWindowS::SkinTextureNumber(skin), texture) << skin;
}

TEST_F(FramedWindow, TakesItsSizeFromTheSkinAndPlacesBySavedRule) {
  // A saved -1 puts the window against the right side of the screen, and a saved 0 centres it
  // along that axis.
  CTestFrame* right = Open(-1, 0);
  EXPECT_EQ(right->m_nWidth, kWindowWidth);
  EXPECT_EQ(right->m_nHeight, kWindowHeight);
  EXPECT_EQ(right->m_nX, 800 - kWindowWidth);
  EXPECT_EQ(right->m_nY, (600 - kWindowHeight) / 2);
  // A positive saved value is the place plus one, so 10 opens at 9. This leaves 0 free to mean
  // centred.
  CTestFrame* placed = Open(10, 20);
  EXPECT_EQ(placed->m_nX, 9);
  EXPECT_EQ(placed->m_nY, 19);

  // Skin 0 means no picture: the window has no width of its own and draws no background.
  CTestFrame::Reset(0);
  CTestFrame* bare = OpenAgain(false);
  EXPECT_EQ(bare->m_nWidth, 0);
  EXPECT_EQ(bare->m_dwStyle, static_cast<DWORD>(kStyleNoBack));
}

TEST_F(FramedWindow, SkinFollowsThePage) {
  CTestFrame::Reset(kPagedWindowSkin);
  auto* window = new CTestFrame();
  window->withButtons = false;
  // Set before Create, which is asked to open page 1 and needs to know that there are two pages.
  window->m_nPageCount = 2;
  root_->AddControl(window, -1);
  ASSERT_TRUE(window->Create(root_.get(), 1));
  ASSERT_NE(window->GetSkin(0), nullptr);
  const DWORD firstPage = 2u * kPagedWindowSkin;
  // The key holds 3 in its upper 16 bits and the texture number in the lower ones. Each page has
  // two textures, so page 1 starts at firstPage + 2 and page 0 uses firstPage and firstPage + 1.
  EXPECT_EQ(window->GetSkin(0)->GetKey(), (3u << 16) | (firstPage + 2));
  window->m_bRebuildPage = 0;
  window->SwitchToPage(0);
  EXPECT_EQ(window->GetSkin(0)->GetKey(), (3u << 16) | firstPage);
  EXPECT_EQ(window->GetSkin(1)->GetKey(), (3u << 16) | (firstPage + 1));
}

TEST_F(FramedWindow, DraggedWindowMovesAndTheNextWindowOfItsClassOpensThere) {
  CTestFrame* window = Open(11, 11);
  ASSERT_EQ(window->m_nX, 10);
  // The pointer goes from (30, 20) to (130, 70) in two steps. The window moves by the whole
  // difference, (100, 50), from (10, 10) to (110, 60).
  root_->Down(30, 20);
  root_->Pointer(80, 45);
  root_->Pointer(130, 70);
  root_->Up(130, 70);
  EXPECT_EQ(window->m_nX, 110);
  EXPECT_EQ(window->m_nY, 60);
  // Escape runs the close button's handler, which saves the dragged place for the next window.
  // Saved that way, 110 opens at 110 again, without the step of one that a value written straight
  // into the state shows.
  EXPECT_TRUE(root_->Key(kEvKeyDown, VK_ESCAPE));
  EXPECT_EQ(window->closes, 1);
  // RemoveControl takes the address of a CControl pointer, and a pointer to a CTestFrame pointer
  // does not convert to that.
  CControl* gone = window;
  root_->RemoveControl(&gone);

  CTestFrame* next = OpenAgain();
  EXPECT_EQ(next->m_nX, 110);
  EXPECT_EQ(next->m_nY, 60);
}

// However far the pointer goes, a dragged window keeps its caption on the 800 x 600 screen:
// the top band whole and the middle of its width, so that the player can take it back.
TEST_F(FramedWindow, ADraggedWindowKeepsItsCaptionOnTheScreen) {
  CTestFrame* window = Open(11, 11);
  // The middle of the window may go no nearer than 32 pixels to the left and right sides, so x
  // runs from 32 - width / 2 to 768 - width / 2. The top stays between 0 and 576, which keeps a
  // band of 24 pixels in view at the bottom.
  const struct {
    int toX, toY;
    int x, y;
  } drags[] = {{30 - 400, 20 - 300, 32 - kWindowWidth / 2, 0},
               {30 + 1000, 20 + 1000, 800 - kWindowWidth / 2 - 32, 600 - 24}};
  for (const auto& d : drags) {
    // Worked out anew for each drag, because the second one starts where the first left the
    // window.
    const int grabX = window->m_nScreenX + kWindowWidth / 2;
    const int grabY = window->m_nScreenY + 10;
    root_->Down(grabX, grabY);
    root_->Pointer(grabX + (d.toX - 30) / 2, grabY + (d.toY - 20) / 2);
    root_->Pointer(grabX + d.toX - 30, grabY + d.toY - 20);
    root_->Up(grabX + d.toX - 30, grabY + d.toY - 20);
    EXPECT_EQ(window->m_nX, d.x);
    EXPECT_EQ(window->m_nY, d.y);
  }
}

// The rule holds for every kind of window: a paged window, a plain window, and a window attached
// below a framed one, which stops its holder where its own band reaches the screen's bottom.
TEST_F(FramedWindow, EveryKindOfWindowDraggedFarKeepsItsTitleBandOnTheScreen) {
  const auto dragFar = [&](const CControl& window) {
    const int grabX = window.m_nScreenX + window.m_nWidth / 2;
    const int grabY = window.m_nScreenY + 10;
    root_->Down(grabX, grabY);
    root_->Pointer(grabX + 500, grabY + 500);
    root_->Pointer(grabX + 1000, grabY + 1000);
    root_->Up(grabX + 1000, grabY + 1000);
  };
  auto* paged = new CCtrlWindowQ();
  root_->AddControl(paged, -1);
  // Calls the base class's Create to get a plain 200 x 150 window without a skin. Half its width
  // is 100, so the limits are 800 - 100 - 32 = 668 across and 600 - 24 = 576 down.
  ASSERT_TRUE(paged->CControl::Create(root_.get(), 100, 100, 200, 150, kStyleNoBack, 0xFFFFFFFF, nullptr));
  dragFar(*paged);
  EXPECT_EQ(paged->m_nX, 800 - 100 - 32) << "CCtrlWindowQ";
  EXPECT_EQ(paged->m_nY, 600 - 24) << "CCtrlWindowQ";
  CControl* gone = paged;
  root_->RemoveControl(&gone);

  auto* plain = new CCtrlWindow();
  root_->AddControl(plain, -1);
  ASSERT_TRUE(plain->CControl::Create(root_.get(), 100, 100, 200, 150, kStyleNoBack, 0xFFFFFFFF, nullptr));
  dragFar(*plain);
  EXPECT_EQ(plain->m_nX, 800 - 100 - 32) << "CCtrlWindow";
  EXPECT_EQ(plain->m_nY, 600 - 24) << "CCtrlWindow";
  gone = plain;
  root_->RemoveControl(&gone);

  CTestFrame* holder = Open(11, 11, false);
  // For an attached window the saved numbers are its offset from the holder. Here it hangs
  // directly below, one window height down.
  CTestTarget::s_classState = WindowClassState{0, kWindowHeight, kWindowSkin, true, 0, 0};
  auto* below = new CTestTarget();
  root_->AddControl(below, -1);
  ASSERT_TRUE(below->Create(root_.get(), 0));
  ASSERT_TRUE(holder->AddTabTarget(below));
  dragFar(*holder);
  EXPECT_EQ(below->m_nScreenY, 600 - 24) << "the attached window's band left the screen";
  // The holder alone could go down to 576. The attached window reaches that line first, so the
  // holder stops one window height above it.
  EXPECT_EQ(holder->m_nScreenY, 600 - 24 - kWindowHeight);
}

TEST_F(FramedWindow, FixedPositionWindowsStayPut) {
  CTestFrame* window = Open(11, 11);
  window->m_bFixedPos = 1;
  root_->Down(30, 20);
  root_->Pointer(130, 70);
  root_->Up(130, 70);
  EXPECT_EQ(window->m_nX, 10);
}

TEST_F(FramedWindow, EscapeNeedsACloseButtonAndClosesTheMenuToo) {
  CTestFrame* bare = Open(11, 11, false);
  root_->Click(30, 100);
  // Rules out just the pair of a taken key and a close; whether something else takes Escape is
  // left open.
  EXPECT_FALSE(root_->Key(kEvKeyDown, VK_ESCAPE) && bare->closes != 0);
  EXPECT_EQ(bare->closes, 0);

  int menuClosed = 0;
  GetToolkitServices().closeMenuWnd = [&] { ++menuClosed; };
  CTestFrame* framed = Open(400, 11);
  root_->Click(420, 100);
  // With this flag off Escape closes neither the window nor the menu. That is why the menu count
  // is 1 after two presses.
  framed->m_bCloseOnEscape = 0;
  root_->Key(kEvKeyDown, VK_ESCAPE);
  EXPECT_EQ(framed->closes, 0);
  framed->m_bCloseOnEscape = 1;
  EXPECT_TRUE(root_->Key(kEvKeyDown, VK_ESCAPE));
  EXPECT_EQ(framed->closes, 1);
  EXPECT_EQ(menuClosed, 1);
  // The close-all command closes only windows that ask for it.
  framed->Msg(1311, 0, 0);
  EXPECT_EQ(framed->closes, 1);
  framed->m_bCloseOnCommand = 1;
  framed->Msg(1311, 0, 0);
  EXPECT_EQ(framed->closes, 2);
}

TEST_F(FramedWindow, BorderDragsRespectTheSizeLimits) {
  CTestFrame* window = Open(101, 101, false);
  window->SetStyleEx(CCtrlWindowS::kExFramePieces);
  window->SetStyleEx(CCtrlWindowS::kDragLeft);
  // Limit 3 is the smallest width. No limit on the height is in force, so a height of 10 still
  // fits below.
  window->SetSizeLimit(3, kWindowWidth);
  window->SetSizeLimit(4, 1);  // not a limit: ignored
  EXPECT_TRUE(window->FitsSizeLimit(kWindowWidth, 10));
  DrawFrame();  // lays out the frame's edges
  // The window stands at x 100, so the press is 4 pixels inside its left edge and takes hold of
  // that border.
  root_->Down(104, 200);
  root_->Pointer(114, 200);  // narrower than the minimum: nothing changes
  EXPECT_EQ(window->m_nWidth, kWindowWidth);
  EXPECT_EQ(window->m_nX, 100);
  // From 104 to 74 is 30 to the left, so the width grows by 30 and x falls to 70 while the right
  // edge stays put. Counted from the refused step at 114, it would have been 40.
  root_->Pointer(74, 200);  // measured from the drag start again
  EXPECT_EQ(window->m_nWidth, kWindowWidth + 30);
  EXPECT_EQ(window->m_nX, 70);
  root_->Up(74, 200);
  EXPECT_EQ(window->m_dwDragKinds, 0u);
}

// Each splitter follows the pointer along its axis while the window stays where it is, is held
// inside the frame's edges less its margins however far the pointer goes, and tells the window
// as the drag starts, at each step and as it ends.
TEST_F(FramedWindow, SplitterDragsFollowThePointerWithinTheMargins) {
  struct Case {
    CCtrlWindowS::StyleEx style;
    bool horizontal;  // the bar across the window, dragged up and down
  };
  for (const Case& c : {Case{CCtrlWindowS::kExHSplitter, true}, Case{CCtrlWindowS::kExVSplitter, false}}) {
    SCOPED_TRACE(c.horizontal ? "horizontal splitter" : "vertical splitter");
    CTestFrame* window = Open(101, 101, false);
    window->SetStyleEx(CCtrlWindowS::kExFramePieces);
    window->SetStyleEx(c.style);
    for (WORD& margin : window->m_wSplitMargin) margin = 10;
    DrawFrame();  // lays out the frame's edges
    // A reference, so that each later check reads the field as the drag changes it; start keeps a
    // copy of the first value.
    const WORD& splitter = c.horizontal ? window->m_wHSplitter : window->m_wVSplitter;
    const int start = splitter;
    ASSERT_EQ(start, c.horizontal ? window->m_nHeight / 2 : window->m_nWidth / 2);
    // Turns a distance along the drag axis into a screen point. The other coordinate is a quarter
    // of the window's size, which keeps the press away from the middle and from the borders.
    const auto at = [&](int along) {
      return c.horizontal ? POINT{100 + window->m_nWidth / 4, 100 + along} : POINT{100 + along, 100 + window->m_nHeight / 4};
    };
    root_->Down(at(start).x, at(start).y);
    root_->Pointer(at(start + 20).x, at(start + 20).y);
    EXPECT_EQ(splitter, start + 20);
    const int far = c.horizontal ? window->m_nHeight + 100 : window->m_nWidth + 100;
    root_->Pointer(at(far).x, at(far).y);
    // The edges are stored as top, right, bottom, left. A bar dragged up and down is held between
    // elements 0 and 2, one dragged sideways between 3 and 1.
    const int edge = c.horizontal ? window->m_wEdge[2] : window->m_wEdge[1];
    EXPECT_EQ(splitter, edge - 10) << "held at the far edge less its margin";
    root_->Pointer(at(-100).x, at(-100).y);
    const int nearEdge = c.horizontal ? window->m_wEdge[0] : window->m_wEdge[3];
    EXPECT_EQ(splitter, nearEdge + 10) << "held at the near edge plus its margin";
    root_->Up(at(-100).x, at(-100).y);
    EXPECT_EQ(window->m_nX, 100) << "a splitter drag moves no window";
    EXPECT_EQ(window->m_nY, 100);
    EXPECT_EQ(window->m_dwDragKinds, 0u);
    ASSERT_GE(window->borderCalls.size(), 3u);
    // Kind 7 with 1 opens the drag and with 0 ends it; the calls in between report the steps. The
    // first step comes right after the start, as kind 4.
    EXPECT_EQ(window->borderCalls.front(), std::make_pair(7, 1));
    EXPECT_EQ(window->borderCalls[1], std::make_pair(4, 0));
    EXPECT_EQ(window->borderCalls.back(), std::make_pair(7, 0));
    CControl* gone = window;
    root_->RemoveControl(&gone);
  }
}

// A window or a button given another type loads that type's pictures; a window given no skin
// hides and takes no input; one tab of a row given its own type keeps its place in the row and
// takes its click.
TEST_F(FramedWindow, ChangedTypesLoadTheirOwnPictures) {
  CTestFrame* window = Open(101, 101, false);
  // Both textures have to be exchanged, the open face and the folded one that follows it. A type
  // that changed just the first would show the old picture after a fold.
  window->ChangeType(kPagedWindowSkin);
  ASSERT_NE(window->GetSkin(0), nullptr);
  EXPECT_EQ(window->GetSkin(0)->GetKey(), (3u << 16) | static_cast<DWORD>(CCtrlWindowS::SkinTextureNumber(kPagedWindowSkin)));
  EXPECT_EQ(window->GetSkin(1)->GetKey(), (3u << 16) | static_cast<DWORD>(CCtrlWindowS::SkinTextureNumber(kPagedWindowSkin) + 1));

  auto* tabs = new CCtrlRadioGroup;
  window->AddControl(tabs, -1);
  ASSERT_TRUE(tabs->Create(window, 10, 40, kCloseButton, 3, 0, 40, true));
  // Changes the middle tab alone. The loop below checks its neighbours too, which must keep the
  // pictures of the type the row was made with.
  tabs->SetRadioByttonType(kSwitchButton, 1);
  tabs->SetRadioByttonType(kSwitchButton, 7);  // no such tab: nothing
  const DWORD normalLook[] = {static_cast<DWORD>(CCtrlButtonS::ButtonTexIndex(kCloseButton)),
                              static_cast<DWORD>(CCtrlButtonS::ButtonTexIndex(kSwitchButton)),
                              static_cast<DWORD>(CCtrlButtonS::ButtonTexIndex(kCloseButton))};
  for (int i = 0; i < 3; ++i) {
    const CCtrlButtonS* tab = tabs->GetRadio(i);
    ASSERT_NE(tab, nullptr);
    ASSERT_NE(tab->m_pTex[0], nullptr) << "tab " << i;
    EXPECT_EQ(tab->m_pTex[0]->GetKey(), (3u << 16) | normalLook[i]) << "tab " << i;
  }
  const CCtrlButtonS* retyped = tabs->GetRadio(1);
  DrawFrame();
  // Aims at the middle of the tab as it now is, since a new type may bring another size.
  root_->Down(retyped->m_nScreenX + retyped->m_nWidth / 2, retyped->m_nScreenY + retyped->m_nHeight / 2);
  root_->Up(retyped->m_nScreenX + retyped->m_nWidth / 2, retyped->m_nScreenY + retyped->m_nHeight / 2);
  EXPECT_EQ(tabs->m_nSelected, 1) << "the retyped tab takes its click";

  window->ChangeType(0);
  EXPECT_EQ(window->m_bShow, 0);
  EXPECT_EQ(window->m_bEnable, 0);
}

TEST_F(FramedWindow, TabTargetsMoveWithTheirHolderAndDragTheHolderAlong) {
  CTestFrame* holder = Open(11, 11, false);
  // Offset from the holder: one window width to the right and level with it. The target's place
  // follows from this once it is attached.
  CTestTarget::s_classState = WindowClassState{kWindowWidth, 0, kWindowSkin, true, 0, 0};
  auto* target = new CTestTarget();
  root_->AddControl(target, -1);
  ASSERT_TRUE(target->Create(root_.get(), 0));
  ASSERT_TRUE(holder->AddTabTarget(target));
  // A window already attached is refused, so it cannot be moved twice by one drag.
  EXPECT_FALSE(holder->AddTabTarget(target));
  EXPECT_EQ(target->m_nScreenX, 10 + kWindowWidth);
  EXPECT_EQ(target->m_nScreenY, 10);

  root_->Down(30, 20);
  root_->Pointer(50, 30);
  root_->Up(50, 30);
  EXPECT_EQ(holder->m_nX, 30);
  EXPECT_EQ(target->m_nX, 30 + kWindowWidth);

  // Now the target is dragged. The move of 5 goes to the holder as well, from 30 to 35, and the
  // target keeps its distance and stays attached.
  const int tx = target->m_nScreenX + 30;
  root_->Down(tx, 40);
  root_->Pointer(tx + 5, 45);
  root_->Up(tx + 5, 45);
  EXPECT_EQ(holder->m_nX, 35);
  EXPECT_EQ(target->m_nX, 35 + kWindowWidth);
  EXPECT_EQ(target->m_pTabHolder, holder);
}

// A window attached below its holder rises with the holder's fold and drops back when it
// unfolds; a press on the holder leaves the focus with its last target.
TEST_F(FramedWindow, TabTargetsFollowTheHoldersFoldAndTakeTheFocus) {
  CTestFrame* holder = Open(11, 11);
  // Without this permission the switch button would not fold the window.
  holder->m_bSwitchAllowed = 1;
  CTestTarget::s_classState = WindowClassState{0, kWindowHeight, kWindowSkin, true, 0, 0};
  auto* target = new CTestTarget();
  root_->AddControl(target, -1);
  ASSERT_TRUE(target->Create(root_.get(), 0));
  ASSERT_TRUE(holder->AddTabTarget(target));
  EXPECT_EQ(target->m_nScreenY, 10 + kWindowHeight);

  // The switch button starts 40 pixels left of the window's right side and the window stands at
  // 10, so this is 5 pixels inside the button. The button is also there on the folded window, so
  // the same point unfolds it.
  const int switchX = 10 + kWindowWidth - 35;
  root_->Click(switchX, 10 + 8);
  ASSERT_EQ(holder->GetState(), 1);
  EXPECT_EQ(target->m_nScreenX, 10);
  EXPECT_EQ(target->m_nScreenY, 10 + kFoldedHeight);
  EXPECT_EQ(root_->GetFocus(), target);

  root_->Click(switchX, 10 + 8);
  ASSERT_EQ(holder->GetState(), 0);
  EXPECT_EQ(target->m_nScreenX, 10);
  EXPECT_EQ(target->m_nScreenY, 10 + kWindowHeight);
}

TEST_F(FramedWindow, LinkTextsWithACommandSendItToTheWindow) {
  CTestFrame* window = Open(11, 11, false);
  const CCtrlWindowS::CLinkText::Command command{7001, 5, 6};
  window->AddLinkedText("go", 20, 40, "first", &command, "tip");
  window->AddLinkedText("inert", 20, 80, "second", nullptr, nullptr);
  ASSERT_EQ(window->m_linkTexts.size(), 2u);
  // Two characters at 6 pixels each. The width bounds the area that takes a click.
  EXPECT_EQ(window->m_linkTexts[0].width, 12);
  // The window stands at (10, 10) and the text at (20, 40) in it, so the point is 5 pixels inside
  // the text. The click sends the command and keeps the link's name.
  root_->Click(10 + 25, 10 + 45);
  EXPECT_EQ(window->commands, std::vector<int>{7001});
  EXPECT_EQ(window->m_strClickedLink, "first");
  // A link without a command sends nothing, so the count stays at one, yet the click still drops
  // the name kept from the first link.
  root_->Click(10 + 25, 10 + 85);
  EXPECT_EQ(window->commands.size(), 1u);
  EXPECT_EQ(window->m_strClickedLink, "");
}

TEST_F(FramedWindow, FoldedWindowShowsAndServesOnlyItsSkinAndButtons) {
  CTestFrame* window = Open(11, 11);
  window->m_bSwitchAllowed = 1;
  auto* body = new Probe<CControl>();
  window->AddControl(body, -1);
  // On the screen the child covers 20 to 60 across and 12 to 32 down. The point (30, 20) is used
  // below both to look at it and to click it.
  body->Create(window, 10, 2, 40, 20, kStyleColorBack, 0xFF00FF00, nullptr);

  DrawFrame();
  EXPECT_EQ(Pixel(30, 20), 0xFF00FF00u);
  EXPECT_NE(Pixel(100, 150), rendertest::kBackground);

  root_->Click(10 + kWindowWidth - 35, 10 + 8);  // the switch button folds the window
  EXPECT_EQ(window->GetState(), 1);
  EXPECT_EQ(window->m_nHeight, kFoldedHeight);
  DrawFrame();
  EXPECT_NE(Pixel(30, 20), 0xFF00FF00u);
  // This point is 140 pixels down in the window, below the folded strip, so what shows there is
  // the bare screen.
  EXPECT_EQ(Pixel(100, 150), rendertest::kBackground);
  root_->Click(30, 20);
  EXPECT_TRUE(body->clicks.empty());

  root_->Click(10 + kWindowWidth - 35, 10 + 8);
  EXPECT_EQ(window->GetState(), 0);
  EXPECT_EQ(window->m_nHeight, kWindowHeight);
}

// The plain window as a player meets it: Escape while it holds the keys and a press on its close
// button close it; a drag with either button moves it by the pointer's movement.
class CClosedPlainWindow : public CCtrlWindow {
 public:
  // Counts and does not remove the window, so one window can serve for the Escape, the close
  // button and both drags.
  void OnClose() override { ++closes; }
  int closes = 0;
};

using PlainWindow = UiRig;

TEST_F(PlainWindow, EscapeAndItsCloseButtonCloseItAndEitherButtonDragsIt) {
  auto* window = new CClosedPlainWindow();
  root_->AddControl(window, -1);
  ASSERT_TRUE(window->CControl::Create(root_.get(), 100, 100, 200, 150, kStyleNoBack, 0xFFFFFFFF, nullptr));
  CCtrlButtonS* close = CCtrlButtonS::AddTo(window, 100, 4, datakit::skins::kPlainButton);
  // A button whose picture did not load has no size and could not be hit, so the check below would
  // fail for the wrong reason.
  ASSERT_GT(close->m_nWidth, 0);
  // The window knows its close button by this pointer; being a child is not enough to make a
  // button close it.
  window->m_pCloseButton = close;

  root_->Click(120, 200);
  ASSERT_EQ(root_->m_pFocus, window) << "a press gives the window the keys";
  root_->Key(kEvKeyDown, VK_ESCAPE);
  EXPECT_EQ(window->closes, 1) << "Escape";
  root_->ClickOn(close);
  EXPECT_EQ(window->closes, 2) << "the close button";

  const struct {
    int down;
    int up;
    const char* name;
  } buttons[] = {{kEvLButtonDown, kEvLButtonUp, "left"}, {kEvRButtonDown, kEvRButtonUp, "right"}};
  for (const auto& button : buttons) {
    SCOPED_TRACE(button.name);
    const int x = window->m_nX;
    const int y = window->m_nY;
    root_->Pointer(x + 20, y + 100);
    // Sent as plain messages, so that the same steps can be run with the codes of either button.
    root_->Msg(button.down, MakeEventPos(x + 20, y + 100), 0);
    root_->Pointer(x + 35, y + 110);
    // Two equal steps of (15, 10) after the press add up to (30, 20), which is how far the window
    // must have moved.
    root_->Pointer(x + 50, y + 120);
    root_->Msg(button.up, MakeEventPos(x + 50, y + 120), 0);
    EXPECT_EQ(window->m_nX, x + 30);
    EXPECT_EQ(window->m_nY, y + 20);
    root_->Pointer(x + 80, y + 150);
    EXPECT_EQ(window->m_nX, x + 30) << "the release ends the drag";
  }
  EXPECT_EQ(window->closes, 2);
}

}  // namespace
