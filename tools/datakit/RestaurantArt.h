// The pictures of the restaurant windows, drawn by the kit: the dining room, the tables, the
// main window's skin (its size and the band along the bottom), the page skins, list bars, chart points, level digits, washing pictures and the restaurant's
// buttons (all in the interface package).
#pragma once

#include <filesystem>

#include "Packages.h"

namespace datakit {

void AddRestaurantArt(CSglWriter& package);
// Adds the pictures to `root`/data/interface.sgl, keeping its other entries.
bool WriteRestaurantArt(const std::filesystem::path& root);

}  // namespace datakit
