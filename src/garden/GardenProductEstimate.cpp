/*
 * Presents the conditions a seed would grow under and passes the player's answer on to the next
 * garden window. SetSeedID picks the plant; until it has run, the window works with a default
 * CPlantItem. OnDraw and TipAt read the weather periods from g_GardenMgr each time, so changed
 * data shows without a message to this window. Both spell out the same box positions, so a picture
 * moved in one must be moved in the other. Confirm, cancel and the close button all leave through
 * QueueGardenWnd.
 */
#include "garden/GardenProductEstimate.h"

#include <algorithm>

#include "core/TextHelpers.h"
#include "core/Trace.h"
#include "garden/GardenMgr.h"
#include "garden/GardenRequest.h"
#include "garden/GardenUi.h"
#include "quests/NewbieGuide.h"
#include "ui/ButtonS.h"
#include "ui/MultiLineTip.h"
#include "ui/ToolkitRender.h"

using namespace garden;

IMPLEMENT_TAGCLASS(CGardenProductEstimate, CCtrlWindowSAuto)
IMPLEMENT_WINDOWS_STATE(CGardenProductEstimate, 302)

namespace {

constexpr int kWeather = 29;
constexpr int kSeedDetails = 30;
constexpr int kBox = 80;
constexpr int kBarY = 230;
constexpr int kBarHeight = 21;
constexpr int kHourWidth = 20;

// Compares days of the month only: with a first day of 31, day 31 reads as today and day 1 as
// tomorrow. Every other day reads as tomorrow too, so the periods must stay within two calendar
// days.
const char* DayWord(WORD day, WORD firstDay) { return day == firstDay ? "今日" : "明日"; }

}  // namespace

void CGardenProductEstimate::OnCreate() {
  TRACE_SCOPE("CGardenProductEstimate::OnCreate");
  CCtrlWindowSAuto::OnCreate();
  GardenRequest(kWeather);
  if (m_pParent != nullptr) Move((m_pParent->m_nWidth - m_nWidth) / 2, (m_pParent->m_nHeight - m_nHeight) / 2);
  SetCloseButton(m_nWidth - 37, 4, 1);
  AddButton(149, 323, &m_pConfirm, 4, true, true, nullptr);
  AddButton(377, 323, &m_pCancel, 5, true, true, nullptr);
  m_nGardenGuideAim = kGuideAim;
  g_GardenMgr.InitWeatherTimes();
}

void CGardenProductEstimate::SetSeedID(WORD seedId) {
  TRACE_SCOPE("CGardenProductEstimate::SetSeedID");
  // An unknown id clears the previous plant, so its name and hours cannot stay on show; the
  // request below still goes out with the id as given.
  if (!g_XmlGardenMgr.GetPlant(seedId, m_plant)) m_plant = CPlantItem{};
  GardenRequest(kSeedDetails, seedId);
  SeedHints& hints = GetSeedHints();
  if (hints.type2 && m_plant.m_type == 2)
    hints.type2 = false;
  else if (hints.type3 && m_plant.m_type == 3)
    hints.type3 = false;
}

void CGardenProductEstimate::OnGardenNewbie() {
  if (AnalyseGardenGuideNewbieAim()) g_GardenGuide.NextStep();
}

bool CGardenProductEstimate::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CGardenProductEstimate::Msg");
  if (code == kNtClicked && second != 0) {
    const CControl* sender = ParamCtrl(second);
    if (sender == m_pConfirm) {
      // m_plant and the guide are still used after this call, so it must not destroy the window at
      // once.
      QueueGardenWnd(kTypeEstimate, 0);
      QueueGardenWnd(kTypeSelectSeed, m_plant.m_id);
      OnGardenNewbie();
      return true;
    }
    if (sender == m_pCancel) {
      QueueGardenWnd(kTypeEstimate, 0);
      return true;
    }
  }
  return CCtrlWindowSAuto::Msg(code, first, second);
}

void CGardenProductEstimate::OnClickCloseButton() { QueueGardenWnd(kTypeEstimate, 0); }

void CGardenProductEstimate::OnDraw() {
  TRACE_SCOPE("CGardenProductEstimate::OnDraw");
  if (!tk::HasRenderer()) return;
  CGardenWeather* weather = g_GardenMgr.m_weather;
  const std::string title = Fmt("[%s]的产量预估", m_plant.m_name.c_str());
  DrawString((m_nWidth - STRLEN(title.c_str(), 1)) / 2, 15, title.c_str(), kWhite, 0, 0, 0, 1);
  DrawImm(*this, 20, 44, kInterfacePackage, weather[0].GetWeatherIcon());
  DrawImm(*this, kTimeLineX, 124, kInterfacePackage, 7926);
  for (int i = 1; i < 4; ++i) {
    // A period starting 6 hours after the first lies 21600 / 180 = 120 pixels along, at x 180; its
    // 80-pixel picture then starts at 146.
    const int x = ForecastX(weather[0].m_startTime, weather[i].m_startTime);
    DrawImm(*this, x - 34, 92, kInterfacePackage, weather[i].GetWeatherPic());
    DrawImm(*this, x, 160, kInterfacePackage, 7925);
  }
  static constexpr char kNight[] = "(每天22点到次日6点是夜晚时间，光照降低)";
  DrawString((m_nWidth - STRLEN(kNight, 1)) / 2, 258, kNight, kYellow, 0, 0, 0, 1);
  const std::string hours = Fmt("%d小时", m_plant.m_growthCycle);
  DrawString(117 + (163 - STRLEN(hours.c_str(), 1)) / 2, 295, hours.c_str(), kYellow, 0, 0, 0, 1);
  // Only type 0 shows the level as marks, 34 pixels apart: level 3 puts them at 424, 458 and 492.
  // Types 1 to 3 show a text instead, and other types leave the place empty.
  if (m_plant.m_type == 0) {
    for (int k = 0; k < g_GardenMgr.m_wEstimateLevel; ++k) DrawImm(*this, 424 + 34 * k, 283, kInterfacePackage, 7933);
  } else if (m_plant.m_type >= 1 && m_plant.m_type <= 3) {
    DrawString(424, 294, "未知", kBlack, 0, 0, 0, 1);
  }
  for (int k = 0; k < m_plant.m_growthCycle; ++k) DrawImm(*this, kTimeLineX + kHourWidth * k, kBarY, kInterfacePackage, 7963);
}

std::string CGardenProductEstimate::TipAt(int x, int y) {
  CGardenWeather* weather = g_GardenMgr.m_weather;
  const WORD firstDay = weather[0].m_startCal.wDay;
  // Tested first because a near forecast can overlap this box: one starting 3 hours ahead begins
  // at x 86, while this box reaches to 100.
  if (PointInRect(x, y, 20, 44, kBox, kBox)) {
    const SYSTEMTIME& next = weather[1].m_startCal;
    return Fmt("当前至%s%02d:%02d天气为%s", weather[0].IsSameDay() ? "今日" : "明日", next.wHour, next.wMinute,
               weather[0].GetWeatherName());
  }
  if (m_plant.m_growthCycle > 0 && PointInRect(x, y, kTimeLineX, kBarY, kHourWidth * m_plant.m_growthCycle, kBarHeight))
    return "该植物生长时间段";
  for (int i = 1; i < 4; ++i) {
    const int left = ForecastX(weather[0].m_startTime, weather[i].m_startTime) - 34;
    if (!PointInRect(x, y, left, 92, kBox, kBox)) continue;
    const SYSTEMTIME& start = weather[i].m_startCal;
    const SYSTEMTIME& end = weather[i].m_endCal;
    return Fmt("%s%02d:%02d至%s%02d:%02d天气为%s", DayWord(start.wDay, firstDay), start.wHour, start.wMinute,
               DayWord(end.wDay, firstDay), end.wHour, end.wMinute, weather[i].GetWeatherName());
  }
  return {};
}

bool CGardenProductEstimate::OnMouseMove(int x, int y) {
  // Clearing on every move removes the old tip once the pointer has left its box.
  g_MultiLineTip.Reset();
  const std::string tip = TipAt(x, y);
  if (!tip.empty()) g_MultiLineTip.AddLine(kTitleColour, tip);
  return CCtrlWindowSAuto::OnMouseMove(x, y);
}
