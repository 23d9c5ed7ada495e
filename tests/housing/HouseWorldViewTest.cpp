// The world view with a house interior shown: its frame draws the furniture where the scene
// puts it and marks the tiles the furniture blocks, and the mouse and keys reach the scene
// before the view's own handling.
#include <gtest/gtest.h>

#include "HouseKit.h"
#include "housing/HEMgr.h"
#include "housing/HomeDetailMgr.h"
#include "housing/HouseScene.h"
#include "items/CtrlTip.h"
#include "mainwnd/Input.h"
#include "mainwnd/MainWnd.h"
#include "net/GameControl.h"
#include "social/NameLists.h"
#include "support/FurnitureGood.h"
#include "support/RequestRecorder.h"
#include "support/WorldViewRig.h"
#include "world/Character.h"

namespace {

using namespace datakit::house;

constexpr int kOwnX = 16;
constexpr int kOwnY = 44;

class HouseWorldView : public worldtest::WorldViewRig {
 protected:
  static void SetUpTestSuite() { InstallKit(datakit::WriteHouseKit); }
  virtual SIZE Screen() const { return {800, 600}; }

  void SetUp() override {
    Open(Screen().cx, Screen().cy);
    gameData_->SetCharName("Owner");
    ASSERT_TRUE(grid_->LoadMap("house"));
    ClearHouseScene();
    ASSERT_GT(g_HEMgr.Load(CHEMgr::kPath), 0);
    for (const auto& element : datakit::KitHouseElements())
      if (element.words[0] != 0) textures_->GetTexImm(0, CHouseScene::kElementPackage, element.words[0], 2);
    g_HouseScene.BuildDefaultPieces();
    g_HomeDetailMgr.Property().owner = "Owner";
    g_HouseScene.SetOwner("Owner");
    PlaceSelf(kOwnX, kOwnY);
    view_ = OpenView();
  }

  void TearDown() override {
    ClearHouseScene();
    g_HEMgr.Clear();
    g_HouseScene.BuildDefaultPieces();
    g_HomeDetailMgr.Property().Clear();
    WorldViewRig::TearDown();
  }

  void Enter() { g_HouseScene.SetHouseMode(CHouseScene::kModeInside); }

  void Add(DWORD id, int element, int x, int y) {
    CDoodad piece;
    piece.SetFromElement(*g_HEMgr.Find(element), x, y);
    DoodadRecord record = piece.Record();
    record.id = id;
    record.duraMax = 3000;
    g_HouseScene.AddElement(id, &record, sizeof record);
  }

  // Two frames: the first after a map load is skipped by the renderer.
  void Frame() {
    DrawView(view_);
    DrawView(view_);
  }

  int SX(int ux) const { return g_HouseScene.UnitToScreenX(ux); }
  int SY(int uy) const { return g_HouseScene.UnitToScreenY(uy); }

  // Whether the view's block window marks a map tile.
  bool Blocked(int x, int y) const {
    const int origin = CGameWnd::kBlockSide / 2;
    return view_->IsCellMarked(x - kOwnX + origin, y - kOwnY + origin);
  }

  void PointAt(int x, int y) { WorldViewRig::PointAt(view_, x, y); }
  // Clicks through the root at a screen point: the view fills the screen where the root opens it.
  void ClickAt(int x, int y) { root_->Click(x, y); }
  void RightClickAt(int x, int y) {
    root_->Pointer(x, y);
    root_->Msg(kEvRButtonDown, MakeEventPos(x, y), 0);
    root_->Msg(kEvRButtonUp, MakeEventPos(x, y), 0);
  }

  CGameWnd* view_ = nullptr;
};

TEST_F(HouseWorldView, TheFrameDrawsTheFurnitureAndMarksTheTilesItBlocks) {
  Add(1, kFloor, CHouseScene::kDefaultX, CHouseScene::kDefaultY);
  Add(10, kTable, 50, 96);
  Frame();
  // Outside a house the scene is neither drawn nor asked.
  EXPECT_FALSE(Blocked(12, 48));

  Enter();
  Frame();
  const HouseViewOrigin& origin = g_HouseScene.GetViewOrigin();
  EXPECT_EQ(origin.x0, std::max(0, view_->GetGeometry().startX - 1));
  EXPECT_EQ(origin.y0, std::max(0, view_->GetGeometry().startY - 3));
  EXPECT_GT(Changed(SX(46), SY(92), SX(54), SY(96)), 500);  // the table over the floor
  EXPECT_TRUE(Blocked(12, 48));
  EXPECT_FALSE(Blocked(kOwnX + 2, kOwnY));
}

// On a screen 1024 pixels wide the floor laid at its default place reaches the right edge: the
// outside does not show beside it.
class HouseOnAWideScreen : public HouseWorldView {
 protected:
  SIZE Screen() const override { return {1024, 768}; }
};

TEST_F(HouseOnAWideScreen, TheFloorReachesBothEdgesOfTheScreen) {
  Add(1, kFloor, CHouseScene::kDefaultX, CHouseScene::kDefaultY);
  Enter();
  Frame();
  const int y = SY(CHouseScene::kDefaultY) + 8;
  ASSERT_GT(y, 0);
  ASSERT_LT(y, 768);
  const DWORD floor = Pixel(512, y);
  EXPECT_NE(floor, rendertest::kBackground);
  for (const int x : {2, 1021}) EXPECT_EQ(Pixel(x, y), floor) << "at x " << x;
}

TEST_F(HouseWorldView, ThePointerOverAPieceMakesItTheHoverWithItsTipAndACarpetCanBeWalkedOnto) {
  Add(1, kFloor, CHouseScene::kDefaultX, CHouseScene::kDefaultY);
  Add(10, kTable, 50, 96);
  Add(11, kCarpet, 80, 100);  // on the screen, left of its edge
  Enter();
  Frame();
  PointAt(SX(50), SY(94));
  Frame();
  ASSERT_EQ(g_pControl->TipCode(), CGameWnd::kHoverHouseElement);
  // The root's tip reads the subject of the tip code as the piece's description.
  const DoodadTipInfo* tip = g_pControl->TipSubject().Record<DoodadTipInfo>();
  ASSERT_NE(tip, nullptr);
  EXPECT_EQ(tip->name, g_HouseScene.FindHouseElement(10)->GetName());
  EXPECT_EQ(tip->duraMax, 3000);
  SNextAction& pending = g_pSelfData->m_character.GetPendingCommand();
  pending.Clear();
  ClickAt(SX(50), SY(94));
  EXPECT_EQ(pending.kind, kActIdle);  // a table is not walked onto

  now += 1000;  // no double click
  PointAt(SX(80), SY(100));
  Frame();
  ASSERT_EQ(g_pControl->TipCode(), CGameWnd::kHoverHouseElement);
  ClickAt(SX(80), SY(100));
  EXPECT_EQ(pending.kind, kActRouteStep);
}

TEST_F(HouseWorldView, APieceBeingPlacedTakesTheButtonsBeforeTheView) {
  Add(1, kFloor, CHouseScene::kDefaultX, CHouseScene::kDefaultY);
  Enter();
  g_HouseScene.SetEditMode(true);
  const CGoodRecord good = housetest::FurnitureGood(500, kChair);
  g_HouseScene.StartPlacing(&good, false);
  Frame();
  PointAt(SX(60), SY(90));
  Frame();
  ASSERT_NE(g_HouseScene.GetSelected(), nullptr);
  SNextAction& pending = g_pSelfData->m_character.GetPendingCommand();
  pending.Clear();

  // The right button turns the chair instead of running.
  const int facing = g_HouseScene.GetSelected()->GetDirection();
  RightClickAt(SX(60), SY(90));
  EXPECT_NE(g_HouseScene.GetSelected()->GetDirection(), facing);
  EXPECT_EQ(pending.kind, kActIdle);

  // The left button puts it down.
  ClickAt(SX(60), SY(90));
  EXPECT_EQ(g_HouseScene.GetSelected(), nullptr);
  EXPECT_EQ(pending.kind, kActIdle);

  // Escape reaches the scene and ends the placing operation.
  g_HouseScene.StartPlacing(&good, false);
  ASSERT_NE(g_HouseScene.GetOperation(), CHouseScene::kOpNone);
  view_->OnKeyDown(0, VK_ESCAPE);
  EXPECT_EQ(g_HouseScene.GetOperation(), CHouseScene::kOpNone);
}

// Inside the house the own figure steps only onto the floor: a click beside it starts no step
// and forgets the command, a click on the floor walks there.
TEST_F(HouseWorldView, AClickBesideTheFloorStartsNoStep) {
  Add(1, kFloor, CHouseScene::kDefaultX, CHouseScene::kDefaultY);
  Enter();
  constexpr int kNearEdgeX = 10;  // the floor's left edge lies a few tiles to the left
  PlaceSelf(kNearEdgeX, kOwnY);
  Frame();
  std::vector<WORD> sent;
  CGameControl control;
  netrec::CRecordedLink link([&](const MsgHeader& header, const void*, std::size_t) { sent.push_back(header.id); });
  g_pGameControl = &control;
  int beside = kNearEdgeX - 1;
  while (beside > kNearEdgeX - 6 && g_HouseScene.IsWalkable(beside, kOwnY)) --beside;
  ASSERT_FALSE(g_HouseScene.IsWalkable(beside, kOwnY));
  ASSERT_TRUE(g_HouseScene.IsWalkable(kNearEdgeX + 1, kOwnY));
  const auto clickTile = [&](int x) {
    ClickAt(416 + 64 * (x - kNearEdgeX), 336);
    Frame();
    netrec::SyncRecordedRequests();
  };
  CCharacter& self = g_pSelfData->m_character;
  clickTile(beside);
  EXPECT_TRUE(sent.empty()) << "no step beside the floor";
  EXPECT_EQ(self.m_action.kind, kActIdle);
  EXPECT_EQ(self.GetLastCommand().kind, kActIdle);
  clickTile(kNearEdgeX + 1);
  EXPECT_EQ(sent, std::vector<WORD>{3011}) << "a walk onto the floor";
  g_pGameControl = nullptr;
}

// The house under the program's root window (outside the game stage, whose windows are not
// needed): the pointer and the button reach the view through the root, which records the
// commands it gets.
class HouseUnderRoot : public HouseWorldView {
 protected:
  void SetUp() override {
    HouseWorldView::SetUp();
    root_.reset();  // the view leaves with the test's own root
    g_pMainInput = &input_;
    main_ = std::make_unique<CMainWnd>();
    ASSERT_TRUE(main_->Create());
    main_->ReSize(800, 600);
    main_->SetCommandObserver([this](int code, WPARAM first, LPARAM second) {
      if (code == kCmdPickTarget && second == 0) picks_.push_back(static_cast<int>(first));  // a pick, not the list's own
    });
    main_->Msg(kCmdStageInGame, 0, 0);
    view_ = dynamic_cast<CGameWnd*>(main_->m_pGameWnd);
    ASSERT_NE(view_, nullptr);
  }
  void TearDown() override {
    main_.reset();
    g_pControl = nullptr;
    g_pMainInput = nullptr;
    HouseWorldView::TearDown();
  }
  // The pointer moved through the root, then a frame of the view, which claims what it is over.
  void PointAt(int x, int y) {
    input_.m_nMouseX = x;
    input_.m_nMouseY = y;
    main_->Msg(kEvMouseMove, MakeEventPos(x, y), 0);
    Frame();
  }
  void ClickAt(int x, int y) {
    PointAt(x, y);
    main_->Msg(kEvLButtonDown, MakeEventPos(x, y), 0);
    main_->Msg(kEvLButtonUp, MakeEventPos(x, y), 0);
  }

  static constexpr int kCmdPickTarget = 820;
  CInput input_;
  std::unique_ptr<CMainWnd> main_;
  std::vector<int> picks_;
};

TEST_F(HouseUnderRoot, APickOverAHouseElementReportsMinusTwelve) {
  Add(1, kFloor, CHouseScene::kDefaultX, CHouseScene::kDefaultY);
  Add(10, kTable, 50, 96);
  Enter();
  Frame();
  main_->Msg(kCmdNameList, 0, CNameListWndQ::kTeam);  // an invitation list puts the view in its pick mode
  ASSERT_TRUE(main_->IsPickTargetMode());
  ClickAt(10, 10);  // the map outside the house's floor
  ASSERT_EQ(g_pControl->TipCode(), 0);
  now += 1000;
  ClickAt(SX(50), SY(94));
  ASSERT_EQ(g_pControl->TipCode(), CGameWnd::kHoverHouseElement);
  EXPECT_EQ(picks_, (std::vector<int>{0, CGameWnd::kHoverHouseElement}));
  EXPECT_EQ(g_pSelfData->m_character.GetPendingCommand().kind, kActIdle) << "a pick moves nobody";
}

}  // namespace
