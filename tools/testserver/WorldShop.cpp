// shop.world: the players' shops of the shop street. The menu link "@shops" (an NPC's menu
// carries it) opens the list of the first shop's category; a page of a category lists its
// open shops; a shop viewed shows its goods with what is left of each and its price; a
// purchase is paid in gold, lands in the bag and lessens what the shop has left, all or
// nothing (not enough left or a changed price, not enough gold, or no room refuses it).
//   shop id=N owner=TEXT name=TEXT category=0|1 date=TEXT [about=TEXT]    a shop, open
//   sell item=N count=N price=N      a good of the shop above: how many it has, the price of one
#include <cstring>
#include <map>

#include "WorldFamilies.h"
#include "WorldMessages.h"
#include "WorldSales.h"
#include "trade/ShopMgr.h"

namespace testserver {

namespace {

constexpr char kOpenShops[] = "@shops";
constexpr WORD kAskShopList = 1204;
constexpr WORD kShopList = 1461;
constexpr WORD kAskShop = 1460;
constexpr WORD kShopData = 693;
constexpr WORD kGoodOperation = 948;
constexpr int kShopBrowse = 1;       // the visitor's view of a shop, and the list of open shops
constexpr int kForSaleList = 2;  // the list of shops for sale
constexpr int kShopBuy = 2;
constexpr std::size_t kBuyBody = 10;  // {i32 good, i32 shop, u16 count}
constexpr DWORD kShopGoodIds = 800001;
constexpr std::size_t kMaxShopGoods = 30;

struct ShopGood {
  DWORD id = 0;
  long item = 0;
  int left = 0;
  long price = 0;
};

struct Shop {
  DWORD id = 0;
  std::string owner;
  std::string name;
  int category = 0;
  std::string date;
  std::string about;
  std::vector<ShopGood> goods;
};

class CShopFamily : public IWorldFamily {
 public:
  explicit CShopFamily(WorldState& state) : player_(state.player), goods_(state.goods) {}

  const char* File() const override { return "shop.world"; }

  void Load(const std::vector<WorldRecord>& records, CWorldCatalog& catalog) override {
    DWORD nextGood = kShopGoodIds;
    for (const WorldRecord& record : records) {
      if (record.kind == "shop") {
        LoadShop(record);
      } else if (record.kind == "sell") {
        record.Allow({"item", "count", "price"});
        if (shops_.empty()) record.Fail("no shop above this line");
        Shop& shop = shops_.at(lastShop_);
        if (shop.goods.size() == kMaxShopGoods) record.Fail("more than 30 goods in one shop");
        const long item = record.Number("item", 1, 0xFFFF);
        catalog.Refer("item", item, record);
        shop.goods.push_back(ShopGood{nextGood++, item, static_cast<int>(record.Number("count", 1, 0xFFFF)),
                                      record.Number("price", 0, 0x7FFFFFFF)});
      } else {
        record.Fail("unknown line \"" + record.kind + "\"");
      }
    }
  }

  bool Handle(const WorldMessage& message, IWorldOutput& out) override {
    const MsgHeader& h = message.header;
    switch (h.id) {
      case kMenuClick:
        if (message.body != kOpenShops || shops_.empty()) return false;
        SendList(shops_.begin()->second.category, kShopBrowse, out);
        return true;
      case kAskShopList:
        if (h.at6 != 0) return false;  // a market page
        SendList(h.at8 & 0xFF, h.at8 >> 8, out);
        return true;
      case kAskShop: {
        const auto shop = shops_.find(h.at6 | (static_cast<DWORD>(h.at8) << 16));
        if (shop == shops_.end() || h.at10 >> 8 != kShopBrowse) return false;
        SendShop(shop->second, out);
        return true;
      }
      case kGoodOperation:
        if (h.at6 >> 8 != kShopBuy) return false;
        Buy(message, out);
        return true;
      default:
        return false;
    }
  }

 private:
  void LoadShop(const WorldRecord& record) {
    record.Allow({"id", "owner", "name", "category", "date", "about"});
    Shop shop;
    shop.id = static_cast<DWORD>(record.Number("id", 1, 0x7FFFFFFF));
    shop.owner = BoundedText(record, "owner", sizeof(ShopListEntry::owner));
    shop.name = BoundedText(record, "name", sizeof(ShopListEntry::name));
    shop.category = static_cast<int>(record.Number("category", 0, 1));
    shop.date = BoundedText(record, "date", sizeof(ShopListEntry::date));
    shop.about = record.TextOr("about", "");
    if (shop.about.size() >= sizeof(ShopListEntry::description)) record.Fail("about= takes at most 99 bytes");
    lastShop_ = shop.id;
    if (!shops_.emplace(shop.id, shop).second) record.Fail("shop " + std::to_string(shop.id) + " is there twice");
  }

  static std::string BoundedText(const WorldRecord& record, const std::string& key, std::size_t size) {
    const std::string& text = record.Text(key);
    if (text.empty() || text.size() >= size) record.Fail(key + "= takes 1-" + std::to_string(size - 1) + " bytes");
    return text;
  }

  // One page holds every shop of the category: the street is short.
  void SendList(int category, int kind, IWorldOutput& out) const {
    std::string body;
    for (const auto& [id, shop] : shops_) {
      if (shop.category != category || kind == kForSaleList) continue;
      ShopListEntry entry{};
      entry.shopId = id;
      CopyText(entry.owner, shop.owner);
      CopyText(entry.name, shop.name);
      entry.state = kShopOpen;
      CopyText(entry.date, shop.date);
      CopyText(entry.description, shop.about);
      body += RecordBytes(entry);
    }
    MsgHeader header{};
    header.id = kShopList;
    header.at6 = 1;  // pages
    header.at8 = static_cast<WORD>(category | (kind << 8));
    header.at10 = 1;  // this page
    out.Send(header, body);
  }

  void SendShop(const Shop& shop, IWorldOutput& out) const {
    SimpleData data{};
    data.shopId = shop.id;
    CopyText(data.owner, shop.owner);
    CopyText(data.name, shop.name);
    data.category = static_cast<WORD>(shop.category);
    CopyText(data.date, shop.date);
    std::string body = RecordBytes(data);
    char slot = 0;
    for (const ShopGood& good : shop.goods) {
      if (good.left == 0) continue;
      GoodWire wire = goods_.Wire(HeldGood{good.id, good.item, good.left, 0, 0});
      wire.price = static_cast<DWORD>(good.price);
      body += slot++;
      body += RecordBytes(wire);
    }
    MsgHeader header{};
    header.id = kShopData;
    header.at6 = kShopBrowse;
    out.Send(header, body);
  }

  void Buy(const WorldMessage& message, IWorldOutput& out) {
    const MsgHeader& h = message.header;
    if (message.body.size() < kBuyBody) return RefusePurchase(PurchaseRefusal::kSoldOut, out);
    DWORD goodId = 0;
    DWORD shopId = 0;
    WORD count = 0;
    std::memcpy(&goodId, message.body.data(), 4);
    std::memcpy(&shopId, message.body.data() + 4, 4);
    std::memcpy(&count, message.body.data() + 8, 2);
    const long price = static_cast<long>(h.at8) | (static_cast<long>(h.at10) << 16);
    const auto shop = shops_.find(shopId);
    ShopGood* good = shop == shops_.end() ? nullptr : Find(shop->second, goodId);
    if (good == nullptr || count < 1 || count > good->left || price != good->price) {
      return RefusePurchase(PurchaseRefusal::kSoldOut, out);
    }
    const long total = good->price * count;
    if (total > player_.gold) return RefusePurchase(PurchaseRefusal::kNoGold, out);
    if (goods_.FreeSlots(CWorldGoods::kBagPack) < goods_.SlotsFor(good->item, count)) {
      return RefusePurchase(PurchaseRefusal::kNoRoom, out);
    }
    player_.gold -= total;
    good->left -= count;
    SendGoldLeft(player_.gold, out);
    GiveIntoBag(goods_, good->item, count, out);
    SendShop(shop->second, out);
  }

  static ShopGood* Find(Shop& shop, DWORD id) {
    for (ShopGood& good : shop.goods) {
      if (good.id == id) return &good;
    }
    return nullptr;
  }

  WorldPlayer& player_;
  CWorldGoods& goods_;
  std::map<DWORD, Shop> shops_;
  DWORD lastShop_ = 0;
};

}  // namespace

std::unique_ptr<IWorldFamily> MakeShopFamily(WorldState& state) { return std::make_unique<CShopFamily>(state); }

}  // namespace testserver
