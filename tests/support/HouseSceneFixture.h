// The protocol world of a player in his house: the house link installed, an empty map grid and
// the house scene built from the kit's element file (HouseSceneSetUp, for any fixture), and a
// fixture with the character named "Owner" around it. Everything is cleared again at the end.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "HouseKit.h"
#include "housing/HEMgr.h"
#include "housing/HomeDetailMgr.h"
#include "housing/HouseLink.h"
#include "housing/HouseMiscMgr.h"
#include "housing/HouseScene.h"
#include "support/ProtocolFixture.h"
#include "world/MapCellGrid.h"

class HouseSceneSetUp {
 public:
  HouseSceneSetUp() : grid_(std::make_unique<CMapCellGrid>()) {
    InstallHouseLink();
    g_pMapCellGrid = grid_.get();
    grid_->LoadMap("nomap");
    ClearHouseScene();
    const std::string file = datakit::HouseElementFile({datakit::HouseElementChunk(datakit::KitHouseElements())});
    g_HEMgr.LoadBytes(reinterpret_cast<const BYTE*>(file.data()), file.size(), "kit");
    g_HouseScene.BuildDefaultPieces();
  }
  ~HouseSceneSetUp() {
    ClearHouseScene();
    g_HouseMiscMgr.Clear();
    g_HEMgr.Clear();
    g_HouseScene.BuildDefaultPieces();
    g_HomeDetailMgr.Property().Clear();
    g_pMapCellGrid = nullptr;
  }
  HouseSceneSetUp(const HouseSceneSetUp&) = delete;
  HouseSceneSetUp& operator=(const HouseSceneSetUp&) = delete;

 private:
  std::unique_ptr<CMapCellGrid> grid_;
};

class HouseSceneTest : public ProtocolTest {
 protected:
  void SetUp() override {
    ProtocolTest::SetUp();
    scene_.emplace();
    g_pGameData->SetCharName("Owner");
  }
  void TearDown() override {
    if (g_pGameNet != nullptr) g_pGameNet->Close(0);
    scene_.reset();
    ProtocolTest::TearDown();
  }

  std::optional<HouseSceneSetUp> scene_;
};
