/*
 * Brings up a Direct3D 8 device for one window and keeps it usable from frame to frame.
 * CreateWindowDX records the window's figures, switches the display mode, creates the device and
 * lets InitDXStates build the buffers, states and cursor texture; CheckDevice releases those and
 * runs InitDXStates again when a lost device can be reset. IsFrameReady and CheckDevice pass their
 * verdict on through m_bSkipDraw, which BeginFrame, EndFrame and the line drawing obey. A frame
 * therefore asks those two first, then runs BeginFrame, the drawing and EndFrame. Lines and curves
 * are built on the stack and reach the device through DrawVertices.
 */
#include "render/GraphicD3D.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "core/FatalError.h"
#include "core/Trace.h"
#include "platform/Time.h"
#include "platform/Win32.h"
#include "render/Stream.h"

IDirect3D8* g_pD3D = nullptr;
HCURSOR g_hBlankCursor = nullptr;

namespace {

// Any depth from 0 to 1 would do, as the device is created without a depth buffer; an rhw of 1
// means no perspective.
constexpr float kZ = 0.5f;
constexpr float kRhw = 1.0f;
constexpr DWORD kCursorEntry = (4u << 16) | 1u;  // package 4 ("cursor"), entry 1

// Clears the pointer after the release, so a second call does nothing. The destructor relies on
// this when DestoryWindowDX has already run.
template <class T>
void ReleaseCom(T*& object) {
  if (object) object->Release();
  object = nullptr;
}

}  // namespace

CGraphicD3D::CGraphicD3D() { TRACE_SCOPE("CGraphicD3D::CGraphicD3D"); }

// Releases in reverse order of creation: textures and buffers, then the device that made them,
// then the Direct3D object. The display mode comes last.
CGraphicD3D::~CGraphicD3D() {
  TRACE_SCOPE("CGraphicD3D::~CGraphicD3D");
  // Swapping with an empty vector gives the memory back at once, where clear() would keep the
  // capacity.
  for (auto& row : m_GridIndexLists)
    for (auto& list : row) std::vector<WORD>().swap(list);
  ReleaseCom(m_pCursorTexture);
  ReleaseVertexBuffers();
  ReleaseCom(m_pDevice);
  // Must come before the release, which sets m_pD3D to null and would spoil the comparison. The
  // global is left alone when it already points to another object.
  if (g_pD3D == m_pD3D) g_pD3D = nullptr;
  ReleaseCom(m_pD3D);
  // Put the desktop back as it was found; nothing to restore when it was never read.
  if (m_nDesktopWidth == -1) return;
  // A refused mode change is tried up to five times with 200 ms after each failure, so this can
  // hold up shutdown for about a second.
  for (int attempt = 0; attempt < 5; ++attempt) {
    if (SetDesktopRes(m_nDesktopBits, m_nDesktopWidth, m_nDesktopHeight, m_nDesktopRate)) break;
    Sleep(200);
  }
}

void CGraphicD3D::ReleaseVertexBuffers() {
  for (auto& buffer : m_pVertexBuffers) ReleaseCom(buffer);
  ReleaseCom(m_pIndexBuffer);
}

// Returns 0 when AllowDevice refuses and otherwise hands on what InitDXStates returned. The fields
// are filled first because SetFullScreen and CreateDevice read them instead of taking arguments.
int CGraphicD3D::CreateWindowDX(HWND window, int left, int top, int width, int height, int depthClass,
                                bool fullScreen, int gridLevel) {
  TRACE_SCOPE("CGraphicD3D::CreateWindowDX");
  m_hWnd = window;
  m_nScreenLeft = left;
  m_nScreenTop = top;
  m_nScreenWidth = width;
  m_nScreenHeight = height;
  m_nViewHeight = height;
  m_nColorDepthClass = depthClass;
  m_bFullScreen = fullScreen;
  m_nGridLevel = gridLevel;
  m_bAuxByte = 0;

  // A width of -1 means the desktop was not read yet. The reading must precede SetFullScreen,
  // which changes the mode, and a second call keeps the first reading, so the destructor restores
  // the mode from before the renderer started.
  if (m_nDesktopWidth == -1 &&
      !GetDesktopMode(&m_nDesktopBits, &m_nDesktopWidth, &m_nDesktopHeight, &m_nDesktopRate)) {
    FatalError("无法获得当前屏幕信息！", 0);
  }
  // A failed switch does not stop the start; the device is then created on whatever mode is in
  // force.
  try {
    SetFullScreen(fullScreen);
  } catch (...) {
  }

  m_pD3D = Direct3DCreate8(D3D_SDK_VERSION);
  g_pD3D = m_pD3D;
  if (!AllowDevice()) return 0;
  // The member holds 1 from here on, so SetViewHeight rounds to 16; the choice of index lists
  // further down goes by the argument.
  m_nGridLevel = 1;
  if (!m_pD3D) FatalError("无法使用3D模式，请安装正确的显卡驱动程序以及至少DX8.1及其以上的版本！", 0);

  D3DDISPLAYMODE mode;
  // Read after SetFullScreen, so it describes the mode now in force; the back buffer takes over
  // its pixel format.
  if (FAILED(m_pD3D->GetAdapterDisplayMode(D3DADAPTER_DEFAULT, &mode))) DisplayHardwareError();

  D3DPRESENT_PARAMETERS params{};
  params.BackBufferWidth = static_cast<UINT>(width);
  params.BackBufferHeight = static_cast<UINT>(height);
  params.BackBufferFormat = mode.Format;
  params.BackBufferCount = 1;
  params.MultiSampleType = D3DMULTISAMPLE_NONE;
  // Below 65 Hz the copy waits for the vertical retrace, from 65 Hz up it does not: 60 gives
  // COPY_VSYNC, 75 gives COPY. A reported rate of 0, the adapter default, also waits.
  params.SwapEffect = mode.RefreshRate < 65 ? D3DSWAPEFFECT_COPY_VSYNC : D3DSWAPEFFECT_COPY;
  params.hDeviceWindow = window;
  // Stays TRUE for full screen too. SetFullScreen gets that effect with a desktop mode change and
  // a borderless window, not with an exclusive device.
  params.Windowed = TRUE;
  params.EnableAutoDepthStencil = FALSE;
  // GetBackBufferCrcData locks the back buffer, which fails without this flag.
  params.Flags = D3DPRESENTFLAG_LOCKABLE_BACKBUFFER;
  m_PresentParams = params;
  m_MaskFormat = D3DFMT_A1R5G5B5;
  m_AlphaFormat = D3DFMT_A4R4G4B4;

  if (!CreateDevice()) {
    FatalError(
        "无法使用3D模式，请安装正确的显卡驱动程序或者开启D3D加速。\n请尝试运行“游戏设置”程序(即程序安装目录下的VorelConfig."
        "exe文件)，\n使用最佳兼容模式进入游戏。如果还是不能解决问题，请到官方网站\n上提交测试bug\n",
        0);
  }

  const int states = InitDXStates();
  if (states != 1) return states;

  // BuildGridIndexLists appends, so lists left from an earlier call must be emptied first or they
  // would hold their triangles twice.
  for (auto& row : m_GridIndexLists)
    for (auto& list : row) std::vector<WORD>().swap(list);
  // Level 0 builds 33 by 33 lists, level 2 none, and other levels 17 by 17. GetGridIndexList
  // returns null for the lists left out.
  if (gridLevel != 2) BuildGridIndexLists(gridLevel == 0 ? kGridSize : 17);
  ResetFrameClock();
  return 1;
}

// Tries hardware vertex processing, then software, then the reference rasteriser, and stops at the
// first that works. The order runs from fastest to slowest.
bool CGraphicD3D::CreateDevice() {
  TRACE_SCOPE("CGraphicD3D::CreateDevice");
  struct Attempt {
    D3DDEVTYPE type;
    DWORD flags;
  };
  static constexpr Attempt kAttempts[] = {{D3DDEVTYPE_HAL, D3DCREATE_HARDWARE_VERTEXPROCESSING},
                                          {D3DDEVTYPE_HAL, D3DCREATE_SOFTWARE_VERTEXPROCESSING},
                                          {D3DDEVTYPE_REF, D3DCREATE_SOFTWARE_VERTEXPROCESSING}};
  const D3DPRESENT_PARAMETERS kept = m_PresentParams;
  for (const Attempt& attempt : kAttempts) {
    // Direct3D may write to the structure it is given, so each attempt starts from a fresh copy.
    // Only the version that succeeded is stored, and CheckDevice later resets the device with it.
    D3DPRESENT_PARAMETERS params = kept;
    try {
      if (SUCCEEDED(m_pD3D->CreateDevice(D3DADAPTER_DEFAULT, attempt.type, m_hWnd, attempt.flags, &params,
                                         &m_pDevice))) {
        m_PresentParams = params;
        return true;
      }
    } catch (const std::exception&) {
    }
    // Keeps the pointer null after a failure, which the null tests in the other methods depend on.
    m_pDevice = nullptr;
  }
  return false;
}

// List (i, j) covers i + 1 cells across and j + 1 down, over vertices stored row by row with i + 2
// in a row. For i = 1, j = 0 a row has 3 vertices: the first cell has g = 0 and f = 3 and gives 3,
// 0, 4, 1, 0, 4; the second gives 4, 1, 5, 2, 1, 5.
void CGraphicD3D::BuildGridIndexLists(int n) {
  TRACE_SCOPE("CGraphicD3D::BuildGridIndexLists");
  try {
    for (int i = 0; i < n; ++i) {
      for (int j = 0; j < n; ++j) {
        std::vector<WORD>& list = m_GridIndexLists[i][j];
        // Six indices per cell, so the pushes below do not reallocate. With n = 33 the lists hold
        // 1,888,326 indices together, close to 4 MB; with n = 17 they hold 140,454.
        list.reserve(static_cast<std::size_t>(i + 1) * (j + 1) * 6);
        for (int k = 0; k <= j; ++k) {
          for (int l = 0; l <= i; ++l) {
            const WORD g = static_cast<WORD>(k * (i + 2) + l);
            const WORD f = static_cast<WORD>((k + 1) * (i + 2) + l);
            // Two triangles share the diagonal from g to f + 1. They wind in opposite directions,
            // so a triangle list drawn from these indices needs the D3DCULL_NONE that InitDXStates
            // sets; with culling on, half of each cell would vanish.
            for (WORD index : {f, g, WORD(f + 1), WORD(g + 1), g, WORD(f + 1)}) list.push_back(index);
          }
        }
      }
    }
  } catch (const std::bad_alloc&) {
    FatalError(nullptr, kFatalOutOfMemory);
  }
}

// The pointer refers to the member itself and its contents last until the next CreateWindowDX
// empties the lists. After a 17 by 17 build, (20, 3) is within bounds but empty and gives null.
const std::vector<WORD>* CGraphicD3D::GetGridIndexList(int i, int j) const {
  if (i < 0 || j < 0 || i >= kGridSize || j >= kGridSize || m_GridIndexLists[i][j].empty()) return nullptr;
  return &m_GridIndexLists[i][j];
}

// Serves both a new device and one that was just reset, since a reset drops the device states and
// needs the default-pool resources gone. It overwrites the buffer pointers, so earlier buffers
// must have been released by then. Failures go to DisplayHardwareError rather than into the return
// value.
int CGraphicD3D::InitDXStates() {
  TRACE_SCOPE("CGraphicD3D::InitDXStates");
  // Vertex ring: one grid-sized buffer and seven smaller ones, and the grid's index buffer.
  static constexpr UINT kFirstBufferVertices = 1089, kOtherBufferVertices = 297, kIndices = 6534;
  m_nVertexBufferIndex = 0;
  m_nVerticesPerBuffer = kOtherBufferVertices;
  m_nVertexBufferCount = kMaxVertexBuffers;
  for (int i = 0; i < kMaxVertexBuffers; ++i) {
    // At 28 bytes a vertex, the first buffer takes 30,492 bytes and the others 8,316.
    const UINT vertices = i == 0 ? kFirstBufferVertices : kOtherBufferVertices;
    if (FAILED(m_pDevice->CreateVertexBuffer(vertices * sizeof(TLVertex), D3DUSAGE_WRITEONLY, D3DFVF_TLVERTEX,
                                             D3DPOOL_DEFAULT, &m_pVertexBuffers[i])))
      DisplayHardwareError();
  }
  // 6534 is 33 * 33 * 6, exactly the length of the largest list that BuildGridIndexLists makes.
  if (FAILED(m_pDevice->CreateIndexBuffer(kIndices * sizeof(WORD), D3DUSAGE_WRITEONLY, D3DFMT_INDEX16, D3DPOOL_DEFAULT,
                                          &m_pIndexBuffer)))
    DisplayHardwareError();
  // In Direct3D 8 this call also accepts a vertex format code, which selects the fixed pipeline.
  // The format has XYZRHW positions, so vertices arrive in screen pixels and the matrices set next
  // do not move them.
  if (FAILED(m_pDevice->SetVertexShader(D3DFVF_TLVERTEX))) DisplayHardwareError();
  D3DMATRIX identity{};
  for (int i = 0; i < 4; ++i) identity.m[i][i] = 1.0f;
  for (D3DTRANSFORMSTATETYPE t : {D3DTS_WORLD, D3DTS_VIEW, D3DTS_PROJECTION})
    if (FAILED(m_pDevice->SetTransform(t, &identity))) DisplayHardwareError();

  SetAlphaBlend(true);
  // The same factors as modes 0 and 1 of SetDrawMode, set here without changing m_nDrawMode.
  m_pDevice->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
  m_pDevice->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
  m_pDevice->SetRenderState(D3DRS_LIGHTING, FALSE);
  m_pDevice->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
  // Passes alpha above 170 while alpha testing is enabled; nothing here enables it.
  m_pDevice->SetRenderState(D3DRS_ALPHAFUNC, D3DCMP_GREATER);
  m_pDevice->SetRenderState(D3DRS_ALPHAREF, 0xAA);

  m_pDevice->SetTextureStageState(0, D3DTSS_TEXCOORDINDEX, 0);
  // At stage 0 the current colour is the vertex's diffuse colour, so a vertex colour tints the
  // texture and its alpha fades it. Opaque white leaves the texture unchanged.
  m_pDevice->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
  m_pDevice->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
  m_pDevice->SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_CURRENT);
  m_pDevice->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
  m_pDevice->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
  m_pDevice->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_CURRENT);
  m_pDevice->SetTextureStageState(1, D3DTSS_TEXCOORDINDEX, 0);
  m_pDevice->SetTextureStageState(1, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
  m_pDevice->SetTextureStageState(1, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
  m_pDevice->SetTextureStageState(1, D3DTSS_ALPHAARG2, D3DTA_CURRENT);
  m_pDevice->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_SELECTARG2);
  m_pDevice->SetTextureStageState(1, D3DTSS_COLORARG1, D3DTA_TEXTURE);
  m_pDevice->SetTextureStageState(1, D3DTSS_COLORARG2, D3DTA_CURRENT);
  // Replaces the colour operation set just above and ends blending at stage 0. The other stage 1
  // settings rest until its colour operation is enabled again.
  m_pDevice->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_DISABLE);
  // Clamping keeps linear filtering from mixing in texels of the opposite edge.
  m_pDevice->SetTextureStageState(0, D3DTSS_ADDRESSU, D3DTADDRESS_CLAMP);
  m_pDevice->SetTextureStageState(0, D3DTSS_ADDRESSV, D3DTADDRESS_CLAMP);

  // Dithering is set for a 16-bit 5-6-5 back buffer alone. SetDither merely stores its flag, so a
  // change takes effect the next time this method runs.
  if (m_PresentParams.BackBufferFormat == D3DFMT_R5G6B5 && m_bDither)
    m_pDevice->SetRenderState(D3DRS_DITHERENABLE, TRUE);
  LoadCursorImage(&m_pCursorTexture, kCursorEntry);
  return 1;
}

// Reads the picture into a system-memory texture and copies that to a video-memory one, because a
// default-pool texture of this kind cannot be locked. On any failure the caller's texture stays as
// it was.
void CGraphicD3D::LoadCursorImage(IDirect3DTexture8** texture, DWORD number) {
  TRACE_SCOPE("CGraphicD3D::LoadCursorImage");
  if (!g_pStream || !m_pDevice) return;
  StreamHandle* entry = g_pStream->Open(number);
  if (!entry) return;
  WORD header[3] = {};
  IDirect3DTexture8* video = nullptr;
  IDirect3DTexture8* system = nullptr;
  // The entry starts with three 16-bit words, the second being the width and the third the height;
  // the first is not used. A short read or a zero size stops here, before a texture is created.
  if (g_pStream->Read(header, sizeof(WORD), 3, entry) == 3 && header[1] > 0 && header[2] > 0 &&
      SUCCEEDED(m_pDevice->CreateTexture(header[1], header[2], 1, 0, D3DFMT_A4R4G4B4, D3DPOOL_DEFAULT, &video)) &&
      SUCCEEDED(m_pDevice->CreateTexture(header[1], header[2], 1, 0, D3DFMT_A4R4G4B4, D3DPOOL_SYSTEMMEM, &system))) {
    D3DLOCKED_RECT locked;
    bool complete = false;
    if (SUCCEEDED(system->LockRect(0, &locked, nullptr, 0))) {
      complete = true;
      for (int y = 0; y < header[2] && complete; ++y) {
        // Rows lie without gaps in the entry, while a locked texture row takes Pitch bytes, which
        // may be more than width * 2. Hence one read per row.
        complete = g_pStream->Read(static_cast<BYTE*>(locked.pBits) + static_cast<std::size_t>(y) * locked.Pitch,
                                   sizeof(WORD), header[1], entry) == header[1];
      }
      system->UnlockRect(0);
    }
    if (complete && SUCCEEDED(m_pDevice->UpdateTexture(system, video))) {
      ReleaseCom(*texture);
      *texture = video;
      // The caller's pointer owns the texture now; without this the release below would free it.
      video = nullptr;
    }
  }
  ReleaseCom(video);
  ReleaseCom(system);
  g_pStream->Close(entry);
}

// Drops the default-pool resources this layer owns but keeps the device, the Direct3D object and
// the window, so CheckDevice can call it ahead of a reset.
void CGraphicD3D::DestoryWindowDX() {
  TRACE_SCOPE("CGraphicD3D::DestoryWindowDX");
  ReleaseCom(m_pCursorTexture);
  ReleaseVertexBuffers();
}

// True means the device can be used, including after a reset done here. While it is lost a reset
// is not yet possible, so drawing is skipped and the next call asks again.
bool CGraphicD3D::CheckDevice() {
  TRACE_SCOPE("CGraphicD3D::CheckDevice");
  if (!m_pDevice) {
    m_bSkipDraw = 1;
    return false;
  }
  const HRESULT state = m_pDevice->TestCooperativeLevel();
  if (state == D3D_OK) return true;
  if (state == D3DERR_DEVICELOST) {
    m_bSkipDraw = 1;
    return false;
  }
  if (state != D3DERR_DEVICENOTRESET) return true;
  // Reset fails while a default-pool resource is alive. Any that a derived layer holds must
  // therefore be gone when OnReset returns.
  DestoryWindowDX();
  OnReset();
  D3DPRESENT_PARAMETERS params = m_PresentParams;
  if (SUCCEEDED(m_pDevice->Reset(&params)) && InitDXStates() == 1) {
    InitTexMemoryCache(-1);
    // Rebuilding takes time; restarting the clock keeps IsFrameReady from counting it as lateness
    // and skipping frames.
    ResetFrameClock();
    return true;
  }
  m_bSkipDraw = 1;
  return false;
}

// ---- Frame pacing -----------------------------------------------------------------------

void CGraphicD3D::ResetFrameClock() { m_dwFrameDue = GetTickCount(); }

void CGraphicD3D::SetFrameControl(int fps) {
  TRACE_SCOPE("CGraphicD3D::SetFrameControl");
  m_nFrameRate = fps;
  m_dwFrameDue = 0;
  ResetFrameClock();
  // Up to 1000 the value is a rate: 60 gives 16 ms, 1000 gives 1 ms. Above that it is taken as the
  // interval itself, so 1500 means 1500 ms. Zero or less keeps the old interval, and IsFrameReady
  // then stops pacing.
  if (fps >= 1 && fps <= 1000) {
    m_nFrameInterval = 1000 / fps;
  } else if (fps > 1000) {
    m_nFrameInterval = fps;
  }
}

// True tells the caller to run a frame; m_bSkipDraw tells whether that frame is also drawn.
// Without a frame rate it returns true and leaves the flag as it stands.
bool CGraphicD3D::IsFrameReady() {
  if (m_nFrameRate <= 0) return true;
  const DWORD now = GetTickCount();
  // The signed difference stays right when the tick count wraps: now = 5 and due = 0xFFFFFFF6 give
  // 15.
  const int late = static_cast<int>(now - m_dwFrameDue);
  if (late < 0) {
    // After a frame skipped for lateness, the next may start up to 9 ms early so that something is
    // drawn again: 6 ms early passes, 12 ms early does not.
    if (m_bSkipDraw && !m_bOddFrame && -late < 10) {
      m_bSkipDraw = 0;
      m_bOddFrame = 0;
      return true;
    }
    m_bSkipDraw = 0;
    return false;
  }
  // At half rate, frames with an odd counter are not drawn. EndFrame counts skipped frames too,
  // which keeps the alternation going.
  m_bOddFrame = m_bHalfRate && (m_nFrameCounter & 1);
  if (late > m_nFrameInterval || m_bOddFrame) {
    m_bSkipDraw = 1;
    // A skipped frame leaves BeginFrame early, so its due time has to advance here. With a 20 ms
    // interval and 45 ms of delay, two frames are skipped (45, then 25) and the third, 5 ms late,
    // is drawn. Beyond 2000 ms the backlog is dropped and the clock restarts from now.
    m_dwFrameDue = late > 2000 ? now : m_dwFrameDue + static_cast<DWORD>(m_nFrameInterval);
    return true;
  }
  m_bSkipDraw = 0;
  return true;
}

void CGraphicD3D::BeginFrame(HWND window, D3DCOLOR color) {
  TRACE_SCOPE("CGraphicD3D::BeginFrame");
  if (m_bSkipDraw || !m_pDevice) return;
  // A null window stands for the main frame. Only that one is cleared and moves the due time, and
  // only while pacing is on; a frame for another window leaves both alone.
  if (m_nFrameRate > 0 && !window) {
    try {
      m_pDevice->Clear(0, nullptr, D3DCLEAR_TARGET, color, 0.0f, 0);
    } catch (...) {
    }
    m_dwFrameDue += static_cast<DWORD>(m_nFrameInterval);
  }
  m_nFrameDrawCount = 0;
  try {
    m_pDevice->BeginScene();
  } catch (...) {
  }
  OnBeginScene();
}

void CGraphicD3D::EndFrame(HWND window, const RECT* rect) {
  try {
    // Counted before the skip test, since the half-rate choice in IsFrameReady needs the count to
    // move on undrawn frames.
    if (!window) ++m_nFrameCounter;
    if (m_bSkipDraw || !m_pDevice) return;
    OnEndScene();
    m_pDevice->EndScene();
    RECT clamped{};
    if (rect) {
      // The same rectangle serves as source and destination, so the picture is copied without an
      // offset. Clamping keeps it inside the back buffer.
      clamped = RECT{std::clamp<LONG>(rect->left, 0, m_nScreenWidth), std::clamp<LONG>(rect->top, 0, m_nScreenHeight),
                     std::clamp<LONG>(rect->right, 0, m_nScreenWidth),
                     std::clamp<LONG>(rect->bottom, 0, m_nScreenHeight)};
    }
    // Device loss shows in the next CheckDevice; the result is not needed here.
    m_pDevice->Present(rect ? &clamped : nullptr, rect ? &clamped : nullptr, window, nullptr);
  } catch (...) {
  }
}

void CGraphicD3D::ClearScreen(const RECT* rect, D3DCOLOR color) {
  try {
    if (!m_pDevice) return;
    if (!rect) {
      m_pDevice->Clear(0, nullptr, D3DCLEAR_TARGET, color, 0.0f, 0);
      return;
    }
    const D3DRECT area{rect->left, rect->top, rect->right, rect->bottom};
    m_pDevice->Clear(1, &area, D3DCLEAR_TARGET, color, 0.0f, 0);
  } catch (...) {
  }
}

// ---- States -----------------------------------------------------------------------------

void CGraphicD3D::SetAlphaBlend(bool on) {
  try {
    if (m_pDevice) m_pDevice->SetRenderState(D3DRS_ALPHABLENDENABLE, on ? TRUE : FALSE);
  } catch (...) {
  }
}

void CGraphicD3D::SetDrawMode(int mode) {
  try {
    if (!m_pDevice) return;
    static constexpr D3DBLEND kBlends[][2] = {
        {D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA}, {D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA},
        {D3DBLEND_ONE, D3DBLEND_INVSRCCOLOR},      {D3DBLEND_SRCALPHA, D3DBLEND_ONE},
        {D3DBLEND_ONE, D3DBLEND_ONE},              {D3DBLEND_ZERO, D3DBLEND_SRCCOLOR},
        {D3DBLEND_ONE, D3DBLEND_INVSRCALPHA},
    };
    // 0 and 1 blend by alpha, 2 is a screen blend, 3 adds weighted by alpha, 4 adds plainly, 5
    // multiplies and 6 expects premultiplied colour. With source and target both 0.5, mode 2 gives
    // 0.75 and mode 4 gives 1.0.
    if (mode >= 0 && mode <= 6) {
      m_nDrawMode = mode;
      m_pDevice->SetRenderState(D3DRS_SRCBLEND, kBlends[mode][0]);
      m_pDevice->SetRenderState(D3DRS_DESTBLEND, kBlends[mode][1]);
    } else if (mode == 20 || mode == 21) {
      const DWORD filter = mode == 20 ? D3DTEXF_LINEAR : D3DTEXF_POINT;
      m_pDevice->SetTextureStageState(0, D3DTSS_MAGFILTER, filter);
      m_pDevice->SetTextureStageState(0, D3DTSS_MINFILTER, filter);
    }
  } catch (...) {
  }
}

// Rounds up to a multiple of 8 at level 0 and of 16 at level 1, and keeps the height at other
// levels: 450 becomes 456, 464 or stays 450.
void CGraphicD3D::SetViewHeight(int height) {
  if (m_nGridLevel == 0) {
    m_nViewHeight = (height + 7) / 8 * 8;
  } else if (m_nGridLevel == 1) {
    m_nViewHeight = (height + 15) / 16 * 16;
  } else {
    m_nViewHeight = height;
  }
}

// ---- Cursor -----------------------------------------------------------------------------

void CGraphicD3D::SetOwnCursor(bool on) {
  TRACE_SCOPE("CGraphicD3D::SetOwnCursor");
  if (on == (m_bOwnCursor != 0)) return;
  SetCursor(on ? g_hBlankCursor : LoadCursorA(nullptr, IDC_ARROW));
  // The main window answers WM_SETCURSOR itself; its class keeps the blank cursor either way.
  SetClassLongA(m_hWnd, GCL_HCURSOR, reinterpret_cast<LONG_PTR>(g_hBlankCursor));
  m_bSysCursorShown = !on;
  m_bOwnCursor = on;
}

void CGraphicD3D::DrawCursor() {
  TRACE_SCOPE("CGraphicD3D::DrawCursor");
  POINT mouse{};
  if (!m_bOwnCursor || m_pfnPointerSource == nullptr || !m_pfnPointerSource(&mouse)) return;
  // A negative coordinate puts the pointer left of or above the client area, where nothing can be
  // drawn, so the system's arrow takes over.
  if (mouse.x >= 0 && mouse.y >= 0) {
    ShowSystemCursor(false);
    DrawD3DTexture(mouse.x, mouse.y, m_pCursorTexture, 0, 0, 0, 0, 0, 0, 0xFFFFFFFF);
  } else {
    ShowSystemCursor(true);
  }
}

void CGraphicD3D::ShowSystemCursor(bool shown) {
  // Acts on a change only, so DrawCursor can call it on each frame without setting the cursor
  // again.
  if (!m_bOwnCursor || shown == (m_bSysCursorShown != 0)) return;
  SetCursor(shown ? LoadCursorA(nullptr, IDC_ARROW) : g_hBlankCursor);
  m_bSysCursorShown = shown ? 1 : 0;
}

void CGraphicD3D::DrawD3DTexture(int, int, IDirect3DTexture8*, int, int, int, int, int, int, D3DCOLOR) {}

// ---- Primitives -------------------------------------------------------------------------

void CGraphicD3D::DrawVertices(D3DPRIMITIVETYPE type, const TLVertex* vertices, int vertexCount, int primitiveCount) {
  // Uses the largest buffer and writes from its start on each call. The callers send at most 240
  // vertices, well under its 1089.
  IDirect3DVertexBuffer8* buffer = m_pVertexBuffers[0];
  if (!buffer) return;
  m_pDevice->SetStreamSource(0, buffer, sizeof(TLVertex));
  m_nVertexBufferIndex = 0;
  BYTE* data = nullptr;
  if (FAILED(buffer->Lock(0, static_cast<UINT>(vertexCount * sizeof(TLVertex)), &data, 0))) return;
  std::memcpy(data, vertices, vertexCount * sizeof(TLVertex));
  buffer->Unlock();
  // Without this, the texture of the previous drawing would be multiplied into the vertex colours.
  m_pDevice->SetTexture(0, nullptr);
  m_pDevice->DrawPrimitive(type, 0, static_cast<UINT>(primitiveCount));
}

// The three arrays hold two entries per line, start then end, so line i uses entries 2i and 2i +
// 1. Lines past kMaxLines are dropped. A line from (10, 20) to (10, 60) becomes the triangle (10,
// 20), (10, 60), (12, 60).
void CGraphicD3D::DrawLines(const DWORD* colors, const int* xs, const int* ys, int count) {
  TRACE_SCOPE("CGraphicD3D::DrawLines");
  if (m_bSkipDraw || !m_nDrawEnabled || !m_pDevice || count <= 0) return;
  count = std::min(count, kMaxLines);
  // Each line is a thin triangle that widens to two pixels at its end point.
  TLVertex vertices[kMaxLines * 3];
  for (int i = 0; i < count; ++i) {
    const float x0 = float(xs[2 * i]), y0 = float(ys[2 * i]), x1 = float(xs[2 * i + 1]), y1 = float(ys[2 * i + 1]);
    vertices[3 * i] = TLVertex{x0, y0, kZ, kRhw, colors[2 * i], 0, 0};
    vertices[3 * i + 1] = TLVertex{x1, y1, kZ, kRhw, colors[2 * i + 1], 0, 0};
    vertices[3 * i + 2] = TLVertex{x1 + 2.0f, y1, kZ, kRhw, colors[2 * i + 1], 0, 0};
  }
  DrawVertices(D3DPT_TRIANGLELIST, vertices, count * 3, count);
}

void CGraphicD3D::DrawCurveLine(D3DCOLOR color, const std::vector<D3DVECTOR>& points) {
  TRACE_SCOPE("CGraphicD3D::DrawCurveLine");
  if (m_bSkipDraw || !m_nDrawEnabled || !m_pDevice || points.size() < 2) return;
  // Points after the eighth are ignored. A strip has one segment fewer than points, so eight
  // points give seven.
  const int count = static_cast<int>(std::min<std::size_t>(points.size(), kMaxCurvePoints));
  TLVertex vertices[kMaxCurvePoints];
  for (int i = 0; i < count; ++i) vertices[i] = TLVertex{points[i].x, points[i].y, points[i].z, kRhw, color, 0, 0};
  DrawVertices(D3DPT_LINESTRIP, vertices, count, count - 1);
}
