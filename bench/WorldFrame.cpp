// A busy world frame at 1024 x 768 on the kit's map "101" (BusyWorld.h), reported as
// milliseconds per frame and as a ratio to a plain clear and present of the frame measured in
// the same run. Run with VOREL_HEADLESS=1 from a release build on one core (scripts/bench.sh).
#include <benchmark/benchmark.h>

#include "BusyWorld.h"

namespace {

using busyworld::BusyWorld;
using busyworld::Scene;
using worldbench::MeanSeconds;
using worldbench::Now;

constexpr int kReferenceRuns = 20;

// Argument 1: the light on (its cells and the renderer's light pass); 0: off, for the share of
// the light pass.
void BM_BusyWorldFrame(benchmark::State& state) {
  Scene scene(state.range(0) != 0);
  BusyWorld world;
  worldbench::WorldRig& rig = world.Rig();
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
