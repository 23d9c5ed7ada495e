// The art of the trade and shop windows: the frames of the face-to-face trade window, the
// player shops' windows, the voucher exchange, the prize tickets and the item search, the
// buttons they use and the trade window's lock marks.
#pragma once

#include "Packages.h"

namespace datakit {

void AddTradeArt(CSglWriter& package);

}  // namespace datakit
