// player.world: the character the client plays. Its id and name must agree with the
// character the script's greeting sends (the data kit writes both from one source).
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
      record.Allow({"id", "name"});
      player_.id = record.Number("id", 1, 0x7FFFFFFF);
      player_.name = record.Text("name");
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
