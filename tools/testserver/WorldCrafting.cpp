// crafting.world: what the crafting frames make (the pet's compose skills, the panel's 合成,
// the furniture catalogue). Using a compose skill that has recipes opens its frame. The goods laid in
// the frame are offered by their ids; the first recipe of the
// frame's kind whose parts they hold takes those parts from the bag and starts the work, which
// ends after its seconds with the product in the bag. Goods that match no recipe, or a product
// the bag has no room for, fail the compose and nothing is spent. A part must be a good the
// frame of its kind lets the player lay in (the client's own rule), or the world does not load.
// Cancelling (the frame closed) is taken without an answer: the frame gives its goods back itself.
//   recipe kind=N item=N [count=N] seconds=N     a recipe of a frame's kind (10-13 the pet's
//                                                skills, 18 the panel's 合成, 19 the furniture
//                                                catalogue) and what it makes
//   part item=N [count=N]                        a good the recipe above takes
#include <algorithm>
#include <cstring>
#include <map>
#include <optional>

#include "WorldFamilies.h"
#include "items/CtrlGoodIcon.h"

namespace testserver {

namespace {

constexpr WORD kPetSkill = 1299;
constexpr WORD kPetSkillResult = 3603;
constexpr WORD kUseSkill = 1;  // the requests at +6: a pet skill used, a compose
constexpr WORD kComposeRequest = 5;
constexpr WORD kCancelRequest = 4;  // the frame closed
// The answers at +8 of the pet skill's result: the work started (its seconds at +6), made, failed.
constexpr WORD kComposeStarted = 248;
constexpr WORD kComposeMade = 246;
constexpr WORD kComposeFailed = 245;
constexpr std::size_t kMostComposeGoods = 255;

struct RecipePart {
  long item = 0;
  int count = 1;
};

struct Recipe {
  int kind = 0;
  long item = 0;
  int count = 1;
  int seconds = 0;
  std::vector<RecipePart> parts;
};

struct CraftWork {
  const Recipe* recipe = nullptr;
  WorldClock::time_point due;
};

class CCraftingFamily : public IWorldFamily {
 public:
  explicit CCraftingFamily(WorldState& state) : goods_(state.goods) {}

  const char* File() const override { return "crafting.world"; }

  void Load(const std::vector<WorldRecord>& records, CWorldCatalog& catalog) override {
    for (const WorldRecord& record : records) {
      if (record.kind == "recipe") {
        record.Allow({"kind", "item", "count", "seconds"});
        Recipe recipe;
        recipe.kind = static_cast<int>(record.Number("kind", 1, 0xFFFF));
        recipe.item = record.Number("item", 1, 0xFFFF);
        catalog.Refer("item", recipe.item, record);
        recipe.count = static_cast<int>(record.NumberOr("count", 1, 0xFFFF, 1));
        recipe.seconds = static_cast<int>(record.Number("seconds", 0, 3600));
        recipes_.push_back(recipe);
      } else if (record.kind == "part") {
        if (recipes_.empty()) record.Fail("no recipe above this line");
        record.Allow({"item", "count"});
        const long item = record.Number("item", 1, 0xFFFF);
        catalog.Refer("item", item, record);
        CheckLaidIn(recipes_.back().kind, item, record);
        recipes_.back().parts.push_back(RecipePart{item, static_cast<int>(record.NumberOr("count", 1, 0xFFFF, 1))});
      } else {
        record.Fail("unknown line \"" + record.kind + "\"");
      }
    }
    for (const Recipe& recipe : recipes_) {
      if (recipe.parts.empty()) throw WorldError(std::string(File()) + ": a recipe without parts");
    }
  }

  bool Handle(const WorldMessage& message, IWorldOutput& out) override {
    const MsgHeader& h = message.header;
    if (h.id != kPetSkill || recipes_.empty()) return false;
    if (h.at6 == kUseSkill) return OpenFrame(h, out);
    if (h.at6 == kCancelRequest) return true;  // the frame gives its goods back itself
    if (h.at6 != kComposeRequest) return false;
    const std::optional<std::vector<DWORD>> offered = Offered(message.body);
    if (!offered) return false;
    const Recipe* recipe = Match(h.at8, *offered);
    if (work_ || recipe == nullptr ||
        goods_.FreeSlots(CWorldGoods::kBagPack) < goods_.SlotsFor(recipe->item, recipe->count)) {
      Answer(kComposeFailed, 0, out);
      return true;
    }
    Spend(*recipe, *offered, out);
    work_ = CraftWork{recipe, WorldClock::now() + std::chrono::seconds(recipe->seconds)};
    Answer(kComposeStarted, static_cast<WORD>(recipe->seconds), out);
    return true;
  }

  void Tick(WorldClock::time_point now, IWorldOutput& out) override {
    if (!work_ || work_->due > now) return;
    const Recipe& recipe = *work_->recipe;
    work_.reset();
    // The room was there when the work started; a bag filled meanwhile fails it.
    if (goods_.FreeSlots(CWorldGoods::kBagPack) < goods_.SlotsFor(recipe.item, recipe.count)) {
      Answer(kComposeFailed, 0, out);
      return;
    }
    GiveIntoBag(goods_, recipe.item, recipe.count, out);
    Answer(kComposeMade, 0, out);
  }

 private:
  // A part the frame refuses (its category does not fit the frame's kind) could never be laid in
  // by the player. Items that are not defined are left to the catalog.
  void CheckLaidIn(int kind, long item, const WorldRecord& record) const {
    const GoodTemplate* part = goods_.Template(item);
    if (part == nullptr || CCtrlGoodIcon::Composable(kind, part->stdMode)) return;
    record.Fail("item " + std::to_string(item) + " (mode " + std::to_string(part->stdMode) +
                ") does not go into the frame of kind " + std::to_string(kind));
  }

  // A compose skill with recipes answers with its own code: the client opens its frame (on its
  // first page).
  bool OpenFrame(const MsgHeader& used, IWorldOutput& out) const {
    const int kind = used.at8;
    if (std::none_of(recipes_.begin(), recipes_.end(), [&](const Recipe& r) { return r.kind == kind; })) return false;
    out.Send(Header(kPetSkillResult, used.value, 0, used.at8), {});
    return true;
  }

  // The ids of the body {u32 count, u32 ids}; none for a body that does not hold them.
  static std::optional<std::vector<DWORD>> Offered(const std::string& body) {
    DWORD count = 0;
    if (body.size() < sizeof count) return std::nullopt;
    std::memcpy(&count, body.data(), sizeof count);
    if (count == 0 || count > kMostComposeGoods || body.size() < sizeof count * (count + 1)) return std::nullopt;
    std::vector<DWORD> ids(count);
    std::memcpy(ids.data(), body.data() + sizeof count, sizeof(DWORD) * count);
    return ids;
  }

  // How many of each item the offered goods of the bag hold (each good once).
  std::map<long, int> Holding(const std::vector<DWORD>& offered) {
    std::map<long, int> holding;
    std::vector<DWORD> seen;
    for (const DWORD id : offered) {
      const HeldGood* good = goods_.Find(id);
      if (good == nullptr || good->pack != CWorldGoods::kBagPack || std::count(seen.begin(), seen.end(), id) != 0)
        continue;
      seen.push_back(id);
      holding[good->item] += good->count;
    }
    return holding;
  }

  const Recipe* Match(int kind, const std::vector<DWORD>& offered) {
    const std::map<long, int> holding = Holding(offered);
    for (const Recipe& recipe : recipes_) {
      if (recipe.kind != kind) continue;
      bool covered = true;
      for (const RecipePart& part : recipe.parts) {
        const auto held = holding.find(part.item);
        covered = covered && held != holding.end() && held->second >= part.count;
      }
      if (covered) return &recipe;
    }
    return nullptr;
  }

  // Takes each part's count from the offered goods, one at a time, telling the client what is
  // left of each.
  void Spend(const Recipe& recipe, const std::vector<DWORD>& offered, IWorldOutput& out) {
    for (const RecipePart& part : recipe.parts) {
      int left = part.count;
      for (const DWORD id : offered) {
        while (left > 0) {
          const HeldGood* good = goods_.Find(id);
          if (good == nullptr || good->item != part.item || !SpendGood(goods_, id, out)) break;
          --left;
        }
      }
    }
  }

  static void Answer(WORD result, WORD seconds, IWorldOutput& out) {
    out.Send(Header(kPetSkillResult, 0, seconds, result), {});
  }

  CWorldGoods& goods_;
  std::vector<Recipe> recipes_;
  std::optional<CraftWork> work_;
};

}  // namespace

std::unique_ptr<IWorldFamily> MakeCraftingFamily(WorldState& state) {
  return std::make_unique<CCraftingFamily>(state);
}

}  // namespace testserver
