// The pictures of the guild and festival windows, drawn by the kit: the windows' skins, the
// guild list's page and action buttons, the guild main window's buttons and tabs, the list
// windows' page buttons, the blessing and gift buttons and backgrounds (interface package) and
// the magic-core icon (item package).
#pragma once

#include <filesystem>

#include "Packages.h"

namespace datakit {

namespace guildart {
constexpr int kCoreIcon = 2353;  // item package
constexpr int kBookBackground = 4457;
constexpr int kGiftBackground = 7373;
constexpr int kInputBackground = 8982;
}  // namespace guildart

void AddGuildArt(CSglWriter& package);
// Adds the pictures to `root`/data/interface.sgl and the icon to items.sgl, keeping their other
// entries.
bool WriteGuildArt(const std::filesystem::path& root);

}  // namespace datakit
