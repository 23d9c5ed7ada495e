#include "FeatureArt.h"

#include <string>

#include "HudArt.h"
#include "KitDraw.h"
#include "ui/WindowS.h"

namespace datakit {

namespace {

constexpr WORD kFace = 0xF46A;

struct FeatureSkin {
  int skin;
  int width;
  int height;
};
// Window skins and the sizes their controls need.
constexpr FeatureSkin kSkins[] = {
    {125, 192, 176},  // degrade ticket
    {181, 336, 400},  // safe box
    {182, 400, 304},  // safe box menu
    {183, 280, 176},  // binding form
    {238, 240, 448},  // number game
    {239, 232, 432},  // pig window
    {240, 120, 56},   // pig monitor
    {241, 264, 192},  // feeding
    {249, 240, 448},  // left or right
    {253, 240, 208},  // bless oil
    {260, 344, 240},  // crystal upgrade
    {261, 320, 176},  // crystal recombination
    {262, 264, 160},  // repair
    {263, 184, 336},  // coat dye
    {269, 400, 224},  // top-attribute ball
    {273, 272, 224},  // decoration
};
// Buttons and pictures other windows' art already draws (the chat switch, the close cross, the
// revive captions, the map dot, the scene's bars and the map digits) are left to them.
// Types from 700 on share their texture numbers with the frame styles' skins and are not drawn.
constexpr int kButtons[] = {538, 539, 540};

constexpr int kTakenPictures[] = {7329, 7330, 7336, 7398, 7711};

bool Taken(int number) {
  for (const int taken : kTakenPictures)
    if (taken == number) return true;
  return false;
}

}  // namespace

void AddFeatureArt(CSglWriter& package) {
  for (const FeatureSkin& s : kSkins) {
    const int number = CCtrlWindowS::SkinTextureNumber(s.skin);
    PutPicture(package, number, Dialog(s.width, s.height, U""));
    PutPicture(package, number + 1, Dialog(s.width, 24, U""));
  }
  for (const int type : kButtons) PutCaptionButton(package, type, 48, 24, kFace, U"");
  // Count-down, background, coin, face and arrow pictures: squares in steps of colour.
  for (int number = 7324; number <= 7394; ++number)
    if (!Taken(number)) PutPicture(package, number, Square(48, 48, static_cast<WORD>(0xF000 | (number * 37 & 0x0FFF))));
  for (int number = 7700; number <= 7734; ++number)
    if (!Taken(number)) PutPicture(package, number, Square(32, 32, static_cast<WORD>(0xF000 | (number * 53 & 0x0FFF))));
  // The number game's digits 1-8 (the zoomed digits 4327-4339 are the scene's and the map's).
  for (int number = 3900; number <= 3910; ++number)
    PutPicture(package, number, Labelled(16, 16, 0xF4A6, std::u32string(1, U'0' + (number - 3900) % 10)));
}

}  // namespace datakit
