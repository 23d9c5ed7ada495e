// The renderer's middle layer: the video-memory texture stock and the texture factory.
//
// At device creation a fixed stock of Direct3D textures in eight size classes is made from the
// free texture memory; afterwards the current frame of a texture is uploaded on demand into
// textures taken from that stock, and the least recently drawn frames of a class give theirs
// back when the class runs out. No texture is created or released while playing. The layer
// also holds the interface colour scheme used to recolour marked textures during upload,
// answers the device capabilities the weather effects need, renders the cloud and sand-storm
// noise into the effect targets, and draws sea tides, the cool-down sector and raw quads.
#pragma once

#include <memory>
#include <string>

#include "render/GraphicD3D.h"
#include "render/TexTile.h"

class ITexture;
class CTextureD3Df;
struct D3DXVECTOR2;

// Per-frame draw statistics of the texture overlay. While `closed` is 0 every drawn tile of
// classes 0 to 6 adds its drawn bytes, the bytes of one tile texture of its class and one draw.
struct TexFrameStats {
  BYTE closed = 0;
  DWORD bytes = 0;
  DWORD classUnits = 0;
  int counts[7] = {};

  void AddTile(int sizeClass, int drawnWidth, int drawnHeight);
};
extern TexFrameStats g_TexFrameStats;

// Process-wide: total texture memory the device reported and the bytes of stock created.
struct TexMemoryStats {
  DWORD total = 0;
  DWORD created = 0;
};
extern TexMemoryStats g_TexMemoryStats;

// Times a section in a profiler counter while the profiler exists.
class CProfileScope {
 public:
  explicit CProfileScope(int counter);
  ~CProfileScope();
  CProfileScope(const CProfileScope&) = delete;
  CProfileScope& operator=(const CProfileScope&) = delete;

 private:
  int counter_;
};

// Releases a Direct3D resource and clears the pointer.
template <typename T>
void ReleaseResource(T*& resource) {
  if (resource) resource->Release();
  resource = nullptr;
}

// Width and height of the video-memory textures of size class c (0 to 7).
int TexClassWidth(int sizeClass);
int TexClassHeight(int sizeClass);

// The stock of video-memory tile textures of one device and the frames resident in it.
class CTexVideoStock : public ITexVideoCache {
 public:
  static constexpr int kClassCount = 8;
  static constexpr int kStockedClasses = 7;

  struct Limits {
    DWORD budget = 0;    // stop filling when the stock passes this
    DWORD usable = 0;    // texture memory the stock may take
    DWORD reserve = 0;   // kept free below `usable` while class 4 is small
    DWORD total = 0;     // what the device reported
    int screenWidth = 0;
  };

  CTexVideoStock() = default;
  ~CTexVideoStock() { Release(); }
  CTexVideoStock(const CTexVideoStock&) = delete;
  CTexVideoStock& operator=(const CTexVideoStock&) = delete;

  // Creates the staging textures, the strip classes, 12 textures of class 0 and then fills
  // classes 0 to 4 in proportion until the budget or the limits are reached. Answers the
  // bytes created. Running out of video memory is the fatal error 4100.
  DWORD Build(IDirect3DDevice8* device, const Limits& limits);
  // Empties every frame list and releases every texture of the stock.
  void Release();

  // Makes the current frame of the texture resident and uploaded, recolouring marked
  // textures with `scheme`. False when the frame cannot be had.
  bool Upload(CTextureD3Df* texture, int scheme);
  void ReleaseVideoFrame(TexFrame* frame) override;

  int GetCapacity(int sizeClass) const;
  int GetFreeCount(int sizeClass) const;
  bool IsBuilt() const { return device_ != nullptr; }

 private:
  struct TexMemClass {
    std::vector<IDirect3DTexture8*> stack;  // free textures; all of them once no frame is resident
    IDirect3DTexture8* staging = nullptr;
    int top = -1;
    int capacity = 0;
    TexFrame* head = nullptr;
    TexFrame* tail = nullptr;
  };

  bool CreateClassTexture(int sizeClass, DWORD& created, HRESULT& result);
  void FillWeighted(const Limits& limits, DWORD& created);
  void LinkAtHead(TexMemClass& list, TexFrame* frame);
  void Unlink(TexMemClass& list, TexFrame* frame);
  bool MakeRoom(int sizeClass, TexFrame* uploading);
  bool UploadTile(CTextureD3Df* texture, TexTile& tile, int lockWidth, int lockHeight, int scheme);

  IDirect3DDevice8* device_ = nullptr;
  TexMemClass classes_[kClassCount];
  std::unique_ptr<WORD[]> scratch_;  // a decoded tile; each tile is decoded whole before it is read
};

class CGraphicD3Df : public CGraphicD3D {
 public:
  static constexpr DWORD kInitialTexBudget = 25165824;  // 24 MB
  // With plenty of texture memory: 36 MB, so that the larger class 0 (GraphicD3Df.cpp) leaves
  // the other classes their full counts.
  static constexpr DWORD kLargeTexBudget = 37748736;

  CGraphicD3Df();
  ~CGraphicD3Df() override;

  int CreateWindowDX(HWND window, int left, int top, int width, int height, int depthClass, bool fullScreen,
                     int gridLevel) override;
  void DestoryWindowDX() override;
  int InitTexMemoryCache(int budget) override;
  void GetTexClassUsage(char* text) override;
  int InitDXStates() override;

  // The textured drawing belongs to the most-derived layer; here it is unimplemented and each
  // operation notes its code in the trace file and throws.
  virtual void DrawPixel(DWORD colour, POINT point);
  virtual void DrawRect(DWORD colour, int left, int top, int right, int bottom, int thickness);
  virtual void FillRect(DWORD colour, int left, int top, int right, int bottom);
  virtual void DrawFrameRect(DWORD outline, DWORD fill, int left, int top, int right, int bottom, int thickness);
  virtual void DrawHLine(DWORD colour, int extra, int x0, int x1, int y);
  virtual void DrawVLine(DWORD colour, int extra, int y0, int y1, int x);
  virtual void DrawTexture(int x, int y, ITexture* texture, ITexture* texture2, ITexture* mask, DWORD colour);
  virtual void DrawTexMasked(int x, int y, ITexture* texture, ITexture* mask, DWORD colour);
  virtual void DrawTex(int x, int y, ITexture* texture, DWORD colour);
  virtual void DrawTextureNL(int x, int y, ITexture* texture, ITexture* mask, DWORD colour);
  virtual void DrawTextureNL(int x, int y, ITexture* texture, DWORD colour);
  virtual void DrawTextureMagic(int x, int y, ITexture* texture, DWORD colour, ITexture* light, int lightX,
                                int lightY, int lightScaleX, int lightScaleY);
  virtual void DrawLight(int x, int y, ITexture* texture, DWORD colour, int scaleX, int scaleY);
  virtual void DrawTextureWeather(int x, int y, ITexture* texture, int scaleX, int scaleY, DWORD colour);
  virtual void DrawTextureZoom(int x, int y, ITexture* texture, float scaleX, float scaleY, DWORD colour,
                               const RECT* source);
  virtual void DrawTextureStrip(int x, int y, ITexture* texture, int width, int top, DWORD colour);
  virtual void DrawTextureRect(int x, int y, ITexture* texture, int left, int top, int right, int bottom, int, int,
                               DWORD colour);
  virtual void DrawTextureTransform(int x, int y, ITexture* texture, DWORD colour, const RECT* source,
                                    const D3DXVECTOR2* scale, float angleX, float angleY, float angleZ);
  virtual void DrawTextureDyed(int x, int y, ITexture* texture, int scheme, DWORD colour, int, int);

  virtual ITexture* NewTexture();
  virtual void DeleteTexture(ITexture** texture);
  virtual void UpdateTextureSimple(ITexture* texture, int width, int height, const WORD* pixels, int x, int y,
                                   int sourceWidth, int sourceHeight);
  virtual void DrawTextureQuad(int x, int y, int width, int height, IDirect3DTexture8* texture);
  virtual void DrawSeaTideTexture(float x, float y, ITexture* texture, int grey, int size, int direction,
                                  DWORD modulation);
  virtual void GenerateCloudTexture(ITexture* const noise[4], DWORD colour, int time, int uOffset, int vOffset,
                                    int screenX, int screenY, int density);
  virtual void GenerateSandStormTexture(ITexture* const noise[4], DWORD colour, int time, int uOffset,
                                        int vOffset, int screenX, int screenY);
  virtual void DrawTexturePair(ITexture* first, ITexture* second);
  virtual void DrawSector(int x, int y, int halfSize, float angle, DWORD colour);
  virtual bool SupportSeaTide();
  virtual bool SupportCloud();
  virtual void SetColorScheme(int scheme);
  virtual void EndHook() {}

  // Makes the texture's current frame resident; every textured draw asks first.
  bool LoadTexToViedoMemory(ITexture* texture);
  int GetColorScheme() const { return m_nColorScheme; }
  const CTexVideoStock& GetStock() const { return m_stock; }

 protected:
  IDirect3DTexture8* m_pTempMemTex = nullptr;
  IDirect3DTexture8* m_pTempVidTex = nullptr;
  BYTE m_bModulate2X = 0;
  BYTE m_bBlendStages = 0;  // more than two texture blend stages
  IDirect3DTexture8* m_pEffectTargets[5] = {};

  // The five effect render targets, when the device can draw clouds; and their release.
  void CreateEffectTargets();
  void ReleaseEffectTargets();
  // Draws `count` vertices of a primitive from the next buffer of the renderer's vertex ring.
  void DrawRingVertices(D3DPRIMITIVETYPE type, const TLVertex* vertices, int count, int primitives);

 private:
  void DrawNoiseLayer(ITexture* const noise[4], const DWORD periods[4], bool cloud, int density, DWORD colour,
                      int time, int uOffset, int vOffset, int screenX, int screenY, int passes);
  void GenerateNoiseEffect(ITexture* const noise[4], const DWORD periods[4], bool cloud, int density);
  void ComposeNoise(ITexture* const noise[4], const DWORD periods[4], bool cloud, int density);
  void DrawEffectQuad(IDirect3DTexture8* texture, float x0, float y0, float x1, float y1, float u0, float v0,
                      float u1, float v1, DWORD colour);
  CTexVideoStock m_stock;
  int m_nColorScheme = 1;
  DWORD m_dwUsableMem = 0;
  DWORD m_dwCreatedMem = 0;
};
