/*
 * Formats numbers and durations for display, multiplies packed colours and picks the top of a
 * chart's scale; the functions share no state.
 */
#include "core/NumberHelpers.h"

#include <algorithm>
#include <cstdio>

#include "core/Trace.h"

std::string FormatThousands(long long value, int radix) {
  TRACE_SCOPE("FormatThousands");
  if (radix < 2 || radix > 36) radix = 10;
  static constexpr char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
  // Negating in unsigned arithmetic also works for the smallest long long, whose positive value
  // does not fit the signed type.
  unsigned long long magnitude = value < 0 ? 0ull - static_cast<unsigned long long>(value)
                                           : static_cast<unsigned long long>(value);
  std::string digits;
  do {
    digits.insert(digits.begin(), kDigits[magnitude % static_cast<unsigned>(radix)]);
    magnitude /= static_cast<unsigned>(radix);
  } while (magnitude != 0);

  std::string result = value < 0 ? "-" : "";
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // A comma goes in where a multiple of three digits remains: 1234567 gives 1,234,567. Other
    // radixes are grouped the same way.
    if (i > 0 && (digits.size() - i) % 3 == 0) result += ',';
    result += digits[i];
  }
  return result;
}

std::string FormatDuration(int seconds, bool withSeconds) {
  TRACE_SCOPE("FormatDuration");
  if (seconds < 0) seconds = 0;
  const int days = seconds / 86400;
  const int hours = seconds / 3600 % 24;
  int minutes = seconds / 60 % 60;
  const int rest = seconds % 60;
  // Without seconds, a remainder shows as one minute when the minutes are 0: 30 seconds gives 1分,
  // but 90 seconds also gives 1分.
  if (!withSeconds && minutes == 0 && rest != 0) minutes = 1;

  std::string result;
  auto part = [&result](int amount, const char* format) {
    if (amount == 0) return;
    char text[64];
    std::snprintf(text, sizeof(text), format, amount);
    result += text;
  };
  part(days, "%d天");
  part(hours, "%d小时");
  part(minutes, "%d分");
  if (withSeconds) part(rest, "%d秒");
  return result.empty() ? std::string("1分钟") : result;
}

DWORD ModulateColor(DWORD a, DWORD b) {
  DWORD result = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    const DWORD channelA = (a >> shift) & 0xFF;
    const DWORD channelB = (b >> shift) & 0xFF;
    // The + 1 makes 255 in b leave a unchanged (a * 256 >> 8), while 0 still gives 0; 128 with 128
    // gives 64.
    result |= ((channelA * (channelB + 1)) >> 8) << shift;
  }
  return result;
}

std::int64_t GetChartMaxValue(const std::vector<int>& values) {
  TRACE_SCOPE("GetChartMaxValue");
  if (values.empty()) return 100;
  const std::int64_t top = *std::max_element(values.begin(), values.end());
  static constexpr std::int64_t kScales[] = {100, 200, 500, 1000, 2000, 5000, 10000};
  for (const std::int64_t scale : kScales) {
    // The scale must exceed the top value: 100 gives 200, and 10000 falls through to 20000. The
    // 64-bit type keeps the last step from overflowing near the largest int.
    if (top < scale) return scale;
  }
  return top / 10000 * 10000 + 10000;
}
