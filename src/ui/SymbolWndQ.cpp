/*
 * Shows a grid of double-byte symbols and puts a clicked one into the edit given by SetTarget.
 * Drawing, hover frame and clicks rely on one symbol order and one cell size, with SymbolAt
 * turning a pointer place into an index. The target is a plain pointer that OnDraw uses each time,
 * so ForgetTarget has to be called before the edit goes away. Each draw also checks whether the
 * palette is still wanted and asks for it to be closed if not.
 */
#include "ui/SymbolWndQ.h"

#include <algorithm>
#include <array>
#include <string>

#include "core/Trace.h"
#include "ui/Edit.h"
#include "ui/MainWin.h"
#include "ui/SymboledEdit.h"
#include "ui/ToolkitRender.h"

IMPLEMENT_TAGCLASS(CSymbolWndQ, CCtrlWindowS)
IMPLEMENT_WINDOWS_STATE(CSymbolWndQ, CSymbolWndQ::kSkin)

CSymbolWndQ* CSymbolWndQ::s_pInstance = nullptr;

namespace {

// The symbols in their rows, two GBK bytes each, written as bytes so that every build (the
// fuzzing one keeps UTF-8 texts) holds the same table:
//   ￠￡¤￥§±÷ΓΔΘΛΞ
//   ΠΣΥΦΨΩαβДЖИЙ
//   ФШЫЮд※℃℉№←↑→
//   ↓↖↗↘↙∈√∝∞∟∠∥
//   ∧∨∩∪∫∮∴∵∷∽≈≌
//   ≮≯⊕⊙⊥⊿⌒①②③④⑤
//   ⑥⑦⑧⑨⑩┅┇╝╚╔╗╠
//   ╣╤╧╩╦╫╬▄█▋▓□
//   ▲△▼▽◆◇○◎●◢◣◤
//   ◥★☆☉♀♂『』【】〓〖
//   〗︻︼︽︾﹋﹌﹏＊
constexpr char kSymbols[] =
    "\xA1\xE9\xA1\xEA\xA1\xE8\xA3\xA4\xA1\xEC\xA1\xC0\xA1\xC2\xA6\xA3\xA6\xA4\xA6\xA8\xA6\xAB\xA6\xAE"
    "\xA6\xB0\xA6\xB2\xA6\xB4\xA6\xB5\xA6\xB7\xA6\xB8\xA6\xC1\xA6\xC2\xA7\xA5\xA7\xA8\xA7\xAA\xA7\xAB"
    "\xA7\xB6\xA7\xBA\xA7\xBD\xA7\xC0\xA7\xD5\xA1\xF9\xA1\xE6\xA8\x48\xA1\xED\xA1\xFB\xA1\xFC\xA1\xFA"
    "\xA1\xFD\xA8\x49\xA8\x4A\xA8\x4B\xA8\x4C\xA1\xCA\xA1\xCC\xA1\xD8\xA1\xDE\xA8\x4E\xA1\xCF\xA1\xCE"
    "\xA1\xC4\xA1\xC5\xA1\xC9\xA1\xC8\xA1\xD2\xA1\xD3\xA1\xE0\xA1\xDF\xA1\xCB\xA1\xD7\xA1\xD6\xA1\xD5"
    "\xA1\xDA\xA1\xDB\xA8\x92\xA1\xD1\xA1\xCD\xA8\x53\xA1\xD0\xA2\xD9\xA2\xDA\xA2\xDB\xA2\xDC\xA2\xDD"
    "\xA2\xDE\xA2\xDF\xA2\xE0\xA2\xE1\xA2\xE2\xA9\xA9\xA9\xAB\xA8\x61\xA8\x5E\xA8\x58\xA8\x5B\xA8\x64"
    "\xA8\x67\xA8\x68\xA8\x6B\xA8\x6D\xA8\x6A\xA8\x6F\xA8\x70\xA8\x7B\xA8\x80\xA8\x83\xA8\x88\xA1\xF5"
    "\xA1\xF8\xA1\xF7\xA8\x8B\xA8\x8C\xA1\xF4\xA1\xF3\xA1\xF0\xA1\xF2\xA1\xF1\xA8\x8D\xA8\x8E\xA8\x8F"
    "\xA8\x90\xA1\xEF\xA1\xEE\xA8\x91\xA1\xE2\xA1\xE1\xA1\xBA\xA1\xBB\xA1\xBE\xA1\xBF\xA1\xFE\xA1\xBC"
    "\xA1\xBD\xA6\xEE\xA6\xEF\xA6\xE6\xA6\xE7\xA9\x6A\xA9\x6B\xA9\x6E\xA3\xAA";
// Two bytes a symbol and the closing zero make 259; a byte lost from the table would shift the
// symbols after it.
static_assert(sizeof(kSymbols) == 2 * CSymbolWndQ::kSymbolCount + 1, "129 double-byte symbols");

// The row texts, built once: every symbol followed by one blank.
const std::array<std::string, CSymbolWndQ::kRows>& RowTexts() {
  static const std::array<std::string, CSymbolWndQ::kRows> rows = [] {
    std::array<std::string, CSymbolWndQ::kRows> built;
    for (int i = 0; i < CSymbolWndQ::kSymbolCount; ++i) {
      std::string& row = built[static_cast<std::size_t>(i / CSymbolWndQ::kColumns)];
      // A row is drawn as one string, so the blank sets the distance between symbols, and that
      // distance has to agree with the cell width for clicks to hit the symbol seen.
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
  // Cleared only if it still names this window, since a palette made later has put itself there.
  if (s_pInstance == this) s_pInstance = nullptr;
}

void CSymbolWndQ::GetSymbol(int i, char text[3]) {
  // An index outside the table gives an empty text.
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
  // Beside the window that holds the edit, level with the edit: under the edit it would cover
  // that window's own buttons (the creation window's 提交). Where neither side of the window
  // has room, it opens under the edit.
  const CControl* holder = edit;
  // Climbs to the window around the edit, stopping at the latest just below the palette's own
  // parent.
  while (!holder->IsKindOf(TAGCLASS(CCtrlWindowS)) && holder->m_pParent != nullptr && holder->m_pParent != m_pParent)
    holder = holder->m_pParent;
  const int parentX = m_pParent != nullptr ? m_pParent->m_nScreenX : 0;
  const int parentY = m_pParent != nullptr ? m_pParent->m_nScreenY : 0;
  const int screenWidth = m_pParent != nullptr ? m_pParent->m_nWidth : tk::ScreenWidth();
  const int screenHeight = m_pParent != nullptr ? m_pParent->m_nHeight : tk::ScreenHeight();
  int x = holder->m_nScreenX + holder->m_nWidth;
  // The inner max keeps the upper bound from falling below the lower, which std::clamp does not
  // allow, when the palette is taller than its parent.
  int y = std::clamp(edit->m_nScreenY, parentY, std::max(parentY, parentY + screenHeight - m_nHeight));
  // On a parent 800 wide, a palette of 216 beside a window from 500 to 700 would end at 916, so it
  // goes left to 284. Beside a window from 100 to 700 the left side gives -116, so it goes under
  // the edit.
  if (x + m_nWidth > parentX + screenWidth) x = holder->m_nScreenX - m_nWidth;
  if (x < parentX) {
    x = edit->m_nScreenX + edit->m_nWidth - m_nWidth;
    y = edit->m_nScreenY + edit->m_nHeight;
  }
  Move(x - parentX, y - parentY);
}

void CSymbolWndQ::ForgetTarget(const CSymboledEdit* edit) {
  if (edit == nullptr || edit != m_pTarget) return;
  m_pTarget = nullptr;
  SetEnable(false);
  SetShow(false);
}

int CSymbolWndQ::SymbolAt(int x, int y) const {
  // Negative places are refused before dividing, since -5 / 18 is 0 and would pass for the first
  // cell. With 12 columns and cells of 18, the place (40, 20) is column 2 of row 1, symbol 14. The
  // symbol count bounds the short last row.
  if (x < 0 || y < 0 || m_nCellWidth <= 0 || m_nCellHeight <= 0) return -1;
  const int column = x / m_nCellWidth;
  if (column >= kColumns) return -1;
  const int symbol = column + (y / m_nCellHeight) * kColumns;
  return symbol < kSymbolCount ? symbol : -1;
}

bool CSymbolWndQ::OnMouseMove(int x, int y) {
  TRACE_SCOPE("CSymbolWndQ::OnMouseMove");
  m_nHovered = SymbolAt(x, y);
  m_rcHover = {};
  if (m_nHovered >= 0) {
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
    if (m_pTarget != nullptr) {
      m_pTarget->InsSymbol(text);
      // The typing goes on in the edit after the symbol; the palette stays open beside it.
      if (m_pTarget->GetEdit() != nullptr) m_pTarget->GetEdit()->SetFocus();
    }
  } else {
    // A release on no symbol, such as in the blank cells after the last one, closes the palette.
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
    DrawString(inset, inset + row * m_nCellHeight, rows[static_cast<std::size_t>(row)].c_str(),
               FadeMasked(m_dwTextColors[0]), 0, 0, 0, 1);
  }
  if (m_nHovered >= 0)
    tk::DrawRect(0xFFFFFFFF, m_rcHover.left, m_rcHover.top, m_rcHover.right, m_rcHover.bottom, 1);
  // The palette stays open while its edit is in use (typed in, or its symbol button pressed,
  // whose click closes it).
  const CControl* focus = m_pRootWnd != nullptr ? m_pRootWnd->GetFocus() : this;
  // With a target, the edit's use decides; without one, the palette stays only while it has the
  // focus itself. With no root window, focus is this palette, so it stays.
  if (m_pTarget != nullptr ? !m_pTarget->IsInUse() : focus != this) Close();
}
