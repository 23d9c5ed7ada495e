// Speech bubbles over an anchor point (the garden plots' messages): a queue of bubbles, newest
// first, each with its text wrapped into lines, a background of nine skin pieces laid out as a
// grid of cells, an optional arrow towards the anchor, and a time to live. The owner pushes
// bubbles and calls DrawPop once per frame; bubbles beyond the maximum push out the oldest.
// The wrapping and the cell background are shared with the guide fairy's tip.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "platform/Types.h"

struct PopInfoRecord {
  int anchorX = 0;
  int anchorY = 0;
  int rows = 0;
  int columns = 0;
  int cellWidth = 32;
  int cellHeight = 16;
  int arrowHeight = 14;
  int arrowOffset = 0;
  WORD skin = 0;
  WORD package = 0;
  DWORD created = 0;
  DWORD duration = 0;
  int font = 1;
  WORD widest = 0;
  WORD lineLimit = 34;
  DWORD colour = 0xFF000000;
  int arrowMode = 0;  // 0 none, 1 bubble below the anchor, 2 bubble above it
  std::string text;
  std::vector<std::string> lines;
};

namespace bubble {
constexpr std::size_t kTextLimit = 1024;
// The text's lines: a line feed, or a line that already holds `limit` bytes, ends a line (a
// GBK character is never split); the last line is ended even when empty. Answers the widest
// line's width in the font. The text is cut to 1,024 bytes on a character boundary first.
int WrapLines(const std::string& text, std::size_t limit, int font, std::vector<std::string>& lines);
// The nine-piece background of skin s: s + column piece + 3 x row piece, the piece index being
// 0 for the first, 2 for the last and 1 for every other row or column.
void DrawCells(int package, int skin, int left, int top, int rows, int columns, int cellWidth, int cellHeight,
               DWORD colour);
}  // namespace bubble

class CCtrlPopInfo {
 public:
  static constexpr WORD kGardenSkin = 2641;
  static constexpr int kArrowAbove = 9;  // skin + 9: the arrow of a bubble above its anchor
  static constexpr int kArrowBelow = 10;

  virtual ~CCtrlPopInfo() = default;

  void PushBack(const char* text, int x, int y, int font, WORD skin, DWORD colour, DWORD duration, int arrowMode,
                WORD lineLimit);
  void DealNewPop(PopInfoRecord record);
  static void SetSkinMetrics(PopInfoRecord& record);
  static void DealPopString(PopInfoRecord& record);
  // Draws every bubble, then lets the expired ones go.
  void DrawPop();
  void UpdatePop();
  void ClearPop() { m_pops.clear(); }

  const std::deque<PopInfoRecord>& GetPops() const { return m_pops; }
  int m_nMaxPops = 1;

 private:
  std::deque<PopInfoRecord> m_pops;
};
