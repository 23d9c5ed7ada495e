// The volcano island's pictures, drawn by the kit: the monitor's frame, soul-gem gauges and
// altar cover, the dialogs' arrows and altar picture, the wizard of each wave with his magic
// gauge, the reward window's opened-bag mark, the puppet score's grades and the effect strip,
// and the buttons of the island's dialogs (interface package).
#pragma once

#include <filesystem>

#include "Packages.h"

namespace datakit {

void AddVolcanoArt(CSglWriter& package);
bool WriteVolcanoArt(const std::filesystem::path& root);

}  // namespace datakit
