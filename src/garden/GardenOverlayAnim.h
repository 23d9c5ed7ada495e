// A one-shot animation of the interface package that the research window and the plant
// upgrade panel play over the garden: it plays once, then keeps its last frame while the
// owner counts the frames since it ended. A missing picture counts as an animation that has
// just ended, so the owner's flow goes on without it.
#pragma once

#include "render/TexAnimPlayer.h"

class CGardenOverlayAnim {
 public:
  void Load(int picture);
  void Start(int repeat, int ticksPerFrame);
  void Reset();
  bool IsRunning() const { return m_bRunning; }
  // Frames drawn since the animation ended: 0 while it plays, -1 when idle.
  int GetOverrun() const { return m_bRunning ? m_nOverrun : -1; }
  // One frame at a screen point: the animation, or its last frame once it has ended. Returns
  // the frames since it ended (1 on the frame that ends it), 0 while it plays, -1 when idle.
  int Step(int x, int y);

 private:
  CTexAnimPlayer m_player;
  bool m_bRunning = false;
  int m_nOverrun = 0;
};
