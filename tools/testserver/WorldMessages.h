// Message numbers that more than one family of the sample world answers or sends.
#pragma once

#include "platform/Types.h"

namespace testserver {

inline constexpr WORD kObjectsPosition = 69;  // where the client has laid the goods of its packs
inline constexpr WORD kRefused = 2;           // a move's result: the server refused it
inline constexpr WORD kAppear = 10;           // a figure comes into the player's sight
inline constexpr WORD kPackageSnapshot = 201;
inline constexpr WORD kMoveResult = 601;      // where a moved or used good ended up
inline constexpr WORD kGoodPatch = 945;       // fields of a good the player holds patched
inline constexpr WORD kBuyMenu = 645;         // the goods a seller offers
inline constexpr WORD kUseItem = 1000;
inline constexpr WORD kCombineGood = 4112;    // two stacks merged, or a part split off one
inline constexpr WORD kMenuClick = 1011;      // a link of an NPC's dialogue page clicked
inline constexpr WORD kBuy = 1014;
inline constexpr WORD kChatRequest = 3030;  // a chat line: a channel's or a private one
inline constexpr WORD kWalk = 3011;
inline constexpr WORD kRun = 3013;
inline constexpr int kUsePack = 253;          // "use it": the server decides where the good goes

}  // namespace testserver
