// The wardrobe's item message: 2,000 items in a zlib body over a menu of 20 main types with
// three sub types each, inflated, read into the items map and the type lists, sorted by key
// and given their collected shares. Budget: 20 ms for the whole message (release build); the
// reference in the same run is the inflation alone.
#include <benchmark/benchmark.h>

#include <string>

#include "core/Compression.h"
#include "gamedata/GoodRecord.h"
#include "items/ClothesMgr.h"
#include "net/Tlv.h"

namespace {

constexpr int kMainTypes = 20;
constexpr int kSubTypes = 3;
constexpr int kItems = 2000;

std::string Menu() {
  std::string body;
  for (DWORD main = 1; main <= kMainTypes; ++main) {
    TlvAppend(body, 10, &main, sizeof main);
    TlvAppend(body, 12, "main", 4);
    for (DWORD sub = 1; sub <= kSubTypes; ++sub) {
      TlvAppend(body, 11, &sub, sizeof sub);
      TlvAppend(body, 12, "sub", 3);
    }
  }
  return body;
}

std::string Items() {
  std::string body;
  for (int i = 0; i < kItems; ++i) {
    const DWORD main = 1 + static_cast<DWORD>(i % kMainTypes);
    const DWORD sub = 1 + static_cast<DWORD>(i / kMainTypes % kSubTypes);
    const WORD key = static_cast<WORD>((i * 7919) % 1000);
    TlvAppend(body, 10, &main, sizeof main);
    TlvAppend(body, 11, &sub, sizeof sub);
    TlvAppend(body, 13, &key, sizeof key);
    GoodWire wire{};
    wire.id = static_cast<DWORD>(i + 1);
    wire.StdMode = 28;
    wire.itemFlags = i % 3 == 0 ? 0x40 : 0;
    TlvAppend(body, 1, &wire, sizeof wire);
  }
  return body;
}

const std::vector<BYTE>& Packed() {
  static const std::vector<BYTE> packed = [] {
    const std::string items = Items();
    return CompMsg(items.data(), items.size()).value_or(std::vector<BYTE>{});
  }();
  return packed;
}

void BM_WardrobeItems(benchmark::State& state) {
  const std::string menu = Menu();
  const std::vector<BYTE>& packed = Packed();
  CClothesMgr mgr;
  for (auto _ : state) {
    mgr.ParseMenu(reinterpret_cast<const BYTE*>(menu.data()), menu.size());
    const auto items = DeCompMsg(packed.data(), packed.size());
    if (items) mgr.ParseItems(items->data(), items->size());
    benchmark::DoNotOptimize(mgr.GetItemCount());
  }
  if (mgr.GetItemCount() != kItems) state.SkipWithError("the items did not all arrive");
}
BENCHMARK(BM_WardrobeItems)->Unit(benchmark::kMillisecond);

// The reference: inflating the same body.
void BM_WardrobeInflate(benchmark::State& state) {
  const std::vector<BYTE>& packed = Packed();
  for (auto _ : state) {
    const auto items = DeCompMsg(packed.data(), packed.size());
    benchmark::DoNotOptimize(items->data());
  }
}
BENCHMARK(BM_WardrobeInflate)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
