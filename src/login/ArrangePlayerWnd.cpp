/*
 * Lists the ranking held in the client block and previews one of its characters. The constructor
 * lays out the row rectangles that both clicks and hovering are tested against; OnCreate previews
 * the first row, and a click moves the choice. ShowRow copies the looks out of the list for the
 * preview, while OnDraw reads the names and levels afresh from the list each time.
 */
#include "login/ArrangePlayerWnd.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "core/Trace.h"
#include "gamedata/DataBlocks.h"
#include "login/JobNames.h"
#include "ui/MainWin.h"
#include "ui/ToolkitRender.h"

IMPLEMENT_TAGCLASS(CArrangePlayerWnd, CCtrlWindowSAuto)
IMPLEMENT_WINDOWS_STATE(CArrangePlayerWnd, CArrangePlayerWnd::kSkin)

namespace {

// Null without a client block, so callers test it before use.
const std::vector<CharSlotRecord>* Ranking() { return g_pClientData != nullptr ? &g_pClientData->m_orderList : nullptr; }

// Points on the edge do not count: the first row spans 104 to 119 and answers to y 105 to 118.
bool StrictlyInside(const RECT& r, int x, int y) { return x > r.left && x < r.right && y > r.top && y < r.bottom; }

}  // namespace

CArrangePlayerWnd::CArrangePlayerWnd() {
  m_nSkinNumber = kSkin;
  // Rows are clicked where they are drawn, one pitch apart.
  for (int i = 0; i < kRows; ++i) {
    const int top = kRowTop + kRowPitch * i;
    m_rows[i] = RECT{kRowLeft, top, kRowRight, top + kRowHeight};
  }
}

CArrangePlayerWnd::~CArrangePlayerWnd() {
  // Swapping with an empty vector gives the memory back, which clear() need not do.
  if (g_pClientData != nullptr) std::vector<CharSlotRecord>().swap(g_pClientData->m_orderList);
}

void CArrangePlayerWnd::OnCreate() {
  TRACE_SCOPE("CArrangePlayerWnd::OnCreate");
  CCtrlWindowSAuto::OnCreate();
  // The player closes the window by its close box, or by Escape, which presses it.
  SetCloseButton(m_nWidth - kCloseInset, kCloseTop, tk::kCloseButtonType);
  ShowRow(m_nSelectedRow);
}

// A row without a record leaves the former figure standing.
void CArrangePlayerWnd::ShowRow(int row) {
  const std::vector<CharSlotRecord>* list = Ranking();
  if (list == nullptr || row < 0 || static_cast<std::size_t>(row) >= list->size()) return;
  const CharSlotRecord& record = (*list)[static_cast<std::size_t>(row)];
  // Guards the raw copy below: it stops the build if the two layouts come to differ in size.
  static_assert(sizeof(record.looks) == sizeof(LooksRecord));
  std::memcpy(&m_shownLooks, record.looks, sizeof m_shownLooks);
  m_preview.SetLooks(&m_shownLooks, static_cast<int>(record.figureKind), static_cast<int>(record.sex), 0, 4, 0, 0);
}

int CArrangePlayerWnd::RowAt(int x, int y) const {
  for (int i = 0; i < kRows; ++i)
    if (StrictlyInside(m_rows[i], x, y)) return i;
  return -1;
}

bool CArrangePlayerWnd::OnLeftButtonDown(int x, int y) {
  TRACE_SCOPE("CArrangePlayerWnd::OnLeftButtonDown");
  const int row = RowAt(x, y);
  if (row >= 0) {
    // The choice moves even to a row with no record; only the preview stays as it was.
    m_nSelectedRow = row;
    ShowRow(row);
  }
  return true;
}

void CArrangePlayerWnd::OnDraw() {
  TRACE_SCOPE("CArrangePlayerWnd::OnDraw");
  m_preview.Draw(m_nScreenX + kPreviewX, m_nScreenY + kPreviewY);
  if (m_pRootWnd != nullptr) {
    // The pointer is in root coordinates and the rows in window coordinates, so the window's
    // position is taken off here and added again for the fill.
    const int row = RowAt(m_pRootWnd->m_nPointerX - m_nScreenX, m_pRootWnd->m_nPointerY - m_nScreenY);
    if (row >= 0) {
      const RECT& r = m_rows[row];
      // Filled before the texts are drawn, so that the highlight lies under them.
      tk::FillRect(kHoverFill, m_nScreenX + r.left, m_nScreenY + r.top, m_nScreenX + r.right, m_nScreenY + r.bottom);
    }
  }
  const std::vector<CharSlotRecord>* list = Ranking();
  if (list == nullptr) return;
  // The window has ten rows; a longer list shows its first ten.
  const std::size_t shown = std::min<std::size_t>(list->size(), kRows);
  for (std::size_t i = 0; i < shown; ++i) {
    const CharSlotRecord& record = (*list)[i];
    const int y = kRowTop + kRowPitch * static_cast<int>(i);
    // One byte longer than the field and zeroed, so a name that fills the field still ends in a
    // zero.
    char name[sizeof record.name + 1] = {};
    std::memcpy(name, record.name, sizeof record.name);
    char level[16];
    std::snprintf(level, sizeof level, "%u", static_cast<unsigned>(record.level));
    DrawString(kRowLeft, y, name, kNameColour, 0, 0, 0, 1);
    DrawString(kLevelX, y, level, 0xFFFFFFFF, 0, 0, 0, 1);
    DrawString(kClassX, y, GetClassText(record.classId, record.figureKind), 0xFFFFFFFF, 0, 0, 0, 1);
  }
}
