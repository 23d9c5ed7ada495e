// The in-server friends' circle under a full friend list: 100 names added as the friend list
// message adds them, then 100 status changes (each friend online, then offline), with the
// circle kept in display order throughout. Reference in the same run: the same 100 names
// copied into a vector and sorted once. Budget: 1 ms for the list and the changes together
// (release build).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "MessageWorld.h"
#include "gamedata/NameGroup.h"
#include "social/KeboVorel.h"
#include "social/NameCircles.h"

namespace {

std::vector<std::string> Names() {
  std::vector<std::string> names;
  for (int i = 0; i < 100; ++i) names.push_back("好友" + std::to_string((i * 37) % 100));
  return names;
}

void BM_FriendCircle(benchmark::State& state) {
  static const bool made = (MakeMessageWorld(), true);
  (void)made;
  const std::vector<std::string> names = Names();
  CKeboVorel bridge;
  for (auto _ : state) {
    for (std::size_t i = 0; i < names.size(); ++i) bridge.AddGameFriend(names[i].c_str(), 0, i + 1 == names.size());
    for (std::size_t i = 0; i < names.size(); ++i) bridge.SetGameFriendStatus(names[i].c_str(), i % 2 == 0 ? 5 : 6, 0);
    benchmark::DoNotOptimize(bridge.CountGameFriends());
    state.PauseTiming();
    MessengerCircles()->Clear();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_FriendCircle)->Unit(benchmark::kMicrosecond);

void BM_FriendCircleReference(benchmark::State& state) {
  const std::vector<std::string> names = Names();
  for (auto _ : state) {
    std::vector<std::string> copy = names;
    std::sort(copy.begin(), copy.end());
    benchmark::DoNotOptimize(copy.data());
  }
}
BENCHMARK(BM_FriendCircleReference)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
