#include "FeatureArt.h"

#include <string>

#include "EditWells.h"
#include "HudArt.h"
#include "KitDraw.h"
#include "Skins.h"
#include "items/SafePackWnd.h"
#include "ui/WindowS.h"

namespace datakit {

namespace {

struct FeatureSkin {
  int skin;
  int width;
  int height;
  bool midGrey;  // the window writes hints, labels or counts in black or dark red
};
// Window skins and the sizes their controls need.
constexpr FeatureSkin kFeatureSkins[] = {
    {125, 192, 176, false},  // degrade ticket
    {181, 336, 400, false},  // safe box
    {CSafePackSubmitWnd::kMenuSkin, 400, 304, false},  // safe box menu
    {183, 280, 176, false},  // binding form
    {238, 240, 448, true},   // number game
    {239, 232, 432, false},  // pig window
    {240, 120, 56, false},   // pig monitor
    {241, 264, 192, false},  // feeding
    {249, 240, 448, true},   // left or right
    {253, 240, 208, true},   // bless oil
    {260, 344, 240, false},  // crystal upgrade
    {261, 320, 176, false},  // crystal recombination
    {262, 264, 160, true},   // repair
    {263, 184, 336, true},   // coat dye
    {269, 400, 224, true},   // top-attribute ball
    {273, 272, 224, true},   // decoration
};
// Buttons and pictures other windows' art already draws (the chat switch, the close cross, the
// revive captions, the map dot, the scene's bars and the map digits) are left to them.
// Types from 700 on share their texture numbers with the frame styles' skins and are not drawn.
constexpr int kFeatureButtons[] = {538, 539, 540};

// The pictures the feature windows draw, as squares in steps of colour.
void AddFeaturePictures(CSglWriter& package) {
  const auto large = [&](int number) {
    PutPicture(package, number, Square(48, 48, static_cast<WORD>(0xF000 | (number * 37 & 0x0FFF))));
  };
  const auto small = [&](int number) {
    PutPicture(package, number, Square(32, 32, static_cast<WORD>(0xF000 | (number * 53 & 0x0FFF))));
  };
  // The pig's and the guessing game's number boards and their choice mark.
  large(7337);
  large(7339);
  // The pig window's pig by size class (7340-7342), its three coins' seven stages each and its foot.
  for (int number = 7340; number <= 7363; ++number) large(number);
  large(7390);
  // The pig monitor: the click area of each size class, a round face whose corners take no
  // click, with its pressed look one number below (7374 alone, the monitor without the amulet),
  // and the faces of statuses 3, 0 and the others, four numbers apart by size class.
  for (const int click : {7365, 7368, 7371}) {
    large(click - 1);
    PutPicture(package, click, Disc(48, 48, 24, 24, 24, static_cast<WORD>(0xF000 | (click * 37 & 0x0FFF))));
  }
  large(7374);
  for (int sizeClass = 0; sizeClass < 3; ++sizeClass)
    for (const int face : {7375, 7376, 7378}) large(face + 4 * sizeClass);
  // The bless oil's picture.
  large(7394);
  // The left-or-right game's landed pig and its two sides' marks; the crystal window's rise and
  // fall marks and its foot.
  for (const int number : {7700, 7701, 7702, 7732, 7733, 7734}) small(number);
}

// A window skin with no title of its own; where the window writes dark texts, its body under
// the title strip is mid-grey.
KitImage SkinImage(int w, int h, bool midGrey) {
  constexpr int kTitleBottom = 19;
  KitImage image = Dialog(w, h, U"");
  if (midGrey) Fill(image, 1, kTitleBottom, w - 2, h - kTitleBottom - 1, kMidGrey);
  return image;
}

void AddFeatureArt(CSglWriter& package) {
  for (const FeatureSkin& s : kFeatureSkins) {
    const int number = CCtrlWindowS::SkinTextureNumber(s.skin);
    KitImage open = SkinImage(s.width, s.height, s.midGrey);
    PutEditWells(s.skin, open);
    PutPicture(package, number, open);
    PutPicture(package, number + 1, SkinImage(s.width, 24, s.midGrey));
  }
  for (const int type : kFeatureButtons) PutCaptionButton(package, type, 48, 24, kButtonFace, U"");
  AddFeaturePictures(package);
}

}  // namespace

bool WriteFeatureArt(const std::filesystem::path& root) { return AddToInterfacePackage(root, &AddFeatureArt); }

}  // namespace datakit
