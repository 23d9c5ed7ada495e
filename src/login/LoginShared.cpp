/*
 * Gives the log-in windows their shared flag word, launch parameters, screen and frame-rate tests,
 * and ways to reach the root window. The message helpers do nothing when their target does not
 * exist yet, and the caller is not told.
 */
#include "login/LoginShared.h"

#include "core/Process.h"
#include "core/Trace.h"
#include "gamedata/DataBlocks.h"
#include "gamedata/GameData.h"
#include "mainwnd/MainWnd.h"
#include "mainwnd/MsgBoxAnswers.h"
#include "mainwnd/MsgBoxMgr.h"
#include "platform/Time.h"
#include "platform/Win32.h"
#include "ui/ToolkitRender.h"
#include "world/SelfHelper.h"

DWORD g_dwOpenScreenFlags = 0;

LoginLaunchParams& GetLoginLaunch() {
  static LoginLaunchParams s_params;
  return s_params;
}

namespace login {

namespace {
constexpr int kDoubleRateSetting = 2;
constexpr int kSmallScreenWidth = 800;
}  // namespace

// Without game data the normal rate applies, so FrameStep gives 2.
bool IsDoubleRate() { return g_pGameData != nullptr && g_pGameData->GetConfig().m_nFrameControl == kDoubleRateSetting; }

int FrameStep() { return IsDoubleRate() ? 1 : 2; }

bool IsSmallScreen() { return tk::ScreenWidth() == kSmallScreenWidth; }

// The test on n also prevents a division by zero in the remainder.
int Random(int n) { return n > 0 ? Rand() % n : 0; }

void PostRootCmd(int id, WPARAM first, LPARAM second) {
  if (g_pMainWnd != nullptr) g_pMainWnd->Msg(id, first, second);
}

void QueueRootFrameMsg(int id, WPARAM first, LPARAM second) {
  if (g_pSelfData != nullptr) g_pSelfData->m_helper.PushFrameMsg(id, first, second, nullptr);
}

void QuitProgram() {
  TRACE_SCOPE("login::QuitProgram");
  // The message is posted, so the caller's code finishes before the window handles it.
  if (g_hMainWnd != nullptr) PostMessageA(g_hMainWnd, WM_DESTROY, 0, 0);
}

void OpenConfiguredPage(const char* key) { OpenServicePage(key); }

}  // namespace login
