// The diagnostic overlays of the frame loop: the frame rate with the texture pools, the
// network throughput, the texture-pool state and the profiler with the texture draw
// statistics. Each is switched by its own main-window message; the texts are rebuilt at fixed
// periods (50 frames, 2000 ms, 3000 ms) and drawn every frame in between while drawing is
// possible. The per-frame texture statistics the renderer counts are closed and summed here
// once per frame.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

#include "platform/Types.h"

class CPerfCounter;

enum OverlayKind : int {
  kOverlayFrameRate = 0,
  kOverlayNetwork = 1,
  kOverlayTexPool = 2,
  kOverlayProfiler = 3,
  kOverlayCount = 4,
};

// Main-window messages that switch the overlays.
inline constexpr UINT WM_TOGGLE_FRAME_RATE = 1076;
inline constexpr UINT WM_TOGGLE_NETWORK = 1077;
inline constexpr UINT WM_TOGGLE_TEX_POOL = 1079;
inline constexpr UINT WM_TOGGLE_PROFILER = 1081;

// The texture classes the draw statistics count (256*256 ... 128*16).
inline constexpr int kTexStatClasses = 7;

// The running sums of the renderer's per-frame draw statistics.
struct TexStatTotals {
  std::uint64_t frames = 0;
  std::uint64_t totals[kTexStatClasses] = {};
  std::uint64_t maxima[kTexStatClasses] = {};
};

// Closes this frame's statistics (the renderer stops counting) and adds them to the totals.
void AccumulateTexFrameStats(TexStatTotals& totals);
// Opens the next frame: the frame's uploaded bytes, units and draw counts restart at 0.
void ResetTexFrameStats();

// The overlay lines, built from plain values.
std::string FormatFrameRateLine(int frames, DWORD elapsed, DWORD pool0Bytes, DWORD pool1Bytes);
std::string FormatNetworkLine(DWORD periodReceived, DWORD periodSent, DWORD periodMs, DWORD totalReceived,
                              DWORD totalSent, DWORD runMs);
// One profiler entry "%02d:(%05.2f%%) " of a counter's share of the period.
std::string FormatProfilerEntry(int counter, float milliseconds, DWORD periodMs);
// "%03d/%03d " per class, average draws per frame and maximum, without the last blank.
std::string FormatTexClassAverages(const TexStatTotals& totals);

class COverlays {
 public:
  static constexpr int kFrameRatePeriod = 50;  // frames
  static constexpr DWORD kNetworkPeriod = 2000;
  static constexpr DWORD kTexPoolPeriod = 2000;
  static constexpr DWORD kProfilerPeriod = 3000;
  static constexpr int kProfilerCounters = 32;
  static constexpr int kFirstLineY = 4;
  static constexpr int kLineStep = 14;
  static constexpr int kProfilerLineStep = 12;

  // All overlays off, counters and texts cleared, every refresh tick set to `now`.
  void Reset(DWORD now);
  bool IsOn(OverlayKind kind) const { return m_bOn[kind]; }
  // The frame-rate overlay also restarts its frame count.
  void Toggle(OverlayKind kind, DWORD now);

  // Frame-rate, network and texture-pool overlays of one frame.
  void RunStatusOverlays(DWORD now, bool canDraw, int screenWidth);
  // Profiler overlay of one frame (between the statistics' accumulate and reset).
  void RunProfilerOverlay(DWORD now, bool canDraw, CPerfCounter* profiler);

  TexStatTotals& TexTotals() { return m_texTotals; }
  const std::string& FrameRateText() const { return m_frameRate; }
  const std::string& NetworkText() const { return m_network; }
  const std::string& TexPoolText() const { return m_texPool; }
  const std::string& ProfilerLine(int line) const { return m_profiler[line]; }
  int FrameCount() const { return m_nFrames; }

 private:
  void CountFrame(DWORD now);
  void RefreshNetwork(DWORD now);
  void RefreshProfiler(DWORD now, CPerfCounter* profiler);
  void DrawProfiler(int y);
  int LinesAbove(std::initializer_list<OverlayKind> kinds) const;

  bool m_bOn[kOverlayCount] = {};
  DWORD m_dwTick[kOverlayCount] = {};
  int m_nFrames = 0;
  std::string m_frameRate;
  std::string m_network;
  std::string m_texPool;
  std::string m_profiler[3];
  TexStatTotals m_texTotals;
};

// The overlays of the main window.
extern COverlays g_Overlays;
