// npc.world: the NPCs who stand in the square. They appear when the world takes the connection;
// a click on one opens his first page, a link of a page leads to another page, his shop, the
// sale form or a quest of quests.world; talking to the NPC a taken quest names completes it.
// His shop sells at the prices of items.world, paid in gold into the bag, all or nothing; the
// sale form offers half an item's price for a good of the bag and pays it when submitted.
//   npc id=N name=TEXT x=N y=N              an NPC on a tile of the map; the lines below are his
//   page id=WORD text=TEXT                  a page of his dialogue (the first opens on a click)
//   link text=TEXT word=WORD [page=WORD | shop | sale | quest=N | elsewhere]
//                                           a link of the page above, sending `word`; without a
//                                           target it ends the talk; `elsewhere` leaves the word
//                                           to the family that answers it (the arena, the quiz)
//   good item=N                             a good of his shop
#include <algorithm>
#include <cstddef>
#include <cstring>
#include <optional>

#include "WorldFamilies.h"
#include "WorldMessages.h"
#include "WorldSales.h"
#include "world/SimpleCharacter.h"

namespace testserver {

namespace {

constexpr WORD kNpcTalk = 1010;
constexpr WORD kTalkMenu = 643;
constexpr WORD kTalkEnd = 644;
constexpr WORD kSaleForm = 646;
constexpr WORD kSaleOk = 648;
constexpr WORD kPutResult = 688;
constexpr WORD kTakeGood = 202;
constexpr WORD kPatchGood = 945;
constexpr WORD kPutGood = 1056;
constexpr WORD kSubmitGoods = 35088;
constexpr WORD kSubmitResult = 4233;
constexpr WORD kSaleMode = 1;         // the sale form's mode in puts and submissions
constexpr WORD kPutRefused = 0xFFFF;  // the put good goes back to the bag
constexpr std::size_t kEntryBytes = 6;  // {u32 good, u16 count}
constexpr char kPlayerLeaves[] = "@exit";
// What the talk menu reads as its marks: a title ends at '/', a link is "<text/word>", "$$"
// starts the option rows.
constexpr char kTextMarks[] = "<>$";
constexpr char kLabelMarks[] = "/<>$";
constexpr BYTE kNpcFigure = 2;
constexpr BYTE kFacingDown = 4;

enum class Target { kEnd, kPage, kShop, kSale, kQuest, kElsewhere };

struct Link {
  std::string where;
  std::string text;
  std::string word;
  Target target = Target::kEnd;
  std::string page;
  WORD quest = 0;
};

struct Page {
  std::string id;
  std::string text;
  std::vector<Link> links;
};

struct Npc {
  std::int32_t id = 0;
  std::string name;
  WORD x = 0;
  WORD y = 0;
  std::vector<Page> pages;
  std::vector<long> goods;

  const Page* FindPage(const std::string& page) const {
    const auto found = std::find_if(pages.begin(), pages.end(), [&](const Page& p) { return p.id == page; });
    return found == pages.end() ? nullptr : &*found;
  }
  const Link* FindLink(const std::string& word) const {
    for (const Page& page : pages) {
      for (const Link& link : page.links) {
        if (link.word == word) return &link;
      }
    }
    return nullptr;
  }
};

struct Entry {
  DWORD good = 0;
  WORD count = 0;
};

// The {u32 good, u16 count} entries of a request; nothing when the body holds fewer than counted.
std::optional<std::vector<Entry>> ReadEntries(const std::string& body, std::size_t count) {
  if (count * kEntryBytes > body.size()) return std::nullopt;
  std::vector<Entry> entries(count);
  for (std::size_t i = 0; i < count; ++i) {
    std::memcpy(&entries[i].good, body.data() + i * kEntryBytes, 4);
    std::memcpy(&entries[i].count, body.data() + i * kEntryBytes + 4, 2);
  }
  return entries;
}

// The sale form: a good of the bag put in is offered half its item's price; the goods submitted
// leave the bag (what is left of a stack stays in its slot) for their price in gold.
class CBuyBack {
 public:
  explicit CBuyBack(WorldState& state) : state_(state) {}

  void Offer(const WorldMessage& message, IWorldOutput& out) const {
    const std::optional<std::vector<Entry>> put = ReadEntries(message.body, 1);
    const Entry entry = put ? put->front() : Entry{};
    MsgHeader result{};
    result.id = kPutResult;
    result.at6 = static_cast<WORD>(entry.good & 0xFFFF);
    result.at8 = static_cast<WORD>(entry.good >> 16);
    const std::optional<long> price = UnitPrice(entry);
    result.at10 = price ? kSaleMode : kPutRefused;
    result.value = static_cast<std::int32_t>(price.value_or(0));
    out.Send(result, {});
  }

  void Take(const WorldMessage& message, IWorldOutput& out) {
    const std::vector<Entry> entries = ReadEntries(message.body, message.body.size() / kEntryBytes).value_or(std::vector<Entry>{});
    std::string refused;
    long paid = 0;
    std::vector<DWORD> sold;
    for (const Entry& entry : entries) {
      const std::optional<long> price = UnitPrice(entry);
      if (!price || !state_.goods.Take(entry.good, entry.count)) {
        refused.append(reinterpret_cast<const char*>(&entry.good), 4).append(2, '\0');
        continue;
      }
      paid += *price * entry.count;
      sold.push_back(entry.good);
    }
    if (!sold.empty()) {
      state_.player.gold += paid;
      MsgHeader gold{};
      gold.id = kSaleOk;
      gold.value = static_cast<std::int32_t>(state_.player.gold);
      out.Send(gold, {});
    }
    for (const DWORD good : sold) SendWhatIsLeft(good, out);
    MsgHeader result{};
    result.id = kSubmitResult;
    out.Send(result, refused);
  }

 private:
  // A stack sold in part keeps the rest (a patch of its count); a good sold whole is gone.
  void SendWhatIsLeft(DWORD good, IWorldOutput& out) const {
    MsgHeader header{};
    header.value = static_cast<std::int32_t>(good);
    const HeldGood* rest = state_.goods.Find(good);
    if (rest == nullptr) {
      header.id = kTakeGood;
      out.Send(header, {});
      return;
    }
    header.id = kPatchGood;
    header.at6 = static_cast<WORD>(rest->pack);
    const WORD patch[] = {sizeof(WORD), static_cast<WORD>(offsetof(GoodWire, count)), static_cast<WORD>(rest->count)};
    out.Send(header, std::string(reinterpret_cast<const char*>(patch), sizeof patch));
  }

  // What one of the good fetches; nothing for a good the bag does not hold that many of.
  std::optional<long> UnitPrice(const Entry& entry) const {
    HeldGood* good = state_.goods.Find(entry.good);
    if (good == nullptr || good->pack != CWorldGoods::kBagPack || entry.count < 1 || entry.count > good->count) {
      return std::nullopt;
    }
    return state_.goods.Template(good->item)->price / 2;
  }

  WorldState& state_;
};

class CNpcFamily : public IWorldFamily {
 public:
  explicit CNpcFamily(WorldState& state) : state_(state), buyBack_(state) {}

  const char* File() const override { return "npc.world"; }

  void Load(const std::vector<WorldRecord>& records, CWorldCatalog& catalog) override {
    for (const WorldRecord& record : records) {
      if (record.kind == "npc") {
        CheckPageLinks();
        LoadNpc(record, catalog);
      } else if (record.kind == "page") {
        LoadPage(record);
      } else if (record.kind == "link") {
        LoadLink(record, catalog);
      } else if (record.kind == "good") {
        record.Allow({"item"});
        const long item = record.Number("item", 1, 0xFFFF);
        catalog.Refer("item", item, record);
        LastNpc(record).goods.push_back(item);
      } else {
        record.Fail("unknown line \"" + record.kind + "\"");
      }
    }
    CheckPageLinks();
  }

  void Start(IWorldOutput& out) override {
    for (const Npc& npc : npcs_) {
      SimpleCharacterRecord record{};
      record.id = static_cast<DWORD>(npc.id);
      record.direction = kFacingDown;
      record.level = 1;
      record.nameColour = kFigureNameColour;
      record.serverTileX = npc.x;
      record.serverTileY = npc.y;
      std::memcpy(record.texts.name, npc.name.data(), npc.name.size());
      record.looks.kind = kNpcFigure;
      MsgHeader header{};
      header.id = kAppear;
      header.value = npc.id;
      header.at6 = npc.x;
      header.at8 = npc.y;
      out.Send(header, std::string(reinterpret_cast<const char*>(&record), sizeof record));
    }
  }

  bool Handle(const WorldMessage& message, IWorldOutput& out) override {
    const auto npc = std::find_if(npcs_.begin(), npcs_.end(), [&](const Npc& n) { return n.id == message.header.value; });
    if (npc == npcs_.end()) return false;
    switch (message.header.id) {
      case kNpcTalk:
        if (const WorldQuest* quest = state_.quests.CompleteAt(npc->id)) {
          Say(*npc, quest->done, out);
          SendTaskTrace(state_.quests, out);
        } else {
          ShowPage(*npc, npc->pages.front(), out);
        }
        return true;
      case kMenuClick:
        return Follow(*npc, message.body, out);
      case kBuy:
        Buy(*npc, message, out);
        return true;
      case kPutGood:
        if (message.header.at10 != kSaleMode) return false;
        buyBack_.Offer(message, out);
        return true;
      case kSubmitGoods:
        if (message.header.at10 != kSaleMode) return false;
        buyBack_.Take(message, out);
        return true;
      default:
        return false;
    }
  }

 private:
  void LoadNpc(const WorldRecord& record, CWorldCatalog& catalog) {
    record.Allow({"id", "name", "x", "y"});
    Npc npc;
    npc.id = static_cast<std::int32_t>(record.Number("id", 1, 0x7FFFFFFF));
    npc.name = record.TextWithout("name", kLabelMarks);
    if (npc.name.size() >= sizeof(CharacterTexts::name)) record.Fail("name= takes at most 15 bytes");
    npc.x = static_cast<WORD>(record.Number("x", 0, 0xFFFF));
    npc.y = static_cast<WORD>(record.Number("y", 0, 0xFFFF));
    catalog.Define("npc", npc.id, record);
    npcs_.push_back(std::move(npc));
  }

  void LoadPage(const WorldRecord& record) {
    record.Allow({"id", "text"});
    Npc& npc = LastNpc(record);
    const std::string& id = record.Text("id");
    if (npc.FindPage(id) != nullptr) record.Fail("page " + id + " is there twice");
    npc.pages.push_back(Page{id, record.TextWithout("text", kTextMarks), {}});
  }

  void LoadLink(const WorldRecord& record, CWorldCatalog& catalog) {
    record.Allow({"text", "word", "page", "quest"});
    Npc& npc = LastNpc(record);
    if (npc.pages.empty()) record.Fail("no page above this line");
    Link link;
    link.where = record.where;
    link.text = record.TextWithout("text", kLabelMarks);
    link.word = record.TextWithout("word", kTextMarks);
    if (link.word == kPlayerLeaves || npc.FindLink(link.word) != nullptr) {
      record.Fail("word " + link.word + " is taken");
    }
    int targets = 0;
    for (const std::string& word : record.words) {
      if (word == "shop") link.target = Target::kShop;
      else if (word == "sale") link.target = Target::kSale;
      else if (word == "elsewhere") link.target = Target::kElsewhere;
      else record.Fail("unknown word \"" + word + "\"");
      ++targets;
    }
    if (record.fields.contains("page")) {
      link.target = Target::kPage;
      link.page = record.Text("page");
      ++targets;
    }
    if (record.fields.contains("quest")) {
      link.target = Target::kQuest;
      link.quest = static_cast<WORD>(record.Number("quest", 1, 0xFFFF));
      catalog.Refer("quest", link.quest, record);
      ++targets;
    }
    if (targets > 1) record.Fail("a link leads to one place");
    npc.pages.back().links.push_back(std::move(link));
  }

  Npc& LastNpc(const WorldRecord& record) {
    if (npcs_.empty()) record.Fail("no npc above this line");
    return npcs_.back();
  }

  // The pages the last NPC's links lead to are his; he has a page to open with.
  void CheckPageLinks() const {
    if (npcs_.empty()) return;
    const Npc& npc = npcs_.back();
    if (npc.pages.empty()) throw WorldError(std::string(File()) + ": npc " + std::to_string(npc.id) + " has no page");
    for (const Page& page : npc.pages) {
      for (const Link& link : page.links) {
        if (link.target == Target::kPage && npc.FindPage(link.page) == nullptr) {
          throw WorldError(link.where + ": no page " + link.page + " of this npc");
        }
      }
    }
  }

  bool Follow(const Npc& npc, const std::string& word, IWorldOutput& out) {
    if (word == kPlayerLeaves) return true;  // the client closed the talk itself
    const Link* link = npc.FindLink(word);
    if (link == nullptr || link->target == Target::kElsewhere) return false;
    MsgHeader header{};
    header.value = npc.id;
    switch (link->target) {
      case Target::kEnd:
        header.id = kTalkEnd;
        out.Send(header, {});
        break;
      case Target::kPage:
        ShowPage(npc, *npc.FindPage(link->page), out);
        break;
      case Target::kShop: {
        const std::string shelf = ShelfRecords(state_.goods, npc.goods, kShelfStock);
        header.id = kBuyMenu;
        header.at6 = static_cast<WORD>(shelf.size() / sizeof(GoodWire));
        out.Send(header, shelf);
        break;
      }
      case Target::kSale:
        header.id = kSaleForm;
        out.Send(header, {});
        break;
      case Target::kQuest:
        Say(npc, state_.quests.Take(link->quest)->text, out);
        SendTaskTrace(state_.quests, out);
        break;
      case Target::kElsewhere:
        break;
    }
    return true;
  }

  // A purchase of the shop's goods; a good the shop does not sell is refused as sold.
  void Buy(const Npc& npc, const WorldMessage& message, IWorldOutput& out) {
    const std::optional<std::vector<Entry>> entries = ReadEntries(message.body, message.header.at6);
    std::vector<WantedGood> wanted;
    for (const Entry& entry : entries.value_or(std::vector<Entry>{})) {
      const long item = static_cast<long>(entry.good);
      if (std::find(npc.goods.begin(), npc.goods.end(), item) == npc.goods.end()) {
        return RefusePurchase(PurchaseRefusal::kSoldOut, out);
      }
      // The exchange shop asks for a single good without a count.
      wanted.push_back(WantedGood{item, std::max<int>(entry.count, 1)});
    }
    if (wanted.empty()) return RefusePurchase(PurchaseRefusal::kSoldOut, out);
    SellToPlayer(state_, wanted, false, out);
  }

  // A page: its text, a line for each '\n', then a line for each link.
  static void ShowPage(const Npc& npc, const Page& page, IWorldOutput& out) {
    std::string text = page.text;
    std::replace(text.begin(), text.end(), '\n', '\\');
    for (const Link& link : page.links) text += "\\<" + link.text + "/" + link.word + ">";
    Say(npc, text, out);
  }

  static void Say(const Npc& npc, const std::string& text, IWorldOutput& out) {
    MsgHeader header{};
    header.id = kTalkMenu;
    header.value = npc.id;
    out.Send(header, npc.name + "/" + text);
  }

  WorldState& state_;
  CBuyBack buyBack_;
  std::vector<Npc> npcs_;
};

}  // namespace

std::unique_ptr<IWorldFamily> MakeNpcFamily(WorldState& state) { return std::make_unique<CNpcFamily>(state); }

}  // namespace testserver
