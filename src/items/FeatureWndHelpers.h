// Small questions the feature windows (enhancement, crystal, dye, safe box, pig) ask over and
// over: whether a notification is a click on one of their controls, where the pointer stands
// in a window, whether an on-demand window is open, the own character's id, record and worn goods,
// and a root command at the next frame.
#pragma once

#include <string>

#include "items/CtrlTipItem.h"
#include "platform/Types.h"

class CControl;
class CGoodRecord;
struct CharacterRecord;

namespace feature {

// The near-black the feature windows write their texts in.
inline constexpr DWORD kDarkText = 0xFF101010;

bool IsClick(int code, LPARAM second, const CControl* control);
// The root window's pointer relative to the window's top left.
POINT PointerIn(const CControl& window);
bool PointerInRect(const CControl& window, int x, int y, int width, int height);
bool IsAutoWndOpen(int id);
// The command for the root window at the next frame (a window closing itself).
void RootLater(int id, WPARAM first, LPARAM second);
DWORD OwnId();
// The own character's record, null before the character is known.
const CharacterRecord* OwnRecord();
// The good worn in an equipment slot, null when the slot is empty.
const CGoodRecord* WornGood(int slot);

}  // namespace feature
