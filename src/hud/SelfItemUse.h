// Using an own bag item by its id, as the revive windows ask of it: the own-player helper's
// item use (CSelfHelper::UseItem), or the user a test installs in its place.
#pragma once

#include <functional>

#include "platform/Types.h"

using SelfItemUser = std::function<void(DWORD id)>;
void SetSelfItemUser(SelfItemUser user);
void UseSelfItem(DWORD id);
