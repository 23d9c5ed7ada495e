/*
 * Keeps a document's paragraphs stacked from top to bottom and reports its height to the attached
 * viewer. PushMsg has the chat builder make a paragraph, and InsertNewParagraph numbers it, lays
 * it out, drops the oldest ones over the limit and restacks the rest. The selection refers to
 * paragraph numbers rather than indexes, so dropping old paragraphs does not shift it.
 */
#include "ui/richtext/TextContext.h"

#include <algorithm>
#include <cstring>

#include "core/Trace.h"

IMPLEMENT_TAGCLASS(CTextContext, CBlock)

CTextContext::CTextContext() { TRACE_SCOPE("CTextContext::CTextContext"); }

CTextContext::~CTextContext() {
  if (m_viewer) m_viewer->OnDocDestroyed(this);
}

void CTextContext::Clear() {
  TRACE_SCOPE("CTextContext::Clear");
  CBlock::Clear();
  m_paragraphCounter = 0;
  m_copyBuffer.clear();
  // Numbering restarts at 1, so an old selection would otherwise match new paragraphs.
  ClearSelection();
}

CRichParagraph* CTextContext::GetParagraphAt(int index) const {
  if (index < 0 || index >= GetParagraphCount()) return nullptr;
  return static_cast<CRichParagraph*>(m_children[static_cast<std::size_t>(index)].get());
}

void CTextContext::AttatchViewer(IRichTextViewer* viewer) {
  TRACE_SCOPE("CTextContext::AttatchViewer");
  m_viewer = viewer;
  if (viewer) {
    viewer->UpdateSize(m_height, 0);
  } else {
    // Detaching puts the view back at the document's origin and keeps its size.
    MoveView(0, 0);
  }
}

void CTextContext::MoveView(int x, int y) {
  // Read before the edges change, because the size is computed from them.
  const SIZE size = GetViewSize();
  m_viewLeft = x;
  m_viewTop = y;
  m_viewRight = x + size.cx;
  m_viewBottom = y + size.cy;
}

void CTextContext::SizeView(int width, int height) {
  TRACE_SCOPE("CTextContext::SizeView");
  m_viewRight = m_viewLeft + width;
  m_viewBottom = m_viewTop + height;
  const int oldWidth = m_width;
  // The height is only a placeholder until StackParagraphs sums it again, so that call is needed
  // even when the width is unchanged.
  SetSize(width, 0);
  if (width != oldWidth) {
    for (int i = 0; i < GetParagraphCount(); ++i) GetParagraphAt(i)->Update();
  }
  StackParagraphs();
  if (m_viewer) m_viewer->UpdateSize(m_height, 0);
  ClearSelection();
}

void CTextContext::StackParagraphs() {
  int y = 0;
  for (const auto& paragraph : m_children) {
    // Only paragraphs whose place changed move: a growing chat pane moves just the new one.
    if (paragraph->GetX() != 0 || paragraph->GetY() != y) paragraph->MoveTo(0, y);
    // Heights of 20, 36 and 20 give tops at 0, 20 and 56 and a document height of 76.
    y += paragraph->GetHeight();
  }
  SetSize(m_width, y);
}

void CTextContext::DrawMe() {
  TRACE_SCOPE("CTextContext::DrawMe");
  for (const auto& paragraph : m_children) paragraph->Draw();
}

bool CTextContext::SelParagraph(int x, int y, int operation) {
  TRACE_SCOPE("CTextContext::SelParagraph");
  const int docX = x + m_viewLeft;
  const int docY = y + m_viewTop;
  for (const auto& paragraph : m_children) {
    // The first paragraph that answers true ends the search.
    if (paragraph->Mouse(docX, docY, operation)) break;
  }
  return true;
}

const char* CTextContext::CopySelection() {
  TRACE_SCOPE("CTextContext::CopySelection");
  if (!HasSelection()) return nullptr;
  m_copyBuffer.clear();
  for (int i = 0; i < GetParagraphCount(); ++i) {
    const CRichParagraph* paragraph = GetParagraphAt(i);
    const int number = static_cast<int>(paragraph->GetNumber());
    if (number < m_selStart.paragraph || number > m_selStop.paragraph) continue;
    const int size = paragraph->GetTextSize();
    // The first and last paragraphs are cut at the selection's offsets, and those between are
    // taken whole. A selection from paragraph 3, offset 4, to paragraph 5, offset 2, copies 3 from
    // byte 4, all of 4 and two bytes of 5, with line breaks between.
    int from = number == m_selStart.paragraph ? m_selStart.offset : 0;
    int to = number == m_selStop.paragraph ? m_selStop.offset : size;
    from = std::min(std::max(from, 0), size);
    // Keeping the end at or after the start stops the length from going negative.
    to = std::min(std::max(to, from), size);
    if (m_copyBuffer.size() + static_cast<std::size_t>(to - from) >= kCopyBufferSize) return nullptr;
    m_copyBuffer.append(paragraph->GetText() + from, static_cast<std::size_t>(to - from));
    if (number != m_selStop.paragraph && m_copyBuffer.size() + 1 < kCopyBufferSize) m_copyBuffer += '\n';
  }
  return m_copyBuffer.c_str();
}

const char* CTextContext::InsertNewParagraph(std::unique_ptr<CRichParagraph> paragraph) {
  TRACE_SCOPE("CTextContext::InsertNewParagraph");
  if (!paragraph) return nullptr;
  // Incremented first, so numbers begin at 1; 0 means no selection.
  paragraph->SetNumber(++m_paragraphCounter);
  auto* inserted = static_cast<CRichParagraph*>(AddFormatBlock(std::move(paragraph)));
  inserted->Update();
  int removedHeight = 0;
  // The second test keeps the new paragraph even with a limit of 0, so the inserted pointer is
  // still valid below.
  while (GetParagraphCount() > m_paragraphLimit && GetParagraphCount() > 1) {
    removedHeight += m_children.front()->GetHeight();
    m_children.erase(m_children.begin());
  }
  StackParagraphs();
  if (m_viewer) m_viewer->UpdateSize(m_height, removedHeight);
  // This text belongs to the paragraph and goes away with it.
  return inserted->GetText();
}

const char* CTextContext::PushMsg(int kind, const char* text, BYTE colorIndex, int attributes, const int* pair,
                                  int length, int font) {
  TRACE_SCOPE("CTextContext::PushMsg");
  if (text && length < 0) length = static_cast<int>(std::strlen(text));
  std::unique_ptr<CRichParagraph> paragraph =
      m_chatBuilder.ParseRawText(text, kind, colorIndex, attributes, pair, length, font);
  if (!paragraph) return nullptr;
  // Set before the insert, which takes the paragraph over.
  paragraph->SetUserData(pair);
  paragraph->SetAttributes(attributes);
  return InsertNewParagraph(std::move(paragraph));
}

void CTextContext::ClearSelection() {
  m_selAnchor = m_selEnd = m_selStart = m_selStop = RichSelPos{};
}

// Leaves the selection's end as it was, so call ClearSelection first to begin with nothing
// selected.
void CTextContext::SetSelAnchor(int paragraph, int offset, int x) {
  m_selAnchor = {paragraph, offset, x};
  m_selStart = m_selAnchor;
}

void CTextContext::SetSelEnd(int paragraph, int offset, int x) {
  m_selEnd = {paragraph, offset, x};
  // Dragging backwards swaps the two: an anchor in paragraph 5 and an end in paragraph 3 give a
  // start in 3 and a stop in 5.
  if (SelBefore(m_selEnd, m_selAnchor)) {
    m_selStart = m_selEnd;
    m_selStop = m_selAnchor;
  } else {
    m_selStart = m_selAnchor;
    m_selStop = m_selEnd;
  }
}
