// market.world: the material market, where players put goods up for gold by kind (the market's
// kinds 1-8). The menu link "@market" (an NPC's menu carries it) opens the first page of the
// first kind offered; a page holds six goods and a page past the last comes back empty; a search
// lists the goods of the kind whose item name holds the text typed.
//   offer item=N count=N price=N kind=1-8 seller=TEXT    a good put up, and who put it up
#include <algorithm>

#include "WorldFamilies.h"
#include "WorldMessages.h"
#include "WorldGoods.h"
#include "trade/MarketMgr.h"

namespace testserver {

namespace {

constexpr char kOpenMarket[] = "@market";
constexpr WORD kAskPage = 1204;  // shared with the shop street, which asks with source 0
constexpr WORD kMarketList = 1090;
constexpr WORD kMarketBrowse = 1;       // the source of a page of a kind; 2 and 3 are the two searches
constexpr WORD kFirstSearch = 2;
constexpr WORD kLastSearch = 3;
constexpr std::size_t kPageGoods = 6;
constexpr DWORD kMarketGoodIds = 810001;

struct Offer {
  DWORD id = 0;
  long item = 0;
  int count = 0;
  long price = 0;
  int kind = 0;
  std::string seller;
};

class CMarketFamily : public IWorldFamily {
 public:
  explicit CMarketFamily(WorldState& state) : goods_(state.goods) {}

  const char* File() const override { return "market.world"; }

  void Load(const std::vector<WorldRecord>& records, CWorldCatalog& catalog) override {
    DWORD nextGood = kMarketGoodIds;
    for (const WorldRecord& record : records) {
      if (record.kind != "offer") record.Fail("unknown line \"" + record.kind + "\"");
      record.Allow({"item", "count", "price", "kind", "seller"});
      Offer offer;
      offer.id = nextGood++;
      offer.item = record.Number("item", 1, 0xFFFF);
      catalog.Refer("item", offer.item, record);
      offer.count = static_cast<int>(record.Number("count", 1, 0xFFFF));
      offer.price = record.Number("price", 1, 0x7FFFFFFF);
      offer.kind = static_cast<int>(record.Number("kind", 1, 8));
      offer.seller = record.Text("seller");
      if (offer.seller.size() >= CMarketMgr::kRowTextBytes) record.Fail("seller= takes at most 15 bytes");
      offers_.push_back(offer);
    }
  }

  bool Handle(const WorldMessage& message, IWorldOutput& out) override {
    const MsgHeader& h = message.header;
    if (h.id == kMenuClick && message.body == kOpenMarket && !offers_.empty()) {
      SendPage(kMarketBrowse, 1, offers_.front().kind, "", out);
      return true;
    }
    if (h.id != kAskPage || h.at6 == 0) return false;
    const bool search = h.at6 >= kFirstSearch && h.at6 <= kLastSearch;
    if (h.at6 != kMarketBrowse && !search) return false;
    SendPage(h.at6, std::max<int>(h.at8, 1), h.at10, search ? message.body : "", out);
    return true;
  }

 private:
  // Page `page` (from 1) of the kind's goods whose item name holds `text`.
  void SendPage(WORD source, int page, int kind, const std::string& text, IWorldOutput& out) const {
    std::string body;
    std::size_t skipped = 0;
    std::size_t listed = 0;
    const std::size_t first = static_cast<std::size_t>(page - 1) * kPageGoods;
    for (const Offer& offer : offers_) {
      if (offer.kind != kind) continue;
      GoodWire wire = goods_.Wire(HeldGood{offer.id, offer.item, offer.count, 0, 0});
      if (!text.empty() && std::string(wire.name).find(text) == std::string::npos) continue;
      if (skipped++ < first || listed == kPageGoods) continue;
      ++listed;
      wire.price = static_cast<DWORD>(offer.price);
      body += RecordBytes(wire);
      char seller[CMarketMgr::kRowTextBytes] = {};
      CopyText(seller, offer.seller);
      body.append(seller, sizeof seller);
    }
    MsgHeader header{};
    header.id = kMarketList;
    header.at6 = source;
    header.at8 = static_cast<WORD>(page);
    header.at10 = static_cast<WORD>(kind);
    out.Send(header, body);
  }

  const CWorldGoods& goods_;
  std::vector<Offer> offers_;
};

}  // namespace

std::unique_ptr<IWorldFamily> MakeMarketFamily(WorldState& state) { return std::make_unique<CMarketFamily>(state); }

}  // namespace testserver
