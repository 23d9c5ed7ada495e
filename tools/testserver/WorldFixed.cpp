// A family with nothing stateful to show: its file holds fixed replies only.
#include "WorldFamilies.h"

namespace testserver {

namespace {

class CFixedFamily : public IWorldFamily {
 public:
  explicit CFixedFamily(const char* file) : file_(file) {}

  const char* File() const override { return file_; }

  void Load(const std::vector<WorldRecord>& records, CWorldCatalog&) override {
    for (const WorldRecord& record : records) record.Fail("only fixed replies (on ID send ...) belong here");
  }

  bool Handle(const WorldMessage&, IWorldOutput&) override { return false; }

 private:
  const char* file_;
};

}  // namespace

std::unique_ptr<IWorldFamily> MakeFixedFamily(const char* file) { return std::make_unique<CFixedFamily>(file); }

}  // namespace testserver
