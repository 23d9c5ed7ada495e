// The kit's skill tables from its own short lists: the character skills (magic.xml), the
// arena skills (pkmagic.xml) with the passive cost table (PKSkillConsume.txt), the guild
// skills (guildskill.xml) and the pet skills (petskill.xml).
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace datakit {

std::string MagicTable();
std::string PKMagicTable();
std::string PKSkillConsumeText();
std::string GuildSkillTable();
std::string PetSkillTable();

// Where the guild skills stand in the equipment window, in the table's order.
struct GuildSkillPlace {
  int x;
  int y;
};
std::vector<GuildSkillPlace> GuildSkillPlaces();

// Writes the five files below `root`/data/help/.
bool WriteSkillTables(const std::filesystem::path& root);

}  // namespace datakit
