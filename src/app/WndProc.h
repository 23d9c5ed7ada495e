// The window procedures of the main window and of the pop-out chat window, and the state the
// two keep: client origins, the restored flag, the own focus tick behind the one-visible-
// instance rule, the chat window's rectangle and the open flags of the windows that the close
// box closes before the program.
#pragma once

#include "core/ShareMem.h"
#include "platform/Win32.h"

class CCtrlMainWin;
class CMainWnd;

// Private messages of the main window.
inline constexpr UINT WM_CHAT_WINDOW = 1082;
inline constexpr UINT WM_FLASH_WINDOW = 1083;
inline constexpr UINT WM_NET_EVENT = 1124;
inline constexpr UINT kCmdExit = 105;  // WM_COMMAND id that destroys the main window

// Root window commands the close boxes send.
inline constexpr int kCmdCloseShoppingMall = 876;
inline constexpr int kCmdCloseClothes = 904;
inline constexpr int kCmdCloseWebBoard = 909;
inline constexpr int kCmdChatPlacement = 857;

inline constexpr char kChatWindowClass[] = "GameChatWnd";
inline constexpr int kChatMinWidth = 220;
inline constexpr int kChatMinHeight = 270;
inline constexpr int kChatMinClientHeight = 240;
inline constexpr int kDockDistance = 10;
inline constexpr int kDockHeightSlack = 30;

// Window state of the two procedures.
struct ShellWindowState {
  POINT chatOrigin{};  // of the chat window's client area
  bool restored = true;
  DWORD ownFocusTick = 0;
  RECT chatRect{800, 0, 1020, 0};
  bool chatRectStored = false;  // the chat window stored its rectangle (at its first opening)
  // Where the main window stood before it moved left to make room for the chat window, and where
  // it moved to: it goes back as the chat window closes, unless the player moved it meanwhile.
  bool mainMovedForChat = false;
  POINT mainBeforeChat{};
  POINT mainBesideChat{};
};
extern ShellWindowState g_WindowState;
extern HWND g_hChatWnd;
// The pop-out chat window's content (a root control window of the toolkit), or null.
extern CCtrlMainWin* g_pChatMainWnd;

// Set by the item-mall, wardrobe and web board windows while they exist.
extern bool g_bShoppingMallOpen;  // defined with the classic mall (trade/ShoppingMallWnd.cpp)
extern bool g_bClothesWndOpen;  // defined with the wardrobe (items/ClothesMgr.cpp)
extern bool g_bWebBoardOpen;  // defined with the web board (social/MessageBoardWnd.cpp)

LRESULT WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT ChatWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// 1 when the pop-out chat window was created, 0 otherwise.
int CreateChatWindow(HINSTANCE instance);
void DestroyChatWindow();
// Lets the root window's external-chat command (857) open and close the pop-out chat window
// and leave full screen for it.
void InstallStandAloneChatHooks();

// The one-visible-instance rule, once per frame: a restored window minimises itself when
// another instance got the focus after it and not every instance is minimised yet.
bool AnotherInstanceFocusedLater(const ShareMemBlock& block, DWORD ownFocusTick);
void CheckVisibleInstance();
