// The furniture catalogue's pictures, drawn by the kit in the interface package: the skins of
// the contents and series windows, their buttons and grade tabs, the page backgrounds, the
// series pictures (7100 + the kit series' picture numbers: a large one to pan over, a small one
// and a middle one), the lock over a hidden picture, the grade highlights and the grade frame.
#pragma once

#include <filesystem>

#include "Packages.h"

namespace datakit {

namespace catalogue {
constexpr int kContentSkin = 219;
// The bookmark identification window: a page as wide as the open book.
constexpr int kCardSkin = 266;
constexpr int kCardWidth = 784;
constexpr int kCardHeight = 560;
constexpr int kSkinWidth = 560;
constexpr int kSkinHeight = 420;
constexpr int kSeriesPictureBase = 7100;
// The kit series' pictures by picture number (1-3): width and height.
constexpr int kLargePicture[2] = {466, 386};
constexpr int kSmallPicture[2] = {120, 90};
constexpr int kMiddlePicture[2] = {300, 240};
}  // namespace catalogue

void AddCatalogueArt(CSglWriter& package);
// Adds the pictures to `root`/data/interface.sgl, keeping its other entries.
bool WriteCatalogueArt(const std::filesystem::path& root);

}  // namespace datakit
