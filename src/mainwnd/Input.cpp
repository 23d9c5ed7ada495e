/*
 * Turns window messages into queued toolkit events and hands them to a root control later, in
 * arrival order. WndMessage filters by the enable flags and updates the held-button flags,
 * PushEvent stores into a fixed ring, and DrainInput empties it. A timer feeds made-up key repeats
 * and missing button releases back through WndMessage, so they obey the same flags as real
 * messages. TakeMainInput refreshes the cursor before draining, so handlers read the current
 * position.
 */
#include "mainwnd/Input.h"

#include "core/Process.h"
#include "core/Trace.h"
#include "gamedata/DataBlocks.h"
#include "mainwnd/MainWnd.h"
#include "ui/Control.h"
#include "ui/MainWin.h"

CInput* g_pMainInput = nullptr;
CInput* g_pChatInput = nullptr;

namespace {

constexpr BYTE kRepeatFirstKey = VK_F1;      // F1..F8 repeat while held
constexpr BYTE kRepeatLastKey = VK_F1 + 7;
// Leaves out the low bit of GetKeyState, which flips on each press, so a held key matches with
// either 0xFF80 or 0xFF81.
constexpr USHORT kHeldMask = 0xFF80;

std::uint32_t PackedPoint(LPARAM lParam) { return static_cast<std::uint32_t>(lParam); }

}  // namespace

CInput::CInput(HWND timerWindow) : m_hTimerWindow(timerWindow) {
  TRACE_SCOPE("CInput::CInput");
  ClearEvents();
}

CInput::~CInput() { Release(); }

bool CInput::Acquire() {
  TRACE_SCOPE("CInput::Acquire");
  if (m_bActive) UpdateCursor(0, 0);
  // Setting a timer with the same window and id replaces the running one, so repeated calls
  // restart the period instead of stacking timers.
  if (m_hTimerWindow) SetTimer(m_hTimerWindow, kTimerId, kTimerPeriod, nullptr);
  m_bActive = true;
  return true;
}

// Stops the timer and freezes UpdateCursor, but leaves queued events and held-button flags as they
// are.
bool CInput::Release() {
  TRACE_SCOPE("CInput::Release");
  if (m_hTimerWindow) KillTimer(m_hTimerWindow, kTimerId);
  m_bActive = false;
  return true;
}

void CInput::IsActive(WPARAM activeWord) {
  TRACE_SCOPE("CInput::IsActive");
  if (LOWORD(activeWord) != 0)
    Acquire();
  else
    Release();
}

bool CInput::WndMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  TRACE_SCOPE("CInput::WndMessage");
  switch (message) {
    case WM_KEYDOWN:
      if (m_bKeyDownOn) PushEvent(kEvKeyDown, LOWORD(wParam));
      break;
    case WM_KEYUP:
      if (m_bKeyUpOn) PushEvent(kEvKeyUp, LOWORD(wParam));
      break;
    case WM_CHAR:
      if (m_bCharOn) PushEvent(kEvChar, LOWORD(wParam));
      break;
    // System keys, such as those pressed with Alt, are queued whatever the key enable flags say.
    case WM_SYSKEYDOWN:
      PushEvent(kEvKeyDown, LOWORD(wParam));
      break;
    case WM_SYSKEYUP:
      PushEvent(kEvKeyUp, LOWORD(wParam));
      break;
    case WM_MOUSEMOVE:
      // Stored even when move events are off, because readers of the position do not depend on the
      // queue.
      m_nMouseX = LOWORD(static_cast<std::uintptr_t>(lParam));
      m_nMouseY = HIWORD(static_cast<std::uintptr_t>(lParam));
      if (m_bMouseMoveOn) PushEvent(kEvMouseMove, PackedPoint(lParam));
      break;
    case WM_LBUTTONDOWN:
      OnLButtonDown(lParam);
      break;
    case WM_LBUTTONUP:
      OnLButtonUp(lParam);
      break;
    case WM_LBUTTONDBLCLK:
      OnLButtonDblClk(lParam);
      break;
    case WM_RBUTTONDOWN:
      OnRButtonDown(lParam);
      break;
    case WM_RBUTTONUP:
      OnRButtonUp(lParam);
      break;
    case WM_RBUTTONDBLCLK:
      OnRButtonDblClk(lParam);
      break;
    case WM_MBUTTONDOWN:
      OnMButtonDown(lParam);
      break;
    case WM_MBUTTONUP:
      OnMButtonUp(lParam);
      break;
    case WM_MOUSEWHEEL:
      // The delta is widened as a signed value before the cast, so a notch of -120 is queued as
      // 0xFFFFFF88 and reads back as negative once cast to a signed int.
      if (m_bWheelOn)
        PushEvent(kEvWheel, static_cast<std::uint32_t>(static_cast<std::int32_t>(GET_WHEEL_DELTA_WPARAM(wParam))));
      break;
    case WM_ACTIVATE:
      IsActive(wParam);
      break;
    case WM_GETMINMAXINFO:
      if (auto* info = reinterpret_cast<MINMAXINFO*>(lParam)) {
        info->ptMaxSize = POINT{kMaxWindowWidth, kMaxWindowHeight};
        info->ptMaxTrackSize = POINT{kMaxWindowWidth, kMaxWindowHeight};
      }
      break;
    case WM_TIMER:
      if (wParam == kTimerId) OnTimer();
      break;
    default:
      break;
  }
  return false;
}

// A left press is ignored altogether while the right button is held.
void CInput::OnLButtonDown(LPARAM lParam) {
  if (m_bRightHeld) return;
  if (m_bButtonDownOn && !m_bLeftHeld) PushEvent(kEvLButtonDown, PackedPoint(lParam));
  m_bLeftHeld = true;
}

// Windows sends a double click as down, up, double click, up. The last release finds the held flag
// already cleared, so the double-click flag is what lets it through; a release with neither flag
// set is not queued.
void CInput::OnLButtonUp(LPARAM lParam) {
  if (m_bButtonUpOn && (m_bLeftHeld || m_bLeftDoubleSeen)) PushEvent(kEvLButtonUp, PackedPoint(lParam));
  m_bLeftHeld = false;
  m_bLeftDoubleSeen = false;
}

void CInput::OnLButtonDblClk(LPARAM lParam) {
  if (m_bLeftDoubleSeen) return;
  if (m_bDblClickOn) PushEvent(kEvLButtonDClick, PackedPoint(lParam));
  m_bLeftDoubleSeen = true;
}

// A right press is ignored altogether while the left button is held.
void CInput::OnRButtonDown(LPARAM lParam) {
  if (m_bLeftHeld) return;
  if (m_bButtonDownOn && !m_bRightHeld) PushEvent(kEvRButtonDown, PackedPoint(lParam));
  m_bRightHeld = true;
}

void CInput::OnRButtonUp(LPARAM lParam) {
  if (m_bButtonUpOn && (m_bRightHeld || m_bRightDoubleSeen)) PushEvent(kEvRButtonUp, PackedPoint(lParam));
  m_bRightHeld = false;
  m_bRightDoubleSeen = false;
}

void CInput::OnRButtonDblClk(LPARAM lParam) {
  if (m_bRightDoubleSeen) return;
  if (m_bDblClickOn) PushEvent(kEvRButtonDClick, PackedPoint(lParam));
  m_bRightDoubleSeen = true;
}

// The middle button is independent of the other two and has no double-click state.
void CInput::OnMButtonDown(LPARAM lParam) {
  if (m_bButtonDownOn && !m_bMiddleHeld) PushEvent(kEvMButtonDown, PackedPoint(lParam));
  m_bMiddleHeld = true;
}

void CInput::OnMButtonUp(LPARAM lParam) {
  if (m_bButtonUpOn && m_bMiddleHeld) PushEvent(kEvMButtonUp, PackedPoint(lParam));
  m_bMiddleHeld = false;
}

// Every 500 ms: repeat the first held function key F1-F8, then repair releases that never
// arrived (a button let go outside the window). The repaired release carries the cursor in
// screen coordinates.
void CInput::OnTimer() {
  TRACE_SCOPE("CInput::OnTimer");
  POINT cursor{};
  GetCursorPos(&cursor);
  if (m_bKeyDownOn) {
    for (int key = kRepeatFirstKey; key <= kRepeatLastKey; ++key) {
      if ((static_cast<USHORT>(GetKeyState(key)) & kHeldMask) == kHeldMask) {
        // Only the lowest held key repeats: with F2 and F5 down, F2 is sent and the loop ends.
        WndMessage(WM_KEYDOWN, static_cast<WPARAM>(key), 0);
        break;
      }
    }
  }
  const LPARAM at = MAKELPARAM(static_cast<WORD>(cursor.x), static_cast<WORD>(cursor.y));
  // Going through WndMessage clears the held flag as well as queuing the release, so the next tick
  // does not repeat it.
  if (m_bLeftHeld && IsReleaseLost(VK_LBUTTON, WM_LBUTTONUP)) WndMessage(WM_LBUTTONUP, 0, at);
  if (m_bRightHeld && IsReleaseLost(VK_RBUTTON, WM_RBUTTONUP)) WndMessage(WM_RBUTTONUP, 0, at);
  if (m_bMiddleHeld && IsReleaseLost(VK_MBUTTON, WM_MBUTTONUP)) WndMessage(WM_MBUTTONUP, 0, at);
}

// The button state runs ahead of the messages: a release that is still waiting in the queue
// (the timer came due between the press and the release of a quick click) is not lost, and
// comes with the point where the button was let go.
bool CInput::IsReleaseLost(int button, UINT release) {
  if (IsKeyDown(button)) return false;
  MSG waiting{};
  // PM_NOREMOVE leaves the found release in the queue, to be dispatched normally later.
  return PeekMessageA(&waiting, nullptr, release, release, PM_NOREMOVE) == FALSE;
}

// One slot stays empty to tell a full ring from an empty one, so 512 slots hold 511 events. With
// write at 511 and read at 0, next wraps to 0 and the new event is refused; older ones are kept.
bool CInput::PushEvent(std::uint32_t code, std::uint32_t param) {
  const int next = (m_nWrite + 1) % kRingSize;
  if (next == m_nRead) return false;
  m_ring[static_cast<std::size_t>(m_nWrite)] = InputEvent{code, param};
  m_nWrite = next;
  return true;
}

// Equal indices mean empty, and the outputs are then left untouched. Either pointer may be null.
bool CInput::PopEvent(std::uint32_t* code, std::uint32_t* param) {
  if (m_nRead == m_nWrite) return false;
  InputEvent& slot = m_ring[static_cast<std::size_t>(m_nRead)];
  if (code) *code = slot.code;
  if (param) *param = slot.param;
  slot = InputEvent{};
  m_nRead = (m_nRead + 1) % kRingSize;
  return true;
}

void CInput::ClearEvents() {
  m_ring.fill(InputEvent{});
  m_nRead = 0;
  m_nWrite = 0;
}

void CInput::UpdateCursor(int originX, int originY) {
  if (!m_bActive) return;
  POINT cursor{};
  if (!GetCursorPos(&cursor)) return;
  // A cursor at 150 with the origin at 200 gives -50, which marks a point left of the client area.
  m_nMouseX = cursor.x - originX;
  m_nMouseY = cursor.y - originY;
}

void DrainInput(CInput& input, CCtrlMainWin* root) {
  std::uint32_t code = 0;
  std::uint32_t param = 0;
  // Each event leaves the ring before it is delivered, so events pushed by a handler are drained
  // in this same loop.
  while (input.PopEvent(&code, &param)) {
    if (root) root->Msg(static_cast<int>(code), param, 0);
  }
}

void TakeMainInput() {
  TRACE_SCOPE("TakeMainInput");
  if (!g_pMainInput) return;
  g_pMainInput->UpdateCursor(g_ptMainClientOrigin.x, g_ptMainClientOrigin.y);
  // While input is held back, events stay in the ring for a later frame, though the cursor
  // position still advances.
  if (!g_pSelfData || !g_pSelfData->IsInputHeld()) DrainInput(*g_pMainInput, g_pMainWnd);
}
