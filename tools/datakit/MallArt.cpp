#include "MallArt.h"

#include <string>

#include "HudArt.h"
#include "KitDraw.h"

namespace datakit {

namespace {

constexpr WORD kFace = 0xF46A;

struct MallSkin {
  int skin;
  int width;
  int height;
};
constexpr MallSkin kSkins[] = {
    {440, 800, 600},  // classic mall
    {441, 400, 580},  // gift receiver
    {442, 64, 420},   // hot-item popups
    {443, 260, 180},  // quick-buy confirmation
    {444, 800, 600},  // newer mall
    {445, 280, 224},  // blessing time
    {446, 260, 170},  // cut price
    {451, 260, 170},  // purchase, buy
    {452, 290, 200},  // purchase, gift
};

// Shelf, basket, tab and page buttons no other art draws: the classic mall's nine category tabs,
// a shelf slot's buy, gift and try-on (the clothes shop's shelves share buy and try-on).
constexpr KitButton kButtons[] = {
    {508, 56, 24, U"综合"}, {509, 56, 24, U"时装"}, {510, 56, 24, U"药品"}, {511, 56, 24, U"装备"},
    {512, 56, 24, U"宠物"}, {513, 56, 24, U"会员"}, {514, 56, 24, U"活动"}, {515, 56, 24, U"礼包"},
    {516, 56, 24, U"其他"}, {565, 48, 20, U"购买"}, {586, 48, 20, U"赠送"}, {284, 48, 20, U"试穿"},
    {524, 16, 16},          {912, 36, 20, U"购买"},  {913, 36, 20, U"赠送"}};

// The web windows: the charge window with its charge and side pages and the wells under the
// two amounts it writes, its coupon-mall and second buttons; the web mall's holder.
constexpr KitBox kChargeWells[] = {{283, 19, 492, 525}, {25, 25, 226, 556}, {307, 570, 100, 16}, {467, 570, 100, 16}};
constexpr KitBox kWebMallWells[] = {{27, 46, 743, 513}};
constexpr KitWindowSkin kWebSkins[] = {
    {190, 800, 600, U"", kChargeWells},
    {191, 800, 600, U"", kWebMallWells},
};
// 526 is also the classic mall's help button.
constexpr KitButton kWebButtons[] = {{526, 60, 24, U"帮助"}, {546, 60, 24, U"商城"}};

}  // namespace

void AddMallArt(CSglWriter& package) {
  PutWindowSkins(package, kWebSkins);
  PutCaptionButtons(package, kWebButtons, kFace);
  for (const MallSkin& s : kSkins) PutSkin(package, s.skin, Dialog(s.width, s.height, U""));
  PutCaptionButtons(package, kButtons, kFace);
  // The shelf backgrounds of categories 2-9 (category 1's is the wardrobe shelf's picture),
  // the empty category's pair, the featured good's frame and the function shelf.
  for (int number = 4302; number <= 4309; ++number)
    PutPicture(package, number, Square(174, 94, static_cast<WORD>(0xF000 | (number * 41 & 0x0FFF))));
  PutPicture(package, 4300, Square(356, 470, 0xF888));
  PutPicture(package, 4325, Square(120, 40, 0xF8A8));
  PutPicture(package, 4314, Square(122, 83, 0xF6A8));
  PutPicture(package, 8002, Square(357, 56, 0xF9B8));
}

}  // namespace datakit
