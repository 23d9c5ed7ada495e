/*
 * Wraps a texture player with a running flag and an overrun count, which together tell idle,
 * playing and ended apart.
 */
#include "garden/GardenOverlayAnim.h"

#include "core/Trace.h"
#include "render/Packages.h"

namespace {
constexpr int kPlaying = 1;
}  // namespace

void CGardenOverlayAnim::Load(int picture) { m_player.LoadTex(picture, kInterfacePackage); }

void CGardenOverlayAnim::Start(int repeat, int ticksPerFrame) {
  m_player.Start(repeat, ticksPerFrame);
  m_bRunning = true;
  m_nOverrun = 0;
}

void CGardenOverlayAnim::Reset() {
  m_player.Reset();
  m_bRunning = false;
  m_nOverrun = 0;
}

int CGardenOverlayAnim::Step(int x, int y) {
  TRACE_SCOPE("CGardenOverlayAnim::Step");
  if (!m_bRunning) return -1;
  // A nonzero count skips Draw by short circuit, so an ended animation isn't advanced again before
  // Start or Reset.
  if (m_nOverrun == 0 && m_player.Draw(x, y) == kPlaying) return 0;
  ++m_nOverrun;
  m_player.DrawFrame(x, y);
  return m_nOverrun;
}
