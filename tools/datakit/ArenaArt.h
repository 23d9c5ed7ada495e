// The pictures of the arena windows, drawn by the kit: the single list's and the fight banner's
// skins, the list's buttons (challenge, default order, close and the sort headings), the
// selected row's back and the banner's middle mark (interface package).
#pragma once

#include <filesystem>

#include "Packages.h"

namespace datakit {

namespace arenaart {
constexpr int kListSkin = 280;
constexpr int kBannerSkin = 284;
constexpr int kListWidth = 352;
constexpr int kListHeight = 432;
constexpr int kBannerWidth = 400;
constexpr int kBannerHeight = 160;
constexpr int kChallengeButton = 473;
}  // namespace arenaart

void AddArenaArt(CSglWriter& package);
bool WriteArenaArt(const std::filesystem::path& root);

}  // namespace datakit
