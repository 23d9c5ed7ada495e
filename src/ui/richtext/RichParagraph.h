// A paragraph of a rich-text document: its GBK text, the source blocks a mark-up builder made
// from it, and the laid-out blocks (its children) that layout cuts from them at the document's
// width, one per piece of a line.
#pragma once

#include <string>

#include "ui/richtext/Block.h"

// The plain message kind.
constexpr int kPlainMsgKind = 12;

class CRichParagraph : public CBlock {
  DECLARE_TAGCLASS(CRichParagraph);

 public:
  CRichParagraph();

  void Clear() override;
  // Lays the paragraph out at its document's width.
  virtual void Update();

  CBlock* AddBufBlock(std::unique_ptr<CBlock> block) { return AddChildBlock(m_sourceBlocks, std::move(block)); }
  // A block that already belongs somewhere is cloned (see CBlock::AddChildBlock).
  CBlock* AddBufBlock(CBlock* block) { return AddChildBlock(m_sourceBlocks, block); }
  void RemoveBufBlock(const CBlock* block) { RemoveChildBlock(m_sourceBlocks, block); }
  const BlockList& GetBufBlocks() const { return m_sourceBlocks; }
  // Appends bytes to the text (null adds nothing); answers the new text length.
  int AddPlantText(const char* text);
  int AddPlantText(const char* text, int length);
  const char* GetText() const { return m_text.c_str(); }
  int GetTextSize() const { return static_cast<int>(m_text.size()); }
  // The two caller values; 0 and 0 without a pair.
  void SetUserData(const int* pair);
  int GetUserData(int index) const { return m_userData[index & 1]; }
  // The speaker: the name of the first name block, or null.
  const char* GetAddressor() const;

  void SetNextPos(int x, int y) {
    m_penX = x;
    m_penY = y;
  }
  void UpdateNextLinePos(int y);
  // Pen and line state while the paragraph is laid out.
  int GetPenX() const { return m_penX; }
  int GetPenY() const { return m_penY; }
  int GetLineStartX() const { return m_lineStartX; }
  int GetNextLineY() const { return m_nextLineY; }
  int GetLineSpacing() const { return m_lineSpacing; }
  // True while nothing has been placed on the pen's line yet.
  bool IsLineEmpty() const { return m_penY >= m_nextLineY; }

  int GetKind() const { return m_kind; }
  void SetKind(int kind) { m_kind = kind; }
  int GetIndent() const { return m_indent; }
  void SetIndent(int indent) { m_indent = indent; }
  DWORD GetNumber() const { return m_number; }
  void SetNumber(DWORD number) { m_number = number; }
  int GetAttributes() const { return m_attributes; }
  void SetAttributes(int attributes) { m_attributes = attributes; }

 private:
  void AlignLines();

  int m_kind = kPlainMsgKind;
  std::string m_text;
  BlockList m_sourceBlocks;
  int m_penX = 0;
  int m_penY = 0;
  int m_lineStartX = 0;
  int m_nextLineY = 0;
  int m_lineSpacing = 0;
  int m_indent = 0;
  DWORD m_number = 0;
  int m_userData[2] = {0, 0};
  int m_attributes = 0;
};
