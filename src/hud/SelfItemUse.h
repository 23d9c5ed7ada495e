// Using an own bag item by its id, as the revive windows ask of the own-player helper: a seam
// that the helper's item use fills, and that tests fill with a recorder. Unfilled, nothing is
// used.
#pragma once

#include <functional>

#include "platform/Types.h"

using SelfItemUser = std::function<void(DWORD id)>;
void SetSelfItemUser(SelfItemUser user);
void UseSelfItem(DWORD id);
