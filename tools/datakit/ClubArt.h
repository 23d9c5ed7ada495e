// The pictures of the social panel, drawn by the kit: the club windows' and pickers' skins,
// the club items' header skins and shared body, the club body's scroll track (button type 243,
// which the help entry's kind would name but never uses), their header and tree buttons, the messenger
// marks, the guild dialog's skins and buttons, and the guild cards' backgrounds and pictures.
// A picture another part of the kit already drew is left as it is.
#pragma once

#include <filesystem>

#include "Packages.h"

namespace datakit {

void AddClubArt(CSglWriter& package);
// Adds the pictures to `root`/data/interface.sgl, keeping its other entries.
bool WriteClubArt(const std::filesystem::path& root);

}  // namespace datakit
