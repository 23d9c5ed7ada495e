// One frame of the full garden screen at 800 x 600 on the software device: fifteen plots with
// growing, ripe and withered crops, weeds and insects, the seed strip open and a land tip
// shown, against the frame of a bare framed window (BenchScene's "ratio" and "ms/frame"). The
// budget is 8 ms a frame in the release build; "budget" is the frame's share of it.
#include <benchmark/benchmark.h>

#include <cstring>

#include "BenchScene.h"
#include "GardenArt.h"
#include "GardenTables.h"
#include "garden/GardenLandItem.h"
#include "garden/GardenMgr.h"
#include "garden/GardenTipsWnd.h"
#include "garden/GardenUi.h"
#include "garden/GardenWnd.h"
#include "garden/XmlGardenMgr.h"
#include "world/Character.h"

namespace {

constexpr double kBudgetMs = 8.0;

CBenchScene& GetScene() {
  static CBenchScene scene(800, 600);
  static const bool written = [] {
    datakit::WriteGardenArt(scene.install.Root());
    // The packages changed under the stream: it reads their indexes again.
    scene.stream = std::make_unique<CStream>();
    g_pStream = scene.stream.get();
    return g_XmlGardenMgr.LoadXmlText(datakit::BuildGardenMgrXml());
  }();
  (void)written;
  return scene;
}

void FillGarden() {
  std::strcpy(g_pSelfData->m_character.m_record.characterName, "Hero");
  g_GardenMgr.ResetGarden();
  g_GardenMgr.m_shownInfo.level = 3;
  g_GardenMgr.m_shownInfo.guideDone = 1;
  g_GardenMgr.m_shownInfo.background = 1;
  g_GardenMgr.m_ownInfo = g_GardenMgr.m_shownInfo;
  for (BYTE plot = 1; plot <= 15; ++plot) {
    GardenLandRecord& land = g_GardenMgr.m_lands[plot];
    land = GardenLandRecord{};
    land.plot = plot;
    land.water = static_cast<BYTE>(plot % 4);
    land.state = static_cast<WORD>(plot % 7 == 0 ? 2 : 1 | (plot % 3 == 0 ? 0x4 : 0) | (plot % 4 == 0 ? 0x8 : 0));
    GardenCropRecord& crop = g_GardenMgr.m_crops[plot];
    crop = GardenCropRecord{};
    crop.plantId = static_cast<WORD>(1 + plot % 5);
    crop.plot = plot;
    crop.growSeconds = plot % 2 == 0 ? 20 * 3600 : 3000 + 600 * plot;
  }
  g_GardenMgr.m_ownSeedList = {{1, 3}, {2, 47}, {3, 0}, {4, 9}, {5, 12}};
  g_GardenMgr.m_seedList = g_GardenMgr.m_ownSeedList;
  g_GardenMgr.m_seedStore = {{5, 3}, {4, 1}, {3, 4}, {2, 9}, {1, 12}};
}

void OpenGarden(CBenchScene& scene) {
  FillGarden();
  auto* garden = scene.Open<CGardenWnd>();
  garden->Msg(garden::kGardenWndId, garden::kTypeOpenSeeds, 0);
  CGardenLandItem* plot = garden->GetLand(8);
  plot->Msg(CGardenLandItem::kLandMsg, 7, CtrlParam(plot->GetSoil()));
}

void BM_GardenFrame(benchmark::State& state) {
  CBenchScene& scene = GetScene();
  scene.Compare(
      state, [&] { scene.Open<CBareSkin>(datakit::skins::kWindowSkin); }, [&] { OpenGarden(scene); });
  state.counters["budget"] = state.counters["ms/frame"] / kBudgetMs;
}
BENCHMARK(BM_GardenFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
