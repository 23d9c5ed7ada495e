// One frame of the volcano island's HUD at 1024 x 768 on the software device: the monitor with
// both gauges, the grey altar cover, the wave count-down and the revive coins, and the wizard
// with his magic gauge and the map header, next to a reference frame of a bare skin in the same
// process; the "ratio" counter is the island frame's time over the reference frame's. The
// budget is 0.5 ms a frame ("ms/frame").
#include <benchmark/benchmark.h>

#include <string>

#include "BenchScene.h"
#include "events/VolcanoHudWnds.h"
#include "events/VolcanoIslandMgr.h"
#include "net/Tlv.h"

namespace {

void FillIsland() {
  std::string stream;
  const auto put = [&stream](WORD type, DWORD value, std::size_t bytes) { TlvAppend(stream, type, &value, bytes); };
  put(1, 700, 4);
  put(2, 1000, 4);
  put(3, 300, 4);
  put(4, 1000, 4);
  put(5, 1, 1);
  put(6, 1, 1);
  put(7, 120, 4);
  put(8, 600, 4);
  put(13, 95, 4);
  put(15, 1, 1);
  put(16, 6, 1);
  g_VolcanoIslandMgr.ParseProperty(stream.data(), stream.size());
  g_VolcanoIslandMgr.m_byWave = 4;
  g_VolcanoIslandMgr.m_nReviveCoins = 12;
}

void BM_IslandHudFrame(benchmark::State& state) {
  static CBenchScene scene(1024, 768);
  FillIsland();
  scene.Compare(
      state, [&] { scene.Open<CBareSkin>(datakit::skins::kWidePanelSkin); },
      [&] {
        scene.Open<CVolcanoIslandMonWnd>();
        scene.Open<CVolcanoWizardWnd>()->Move(900, 0);
      });
}
BENCHMARK(BM_IslandHudFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
