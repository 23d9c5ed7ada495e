#include "MallArt.h"

#include <iterator>
#include <string>

#include "HudArt.h"
#include "KitDraw.h"
#include "trade/MallTradeDialogs.h"
#include "trade/ShoppingMallNewWnd.h"

namespace datakit {

namespace {

struct MallSkin {
  int skin;
  int width;
  int height;
};
constexpr MallSkin kMallSkins[] = {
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

// The nine categories of the sample mall, in tab order: both mall windows caption their tabs so.
constexpr const char32_t* kCategories[] = {U"综合", U"时装", U"药品", U"装备", U"宠物",
                                           U"会员", U"活动", U"礼包", U"其他"};
constexpr int kClassicCategoryTab = 508;
static_assert(std::size(kCategories) == CShoppingMallNewWnd::kCategoryTabs);

// Shelf and basket buttons no other art draws: a classic shelf slot's buy, gift and try-on (the
// clothes shop's shelves share buy and try-on), the newer shelves' buy and gift, and the newer
// mall's purchase dialogs' buy, cancel and second gift.
using Purchase = CShoppingMallTradeWnd;
constexpr KitButton kMallButtons[] = {{565, 48, 20, U"购买"},
                                  {586, 48, 20, U"赠送"},
                                  {284, 48, 20, U"试穿"},
                                  {524, 16, 16},
                                  {CMallNewShelf::kBuyType, 36, 20, U"购买"},
                                  {CMallNewShelf::kGiftType, 36, 20, U"赠送"},
                                  {Purchase::kBuyType, 48, 20, U"购买"},
                                  {Purchase::kCancelType, 48, 20, U"取消"},
                                  {Purchase::kSecondGiftType, 60, 20, U"赠送二"}};

// The newer mall's own buttons, each sized to its place: the subcategory tabs (80 apart) and the
// page buttons (20 apart) are captioned by the window; the lists' arrows stand above and below
// their bars (54 high, the down arrow on the bar's last row, so the bar's well stops a row short).
using Mall = CShoppingMallNewWnd;
constexpr KitButton kNewMallButtons[] = {
    {Mall::kSubTabType, 76, 22},         {Mall::kPageType, 18, 18},           {Mall::kPrevType, 44, 22, U"上页"},
    {Mall::kNextType, 44, 22, U"下页"},  {Mall::kTurnLeftType, 20, 20, U"<"}, {Mall::kTurnRightType, 20, 20, U">"},
    {Mall::kResetType, 40, 20, U"还原"}, {Mall::kListUpType, 16, 15, U"上"},  {Mall::kListDownType, 16, 16, U"下"},
    {Mall::kListBarType, 16, 53},        {Mall::kPoseType, 32, 20, U"姿势"},  {Mall::kBackgroundType, 48, 20, U"背景"},
    {Mall::kCloseType, 60, 24, U"关闭"}, {Mall::kConfirmType, 80, 24, U"点券确认"},
    {Mall::kBlessType, 80, 24, U"祝福时间"}, {Mall::kHelpType, 60, 24, U"帮助"}, {Mall::kWebMallType, 80, 24, U"网页商城"},
    {CBlessTimeWnd::kCloseType, 16, 16, U"X"}, {CBlessTimeWnd::kOptionTypes[0], 120, 24, U"1小时"},
    {CBlessTimeWnd::kOptionTypes[1], 120, 24, U"2小时"}, {CBlessTimeWnd::kOptionTypes[2], 120, 24, U"5小时"}};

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

// The classic ranking's two medals, and the newer mall's pictures: its shelf area, the icon and
// clothes shelves' plates, the two standard-mode marks, the outfit panel and the five backdrops
// of the try-on figure (left of the player's name at x 167).
void AddMallPictures(CSglWriter& package) {
  PutPicture(package, 5480, Disc(16, 16, 8, 8, 7, 0xFEC4));
  PutPicture(package, 5481, Disc(16, 16, 8, 8, 7, 0xFDDD));
  KitImage shelves(380, 480, 0x0000);
  Outline(shelves, 0, 0, 380, 480, 0xF975);
  PutPicture(package, 8000, shelves);
  PutPicture(package, 8001, Square(177, 72, 0xF9B8));
  PutPicture(package, 8003, Square(91, 137, 0xFDDB));
  PutPicture(package, 8004, Labelled(16, 16, 0xF48C, U"男"));
  PutPicture(package, 8005, Labelled(16, 16, 0xFC68, U"女"));
  PutPicture(package, 8100, Labelled(100, 178, 0xF655, U""));
  // Dark enough for the white texts the try-on figure's panel writes over them.
  constexpr WORD kBackdrops[] = {0xF347, 0xF364, 0xF643, 0xF436, 0xF444};
  for (int n = 0; n < 5; ++n) PutPicture(package, 8150 + n, Square(150, 220, kBackdrops[n]));
}

}  // namespace

void AddMallArt(CSglWriter& package) {
  PutWindowSkins(package, kWebSkins);
  PutCaptionButtons(package, kWebButtons, kButtonFace);
  for (const MallSkin& s : kMallSkins) PutSkin(package, s.skin, Dialog(s.width, s.height, U""));
  PutCaptionButtons(package, kMallButtons, kButtonFace);
  PutCaptionButtons(package, kNewMallButtons, kButtonFace);
  for (int i = 0; i < Mall::kCategoryTabs; ++i) {
    PutCaptionButton(package, kClassicCategoryTab + i, 56, 24, kButtonFace, kCategories[i]);
    PutCaptionButton(package, Mall::kCategoryTabType + i, 56, 24, kButtonFace, kCategories[i]);
  }
  // The shelf backgrounds of categories 2-9 (category 1's is the wardrobe shelf's picture),
  // dark enough for the goods' yellow names and prices, the empty category's pair, the
  // featured good's frame and the function shelf.
  for (int number = 4302; number <= 4309; ++number)
    PutPicture(package, number, Square(174, 94, static_cast<WORD>(0xF000 | (number * 41 & 0x0777))));
  PutPicture(package, 4300, Square(356, 470, 0xF888));
  PutPicture(package, 4325, Square(120, 40, 0xF8A8));
  PutPicture(package, 4314, Square(122, 83, 0xF6A8));
  PutPicture(package, 8002, Square(357, 56, 0xF9B8));
  AddMallPictures(package);
}

}  // namespace datakit
