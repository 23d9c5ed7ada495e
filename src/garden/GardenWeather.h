// One weather record of the garden: the current weather or the forecast of one of the next
// three eight-hour periods, with its period in wall-clock seconds and local calendar times.
// Periods change at 21,600 seconds past each multiple of 28,800 in epoch seconds (06:00,
// 14:00 and 22:00 UTC). The weather kinds 0-6 and their pictures are compiled in; a kind of
// 7 or more reads as 0 and is rewritten as 0 when it is looked up.
#pragma once

#include <cstdint>
#include <string>

#include "platform/Time.h"
#include "platform/Types.h"

class CGardenWeather {
 public:
  static constexpr int kKindCount = 7;
  static constexpr std::int64_t kPeriodSeconds = 28800;
  static constexpr std::int64_t kBoundaryOffset = 21600;

  // The first period boundary after t.
  static std::int64_t NextBoundary(std::int64_t t);

  // Start = t, end = the first boundary after t, both calendars in local time.
  void SetTime(std::int64_t t);
  // Whether the start and the end fall on the same day of the month.
  bool IsSameDay() const { return m_startCal.wDay == m_endCal.wDay; }
  // Draws the record at a screen position: picture, period, weather, temperature, light and
  // humidity icons.
  void Draw(int x, int y);

  const char* GetWeatherName();
  int GetWeatherPic();
  int GetWeatherIcon();
  int GetWeatherButtonTex();
  // "[2023.11.15 星期三 06:13 - 14:00]", or with "次日" when the end is on another weekday.
  std::string GetPeriodText() const;

  SYSTEMTIME m_startCal{};
  std::int64_t m_startTime = 0;
  SYSTEMTIME m_endCal{};
  std::int64_t m_endTime = 0;
  WORD m_kind = 0;
  WORD m_light = 0;     // half light icons
  WORD m_humidity = 0;  // half humidity icons
  std::int16_t m_temperature = 0;
  std::int32_t m_index = 0;  // 0 current, 1-3 forecasts

 private:
  struct KindRow {
    const char* name;
    int picture;
    int icon;
    int button;
  };
  static const KindRow kKinds[kKindCount];
  const KindRow& Kind();
};
