// The tooltip of a fully described item (title, name lines, stats, ten extra attributes and a
// timed one, requirements, hole, closing and price lines). Two measures, each next to a
// reference in the same process:
// - rebuilding the description (DumpInfo) against adding the same lines as fixed texts; the
//   "us/rebuild" counter is the time of one rebuild;
// - a frame that rebuilds and draws the tip over a bare framed window, with a warm font cache,
//   against the frame of the bare window alone (BenchScene's "ratio" and "ms/frame").
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include "BenchScene.h"
#include "items/CtrlTip.h"

namespace {

CBenchScene& GetScene() {
  static CBenchScene scene(800, 600);
  return scene;
}

CGoodRecord FullItem() {
  BYTE wire[CGoodRecord::kWireSize] = {};
  auto u16 = [&wire](std::size_t off, WORD v) { std::memcpy(wire + off, &v, 2); };
  wire[4] = 9;
  std::memcpy(wire + 12, "精钢长剑", 8);
  u16(28, 21);
  u16(40, 35);
  u16(42, 60);
  u16(44, 10);
  u16(46, 20);
  wire[57] = 20;
  u16(60, 2500);
  u16(62, 3000);
  const BYTE attrs[20] = {1, 5, 9, 3, 12, 4, 14, 2, 16, 6, 22, 3, 36, 1, 58, 8, 59, 7, 61, 2};
  std::memcpy(wire + 72, attrs, sizeof attrs);
  std::memcpy(wire + 96, "勇者之证", 8);
  wire[128] = 50;
  wire[129] = 3;
  u16(130, 3600);
  wire[134] = 5;
  wire[135] = 20;
  u16(8, 5000);
  wire[146] = 2 | 4;
  CGoodRecord record;
  record.SetWire(wire, true);
  return record;
}

class CTipOverSkin : public CBareSkin {
 public:
  CTipOverSkin() : CBareSkin(datakit::skins::kClassicPackSkin) {}
  void OnCreate() override {
    CBareSkin::OnCreate();
    m_tip.Create(this);
  }
  void Draw() override {
    CBareSkin::Draw();
    m_tip.DumpInfo(&m_item);
    m_tip.Move(200, 100);
    m_tip.Draw();
  }

 private:
  CCtrlTip m_tip{false};
  CGoodRecord m_item = FullItem();
};

void BM_TooltipRebuild(benchmark::State& state) {
  GetScene();
  CCtrlTip tip(false);
  tip.Create(nullptr);
  const CGoodRecord item = FullItem();
  tip.DumpInfo(&item);
  std::vector<std::string> lines;
  for (int i = 0; i < tip.GetLineCount(); ++i) lines.push_back(tip.GetLine(i).text);
  constexpr int kRounds = 2000;
  const double start = CBenchScene::Now();
  for (int i = 0; i < kRounds; ++i) {
    tip.ClearLines();
    for (const std::string& line : lines) tip.AddText(line.c_str(), 0, 1, 0);
  }
  const double reference = (CBenchScene::Now() - start) / kRounds;
  for (auto _ : state) tip.DumpInfo(&item);
  const double measureStart = CBenchScene::Now();
  for (int i = 0; i < kRounds; ++i) tip.DumpInfo(&item);
  const double measured = (CBenchScene::Now() - measureStart) / kRounds;
  state.counters["ratio"] = measured / reference;
  state.counters["us/rebuild"] = measured * 1e6;
  state.counters["lines"] = tip.GetLineCount();
}
BENCHMARK(BM_TooltipRebuild)->Unit(benchmark::kMicrosecond);

void BM_TooltipRebuildAndDrawFrame(benchmark::State& state) {
  CBenchScene& scene = GetScene();
  scene.Compare(
      state, [&] { scene.Open<CBareSkin>(datakit::skins::kClassicPackSkin); },
      [&] { scene.Open<CTipOverSkin>(); });
}
BENCHMARK(BM_TooltipRebuildAndDrawFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
