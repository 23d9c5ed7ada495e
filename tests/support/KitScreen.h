// For a fixture that is no rig: the data kit's whole installation written into the fixture's
// own scratch installation, the resource reader, the font cache and the texture manager over
// it installed as the program's, and a headless 800 by 600 screen, so that windows open with
// their skins where the program opens them. The settings the fixture wrote before stay.
#pragma once

#include <memory>
#include <string>

#include "render/FontCache.h"
#include "render/Stream.h"
#include "render/TexManage.h"
#include "support/GraphicD3DnTestRig.h"
#include "support/KitCache.h"
#include "support/KitInstall.h"
#include "support/TempDir.h"

class CKitScreen {
 public:
  explicit CKitScreen(const TempInstall& install) {
    const std::string settings = install.Read("data/game.ini");
    EXPECT_TRUE(kitcache::Write(install.Root(), {KitInstall::WriteDataKit}));
    if (!settings.empty()) install.Write("data/game.ini", settings);
    stream_ = std::make_unique<CStream>();
    g_pStream = stream_.get();
    fonts_ = std::make_unique<CFontCacheD3D>();
    g_pFontCache = fonts_.get();
    textures_ = std::make_unique<CTexManage>();
    g_pTexManage = textures_.get();
  }
  ~CKitScreen() {
    g_pTexManage = nullptr;
    textures_.reset();
    g_pFontCache = nullptr;
    fonts_.reset();
    g_pStream = nullptr;
    stream_.reset();
  }
  CKitScreen(const CKitScreen&) = delete;
  CKitScreen& operator=(const CKitScreen&) = delete;

 private:
  rendertest::HeadlessRenderer screen_;
  std::unique_ptr<CStream> stream_;
  std::unique_ptr<CFontCacheD3D> fonts_;
  std::unique_ptr<CTexManage> textures_;
};
