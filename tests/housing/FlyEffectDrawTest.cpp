// The moving effects as a player sees them: the server's messages go through the dispatcher,
// the root window draws its frame, and each kind's shows or stages appear in the kit's colours
// where they fly. With VOREL_SCREENSHOT_DIR set the first frame is saved as fly-effects.bmp.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "MagicKit.h"
#include "Packages.h"
#include "gamedata/DataBlocks.h"
#include "housing/FlyEffect.h"
#include "housing/HouseScene.h"
#include "mainwnd/Input.h"
#include "mainwnd/MainWnd.h"
#include "net/GameControl.h"
#include "social/TeamWndQ.h"
#include "support/UiRig.h"
#include "world/Character.h"
#include "world/MagicShowControl.h"

namespace {

using datakit::magic::kFlyStageColours;
using rendertest::Expand4444;

class FlyEffectDraw : public uitest::UiRig {
 protected:
  static void SetUpTestSuite() { install_ = std::make_unique<KitInstall>(&WriteFiles); }
  static bool WriteFiles(const std::filesystem::path& root) {
    return datakit::WriteKitPackages(root) && datakit::WriteInterfaceSkins(root) && datakit::magic::WriteMagicKit(root);
  }
  void SetUp() override {
    uitest::UiRig::SetUp();
    const std::string tables = (install_->Root() / "data" / "magicfile.mag").string();
    ASSERT_GT(GetMagicShowControl().LoadDescFile(tables.c_str()), 0);
    g_pSelfData = new CSelfData;
    g_pClientData = new CClientData;
    control_ = std::make_unique<CGameControl>();
    g_pGameControl = control_.get();
    g_pMainInput = &input_;
    main_ = std::make_unique<CMainWnd>();
    ASSERT_TRUE(main_->Create());
    ClearHouseScene();
    g_FlyEffectList.Clear();
    for (int picture = 161; picture <= 224; ++picture) textures_->GetTexImm(0, 81, picture, 2);
    textures_->GetTexImm(0, 5, kLooks, 2);
  }
  void TearDown() override {
    g_FlyEffectList.Clear();
    ClearHouseScene();
    main_.reset();
    g_pMainInput = nullptr;
    g_pGameControl = nullptr;
    control_.reset();
    delete g_pClientData;
    g_pClientData = nullptr;
    delete g_pSelfData;
    g_pSelfData = nullptr;
    gameData_->m_teamList.Clear();
    GetMagicShowControl().LoadDescBuffer(nullptr, 0, "none");
    uitest::UiRig::TearDown();
  }
  void Dispatch(WORD id, std::int32_t value, WORD p1, WORD p2 = 0, WORD p3 = 0) {
    const MsgHeader header{value, id, p1, p2, p3};
    control_->GCL_DoMsg(reinterpret_cast<const char*>(&header), sizeof header);
  }
  // One frame of the root window on a cleared screen.
  void Frame() {
    graphic_->ClearScreen(nullptr, rendertest::kBackground);
    main_->Draw();
  }
  // Pixels of a colour within 24 pixels of a point.
  int Around(int x, int y, WORD colour) { return CountColour(x - 24, y - 24, x + 24, y + 24, Expand4444(colour)); }

  static constexpr int kLooks = 101;
  CInput input_;
  std::unique_ptr<CGameControl> control_;
  std::unique_ptr<CMainWnd> main_;
};

TEST_F(FlyEffectDraw, EveryKindIsDrawnWhereItFlies) {
  // A piece of the house (its looks the picture of its flight) and the edit window's anchor.
  DoodadRecord piece{};
  piece.id = 77;
  piece.cellX = 5;
  piece.cellY = 10;
  piece.looks = kLooks;
  piece.dura = 3000;
  g_HouseScene.AddElement(77, &piece, sizeof piece);
  const int pieceX = 5 * 64 - 16, pieceY = 10 * 32 - 48;
  g_FlyEffectList.SetEditWndPoint(600, 500);
  Dispatch(434, 77, 392);  // flies in from the anchor (kind 0)
  Dispatch(434, 77, 393);  // flies out of the piece (kind 1)
  // A soul rises from tile (3, 4), a crystal from tile (10, 12).
  Dispatch(1430, 0, 3, 4, 1);
  Dispatch(1430, 0, 10, 12, 2);
  // The own crystal leaves the own row of the team panel.
  std::strcpy(g_pSelfData->m_character.m_record.texts.name, "Hero");
  TeamMemberRecord member{1, 1, 0, {}};
  std::strcpy(member.name, "Hero");
  gameData_->m_teamList.Add(member);
  auto* team = new CTeamWndQ;
  main_->AddControl(team, -1);
  ASSERT_TRUE(team->Create(main_.get(), 0));
  team->MoveScreen(500, 200);
  Dispatch(841, 0, 6);
  ASSERT_EQ(g_FlyEffectList.Count(), 5u);

  Frame();
  SaveScreen("fly-effects");
  EXPECT_GT(Around(600, 500, datakit::magic::kFlyTrailColour), 100) << "kind 0: the trail at the anchor";
  EXPECT_GT(Around(600, 500, datakit::magic::kFlyInColour), 100) << "kind 0: its sparkles";
  EXPECT_GT(Changed(600, 500, 640, 540), 1000) << "kind 0: the piece's picture";
  EXPECT_GT(Around(pieceX, pieceY, datakit::magic::kFlyOutColour), 100) << "kind 1: the sparkles on the piece";
  EXPECT_GT(Around(640, 384, kFlyStageColours[0]), 100) << "kind 2: the crystal rising";
  EXPECT_GT(Around(192, 128, kFlyStageColours[1]), 100) << "kind 3: the soul rising";
  EXPECT_GT(Around(540, 200 + 17, kFlyStageColours[4]), 100) << "kind 4: the team crystal setting off";

  // The soul lands on its panel point with its own end stage, the crystals on theirs.
  bool soulLanded = false, crystalLanded = false;
  for (int frame = 0; frame < 200 && !(soulLanded && crystalLanded); ++frame) {
    Frame();
    soulLanded = soulLanded || Around(200, 21, kFlyStageColours[5]) > 100;
    crystalLanded = crystalLanded || Around(252, 37, kFlyStageColours[6]) > 100;
  }
  EXPECT_TRUE(soulLanded);
  EXPECT_TRUE(crystalLanded) << "the team crystal's end stage";
  for (int frame = 0; frame < 400 && g_FlyEffectList.Count() > 0; ++frame) Frame();
  EXPECT_EQ(g_FlyEffectList.Count(), 0u) << "every effect ends and leaves the list";
}

TEST_F(FlyEffectDraw, EachRootFrameMovesTheEffectsOnceOutsideAHouse) {
  ASSERT_FALSE(g_HouseScene.IsInHouse());
  g_FlyEffectList.AddFlyEffect(1000, 0, 0, 0, 0, kLooks);  // kind 0: 30 pixels a frame along x
  ASSERT_EQ(g_FlyEffectList.Count(), 1u);
  Frame();
  EXPECT_FLOAT_EQ(g_FlyEffectList.At(0)->GetX(), 30.0f);
  g_HouseScene.UpdateDrag();
  EXPECT_FLOAT_EQ(g_FlyEffectList.At(0)->GetX(), 30.0f) << "the house scene's drag update moves no effect";
  Frame();
  EXPECT_FLOAT_EQ(g_FlyEffectList.At(0)->GetX(), 60.0f);
}

}  // namespace
