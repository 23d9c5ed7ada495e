#include "ui/TreeNode.h"

#include <algorithm>

#include "core/TextHelpers.h"
#include "core/Trace.h"
#include "ui/ToolkitRender.h"

void CTreeNode::Layout(int x, int row) {
  m_nX = x;
  m_nRow = row;
}

void CTreeTextNode::Layout(int x, int row) {
  CTreeNode::Layout(x, row);
  m_nWidth = STRLEN(m_strText.c_str(), m_nFont);
  m_nHeight = kRowHeight;
  m_nRows = 1;
}

void CTreeTextNode::Draw(int xOrigin, int yOrigin, int firstRow, int rowCount) {
  if (m_strText.empty() || !IsRowVisible(firstRow, rowCount)) return;
  const int textHeight = m_nFont == 1 ? 12 : 14;
  tk::DrawText(xOrigin + m_nX, RowTop(yOrigin, firstRow) + (kRowHeight - textHeight) / 2, m_strText.c_str(), m_dwColour,
               m_nFont, 0, 0, 1);
}

void CTreeFolderNode::SetCaption(const std::string& caption, DWORD colour) {
  m_caption.SetText(caption);
  m_caption.m_dwColour = colour;
}

void CTreeFolderNode::SetText(const std::string& text) {
  TRACE_SCOPE("CTreeFolderNode::SetText");
  if (text == m_strText) return;
  m_strText = text;
  m_children.clear();
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t end = std::min(text.find('\n', at), text.size());
    auto line = std::make_unique<CTreeTextNode>();
    line->SetText(text.substr(at, end - at));
    m_children.push_back(std::move(line));
    at = end + 1;
  }
}

CTreeNode* CTreeFolderNode::AddChild(std::unique_ptr<CTreeNode> child) {
  m_children.push_back(std::move(child));
  return m_children.back().get();
}

void CTreeFolderNode::Layout(int x, int row) {
  CTreeNode::Layout(x, row);
  m_caption.Layout(x + kSwitchWidth, row);
  m_nWidth = kSwitchWidth + m_caption.m_nWidth;
  m_nHeight = kRowHeight;
  m_nRows = 1;
  if (m_bOpen == 0) return;
  for (const auto& child : m_children) {
    child->Layout(x + kSwitchWidth, row + m_nRows);
    m_nRows += child->m_nRows;
    m_nHeight += child->m_nHeight;
    m_nWidth = std::max(m_nWidth, kSwitchWidth + child->m_nWidth);
  }
}

void CTreeFolderNode::Draw(int xOrigin, int yOrigin, int firstRow, int rowCount) {
  if (IsRowVisible(firstRow, rowCount)) m_caption.Draw(xOrigin, yOrigin, firstRow, rowCount);
  if (m_bOpen == 0) return;
  for (const auto& child : m_children) child->Draw(xOrigin, yOrigin, firstRow, rowCount);
}
