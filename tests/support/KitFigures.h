// The kit's figures for window tests: the client data block holding the kit's character
// information file (whose action table times every figure), and the figure images of one code
// loaded at once, as the figure drawing names them.
#pragma once

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "GameTables.h"
#include "WorldKit.h"
#include "gamedata/CharInfo.h"
#include "gamedata/DataBlocks.h"
#include "render/TexManage.h"
#include "world/FigureDraw.h"

class KitClientData {
 public:
  KitClientData() : block_(std::make_unique<CClientData>()), saved_(g_pClientData) {
    const std::vector<BYTE> charInfo = datakit::BuildCharInfo();
    EXPECT_TRUE(ParseCharInfo(charInfo.data(), charInfo.size(), block_->m_charInfo));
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
