// The pictures of the arena windows, drawn by the kit: the skins of the single list, the fight
// banner, the watch list, the single challenge, the leave question, the group arena, the score
// and its ranking, the live board and its bet, the PK skill teacher and the competition ranking; the buttons (challenge,
// default order, close, the sort headings, members, accept and refuse, the watch list's tabs and
// watch button), the selected row's back, the banner's middle mark and the arena master's
// portrait (interface package).
#pragma once

#include <filesystem>

#include "Packages.h"

namespace datakit {

namespace arenaart {
constexpr int kListSkin = 280;
constexpr int kBannerSkin = 284;
constexpr int kWatchSkin = 282;
constexpr int kChallengeSkin = 283;
constexpr int kLeaveSkin = 285;
constexpr int kGroupSkin = 256;
constexpr int kRankSkin = 257;
constexpr int kBoardSkin = 259;
constexpr int kScoreSkin = 271;
constexpr int kSkillSkin = 275;
constexpr int kBetSkin = 278;
constexpr int kSortSkin = 279;
constexpr int kListWidth = 352;
constexpr int kListHeight = 432;
constexpr int kBannerWidth = 400;
// The fight banner holds its timer bar (at y 185, 5 high) and, below it, its close button
// (40 pixels above its bottom edge); its middle row, where the side animations play, lies
// below the sides' three lines of text (down to y 128).
constexpr int kBannerHeight = 264;
constexpr int kChallengeButton = 473;
// The score level bar's share, gain and loss colours (A4R4G4B4).
constexpr WORD kLevelValueColour = 0xF4C4;
constexpr WORD kLevelGainColour = 0xF0CF;
constexpr WORD kLevelLossColour = 0xFF64;
// The number the sample world's arena lists carry (arena.world's npc=).
constexpr int kArenaMasterNumber = 7;
}  // namespace arenaart

void AddArenaArt(CSglWriter& package);
bool WriteArenaArt(const std::filesystem::path& root);

}  // namespace datakit
