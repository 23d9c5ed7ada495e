// The renderer's drawing layer, the class the client instantiates. It owns the sprite batch
// through which every texture is drawn (tile by tile, from the video-memory stock of the
// middle layer), the one-texel white texture of the rectangle and line primitives, the light
// map with its per-frame list of lights, and the device resources that live and die with the
// device. Colours pass through the screen brightness unless an operation says otherwise.
#pragma once

#include "platform/d3d/D3DX8.h"
#include "render/GraphicD3Df.h"

// One queued light of the frame.
struct LightRecord {
  DWORD key = 0;  // texture key: package << 16 | number
  SHORT x = 0;
  SHORT y = 0;
  WORD scaleX = 0;  // 250: the light texture at its own size on the screen
  WORD scaleY = 0;
  DWORD colour = 0;
};

class CGraphicD3Dn : public CGraphicD3Df {
 public:
  static constexpr int kMaxLights = 256;
  static constexpr int kBrightnessOffset = 155;
  static constexpr int kLightMapSide = 256;

  CGraphicD3Dn();
  ~CGraphicD3Dn() override;

  int CreateWindowDX(HWND window, int left, int top, int width, int height, int depthClass, bool fullScreen,
                     int gridLevel) override;
  void DestoryWindowDX() override;
  void RenderLight() override;
  int InitDXStates() override;
  void OnReset() override;
  void OnBeginScene() override;
  void OnEndScene() override;
  void DrawLines(const DWORD* colours, const int* xs, const int* ys, int count) override;
  void DrawCurveLine(D3DCOLOR colour, const std::vector<D3DVECTOR>& points) override;

  void DrawPixel(DWORD colour, POINT point) override;
  void DrawRect(DWORD colour, int left, int top, int right, int bottom, int thickness) override;
  void FillRect(DWORD colour, int left, int top, int right, int bottom) override;
  void DrawFrameRect(DWORD outline, DWORD fill, int left, int top, int right, int bottom, int thickness) override;
  void DrawHLine(DWORD colour, int extra, int x0, int x1, int y) override;
  void DrawVLine(DWORD colour, int extra, int y0, int y1, int x) override;
  void DrawTextureQuad(int x, int y, int width, int height, IDirect3DTexture8* texture) override;
  void DrawTexture(int x, int y, ITexture* texture, ITexture* texture2, ITexture* mask, DWORD colour) override;
  void DrawTexMasked(int x, int y, ITexture* texture, ITexture* mask, DWORD colour) override;
  void DrawTex(int x, int y, ITexture* texture, DWORD colour) override;
  void DrawTextureNL(int x, int y, ITexture* texture, ITexture* mask, DWORD colour) override;
  void DrawTextureNL(int x, int y, ITexture* texture, DWORD colour) override;
  void DrawTextureMagic(int x, int y, ITexture* texture, DWORD colour, ITexture* light, int lightX,
                        int lightY, int lightScaleX, int lightScaleY) override;
  void DrawLight(int x, int y, ITexture* texture, DWORD colour, int scaleX, int scaleY) override;
  void DrawTextureWeather(int x, int y, ITexture* texture, int scaleX, int scaleY, DWORD colour) override;
  void DrawTextureZoom(int x, int y, ITexture* texture, float scaleX, float scaleY, DWORD colour,
                       const RECT* source) override;
  void DrawTextureStrip(int x, int y, ITexture* texture, int width, int top, DWORD colour) override;
  void DrawTextureRect(int x, int y, ITexture* texture, int left, int top, int right, int bottom, int, int,
                       DWORD colour) override;
  void DrawD3DTexture(int x, int y, IDirect3DTexture8* texture, int, int, int, int, int, int, D3DCOLOR colour) override;
  void DrawTextureTransform(int x, int y, ITexture* texture, DWORD colour, const RECT* source,
                            const D3DXVECTOR2* scale, float angleX, float angleY, float angleZ) override;
  void DrawTextureDyed(int x, int y, ITexture* texture, int scheme, DWORD colour, int, int) override;
  void DrawSeaTideTexture(float x, float y, ITexture* texture, int grey, int size, int direction,
                          DWORD modulation) override;
  void GenerateCloudTexture(ITexture* const noise[4], DWORD colour, int time, int uOffset, int vOffset, int screenX,
                            int screenY, int density) override;
  void GenerateSandStormTexture(ITexture* const noise[4], DWORD colour, int time, int uOffset, int vOffset,
                                int screenX, int screenY) override;

  // The colour modulated by the screen brightness setting.
  DWORD AdjustColor(DWORD colour) const;
  int GetLightCount() const { return m_nLightCount; }
  const LightRecord* GetLights() const { return m_lights; }
  ID3DXSprite* GetSprite() const { return m_pSprite; }

 protected:
  // True while drawing is possible: not skipped, switched on, with a device and a sprite.
  bool CanDraw();

 private:
  struct TileWalk;

  // The sprite draw of one tile texture, timed in the profiler.
  void SpriteDraw(IDirect3DTexture8* texture, const RECT& source, const D3DXVECTOR2* scale, float x, float y,
                  DWORD colour);
  // Steps the animation and answers the texture's current frame, or null.
  TexFrame* PrepareFrame(ITexture* texture, bool step);
  void WalkTiles(ITexture* texture, TexFrame& frame, int x, int y, DWORD colour, ITexture* mask);
  void DrawMaskedFallback(int x, int y, ITexture* texture, ITexture* mask, DWORD colour);
  void DrawWhite(float x, float y, float width, float height, DWORD colour);
  void DrawLightTiles(ITexture* texture, const LightRecord& light, DWORD ambientInverse);
  bool EnsureShader(DWORD& previous);
  void RestoreShader(DWORD previous);

  IDirect3DTexture8* m_pLightMap = nullptr;
  IDirect3DSurface8* m_pLightSurface = nullptr;
  ID3DXSprite* m_pSprite = nullptr;
  IDirect3DSurface8* m_pBackBuffer = nullptr;
  RECT m_rcWhite = {3, 3, 4, 4};
  IDirect3DTexture8* m_pWhiteTexture = nullptr;
  LightRecord m_lights[kMaxLights];
  int m_nLightCount = 0;
  int m_nBrightnessOffset = kBrightnessOffset;
};

// The one renderer of the process; null while absent.
extern CGraphicD3Dn* g_pGraphic;
