// Path finding: a map-wide search over a 1024 x 1024 grid with obstacles whose start is walled
// in, so that it runs the full 40,960 expansions (the state clear included), and the world
// view's 30 x 30 window search with its reuse step. The reference is clearing the 1 MB state
// array alone; the map-wide search must stay within 2 ms on one core.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "platform/Time.h"
#include "world/PathFinder.h"

namespace {

constexpr int kSide = CPathFinder::kAreaSide;

// A map-wide finder over its own obstacle grid.
class CGridFinder : public CMapPathFinder {
 public:
  CGridFinder() : m_blocked(static_cast<std::size_t>(kSide) * kSide, 0) {
    SRand(7);
    for (auto& cell : m_blocked) cell = Rand() % 100 < 10 ? 1 : 0;
    // The start's corner is walled in; the search runs from the goal, so it meets the wall
    // only after the full number of expansions.
    for (int i = 0; i <= 60; ++i) Block(i, 60), Block(60, i);
    m_blocked[Index(10, 10)] = 0;
    m_blocked[Index(1000, 1000)] = 0;
  }
  bool IsBlocked(int x, int y) const override {
    return x < 0 || y < 0 || x >= kSide || y >= kSide || m_blocked[Index(x, y)] != 0;
  }
  bool Search(int sx, int sy, int gx, int gy) { return CreatePathIn(kSide, kSide, sx, sy, gx, gy); }

 private:
  static std::size_t Index(int x, int y) { return static_cast<std::size_t>(x) + static_cast<std::size_t>(y) * kSide; }
  void Block(int x, int y) { m_blocked[Index(x, y)] = 1; }
  std::vector<unsigned char> m_blocked;
};

void BM_StateClearReference(benchmark::State& state) {
  std::vector<unsigned char> area(static_cast<std::size_t>(kSide) * kSide);
  for (auto _ : state) {
    std::memset(area.data(), 0, area.size());
    benchmark::DoNotOptimize(area.data());
  }
}
BENCHMARK(BM_StateClearReference)->Unit(benchmark::kMicrosecond);

void BM_MapSearchFullLimit(benchmark::State& state) {
  CGridFinder finder;
  for (auto _ : state) {
    finder.Search(10, 10, 1000, 1000);
    benchmark::DoNotOptimize(finder.GetPath().data());
  }
  state.counters["expansions"] = finder.GetLastIterations();
}
BENCHMARK(BM_MapSearchFullLimit)->Unit(benchmark::kMicrosecond);

std::vector<DWORD> WindowFlags() {
  std::vector<DWORD> flags(30 * 30, 0);
  for (int y = 3; y < 27; ++y) flags[15 + y * 30] = 1;
  return flags;
}

void BM_WindowSearch(benchmark::State& state) {
  const std::vector<DWORD> flags = WindowFlags();
  CPathFinder finder;
  PathPoint next;
  const SearchWindowRec window{1, 100, 100, 30, 30, flags.data(), 2, 15, 28, 15};
  for (auto _ : state) benchmark::DoNotOptimize(finder.SearchWindow(window, next, false, true));
}
BENCHMARK(BM_WindowSearch)->Unit(benchmark::kMicrosecond);

void BM_WindowReuseStep(benchmark::State& state) {
  const std::vector<DWORD> flags = WindowFlags();
  CPathFinder finder;
  PathPoint next;
  const SearchWindowRec first{1, 100, 100, 30, 30, flags.data(), 2, 15, 28, 15};
  for (auto _ : state) {
    state.PauseTiming();
    finder.SearchWindow(first, next, false, true);
    const PathPoint reached = next;
    state.ResumeTiming();
    // The player stands on the point reached; the view has not moved.
    const SearchWindowRec again{1, 100, 100, 30, 30, flags.data(), reached.x, reached.y, 28, 15};
    benchmark::DoNotOptimize(finder.SearchWindow(again, next, false, false));
  }
}
BENCHMARK(BM_WindowReuseStep)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
