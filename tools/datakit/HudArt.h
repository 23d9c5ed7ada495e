// The pictures of the in-game chat pane, system menu and settings dialog, drawn by the kit:
// the pane's top bar, tabs, tab marks, scroll track and channel icons; the menu's and the
// dialog's skins with their labels and their captioned buttons.
#pragma once

#include <filesystem>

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
// The small in-game windows: skins by number with their sizes.
struct SmallSkin {
  int skin;
  int width;
  int height;
  const char32_t* title;
};
constexpr SmallSkin kSmallSkins[] = {
    {345, 368, 424, U""},          // NPC finder (the window writes its title)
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

void AddHudArt(CSglWriter& package);
// Adds the pictures to `root`/data/interface.sgl, keeping its other entries.
bool WriteHudArt(const std::filesystem::path& root);

}  // namespace datakit
