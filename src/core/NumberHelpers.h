// Formatting numbers and durations for display, colour modulation and the scale of the curve
// charts.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Types.h"

// The value in the radix (2 to 36, 10 otherwise) with a "," between groups of three digits:
// 1234567 gives "1,234,567". A negative value keeps its sign in front of the grouped digits.
std::string FormatThousands(long long value, int radix = 10);

// "%d天%d小时%d分%d秒" with the zero parts left out; the seconds only when withSeconds is set,
// otherwise a remainder of seconds with no whole minute counts as one minute. An empty result
// (and a negative duration) is "1分钟".
std::string FormatDuration(int seconds, bool withSeconds);

// Multiplies two ARGB colours channel by channel: (a × (b + 1)) >> 8 for each byte.
DWORD ModulateColor(DWORD a, DWORD b);

// The top of a curve chart's scale for these values: 100, 200, 500, 1000, 2000, 5000, 10000,
// then the next multiple of 10000 above the largest value.
std::int64_t GetChartMaxValue(const std::vector<int>& values);
