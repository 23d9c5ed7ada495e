// What the head-up display, the lower-right bar and the maps reach of managers that their own
// subsystems build: the overlay framework's feature, the hundred grid, the volcano states, the
// arena clock and PK button rules, the restaurant entry, the imported-help manager, the team
// positions and the guild requests. Each subsystem fills its hooks at start-up; an unset hook
// does nothing and answers false, zero or empty.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/Hook.h"
#include "platform/Types.h"

// One member of the own team, in the team list's order: the state word (0 when the member's
// map number and tile are known), the map number and the tile.
struct TeamMark {
  std::string name;
  WORD state = 0;
  int map = 0;
  int x = 0;
  int y = 0;

  bool IsPlacedOn(int mapNumber) const { return state == 0 && map == mapNumber; }
};

// An entry of the status-name table: name, value suffix and flags (bit 0 hidden, bit 1 no
// value shown).
struct StatusNameEntry {
  std::string name;
  std::string suffix;
  DWORD flags = 0;
};

struct HudHooks {
  // Overlay framework (the sky-harbour feature): open for a character name, closed, open state.
  Hook<bool()> isAirHavenOpen{"hud.isAirHavenOpen"};
  Hook<void(const char* name)> openAirHaven{"hud.openAirHaven"};
  Hook<void()> closeAirHaven{"hud.closeAirHaven"};
  // Hundred grid: the grid was opened from the HUD.
  Hook<void()> markHundredGridFromHud{"hud.markHundredGridFromHud"};
  // Volcano states: state flag n (5 and 6 hide the feature buttons) is set.
  Hook<bool(int flag)> volcanoFlag{"hud.volcanoFlag"};
  // Arena: the start on the block clock (0 none) and the length in seconds.
  Hook<DWORD()> arenaStart{"hud.arenaStart"};
  Hook<DWORD()> arenaSeconds{"hud.arenaSeconds"};
  // PK manager: whether the minimap's PK button shows and is enabled for a PK state byte.
  Hook<bool(int pkState)> showPKButton{"hud.showPKButton"};
  Hook<bool(int pkState)> enablePKButton{"hud.enablePKButton"};
  // Restaurant: enter a character's restaurant (the own one), visit another player's.
  Hook<void(const char* name)> restaurantEnter{"hud.restaurantEnter"};
  Hook<void(const char* name)> restaurantVisit{"hud.restaurantVisit"};
  // Point-coupon mall.
  Hook<void()> openMall{"hud.openMall"};
  // Imported help: the front entry's importance (1 due), a script for a key, adding a help of a
  // key (true when added), the important-help window exists and is hidden.
  Hook<int()> importHelpFront{"hud.importHelpFront"};
  Hook<bool(int kind, int sub)> hasHelpScript{"hud.hasHelpScript"};
  Hook<bool(int kind, int sub, int mode)> addImportHelp{"hud.addImportHelp"};
  Hook<bool()> importHelpWndHidden{"hud.importHelpWndHidden"};
  // Team list with positions (empty without a team).
  Hook<std::vector<TeamMark>()> teamMarks{"hud.teamMarks"};
  // Guild: the own-character block's guild list is empty; the guild information request
  // (sub-type 100, no body); the guild ranking of a page; the block-list upload (request 76).
  Hook<bool()> guildListEmpty{"hud.guildListEmpty"};
  Hook<void()> sendGuildInfo{"hud.sendGuildInfo"};
  Hook<void(int page)> sendGuildRanking{"hud.sendGuildRanking"};
  Hook<void()> sendBlockList{"hud.sendBlockList"};
  // Status-name table entry of a buff index 1-154 (none when the table has no entry; an
  // entry's name or suffix may be empty).
  Hook<std::optional<StatusNameEntry>(int index)> statusName{"hud.statusName"};
  // Timed emoticons: the player owns the key of emoticon index 0-22.
  Hook<bool(int index)> ownsEmoticon{"hud.ownsEmoticon"};
  // Messenger bridge: the current chat partner's messenger id.
  Hook<void(unsigned long long id)> setMessengerPartner{"hud.setMessengerPartner"};
};

HudHooks& GetHudHooks();
