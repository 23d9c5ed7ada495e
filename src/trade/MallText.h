// The mall's price texts: the amount with a comma before every group of three digits from the
// right, and the currency word of the good's money type.
#pragma once

#include <string>

#include "platform/Types.h"

class CGoodRecord;

std::string ThousandsText(DWORD amount);
// The good's name up to its terminator (at most the 16 bytes of the record).
std::string GoodName(const CGoodRecord& good);
// "%s 金币" for types 0 and 1, "%s 点券" for 2, "%s 声望" 4, "%s 兑奖券" 8, "%s 积分" 16 and,
// where the shelf shows them, "%s 消费券" 32; empty for any other type.
std::string MallPriceText(const CGoodRecord& good, bool withCoupons);
