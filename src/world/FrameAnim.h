// A list of effects of the magic description file played one after another inside a window (a
// sparkle on a button, an opening chest, a growing plant): each window calls Draw from its own
// draw routine with the point the animation is anchored at. After the last effect the mode says
// what follows: 1 start again, 2 stay on the last frame, anything else stop drawing. Main thread
// only.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/Types.h"

class CFrameAnim {
 public:
  CFrameAnim() = default;

  // Appends an effect and asks for all its images in the background; the new length.
  int AddFrame(DWORD effectId);
  void SetMode(DWORD mode) { m_dwMode = mode & 0xFF; }
  void TogglePause() { m_dwPaused = m_dwPaused != 0 ? 0 : 1; }
  int Resume() {
    m_dwPaused = 0;
    return 0;
  }
  void Rewind();
  void Clear();
  // One tick: true while the current effect exists (whether or not its image was drawn).
  bool Draw(int x, int y);

  int GetIndex() const { return m_nIndex; }
  int GetElapsed() const { return m_nElapsed; }
  bool IsPaused() const { return m_dwPaused != 0; }
  int GetCount() const { return static_cast<int>(m_effects.size()); }
  // The effect id at a place of the list, 0 outside it.
  DWORD GetEffect(int index) const { return index >= 0 && index < GetCount() ? m_effects[static_cast<std::size_t>(index)] : 0; }

 private:
  std::vector<DWORD> m_effects;
  int32_t m_nIndex = 0;
  int32_t m_nElapsed = 0;
  int32_t m_nPrevious = 0;
  int32_t m_nSound = 0;
  DWORD m_dwMode = 0;
  DWORD m_dwPaused = 0;
};

// The sound of an effect (sound kind 6, the effect's id) heard where the own character stands;
// false while there is no own character on a map tile.
bool PlayEffectSoundAtSelf(int effect);
