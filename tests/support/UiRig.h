// Toolkit windows on the real renderer: a scratch installation with the kit's fonts and
// interface skins (made once per suite), the resource reader, the font cache and the texture
// manager, the software device behind a headless window, and a root window over its screen.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <utility>

#include "Fonts.h"
#include "Skins.h"
#include "core/ConfigData.h"
#include "gamedata/GameData.h"
#include "platform/d3d/D3DX8.h"
#include "render/FontCache.h"
#include "render/Stream.h"
#include "render/TexManage.h"
#include "support/GraphicD3DnTestRig.h"
#include "support/KitInstall.h"
#include "support/UiTestSupport.h"

namespace uitest {

class UiRig : public rendertest::RendererRig {
 protected:
  static void SetUpTestSuite() { install_ = std::make_unique<KitInstall>(); }
  static void TearDownTestSuite() { install_.reset(); }

  void SetUp() override {
    rendertest::RendererRig::SetUp();
    gameData_ = std::make_unique<CGameData>();
    gameData_->GetConfig().SetCurColor(0);  // the interface shades, as the start-up derives them
    g_pGameData = gameData_.get();
    textures_ = std::make_unique<CTexManage>();
    g_pTexManage = textures_.get();
    root_ = std::make_unique<TestRoot>(800, 600);
  }
  void TearDown() override {
    root_.reset();
    g_pTexManage = nullptr;
    textures_.reset();
    g_pGameData = nullptr;
    gameData_.reset();
    rendertest::RendererRig::TearDown();
  }

  // Loads the stock pieces the texture manager serves, so that they draw in this frame.
  void Preload(std::initializer_list<int> numbers) {
    for (int number : numbers) textures_->GetTexImm(0, 3, number, 2);
  }
  // A window of the class made and opened over the others, as the root opens windows.
  template <typename Window, typename... Args>
  Window* Open(Args&&... args) {
    auto* window = new Window(std::forward<Args>(args)...);
    EXPECT_TRUE(root_->OpenChild(window, wndopening::kFocused, [&] { window->Create(root_.get(), 0); }));
    return window;
  }
  // One frame of the tree on a cleared back buffer.
  void DrawFrame() {
    graphic_->ClearScreen(nullptr, rendertest::kBackground);
    root_->Draw();
  }

  static std::unique_ptr<KitInstall> install_;
  std::unique_ptr<CGameData> gameData_;
  std::unique_ptr<CTexManage> textures_;
  std::unique_ptr<TestRoot> root_;
  ServicesGuard services_;
};

inline std::unique_ptr<KitInstall> UiRig::install_;

}  // namespace uitest
