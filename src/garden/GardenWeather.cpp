/*
 * Holds one weather period and turns it into texts, picture numbers and a drawn panel. SetTime
 * derives the end of the period from its start and keeps both as calendar times, which
 * GetPeriodText reads, so it has to be called before the text means anything. Draw and the getters
 * take name and pictures from one table row through Kind.
 */
#include "garden/GardenWeather.h"

#include <cstdio>

#include "core/Colours.h"
#include "core/Trace.h"
#include "render/Texture.h"
#include "ui/ToolkitRender.h"

namespace {

constexpr const char* kWeekdays[] = {"日", "一", "二", "三", "四", "五", "六"};
constexpr int kLightFull = 7928;
constexpr int kLightHalf = 7927;
constexpr int kHumidityFull = 7930;
constexpr int kHumidityHalf = 7929;

// half / 2 full icons, then a half icon when the count is odd, in a row from x.
void DrawHalfIcons(int x, int y, int halves, int full, int half) {
  ITexture* fullTex = tk::GetTex(tk::kInterfacePackage, full);
  for (int i = 0; i < halves / 2 && fullTex != nullptr; ++i) {
    tk::DrawTextureNL(x, y, fullTex, kWhite);
    // Moves on by the real icon width, so the half icon lands right after the last full one: 5
    // halves give two full icons and a half.
    x += fullTex->GetWidth();
  }
  if (halves % 2 == 0) return;
  if (ITexture* halfTex = tk::GetTex(tk::kInterfacePackage, half)) tk::DrawTextureNL(x, y, halfTex, kWhite);
}

void DrawLine(int x, int y, const char* text) { tk::DrawText(x, y, text, kWhite, 1, 0, 0, 0); }

}  // namespace

// The row number is the value of m_kind, so the order must not change.
const CGardenWeather::KindRow CGardenWeather::kKinds[kKindCount] = {
    {"晴", 7902, 7913, 7964},   {"多云", 7903, 7914, 7967}, {"阴", 7904, 7915, 7970}, {"小雨", 7905, 7916, 7973},
    {"大雨", 7906, 7917, 7976}, {"小雪", 7907, 7918, 7979}, {"大雪", 7908, 7919, 7982}};

std::int64_t CGardenWeather::NextBoundary(std::int64_t t) {
  // The division drops the remainder, so times whose t + 7200 lies in the same period share one
  // boundary.
  return (t + 7200) / kPeriodSeconds * kPeriodSeconds + kBoundaryOffset;
}

void CGardenWeather::SetTime(std::int64_t t) {
  TRACE_SCOPE("CGardenWeather::SetTime");
  m_startTime = t;
  m_startCal = SYSTEMTIME{};
  LocalTimeOfSeconds(t, &m_startCal);
  m_endTime = NextBoundary(t);
  m_endCal = SYSTEMTIME{};
  LocalTimeOfSeconds(m_endTime, &m_endCal);
}

const CGardenWeather::KindRow& CGardenWeather::Kind() {
  // An unknown kind is reset to the first row for good, which is why the getters are not const.
  if (m_kind >= kKindCount) m_kind = 0;
  return kKinds[m_kind];
}

const char* CGardenWeather::GetWeatherName() { return Kind().name; }
int CGardenWeather::GetWeatherPic() { return Kind().picture; }
int CGardenWeather::GetWeatherIcon() { return Kind().icon; }
int CGardenWeather::GetWeatherButtonTex() { return Kind().button; }

std::string CGardenWeather::GetPeriodText() const {
  TRACE_SCOPE("CGardenWeather::GetPeriodText");
  const SYSTEMTIME& s = m_startCal;
  const SYSTEMTIME& e = m_endCal;
  const char* weekday = kWeekdays[s.wDayOfWeek < 7 ? s.wDayOfWeek : 0];
  // Only the weekdays are compared, which suffices for periods shorter than a week. Monday 22:00
  // to Tuesday 06:00 takes the second format.
  const char* format = s.wDayOfWeek == e.wDayOfWeek ? "[%d.%d.%d 星期%s %02d:%02d - %02d:%02d]"
                                                    : "[%d.%d.%d 星期%s %02d:%02d - 次日 %02d:%02d]";
  char text[256];
  std::snprintf(text, sizeof(text), format, s.wYear, s.wMonth, s.wDay, weekday, s.wHour, s.wMinute, e.wHour,
                e.wMinute);
  return text;
}

void CGardenWeather::Draw(int x, int y) {
  TRACE_SCOPE("CGardenWeather::Draw");
  if (!tk::HasRenderer()) return;
  const KindRow& kind = Kind();
  if (ITexture* picture = tk::GetTex(tk::kInterfacePackage, kind.picture)) tk::DrawTextureNL(x, y, picture, kWhite);
  DrawLine(x + 76, y + 7, GetPeriodText().c_str());
  const char* prefix = m_index == 0 ? "当前" : "预报";
  char text[128];
  std::snprintf(text, sizeof(text), "%s天气：%s", prefix, kind.name);
  DrawLine(x + 72, y + 29, text);
  // The buffer is reused for each label, so every text must be drawn before the next one is
  // formatted.
  std::snprintf(text, sizeof(text), "%s温度：%d℃", prefix, m_temperature);
  DrawLine(x + 253, y + 29, text);
  std::snprintf(text, sizeof(text), "%s光照：", prefix);
  DrawLine(x + 72, y + 49, text);
  // Light and humidity are counted in half icons.
  DrawHalfIcons(x + 131, y + 45, m_light, kLightFull, kLightHalf);
  std::snprintf(text, sizeof(text), "%s湿度：", prefix);
  DrawLine(x + 253, y + 49, text);
  DrawHalfIcons(x + 306, y + 45, m_humidity, kHumidityFull, kHumidityHalf);
}
