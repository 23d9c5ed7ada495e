#include "app/WndProc.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <utility>

#include "app/Overlays.h"
#include "app/WinMain.h"
#include "core/Audio.h"
#include "core/Settings.h"
#include "core/ShareMem.h"
#include "core/Trace.h"
#include "events/OVKMgr.h"
#include "gamedata/GameData.h"
#include "hud/ChatMainWnd.h"
#include "login/WebWnds.h"
#include "mainwnd/Input.h"
#include "mainwnd/MainWnd.h"
#include "net/GameControl.h"
#include "net/GameNet.h"
#include "net/Internet.h"
#include "platform/Time.h"
#include "render/GraphicD3Dn.h"
#include "social/MessageBoardWnd.h"
#include "trade/WebMallWnds.h"
#include "ui/MainWin.h"

ShellWindowState g_WindowState;
HWND g_hChatWnd = nullptr;
CCtrlMainWin* g_pChatMainWnd = nullptr;

namespace {

constexpr int kCursorKindOutside = -2;
constexpr WPARAM kCtrlKey = 0x11;
constexpr WPARAM kCopyKey = 0x43;  // 'C'

ShareMemBlock ReadShareBlock() {
  ShareMemBlock block{};
  GetShareMem().Read(&block, sizeof(block));
  return block;
}


// The left edge of a chat window of this width docked beside the main window: at the main
// window's right edge, but never past the desktop's, where the main window leaves too little
// room (the larger screen) and the chat window then overlaps it.
LONG DockedChatLeft(const RECT& main, LONG width) {
  const int desktopWidth = GetSystemMetrics(SM_CXSCREEN);
  return desktopWidth > 0 ? std::max<LONG>(0, std::min<LONG>(main.right, desktopWidth - width)) : main.right;
}

bool IsWindowed() { return g_pGameData == nullptr || g_pGameData->GetConfig().m_bWindowed != 0; }

// Whether a window (null included) belongs to another thread than the caller's.
bool OnOtherThread(HWND window) { return GetWindowThreadProcessId(window, nullptr) != GetCurrentThreadId(); }

POINT OriginFrom(LPARAM lParam) { return POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}; }

void OnMainMove(HWND window, LPARAM lParam) {
  RECT main{};
  GetWindowRect(window, &main);
  if (g_hChatWnd) {
    const POINT old = g_ptMainClientOrigin;
    const POINT chat = g_WindowState.chatOrigin;
    const LONG mainWidth = main.right - main.left;
    if (std::abs(old.x + mainWidth - chat.x) <= kDockDistance && old.y - chat.y <= kDockHeightSlack) {
      RECT chatRect{};
      GetWindowRect(g_hChatWnd, &chatRect);
      const LONG width = chatRect.right - chatRect.left;
      // Beside the main window wherever it goes, past the desktop's edge too: held at the edge it
      // would stand over the main window and no longer count as docked.
      MoveWindow(g_hChatWnd, main.right, main.top, width, chatRect.bottom - chatRect.top, TRUE);
    }
  }
  // The embedded web pages follow the window once the windows that hold them exist.
  g_ptMainClientOrigin = OriginFrom(lParam);
  UpdateShopPages();
  CIEBBSWnd::UpdateWnd();
  CUserRegisterWnd::UpdateWnd();
}

void OnMainSize(WPARAM kind) {
  if (kind != SIZE_RESTORED && kind != SIZE_MINIMIZED) return;
  const bool restored = kind == SIZE_RESTORED;
  g_WindowState.restored = restored;
  if (restored) {
    ResumeAllSound();
  } else {
    PauseAllSound();
  }
  if (g_pGraphic) g_pGraphic->SetDrawEnabled(restored ? 1 : 0);
  GetShareMem().Update(&ShareMemBlock::dwMinimisedCount, [restored](const ShareMemBlock& block) {
    const DWORD minimised = block.dwMinimisedCount;
    if (restored) return minimised > 0 ? minimised - 1 : 0;
    return minimised < block.dwInstanceCount ? minimised + 1 : minimised;
  });
}

void OnMainSetFocus(HWND window, HWND previous) {
  if (!IsWindowed() && OnOtherThread(previous)) {
    if (g_pGraphic) g_pGraphic->SetFullScreen(true);
    ShowWindow(window, SW_RESTORE);
    ResumeAllSound();
    if (g_pGraphic) g_pGraphic->SetSkipDraw(false);
  }
  const DWORD tick = g_WindowState.ownFocusTick = GetTickCount();
  GetShareMem().Update(&ShareMemBlock::dwFocusTick, [tick](const ShareMemBlock&) { return tick; });
}

void OnMainKillFocus(HWND window, HWND next) {
  if (IsWindowed() || !OnOtherThread(next)) return;
  if (g_pGraphic) g_pGraphic->SetFullScreen(false);
  ShowWindow(window, SW_MINIMIZE);
  PauseAllSound();
  if (g_pGraphic) g_pGraphic->SetSkipDraw(true);
}

// The hit test of both windows: inside a client area the pointer belongs to that window's
// tree (the main window's client area takes it from the chat content), elsewhere to neither.
LRESULT OnHitTest(HWND window, UINT message, WPARAM wParam, LPARAM lParam, bool chatWindow) {
  const LRESULT hit = DefWindowProcA(window, message, wParam, lParam);
  if (hit == HTCLIENT) {
    if (g_pControl) g_pControl->m_bMouseOutside = 0;
    if (g_pChatMainWnd) g_pChatMainWnd->m_bMouseOutside = chatWindow ? 0 : 1;
    const bool blank = g_pGraphic && g_pGraphic->HasOwnCursor();
    SetCursor(blank ? g_hBlankCursor : LoadCursorA(nullptr, IDC_ARROW));
    return hit;
  }
  if (g_pControl) {
    g_pControl->SetCursorKind(kCursorKindOutside, nullptr);
    g_pControl->m_bMouseOutside = 1;
  }
  if (chatWindow && g_pChatMainWnd) g_pChatMainWnd->m_bMouseOutside = 1;
  SetCursor(LoadCursorA(nullptr, IDC_ARROW));
  return hit;
}

// The close box: windows that hold on to the player close first, the program only when none
// of them is open.
bool CloseOpenWindowFirst() {
  int command = 0;
  if (g_bShoppingMallOpen) {
    command = kCmdCloseShoppingMall;
  } else if (g_bClothesWndOpen) {
    command = kCmdCloseClothes;
  } else if (g_bWebBoardOpen) {
    command = kCmdCloseWebBoard;
  } else {
    return false;
  }
  if (g_pControl) g_pControl->Msg(command, 0, 0);
  return true;
}

void OnChatWindowMessage(WPARAM open) {
  if (open != 0) {
    if (!g_hChatWnd) CreateChatWindow(g_hInstance);
    return;
  }
  DestroyChatWindow();
}

void FlashIfInactive(HWND window) {
  if (GetFocus() == window) return;
  FLASHWINFO info{sizeof(FLASHWINFO), window, FLASHW_ALL | FLASHW_TIMERNOFG, 0, 0};
  FlashWindowEx(&info);
}

}  // namespace

LRESULT WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  TRACE_SCOPE("WndProc");
  // The overlay framework, once it is present, sees every message first.
  if (COVKMgr::GetSingleton()->WndProc(window, message, wParam, lParam)) return 0;
  if (g_pMainInput) {
    if (message == WM_LBUTTONDOWN && GetCapture() != window) SetCapture(window);
    if (message == WM_LBUTTONUP) ReleaseCapture();
    g_pMainInput->WndMessage(message, wParam, lParam);
  }
  switch (message) {
    case WM_DESTROY:
      ShutdownGame(window);
      break;
    case WM_MOVE:
      OnMainMove(window, lParam);
      break;
    case WM_SIZE:
      OnMainSize(wParam);
      break;
    case WM_SETFOCUS:
      OnMainSetFocus(window, reinterpret_cast<HWND>(wParam));
      break;
    case WM_KILLFOCUS:
      OnMainKillFocus(window, reinterpret_cast<HWND>(wParam));
      break;
    case WM_PAINT: {
      PAINTSTRUCT paint{};
      BeginPaint(window, &paint);
      EndPaint(window, &paint);
      break;
    }
    case WM_SETCURSOR:
      return 0;
    case WM_NCHITTEST:
      return OnHitTest(window, message, wParam, lParam, false);
    case WM_COMMAND:
      if (LOWORD(wParam) == kCmdExit) DestroyWindow(window);
      break;
    case WM_SYSCOMMAND:
      if (wParam == SC_CLOSE && CloseOpenWindowFirst()) return 1;
      break;
    case WM_ERASEBKGND:
    case WM_SYSKEYDOWN:
    case WM_SYSKEYUP:
      return 1;
    // The results of HTTP requests; a result whose requester has closed is dropped.
    case WM_ADD_INTERNET_MSG:
      if (g_pGameControl != nullptr && CInternet::IsResultWanted()) {
        g_pGameControl->MSG_ADD_Internet_Msg(reinterpret_cast<const char*>(wParam), static_cast<int>(lParam));
      }
      break;
    case WM_INTERNET_ERROR:
      if (g_pGameControl != nullptr && CInternet::IsResultWanted()) {
        g_pGameControl->MSG_Internet_Error(static_cast<int>(wParam));
      }
      break;
    case WM_TOGGLE_FRAME_RATE:
      g_Overlays.Toggle(kOverlayFrameRate, GetTickCount());
      break;
    case WM_TOGGLE_NETWORK:
      g_Overlays.Toggle(kOverlayNetwork, GetTickCount());
      break;
    case WM_TOGGLE_TEX_POOL:
      g_Overlays.Toggle(kOverlayTexPool, GetTickCount());
      break;
    case WM_TOGGLE_PROFILER:
      g_Overlays.Toggle(kOverlayProfiler, GetTickCount());
      break;
    case WM_CHAT_WINDOW:
      OnChatWindowMessage(wParam);
      break;
    case WM_FLASH_WINDOW:
      FlashIfInactive(window);
      break;
    case WM_NET_EVENT:
      if (g_pGameNet) g_pGameNet->OnCommand(wParam, lParam);
      break;
    default:
      break;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

bool AnotherInstanceFocusedLater(const ShareMemBlock& block, DWORD ownFocusTick) {
  return block.dwMinimisedCount < block.dwInstanceCount && block.dwFocusTick != ownFocusTick;
}

void CheckVisibleInstance() {
  TRACE_SCOPE("CheckVisibleInstance");
  if (g_WindowState.restored && AnotherInstanceFocusedLater(ReadShareBlock(), g_WindowState.ownFocusTick)) {
    ShowWindow(g_hMainWnd, SW_MINIMIZE);
  }
}

namespace {

RECT WindowRect(HWND window) {
  RECT rect{};
  GetWindowRect(window, &rect);
  return rect;
}

// The main window's rectangle once there is room beside it for a chat window of this width:
// where its right edge leaves too little of the desktop and the desktop holds both side by side
// (the larger screen), the main window moves left to make the room.
RECT MakeRoomForChat(LONG width) {
  const RECT main = WindowRect(g_hMainWnd);
  const int desktopWidth = GetSystemMetrics(SM_CXSCREEN);
  const LONG mainWidth = main.right - main.left;
  if (!IsWindowed() || desktopWidth <= 0 || main.right + width <= desktopWidth || mainWidth + width > desktopWidth)
    return main;
  MoveWindow(g_hMainWnd, desktopWidth - width - mainWidth, main.top, mainWidth, main.bottom - main.top, TRUE);
  const RECT moved = WindowRect(g_hMainWnd);
  g_WindowState.mainMovedForChat = true;
  g_WindowState.mainBeforeChat = POINT{main.left, main.top};
  g_WindowState.mainBesideChat = POINT{moved.left, moved.top};
  return moved;
}

// The main window back where it stood before it made room for the chat window, when it still
// stands where it moved to.
void GiveBackChatRoom() {
  if (!std::exchange(g_WindowState.mainMovedForChat, false) || g_hMainWnd == nullptr) return;
  const RECT main = WindowRect(g_hMainWnd);
  const POINT beside = g_WindowState.mainBesideChat;
  if (main.left != beside.x || main.top != beside.y) return;
  const POINT before = g_WindowState.mainBeforeChat;
  MoveWindow(g_hMainWnd, before.x, before.y, main.right - main.left, main.bottom - main.top, TRUE);
}

RECT ClientRect(HWND window) {
  RECT rect{};
  GetClientRect(window, &rect);
  return rect;
}

// Keeps a proposed chat window size on the screen and above its least size.
void LimitChatSize(HWND window, WINDOWPOS* position) {
  if (position == nullptr || (position->flags & SWP_NOSIZE) != 0) return;
  const int screenWidth = GetSystemMetrics(SM_CXSCREEN);
  const int screenHeight = GetSystemMetrics(SM_CYSCREEN);
  if (position->cx <= screenWidth && position->cy <= screenHeight && position->cx >= kChatMinWidth &&
      position->cy >= kChatMinHeight) {
    return;
  }
  const RECT outer = WindowRect(window);
  const RECT inner = ClientRect(window);
  const int frameHeight = (outer.bottom - outer.top) - (inner.bottom - inner.top);
  position->cx = std::max(std::min(position->cx, screenWidth), kChatMinWidth);
  position->cy = std::max(std::min(position->cy, screenHeight + frameHeight), frameHeight + kChatMinClientHeight);
}

// Keys go to the main window, except Ctrl and C, which copy from the chat.
void RouteChatKey(UINT message, WPARAM wParam, LPARAM lParam) {
  if (wParam == kCtrlKey || wParam == kCopyKey) {
    if (g_pChatInput) g_pChatInput->WndMessage(message, wParam, lParam);
    return;
  }
  SetFocus(g_hMainWnd);
  if (g_pMainInput) g_pMainInput->WndMessage(message, wParam, lParam);
}

// Docked again from its menu, the chat window stands beside the main window as at its opening.
void DockChatWindow(HWND window) {
  RECT& rect = g_WindowState.chatRect;
  const RECT main = MakeRoomForChat(rect.right - rect.left);
  const LONG width = rect.right - rect.left;
  const LONG height = rect.bottom - rect.top;
  const LONG left = DockedChatLeft(main, width);
  rect = RECT{left, main.top, left + width, main.top + height};
  MoveWindow(window, rect.left, rect.top, width, height, TRUE);
}

}  // namespace

LRESULT ChatWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  TRACE_SCOPE("ChatWndProc");
  switch (message) {
    case WM_DESTROY:
      g_hChatWnd = nullptr;
      delete g_pChatMainWnd;
      g_pChatMainWnd = nullptr;
      return 0;
    case WM_SETCURSOR:
      return 0;
    case WM_MOVE:
      g_WindowState.chatOrigin = OriginFrom(lParam);
      return 0;
    case WM_SIZE:
      if (g_pChatMainWnd) g_pChatMainWnd->ReSize(LOWORD(static_cast<DWORD>(lParam)), HIWORD(static_cast<DWORD>(lParam)));
      return 0;
    case WM_WINDOWPOSCHANGING:
      LimitChatSize(window, reinterpret_cast<WINDOWPOS*>(lParam));
      break;
    case WM_NCHITTEST:
      return OnHitTest(window, message, wParam, lParam, true);
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_CHAR:
      RouteChatKey(message, wParam, lParam);
      return 0;
    case WM_SYSCOMMAND:
      if (wParam == SC_MAXIMIZE) {
        DockChatWindow(window);
        return 0;
      }
      if (wParam == SC_CLOSE) {
        if (g_pControl) g_pControl->Msg(kCmdChatPlacement, 1, 0);
        return 0;
      }
      break;
    default:
      // Every pointer message, the wheel and the middle button included, feeds the chat's queue.
      if (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST) {
        if (g_pChatInput) g_pChatInput->WndMessage(message, wParam, lParam);
        return 0;
      }
      break;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

int CreateChatWindow(HINSTANCE instance) {
  TRACE_SCOPE("CreateChatWindow");
  static bool registered = false;
  if (!registered) {
    const WNDCLASSA chatClass{CS_DBLCLKS, ChatWndProc, 0, 0, instance, nullptr, LoadCursorA(nullptr, IDC_ARROW),
                              reinterpret_cast<HBRUSH>(static_cast<std::intptr_t>(COLOR_WINDOW + 1)), nullptr,
                              kChatWindowClass};
    registered = RegisterClassA(&chatClass) != 0;
  }
  // Until a rectangle is stored the chat window is as high as the main window's client area.
  RECT stored = g_WindowState.chatRect;
  if (!g_WindowState.chatRectStored) stored.bottom = stored.top + ClientRect(g_hMainWnd).bottom;
  const HWND chat = CreateWindowExA(0, kChatWindowClass, "聊天窗口",
                                    WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX, CW_USEDEFAULT, 0,
                                    stored.right - stored.left, stored.bottom - stored.top, g_hMainWnd, nullptr,
                                    instance, nullptr);
  if (!chat) {
    delete g_pChatMainWnd;
    g_pChatMainWnd = nullptr;
    return 0;
  }
  g_hChatWnd = chat;
  const LONG width = stored.right - stored.left;
  const RECT main = MakeRoomForChat(width);
  const RECT mainClient = ClientRect(g_hMainWnd);
  // The chat window is as tall as its stored size plus the frame the main window has (measured
  // from the main window's height, not its bottom edge, which would add the distance from the
  // top of the screen); the stored size moves along unchanged.
  const LONG storedHeight = stored.bottom - stored.top;
  const LONG height = (main.bottom - main.top) - (mainClient.bottom - mainClient.top) + storedHeight;
  const LONG x = DockedChatLeft(main, width);
  MoveWindow(chat, x, main.top, width, height, TRUE);
  g_WindowState.chatRect = RECT{x, main.top, x + width, main.top + storedHeight};
  g_WindowState.chatRectStored = true;
  ShowWindow(chat, SW_SHOW);
  UpdateWindow(chat);
  // The chat window hands every key but Ctrl+C to the main window: the main window keeps the
  // desktop's keyboard, so that a key never starts in one window and ends in the other.
  SetForegroundWindow(g_hMainWnd);
  if (g_pChatInput && !g_pChatMainWnd) {
    const RECT client = ClientRect(chat);
    auto* content = new CChatMainWnd;
    g_pChatMainWnd = content;
    content->CreateIn(g_pChatInput, client.right - client.left, client.bottom - client.top);
  }
  if (g_pChatInput) {
    g_pChatInput->EnableChar(true);
    g_pChatInput->EnableMouseMove(true);
    g_pChatInput->EnableDblClick(true);
    g_pChatInput->Acquire();
  }
  return 1;
}

void DestroyChatWindow() {
  TRACE_SCOPE("DestroyChatWindow");
  delete g_pChatMainWnd;
  g_pChatMainWnd = nullptr;
  if (g_hChatWnd) DestroyWindow(g_hChatWnd);
  g_hChatWnd = nullptr;
  GiveBackChatRoom();
}

void InstallStandAloneChatHooks() {
  StandAloneChatHooks& hooks = GetStandAloneChatHooks();
  hooks.allowed = [] { return g_bWindowedAllowed; };
  hooks.fullScreen = [] { return !IsWindowed(); };
  hooks.leaveFullScreen = [] {
    TRACE_SCOPE("LeaveFullScreenForChat");
    if (g_pGameData != nullptr) g_pGameData->GetConfig().m_bWindowed = 1;
    SetConfigString(ConfigKey::FullScreen, "No");
    if (g_pGraphic != nullptr) g_pGraphic->SetFullScreen(false);
    if (g_hMainWnd != nullptr) ShowWindow(g_hMainWnd, SW_SHOW);
  };
  hooks.popOutRoot = [] { return g_pChatMainWnd; };
  // Posted, never sent: the switch button that asks for it lies inside the window it closes, so
  // the window goes only after the click has returned. The message finds out then whether there
  // is a window to close.
  hooks.post = [](WPARAM word, LPARAM lParam) {
    if (g_hMainWnd != nullptr) PostMessageA(g_hMainWnd, WM_CHAT_WINDOW, word, lParam);
  };
}
