// The garden screen's pictures, drawn by the kit: in the garden package (91) the soils of
// both land sets by water variant, the plants' card, icon and growth pictures, the overlay,
// the backgrounds, weeds, insects and the withered crop; in the interface package the tool
// and function buttons, the plant frames, badges and marks, the frames of the garden window,
// the time line and the garden windows' skins; and the fertiliser fly-up's pictures in
// packages 5, 6 and 81.
#pragma once

#include <filesystem>

#include "Packages.h"

namespace datakit {

namespace gardenart {
constexpr int kSoilWidth = 120;
constexpr int kSoilHeight = 64;
constexpr int kPlantPicture = 72;  // the card picture, square
constexpr int kPlantIcon = 36;
}  // namespace gardenart

void AddGardenInterfaceArt(CSglWriter& package);
void AddGardenPackageArt(CSglWriter& package);
// Writes the pictures into the installation's packages, keeping their other entries.
bool WriteGardenArt(const std::filesystem::path& root);

}  // namespace datakit
