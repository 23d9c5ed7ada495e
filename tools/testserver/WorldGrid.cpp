// grid.world: the hundred grid, a board of 100 cells that every player digs. The board shows the
// cells dug so far, by the player or by others. A dig (a cell chosen, or the first closed one)
// spends a voucher from the bag and brings the next prize of the list, with the sixteen that
// follow it on the exchange roulette; an exchange spends one more voucher, closes the prize window
// and brings the first of them a moment later as the cell's prize, with a roulette of its own. Taking the prize puts it in the bag (kept waiting while the bag is full);
// giving it up loses it. Either way the cell stays open as the player's.
//   grid voucher=N                    the item a dig and an exchange spend
//   dug cell=0-99 by=TEXT item=N      a cell open when the world starts, dug by that player
//   prize item=N [count=N]            a prize, in the order digs bring them
// The treasure grid, its neighbour on the package windows: the windows ask for its notice each
// time they open (1799, operation 3); the world tells it at the first ask and lets the later ones
// pass, so that the bubble does not repeat it at every opening. Its nine cells hide the chest
// lines' prizes in the order they are opened (1799, operation 1), each into the bag, and after
// the last the bomb, which ends the game; a new game (operation 0) starts the list again.
// Without chest lines the treasure grid is closed: a game asked for is refused.
//   treasure notice=TEXT              that notice (at most 511 bytes)
//   chest item=N [count=N]            a prize of the treasure grid (at most eight)
#include <array>
#include <map>
#include <optional>

#include "ArenaStream.h"
#include "WorldFamilies.h"

namespace testserver {

namespace {

constexpr WORD kGrid = 256;  // both ways
constexpr WORD kTreasureGrid = 1799;  // both ways
constexpr BYTE kAskTreasureNotice = 3;  // the operation, the header's first byte
constexpr WORD kTreasureNotice = 4;     // the answer at +6
constexpr std::size_t kTreasureNoticeAt = 3;  // where the notice's text starts in the body
constexpr std::size_t kMostTreasureNotice = 511;
constexpr BYTE kStartTreasureGame = 0;  // operations of the treasure grid
constexpr BYTE kOpenTreasureCell = 1;
constexpr WORD kTreasureBomb = 0;  // its answers at +6
constexpr WORD kTreasurePrize = 1;
constexpr WORD kTreasureRefused = 2;
constexpr std::size_t kMostChests = 8;  // nine cells, one the bomb
constexpr WORD kBombIndex = 50001;
constexpr int kCells = 100;
constexpr std::size_t kRoulette = 16;
constexpr auto kExchangePause = std::chrono::milliseconds(500);
constexpr std::size_t kOwnerBytes = 16;
constexpr WORD kItemRecord = 1;  // the type of each list item
// The ids of the goods the board shows (an id of 0 is an empty slot to the client): a cell's
// item, then the prize and its roulette.
constexpr DWORD kCellGoodIds = 900001;
constexpr DWORD kPrizeGoodIds = kCellGoodIds + kCells;
constexpr DWORD kChestGoodIds = kPrizeGoodIds + kRoulette + 1;

// What the client asks at +6, and what the value at +8 names.
enum GridOp : BYTE { kAskBoard = 0, kDig = 1, kDigAny = 2, kTake = 3, kExchange = 4, kGiveUp = 5 };
// What the world answers at +6.
enum GridReply : WORD { kDug = 1, kBoard = 2, kPrizeDone = 3 };

struct Prize {
  long item = 0;
  int count = 1;
};

struct OpenCell {
  std::string by;
  Prize prize;
};

// The dig waiting for the player's choice: its cell and the prize it holds now.
struct PendingDig {
  int cell = 0;
  Prize prize;
};

class CGridFamily : public IWorldFamily {
 public:
  explicit CGridFamily(WorldState& state) : player_(state.player), goods_(state.goods) {}

  const char* File() const override { return "grid.world"; }

  void Load(const std::vector<WorldRecord>& records, CWorldCatalog& catalog) override {
    for (const WorldRecord& record : records) {
      if (record.kind == "grid") {
        record.Allow({"voucher"});
        if (voucher_ != 0) record.Fail("a second grid");
        voucher_ = record.Number("voucher", 1, 0xFFFF);
        catalog.Refer("item", voucher_, record);
      } else if (record.kind == "dug") {
        record.Allow({"cell", "by", "item"});
        const int cell = static_cast<int>(record.Number("cell", 0, kCells - 1));
        const std::string& by = record.Text("by");
        if (by.empty() || by.size() >= kOwnerBytes) record.Fail("by= takes 1-15 bytes");
        const long item = record.Number("item", 1, 0xFFFF);
        catalog.Refer("item", item, record);
        if (!open_.emplace(cell, OpenCell{by, Prize{item, 1}}).second) {
          record.Fail("cell " + std::to_string(cell) + " is dug twice");
        }
      } else if (record.kind == "treasure") {
        record.Allow({"notice"});
        if (!notice_.empty()) record.Fail("a second treasure notice");
        notice_ = record.Text("notice");
        if (notice_.empty() || notice_.size() > kMostTreasureNotice) record.Fail("notice= takes 1-511 bytes");
      } else if (record.kind == "chest") {
        record.Allow({"item", "count"});
        if (chests_.size() == kMostChests) record.Fail("at most eight chests: the ninth cell holds the bomb");
        const long item = record.Number("item", 1, 0xFFFF);
        catalog.Refer("item", item, record);
        chests_.push_back(Prize{item, static_cast<int>(record.NumberOr("count", 1, 0xFFFF, 1))});
      } else if (record.kind == "prize") {
        record.Allow({"item", "count"});
        const long item = record.Number("item", 1, 0xFFFF);
        catalog.Refer("item", item, record);
        prizes_.push_back(Prize{item, static_cast<int>(record.NumberOr("count", 1, 0xFFFF, 1))});
      } else {
        record.Fail("unknown line \"" + record.kind + "\"");
      }
    }
    const bool described = !open_.empty() || !prizes_.empty();
    if (described && voucher_ == 0) throw WorldError(std::string(File()) + ": no grid line names the voucher");
    if (voucher_ != 0 && prizes_.empty()) throw WorldError(std::string(File()) + ": a grid without prizes");
  }

  bool Handle(const WorldMessage& message, IWorldOutput& out) override {
    const MsgHeader& h = message.header;
    if (h.id == kTreasureGrid) return AnswerNotice(h, out) || AnswerTreasure(h, out);
    if (h.id != kGrid || voucher_ == 0) return false;
    const int value = h.at8;
    switch (h.at6 & 0xFF) {
      case kAskBoard:
        SendBoard(AllCells(), out);
        return true;
      case kDig:
        return Dig(value, out);
      case kDigAny:
        return Dig(FirstClosed(), out);
      case kTake:
        return Take(value, out);
      case kExchange:
        return Exchange(value, out);
      case kGiveUp:
        return GiveUp(value, out);
      default:
        return false;
    }
  }

  void Tick(WorldClock::time_point now, IWorldOutput& out) override {
    if (!exchanged_ || *exchanged_ > now) return;
    exchanged_.reset();
    Bring(out);
  }

 private:
  bool AnswerNotice(const MsgHeader& asked, IWorldOutput& out) {
    if (notice_.empty() || (asked.value & 0xFF) != kAskTreasureNotice) return false;
    if (noticeTold_) return true;
    noticeTold_ = true;
    MsgHeader header{};
    header.id = kTreasureGrid;
    header.at6 = kTreasureNotice;
    out.Send(header, std::string(kTreasureNoticeAt, '\0') + notice_ + '\0');
    return true;
  }

  bool AnswerTreasure(const MsgHeader& asked, IWorldOutput& out) {
    const BYTE operation = asked.value & 0xFF;
    if (operation != kStartTreasureGame && operation != kOpenTreasureCell) return false;
    if (chests_.empty()) {
      out.Send(Header(kTreasureGrid, 0, kTreasureRefused), {});
    } else if (operation == kStartTreasureGame) {
      chestsOpened_ = 0;
    } else if (chestsOpened_ < chests_.size()) {
      const Prize& prize = chests_[chestsOpened_];
      const DWORD id = kChestGoodIds + static_cast<DWORD>(chestsOpened_++);
      out.Send(Header(kTreasureGrid, 0, kTreasurePrize), Field(0, PrizeWire(prize, id)));
      if (goods_.SlotsFor(prize.item, prize.count) <= goods_.FreeSlots(CWorldGoods::kBagPack))
        GiveIntoBag(goods_, prize.item, prize.count, out);
    } else {
      GoodWire bomb{};
      bomb.Index = kBombIndex;
      CopyText(bomb.name, "炸弹");
      out.Send(Header(kTreasureGrid, 0, kTreasureBomb), Field(0, RecordBytes(bomb)));
      chestsOpened_ = 0;
    }
    return true;
  }

  bool Dig(int cell, IWorldOutput& out) {
    if (pending_ || cell < 0 || cell >= kCells || open_.contains(cell)) return false;
    if (!SpendFromBag(goods_, voucher_, out)) return false;
    pending_ = PendingDig{cell, {}};
    Bring(out);
    return true;
  }

  // The exchange's roulette stops on its first item: that is the prize now. The prize window
  // closes and, a moment later (once the client has let it go), the dig's result comes again
  // for the same cell with that prize and a roulette of its own, so that the player may exchange
  // again until the prize suits him.
  bool Exchange(int cell, IWorldOutput& out) {
    if (!IsPending(cell) || exchanged_ || !SpendFromBag(goods_, voucher_, out)) return false;
    Reply(kPrizeDone, {}, out);
    exchanged_ = WorldClock::now() + kExchangePause;
    return true;
  }

  // The next prize of the list for the pending cell, sent with the sixteen after it.
  void Bring(IWorldOutput& out) {
    pending_->prize = NextPrize(0);
    std::string body(2, '\0');
    body[0] = static_cast<char>(pending_->cell & 0xFF);
    body[1] = static_cast<char>(pending_->cell >> 8);
    body += TlvItem(kItemRecord, PrizeWire(pending_->prize, kPrizeGoodIds));
    for (std::size_t i = 0; i < kRoulette; ++i) {
      body += TlvItem(kItemRecord, PrizeWire(NextPrize(1 + i), kPrizeGoodIds + 1 + static_cast<DWORD>(i)));
    }
    ++brought_;
    Reply(kDug, body, out);
  }

  bool Take(int cell, IWorldOutput& out) {
    if (!IsPending(cell) || exchanged_) return false;
    const Prize prize = pending_->prize;
    if (goods_.FreeSlots(CWorldGoods::kBagPack) < goods_.SlotsFor(prize.item, prize.count)) return true;
    GiveIntoBag(goods_, prize.item, prize.count, out);
    Close(out);
    return true;
  }

  bool GiveUp(int cell, IWorldOutput& out) {
    if (!IsPending(cell) || exchanged_) return false;
    Close(out);
    return true;
  }

  bool IsPending(int cell) const { return pending_ && pending_->cell == cell; }

  // The dig is over: its cell stays open as the player's, and the prize window closes.
  void Close(IWorldOutput& out) {
    const int cell = pending_->cell;
    open_[cell] = OpenCell{player_.name, pending_->prize};
    pending_.reset();
    Reply(kPrizeDone, {}, out);
    SendBoard({cell}, out);
  }

  // The prize `ahead` places after the next one to come.
  Prize NextPrize(std::size_t ahead) const { return prizes_[(brought_ + ahead) % prizes_.size()]; }

  int FirstClosed() const {
    for (int cell = 0; cell < kCells; ++cell)
      if (!open_.contains(cell)) return cell;
    return kCells;
  }

  std::vector<int> AllCells() const {
    std::vector<int> cells;
    for (const auto& [cell, open] : open_) cells.push_back(cell);
    return cells;
  }

  // The open cells given: {u16 cell, owner[16], item wire} each.
  void SendBoard(const std::vector<int>& cells, IWorldOutput& out) const {
    std::string body;
    for (const int cell : cells) {
      const OpenCell& open = open_.at(cell);
      std::string data(2 + kOwnerBytes, '\0');
      data[0] = static_cast<char>(cell & 0xFF);
      data[1] = static_cast<char>(cell >> 8);
      data.replace(2, open.by.size(), open.by);
      body += TlvItem(kItemRecord, data + PrizeWire(open.prize, kCellGoodIds + static_cast<DWORD>(cell)));
    }
    Reply(kBoard, body, out);
  }

  std::string PrizeWire(const Prize& prize, DWORD id) const {
    return RecordBytes(goods_.Wire(HeldGood{id, prize.item, prize.count, 0, 0}));
  }

  static void Reply(GridReply what, const std::string& body, IWorldOutput& out) {
    MsgHeader header{};
    header.id = kGrid;
    header.at6 = what;
    out.Send(header, body);
  }

  const WorldPlayer& player_;
  CWorldGoods& goods_;
  long voucher_ = 0;
  std::string notice_;  // the treasure grid's, empty: none
  bool noticeTold_ = false;
  std::vector<Prize> chests_;  // the treasure grid's, in the order its cells open
  std::size_t chestsOpened_ = 0;
  std::vector<Prize> prizes_;
  std::map<int, OpenCell> open_;
  std::optional<PendingDig> pending_;
  std::size_t brought_ = 0;  // prizes brought by digs and exchanges
  std::optional<WorldClock::time_point> exchanged_;  // when an exchange's new prize is due
};

}  // namespace

std::unique_ptr<IWorldFamily> MakeGridFamily(WorldState& state) { return std::make_unique<CGridFamily>(state); }

}  // namespace testserver
