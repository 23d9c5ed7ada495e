// Time and random numbers in place of the Win32 tick count, Sleep, the multimedia timer
// resolution, the performance counter, local time and the C runtime's rand/srand.
// GetTickCount is a 32-bit millisecond count that wraps like the original; tests can replace
// the clock behind it, and the wall clock (epoch seconds) too. Rand keeps the 15-bit range (RAND_MAX 32767) the game relies on, from
// the same linear congruential generator on every host.
#pragma once

#include <functional>

#include "platform/Types.h"

struct SYSTEMTIME {
  WORD wYear;
  WORD wMonth;
  WORD wDayOfWeek;
  WORD wDay;
  WORD wHour;
  WORD wMinute;
  WORD wSecond;
  WORD wMilliseconds;
};

constexpr int VOREL_RAND_MAX = 32767;
constexpr UINT TIMERR_NOERROR = 0;

struct TIMECAPS {
  UINT wPeriodMin;
  UINT wPeriodMax;
};

DWORD GetTickCount();
void Sleep(DWORD milliseconds);
UINT timeGetDevCaps(TIMECAPS* caps, UINT size);
UINT timeBeginPeriod(UINT period);
UINT timeEndPeriod(UINT period);
BOOL QueryPerformanceCounter(LARGE_INTEGER* count);
BOOL QueryPerformanceFrequency(LARGE_INTEGER* frequency);
void GetLocalTime(SYSTEMTIME* time);
// The local time of a count of seconds since 1970; false for a negative count (times before
// 1970 have no local time) or one the calendar cannot represent.
bool LocalTimeOfSeconds(long long seconds, SYSTEMTIME* time);

// The day of the year (0-based) of local time, which SYSTEMTIME does not carry.
int GetLocalDayOfYear();

int Rand();
void SRand(unsigned int seed);

namespace platform {

// Replaces the millisecond clock behind GetTickCount (nullptr restores the real one).
// The function returns milliseconds; GetTickCount truncates it to 32 bits.
void SetTickSource(std::function<std::uint64_t()> source);

// The wall clock: seconds since 1970-01-01 00:00 UTC, as time() gives them. Tests replace it
// (nullptr restores the real one); GetLocalTime and GetLocalDayOfYear read the same clock.
std::int64_t WallClockSeconds();
void SetWallClockSource(std::function<std::int64_t()> source);

}  // namespace platform
