// The blocks of a rich-text document: the base block with its geometry, parent and owned
// children; the forced line break; a run of paragraph text in one style; and pictures
// (emoticons and channel marks). A paragraph lays its source blocks out by asking each one to
// place a clone of itself (Format); the document draws and hit-tests the laid-out clones.
#pragma once

#include <memory>
#include <vector>

#include "core/TagClass.h"
#include "platform/Types.h"
#include "render/Packages.h"

class CBlock;
class CRichParagraph;
class CTextContext;

using BlockList = std::vector<std::unique_ptr<CBlock>>;

// The control that shows a document: told when the document's height changes, asked where it
// sits on the screen when the document draws, and told when the document it shows goes away.
class IRichTextViewer {
 public:
  virtual void UpdateSize(int docHeight, int removedHeight) = 0;
  virtual POINT GetViewerScreenPos() const = 0;
  virtual void OnDocDestroyed(const CTextContext* document) = 0;

 protected:
  ~IRichTextViewer() = default;
};

// The mouse operations a viewer sends into a document.
enum RichMouseOp : int {
  kMouseSelAnchor = 0,  // a drag starts at the press point
  kMouseSelEnd = 1,     // the pointer moves with the left button held
  kMouseClick = 2,      // left button released without a drag
  kMouseRightClick = 3,
};

class CBlock : public CCtrlBaseTag {
  DECLARE_TAGCLASS(CBlock);

 public:
  CBlock();
  ~CBlock() override;
  CBlock(const CBlock&) = delete;
  CBlock& operator=(const CBlock&) = delete;

  // A new block of the same class carrying what OnClone copies.
  virtual std::unique_ptr<CBlock> Clone() const;
  virtual void Clear();
  // clipTopLeft = view top-left minus the block's top-left, clipBottomRight = view bottom-right
  // minus the block's bottom-right (document coordinates).
  virtual void OnDraw(POINT clipTopLeft, POINT clipBottomRight);
  // Places a laid-out clone of this source block into its paragraph.
  virtual void Format();
  virtual void OnClone(CBlock* target) const;
  virtual bool OnMouseOperation(int x, int y, int operation);
  virtual IRichTextViewer* GetAttatchedViewer() const;
  virtual POINT GetViewUpLeft() const;
  virtual POINT GetViewDownRight() const;
  virtual SIZE GetViewSize() const;

  void MoveTo(int x, int y);
  // Appends a block to a list of this block. A block without parent passes into the list; a
  // block that already belongs somewhere stays there and a clone of it is appended instead.
  // Answers the appended block (null for a null block).
  CBlock* AddChildBlock(BlockList& list, CBlock* block);
  CBlock* AddChildBlock(BlockList& list, std::unique_ptr<CBlock> block);
  // Deletes that block of the list, or every block when it is null.
  void RemoveChildBlock(BlockList& list, const CBlock* block);
  CBlock* AddFormatBlock(std::unique_ptr<CBlock> block) { return AddChildBlock(m_children, std::move(block)); }
  void RemoveFormatBlock(const CBlock* block) { RemoveChildBlock(m_children, block); }

  CRichParagraph* GetParagraph() const;
  CTextContext* GetContext() const;

  // Draws the block and its children when they overlap the document's view.
  void Draw();
  // Offers a document point to the block, then to its children, until one takes it.
  bool Mouse(int x, int y, int operation);

  int GetX() const { return m_x; }
  int GetY() const { return m_y; }
  int GetAbsX() const { return m_absX; }
  int GetAbsY() const { return m_absY; }
  int GetWidth() const { return m_width; }
  int GetHeight() const { return m_height; }
  void SetSize(int width, int height) {
    m_width = width;
    m_height = height;
  }
  CBlock* GetParent() const { return m_parent; }
  const BlockList& GetChildren() const { return m_children; }
  // True when (x, y), relative to the block, lies on it, edges included.
  bool Contains(int x, int y) const { return x >= 0 && x <= m_width && y >= 0 && y <= m_height; }
  // Where a block drawn with these clip values starts on the screen; false without a viewer.
  bool GetScreenPos(POINT clipTopLeft, POINT& screen) const;

 protected:
  void OnMove();

  int m_x = 0;
  int m_y = 0;
  int m_absX = 0;
  int m_absY = 0;
  int m_width = 0;
  int m_height = 0;
  CBlock* m_parent = nullptr;
  BlockList m_children;
};

// A forced line break.
class CNewLineMark : public CBlock {
  DECLARE_TAGCLASS(CNewLineMark);

 public:
  void Format() override;
};

// Bits of the text style word.
constexpr DWORD kStyleFontMask = 0x7;
constexpr DWORD kStyleUnderline = 0x8;
constexpr DWORD kStyleBlink = 0x10;
constexpr DWORD kStyleOutline = 0x20;
constexpr BYTE kNoBackColor = 255;
// Every text block is at least this high.
constexpr int kMinTextHeight = 16;

class CTextBlock : public CBlock {
  DECLARE_TAGCLASS(CTextBlock);

 public:
  void Clear() override;
  void OnDraw(POINT clipTopLeft, POINT clipBottomRight) override;
  void Format() override;
  void OnClone(CBlock* target) const override;
  bool OnMouseOperation(int x, int y, int operation) override;
  // The text of the paragraph, null outside one.
  virtual const char* GetTextSource() const;
  // Sets the byte range and measures it.
  virtual void SetStartEnd(int start, int end);

  // The process-wide default style: font 1, colour index 255, back index 0.
  static const CTextBlock& GetDefaultBlock();

  DWORD GetStyle() const { return m_style; }
  void SetStyle(DWORD style) { m_style = style; }
  int GetFont() const { return static_cast<int>(m_style & kStyleFontMask); }
  void SetFont(int font) { m_style = (m_style & ~kStyleFontMask) | (static_cast<DWORD>(font) & kStyleFontMask); }
  void SetStyleBit(DWORD bit, bool on) { m_style = on ? (m_style | bit) : (m_style & ~bit); }
  bool HasStyleBit(DWORD bit) const { return (m_style & bit) != 0; }
  BYTE GetColorIndex() const { return m_color; }
  void SetColorIndex(BYTE index) { m_color = index; }
  BYTE GetBackIndex() const { return m_back; }
  void SetBackIndex(BYTE index) { m_back = index; }
  DWORD GetExplicitColor() const { return m_explicitColor; }
  void SetExplicitColor(DWORD colour) { m_explicitColor = colour; }
  int GetStart() const { return m_start; }
  int GetEnd() const { return m_end; }
  // Copies the style word, colours and explicit colour of another block.
  void CopyStyle(const CTextBlock& from);

 protected:
  // Answers the text behaviour: selection anchor or end; never takes the point.
  bool SelectText(int x, int y, int operation);

 private:
  void PlacePiece(CRichParagraph& paragraph, int start, int end, int x, int y, int& pieceRight);
  void DrawSelection(const CTextContext& context, const CRichParagraph& paragraph, POINT screen,
                     POINT clipTopLeft, POINT clipBottomRight) const;

  DWORD m_style = 0;
  BYTE m_color = 0;
  BYTE m_back = 0;
  DWORD m_explicitColor = 0;
  int m_start = 0;
  int m_end = 0;
};

// Shown in place of a picture that does not exist.
constexpr WORD kMissingPicture = 2661;

class CImageBlock : public CBlock {
  DECLARE_TAGCLASS(CImageBlock);

 public:
  CImageBlock() = default;
  void OnDraw(POINT clipTopLeft, POINT clipBottomRight) override;
  void OnClone(CBlock* target) const override;

  // Chooses the picture (number base + n) and measures it.
  void SetImage(int n);
  WORD GetPicture() const { return m_picture; }
  WORD GetPackage() const { return m_package; }

 protected:
  explicit CImageBlock(WORD package) : m_package(package) {}

 private:
  WORD m_picture = 0;
  WORD m_package = kEmoticonPackage;
  SHORT m_numberBase = 0;
};

// A channel mark at the start of a chat message.
class CTypeMark : public CImageBlock {
  DECLARE_TAGCLASS(CTypeMark);

 public:
  CTypeMark() : CImageBlock(kInterfacePackage) {}
};
