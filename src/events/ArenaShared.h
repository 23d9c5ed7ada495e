// What the arena and board windows share: the interface package, the arena master's portrait
// numbers, the window skins, the line step of their texts, and the player facts their texts
// use (the player's name, "你们" in a team or "你" alone).
#pragma once

#include <cstring>
#include <string>

#include "core/Colours.h"
#include "gamedata/DataBlocks.h"
#include "gamedata/GameData.h"
#include "platform/Types.h"
#include "render/Packages.h"

namespace arena {

inline constexpr int kPortraitBase = 2800;
inline constexpr int kLineStep = 16;
inline constexpr DWORD kTimerColour = 0xFFFFD040;

// Window skins of the family.
inline constexpr int kSingleSkin = 280;
inline constexpr int kGroupSkin = 256;
inline constexpr int kWatchSkin = 282;
inline constexpr int kChallengeSkin = 283;
inline constexpr int kBannerSkin = 284;
inline constexpr int kLeaveSkin = 285;
inline constexpr int kScoreSkin = 271;
inline constexpr int kRankSkin = 257;
inline constexpr int kSkillSkin = 275;
inline constexpr int kBoardSkin = 259;
inline constexpr int kBetSkin = 278;
inline constexpr int kSortSkin = 279;

// The arena manager of the own-character block (null before the blocks exist).
inline CPKMgr* PkManager() { return g_pSelfData != nullptr ? &g_pSelfData->m_pkMgr : nullptr; }

// "你们" while the player is in a team, else "你".
inline const char* YouText() {
  return g_pGameData != nullptr && !g_pGameData->m_teamList.IsEmpty() ? "你们" : "你";
}

}  // namespace arena
