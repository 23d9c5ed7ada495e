// The house upkeep windows' pictures, drawn by the kit in the interface package: the skins of
// the repair window, the energy window's four pages and the recycle bin, their buttons and tabs,
// the energy gauge in its eleven stages, the energy window's solar picture and mystic-gate
// gauge; and in the item package the crystal and repair-goods pictures behind their counts.
#pragma once

#include <filesystem>

#include "Packages.h"

namespace datakit {

namespace houseupkeep {
// Window skin numbers and sizes.
struct SkinSize {
  int skin;
  int width;
  int height;
};
constexpr SkinSize kSkins[] = {{214, 180, 544}, {215, 180, 544}, {216, 180, 544},
                               {218, 180, 544}, {225, 180, 544}, {226, 180, 544}};
constexpr int kGaugeFirst = 4477;  // stages 0-10
constexpr int kGaugeStages = 11;
constexpr int kGaugeWidth = 122;
constexpr int kGaugeHeight = 213;
constexpr int kSolarPicture = 7338;
constexpr int kGateEmpty = 7305;
constexpr int kGateFull = 7306;
constexpr int kGateWidth = 96;
constexpr int kGateHeight = 96;
constexpr int kRepairGoods = 2076;  // item package (5)
constexpr int kCrystal = 2077;
}  // namespace houseupkeep

void AddHouseUpkeepArt(CSglWriter& package);
// Adds the pictures to `root`/data/interface.sgl and `root`/data/items.sgl, keeping their other
// entries.
bool WriteHouseUpkeepArt(const std::filesystem::path& root);

}  // namespace datakit
