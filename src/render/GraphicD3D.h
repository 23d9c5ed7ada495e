// The base layer of the renderer: the Direct3D device and its fall-backs, the device states,
// frame pacing, begin and present, skip-draw and lost-device handling, the game's own cursor,
// lines and curves (GraphicD3D.cpp); the display modes, the adapter report, screenshots and
// the back-buffer checksum (GraphicD3DDisplay.cpp). The middle and most-derived layers build
// the texture cache and the textured drawing on top of it and override the virtual hooks.
#pragma once

#include <array>
#include <vector>

#include "platform/Types.h"
#include "platform/d3d/D3D8.h"

// The process-wide Direct3D object (cleared by the start-up, set by CreateWindowDX).
extern IDirect3D8* g_pD3D;
// The application's invisible cursor, created at start-up; shown while the renderer draws its
// own cursor.
extern HCURSOR g_hBlankCursor;

// A vertex of every primitive the renderer draws: FVF 0x144, 28 bytes.
struct TLVertex {
  float x, y, z, rhw;
  DWORD diffuse;
  float u, v;
};
static_assert(sizeof(TLVertex) == 28);
constexpr DWORD D3DFVF_TLVERTEX = D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1;

// Where the own cursor stands, in client coordinates: the main input queue keeps it, above the
// renderer, so the application installs the source; false while there is none.
using PointerSource = bool (*)(POINT* pointer);

class CGraphicD3D {
 public:
  static constexpr int kGridSize = 33;
  static constexpr int kMaxVertexBuffers = 8;
  static constexpr int kMaxLines = 80;
  static constexpr int kMaxCurvePoints = 8;

  CGraphicD3D();
  virtual ~CGraphicD3D();
  CGraphicD3D(const CGraphicD3D&) = delete;
  CGraphicD3D& operator=(const CGraphicD3D&) = delete;

  virtual IDirect3DDevice8* GetDevice() { return m_pDevice; }
  virtual D3DPRESENT_PARAMETERS* GetPresentParams() { return &m_PresentParams; }
  // 1 on success, 0 (or the InitDXStates result) otherwise.
  virtual int CreateWindowDX(HWND window, int left, int top, int width, int height, int depthClass, bool fullScreen,
                             int gridLevel);
  virtual void DestoryWindowDX();
  virtual bool SetFullScreen(bool full);
  virtual bool CheckDevice();
  virtual void ResetFrameClock();
  virtual int InitTexMemoryCache(int) { return 0; }
  virtual bool AcceptAny(DWORD) { return true; }
  virtual void GetAdapterInfo(char* text, int capacity);
  virtual void GetTexClassUsage(char*) {}
  virtual int GetScreenWidth() { return m_nScreenWidth; }
  virtual int GetScreenHeight() { return m_nScreenHeight; }
  virtual int GetScreenLeft() { return m_nScreenLeft; }
  virtual int GetScreenTop() { return m_nScreenTop; }
  virtual int GetGridLevel() { return m_nGridLevel; }
  virtual void SetSkipDraw(bool skip) { m_bSkipDraw = skip; }
  virtual bool IsSkipDraw() { return m_bSkipDraw != 0; }
  virtual bool IsFullScreen() { return m_bFullScreen != 0; }
  virtual void SetDither(bool dither) { m_bDither = dither; }
  virtual bool IsDither() { return m_bDither != 0; }
  virtual int GetFrameDrawCount() { return m_nFrameDrawCount; }
  virtual void SetAuxFlag(bool flag) { m_bAuxFlag = flag; }
  virtual void SetAlphaBlend(bool on);
  virtual bool GetAuxByte() { return m_bAuxByte != 0; }
  virtual D3DFORMAT GetMaskFormat() { return m_MaskFormat; }
  virtual D3DFORMAT GetAlphaFormat() { return m_AlphaFormat; }
  virtual void SetDrawMode(int mode);
  virtual int GetDrawMode() { return m_nDrawMode; }
  virtual int GetFrameCounter() { return m_nFrameCounter; }
  virtual int GetTexMemTotal() { return m_nTexMemTotal; }
  virtual int GetTexMemFree() { return m_nTexMemFree; }
  virtual void SetVSync(bool vsync) { m_bVSync = vsync; }
  virtual void SetAnimDivisor(int divisor) { m_nAnimDivisor = divisor; }
  virtual int GetAnimDivisor() { return m_nAnimDivisor; }
  virtual void SetHalfRate(bool half) { m_bHalfRate = half; }
  virtual void IdleHook() {}
  virtual int IsDrawEnabled() { return m_nDrawEnabled; }
  virtual void SetDrawEnabled(int enabled) { m_nDrawEnabled = enabled; }
  virtual bool IsOwnCursor() { return m_bOwnCursor != 0; }
  virtual void DrawCursor();
  void SetPointerSource(PointerSource source) { m_pfnPointerSource = source; }
  virtual void SetOwnCursor(bool on);
  virtual bool HasOwnCursor() { return IsOwnCursor(); }
  // While the own pointer is on: shows the system's pointer in its place (a frame whose shape is
  // not loaded yet) or hides it again. Leaves the own pointer on.
  void ShowSystemCursor(bool shown);
  virtual void SetFrameControl(int fps);
  virtual bool IsFrameReady();
  virtual void RestartFrameClock() { ResetFrameClock(); }
  virtual void BeginFrame(HWND window, D3DCOLOR color);
  virtual void EndFrame(HWND window, const RECT* rect);
  virtual void ClearScreen(const RECT* rect, D3DCOLOR color);
  virtual void RenderLight() {}
  virtual void SetViewHeight(int height);
  virtual void DrawLines(const DWORD* colors, const int* xs, const int* ys, int count);
  virtual void DrawCurveLine(D3DCOLOR color, const std::vector<D3DVECTOR>& points);
  // The whole texture at (x, y); the base layer has no sprite and draws nothing.
  virtual void DrawD3DTexture(int x, int y, IDirect3DTexture8* texture, int, int, int, int, int, int, D3DCOLOR color);
  virtual bool SaveScreenShot(const char* path, int unused);
  virtual DWORD GetBackBufferCrcData();
  virtual void SetScreenShotRequest(bool request) { m_bScreenShotRequest = request; }
  virtual bool IsScreenShotRequested() { return m_bScreenShotRequest != 0; }
  virtual bool SaveScreenRegion(const char* path);
  virtual int InitDXStates();
  virtual void OnReset() {}
  virtual void OnBeginScene() {}
  virtual void OnEndScene() {}
  virtual bool AllowDevice() { return true; }

  bool GetDesktopMode(int* bits, int* width, int* height, int* rate);
  bool SetDesktopRes(int bits, int width, int height, int rate);
  int GetViewHeight() const { return m_nViewHeight; }
  int GetColorDepthClass() const { return m_nColorDepthClass; }
  // The index list of a warped grid of i + 1 by j + 1 cells; null when not built.
  const std::vector<WORD>* GetGridIndexList(int i, int j) const;

 protected:
  // Loads the cursor picture (package entry `number`) into the cursor texture.
  void LoadCursorImage(IDirect3DTexture8** texture, DWORD number);
  // Lists (i, j) for i, j below n.
  void BuildGridIndexLists(int n);
  void ReleaseVertexBuffers();

  HWND m_hWnd = nullptr;
  int m_nGridLevel = 0;
  int m_nScreenLeft = 0;
  int m_nScreenTop = 0;
  int m_nScreenWidth = 0;
  int m_nScreenHeight = 0;
  BYTE m_bFullScreen = 0;
  IDirect3D8* m_pD3D = nullptr;
  IDirect3DDevice8* m_pDevice = nullptr;
  D3DPRESENT_PARAMETERS m_PresentParams{};
  int m_nFrameRate = 0;
  BYTE m_bSkipDraw = 0;
  BYTE m_bDither = 1;
  DWORD m_dwFrameDue = 0;
  int m_nFrameInterval = 0;
  int m_nViewHeight = 0;
  D3DFORMAT m_MaskFormat = D3DFMT_UNKNOWN;
  D3DFORMAT m_AlphaFormat = D3DFMT_UNKNOWN;
  int m_nFrameCounter = 0;
  BYTE m_bScreenShotRequest = 0;
  int m_nColorDepthClass = 0;
  int m_nVertexBufferCount = kMaxVertexBuffers;
  std::array<std::array<std::vector<WORD>, kGridSize>, kGridSize> m_GridIndexLists;
  IDirect3DIndexBuffer8* m_pIndexBuffer = nullptr;
  IDirect3DVertexBuffer8* m_pVertexBuffers[kMaxVertexBuffers] = {};
  int m_nVertexBufferIndex = 0;
  int m_nVerticesPerBuffer = 0;
  IDirect3DTexture8* m_pCursorTexture = nullptr;
  BYTE m_bOwnCursor = 0;
  PointerSource m_pfnPointerSource = nullptr;
  BYTE m_bSysCursorShown = 1;
  int m_nDesktopBits = 0;
  int m_nDesktopWidth = -1;
  int m_nDesktopHeight = 0;
  int m_nDesktopRate = 0;
  int m_nTexMemTotal = 0;
  int m_nTexMemFree = 0;
  int m_nAnimDivisor = 1;
  int m_nDrawMode = -1;
  BYTE m_bHalfRate = 0;
  BYTE m_bOddFrame = 0;
  int m_nDrawEnabled = 1;
  int m_nFrameDrawCount = 0;
  BYTE m_bAuxFlag = 0;
  BYTE m_bAuxByte = 0;
  BYTE m_bVSync = 0;

 private:
  bool CreateDevice();
  void DrawVertices(D3DPRIMITIVETYPE type, const TLVertex* vertices, int vertexCount, int primitiveCount);
};
