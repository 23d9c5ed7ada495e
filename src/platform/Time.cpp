/*
 * Serves two clocks and a random generator. Tick counts and wall-clock seconds each come from a
 * replaceable source when one is installed, otherwise from the system; one mutex guards both
 * sources. The performance counter and Sleep bypass these sources and follow real time. Calendar
 * functions convert wall-clock seconds to local time, while the generator keeps separate state in
 * each thread.
 */
#include "platform/Time.h"

#include <ctime>
#include <mutex>
#include <thread>

namespace {

std::mutex g_tickLock;
std::function<std::uint64_t()> g_tickSource;  // guarded by g_tickLock
std::function<std::int64_t()> g_wallSource;   // guarded by g_tickLock

std::uint64_t MonotonicNanoseconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<std::uint64_t>(now.tv_sec) * 1000000000ull + static_cast<std::uint64_t>(now.tv_nsec);
}

// SRand affects the calling thread alone; a thread that never seeds starts from 1.
thread_local unsigned int t_randState = 1;

}  // namespace

DWORD GetTickCount() {
  {
    // The lock is held while the source runs, so a source must not call GetTickCount,
    // WallClockSeconds or either setter: the mutex is not recursive.
    std::lock_guard<std::mutex> lock(g_tickLock);
    if (g_tickSource) return static_cast<DWORD>(g_tickSource());
  }
  // The cast drops the high bits, so the count wraps to 0 after 2^32 ms, about 49.7 days.
  return static_cast<DWORD>(MonotonicNanoseconds() / 1000000ull);
}

void Sleep(DWORD milliseconds) { std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds)); }

UINT timeGetDevCaps(TIMECAPS* caps, UINT size) {
  if (!caps || size < sizeof(TIMECAPS)) return 1;
  caps->wPeriodMin = 1;
  caps->wPeriodMax = 1000000;
  return TIMERR_NOERROR;
}

// Linux sleeps are already fine-grained; the period needs no change.
UINT timeBeginPeriod(UINT) { return TIMERR_NOERROR; }
UINT timeEndPeriod(UINT) { return TIMERR_NOERROR; }

BOOL QueryPerformanceCounter(LARGE_INTEGER* count) {
  if (!count) return FALSE;
  count->QuadPart = static_cast<LONGLONG>(MonotonicNanoseconds());
  return TRUE;
}

BOOL QueryPerformanceFrequency(LARGE_INTEGER* frequency) {
  if (!frequency) return FALSE;
  // Must match QueryPerformanceCounter, which counts nanoseconds.
  frequency->QuadPart = 1000000000;
  return TRUE;
}

namespace {

void FillSystemTime(const tm& local, WORD milliseconds, SYSTEMTIME* time) {
  // tm counts years from 1900 and months from 0: 124 and 0 become 2024 and 1.
  time->wYear = static_cast<WORD>(local.tm_year + 1900);
  time->wMonth = static_cast<WORD>(local.tm_mon + 1);
  time->wDayOfWeek = static_cast<WORD>(local.tm_wday);
  time->wDay = static_cast<WORD>(local.tm_mday);
  time->wHour = static_cast<WORD>(local.tm_hour);
  time->wMinute = static_cast<WORD>(local.tm_min);
  time->wSecond = static_cast<WORD>(local.tm_sec);
  time->wMilliseconds = milliseconds;
}

}  // namespace

void GetLocalTime(SYSTEMTIME* time) {
  if (!time) return;
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  // Only the seconds follow a replaced wall clock; the milliseconds still come from the real one.
  now.tv_sec = static_cast<std::time_t>(platform::WallClockSeconds());
  tm local{};
  localtime_r(&now.tv_sec, &local);
  FillSystemTime(local, static_cast<WORD>(now.tv_nsec / 1000000), time);
}

bool LocalTimeOfSeconds(long long seconds, SYSTEMTIME* time) {
  if (!time || seconds < 0) return false;
  const std::time_t when = static_cast<std::time_t>(seconds);
  tm local{};
  if (!localtime_r(&when, &local)) return false;
  FillSystemTime(local, 0, time);
  return true;
}

int GetLocalDayOfYear() {
  const auto now = static_cast<std::time_t>(platform::WallClockSeconds());
  tm local{};
  localtime_r(&now, &local);
  return local.tm_yday;
}

// The classic runtime generator: state * 214013 + 2531011, bits 16 to 30 of the state.
int Rand() {
  // Unsigned arithmetic wraps modulo 2^32. From state 1 the new state is 2745024, and its bits 16
  // to 30 give 41.
  t_randState = t_randState * 214013u + 2531011u;
  return static_cast<int>((t_randState >> 16) & 0x7FFF);
}

void SRand(unsigned int seed) { t_randState = seed; }

namespace platform {

void SetTickSource(std::function<std::uint64_t()> source) {
  std::lock_guard<std::mutex> lock(g_tickLock);
  g_tickSource = std::move(source);
}

std::int64_t WallClockSeconds() {
  {
    std::lock_guard<std::mutex> lock(g_tickLock);
    if (g_wallSource) return g_wallSource();
  }
  return static_cast<std::int64_t>(std::time(nullptr));
}

void SetWallClockSource(std::function<std::int64_t()> source) {
  std::lock_guard<std::mutex> lock(g_tickLock);
  g_wallSource = std::move(source);
}

}  // namespace platform
