// cards.world: the card board, and the card openings' ranking of yesterday.
// A mystery card (mode 174) opened with a key of its kind (mode 175 or 182, the card's shape)
// is spent and deals the board: its first four entries are what the four openings win, one
// key spent each, every opening adding to the EXP account, which is taken out when full.
// The ranking, behind the lower-right bar's 查看排行榜: the window asks for it as it opens and
// is sent every row; a player among the first three of a kind claims that kind's reward once,
// into the bag (waiting while the bag lacks the room).
//   board item=N [count=N] | board empty        an entry of the board, at most 19 in order;
//                                               the rest of the 19 are empty fields
//   exp gain=N full=N                           the EXP each opening adds, and the amount
//                                               that can be taken out
//   rank kind=1-4 name=TEXT count=N [level=N]   a row, in the order of its kind (1 legend,
//                                               2 magic, 3 art cards, 4 treasure bags); the
//                                               count opened; no level: offline
//   reward kind=1-4 item=N [count=N]            what the first three of the kind may claim
#include <algorithm>
#include <cstring>
#include <iterator>
#include <map>
#include <set>

#include "ArenaStream.h"
#include "WorldFamilies.h"
#include "events/TreasureBoxMgr.h"
#include "events/TreasureBoxWnd.h"

namespace testserver {

namespace {

constexpr WORD kTreasureBoxOper = 836;
constexpr WORD kTreasureBox = 837;
constexpr WORD kOpenCardBoard = 20;
constexpr WORD kCardLightArrived = 21;
constexpr WORD kAskRanking = 22;
constexpr WORD kAskCardAccount = 23;
constexpr WORD kTakeOutCardExp = 24;
constexpr WORD kClaim = 25;
constexpr WORD kCardBoardRefused = 2;
constexpr int kCardMode = 174;
constexpr int kKeyModes[] = {175, 182};
constexpr std::size_t kCardBoardEntries = 19;
constexpr int kCardOpenings = 4;
constexpr DWORD kCardShownIds = 0x7F000000;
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

// One entry of the card board: an item, or an empty field (item 0).
struct CardBoardEntry {
  long item = 0;
  int count = 1;
};

// The body field of a header's +12 and +16 words (the request's two values).
std::uint32_t CardOperValue(const WorldMessage& message, std::size_t index) {
  std::uint32_t value = 0;
  if (message.body.size() >= (index + 1) * sizeof value)
    std::memcpy(&value, message.body.data() + index * sizeof value, sizeof value);
  return value;
}

MsgHeader CardBoxHeader(WORD subCode) {
  MsgHeader header{};
  header.id = kTreasureBox;
  header.at6 = subCode;
  return header;
}

// The card board a card deals: the openings, their prizes and the EXP account.
class CCardBoard {
 public:
  explicit CCardBoard(CWorldGoods& goods) : goods_(goods) {}

  void LoadEntry(const WorldRecord& record, CWorldCatalog& catalog) {
    if (entries_.size() == kCardBoardEntries) record.Fail("the board holds 19 entries");
    if (record.words.size() == 1 && record.words[0] == "empty" && record.fields.empty()) {
      entries_.push_back(CardBoardEntry{});
      return;
    }
    record.Allow({"item", "count"});
    CardBoardEntry entry;
    entry.item = record.Number("item", 1, 0xFFFF);
    entry.count = static_cast<int>(record.NumberOr("count", 1, 0xFFFF, 1));
    catalog.Refer("item", entry.item, record);
    entries_.push_back(entry);
  }
  void LoadExp(const WorldRecord& record) {
    record.Allow({"gain", "full"});
    gain_ = static_cast<std::uint32_t>(record.Number("gain", 0, 0xFFFFFF));
    full_ = static_cast<std::uint32_t>(record.Number("full", 1, 0x7FFFFFFF));
  }
  // A card deals a board only when the file gives one.
  bool Ready() const { return !entries_.empty(); }

  bool Handle(const WorldMessage& message, IWorldOutput& out) {
    switch (message.header.at6) {
      case kOpenCardBoard:
        return Open(CardOperValue(message, 0), CardOperValue(message, 1), out);
      case kCardLightArrived:
        return Arrive(CardOperValue(message, 1), out);
      case kAskCardAccount:
        out.Send(CardBoxHeader(kAskCardAccount), Account());
        return true;
      case kTakeOutCardExp:
        // Taken out when full; the client asks for the account again (23) to show it.
        if (exp_ >= full_) exp_ = 0;
        return true;
      default:
        return false;
    }
  }

 private:
  // A card of the bag with a key of its kind: the card is spent and the board dealt; anything
  // else closes the card window.
  bool Open(DWORD card, DWORD key, IWorldOutput& out) {
    const GoodTemplate* cardKind = HeldKind(card);
    const GoodTemplate* keyKind = HeldKind(key);
    if (cardKind == nullptr || cardKind->stdMode != kCardMode || keyKind == nullptr || !IsKey(*keyKind) ||
        keyKind->shape != cardKind->shape) {
      opened_ = kCardOpenings;
      out.Send(CardBoxHeader(kCardBoardRefused), {});
      return true;
    }
    SpendGood(goods_, card, out);
    opened_ = 0;
    std::string body;
    for (std::size_t i = 0; i < kCardBoardEntries; ++i) {
      const CardBoardEntry entry = i < entries_.size() ? entries_[i] : CardBoardEntry{};
      if (entry.item == 0) {
        body += Field(CTreasureBoxMgr::kTagEmpty, {});
        continue;
      }
      // A board entry is shown, not held: its id only has to be one no good of the bag carries.
      const auto shown = static_cast<DWORD>(kCardShownIds + i);
      const GoodWire wire = goods_.Wire(HeldGood{shown, entry.item, entry.count, 0, 0});
      body += Field(CTreasureBoxMgr::kTagItem, RecordBytes(wire));
    }
    out.Send(CardBoxHeader(kOpenCardBoard), body + Account());
    return true;
  }

  // The light reached the next prize: a key is spent (none is needed for the first opening
  // of a card whose key ran out meanwhile), the prize lands in the bag and the account grows.
  // Left unanswered past the fourth opening, without a key or without room in the bag.
  bool Arrive(DWORD key, IWorldOutput& out) {
    if (opened_ >= kCardOpenings) return false;
    const GoodTemplate* keyKind = HeldKind(key);
    const bool keyHeld = keyKind != nullptr && IsKey(*keyKind);
    if (!keyHeld && opened_ > 0) return false;
    const CardBoardEntry prize = static_cast<std::size_t>(opened_) < entries_.size() ? entries_[opened_] : CardBoardEntry{};
    if (prize.item != 0 && goods_.FreeSlots(CWorldGoods::kBagPack) < goods_.SlotsFor(prize.item, prize.count))
      return false;
    if (keyHeld) SpendGood(goods_, key, out);
    if (prize.item != 0) GiveIntoBag(goods_, prize.item, prize.count, out);
    ++opened_;
    exp_ = std::min(exp_ + gain_, full_);
    out.Send(CardBoxHeader(kAskCardAccount), Account());
    return true;
  }

  std::string Account() const {
    return Field(CTreasureBoxMgr::kTagExp, RecordBytes(exp_) + RecordBytes(full_));
  }
  const GoodTemplate* HeldKind(DWORD instance) const {
    const HeldGood* good = goods_.Find(instance);
    if (good == nullptr || good->pack != CWorldGoods::kBagPack) return nullptr;
    return goods_.Template(good->item);
  }
  static bool IsKey(const GoodTemplate& kind) {
    return std::find(std::begin(kKeyModes), std::end(kKeyModes), kind.stdMode) != std::end(kKeyModes);
  }

  CWorldGoods& goods_;
  std::vector<CardBoardEntry> entries_;
  std::uint32_t gain_ = 0;
  std::uint32_t full_ = 1;
  std::uint32_t exp_ = 0;
  int opened_ = kCardOpenings;  // no card dealt yet
};

class CCardsFamily : public IWorldFamily {
 public:
  explicit CCardsFamily(WorldState& state) : player_(state.player), goods_(state.goods), board_(state.goods) {}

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
      } else if (record.kind == "board") {
        board_.LoadEntry(record, catalog);
      } else if (record.kind == "exp") {
        board_.LoadExp(record);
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
    if (h.id != kTreasureBoxOper) return false;
    if (board_.Ready() && board_.Handle(message, out)) return true;
    if (rows_.empty()) return false;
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
  CCardBoard board_;
};

}  // namespace

std::unique_ptr<IWorldFamily> MakeCardsFamily(WorldState& state) { return std::make_unique<CCardsFamily>(state); }

}  // namespace testserver
