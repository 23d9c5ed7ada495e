// The figure compositor on the kit's figures.
#include <algorithm>
#include <filesystem>

#include "Packages.h"
#include "support/WorldViewRig.h"
#include "world/Character.h"

namespace {

using rendertest::kBackground;
using worldtest::PlayerLooks;
using worldtest::WorldViewRig;
namespace kit = datakit::world;

class FigureCompositorTest : public WorldViewRig {
 protected:
  FigureDrawParams Params(const LooksRecord& looks, int direction, int kind = kActIdle, int frame = 1) {
    FigureDrawParams p{};
    p.looks = &looks;
    p.light = 0xFFFFFFFF;
    p.direction = direction;
    p.kind = p.kindCopy = kind;
    p.frame = frame;
    p.area = &area;
    return p;
  }
  int Draw(int x, int y, FigureDrawParams p) {
    graphic_->ClearScreen(nullptr, kBackground);
    last = p;
    return CGameWnd::DrawLooks(x, y, &last);
  }

  FigureDrawArea area{};
  FigureDrawParams last{};
};

TEST_F(FigureCompositorTest, DirectionSixMirrorsDirectionTwoAboutTheAnchor) {
  const LooksRecord looks = PlayerLooks(false);
  constexpr int kX = 200, kY = 100, kAnchor = kX + 128;
  const int top = kY + kit::kBody.top;
  ASSERT_EQ(Draw(kX, kY, Params(looks, 2)), 1);
  std::vector<DWORD> right;
  for (int y = top; y < top + 40; ++y)
    for (int dx = -24; dx < 24; ++dx) right.push_back(Pixel(kAnchor + dx, y));
  // The facing mark is on the right of the anchor.
  EXPECT_EQ(Pixel(kAnchor + 13, top + 2), rendertest::Expand4444(kit::kFacingMark));
  EXPECT_NE(Pixel(kAnchor - 14, top + 2), rendertest::Expand4444(kit::kFacingMark));

  ASSERT_EQ(Draw(kX, kY, Params(looks, 6)), 1);
  std::size_t i = 0;
  int differences = 0;
  for (int y = top; y < top + 40; ++y)
    for (int dx = -24; dx < 24; ++dx) differences += Pixel(kAnchor - 1 - dx, y) != right[i++];
  EXPECT_EQ(differences, 0);
  EXPECT_EQ(Pixel(kAnchor - 14, top + 2), rendertest::Expand4444(kit::kFacingMark));
}

TEST_F(FigureCompositorTest, ScaleMovesTheOriginAndKeepsTheFoot) {
  const LooksRecord looks = PlayerLooks(false);
  constexpr int kX = 300, kY = 200;
  struct Case {
    float scale;
    RECT box;
  };
  const Case cases[] = {
      {1.0f, {kX + 112, kY + 64, kX + 144, kY + 148}},
      {0.0f, {kX + 112, kY + 64, kX + 144, kY + 148}},  // below 0.1 counts as 1.0
      // 2.0: the origin moves 128 left and 148 up, the image doubles.
      {2.0f, {kX - 128 + 224, kY - 148 + 128, kX - 128 + 288, kY - 148 + 296}},
  };
  for (const Case& c : cases) {
    FigureDrawParams p = Params(looks, 4);
    p.scale = c.scale;
    ASSERT_EQ(Draw(kX, kY, p), 1);
    const RECT box = ChangedBox(0, 0, 800, 600);
    EXPECT_EQ(box.left, c.box.left) << c.scale;
    EXPECT_EQ(box.top, c.box.top) << c.scale;
    EXPECT_EQ(box.right, c.box.right) << c.scale;
    EXPECT_EQ(box.bottom, c.box.bottom) << c.scale;
  }
}

TEST_F(FigureCompositorTest, ALoadingBodyImageDrawsTheCachedFrame) {
  const LooksRecord looks = PlayerLooks(false);
  ASSERT_EQ(Draw(100, 50, Params(looks, 4, kActIdle, 2)), 1);
  const RECT drawn = ChangedBox(0, 0, 800, 600);
  const DWORD band = Pixel(100 + 120, 50 + kit::kBody.top + 14 + 2 * 4);  // frame 2's band

  // Body 1 has no images in the kit: they never arrive, the cached frame stands in.
  LooksRecord missing = looks;
  missing.body = 1;
  ASSERT_EQ(Draw(100, 50, Params(missing, 4, kActIdle, 3)), 1);
  const RECT cached = ChangedBox(0, 0, 800, 600);
  EXPECT_EQ(cached.left, drawn.left);
  EXPECT_EQ(cached.bottom, drawn.bottom);
  EXPECT_EQ(Pixel(100 + 120, 50 + kit::kBody.top + 14 + 2 * 4), band);

  // Without a cache nothing is drawn.
  area = FigureDrawArea{};
  EXPECT_EQ(Draw(100, 50, Params(missing, 4)), 0);
  EXPECT_EQ(Changed(0, 0, 800, 600), 0);
}

TEST_F(FigureCompositorTest, FigureKindsAndActionsThatDrawNothing) {
  LooksRecord npc{};
  npc.kind = 2;
  EXPECT_EQ(Draw(100, 50, Params(npc, 3, kActIdle)), 1);
  EXPECT_GT(Changed(0, 0, 800, 600), 0);
  EXPECT_EQ(Draw(100, 50, Params(npc, 3, kActAttack)), 0);
  EXPECT_EQ(Changed(0, 0, 800, 600), 0);

  LooksRecord unknown{};
  unknown.kind = 5;
  EXPECT_EQ(Draw(100, 50, Params(unknown, 3)), 0);
  EXPECT_EQ(Changed(0, 0, 800, 600), 0);

  FigureDrawParams hidden = Params(PlayerLooks(false), 3);
  hidden.marks = -1;
  EXPECT_EQ(Draw(100, 50, hidden), 1);
  EXPECT_EQ(Changed(0, 0, 800, 600), 0);
}

TEST_F(FigureCompositorTest, MonsterAndPetFiguresWithShadowSizeAndMouseTest) {
  LooksRecord monster{};
  monster.kind = 1;
  monster.body = 100;
  FigureDrawParams p = Params(monster, 1);
  p.drawMode = kDrawFull;
  ASSERT_TRUE(grid_->LoadMap("101"));
  PlaceSelf(20, 20);
  PointAt(OpenView(), 100 + 128, 50 + 120);
  ASSERT_EQ(Draw(100, 50, p), 1);
  EXPECT_EQ(last.width, kit::kMonster.width);
  EXPECT_EQ(last.height, kit::kMonster.height);
  EXPECT_EQ(last.mouse, 2);
  EXPECT_EQ(Pixel(100 + 128, 50 + 120), rendertest::Expand4444(kit::kMonster.colour));
  EXPECT_NE(Pixel(100 + 110, 50 + 146), kBackground);  // the shadow below the feet

  LooksRecord pet{};
  pet.kind = 3;
  p = Params(pet, 7);
  ASSERT_EQ(Draw(100, 50, p), 1);
  // Flipped about the anchor: the mark is on the left.
  EXPECT_EQ(Pixel(100 + 128 - 14, 50 + kit::kPet.top + 2), rendertest::Expand4444(kit::kFacingMark));
}

// A monster that dies sinks to the ground frame by frame and lies there, lower and wider than it
// stood; walking, it sways off its standing place; attacking, it crouches and reaches out toward
// its facing mark; hurt, it is thrown back the other way, lit by the blow at first.
TEST_F(FigureCompositorTest, EachActionOfAMonsterShowsAPoseOfItsOwn) {
  LooksRecord monster{};
  monster.kind = 1;
  monster.body = 100;
  // Rows above the ground shadow (cursor images 1001-1005 stand 141 pixels down the frame).
  constexpr int kX = 100, kY = 50, kFoot = kY + 148, kShadowTop = kY + 141;
  const auto drawnBox = [&](int kind, int frame) {
    EXPECT_EQ(Draw(kX, kY, Params(monster, 4, kind, frame)), 1);
    RECT box{10000, 10000, -1, -1};
    for (int y = kY; y < kY + 256; ++y)
      for (int x = kX; x < kX + 256; ++x)
        if (Pixel(x, y) != kBackground && y < kShadowTop) {
          box = {std::min<LONG>(box.left, x), std::min<LONG>(box.top, y), std::max<LONG>(box.right, x + 1),
                 std::max<LONG>(box.bottom, y + 1)};
        }
    return box;
  };
  const RECT standing = drawnBox(kActIdle, 0);
  ASSERT_EQ(standing.top, kY + kit::kMonster.top);
  int lastTop = standing.top;
  for (int frame = 0; frame < kit::kFrames; ++frame) {
    const RECT falling = drawnBox(kActDeath, frame);
    EXPECT_GT(falling.top, lastTop) << "frame " << frame << " lies lower than the one before";
    lastTop = falling.top;
  }
  const RECT lying = drawnBox(kActDeath, kit::kFrames - 1);
  EXPECT_LE(kFoot - lying.top, (kFoot - standing.top) / 2) << "at most half as high as it stood";
  EXPECT_GT(lying.right - lying.left, standing.right - standing.left) << "spread on the ground";
  EXPECT_NE(Pixel(kX + 128, kFoot - 10), rendertest::Expand4444(kit::kMonster.colour)) << "a darker shade";

  const RECT left = drawnBox(kActWalk, 0);
  const RECT right = drawnBox(kActWalk, 1);
  EXPECT_NE(left.left, right.left) << "the steps sway";
  EXPECT_NE(left.left, standing.left);

  const DWORD body = rendertest::Expand4444(kit::kMonster.colour);
  const int below = kFoot - 12;  // under the frame band, left of the facing mark
  for (int frame = 0; frame < kit::kFrames; ++frame) {
    const RECT lunge = drawnBox(kActAttack, frame);
    EXPECT_GT(lunge.right, standing.right) << "attack frame " << frame << " reaches out";
    EXPECT_GT(lunge.top, standing.top) << "attack frame " << frame << " crouches";
    EXPECT_EQ(lunge.bottom, standing.bottom) << "attack frame " << frame << " keeps its feet";
    const RECT recoil = drawnBox(kActHurt, frame);
    EXPECT_LT(recoil.left, standing.left) << "hurt frame " << frame << " is thrown back";
    EXPECT_LT(recoil.right, standing.right) << "hurt frame " << frame;
  }
  drawnBox(kActHurt, 0);
  const DWORD flash = Pixel(kX + 120, below);
  EXPECT_NE(flash, body) << "the blow lights the figure";
  EXPECT_GT(flash & 0xFF, body & 0xFF);
  drawnBox(kActHurt, kit::kFrames - 1);
  EXPECT_EQ(Pixel(kX + 120, below), body) << "the flash fades";
}

// The sample world's pets released on the map are the kit's pet figures of their kinds.
TEST_F(FigureCompositorTest, TheSampleWorldsPetsDrawInColoursOfTheirOwn) {
  for (const kit::FigureCode& pet : kit::kSamplePets) {
    const int file = kFilePets + pet.code / kPetsPerFile;
    const int base = (pet.code % kPetsPerFile) * kPetImages;
    for (int n = 1; n <= kit::kImagesPerFigure; ++n) textures_->GetTexImm2(0, FigureKey(file, base + n), 1);
    LooksRecord looks{};
    looks.kind = 3;
    looks.body = static_cast<WORD>(pet.code);
    ASSERT_EQ(Draw(100, 50, Params(looks, 4)), 1) << pet.code;
    // Below the frame band and the facing mark.
    EXPECT_EQ(Pixel(100 + 128, 50 + kit::kPet.top + kit::kPet.height - 4), rendertest::Expand4444(pet.colour))
        << pet.code;
  }
}

TEST_F(FigureCompositorTest, DressedPlayerLayersAndTheWeaponBehindTable) {
  const LooksRecord looks = PlayerLooks(true);
  ASSERT_EQ(Draw(100, 50, Params(looks, 2)), 1);
  EXPECT_EQ(last.marks & kMarkWeaponBehind, 0);
  EXPECT_EQ(Pixel(100 + 128, 50 + 110), rendertest::Expand4444(kit::kCostume.colour));
  EXPECT_EQ(Pixel(100 + 128, 50 + 60), rendertest::Expand4444(kit::kBack.colour));
  EXPECT_EQ(Pixel(100 + 148, 50 + 100), rendertest::Expand4444(kit::kWeapon.colour));

  // Facing up (images 1-4) the kit's table puts the weapon behind the body.
  ASSERT_EQ(Draw(100, 50, Params(looks, 0)), 1);
  EXPECT_NE(last.marks & kMarkWeaponBehind, 0);

  // Images past the 700-entry tables count as drawn in front.
  for (BYTE& flag : g_pClientData->m_charInfo.frameFlags[0]) flag = 1;
  EXPECT_TRUE(IsWeaponBehind(0, 699));
  EXPECT_FALSE(IsWeaponBehind(0, 700));
  EXPECT_FALSE(IsWeaponBehind(0, 40000));
  EXPECT_FALSE(IsWeaponBehind(0, -1));
}

constexpr int kSuitImages = 160;

// The running suit 117 beside the kit's figures: costume 117, weapon 87 and back layer 95, each
// image the box of its layer in the layer's colour.
bool WriteRunningSuit(const std::filesystem::path& root) {
  const auto write = [&root](const char* file, const kit::FigureBox& box, int slot, int imagesPerCode) {
    datakit::CSglWriter package;
    for (int image = 0; image <= kSuitImages; ++image) {
      datakit::KitTexture texture;
      texture.frames.push_back({datakit::KitImage(box.width, box.height, box.colour), static_cast<SHORT>(box.left),
                                static_cast<SHORT>(box.top)});
      package.SetEntry(static_cast<WORD>(slot * imagesPerCode + image), datakit::EncodeTexPackRecord(texture));
    }
    return package.WriteTo(root / "data" / file);
  };
  return write("pattern3.sgl", kit::kCostume, 117 % kCostumesPerFile, kBodyImages) &&
         write("weapon2.sgl", kit::kWeapon, 87 % kWeaponsPerFile, kWeaponImages) &&
         write("hair2.sgl", kit::kBack, 95 % kBackLayersPerFile, kBodyImages);
}

class RunningSuitTest : public FigureCompositorTest {
 protected:
  static void SetUpTestSuite() { InstallKit(WriteRunningSuit); }
  void SetUp() override {
    FigureCompositorTest::SetUp();
    const auto load = [&](int file, int base) {
      for (int image = 0; image <= kSuitImages; ++image) textures_->GetTexImm2(0, FigureKey(file, base + image), 1);
    };
    load(kFileCostumes + 117 / kCostumesPerFile, 117 % kCostumesPerFile * kBodyImages);
    load(kFileWeapons + 87 / kWeaponsPerFile, 87 % kWeaponsPerFile * kWeaponImages);
    load(kFileBackLayers + 95 / kBackLayersPerFile, 95 % kBackLayersPerFile * kBodyImages);
  }
};

// Running in the whole suit (back layer 95, costume 117, weapon 87, colour bit 0) keeps the
// weapon and the back layer, held at frame 2 whatever the running frame; out of the suit they
// run with the frames.
TEST_F(RunningSuitTest, TheSuitRunsWithItsWeaponAndBackLayerHeldAtFrameTwo) {
  LooksRecord looks = PlayerLooks(false);
  looks.back = 95;
  looks.costume = 117;
  looks.weapon = 87;
  const auto layers = [&](BYTE colour, int frame) {
    looks.colour = colour;
    EXPECT_EQ(Draw(100, 50, Params(looks, 2, kActRun, frame)), 1) << frame;
    return std::pair{area.keys[2], area.keys[3]};
  };
  const auto heldAt2 = layers(0, 2);
  ASSERT_NE(heldAt2.first, 0u);
  ASSERT_NE(heldAt2.second, 0u);
  EXPECT_NE(layers(0, 0), heldAt2) << "out of the suit the layers run with the frames";
  for (int frame : {0, 1, 3}) {
    EXPECT_EQ(layers(1, frame), heldAt2) << frame;
    EXPECT_EQ(Pixel(100 + 148, 50 + 100), rendertest::Expand4444(kit::kWeapon.colour)) << frame;
    EXPECT_EQ(last.lift, 16);
  }
}

TEST_F(FigureCompositorTest, AlphaRedrawUsesTheCachedImagesWithTheLight) {
  const LooksRecord looks = PlayerLooks(false);
  ASSERT_EQ(Draw(100, 50, Params(looks, 4)), 1);
  const DWORD full = Pixel(100 + 128, 50 + 120);
  graphic_->ClearScreen(nullptr, kBackground);
  CGameWnd::DrawLooksAlpha(100, 50, &looks, &area, 0x80ffffff);
  const DWORD half = Pixel(100 + 128, 50 + 120);
  EXPECT_NE(half, kBackground);
  EXPECT_NE(half, full);
}

// Back layer 95 keeps the untinted light (mark 4); a redraw still shows it see-through, as
// every back layer.
TEST_F(RunningSuitTest, AnUntintedBackLayerIsSeeThroughInARedraw) {
  LooksRecord looks = PlayerLooks(false);
  looks.back = 95;
  ASSERT_EQ(Draw(100, 50, Params(looks, 2, kActRun, 2)), 1);
  ASSERT_NE(last.marks & kMarkPlainBack, 0);
  const DWORD full = Pixel(100 + 128, 50 + 60);
  ASSERT_EQ(full, rendertest::Expand4444(kit::kBack.colour));
  graphic_->ClearScreen(nullptr, kBackground);
  CGameWnd::DrawLooksAlpha(100, 50, &looks, &area, 0xffffffff);
  const DWORD redrawn = Pixel(100 + 128, 50 + 60);
  EXPECT_NE(redrawn, full) << "blended with the background";
  EXPECT_NE(redrawn, kBackground);
}

TEST(FigureColourTest, ModulationMultipliesEachByte) {
  EXPECT_EQ(ModulateColour(0xFFFFFFFF, 0x40606060), 0x40606060u);
  EXPECT_EQ(ModulateColour(0x80808080, 0xFFFFFFFF), 0x80808080u);
  EXPECT_EQ(ModulateColour(0xFF102030, 0x00000000), 0x00000000u);
  EXPECT_EQ(HairColour(16), 0u);
  EXPECT_EQ(HairColour(-1), 0u);
}

}  // namespace
