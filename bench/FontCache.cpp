// The font cache drawing a screen of 40 lines of mixed GBK and ASCII text per frame on the
// software device: cold (every line a new string, so each one is rendered and uploaded) and
// warm (the same 40 strings every frame, all found in the cache). The reference is one clear of
// the 1024 x 768 back buffer on the same device.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>
#include <string>
#include <vector>

#include "platform/Win32.h"
#include "render/FontCache.h"
#include "render/GraphicD3Dn.h"
#include "render/Stream.h"

namespace {

constexpr int kLines = 40;

LRESULT CALLBACK BenchWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

void WriteFile(const std::filesystem::path& path, const std::vector<char>& bytes) {
  std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Font files of the right sizes with a striped pattern, so that every glyph has ink.
void WriteBenchFonts(const std::filesystem::path& data) {
  std::filesystem::create_directories(data);
  auto ascii = [](size_t size) {
    std::vector<char> bytes(size, 0);
    for (size_t i = 0; i < size; i += 6) bytes[i] = 1;
    return bytes;
  };
  auto gbk = [](size_t size) {
    std::vector<char> bytes(size);
    for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(i % 3 ? 0x5A : 0xA5);
    return bytes;
  };
  WriteFile(data / "ASC12.fnt", ascii(13680));
  WriteFile(data / "gbk12.fnt", gbk(577584));
  WriteFile(data / "ASC14.fnt", ascii(18620));
  WriteFile(data / "gbk14.fnt", gbk(673848));
  WriteFile(data / "face.fnt", std::vector<char>(2, 0));
}

// A headless 1024 x 768 renderer and the font cache over fonts in a scratch installation.
struct Scene {
  Scene() {
    setenv("VOREL_HEADLESS", "1", 0);
    root = std::filesystem::temp_directory_path() / ("fontcache-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(root / "bin");
    WriteBenchFonts(root / "data");
    previous = std::filesystem::current_path();
    std::filesystem::current_path(root / "bin");

    stream = new CStream;
    g_pStream = stream;
    WNDCLASSA wndClass{};
    wndClass.lpfnWndProc = &BenchWindowProc;
    wndClass.lpszClassName = "FontCacheBench";
    RegisterClassA(&wndClass);
    window = CreateWindowExA(0, "FontCacheBench", "bench", WS_POPUP, 0, 0, 1024, 768, nullptr, nullptr, nullptr, nullptr);
    graphic = new CGraphicD3Dn;
    if (graphic->CreateWindowDX(window, 0, 0, 1024, 768, 3, false, -1) != 1 || graphic->InitTexMemoryCache(-1) != 1) {
      std::fprintf(stderr, "no renderer\n");
      std::exit(1);
    }
    g_pGraphic = graphic;
    cache = new CFontCacheD3D;
    graphic->BeginFrame(nullptr, 0xFF000000);
  }
  ~Scene() {
    graphic->EndFrame(nullptr, nullptr);
    delete cache;
    g_pGraphic = nullptr;
    delete graphic;
    DestroyWindow(window);
    g_pStream = nullptr;
    delete stream;
    std::filesystem::current_path(previous);
    std::filesystem::remove_all(root);
  }

  std::filesystem::path root;
  std::filesystem::path previous;
  CStream* stream = nullptr;
  HWND window = nullptr;
  CGraphicD3Dn* graphic = nullptr;
  CFontCacheD3D* cache = nullptr;
};

Scene& GetScene() {
  static Scene scene;
  return scene;
}

std::string Line(int line, long frame) {
  char text[128];
  std::snprintf(text, sizeof text, "第%02d行 玩家[晴岚]说：今天的任务完成了%ld次，获得金币%d枚 ok", line, frame, line * 37);
  return text;
}

void DrawScreen(CFontCacheD3D& cache, const std::vector<std::string>& lines) {
  for (int i = 0; i < kLines; ++i) cache.DrawTextA(8, 8 + i * 18, lines[i].c_str(), 0xFFFFFFFF, 1 + i % 2, 0, 0, i % 3 == 0);
}

void BM_FontCacheWarm(benchmark::State& state) {
  Scene& scene = GetScene();
  scene.cache->ClearCache();
  std::vector<std::string> lines;
  for (int i = 0; i < kLines; ++i) lines.push_back(Line(i, 0));
  DrawScreen(*scene.cache, lines);
  for (auto _ : state) DrawScreen(*scene.cache, lines);
  state.SetItemsProcessed(state.iterations() * kLines);
}
BENCHMARK(BM_FontCacheWarm)->Unit(benchmark::kMicrosecond);

void BM_BackBufferClearReference(benchmark::State& state) {
  Scene& scene = GetScene();
  for (auto _ : state) scene.graphic->ClearScreen(nullptr, 0xFF000000);
}
BENCHMARK(BM_BackBufferClearReference)->Unit(benchmark::kMicrosecond);

void BM_FontCacheCold(benchmark::State& state) {
  Scene& scene = GetScene();
  scene.cache->ClearCache();
  long frame = 1;
  std::vector<std::string> lines(kLines);
  for (auto _ : state) {
    state.PauseTiming();
    for (int i = 0; i < kLines; ++i) lines[i] = Line(i, frame);
    ++frame;
    state.ResumeTiming();
    DrawScreen(*scene.cache, lines);
  }
  state.SetItemsProcessed(state.iterations() * kLines);
}
BENCHMARK(BM_FontCacheCold)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
