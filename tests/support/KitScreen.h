// For a protocol fixture, which is no rig: the data kit's whole installation written into the
// fixture's own scratch installation (the settings the fixture wrote before stay), the resource
// reader, the font cache and the texture manager over it installed as the program's, a headless
// 800 by 600 screen that the root window fills, and the player's pointer on the root through
// the main input queue: windows open with their skins where the program opens them and are
// clicked there.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "render/FontCache.h"
#include "render/Stream.h"
#include "render/TexManage.h"
#include "support/GraphicD3DnTestRig.h"
#include "support/KitCache.h"
#include "support/KitInstall.h"
#include "support/RootPointer.h"
#include "support/TempDir.h"
#include "ui/MainWin.h"

class CKitScreen {
 public:
  CKitScreen(const TempInstall& install, CCtrlMainWin& root) : root_(root), pointer_(root) {
    const std::string settings = install.Read("data/game.ini");
    EXPECT_TRUE(kitcache::Write(install.Root(), KitInstall::kDataKit));
    if (!settings.empty()) install.Write("data/game.ini", settings);
    stream_ = std::make_unique<CStream>();
    g_pStream = stream_.get();
    fonts_ = std::make_unique<CFontCacheD3D>();
    g_pFontCache = fonts_.get();
    textures_ = std::make_unique<CTexManage>();
    g_pTexManage = textures_.get();
    root.ReSize(800, 600);
  }
  // The root window may already be gone: only the program's services are taken down.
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

  CRootPointer& Pointer() { return pointer_; }
  // A frame of the root as the player sees it, then a click at a point given in a window,
  // which must stand away from the screen's corner, or on the middle of a control.
  void ClickIn(const CControl* window, int x, int y) {
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->m_nScreenX > 0 || window->m_nScreenY > 0) << "opened at the corner";
    root_.Draw();
    pointer_.ClickIn(*window, x, y);
  }
  void ClickOn(const CControl* control) {
    root_.Draw();
    pointer_.ClickOn(control);
  }

 private:
  rendertest::HeadlessRenderer screen_;
  CCtrlMainWin& root_;
  CRootPointer pointer_;
  std::unique_ptr<CStream> stream_;
  std::unique_ptr<CFontCacheD3D> fonts_;
  std::unique_ptr<CTexManage> textures_;
};
