// An animated figure drawn on its own, outside the world view: the overlay framework's
// figures and the restaurant's controls. It holds a 12-byte look record and the look
// parameters it hands to the look drawing, and advances its frame on every draw by the
// client's figure animation tables.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "world/Character.h"
#include "world/FigureDraw.h"

// The client's figure animation tables: rows of five values selected by the figure index.
// First table (figure kind 0): the action table of the character information file in the
// client data; value 2 frame count, 3 divisor, 4 duration. Second table (kinds 1 and 2): value 0
// frame count (kind 2: the turning frame), 1 divisor (kind 2: the cycle length), 2 duration;
// no data file carries it, so it starts empty.
using FigureAnimRow = std::array<std::int32_t, 5>;
struct FigureAnimTables {
  std::vector<FigureAnimRow> second;
};
FigureAnimTables& GetFigureAnimTables();

class CDrawCharacter {
 public:
  static constexpr int kLooksBytes = 12;

  CDrawCharacter();

  void SetDir(int direction) { m_params.direction = direction; }
  void SetSex(int variant) { m_params.sex = variant; }
  void SetState(int state) { m_params.classId = state; }
  void SetLooks(const LooksRecord& looks) { m_looks = looks; }
  // Copies up to 12 bytes into the look record; answers the count copied (0 for none or a
  // negative length).
  int SetLooksData(const BYTE* bytes, int length);
  // Advances the frame and draws the figure with its feet at (x, y); a figure whose index has no
  // row in its table stands on its first frame.
  void Draw(int x, int y);
  // The look drawing marked the figure (its state word is non-zero).
  bool HasDrawState() const { return m_params.mouse != 0; }
  // The last draw found the mouse over the figure.
  bool IsHover() const { return m_params.mouse >= 2; }

  int GetFrame() const { return m_nFrame; }
  int GetDrawnFrame() const { return m_params.frame; }
  const LooksRecord& GetLooks() const { return m_looks; }
  FigureDrawParams& Params() { return m_params; }

 private:
  // The row of the figure's table, or nothing when the index has none.
  std::optional<FigureAnimRow> Row(int kind) const;
  // Counts the draw against the row's timing and moves to the next frame when it is due.
  void Advance(int kind, const FigureAnimRow& row);

  std::int32_t m_nFrame = 0;
  std::int32_t m_nTick = 0;
  FigureDrawParams m_params{};
  LooksRecord m_looks{};
  FigureDrawArea m_extra{};
};
