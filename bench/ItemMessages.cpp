// The item messages' two heavy readers next to their references in the same run: a package
// snapshot of 200 records (bag, equipment, pet pack, pack 7, safe box, goods list) handled by
// the dispatcher, against copying the same bytes; a 4 KB NPC talk menu read into rows, against
// scanning the same text for its separators. Budgets: 200 µs for the snapshot, 50 µs for the
// menu (release build).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "MessageWorld.h"
#include "core/ScratchText.h"
#include "gamedata/DataBlocks.h"
#include "gamedata/ExchangeMenu.h"
#include "gamedata/GameData.h"
#include "net/GameControl.h"

namespace {

struct World {
  World() {
    MakeMessageWorld();
    AllocScratchText();
  }
};

World& TheWorld() {
  static World world;
  return world;
}

std::string Snapshot() {
  const MsgHeader header{0, 201, 0, 0, 0};
  std::string message(reinterpret_cast<const char*>(&header), sizeof header);
  const int groups[][2] = {{1, 43}, {4, 19}, {2, 18}, {7, 75}, {30, 30}, {19, 15}};
  DWORD id = 1;
  for (const auto& [code, count] : groups) {
    message.push_back(static_cast<char>(code));
    message.push_back(static_cast<char>(count));
    for (int slot = 0; slot < count; ++slot) {
      GoodWire wire{};
      wire.id = id++;
      wire.StdMode = 10;
      std::strcpy(wire.name, "good");
      message.push_back(static_cast<char>(slot));
      message.append(reinterpret_cast<const char*>(&wire), sizeof wire);
    }
  }
  return message;
}

std::string TalkMenu() {
  std::string text = "商人/";
  while (text.size() < 2048) text += "今天的天气很好 我们一起去市场买些东西吧 你觉得怎么样\\<购买物品/@buy>\\";
  text += "$$";
  while (text.size() < 4096) text += "<修理装备/@repair> <离开/@exit>\\\tB0A1\\";
  return text.substr(0, 4096);
}

void BM_PackageSnapshot(benchmark::State& state) {
  TheWorld();
  const std::string message = Snapshot();
  for (auto _ : state) {
    g_pGameControl->GCL_DoMsg(message.data(), static_cast<int>(message.size()));
    benchmark::DoNotOptimize(g_pSelfData->GetBag().data());
  }
  if (g_pSelfData->GetBag()[42].Wire().id == 0) state.SkipWithError("the snapshot did not fill the bag");
}
BENCHMARK(BM_PackageSnapshot)->Unit(benchmark::kMicrosecond);

// The reference: the snapshot's bytes copied record by record.
void BM_SnapshotCopy(benchmark::State& state) {
  const std::string message = Snapshot();
  std::string copy(message.size(), '\0');
  for (auto _ : state) {
    for (std::size_t at = 12; at < message.size(); at += 157) {
      const std::size_t n = std::min<std::size_t>(157, message.size() - at);
      std::memcpy(copy.data() + at, message.data() + at, n);
    }
    benchmark::DoNotOptimize(copy.data());
  }
}
BENCHMARK(BM_SnapshotCopy)->Unit(benchmark::kMicrosecond);

void BM_TalkMenuParse(benchmark::State& state) {
  const std::string text = TalkMenu();
  CExchangeMenu menu;
  for (auto _ : state) {
    menu.ParseTextMenu(text);
    benchmark::DoNotOptimize(menu.m_textRows.data());
  }
  if (menu.m_optionRows.empty()) state.SkipWithError("the menu has no options");
}
BENCHMARK(BM_TalkMenuParse)->Unit(benchmark::kMicrosecond);

// The reference: one pass over the same text counting its separators.
void BM_TalkMenuScan(benchmark::State& state) {
  const std::string text = TalkMenu();
  for (auto _ : state) {
    int marks = 0;
    for (char c : text) marks += c == '\\' || c == '<' || c == '>' || c == '/';
    benchmark::DoNotOptimize(marks);
  }
}
BENCHMARK(BM_TalkMenuScan)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
