// The sample world: a small stateful server behind the scripted one. After the script's
// `world` step, every message of the client goes to the world first; the family that knows it
// answers and keeps what a player would notice (gold spent, a line said, a plant grown).
// Each family reads its own file of tools/testserver/world/; a file may also hold fixed
// replies in the script's `on` syntax for requests with nothing stateful to show. Messages no
// one answers are logged and left unanswered, as a real server would leave them.
#pragma once

#include <cstring>
#include <thread>  // its clocks: <chrono> itself does not compile with the GBK execution set
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Script.h"
#include "WorldFile.h"
#include "WorldGoods.h"
#include "WorldQuests.h"

namespace testserver {

using WorldClock = std::chrono::steady_clock;

struct WorldMessage {
  MsgHeader header{};
  std::string body;
};

// Where the world's answers go: the connection of the moment.
class IWorldOutput {
 public:
  virtual ~IWorldOutput() = default;
  virtual void Send(const MsgHeader& header, const std::string& body) = 0;
};

// Places a good where it lies now (200): `moved` keeps the client from announcing it as gained.
void SendPlacedGood(const CWorldGoods& goods, const HeldGood& good, bool moved, IWorldOutput& out);
// Tells the client that a good it held is gone (202).
void SendTakenGood(DWORD instance, IWorldOutput& out);

// The palette colour of the names the world's NPCs and cottages carry on their plates: white,
// which reads over the plate's light fill with the black outline the plates draw.
inline constexpr BYTE kFigureNameColour = 255;

// A message header: its id, value and the three words after it.
inline MsgHeader Header(WORD id, std::int32_t value, WORD p1 = 0, WORD p2 = 0, WORD p3 = 0) {
  MsgHeader header{};
  header.id = id;
  header.value = value;
  header.at6 = p1;
  header.at8 = p2;
  header.at10 = p3;
  return header;
}
// The bytes of a wire record.
template <typename Record>
std::string RecordBytes(const Record& record) {
  return std::string(reinterpret_cast<const char*>(&record), sizeof record);
}
// One field of a record patched {u16 length, u16 offset, bytes}: the field's new value.
template <typename Value>
std::string FieldPatch(WORD offset, Value value) {
  const auto length = static_cast<WORD>(sizeof value);
  return RecordBytes(length) + RecordBytes(offset) + RecordBytes(value);
}
// Patches fields of the player's own record (689): his gold, the pet he has out, his skill points.
void SendOwnPatch(long player, const std::string& patch, IWorldOutput& out);
// Copies a text into a fixed field of a wire record, cut so that its last byte stays 0.
template <std::size_t N>
void CopyText(char (&field)[N], const std::string& text) {
  std::strncpy(field, text.c_str(), N - 1);
}
// New goods of an item in the bag's first free slots, as many as its stack needs, each placed
// by its answer; the caller has made sure the bag has room (CWorldGoods::SlotsFor).
void GiveIntoBag(CWorldGoods& goods, long item, int count, IWorldOutput& out);
// Spends one of an item from the first bag slot that holds it, and tells the client what is left
// of that slot; false when the bag holds none.
bool SpendFromBag(CWorldGoods& goods, long item, IWorldOutput& out);
// Spends one of a good the player holds, and tells the client what is left of it; false when
// he holds no such good.
bool SpendGood(CWorldGoods& goods, DWORD instance, IWorldOutput& out);
// The task trace (870): a group per quest taken and not yet done, its name and its text.
void SendTaskTrace(const CWorldQuests& quests, IWorldOutput& out);
// The answer to a purchase or trade that was paid: the gold the player holds now (650).
void SendGoldLeft(long gold, IWorldOutput& out);

// Ids that one file defines and others name (items, NPCs...): every name must be defined
// somewhere once the whole world is read.
class CWorldCatalog {
 public:
  void Define(const std::string& kind, long id, const WorldRecord& where);
  void Refer(const std::string& kind, long id, const WorldRecord& where);
  bool Has(const std::string& kind, long id) const;
  // Throws for the first name that nothing defines.
  void Check() const;

 private:
  std::set<std::pair<std::string, long>> defined_;
  std::vector<std::pair<std::pair<std::string, long>, std::string>> referred_;
};

// The player the client plays (from player.world).
struct WorldPlayer {
  long id = 0;
  std::string name;
  long gold = 0;
  long skillPoints = 0;  // unspent, for skills.world's learnings
  // His health and where he stands: combat.world's monsters strike him while he stands within
  // their reach, and he lies dead at 0 health until he gives up (840).
  int hp = 0;
  int hpMax = 0;
  int x = 0;
  int y = 0;
  bool dead = false;
};

// What the families share: the player, his goods and his quests.
struct WorldState {
  WorldPlayer player;
  CWorldGoods goods;
  // skills.world: the damage each skill the player holds deals; the blows of combat.world take it.
  std::map<int, int> skillDamage;
  CWorldQuests quests;
  // pets.world: the pet released beside the player, 0 while none is out.
  long petOut = 0;
};

class IWorldFamily {
 public:
  virtual ~IWorldFamily() = default;
  // The family's file under the world folder.
  virtual const char* File() const = 0;
  // The file's records other than fixed replies; throws a WorldError for a bad one.
  virtual void Load(const std::vector<WorldRecord>& records, CWorldCatalog& catalog) = 0;
  // Sends what the client must hold when the world takes the connection (a bag, a list).
  virtual void Start(IWorldOutput& out);
  // Answers a message it knows; false leaves it to the others.
  virtual bool Handle(const WorldMessage& message, IWorldOutput& out) = 0;
  // Sends what falls due by the clock.
  virtual void Tick(WorldClock::time_point now, IWorldOutput& out);
};

// Every family, in the order they load (definitions before what names them).
std::vector<std::unique_ptr<IWorldFamily>> MakeWorldFamilies(WorldState& state);

class CWorld {
 public:
  // Reads every family's file from `folder`; nothing, with the file and line in `error`, when a
  // file is missing or malformed or names what no file defines.
  static std::unique_ptr<CWorld> Load(const std::string& folder, std::string* error);

  // The world takes the connection: each family sends what the client must hold first.
  void Start(IWorldOutput& out);
  // The families answer; false when none does (the message is logged).
  bool Handle(const WorldMessage& message, IWorldOutput& out);
  void Tick(WorldClock::time_point now, IWorldOutput& out);
  // Receives a line for every message left unanswered; none: nothing is logged.
  void SetLog(std::function<void(const std::string&)> log) { log_ = std::move(log); }
  const WorldState& State() const { return state_; }

 private:
  CWorld() = default;

  WorldState state_;
  std::vector<std::unique_ptr<IWorldFamily>> families_;
  std::map<WORD, Step> fixedReplies_;
  std::function<void(const std::string&)> log_;
};

}  // namespace testserver
