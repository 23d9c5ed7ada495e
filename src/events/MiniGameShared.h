// What the mini-game windows share: the root window's commands, the own character's name and
// coupon balance, the bag searches by StdMode and Shape bytes, and the walk over the small
// tagged entries ({length, tag, extra, payload}) that the grid and box replies carry.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "mainwnd/MsgBoxMgr.h"
#include "platform/Types.h"

class CGoodRecord;

namespace minigame {

inline constexpr int kResourcePack = 7;

// The effect that shows a game's result and the sound of a prize arriving.
inline constexpr int kResultEffect = 3832;
inline constexpr int kArrivalSound = 36;

// A command straight to the root window (nothing when there is none).
void Root(int id, WPARAM first, LPARAM second);
// The command at the next frame (a window closing itself from inside its drawing).
void RootLater(int id, WPARAM first, LPARAM second);
bool IsOpen(int id);
// An OK/Cancel question whose OK sends the command (id, word) to the root window.
void Ask(const char* text, int id, int word);
DWORD OwnId();
// The balance in money type 2 (coupon points).
DWORD CouponPoints();

// The first good of a pack that passes the test, null for none.
CGoodRecord* FindGood(int pack, const std::function<bool(const CGoodRecord&)>& test);
// A good of the StdMode whose two Shape bytes are (first, second).
bool ShapeBytesAre(const CGoodRecord& good, WORD stdMode, int first, int second);
// Every slot of the pack holds a good.
bool PackFull(int pack);
int FreeSlot(int pack);

// The tagged entries of a body: each {length byte, tag byte, extra byte, payload of length
// bytes}; the next entry starts length + 3 bytes after the start of this one. An entry whose
// head or payload runs past the body ends the walk; so does a visitor answering false.
void WalkEntries(const BYTE* data, std::size_t length,
                 const std::function<bool(int tag, const BYTE* payload, std::size_t size)>& visit);

}  // namespace minigame

namespace minigame {
// Brings an open window of the root to the front.
void Raise(int id);
// A picture of the interface package centred on a screen point.
void DrawCentred(int x, int y, int number);
// The browser host's page of the kind (2: the top-up page).
void OpenTopUpPage(int kind);
}  // namespace minigame

class CCtrlTip;
class CControl;
class CControlContainer;

namespace minigame {
// Whether a pointer move over a window (the move's event word) rests on one of the window's
// own controls, which takes the move: the window's own move handler does not see it.
bool OnOwnControl(CControl& window, WPARAM first);
// A hidden, empty tip control with a black frame, child of the window.
CCtrlTip* AddTip(CControlContainer* window);
// The tip's text beside a window point; an empty or null text hides it.
void ShowTip(CCtrlTip* tip, const char* text, int x, int y);
}  // namespace minigame

class CCtrlGoodIcon;
class CControl;

namespace minigame {
// An item icon of a pack's slot that only shows the item: no pick-up and no item menu.
CCtrlGoodIcon* AddShownIcon(CControlContainer* window, int x, int y, int pack, int slot);
// An interface picture drawn additively at a window point.
void DrawAdditive(CControl& window, int x, int y, int number);
// A white title centred on x at the title row.
void DrawTitle(CControl& window, int centreX, const char* title);
// The picture a pet good of the pet kind shows, at a window point.
void DrawPet(CControl& window, int x, int y, int kind, DWORD colour);
}  // namespace minigame
