// The light that runs round the 16 ring fields of the lucky wheel and the card board: one field
// every 30 ms, slowing down over the last five fields before the target once 2 seconds have
// passed ((9 - n)² × 10 ms for n fields left), and giving up after 20 seconds. Each window class
// keeps one light, so a new run starts from where the last one stopped.
#pragma once

#include "platform/Types.h"

class CBoxLight {
 public:
  static constexpr int kFields = 16;
  static constexpr DWORD kStep = 30;
  static constexpr DWORD kFastPhase = 1000;
  static constexpr DWORD kSlowAfter = 2000;
  static constexpr DWORD kArriveAfter = 4800;
  static constexpr DWORD kLimit = 20000;
  static constexpr int kPicture = 7740;

  // One frame of a run that started at `start` towards `target` (-1: none yet). False once the
  // run has passed its time limit (the light is no longer drawn).
  bool Run(DWORD now, DWORD start, int target);
  // The light stands on the target after slowing down, late enough in the run.
  bool Arrived(DWORD now, DWORD start, int target) const;
  int GetLight() const { return m_nLight; }
  void SetLight(int light) { m_nLight = light; }

  // The 16 ring fields, clockwise from the top left, relative to the window.
  static POINT FieldPos(int field);

 private:
  void StepAfter(DWORD now, DWORD wait);

  int m_nLight = 0;
  DWORD m_dwLastStep = 0;
  bool m_bSlowing = false;
};
