// The security card's challenge and report: the first byte picks the reader (even: the
// challenge of command 2583, odd: the report of command 2584), the rest is its data.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "login/SafeCardWnd.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const BYTE* body = data + 1;
  const std::size_t length = size - 1;
  if (data[0] % 2 == 0) {
    CSafeCardWnd card;
    card.ParseCoordinate(body, length);
    for (int i = 0; i < CSafeCardWnd::kCells; ++i) {
      const CCoordinate& cell = card.GetCell(i);
      if (cell.m_strLabel.size() > CSafeCardWnd::kPieceBytes) std::abort();
      if (cell.m_nColumn < 0 || cell.m_nColumn > 7 || cell.m_nRow < 0 || cell.m_nRow > 14) std::abort();
    }
    (void)card.AnswerText();
  } else {
    std::string text;
    const bool shown = CSafeCardWnd::ParseSecurity(body, length, text);
    if (shown != (length >= CSafeCardWnd::kReportBytes)) std::abort();
  }
  return 0;
}
