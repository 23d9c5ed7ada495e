// A rich-text document: a stack of paragraphs laid out at the width of its view, with a
// paragraph limit that drops the oldest ones, a text selection by paragraph number and byte
// offset, and the two mark-up builders that turn chat texts and XML elements into paragraphs.
#pragma once

#include <memory>
#include <string>

#include "gamedata/ChatDocument.h"
#include "ui/richtext/RichParagraph.h"
#include "ui/richtext/RichTextBuilder.h"
#include "ui/richtext/SimpleBuilder.h"

// A selection position: paragraph number (0 = none), byte offset into its text, and the pixel
// offset of the position inside the text block that holds it.
struct RichSelPos {
  int paragraph = 0;
  int offset = 0;
  int x = 0;
};

constexpr bool SelBefore(const RichSelPos& a, const RichSelPos& b) {
  return a.paragraph < b.paragraph || (a.paragraph == b.paragraph && a.offset < b.offset);
}

class CTextContext : public CBlock, public IChatDocument {
  DECLARE_TAGCLASS(CTextContext);

 public:
  static constexpr int kDefaultParagraphLimit = 256;
  // The copy buffer's size: a selection of this many bytes or more copies nothing.
  static constexpr int kCopyBufferSize = 512;

  CTextContext();
  ~CTextContext() override;

  void Clear() override;
  IRichTextViewer* GetAttatchedViewer() const override { return m_viewer; }
  POINT GetViewUpLeft() const override { return {m_viewLeft, m_viewTop}; }
  POINT GetViewDownRight() const override { return {m_viewRight, m_viewBottom}; }
  SIZE GetViewSize() const override { return {m_viewRight - m_viewLeft, m_viewBottom - m_viewTop}; }

  void AttatchViewer(IRichTextViewer* viewer);
  void MoveView(int x, int y);
  // Sizes the view; a new width lays every paragraph out again. Clears the selection.
  void SizeView(int width, int height);
  void DrawMe();
  // Routes a viewer point (relative to the viewer) to the paragraphs; always true.
  bool SelParagraph(int x, int y, int operation);
  // The selected text, or null without a selection or when it is 512 bytes or longer. Valid
  // until the next call.
  const char* CopySelection();

  // Appends a paragraph, lays it out, applies the paragraph limit and answers its text (null
  // for no paragraph).
  const char* InsertNewParagraph(std::unique_ptr<CRichParagraph> paragraph);
  // Builds a paragraph from a chat text and inserts it; null when nothing was built. A negative
  // length means the text's own length.
  const char* PushMsg(int kind, const char* text, BYTE colorIndex, int attributes, const int* pair, int length,
                      int font) override;
  // The channel-mark indent of chat messages: 0 turns marks and wrapped-line indents off.
  void SetOption(int value) { m_chatBuilder.SetTypeMarkIndent(value); }

  void ClearSelection();
  void SetSelAnchor(int paragraph, int offset, int x);
  void SetSelEnd(int paragraph, int offset, int x);
  bool HasSelection() const { return m_selAnchor.paragraph != 0 && m_selEnd.paragraph != 0; }
  const RichSelPos& GetSelStart() const { return m_selStart; }
  const RichSelPos& GetSelStop() const { return m_selStop; }

  int GetParagraphLimit() const { return m_paragraphLimit; }
  void SetParagraphLimit(int limit) override { m_paragraphLimit = limit; }
  CTextContext& ViewedDocument() override { return *this; }
  DWORD GetParagraphCounter() const { return m_paragraphCounter; }
  int GetParagraphCount() const { return static_cast<int>(m_children.size()); }
  CRichParagraph* GetParagraphAt(int index) const;
  CRichTextBuilder& GetXmlBuilder() { return m_xmlBuilder; }
  CSimpleBuilder2& GetChatBuilder() { return m_chatBuilder; }

 private:
  void StackParagraphs();

  IRichTextViewer* m_viewer = nullptr;
  int m_viewLeft = 0;
  int m_viewTop = 0;
  int m_viewRight = 0;
  int m_viewBottom = 0;
  int m_paragraphLimit = kDefaultParagraphLimit;
  CRichTextBuilder m_xmlBuilder;
  CSimpleBuilder2 m_chatBuilder;
  DWORD m_paragraphCounter = 0;
  RichSelPos m_selAnchor;
  RichSelPos m_selEnd;
  RichSelPos m_selStart;
  RichSelPos m_selStop;
  std::string m_copyBuffer;
};
