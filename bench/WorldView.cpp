// The world view's costs, each reported as a ratio to a reference measured in the same run:
// loading a 700 x 700 map of the packed format against reading the same file's bytes, and one
// frame of the kit's map "101" with 50 players at 1024 x 768 against a plain clear and present
// of the frame. Run with VOREL_HEADLESS=1 from a release build.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <time.h>

#include "BenchInstall.h"
#include "GameTables.h"
#include "Packages.h"
#include "WorldKit.h"
#include "gamedata/DataBlocks.h"
#include "gamedata/GameData.h"
#include "platform/Win32.h"
#include "platform/d3d/D3D8Hooks.h"
#include "render/GraphicD3Dn.h"
#include "render/Stream.h"
#include "render/TexManage.h"
#include "ui/MainWin.h"
#include "world/GameWnd.h"
#include "world/MapCellGrid.h"

namespace {

constexpr int kWidth = 1024;
constexpr int kHeight = 768;
constexpr int kBigSide = 700;
constexpr int kPlayers = 50;
constexpr int kReferenceRuns = 20;

// Seconds of the monotonic clock.
double Now() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Mean seconds of `runs` calls of `work`.
template <typename Work>
double MeanSeconds(int runs, Work work) {
  const double start = Now();
  for (int i = 0; i < runs; ++i) work();
  return (Now() - start) / runs;
}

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

LRESULT CALLBACK BenchProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

// The renderer, the kit's data and the world view over a 1024 x 768 screen.
class WorldRig {
 public:
  WorldRig() {
    datakit::WriteKitPackages(install_.Root());
    datakit::world::WriteWorldKit(install_.Root());
    platform::d3d::SetAdapterTextureMemory(64 * 1024 * 1024);
    WNDCLASSA wc{};
    wc.lpfnWndProc = &BenchProc;
    wc.lpszClassName = "WorldViewBench";
    RegisterClassA(&wc);
    window_ = CreateWindowExA(0, "WorldViewBench", "bench", WS_POPUP, 0, 0, kWidth, kHeight, nullptr, nullptr,
                              nullptr, nullptr);
    graphic_.CreateWindowDX(window_, 0, 0, kWidth, kHeight, 3, false, -1);
    graphic_.InitTexMemoryCache(-1);
    g_pGraphic = &graphic_;
    stream_ = std::make_unique<CStream>();
    g_pStream = stream_.get();
    g_pGameData = &gameData_;
    g_pSelfData = new CSelfData;
    g_pClientData = new CClientData;
    const std::vector<BYTE> charInfo = datakit::BuildCharInfo();
    ParseCharInfo(charInfo.data(), charInfo.size(), g_pClientData->m_charInfo);
    g_pTexManage = &textures_;
    g_pMapCellGrid = &grid_;
    root_.CControl::Create(nullptr, 0, 0, kWidth, kHeight, kStyleNoBack, 0, nullptr);
    g_pControl = &root_;
    grid_.LoadMap("101");
    graphic_.SetSkipDraw(false);

    CCharacter& self = g_pSelfData->m_character;
    self.m_record.id = 1;
    self.SetTile(24, 20);
    self.m_action.Start(nullptr, 0, 0, 0);
    for (int i = 0; i < kPlayers; ++i) AddPlayer(100 + i, 14 + (i % 10) * 2, 10 + (i / 10) * 4, i % 8);
    view_ = new CGameWnd();
    root_.AddControl(view_, -1);
    view_->Create(&root_);
    // Frames until every image the frame asks for is in.
    for (int i = 0; i < 200 && textures_.GetPendingRequests() > 0; ++i) Frame(true);
    for (int i = 0; i < 20; ++i) Frame(true);
  }
  ~WorldRig() {
    root_.DestroyChildren();
    g_pControl = nullptr;
    g_pMapCellGrid = nullptr;
    g_pTexManage = nullptr;
    delete g_pClientData;
    g_pClientData = nullptr;
    delete g_pSelfData;
    g_pSelfData = nullptr;
    g_pGameData = nullptr;
    g_pStream = nullptr;
    g_pGraphic = nullptr;
    graphic_.EndFrame(nullptr, nullptr);
    DestroyWindow(window_);
  }

  // One frame: clear, the world view when asked, present.
  void Frame(bool world) {
    graphic_.BeginFrame(nullptr, 0xFF000000);
    graphic_.ClearScreen(nullptr, 0xFF000000);
    if (world) view_->Draw();
    graphic_.EndFrame(nullptr, nullptr);
  }

 private:
  void AddPlayer(DWORD id, int x, int y, int direction) {
    SimpleCharacterRecord record{};
    record.id = id;
    record.direction = static_cast<BYTE>(direction);
    record.looks.costume = 1;
    record.looks.weapon = 1;
    record.looks.back = 1;
    CSimpleCharacter* node = g_pClientData->m_mapArray.AddCharacter(x, y, id, 0);
    if (node == nullptr) return;
    node->SetRecord(reinterpret_cast<const BYTE*>(&record), sizeof(record));
    node->SetPosition(x, y);
    node->m_action.Start(nullptr, 0, 0, 0);
  }

  BenchInstall install_;
  HWND window_ = nullptr;
  CGraphicD3Dn graphic_;
  std::unique_ptr<CStream> stream_;
  CGameData gameData_;
  CTexManage textures_;
  CMapCellGrid grid_;
  CCtrlMainWin root_;
  CGameWnd* view_ = nullptr;
};

void BM_WorldFrame(benchmark::State& state) {
  WorldRig rig;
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
