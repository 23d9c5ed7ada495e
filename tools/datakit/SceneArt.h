// The kit's scene pictures: the weather's drops, splashes, petals, flakes, flashes and cloud
// noise (package 81), the sea-tide foam, a ground effect with its mask and colour images and
// the cell lights (package 52), the talk-bubble sets, the chest bar, pet marks, stall signs,
// plates and champion bubbles (packages 3 and 6), the HP bar pictures and the ground-item
// sparkles (package 3), and the after-image colour table "data/lastshadow.txt". Pictures are
// added to packages the kit wrote before, keeping their entries.
#pragma once

#include <filesystem>
#include <string>

#include "Packages.h"

namespace datakit {

namespace world {

// Ground-effect images of package 52: base, mask (256 + byte) and colour (512 + byte).
inline constexpr int kEffectBase = 10;
inline constexpr int kEffectMaskByte = 1;
inline constexpr int kEffectColourByte = 1;
// The after-image rows: key 5 with 9 copies and a 4-frame cycle, key 6 with cycle 0.
inline constexpr int kShadowKey = 5;
inline constexpr int kShadowKeyNoCycle = 6;

// The styles of the champion boxes' bubbles, whose cards and tails package 6 holds.
inline constexpr int kChampionBubbleStyles[] = {1, 25, 142};
// The icons beside a plate's name in the cursor package: 253 (icon kind 1) and 254 (kinds 2
// and above), round blobs of 14 pixels.
inline constexpr int kPlateIcon = 253;
void AddPlateIcons(CSglWriter& cursorPackage);

// The sea tide's picture (image 850 of the effect package): a faint crest of foam.
KitImage TideFoam();

std::string LastShadowText();
bool WriteSceneArt(const std::filesystem::path& root);

}  // namespace world

}  // namespace datakit
