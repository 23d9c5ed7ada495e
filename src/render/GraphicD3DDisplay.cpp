// Display modes, the adapter report, screenshots and the back-buffer checksum of the base
// renderer layer.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/Audio.h"
#include "core/Crc32.h"
#include "core/Trace.h"
#include "platform/Time.h"
#include "platform/Win32.h"
#include "platform/Win32DisplayModes.h"
#include "platform/d3d/D3DX8.h"
#include "render/GraphicD3D.h"

namespace {

constexpr DWORD kFullScreenStyle = WS_POPUP | WS_VISIBLE;  // 0x90000000
constexpr DWORD kWindowedStyle = 0x10CA0000;               // visible, caption, system menu, minimise box
constexpr int kSharedTextSize = 16 * 1024;

// The next lower standard refresh rate, or 0 when none is left to try.
int LowerRate(int rate) {
  // Steps run downwards and must be strictly lower than the rate: 75 gives 70, 72 also gives 70,
  // and 50 gives 0. That strictness is what ends the loop in SetDesktopRes.
  for (int step : {120, 100, 85, 75, 70, 60, 50})
    if (rate > step) return step;
  return 0;
}

// Appends printf-style text without running past `capacity` (the zero included).
void AppendDisplayText(char* text, int capacity, const char* add) {
  const std::size_t used = std::strlen(text);
  // `text` must already be terminated. With capacity 8 and 5 characters used, two more fit before
  // the zero and the rest is cut off.
  if (capacity <= 0 || used + 1 >= static_cast<std::size_t>(capacity)) return;
  std::snprintf(text + used, static_cast<std::size_t>(capacity) - used, "%s", add);
}

}  // namespace

// On failure the outputs are left untouched, so m_nDesktopWidth keeps its -1 and the destructor
// knows there is no mode to restore.
bool CGraphicD3D::GetDesktopMode(int* bits, int* width, int* height, int* rate) {
  TRACE_SCOPE("CGraphicD3D::GetDesktopMode");
  HDC screen = GetDC(nullptr);
  if (!screen) return false;
  *bits = GetDeviceCaps(screen, BITSPIXEL);
  *width = GetDeviceCaps(screen, HORZRES);
  *height = GetDeviceCaps(screen, VERTRES);
  *rate = GetDeviceCaps(screen, VREFRESH);
  ReleaseDC(nullptr, screen);
  return true;
}

// Looks for a mode with exactly these bits and sizes, and lowers the refresh rate until one is
// listed. From 85 Hz it goes on to 75, 70, 60 and 50, then gives up. A rate of 0 or less fails at
// once.
bool CGraphicD3D::SetDesktopRes(int bits, int width, int height, int rate) {
  TRACE_SCOPE("CGraphicD3D::SetDesktopRes");
  std::vector<char> adapter(kSharedTextSize, '\0');
  GetAdapterInfo(adapter.data(), kSharedTextSize);
  // With "830" in the adapter report, a 32-bit request counts as done and the mode is left alone.
  // The report in this layer names the adapter only while m_pD3D is set, which is not yet so when
  // a first CreateWindowDX calls SetFullScreen.
  if (bits == 32 && std::strstr(adapter.data(), "830")) return true;
  while (rate > 0) {
    DEVMODEA mode{};
    for (DWORD i = 0; EnumDisplaySettingsA(nullptr, i, &mode); ++i) {
      if (static_cast<int>(mode.dmBitsPerPel) == bits && static_cast<int>(mode.dmPelsWidth) == width &&
          static_cast<int>(mode.dmPelsHeight) == height && static_cast<int>(mode.dmDisplayFrequency) == rate) {
        DEVMODEA wanted{sizeof(DEVMODEA), DM_BITSPERPEL | DM_PELSWIDTH | DM_PELSHEIGHT | DM_DISPLAYFREQUENCY,
                        static_cast<DWORD>(bits), static_cast<DWORD>(width), static_cast<DWORD>(height),
                        static_cast<DWORD>(rate)};
        // The first listed match decides: if Windows refuses it, lower rates are not tried. Flags
        // of 0 change the mode for now without storing it in the registry.
        return ChangeDisplaySettingsA(&wanted, 0) == DISP_CHANGE_SUCCESSFUL;
      }
    }
    rate = LowerRate(rate);
  }
  return false;
}

// Needs the window, screen and desktop fields filled in beforehand. Windowed mode goes back to the
// desktop's own size, full screen takes the game's. The result is true even when the mode could
// not be changed.
bool CGraphicD3D::SetFullScreen(bool full) {
  TRACE_SCOPE("CGraphicD3D::SetFullScreen");
  const int targetWidth = full ? m_nScreenWidth : m_nDesktopWidth;
  const int targetHeight = full ? m_nScreenHeight : m_nDesktopHeight;
  // Centres the window on the desktop: 800 by 600 on 1280 by 1024 gives offsets 240 and 212. A
  // window as large as the desktop or larger starts at 0.
  const int offsetX = m_nScreenWidth < m_nDesktopWidth ? (m_nDesktopWidth - m_nScreenWidth) / 2 : 0;
  const int offsetY = m_nScreenHeight < m_nDesktopHeight ? (m_nDesktopHeight - m_nScreenHeight) / 2 : 0;
  // Depth classes 1, 2 and 3 stand for 16, 24 and 32 bits. Any other desktop depth is treated as
  // 16.
  int bits = 16, depthClass = 1;
  if (m_nDesktopBits == 24) {
    bits = 24, depthClass = 2;
  } else if (m_nDesktopBits == 32) {
    bits = 32, depthClass = 3;
  }
  for (int attempt = 0; attempt < 2; ++attempt) {
    if (SetDesktopRes(bits, targetWidth, targetHeight, m_nDesktopRate)) {
      // Sound was paused only if the first attempt failed, so only a later success has to resume
      // it.
      if (attempt > 0) ResumeAllSound();
      break;
    }
    PauseAllSound();
    Sleep(500);
    // The second attempt falls back to 16 bits, and the class follows so that it matches the depth
    // asked for.
    if (depthClass > 1) bits = 16, depthClass = 1;
  }
  m_nColorDepthClass = depthClass;

  if (full) {
    SetWindowLongA(m_hWnd, GWL_STYLE, static_cast<LONG>(kFullScreenStyle));
    MoveWindow(m_hWnd, 0, 0, m_nScreenWidth, m_nScreenHeight, TRUE);
  } else {
    RECT frame{offsetX, offsetY, offsetX + m_nScreenWidth, offsetY + m_nScreenHeight};
    // Grows the rectangle by the borders and caption, so that the client area, not the whole
    // window, has the screen size.
    AdjustWindowRect(&frame, kWindowedStyle, FALSE);
    SetWindowLongA(m_hWnd, GWL_STYLE, static_cast<LONG>(kWindowedStyle));
    MoveWindow(m_hWnd, frame.left, frame.top, frame.right - frame.left, frame.bottom - frame.top, TRUE);
  }
  m_bFullScreen = full;
  return true;
}

// The text ends in a zero whatever happens, provided there is room for one byte; a longer report
// is cut.
void CGraphicD3D::GetAdapterInfo(char* text, int capacity) {
  TRACE_SCOPE("CGraphicD3D::GetAdapterInfo");
  if (!text || capacity <= 0) return;
  text[0] = '\0';
  if (!m_pD3D) {
    AppendDisplayText(text, capacity, "D3D设备未创建！");
    return;
  }
  D3DADAPTER_IDENTIFIER8 id{};
  // Leaving out the WHQL level spares a slow driver signature check. The structure starts zeroed,
  // so a failed call yields an empty description.
  m_pD3D->GetAdapterIdentifier(D3DADAPTER_DEFAULT, D3DENUM_NO_WHQL_LEVEL, &id);
  char line[MAX_DEVICE_IDENTIFIER_STRING + 64];
  std::snprintf(line, sizeof(line), "%sVMem(F/T):%dKB/%dKB\r\n", id.Description, m_nTexMemFree / 1024,
                m_nTexMemTotal / 1024);
  AppendDisplayText(text, capacity, line);
  struct Check {
    DWORD usage;
    D3DFORMAT format;
    const char* complaint;
  };
  static constexpr Check kChecks[] = {
      {D3DUSAGE_RENDERTARGET, D3DFMT_A8R8G8B8, "D3DFMT_A8R8G8B8:D3DFMT_R5G6B5 RenderTarget not support!\r\n"},
      {0, D3DFMT_DXT1, "D3DFMT_DXT1:D3DFMT_R5G6B5 not support!\r\n"},
      {0, D3DFMT_DXT3, "D3DFMT_DXT3:D3DFMT_R5G6B5 not support!\r\n"},
      {0, D3DFMT_DXT5, "D3DFMT_DXT5:D3DFMT_R5G6B5 not support!\r\n"},
  };
  // Each format is tested against a 5-6-5 display whatever the current mode is, and only
  // unsupported ones add a line.
  for (const Check& check : kChecks) {
    if (FAILED(m_pD3D->CheckDeviceFormat(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, D3DFMT_R5G6B5, check.usage,
                                         D3DRTYPE_TEXTURE, check.format)))
      AppendDisplayText(text, capacity, check.complaint);
  }
}

bool CGraphicD3D::SaveScreenShot(const char* path, int) {
  TRACE_SCOPE("CGraphicD3D::SaveScreenShot");
  IDirect3DSurface8* back = nullptr;
  if (!m_pDevice || FAILED(m_pDevice->GetBackBuffer(0, D3DBACKBUFFER_TYPE_MONO, &back))) return false;
  const bool saved = SUCCEEDED(D3DXSaveSurfaceToFileA(path, D3DXIFF_BMP, back, nullptr, nullptr));
  // GetBackBuffer adds a reference. If it were kept, a later device Reset would fail.
  back->Release();
  return saved;
}

bool CGraphicD3D::SaveScreenRegion(const char* path) {
  TRACE_SCOPE("CGraphicD3D::SaveScreenRegion");
  IDirect3DSurface8* back = nullptr;
  if (!m_pDevice || FAILED(m_pDevice->GetBackBuffer(0, D3DBACKBUFFER_TYPE_MONO, &back))) return false;
  // A fixed strip 128 pixels wide and 450 high, so the back buffer has to be at least 436 by 450.
  const RECT region{308, 0, 436, 450};
  const bool saved = SUCCEEDED(D3DXSaveSurfaceToFileA(path, D3DXIFF_DDS, back, nullptr, &region));
  back->Release();
  return saved;
}

// Belongs between BeginFrame and EndFrame, because it closes the open scene and starts it again.
// Returns 0 without a device or when the back buffer cannot be read.
DWORD CGraphicD3D::GetBackBufferCrcData() {
  TRACE_SCOPE("CGraphicD3D::GetBackBufferCrcData");
  if (!m_pDevice) return 0;
  OnEndScene();
  m_pDevice->EndScene();
  DWORD crc = 0;
  IDirect3DSurface8* back = nullptr;
  if (SUCCEEDED(m_pDevice->GetBackBuffer(0, D3DBACKBUFFER_TYPE_MONO, &back))) {
    const int width = m_nScreenWidth, half = m_nScreenHeight / 2;
    // Covers the lower half of the picture. With an odd height such as 601, half is 300 and the
    // rectangle has 301 rows, of which the first 300 are read.
    const RECT lower{0, half, width, m_nScreenHeight};
    D3DLOCKED_RECT locked;
    D3DSURFACE_DESC desc{};
    back->GetDesc(&desc);
    const bool trueColour = m_nColorDepthClass == 3;
    // Depth class 3 reads four bytes per pixel, so the buffer must really have a 32-bit format;
    // otherwise the copy would run past the row.
    const bool wideEnough = desc.Format == D3DFMT_X8R8G8B8 || desc.Format == D3DFMT_A8R8G8B8 || !trueColour;
    if (half > 0 && wideEnough && SUCCEEDED(back->LockRect(&locked, &lower, D3DLOCK_READONLY))) {
      // Three bytes per pixel at class 3, else two: 800 by 600 at class 3 gives 720,000 bytes to
      // sum.
      const std::size_t rowBytes = static_cast<std::size_t>(width) * (trueColour ? 3 : 2);
      std::vector<BYTE> rows(rowBytes * half);
      for (int y = 0; y < half; ++y) {
        // Rows are Pitch bytes apart, which can exceed the pixel data. Packing them keeps the
        // padding, whose content is undefined, out of the checksum.
        const BYTE* from = static_cast<const BYTE*>(locked.pBits) + static_cast<std::size_t>(y) * locked.Pitch;
        BYTE* to = rows.data() + rowBytes * y;
        if (!trueColour) {
          std::memcpy(to, from, rowBytes);
          continue;
        }
        // The fourth byte is unused or alpha and may differ between equal pictures, so it is left
        // out.
        for (int x = 0; x < width; ++x) std::memcpy(to + x * 3, from + x * 4, 3);  // blue, green, red
      }
      back->UnlockRect();
      crc = GetCrc32().Compute(rows.data(), rows.size());
    }
    back->Release();
  }
  // Drawing goes on in the same frame, also after a failure.
  OnBeginScene();
  m_pDevice->BeginScene();
  return crc;
}
