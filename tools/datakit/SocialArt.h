// The pictures of the social windows, drawn by the kit: the team panel's leader mark and
// buttons, the team-room lobby's buttons, the love tree's stages, weathers, action icons and
// gauge cell with its window buttons, the gardener's edit backing, the message boards'
// backgrounds and toggle strip, and the skins of the name card's two pages, the drift bottle,
// bottle reading, wish, lover recruitment and pet vote windows with their buttons.
#pragma once

#include <filesystem>

#include "Packages.h"

namespace datakit {

void AddSocialArt(CSglWriter& package);
// Adds the pictures to `root`/data/interface.sgl, keeping its other entries.
bool WriteSocialArt(const std::filesystem::path& root);

}  // namespace datakit
