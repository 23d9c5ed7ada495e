/*
 * Shared helpers that read the pointer, format numbers, look up text colours and switch buttons
 * for the item windows.
 */
#include "items/ItemWndHelpers.h"

#include <cstdio>

#include "core/TextColor.h"
#include "ui/ButtonS.h"
#include "ui/MainWin.h"
#include "ui/ToolkitServices.h"

namespace itemwnd {

POINT Pointer(const CControl& window) {
  if (window.m_pRootWnd == nullptr) return {-1, -1};
  return {window.m_pRootWnd->m_nPointerX - window.m_nScreenX, window.m_pRootWnd->m_nPointerY - window.m_nScreenY};
}

// The format must take exactly one int. Text beyond 47 characters is cut, as snprintf keeps room
// for the closing zero.
std::string Number(const char* format, int value) {
  char text[48];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

DWORD TextColour(int kind) { return GetPaletteColor(CTextColor::GetColorIndex(kind)); }

// The outline flag is the lowest bit of the kind's colour word.
BYTE TextRim(int kind) { return static_cast<BYTE>(CTextColor::GetTextColor(kind).dwColor & 1); }

void ShowButton(CCtrlButtonS* button, bool on) {
  if (button == nullptr) return;
  button->SetShow(on);
  button->SetEnable(on);
}

}  // namespace itemwnd
