// The kit's figures for window tests: the client data block holding the kit's character
// information file (whose action table times every figure), the figure images of one code
// loaded at once, as the figure drawing names them, and the renderer with both for fixtures
// that are no renderer rig.
#pragma once

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "GameTables.h"
#include "WorldKit.h"
#include "gamedata/CharInfo.h"
#include "gamedata/DataBlocks.h"
#include "render/TexManage.h"
#include "support/GraphicD3DnTestRig.h"
#include "world/FigureDraw.h"

// Fills a client data block's character information from the kit's file.
inline void LoadKitCharInfo(CClientData& block) {
  const std::vector<BYTE> charInfo = datakit::BuildCharInfo();
  EXPECT_TRUE(ParseCharInfo(charInfo.data(), charInfo.size(), block.m_charInfo));
}

class KitClientData {
 public:
  KitClientData() : block_(std::make_unique<CClientData>()), saved_(g_pClientData) {
    LoadKitCharInfo(*block_);
    g_pClientData = block_.get();
  }
  ~KitClientData() { g_pClientData = saved_; }
  KitClientData(const KitClientData&) = delete;
  KitClientData& operator=(const KitClientData&) = delete;

 private:
  std::unique_ptr<CClientData> block_;
  CClientData* saved_;
};

// Loads the images of one figure code of a series of figure files (`perFile` codes to a file,
// `imagesPerCode` images to a code).
inline void PreloadFigure(CTexManage& textures, int firstFile, int code, int perFile, int imagesPerCode) {
  const int file = firstFile + code / perFile;
  const int base = (code % perFile) * imagesPerCode;
  for (int n = 1; n <= datakit::world::kImagesPerFigure; ++n) textures.GetTexImm2(0, FigureKey(file, base + n), 1);
}

// The kit's figures drawn for real in a fixture that is no renderer rig: the renderer, a
// texture manager and the kit's action table in the program's client data block. The
// fixture's resource reader reads an installation that holds the figure packages
// (datakit::world::WriteFigurePackages).
class KitFigureScreen {
 public:
  KitFigureScreen() : textures_(std::make_unique<CTexManage>()) {
    if (g_pClientData != nullptr) LoadKitCharInfo(*g_pClientData);
    g_pTexManage = textures_.get();
  }
  ~KitFigureScreen() {
    g_pTexManage = nullptr;
    textures_.reset();
  }
  KitFigureScreen(const KitFigureScreen&) = delete;
  KitFigureScreen& operator=(const KitFigureScreen&) = delete;

  CTexManage& Textures() { return *textures_; }

 private:
  rendertest::HeadlessRenderer renderer_;
  std::unique_ptr<CTexManage> textures_;
};
