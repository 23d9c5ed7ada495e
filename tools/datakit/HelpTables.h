// The kit's tables below "data/help/", each written from its own small table of rows in the form
// the client reads it: the item templates, the item tip rules and item list, the NPC idle talk,
// the guild cards, the window help, the magic wishes, the NPC list, the online-award text and
// the top-attribute ball's options. Between them they use every attribute, element and token
// that the client reads.
#pragma once

#include <filesystem>
#include <span>
#include <string>

namespace datakit {

// One item template.
struct KitItemTemplate {
  const char* name;
  int index;
  int stdMode;
  int shape;
  int looks;
  int need;
  int pkNeed;
  int price;
  int moneyType;
  const char* obtain;
  int dura;
  int duraMax;
  int ac[2];
  int dc[2];
  int mac[2];
  int mc[2];
  int sex;
  const char* desc;
};

// The XML text of an item template table.
std::string BuildItemTemplates(std::span<const KitItemTemplate> rows);

// The text of each of the kit's tables, as WriteHelpTables writes it (before packing).
std::string ItemTemplateTable();
std::string TipRuleTable();
std::string ItemListTable();
std::string GuildCardTable();
std::string WindowHelpTable();
std::string MagicWishTable();
std::string NpcListTable();
std::string NonsuchBallTable();
std::string OnlineAwardTable();
std::string TalkText();

bool WriteHelpTables(const std::filesystem::path& root);

}  // namespace datakit
