// The pictures of the in-game chat pane, system menu and settings dialog, drawn by the kit:
// the pane's top bar, tabs, tab marks, scroll track and channel icons; the menu's and the
// dialog's skins with their labels and their captioned buttons; the status monitors' portraits,
// bar glow, digits and pet pictures, and the pet monitor's click mask (package 2).
#pragma once

#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "KitDraw.h"
#include "Packages.h"

namespace datakit {

namespace hudart {
constexpr int kChatNarrowWidth = 480;  // skin 85, the 800-wide screen
constexpr int kChatWideWidth = 600;    // skin 84
constexpr int kChatTopBar = 32;  // a multiple of 16: the picture's padded height
constexpr int kSystemMenuWidth = 120;
constexpr int kSystemMenuHeight = 208;
constexpr int kConfigWidth = 240;
constexpr int kConfigHeight = 216;
// Tab marks 2620-2625 (the last one animated, four frames), one colour each.
constexpr WORD kTabMarkColours[6] = {0xF8C8, 0xF888, 0xFE84, 0xFA44, 0xFFE4, 0xFF4F};
constexpr int kTabMarkSize = 10;
constexpr int kAnimationFrames = 4;
constexpr int kIconSize = 12;
// The status monitors.
constexpr int kPortraitButton = 456;  // three looks, a disc of kPortraitSide
constexpr int kPortraitSide = 64;
constexpr int kPortraits = 3700;      // 3700 + 10 x look + expression
constexpr int kPortraitPicture = 80;  // drawn at 80 % into the 64-pixel box
constexpr int kGlow = 3121;           // left end, stretched middle, right end
constexpr int kHelpElf = 2261;        // the assistant figure, then the same hovered
constexpr int kHelpElfSide = 48;
constexpr int kSmallDigits = 3900;    // 3852 + the character code of '0'
constexpr int kSmallDigitWidth = 8;
constexpr int kPetPictures[2] = {1370, 3606};  // pet types 5 (frames 0-5, moods 96-101) and 12 (0-5)
constexpr int kPetPictureSide = 56;
constexpr int kPetMonitorMask = 3143;  // in package 2
constexpr int kPetMonitorWidth = 144;
constexpr int kPetMonitorHeight = 64;
// The external chat window and the pop-out chat window.
constexpr int kChatTabs = 7;
constexpr int kChatTabTypes = 441;  // button types 441 + channel
// The channel tabs' faces: the channels' mark colours, dark enough that the white captions read
// on them and on their lighter hovered looks.
constexpr WORD kChatTabFaces[kChatTabs] = {0xF484, 0xF666, 0xFA52, 0xFA44, 0xF870, 0xFA4A, 0xF484};
// Seven tabs fit between the pop-out window's left edge and its hang-up and switch buttons at
// its opening width of 220: one character each, the tooltip names the channel.
constexpr int kChatTabWidth = 19;
constexpr int kChatTabHeight = 24;
constexpr int kChatFunctionButton = 448;
constexpr int kChatSwitchButtons = 449;  // 449 to the pop-out window, 450 back
constexpr int kChatHangUpButton = 454;
constexpr int kChatTileSide = 32;
constexpr int kChatCorners = 3919;
constexpr int kChatCornerSide = 64;
// The small in-game windows: skins by number with their sizes.
struct SmallSkin {
  int skin;
  int width;
  int height;
  const char32_t* title;
};
constexpr SmallSkin kSmallSkins[] = {
    {346, 680, 456, U""},          // teleporter
    {347, 256, 144, U"传送方式"},    // team question
    {348, 248, 288, U""},          // introduction
    {349, 352, 496, U"复活"},        // relive dialog
    {350, 384, 256, U""},            // newbie prompt
    {351, 56, 176, U""},             // microphone
    {352, 120, 120, U""},            // web bar
};
constexpr int kNoticeWidth = 404;
constexpr int kNoticeHeight = 428;
constexpr int kBigDigitWidth = 128;
constexpr int kBigDigitHeight = 160;
}  // namespace hudart

// One picture as a package entry; a button type's three looks (framed face, lighter when
// hovered, darker and shifted when pressed) with the caption centred.
void PutPicture(CSglWriter& package, int number, const KitImage& image);
// An animated picture: its frames, each shown for `delay` frame steps.
void PutAnimation(CSglWriter& package, int number, const std::vector<KitImage>& frames, WORD delay);
void PutCaptionButton(CSglWriter& package, int type, int w, int h, WORD face, const std::u32string& caption);
// A button whose face carries a small mark near its top edge, leaving its middle to a caption
// that the window writes on it.
void PutTopMarkButton(CSglWriter& package, int type, int w, int h, WORD face, const std::u32string& mark);
// The face of most of the kit's caption buttons.
inline constexpr WORD kButtonFace = 0xF46A;
// A button type laid over a text its window writes: a rim round a clear middle, lighter when
// hovered and white when pressed.
void PutRimButton(CSglWriter& package, int type, int w, int h, WORD rim);
// One row of a window set's button list: the button type, its size and its caption.
struct KitButton {
  int type;
  int width;
  int height;
  const char32_t* caption = U"";
};
// Every button of a list in the same face colour.
void PutCaptionButtons(CSglWriter& package, std::span<const KitButton> buttons, WORD face);
// A window skin: the open picture and, below its number, the folded one (the top rows). The
// skin of a window that writes dark texts straight on its body gets a mid-grey body.
void PutSkin(CSglWriter& package, int skin, const KitImage& open);

// Shared picture helpers of the HUD's pictures: an outlined square, a dialog with a title bar, a
// disc (clear round it) and a square with a centred label.
KitImage Square(int w, int h, WORD colour);
KitImage Dialog(int w, int h, const std::u32string& title);
// A place on a picture where a window puts a control or writes its texts.
struct KitBox {
  int x;
  int y;
  int width;
  int height;
};
// A dialog with a darker outlined well behind each of its boxes.
KitImage DialogWithWells(int w, int h, const std::u32string& title, std::span<const KitBox> wells);
// A mid-grey plate behind each box where a window writes dark texts beside light ones that need
// the dark body.
void PutPlates(KitImage& image, std::span<const KitBox> plates);
// A framed window's skin that sets its size: the skin number, the size, the title (empty where
// the window writes its own) and the wells behind the controls and texts it places.
struct KitWindowSkin {
  int skin;
  int width;
  int height;
  const char32_t* title;
  std::span<const KitBox> wells;
};
void PutWindowSkins(CSglWriter& package, std::span<const KitWindowSkin> skins);
KitImage Disc(int w, int h, int cx, int cy, int r, WORD colour);
KitImage Labelled(int w, int h, WORD colour, const std::u32string& label, int size = 12);

void AddHudArt(CSglWriter& package);
// Adds the pictures to `root`/data/interface.sgl, keeping its other entries.
bool WriteHudArt(const std::filesystem::path& root);

}  // namespace datakit
