/*
 * Shows the garden manager's four weather records in a window with an OK and a close button.
 * OnCreate sends the weather request and sets up the periods, and OnDraw reads the records afresh
 * at each draw, so an answer needs no call into the window. Both buttons end in
 * OnClickCloseButton, the one step in which the two window classes differ.
 */
#include "garden/GardenWeatherReport.h"

#include "core/TextHelpers.h"
#include "core/Trace.h"
#include "garden/GardenMgr.h"
#include "garden/GardenRequest.h"
#include "ui/ButtonS.h"
#include "ui/MainWin.h"
#include "ui/ToolkitServices.h"

IMPLEMENT_TAGCLASS(CGardenWeatherReport, CCtrlWindowSAuto)
IMPLEMENT_TAGCLASS(CGardenWeatherReportQ, CCtrlWindowSAuto)
IMPLEMENT_WINDOWS_STATE(CGardenWeatherReport, CGardenWeatherReport::kSkin)

namespace {

constexpr int kWeatherRequest = 29;
constexpr int kCloseForecastType = 23;
constexpr int kToggleForecast = 2;
constexpr int kRecordStep = 76;

}  // namespace

void CGardenWeatherReport::OnCreate() {
  TRACE_SCOPE("CGardenWeatherReport::OnCreate");
  CCtrlWindowSAuto::OnCreate();
  if (m_pParent != nullptr) Move((m_pParent->m_nWidth - m_nWidth) / 2, (m_pParent->m_nHeight - m_nHeight) / 2);
  GardenRequest(kWeatherRequest);
  SetCloseButton(m_nWidth - 38, 4, kCloseButtonType);
  m_pOkButton = new CCtrlButtonS();
  AddControl(m_pOkButton, -1);
  m_pOkButton->Create(this, 184, 346, kOkButtonType, 1);
  g_GardenMgr.InitWeatherTimes();
}

void CGardenWeatherReport::OnDraw() {
  TRACE_SCOPE("CGardenWeatherReport::OnDraw");
  static constexpr char kTitle[] = "天气预报";
  DrawString((m_nWidth - STRLEN(kTitle, 1)) / 2, 16, kTitle, 0xFFFFFFFF, 0, 0, 0, 1);
  // Draw takes screen positions, so the window's screen origin is added here, unlike for the title
  // above. The four records lie 39, 115, 191 and 267 below the window's top.
  for (int i = 0; i < 4; ++i) g_GardenMgr.m_weather[i].Draw(m_nScreenX + 21, m_nScreenY + 39 + kRecordStep * i);
}

bool CGardenWeatherReport::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CGardenWeatherReport::Msg");
  if (code == kNtClicked && m_pOkButton != nullptr && ParamCtrl(second) == m_pOkButton) {
    // The call is virtual, so in the stand-alone window the OK button reaches that class's own
    // close.
    OnClickCloseButton();
    return true;
  }
  return CCtrlWindowSAuto::Msg(code, first, second);
}

void CGardenWeatherReport::OnClickCloseButton() {
  TRACE_SCOPE("CGardenWeatherReport::OnClickCloseButton");
  PushFrameMsg(CGardenMgr::kGardenWnd, kCloseForecastType, 0, nullptr);
}

// The stand-alone forecast is the root's own window: its close button, its OK button and
// Escape toggle it there, not in the garden window, which need not be open.
void CGardenWeatherReportQ::OnClickCloseButton() {
  TRACE_SCOPE("CGardenWeatherReportQ::OnClickCloseButton");
  if (g_pControl != nullptr) g_pControl->Msg(kAutoId, kToggleForecast, 0);
}
