#include "ArenaArt.h"

#include "HudArt.h"
#include "Skins.h"

namespace datakit {

namespace {

constexpr WORD kFace = 0xF6A4;
constexpr WORD kSelected = 0xF48C;

constexpr KitButton kButtons[] = {
    {arenaart::kChallengeButton, 56, 32, U"挑战"}, {474, 56, 32, U"默认"}, {475, 56, 32, U"关闭"},
    {477, 56, 16, U"名字"},                         {476, 48, 16, U"等级"}, {479, 48, 16, U"职业"},
    {478, 40, 16, U"难度"},
};

}  // namespace

void AddArenaArt(CSglWriter& package) {
  using namespace arenaart;
  PutSkin(package, kListSkin, Dialog(kListWidth, kListHeight, U"竞技场"));
  PutSkin(package, kBannerSkin, Dialog(kBannerWidth, kBannerHeight, U""));
  PutCaptionButtons(package, kButtons, kFace);
  PutPicture(package, 3190, Square(299, 42, kSelected));   // the selected row's back
  PutPicture(package, 3192, Labelled(64, 64, 0xFA44, U"VS"));  // the banner's middle
}

bool WriteArenaArt(const std::filesystem::path& root) { return AddToInterfacePackage(root, &AddArenaArt); }

}  // namespace datakit
