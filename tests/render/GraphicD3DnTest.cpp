/*
 * Tests the textured renderer by drawing into the back buffer and comparing pixels with the
 * background or with the texture's own texels. Textures start without video memory: the first draw
 * takes tiles from a stock divided into size classes, and a full class gives up the frames drawn
 * longest ago. Several tests therefore check the stock counters and residency as well as the
 * image. Tests that replace globals such as the game data must put them back, because the renderer
 * reads them while drawing. The last test covers the middle layer, which has no textured drawing
 * of its own.
 */
#include "render/GraphicD3Dn.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "core/HsvColor.h"
#include "gamedata/GameData.h"
#include "render/TextureD3Df.h"
#include "support/GraphicD3DnTestRig.h"
#include "support/TempDir.h"

namespace {

using rendertest::Expand4444;
using rendertest::kBackground;
using rendertest::Near;

// Adds texel colours and a residency check to the shared rig, which supplies the window, the
// renderer and the texture helpers.
class Drawing : public rendertest::RendererRig {
 protected:
  // Texels hold alpha, red, green and blue in four bits each, from the top down, so 0xFF00 is
  // opaque red.
  static constexpr WORD kRed = 0xFF00;
  static constexpr WORD kGreen = 0xF0F0;
  static constexpr WORD kBlue = 0xF00F;
  static constexpr WORD kWhite = 0xFFFF;

  // Whether the texture's current frame holds textures of the stock.
  static bool IsResident(ITexture* texture) {
    // A negative list number means that the frame holds nothing from the stock. The texture must
    // be a CTextureD3Df, as the cast result is used directly.
    return dynamic_cast<CTextureD3Df*>(texture)->GetCurFramePtr()->listNumber >= 0;
  }
};

TEST_F(Drawing, PlainTextureMapsTexelForTexel) {
  // The second row is the first one reversed, so a flip in either direction would show.
  const std::vector<WORD> pixels = {kRed, kGreen, kBlue, kWhite, kWhite, kBlue, kGreen, kRed};
  ITexture* texture = MakeTexture(4, 2, 0, pixels);
  graphic_->DrawTextureNL(10, 20, texture, 0xFFFFFFFF);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 4; ++x) EXPECT_TRUE(Near(Pixel(10 + x, 20 + y), Expand4444(pixels[y * 4 + x]))) << x << "," << y;
  EXPECT_EQ(Pixel(9, 20), kBackground);
  EXPECT_EQ(Pixel(14, 20), kBackground);  // the padding up to 8 columns is transparent
  EXPECT_EQ(Pixel(10, 22), kBackground);

  // The drawing offset moves the texture; a colour of 0 draws nothing.
  texture->SetOffset(5, -3);
  graphic_->DrawTextureNL(100, 100, texture, 0xFFFFFFFF);
  EXPECT_TRUE(Near(Pixel(105, 97), Expand4444(kRed)));
  // With the offset still set, the texture would land at (205, 197), which is inside the area
  // checked below.
  graphic_->DrawTextureNL(200, 200, texture, 0);
  EXPECT_EQ(Changed(200, 190, 215, 205), 0);
}

TEST_F(Drawing, NothingIsDrawnWhileSkippedOrSwitchedOff) {
  ITexture* texture = MakeTexture(4, 4, kWhite);
  graphic_->SetSkipDraw(true);
  graphic_->DrawTextureNL(10, 10, texture, 0xFFFFFFFF);
  graphic_->FillRect(0xFFFFFFFF, 30, 30, 40, 40);
  // Skipping is ended before drawing is disabled, so each switch is tested without help from the
  // other.
  graphic_->SetSkipDraw(false);
  graphic_->SetDrawEnabled(0);
  graphic_->DrawTextureZoom(10, 10, texture, 2, 2, 0xFFFFFFFF, nullptr);
  graphic_->SetDrawEnabled(1);
  // A null texture is ignored and does not end the test.
  graphic_->DrawTextureNL(10, 10, nullptr, 0xFFFFFFFF);
  // The area takes in the places used by the calls above, including the doubled 8 by 8 image.
  EXPECT_EQ(Changed(0, 0, 50, 50), 0);
}

TEST_F(Drawing, BrightnessModulatesColours) {
  CGameData data;
  g_pGameData = &data;
  ITexture* texture = MakeTexture(4, 4, kWhite);
  struct Case {
    int scrSaver;
    DWORD adjusted;
  };
  // For white, the setting adds to a floor of 155: 50 gives 205 = 0xCD, 0 gives 155 = 0x9B, and
  // 120 is held at 255. The alpha of 0x80 does not change.
  const Case cases[] = {{100, 0x80FFFFFF}, {50, 0x80CDCDCD}, {120, 0x80FFFFFF}, {0, 0x809B9B9B}};
  for (const Case& c : cases) {
    data.GetConfig().m_nScrSaver = c.scrSaver;
    EXPECT_EQ(graphic_->AdjustColor(0x80FFFFFF), c.adjusted) << c.scrSaver;
  }
  data.GetConfig().m_nScrSaver = 50;
  graphic_->DrawTextureNL(10, 10, texture, 0xFFFFFFFF);
  EXPECT_TRUE(Near(Pixel(11, 11), 0xFFCDCDCD));
  // The game data lives on this test's stack, so the global must not outlast it.
  g_pGameData = nullptr;
}

TEST_F(Drawing, WideTextureCullsTilesOffTheScreen) {
  // 300 x 40: a 256-wide tile and a 44-wide one; at x 600 the second starts at 856 and is culled.
  ITexture* texture = MakeTexture(300, 40, kGreen);
  graphic_->DrawTextureNL(600, 0, texture, 0xFFFFFFFF);
  EXPECT_TRUE(Near(Pixel(799, 39), Expand4444(kGreen)));
  // The wide tile is counted in class 0 and the narrow one in class 3, so a zero there means that
  // the second tile was not drawn.
  EXPECT_EQ(g_TexFrameStats.counts[0], 1);
  EXPECT_EQ(g_TexFrameStats.counts[3], 0);

  graphic_->DrawTextureNL(0, 100, texture, 0xFFFFFFFF);
  EXPECT_EQ(g_TexFrameStats.counts[3], 1);
  // The last pixel of the narrow tile: 256 + 44 columns and 100 + 40 rows.
  EXPECT_TRUE(Near(Pixel(299, 139), Expand4444(kGreen)));
  EXPECT_EQ(Pixel(300, 139), kBackground);
}

TEST_F(Drawing, BottomEdgeIsClippedToTheViewHeight) {
  graphic_->SetViewHeight(520);  // grid level 1 rounds to 528
  ITexture* texture = MakeTexture(16, 256, kBlue);
  // From 500 to the view end at 528 there are 28 rows; rounding to a multiple of 8 gives 32, so
  // the last drawn row is 531.
  graphic_->DrawTextureNL(10, 500, texture, 0xFFFFFFFF);
  EXPECT_TRUE(Near(Pixel(10, 527), Expand4444(kBlue)));
  EXPECT_TRUE(Near(Pixel(10, 531), Expand4444(kBlue)));  // raised to a multiple of 8: 32 rows
  EXPECT_EQ(Pixel(10, 532), kBackground);
  // Only the rows kept after clipping are counted, at two bytes per texel, and not the full 256.
  EXPECT_EQ(g_TexFrameStats.bytes, 16u * 32 * 2);

  graphic_->DrawTextureNL(40, 530, texture, 0xFFFFFFFF);  // below the view: culled
  EXPECT_EQ(Pixel(40, 540), kBackground);
}

TEST_F(Drawing, ZoomScalesFlipsAndCutsASourceRectangle) {
  const std::vector<WORD> pixels = {kRed, kGreen, kBlue, kWhite};
  ITexture* texture = MakeTexture(2, 2, 0, pixels);
  // At double size each texel covers 2 by 2 pixels, so the image fills 10 to 13 in both
  // directions.
  graphic_->DrawTextureZoom(10, 10, texture, 2.0f, 2.0f, 0xFFFFFFFF, nullptr);
  EXPECT_TRUE(Near(Pixel(10, 10), Expand4444(kRed)));
  EXPECT_TRUE(Near(Pixel(11, 11), Expand4444(kRed)));
  EXPECT_TRUE(Near(Pixel(12, 10), Expand4444(kGreen)));
  EXPECT_TRUE(Near(Pixel(13, 13), Expand4444(kWhite)));
  EXPECT_EQ(Pixel(14, 10), kBackground);

  // A negative scale mirrors the image around its origin: x - offset x * sx = 100 - 20.
  texture->SetOffset(-20, 0);
  // The mirrored image grows leftwards from 80: the first texel lands at 79 and the second at 78.
  graphic_->DrawTextureZoom(100, 50, texture, -1.0f, 1.0f, 0xFFFFFFFF, nullptr);
  EXPECT_TRUE(Near(Pixel(79, 50), Expand4444(kRed)));
  EXPECT_TRUE(Near(Pixel(78, 50), Expand4444(kGreen)));
  EXPECT_EQ(Pixel(80, 50), kBackground);

  // Only the source rectangle is drawn, at the origin.
  texture->SetOffset(0, 0);
  // Right and bottom are exclusive, so this selects the second column only: green above white.
  const RECT right = {1, 0, 2, 2};
  graphic_->DrawTextureZoom(200, 10, texture, 1.0f, 1.0f, 0xFFFFFFFF, &right);
  EXPECT_TRUE(Near(Pixel(200, 10), Expand4444(kGreen)));
  EXPECT_TRUE(Near(Pixel(200, 11), Expand4444(kWhite)));
  EXPECT_EQ(Pixel(201, 10), kBackground);
}

TEST_F(Drawing, MaskGivesTheAlpha) {
  ITexture* texture = MakeTexture(8, 2, kRed);
  // The mask starts with zero alpha; the loop makes its left four columns opaque, so only x = 10
  // to 13 may show red.
  std::vector<WORD> mask(16, 0x0000);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 4; ++x) mask[y * 8 + x] = 0xF000;
  ITexture* maskTexture = MakeTexture(8, 2, 0, mask);
  graphic_->DrawTextureNL(10, 10, texture, maskTexture, 0xFFFFFFFF);
  EXPECT_TRUE(Near(Pixel(10, 10), Expand4444(kRed)));
  EXPECT_TRUE(Near(Pixel(13, 11), Expand4444(kRed)));
  EXPECT_EQ(Pixel(14, 10), kBackground);
  EXPECT_EQ(Pixel(17, 11), kBackground);
}

// The renderer as it runs on a device with two blend stages or fewer.
class TwoStageRenderer : public CGraphicD3Dn {
 public:
  // The flag belongs to the base class, so a subclass is needed to clear it. The test does so
  // after the device exists, to keep set-up from deciding the value.
  void DropBlendStages() { m_bBlendStages = 0; }
};

TEST_F(Drawing, MaskWithoutBlendStagesStaysInsideSmallTiles) {
  auto* graphic = new TwoStageRenderer;
  // The unique_ptr takes ownership and destroys the rig's renderer here, before the new one
  // creates its device on the same window. The raw pointer stays valid for the calls below.
  graphic_.reset(graphic);
  ASSERT_EQ(graphic->CreateWindowDX(window_, 0, 0, 800, 600, 3, false, -1), 1);
  // The stock needs a device, so it is built after CreateWindowDX; without one this call returns
  // 0.
  ASSERT_EQ(graphic->InitTexMemoryCache(-1), 1);
  // The global has to follow, since the renderer set up by the rig no longer exists.
  g_pGraphic = graphic;
  graphic->DropBlendStages();
  graphic->ClearScreen(nullptr, kBackground);
  graphic->BeginFrame(nullptr, kBackground);

  // The texture is 128 wide, the mask only 4 by 4: the rest of the mask area reads as clear.
  ITexture* texture = MakeTexture(128, 8, kGreen);
  ITexture* mask = MakeTexture(4, 4, 0xF000);
  graphic->DrawTextureNL(10, 10, texture, mask, 0xFFFFFFFF);
  // The mask's 4 by 4 texels cover 10 to 13 in both directions; beyond them the texture stays
  // hidden although it is 128 wide.
  EXPECT_TRUE(Near(Pixel(10, 10), Expand4444(kGreen)));
  EXPECT_TRUE(Near(Pixel(13, 13), Expand4444(kGreen)));
  EXPECT_EQ(Pixel(14, 10), kBackground);
  EXPECT_EQ(Pixel(10, 14), kBackground);

  // Frames that are neither 128 wide nor 128 high are not drawn this way.
  ITexture* narrow = MakeTexture(64, 8, kGreen);
  graphic->DrawTextureNL(300, 10, narrow, mask, 0xFFFFFFFF);
  EXPECT_EQ(Changed(300, 10, 310, 14), 0);
}

TEST_F(Drawing, StripRectAndD3DTexture) {
  std::vector<WORD> pixels(16 * 8);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 16; ++x) pixels[y * 16 + x] = y < 4 ? kRed : kBlue;
  ITexture* texture = MakeTexture(16, 8, 0, pixels);
  // Draws eight columns starting from row 4, and the rows keep their own place: row 4 lands at y =
  // 14, so y = 10 to 13 stay empty.
  graphic_->DrawTextureStrip(10, 10, texture, 8, 4, 0xFFFFFFFF);
  EXPECT_EQ(Pixel(10, 13), kBackground);
  EXPECT_TRUE(Near(Pixel(10, 14), Expand4444(kBlue)));
  EXPECT_TRUE(Near(Pixel(17, 17), Expand4444(kBlue)));
  EXPECT_EQ(Pixel(18, 14), kBackground);

  // The rectangle from (2, 2) to (6, 6) is moved to (50, 10): source row 2 lands at y = 10 and is
  // red, row 4 at y = 12 and is blue.
  graphic_->DrawTextureRect(50, 10, texture, 2, 2, 6, 6, 0, 0, 0xFFFFFFFF);
  EXPECT_TRUE(Near(Pixel(50, 10), Expand4444(kRed)));
  EXPECT_TRUE(Near(Pixel(53, 12), Expand4444(kBlue)));
  EXPECT_EQ(Pixel(54, 10), kBackground);
}

TEST_F(Drawing, DyedTexturesUseTheColourTable) {
  // The table has to exist before the dyed drawing looks colours up in it.
  BuildColorTable();
  ITexture* texture = MakeTexture(8, 8, 0xF123);
  graphic_->DrawTextureDyed(10, 10, texture, 2, 0xFFFFFFFF, 0, 0);
  // Each dye has 4096 entries, one for each 12-bit colour, so dye 2 finds 0x123 at 8192 + 291 =
  // 8483. The texel's alpha is kept and only the colour bits are replaced.
  const WORD dyed = static_cast<WORD>(0xF000 | (GetColorTable()[2 * 4096 + 0x123] & 0x0FFF));
  EXPECT_TRUE(Near(Pixel(12, 12), Expand4444(dyed)));

  // One column more than 128 is already too wide for dyeing, and nothing is drawn.
  ITexture* wide = MakeTexture(129, 8, 0xF123);
  graphic_->DrawTextureDyed(100, 100, wide, 2, 0xFFFFFFFF, 0, 0);
  EXPECT_EQ(Changed(100, 100, 110, 108), 0);
  FreeColorTable();
}

TEST_F(Drawing, WhiteTexelPrimitives) {
  // Both corners are included, so equal corners still fill one pixel.
  graphic_->FillRect(0xFFFF0000, 10, 10, 10, 10);
  EXPECT_EQ(Pixel(10, 10), 0xFFFF0000);
  EXPECT_EQ(Changed(8, 8, 13, 13), 1);

  // A thickness argument of 0 gives a line one pixel thick: columns 0 to 99 make 100 pixels.
  graphic_->DrawHLine(0xFF00FF00, 0, 0, 99, 5);
  EXPECT_EQ(Changed(0, 4, 101, 7), 100);

  // Thickness 1 gives two columns, and rows 20 to 29 are ten, so 20 pixels change.
  graphic_->DrawVLine(0xFF0000FF, 1, 20, 29, 200);
  EXPECT_EQ(Changed(198, 19, 204, 31), 20);

  graphic_->DrawRect(0xFFFFFFFF, 300, 300, 309, 309, 2);
  // Here the thickness is the true border width: a 10 by 10 square less its 6 by 6 inside leaves
  // 64 pixels.
  EXPECT_EQ(Changed(299, 299, 311, 311), 100 - 36);
  EXPECT_EQ(Pixel(304, 304), kBackground);

  // The first colour is for the border and the second for the inside.
  graphic_->DrawFrameRect(0xFFFFFFFF, 0xFF00FF00, 400, 300, 409, 309, 1);
  EXPECT_EQ(Pixel(400, 300), 0xFFFFFFFF);
  EXPECT_EQ(Pixel(405, 305), 0xFF00FF00);

  const POINT point = {500, 500};
  graphic_->DrawPixel(0xFFFFFF00, point);
  EXPECT_EQ(Changed(499, 499, 502, 502), 1);
}

TEST_F(Drawing, ResidentFramesComeBackToTheStock) {
  ITexture* texture = MakeTexture(32, 32, kWhite);
  const int free = graphic_->GetStock().GetFreeCount(4);
  graphic_->DrawTextureNL(0, 0, texture, 0xFFFFFFFF);
  // Creating the texture took nothing from the stock; the first draw takes one entry of class 4.
  EXPECT_EQ(graphic_->GetStock().GetFreeCount(4), free - 1);
  ITexture* deleted = texture;
  // Removed from the rig's list first, because the list would otherwise keep a pointer to a
  // deleted texture.
  textures_.erase(std::find(textures_.begin(), textures_.end(), texture));
  graphic_->DeleteTexture(&deleted);
  EXPECT_EQ(deleted, nullptr);
  EXPECT_EQ(graphic_->GetStock().GetFreeCount(4), free);

  char usage[128] = {};
  graphic_->GetTexClassUsage(usage);
  // The text has 55 characters, so the buffer of 128 also holds the terminator.
  EXPECT_EQ(std::string(usage).size(), 7u * 8 - 1);
}

TEST_F(Drawing, FullClassGivesUpTheLeastRecentlyDrawnFrames) {
  const int capacity = graphic_->GetStock().GetCapacity(1);
  ASSERT_GT(capacity, 10);
  std::vector<ITexture*> textures;
  // One texture more than class 1 can hold, so the final draw must push a frame out.
  for (int i = 0; i <= capacity; ++i) textures.push_back(MakeTexture(128, 128, kWhite));
  for (int i = 0; i < capacity; ++i) graphic_->DrawTextureNL(0, 0, textures[i], 0xFFFFFFFF);
  EXPECT_EQ(graphic_->GetStock().GetFreeCount(1), 0);
  graphic_->DrawTextureNL(0, 0, textures[0], 0xFFFFFFFF);  // drawn again: now the most recent
  graphic_->DrawTextureNL(0, 0, textures[capacity], 0xFFFFFFFF);
  EXPECT_TRUE(IsResident(textures[capacity]));
  EXPECT_TRUE(IsResident(textures[0]));
  // After texture 0 was drawn again, texture 1 is the oldest. It alone has to go, as one frame is
  // enough for the new texture.
  EXPECT_FALSE(IsResident(textures[1]));
  EXPECT_TRUE(IsResident(textures[2]));
}

TEST_F(Drawing, StockFollowsTheTextureMemory) {
  // 40 MB reported: the stock stays within the 24 MB budget (the last texture may pass it).
  EXPECT_LE(g_TexMemoryStats.created, CGraphicD3Df::kInitialTexBudget + 0x20000u + 0x8000u);
  // The lower bound keeps the test from passing with a stock that is nearly empty: at most 2 MB of
  // the budget may stay unused.
  EXPECT_GT(g_TexMemoryStats.created, CGraphicD3Df::kInitialTexBudget - 0x200000u);
  EXPECT_EQ(graphic_->GetStock().GetCapacity(0), 51);
  // Builds the renderer again with 64 MB reported, which selects the larger budget.
  Create(800, 600, 64 * 1024 * 1024);
  EXPECT_GT(g_TexMemoryStats.created, CGraphicD3Df::kLargeTexBudget - 0x200000u);
  EXPECT_LE(g_TexMemoryStats.created, CGraphicD3Df::kLargeTexBudget + 0x20000u + 0x8000u);
}

TEST_F(Drawing, PlentyOfTextureMemoryKeepsAStillLogInSceneResident) {
  // The still log-in scene at 1024 wide draws 64 textures of 256 by 256 in every frame. A stock
  // that cannot hold them all gives up the scene's own frames, and every frame uploads every
  // layer again.
  Create(1024, 768, 64 * 1024 * 1024);
  std::vector<ITexture*> layers;
  // Class 0 had room for 51 textures with 40 MB reported, which is too few for these 64.
  for (int i = 0; i < 64; ++i) layers.push_back(MakeTexture(256, 256, kWhite));
  // The second pass matters: with too small a stock, drawing in a fixed order pushes out the very
  // frames that are needed next.
  for (int frame = 0; frame < 2; ++frame) {
    for (ITexture* layer : layers) graphic_->DrawTextureNL(0, 0, layer, 0xFFFFFFFF);
  }
  EXPECT_TRUE(std::all_of(layers.begin(), layers.end(), IsResident));
}

TEST_F(Drawing, LostDeviceIsResetAndDrawsAgain) {
  ITexture* texture = MakeTexture(8, 8, kGreen);
  graphic_->DrawTextureNL(10, 10, texture, 0xFFFFFFFF);
  // The frame is finished before the device is lost, so no scene is open during the reset.
  graphic_->EndFrame(nullptr, nullptr);
  platform::d3d::LoseDevice(graphic_->GetDevice());
  EXPECT_FALSE(graphic_->CheckDevice());
  EXPECT_TRUE(graphic_->IsSkipDraw());
  platform::d3d::AllowDeviceReset(graphic_->GetDevice());
  ASSERT_TRUE(graphic_->CheckDevice());
  // The failed check left drawing switched off, and without this call the draws below could do
  // nothing.
  graphic_->SetSkipDraw(false);
  graphic_->ClearScreen(nullptr, kBackground);
  graphic_->BeginFrame(nullptr, kBackground);
  // The frame was given back with the old stock and is uploaded into the new one.
  graphic_->DrawTextureNL(20, 20, texture, 0xFFFFFFFF);
  EXPECT_TRUE(Near(Pixel(21, 21), Expand4444(kGreen)));
  // Shows that untextured filling recovers too; the far corner at (41, 41) is included.
  graphic_->FillRect(0xFFFF0000, 40, 40, 41, 41);
  EXPECT_EQ(Pixel(41, 41), 0xFFFF0000);
}

TEST_F(Drawing, SectorLeavesTheSweptPartOut) {
  graphic_->DrawSector(100, 100, 10, 0.0f, 0xFFFFFFFF);
  // At angle 0 nothing has been swept: a half size of 10 gives a square of 20 by 20 = 400 pixels.
  EXPECT_EQ(Changed(85, 85, 115, 115), 400);
  graphic_->ClearScreen(nullptr, kBackground);
  graphic_->DrawSector(100, 100, 10, 3.14159265f, 0xFFFFFFFF);  // half swept: the left half stays
  EXPECT_NE(Pixel(95, 95), kBackground);
  EXPECT_NE(Pixel(95, 105), kBackground);
  EXPECT_EQ(Pixel(105, 95), kBackground);
  EXPECT_EQ(Pixel(105, 105), kBackground);
  graphic_->ClearScreen(nullptr, kBackground);
  // 6.3 is just over a full turn of about 6.283, so nothing is left to draw.
  graphic_->DrawSector(100, 100, 10, 6.3f, 0xFFFFFFFF);
  EXPECT_EQ(Changed(85, 85, 115, 115), 0);
}

TEST_F(Drawing, SimpleUpdateReplacesTheWholeTile) {
  ITexture* texture = MakeTexture(256, 256, kRed);
  // Makes the red frame resident first, so that the update has an existing tile to replace.
  graphic_->DrawTextureNL(0, 0, texture, 0xFFFFFFFF);
  // A 4 x 4 source image; its part from (1, 1) lands at the tile's origin, the rest is cleared.
  std::vector<WORD> source(16, kBlue);
  // Starting at (1, 1), only 3 by 3 source texels exist inside the 8 by 8 asked for, so blue ends
  // at 302 on screen.
  graphic_->UpdateTextureSimple(texture, 4, 4, source.data(), 1, 1, 8, 8);
  graphic_->ClearScreen(nullptr, kBackground);
  graphic_->DrawTextureNL(300, 300, texture, 0xFFFFFFFF);
  EXPECT_TRUE(Near(Pixel(300, 300), Expand4444(kBlue)));
  EXPECT_TRUE(Near(Pixel(302, 302), Expand4444(kBlue)));
  EXPECT_EQ(Pixel(303, 300), kBackground);
  // This point was red in the first upload; background here proves that the tile was cleared well
  // beyond the updated part.
  EXPECT_EQ(Pixel(400, 400), kBackground);
}

TEST_F(Drawing, ColourSchemeWrapsAround) {
  graphic_->SetColorScheme(3);
  // The argument -1 means the next scheme. Seven steps lead back to 3, so there are seven schemes.
  for (int i = 0; i < 7; ++i) graphic_->SetColorScheme(-1);
  EXPECT_EQ(graphic_->GetColorScheme(), 3);
  // 7 wraps to 0, and the step after it therefore gives 1.
  graphic_->SetColorScheme(7);
  graphic_->SetColorScheme(-1);
  EXPECT_EQ(graphic_->GetColorScheme(), 1);
}

TEST(MiddleLayer, TexturedDrawingIsUnimplementedThere) {
  // Created before the calls, because the error log is read back from this temporary install.
  TempInstall install;
  CGraphicD3Df middle;
  EXPECT_THROW(middle.DrawTex(0, 0, nullptr, 0), std::runtime_error);
  EXPECT_THROW(middle.DrawTextureZoom(0, 0, nullptr, 1, 1, 0, nullptr), std::runtime_error);
  const std::string log = install.Read("exception.log");
  // Each call leaves its own code in the log, and the second entry does not overwrite the first.
  EXPECT_NE(log.find("fatal_error: e59\r\n"), std::string::npos);
  EXPECT_NE(log.find("fatal_error: e65\r\n"), std::string::npos);
  // Without a device the stock answers nothing and no texture is uploaded.
  EXPECT_EQ(middle.InitTexMemoryCache(-1), 0);
  // A texture object can be created and deleted without a device; only its upload fails.
  ITexture* texture = middle.NewTexture();
  EXPECT_FALSE(middle.LoadTexToViedoMemory(texture));
  middle.DeleteTexture(&texture);
  EXPECT_EQ(texture, nullptr);
}

}  // namespace
