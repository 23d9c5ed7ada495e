/*
 * Builds and draws the diagnostic text over the finished scene. Plain functions turn numbers into
 * lines, while COverlays keeps the switches, the refresh ticks and the last built texts, which are
 * redrawn until their period has passed. The frame loop runs the status overlays first, then
 * closes the texture statistics, runs the profiler overlay and reopens the statistics. Lines stack
 * from the top, so the position of one depends on which overlays above it are on.
 */
#include "app/Overlays.h"

#include <algorithm>
#include <cstdio>

#include "app/WinMain.h"
#include "core/PerfCounter.h"
#include "core/Trace.h"
#include "net/GameNet.h"
#include "render/FontCache.h"
#include "render/GraphicD3Dn.h"
#include "render/TexManage.h"

COverlays g_Overlays;

namespace {

constexpr DWORD kTextColour = 0xFFFFFFFF;
constexpr DWORD kProfilerBackground = 0xFF000000;
constexpr int kStatusX = 256;
constexpr int kProfilerX = 8;
constexpr std::size_t kShortLineBytes = 128;
constexpr std::size_t kLongLineBytes = 256;
constexpr double kKiBPerByte = 0.9765625;  // 1000 / 1024: bytes per millisecond to KiB per second
// Exclusive ends of the three profiler lines: counters 0 to 10, 11 to 21 and 22 to 31. The last
// end must equal the class's kProfilerCounters, or the line search in RefreshProfiler would run
// past this table.
constexpr int kProfilerLineEnds[3] = {11, 22, 32};
constexpr char kTexClassHeading[] = "256*256 128*128 064*256 064*064 032*032 256*016 128*016";

void DrawLine(int x, int y, const std::string& text, DWORD background) {
  if (g_pFontCache && !text.empty()) g_pFontCache->DrawTextA(x, y, text.c_str(), kTextColour, 1, 0, background, 1);
}

// Keeps the text to what a character buffer of this size would hold with its terminator: with 256
// bytes, a text of 300 is cut to 255.
void CutTo(std::string& text, std::size_t bytes) {
  if (text.size() >= bytes) text.resize(bytes - 1);
}

}  // namespace

void AccumulateTexFrameStats(TexStatTotals& totals) {
  g_TexFrameStats.closed = 1;
  ++totals.frames;
  for (int i = 0; i < kTexStatClasses; ++i) {
    // A negative count is raised to 0 before the cast, as it would otherwise become a huge
    // unsigned number and spoil both total and maximum.
    const auto current = static_cast<std::uint64_t>(std::max(g_TexFrameStats.counts[i], 0));
    totals.totals[i] += current;
    totals.maxima[i] = std::max(totals.maxima[i], current);
  }
}

void ResetTexFrameStats() {
  g_TexFrameStats.closed = 0;
  g_TexFrameStats.bytes = 0;
  g_TexFrameStats.classUnits = 0;
  std::fill(std::begin(g_TexFrameStats.counts), std::end(g_TexFrameStats.counts), 0);
}

// The caller must pass a nonzero elapsed time. Fifty frames in 2000 ms give 50 * 1000 / 2000,
// shown as 25.00; pool sizes are cut down to whole KiB.
std::string FormatFrameRateLine(int frames, DWORD elapsed, DWORD pool0Bytes, DWORD pool1Bytes) {
  char line[kShortLineBytes];
  std::snprintf(line, sizeof(line), "fps:%.2f pool0:%dK pool1:%dK\n",
                static_cast<double>(frames) * 1000.0 / static_cast<double>(elapsed),
                static_cast<int>(pool0Bytes / 1024), static_cast<int>(pool1Bytes / 1024));
  return line;
}

std::string FormatNetworkLine(DWORD periodReceived, DWORD periodSent, DWORD periodMs, DWORD totalReceived,
                              DWORD totalSent, DWORD runMs) {
  // A zero time gives rate 0 instead of a division by zero. For example, 4096 bytes in 2000 ms are
  // 2.048 bytes per ms, which times 0.9765625 is 2.00 KiB per second.
  const auto rate = [](DWORD bytes, DWORD ms) {
    return ms == 0 ? 0.0 : static_cast<double>(bytes) / static_cast<double>(ms) * kKiBPerByte;
  };
  char line[kShortLineBytes];
  std::snprintf(line, sizeof(line), "Net(R/S): %.2f/%.2f  Avg: %.2f/%.2f  Total: %dK/%dK",
                rate(periodReceived, periodMs), rate(periodSent, periodMs), rate(totalReceived, runMs),
                rate(totalSent, runMs), static_cast<int>(totalReceived >> 10), static_cast<int>(totalSent >> 10));
  return line;
}

std::string FormatProfilerEntry(int counter, float milliseconds, DWORD periodMs) {
  // A counter with 150 ms in a period of 3000 ms has a share of 5 percent and, as counter 7,
  // prints "07:(05.00%) ".
  const double share = periodMs == 0 ? 0.0 : static_cast<double>(milliseconds) * 100.0 / periodMs;
  char entry[32];
  std::snprintf(entry, sizeof(entry), "%02d:(%05.2f%%) ", counter, share);
  return entry;
}

std::string FormatTexClassAverages(const TexStatTotals& totals) {
  std::string line;
  for (int i = 0; i < kTexStatClasses; ++i) {
    // Integer division drops the fraction: 25 draws over 10 frames show as 002. Before the first
    // frame the average is 0.
    const std::uint64_t average = totals.frames == 0 ? 0 : totals.totals[i] / totals.frames;
    char entry[48];
    std::snprintf(entry, sizeof(entry), "%03d/%03d ", static_cast<int>(average), static_cast<int>(totals.maxima[i]));
    line += entry;
  }
  if (!line.empty()) line.pop_back();
  return line;
}

// The texture totals are left alone, so their averages and maxima run on across a reset.
void COverlays::Reset(DWORD now) {
  TRACE_SCOPE("COverlays::Reset");
  std::fill(std::begin(m_bOn), std::end(m_bOn), false);
  std::fill(std::begin(m_dwTick), std::end(m_dwTick), now);
  m_nFrames = 0;
  m_frameRate.clear();
  m_network.clear();
  m_texPool.clear();
  for (std::string& line : m_profiler) line.clear();
}

void COverlays::Toggle(OverlayKind kind, DWORD now) {
  TRACE_SCOPE("COverlays::Toggle");
  m_bOn[kind] = !m_bOn[kind];
  // Restarting the tick makes the next refresh wait a full period; until then a text built earlier
  // is what gets drawn.
  m_dwTick[kind] = now;
  if (kind == kOverlayFrameRate) m_nFrames = 0;
}

// Counts the switched-on overlays among those given. With the frame rate on and the network off,
// the texture-pool line lies at 4 + 14 * 1 = 18; with both on it lies at 32.
int COverlays::LinesAbove(std::initializer_list<OverlayKind> kinds) const {
  int lines = 0;
  for (OverlayKind kind : kinds) lines += m_bOn[kind] ? 1 : 0;
  return lines;
}

// Runs for every drawable frame even while the overlay is off, so the count and its start tick
// stay in step.
void COverlays::CountFrame(DWORD now) {
  if (++m_nFrames < kFrameRatePeriod) return;
  // The difference is taken as signed and must be above 0, because 50 frames may pass within one
  // tick step and the rate divides by it.
  const auto elapsed = static_cast<LONG>(now - m_dwTick[kOverlayFrameRate]);
  if (elapsed > 0 && m_bOn[kOverlayFrameRate]) {
    const DWORD pool0 = g_pTexManage ? g_pTexManage->GetPoolMemSize(0) : 0;
    const DWORD pool1 = g_pTexManage ? g_pTexManage->GetPoolMemSize(1) : 0;
    m_frameRate = FormatFrameRateLine(m_nFrames, static_cast<DWORD>(elapsed), pool0, pool1);
  }
  m_nFrames = 0;
  m_dwTick[kOverlayFrameRate] = now;
}

void COverlays::RefreshNetwork(DWORD now) {
  // Unsigned subtraction stays right when the tick counter wraps: from 0xFFFFFFF0 to 0x10 is 32
  // ms.
  const DWORD period = now - m_dwTick[kOverlayNetwork];
  if (period <= kNetworkPeriod) return;
  if (g_pGameNet) {
    m_network = FormatNetworkLine(g_pGameNet->receivedInInterval, g_pGameNet->sentInInterval, period,
                                  g_pGameNet->receivedTotal, g_pGameNet->sentTotal, now - g_dwStartTick);
    // The interval counters restart together with the tick below, so the next rate divides bytes
    // and time of the same period.
    g_pGameNet->receivedInInterval = 0;
    g_pGameNet->sentInInterval = 0;
  }
  m_dwTick[kOverlayNetwork] = now;
}

void COverlays::RunStatusOverlays(DWORD now, bool canDraw, int screenWidth) {
  TRACE_SCOPE("COverlays::RunStatusOverlays");
  if (!canDraw) return;
  CountFrame(now);
  if (m_bOn[kOverlayFrameRate]) DrawLine(kStatusX, kFirstLineY, m_frameRate, 0);

  if (m_bOn[kOverlayNetwork]) {
    RefreshNetwork(now);
    DrawLine(kStatusX, kFirstLineY + kLineStep * LinesAbove({kOverlayFrameRate}), m_network, 0);
  }

  if (m_bOn[kOverlayTexPool]) {
    if (now - m_dwTick[kOverlayTexPool] > kTexPoolPeriod) {
      m_texPool.clear();
      if (g_pTexManage) g_pTexManage->GetTexCacheMemoryState(m_texPool);
      CutTo(m_texPool, kLongLineBytes);
      m_dwTick[kOverlayTexPool] = now;
    }
    // Three pixels per byte to the left of the middle centres a text of six-pixel characters: 40
    // bytes on a width of 800 start at 400 - 120 = 280.
    const int x = screenWidth / 2 - 3 * static_cast<int>(m_texPool.size());
    DrawLine(x, kFirstLineY + kLineStep * LinesAbove({kOverlayFrameRate, kOverlayNetwork}), m_texPool, 0);
  }
}

// Works even while the overlay is off, so the counters are cleared every period and do not pile up
// until someone switches it on. Shares use the real period, which may be longer than 3000 ms when
// frames were not drawn.
void COverlays::RefreshProfiler(DWORD now, CPerfCounter* profiler) {
  const DWORD period = now - m_dwTick[kOverlayProfiler];
  if (period <= kProfilerPeriod) return;
  for (std::string& line : m_profiler) line.clear();
  int line = 0;
  for (int i = 0; i < kProfilerCounters; ++i) {
    while (i >= kProfilerLineEnds[line]) ++line;
    m_profiler[line] += FormatProfilerEntry(i, profiler ? profiler->GetTime(i) : 0.0f, period);
    if (profiler) profiler->Reset(i);
  }
  for (std::string& text : m_profiler) CutTo(text, kLongLineBytes);
  m_dwTick[kOverlayProfiler] = now;
}

void COverlays::DrawProfiler(int y) {
  char statistics[kShortLineBytes];
  std::snprintf(statistics, sizeof(statistics), "Avail:%08d Alloc:%08d IO:%08d/%08d",
                static_cast<int>(g_TexMemoryStats.total), static_cast<int>(g_TexMemoryStats.created),
                static_cast<int>(g_TexFrameStats.bytes), static_cast<int>(g_TexFrameStats.classUnits));
  // Starts empty, so without a renderer the usage line is blank; y still advances past it and the
  // averages keep their place.
  char usage[kLongLineBytes] = {};
  if (g_pGraphic) g_pGraphic->GetTexClassUsage(usage);
  const std::string lines[] = {m_profiler[0], m_profiler[1], m_profiler[2], statistics,
                               kTexClassHeading, usage, FormatTexClassAverages(m_texTotals)};
  for (const std::string& line : lines) {
    DrawLine(kProfilerX, y, line, kProfilerBackground);
    y += kProfilerLineStep;
  }
}

void COverlays::RunProfilerOverlay(DWORD now, bool canDraw, CPerfCounter* profiler) {
  TRACE_SCOPE("COverlays::RunProfilerOverlay");
  if (!canDraw) return;
  RefreshProfiler(now, profiler);
  if (m_bOn[kOverlayProfiler]) {
    DrawProfiler(kFirstLineY + kLineStep * LinesAbove({kOverlayTexPool, kOverlayNetwork, kOverlayFrameRate}));
  }
}
