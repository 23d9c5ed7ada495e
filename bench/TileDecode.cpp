// Decode throughput of one 256 by 256 tile in each stored encoding, in bytes of decoded
// 16-bit pixels per second.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "Packages.h"
#include "render/TexTile.h"

namespace {

// Stores one synthetic picture in the encoding the flags ask for and times DecodeTilePixels on it.
// Picture and Encode run before the timed loop, so only decoding is measured. The tile merely
// points into the encoded strings, so these must outlive every decode.
constexpr int kSide = 256;

datakit::KitImage Picture() {
  // A gradient with a checker laid over it: long runs in places, literals elsewhere.
  datakit::KitImage image = datakit::DrawGradient(kSide, kSide, 0x8000, 0xFFFF);
  const datakit::KitImage checker = datakit::DrawChecker(kSide, kSide, 16, 0xF00F, 0x0000);
  // Only even rows take the checker, so rows of gradient and rows of checker alternate.
  for (int y = 0; y < kSide; y += 2) {
    for (int x = 0; x < kSide; ++x) image.At(x, y) = checker.At(x, y);
  }
  return image;
}

std::string Encode(const datakit::KitImage& image, BYTE flags) {
  // The block case comes first because, with both flags set, the byte run-length coder packs the
  // block output, while TEXF_RLE alone packs whole 16-bit pixels.
  if (flags & TEXF_BLOCK) {
    const std::string blocks = datakit::EncodeBlocks(image, 0, 0, kSide, kSide);
    return (flags & TEXF_RLE) ? datakit::EncodeByteRle(blocks) : blocks;
  }
  if (flags & TEXF_RLE) return datakit::EncodeRle16(image.pixels.data(), image.pixels.size());
  return std::string(reinterpret_cast<const char*>(image.pixels.data()), image.pixels.size() * 2);
}

void BM_DecodeTile(benchmark::State& state) {
  const BYTE flags = static_cast<BYTE>(state.range(0));
  const datakit::KitImage image = Picture();
  std::string data = Encode(image, flags);
  std::string alpha = datakit::EncodeAlphaBlock(image, 0, 0, kSide, kSide);
  TexTile tile;
  tile.width = kSide;
  tile.height = kSide;
  tile.data = reinterpret_cast<BYTE*>(data.data());
  tile.dataSize = static_cast<DWORD>(data.size());
  if (flags & TEXF_ALPHA) {
    tile.alpha = reinterpret_cast<BYTE*>(alpha.data());
    tile.alphaSize = static_cast<DWORD>(alpha.size());
  }
  std::vector<WORD> out(static_cast<size_t>(kSide) * kSide);
  for (auto _ : state) {
    DecodeTilePixels(flags, tile, out.data());
    benchmark::DoNotOptimize(out.data());
  }
  // Counts decoded output, 256 * 256 * 2 = 131,072 bytes per iteration, so the rates compare
  // across encodings whatever their stored size.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kSide * kSide * 2);
  state.counters["stored_bytes"] = static_cast<double>(tile.dataSize + tile.alphaSize);
}

}  // namespace

BENCHMARK(BM_DecodeTile)
    ->ArgName("flags")
    ->Arg(0)
    ->Arg(TEXF_RLE)
    ->Arg(TEXF_BLOCK)
    ->Arg(TEXF_BLOCK | TEXF_RLE)
    ->Arg(TEXF_BLOCK | TEXF_ALPHA)
    ->Arg(TEXF_BLOCK | TEXF_RLE | TEXF_ALPHA);

BENCHMARK_MAIN();
