#include "GardenArt.h"

#include <string>

#include "GardenSideArt.h"

#include "GardenTables.h"
#include "HudArt.h"
#include "Skins.h"
#include "garden/GardenUi.h"

namespace datakit {

namespace {

constexpr WORD kClearPixel = 0x0000;
constexpr WORD kGardenButtonFace = 0xF6A4;

// A diamond of soil: clear corners, so that a plot is hit only on its soil.
KitImage Soil(WORD colour) {
  using namespace gardenart;
  KitImage image(kSoilWidth, kSoilHeight, kClearPixel);
  const int cx = kSoilWidth / 2;
  const int cy = kSoilHeight / 2;
  for (int y = 0; y < kSoilHeight; ++y) {
    for (int x = 0; x < kSoilWidth; ++x) {
      const int dx = x > cx ? x - cx : cx - x;
      const int dy = y > cy ? y - cy : cy - y;
      if (dx * kSoilHeight + dy * kSoilWidth <= cx * kSoilHeight) image.At(x, y) = colour;
    }
  }
  return image;
}

// Function bar, tool bar, plot functions, sub-operations, card buttons, arrows and pages. The
// level-up button at x 428 ends before the function bar's last button at x 464.
constexpr KitButton kGardenButtons[] = {
    {805, 56, 48, U"动态"}, {806, 56, 48, U"属性"}, {807, 56, 48, U"犁地"}, {808, 56, 48, U"播种"},
    {809, 56, 48, U"务农"},                         {810, 56, 48, U"收获"},
    {::garden::kPickButtonType, 56, 48, U"采摘"},     {::garden::kTaskButtonType, 56, 48, U"任务"},
    {::garden::kResearchButtonType, 56, 48, U"研究"}, {::garden::kRankButtonType, 36, 36, U"排"},
    {::garden::kStoreButtonType, 36, 36, U"仓"},      {::garden::kNurseryButtonType, 36, 36, U"苗"},
    {::garden::kToolsButtonType, 36, 36, U"道"},      {::garden::kFriendsButtonType, 36, 36, U"友"},
    {819, 36, 36, U"设"},   {820, 36, 36, U"返"},   {845, 36, 36, U"天"},   {835, 72, 22, U"全部出售"},
    {836, 72, 22, U"出售"}, {837, 72, 22, U"赠送"}, {843, 72, 22, U"购买"}, {849, 40, 40, U"开"},
    {850, 40, 40, U"升"},   {851, 40, 40, U"肥"},   {1016, 40, 40, U"超"},
    {::garden::kWaterButtonType, 40, 40, U"水"},     {::garden::kWeedButtonType, 40, 40, U"草"},
    {859, 40, 40, U"虫"},   {860, 40, 40, U"摘"},   {861, 40, 40, U"态"},
    {862, 32, 20, U"升级"}, {868, 40, 20, U"<"},    {869, 40, 20, U">"},    {870, 48, 20, U"通知"},
    {878, 48, 48, U"蜂巢"}, {971, 56, 48, U"城堡"},
};

constexpr GardenPicture kInterfacePictures[] = {
    {7818, 24, 24, 0xFFD4, U"精"}, {7819, 72, 72, 0xF888, U"?"},  {7820, 80, 80, 0xF555, U""},
    {7821, 80, 80, 0xF6A6, U""},   {7822, 80, 80, 0xF6AA, U""},   {7823, 80, 80, 0xF66C, U""},
    {7824, 80, 80, 0xFA6C, U""},   {7825, 80, 80, 0xFC84, U""},   {7870, 64, 64, 0xF4C8, U"饰"},
    {7924, 40, 40, 0xF8CF, U"护"}, {7925, 4, 40, 0xFFFF, U""},    {7926, 480, 12, 0xF8A4, U""},
    {7931, 16, 16, 0xFC8C, U""},   {7932, 16, 16, 0xFE8C, U""},   {7933, 30, 30, 0xFFC4, U"产"},
    {7934, 100, 20, 0xF444, U""},  {7963, 20, 20, 0xF4E4, U""},   {20108, 380, 170, 0xF223, U""},
    {20114, 383, 141, 0xF223, U""},
};

// The garden window's frames: a border round a clear middle, one colour per skin flag.
KitImage Frame(WORD colour) {
  KitImage image(800, 600, kClearPixel);
  for (int y = 0; y < 600; ++y) {
    for (int x = 0; x < 800; ++x) {
      if (x < 6 || y < 6 || x >= 794 || y >= 594) image.At(x, y) = colour;
    }
  }
  return image;
}

// The summary plate along the top of the garden window.
KitImage Overlay() {
  KitImage image(800, 600, kClearPixel);
  for (int y = 4; y < 50; ++y) {
    for (int x = 74; x < 460; ++x) image.At(x, y) = 0xA432;
  }
  return image;
}

// A growing crop: a labelled block standing on the bottom centre of a clear picture, so that
// the picture placed over a plot stands on its soil.
KitImage Standing(int side, WORD colour, const std::u32string& label) {
  KitImage image(140, 150, kClearPixel);
  const KitImage block = Labelled(side, side, colour, label);
  const int left = (image.width - side) / 2;
  const int top = image.height - side;
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) image.At(left + x, top + y) = block.At(x, y);
  }
  return image;
}

// The fertiliser a plot shows flying up when it is fertilised (an item picture).
void AddGardenItems(CSglWriter& package) { PutPicture(package, 15329, Labelled(40, 40, 0xF6C6, U"肥")); }
void AddDoodads(CSglWriter& package) { PutPicture(package, 8003, Labelled(24, 24, 0xFFF4, U"+")); }
void AddMagic(CSglWriter& package) {
  for (int n = 0; n <= 9; ++n) PutPicture(package, 901 + n, Labelled(20, 24, 0xFFE8, std::u32string(1, U'0' + n)));
}

}  // namespace

void AddGardenInterfaceArt(CSglWriter& package) {
  PutCaptionButtons(package, kGardenButtons, kGardenButtonFace);
  PutGardenPictures(package, kInterfacePictures);
  const WORD frames[] = {0xF8C4, 0xF4C8, 0xFC84, 0xF864};  // 7898 A, 7899 C, 7900 plain, 7901 B
  for (int i = 0; i < 4; ++i) PutPicture(package, 7898 + i, Frame(frames[i]));
  for (int tool = 1; tool <= garden::kAnimations; ++tool)
    PutPicture(package, garden::kToolAnimations + tool, Labelled(32, 32, 0xFEEE, std::u32string(1, U'0' + tool)));
  // The seed strip and the warehouse take their pictures' padded sizes (multiples of 16): drawn
  // to those sizes, their frames reach the windows' edges.
  PutSkin(package, 287, Dialog(432, 80, U""));
  PutSkin(package, 288, Dialog(784, 512, U""));
  PutSkin(package, 289, Dialog(300, 260, U""));
  PutSkin(package, 302, Dialog(520, 360, U""));
  PutSkin(package, 306, Dialog(68, 220, U"种子"));
  AddGardenSideArt(package);
}

void AddGardenPackageArt(CSglWriter& package) {
  using namespace gardenart;
  for (int set = 0; set < 2; ++set) {
    for (int row = 0; row < 5; ++row) {
      for (int column = 0; column < (row < 3 ? 1 : 6); ++column) {
        const int number = 101 + 50 * set + 10 * row + column;
        const int base = set == 0 ? 0x0A62 : 0x0C66;
        const auto shade = static_cast<WORD>(0xF000 | (base - 0x0111 * row + 0x0010 * column));
        PutPicture(package, number, Soil(shade));
      }
    }
  }
  for (int id = 1; id <= garden::kPlantCount; ++id) {
    const int tex = garden::PlantTex(id);
    const auto colour = static_cast<WORD>(0xF000 | (id * 0x0137 & 0x0FFF) | 0x0444);
    const std::u32string mark(1, U'0' + id);
    PutPicture(package, tex, Labelled(kPlantPicture, kPlantPicture, colour, mark));
    PutPicture(package, tex + 1, Labelled(kPlantIcon, kPlantIcon, colour, mark));
    for (int stage = 2; stage <= 7; ++stage)
      PutPicture(package, tex + stage, Standing(12 + 10 * stage, colour, std::u32string(1, U'0' + stage)));
  }
  PutPicture(package, 1, Labelled(40, 24, 0xF4A4, U"草"));
  PutPicture(package, 2, Labelled(24, 24, 0xF222, U"虫"));
  PutPicture(package, 498, Labelled(24, 24, 0xFF8F, U"基"));
  PutPicture(package, 499, Standing(60, 0xF864, U"枯"));
  PutPicture(package, 300, Overlay());
  for (const int base : {garden::kBackgroundTex, garden::kBackgroundTex + 10}) {
    for (int level = 0; level <= 6; ++level)
      PutPicture(package, base + level, KitImage(800, 600, static_cast<WORD>(0xF6B6 - 0x0010 * level + (base % 20))));
  }
  PutPicture(package, 301, KitImage(800, 600, 0xF5A5));
}

bool WriteGardenArt(const std::filesystem::path& root) {
  const std::filesystem::path data = root / "data";
  return AddToInterfacePackage(root, &AddGardenInterfaceArt) && ExtendPackage(data / "garden.sgl", AddGardenPackageArt) &&
         ExtendPackage(data / "items.sgl", AddGardenItems) && ExtendPackage(data / "doodad.sgl", AddDoodads) &&
         ExtendPackage(data / "magic2.sgl", AddMagic);
}

}  // namespace datakit
