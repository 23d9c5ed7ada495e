#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "CursorArt.h"
#include "Skins.h"
#include "WorldKit.h"
#include "gamedata/MagicDataMgr.h"
#include "items/CtrlSkillButton.h"
#include "mainwnd/Input.h"
#include "mainwnd/MainWnd.h"
#include "platform/Win32.h"
#include "support/GameStageRig.h"
#include "support/GraphicD3DnTestRig.h"
#include "support/HookOverride.h"
#include "support/KitFigures.h"
#include "ui/AutoTip.h"
#include "world/MapArray.h"

namespace {

class RootDrawing : public rendertest::RendererRig {
 protected:
  void SetUp() override {
    rendertest::RendererRig::SetUp();
    g_pMainInput = &input_;
    root_ = std::make_unique<CMainWnd>();
    ASSERT_TRUE(root_->Create());
  }
  void TearDown() override {
    root_.reset();
    g_pMainInput = nullptr;
    g_nCursorShape = 1;
    rendertest::RendererRig::TearDown();
  }
  CInput input_;
  std::unique_ptr<CMainWnd> root_;
};

TEST_F(RootDrawing, OutOfRangePointerShapesBecomeTheOrdinaryPointer) {
  graphic_->SetOwnCursor(true);
  input_.m_nMouseX = 10;
  input_.m_nMouseY = 10;
  g_nCursorShape = 13;
  root_->Draw();
  EXPECT_EQ(g_nCursorShape, 1);
  // The installation has no pointer pictures here: the system's pointer comes back.
  EXPECT_FALSE(graphic_->IsOwnCursor());
}

TEST_F(RootDrawing, NoPointerIsDrawnOutsideTheClientArea) {
  graphic_->SetOwnCursor(true);
  input_.m_nMouseX = -5;
  input_.m_nMouseY = 10;
  g_nCursorShape = 0;
  root_->Draw();
  EXPECT_EQ(g_nCursorShape, 0);  // not even looked at
  EXPECT_TRUE(graphic_->IsOwnCursor());
  graphic_->SetOwnCursor(false);
}

// The overlay framework draws before the notification tips, which stand above it.
TEST_F(RootDrawing, TheNotificationTipsAreDrawnOverTheOverlay) {
  g_AutoTip.AddSystemTip("提示");
  ASSERT_FALSE(g_AutoTip.GetTips().empty());
  const DWORD life = g_AutoTip.GetTips().front().life;
  DWORD lifeAtOverlay = 0;
  {
    const HookOverride<void()> overlay(GetRootServices().overlayRender,
                                       [&] { lifeAtOverlay = g_AutoTip.GetTips().front().life; });
    root_->Draw();
  }
  ASSERT_FALSE(g_AutoTip.GetTips().empty());
  EXPECT_EQ(lifeAtOverlay, life) << "the tip not yet drawn when the overlay draws";
  EXPECT_EQ(g_AutoTip.GetTips().front().life, life - 1) << "drawn in the same frame";
  g_AutoTip.RemoveAll();
}

// The game's own pointer on the game stage of the sample installation, as the player moves it
// over the world: the shape the world names for what lies under the pointer is drawn there, once
// its picture has come; while it comes, the system's pointer stands in and the game's pointer
// stays on.
class StagePointer : public stagetest::GameStageRig {
 protected:
  void SetUp() override {
    GameStageRig::SetUp();
    grid_->LoadMap("101");
    CCharacter& self = g_pSelfData->m_character;
    self.m_record.id = 7;
    self.SetTile(20, 20);
    graphic_->SetOwnCursor(true);
  }
  void TearDown() override {
    g_nCursorShape = 1;
    graphic_->SetOwnCursor(false);
    GameStageRig::TearDown();
  }
  void AddFigure(DWORD id, int x, int y, int kind, int body) {
    SimpleCharacterRecord record{};
    record.id = id;
    record.direction = 4;
    record.looks.kind = static_cast<BYTE>(kind);
    record.looks.body = static_cast<WORD>(body);
    CSimpleCharacter* node = g_pClientData->m_mapArray.AddCharacter(x, y, id, 0);
    ASSERT_NE(node, nullptr);
    node->SetRecord(reinterpret_cast<const BYTE*>(&record), sizeof record);
    node->SetPosition(x, y);
  }
  static bool SystemPointerShown() { return GetCursor() == LoadCursorA(nullptr, IDC_ARROW); }
  // How many pixels of the shape's face colour lie where the shape is drawn for the pointer at
  // (x, y): the moving, button-held and goods shapes centred on it, the others from it.
  int FacePixels(int shape, int x, int y) {
    const bool centred = shape == 2 || shape == 3 || shape == 7;
    const int left = centred ? x - 16 : x, top = centred ? y - 16 : y;
    const DWORD face = rendertest::Expand4444(datakit::kCursorFaces[shape - 1]);
    int count = 0;
    for (int row = top; row < top + datakit::kCursorShapeSide; ++row)
      for (int column = left; column < left + datakit::kCursorShapeSide; ++column) count += Pixel(column, row) == face;
    return count;
  }
};

TEST_F(StagePointer, TheWorldsShapeUnderThePointerIsDrawnOnceItsPictureHasCome) {
  // The own tile (20, 20) has its centre across at 416 and its figures' feet down at 336; a tile
  // is 64 by 32.
  constexpr int kMonsterId = 2001, kNpcId = 2002, kGoodId = 3001;
  AddFigure(kMonsterId, 17, 20, kNodeMonster, 100 + datakit::world::kSlime.code);
  AddFigure(kNpcId, 23, 20, kNodeNpc, 0);
  // A good four tiles south, low on the screen just above the docked chat's band.
  CSimpleGoodNode* good = g_pClientData->m_mapArray.AddGood(20, 24, kGoodId, 0);
  ASSERT_NE(good, nullptr);
  good->m_nTileX = 20;
  good->m_nTileY = 24;
  good->SetKind(101);
  good->SetName("金币");
  PreloadFigure(*textures_, kFileMonsters, datakit::world::kSlime.code, kMonstersPerFile, kMonsterImages);
  PreloadFigure(*textures_, kFileNpcs, 0, kNpcsPerFile, kNpcImages);
  // The own figure stands breathing through its images: loaded at once, so that the frames below
  // wait only for what the pointer asks.
  PreloadFigure(*textures_, kFileBodies, 0, kBodiesPerFile, kBodyImages);
  PointAt(600, 160);
  FrameWithPicturesLoaded();  // the world drawn, the arrow come
  struct Case {
    const char* what;
    POINT at;
    int shape;
    DWORD hovered;
  };
  constexpr int kCentreX = 416, kFootY = 336;
  constexpr POINT kGoodPoint{kCentreX, kFootY + 4 * 32};
  const Case cases[] = {
      {"bare ground", {600, 160}, 1, 0},
      {"the Slime", {kCentreX - 3 * 64, kFootY - 30}, 5, kMonsterId},
      {"an NPC", {kCentreX + 3 * 64, kFootY - 40}, 8, kNpcId},
      {"a good on the ground low on the screen", kGoodPoint, 7, kGoodId},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PointAt(c.at.x, c.at.y);
    Frame();
    EXPECT_EQ(g_nCursorShape, c.shape);
    EXPECT_EQ(root_->HoveredObjectId(), c.hovered);
    EXPECT_TRUE(graphic_->IsOwnCursor()) << "a shape still on its way keeps the game's pointer";
    if (FacePixels(c.shape, c.at.x, c.at.y) == 0) {
      EXPECT_TRUE(SystemPointerShown()) << "nothing drawn yet";
    }
    FrameWithPicturesLoaded();
    EXPECT_GT(FacePixels(c.shape, c.at.x, c.at.y), 20) << "shape " << c.shape << " drawn at the pointer";
    EXPECT_FALSE(SystemPointerShown()) << "the system's pointer hidden again";
  }
  // The left button held on the ground, then the right one.
  struct Held {
    const char* what;
    BYTE button;
    int shape;
  };
  for (const Held& h : {Held{"left button", VK_LBUTTON, 3}, Held{"right button", VK_RBUTTON, 2}}) {
    SCOPED_TRACE(h.what);
    constexpr POINT kGround{600, 160};
    PointAt(kGround.x, kGround.y);
    Frame();
    PressAt(kGround.x, kGround.y, h.button);
    for (int i = 0; i < 6; ++i) Frame();  // 240 ms held
    FrameWithPicturesLoaded();
    EXPECT_EQ(g_nCursorShape, h.shape);
    EXPECT_GT(FacePixels(h.shape, kGround.x, kGround.y), 20) << "shape " << h.shape << " drawn at the pointer";
    EXPECT_TRUE(graphic_->IsOwnCursor());
    ReleaseAt(kGround.x, kGround.y, h.button);
    Frame();
  }
}

// While a spell waits for its target, the pointer over a monster (shape 5) is the spell's icon
// centred on the pointer, in place of the shape's picture.
TEST_F(StagePointer, OverAMonsterTheWaitingSpellsIconIsThePointer) {
  constexpr int kMonsterId = 2001;
  AddFigure(kMonsterId, 17, 20, kNodeMonster, 100 + datakit::world::kSlime.code);
  PreloadFigure(*textures_, kFileMonsters, datakit::world::kSlime.code, kMonstersPerFile, kMonsterImages);
  PreloadFigure(*textures_, kFileBodies, 0, kBodiesPerFile, kBodyImages);
  constexpr int kSpell = 37;
  const int icon = CCtrlSkillButton::GetMagicTexIndex(kSpell);
  Preload({icon});
  constexpr POINT kOverSlime{416 - 3 * 64, 336 - 30};
  PointAt(kOverSlime.x, kOverSlime.y);
  FrameWithPicturesLoaded();
  ASSERT_EQ(g_nCursorShape, 5);
  ASSERT_GT(FacePixels(5, kOverSlime.x, kOverSlime.y), 20);
  // Armed where the pointer stands, as a press on the skill's button arms it.
  GetMagicDataMgr().SetPendingCast(CMagicDataMgr::kOwnSkill, kSpell, 2, 1, kOverSlime.x, kOverSlime.y);
  FrameWithPicturesLoaded();
  EXPECT_EQ(FacePixels(5, kOverSlime.x, kOverSlime.y), 0) << "no shape 5";
  const DWORD face = rendertest::Expand4444(datakit::skins::SkillIconFace(icon));
  const int half = datakit::skins::kSkillIconSize / 2;
  int iconPixels = 0;
  for (int y = kOverSlime.y - half; y < kOverSlime.y + half; ++y)
    for (int x = kOverSlime.x - half; x < kOverSlime.x + half; ++x) iconPixels += rendertest::Near(Pixel(x, y), face);
  EXPECT_GT(iconPixels, half * half * 2) << "the icon's face around the pointer";
  EXPECT_FALSE(SystemPointerShown());
  GetMagicDataMgr().SetPendingCast(0, 0, 0, 0, PendingCast::kNoPoint, PendingCast::kNoPoint);
}

}  // namespace
