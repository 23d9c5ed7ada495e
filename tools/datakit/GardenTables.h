// The garden's table of the sample installation, "data/help/GardenMgr.xml" (the garden reads
// XML only), written from the kit's own small rows: plants, seed levels, garden levels, land
// prices, the picking skill, backgrounds, tool animations, the 99 beehive cells on three
// levels with their properties, hints, the love tip and the tool-card rules.
#pragma once

#include <filesystem>
#include <string>

namespace datakit {

namespace garden {
constexpr int kPlantCount = 8;         // ids 1-8: five ordinary crops, then types 1, 2 and 3
constexpr int kSeedLevels = 51;        // LV0-LV50
constexpr int kStealLevels = 15;
constexpr int kCellsPerLevel = 33;     // cell levels 1-3 hold 33 cells each
// The beehive's level pictures are kCellLevelPictures + level (the next one is the last level's
// hovered look): numbers no window of the program asks for (8101-8108 are the trace trees').
constexpr int kCellLevelPictures = 8170;
constexpr int kCellCount = 99;
// The cell pictures of a level in each hive style: four looks (open, hovered, activated, hovered
// activated) from CellLooks(style, level) on, clear of the newer mall's backdrops 8150-8154.
constexpr int kFirstStyleCells = 8175;
constexpr int kSecondStyleCells = 8231;
constexpr int kCellLooks = 4;
constexpr int CellLooks(int style, int level) { return style + kCellLooks * (level - 1); }
// A tool's cursor and animation picture is kToolAnimations + tool: clear of the beehive's
// waiting mark 7996, activating overlay 7997 and covers 7998 and 7999.
constexpr int kToolAnimations = 8220;
constexpr int kAnimations = 7;
// Pictures of package 91: a plant's card picture (its icon and growth stages follow) and the
// first background's base (the second is 10 further); both stay clear of the soils (101-196)
// and the overlay (300, 301).
constexpr int PlantTex(int id) { return 1000 + 10 * id; }
constexpr int kBackgroundTex = 400;
}  // namespace garden

std::string BuildGardenMgrXml();
bool WriteGardenTables(const std::filesystem::path& root);

}  // namespace datakit
