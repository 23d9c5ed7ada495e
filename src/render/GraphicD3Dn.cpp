/*
 * Draws the game's pictures, flat shapes and lights through one D3DX sprite, on top of the middle
 * layer that keeps textures in video memory. A textured draw picks the texture's current frame,
 * makes it resident, then walks its tiles and hands each visible one to the sprite at its screen
 * place. Lights are only queued during the frame; RenderLight later draws the queue into a
 * quarter-size light map and lays that over the back buffer. Draws that use plain vertices instead
 * of the sprite swap the vertex format in and put the old one back. The sprite calls belong
 * between OnBeginScene and OnEndScene, which open and close the sprite.
 */
#include "render/GraphicD3Dn.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "core/FatalError.h"
#include "core/HsvColor.h"
#include "core/NumberHelpers.h"
#include "core/PerfCounter.h"
#include "core/Trace.h"
#include "gamedata/GameData.h"
#include "render/TexManage.h"
#include "render/TextureD3Df.h"
#include "world/Light.h"

// A plain pointer that owns nothing. The destructor clears it if it still points at the dying
// object, so it can be null.
CGraphicD3Dn* g_pGraphic = nullptr;

namespace {

constexpr int kProfileSprite = 20;
constexpr int kProfileZoom = 8;
constexpr DWORD kLightBias = 0x80000000;
constexpr int kFixedLightPackage = 3;
constexpr int kFixedLightNumber = 2676;
// Side in pixels of the temporary texture pair, and so the largest picture the processor-side
// paths below can compose.
constexpr int kTempSide = 128;
constexpr int kRingVertices = 256;

// 100 stands for unchanged brightness, so colours pass through unaltered until the game data
// exists.
int ScrSaver() { return g_pGameData ? g_pGameData->GetConfig().m_nScrSaver : 100; }

// Decodes the first tile of a frame into a 128 x 128 area; pixels outside the tile stay 0.
// Only plain in-memory tiles (flags 0x02) and run-length ones (0x12) are taken.
bool UnpackFirstTile(ITexture* texture, TexFrame& frame, WORD* out, int pitch) {
  // The flags must match exactly: any further flag bit makes the function refuse the texture.
  const DWORD flags = texture->GetFlags();
  if ((flags != TEXF_INMEMORY && flags != (TEXF_INMEMORY | TEXF_RLE)) || frame.tiles.empty()) return false;
  const TexTile& tile = frame.tiles[0];
  if (!tile.data) return false;
  std::vector<WORD> pixels(static_cast<size_t>(tile.width) * tile.height);
  // Decoding goes to a buffer of the tile's own size first. A failure here leaves the caller's
  // area untouched, because the area is cleared only afterwards.
  if (!DecodeTilePixels(static_cast<BYTE>(flags), tile, pixels.data())) return false;
  const int w = std::min<int>(tile.width, kTempSide);
  const int h = std::min<int>(tile.height, kTempSide);
  // The pitch counts 16-bit pixels, not bytes. All 128 rows are cleared so that a smaller tile
  // leaves no pixels of an earlier picture around it.
  for (int y = 0; y < kTempSide; ++y) std::fill(out + static_cast<size_t>(y) * pitch, out + static_cast<size_t>(y) * pitch + kTempSide, WORD{0});
  for (int y = 0; y < h; ++y) {
    std::memcpy(out + static_cast<size_t>(y) * pitch, pixels.data() + static_cast<size_t>(y) * tile.width,
                static_cast<size_t>(w) * 2);
  }
  return true;
}

}  // namespace

// How one textured draw walks a frame's tiles: each tile is sized from the remaining padded
// size or its class, culled against the screen and the view height, and clipped at the
// bottom to the view height raised to a multiple of 8.
struct CGraphicD3Dn::TileWalk {
  int tw = 0, th = 0;  // drawn size
  // The texture size of the tile's class. The walk advances by this, not by the drawn size, so a
  // narrower last tile does not affect where its neighbours lie.
  int classWidth = 0, classHeight = 0;

  // False when the tile's class is invalid (the whole draw ends there).
  bool Size(const TexTile& tile, int remainingWidth, int remainingHeight) {
    classWidth = TexClassWidth(tile.sizeClass);
    classHeight = TexClassHeight(tile.sizeClass);
    if (tile.sizeClass < 0 || tile.sizeClass > 7 || classWidth < 1 || classHeight < 1) return false;
    // The last column takes what is left of the padded width, the earlier ones their class width.
    // A frame 40 pixels wider than kMaxTileSide draws its second column 40 wide. Rows work the
    // same way.
    tw = remainingWidth <= kMaxTileSide ? remainingWidth : classWidth;
    th = remainingHeight <= kMaxTileSide ? remainingHeight : classHeight;
    return true;
  }
};

CGraphicD3Dn::CGraphicD3Dn() { TRACE_SCOPE("CGraphicD3Dn::CGraphicD3Dn"); }

// ReleaseResource nulls each pointer, so whatever DestoryWindowDX has already released is skipped.
// The light surface goes before the texture it belongs to, and all of it before the base class
// destructor runs.
CGraphicD3Dn::~CGraphicD3Dn() {
  TRACE_SCOPE("CGraphicD3Dn::~CGraphicD3Dn");
  ReleaseResource(m_pSprite);
  ReleaseResource(m_pWhiteTexture);
  ReleaseResource(m_pLightSurface);
  ReleaseResource(m_pLightMap);
  ReleaseResource(m_pBackBuffer);
  if (g_pGraphic == this) g_pGraphic = nullptr;
}

// Scales a colour by the configured brightness. With a setting of 80 and an offset of 100, b is
// 180 (0xB4) and the colour is modulated by 0xFFB4B4B4; the sum is clamped to one byte so it
// cannot spill into the next channel. Apply it once per draw, since a second pass would scale the
// colour again.
DWORD CGraphicD3Dn::AdjustColor(DWORD colour) const {
  const int scrSaver = ScrSaver();
  if (scrSaver == 100) return colour;
  const DWORD b = static_cast<DWORD>(std::clamp(scrSaver + m_nBrightnessOffset, 0, 255));
  return ModulateColor(0xFF000000 | b * 0x010101, colour);
}

// The common gate of the sprite draws. SpriteDraw uses m_pSprite without a test of its own, so its
// callers have to pass this or an equal check first.
bool CGraphicD3Dn::CanDraw() { return !IsSkipDraw() && IsDrawEnabled() && GetDevice() && m_pSprite; }

// ---- Device lifecycle --------------------------------------------------------------------

int CGraphicD3Dn::CreateWindowDX(HWND window, int left, int top, int width, int height, int depthClass,
                                 bool fullScreen, int gridLevel) {
  TRACE_SCOPE("CGraphicD3Dn::CreateWindowDX");
  const int result = CGraphicD3Df::CreateWindowDX(window, left, top, width, height, depthClass, fullScreen, gridLevel);
  // The sprite needs the device, so it is made only after the base layer reports 1, and an
  // existing one is kept. Without a sprite the whole creation counts as failed and answers 0.
  if (result == 1 && !m_pSprite && FAILED(D3DXCreateSprite(GetDevice(), &m_pSprite))) m_pSprite = nullptr;
  return m_pSprite ? result : 0;
}

void CGraphicD3Dn::DestoryWindowDX() {
  TRACE_SCOPE("CGraphicD3Dn::DestoryWindowDX");
  // Queued lights are dropped, and this layer's device objects are released while the base layer
  // still has its device.
  m_nLightCount = 0;
  ReleaseResource(m_pWhiteTexture);
  ReleaseResource(m_pLightSurface);
  ReleaseResource(m_pLightMap);
  ReleaseResource(m_pBackBuffer);
  CGraphicD3Df::DestoryWindowDX();
}

int CGraphicD3Dn::InitDXStates() {
  TRACE_SCOPE("CGraphicD3Dn::InitDXStates");
  IDirect3DDevice8* device = GetDevice();
  // Counterpart of OnLostDevice in OnReset: the sprite gets its device resources back before
  // anything is drawn again.
  if (m_pSprite) m_pSprite->OnResetDevice();

  const D3DFORMAT backFormat = GetPresentParams()->BackBufferFormat;
  // The light map shares the back buffer's format and lives in the default pool, as a render
  // target must. Failing to get it is not an error: RenderLight returns early when the map is
  // null.
  if (FAILED(device->CreateTexture(kLightMapSide, kLightMapSide, 1, D3DUSAGE_RENDERTARGET, backFormat,
                                   D3DPOOL_DEFAULT, &m_pLightMap))) {
    m_pLightMap = nullptr;
  }
  // Map and surface exist together or not at all; if the surface cannot be had, the map is given
  // up too.
  if (m_pLightMap && (FAILED(m_pLightMap->GetSurfaceLevel(0, &m_pLightSurface)) || !m_pLightSurface)) {
    m_pLightSurface = nullptr;
    m_pLightMap->Release();
    m_pLightMap = nullptr;
  }
  // GetBackBuffer adds a reference, which DestoryWindowDX or the destructor gives back.
  // RenderLight needs this surface to return from the light map, so here a failure ends the setup
  // with 0.
  if (FAILED(device->GetBackBuffer(0, D3DBACKBUFFER_TYPE_MONO, &m_pBackBuffer))) return 0;

  // The device states and the cursor are the base layer's; this layer draws from one managed
  // ring buffer of 256 vertices instead of the base layer's eight and needs no index buffer.
  const int states = CGraphicD3D::InitDXStates();
  if (states != 1) return states;
  // The buffers just made by the base call must be released before the ring is redescribed. Index,
  // vertices per buffer and buffer count have to agree with the single buffer created below.
  ReleaseVertexBuffers();
  m_nVertexBufferIndex = 0;
  m_nVerticesPerBuffer = kRingVertices;
  m_nVertexBufferCount = 1;
  if (FAILED(device->CreateVertexBuffer(kRingVertices * sizeof(TLVertex), 0, D3DFVF_TLVERTEX, D3DPOOL_MANAGED,
                                        &m_pVertexBuffers[0]))) {
    DisplayHardwareError();
  }
  CreateEffectTargets();
  // The white texture is optional: without it setup still answers 1 and DrawWhite simply draws
  // nothing.
  if (FAILED(device->CreateTexture(16, 16, 1, 0, D3DFMT_R5G6B5, D3DPOOL_MANAGED, &m_pWhiteTexture))) {
    m_pWhiteTexture = nullptr;
    return 1;
  }
  D3DLOCKED_RECT locked;
  if (SUCCEEDED(m_pWhiteTexture->LockRect(0, &locked, nullptr, 0))) {
    // One row is 16 texels of 2 bytes, so 32 bytes of 0xFF make it white. Rows are stepped by the
    // locked pitch, which may be larger than 32.
    for (int y = 0; y < 16; ++y) std::memset(static_cast<BYTE*>(locked.pBits) + y * locked.Pitch, 0xFF, 32);
    m_pWhiteTexture->UnlockRect(0);
  }
  return 1;
}

// The sprite must let go of its device resources before the device is reset, or Direct3D refuses
// the reset. InitDXStates hands them back.
void CGraphicD3Dn::OnReset() {
  TRACE_SCOPE("CGraphicD3Dn::OnReset");
  if (m_pSprite) m_pSprite->OnLostDevice();
}

// Starts the frame with an empty light list, which also discards lights that an early return of
// RenderLight left queued. The draw mode is set after Begin because Begin sets render states of
// its own.
void CGraphicD3Dn::OnBeginScene() {
  TRACE_SCOPE("CGraphicD3Dn::OnBeginScene");
  m_nLightCount = 0;
  if (m_pSprite) m_pSprite->Begin();
  SetDrawMode(21);
}

void CGraphicD3Dn::OnEndScene() {
  TRACE_SCOPE("CGraphicD3Dn::OnEndScene");
  if (m_pSprite) m_pSprite->End();
}

// Saves the current vertex shader and selects the pre-transformed vertex format that the base
// layer's primitives use. On false nothing was changed and RestoreShader must not be called; on
// true the caller has to pass the saved value back to it.
bool CGraphicD3Dn::EnsureShader(DWORD& previous) {
  previous = 0;
  if (!GetDevice()) return false;
  GetDevice()->GetVertexShader(&previous);
  if (previous != D3DFVF_TLVERTEX) GetDevice()->SetVertexShader(D3DFVF_TLVERTEX);
  return true;
}

void CGraphicD3Dn::RestoreShader(DWORD previous) {
  // If the format was already the right one, EnsureShader changed nothing and there is nothing to
  // put back.
  if (previous != D3DFVF_TLVERTEX) GetDevice()->SetVertexShader(previous);
}

// Sprite draws may come before and after this in the same scene, so the base call is bracketed by
// a shader save and restore. DrawCurveLine and DrawTextureQuad follow the same pattern.
void CGraphicD3Dn::DrawLines(const DWORD* colours, const int* xs, const int* ys, int count) {
  TRACE_SCOPE("CGraphicD3Dn::DrawLines");
  DWORD previous;
  if (!EnsureShader(previous)) return;
  CGraphicD3D::DrawLines(colours, xs, ys, count);
  RestoreShader(previous);
}

void CGraphicD3Dn::DrawCurveLine(D3DCOLOR colour, const std::vector<D3DVECTOR>& points) {
  TRACE_SCOPE("CGraphicD3Dn::DrawCurveLine");
  DWORD previous;
  if (!EnsureShader(previous)) return;
  CGraphicD3D::DrawCurveLine(colour, points);
  RestoreShader(previous);
}

void CGraphicD3Dn::DrawTextureQuad(int x, int y, int width, int height, IDirect3DTexture8* texture) {
  TRACE_SCOPE("CGraphicD3Dn::DrawTextureQuad");
  DWORD previous;
  if (!EnsureShader(previous)) return;
  CGraphicD3Df::DrawTextureQuad(x, y, width, height, texture);
  RestoreShader(previous);
}

// ---- Sprite helpers ----------------------------------------------------------------------

void CGraphicD3Dn::SpriteDraw(IDirect3DTexture8* texture, const RECT& source, const D3DXVECTOR2* scale, float x,
                              float y, DWORD colour) {
  CProfileScope profile(kProfileSprite);
  const D3DXVECTOR2 translation(x, y);
  // The rotation is 0 with no centre, so the picture is only scaled and moved. A null scale draws
  // it at its own size.
  m_pSprite->Draw(texture, &source, scale, nullptr, 0.0f, &translation, colour);
}

// Answers the current frame, or null for a null texture, one that is not a CTextureD3Df, or one
// without a frame. With step set the animation is advanced first; pass false to read the frame as
// it stands. Nothing is uploaded here.
TexFrame* CGraphicD3Dn::PrepareFrame(ITexture* texture, bool step) {
  auto* own = dynamic_cast<CTextureD3Df*>(texture);
  if (!own) return nullptr;
  if (step) own->StepFrameAt(GetFrameCounter(), GetAnimDivisor());
  return own->GetCurFramePtr();
}

// Draws a frame tile by tile at its own size. The position must already include the frame's offset
// and the colour the brightness, since neither is applied here.
void CGraphicD3Dn::WalkTiles(ITexture* texture, TexFrame& frame, int x, int y, DWORD colour, ITexture* mask) {
  TexFrame* maskFrame = mask ? PrepareFrame(mask, false) : nullptr;
  const int viewHeight = GetViewHeight();
  const int screenWidth = GetScreenWidth();
  bool resident = false;
  int remainingHeight = frame.paddedHeight;
  int cy = y;
  for (int row = 0; row < frame.tilesDown; ++row) {
    int remainingWidth = frame.paddedWidth;
    int cx = x;
    TileWalk walk;
    for (int column = 0; column < frame.tilesAcross; ++column) {
      const TexTile& tile = frame.tiles[static_cast<size_t>(row) * frame.tilesAcross + column];
      // An invalid class ends the whole draw, because the positions of the following tiles are
      // derived from the class sizes.
      if (!walk.Size(tile, remainingWidth, remainingHeight)) return;
      int th = walk.th;
      if (cy < viewHeight && cy + th >= 0 && cx + walk.tw >= 0 && cx < screenWidth) {
        // The bottom edge is raised to a multiple of 8. With a view height of 600, a 128-high tile
        // at 530 has 70 visible rows and is drawn 72 high; the minimum keeps it within the tile.
        if (cy + th > viewHeight) th = std::min(th, (viewHeight - cy + 7) / 8 * 8);
        // Residency is requested once, at the first visible tile, so a picture wholly off the
        // screen costs no upload and takes no texture from the stock.
        if (!resident) {
          if (!LoadTexToViedoMemory(texture)) return;
          if (mask && !LoadTexToViedoMemory(mask)) return;
          resident = true;
        }
        // A colour of 0 is fully transparent black, and such tiles are skipped. The video texture
        // is tested per tile.
        if (tile.videoTexture && walk.tw && th && colour) {
          g_TexFrameStats.AddTile(tile.sizeClass, walk.tw, th);
          // The mask goes into the second texture stage before each sprite draw. Its first tile
          // serves for every tile of the picture, so a mask larger than one tile has no effect
          // beyond that.
          if (maskFrame) GetDevice()->SetTexture(1, maskFrame->tiles.empty() ? nullptr : maskFrame->tiles[0].videoTexture);
          SpriteDraw(tile.videoTexture, RECT{0, 0, walk.tw, th}, nullptr, static_cast<float>(cx),
                     static_cast<float>(cy), colour);
        }
      }
      cx += walk.classWidth;
      remainingWidth -= kMaxTileSide;
    }
    cy += walk.classHeight;
    remainingHeight -= kMaxTileSide;
  }
}

// ---- Textured draws ----------------------------------------------------------------------

void CGraphicD3Dn::DrawTextureNL(int x, int y, ITexture* texture, DWORD colour) {
  TRACE_SCOPE("CGraphicD3Dn::DrawTextureNL");
  if (!texture || !CanDraw()) return;
  TexFrame* frame = PrepareFrame(texture, true);
  if (!frame) return;
  WalkTiles(texture, *frame, x + frame->offsetX, y + frame->offsetY, AdjustColor(colour), nullptr);
}

void CGraphicD3Dn::DrawTextureNL(int x, int y, ITexture* texture, ITexture* mask, DWORD colour) {
  TRACE_SCOPE("CGraphicD3Dn::DrawTextureNL");
  if (!texture || !mask || !CanDraw()) return;
  TexFrame* frame = PrepareFrame(texture, true);
  TexFrame* maskFrame = PrepareFrame(mask, true);
  if (!frame || !maskFrame) return;
  x += frame->offsetX;
  y += frame->offsetY;
  colour = AdjustColor(colour);
  // Without enough blend stages the mask cannot be applied by the device, so picture and mask are
  // merged by the processor instead. Offset and brightness are already applied at this point.
  if (!m_bBlendStages) {
    DrawMaskedFallback(x, y, texture, mask, colour);
    return;
  }
  IDirect3DDevice8* device = GetDevice();
  // With Direct3D's default arguments the second stage takes its alpha from the mask texture and
  // passes on the colour of the first stage, so the mask alone shapes the picture.
  device->SetTextureStageState(1, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
  device->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_SELECTARG2);
  // Clears the lowest alpha bit: an opaque 0xFFFFFFFF goes out as 0xFEFFFFFF.
  WalkTiles(texture, *frame, x, y, colour & 0xFEFFFFFF, mask);
  // Disabling the colour operation switches the whole stage off for later draws. Unbinding the
  // mask drops the reference that the device holds on a bound texture.
  device->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_DISABLE);
  device->SetTexture(1, nullptr);
}

void CGraphicD3Dn::DrawMaskedFallback(int x, int y, ITexture* texture, ITexture* mask, DWORD colour) {
  // The temporary pair is a precondition of this path, and its absence is treated as fatal. The
  // frames below are used without a null test because the caller has already checked them.
  if (!m_pTempMemTex || !m_pTempVidTex) FatalError("m_pTempMemTex || m_pTempVidTex", 0);
  TexFrame* frame = PrepareFrame(texture, false);
  TexFrame* maskFrame = PrepareFrame(mask, false);
  // Gives up only when neither side is 128, so a frame of 128 x 64 goes on.
  if (frame->paddedWidth != kTempSide && frame->paddedHeight != kTempSide) return;
  if (frame->tiles.empty() || maskFrame->tiles.empty() || !frame->tiles[0].data || !maskFrame->tiles[0].data) return;

  D3DLOCKED_RECT locked;
  if (FAILED(m_pTempMemTex->LockRect(0, &locked, nullptr, 0))) return;
  auto* out = static_cast<WORD*>(locked.pBits);
  const int pitch = locked.Pitch / 2;
  std::vector<WORD> colours(static_cast<size_t>(kTempSide) * kTempSide);
  // The mask is decoded straight into the locked texture and the picture into a buffer of its own,
  // so both are at hand for the merge.
  const bool unpacked = UnpackFirstTile(mask, *maskFrame, out, pitch) &&
                        UnpackFirstTile(texture, *frame, colours.data(), kTempSide);
  if (unpacked) {
    for (int row = 0; row < kTempSide; ++row) {
      for (int column = 0; column < kTempSide; ++column) {
        WORD& p = out[row * pitch + column];
        // The top four bits are alpha and the low twelve colour. A mask pixel 0xA123 over a
        // picture pixel 0xF456 gives 0xA456.
        p = static_cast<WORD>((p & 0xF000) | (colours[row * kTempSide + column] & 0x0FFF));
      }
    }
  }
  // The lock is given back on failure too, and before UpdateTexture reads the texture.
  m_pTempMemTex->UnlockRect(0);
  if (!unpacked) return;
  g_TexFrameStats.AddTile(1, kTempSide, kTempSide);
  // Copies the merged picture from the memory texture to its video counterpart, which the sprite
  // then draws at once. DrawTextureDyed overwrites the same pair, so its contents do not last
  // beyond one draw.
  GetDevice()->UpdateTexture(m_pTempMemTex, m_pTempVidTex);
  SpriteDraw(m_pTempVidTex, RECT{0, 0, kTempSide, kTempSide}, nullptr, static_cast<float>(x), static_cast<float>(y),
             colour);
}

void CGraphicD3Dn::DrawTexMasked(int x, int y, ITexture* texture, ITexture* mask, DWORD colour) {
  DrawTextureNL(x, y, texture, mask, colour);
}

void CGraphicD3Dn::DrawTex(int x, int y, ITexture* texture, DWORD colour) { DrawTextureNL(x, y, texture, colour); }

void CGraphicD3Dn::DrawTexture(int x, int y, ITexture* texture, ITexture* texture2, ITexture* mask, DWORD colour) {
  TRACE_SCOPE("CGraphicD3Dn::DrawTexture");
  // Without a second texture nothing is drawn, the first one included.
  if (!texture2 || !GetDevice()) return;
  PrepareFrame(texture2, true);
  // Order matters: the masked second texture is laid over the first.
  DrawTextureNL(x, y, texture, colour);
  DrawTextureNL(x, y, texture2, mask, colour);
}

void CGraphicD3Dn::DrawTextureMagic(int x, int y, ITexture* texture, DWORD colour, ITexture* light, int lightX,
                                    int lightY, int lightScaleX, int lightScaleY) {
  TRACE_SCOPE("CGraphicD3Dn::DrawTextureMagic");
  DrawTextureNL(x, y, texture, colour);
  // A lightX below -999 means the light sits at the picture's own position, and lightY is then
  // ignored as well. -1000 selects this, while -999 is still a real coordinate.
  if (lightX < -999) {
    lightX = x;
    lightY = y;
  }
  // This only queues the light for RenderLight. Without a light texture of its own the picture
  // itself serves as the light.
  DrawLight(lightX, lightY, light ? light : texture, colour, lightScaleX, lightScaleY);
}

void CGraphicD3Dn::DrawTextureZoom(int x, int y, ITexture* texture, float scaleX, float scaleY, DWORD colour,
                                   const RECT* source) {
  TRACE_SCOPE("CGraphicD3Dn::DrawTextureZoom");
  if (!texture || !CanDraw()) return;
  CProfileScope profile(kProfileZoom);
  TexFrame* frame = PrepareFrame(texture, true);
  if (!frame || !LoadTexToViedoMemory(texture)) return;
  colour = AdjustColor(colour);
  // A negative scaleX mirrors the picture, but the offset keeps its direction: with an offset of
  // 10 and a scale of -2 the origin moves to x + 20, just as with a scale of 2.
  const float ox = scaleX < 0 ? x - frame->offsetX * scaleX : x + frame->offsetX * scaleX;
  const float oy = y + frame->offsetY * scaleY;
  RECT want = {0, 0, frame->paddedWidth, frame->paddedHeight};
  if (source) {
    want.left = std::max<LONG>(source->left, 0);
    want.top = std::max<LONG>(source->top, 0);
    want.right = std::min<LONG>(source->right, frame->paddedWidth);
    want.bottom = std::min<LONG>(source->bottom, frame->paddedHeight);
  }
  const D3DXVECTOR2 scale(scaleX, scaleY);
  float cy = oy;
  for (int row = 0; row < frame->tilesDown; ++row) {
    const int tileTop = row * kMaxTileSide;
    // Gives the last row a height from 1 to kMaxTileSide. Subtracting 1 before the remainder and
    // adding it after makes an exact multiple come out as a full tile instead of 0.
    const int tileHeight = row == frame->tilesDown - 1 ? (frame->paddedHeight - 1) % kMaxTileSide + 1 : kMaxTileSide;
    float cx = ox;
    int drawnHeight = -1;
    for (int column = 0; column < frame->tilesAcross; ++column) {
      const TexTile& tile = frame->tiles[static_cast<size_t>(row) * frame->tilesAcross + column];
      const int tileLeft = column * kMaxTileSide;
      const int tileWidth =
          column == frame->tilesAcross - 1 ? (frame->paddedWidth - 1) % kMaxTileSide + 1 : kMaxTileSide;
      // The wanted area cut to this tile and expressed in the tile's own coordinates.
      const RECT overlap = {std::max<LONG>(want.left, tileLeft) - tileLeft, std::max<LONG>(want.top, tileTop) - tileTop,
                            std::min<LONG>(want.right, tileLeft + tileWidth) - tileLeft,
                            std::min<LONG>(want.bottom, tileTop + tileHeight) - tileTop};
      // Tiles outside the wanted area do not advance the position, so the cut-out starts at the
      // origin and leaves no gap for what was left out.
      if (overlap.right <= overlap.left || overlap.bottom <= overlap.top) continue;
      if (!tile.videoTexture || tile.sizeClass == -1) continue;
      g_TexFrameStats.AddTile(tile.sizeClass, overlap.right - overlap.left, overlap.bottom - overlap.top);
      SpriteDraw(tile.videoTexture, overlap, &scale, cx, cy, colour);
      // With a negative scaleX this steps to the left, which puts the columns in mirrored order.
      cx += scaleX * (overlap.right - overlap.left);
      drawnHeight = overlap.bottom - overlap.top;
    }
    // drawnHeight stays -1 when no tile of the row was drawn, and such a row takes up no height.
    if (drawnHeight >= 0) cy += scaleY * drawnHeight;
  }
}

void CGraphicD3Dn::DrawTextureStrip(int x, int y, ITexture* texture, int width, int top, DWORD colour) {
  TRACE_SCOPE("CGraphicD3Dn::DrawTextureStrip");
  if (!texture || !CanDraw()) return;
  TexFrame* frame = PrepareFrame(texture, true);
  if (!frame || frame->tiles.empty() || !LoadTexToViedoMemory(texture) || !frame->tiles[0].videoTexture) return;
  x += frame->offsetX;
  y += frame->offsetY;
  colour = AdjustColor(colour);
  // A negative width means the full padded width and a negative top means the first row. Only the
  // first tile is drawn, so both sides are limited to one tile.
  if (width < 0) width = frame->paddedWidth;
  if (top < 0) top = 0;
  const int right = std::min<int>(width, std::min<int>(frame->paddedWidth, kMaxTileSide));
  const int bottom = std::min<int>(frame->paddedHeight, kMaxTileSide);
  if (right <= 0 || top >= bottom) return;
  // The top is added to the position too, so the remaining rows stay where the whole picture would
  // show them. For a 40-high frame at y 100 with a top of 10, rows 10 to 39 appear from 110 on.
  SpriteDraw(frame->tiles[0].videoTexture, RECT{0, top, right, bottom}, nullptr, static_cast<float>(x),
             static_cast<float>(y + top), colour);
}

void CGraphicD3Dn::DrawTextureRect(int x, int y, ITexture* texture, int left, int top, int right, int bottom, int,
                                   int, DWORD colour) {
  TRACE_SCOPE("CGraphicD3Dn::DrawTextureRect");
  if (!texture || !CanDraw()) return;
  // The animation is not advanced and the frame's offset is not added: x and y are where the
  // cut-out's corner goes.
  TexFrame* frame = PrepareFrame(texture, false);
  if (!frame || frame->tiles.empty() || !LoadTexToViedoMemory(texture) || !frame->tiles[0].videoTexture) return;
  const RECT source = {std::max(left, 0), std::max(top, 0), std::min(right, kMaxTileSide), std::min(bottom, kMaxTileSide)};
  if (source.right <= source.left || source.bottom <= source.top) return;
  SpriteDraw(frame->tiles[0].videoTexture, source, nullptr, static_cast<float>(x), static_cast<float>(y),
             AdjustColor(colour));
}

void CGraphicD3Dn::DrawD3DTexture(int x, int y, IDirect3DTexture8* texture, int, int, int, int, int, int,
                                  DWORD colour) {
  // Draws a raw Direct3D texture whole and unscaled. Neither the drawing switches nor the
  // brightness apply here, and the six unnamed numbers are ignored.
  if (!texture || !m_pSprite) return;
  const D3DXVECTOR2 translation(static_cast<float>(x), static_cast<float>(y));
  m_pSprite->Draw(texture, nullptr, nullptr, nullptr, 0.0f, &translation, colour);
}

void CGraphicD3Dn::DrawTextureTransform(int x, int y, ITexture* texture, DWORD colour, const RECT* source,
                                        const D3DXVECTOR2* scale, float angleX, float angleY, float angleZ) {
  TRACE_SCOPE("CGraphicD3Dn::DrawTextureTransform");
  if (!texture || !CanDraw()) return;
  TexFrame* frame = PrepareFrame(texture, true);
  if (!frame || !LoadTexToViedoMemory(texture)) return;
  constexpr float kRadians = 3.14159265f / 180.0f;
  D3DXMATRIX matrix, step;
  D3DXMatrixIdentity(&matrix);
  // D3DX matrices apply from left to right, so the picture is scaled, turned about X, Y and Z, and
  // moved last. Translating earlier would swing it around the screen origin instead of its own
  // corner. The angles come in degrees.
  if (scale) D3DXMatrixMultiply(&matrix, &matrix, D3DXMatrixScaling(&step, scale->x, scale->y, 1.0f));
  if (angleX != 0) D3DXMatrixMultiply(&matrix, &matrix, D3DXMatrixRotationX(&step, angleX * kRadians));
  if (angleY != 0) D3DXMatrixMultiply(&matrix, &matrix, D3DXMatrixRotationY(&step, angleY * kRadians));
  if (angleZ != 0) D3DXMatrixMultiply(&matrix, &matrix, D3DXMatrixRotationZ(&step, angleZ * kRadians));
  D3DXMatrixMultiply(&matrix, &matrix,
                     D3DXMatrixTranslation(&step, static_cast<float>(x), static_cast<float>(y), 0.0f));
  RECT want = {0, 0, frame->paddedWidth, frame->paddedHeight};
  if (source) want = *source;
  colour = AdjustColor(colour);
  for (int row = 0; row < frame->tilesDown; ++row) {
    for (int column = 0; column < frame->tilesAcross; ++column) {
      const TexTile& tile = frame->tiles[static_cast<size_t>(row) * frame->tilesAcross + column];
      const LONG left = column * kMaxTileSide, top = row * kMaxTileSide;
      const RECT overlap = {std::max(want.left, left) - left, std::max(want.top, top) - top,
                            std::min<LONG>(want.right, left + tile.width) - left,
                            std::min<LONG>(want.bottom, top + tile.height) - top};
      if (!tile.videoTexture || overlap.right <= overlap.left || overlap.bottom <= overlap.top) continue;
      D3DXMATRIX placed, offset;
      // The tile's place within the wanted area is applied before the shared matrix, so all tiles
      // turn and scale as one picture. With a left edge of 20 the first tile lands at 0 and the
      // second at kMaxTileSide - 20.
      D3DXMatrixMultiply(&placed, D3DXMatrixTranslation(&offset, static_cast<float>(left + overlap.left - want.left),
                                                        static_cast<float>(top + overlap.top - want.top), 0.0f),
                         &matrix);
      m_pSprite->DrawTransform(tile.videoTexture, &overlap, &placed, colour);
    }
  }
}

void CGraphicD3Dn::DrawTextureDyed(int x, int y, ITexture* texture, int scheme, DWORD colour, int, int) {
  TRACE_SCOPE("CGraphicD3Dn::DrawTextureDyed");
  if (!texture || !CanDraw() || !m_pTempMemTex || !m_pTempVidTex) return;
  TexFrame* frame = PrepareFrame(texture, false);
  const WORD* table = GetColorTable();
  if (!frame || frame->tiles.empty() || !frame->tiles[0].data || !table) return;
  if (frame->paddedWidth > kTempSide || frame->paddedHeight > kTempSide) return;
  // The scheme selects a block of the colour table below, so one out of range would read outside
  // the table.
  if (scheme < 0 || scheme >= kColorPaletteCount) return;
  const TexTile& tile = frame->tiles[0];
  std::vector<WORD> pixels(static_cast<size_t>(tile.width) * tile.height);
  // Only the run-length flag is passed on, so other flags do not influence how the tile is
  // decoded.
  if (!DecodeTilePixels(static_cast<BYTE>(texture->GetFlags() & TEXF_RLE), tile, pixels.data())) return;
  const int w = std::min<int>(tile.width, kTempSide);
  const int h = std::min<int>(tile.height, kTempSide);
  D3DLOCKED_RECT locked;
  if (FAILED(m_pTempMemTex->LockRect(0, &locked, nullptr, 0))) return;
  for (int row = 0; row < h; ++row) {
    auto* out = reinterpret_cast<WORD*>(static_cast<BYTE*>(locked.pBits) + static_cast<size_t>(row) * locked.Pitch);
    for (int column = 0; column < w; ++column) {
      WORD p = pixels[static_cast<size_t>(row) * tile.width + column];
      // Values up to 4095 have an alpha of 0 and stay as they are. For the rest the low twelve
      // bits index the scheme's block and the alpha is kept: 0xF123 in scheme 2 reads entry 2 *
      // kColorPaletteSize + 0x123 and keeps its 0xF.
      if (p > 4095) p = static_cast<WORD>((p & 0xF000) | (table[scheme * kColorPaletteSize + (p & 0x0FFF)] & 0x0FFF));
      out[column] = p;
    }
  }
  m_pTempMemTex->UnlockRect(0);
  g_TexFrameStats.AddTile(1, kTempSide, kTempSide);
  GetDevice()->UpdateTexture(m_pTempMemTex, m_pTempVidTex);
  // Only the w x h area written above is drawn, since the remainder of the temporary texture may
  // still hold an earlier picture. The colour is used without the brightness adjustment.
  SpriteDraw(m_pTempVidTex, RECT{0, 0, w, h}, nullptr, static_cast<float>(x + frame->offsetX),
             static_cast<float>(y + frame->offsetY), colour);
}

// ---- White-texel primitives --------------------------------------------------------------

void CGraphicD3Dn::DrawWhite(float x, float y, float width, float height, DWORD colour) {
  // Empty or negative sizes draw nothing, which the shapes below rely on for reversed or overly
  // thick input.
  if (!CanDraw() || !m_pWhiteTexture || width <= 0 || height <= 0) return;
  // The size is given as a scale, which equals pixels only as long as m_rcWhite covers a single
  // texel.
  const D3DXVECTOR2 scale(width, height);
  SpriteDraw(m_pWhiteTexture, m_rcWhite, &scale, x, y, colour);
}

void CGraphicD3Dn::DrawPixel(DWORD colour, POINT point) {
  DrawWhite(static_cast<float>(point.x), static_cast<float>(point.y), 1, 1, colour);
}

// Both edges are inclusive: left 10 and right 19 fill 10 pixels. The brightness is applied here,
// so pass the raw colour.
void CGraphicD3Dn::FillRect(DWORD colour, int left, int top, int right, int bottom) {
  DrawWhite(static_cast<float>(left), static_cast<float>(top), static_cast<float>(right - left + 1),
            static_cast<float>(bottom - top + 1), AdjustColor(colour));
}

void CGraphicD3Dn::DrawRect(DWORD colour, int l, int t, int r, int b, int k) {
  const float width = static_cast<float>(r - l + 1);
  // The side bars leave out the corners, so a translucent colour is not blended twice there. For t
  // 0, b 9 and k 2 they are 6 high, between bars at rows 0-1 and 8-9.
  const float side = static_cast<float>(b - t + 1 - 2 * k);
  DrawWhite(static_cast<float>(l), static_cast<float>(t), width, static_cast<float>(k), colour);
  DrawWhite(static_cast<float>(l), static_cast<float>(b - k + 1), width, static_cast<float>(k), colour);
  DrawWhite(static_cast<float>(l), static_cast<float>(t + k), static_cast<float>(k), side, colour);
  DrawWhite(static_cast<float>(r - k + 1), static_cast<float>(t + k), static_cast<float>(k), side, colour);
}

void CGraphicD3Dn::DrawFrameRect(DWORD outline, DWORD fill, int l, int t, int r, int b, int k) {
  // DrawRect takes its colour as given, so the outline is adjusted here. FillRect adjusts by
  // itself and gets the raw fill, which would otherwise be darkened twice.
  DrawRect(AdjustColor(outline), l, t, r, b, k);
  FillRect(fill, l + k, t + k, r - k, b - k);
}

// The ends are inclusive and extra is the thickness beyond one pixel, so 0 gives a line one pixel
// high. DrawVLine does the same across.
void CGraphicD3Dn::DrawHLine(DWORD colour, int extra, int x0, int x1, int y) {
  DrawWhite(static_cast<float>(x0), static_cast<float>(y), static_cast<float>(x1 - x0 + 1),
            static_cast<float>(extra + 1), AdjustColor(colour));
}

void CGraphicD3Dn::DrawVLine(DWORD colour, int extra, int y0, int y1, int x) {
  DrawWhite(static_cast<float>(x), static_cast<float>(y0), static_cast<float>(extra + 1),
            static_cast<float>(y1 - y0 + 1), AdjustColor(colour));
}

// ---- Light map ---------------------------------------------------------------------------

void CGraphicD3Dn::DrawLight(int x, int y, ITexture* texture, DWORD colour, int scaleX, int scaleY) {
  TRACE_SCOPE("CGraphicD3Dn::DrawLight");
  if (IsSkipDraw() || !IsDrawEnabled() || !texture) return;
  // Once kMaxLights are queued, further lights are dropped until the list is emptied.
  if (m_nLightCount < 0 || m_nLightCount >= kMaxLights) return;
  LightRecord& light = m_lights[m_nLightCount++];
  // The key is kept rather than the pointer, and RenderLight looks the texture up again. Position
  // and scale are narrowed to 16 bits.
  light.key = texture->GetKey();
  light.x = static_cast<SHORT>(x);
  light.y = static_cast<SHORT>(y);
  light.scaleX = static_cast<WORD>(scaleX);
  light.scaleY = static_cast<WORD>(scaleY);
  light.colour = colour;
}

void CGraphicD3Dn::DrawLightTiles(ITexture* texture, const LightRecord& light, DWORD ambientInverse) {
  auto* own = dynamic_cast<CTextureD3Df*>(texture);
  if (!own) return;
  own->StepFrameAt(GetFrameCounter(), GetAnimDivisor());
  TexFrame* frame = own->GetCurFramePtr();
  if (!frame || !LoadTexToViedoMemory(own)) return;
  // Two scales from one number: a value of 250 is actual size on the screen (250 * 0.004 = 1) and
  // a quarter of that on the light map (250 * 0.001). Offsets, culling and tile steps use the
  // screen scale.
  const float sx = light.scaleX * 0.004f, sy = light.scaleY * 0.004f;
  const int originX = light.x + static_cast<int>(frame->offsetX * sx);
  const int originY = light.y + static_cast<int>(frame->offsetY * sy);
  const int viewHeight = GetViewHeight();
  const int screenWidth = GetScreenWidth();
  const D3DXVECTOR2 mapScale(light.scaleX * 0.001f, light.scaleY * 0.001f);
  const DWORD colour = ModulateColor(ambientInverse, light.colour);
  int remainingHeight = frame->paddedHeight;
  int Y = originY;
  for (int row = 0; row < frame->tilesDown; ++row) {
    int remainingWidth = frame->paddedWidth;
    int X = originX;
    TileWalk walk;
    for (int column = 0; column < frame->tilesAcross; ++column) {
      const TexTile& tile = frame->tiles[static_cast<size_t>(row) * frame->tilesAcross + column];
      if (!walk.Size(tile, remainingWidth, remainingHeight)) break;
      int th = walk.th;
      const int scaledWidth = static_cast<int>(walk.tw * sx);
      const int scaledHeight = static_cast<int>(th * sy);
      if (Y < viewHeight && Y + scaledHeight >= 0 && X + scaledWidth >= 0 && X < screenWidth) {
        if (Y + scaledHeight > viewHeight) th = std::min(th, (viewHeight - (Y + scaledHeight) + th + 7) / 8 * 8);
        if (tile.videoTexture && walk.tw > 0 && th > 0) {
          g_TexFrameStats.AddTile(tile.sizeClass, walk.tw, th);
          // Screen positions are divided by 4 to reach the light map, matching the fourfold
          // enlargement in RenderLight.
          SpriteDraw(tile.videoTexture, RECT{0, 0, walk.tw, th}, &mapScale, X * 0.25f, Y * 0.25f, colour);
        }
      }
      // Later tiles of a large light follow at their scaled place on the screen.
      X += static_cast<int>(walk.classWidth * sx);
      remainingWidth -= kMaxTileSide;
    }
    Y += static_cast<int>(walk.classHeight * sy);
    remainingHeight -= kMaxTileSide;
  }
}

void CGraphicD3Dn::RenderLight() {
  TRACE_SCOPE("CGraphicD3Dn::RenderLight");
  if (IsSkipDraw() || !IsDrawEnabled() || !g_pLight || !g_pLight->m_bEnable || !m_pLightMap || !m_pLightSurface ||
      !m_pSprite || !m_pBackBuffer) {
    return;
  }
  const DWORD ambient = g_pLight->m_dwAmbient;
  // Inverts the three colour channels and keeps the alpha: an ambient of 0xFF303030 gives
  // 0xFFCFCFCF. Light colours are modulated by this, so the brighter the ambient, the less a light
  // contributes.
  const DWORD inverse = (ambient & 0xFF000000) | (~ambient & 0x00FFFFFF);
  if (ITexture* fixed = GetPicture(kFixedLightPackage, kFixedLightNumber, kLightBias)) {
    const bool wide = GetScreenWidth() > 800;
    // Goes through the same queue as the other lights, so it must be added before the loop below
    // and needs a free slot. Its place depends on whether the screen is wider than 800.
    DrawLight(wide ? 48 : -64, wide ? 84 : 0, fixed, 0xFFFFFFFF, 1000, 1000);
  }

  IDirect3DDevice8* device = GetDevice();
  // The sprite is closed before the target changes and opened again after, so its saved states do
  // not span two targets.
  m_pSprite->End();
  device->SetRenderTarget(m_pLightSurface, nullptr);
  m_pSprite->Begin();
  // Where no light falls the map keeps the plain ambient colour.
  device->Clear(0, nullptr, D3DCLEAR_TARGET, ambient, 0.0f, 0);
  SetDrawMode(20);
  SetDrawMode(4);
  for (int i = 0; i < m_nLightCount; ++i) {
    ITexture* texture = g_pTexManage ? g_pTexManage->GetTex2(0, m_lights[i].key, kLightBias, 2) : nullptr;
    // A light whose texture cannot be had is skipped, and the others are still drawn.
    if (texture) DrawLightTiles(texture, m_lights[i], inverse);
  }
  // Emptied at once, so a second call in the same frame does not draw these lights again.
  m_nLightCount = 0;

  m_pSprite->End();
  device->SetRenderTarget(m_pBackBuffer, nullptr);
  m_pSprite->Begin();
  SetDrawMode(20);
  SetDrawMode(5);
  const D3DXVECTOR2 scale(4.0f, 4.0f);
  // The part of the map that covers the view, in rows raised to a multiple of 8. A view height of
  // 600 needs 150 rows and takes 152, which cover 608 screen rows after the enlargement.
  const RECT source = {0, 0, kLightMapSide, (GetViewHeight() / 4 + 7) / 8 * 8};
  SpriteDraw(m_pLightMap, source, &scale, 0.0f, 0.0f, 0xFEFFFFFF);
  // Returns to mode 21, which OnBeginScene set, and then selects mode 0 for the draws that follow.
  SetDrawMode(21);
  SetDrawMode(0);
}

// ---- Weather -----------------------------------------------------------------------------

void CGraphicD3Dn::DrawTextureWeather(int x, int y, ITexture* texture, int scaleX, int scaleY, DWORD colour) {
  TRACE_SCOPE("CGraphicD3Dn::DrawTextureWeather");
  if (!texture || !CanDraw()) return;
  TexFrame* frame = PrepareFrame(texture, true);
  // The scales are percentages: 150 gives 1.5 and turns a frame offset of 10 into 15.
  const float fx = scaleX * 0.01f, fy = scaleY * 0.01f;
  if (!frame || frame->tiles.empty()) return;
  const int X = x + static_cast<int>(frame->offsetX * fx);
  const int Y = y + static_cast<int>(frame->offsetY * fy);
  // Tested before loading, so a picture beyond the right or bottom edge is not uploaded. Its
  // animation has already been stepped and keeps running.
  if (X >= GetScreenWidth() || Y >= GetViewHeight() || !LoadTexToViedoMemory(texture)) return;
  const TexTile& tile = frame->tiles[0];
  if (!tile.videoTexture) return;
  // Only the first tile is drawn, so the source may not exceed the texture size of that tile's
  // class.
  const RECT source = {0, 0, std::min<int>(frame->paddedWidth, TexClassWidth(tile.sizeClass)),
                       std::min<int>(frame->paddedHeight, TexClassHeight(tile.sizeClass))};
  g_TexFrameStats.AddTile(tile.sizeClass, source.right, source.bottom);
  const D3DXVECTOR2 scale(fx, fy);
  SpriteDraw(tile.videoTexture, source, &scale, static_cast<float>(X), static_cast<float>(Y), colour);
}

void CGraphicD3Dn::DrawSeaTideTexture(float x, float y, ITexture* texture, int grey, int size, int direction,
                                      DWORD modulation) {
  TRACE_SCOPE("CGraphicD3Dn::DrawSeaTideTexture");
  DWORD previous;
  // EnsureShader stands last so that the shader is switched only when the draw and the restore are
  // sure to follow. It also checks the device; the sprite is not needed here.
  if (IsSkipDraw() || !IsDrawEnabled() || !EnsureShader(previous)) return;
  CGraphicD3Df::DrawSeaTideTexture(x, y, texture, grey, size, direction, modulation);
  RestoreShader(previous);
}

void CGraphicD3Dn::GenerateCloudTexture(ITexture* const noise[4], DWORD colour, int time, int uOffset, int vOffset,
                                        int screenX, int screenY, int density) {
  TRACE_SCOPE("CGraphicD3Dn::GenerateCloudTexture");
  DWORD previous;
  // Same order of checks as for the sea tide: when drawing is off, the function leaves before
  // touching the shader.
  if (IsSkipDraw() || !IsDrawEnabled() || !EnsureShader(previous)) return;
  CGraphicD3Df::GenerateCloudTexture(noise, colour, time, uOffset, vOffset, screenX, screenY, density);
  RestoreShader(previous);
}

void CGraphicD3Dn::GenerateSandStormTexture(ITexture* const noise[4], DWORD colour, int time, int uOffset,
                                            int vOffset, int screenX, int screenY) {
  TRACE_SCOPE("CGraphicD3Dn::GenerateSandStormTexture");
  DWORD previous;
  if (IsSkipDraw() || !IsDrawEnabled() || !EnsureShader(previous)) return;
  CGraphicD3Df::GenerateSandStormTexture(noise, colour, time, uOffset, vOffset, screenX, screenY);
  // Gives the sprite its vertex format back, so that later sprite draws in this scene find the
  // state they left.
  RestoreShader(previous);
}
