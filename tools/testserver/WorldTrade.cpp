// trade.world: face to face trade with the second player. Asked to trade, she accepts after a
// moment and puts her offer on the table; she locks when the player locks, unlocks when he
// unlocks and confirms when he confirms. Then the goods change bags and the gold changes hands:
// the player's offered goods leave his bag, hers land in it, and the answer tells the gold he
// holds now. While the trade runs the player's offer is only noted (the client keeps the
// offered goods out of his bag), so a trade he ends leaves both sides as they were; one whose
// goods would not fit in his bag fails as a whole.
//   partner id=N name=TEXT after=MS      who trades, and how long she takes to accept
//   offer item=N [count=N]               a good she offers (nine at most)
//   offer gold=N                         the gold she offers
#include <algorithm>
#include <cstring>
#include <optional>

#include "WorldFamilies.h"

namespace testserver {

namespace {

constexpr WORD kTradeInvite = 1025;
constexpr WORD kOfferGood = 1026;
constexpr WORD kTakeBackGood = 1027;
constexpr WORD kEndTrade = 1028;
constexpr WORD kOfferGold = 1029;
constexpr WORD kSetState = 1030;
constexpr WORD kTradeStarts = 673;
constexpr WORD kTradeRefused = 674;
constexpr WORD kGoodOffered = 675;
constexpr WORD kGoodNotOffered = 676;
constexpr WORD kGoodTakenBack = 677;
constexpr WORD kTradeFailed = 681;
constexpr WORD kPartnerGood = 682;
constexpr WORD kGoldOffered = 684;
constexpr WORD kPartnerGold = 686;
constexpr WORD kTradeDone = 687;
constexpr WORD kSideState = 912;
constexpr WORD kGoldKind = 0;
constexpr std::int32_t kOwnSide = 0;
constexpr std::int32_t kPartnerSide = 1;
constexpr WORD kUnlocked = 0;
constexpr WORD kLocked = 1;
constexpr WORD kConfirmed = 2;
constexpr std::size_t kOfferSlots = 9;
constexpr DWORD kPartnerGoodIds = 900001;  // the ids her goods carry on the table

struct PartnerGood {
  long item = 0;
  int count = 1;
};

class CTradeFamily : public IWorldFamily {
 public:
  explicit CTradeFamily(WorldState& state) : player_(state.player), goods_(state.goods) {}

  const char* File() const override { return "trade.world"; }

  void Load(const std::vector<WorldRecord>& records, CWorldCatalog& catalog) override {
    for (const WorldRecord& record : records) {
      if (record.kind == "partner") {
        record.Allow({"id", "name", "after"});
        partnerId_ = record.Number("id", 1, 0x7FFFFFFF);
        partnerName_ = record.Text("name");
        if (partnerName_.empty() || partnerName_.size() >= sizeof(GoodWire::name)) record.Fail("name= takes 1-15 bytes");
        acceptMs_ = static_cast<int>(record.Number("after", 0, 60000));
      } else if (record.kind == "offer") {
        LoadOffer(record, catalog);
      } else {
        record.Fail("unknown line \"" + record.kind + "\"");
      }
    }
    if ((!offer_.empty() || offerGold_ > 0) && partnerId_ == 0) throw WorldError(std::string(File()) + ": offers without a partner");
  }

  void Start(IWorldOutput&) override { trade_.reset(); }

  bool Handle(const WorldMessage& message, IWorldOutput& out) override {
    const MsgHeader& h = message.header;
    switch (h.id) {
      case kTradeInvite:
        Invite(h.value, out);
        return true;
      case kOfferGood:
        Send(Open() && !trade_->locked && NoteOffer(static_cast<DWORD>(h.value)) ? kGoodOffered : kGoodNotOffered, out);
        return true;
      case kTakeBackGood:
        if (Open() && !trade_->locked && std::erase(trade_->offered, static_cast<DWORD>(h.value)) > 0) Send(kGoodTakenBack, out);
        return true;
      case kOfferGold:
        if (Open()) OfferGold(h, out);
        return true;
      case kSetState:
        if (Open()) SetState(h.at10, out);
        return true;
      case kEndTrade:
        trade_.reset();
        return true;
      default:
        return false;
    }
  }

  void Tick(WorldClock::time_point now, IWorldOutput& out) override {
    if (!trade_ || trade_->open || trade_->acceptAt > now) return;
    trade_->open = true;
    std::string name(CGoodRecord::kWireSize, '\0');
    std::memcpy(name.data(), partnerName_.data(), partnerName_.size());
    Send(kTradeStarts, out, name);
    DWORD id = kPartnerGoodIds;
    for (const PartnerGood& good : offer_) {
      const GoodWire wire = goods_.Wire(HeldGood{id++, good.item, good.count, 0, 0});
      Send(kPartnerGood, out, RecordBytes(wire));
    }
    if (offerGold_ > 0) {
      MsgHeader gold{};
      gold.id = kPartnerGold;
      gold.value = static_cast<std::int32_t>(offerGold_);
      gold.at10 = kGoldKind;
      out.Send(gold, {});
    }
  }

 private:
  // The trade of the moment: asked for until she accepts, then open.
  struct Trade {
    WorldClock::time_point acceptAt;
    bool open = false;
    bool locked = false;
    std::vector<DWORD> offered;  // the player's goods on the table
    long gold = 0;               // the gold he put on it
  };

  void LoadOffer(const WorldRecord& record, CWorldCatalog& catalog) {
    record.Allow({"item", "count", "gold"});
    const bool gold = record.fields.contains("gold");
    if (gold == record.fields.contains("item")) record.Fail("an offer is either item= or gold=");
    if (gold) {
      if (record.fields.contains("count")) record.Fail("count= goes with item=");
      offerGold_ += record.Number("gold", 1, 0x7FFFFFFF - offerGold_);
      return;
    }
    if (offer_.size() == kOfferSlots) record.Fail("more than nine goods on the table");
    const PartnerGood good{record.Number("item", 1, 0xFFFF), static_cast<int>(record.NumberOr("count", 1, 0xFFFF, 1))};
    catalog.Refer("item", good.item, record);
    const GoodTemplate* kind = goods_.Template(good.item);
    if (kind != nullptr && good.count > kind->stack) {
      record.Fail("count=" + std::to_string(good.count) + " is more than a slot of it holds");
    }
    offer_.push_back(good);
  }

  bool Open() const { return trade_ && trade_->open; }

  void Invite(std::int32_t partner, IWorldOutput& out) {
    if (partner != partnerId_ || trade_) return Send(kTradeRefused, out);
    trade_ = Trade{};
    trade_->acceptAt = WorldClock::now() + std::chrono::milliseconds(acceptMs_);
  }

  // A good of the bag not yet on the table goes on it while there is room.
  bool NoteOffer(DWORD instance) {
    const HeldGood* good = goods_.Find(instance);
    std::vector<DWORD>& offered = trade_->offered;
    if (good == nullptr || good->pack != CWorldGoods::kBagPack || offered.size() == kOfferSlots ||
        std::find(offered.begin(), offered.end(), instance) != offered.end()) {
      return false;
    }
    offered.push_back(instance);
    return true;
  }

  // The gold on the table only grows and never beyond what the player holds; the answer
  // tells what lies there and what he keeps, refused or not.
  void OfferGold(const MsgHeader& h, IWorldOutput& out) {
    if (!trade_->locked && h.at6 == kGoldKind && h.value >= trade_->gold && h.value <= player_.gold) {
      trade_->gold = h.value;
    }
    const auto kept = static_cast<DWORD>(player_.gold - trade_->gold);
    MsgHeader answer{};
    answer.id = kGoldOffered;
    answer.value = static_cast<std::int32_t>(trade_->gold);
    answer.at6 = static_cast<WORD>(kept & 0xFFFF);
    answer.at8 = static_cast<WORD>(kept >> 16);
    answer.at10 = kGoldKind;
    out.Send(answer, {});
  }

  // She follows the player: locks and unlocks with him, confirms once he confirms a locked
  // trade, and the trade is done.
  void SetState(WORD state, IWorldOutput& out) {
    if (state == kLocked && !trade_->locked) {
      trade_->locked = true;
      SendBothStates(kLocked, out);
    } else if (state == kUnlocked && trade_->locked) {
      trade_->locked = false;
      SendBothStates(kUnlocked, out);
    } else if (state == kConfirmed && trade_->locked) {
      Complete(out);
    }
  }

  void Complete(IWorldOutput& out) {
    const int room = goods_.FreeSlots(CWorldGoods::kBagPack) + static_cast<int>(trade_->offered.size());
    const long gold = player_.gold - trade_->gold + offerGold_;
    std::vector<DWORD> offered = std::move(trade_->offered);
    trade_.reset();
    if (room < static_cast<int>(offer_.size())) return Send(kTradeFailed, out);
    SendBothStates(kConfirmed, out);
    Send(kTradeDone, out);
    for (const DWORD instance : offered) goods_.Take(instance, goods_.Find(instance)->count);
    for (const PartnerGood& good : offer_) GiveIntoBag(goods_, good.item, good.count, out);
    player_.gold = gold;
    SendGoldLeft(player_.gold, out);
  }

  static void SendBothStates(WORD state, IWorldOutput& out) {
    for (const std::int32_t side : {kOwnSide, kPartnerSide}) {
      MsgHeader header{};
      header.id = kSideState;
      header.value = side;
      header.at10 = state;
      out.Send(header, {});
    }
  }

  static void Send(WORD id, IWorldOutput& out, const std::string& body = {}) {
    MsgHeader header{};
    header.id = id;
    out.Send(header, body);
  }

  WorldPlayer& player_;
  CWorldGoods& goods_;
  std::int32_t partnerId_ = 0;
  std::string partnerName_;
  int acceptMs_ = 0;
  std::vector<PartnerGood> offer_;
  long offerGold_ = 0;
  std::optional<Trade> trade_;
};

}  // namespace

std::unique_ptr<IWorldFamily> MakeTradeFamily(WorldState& state) { return std::make_unique<CTradeFamily>(state); }

}  // namespace testserver
