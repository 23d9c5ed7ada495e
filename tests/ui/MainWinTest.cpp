/*
 * Sends keys, clicks, wheel turns, menu notices and timer ticks to a root window and checks which
 * control receives each and in what order. The plain tests build a bare TestRoot on the stack,
 * hang probe controls under it and read back what the probes and the root's command list recorded.
 * The paged and help windows run on the UiRig fixture instead, where the root and the skins are
 * ready. Toolkit services and a window class's state are shared beyond a single object, so a test
 * sets them before it creates the window that reads them.
 */
#include "ui/MainWin.h"

#include <gtest/gtest.h>

#include <cstring>

#include "platform/Win32.h"
#include "support/RootPointer.h"
#include "support/UiRig.h"
#include "support/UiTestSupport.h"
#include "ui/ButtonS.h"
#include "ui/MultiEdit.h"
#include "ui/Scroll.h"
#include "ui/TimerMsg.h"
#include "ui/WindowQ.h"
#include "ui/WindowSAuto.h"

using uitest::Probe;
using uitest::AddChild;
using uitest::ServicesGuard;
using uitest::TestRoot;
using uitest::UiRig;

namespace {

class CEditProbe : public Probe<CControl> {
 public:
  // The kind is all that tells this control from a plain one. The keyboard layout test relies on
  // it, since there an edit and a plain control differ in nothing else.
  CEditProbe() { m_nKind = kKindEdit; }
};

TEST(RootWindow, KeysGoToTheFocusAndBubbleUpToTheRoot) {
  TestRoot root;
  auto* window = AddChild<Probe<CControlContainer>>(&root, 0, 0, 200, 200);
  auto* edit = AddChild<CEditProbe>(window, 10, 10, 50, 20);
  ASSERT_TRUE(edit->SetFocus());
  // Neither control takes the key, so it visits the edit first, then its parent window, and the
  // false answer comes back to the caller.
  EXPECT_FALSE(root.Key(kEvKeyDown, 'A'));
  EXPECT_EQ(edit->keys, std::vector<int>{'A'});
  EXPECT_EQ(window->keys, std::vector<int>{'A'});
  window->keyAnswer = true;
  // The edit still declines, so the second key climbs to the window as well. The window now
  // answers true, which becomes the answer of the whole call.
  EXPECT_TRUE(root.Key(kEvKeyDown, 'B'));
  EXPECT_EQ(window->keys.size(), 2u);
}

TEST(RootWindow, ClickRaisesItsWindowUnlessTheWindowKeepsItsPlace) {
  TestRoot root;
  auto* front = AddChild<CControlContainer>(&root, 0, 0, 100, 100);
  auto* back = AddChild<CControlContainer>(&root, 50, 50, 100, 100);
  AddChild<CControl>(back, 10, 10, 20, 20);
  // The point lies inside back (50 to 150) and outside front (0 to 100), so the click can raise
  // only back.
  root.Click(120, 120);
  EXPECT_EQ(root.m_pFirstChild, back);
  auto* world = AddChild<CControlContainer>(&root, 0, 300, 100, 100);
  // With the fixed order set, a click still hands over the focus but leaves the order of the
  // root's children alone, so back stays first.
  world->m_bFixedOrder = 1;
  root.Click(10, 310);
  EXPECT_EQ(root.m_pFirstChild, back);
  EXPECT_EQ(root.GetFocus(), world);
  (void)front;
}

TEST(RootWindow, WheelGoesToTheHoverWindowWhateverHasTheFocus) {
  struct CWheelProbe : Probe<CControl> {
    // Answering true to a move is what makes a control the hover window; without it the wheel
    // would have no target here.
    bool OnMouseMove(int, int) override { return true; }
    bool OnWheel(SHORT delta) override {
      wheel += delta;
      return true;
    }
    int wheel = 0;
  };
  TestRoot root;
  auto* hover = AddChild<CWheelProbe>(&root, 0, 0, 100, 100);
  auto* other = AddChild<CEditProbe>(&root, 200, 0, 100, 100);
  ASSERT_TRUE(other->SetFocus());
  root.Pointer(10, 10);
  EXPECT_EQ(root.m_pHoverWnd, hover);
  // The turn travels as 16 bits: -120 becomes 65416 in the parameter and has to be read back as a
  // signed SHORT to be -120 again.
  EXPECT_TRUE(root.Msg(kEvWheel, static_cast<WPARAM>(static_cast<WORD>(-120)), 0));
  EXPECT_EQ(hover->wheel, -120);
}

// A wheel turned over no window, where the root itself is the hover window, is taken and goes
// nowhere (it is not handed back to the root that routes it).
TEST(RootWindow, AWheelOverNoWindowGoesNowhere) {
  TestRoot root;
  AddChild<Probe<CControl>>(&root, 0, 0, 100, 100);
  root.Pointer(500, 400);
  ASSERT_EQ(root.m_pHoverWnd, &root);
  EXPECT_TRUE(root.Msg(kEvWheel, static_cast<WPARAM>(static_cast<WORD>(-120)), 0));
}

// A window that takes the pointer moves over it, and the wheel when it is told to; the controls
// in it that take the wheel take no pointer moves of their own, so the window stays the hover
// window over them.
class CWheelWindow : public Probe<CControlContainer> {
 public:
  bool OnMouseMove(int, int) override { return true; }
  bool OnWheel(SHORT delta) override {
    // The turn is counted before the answer is given, so a test can tell a window that was offered
    // the wheel and refused it from one that was passed over.
    turned += delta;
    return takesWheel;
  }
  bool takesWheel = false;
  int turned = 0;
};

// Takes pointer moves, so it becomes the hover window in place of its parent, but defines no wheel
// handler. A wheel turned over it therefore has to climb to the window.
class CMoveTaker : public Probe<CControl> {
 public:
  bool OnMouseMove(int, int) override { return true; }
};

TEST(RootWindow, TheWheelGoesToTheHoverWindowThenToTheControlUnderThePointerThenUp) {
  TestRoot root;
  CRootPointer pointer(root);
  auto* window = AddChild<CWheelWindow>(&root, 0, 0, 400, 300);
  auto* text = new CCtrlMultiEdit(1024, 20, 3, false);
  window->AddControl(text, -1);
  ASSERT_TRUE(text->Create(window, 0, 10, 10, 150, 60));
  text->SetText("1\r\n2\r\n3\r\n4\r\n5\r\n6");
  auto* bar = new CCtrlScroll(0);
  window->AddControl(bar, -1);
  ASSERT_TRUE(bar->Create(window, 200, 10, 10, 114, 0));
  bar->SetRange(100);
  auto* button = AddChild<CMoveTaker>(window, 300, 10, 50, 20);

  const struct {
    const char* where;
    POINT at;
    bool windowTakes;
    const CControl* hover;
    int textTop;        // the text box's top line after one notch away from the player
    bool barMoved;
    bool windowTurned;  // the window was offered the wheel
  } cases[] = {
      {"a read-only text box", {20, 20}, false, window, 2, false, true},
      {"a scroll bar", {205, 60}, false, window, 3, true, true},
      {"a text box in a window that takes the wheel itself", {20, 20}, true, window, 3, false, true},
      {"a button in a window that takes the wheel", {310, 15}, true, button, 3, false, true},
      {"the window's bare face", {100, 200}, false, window, 3, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.where);
    // The controls are shared by all the cases, so what the last notch moved is put back before
    // the next one.
    text->SetTopLine(3);
    bar->SetPos(50);
    window->takesWheel = c.windowTakes;
    window->turned = 0;
    pointer.WheelAt(c.at.x, c.at.y, 1);
    EXPECT_EQ(root.m_pHoverWnd, c.hover);
    EXPECT_EQ(text->GetTopLine(), c.textTop);
    EXPECT_EQ(bar->GetPos() < 50, c.barMoved);
    EXPECT_EQ(window->turned != 0, c.windowTurned);
  }
}

TEST(RootWindow, PopupMenuClosesOnOutsideClicksAndTakesInsideOnes) {
  // Declared first, so it is destroyed last, after the root. The services set below capture locals
  // of this test by reference and must not be called once the test has returned.
  ServicesGuard guard;
  TestRoot root;
  auto* target = AddChild<Probe<CControl>>(&root, 300, 300, 50, 50);
  CControl* menu = nullptr;
  int builds = 0;
  bool items = true;
  int cleared = 0;
  ToolkitServices& services = GetToolkitServices();
  services.currentMenuWnd = [&] { return menu; };
  services.closeMenuWnd = [&] { root.Msg(kNtPopupMenu, 0, 0); };
  services.menuHasItems = [&] { return items; };
  services.clearMenu = [&] { ++cleared; };
  // The builder has to make the new window a child of the owner and also remember it in menu,
  // because currentMenuWnd answers from that variable when the root asks which menu is open.
  services.buildMenuWnd = [&](CCtrlMainWin* owner) {
    ++builds;
    auto* window = new Probe<CControl>();
    owner->AddControl(window, -1);
    window->Create(owner, 10, 10, 100, 100, kStyleNoBack, 0xFFFFFFFF, nullptr);
    menu = window;
    return window;
  };
  EXPECT_TRUE(root.Msg(kNtPopupMenu, 1, 0));
  ASSERT_EQ(root.m_pPopupMenu, menu);
  auto* opened = static_cast<Probe<CControl>*>(menu);
  // The menu covers 10 to 110 in both directions, so this click is inside: the menu takes it and
  // stays open.
  root.Click(20, 20);
  EXPECT_EQ(opened->clicks.size(), 1u);
  EXPECT_EQ(root.m_pPopupMenu, opened);

  EXPECT_TRUE(root.Msg(kNtPopupMenu, 1, 0));  // replaces the open menu
  EXPECT_EQ(builds, 2);
  root.m_pPopupMenu->m_bLButtonHeld = 0;
  menu = root.m_pPopupMenu;
  // From here closing also forgets the window. Otherwise currentMenuWnd would go on naming a menu
  // that the root has already dropped.
  services.closeMenuWnd = [&] {
    root.Msg(kNtPopupMenu, 0, 0);
    menu = nullptr;
  };
  // The point is outside the menu and inside the target (300 to 350). A single click both closes
  // the menu and reaches the control below it.
  root.Click(310, 310);
  EXPECT_EQ(root.m_pPopupMenu, nullptr);
  EXPECT_EQ(target->clicks.size(), 1u);

  // With no items a request to open is still answered with true, but it clears the menu once and
  // leaves the root without a popup.
  items = false;
  EXPECT_TRUE(root.Msg(kNtPopupMenu, 1, 0));
  EXPECT_EQ(cleared, 1);
  EXPECT_EQ(root.m_pPopupMenu, nullptr);
}

TEST(RootWindow, CursorKindsStoreTheirOwnerOnlyForOwnedTips) {
  TestRoot root;
  CControl owner;
  // The order of the pairs matters: -14 stores the owner and -9 follows it, so the test fails if
  // an owner is left over from the kind before.
  const std::pair<int, bool> cases[] = {{-1, true}, {-14, true}, {-9, false}, {-8, false}, {-6, false},
                                        {-15, false}, {5, false}, {-11, true}};
  for (const auto& [kind, owned] : cases) {
    root.SetCursorKind(kind, &owner);
    EXPECT_EQ(root.GetCursorKind(), kind);
    // A kind is read by its sign. Kind -9 gives tip code -9 and object id 0, while kind 5 gives
    // tip code 0 and object id 5.
    EXPECT_EQ(root.TipCode(), kind < 0 ? kind : 0) << kind;
    EXPECT_EQ(root.HoveredObjectId(), kind > 0 ? static_cast<DWORD>(kind) : 0u) << kind;
    EXPECT_EQ(root.TipOwner() == &owner, owned) << kind;
  }
  // The last case, -11, left the owner stored, so a null here shows that a kind which keeps its
  // owner also replaces the old one with null.
  root.SetCursorKind(-2, nullptr);
  EXPECT_EQ(root.TipOwner(), nullptr);
}

TEST(RootWindow, EditsKeepThePlayersKeyboardLayout) {
  TestRoot root;
  auto* edit = AddChild<CEditProbe>(&root, 0, 0, 50, 20);
  auto* button = AddChild<CControl>(&root, 100, 0, 50, 20);
  char name[KL_NAMELENGTH] = {};
  ASSERT_TRUE(edit->SetFocus());
  SyncKeyboardLayout();
  // Switching the layout while the edit has the focus plays the part of the player. This layout
  // must be put aside when the focus leaves and come back with the next edit. Each focus change
  // shows in the layout after the SyncKeyboardLayout call that follows it.
  LoadKeyboardLayoutA("00000409", KLF_ACTIVATE);
  ASSERT_TRUE(button->SetFocus());
  SyncKeyboardLayout();
  GetKeyboardLayoutNameA(name);
  EXPECT_STREQ(name, "00000804");
  ASSERT_TRUE(edit->SetFocus());
  SyncKeyboardLayout();
  GetKeyboardLayoutNameA(name);
  EXPECT_STREQ(name, "00000409");
  ASSERT_TRUE(button->SetFocus());
  SyncKeyboardLayout();
}

TEST(TimerMessages, FireOnTheirFramesInIdOrderAndLeave) {
  TestRoot root;
  CTimerMsgMgr timers;
  // The first argument spaces the deliveries in ticks and the last one counts them. Entry 9003,
  // with 2 and 3, fires on ticks 2, 4 and 6 and is then gone. Both 9001 and 9002 fire once on tick
  // 1, whether their spacing is 1 or 0. The returned ids run from 0 in the order of adding.
  EXPECT_EQ(timers.AddMsg(1, 9001, 0, 0, 1), 0);
  EXPECT_EQ(timers.AddMsg(0, 9002, 0, 0, 0), 1);
  EXPECT_EQ(timers.AddMsg(2, 9003, 7, 8, 3), 2);
  EXPECT_EQ(timers.AddMsg(1, 9004, 0, 0, 1), 3);
  std::vector<std::vector<int>> frames;
  for (int tick = 1; tick <= 7; ++tick) {
    // Emptied before each update, so every element of frames holds the codes of one tick;
    // frames[0] is tick 1.
    root.commands.clear();
    timers.Update();
    std::vector<int> codes;
    for (const auto& command : root.commands) codes.push_back(command.code);
    frames.push_back(codes);
  }
  EXPECT_EQ(frames[0], (std::vector<int>{9001, 9002, 9004}));
  EXPECT_EQ(frames[1], std::vector<int>{9003});
  EXPECT_TRUE(frames[2].empty());
  EXPECT_EQ(frames[3], std::vector<int>{9003});
  EXPECT_EQ(frames[5], std::vector<int>{9003});
  EXPECT_TRUE(frames[6].empty());
  EXPECT_EQ(timers.GetCount(), 0u);
}

TEST(TimerMessages, EntriesAddedWhileDeliveringJoinAtOnce) {
  struct CAddingRoot : TestRoot {
    bool Msg(int code, WPARAM first, LPARAM second) override {
      // Adds the second entry while Update is still delivering the first. Update must therefore
      // cope with its list growing under it, and both codes arrive from a single call.
      if (code == 9100 && timers != nullptr) timers->AddMsg(0, 9101, 0, 0, 0);
      return TestRoot::Msg(code, first, second);
    }
    CTimerMsgMgr* timers = nullptr;
  };
  CAddingRoot root;
  CTimerMsgMgr timers;
  root.timers = &timers;
  timers.AddMsg(0, 9100, 0, 0, 0);
  timers.Update();
  ASSERT_EQ(root.commands.size(), 2u);
  EXPECT_EQ(root.commands[1].code, 9101);
}

class CPagedQ : public CCtrlWindowQ {
 public:
  // Counts how often the content is built, which shows whether a call to SwitchToPage really
  // changed the page.
  void OnCreate() override { ++builds; }
  int builds = 0;
};

class WindowQ : public UiRig {};

TEST_F(WindowQ, PagesSwitchOnClicksAndTheWindowStillDrags) {
  // Two pages of four textures from 200: 200..203 and 204..207 (only 200, 201 and 202..
  // exist as window skins, enough for the size of page 0).
  auto* window = new CPagedQ();
  root_->AddControl(window, -1);
  ASSERT_TRUE(window->Create(root_.get(), 10, 10, 200, 2, 5));
  EXPECT_EQ(window->m_nCurPage, 0);
  EXPECT_EQ(window->m_nWidth, 320);
  EXPECT_EQ(window->builds, 1);
  // Page 0 is already shown and page 2 lies past the last page, 1, so neither call builds
  // anything.
  window->SwitchToPage(0);
  window->SwitchToPage(2);
  EXPECT_EQ(window->builds, 1);
  EXPECT_EQ(window->PointInPage(200, 100), 1);
  // Until page 1 has an area of its own, the point (200, 100) counts as page 1. The area set here
  // lies at the top of the window, so the same point now belongs to no page and gives -1.
  window->SetPageArea(1, 160, 0, 320, 20);
  EXPECT_EQ(window->PointInPage(200, 100), -1);
  EXPECT_EQ(window->PointInPage(200, 300), -2);

  // The window stands at (10, 10), so the press lands at (200, 10) inside it, in page 1's area,
  // and switches the page. The same press also starts a drag: the pointer then moves by (30, 20)
  // and the window ends at (40, 30).
  root_->Down(10 + 200, 10 + 10);
  EXPECT_EQ(window->m_nCurPage, 1);
  EXPECT_EQ(window->builds, 2);
  root_->Pointer(10 + 230, 10 + 30);
  root_->Up(10 + 230, 10 + 30);
  EXPECT_EQ(window->m_nX, 40);
  EXPECT_EQ(window->m_nY, 30);
}

class CHelpedWindow : public CCtrlWindowSAuto {
  DECLARE_WINDOWS_STATE()
};
IMPLEMENT_WINDOWS_STATE(CHelpedWindow, datakit::skins::kWindowSkin)

class AutoWindow : public UiRig {
 protected:
  CHelpedWindow* Open(bool help) {
    // The state belongs to the class and outlives a window, so each opening sets it afresh. A
    // saved 11 places the window at 10, which the click positions in the tests count on.
    CHelpedWindow::s_classState = WindowClassState{11, 11, datakit::skins::kWindowSkin, true, 0, 0};
    // Help is looked up under the name CCtrlWindowSAuto although the window's class is
    // CHelpedWindow. The flag is captured by value because the service is still called after Open
    // returns its argument's storage.
    GetToolkitServices().hasWindowHelp = [help](const char* name) {
      return help && std::strcmp(name, "CCtrlWindowSAuto") == 0;
    };
    GetToolkitServices().pushFrameMsg = [this](int code, WPARAM first, LPARAM second, CControl* target) {
      frames.push_back({code, first, second, target});
    };
    auto* window = new CHelpedWindow();
    // Has to come before Create, because the message queued while the window is created carries
    // this id as its code.
    window->SetAutoId(4400);
    root_->AddControl(window, -1);
    EXPECT_TRUE(window->Create(root_.get(), 0));
    return window;
  }
  struct Frame {
    int code;
    WPARAM first;
    LPARAM second;
    CControl* target;
  };
  std::vector<Frame> frames;
};

TEST_F(AutoWindow, WithoutHelpKeepsItsSkinWidthAndQueuesNothing) {
  CHelpedWindow* window = Open(false);
  EXPECT_EQ(window->m_pHelpButton, nullptr);
  EXPECT_EQ(window->m_nWidth, datakit::skins::kWindowWidth);
  EXPECT_TRUE(frames.empty());
}

TEST_F(AutoWindow, HelpButtonWidensTheWindowAndOnlyTheButtonCatchesClicksInItsStrip) {
  auto* behind = new Probe<CControl>();  // like the world view, it stays behind the windows
  behind->m_bFixedOrder = 1;
  root_->AddControl(behind, -1);
  // Covers the whole 800 x 600 screen, so any click that the window lets through is recorded here.
  behind->Create(root_.get(), 0, 0, 800, 600, kStyleNoBack, 0xFFFFFFFF, nullptr);
  CHelpedWindow* window = Open(true);
  ASSERT_NE(window->m_pHelpButton, nullptr);
  const int width = datakit::skins::kWindowWidth;
  EXPECT_EQ(window->m_nWidth, width + 16);
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_EQ(frames[0].code, 4400);
  EXPECT_EQ(frames[0].first, 5u);
  EXPECT_EQ(frames[0].second, CtrlParam(window));
  EXPECT_EQ(frames[0].target, nullptr);  // for the main window

  // The help strip is 16 wide and lies right of the skin, so width + 8 is its middle. At height
  // 100 the window must give up the click, though the point is within its widened size.
  root_->Click(10 + width + 8, 10 + 100);  // below the button: falls through
  EXPECT_EQ(behind->clicks.size(), 1u);
  root_->commands.clear();
  root_->Click(10 + width + 8, 10 + 8);
  ASSERT_FALSE(root_->commands.empty());
  EXPECT_EQ(root_->commands[0].code, CCtrlWindowSAuto::kHelpCommand);
  EXPECT_EQ(root_->commands[0].first, 1);

  window->UpdateHelpStatus(true);
  EXPECT_FALSE(window->m_pHelpButton->m_bShow);
  EXPECT_FALSE(window->m_pHelpButton->m_bEnable);
  window->SetAutoTitle(nullptr);
  EXPECT_TRUE(window->m_strTitle.empty());
  root_->commands.clear();
  window->OnClickCloseButton();
  ASSERT_EQ(root_->commands.size(), 1u);
  EXPECT_EQ(root_->commands[0].code, CCtrlWindowSAuto::kCloseCommand);
  EXPECT_EQ(root_->commands[0].second, CtrlParam(window));
}

}  // namespace
