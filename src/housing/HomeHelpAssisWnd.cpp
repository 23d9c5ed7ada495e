/*
 * Draws a shared text that scrolls with the time since the window was opened, together with a
 * portrait. The text is static, so it can be set before a window exists, and one set while the
 * window is open shows at the next draw.
 */
#include "housing/HomeHelpAssisWnd.h"
#include "housing/HouseText.h"

#include "core/Trace.h"
#include "platform/Time.h"
#include "ui/ButtonS.h"
#include "ui/ToolkitRender.h"

IMPLEMENT_TAGCLASS(CHomeHelpAssisWnd, CCtrlWindowSAuto)
// Placed at (69, 17): a saved coordinate is the place plus one.
WindowClassState CHomeHelpAssisWnd::s_classState{70, 18, 221, true, 0, 0};

std::string CHomeHelpAssisWnd::s_text;

namespace {

constexpr int kCloseX = 284;
constexpr int kCloseY = 20;

}  // namespace

void CHomeHelpAssisWnd::SetAssistantText(const char* data, std::size_t length) {
  TRACE_SCOPE("CHomeHelpAssisWnd::SetAssistantText");
  // With null data the length is ignored and the text becomes empty.
  s_text.assign(data != nullptr ? data : "", data != nullptr ? length : 0);
}

CHomeHelpAssisWnd::~CHomeHelpAssisWnd() { s_text.clear(); }

void CHomeHelpAssisWnd::OnCreate() {
  TRACE_SCOPE("CHomeHelpAssisWnd::OnCreate");
  CCtrlWindowSAuto::OnCreate();
  SetCloseButton(kCloseX, kCloseY, tk::kHomeCloseButtonType);
  m_dwOpened = GetTickCount();
}

void CHomeHelpAssisWnd::OnDraw() {
  TRACE_SCOPE("CHomeHelpAssisWnd::OnDraw");
  DrawTextureByNum(151, -95, kPortrait, tk::kInterfacePackage, FadeMasked(0xFFFFFFFF));
  // One step for each 128 ms: 1280 ms after opening gives 10. The unsigned subtraction stays right
  // when the tick count wraps to 0.
  const int scroll = static_cast<int>((GetTickCount() - m_dwOpened) / 128);
  DrawHouseText(m_nScreenX + 5, m_nScreenY + 20, s_text.c_str(), FadeMasked(0xFF000000), 275, 70, scroll);
}

void CHomeHelpAssisWnd::DoBeforeClose() {
  TRACE_SCOPE("CHomeHelpAssisWnd::DoBeforeClose");
  if (m_pTabHolder != nullptr) m_pTabHolder->RemoveTabTarget(this);
  m_pTabHolder = nullptr;
}
