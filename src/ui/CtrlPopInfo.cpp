/*
 * Turns messages into wrapped, skinned bubbles and paints the live ones. A new record takes its
 * cell sizes from its skin, then has its text wrapped and its rows and columns derived, and only
 * then joins the front of the deque. Drawing reads those stored numbers, places the newest bubble
 * by its anchor, builds the older ones on from it, and removes expired bubbles last.
 */
#include "ui/CtrlPopInfo.h"

#include <algorithm>

#include "core/TextHelpers.h"
#include "core/Trace.h"
#include "platform/Time.h"
#include "ui/ToolkitRender.h"

namespace {

int PieceIndex(int index, int count) {
  if (index == 0) return 0;
  return index == count - 1 ? 2 : 1;
}

}  // namespace

int bubble::WrapLines(const std::string& text, std::size_t limit, int font, std::vector<std::string>& lines) {
  TRACE_SCOPE("bubble::WrapLines");
  lines.clear();
  const std::string cut = text.substr(0, GbkFitLength(text, kTextLimit));
  int widest = 0;
  std::string line;
  const auto end = [&] {
    widest = std::max(widest, STRLEN(line.c_str(), font));
    lines.push_back(line);
    line.clear();
  };
  const char* at = cut.c_str();
  const char* stop = at + cut.size();
  while (at < stop) {
    if (*at == '\n') {
      end();
      ++at;
      continue;
    }
    // The length is tested before the character is added, so a line may pass the limit by one
    // byte: with a limit of 5, two-byte characters fill it to 6. A line feed right after a full
    // line ends it once, without a blank line.
    if (line.size() >= limit) end();
    const int size = GbkCharSize(at, stop);
    line.append(at, static_cast<std::size_t>(size));
    at += size;
  }
  end();
  return widest;
}

void bubble::DrawCells(int package, int skin, int left, int top, int rows, int columns, int cellWidth,
                       int cellHeight, DWORD colour) {
  for (int i = 0; i < rows; ++i) {
    for (int j = 0; j < columns; ++j) {
      ITexture* piece = tk::GetTex(package, skin + PieceIndex(j, columns) + 3 * PieceIndex(i, rows));
      if (piece != nullptr) tk::DrawTextureNL(left + j * cellWidth, top + i * cellHeight, piece, colour);
    }
  }
}

void CCtrlPopInfo::PushBack(const char* text, int x, int y, int font, WORD skin, DWORD colour, DWORD duration,
                            int arrowMode, WORD lineLimit) {
  TRACE_SCOPE("CCtrlPopInfo::PushBack");
  PopInfoRecord record;
  record.anchorX = x;
  record.anchorY = y;
  record.skin = skin;
  record.created = GetTickCount();
  record.duration = duration;
  record.font = font;
  record.lineLimit = lineLimit;
  record.colour = colour;
  record.arrowMode = arrowMode;
  record.text = text != nullptr ? text : "";
  DealNewPop(std::move(record));
}

void CCtrlPopInfo::DealNewPop(PopInfoRecord record) {
  TRACE_SCOPE("CCtrlPopInfo::DealNewPop");
  // The metrics must come first, because DealPopString divides by the cell width to get the
  // columns.
  SetSkinMetrics(record);
  DealPopString(record);
  if (!m_pops.empty() && static_cast<int>(m_pops.size()) >= m_nMaxPops) m_pops.pop_back();
  m_pops.push_front(std::move(record));
}

// A skin missing from the table keeps the default cell and arrow sizes, and its package stays as
// the caller set it.
void CCtrlPopInfo::SetSkinMetrics(PopInfoRecord& record) {
  struct Metrics {
    WORD skin;
    int cellWidth, cellHeight, arrowHeight, arrowOffset;
    WORD package;
  };
  static constexpr Metrics kMetrics[] = {
      {2641, 32, 16, 14, 0, 3}, {4460, 36, 20, 20, 6, 3}, {10001, 32, 16, 14, 0, 6}, {10011, 32, 16, 16, 0, 6}};
  record.cellWidth = 32;
  record.cellHeight = 16;
  record.arrowHeight = 14;
  record.arrowOffset = 0;
  for (const Metrics& metrics : kMetrics) {
    if (metrics.skin != record.skin) continue;
    record.cellWidth = metrics.cellWidth;
    record.cellHeight = metrics.cellHeight;
    record.arrowHeight = metrics.arrowHeight;
    record.arrowOffset = metrics.arrowOffset;
    record.package = metrics.package;
  }
}

void CCtrlPopInfo::DealPopString(PopInfoRecord& record) {
  TRACE_SCOPE("CCtrlPopInfo::DealPopString");
  record.lines.clear();
  record.widest = 0;
  // Rows and columns are left alone here; in a record from PushBack they are still 0, so an empty
  // bubble draws no cells.
  if (record.text.empty()) return;
  const int widest = bubble::WrapLines(record.text, record.lineLimit, record.font, record.lines);
  record.widest = static_cast<WORD>(widest);
  record.rows = std::max(2, static_cast<int>(record.lines.size()) + 1);
  // Adding half a cell before dividing leaves more than half a cell of spare width: a widest line
  // of 100 in cells of 32 gives 116 / 32 + 1 = 4 columns, 128 pixels.
  record.columns = std::max(2, (widest + record.cellWidth / 2) / record.cellWidth + 1);
}

void CCtrlPopInfo::DrawPop() {
  TRACE_SCOPE("CCtrlPopInfo::DrawPop");
  if (m_pops.empty()) return;
  const PopInfoRecord& front = m_pops.front();
  const int x0 = front.anchorX;
  int top = 0;
  for (std::size_t k = 0; k < m_pops.size(); ++k) {
    const PopInfoRecord& pop = m_pops[k];
    const int height = pop.cellHeight * pop.rows;
    if (k == 0) {
      top = pop.anchorY;
      if (pop.arrowMode == 1) {
        // The offset is how far bubble and arrow overlap. With an arrow height of 20 and an offset
        // of 6, the bubble starts 14 below the anchor, while the arrow is drawn at the anchor
        // itself.
        top += pop.arrowHeight - pop.arrowOffset;
      } else if (pop.arrowMode == 2) {
        top += pop.arrowOffset - height - pop.arrowHeight;
      } else {
        top -= height;
      }
    } else {
      top += pop.arrowMode == 1 ? height : -height;
    }
    // A quarter of the width lies left of the anchor; older bubbles use the newest one's x.
    const int left = x0 - (pop.columns * pop.cellWidth) / 4;
    bubble::DrawCells(pop.package, pop.skin, left, top, pop.rows, pop.columns, pop.cellWidth, pop.cellHeight,
                      0xFFFFFFFF);
    if (k == 0 && pop.arrowMode == 1) {
      if (ITexture* arrow = tk::GetTex(pop.package, pop.skin + kArrowBelow)) {
        tk::DrawTextureNL(pop.anchorX, pop.anchorY, arrow, 0xFFFFFFFF);
      }
    } else if (k == 0 && pop.arrowMode == 2) {
      if (ITexture* arrow = tk::GetTex(pop.package, pop.skin + kArrowAbove)) {
        tk::DrawTextureNL(pop.anchorX, pop.anchorY - pop.arrowHeight, arrow, 0xFFFFFFFF);
      }
    }
    const int textX = left + (pop.columns * pop.cellWidth - pop.widest) / 2;
    for (std::size_t line = 0; line < pop.lines.size(); ++line) {
      const int y = top + pop.cellHeight / 2 + 1 + static_cast<int>(line) * pop.cellHeight;
      tk::DrawText(textX, y, pop.lines[line].c_str(), pop.colour, 1, 0, 0, 0);
    }
  }
  UpdatePop();
}

void CCtrlPopInfo::UpdatePop() {
  TRACE_SCOPE("CCtrlPopInfo::UpdatePop");
  const DWORD now = GetTickCount();
  // Unsigned subtraction gives the right age even after the tick count has wrapped past zero:
  // created at 0xFFFFFFF0 and read at 0x10 is 32 ms.
  std::erase_if(m_pops, [now](const PopInfoRecord& pop) { return now - pop.created > pop.duration; });
}
