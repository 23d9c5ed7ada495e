// The pictures of the head-up display's feature buttons, target bar, clocks and hints, the
// lower-right bar, the minimap and its shape mask, the zoomed map, the chat partner list, the
// registration notice and the emote picker (its icons, emotions and emoticons in the item
// package), drawn by the kit.
#pragma once

#include <filesystem>

#include "Packages.h"

namespace datakit {

namespace hudmap {
// Skins by number with their sizes.
constexpr int kMiniMapSkin = 430;
constexpr int kMiniMapWidth = 144;
constexpr int kMiniMapHeight = 176;
constexpr int kMiniMapFoldedHeight = 60;
constexpr int kZoomMapSkin = 431;
constexpr int kZoomMapWidth = 537;
constexpr int kZoomMapHeight = 430;
constexpr int kTalkNameSkin = 86;
constexpr int kTalkNameWidth = 160;
constexpr int kTalkNameHeight = 184;
constexpr int kFaceSkin = 432;
// Whole texture steps: the window takes its skin's padded size, and the picture fills it.
constexpr int kFaceWidth = 336;
constexpr int kFaceHeight = 344;
// The minimap's round view: centre and radius in the open window.
constexpr int kViewCentreX = 82;
constexpr int kViewCentreY = 61;
constexpr int kViewRadius = 54;
}  // namespace hudmap

void AddHudMapArt(CSglWriter& package);
// The minimap's shape mask (package 2, entry 10000): one bit per pixel of the open window.
std::string MiniMapShapeMask();
// Adds the pictures to `root`/data/interface.sgl, the masks to mask.sgl and the emote
// picker's pictures to items.sgl, keeping their other entries.
bool WriteHudMapArt(const std::filesystem::path& root);

}  // namespace datakit
