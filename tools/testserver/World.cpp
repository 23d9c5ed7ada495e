/*
 * Loads the sample world and turns client messages into answers. Loading hands each family the
 * records of its own file, gathers the fixed replies of all files in one map, and checks
 * cross-file names only once everything is read. After that a message is offered to the families
 * in load order, then to the fixed replies. The families share one state object by reference, and
 * the helpers here change its goods before they send what the client must now show.
 */
#include "World.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace testserver {

void CWorldCatalog::Define(const std::string& kind, long id, const WorldRecord& where) {
  if (!defined_.emplace(kind, id).second) where.Fail(kind + " " + std::to_string(id) + " is defined twice");
}

// Keeps the place of the reference as text, so Check can still report it after the records are
// gone. The name may be defined later, even in another file.
void CWorldCatalog::Refer(const std::string& kind, long id, const WorldRecord& where) {
  referred_.push_back({{kind, id}, where.where});
}

bool CWorldCatalog::Has(const std::string& kind, long id) const { return defined_.contains({kind, id}); }

void CWorldCatalog::Check() const {
  for (const auto& [name, where] : referred_) {
    if (!defined_.contains(name)) {
      throw WorldError(where + ": no " + name.first + " " + std::to_string(name.second) + " in the world");
    }
  }
}

// The body is the raw bytes of the wire record, so its memory layout is what the client receives.
void SendPlacedGood(const CWorldGoods& goods, const HeldGood& good, bool moved, IWorldOutput& out) {
  constexpr WORD kAddObject = 200;
  MsgHeader placed{};
  placed.id = kAddObject;
  placed.value = static_cast<std::int32_t>(good.instance);
  placed.at6 = static_cast<WORD>(good.pack);
  placed.at8 = moved ? 1 : 0;
  placed.at10 = static_cast<WORD>(good.slot);
  const GoodWire wire = goods.Wire(good);
  out.Send(placed, std::string(reinterpret_cast<const char*>(&wire), sizeof wire));
}

void SendTakenGood(DWORD instance, IWorldOutput& out) {
  constexpr WORD kObjectTake = 202;
  MsgHeader taken{};
  taken.id = kObjectTake;
  taken.value = static_cast<std::int32_t>(instance);
  out.Send(taken, {});
}

// The item must have a template and a positive stack, since each round lowers what is left by one
// stack. With 25 to give and a stack of 10, the rounds send 10, 10 and 5; a count of 0 sends
// nothing.
void GiveIntoBag(CWorldGoods& goods, long item, int count, IWorldOutput& out) {
  const int stack = goods.Template(item)->stack;
  for (int left = count; left > 0; left -= stack) {
    SendPlacedGood(goods, *goods.Give(item, std::min(left, stack), CWorldGoods::kBagPack, -1), false, out);
  }
}

bool SpendFromBag(CWorldGoods& goods, long item, IWorldOutput& out) {
  for (const HeldGood& good : goods.Held()) {
    // Returning at once matters: spending changes the goods this loop walks over.
    if (good.item == item && good.pack == CWorldGoods::kBagPack) return SpendGood(goods, good.instance, out);
  }
  return false;
}

bool SpendGood(CWorldGoods& goods, DWORD instance, IWorldOutput& out) {
  if (!goods.Take(instance, 1)) return false;
  // The slot is emptied and, when some are left, filled again with what is left.
  SendTakenGood(instance, out);
  // Looked up again after the take: spending one of 3 sends the removal and then the slot with 2,
  // while spending the last one sends the removal alone.
  if (const HeldGood* left = goods.Find(instance)) SendPlacedGood(goods, *left, true, out);
  return true;
}

void SendGoldLeft(long gold, IWorldOutput& out) {
  constexpr WORD kBuyOk = 650;
  MsgHeader header{};
  header.id = kBuyOk;
  header.value = static_cast<std::int32_t>(gold);
  out.Send(header, {});
}

void SendOwnPatch(long player, const std::string& patch, IWorldOutput& out) {
  constexpr WORD kRecordPatch = 689;
  MsgHeader header{};
  header.id = kRecordPatch;
  header.value = static_cast<std::int32_t>(player);
  out.Send(header, patch);
}

void IWorldFamily::Start(IWorldOutput&) {}
void IWorldFamily::Tick(WorldClock::time_point, IWorldOutput&) {}

namespace {

// Binary mode keeps the bytes as they are on disk. An empty file gives an empty text, not an
// error.
std::string ReadWorldFile(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) throw WorldError(path.filename().string() + ": cannot be read");
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

}  // namespace

std::unique_ptr<CWorld> CWorld::Load(const std::string& folder, std::string* error) {
  std::unique_ptr<CWorld> world(new CWorld());
  try {
    // The families are built on this world's own state, so the world must stay at one address; it
    // lives on the heap and only its pointer is handed out.
    world->families_ = MakeWorldFamilies(world->state_);
    CWorldCatalog catalog;
    for (const auto& family : world->families_) {
      const std::filesystem::path path = std::filesystem::path(folder) / family->File();
      std::vector<WorldRecord> own;
      for (WorldRecord& record : ParseWorldFile(family->File(), ReadWorldFile(path))) {
        if (record.kind != "on") {
          own.push_back(std::move(record));
          continue;
        }
        const std::optional<Step> rule = ParseStep(record.line, path.parent_path().string());
        // A fixed reply must be an unconditional `on` step, because the lookup in Handle goes by
        // message id alone.
        if (!rule || rule->kind != StepKind::kOn || rule->match) record.Fail("not a fixed reply (on ID send ...)");
        // Ids are unique across all files, not just within one, as the map belongs to the whole
        // world.
        if (!world->fixedReplies_.emplace(rule->trigger, *rule).second) {
          record.Fail("message " + std::to_string(rule->trigger) + " has a fixed reply already");
        }
      }
      family->Load(own, catalog);
    }
    // Must wait until the last family has loaded, or a name defined in a later file would be
    // refused.
    catalog.Check();
  } catch (const WorldError& e) {
    // Only a WorldError becomes a null result with its text; other exceptions pass through to the
    // caller.
    if (error != nullptr) *error = e.what();
    return nullptr;
  }
  return world;
}

bool CWorld::Handle(const WorldMessage& message, IWorldOutput& out) {
  // The first family that returns true ends the search, so a fixed reply for an id that a family
  // answers is not reached.
  for (const auto& family : families_) {
    if (family->Handle(message, out)) return true;
  }
  if (const auto rule = fixedReplies_.find(message.header.id); rule != fixedReplies_.end()) {
    out.Send(rule->second.header, rule->second.body.value_or(""));
    return true;
  }
  if (log_) {
    log_("world: no answer to message " + std::to_string(message.header.id) + " (" +
         std::to_string(message.body.size()) + " body bytes)");
  }
  return false;
}

void CWorld::Start(IWorldOutput& out) {
  for (const auto& family : families_) family->Start(out);
}

void CWorld::Tick(WorldClock::time_point now, IWorldOutput& out) {
  for (const auto& family : families_) family->Tick(now, out);
}

}  // namespace testserver
