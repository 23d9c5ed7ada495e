/*
 * Turns window-relative places into screen positions for texts, and sorts a message into a click
 * on OK, a click on Cancel or neither.
 */
#include "social/SocialWndHelpers.h"

#include <cstring>

#include "ui/Control.h"
#include "ui/MainWin.h"
#include "ui/ToolkitRender.h"

namespace {

constexpr int kWndTextFont = 1;
constexpr int kHalfWidth = 6;

}  // namespace

void DrawWndText(const CControl& window, int x, int y, const char* text, DWORD colour) {
  if (text == nullptr) return;
  tk::DrawText(window.m_nScreenX + x, window.m_nScreenY + y, text, colour, kWndTextFont, 0, 0, 0);
}

void DrawWndTextCentred(const CControl& window, int centreX, int y, const char* text, DWORD colour) {
  if (text == nullptr) return;
  // Counts bytes: 8 bytes centred on 171 start at 171 - 6 * 8 / 2 = 147.
  DrawWndText(window, centreX - kHalfWidth * static_cast<int>(std::strlen(text)) / 2, y, text, colour);
}

bool HandleOkCancel(int code, LPARAM second, const CControl* ok, const CControl* cancel, int closeCommand,
                    const std::function<void()>& onOk) {
  const CControl* sender = code == kNtClicked ? ParamCtrl(second) : nullptr;
  // Leaving here on null keeps a missing button, passed as null, from matching.
  if (sender == nullptr) return false;
  if (sender == ok) {
    onOk();
    return true;
  }
  if (sender == cancel) {
    RootWndMsg(closeCommand, 0, 0);
    return true;
  }
  return false;
}
