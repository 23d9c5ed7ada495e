// cards.world: the card openings' ranking of yesterday, behind the lower-right bar's 查看排行榜:
// the window asks for it as it opens and is sent every row; a player among the first three of
// a kind claims that kind's reward once, into the bag (waiting while the bag lacks the room).
//   rank kind=1-4 name=TEXT count=N [level=N]   a row, in the order of its kind (1 legend,
//                                               2 magic, 3 art cards, 4 treasure bags); the
//                                               count opened; no level: offline
//   reward kind=1-4 item=N [count=N]            what the first three of the kind may claim
#include <cstring>
#include <map>
#include <set>

#include "ArenaStream.h"
#include "WorldFamilies.h"
#include "events/TreasureBoxWnd.h"

namespace testserver {

namespace {

constexpr WORD kTreasureBoxOper = 836;
constexpr WORD kTreasureBox = 837;
constexpr WORD kAskRanking = 22;
constexpr WORD kClaim = 25;
constexpr int kRankTag = CTreasureBoxRecMgr::kTag;
constexpr std::size_t kClaimValueAt = 0;  // the kind, the body's first word (header +12)
constexpr int kKinds = 4;
constexpr std::size_t kRewarded = 3;
constexpr std::size_t kMostRows = 50;

using RankRow = TreasureBoxRankRecord;

struct CardReward {
  long item = 0;
  int count = 1;
};

class CCardsFamily : public IWorldFamily {
 public:
  explicit CCardsFamily(WorldState& state) : player_(state.player), goods_(state.goods) {}

  const char* File() const override { return "cards.world"; }

  void Load(const std::vector<WorldRecord>& records, CWorldCatalog& catalog) override {
    for (const WorldRecord& record : records) {
      if (record.kind == "rank") {
        record.Allow({"kind", "name", "count", "level"});
        if (rows_.size() == kMostRows) record.Fail("the ranking holds 50 rows");
        RankRow row{};
        const std::string& name = record.Text("name");
        if (name.empty() || name.size() >= sizeof row.name) record.Fail("name= takes 1-31 bytes");
        std::memcpy(row.name, name.data(), name.size());
        row.kind = static_cast<WORD>(record.Number("kind", 1, kKinds));
        row.count = static_cast<DWORD>(record.Number("count", 0, 0x7FFFFFFF));
        row.level = static_cast<BYTE>(record.NumberOr("level", 1, 255, 0));
        rows_.push_back(row);
      } else if (record.kind == "reward") {
        record.Allow({"kind", "item", "count"});
        const int kind = static_cast<int>(record.Number("kind", 1, kKinds));
        const long item = record.Number("item", 1, 0xFFFF);
        catalog.Refer("item", item, record);
        const CardReward reward{item, static_cast<int>(record.NumberOr("count", 1, 0xFFFF, 1))};
        if (!rewards_.emplace(kind, reward).second) record.Fail("a second reward of kind " + std::to_string(kind));
      } else {
        record.Fail("unknown line \"" + record.kind + "\"");
      }
    }
  }

  bool Handle(const WorldMessage& message, IWorldOutput& out) override {
    const MsgHeader& h = message.header;
    if (h.id != kTreasureBoxOper || rows_.empty()) return false;
    if (h.at6 == kAskRanking) {
      SendRanking(out);
      return true;
    }
    if (h.at6 == kClaim && message.body.size() >= kClaimValueAt + 4) {
      std::int32_t kind = 0;
      std::memcpy(&kind, message.body.data() + kClaimValueAt, sizeof kind);
      return Claim(static_cast<int>(kind), out);
    }
    return false;
  }

 private:
  void SendRanking(IWorldOutput& out) const {
    std::string body;
    for (const RankRow& row : rows_) body += Field(kRankTag, RecordBytes(row));
    MsgHeader header{};
    header.id = kTreasureBox;
    header.at6 = kAskRanking;
    out.Send(header, body);
  }

  // A reward of a kind the player ranks among its first three, claimed once; not answered
  // otherwise, nor while the bag lacks the room.
  bool Claim(int kind, IWorldOutput& out) {
    const auto reward = rewards_.find(kind);
    if (reward == rewards_.end() || claimed_.contains(kind) || !AmongTheFirst(kind)) return false;
    const CardReward& r = reward->second;
    if (goods_.FreeSlots(CWorldGoods::kBagPack) < goods_.SlotsFor(r.item, r.count)) return false;
    GiveIntoBag(goods_, r.item, r.count, out);
    claimed_.insert(kind);
    return true;
  }

  bool AmongTheFirst(int kind) const {
    std::size_t seen = 0;
    for (const RankRow& row : rows_) {
      if (row.kind != kind) continue;
      if (player_.name == row.name) return true;
      if (++seen == kRewarded) break;
    }
    return false;
  }

  const WorldPlayer& player_;
  CWorldGoods& goods_;
  std::vector<RankRow> rows_;
  std::map<int, CardReward> rewards_;
  std::set<int> claimed_;
};

}  // namespace

std::unique_ptr<IWorldFamily> MakeCardsFamily(WorldState& state) { return std::make_unique<CCardsFamily>(state); }

}  // namespace testserver
