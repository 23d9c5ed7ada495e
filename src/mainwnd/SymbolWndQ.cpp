/*
 * Shows a grid of special characters and inserts the clicked one into an edit field. SetTarget
 * remembers the edit, which the window does not own, and places the window below it; ForgetTarget
 * drops that pointer again. Mouse moves and button releases both find their cell through SymbolAt,
 * and drawing uses the same cell size, so picture and hit test must change together. A release off
 * the symbols, or a lost focus noticed while drawing, asks the root window to close it.
 */
#include "mainwnd/SymbolWndQ.h"

#include <array>
#include <string>

#include "core/Trace.h"
#include "mainwnd/SymboledEdit.h"
#include "ui/MainWin.h"
#include "ui/ToolkitRender.h"

IMPLEMENT_TAGCLASS(CSymbolWndQ, CCtrlWindowS)
IMPLEMENT_WINDOWS_STATE(CSymbolWndQ, CSymbolWndQ::kSkin)

CSymbolWndQ* CSymbolWndQ::s_pInstance = nullptr;

namespace {

// The symbols in their rows, two GBK bytes each.
constexpr char kSymbols[] =
    "￠￡¤￥§±÷ΓΔΘΛΞ"
    "ΠΣΥΦΨΩαβДЖИЙ"
    "ФШЫЮд※℃℉№←↑→"
    "↓↖↗↘↙∈√∝∞∟∠∥"
    "∧∨∩∪∫∮∴∵∷∽≈≌"
    "≮≯⊕⊙⊥⊿⌒①②③④⑤"
    "⑥⑦⑧⑨⑩┅┇╝╚╔╗╠"
    "╣╤╧╩╦╫╬▄█▋▓□"
    "▲△▼▽◆◇○◎●◢◣◤"
    "◥★☆☉♀♂『』【】〓〖"
    "〗︻︼︽︾﹋﹌﹏＊";
// 129 symbols of two bytes and the terminator make 259 bytes. An execution character set with
// other symbol lengths stops the build here, since all indexing below steps by 2 * i.
static_assert(sizeof(kSymbols) == 2 * CSymbolWndQ::kSymbolCount + 1, "129 double-byte symbols");

// The row texts, built once: every symbol followed by one blank.
const std::array<std::string, CSymbolWndQ::kRows>& RowTexts() {
  static const std::array<std::string, CSymbolWndQ::kRows> rows = [] {
    std::array<std::string, CSymbolWndQ::kRows> built;
    for (int i = 0; i < CSymbolWndQ::kSymbolCount; ++i) {
      // Integer division picks the row: symbol kColumns + 2 lands in row 1 as its third entry.
      std::string& row = built[static_cast<std::size_t>(i / CSymbolWndQ::kColumns)];
      row.append(kSymbols + 2 * i, 2);
      row.push_back(' ');
    }
    return built;
  }();
  return rows;
}

}  // namespace

CSymbolWndQ::CSymbolWndQ()
    : m_nCellWidth(tk::FontHeight(1) * 3 / 2), m_nCellHeight(tk::FontHeight(1) * 3 / 2) {
  m_nSkinNumber = kSkin;
  s_pInstance = this;
}

CSymbolWndQ::~CSymbolWndQ() {
  StoreClassState();
  if (s_pInstance == this) s_pInstance = nullptr;
}

void CSymbolWndQ::GetSymbol(int i, char text[3]) {
  // The buffer is cleared first, so an index out of range yields an empty string and a valid one
  // is already terminated.
  text[0] = text[1] = text[2] = '\0';
  if (i < 0 || i >= kSymbolCount) return;
  text[0] = kSymbols[2 * i];
  text[1] = kSymbols[2 * i + 1];
}

void CSymbolWndQ::OnCreate() {
  TRACE_SCOPE("CSymbolWndQ::OnCreate");
  CCtrlWindowS::OnCreate();
  RowTexts();
  ReSize(kColumns * m_nCellWidth, kRows * m_nCellHeight);
}

void CSymbolWndQ::SetTarget(CSymboledEdit* edit) {
  TRACE_SCOPE("CSymbolWndQ::SetTarget");
  m_pTarget = edit;
  if (edit == nullptr) return;
  const int parentX = m_pParent != nullptr ? m_pParent->m_nScreenX : 0;
  const int parentY = m_pParent != nullptr ? m_pParent->m_nScreenY : 0;
  // Right edges line up and the window's top meets the edit's bottom, with the parent's origin
  // subtracted. An edit at 300,200 sized 100 by 20, a window 216 wide and a parent at 50,40 give
  // 134,180.
  Move(edit->m_nScreenX + edit->m_nWidth - m_nWidth - parentX, edit->m_nScreenY + edit->m_nHeight - parentY);
}

void CSymbolWndQ::ForgetTarget(const CSymboledEdit* edit) {
  // Another edit's call changes nothing, so only the current target can hide the window.
  if (edit == nullptr || edit != m_pTarget) return;
  m_pTarget = nullptr;
  SetEnable(false);
  SetShow(false);
}

int CSymbolWndQ::SymbolAt(int x, int y) const {
  // Negative values need their own test because division rounds toward zero: -5 / 18 is 0 and
  // would hit the first cell.
  if (x < 0 || y < 0 || m_nCellWidth <= 0 || m_nCellHeight <= 0) return -1;
  const int column = x / m_nCellWidth;
  // Without this test a point right of the grid would count as a symbol of the next row. Points
  // below the grid fail the symbol count instead.
  if (column >= kColumns) return -1;
  const int symbol = column + (y / m_nCellHeight) * kColumns;
  return symbol < kSymbolCount ? symbol : -1;
}

bool CSymbolWndQ::OnMouseMove(int x, int y) {
  TRACE_SCOPE("CSymbolWndQ::OnMouseMove");
  m_nHovered = SymbolAt(x, y);
  m_rcHover = {};
  if (m_nHovered >= 0) {
    // The mouse position is relative to the window, but the frame is kept in screen coordinates
    // for OnDraw.
    const int left = m_nScreenX + (m_nHovered % kColumns) * m_nCellWidth;
    const int top = m_nScreenY + (m_nHovered / kColumns) * m_nCellHeight;
    m_rcHover = {left, top, left + m_nCellWidth, top + m_nCellHeight};
  }
  return CCtrlWindowS::OnMouseMove(x, y);
}

void CSymbolWndQ::Close() {
  if (m_pRootWnd != nullptr) m_pRootWnd->Msg(kCmdSymbolWnd, 0, 0);
}

bool CSymbolWndQ::OnLeftButtonUp(int x, int y) {
  TRACE_SCOPE("CSymbolWndQ::OnLeftButtonUp");
  const int symbol = SymbolAt(x, y);
  if (symbol >= 0) {
    char text[3];
    GetSymbol(symbol, text);
    if (m_pTarget != nullptr) m_pTarget->InsSymbol(text);
  } else {
    Close();
  }
  return CCtrlWindowS::OnLeftButtonUp(x, y);
}

void CSymbolWndQ::OnDraw() {
  TRACE_SCOPE("CSymbolWndQ::OnDraw");
  tk::FillRect(kShade, m_nScreenX, m_nScreenY, m_nScreenX + m_nWidth, m_nScreenY + m_nHeight);
  const int inset = tk::FontHeight(1) / 4;
  const std::array<std::string, kRows>& rows = RowTexts();
  for (int row = 0; row < kRows; ++row) {
    // Each row is one string, so the columns match the cells only while a symbol and its blank
    // together are as wide as a cell.
    DrawString(inset, inset + row * m_nCellHeight, rows[static_cast<std::size_t>(row)].c_str(),
               FadeMasked(m_dwTextColors[0]), 0, 0, 0, 1);
  }
  if (m_nHovered >= 0)
    tk::DrawRect(0xFFFFFFFF, m_rcHover.left, m_rcHover.top, m_rcHover.right, m_rcHover.bottom, 1);
  if (m_pRootWnd != nullptr && m_pRootWnd->GetFocus() != this) Close();
}
