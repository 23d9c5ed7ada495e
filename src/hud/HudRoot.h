// The in-game windows' one way to the root window: a command delivered at once, nothing while
// there is no root.
#pragma once

#include <cstring>
#include <string>

#include "gamedata/DataBlocks.h"
#include "gamedata/GameData.h"
#include "ui/MainWin.h"
#include "world/Character.h"
#include "world/SelfHelper.h"

// The width of the narrow (800 x 600) screen; the panels lay out for it and for anything wider.
inline constexpr int kNarrowScreenWidth = 800;

// The slots of the own bag.
inline constexpr int kOwnBagSlots = CSelfData::kGoodsPackSizes[CSelfData::kBagPack];

// Whether a status flag of the own player is on (false without game data).
inline bool OwnStatusOn(int bit) { return g_pSelfData != nullptr && g_pSelfData->m_helper.IsStatusOn(bit); }

// A command for the root window at its next frame (the own-player helper's frame messages).
inline void HudFrameMsg(int code, WPARAM first, LPARAM second) {
  if (g_pSelfData != nullptr) g_pSelfData->m_helper.PushFrameMsg(code, first, second, nullptr);
}

// The number of the own team's member names that the simple data keeps (0 without a team, after
// entering a map until the next team message, and without game data).
inline int OwnTeamSize() {
  return g_pGameData != nullptr ? static_cast<int>(g_pGameData->m_simpleData.m_teamMemberNames.size()) : 0;
}

// The own character's name and guild name (text fields 0 and 5), empty without game data.
inline std::string OwnTextField(const char* field, std::size_t size) { return std::string(field, strnlen(field, size)); }
inline std::string OwnGuildName() {
  if (g_pSelfData == nullptr) return {};
  const auto& name = g_pSelfData->m_character.m_record.texts.guildName;
  return OwnTextField(name, sizeof name);
}
