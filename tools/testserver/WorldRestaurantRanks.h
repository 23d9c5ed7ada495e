// The restaurant rank lists of the sample world (reply 34 of message 886), drawn up from the
// restaurants of restaurant.world as they stand: funds, fame, the chefs' fame, the dishes and
// the plates washed, best first.
#pragma once

#include <string>
#include <vector>

#include "restaurant/RestaurantData.h"

namespace testserver {

struct RankedChef {
  std::string name;
  BYTE level = 0;
  DWORD fame = 0;
};

struct RankedRestaurant {
  const RestaurantInfo* info = nullptr;  // owner, name, level, funds, fame, plates washed, rank words
  std::vector<RankedChef> chefs;
  BYTE dishLevel = 0;  // the level of its best dish on offer; 0 when it offers none
};

// The body of reply 34: the TLV items of the rank kinds 0-4, zlib-compressed; empty when the
// compression fails.
std::string RankListsBody(const std::vector<RankedRestaurant>& restaurants);

}  // namespace testserver
