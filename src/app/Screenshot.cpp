/*
 * Saves the finished frame as a picture with the version text drawn on it. RunFrame calls
 * TakeScreenShot instead of its own present, so this code must end the frame before it saves.
 */
#include "app/Screenshot.h"

#include <cstdio>
#include <cstring>
#include <exception>

#include "app/WinMain.h"
#include "core/Settings.h"
#include "core/Trace.h"
#include "platform/Files.h"
#include "render/FontCache.h"
#include "render/GraphicD3Dn.h"

namespace {
constexpr float kCaptionZoom = 1.2f;
constexpr DWORD kCaptionColour = 0xB000FFFF;
constexpr int kCaptionY = 8;
}  // namespace

// With day 4 and the time 09:05:07 the name ends in 004090507.bmp. Two screenshots within the same
// second get the same name.
std::string FormatScreenShotPath(const char* basePath, int dayOfYear, const SYSTEMTIME& time) {
  char path[MAX_PATH];
  std::snprintf(path, sizeof(path), "%sSnapShot/截图%03d%02d%02d%02d.bmp", basePath, dayOfYear, time.wHour,
                time.wMinute, time.wSecond);
  return path;
}

void TakeScreenShot() {
  TRACE_SCOPE("TakeScreenShot");
  if (!g_pGraphic) return;
  try {
    if (g_pFontCache) {
      const int length = static_cast<int>(std::strlen(g_szVersionText));
      // Moves left by 2.4 pixels per byte, multiplying first to keep precision: 30 bytes on a
      // width of 800 start at 400 - 72 = 328.
      const int x = g_pGraphic->GetScreenWidth() / 2 - (12 * length) / 5;
      g_pFontCache->DrawTextZoom(x, kCaptionY, g_szVersionText, kCaptionColour, kCaptionZoom, 0, 0, 0, 1);
    }
    g_pGraphic->EndFrame(nullptr, nullptr);
    char folder[MAX_PATH];
    std::snprintf(folder, sizeof(folder), "%sSnapShot", kBasePath);
    // The result is ignored because the folder normally exists already after the first screenshot.
    CreateDirectoryA(folder, nullptr);
    SYSTEMTIME now{};
    GetLocalTime(&now);
    g_pGraphic->SaveScreenShot(FormatScreenShotPath(kBasePath, GetLocalDayOfYear(), now).c_str(), 0);
  } catch (const std::exception&) {
    // A screenshot that fails is abandoned; the frame goes on.
  }
  // Cleared in both cases, so that a failing screenshot is not retried in every frame.
  g_pGraphic->SetScreenShotRequest(false);
}
