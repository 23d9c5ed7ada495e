#include "FeatureArt.h"

#include <string>

#include "HudArt.h"
#include "KitDraw.h"
#include "Skins.h"
#include "items/SafePackWnd.h"
#include "ui/WindowS.h"

namespace datakit {

namespace {

constexpr WORD kFace = 0xF46A;
constexpr WORD kMidGrey = 0xF888;  // black, dark red and white texts all read on it

struct FeatureSkin {
  int skin;
  int width;
  int height;
  bool midGrey;  // the window writes hints, labels or counts in black or dark red
};
// Window skins and the sizes their controls need.
constexpr FeatureSkin kSkins[] = {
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
constexpr int kButtons[] = {538, 539, 540};

// The count-down, coin and digit pictures stand in where no other window's art draws the number:
// the feature art is written last and fills only the numbers of its ranges still free.
void PutIfFree(CSglWriter& package, int number, const KitImage& image) {
  if (!package.HasEntry(static_cast<WORD>(number))) PutPicture(package, number, image);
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
  for (const FeatureSkin& s : kSkins) {
    const int number = CCtrlWindowS::SkinTextureNumber(s.skin);
    PutPicture(package, number, SkinImage(s.width, s.height, s.midGrey));
    PutPicture(package, number + 1, SkinImage(s.width, 24, s.midGrey));
  }
  for (const int type : kButtons) PutCaptionButton(package, type, 48, 24, kFace, U"");
  // Count-down, background, coin, face and arrow pictures: squares in steps of colour.
  for (int number = 7324; number <= 7394; ++number)
    PutIfFree(package, number, Square(48, 48, static_cast<WORD>(0xF000 | (number * 37 & 0x0FFF))));
  for (int number = 7700; number <= 7734; ++number)
    PutIfFree(package, number, Square(32, 32, static_cast<WORD>(0xF000 | (number * 53 & 0x0FFF))));
  // The number game's digits 1-8 (the zoomed digits 4327-4339 are the scene's and the map's).
  for (int number = 3900; number <= 3910; ++number)
    PutIfFree(package, number, Labelled(16, 16, 0xF4A6, std::u32string(1, U'0' + (number - 3900) % 10)));
}

}  // namespace

bool WriteFeatureArt(const std::filesystem::path& root) { return AddToInterfacePackage(root, &AddFeatureArt); }

}  // namespace datakit
