// The nodes of the toolkit's trace trees, in the least form the trace panels need: a text node
// and a folder node with a caption and owned children. Rows are 18 pixels high; a node of row
// r is drawn with its top at y origin + (r - first visible row + 1) x 18. A folder lays its
// children out below its caption row, indented by the switch's width, while it is open.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/Types.h"

class CTreeNode {
 public:
  static constexpr int kRowHeight = 18;

  virtual ~CTreeNode() = default;
  virtual void Draw(int xOrigin, int yOrigin, int firstRow, int rowCount) = 0;
  virtual void Layout(int x, int row);
  bool IsRowVisible(int firstRow, int rowCount) const { return firstRow <= m_nRow && m_nRow < firstRow + rowCount; }
  // The top of the node's row on the screen.
  int RowTop(int yOrigin, int firstRow) const { return yOrigin + (m_nRow - firstRow + 1) * kRowHeight; }

  int m_nX = 0;
  int m_nRow = 0;
  int m_nRows = 1;
  std::string m_strText;
  int m_nWidth = 0;
  int m_nHeight = kRowHeight;
};

class CTreeTextNode : public CTreeNode {
 public:
  void Draw(int xOrigin, int yOrigin, int firstRow, int rowCount) override;
  void Layout(int x, int row) override;
  void SetText(const std::string& text) { m_strText = text; }

  DWORD m_dwColour = 0xFFFFFFFF;
  int m_nFont = 1;
};

class CTreeFolderNode : public CTreeNode {
 public:
  static constexpr int kSwitchWidth = 25;

  void Draw(int xOrigin, int yOrigin, int firstRow, int rowCount) override;
  void Layout(int x, int row) override;
  // The body: one text child per line (a final line feed ends the last line); the same text
  // again changes nothing.
  void SetText(const std::string& text);
  void SetCaption(const std::string& caption, DWORD colour);
  // Appends an owned child.
  CTreeNode* AddChild(std::unique_ptr<CTreeNode> child);
  void ClearChildren() { m_children.clear(); }

  const CTreeTextNode& GetCaption() const { return m_caption; }
  const std::vector<std::unique_ptr<CTreeNode>>& GetChildren() const { return m_children; }
  std::vector<std::unique_ptr<CTreeNode>>& Children() { return m_children; }
  BYTE m_bOpen = 1;

 private:
  CTreeTextNode m_caption;
  std::vector<std::unique_ptr<CTreeNode>> m_children;
};
