/*
 * Runs the UI thread: waiting window messages are handled first, and a frame runs when the queue
 * is empty. A frame works on globals that other files create and free, so the loop asks
 * CanRunFrame before it enters RunFrame. Inside, input is taken before the scene is drawn and
 * server messages are dispatched after it, so what those messages change reaches the scene in the
 * next frame. A present or a screenshot ends the frame.
 */
#include "app/FrameLoop.h"

#include "app/Overlays.h"
#include "app/Screenshot.h"
#include "app/WinMain.h"
#include "app/WndProc.h"
#include "core/PerfCounter.h"
#include "core/Trace.h"
#include "gamedata/DataBlocks.h"
#include "gamedata/GameData.h"
#include "gamedata/TalkServices.h"
#include "mainwnd/Input.h"
#include "mainwnd/MainWnd.h"
#include "net/GameControl.h"
#include "platform/Time.h"
#include "platform/Win32.h"
#include "protocol/LoginProtocol.h"
#include "render/GraphicD3Dn.h"
#include "social/KeboCallbacks.h"
#include "ui/MainWin.h"
#include "ui/TimerMsg.h"
#include "app/Wiring.h"

namespace {

constexpr int kCounterInput = 2;
constexpr int kCounterBegin = 3;
constexpr int kCounterDraw = 4;
constexpr int kCounterDispatch = 5;
constexpr int kCounterOverlays = 6;
constexpr int kCounterPresent = 9;
constexpr int kChatDrawPeriod = 3;

// Times one step of the frame in a profiler counter.
class CProfiledStep {
 public:
  explicit CProfiledStep(int counter) : counter_(counter) {
    // The profiler is tested at both ends because it may be absent; timing then drops out and the
    // step itself still runs.
    if (g_pPerfCounter) g_pPerfCounter->Begin(counter_);
  }
  ~CProfiledStep() {
    if (g_pPerfCounter) g_pPerfCounter->End(counter_);
  }
  CProfiledStep(const CProfiledStep&) = delete;
  CProfiledStep& operator=(const CProfiledStep&) = delete;

 private:
  int counter_;
};

// Takes the chat window's input in every frame but draws it when the frame counter divides by
// three, for example at 9 and 12 but not at 10.
void RunChatWindow() {
  if (!g_pChatMainWnd || !g_pChatInput) return;
  g_pChatInput->UpdateCursor(g_WindowState.chatOrigin.x, g_WindowState.chatOrigin.y);
  DrainInput(*g_pChatInput, g_pChatMainWnd);
  // The window is tested again because the input just drained may have led to its removal.
  if (!g_pChatMainWnd || g_pGraphic->GetFrameCounter() % kChatDrawPeriod != 0) return;
  RECT client{};
  GetClientRect(g_hChatWnd, &client);
  g_pGraphic->BeginFrame(g_hChatWnd, 0);
  g_pChatMainWnd->Draw();
  g_pGraphic->EndFrame(g_hChatWnd, &client);
}

}  // namespace

// Lines of the chat's channels also reach the pop-out chat root while it exists.
void InstallChatRootLink() {
  // The lambda reads the global when a line arrives, so the link can be installed before a chat
  // window exists and outlives it.
  TalkServices().chatRootMsg = [](int id, WPARAM wParam, LPARAM lParam) {
    if (g_pChatMainWnd) g_pChatMainWnd->Msg(id, wParam, lParam);
  };
}

bool CanRunFrame() { return g_pGraphic && g_pMainWnd && g_pGameControl && g_pGameData && g_pMainInput; }

void RunFrame() {
  TRACE_SCOPE("RunFrame");
  if (!g_pGraphic->IsFrameReady()) {
    Sleep(1);
    return;
  }
  g_pGraphic->CheckDevice();
  // Chat lines that other threads pushed since the last frame join their stores, and a messenger
  // status report that arrived meanwhile is answered.
  if (g_pClientData) g_pClientData->m_talkMgr.StorePending();
  DeliverMessengerStatus();
  RunChatWindow();
  {
    // Main input stays queued while the game holds it for entering the world.
    const CProfiledStep step(kCounterInput);
    TakeMainInput();
  }
  g_TimerMsgMgr.Update();
  {
    const CProfiledStep step(kCounterBegin);
    g_pGraphic->BeginFrame(nullptr, 0);
  }
  {
    const CProfiledStep step(kCounterDraw);
    g_pMainWnd->Draw();
    if (g_pMainWnd->m_pGameWnd) SyncKeyboardLayout();
  }
  {
    const CProfiledStep step(kCounterDispatch);
    g_pGameControl->DispatchQueuedMsgs();
    protocol::RunEntryFallback();
  }
  const DWORD now = GetTickCount();
  const bool canDraw = !g_pGraphic->IsSkipDraw();
  {
    const CProfiledStep step(kCounterOverlays);
    g_Overlays.RunStatusOverlays(now, canDraw, g_pGraphic->GetScreenWidth());
  }
  // The order matters: totals are closed and summed first, the profiler overlay then shows this
  // frame's counts, and the reset clears them last.
  AccumulateTexFrameStats(g_Overlays.TexTotals());
  g_Overlays.RunProfilerOverlay(now, canDraw, g_pPerfCounter);
  ResetTexFrameStats();

  // A screenshot presents the frame itself. While drawing is skipped the request stays set and the
  // plain branch runs.
  if (g_pGraphic->IsScreenShotRequested() && canDraw) {
    TakeScreenShot();
  } else {
    const CProfiledStep step(kCounterPresent);
    g_pGraphic->EndFrame(nullptr, nullptr);
  }
  CheckVisibleInstance();
}

int RunMessageLoop() {
  TRACE_SCOPE("RunMessageLoop");
  MSG message{};
  for (;;) {
    if (PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE)) {
      const BOOL got = GetMessageA(&message, nullptr, 0, 0);
      // GetMessageA gives 0 for WM_QUIT and -1 for an error; an error is neither dispatched nor
      // taken as the end.
      if (got == 0) return static_cast<int>(message.wParam);
      if (got > 0) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
      }
      continue;
    }
    if (CanRunFrame()) RunFrame();
    Sleep(1);
  }
}
