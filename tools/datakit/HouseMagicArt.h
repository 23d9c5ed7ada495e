// The house magic's pictures, drawn by the kit in the interface package: the skins of the
// upgrade, mouse game, wish, fireplace, jump, introduction and popularity windows, their buttons
// and tabs, the wish icons (7200 + the kit wishes' icon numbers), the icon frame and the
// pictures those windows place: the mouse's pictures, the ranking's trend arrows and the
// fireplace's target icon.
#pragma once

#include <filesystem>

#include "Packages.h"
#include "housing/FireplaceTransportWnd.h"
#include "housing/MagicWishWnds.h"

namespace datakit {

namespace housemagic {
// Window skin numbers and sizes.
struct SkinSize {
  int skin;
  int width;
  int height;
};
constexpr SkinSize kSkins[] = {
    {220, 360, 300}, {221, 368, 300}, {CMagicWishCfgWnd::kSkin, 312, 208}, {223, 360, 300}, {224, 420, 330},
    {227, 336, 392}, {CFireplaceTransportWnd::kSkin, 540, 490}, {234, 344, 208}, {247, 296, 232}, {248, 296, 232},
    {250, 440, 296}, {251, 320, 304}, {252, 624, 264}};
constexpr int kWishIconBase = 7200;
// The fireplace's home map of the kit: map code and picture number, its picture size and its
// size in world units.
constexpr int kFireplaceMap = 7100;
constexpr int kFireplacePictureWidth = 512;
constexpr int kFireplacePictureHeight = 384;
constexpr int kFireplaceMapWidth = 256;
constexpr int kFireplaceMapHeight = 192;
}  // namespace housemagic

void AddHouseMagicArt(CSglWriter& package);
// Adds the pictures to `root`/data/interface.sgl, keeping its other entries.
bool WriteHouseMagicArt(const std::filesystem::path& root);
// A map of a number: its file (the head with its size in world units, empty cells) and its
// picture in the small-map package, a pattern of streets on grass.
bool WriteFireplaceMap(const std::filesystem::path& root, int number, int pictureWidth, int pictureHeight, int mapWidth,
                       int mapHeight);

}  // namespace datakit
