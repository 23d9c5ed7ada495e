// Foam waves on the shore: the map drawing starts a tide on a shore cell now and then and marks
// the cell until the tide ends; each tide swells out and back (kind 0) or runs up the beach
// (kind 1) over 250 steps of life and fades in and out. The list holds 32 slots. Tides belong
// to the map they started on: a map change ends them before the cells change. Main thread only.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/Types.h"

class CSeaTide {
 public:
  static constexpr int kFree = -1;
  static constexpr int kLastLife = 250;

  // One step of the tide; false when it ended (too far from the own tile or past its life).
  bool Update(int ownTileX, int ownTileY);
  // Draws it when within 256 pixels of the view rectangle (world pixels).
  void Draw(int left, int top, int right, int bottom, DWORD light) const;
  // Clears the running mark of its cell on the current map (when the cell is there) and frees
  // the slot.
  void LifeOver();
  // The alpha of a life: rising over 75, full until 175, falling to 250.
  static int AlphaOf(int life);

  int32_t kind = 0;
  int32_t phase = 0;
  int32_t startX = 0;
  int32_t startY = 0;
  int32_t x = 0;
  int32_t y = 0;
  int32_t column = 0;
  int32_t row = 0;
  int32_t life = kFree;
  int32_t direction = 0;
};

class CSeaTideList {
 public:
  static constexpr int kSlots = 32;
  static constexpr DWORD kRunningMark = 0x200000;

  // Allocates n free slots; a failed allocation leaves the list empty.
  void InitTideBuffer(int n);
  // Starts a tide in the first free slot, or in place of the tide with the highest life.
  void NewTide(int kind, int phase, int x, int y, int direction, int column, int row);
  // Steps and draws every living tide.
  void UpdateDraw(int ownTileX, int ownTileY, int left, int top, int right, int bottom, DWORD light);
  // Ends every tide (the map is about to change).
  void EndAll();

  int GetCount() const { return m_nCount; }
  const CSeaTide& GetTide(int i) const { return m_pTides[i]; }
  int GetLiving() const;

 private:
  // Frees the tides of another map than the current one without touching its cells.
  void ForgetOtherMap();

  int m_nCount = 0;
  std::unique_ptr<CSeaTide[]> m_pTides;
  char m_szMapName[16] = {};  // the map the living tides started on
};
