/*
 * Lays a paragraph out from its source blocks. Building appends text and source blocks, which stay
 * as they are through layout. Update resets the pen state and lets each source block format itself
 * in order, and AlignLines then shifts the resulting children so that those of one line share a
 * bottom edge. Layout can therefore be repeated, for instance at another width, without building
 * the paragraph again.
 */
#include "ui/richtext/RichParagraph.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "core/Trace.h"
#include "ui/richtext/LinkBlocks.h"
#include "ui/richtext/TextContext.h"

IMPLEMENT_TAGCLASS(CRichParagraph, CBlock)

CRichParagraph::CRichParagraph() { TRACE_SCOPE("CRichParagraph::CRichParagraph"); }

void CRichParagraph::Clear() {
  TRACE_SCOPE("CRichParagraph::Clear");
  CBlock::Clear();
  m_kind = kPlainMsgKind;
  m_text.clear();
  m_sourceBlocks.clear();
  m_penX = m_penY = 0;
  m_lineStartX = m_nextLineY = 0;
  m_indent = 0;
  m_number = 0;
  m_userData[0] = m_userData[1] = 0;
  m_attributes = 0;
}

int CRichParagraph::AddPlantText(const char* text) {
  return AddPlantText(text, text ? static_cast<int>(std::strlen(text)) : 0);
}

int CRichParagraph::AddPlantText(const char* text, int length) {
  TRACE_SCOPE("CRichParagraph::AddPlantText");
  if (text && length > 0) m_text.append(text, static_cast<std::size_t>(length));
  return GetTextSize();
}

void CRichParagraph::SetUserData(const int* pair) {
  m_userData[0] = pair ? pair[0] : 0;
  m_userData[1] = pair ? pair[1] : 0;
}

const char* CRichParagraph::GetAddressor() const {
  TRACE_SCOPE("CRichParagraph::GetAddressor");
  for (const auto& block : m_sourceBlocks) {
    // The class is compared exactly, so a block of a class derived from CNameBlock is passed over.
    if (block->GetRuntimeClass() == TAGCLASS(CNameBlock)) return static_cast<const CNameBlock&>(*block).GetAddressor();
  }
  return nullptr;
}

// The next line only ever moves down: calls with 16, 24 and 12 leave it at 24, so the tallest
// block decides. The paragraph's height follows it.
void CRichParagraph::UpdateNextLinePos(int y) {
  m_lineStartX = m_indent;
  m_nextLineY = std::max(m_nextLineY, y);
  m_height = m_nextLineY;
}

void CRichParagraph::Update() {
  TRACE_SCOPE("CRichParagraph::Update");
  RemoveFormatBlock(nullptr);
  m_penX = m_penY = 0;
  m_lineStartX = m_nextLineY = 0;
  const CTextContext* context = GetContext();
  if (!context) return;
  // The height restarts at 0 and grows through UpdateNextLinePos while the blocks format.
  SetSize(context->GetWidth(), 0);
  for (const auto& block : m_sourceBlocks) block->Format();
  AlignLines();
}

// Every block of a line sits on the line's bottom.
void CRichParagraph::AlignLines() {
  struct Line {
    int y;
    int bottom;
  };
  std::vector<Line> lines;
  for (const auto& block : m_children) {
    const int bottom = block->GetY() + block->GetHeight();
    // Only neighbouring children with the same y form a line, so the children have to be in line
    // order.
    if (!lines.empty() && lines.back().y == block->GetY())
      lines.back().bottom = std::max(lines.back().bottom, bottom);
    else
      lines.push_back({block->GetY(), bottom});
  }
  std::size_t line = 0;
  for (const auto& block : m_children) {
    while (line + 1 < lines.size() && lines[line].y != block->GetY()) ++line;
    // Blocks 12 and 20 high at y 30 end at 42 and 50; the line's bottom is 50, so the first moves
    // to y 38. Moving changes y, which is why the bottoms are gathered in a pass of their own.
    block->MoveTo(block->GetX(), lines[line].bottom - block->GetHeight());
  }
}
