#include "EditWells.h"

#include <algorithm>
#include <span>

#include "HudArt.h"
#include "KitDraw.h"
#include "hud/NpcListWnd.h"
#include "hud/PointingTransportWnd.h"
#include "housing/FireplaceTransportWnd.h"
#include "housing/MagicWishWnds.h"
#include "items/PetMiscWndQ.h"
#include "items/PetServiceWnds.h"
#include "social/GuildFunWnds.h"
#include "trade/ItemSearchWnd.h"
#include "trade/MallTradeDialogs.h"
#include "trade/MarketWnds.h"
#include "trade/ShoppingMallWnd.h"
#include "trade/TradeWndQ.h"

namespace datakit {

namespace {

// A dark well under white, green or gold texts; a light one under black texts.
enum class Tone { Dark, Light };

struct SkinWells {
  int skin;
  std::span<const KitBox> edits;  // each edit's place and size on the skin
  Tone tone = Tone::Dark;
};

constexpr WORD kDarkWell = 0xF001;
constexpr WORD kDarkRim = 0xF79B;
constexpr WORD kLightWell = 0xFEEE;
constexpr WORD kLightRim = 0xF334;

// The wardrobe's outfit name: 12 bytes at most, 72 pixels; the well ends left of the reset
// button that stands in the edit's span at x 141.
constexpr KitBox kWardrobe[] = {{24, 328, 112, 12}};
constexpr KitBox kFireplaceJump[] = {{71, 40, 131, 14}, {281, 40, 26, 14}};
constexpr KitBox kFireplaceTransport[] = {{338, 43, 173, 14}};
constexpr KitBox kPowerUpgrade[] = {{150, 77, 104, 16}};
constexpr KitBox kFurnitureChange[] = {{150, 74, 16, 14}, {220, 74, 16, 14}};
constexpr KitBox kGardenExchange[] = {{185, 161, 30, 14}};
constexpr KitBox kGuildName[] = {{127, 30, 166, 14}};
constexpr KitBox kMagicCoreCount[] = {{182, 10, 120, 23}};
constexpr KitBox kDatingInfo[] = {{191, 65, 88, 16},  {328, 65, 88, 16}, {191, 131, 52, 16},
                                  {271, 131, 121, 16}, {191, 177, 201, 16}, {219, 223, 87, 16}};
constexpr KitBox kItemSearch[] = {{174, 42, 170, 14}};
constexpr KitBox kMagicWishSettings[] = {{128, 90, 120, 14}, {128, 120, 120, 14}};
constexpr KitBox kMagicWish[] = {{201, 124, 123, 14}};
constexpr KitBox kMarketPop[] = {{111, 43, 79, 14}};
constexpr KitBox kNpcFinder[] = {{158, 358, 125, 20}};
// The pet stall's list skin: its name edit, and beside each of its four rows of goods a price
// field of 7 digits, 42 pixels that end left of the list's scroll bar (the own stall's view
// writes its prices there too).
constexpr KitBox kPetStall[] = {{30, 67, 105, 14}, {76, 155, 42, 12}, {76, 204, 42, 12}, {76, 253, 42, 12},
                                {76, 302, 42, 12}};
constexpr KitBox kPetParcel[] = {{28, 65, 104, 14}};
constexpr KitBox kPetRename[] = {{28, 105, 242, 16}};
constexpr KitBox kPig[] = {{85, 91, 105, 14}};
constexpr KitBox kTeleporter[] = {{320, 40, 173, 14}};
constexpr KitBox kSafeBox[] = {{93, 75, 166, 14}, {93, 97, 166, 14}, {93, 119, 166, 14}};
constexpr KitBox kSendItem[] = {{160, 121, 118, 14}, {160, 173, 118, 14}, {160, 225, 118, 14}};
constexpr KitBox kShopBill[] = {{99, 77, 86, 14}};
constexpr KitBox kShopCreate[] = {{25, 70, 110, 16}, {192, 72, 87, 14}};
constexpr KitBox kShopList[] = {{126, 54, 85, 14}};
constexpr KitBox kShopSale[] = {{149, 362, 102, 14}};
constexpr KitBox kMallGift[] = {{94, 160, 100, 14}, {94, 192, 100, 44}};
constexpr KitBox kMallBuy[] = {{102, 99, 89, 14}};
constexpr KitBox kClassicMall[] = {{46, 237, 124, 12}};
constexpr KitBox kTrade[] = {{59, 65, 80, 12}};
constexpr KitBox kTypeInNames[] = {{30, 70, 145, 12},  {30, 95, 145, 12},  {30, 120, 145, 12}, {30, 145, 145, 12},
                                   {30, 170, 145, 12}, {30, 195, 145, 12}, {30, 220, 145, 12}, {30, 245, 145, 12},
                                   {30, 270, 145, 12}, {30, 295, 145, 12}};
// The voucher sale: four offers of a price and a count each, then the password.
constexpr KitBox kVoucherSale[] = {{85, 115, 66, 14},  {167, 115, 66, 14}, {249, 115, 66, 14}, {331, 115, 66, 14},
                                   {85, 145, 66, 14},  {167, 145, 66, 14}, {249, 145, 66, 14}, {331, 145, 66, 14},
                                   {82, 177, 118, 14}};

const SkinWells kSkinWells[] = {
    {194, kWardrobe},
    {224, kFireplaceJump},
    {CFireplaceTransportWnd::kSkin, kFireplaceTransport},
    {247, kPowerUpgrade},
    {248, kFurnitureChange},
    {289, kGardenExchange},
    {57, kGuildName},
    {CGuildSetMCNum::kSkin, kMagicCoreCount},
    {135, kDatingInfo},
    {CItemSearchWnd::kSkin, kItemSearch},
    {CMagicWishCfgWnd::kSkin, kMagicWishSettings},
    {220, kMagicWish},
    {CMarketPopWnd::kSkin, kMarketPop},
    {CNpcListWnd::kSkin, kNpcFinder},
    {CPetMiscWndQ::kListSkin, kPetStall},
    {CPetParcelWndQ::kSkin, kPetParcel},
    {35, kPetRename},
    {239, kPig},
    {CPointingTransportWnd::kSkin, kTeleporter},
    {183, kSafeBox},
    {126, kSendItem},
    {120, kShopBill},
    {115, kShopCreate},
    {116, kShopList},
    {121, kShopSale},
    {CShoppingGiftWnd::kSkin, kMallGift},
    {CShoppingMallTradeWnd::kSkin, kMallBuy, Tone::Light},
    {CShoppingMallWnd::kSkin, kClassicMall},
    {CTradeWndQ::kSkin, kTrade},
    {198, kTypeInNames},
    {109, kVoucherSale},
};

}  // namespace

void PutEditWells(int skin, KitImage& open) {
  const auto* found = std::ranges::find(kSkinWells, skin, &SkinWells::skin);
  if (found == std::end(kSkinWells)) return;
  const WORD ground = found->tone == Tone::Dark ? kDarkWell : kLightWell;
  const WORD rim = found->tone == Tone::Dark ? kDarkRim : kLightRim;
  for (const KitBox& edit : found->edits) {
    Fill(open, edit.x - 1, edit.y - 1, edit.width + 2, edit.height + 2, ground);
    Outline(open, edit.x - 2, edit.y - 2, edit.width + 4, edit.height + 4, rim);
  }
}

}  // namespace datakit
