// The hands-free assistant's and the pet crafting's part of the kit: "autopick.xml" (two item
// types, potions of both semi-finished kinds, items picked and not), "autocomposite.xml" (a
// recipe of each of the five crafting skills with sources and models), "ItemTips.xml", and the
// pictures of the settings and crafting windows (their buttons, the page tabs, the ticks, the
// condition frame and row).
#pragma once

#include <filesystem>
#include <string>

#include "Packages.h"

namespace datakit {

std::string AutoPickTable();
std::string AutoCompositeTable();
std::string ItemTipsTable();
bool WriteHandsFreeTables(const std::filesystem::path& root);
void AddHandsFreeArt(CSglWriter& package);

}  // namespace datakit
