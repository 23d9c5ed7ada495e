// The restaurant's table of the sample installation, "data/help/RestaurantMgr.xml" (the
// restaurant reads XML only), written from the kit's own small rows: dishes with their
// ingredients and bonus items (1001 and 1002, the dishes every employee knows, have neither),
// the garden fruit (one for each plant the garden grows) and some ingredients, NPC guests, restaurant levels 1-8, kitchenware
// strengthening levels 1-15, washing rewards and events, NPC visit entries 1-6, kitchenware
// shop segments and the colour scales.
#pragma once

#include <filesystem>
#include <string>

#include "GardenTables.h"

namespace datakit {

namespace restaurant {
constexpr int kDishCount = 6;          // 1001, 1002 and four dishes with ingredients
constexpr int kFruitGoods = garden::kPlantCount;  // ids 1-8, the garden's plants
constexpr int kIngredientGoods = 8;    // ids 101-108
constexpr int kNpcCount = 4;
constexpr int kLevels = 8;
constexpr int kStrengthenLevels = 15;
constexpr int kNpcTimes = 6;
// The pictures the table names: a washing event's is kWashEventPictures + type + 1, an NPC
// visit entry's kNpcTimePictures + id (numbers no other picture of the interface takes).
constexpr int kWashEventPictures = 9100;
constexpr int kWashEvents = 2;
constexpr int kNpcTimePictures = 9110;
}  // namespace restaurant

std::string BuildRestaurantMgrXml();
bool WriteRestaurantTables(const std::filesystem::path& root);

}  // namespace datakit
