// The pet contest's vote list: 10,000 entries of 44 bytes compressed as the server sends them,
// inflated and assigned to the list, against its budget of 5 ms and beside inflating alone and
// copying the inflated bytes.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <string>

#include "BenchScene.h"
#include "core/Compression.h"
#include "social/PetRun.h"

namespace {

// Builds a vote list in memory, compresses it once, then times inflating it and handing the
// records to a CPetRunMgr. The benchmark loop gives the usual time, while the counters come from
// separate runs of the same lambda afterwards, so that the budget and both ratios rest on one
// clock.
constexpr int kEntries = 10000;
constexpr double kBudgetSeconds = 0.005;

double Seconds(const std::function<void()>& run, int times) {
  const double start = CBenchScene::Now();
  // The clock is read only around the whole batch, so its own cost is spread over all the runs.
  for (int i = 0; i < times; ++i) run();
  return (CBenchScene::Now() - start) / times;
}

std::string VoteList() {
  std::string list;
  for (DWORD id = 0; id < kEntries; ++id) {
    // Zeroed for each entry, so the bytes after the short names are zero and not left over from
    // the entry before.
    PetRunWire wire{};
    wire.id = id;
    std::snprintf(wire.owner, sizeof wire.owner, "owner%u", id);
    std::snprintf(wire.pet, sizeof wire.pet, "pet%u", id % 977);
    wire.received = static_cast<WORD>(id % 5000);
    wire.cast = static_cast<WORD>(id % 300);
    wire.group = static_cast<BYTE>(id % 4);
    list.append(reinterpret_cast<const char*>(&wire), sizeof wire);
  }
  return list;
}

void BM_InflateAndAssignVoteList(benchmark::State& state) {
  const std::string list = VoteList();
  const auto packed = CompMsg(list.data(), list.size());
  if (!packed) {
    state.SkipWithError("the list does not compress");
    return;
  }
  CPetRunMgr manager;
  const auto assign = [&] {
    const auto records = DeCompMsg(packed->data(), packed->size());
    manager.AssignRecords(records->data(), CPetRunMgr::kRecordBytes, records->size());
    benchmark::DoNotOptimize(manager.GetCount(CPetRunMgr::kAllList));
  };
  for (auto _ : state) assign();
  const double measured = Seconds(assign, 50);
  const double inflateOnly = Seconds([&] { benchmark::DoNotOptimize(DeCompMsg(packed->data(), packed->size())); }, 50);
  std::string copy(list.size(), '\0');
  // A single copy of 440,000 bytes is very short, so it is repeated 500 times instead of 50 for a
  // steadier mean.
  const double copyOnly = Seconds(
      [&] {
        std::memcpy(copy.data(), list.data(), list.size());
        benchmark::ClobberMemory();
      },
      500);
  // Seconds to milliseconds: a mean of 0.002 s shows as 2 here and as 0.4 in the budget ratio.
  state.counters["ms"] = measured * 1e3;
  state.counters["budget_ratio"] = measured / kBudgetSeconds;  // below 1 meets the 5 ms budget
  state.counters["ratio_to_inflate"] = measured / inflateOnly;
  state.counters["ratio_to_copy"] = measured / copyOnly;
  state.counters["entries"] = manager.GetCount(CPetRunMgr::kAllList);
}
BENCHMARK(BM_InflateAndAssignVoteList)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
