// The pictures of the in-game chat pane, system menu and settings dialog, drawn by the kit:
// the pane's top bar, tabs, tab marks, scroll track and channel icons; the menu's and the
// dialog's skins with their labels and their captioned buttons.
#pragma once

#include <filesystem>
#include <string>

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
}  // namespace hudart

// One picture as a package entry; a button type's three looks (framed face, lighter when
// hovered, darker and shifted when pressed) with the caption centred.
void PutPicture(CSglWriter& package, int number, const KitImage& image);
void PutCaptionButton(CSglWriter& package, int type, int w, int h, WORD face, const std::u32string& caption);

void AddHudArt(CSglWriter& package);
// Adds the pictures to `root`/data/interface.sgl, keeping its other entries.
bool WriteHudArt(const std::filesystem::path& root);

}  // namespace datakit
