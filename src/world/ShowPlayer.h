// A figure inside an interface window: the ranking window, try-on previews and the reward
// windows show a character with it. It plays one action of the action table in a loop on a
// looks record that its caller keeps alive (the dying action stays on its last frame) and
// draws it through the world view's figure compositor. Two free functions prepare looks
// blocks for it: the default looks of a sex and class, and the looks with an item tried on.
// Main thread only.
#pragma once

#include <cstdint>

#include "platform/Types.h"
#include "world/Character.h"
#include "world/FigureDraw.h"

class CGoodRecord;

class CShowPlayer {
 public:
  CShowPlayer();

  // Stores the figure to play: the looks pointer (kept by the caller), the class and sex
  // (low bytes), the action, the direction and the draw mode's low byte; the light is white.
  void SetLooks(const LooksRecord* looks, int classId, int sex, int action, int direction, int drawMode, BYTE kept);
  // One tick of the animation, then the figure at (x, y); nothing without looks.
  void Draw(int x, int y);

  int GetFrame() const { return m_nFrame; }
  bool IsLastFrame() const { return m_byLastFrame != 0; }
  const FigureDrawParams& GetParams() const { return m_params; }
  BYTE GetKept() const { return m_byKept; }

 private:
  // The ticks a frame of the action lasts.
  int FrameTicks() const;

  int32_t m_nFrame;
  int32_t m_nTick;
  FigureDrawParams m_params;
  FigureDrawArea m_area;
  BYTE m_byKept;
  BYTE m_byLastFrame;
};

#pragma pack(push, 1)
// A looks record with the sex and class it is drawn for and the two further look words that
// some items change (the first by kind 35, the second by kind 34).
struct TryOnLooks {
  LooksRecord looks;
  BYTE sex;
  BYTE classId;
  WORD extraLook[2];
};
#pragma pack(pop)
static_assert(sizeof(TryOnLooks) == 18, "the try-on looks block is 18 bytes");

// Clears the looks record and fills the default body, weapon, back layer and colour variant
// of a sex and class.
void DefaultLooks(int sex, int classId, TryOnLooks& block);
// The looks of the own character with an item tried on; nothing for a missing or empty item.
void ApplyGoodToLooks(const CGoodRecord* item, TryOnLooks& block);
