// The world view on the real renderer, headless: a scratch installation with the kit's
// packages, maps and action tables, the resource reader and the texture manager with the
// kit's figure, tile and object images loaded, both data blocks, the map grid, a clock the
// test moves and a root window over the screen.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <span>
#include <vector>

#include "GameTables.h"
#include "Packages.h"
#include "WorldKit.h"
#include "gamedata/DataBlocks.h"
#include "gamedata/GameData.h"
#include "platform/Time.h"
#include "render/Stream.h"
#include "render/TexManage.h"
#include "support/CharacterData.h"
#include "support/GraphicD3DnTestRig.h"
#include "support/KitCache.h"
#include "support/TempDir.h"
#include "support/UiTestSupport.h"
#include "world/FigureDraw.h"
#include "world/GameWnd.h"
#include "world/MapArray.h"
#include "world/MapCellGrid.h"
#include "world/WorldServices.h"

namespace worldtest {

namespace kit = datakit::world;

// A player's looks: body 0 with the kit's costume, weapon and back layer when asked.
inline LooksRecord PlayerLooks(bool dressed) {
  LooksRecord looks{};
  looks.costume = dressed ? 1 : 0;
  looks.weapon = dressed ? 1 : 0;
  looks.back = dressed ? 1 : 0;
  return looks;
}

class WorldViewRig : public rendertest::RendererRig {
 protected:
  static bool WriteKitAndWorld(const std::filesystem::path& root) {
    return datakit::WriteKitPackages(root) && kit::WriteWorldKit(root);
  }
  static void SetUpTestSuite() { InstallKit(nullptr); }
  // The kit's packages and world, and what one more writer adds (none: nothing), read through
  // the resource reader.
  static void InstallKit(kitcache::Writer more) {
    install_ = std::make_unique<TempInstall>();
    if (more != nullptr)
      ASSERT_TRUE(kitcache::Write(install_->Root(), {WriteKitAndWorld, more}));
    else
      ASSERT_TRUE(kitcache::Write(install_->Root(), {WriteKitAndWorld}));
    stream_ = std::make_unique<CStream>();
    g_pStream = stream_.get();
  }
  static void TearDownTestSuite() {
    g_pStream = nullptr;
    stream_.reset();
    install_.reset();
  }

  void SetUp() override { Open(800, 600); }

  void Open(int width, int height) {
    Close();
    Create(width, height);
    platform::SetTickSource([this] { return now; });
    gameData_ = std::make_unique<CGameData>();
    g_pGameData = gameData_.get();
    g_pSelfData = new CSelfData;
    g_pClientData = new CClientData;
    const std::vector<BYTE> charInfo = datakit::BuildCharInfo();
    ASSERT_TRUE(ParseCharInfo(charInfo.data(), charInfo.size(), g_pClientData->m_charInfo));
    textures_ = std::make_unique<CTexManage>();
    g_pTexManage = textures_.get();
    Preload();
    grid_ = std::make_unique<CMapCellGrid>();
    g_pMapCellGrid = grid_.get();
    root_ = std::make_unique<uitest::TestRoot>(width, height);
    savedServices_ = GetWorldServices();
  }

  void TearDown() override { Close(); }

  void Close() {
    if (!graphic_) return;
    // The pointer leaves every figure before the next test draws one.
    if (pointedView_ != nullptr) PointAt(pointedView_, kFarOff, kFarOff);
    pointedView_ = nullptr;
    GetWorldServices() = savedServices_;
    root_.reset();
    g_pMapCellGrid = nullptr;
    grid_.reset();
    g_pTexManage = nullptr;
    textures_.reset();
    FreeCharacterData();
    g_pGameData = nullptr;
    gameData_.reset();
    platform::SetTickSource(nullptr);
    Destroy();
  }

  void Preload() {
    const auto load = [&](int file, int first, int count) {
      for (int n = first; n < first + count; ++n) textures_->GetTexImm2(0, FigureKey(file, n), 1);
    };
    load(kFileBodies, 1, kit::kImagesPerFigure);
    load(kFileCostumes, 1201, kit::kImagesPerFigure);
    load(kFileWeapons, 701, kit::kImagesPerFigure);
    load(kFileBackLayers, 1201, kit::kImagesPerFigure);
    load(kFileNpcs, 1, kit::kImagesPerFigure);
    load(kFileMonsters, 1, kit::kImagesPerFigure);
    load(kFilePets, 1, kit::kImagesPerFigure);
    load(kFileShadows, 1001, 5);
    load(50, 1, 4);
    load(51, 1, 1);
    load(55, 1, 2);
  }

  // The kit's figures of the default looks of every job and sex, for the suites that draw
  // them: the standing frames facing the viewer (images 17-20, and 49-52 for the second class
  // or sex).
  void PreloadDefaultLooks() {
    const auto load = [&](std::span<const kit::FigureCode> codes, int firstFile, int perFile, int imagesPerCode) {
      for (const kit::FigureCode& figure : codes) {
        const int file = firstFile + figure.code / perFile;
        const int base = (figure.code % perFile) * imagesPerCode;
        for (int first : {17, 49})
          for (int n = first; n < first + kit::kFrames; ++n) textures_->GetTexImm2(0, FigureKey(file, base + n), 1);
      }
    };
    load(kit::kDefaultBodies, kFileBodies, kBodiesPerFile, kBodyImages);
    load(kit::kDefaultCostumes, kFileCostumes, kCostumesPerFile, kBodyImages);
    load(kit::kDefaultWeapons, kFileWeapons, kWeaponsPerFile, kWeaponImages);
    load(kit::kDefaultBackLayers, kFileBackLayers, kBackLayersPerFile, kBodyImages);
  }

  // The view as the root window makes it, over this screen.
  CGameWnd* OpenView() {
    auto* view = new CGameWnd();
    root_->AddControl(view, -1);
    EXPECT_TRUE(view->Create(root_.get()));
    return view;
  }

  // The own character standing on a tile of the loaded map.
  void PlaceSelf(int x, int y, LooksRecord looks = PlayerLooks(false)) {
    CCharacter& self = g_pSelfData->m_character;
    self.m_record.id = 7;
    self.m_record.looks = looks;
    self.SetTile(x, y);
    self.SetPixelOffset(0, 0);
    self.m_action.Start(nullptr, 0, 0, 0);
  }

  // Another player registered from its 220-byte record.
  CSimpleCharacter* AddPlayer(DWORD id, int x, int y, int direction, LooksRecord looks = PlayerLooks(true)) {
    SimpleCharacterRecord record{};
    record.id = id;
    record.direction = static_cast<BYTE>(direction);
    record.looks = looks;
    std::vector<BYTE> bytes(sizeof(record));
    std::memcpy(bytes.data(), &record, sizeof(record));
    CSimpleCharacter* node = g_pClientData->m_mapArray.AddCharacter(x, y, id, 0);
    EXPECT_NE(node, nullptr);
    node->SetRecord(bytes.data(), bytes.size());
    node->SetPosition(x, y);
    node->m_action.Start(nullptr, 0, 0, 0);
    return node;
  }

  // The pointer moved to a screen point through the root window, and one frame of the view,
  // which takes the pointer where the figures read it (the map must be loaded).
  void PointAt(CGameWnd* view, int x, int y) {
    root_->Pointer(x, y);
    DrawView(view);
    pointedView_ = view;
  }

  // One frame as the frame loop runs it: a map load skips the rest of the frame it happened
  // in, the next one begins afresh.
  void DrawView(CGameWnd* view) {
    if (graphic_->IsSkipDraw()) {
      graphic_->SetSkipDraw(false);
      graphic_->BeginFrame(nullptr, rendertest::kBackground);
    }
    graphic_->ClearScreen(nullptr, rendertest::kBackground);
    view->Draw();
  }

  // The smallest rectangle holding every pixel that differs from the background.
  RECT ChangedBox(int left, int top, int right, int bottom) {
    RECT box = {right, bottom, left, top};
    rendertest::VisitBackBuffer(graphic_->GetDevice(), RECT{left, top, right, bottom}, [&](int x, int y, DWORD argb) {
      if (argb == rendertest::kBackground) return;
      box.left = std::min<LONG>(box.left, x);
      box.top = std::min<LONG>(box.top, y);
      box.right = std::max<LONG>(box.right, x + 1);
      box.bottom = std::max<LONG>(box.bottom, y + 1);
    });
    return box;
  }

  static std::unique_ptr<TempInstall> install_;
  static std::unique_ptr<CStream> stream_;
  std::uint64_t now = 500000;
  std::unique_ptr<CGameData> gameData_;
  std::unique_ptr<CTexManage> textures_;
  std::unique_ptr<CMapCellGrid> grid_;
  std::unique_ptr<uitest::TestRoot> root_;
  WorldServices savedServices_;

 private:
  static constexpr int kFarOff = -10000;
  CGameWnd* pointedView_ = nullptr;
};

inline std::unique_ptr<TempInstall> WorldViewRig::install_;
inline std::unique_ptr<CStream> WorldViewRig::stream_;

}  // namespace worldtest
