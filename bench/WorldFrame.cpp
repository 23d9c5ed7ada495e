// A busy world frame at 1024 x 768 on the kit's map "101": 50 actors (players with names and
// monsters) all with HP bars, 20 running effects (the kit's looping status aura on 20 actors),
// the scene light on with eight light sources and light spots on the map, and rain; reported as milliseconds per frame and as a ratio to a plain clear and
// present of the frame measured in the same run. Run with VOREL_HEADLESS=1 from a release
// build on one core (scripts/bench.sh).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

#include "WorldBenchRig.h"
#include "world/MagicShowControl.h"
#include "world/MagicView.h"
#include "world/Light.h"
#include "world/Weather.h"

namespace {

using worldbench::MeanSeconds;
using worldbench::Now;
using worldbench::WorldRig;

constexpr int kActors = 50;
constexpr int kLights = 8;
constexpr int kEffects = 20;
constexpr int kReferenceRuns = 20;

void Populate(WorldRig& rig) {
  for (int i = 0; i < kActors; ++i) {
    const int x = 14 + (i % 10) * 2, y = 10 + (i / 10) * 4;
    CSimpleCharacter* node = nullptr;
    if (i % 2 == 0) {
      node = rig.AddPlayer(100 + i, x, y, i % 8);
    } else {
      LooksRecord looks{};
      looks.kind = kNodeMonster;
      looks.body = 100;
      node = rig.AddActor(100 + i, x, y, i % 8, looks);
    }
    if (node == nullptr) continue;
    std::snprintf(node->m_record.texts.name, sizeof(node->m_record.texts.name), "角色%d", i);
    node->SetBarValue(static_cast<WORD>(40 + i));
  }
  // The shows an earlier run left point into the tables that the load replaces.
  GetMagicShowControl().ClearShows();
  GetMagicShowControl().LoadDescFile("../data/magicfile.mag");
  // Light spots on a few cells around the own tile.
  for (int i = 0; i < 6; ++i) {
    if (MapCell* cell = rig.Grid().GetCell(18 + 2 * i, 18 + (i % 3)))
      cell->dwObject = 0x02000000 | (static_cast<DWORD>(i % 2) << 20) | (static_cast<DWORD>(i) << 16);
  }
}

// The scene light and the weather for the run.
class Scene {
 public:
  explicit Scene(bool lightOn) {
    g_pLight = light_.get();
    g_pWeather = weather_.get();
    light_->Resize(worldbench::kWidth, worldbench::kHeight, 16);
    light_->Enable(lightOn);
    for (int i = 0; i < kLights; ++i) {
      LightSource source;
      source.kind = 1 + i % 3;
      source.x1 = 100 + 110 * i;
      source.y1 = 200 + 40 * (i % 4);
      source.x2 = 40;
      source.y2 = 20;
      source.inner = 24;
      source.outer[0] = source.outer[1] = 80;
      source.colour = 0x00604020;
      light_->AddLight(source);
    }
    light_->SetAmbient(0xFF606070);
    weather_->Init(worldbench::kWidth, worldbench::kHeight);
    weather_->SetType(1);
  }
  ~Scene() {
    g_pLight = nullptr;
    g_pWeather = nullptr;
  }

  // The light map is computed again every frame, as when the lights move.
  void Relight() {
    light_->AddDirtyRect(nullptr);
    light_->Render();
  }

 private:
  std::unique_ptr<CLight> light_ = std::make_unique<CLight>();
  std::unique_ptr<CWeather> weather_ = std::make_unique<CWeather>();
};

// Argument 1: the light on (its cells and the renderer's light pass); 0: off, for the share of
// the light pass.
void BM_BusyWorldFrame(benchmark::State& state) {
  Scene scene(state.range(0) != 0);
  WorldRig rig(Populate);
  for (int i = 0; i < kEffects; ++i) {
    const DWORD actor = 100 + static_cast<DWORD>(i);
    CreateMagicOnView(datakit::magic::kStatusAura, 0, actor, actor);
  }
  for (int i = 0; i < 20; ++i) rig.Frame(true);
  const double reference = MeanSeconds(kReferenceRuns, [&] { rig.Frame(false); });
  double total = 0;
  for (auto _ : state) {
    const double start = Now();
    scene.Relight();
    rig.Frame(true);
    total += Now() - start;
  }
  const double mean = total / static_cast<double>(state.iterations());
  state.counters["ms_per_frame"] = mean * 1000.0;
  state.counters["ratio_to_clear_present"] = mean / reference;
  state.counters["running_shows"] = GetMagicShowControl().GetShowCount();
}

}  // namespace

BENCHMARK(BM_BusyWorldFrame)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
