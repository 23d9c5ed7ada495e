// The input queue of one top-level window: its window messages become toolkit input events
// (257 key down to 269 middle button up) in a ring that the frame loop drains once per frame
// into the window's root control. The queue also keeps the cursor position in client
// coordinates, tracks the mouse buttons it has seen pressed, repairs button releases that
// never arrived and repeats a held function key on a 500 ms timer of the main game window.
#pragma once

#include <array>
#include <cstdint>

#include "core/KeyState.h"
#include "platform/Win32.h"
#include "ui/ToolkitServices.h"

// One queued toolkit input event.
struct InputEvent {
  std::uint32_t code;
  std::uint32_t param;
};

// The toolkit reads the pointer and the held buttons through IToolkitInput.
class CInput : public IToolkitInput {
 public:
  static constexpr int kRingSize = 512;
  static constexpr UINT_PTR kTimerId = 1;
  static constexpr UINT kTimerPeriod = 500;
  static constexpr int kMaxWindowWidth = 1050;
  static constexpr int kMaxWindowHeight = 800;

  // `timerWindow` is the main game window, whose timer 1 drives the repeat and repair duties
  // of every queue.
  explicit CInput(HWND timerWindow = nullptr);
  ~CInput() override;
  CInput(const CInput&) = delete;
  CInput& operator=(const CInput&) = delete;

  void SetTimerWindow(HWND window) { m_hTimerWindow = window; }

  bool Acquire();
  bool Release();
  // The word parameter of WM_ACTIVATE: an active low word acquires, an inactive one releases.
  void IsActive(WPARAM activeWord);

  // Translates one window message; always false, so that the caller goes on with its own
  // handling.
  bool WndMessage(UINT message, WPARAM wParam, LPARAM lParam);

  bool PushEvent(std::uint32_t code, std::uint32_t param);
  bool PopEvent(std::uint32_t* code, std::uint32_t* param);
  void ClearEvents();

  // While active, the cursor position becomes the system cursor position minus the origin
  // (the window's client origin in screen coordinates).
  void UpdateCursor(int originX, int originY);

  static bool IsKeyDown(int virtualKey) { return ::IsKeyDown(virtualKey); }
  static bool IsShiftDown() { return ::IsShiftDown(); }
  static bool IsCtrlDown() { return ::IsCtrlDown(); }
  static bool IsAltDown() { return ::IsAltDown(); }
  bool IsLButtonDown() const override { return m_bLeftHeld; }
  bool IsRButtonDown() const override { return m_bRightHeld; }
  void GetMousePos(int& x, int& y) const override {
    x = m_nMouseX;
    y = m_nMouseY;
  }
  bool IsMButtonDown() const { return m_bMiddleHeld; }

  void EnableChar(bool on) { m_bCharOn = on; }
  void EnableMouseMove(bool on) { m_bMouseMoveOn = on; }
  void EnableDblClick(bool on) { m_bDblClickOn = on; }

  bool IsAcquired() const { return m_bActive; }

  // Read directly by drawing and hit-testing code every frame: the cursor in client
  // coordinates (negative when outside the window).
  int m_nMouseX = 0;
  int m_nMouseY = 0;
  // While non-zero, mouse moves reported by the overlay framework are not queued.
  DWORD m_dwLock = 0;

 private:
  void OnLButtonDown(LPARAM lParam);
  void OnLButtonUp(LPARAM lParam);
  void OnLButtonDblClk(LPARAM lParam);
  void OnRButtonDown(LPARAM lParam);
  void OnRButtonUp(LPARAM lParam);
  void OnRButtonDblClk(LPARAM lParam);
  void OnMButtonDown(LPARAM lParam);
  void OnMButtonUp(LPARAM lParam);
  void OnTimer();
  static bool IsReleaseLost(int button, UINT release);

  HWND m_hTimerWindow;
  bool m_bActive = false;
  bool m_bCharOn = false;
  bool m_bKeyDownOn = true;
  bool m_bKeyUpOn = true;
  bool m_bMouseMoveOn = false;
  bool m_bWheelOn = true;
  bool m_bDblClickOn = false;
  bool m_bButtonDownOn = true;
  bool m_bButtonUpOn = true;
  bool m_bLeftHeld = false;
  bool m_bRightHeld = false;
  bool m_bMiddleHeld = false;
  bool m_bLeftDoubleSeen = false;
  bool m_bRightDoubleSeen = false;
  std::array<InputEvent, kRingSize> m_ring{};
  int m_nRead = 0;
  int m_nWrite = 0;
};

// The two queues of the process (main game window and pop-out chat window), set by the
// start-up while they exist.
extern CInput* g_pMainInput;
extern CInput* g_pChatInput;

class CCtrlMainWin;

// Pops every queued event of a queue into a root window (or drops it when there is none).
void DrainInput(CInput& input, CCtrlMainWin* root);
// The main queue's step of a frame: the cursor taken from the system relative to the main
// window's client origin, then the queued events handed to the root window, unless the game
// holds them back while it enters the world.
void TakeMainInput();
