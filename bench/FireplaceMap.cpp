// One frame of the magic fireplace at 800 x 600 on the software device: a 1024 x 768 map
// picture zoomed into the 493 x 375 view with linear filtering and 50 targets on it, against
// the frame of a bare framed window (BenchScene's "ratio" and "ms/frame"). The budget is 8 ms
// a frame in the release build; "budget" is the frame's share of it.
#include <benchmark/benchmark.h>

#include <string>

#include "BenchScene.h"
#include "HouseMagicArt.h"
#include "housing/FireplaceTransportWnd.h"
#include "housing/HouseMiscMgr.h"
#include "world/MapCellGrid.h"

namespace {

constexpr double kBudgetMs = 8.0;
constexpr int kMap = 7101;
constexpr int kTargets = 50;

bool WriteArt(const std::filesystem::path& root) {
  return datakit::WriteHouseMagicArt(root) && datakit::WriteFireplaceMap(root, kMap, 1024, 768, 512, 384);
}

CBenchScene& GetScene() {
  static CBenchScene scene(800, 600, &WriteArt);
  static CMapCellGrid grid;
  g_pMapCellGrid = &grid;
  return scene;
}

void OpenFireplace(CBenchScene& scene) {
  const std::string code = std::to_string(kMap);
  const std::string fireplace = code + '\0' + code + '\0' + "home";
  g_HouseTargetData.ParseFireplaceTargets(fireplace.data(), fireplace.size());
  std::string targets;
  for (int i = 0; i < kTargets; ++i) {
    targets += "t" + std::to_string(i) + '\0' + (i % 2 == 0 ? "owner" : "") + '\0' + std::to_string(10 * i % 500) + '\0' +
               std::to_string(7 * i % 380) + '\0';
  }
  targets.pop_back();
  g_HouseTargetData.ParseTargetSearch(targets.data(), targets.size());
  auto* window = scene.Open<CFireplaceTransportWnd>();
  window->Zoom(false);
}

void BM_FireplaceMap(benchmark::State& state) {
  CBenchScene& scene = GetScene();
  scene.Compare(
      state, [&] { scene.Open<CBareSkin>(datakit::skins::kWindowSkin); }, [&] { OpenFireplace(scene); });
  state.counters["budget"] = state.counters["ms/frame"] / kBudgetMs;
}
BENCHMARK(BM_FireplaceMap)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
