/*
 * Times marked sections by reading the high-resolution counter at Begin and at End and adding the
 * difference to the section's sum. GetTime only reads that sum, so a section still running
 * contributes nothing until its End. A start of 0 marks a stopped counter, which is why End clears
 * it.
 */
#include "core/PerfCounter.h"

#include <new>

#include "core/Trace.h"
#include "platform/Time.h"

CPerfCounter* g_pPerfCounter = nullptr;

namespace {

ULONGLONG Now() {
  LARGE_INTEGER count;
  QueryPerformanceCounter(&count);
  return static_cast<ULONGLONG>(count.QuadPart);
}

}  // namespace

CPerfCounter::CPerfCounter(int count) {
  TRACE_SCOPE("CPerfCounter::CPerfCounter");
  LARGE_INTEGER frequency;
  QueryPerformanceFrequency(&frequency);
  m_llFrequency = frequency.QuadPart;
  // A failed allocation yields null instead of throwing; the count then stays 0 and IsValid turns
  // away every number.
  if (count > 0) m_pCounters.reset(new (std::nothrow) Counter[count]);
  m_nCount = m_pCounters ? count : 0;
}

void CPerfCounter::Begin(int i) {
  // A second Begin without an End moves the start, so the time since the first one is lost.
  if (IsValid(i)) m_pCounters[i].start = Now();
}

void CPerfCounter::End(int i) {
  if (!IsValid(i) || m_pCounters[i].start == 0) return;
  m_pCounters[i].accumulated += Now() - m_pCounters[i].start;
  m_pCounters[i].start = 0;
}

float CPerfCounter::GetTime(int i) const {
  // Counts per millisecond: at 10,000,000 counts per second this is 10,000, so 25,000 accumulated
  // counts give 2.5. A frequency below 1000 divides to 0 and is answered with 0.
  const LONGLONG perMillisecond = m_llFrequency / 1000;
  if (!IsValid(i) || perMillisecond <= 0) return 0.0f;
  return static_cast<float>(m_pCounters[i].accumulated) / static_cast<float>(perMillisecond);
}

void CPerfCounter::Reset(int i) {
  // The start is kept, so a running counter goes on and its End still adds the whole time since
  // Begin.
  if (IsValid(i)) m_pCounters[i].accumulated = 0;
}
