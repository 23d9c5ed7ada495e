// player.world: the character the client plays. Its id, name, gold and unspent skill points
// must agree with the character record the script's greeting sends (tools/datakit/SampleAccount.h).
// A window the player opens for the first time is recorded as seen (1538): its status bit is set
// in his record, so that the client tells it once. A portrait style and temper chosen in the
// equipment window (26) go into his record. He starts whole, on his tile; every walk and run
// granted (movement.world) takes him to the tile it asks for.
//   player id=N name=TEXT gold=N [hp=N x=N y=N] [points=N]
#include <cstddef>

#include "WorldFamilies.h"
#include "world/Character.h"

namespace testserver {

namespace {

constexpr WORD kStatusSeen = 1538;
constexpr WORD kStatusFirst = 23;   // statuses 1-32
constexpr WORD kStatusSecond = 42;  // statuses 33-55, less 32
constexpr int kLastStatus = 55;
constexpr WORD kPortrait = 26;
constexpr WORD kPortraitStyles = 10;
constexpr WORD kWalk = 3011;
constexpr WORD kRun = 3013;
constexpr WORD kTempers = 5;

class CPlayerFamily : public IWorldFamily {
 public:
  explicit CPlayerFamily(WorldState& state) : player_(state.player) {}

  const char* File() const override { return "player.world"; }

  void Load(const std::vector<WorldRecord>& records, CWorldCatalog&) override {
    bool seen = false;
    for (const WorldRecord& record : records) {
      if (record.kind != "player") record.Fail("unknown line \"" + record.kind + "\"");
      if (seen) record.Fail("a second player");
      record.Allow({"id", "name", "gold", "hp", "x", "y", "points"});
      player_.id = record.Number("id", 1, 0x7FFFFFFF);
      player_.name = record.Text("name");
      player_.gold = record.Number("gold", 0, 0x7FFFFFFF);
      player_.skillPoints = record.NumberOr("points", 0, 0xFF, 0);  // a byte of the record
      // Without hp= the world keeps no health for him, and no monster strikes him.
      player_.hp = player_.hpMax = static_cast<int>(record.NumberOr("hp", 1, 0xFFFF, 0));  // a word of the record
      player_.x = static_cast<int>(record.NumberOr("x", 0, 0xFFFF, 0));
      player_.y = static_cast<int>(record.NumberOr("y", 0, 0xFFFF, 0));
      seen = true;
    }
    if (!seen) throw WorldError(std::string(File()) + ": no player");
  }

  bool Handle(const WorldMessage& message, IWorldOutput& out) override {
    const MsgHeader& h = message.header;
    if (h.id == kWalk || h.id == kRun) {
      // The step's tile (+8, +10); the fixed reply grants it.
      player_.x = h.at8;
      player_.y = h.at10;
      return false;
    }
    if (h.id == kPortrait) return Portrait(h.at6, h.at8, out);
    if (h.id != kStatusSeen) return false;
    const int n = h.at6 == kStatusFirst ? h.at8 : h.at6 == kStatusSecond ? h.at8 + 32 : 0;
    if (n < 1 || n > kLastStatus) return false;
    // Status n is bit n - 1 of the first mask below 32, bit n - 32 of the second from 32 on.
    if (n < 32) {
      firstMask_ |= 1u << (n - 1);
      SendOwnPatch(player_.id, FieldPatch(offsetof(CharacterRecord, statusMask1), firstMask_), out);
    } else {
      secondMask_ |= 1u << (n - 32);
      SendOwnPatch(player_.id, FieldPatch(offsetof(CharacterRecord, statusMask2), secondMask_), out);
    }
    return true;
  }

 private:
  // The style (0-9) and the temper (0-4): the low and high words at 284 of the record.
  bool Portrait(WORD style, WORD temper, IWorldOutput& out) const {
    if (style >= kPortraitStyles || temper >= kTempers) return false;
    const DWORD both = static_cast<DWORD>(temper) << 16 | style;
    SendOwnPatch(player_.id, FieldPatch(offsetof(CharacterRecord, unknown284), both), out);
    return true;
  }

  WorldPlayer& player_;
  DWORD firstMask_ = 0;
  DWORD secondMask_ = 0;
};

}  // namespace

std::unique_ptr<IWorldFamily> MakePlayerFamily(WorldState& state) { return std::make_unique<CPlayerFamily>(state); }

}  // namespace testserver
