// The main and chat window procedures: the close box, the overlay switches and the chat
// window's size limits and key routing.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "app/Overlays.h"
#include "core/Process.h"
#include "app/WinMain.h"
#include "app/WndProc.h"
#include "mainwnd/Input.h"
#include "gamedata/DataBlocks.h"
#include "login/WebWnds.h"
#include "mainwnd/MainWnd.h"
#include "social/MessageBoardWnd.h"
#include "support/PageLibraryRig.h"
#include "support/UiRig.h"
#include "trade/EmbedIE.h"
#include "trade/WebMallWnds.h"
#include "ui/MainWin.h"

namespace {

std::vector<UINT> g_received;

LRESULT RecordingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  g_received.push_back(message);
  return DefWindowProcA(window, message, wParam, lParam);
}

// A plain window of its own class, so that the procedures under test are called directly and
// the shell's start-up and shutdown never run.
class CPlainWindow {
 public:
  CPlainWindow() {
    static const bool registered = [] {
      const WNDCLASSA plain{0, RecordingProc, 0, 0, nullptr, nullptr, nullptr, nullptr, nullptr, "EntryPlainWnd"};
      return RegisterClassA(&plain) != 0;
    }();
    EXPECT_TRUE(registered);
    hwnd_ = CreateWindowExA(0, "EntryPlainWnd", "", WS_POPUP, 0, 0, 800, 600, nullptr, nullptr, nullptr, nullptr);
  }
  ~CPlainWindow() {
    if (IsWindow(hwnd_)) DestroyWindow(hwnd_);
  }
  HWND hwnd() const { return hwnd_; }

 private:
  HWND hwnd_ = nullptr;
};

// A root window that records the commands it receives.
class CRecordingRoot : public CCtrlMainWin {
 public:
  bool Msg(int code, WPARAM first, LPARAM second) override {
    commands.push_back({code, static_cast<int>(first)});
    return CCtrlMainWin::Msg(code, first, second);
  }
  std::vector<std::pair<int, int>> commands;
};

class WndProcTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_received.clear();
    g_pControl = &root;
  }
  void TearDown() override {
    g_pControl = nullptr;
    g_bShoppingMallOpen = g_bClothesWndOpen = g_bWebBoardOpen = false;
  }

  // The main window put at (x, y), 600 pixels square, as the desktop reports its move.
  static void PlaceMain(HWND main, int x, int y) {
    MoveWindow(main, x, y, 600, 600, TRUE);
    WndProc(main, WM_MOVE, 0, MAKELPARAM(x, y));
  }
  // The window made the main window, with the shell's remembered places fresh.
  static void BecomeMain(const CPlainWindow& main) {
    g_hMainWnd = main.hwnd();
    g_WindowState = ShellWindowState{};
  }
  // The chat window closed and the main window back at the desktop's corner, for the next test.
  static void CloseChatAndPutMainBack(HWND main) {
    WndProc(main, WM_CHAT_WINDOW, 0, 0);
    PlaceMain(main, 0, 0);
    g_hMainWnd = nullptr;
  }

  CRecordingRoot root;
};

TEST_F(WndProcTest, CloseBoxClosesAnOpenMallWardrobeOrBoardBeforeTheProgram) {
  struct Case {
    bool* flag;
    int command;
  };
  const Case cases[] = {{&g_bShoppingMallOpen, 876}, {&g_bClothesWndOpen, 904}, {&g_bWebBoardOpen, 909}};
  for (const Case& c : cases) {
    CPlainWindow window;
    root.commands.clear();
    *c.flag = true;
    EXPECT_EQ(WndProc(window.hwnd(), WM_SYSCOMMAND, SC_CLOSE, 0), 1);
    EXPECT_TRUE(IsWindow(window.hwnd())) << c.command;
    ASSERT_EQ(root.commands.size(), 1u);
    EXPECT_EQ(root.commands[0], std::make_pair(c.command, 0));
    *c.flag = false;
  }
}

// A signal asks the process to end: the open mall, wardrobe or board does not keep it alive.
TEST_F(WndProcTest, AQuitClosesTheWindowWithAMallWardrobeOrBoardOpen) {
  for (bool* flag : {&g_bShoppingMallOpen, &g_bClothesWndOpen, &g_bWebBoardOpen}) {
    CPlainWindow window;
    root.commands.clear();
    *flag = true;
    platform::InjectQuit(window.hwnd());
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) WndProc(msg.hwnd, msg.message, msg.wParam, msg.lParam);
    EXPECT_FALSE(IsWindow(window.hwnd()));
    EXPECT_TRUE(root.commands.empty());
    *flag = false;
  }
}

TEST_F(WndProcTest, CloseBoxWithNothingOpenClosesTheWindow) {
  CPlainWindow window;
  g_received.clear();
  WndProc(window.hwnd(), WM_SYSCOMMAND, SC_CLOSE, 0);
  EXPECT_EQ(g_received.front(), WM_CLOSE);
  EXPECT_FALSE(IsWindow(window.hwnd()));
  EXPECT_TRUE(root.commands.empty());
}

TEST_F(WndProcTest, OverlayMessagesToggleTheirOverlay) {
  CPlainWindow window;
  g_Overlays.Reset(0);
  const std::pair<UINT, OverlayKind> switches[] = {{WM_TOGGLE_FRAME_RATE, kOverlayFrameRate},
                                                   {WM_TOGGLE_NETWORK, kOverlayNetwork},
                                                   {WM_TOGGLE_TEX_POOL, kOverlayTexPool},
                                                   {WM_TOGGLE_PROFILER, kOverlayProfiler}};
  for (const auto& [message, kind] : switches) {
    WndProc(window.hwnd(), message, 0, 0);
    EXPECT_TRUE(g_Overlays.IsOn(kind)) << message;
    WndProc(window.hwnd(), message, 0, 0);
    EXPECT_FALSE(g_Overlays.IsOn(kind)) << message;
  }
}

TEST_F(WndProcTest, SystemKeysAndBackgroundErasingAreSwallowed) {
  CPlainWindow window;
  for (UINT message : {WM_ERASEBKGND, WM_SYSKEYDOWN, WM_SYSKEYUP}) {
    EXPECT_EQ(WndProc(window.hwnd(), message, 0, 0), 1) << message;
  }
  EXPECT_EQ(WndProc(window.hwnd(), WM_SETCURSOR, 0, 0), 0);
}

TEST_F(WndProcTest, ChatWindowSizeStaysOnScreenAndAboveItsLeastSize) {
  CPlainWindow window;
  const int screenWidth = GetSystemMetrics(SM_CXSCREEN);
  const int screenHeight = GetSystemMetrics(SM_CYSCREEN);
  struct Case {
    int cx, cy;
    int expectedCx, expectedCy;
  };
  const Case cases[] = {
      {300, 400, 300, 400},                                  // fits: unchanged
      {100, 100, kChatMinWidth, kChatMinClientHeight},       // too small (no frame here)
      {5000, 5000, screenWidth, screenHeight},               // larger than the screen
      {250, 200, 250, kChatMinClientHeight},                 // only the height is short
  };
  for (const Case& c : cases) {
    WINDOWPOS position{window.hwnd(), nullptr, 0, 0, c.cx, c.cy, 0};
    ChatWndProc(window.hwnd(), WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&position));
    EXPECT_EQ(position.cx, c.expectedCx) << c.cx << "x" << c.cy;
    EXPECT_EQ(position.cy, c.expectedCy) << c.cx << "x" << c.cy;
  }
}

// The chat window of its own opens beside the main window's right edge, and where the
// desktop ends before it (the 1024 x 768 window on a desktop a little wider), on the desktop.
TEST_F(WndProcTest, TheChatWindowOpensOnTheDesktop) {
  CPlainWindow main;
  const int desktop = GetSystemMetrics(SM_CXSCREEN);
  ASSERT_GT(desktop, 400);
  g_hMainWnd = main.hwnd();
  g_WindowState.chatRect = RECT{0, 0, 300, 400};
  for (const int mainRight : {desktop - 400, desktop - 92}) {
    MoveWindow(main.hwnd(), mainRight - 200, 10, 200, 150, FALSE);
    ASSERT_EQ(CreateChatWindow(nullptr), 1);
    RECT chat{};
    GetWindowRect(g_hChatWnd, &chat);
    EXPECT_EQ(chat.right - chat.left, 300);
    EXPECT_EQ(chat.left, std::min(mainRight, desktop - 300)) << mainRight;
    EXPECT_LE(chat.right, desktop);
    DestroyChatWindow();
  }
  g_hMainWnd = nullptr;
}

// A docked chat window follows the main window wherever it goes: towards the desktop's right
// edge and past it, and back again. Docked again from its menu, it stands whole beside the main
// window, which makes room for it as at the opening.
TEST_F(WndProcTest, TheDockedChatWindowFollowsTheMainWindowAnywhereAndRedocksOnTheDesktop) {
  CPlainWindow main;
  const int desktop = GetSystemMetrics(SM_CXSCREEN);
  ASSERT_GT(desktop, 800);
  BecomeMain(main);
  PlaceMain(main.hwnd(), 0, 0);
  WndProc(main.hwnd(), WM_CHAT_WINDOW, 1, 0);
  ASSERT_NE(g_hChatWnd, nullptr);
  RECT chat{};
  GetWindowRect(g_hChatWnd, &chat);
  ASSERT_EQ(chat.left, 600);
  const LONG width = chat.right - chat.left;

  const int mainLeft = desktop - 700;  // the main window's right edge 100 pixels from the desktop's
  const POINT moves[] = {{mainLeft, 30}, {desktop - 650, 35}, {50, 40}, {200, 10}};
  for (const POINT& to : moves) {
    PlaceMain(main.hwnd(), to.x, to.y);
    GetWindowRect(g_hChatWnd, &chat);
    EXPECT_EQ(chat.left, to.x + 600) << "the chat window stayed behind the main window moved to " << to.x;
    EXPECT_EQ(chat.top, to.y) << to.x;
  }

  PlaceMain(main.hwnd(), mainLeft, 30);
  MoveWindow(g_hChatWnd, 10, 10, width, 600, TRUE);
  ChatWndProc(g_hChatWnd, WM_SYSCOMMAND, SC_MAXIMIZE, 0);
  GetWindowRect(g_hChatWnd, &chat);
  RECT moved{};
  GetWindowRect(main.hwnd(), &moved);
  EXPECT_EQ(chat.right, desktop) << "the re-docked chat window runs off the desktop";
  EXPECT_EQ(chat.left, moved.right) << "the re-docked chat window overlaps the main window";
  EXPECT_EQ(chat.top, 30);
  EXPECT_EQ(g_WindowState.chatRect.left, chat.left) << "the stored place is where the window stands";
  CloseChatAndPutMainBack(main.hwnd());
}

// The desktop asks the main window where the pointer is: in its client area the pointer belongs
// to the game's windows, with the system's arrow as long as the renderer draws no pointer of its
// own; anywhere else the root counts it outside, with the outside pointer kind.
TEST_F(WndProcTest, TheHitTestGivesThePointerToTheGameOnlyInTheClientArea) {
  CPlainWindow main;
  MoveWindow(main.hwnd(), 100, 50, 800, 600, TRUE);
  struct Case {
    int x;
    int y;
    LRESULT hit;
    BYTE outside;
    int kind;
  };
  const Case cases[] = {{500, 300, HTCLIENT, 0, 7}, {100, 50, HTCLIENT, 0, 7}, {99, 300, HTNOWHERE, 1, -2},
                        {500, 650, HTNOWHERE, 1, -2}};
  for (const Case& c : cases) {
    root.m_bMouseOutside = c.outside ? 0 : 1;
    root.SetCursorKind(7, CTipSubject());
    SetCursor(nullptr);
    EXPECT_EQ(WndProc(main.hwnd(), WM_NCHITTEST, 0, MAKELPARAM(c.x, c.y)), c.hit) << c.x << "," << c.y;
    EXPECT_EQ(root.m_bMouseOutside, c.outside) << c.x << "," << c.y;
    EXPECT_EQ(root.GetCursorKind(), c.kind) << c.x << "," << c.y;
    EXPECT_EQ(GetCursor(), LoadCursorA(nullptr, IDC_ARROW)) << c.x << "," << c.y;
  }
}

// A chat window counts as docked while its left edge lies within 10 pixels of the main window's
// right edge and its top at most 30 pixels above the main window's, any way below it: such a one
// follows the main window's move, any other stays where the player put it.
TEST_F(WndProcTest, AChatWindowNearTheRightEdgeAndBelowOrALittleAboveTheTopFollows) {
  CPlainWindow main;
  BecomeMain(main);
  struct Case {
    LONG x;
    LONG y;
    bool follows;
  };
  // The main window stands at (0, 300), 600 pixels wide.
  const Case cases[] = {{600, 300, true}, {600, 700, true}, {608, 500, true}, {600, 150, false}, {640, 300, false}};
  for (const Case& c : cases) {
    PlaceMain(main.hwnd(), 0, 300);
    WndProc(main.hwnd(), WM_CHAT_WINDOW, 1, 0);
    ASSERT_NE(g_hChatWnd, nullptr);
    MoveWindow(g_hChatWnd, c.x, c.y, 220, 300, TRUE);
    PlaceMain(main.hwnd(), 40, 320);
    RECT chat{};
    GetWindowRect(g_hChatWnd, &chat);
    const POINT expected = c.follows ? POINT{640, 320} : POINT{c.x, c.y};
    EXPECT_EQ(chat.left, expected.x) << "chat at (" << c.x << ", " << c.y << ")";
    EXPECT_EQ(chat.top, expected.y) << "chat at (" << c.x << ", " << c.y << ")";
    CloseChatAndPutMainBack(main.hwnd());
  }
}

// Opened where the main window's right edge leaves too little of the desktop (the larger screen),
// the chat window stands whole beside the main window, which moves left to make the room and
// moves back as the chat window closes.
TEST_F(WndProcTest, TheChatWindowOpensWholeBesideAMainWindowNearTheDesktopsEdge) {
  CPlainWindow main;
  const int desktop = GetSystemMetrics(SM_CXSCREEN);
  ASSERT_GT(desktop, 800);
  BecomeMain(main);
  const int mainLeft = desktop - 700;  // the main window's right edge 100 pixels from the desktop's
  PlaceMain(main.hwnd(), mainLeft, 30);
  WndProc(main.hwnd(), WM_CHAT_WINDOW, 1, 0);
  ASSERT_NE(g_hChatWnd, nullptr);
  RECT chat{};
  GetWindowRect(g_hChatWnd, &chat);
  RECT moved{};
  GetWindowRect(main.hwnd(), &moved);
  EXPECT_EQ(chat.left, moved.right) << "the chat window overlaps the main window";
  EXPECT_EQ(chat.right, desktop) << "the chat window runs off the desktop";
  EXPECT_EQ(moved.right - moved.left, 600);
  EXPECT_EQ(moved.top, 30);
  EXPECT_EQ(chat.top, 30);

  // Docked again, the chat gives its room back: the main window returns to its place, unless
  // the player moved it meanwhile.
  WndProc(main.hwnd(), WM_CHAT_WINDOW, 0, 0);
  RECT back{};
  GetWindowRect(main.hwnd(), &back);
  EXPECT_EQ(back.left, mainLeft) << "the main window stays where it made room for the chat window";
  EXPECT_EQ(back.top, 30);
  WndProc(main.hwnd(), WM_CHAT_WINDOW, 1, 0);
  PlaceMain(main.hwnd(), 50, 40);
  WndProc(main.hwnd(), WM_CHAT_WINDOW, 0, 0);
  GetWindowRect(main.hwnd(), &back);
  EXPECT_EQ(back.left, 50) << "the main window the player moved went back";
  EXPECT_EQ(back.top, 40);
  CloseChatAndPutMainBack(main.hwnd());
}

TEST_F(WndProcTest, ChatKeysGoToTheMainWindowExceptCopy) {
  CPlainWindow main;
  CPlainWindow chat;
  CInput mainInput(main.hwnd());
  CInput chatInput(main.hwnd());
  g_pMainInput = &mainInput;
  g_pChatInput = &chatInput;
  g_hMainWnd = main.hwnd();
  SetFocus(chat.hwnd());

  ChatWndProc(chat.hwnd(), WM_KEYDOWN, 0x43, 0);  // 'C' stays with the chat for copying
  EXPECT_EQ(GetFocus(), chat.hwnd());
  ChatWndProc(chat.hwnd(), WM_KEYDOWN, 'A', 0);
  EXPECT_EQ(GetFocus(), main.hwnd());

  std::uint32_t code = 0;
  std::uint32_t param = 0;
  ASSERT_TRUE(chatInput.PopEvent(&code, &param));
  EXPECT_EQ(param, 0x43u);
  ASSERT_TRUE(mainInput.PopEvent(&code, &param));
  EXPECT_EQ(param, static_cast<std::uint32_t>('A'));
  g_pMainInput = nullptr;
  g_pChatInput = nullptr;
  g_hMainWnd = nullptr;
}

TEST_F(WndProcTest, ThePointerOverTheChatWindowFeedsTheChatQueueWheelIncluded) {
  CPlainWindow chat;
  CInput chatInput(chat.hwnd());
  g_pChatInput = &chatInput;
  const struct {
    UINT message;
    WPARAM wParam;
    std::uint32_t code;
    std::uint32_t param;
  } cases[] = {
      {WM_MOUSEWHEEL, MAKELONG(0, static_cast<WORD>(-WHEEL_DELTA)), kEvWheel, static_cast<std::uint32_t>(-WHEEL_DELTA)},
      {WM_LBUTTONDOWN, 0, kEvLButtonDown, static_cast<std::uint32_t>(MakeEventPos(30, 40))},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    ChatWndProc(chat.hwnd(), c.message, c.wParam, MAKELONG(30, 40));
    std::uint32_t code = 0;
    std::uint32_t param = 0;
    ASSERT_TRUE(chatInput.PopEvent(&code, &param));
    EXPECT_EQ(code, c.code);
    EXPECT_EQ(param, c.param);
  }
  g_pChatInput = nullptr;
}

TEST_F(WndProcTest, PopOutChatOpensBesideTheMainWindowFollowsItAndCloses) {
  CPlainWindow main;
  BecomeMain(main);

  WndProc(main.hwnd(), WM_CHAT_WINDOW, 1, 0);
  ASSERT_NE(g_hChatWnd, nullptr);
  RECT chat{};
  GetWindowRect(g_hChatWnd, &chat);
  EXPECT_EQ(chat.left, 800);
  EXPECT_EQ(chat.top, 0);
  EXPECT_EQ(chat.right - chat.left, 220);
  EXPECT_EQ(chat.bottom - chat.top, 600);

  // A docked chat window follows the main window.
  MoveWindow(main.hwnd(), -20, 50, 800, 600, TRUE);
  WndProc(main.hwnd(), WM_MOVE, 0, MAKELPARAM(-20, 50));
  GetWindowRect(g_hChatWnd, &chat);
  EXPECT_EQ(chat.left, 780);
  EXPECT_EQ(chat.top, 50);

  // Moved away, it stays where the player put it.
  MoveWindow(g_hChatWnd, 300, 400, 220, 600, TRUE);
  MoveWindow(main.hwnd(), 0, 0, 800, 600, TRUE);
  WndProc(main.hwnd(), WM_MOVE, 0, MAKELPARAM(0, 0));
  GetWindowRect(g_hChatWnd, &chat);
  EXPECT_EQ(chat.left, 300);
  EXPECT_EQ(chat.top, 400);

  // Its close box asks the root window to place the chat back into the game.
  root.commands.clear();
  ChatWndProc(g_hChatWnd, WM_SYSCOMMAND, SC_CLOSE, 0);
  EXPECT_TRUE(IsWindow(g_hChatWnd));
  ASSERT_EQ(root.commands.size(), 1u);
  EXPECT_EQ(root.commands[0], std::make_pair(kCmdChatPlacement, 1));

  WndProc(main.hwnd(), WM_CHAT_WINDOW, 0, 0);
  EXPECT_EQ(g_hChatWnd, nullptr);

  // Opened again beside a main window further down the screen, it keeps its height.
  for (int opening = 0; opening < 2; ++opening) {
    MoveWindow(main.hwnd(), 100, 212, 800, 600, TRUE);
    WndProc(main.hwnd(), WM_CHAT_WINDOW, 1, 0);
    ASSERT_NE(g_hChatWnd, nullptr);
    GetWindowRect(g_hChatWnd, &chat);
    EXPECT_EQ(chat.top, 212) << opening;
    EXPECT_EQ(chat.bottom - chat.top, 600) << opening;
    WndProc(main.hwnd(), WM_CHAT_WINDOW, 0, 0);
  }
  g_hMainWnd = nullptr;
}

// Until it has stored a rectangle, the chat window of its own is as high as the main window's
// client area (768 beside the larger screen); once stored, its height holds at the next opening.
TEST_F(WndProcTest, TheChatWindowIsAsHighAsTheMainWindowUntilItStoredItsRectangle) {
  CPlainWindow main;
  BecomeMain(main);
  MoveWindow(main.hwnd(), 0, 0, 1024, 768, TRUE);
  WndProc(main.hwnd(), WM_CHAT_WINDOW, 1, 0);
  ASSERT_NE(g_hChatWnd, nullptr);
  RECT chat{};
  GetWindowRect(g_hChatWnd, &chat);
  EXPECT_EQ(chat.bottom - chat.top, 768);
  WndProc(main.hwnd(), WM_CHAT_WINDOW, 0, 0);

  MoveWindow(main.hwnd(), 0, 0, 800, 600, TRUE);
  WndProc(main.hwnd(), WM_CHAT_WINDOW, 1, 0);
  ASSERT_NE(g_hChatWnd, nullptr);
  GetWindowRect(g_hChatWnd, &chat);
  EXPECT_EQ(chat.bottom - chat.top, 768) << "the stored rectangle's height";
  CloseChatAndPutMainBack(main.hwnd());
}

// The root window's external-chat command reaches the pop-out window through these hooks. The
// main window gets the request by the queue, after the caller (the switch button's click, which
// may lie in the window that closes) has returned.
TEST_F(WndProcTest, StandAloneChatHooksAskTheMainWindow) {
  CPlainWindow main;
  g_hMainWnd = main.hwnd();
  CMainWnd chatRoot;
  InstallStandAloneChatHooks();
  StandAloneChatHooks& hooks = GetStandAloneChatHooks();
  g_bWindowedAllowed = true;
  EXPECT_TRUE(hooks.allowed());
  g_bWindowedAllowed = false;
  EXPECT_FALSE(hooks.allowed());
  EXPECT_FALSE(hooks.fullScreen()) << "windowed without settings";
  g_received.clear();
  hooks.post(1, 0);
  hooks.post(0, 0);
  EXPECT_TRUE(g_received.empty()) << "handled inside the caller";
  std::vector<WPARAM> words;
  for (MSG message{}; PeekMessageA(&message, main.hwnd(), 0, 0, PM_REMOVE);) {
    if (message.message == WM_CHAT_WINDOW) words.push_back(message.wParam);
    DispatchMessageA(&message);
  }
  EXPECT_EQ(words, (std::vector<WPARAM>{1, 0}));
  EXPECT_EQ(g_received, (std::vector<UINT>{WM_CHAT_WINDOW, WM_CHAT_WINDOW}));
  g_hMainWnd = nullptr;
  g_pControl = &root;
}

// The web pages laid over the game's windows, over the stand-in page library.
class WndProcPages : public uitest::PageLibraryRig {
 protected:
  WndProcPages() : PageLibraryRig("t") {}

  // How often each page made so far was placed.
  std::vector<int> Placings() const {
    std::vector<int> placings;
    for (int page = 1; page <= pages_->Made(); ++page) {
      const std::vector<std::string> ops = pages_->Ops(page);
      placings.push_back(static_cast<int>(std::count_if(ops.begin(), ops.end(), [](const std::string& op) {
        return op.starts_with("move(");
      })));
    }
    return placings;
  }
};

// The desktop moves the main window: every open page is placed again over its window (the charge
// window's two, the web board's and the registration page's).
TEST_F(WndProcPages, AMoveOfTheMainWindowPlacesEveryOpenPageAgain) {
  Open<CEmbeddedIEWnd>();
  CEmbedIE::GetInstance()->SetBBSInfo(55, 9, 1, 0);
  Open<CIEBBSWnd>();
  Open<CUserRegisterWnd>();
  ASSERT_EQ(pages_->Made(), 4);
  std::vector<int> expected = Placings();
  for (int& placing : expected) ++placing;

  CPlainWindow main;
  MoveWindow(main.hwnd(), 40, 30, 800, 600, TRUE);
  WndProc(main.hwnd(), WM_MOVE, 0, MAKELPARAM(40, 30));
  EXPECT_EQ(Placings(), expected);
}

}  // namespace
