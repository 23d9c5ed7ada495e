// What the windows of the log-in stage share: the window commands of the log-in screen, the
// program-wide open-screen flag word, the launch parameters that concern the log-in, the
// front-end frame rate and the ways a window reaches the root window (at once, or as a frame
// message that runs on a later frame).
#pragma once

#include <string>

#include "mainwnd/MsgBoxMgr.h"
#include "platform/Types.h"

// Window commands the root window routes to the log-in screen.
enum LoginCommand : int {
  kCmdLoginAccount = 2561,
  kCmdLoginAccountCreated = 2562,
  kCmdLoginChangePassword = 2563,
  kCmdLoginServerList = 2564,
  kCmdLoginKeyboard = 2565,
  kCmdLoginKeyInput = 2566,
  kCmdLoginFocusAccount = 2567,
  kCmdLoginReply = 2568,
  kCmdLoginClearPassword = 2569,
  kCmdLoginClearAccount = 2570,
  kCmdLoginServerLoads = 2575,
  kCmdLoginToken = 2576,
  kCmdLoginReserve = 2577,
  kCmdLoginChallenge = 2578,
  kCmdLoginRegisterSite = 2579,
  kCmdLoginPasswordSite = 2580,
  kCmdLoginRegister = 2581,
  kCmdLoginSafeCard = 2583,
  kCmdLoginCardReport = 2584,
  kCmdLoginAuthen = 2585,
  kCmdLoginAuthenResult = 2586,
};

// The picture of the buttons that leave a log-in window: the server list's close and the
// creation and recovery windows' cancel.
inline constexpr int kLeaveButtonType = 82;

// The steps of the authentication, as the first parameter of kCmdLoginAuthen.
enum AuthenKind : WPARAM { kAuthenOpen = 0, kAuthenCloseIE, kAuthenRerequest, kAuthenRelogin, kAuthenSuccess };

// Bits of the open-screen flag word.
enum OpenScreenFlag : DWORD {
  kOpenScreenLogin = 0x1,
  kOpenScreenServerList = 0x8,
};
extern DWORD g_dwOpenScreenFlags;

// The launch parameters the log-in screens read: whether any were given, and the account,
// password and server-group name (empty when not given). The application fills it at start-up.
struct LoginLaunchParams {
  bool given = false;
  std::string user;
  std::string password;
  std::string servername;
};
LoginLaunchParams& GetLoginLaunch();

namespace login {

// The frame-rate setting asks for twice the frames per second.
bool IsDoubleRate();
// How far a front-end animation counter moves per frame: 1 at the double rate, else 2.
int FrameStep();
// 800 on an 800-pixel-wide screen, else the larger picture set.
bool IsSmallScreen();
// A random number from 0 to n - 1 for the front-end animations; 0 when n is not above 0.
int Random(int n);

// A window command delivered to the root window at once.
void PostRootCmd(int id, WPARAM first = 0, LPARAM second = 0);
// A window command for the root window that runs on the next frame.
void QueueRootFrameMsg(int id, WPARAM first = 0, LPARAM second = 0);
// Ends the program: the main window is told to close.
void QuitProgram();
// Opens the page a game.ini key names in the system browser; nothing when it is not set.
void OpenConfiguredPage(const char* key);
// Shows a text in an alert box.

}  // namespace login
