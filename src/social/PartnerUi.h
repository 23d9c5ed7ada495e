// What the partner and search windows share: help pages, choice lists, the interface shades of
// the settings, proposing and befriending a player, private chat, and the rows of a page
// counted from a window-relative point.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "mainwnd/MsgBoxMgr.h"
#include "platform/Types.h"

class CChoiceEdit;
class CControl;
class CControlContainer;

namespace partner {

// The choice that leaves a search field open, and the sexes to pick from.
inline constexpr const char* kAny = "不限";
inline const std::vector<std::string> kSexes = {kAny, "男", "女"};
// The highlight colour of the partner and search windows.
inline constexpr DWORD kGold = 0xFFDEA500;
// The skins of the propose and befriend buttons.
inline constexpr int kProposeTexture = 428;
inline constexpr int kBefriendTexture = 429;

// A simple alert box; the colour of a text type; the own character's text field n.
DWORD TextColour(int type);
std::string OwnTextField(int n);
// Whether a notification is the click of that button.
bool Clicked(int code, LPARAM second, const CControl* button);
// A control's text, empty for none.
std::string TextOf(const CControl* control);
// Empties the shared choice list, fills it in order and opens the drop-down under the edit.
void ShowChoices(CChoiceEdit* edit, const std::vector<std::string>& choices);
// "不限" then the numbers first to last, as decimal texts.
std::vector<std::string> NumberChoices(const char* head, int first, int last);
// A choice edit that takes only picks, added to the window and showing the text. On a window
// without a skin (`ownGround`), the edit fills its own dark ground, so that it shows where it is.
CChoiceEdit* AddChoiceEdit(CControlContainer* window, int x, int y, int width, const char* text, int maxLen = 0,
                           bool ownGround = false);
// Interface shade n (0 the current, 1 the second) of the settings; 0 without the game data.
DWORD InterfaceShade(int n);
// The shade for a hovered row (top two bits cleared) and for the selected row (alpha 0x70 on top).
DWORD HoverShade(int n = 0);
DWORD SelectedShade(int n = 0);
// The partner request (1095 with function 2, the name's bytes) and the friend request (66).
void ProposeTo(const std::string& name);
void BefriendPlayer(const std::string& name);
// The name becomes the private-chat target and the chat opens (2055).
void StartPrivateChat(const std::string& name);
// The row under y for rows of a height from a top, truncated toward zero; -1 outside 0..rows-1.
int RowAt(int y, int top, int height, int rows);
// The mouse pointer relative to a control.
POINT PointerIn(const CControl& control);
// The blinking alpha of the entries addressed to the player: in each 768 ms cycle the first
// half fades to 79 and back, the second stays full.
BYTE BlinkAlpha(std::uint64_t tick);

}  // namespace partner
