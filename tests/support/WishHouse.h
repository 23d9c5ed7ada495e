// The house record of the wish tests: wish 1 of the kit's table in slot 0, shown bright, with
// 10 energy points a unit on a base of 5, the fee and the house's stored energy.
#pragma once

#include "housing/HomeDetailMgr.h"

namespace housetest {

inline void FillWishHouse(DWORD storedEnergy, DWORD fee = 8) {
  auto& house = g_HomeDetailMgr.Property();
  house.wishIds = {1, 0, 0};
  house.wishIcon = {1, 0, 0};
  house.wishUnitEnergy = {10, 0, 0};
  house.wishBaseEnergy = {5, 0, 0};
  house.wishEnergy = storedEnergy;
  house.wishFee = fee;
}

}  // namespace housetest
