// A whole package loaded through the texture manager's loader thread: every entry of a kit
// package is asked for once, as drawing code asks, and the frame polls until all are in.
// Reports pictures and decoded bytes per second for each tile encoding.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "BenchInstall.h"
#include "Packages.h"
#include "platform/Time.h"
#include "render/Stream.h"
#include "render/TexManage.h"

namespace {

constexpr int kTilesPackage = 50;  // "tiles.sgl"
constexpr int kEntries = 256;
constexpr int kSide = 128;

std::string Package(datakit::TileEncoding encoding) {
  datakit::KitTexture texture;
  texture.encoding = encoding;
  texture.frames.push_back({datakit::DrawChecker(kSide, kSide, 8, 0xF00F, 0xFFF0), 0, 0});
  const std::string record = datakit::EncodeTexPackRecord(texture);
  datakit::CSglWriter writer;
  for (int entry = 1; entry <= kEntries; ++entry) writer.SetEntry(static_cast<WORD>(entry), record);
  return writer.Build();
}

void BM_LoadPackage(benchmark::State& state) {
  const auto encoding = static_cast<datakit::TileEncoding>(state.range(0));
  BenchInstall install;
  install.Write("data/tiles.sgl", Package(encoding));
  for (auto _ : state) {
    CStream reader;
    g_pStream = &reader;
    {
      CTexManage manager;
      manager.SetMaxTexMemory(256u << 20);
      int loaded = 0;
      while (loaded < kEntries) {
        loaded = 0;
        for (int entry = 1; entry <= kEntries; ++entry)
          loaded += manager.GetTex(0, kTilesPackage, entry, 0x80000000, 1) != nullptr;
        if (loaded < kEntries) Sleep(0);
      }
    }
    g_pStream = nullptr;
  }
  state.SetItemsProcessed(state.iterations() * kEntries);
  state.SetBytesProcessed(state.iterations() * kEntries * kSide * kSide * 2);
}

}  // namespace

BENCHMARK(BM_LoadPackage)
    ->Arg(static_cast<int>(datakit::TileEncoding::Plain))
    ->Arg(static_cast<int>(datakit::TileEncoding::Rle16))
    ->Arg(static_cast<int>(datakit::TileEncoding::Block))
    ->Arg(static_cast<int>(datakit::TileEncoding::BlockRle))
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

BENCHMARK_MAIN();
