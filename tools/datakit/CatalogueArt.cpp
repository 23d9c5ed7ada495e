#include "CatalogueArt.h"

#include "HudArt.h"
#include "Skins.h"

namespace datakit {

namespace {

constexpr WORD kCatalogueButtonFace = 0xF7B5;

constexpr KitButton kCatalogueButtons[] = {
    {578, 64, 24, U"普通"}, {579, 64, 24, U"精致"}, {580, 64, 24, U"高级"}, {581, 64, 24, U"完美"},
    {630, 64, 24, U"鉴定"}, {653, 64, 24, U"复制"}, {654, 64, 24, U"制造"}, {660, 64, 24, U"返回"},
    {661, 64, 24, U"合成"}, {662, 64, 24, U"鉴定"},
};

// A white ring of a few pixels round a clear middle, tinted by whoever draws it.
KitImage Ring(int side, int thickness) {
  KitImage image(side, side, 0);
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x)
      if (x < thickness || y < thickness || x >= side - thickness || y >= side - thickness) image.At(x, y) = 0xFFFF;
  return image;
}

// A page's background, drawn over the whole contents window: clear over the list's side, so
// that the book's name, the completion and the list stay on the window's body as on every
// page, with a light outlined plate behind each place the page fills on its own side.
KitImage PageBackground(std::span<const KitBox> places) {
  constexpr WORD kPlate = 0xFDDC;
  constexpr WORD kPlateRim = 0xF664;
  KitImage image(catalogue::kSkinWidth, catalogue::kSkinHeight, 0);
  for (const KitBox& place : places) {
    Fill(image, place.x - 2, place.y - 2, place.width + 4, place.height + 4, kPlate);
    Outline(image, place.x - 3, place.y - 3, place.width + 6, place.height + 6, kPlateRim);
  }
  return image;
}

void PutPictures(CSglWriter& package) {
  using namespace catalogue;
  // The series page: its picture and its scrolling description below; the crafting page: its
  // text above the crafting frame.
  constexpr KitBox kSeriesPlaces[] = {{282, 40, 233, 193}, {284, 241, 226, 64}};
  constexpr KitBox kComposePlaces[] = {{284, 40, 226, 96}};
  PutPicture(package, kSeriesPictureBase + 1, Labelled(kLargePicture[0], kLargePicture[1], 0xF8C6, U"田园", 48));
  PutPicture(package, kSeriesPictureBase + 2, Labelled(kSmallPicture[0], kSmallPicture[1], 0xF6AE, U"魔法", 24));
  PutPicture(package, kSeriesPictureBase + 3, Labelled(kMiddlePicture[0], kMiddlePicture[1], 0xF7C8, U"花园", 36));
  PutPicture(package, 4490, PageBackground(kSeriesPlaces));
  PutPicture(package, 7302, Labelled(kSkinWidth - 20, kSkinHeight - 40, 0xFFEC, U""));
  PutPicture(package, 7311, PageBackground(kComposePlaces));
  PutPicture(package, 4459, Labelled(48, 48, 0xFDDB, U""));
  PutPicture(package, 7303, Labelled(48, 48, 0xFCC6, U"锁"));
  PutPicture(package, 7307, Labelled(64, 24, 0xF842, U""));
  PutPicture(package, 7308, Labelled(64, 24, 0xF248, U""));
  PutPicture(package, 7310, Ring(46, 3));
}

}  // namespace

void AddCatalogueArt(CSglWriter& package) {
  PutCaptionButtons(package, kCatalogueButtons, kCatalogueButtonFace);
  PutPictures(package);
  PutSkin(package, catalogue::kContentSkin, Dialog(catalogue::kSkinWidth, catalogue::kSkinHeight, U"家具图册"));
  PutSkin(package, catalogue::kCardSkin, Dialog(catalogue::kCardWidth, catalogue::kCardHeight, U"精灵书签"));
}

bool WriteCatalogueArt(const std::filesystem::path& root) {
  // The catalogue's piece icons: item pictures 3000 + the kit grades' element pictures.
  return ExtendPackage(root / "data" / "items.sgl",
                       [](CSglWriter& items) {
                         PutPicture(items, 3110, Labelled(40, 40, 0xFA86, U"桌"));
                         PutPicture(items, 3111, Labelled(40, 40, 0xF8AF, U"灯"));
                         PutPicture(items, 3265, Labelled(40, 40, 0xF6AF, U"球"));
                       }) &&
         AddToInterfacePackage(root, &AddCatalogueArt);
}

}  // namespace datakit
