// player.world: the character the client plays. Its id, name, gold and unspent skill points
// must agree with the character record the script's greeting sends (tools/datakit/SampleAccount.h).
//   player id=N name=TEXT gold=N [points=N]
#include "WorldFamilies.h"

namespace testserver {

namespace {

class CPlayerFamily : public IWorldFamily {
 public:
  explicit CPlayerFamily(WorldState& state) : player_(state.player) {}

  const char* File() const override { return "player.world"; }

  void Load(const std::vector<WorldRecord>& records, CWorldCatalog&) override {
    bool seen = false;
    for (const WorldRecord& record : records) {
      if (record.kind != "player") record.Fail("unknown line \"" + record.kind + "\"");
      if (seen) record.Fail("a second player");
      record.Allow({"id", "name", "gold", "points"});
      player_.id = record.Number("id", 1, 0x7FFFFFFF);
      player_.name = record.Text("name");
      player_.gold = record.Number("gold", 0, 0x7FFFFFFF);
      player_.skillPoints = record.NumberOr("points", 0, 0xFF, 0);  // a byte of the record
      seen = true;
    }
    if (!seen) throw WorldError(std::string(File()) + ": no player");
  }

  bool Handle(const WorldMessage&, IWorldOutput&) override { return false; }

 private:
  WorldPlayer& player_;
};

}  // namespace

std::unique_ptr<IWorldFamily> MakePlayerFamily(WorldState& state) { return std::make_unique<CPlayerFamily>(state); }

}  // namespace testserver
