/*
 * Draws a picture button for the garden manager's weather record 0 and names that weather in a
 * tip. Entering and leaving set a flag that OnDraw turns into a picture offset, and releasing the
 * left button sends the root control the message that toggles the forecast.
 */
#include "garden/GardenWeatherButton.h"

#include <cstdio>

#include "core/Trace.h"
#include "garden/GardenMgr.h"
#include "garden/GardenWeatherReport.h"
#include "ui/MainWin.h"
#include "ui/MultiLineTip.h"
#include "ui/ToolkitRender.h"

void CGardenWeatherButton::OnCreate() {
  TRACE_SCOPE("CGardenWeatherButton::OnCreate");
  ReSize(kWidth, kHeight);
}

void CGardenWeatherButton::OnDraw() {
  TRACE_SCOPE("CGardenWeatherButton::OnDraw");
  int number = g_GardenMgr.m_weather[0].GetWeatherButtonTex();
  // The held state is tested first, so a button that is both held and under the pointer takes +2,
  // not +1. With a base picture of 500 the three states draw 500, 501 and 502.
  if (m_bLButtonHeld != 0) number += 2;
  else if (m_bPointInside != 0) number += 1;
  DrawTextureByNum(0, 0, number, tk::kInterfacePackage, 0xFFFFFFFF);
}

// The button takes the pointer over it, so that the root enters it and its tip shows.
bool CGardenWeatherButton::OnMouseMove(int, int) { return true; }

bool CGardenWeatherButton::OnMouseEnter(int x, int y) {
  TRACE_SCOPE("CGardenWeatherButton::OnMouseEnter");
  m_bPointInside = 1;
  char text[64];
  std::snprintf(text, sizeof text, "当前天气：%s", g_GardenMgr.m_weather[0].GetWeatherName());
  g_MultiLineTip.Reset();
  g_MultiLineTip.AddLine(1, text);
  g_MultiLineTip.AddLine(1, "点击查看详细天气预报");
  return CControl::OnMouseEnter(x, y);
}

bool CGardenWeatherButton::OnMouseOut(int x, int y, CControl* newHover) {
  TRACE_SCOPE("CGardenWeatherButton::OnMouseOut");
  m_bPointInside = 0;
  return CControl::OnMouseOut(x, y, newHover);
}

bool CGardenWeatherButton::OnLeftButtonUp(int x, int y) {
  TRACE_SCOPE("CGardenWeatherButton::OnLeftButtonUp");
  if (g_pControl != nullptr) g_pControl->Msg(CGardenWeatherReportQ::kAutoId, 2, 0);
  return CControl::OnLeftButtonUp(x, y);
}
