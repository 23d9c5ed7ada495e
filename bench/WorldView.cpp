// The world view's costs, each reported as a ratio to a reference measured in the same run:
// loading a 700 x 700 map of the packed format against reading the same file's bytes, and one
// frame of the kit's map "101" with 50 players at 1024 x 768 against a plain clear and present
// of the frame. Run with VOREL_HEADLESS=1 from a release build.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "BenchInstall.h"
#include "WorldBenchRig.h"
#include "world/MapCellGrid.h"

namespace {

using worldbench::MeanSeconds;
using worldbench::Now;
using worldbench::WorldRig;

constexpr int kBigSide = 700;
constexpr int kPlayers = 50;
constexpr int kReferenceRuns = 20;

// A 700 x 700 packed map: ground tiles, walls every few cells, objects now and then.
std::string BigMap() {
  const DWORD header[4] = {16, 3, kBigSide, kBigSide};
  std::string out(reinterpret_cast<const char*>(header), sizeof(header));
  for (int i = 0; i < kBigSide * kBigSide; ++i) {
    const bool wall = i % 13 == 0;
    const bool object = i % 29 == 0;
    out.push_back(static_cast<char>(0x04 | (wall ? 0x01 : 0) | (object ? 0x08 : 0)));
    out += std::string{static_cast<char>(i % 4 + 1), '\0'};
    if (object) out += std::string("\x02\x00\x37\x00", 4);
  }
  return out;
}

void BM_LoadBigMap(benchmark::State& state) {
  BenchInstall install;
  const std::string map = BigMap();
  // Three names in turn: none is the current or the previous map, so every load reads.
  const char* names[3] = {"201", "202", "203"};
  for (const char* name : names) install.Write(std::string("Data/Map/") + name + ".nmp", map);
  CMapCellGrid grid;
  const double reference = MeanSeconds(kReferenceRuns, [] {
    std::FILE* file = std::fopen("../Data/Map/201.nmp", "rb");
    std::vector<char> bytes(1 << 16);
    while (std::fread(bytes.data(), 1, bytes.size(), file) > 0) {
    }
    std::fclose(file);
  });
  int next = 0;
  double total = 0;
  for (auto _ : state) {
    const double start = Now();
    benchmark::DoNotOptimize(grid.LoadMap(names[next]));
    total += Now() - start;
    next = (next + 1) % 3;
  }
  state.counters["ratio_to_file_read"] = total / static_cast<double>(state.iterations()) / reference;
}

void BM_WorldFrame(benchmark::State& state) {
  WorldRig rig([](WorldRig& r) {
    for (int i = 0; i < kPlayers; ++i) r.AddPlayer(100 + i, 14 + (i % 10) * 2, 10 + (i / 10) * 4, i % 8);
  });
  const double reference = MeanSeconds(kReferenceRuns, [&] { rig.Frame(false); });
  double total = 0;
  for (auto _ : state) {
    const double start = Now();
    rig.Frame(true);
    total += Now() - start;
  }
  state.counters["ratio_to_clear_present"] = total / static_cast<double>(state.iterations()) / reference;
}

}  // namespace

BENCHMARK(BM_LoadBigMap)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_WorldFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
