// The house scene with 200 placed pieces on the kit's 300 × 300 house map: the whole grid
// rebuilt, one dry-run placement test of a table among them, and the scene's frame at
// 1024 × 768 in the world view's order. Each is reported in milliseconds or microseconds and
// as a ratio to its budget (grid rebuild 1 ms, placement test 50 µs, frame 10 ms). Run with
// VOREL_HEADLESS=1 from a release build on one core (scripts/bench.sh).
#include <benchmark/benchmark.h>

#include <memory>

#include "BenchScene.h"
#include "HouseKit.h"
#include "housing/HEMgr.h"
#include "housing/HomeDetailMgr.h"
#include "housing/HouseScene.h"
#include "world/MapCellGrid.h"

namespace {

using namespace datakit::house;

constexpr int kPieces = 200;
constexpr double kRebuildBudgetMs = 1.0;
constexpr double kPlaceBudgetUs = 50.0;
constexpr double kFrameBudgetMs = 10.0;
constexpr int kWidth = 1024;
constexpr int kHeight = 768;

// The scene, the house map and 200 pieces: floor and wall, then tables and screens in rows.
class HouseBench {
 public:
  HouseBench() : scene_(kWidth, kHeight) {
    datakit::WriteHouseKit(scene_.install.Root());
    g_pMapCellGrid = &grid_;
    grid_.LoadMap("house");
    g_HEMgr.Load(CHEMgr::kPath);
    g_HouseScene.BuildDefaultPieces();
    g_pGameData->SetCharName("Owner");
    g_HouseScene.SetHouseMode(CHouseScene::kModeInside);
    g_HomeDetailMgr.Property().owner = "Owner";
    g_HouseScene.SetOwner("Owner");
    Add(1, kFloor, CHouseScene::kDefaultX, CHouseScene::kDefaultY);
    Add(2, kWall, CHouseScene::kDefaultX, CHouseScene::kDefaultY);
    for (int i = 2; i < kPieces; ++i) {
      const int element = i % 2 == 0 ? kTable : kScreen;
      Add(static_cast<DWORD>(100 + i), element, 36 + (i % 20) * 10, 72 + (i / 20) * 6);
    }
    g_HouseScene.SetViewOrigin({4, 30, 0, 0});
    g_HouseScene.SetMouse(300, 300, true);
    for (int i = 0; i < 4; ++i) Frame();  // pictures loaded
  }
  ~HouseBench() {
    ClearHouseScene();
    g_HEMgr.Clear();
    g_HouseScene.BuildDefaultPieces();
    g_HomeDetailMgr.Property().Clear();
    g_pMapCellGrid = nullptr;
  }
  void Frame() {
    g_pGraphic->ClearScreen(nullptr, 0xFF102030);
    CHouseScene& scene = g_HouseScene;
    scene.DrawScene();
    scene.DrawFloorAndWall();
    const HouseViewOrigin& view = scene.GetViewOrigin();
    for (int slot : {0, 2})
      for (int y = view.y0; y < view.y0 + kHeight / 32 + 2; ++y)
        for (int x = view.x0; x < view.x0 + kWidth / 64 + 2; ++x) scene.DrawCellSlot(x, y, slot);
    scene.UpdateDrag();
    scene.DrawPlaceHint();
  }

 private:
  static void Add(DWORD id, int element, int x, int y) {
    CDoodad piece;
    piece.SetFromElement(*g_HEMgr.Find(element), x, y);
    DoodadRecord record = piece.Record();
    record.id = id;
    g_HouseScene.AddElement(id, &record, sizeof record);
  }

  CBenchScene scene_;
  CMapCellGrid grid_;
};

template <typename Body>
double Seconds(int runs, Body body) {
  const double start = CBenchScene::Now();
  for (int i = 0; i < runs; ++i) body();
  return (CBenchScene::Now() - start) / runs;
}

void BM_HouseScene(benchmark::State& state) {
  HouseBench bench;
  CDoodad table;
  table.SetId(9999);
  table.SetFromElement(*g_HEMgr.Find(kTable), 0, 0);
  for (auto _ : state) bench.Frame();
  const double rebuild = Seconds(200, [] { g_HouseScene.RebuildGrid(); });
  const double place = Seconds(2000, [&table] {
    benchmark::DoNotOptimize(g_HouseScene.PutHouseElement(table, 90, 100, true, false));
  });
  const double frame = Seconds(50, [&bench] { bench.Frame(); });
  state.counters["rebuild_ms"] = rebuild * 1e3;
  state.counters["rebuild_budget"] = rebuild * 1e3 / kRebuildBudgetMs;
  state.counters["place_us"] = place * 1e6;
  state.counters["place_budget"] = place * 1e6 / kPlaceBudgetUs;
  state.counters["frame_ms"] = frame * 1e3;
  state.counters["frame_budget"] = frame * 1e3 / kFrameBudgetMs;
}
BENCHMARK(BM_HouseScene)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

BENCHMARK_MAIN();
