// The pictures of the NPC dialogue, trade and quest-log windows, drawn by the kit: the window
// skins, the NPC portraits, the trade windows' header pictures and the buttons of the dialogue
// and the quest log; and the NPC table that names the sample NPCs and their portraits.
#pragma once

#include <filesystem>
#include <string>

#include "Packages.h"

namespace datakit {

namespace npcart {
constexpr int kDialogueSkin = 10157;
constexpr int kCompanionSkin = 10165;
constexpr int kBuyListSkin = 10109;
constexpr int kTradeSkin = 10;
constexpr int kQuestLogSkin = 10180;
// Sample NPC object ids of the table: a shopkeeper, the school head (whose dialogue cannot be
// closed by the player) and a postman.
constexpr DWORD kShopNpc = 7001;
constexpr DWORD kSchoolNpc = 7002;
constexpr DWORD kPostNpc = 7003;
// A portrait's picture is this number + the portrait number (the NPC table's, or the number an
// arena list carries).
constexpr int kPortraitBase = 2800;
}  // namespace npcart

void AddNpcArt(CSglWriter& package);
// The NPC table's text: "id<TAB>name<TAB>portrait" lines (GBK).
std::string NpcTableText();
// Adds the pictures to `root`/data/interface.sgl, keeping its other entries, and writes the
// NPC table.
bool WriteNpcArt(const std::filesystem::path& root);

}  // namespace datakit
