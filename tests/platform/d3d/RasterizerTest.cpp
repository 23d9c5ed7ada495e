/*
 * Checks the pixels that the device's software rasterizer produces. Some tests compare single
 * pixels with values worked out by hand for coverage, filtering, blending, texture stages and
 * rounding; others draw one scene through different code paths and demand identical output.
 * Vertices carry screen coordinates, and a pixel's centre lies at its whole-number coordinate,
 * which the coverage and filter numbers rely on. Pixel gives the colour without its top byte,
 * while RawPixel and Pixels give the stored value, so tests of alpha or 16-bit targets use the
 * latter. Create starts a new device with default states, so each test sets its states after it.
 */
#include <algorithm>
#include <cmath>
#include <cstring>
#include <set>

#include "D3DTestSupport.h"
#include "platform/d3d/PixelFormat.h"

namespace d3dtest {
namespace {

class RasterizerTest : public DeviceTest {
 protected:
  // Adds source to target, so a pixel drawn twice shows double the colour and one drawn once shows
  // it unchanged.
  void Additive() {
    device_->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
    device_->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_ONE);
    device_->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_ONE);
  }
  void StandardBlend() {
    device_->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
    device_->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    device_->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
  }
  // Sets both filters, because the scale of the quad decides whether magnification or minification
  // applies.
  void Filter(D3DTEXTUREFILTERTYPE filter) {
    device_->SetTextureStageState(0, D3DTSS_MAGFILTER, filter);
    device_->SetTextureStageState(0, D3DTSS_MINFILTER, filter);
  }
  // Ignores the top byte, which is 0xFF for a cleared pixel of an X8R8G8B8 target.
  int CountNonBlack() {
    int n = 0;
    for (std::uint32_t p : Pixels()) n += (p & 0xFFFFFF) != 0;
    return n;
  }
};

// Pixel n is covered when its whole-number centre lies in the half-open span from the left or top
// edge to the right or bottom edge. Each case checks the full target, so pixels too many count as
// much as pixels missing.
TEST_F(RasterizerTest, QuadCoversPixelsWhoseCentresLieInsideFromTopLeft) {
  struct Case {
    float x, y, w, h;
    int left, top, right, bottom;  // covered pixels, end exclusive
  };
  // For x = 2.5 and width 4 the span is 2.5 to 6.5, so columns 3 to 6 are covered and the
  // exclusive right end is 7. The sliver from 7.9 to 8.1 still holds centre 8, while 7.1 to 7.6
  // holds none and draws nothing.
  const Case cases[] = {
      {0, 0, 32, 32, 0, 0, 32, 32}, {3, 4, 5, 6, 3, 4, 8, 10},       {2.5f, 3.25f, 4, 2, 3, 4, 7, 6},
      {-5, -5, 8, 7, 0, 0, 3, 2},   {30, 30, 10, 10, 30, 30, 32, 32}, {7.9f, 1, 0.2f, 3, 8, 1, 9, 4},
      {7.1f, 1, 0.5f, 3, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " " << c.w << "x" << c.h);
    Clear(0);
    device_->SetTexture(0, nullptr);
    ASSERT_EQ(DrawStrip(Quad(c.x, c.y, c.w, c.h, 0xFFFFFFFF)), D3D_OK);
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x) {
        const bool inside = x >= c.left && x < c.right && y >= c.top && y < c.bottom;
        ASSERT_EQ(Pixel(x, y), inside ? 0xFFFFFFu : 0u) << x << "," << y;
      }
  }
}

// Neighbouring shapes are drawn with additive blending. A gap on a shared edge leaves 0 and a
// double hit gives 0x404040, so both faults differ from the single 0x202020.
TEST_F(RasterizerTest, SharedEdgesAreDrawnExactlyOnce) {
  Clear(0);
  Additive();
  device_->SetTexture(0, nullptr);
  const std::uint32_t c = 0xFF202020;
  device_->BeginScene();
  // Quads side by side and stacked, split at whole and fractional coordinates.
  for (float x : {0.0f, 4.0f, 9.3f})
    for (float y : {0.0f, 6.0f, 10.5f}) {
      // Each size reaches exactly to the next start, 4 + 5.3 = 9.3 and 9.3 + 6.7 = 16, so the nine
      // quads tile the square from 0 to 16. Comparing floats with == works since the loop values
      // are these same literals.
      const float w = x == 9.3f ? 6.7f : (x == 0 ? 4.0f : 5.3f), h = y == 10.5f ? 5.5f : (y == 0 ? 6.0f : 4.5f);
      const auto q = Quad(x, y, w, h, c);
      device_->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, q.data(), sizeof(TLVertex));
    }
  // A fan of eight triangles around (24, 8) inside the square (18, 2) - (30, 14).
  std::vector<TLVertex> fan{TLVertex{24, 8, 0.5f, 1, c, 0, 0}};
  // Nine points for eight triangles: the first is repeated at the end to close the ring.
  const float ring[][2] = {{18, 2}, {24, 2}, {30, 2}, {30, 8}, {30, 14}, {24, 14}, {18, 14}, {18, 8}, {18, 2}};
  for (const auto& p : ring) fan.push_back(TLVertex{p[0], p[1], 0.5f, 1, c, 0, 0});
  device_->DrawPrimitiveUP(D3DPT_TRIANGLEFAN, 8, fan.data(), sizeof(TLVertex));
  // A list of two triangles sharing a slanted edge.
  const TLVertex list[] = {{2, 18, .5f, 1, c, 0, 0},  {13, 20, .5f, 1, c, 0, 0}, {5, 29, .5f, 1, c, 0, 0},
                           {13, 20, .5f, 1, c, 0, 0}, {14, 30, .5f, 1, c, 0, 0}, {5, 29, .5f, 1, c, 0, 0}};
  device_->DrawPrimitiveUP(D3DPT_TRIANGLELIST, 2, list, sizeof(TLVertex));
  device_->EndScene();

  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      const std::uint32_t p = Pixel(x, y);
      // This holds for the full target, including the two listed triangles, whose slanted edge is
      // checked for double hits only.
      ASSERT_TRUE(p == 0 || p == 0x202020u) << x << "," << y << " " << std::hex << p;
      // Here the shapes leave no room for gaps, so 0 is not accepted either. The right and bottom
      // limits are exclusive, as in the coverage rule.
      const bool inGrid = x < 16 && y < 16, inFan = x >= 18 && x < 30 && y >= 2 && y < 14;
      if (inGrid || inFan) {
        ASSERT_EQ(p, 0x202020u) << "gap at " << x << "," << y;
      }
    }
}

// A 4 x 4 texture on a 4 x 4 quad must come out unchanged with either filter.
TEST_F(RasterizerTest, UnscaledQuadMapsTexelForTexel) {
  std::vector<std::uint32_t> texels;
  // Each texel has its own colour and none is black, since green never falls below 15. Swapped
  // texels are therefore noticed, and each one counts in CountNonBlack.
  for (int i = 0; i < 16; ++i) texels.push_back(Argb(255, i * 16, 255 - i * 16, i * 8));
  device_->SetTexture(0, MakeTexture(4, 4, D3DFMT_A8R8G8B8, texels));
  for (auto filter : {D3DTEXF_POINT, D3DTEXF_LINEAR}) {
    SCOPED_TRACE(filter);
    Filter(filter);
    Clear(0);
    // Linear filtering samples texel centres only when the quad sits half a pixel up-left.
    const float shift = filter == D3DTEXF_LINEAR ? -0.5f : 0.0f;
    // With the left edge at 4.5, pixel 5 samples texel position 0.5, the centre of texel 0, and
    // takes no share of a neighbour. At 5.0 it would sample position 0, halfway between two
    // texels. The shifted quad still covers pixels 5 to 8.
    ASSERT_EQ(DrawStrip(Quad(5 + shift, 7 + shift, 4, 4, 0xFFFFFFFF)), D3D_OK);
    for (int j = 0; j < 4; ++j)
      for (int i = 0; i < 4; ++i) EXPECT_EQ(Pixel(5 + i, 7 + j), texels[j * 4 + i] & 0xFFFFFF) << i << "," << j;
    // Sixteen lit pixels and no more: the quad did not spill over its edges.
    EXPECT_EQ(CountNonBlack(), 16);
  }
}

// Narrow channels are widened by repeating their top bits, so that the largest value becomes
// exactly 255 and zero stays zero.
TEST_F(RasterizerTest, TextureFormatsWidenToEightBitsPerChannel) {
  struct Case {
    D3DFORMAT format;
    std::uint32_t stored;  // 16-bit value or 32-bit pixel
    std::uint32_t expected;
  };
  // 4-bit 8 becomes 0x88. In 0x0410 the green is 32 of 63 and becomes 32 * 4 + 2 = 0x82, while the
  // blue is 16 of 31 and becomes 16 * 8 + 4 = 0x84. One alpha bit gives 0 or 255, and X8R8G8B8
  // reads as opaque whatever its top byte holds.
  const Case cases[] = {
      {D3DFMT_A4R4G4B4, 0xF8C4, 0xFF88CC44}, {D3DFMT_R5G6B5, 0xF81F, 0xFFFF00FF},
      {D3DFMT_R5G6B5, 0x0410, 0xFF008284},   {D3DFMT_A1R5G5B5, 0x8421, 0xFF080808},
      {D3DFMT_A1R5G5B5, 0x7FFF, 0x00FFFFFF}, {D3DFMT_A8R8G8B8, 0x80123456, 0x80123456},
      {D3DFMT_X8R8G8B8, 0x00123456, 0xFF123456},
  };
  // The target has 8 bits of alpha, so the widened alpha can be read back as well.
  Create(D3DFMT_A8R8G8B8, 4, 4);
  // Stage 0 passes the texel through; the pixel keeps the texel's colour and alpha.
  device_->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.format << " " << std::hex << c.stored);
    IDirect3DTexture8* t = nullptr;
    ASSERT_EQ(device_->CreateTexture(1, 1, 1, 0, c.format, D3DPOOL_MANAGED, &t), D3D_OK);
    textures_.push_back(t);
    D3DLOCKED_RECT locked;
    ASSERT_EQ(t->LockRect(0, &locked, nullptr, 0), D3D_OK);
    // Copies the low 2 or 4 bytes. On a little-endian machine the low two hold the 16-bit value.
    std::memcpy(locked.pBits, &c.stored, platform::d3d::BytesPerPixel(c.format));
    t->UnlockRect(0);
    device_->SetTexture(0, t);
    ASSERT_EQ(DrawStrip(Quad(0, 0, 1, 1, 0xFFFFFFFF)), D3D_OK);
    EXPECT_EQ(RawPixel(0, 0), c.expected);
  }
}

// The way back from 8 bits to the narrower channels of a target, drawn without dithering or
// blending so that the vertex colour alone decides the stored value.
TEST_F(RasterizerTest, TargetFormatsRoundToTheirChannelWidths) {
  struct Case {
    D3DFORMAT format;
    std::uint32_t color;
    std::uint32_t raw;
  };
  // 0x80 becomes 128 * 31 / 255 = 15.6, so 16 of 31, and 31.6, so 32 of 63, which packs to 0x8410.
  // One-bit alpha switches between 0x7F and 0x80. An X8R8G8B8 target stores 0xFF in its unused
  // byte even for a source alpha of 0.
  const Case cases[] = {
      {D3DFMT_R5G6B5, 0xFF808080, 0x8410},   {D3DFMT_R5G6B5, 0xFFFF0000, 0xF800},
      {D3DFMT_A1R5G5B5, 0x80FFFFFF, 0xFFFF}, {D3DFMT_A1R5G5B5, 0x7F000000, 0x0000},
      {D3DFMT_A4R4G4B4, 0x88FF0011, 0x8F01}, {D3DFMT_A8R8G8B8, 0x12345678, 0x12345678},
      {D3DFMT_X8R8G8B8, 0x00345678, 0xFF345678},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.format << " " << std::hex << c.color);
    // Each case needs a target of its own format. The new device begins with default states, which
    // is why the stage states are set again inside the loop.
    Create(c.format, 4, 4);
    device_->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
    device_->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_DIFFUSE);
    device_->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_DIFFUSE);
    ASSERT_EQ(DrawStrip(Quad(0, 0, 2, 2, c.color)), D3D_OK);
    EXPECT_EQ(RawPixel(1, 1), c.raw);
  }
}

// Works out each blend in plain integer arithmetic next to the device and compares the colours.
// The texture stage passes the vertex colour through, so src reaches the blender unchanged.
TEST_F(RasterizerTest, BlendFactorsFollowDirect3DFormulas) {
  struct Case {
    D3DBLEND src, dest;
  };
  // The renderer's draw modes.
  const Case cases[] = {{D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA}, {D3DBLEND_ONE, D3DBLEND_INVSRCCOLOR},
                        {D3DBLEND_SRCALPHA, D3DBLEND_ONE},         {D3DBLEND_ONE, D3DBLEND_ONE},
                        {D3DBLEND_ZERO, D3DBLEND_SRCCOLOR},        {D3DBLEND_ONE, D3DBLEND_INVSRCALPHA},
                        {D3DBLEND_ZERO, D3DBLEND_INVSRCCOLOR}};
  // Channels and alpha all differ, so a swapped channel or a wrong factor changes the result.
  const std::uint32_t src = 0x60C04010, dst = 0xFF3080F0;
  // Gives a factor on a scale of 0 to 255. Colour factors depend on the channel, selected by
  // shift; alpha factors are the same for all three.
  const auto factor = [&](D3DBLEND f, int shift) -> std::uint32_t {
    const std::uint32_t sa = src >> 24;
    switch (f) {
      case D3DBLEND_ZERO: return 0;
      case D3DBLEND_ONE: return 255;
      case D3DBLEND_SRCCOLOR: return Channel(src, shift);
      case D3DBLEND_INVSRCCOLOR: return 255 - Channel(src, shift);
      case D3DBLEND_SRCALPHA: return sa;
      case D3DBLEND_INVSRCALPHA: return 255 - sa;
      default: return 0;
    }
  };
  device_->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
  device_->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_DIFFUSE);
  device_->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_DIFFUSE);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.src << "/" << c.dest);
    Clear(dst);
    device_->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
    device_->SetRenderState(D3DRS_SRCBLEND, c.src);
    device_->SetRenderState(D3DRS_DESTBLEND, c.dest);
    ASSERT_EQ(DrawStrip(Quad(0, 0, 4, 4, src)), D3D_OK);
    std::uint32_t expected = 0;
    for (int shift : {16, 8, 0}) {
      // Both products are added before the one division, so rounding happens once. Rounding each
      // term on its own could be off by one.
      const std::uint32_t sum = Channel(src, shift) * factor(c.src, shift) + Channel(dst, shift) * factor(c.dest, shift);
      // Rounds to nearest, then clamps. With ONE/ONE the blue channel is 16 + 240 = 256 and must
      // stop at 255 instead of wrapping to 0.
      expected |= std::min(255u, (sum + 127) / 255) << shift;
    }
    EXPECT_EQ(Pixel(1, 1), expected);
  }
}

// Runs stage 0 with different operations and arguments for colour and alpha. The A8R8G8B8 target
// and the disabled blending let the stage's result be read back whole.
TEST_F(RasterizerTest, TextureStageOperations) {
  const std::uint32_t texel = 0xC0804020, diffuse = 0x80FF8040, factor = 0x40102030;
  Create(D3DFMT_A8R8G8B8, 8, 8);
  device_->SetTexture(0, SolidTexture(2, 2, D3DFMT_A8R8G8B8, texel));
  device_->SetRenderState(D3DRS_TEXTUREFACTOR, factor);
  // The expected product of two colours, channel by channel and with rounding: red 0x80 times 0xFF
  // stays 0x80.
  const auto modulate = [](std::uint32_t a, std::uint32_t b) {
    return Argb(MulRound(a >> 24, b >> 24), MulRound(Channel(a, 16), Channel(b, 16)), MulRound(Channel(a, 8), Channel(b, 8)),
                MulRound(Channel(a, 0), Channel(b, 0)));
  };
  struct Case {
    DWORD colorOp, colorArg1, colorArg2, alphaOp, alphaArg1, alphaArg2;
    std::uint32_t expected;
  };
  // Colour and alpha often take different sources, which shows that the two halves work
  // independently. A disabled colour operation ends the stages, so the vertex colour comes out
  // with its own alpha although the alpha operation names the texture. The complement flag inverts
  // an argument before it is used.
  const Case cases[] = {
      {D3DTOP_MODULATE, D3DTA_TEXTURE, D3DTA_DIFFUSE, D3DTOP_MODULATE, D3DTA_TEXTURE, D3DTA_DIFFUSE,
       modulate(texel, diffuse)},
      {D3DTOP_SELECTARG1, D3DTA_TEXTURE, D3DTA_DIFFUSE, D3DTOP_SELECTARG2, D3DTA_TEXTURE, D3DTA_DIFFUSE,
       (diffuse & 0xFF000000) | (texel & 0xFFFFFF)},
      {D3DTOP_SELECTARG2, D3DTA_TEXTURE, D3DTA_TFACTOR, D3DTOP_SELECTARG1, D3DTA_TEXTURE, D3DTA_DIFFUSE,
       (texel & 0xFF000000) | (factor & 0xFFFFFF)},
      {D3DTOP_DISABLE, D3DTA_TEXTURE, D3DTA_DIFFUSE, D3DTOP_SELECTARG1, D3DTA_TEXTURE, D3DTA_DIFFUSE, diffuse},
      {D3DTOP_SELECTARG1, D3DTA_TEXTURE | D3DTA_COMPLEMENT, D3DTA_DIFFUSE, D3DTOP_SELECTARG1,
       D3DTA_DIFFUSE | D3DTA_COMPLEMENT, D3DTA_DIFFUSE, (~texel & 0x00FFFFFF) | (~diffuse & 0xFF000000)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.colorOp << "/" << c.alphaOp);
    // Sets all six states for each case, so nothing is left over from the case before.
    const DWORD states[][2] = {{D3DTSS_COLOROP, c.colorOp},     {D3DTSS_COLORARG1, c.colorArg1},
                               {D3DTSS_COLORARG2, c.colorArg2}, {D3DTSS_ALPHAOP, c.alphaOp},
                               {D3DTSS_ALPHAARG1, c.alphaArg1}, {D3DTSS_ALPHAARG2, c.alphaArg2}};
    for (const auto& s : states) device_->SetTextureStageState(0, D3DTEXTURESTAGESTATETYPE(s[0]), s[1]);
    Clear(0);
    ASSERT_EQ(DrawStrip(Quad(0, 0, 4, 4, diffuse)), D3D_OK);
    EXPECT_EQ(RawPixel(2, 2), c.expected);
  }
}

TEST_F(RasterizerTest, SecondStageTakesAlphaFromTheMaskTexture) {
  Create(D3DFMT_A8R8G8B8, 8, 8);
  // The renderer's mask draw: stage 0 modulates colour, stage 1 keeps it and takes the mask's alpha.
  device_->SetTexture(0, SolidTexture(4, 4, D3DFMT_A4R4G4B4, 0xFF8844CC));
  // The mask's colour is black. If stage 1 took its colour from the mask instead of the current
  // value, the result would be black too.
  std::vector<std::uint32_t> mask(16, 0x00000000);
  for (int i = 0; i < 8; ++i) mask[i] = 0xAA000000;  // top half
  device_->SetTexture(1, MakeTexture(4, 4, D3DFMT_A4R4G4B4, mask));
  device_->SetTextureStageState(1, D3DTSS_TEXCOORDINDEX, 0);
  device_->SetTextureStageState(1, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
  device_->SetTextureStageState(1, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
  device_->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_SELECTARG2);
  device_->SetTextureStageState(1, D3DTSS_COLORARG2, D3DTA_CURRENT);
  device_->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
  Clear(0);
  // The vertex alpha 0xFE would survive as the result's alpha if stage 1 did not replace it. Row 1
  // falls in the opaque half of the mask and row 3 in the empty half.
  ASSERT_EQ(DrawStrip(Quad(0, 0, 4, 4, 0xFEFFFFFF)), D3D_OK);
  EXPECT_EQ(RawPixel(1, 1), 0xAA8844CCu);
  EXPECT_EQ(RawPixel(1, 3), 0x008844CCu);
}

// Two texels stretched over four pixels, so samples fall on texel centres, halfway between them
// and beyond the edge, where the address mode matters.
TEST_F(RasterizerTest, LinearFilterWeighsNeighboursWithClampOrWrap) {
  device_->SetTexture(0, MakeTexture(2, 1, D3DFMT_X8R8G8B8, {0xFF000000, 0xFFFFFFFF}));
  Filter(D3DTEXF_LINEAR);
  // Four pixels over two texels: pixel x samples u = x / 4, between texel centres.
  struct Case {
    D3DTEXTUREADDRESS address;
    std::uint32_t expected[4];
  };
  // Measured from the centre of texel 0, pixel x samples position x / 2 - 0.5. Pixel 0 is at -0.5,
  // half black and half its left neighbour: clamping repeats black and gives 0x00, wrapping takes
  // the white texel and gives 0x80. Pixel 1 hits black, pixel 2 is halfway at 0x80 and pixel 3
  // hits white.
  const Case cases[] = {{D3DTADDRESS_CLAMP, {0x00, 0x00, 0x80, 0xFF}}, {D3DTADDRESS_WRAP, {0x80, 0x00, 0x80, 0xFF}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.address);
    device_->SetTextureStageState(0, D3DTSS_ADDRESSU, c.address);
    device_->SetTextureStageState(0, D3DTSS_ADDRESSV, D3DTADDRESS_CLAMP);
    Clear(0);
    ASSERT_EQ(DrawStrip(Quad(0, 0, 4, 1, 0xFFFFFFFF)), D3D_OK);
    // The multiplication copies the grey level into all three channels.
    for (int x = 0; x < 4; ++x) EXPECT_EQ(Pixel(x, 0), c.expected[x] * 0x010101u) << x;
  }
}

// Coordinates run from 0 to 3 over six pixels, so pixel x samples u = x / 2 and lands on texel x
// modulo 2. The pattern repeats three times.
TEST_F(RasterizerTest, PointFilterWithWrapRepeatsTheTexture) {
  device_->SetTexture(0, MakeTexture(2, 1, D3DFMT_X8R8G8B8, {0xFF0000FF, 0xFF00FF00}));
  device_->SetTextureStageState(0, D3DTSS_ADDRESSU, D3DTADDRESS_WRAP);
  Clear(0);
  ASSERT_EQ(DrawStrip(Quad(0, 0, 6, 1, 0xFFFFFFFF, 0, 0, 3, 1)), D3D_OK);
  for (int x = 0; x < 6; ++x) EXPECT_EQ(Pixel(x, 0), x % 2 ? 0x00FF00u : 0x0000FFu) << x;
}

TEST_F(RasterizerTest, AlphaTestDropsPixelsThatFailTheComparison) {
  Create(D3DFMT_X8R8G8B8, 8, 8);
  device_->SetRenderState(D3DRS_ALPHATESTENABLE, TRUE);
  device_->SetRenderState(D3DRS_ALPHAFUNC, D3DCMP_GREATER);
  device_->SetRenderState(D3DRS_ALPHAREF, 0xAA);
  // The alphas are equal to the reference and one above it. GREATER drops the equal one, so the
  // comparison must be strict. The texture has 8-bit alpha, as 4 bits could not hold this
  // difference.
  device_->SetTexture(0, MakeTexture(2, 1, D3DFMT_A8R8G8B8, {0xAAFF0000, 0xABFF0000}));
  Clear(0);
  ASSERT_EQ(DrawStrip(Quad(0, 0, 2, 1, 0xFFFFFFFF)), D3D_OK);
  EXPECT_EQ(Pixel(0, 0), 0u);
  EXPECT_EQ(Pixel(1, 0), 0xFF0000u);
}

// Draws one flat grey with and without dithering. Without it each pixel must store the same value;
// with it the values must differ, but their mean must stay right.
TEST_F(RasterizerTest, DitheringMixesNeighbouringLevelsOnSixteenBitTargets) {
  Create(D3DFMT_R5G6B5, 8, 8);
  device_->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_DIFFUSE);
  device_->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
  // Red and blue fall between levels 16 and 17 of 31, green between 32 and 33 of 63.
  const std::uint32_t grey = 0xFF848484;  // between two 5-bit levels
  for (BOOL dither : {FALSE, TRUE}) {
    SCOPED_TRACE(dither);
    device_->SetRenderState(D3DRS_DITHERENABLE, dither);
    Clear(0);
    ASSERT_EQ(DrawStrip(Quad(0, 0, 8, 8, grey)), D3D_OK);
    std::set<std::uint32_t> values;
    double red = 0;
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x) {
        values.insert(RawPixel(x, y));
        // The top five bits of an R5G6B5 pixel are red. Their sum over the 64 pixels gives the
        // mean that is compared below.
        red += RawPixel(x, y) >> 11;
      }
    if (dither) {
      EXPECT_GT(values.size(), 1u);
    } else {
      EXPECT_EQ(values.size(), 1u);
    }
    // On average the dithered levels come close to the wanted value (0x84 * 31 / 255 = 16.05).
    if (dither) {
      EXPECT_NEAR(red / 64, 0x84 * 31 / 255.0, 0.1);
    }
  }
}

// Draws each scene once with the fast path switched off and once with it on, and compares the full
// target. The general path is the reference, so the fast path may save time but not change a
// pixel.
TEST_F(RasterizerTest, FastPathGivesTheSamePixelsAsTheGeneralPath) {
  std::vector<std::uint32_t> texels;
  // 37 is odd, so the 256 texels take each alpha from 0 to 255 once. The other factors make
  // neighbouring texels differ, so a sample taken one texel off shows.
  for (int i = 0; i < 16 * 16; ++i) texels.push_back(Argb((i * 37) & 0xFF, (i * 11) & 0xFF, (i * 5) & 0xFF, i & 0xFF));
  struct Scene {
    D3DFORMAT textureFormat;
    bool blend;
    std::uint32_t diffuse;
    D3DTEXTUREFILTERTYPE filter;
    bool flip;
  };
  // Covers texture formats with and without alpha, blending on and off, a vertex colour that
  // changes nothing and ones that do, both filters, and quads mirrored in u.
  const Scene scenes[] = {
      {D3DFMT_A4R4G4B4, true, 0xFFFFFFFF, D3DTEXF_POINT, false}, {D3DFMT_A4R4G4B4, true, 0xC080FF40, D3DTEXF_POINT, false},
      {D3DFMT_A8R8G8B8, false, 0x80FFFFFF, D3DTEXF_POINT, true},  {D3DFMT_A1R5G5B5, true, 0xFFFFFFFF, D3DTEXF_LINEAR, false},
      {D3DFMT_R5G6B5, true, 0x40FFFFFF, D3DTEXF_POINT, true},
  };
  for (const Scene& s : scenes) {
    SCOPED_TRACE(testing::Message() << s.textureFormat << " blend " << s.blend << " filter " << s.filter);
    std::vector<std::uint32_t> results[2];
    for (int fast = 0; fast < 2; ++fast) {
      // A new device for each pass gives both the same starting state. The texture is made after
      // it, because textures belong to the device that created them.
      Create(D3DFMT_X8R8G8B8, 40, 40);
      platform::d3d::SetFastPathEnabled(fast == 1);
      device_->SetTexture(0, MakeTexture(16, 16, s.textureFormat, texels));
      device_->SetRenderState(D3DRS_ALPHABLENDENABLE, s.blend);
      device_->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
      device_->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
      device_->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
      Filter(s.filter);
      Clear(0xFF336699);
      const float shift = s.filter == D3DTEXF_LINEAR ? -0.5f : 0.0f;
      // One quad inside, one cut by the left and top edges, one by the right edge.
      for (const auto& at : {std::pair{3.0f, 5.0f}, std::pair{-6.0f, -3.0f}, std::pair{30.0f, 20.0f}}) {
        // A flipped quad runs u from 1 down to 0, so the texture is read from right to left.
        auto q = Quad(at.first + shift, at.second + shift, 16, 16, s.diffuse, s.flip ? 1.0f : 0.0f, 0,
                      s.flip ? 0.0f : 1.0f, 1);
        ASSERT_EQ(DrawStrip(q), D3D_OK);
      }
      results[fast] = Pixels();
    }
    EXPECT_EQ(results[0], results[1]);
  }
}

// A strip that forms a rectangle may be drawn row by row, while single triangles may not. Both
// ways must give the same pixels, including along the diagonal, where the triangles meet.
TEST_F(RasterizerTest, RectanglesDrawnRowByRowMatchTheTriangleRasterizer) {
  std::vector<std::uint32_t> texels;
  for (int i = 0; i < 8 * 8; ++i) texels.push_back(Argb((i * 53) & 0xFF, (i * 29) & 0xFF, (i * 7) & 0xFF, (i * 3) & 0xFF));
  struct Scene {
    D3DFORMAT target;
    D3DTEXTUREFILTERTYPE filter;
    float size;  // quad side for an 8 x 8 texture
    D3DBLEND src, dest;
    std::uint32_t diffuse;
  };
  // An 8-texel side drawn at 20, 5, 13 and 8 pixels covers enlarging, shrinking and no scaling
  // across. Additive and multiplying blends and a 16-bit target are mixed in.
  const Scene scenes[] = {
      {D3DFMT_X8R8G8B8, D3DTEXF_LINEAR, 20, D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA, 0xFFFFFFFF},
      {D3DFMT_X8R8G8B8, D3DTEXF_LINEAR, 5, D3DBLEND_ONE, D3DBLEND_ONE, 0xC0FF8040},
      {D3DFMT_A8R8G8B8, D3DTEXF_POINT, 13, D3DBLEND_ZERO, D3DBLEND_SRCCOLOR, 0xFFFFFFFF},
      {D3DFMT_R5G6B5, D3DTEXF_LINEAR, 8, D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA, 0x80FFFFFF},
  };
  for (const Scene& s : scenes) {
    SCOPED_TRACE(testing::Message() << s.target << " filter " << s.filter << " size " << s.size);
    std::vector<std::uint32_t> results[2];
    for (int split = 0; split < 2; ++split) {
      Create(s.target, 32, 32);
      device_->SetTexture(0, MakeTexture(8, 8, D3DFMT_A8R8G8B8, texels));
      device_->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
      device_->SetRenderState(D3DRS_SRCBLEND, s.src);
      device_->SetRenderState(D3DRS_DESTBLEND, s.dest);
      device_->SetRenderState(D3DRS_DITHERENABLE, TRUE);
      device_->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
      Filter(s.filter);
      Clear(0xFF808080);
      // The fractional position and the height of 1.25 times the width keep samples off texel
      // centres and give u and v different steps, so rounding differences between the two ways
      // would show.
      const auto q = Quad(3.25f, 2.5f, s.size, s.size * 1.25f, s.diffuse);
      device_->BeginScene();
      if (split) {  // one triangle per draw: no rectangle can be seen
        // The same two triangles the strip consists of, with the second one's corners ordered so
        // that both wind the same way.
        const TLVertex first[] = {q[0], q[1], q[2]}, second[] = {q[1], q[3], q[2]};
        device_->DrawPrimitiveUP(D3DPT_TRIANGLELIST, 1, first, sizeof(TLVertex));
        device_->DrawPrimitiveUP(D3DPT_TRIANGLELIST, 1, second, sizeof(TLVertex));
      } else {
        device_->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, q.data(), sizeof(TLVertex));
      }
      device_->EndScene();
      results[split] = Pixels();
    }
    EXPECT_EQ(results[0], results[1]);
  }
}

// A sampled rectangle reads only its own texture: one drawn right after another of another
// texture, format, size or filter shows the same pixels as on a fresh device.
TEST_F(RasterizerTest, SampledRectangleKeepsNothingOfTheOneBefore) {
  // The two images differ in nearly all texels, so a texel left over from the earlier one stands
  // out.
  std::vector<std::uint32_t> earlier, later;
  for (int i = 0; i < 8 * 8; ++i) {
    earlier.push_back(Argb(255, (i * 4) & 0xFF, (255 - i * 4) & 0xFF, (i * 2) & 0xFF));
    later.push_back(Argb(255, (i * 37) & 0xFF, (i * 11) & 0xFF, 200));
  }
  // Both quads start at the same corner, and blending is off. The later one, with a side of 20,
  // covers everything an earlier one of 20 or 3 drew, so any difference left comes from the
  // sampling and not from the picture below.
  const auto draw = [&](IDirect3DTexture8* texture, float size) {
    device_->SetTexture(0, texture);
    const auto q = Quad(1.5f, 2.25f, size, size, 0xFFFFFFFF);
    device_->BeginScene();
    device_->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, q.data(), sizeof(TLVertex));
    device_->EndScene();
  };
  for (const D3DTEXTUREFILTERTYPE filter : {D3DTEXF_POINT, D3DTEXF_LINEAR}) {
    for (const float before : {20.0f, 3.0f}) {
      SCOPED_TRACE(testing::Message() << "filter " << filter << " after a quad of " << before);
      std::vector<std::uint32_t> results[2];
      for (int fresh = 0; fresh < 2; ++fresh) {
        Create(D3DFMT_X8R8G8B8, 32, 32);
        Filter(filter);
        Clear(0xFF000000);
        // Only the first pass draws the earlier quad. It differs from the later one in texture and
        // format, and for a size of 3 also in scale.
        if (!fresh) draw(MakeTexture(8, 8, D3DFMT_A8R8G8B8, earlier), before);
        draw(MakeTexture(8, 8, D3DFMT_A4R4G4B4, later), 20);
        results[fresh] = Pixels();
      }
      EXPECT_EQ(results[0], results[1]);
    }
  }
}

// Every texture and target format pair and every blend the renderer sets, drawn four ways:
// through the AVX2 and the SSE2 row loops, through the sampled rows (fast path off) and one
// triangle at a time. All four give the same stored pixels.
TEST_F(RasterizerTest, RowLoopsMatchTheTriangleRasterizerForEveryFormatPairAndBlend) {
  // Texels with every alpha, plus a fully transparent row (black in its first half), a fully
  // opaque and a white row.
  std::vector<std::uint32_t> texels;
  // Texels 0 to 7 are zero throughout, 8 to 15 have colour but no alpha, 16 to 31 are opaque and
  // 32 to 47 white. Row loops may treat such runs in a special way, while ONE as source factor
  // still adds the colour of transparent texels.
  for (int i = 0; i < 16 * 16; ++i) {
    const std::uint32_t alpha = i < 16 ? 0 : (i < 32 ? 255 : (i * 37) & 0xFF);
    texels.push_back(i < 8                ? 0u
                     : i >= 32 && i < 48 ? 0xFFFFFFFFu
                                         : Argb(alpha, (i * 11) & 0xFF, (i * 5) & 0xFF, (i * 29) & 0xFF));
  }
  struct Blend {
    BOOL on;
    D3DBLEND src, dest;
  };
  const Blend blends[] = {
      {FALSE, D3DBLEND_ONE, D3DBLEND_ZERO},           {TRUE, D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA},
      {TRUE, D3DBLEND_ONE, D3DBLEND_INVSRCCOLOR},     {TRUE, D3DBLEND_SRCALPHA, D3DBLEND_ONE},
      {TRUE, D3DBLEND_ONE, D3DBLEND_ONE},             {TRUE, D3DBLEND_ZERO, D3DBLEND_SRCCOLOR},
      {TRUE, D3DBLEND_ONE, D3DBLEND_INVSRCALPHA},
  };
  struct Look {
    float scale;
    D3DTEXTUREFILTERTYPE filter;
    std::uint32_t diffuse;
  };
  // Unscaled and untinted, unscaled with a tint, enlarged with linear filtering, and shrunk: 16
  // texels give sides of 16, 40 and 12 pixels.
  const Look looks[] = {{1.0f, D3DTEXF_POINT, 0xFFFFFFFF},
                        {1.0f, D3DTEXF_POINT, 0xC080FF40},
                        {2.5f, D3DTEXF_LINEAR, 0xC080FF40},
                        {0.75f, D3DTEXF_POINT, 0xFFFFFFFF}};
  const D3DFORMAT textureFormats[] = {D3DFMT_A4R4G4B4, D3DFMT_A8R8G8B8, D3DFMT_X8R8G8B8, D3DFMT_R5G6B5,
                                      D3DFMT_A1R5G5B5};
  const D3DFORMAT targetFormats[] = {D3DFMT_X8R8G8B8, D3DFMT_A8R8G8B8, D3DFMT_R5G6B5};
  // The values index the results and appear in the failure message; kWays is their count and must
  // stay last.
  enum Way { kWideRows, kNarrowRows, kSampledRows, kTriangles, kWays };
  // Five texture formats, three targets, seven blends and four looks make 420 combinations, each
  // drawn four times on a new device. An addition to any list multiplies the running time.
  for (D3DFORMAT textureFormat : textureFormats)
    for (D3DFORMAT targetFormat : targetFormats)
      for (const Blend& blend : blends)
        for (const Look& look : looks) {
          SCOPED_TRACE(testing::Message() << "texture " << textureFormat << " target " << targetFormat << " blend "
                                          << blend.on << "/" << blend.src << "/" << blend.dest << " scale "
                                          << look.scale << " diffuse " << std::hex << look.diffuse);
          std::vector<std::uint32_t> results[kWays];
          for (int way = 0; way < kWays; ++way) {
            Create(targetFormat, 40, 40);
            // Both switches are set in each pass, so none inherits a setting from the one before.
            // The wide loops are on for the first way only, and the fast path is off for the
            // sampled rows only.
            platform::d3d::SetWideRowLoops(way == kWideRows);
            platform::d3d::SetFastPathEnabled(way != kSampledRows);
            device_->SetTexture(0, MakeTexture(16, 16, textureFormat, texels));
            device_->SetRenderState(D3DRS_ALPHABLENDENABLE, blend.on);
            device_->SetRenderState(D3DRS_SRCBLEND, blend.src);
            device_->SetRenderState(D3DRS_DESTBLEND, blend.dest);
            device_->SetRenderState(D3DRS_DITHERENABLE, TRUE);
            device_->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
            Filter(look.filter);
            Clear(0xFF336699);
            const float side = 16 * look.scale;
            device_->BeginScene();
            // One quad inside, one cut by the left and top edges, one by the right edge.
            for (const auto& at : {std::pair{3.0f, 5.0f}, std::pair{-6.0f, -3.0f}, std::pair{30.0f, 20.0f}}) {
              const auto q = Quad(at.first, at.second, side, side, look.diffuse);
              if (way == kTriangles) {
                const TLVertex first[] = {q[0], q[1], q[2]}, second[] = {q[1], q[3], q[2]};
                device_->DrawPrimitiveUP(D3DPT_TRIANGLELIST, 1, first, sizeof(TLVertex));
                device_->DrawPrimitiveUP(D3DPT_TRIANGLELIST, 1, second, sizeof(TLVertex));
              } else {
                device_->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, q.data(), sizeof(TLVertex));
              }
            }
            device_->EndScene();
            results[way] = Pixels();
          }
          // Compares the other three ways with the first. ASSERT ends the test at the first
          // mismatch, and the trace then names the combination.
          for (int way = 1; way < kWays; ++way) ASSERT_EQ(results[0], results[way]) << "way " << way;
        }
}

// Feeds coordinates that are not numbers, infinite or far outside the target. No pixels are
// compared: the draws must come back with D3D_OK, and must do so in reasonable time despite the
// huge extents.
TEST_F(RasterizerTest, AbsurdVerticesNeitherCrashNorWriteOutside) {
  Create(D3DFMT_R5G6B5, 8, 8);
  device_->SetTexture(0, SolidTexture(4, 4, D3DFMT_A4R4G4B4, 0xFFFFFFFF));
  device_->SetRenderState(D3DRS_DITHERENABLE, TRUE);
  Filter(D3DTEXF_LINEAR);
  const float nan = std::nanf(""), inf = INFINITY;
  // Ordinary values are included so that a bad coordinate also meets good ones in the same
  // primitive.
  const float values[] = {nan, inf, -inf, 1e30f, -1e30f, 3e6f, -3e6f, 4.5f, 0.0f, 1e-30f};
  const D3DPRIMITIVETYPE types[] = {D3DPT_TRIANGLESTRIP, D3DPT_TRIANGLEFAN, D3DPT_LINESTRIP};
  device_->BeginScene();
  for (float a : values)
    for (float b : values) {
      // Tries each ordered pair of the ten values, as position and width as well as in the texture
      // coordinates. The lines below spoil single corners too, so the shape is no longer a
      // rectangle and rhw can be 0, infinite or not a number.
      std::vector<TLVertex> v = Quad(a, 1, b, 7, 0xFFFFFFFF, a, 0, b, 1);
      v[1].rhw = b;
      v[2].y = b;
      v[3].u = a;
      for (D3DPRIMITIVETYPE type : types)
        EXPECT_EQ(device_->DrawPrimitiveUP(type, 2, v.data(), sizeof(TLVertex)), D3D_OK);
    }
  device_->EndScene();
}

// A line covers its first point but not its last, so that joined lines do not draw the joint
// twice.
TEST_F(RasterizerTest, LinesLeaveOutTheirEndPoint) {
  device_->SetTexture(0, nullptr);
  Clear(0);
  const TLVertex lines[] = {{2, 5, .5f, 1, 0xFFFF0000, 0, 0}, {10, 5, .5f, 1, 0xFFFF0000, 0, 0},
                            {20, 2, .5f, 1, 0xFF00FF00, 0, 0}, {20, 6, .5f, 1, 0xFF00FF00, 0, 0}};
  device_->BeginScene();
  ASSERT_EQ(device_->DrawPrimitiveUP(D3DPT_LINELIST, 2, lines, sizeof(TLVertex)), D3D_OK);
  device_->EndScene();
  // Row 5 also crosses the vertical line at x = 20, which runs from y = 2 and covers rows 2 to 5.
  for (int x = 0; x < 32; ++x) EXPECT_EQ(Pixel(x, 5), x >= 2 && x < 10 ? 0xFF0000u : (x == 20 ? 0x00FF00u : 0u)) << x;
  for (int y = 0; y < 8; ++y) EXPECT_EQ(Pixel(20, y), y >= 2 && y < 6 ? 0x00FF00u : 0u) << y;
  // Eight and four pixels, the lengths of the two lines; nothing else on the target is lit.
  EXPECT_EQ(CountNonBlack(), 8 + 4);
}

// Blue rises from 0 to 255 along the first segment and stays at 255 along the second.
TEST_F(RasterizerTest, LineStripInterpolatesColour) {
  device_->SetTexture(0, nullptr);
  Clear(0);
  const TLVertex strip[] = {{0, 1, .5f, 1, 0xFF000000, 0, 0}, {4, 1, .5f, 1, 0xFF0000FF, 0, 0},
                            {4, 5, .5f, 1, 0xFF0000FF, 0, 0}};
  device_->BeginScene();
  ASSERT_EQ(device_->DrawPrimitiveUP(D3DPT_LINESTRIP, 2, strip, sizeof(TLVertex)), D3D_OK);
  device_->EndScene();
  EXPECT_EQ(Pixel(0, 1), 0x000000u);
  // Halfway along the four steps the blue is 127.5, which rounds up to 0x80.
  EXPECT_EQ(Pixel(2, 1), 0x000080u);
  // The first segment leaves out its end at (4, 1), and the second draws it as its start. The
  // strip's last point (4, 5) has no successor and stays black.
  EXPECT_EQ(Pixel(4, 1), 0x0000FFu);
  EXPECT_EQ(Pixel(4, 4), 0x0000FFu);
  EXPECT_EQ(Pixel(4, 5), 0u);
}

// Only the winding on the screen counts, and y points down there: right along the top edge and
// then down to the left is clockwise.
TEST_F(RasterizerTest, CullModeDropsTrianglesByWinding) {
  device_->SetTexture(0, nullptr);
  const TLVertex clockwise[] = {{0, 0, .5f, 1, 0xFFFFFFFF, 0, 0}, {8, 0, .5f, 1, 0xFFFFFFFF, 0, 0},
                                {0, 8, .5f, 1, 0xFFFFFFFF, 0, 0}};
  // D3DCULL_CW drops the clockwise triangle, and D3DCULL_CCW drops the other winding and so keeps
  // it.
  for (auto [mode, drawn] : {std::pair{D3DCULL_NONE, true}, std::pair{D3DCULL_CW, false}, std::pair{D3DCULL_CCW, true}}) {
    SCOPED_TRACE(mode);
    Clear(0);
    device_->SetRenderState(D3DRS_CULLMODE, mode);
    device_->BeginScene();
    device_->DrawPrimitiveUP(D3DPT_TRIANGLELIST, 1, clockwise, sizeof(TLVertex));
    device_->EndScene();
    EXPECT_EQ(Pixel(1, 1) != 0, drawn);
  }
}

TEST_F(RasterizerTest, ViewportClipsDrawing) {
  device_->SetTexture(0, nullptr);
  Clear(0);
  // Columns and rows 4 to 11, so 64 pixels; 3 and 12 are the first ones outside.
  D3DVIEWPORT8 vp{4, 4, 8, 8, 0, 1};
  ASSERT_EQ(device_->SetViewport(&vp), D3D_OK);
  // The quad covers the full target, so the viewport alone limits what is drawn.
  ASSERT_EQ(DrawStrip(Quad(0, 0, 32, 32, 0xFFFFFFFF)), D3D_OK);
  EXPECT_EQ(CountNonBlack(), 64);
  EXPECT_EQ(Pixel(4, 4), 0xFFFFFFu);
  EXPECT_EQ(Pixel(3, 4), 0u);
  EXPECT_EQ(Pixel(12, 11), 0u);
}

// Fills a texture through its surface, then draws with it on the back buffer. The green can reach
// the back buffer only through the sampled texture, because the buffer is cleared to black in
// between.
TEST_F(RasterizerTest, RenderTargetTextureCanBeDrawnIntoAndSampled) {
  IDirect3DTexture8* target = nullptr;
  ASSERT_EQ(device_->CreateTexture(8, 8, 1, D3DUSAGE_RENDERTARGET, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT, &target), D3D_OK);
  IDirect3DSurface8* level = nullptr;
  ASSERT_EQ(target->GetSurfaceLevel(0, &level), D3D_OK);
  // Setting a target also resets the viewport to the full size of that target, here 8 wide,
  // without a call to SetViewport.
  ASSERT_EQ(device_->SetRenderTarget(level, nullptr), D3D_OK);
  D3DVIEWPORT8 vp;
  device_->GetViewport(&vp);
  EXPECT_EQ(vp.Width, 8u);
  Clear(0xFF00FF00);
  // The texture must stop being the target before it is sampled.
  ASSERT_EQ(device_->SetRenderTarget(back_, nullptr), D3D_OK);
  Clear(0);
  device_->SetTexture(0, target);
  ASSERT_EQ(DrawStrip(Quad(0, 0, 4, 4, 0xFFFFFFFF)), D3D_OK);
  EXPECT_EQ(Pixel(3, 3), 0x00FF00u);
  // Unbinds the texture before the test gives up its references to the surface and the texture.
  device_->SetTexture(0, nullptr);
  level->Release();
  target->Release();
}

}  // namespace
}  // namespace d3dtest
