// The one way the garden windows and the garden state send a garden request: message 884 with
// the request code at +6, the two parameters at +8 and +10, an object id at +0 and a body
// (an owner's name, an item list, or nothing). Nothing is sent while the game-control object
// does not exist; the answer is then -1.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/Types.h"

// Request codes that more than one garden part sends.
constexpr WORD kViewGarden = 4;
constexpr WORD kSellFruit = 12;
constexpr WORD kFruitStore = 17;

int GardenRequest(WORD code, WORD p8 = 0, WORD p10 = 0, std::int32_t objectId = 0, std::string_view body = {});
