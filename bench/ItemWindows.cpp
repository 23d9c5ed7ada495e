// One frame of the full classic package window and the equipment window at 800 x 600 on the
// software device, every bag and equipment slot holding a good, next to a reference frame of
// the same two windows' bare skins in the same process; the "ratio" counter is the full frame's
// time over the reference frame's.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>

#include "BenchInstall.h"
#include "Fonts.h"
#include "Packages.h"
#include "Skins.h"
#include "gamedata/DataBlocks.h"
#include "gamedata/GameData.h"
#include "items/CharEquipWndS.h"
#include "items/CharPackWndS.h"
#include "items/CtrlGoodIcon.h"
#include "platform/Win32.h"
#include "render/FontCache.h"
#include "render/GraphicD3Dn.h"
#include "render/Stream.h"
#include "render/TexManage.h"
#include "ui/MainWin.h"
#include "ui/WindowS.h"

namespace {

LRESULT CALLBACK BenchWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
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

struct Scene {
  Scene() {
    setenv("VOREL_HEADLESS", "1", 0);
    datakit::WriteFontFiles(install.Root());
    datakit::WriteKitPackages(install.Root());
    datakit::WriteInterfaceSkins(install.Root());
    stream = std::make_unique<CStream>();
    g_pStream = stream.get();
    WNDCLASSA wndClass{};
    wndClass.lpfnWndProc = &BenchWindowProc;
    wndClass.lpszClassName = "ItemWindowsBench";
    RegisterClassA(&wndClass);
    window = CreateWindowExA(0, "ItemWindowsBench", "bench", WS_POPUP, 0, 0, 800, 600, nullptr, nullptr, nullptr, nullptr);
    graphic = std::make_unique<CGraphicD3Dn>();
    if (graphic->CreateWindowDX(window, 0, 0, 800, 600, 3, false, -1) != 1 || graphic->InitTexMemoryCache(-1) != 1) {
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
    FillGoods();
    root = std::make_unique<CCtrlMainWin>();
    root->CControl::Create(nullptr, 0, 0, 800, 600, kStyleNoBack, 0xFFFFFFFF, nullptr);
    graphic->BeginFrame(nullptr, 0xFF000000);
  }
  ~Scene() {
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

  static void FillGoods() {
    const int packs[] = {CCtrlGoodIcon::kPackBag, CCtrlGoodIcon::kPackEquip};
    for (const int pack : packs) {
      CGoodRecord* head = CCtrlGoodIcon::FindPackHead(pack);
      for (int slot = 0; slot < CCtrlGoodIcon::FindPackMax(pack); ++slot) {
        head[slot].SetId(static_cast<DWORD>(100 * pack + slot + 1));
        head[slot].SetStdMode(slot % 3 == 0 ? 255 : 10);
        head[slot].SetCount(static_cast<WORD>(slot + 2));
        head[slot].SetLooks(static_cast<WORD>(101 + slot % 12));
      }
    }
  }

  template <typename Window, typename... Args>
  Window* Open(Args... args) {
    auto* window = new Window(args...);
    root->AddControl(window, -1);
    window->Create(root.get(), 0);
    return window;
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

Scene& GetScene() {
  static Scene scene;
  return scene;
}

constexpr int kWarmFrames = 8;
constexpr int kReferenceFrames = 200;

void BM_ClassicPackAndEquipmentFrame(benchmark::State& state) {
  Scene& scene = GetScene();
  scene.Clear();
  scene.Open<CBareSkin>(datakit::skins::kClassicPackSkin);
  scene.Open<CBareSkin>(datakit::skins::kEquipSkin);
  scene.TimeFrames(kWarmFrames);
  const double reference = scene.TimeFrames(kReferenceFrames);

  scene.Clear();
  scene.Open<CCharPackWndS>();
  scene.Open<CCharEquipWndS>();
  scene.TimeFrames(kWarmFrames);  // every picture loaded
  for (auto _ : state) scene.Frame();
  const double full = scene.TimeFrames(kReferenceFrames);
  state.counters["ratio"] = full / reference;
  state.counters["ms/frame"] = full * 1000.0;
  scene.Clear();
}
BENCHMARK(BM_ClassicPackAndEquipmentFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
