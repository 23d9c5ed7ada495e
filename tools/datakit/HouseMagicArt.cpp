/*
 * Draws placeholder art for the house magic windows and makes a small map to go with them.
 * AddHouseMagicArt fills a package it is given with buttons, pictures and skins, and
 * WriteHouseMagicArt passes it to the interface package and then has WriteFireplaceMap produce the
 * map. That last function stands by itself: it takes the number and sizes as arguments and writes
 * both a map file and the matching picture in another package.
 */
#include "HouseMagicArt.h"

#include <string>

#include "GameTables.h"
#include "HudArt.h"
#include "Skins.h"
#include "housing/FurUpgradeWnds.h"
#include "world/MapCellGrid.h"

namespace datakit {

namespace {

constexpr WORD kHouseMagicButtonFace = 0xF6A8;

// Picture number, width, height and caption; all of them share one face colour.
constexpr KitButton kHouseMagicButtons[] = {
    {645, 48, 16, U"收取"}, {646, 64, 24, U"使用"}, {647, 64, 24, U"设置"}, {724, 40, 16, U"祝福"},
    {676, 72, 24, U"人气"}, {677, 72, 24, U"糖果"}, {678, 72, 24, U"排行"}, {685, 80, 24, U"跨地图"},
    {686, 80, 24, U"本地图"},
};

// The pictures: number, size, colour and label.
void PutMagicPictures(CSglWriter& package) {
  PutPicture(package, 7200, Labelled(64, 64, 0xF888, U"?"));
  PutPicture(package, 7210, Labelled(64, 64, 0xF4C4, U"丰"));
  PutPicture(package, 7211, Labelled(64, 64, 0xFCC4, U"运"));
  PutPicture(package, 7212, Labelled(64, 64, 0xFC66, U"健"));
  PutPicture(package, 4491, Labelled(76, 76, 0xFFF0, U""));
  PutPicture(package, CFurUpgradeResultWnd::kMousePicture, Labelled(80, 80, 0xFA86, U"鼠"));
  PutPicture(package, 7393, Labelled(176, 112, 0xFEED, U""));
  PutPicture(package, 7395, Labelled(180, 100, 0xFDDB, U""));
  PutPicture(package, 7396, Labelled(64, 64, 0xFFC4, U"双"));
  PutPicture(package, 7399, Labelled(64, 64, 0xFA86, U"鼠"));
  PutPicture(package, 7313, Labelled(336, 392, 0xF346, U""));
  const char32_t* trends[] = {U"-", U"+", U"v"};
  // The colour step stays below the top four bits: 0xF888, 0xFB88, 0xFE88.
  for (int i = 0; i < 3; ++i) PutPicture(package, 7314 + i, Labelled(16, 16, static_cast<WORD>(0xF888 + 0x0300 * i), trends[i]));
  PutPicture(package, 7317, Labelled(16, 16, 0xF48F, U"屋"));
  PutPicture(package, 3926, Labelled(48, 48, 0xFA86, U"鼠"));
  PutPicture(package, 3582, Labelled(96, 64, 0xF4C4, U"赢"));
  PutPicture(package, 3583, Labelled(96, 64, 0xFC44, U"输"));
}

}  // namespace

void AddHouseMagicArt(CSglWriter& package) {
  PutCaptionButtons(package, kHouseMagicButtons, kHouseMagicButtonFace);
  PutMagicPictures(package);
  // The sizes come from the header's table, so a new window needs only a row there. The frames are
  // drawn without a title.
  for (const housemagic::SkinSize& skin : housemagic::kSkins) PutSkin(package, skin.skin, Dialog(skin.width, skin.height, U""));
}

// The map is written only once the interface package has been extended.
bool WriteHouseMagicArt(const std::filesystem::path& root) {
  using namespace housemagic;
  return AddToInterfacePackage(root, &AddHouseMagicArt) &&
         WriteFireplaceMap(root, kFireplaceMap, kFireplacePictureWidth, kFireplacePictureHeight, kFireplaceMapWidth,
                           kFireplaceMapHeight);
}

// The picture size is in pixels and the map size in cells, and neither is derived from the other.
// The sizes and the number are cut to 16 bits in the picture package, while the map's file name
// uses the whole number.
bool WriteFireplaceMap(const std::filesystem::path& root, int number, int pictureWidth, int pictureHeight, int mapWidth,
                       int mapHeight) {
  std::string map;
  const MapFileHeader header{sizeof(MapFileHeader), 1, static_cast<DWORD>(mapWidth), static_cast<DWORD>(mapHeight)};
  map.append(reinterpret_cast<const char*>(&header), sizeof header);
  // Cells of all zero bytes are the empty map: 256 × 192 gives 49152 of them. The product is taken
  // in size_t, so large sides don't overflow an int.
  map.append(static_cast<std::size_t>(mapWidth) * static_cast<std::size_t>(mapHeight) * sizeof(MapCell), '\0');
  // These calls throw when a directory can't be made, whereas the writes below report failure by
  // returning false.
  std::filesystem::create_directories(root / "Data" / "Map");
  std::filesystem::create_directories(root / "data");
  if (!WriteKitFile(root / "Data" / "Map" / (std::to_string(number) + ".nmp"), map.data(), map.size())) return false;
  std::string raster;
  // Three WORDs stand before the pixels, which follow row by row at two bytes each: 512 × 384
  // makes 6 + 393216 bytes.
  const WORD head[3] = {0, static_cast<WORD>(pictureWidth), static_cast<WORD>(pictureHeight)};
  raster.append(reinterpret_cast<const char*>(head), sizeof head);
  for (int y = 0; y < pictureHeight; ++y) {
    for (int x = 0; x < pictureWidth; ++x) {
      // Streets are 6 pixels wide and repeat every 64 columns and 48 rows, so the fireplace's
      // picture gets eight each way. Between them, squares of 8 pixels alternate between 0xF5A5
      // and 0xF5B5.
      const bool street = x % 64 < 6 || y % 48 < 6;
      const WORD pixel = street ? 0xFCCB : static_cast<WORD>(0xF5A5 + ((x / 8 + y / 8) % 2) * 0x0010);
      raster.append(reinterpret_cast<const char*>(&pixel), sizeof pixel);
    }
  }
  return ExtendPackage(root / "data" / "mmap.sgl",
                       [&](CSglWriter& package) { package.SetEntry(static_cast<WORD>(number), raster); });
}

}  // namespace datakit
