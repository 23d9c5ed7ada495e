// Small helpers shared by the house managers: the house's system lines, the root window's
// commands for the house windows, and the per-piece throttle of repeated notices.
#pragma once

#include <string>

#include "core/TextHelpers.h"
#include "platform/Types.h"
#include "ui/MainWin.h"

class CControl;

namespace housing {

constexpr int kHouseChannel = 11;
constexpr DWORD kHouseColour = 251;
// The magic the owner casts on himself to take his house back or put it out.
constexpr int kHouseSpell = 102;
// Draw modes of tk::SetDrawMode: adding the colours, and the usual alpha blending.
constexpr int kAdditive = 4;
constexpr int kAlphaBlend = 0;

// A line in the system channel (11, colour 251).
void SystemLine(const std::string& text);
// A chat line of a type and colour index.
void ChatLine(const std::string& text, int type, DWORD colour);
// A root window command (type 0 closes, 1 opens, others notify an open window).
bool IsWndOpen(int id);
// Passes a type and value to an open window; a closed window is not told.
void NotifyWnd(int id, int type, LPARAM value);
// Closes an open window.
inline void CloseWnd(int id) { NotifyWnd(id, 0, 0); }
// The player's map cell.
void OwnCell(int& x, int& y);
// The id of the player's house that stands out, 0 while none does.
DWORD OwnHouseId();
// Shows and enables a control, or hides and disables it (null: nothing).
void ShowCtrl(CControl* control, bool on);

// A notice shown at most once per interval for the same key, at once for another key; only the
// last key is remembered.
class CMsgThrottle {
 public:
  bool Allow(DWORD key, DWORD intervalMs);
  void Reset() { m_used = false; }

 private:
  bool m_used = false;
  DWORD m_key = 0;
  DWORD m_tick = 0;
};

}  // namespace housing
