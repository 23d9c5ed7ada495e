// What the world benchmarks share: the monotonic clock and mean of repeated work, and the
// world view on the real renderer over a 1024 x 768 screen with the kit's data and map "101".
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <time.h>

#include "BenchInstall.h"
#include "GameTables.h"
#include "MagicKit.h"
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
#include "world/MapArray.h"
#include "world/MapCellGrid.h"

namespace worldbench {

constexpr int kWidth = 1024;
constexpr int kHeight = 768;

// Seconds of the monotonic clock.
inline double Now() {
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

inline LRESULT CALLBACK BenchProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

// The renderer, the kit's data and the world view over a 1024 x 768 screen; `populate` fills
// the map before the frames that bring every image in.
class WorldRig {
 public:
  explicit WorldRig(const std::function<void(WorldRig&)>& populate) {
    datakit::WriteKitPackages(install_.Root());
    datakit::world::WriteWorldKit(install_.Root());
    datakit::magic::WriteMagicKit(install_.Root());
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
    populate(*this);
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

  // One frame: clear, the world view when asked, the renderer's light pass while the scene
  // light is on, present.
  void Frame(bool world) {
    graphic_.BeginFrame(nullptr, 0xFF000000);
    graphic_.ClearScreen(nullptr, 0xFF000000);
    if (world) {
      view_->Draw();
      graphic_.RenderLight();
    }
    graphic_.EndFrame(nullptr, nullptr);
  }

  // A dressed player.
  CSimpleCharacter* AddPlayer(DWORD id, int x, int y, int direction) {
    LooksRecord looks{};
    looks.costume = 1;
    looks.weapon = 1;
    looks.back = 1;
    return AddActor(id, x, y, direction, looks);
  }

  // Any figure from its 220-byte record.
  CSimpleCharacter* AddActor(DWORD id, int x, int y, int direction, const LooksRecord& looks) {
    SimpleCharacterRecord record{};
    record.id = id;
    record.direction = static_cast<BYTE>(direction);
    record.looks = looks;
    CSimpleCharacter* node = g_pClientData->m_mapArray.AddCharacter(x, y, id, 0);
    if (node == nullptr) return nullptr;
    node->SetRecord(reinterpret_cast<const BYTE*>(&record), sizeof(record));
    node->SetPosition(x, y);
    node->m_action.Start(nullptr, 0, 0, 0);
    return node;
  }

  CMapCellGrid& Grid() { return grid_; }
  CTexManage& Textures() { return textures_; }

 private:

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


}  // namespace worldbench
