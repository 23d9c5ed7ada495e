// The scene of a window-drawing benchmark: a scratch installation with the kit's fonts, packages
// and interface skins, the software device behind a headless window of the given size, the font
// cache, game data, texture manager, both data blocks and a root window over the screen, with
// frames timed on the monotonic clock. A bare framed window of one skin serves as the reference
// that the benchmarks measure their windows against.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>

#include "BenchInstall.h"
#include "Fonts.h"
#include "HudArt.h"
#include "Packages.h"
#include "Skins.h"
#include "gamedata/DataBlocks.h"
#include "gamedata/GameData.h"
#include "platform/Win32.h"
#include "render/FontCache.h"
#include "render/GraphicD3Dn.h"
#include "render/Stream.h"
#include "render/TexManage.h"
#include "ui/MainWin.h"
#include "ui/WindowS.h"

inline LRESULT CALLBACK BenchWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

// A bare framed window of one skin: the reference.
class CBareSkin : public CCtrlWindowS {
 public:
  explicit CBareSkin(int skin) { SetSkinBase(skin); }
  int GetSkinBase() override { return m_nSkin; }
  void SetSkinBase(int n) override { m_nSkin = n; }

 private:
  int m_nSkin = 0;
};

class CBenchScene {
 public:
  // `extraArt` adds a benchmark's own pictures to the installation before anything reads it.
  CBenchScene(int width, int height, bool (*extraArt)(const std::filesystem::path&) = nullptr) {
    setenv("VOREL_HEADLESS", "1", 0);
    datakit::WriteFontFiles(install.Root());
    datakit::WriteKitPackages(install.Root());
    datakit::WriteInterfaceSkins(install.Root());
    datakit::WriteHudArt(install.Root());
    if (extraArt != nullptr) extraArt(install.Root());
    stream = std::make_unique<CStream>();
    g_pStream = stream.get();
    WNDCLASSA wndClass{};
    wndClass.lpfnWndProc = &BenchWindowProc;
    wndClass.lpszClassName = "WindowBench";
    RegisterClassA(&wndClass);
    window = CreateWindowExA(0, "WindowBench", "bench", WS_POPUP, 0, 0, width, height, nullptr, nullptr, nullptr,
                             nullptr);
    graphic = std::make_unique<CGraphicD3Dn>();
    if (graphic->CreateWindowDX(window, 0, 0, width, height, 3, false, -1) != 1 || graphic->InitTexMemoryCache(-1) != 1) {
      std::fprintf(stderr, "no renderer\n");
      std::exit(1);
    }
    g_pGraphic = graphic.get();
    fonts = std::make_unique<CFontCacheD3D>();
    g_pFontCache = fonts.get();
    gameData = std::make_unique<CGameData>();
    g_pGameData = gameData.get();
    textures = std::make_unique<CTexManage>();
    g_pTexManage = textures.get();
    self = std::make_unique<CSelfData>();
    g_pSelfData = self.get();
    client = std::make_unique<CClientData>();
    g_pClientData = client.get();
    root = std::make_unique<CCtrlMainWin>();
    root->CControl::Create(nullptr, 0, 0, width, height, kStyleNoBack, 0xFFFFFFFF, nullptr);
    graphic->BeginFrame(nullptr, 0xFF000000);
  }
  ~CBenchScene() {
    root.reset();
    graphic->EndFrame(nullptr, nullptr);
    g_pClientData = nullptr;
    g_pSelfData = nullptr;
    g_pTexManage = nullptr;
    textures.reset();
    g_pGameData = nullptr;
    g_pFontCache = nullptr;
    fonts.reset();
    g_pGraphic = nullptr;
    graphic.reset();
    DestroyWindow(window);
    g_pStream = nullptr;
  }
  CBenchScene(const CBenchScene&) = delete;
  CBenchScene& operator=(const CBenchScene&) = delete;

  template <typename Window, typename... Args>
  Window* Open(Args... args) {
    auto* opened = new Window(args...);
    root->AddControl(opened, -1);
    opened->Create(root.get(), 0);
    return opened;
  }
  void Frame() {
    graphic->ClearScreen(nullptr, 0xFF102030);
    root->Draw();
  }
  void Clear() { root->DestroyChildren(); }
  // Seconds per frame over `frames` frames.
  double TimeFrames(int frames) {
    const double start = Now();
    for (int i = 0; i < frames; ++i) Frame();
    return (Now() - start) / frames;
  }
  // Frames of the reference windows, then the benchmark's loop over frames of the measured
  // ones, each after warm-up frames that load every picture; the "ratio" counter is the
  // measured frame's time over the reference frame's.
  void Compare(benchmark::State& state, const std::function<void()>& openReference,
               const std::function<void()>& openMeasured) {
    constexpr int kWarmFrames = 8;
    constexpr int kReferenceFrames = 200;
    Clear();
    openReference();
    TimeFrames(kWarmFrames);
    const double reference = TimeFrames(kReferenceFrames);
    Clear();
    openMeasured();
    TimeFrames(kWarmFrames);
    for (auto _ : state) Frame();
    const double measured = TimeFrames(kReferenceFrames);
    state.counters["ratio"] = measured / reference;
    state.counters["ms/frame"] = measured * 1000.0;
    Clear();
  }
  static double Now() {
    timespec time{};
    clock_gettime(CLOCK_MONOTONIC, &time);
    return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_nsec) * 1e-9;
  }

  BenchInstall install;
  std::unique_ptr<CStream> stream;
  HWND window = nullptr;
  std::unique_ptr<CGraphicD3Dn> graphic;
  std::unique_ptr<CFontCacheD3D> fonts;
  std::unique_ptr<CGameData> gameData;
  std::unique_ptr<CTexManage> textures;
  std::unique_ptr<CSelfData> self;
  std::unique_ptr<CClientData> client;
  std::unique_ptr<CCtrlMainWin> root;
};
