/*
 * Wraps chat text into display lines and keeps the newest ones in a ring of fixed slots.
 * PushLineMsg measures and cuts the text, StorePiece copies each piece, and Advance supplies the
 * slot and shifts the selection once old lines are overwritten. Init has to run first, since
 * pushes are ignored while capacity or width is zero.
 */
#include "gamedata/TalkMsg.h"

#include <cstring>

#include "core/TextHelpers.h"
#include "core/Trace.h"
#include "platform/Time.h"

namespace {

constexpr int kPixelsPerColumn = 6;
constexpr int kTextPadding = 4;

}  // namespace

int TalkCharWidth(const char* p, int step) {
  if (step == 1) return 6;
  return static_cast<BYTE>(*p) == kIconLeadByte ? kIconCodeWidth : 12;
}

void CTalkMsg::Init(int capacity, int width) {
  TRACE_SCOPE("CTalkMsg::Init");
  m_lines.assign(static_cast<std::size_t>(capacity > 0 ? capacity : 0), TalkLine{});
  m_nCapacity = static_cast<int>(m_lines.size());
  m_nWidth = width > 0 ? width : 0;
  m_text.assign(static_cast<std::size_t>(m_nCapacity) * static_cast<std::size_t>(m_nWidth + kTextPadding), '\0');
  // Each line points into the shared m_text buffer, so resizing that buffer means setting these
  // pointers again.
  for (int i = 0; i < m_nCapacity; ++i) m_lines[i].text = &m_text[static_cast<std::size_t>(i) * (m_nWidth + kTextPadding)];
  Reset();
}

void CTalkMsg::Reset() {
  m_nCount = m_nFirst = m_nLast = 0;
  m_selBegin = TalkSelPos{};
  m_selEnd = TalkSelPos{};
}

const TalkLine* CTalkMsg::GetLine(int index) const {
  if (index < 0 || index >= m_nCount) return nullptr;
  return &m_lines[static_cast<std::size_t>((m_nFirst + index) % m_nCapacity)];
}

// With capacity 3, the fourth line reuses slot 0 and m_nFirst becomes 1. The returned slot still
// holds the overwritten line's values, so the caller has to set every field except the text
// pointer.
TalkLine& CTalkMsg::Advance() {
  if (m_nCount > 0) {
    m_nLast = (m_nLast + 1) % m_nCapacity;
    if (m_nCount == m_nCapacity) m_nFirst = (m_nLast + 1) % m_nCapacity;
  }
  if (m_nCount < m_nCapacity) {
    ++m_nCount;
  } else {
    // The oldest line is gone: the selection moves up with the lines.
    if (m_selBegin.line > 0) {
      --m_selBegin.line;
    } else if (m_selBegin.line == 0) {
      m_selBegin.pos1 = m_selBegin.pos2 = 0;
    }
    // When the end's own line is overwritten nothing selected remains, so both ends go back to
    // none. Losing just the begin line keeps the selection, now starting at position 0 of the new
    // oldest line.
    if (m_selEnd.line > 0) {
      --m_selEnd.line;
    } else if (m_selEnd.line == 0) {
      m_selBegin = TalkSelPos{};
      m_selEnd = TalkSelPos{};
    }
  }
  return m_lines[static_cast<std::size_t>(m_nLast)];
}

void CTalkMsg::StorePiece(const char* begin, const char* end, bool continued, int type, DWORD colour, int extra,
                          DWORD value2, const DWORD* attachment) {
  TalkLine& line = Advance();
  const std::size_t length = static_cast<std::size_t>(end - begin);
  std::memcpy(line.text, begin, length);
  line.text[length] = '\0';
  line.type = type;
  line.continued = continued ? 1 : 0;
  line.colour = static_cast<int32_t>(colour);
  line.value2 = static_cast<int32_t>(value2);
  line.tick = GetTickCount();
  line.reserved = 0;
  line.extra = extra;
  line.attachment[0] = attachment ? attachment[0] : 0;
  line.attachment[1] = attachment ? attachment[1] : 0;
}

void CTalkMsg::PushLineMsg(int type, const char* text, DWORD colour, int extra, DWORD value2, int lineBreak,
                           const DWORD* attachment) {
  TRACE_SCOPE("CTalkMsg::PushLineMsg");
  if (m_nCapacity == 0 || m_nWidth == 0 || !text) return;
  // Width 10 gives 60 pixels: ten single bytes or five pairs. A character takes at most one byte
  // per 6 pixels, so a piece fits its slot; at width 1 a lone pair and its NUL reach into the
  // padding.
  const int budget = m_nWidth * kPixelsPerColumn;
  bool continued = false;
  const char* pieceStart = text;
  int pieceWidth = 0;
  const auto endPiece = [&](const char* end) {
    if (end > pieceStart) StorePiece(pieceStart, end, continued, type, colour, extra, value2, attachment);
    continued = true;
  };
  const char* p = text;
  while (*p) {
    if (lineBreak && (*p == '\r' || *p == '\n')) {
      endPiece(p);
      p += (p[0] == '\r' && p[1] == '\n') ? 2 : 1;
      pieceStart = p;
      pieceWidth = 0;
      continue;
    }
    const int step = static_cast<int>(GbkNextChar(p) - p);
    // Any other step ends the walk, and what was measured so far is still stored below.
    if (step != 1 && step != 2) break;
    const int width = TalkCharWidth(p, step);
    // A character wider than the whole budget still takes a piece of its own.
    if (pieceWidth + width > budget && pieceWidth > 0) {
      endPiece(p);
      pieceStart = p;
      pieceWidth = 0;
    }
    pieceWidth += width;
    p += step;
  }
  if (p > pieceStart) StorePiece(pieceStart, p, continued, type, colour, extra, value2, attachment);
}
