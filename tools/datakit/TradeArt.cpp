#include "TradeArt.h"

#include <string>

#include "HudArt.h"
#include "trade/MarketWnds.h"

namespace datakit {

namespace {

constexpr WORD kTradeButtonFace = 0xF6A4;

// The wells behind the material market's two search edits and its page edit.
constexpr KitBox kMarketWells[] = {{104, 47, 103, 14}, {104, 71, 103, 14}, {100, 425, 32, 12}};

constexpr KitWindowSkin kTradeSkins[] = {
    {48, 352, 288, U"交易", {}},        // face-to-face trade
    {108, 432, 400, U"元宝交易", {}},   // voucher offers
    {109, 400, 208, U"元宝出售", {}},   // voucher sale
    {161, 400, 288, U"元宝出售", {}},   // voucher sale, large
    {115, 304, 304, U"开设商店", {}},   // shop creation
    {116, 280, 464, U"商店列表", {}},   // shop list
    {117, 336, 480, U"", {}},           // own shop (the window writes its name)
    {118, 320, 368, U"出售", {}},       // shop sale
    {120, 320, 320, U"账单", {}},       // shop bill
    {121, 320, 432, U"上柜确认", {}},   // sale confirmation
    {122, 320, 368, U"商品", {}},       // shop goods view
    {CMarketWnd::kSkin, 312, 452, U"", kMarketWells},  // material market (the window writes its kind)
    {CMarketPopWnd::kSkin, 212, 148, U"", {}},  // market purchase
    {232, 256, 304, U"奖券兑换", {}},   // prize tickets
    {308, 512, 384, U"物品搜索", {}},   // item search
};

// Buttons of these windows that no other art draws. The trade's lock button is checked while
// the own side is unlocked: its checked picture (114) offers to lock, the plain one to unlock.
// The trade button's checked look (197) shows once the own side confirmed.
constexpr KitButton kTradeButtons[] = {
    {113, 64, 24, U"解锁"}, {114, 64, 24, U"锁定"}, {196, 48, 24, U"交易"}, {197, 48, 24, U"已确认"},
    {389, 16, 16, U""},
    {390, 40, 20, U"编辑"}, {391, 40, 20, U"保存"}, {392, 48, 20, U"投资"},
    {393, 48, 20, U"取款"}, {394, 48, 20, U"改名"}, {395, 64, 20, U"分类"}, {396, 64, 20, U"分类"},
    {398, 64, 20, U"记录"}, {399, 48, 20, U"上柜"}, {401, 80, 24, U"开张"}, {402, 80, 24, U"打烊"},
    {403, 72, 24, U"刷新"}, {384, 64, 24, U"购买"}, {883, 56, 20, U"搜索"}, {368, 64, 24, U"购买"},
};

// The own side's and the partner's lock marks and the confirmed mark.
constexpr int kLockMarks = 3160;

}  // namespace

void AddTradeArt(CSglWriter& package) {
  PutWindowSkins(package, kTradeSkins);
  for (const KitButton& button : kTradeButtons)
    PutCaptionButton(package, button.type, button.width, button.height, kTradeButtonFace, button.caption);
  const char32_t* marks[] = {U"锁", U"锁", U"成"};
  for (int i = 0; i < 3; ++i)
    PutPicture(package, kLockMarks + i, Labelled(24, 24, 0xF4C4, marks[i], 12));
}

}  // namespace datakit
