/*
 * Draws the art of the upkeep windows into two packages. AddHouseUpkeepArt puts frames, buttons,
 * tabs, the energy gauge and the gate pictures into the package it is given, with sizes and
 * numbers taken from the header's constants. WriteHouseUpkeepArt adds two small pictures to the
 * item package first and then applies AddHouseUpkeepArt to the interface package.
 */
#include "HouseUpkeepArt.h"

#include "HudArt.h"
#include "KitDraw.h"
#include "Skins.h"

namespace datakit {

namespace {

constexpr WORD kUpkeepButtonFace = 0xF6A8;
constexpr WORD kUpkeepTab = 0xF8A6;
constexpr WORD kGlass = 0xF79B;
constexpr WORD kEnergy = 0xF4CF;
constexpr WORD kUpkeepDark = 0xF428;
constexpr WORD kDarkFull = 0xF82C;

constexpr KitButton kUpkeepButtons[] = {
    {631, 96, 32, U"放回包裹"}, {632, 96, 32, U"全部放回"}, {633, 88, 24, U"全部修理"}, {634, 88, 24, U"修理"},
    {641, 88, 24, U"充能"},     {642, 88, 24, U"兑换"},     {643, 88, 24, U"开启"},
    {715, 96, 32, U"家具图册"}, {716, 96, 32, U"家具帮助"}, {717, 96, 32, U"修理帮助"},
};
// Two shapes share this table and its colour: narrow upright tabs with one character, and wide
// ones with a full caption.
constexpr KitButton kUpkeepTabs[] = {
    {635, 24, 64, U"屋"}, {636, 24, 64, U"包"}, {637, 24, 64, U"收"},
    {629, 120, 32, U"太阳能源"}, {672, 120, 32, U"能源水晶"},
};

// The gauge of a stage: a glass column filled from the bottom by stage tenths.
KitImage Gauge(int stage) {
  using namespace houseupkeep;
  KitImage gauge(kGaugeWidth, kGaugeHeight, kClear);
  // The glass is 50 wide and starts at 36, which centres it in the 122 pixels.
  Fill(gauge, 36, 0, 50, kGaugeHeight, kGlass);
  // Multiplying before dividing keeps the steps even: of 205 pixels, stage 1 fills 20, stage 5
  // fills 102 and stage 10 all 205.
  const int filled = (kGaugeHeight - 8) * stage / (kGaugeStages - 1);
  // The top edge rises with the stage while the bottom stays 4 pixels above the glass's end; a
  // full column begins at row 4, and stage 0 has no height.
  Fill(gauge, 40, kGaugeHeight - 4 - filled, 42, filled, kEnergy);
  return gauge;
}

}  // namespace

void AddHouseUpkeepArt(CSglWriter& package) {
  using namespace houseupkeep;
  for (const SkinSize& skin : kSkins) PutSkin(package, skin.skin, Dialog(skin.width, skin.height, U""));
  PutCaptionButtons(package, kUpkeepButtons, kUpkeepButtonFace);
  PutCaptionButtons(package, kUpkeepTabs, kUpkeepTab);
  // The stage is added to the first number, so the gauge takes 4477 to 4487 without a gap.
  for (int stage = 0; stage < kGaugeStages; ++stage) PutPicture(package, kGaugeFirst + stage, Gauge(stage));
  PutPicture(package, kSolarPicture, Labelled(128, 64, 0xFFC4, U"太阳"));
  PutPicture(package, kGateEmpty, Labelled(kGateWidth, kGateHeight, kUpkeepDark, U"门"));
  PutPicture(package, kGateFull, Labelled(kGateWidth, kGateHeight, kDarkFull, U""));
}

bool WriteHouseUpkeepArt(const std::filesystem::path& root) {
  using namespace houseupkeep;
  // If the item package can't be extended, the interface package is left alone; if the second step
  // fails, the item pictures are already in place.
  return ExtendPackage(root / "data" / "items.sgl",
                       [](CSglWriter& items) {
                         PutPicture(items, kRepairGoods, Labelled(32, 32, 0xF8A4, U"修"));
                         PutPicture(items, kCrystal, Labelled(32, 32, 0xF4CF, U"晶"));
                       }) &&
         AddToInterfacePackage(root, &AddHouseUpkeepArt);
}

}  // namespace datakit
