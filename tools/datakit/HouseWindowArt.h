// The house windows' pictures, drawn by the kit in the interface package: the frames of the
// detail, edit and settings windows, the house tab strip (617-622), their buttons, the ring
// menus' buttons, the picked furniture's selection frame (4475), the person row icons
// (7332-7334) and the house assistant's portrait (7300).
#pragma once

#include <filesystem>

#include "Packages.h"

namespace datakit {

namespace housewindows {
constexpr int kTabStrip = 28;
struct SkinSize {
  int skin;
  int width;
  int height;
};
// The detail window in its modes (209, 235, 236), the edit window (208) and the settings window (207).
// The edit window's four operation buttons stand in a row from x 32 to 223, their captions
// inside them with room at either end.
constexpr SkinSize kSkins[] = {{207, 190, 530}, {208, 232, 540}, {209, 190, 540}, {235, 190, 540}, {236, 190, 540}};
}  // namespace housewindows

void AddHouseWindowArt(CSglWriter& package);
// Adds the pictures to `root`/data/interface.sgl, keeping its other entries.
bool WriteHouseWindowArt(const std::filesystem::path& root);

}  // namespace datakit
