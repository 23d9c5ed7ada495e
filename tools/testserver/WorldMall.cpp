// mall.world: the item mall. Opening it sends its kinds of goods by category; a kind asked for
// sends its shelf; a purchase is paid in gold and its goods land in the bag, all or nothing
// (not enough gold, or no room in the bag, refuses it); a count beyond a slot's stack takes
// several slots. A gift is paid and leaves the bag as it is: the goods go to the player it
// names. A good no shelf holds is refused as sold. Opening the mall also sends its featured
// goods with the kinds (a featured good names its kind, whose shelf a click on it opens), the
// shelf of the first kind of category 1 (where the mall opens) and its ranking, when the file
// has one. The goods sold one at a time by their template index (the
// hot-sale pop-ups, the quick purchases of other windows) are paid in gold at the item's price
// like a shelf's; the two hot lists are sent when the world takes the connection.
//   mall npc=N                              the id the mall's shelves and purchases carry
//   kind category=N id=N name=TEXT          a kind of goods under a category tab (1-9)
//   good kind=N item=N                      a good on a kind's shelf, at the item's price
//   featured kind=N item=N                  a featured good (5 at most) of a kind above
//   rank name=TEXT level=N                  the ranking's next row (15 at most)
//   single template=N item=N                the item bought by that template index
//   hot list=0|1 template=N                 a single good on hot list 0 (beside the bag) or 1
//                                           (beside another player)
#include <algorithm>
#include <array>
#include <cstring>
#include <map>

#include "WorldFamilies.h"
#include "WorldMessages.h"
#include "WorldSales.h"
#include "trade/TradeHelper.h"

namespace testserver {

namespace {

constexpr char kOpenMall[] = "@dianquan";
constexpr WORD kMallTypes = 653;
constexpr WORD kAskShelf = 1015;
constexpr WORD kMenuKindGoods = 2;
constexpr WORD kMenuRanking = 128;
constexpr std::size_t kRankRows = 15;
constexpr int kCategories = 9;
constexpr int kOpeningCategory = 1;
constexpr std::size_t kFeaturedGoods = 5;
constexpr WORD kMallShelves = 3;
constexpr std::size_t kBuyEntry = 12;  // {u32 good, u16 count, u16 looks, u32 1}
constexpr WORD kHotList = 654;
constexpr WORD kBuySingle = 848;
constexpr int kHotLists = 2;
constexpr BYTE kPaidInGold = 0;

#pragma pack(push, 1)
struct HotRecord {
  WORD index;
  BYTE moneyType;
  DWORD price;
  DWORD voucherKind;
};
#pragma pack(pop)
static_assert(sizeof(HotRecord) == 11, "a hot-list record is 11 bytes");


// A featured good names the category and kind whose shelf holds it (no badge).
struct Featured {
  long item = 0;
  DWORD key = 0;
};

struct Kind {
  int category = 0;
  WORD id = 0;
  std::string name;
  std::vector<long> items;
};

class CMallFamily : public IWorldFamily {
 public:
  explicit CMallFamily(WorldState& state) : state_(state) {}

  const char* File() const override { return "mall.world"; }

  void Load(const std::vector<WorldRecord>& records, CWorldCatalog& catalog) override {
    for (const WorldRecord& record : records) {
      if (record.kind == "mall") {
        record.Allow({"npc"});
        npc_ = static_cast<std::int32_t>(record.Number("npc", 1, 0x7FFFFFFF));
      } else if (record.kind == "kind") {
        record.Allow({"category", "id", "name"});
        Kind kind;
        kind.category = static_cast<int>(record.Number("category", 1, kCategories));
        kind.id = static_cast<WORD>(record.Number("id", 1, 255));
        kind.name = record.Text("name");
        if (kind.name.size() >= sizeof(MallTypeEntry::name)) record.Fail("name= takes at most 13 bytes");
        if (!kinds_.emplace(kind.id, kind).second) record.Fail("kind " + std::to_string(kind.id) + " is there twice");
      } else if (record.kind == "rank") {
        record.Allow({"name", "level"});
        MallRankRow row{};
        row.marker = 1;
        const std::string name = record.Text("name");
        if (name.size() >= sizeof row.name) record.Fail("name= takes at most 15 bytes");
        if (ranking_.size() == kRankRows) record.Fail("the ranking holds 15 rows");
        std::memcpy(row.name, name.data(), name.size());
        row.level = static_cast<WORD>(record.Number("level", 1, 65535));
        ranking_.push_back(row);
      } else if (record.kind == "single") {
        record.Allow({"template", "item"});
        const auto index = static_cast<WORD>(record.Number("template", 1, 0xFFFF));
        const long item = record.Number("item", 1, 0xFFFF);
        catalog.Refer("item", item, record);
        if (!singles_.emplace(index, item).second) record.Fail("template " + record.Text("template") + " is sold twice");
      } else if (record.kind == "hot") {
        record.Allow({"list", "template"});
        const auto list = static_cast<std::size_t>(record.Number("list", 0, kHotLists - 1));
        const auto index = static_cast<WORD>(record.Number("template", 1, 0xFFFF));
        if (!singles_.contains(index)) record.Fail("no single line above sells template " + record.Text("template"));
        hotLists_[list].push_back(index);
      } else if (record.kind == "good") {
        record.Allow({"kind", "item"});
        const auto kind = kinds_.find(static_cast<WORD>(record.Number("kind", 1, 255)));
        if (kind == kinds_.end()) record.Fail("no kind " + record.Text("kind") + " above this line");
        const long item = record.Number("item", 1, 0xFFFF);
        catalog.Refer("item", item, record);
        kind->second.items.push_back(item);
      } else if (record.kind == "featured") {
        record.Allow({"kind", "item"});
        const auto kind = kinds_.find(static_cast<WORD>(record.Number("kind", 1, 255)));
        if (kind == kinds_.end()) record.Fail("no kind " + record.Text("kind") + " above this line");
        const long item = record.Number("item", 1, 0xFFFF);
        if (std::find(kind->second.items.begin(), kind->second.items.end(), item) == kind->second.items.end())
          record.Fail("kind " + record.Text("kind") + " has no good " + record.Text("item") + " on its shelf");
        if (featured_.size() == kFeaturedGoods) record.Fail("the mall features 5 goods");
        featured_.push_back(Featured{item, static_cast<DWORD>(kind->second.category) | static_cast<DWORD>(kind->first) << 8});
      } else {
        record.Fail("unknown line \"" + record.kind + "\"");
      }
    }
  }

  void Start(IWorldOutput& out) override {
    for (int list = 0; list < kHotLists; ++list) {
      std::string body;
      for (const WORD index : hotLists_[static_cast<std::size_t>(list)]) {
        const HotRecord record{index, kPaidInGold, static_cast<DWORD>(state_.goods.Template(singles_.at(index))->price), 0};
        body += RecordBytes(record);
      }
      MsgHeader header{};
      header.id = kHotList;
      header.at6 = static_cast<WORD>(list);
      out.Send(header, body);
    }
  }

  bool Handle(const WorldMessage& message, IWorldOutput& out) override {
    switch (message.header.id) {
      case kBuySingle:
        return BuySingle(message.header, out);
      case kMenuClick:
        if (message.body != kOpenMall) return false;
        SendKinds(out);
        SendOpeningShelf(out);
        if (!ranking_.empty()) SendRanking(out);
        return true;
      case kAskShelf:
        SendShelf(message.header.at8 >> 8, out);
        return true;
      case kBuy:
        if (message.header.value != npc_) return false;
        Buy(message, out);
        return true;
      default:
        return false;
    }
  }

 private:
  void SendKinds(IWorldOutput& out) const {
    std::string body;
    for (int category = 1; category <= kCategories; ++category) {
      std::string entries;
      int count = 0;
      for (const auto& [id, kind] : kinds_) {
        if (kind.category != category) continue;
        MallTypeEntry entry{};
        entry.id = id;
        std::memcpy(entry.name, kind.name.data(), kind.name.size());
        entries.append(reinterpret_cast<const char*>(&entry), sizeof entry);
        ++count;
      }
      if (count == 0) continue;
      body += static_cast<char>(category);
      body += static_cast<char>(count);
      body += entries;
    }
    for (const Featured& good : featured_) {
      body += ShelfRecords(state_.goods, {good.item}, kShelfStock);
      body.append(reinterpret_cast<const char*>(&good.key), sizeof good.key);
    }
    MsgHeader header{};
    header.id = kMallTypes;
    header.at10 = static_cast<WORD>(featured_.size());
    out.Send(header, body);
  }

  // The client commits category 1's first kind as the mall opens and asks for no shelf: the
  // world sends that kind's goods with its answer, so the mall opens on them.
  void SendOpeningShelf(IWorldOutput& out) const {
    for (const auto& [id, kind] : kinds_) {
      if (kind.category != kOpeningCategory) continue;
      SendShelf(id, out);
      return;
    }
  }

  void SendRanking(IWorldOutput& out) const {
    MsgHeader header{};
    header.id = kBuyMenu;
    header.value = npc_;
    header.at6 = static_cast<WORD>(ranking_.size());
    header.at8 = kMenuRanking;
    out.Send(header, std::string(reinterpret_cast<const char*>(ranking_.data()), ranking_.size() * sizeof(MallRankRow)));
  }

  void SendShelf(int kindId, IWorldOutput& out) const {
    const auto kind = kinds_.find(static_cast<WORD>(kindId));
    const std::string body = kind == kinds_.end() ? std::string() : ShelfRecords(state_.goods, kind->second.items, kShelfStock);
    MsgHeader header{};
    header.id = kBuyMenu;
    header.value = npc_;
    header.at6 = static_cast<WORD>(body.size() / sizeof(GoodWire));
    header.at8 = kMenuKindGoods;
    header.at10 = kMallShelves;
    out.Send(header, body);
  }

  void Buy(const WorldMessage& message, IWorldOutput& out) {
    const bool gift = (message.header.at10 >> 8) != 0;
    const std::size_t entries = message.header.at6;
    std::vector<WantedGood> wanted;
    bool known = entries > 0 && entries * kBuyEntry <= message.body.size();
    for (std::size_t i = 0; known && i < entries; ++i) {
      DWORD item = 0;
      WORD count = 0;
      std::memcpy(&item, message.body.data() + i * kBuyEntry, 4);
      std::memcpy(&count, message.body.data() + i * kBuyEntry + 4, 2);
      known = OnAShelf(static_cast<long>(item)) && count >= 1 && count <= kShelfStock;
      wanted.push_back(WantedGood{static_cast<long>(item), count});
    }
    if (!known) return RefusePurchase(PurchaseRefusal::kSoldOut, out);
    SellToPlayer(state_, wanted, gift, out);
  }

  // One good by its template index (the count asked is always 1); a voucher paying part of it
  // is not the world's: only gold pays.
  bool BuySingle(const MsgHeader& header, IWorldOutput& out) {
    const auto single = singles_.find(header.at6);
    if (single == singles_.end()) return false;
    if (header.at8 != 0) return false;
    SellToPlayer(state_, {WantedGood{single->second, 1}}, false, out);
    return true;
  }

  bool OnAShelf(long item) const {
    for (const auto& [id, kind] : kinds_) {
      for (const long onShelf : kind.items) {
        if (onShelf == item) return true;
      }
    }
    return false;
  }

  WorldState& state_;
  std::int32_t npc_ = 0;
  std::map<WORD, Kind> kinds_;
  std::vector<MallRankRow> ranking_;
  std::vector<Featured> featured_;
  std::map<WORD, long> singles_;  // template index -> item
  std::array<std::vector<WORD>, kHotLists> hotLists_;
};

}  // namespace

std::unique_ptr<IWorldFamily> MakeMallFamily(WorldState& state) { return std::make_unique<CMallFamily>(state); }

}  // namespace testserver
