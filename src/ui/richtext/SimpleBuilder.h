// The mark-up builder behind the chat '#' codes and the '<' tag mark-up: it collects bytes in a
// run buffer, keeps a stack of text styles, and flushes each run into the paragraph it is
// building as a styled text block, or as link blocks while link data is pending.
//
// Tag mark-up: '<', a letter, digits, a space or '>', the enclosed text, '>'. B sets the back
// colour, C the colour (value - 8), K blink, U underline, I inserts emoticon <value>.
#pragma once

#include <deque>
#include <memory>
#include <string>

#include "ui/richtext/Block.h"
#include "ui/richtext/RichParagraph.h"

class CSimpleBuilder;

// One open tag of the tag mark-up.
class CSimpleParser : public CCtrlBaseTag {
  DECLARE_TAGCLASS(CSimpleParser);

 public:
  CSimpleParser() = default;
  explicit CSimpleParser(int tag) : m_tag(tag) {}
  // Runs when the tag's value is complete, and when the tag closes.
  virtual void OnPush(CSimpleBuilder& builder);
  virtual void OnPop(CSimpleBuilder& builder);

  int GetTag() const { return m_tag; }
  int GetValue() const { return m_value; }
  void SetValue(int value) { m_value = value; }

 private:
  int m_tag = 0;
  int m_value = 0;
};

class CSimpleStyleParser : public CSimpleParser {
  DECLARE_TAGCLASS(CSimpleStyleParser);

 public:
  using CSimpleParser::CSimpleParser;
  void OnPush(CSimpleBuilder& builder) override;
  void OnPop(CSimpleBuilder& builder) override;
};

class CSimpleImageParser : public CSimpleParser {
  DECLARE_TAGCLASS(CSimpleImageParser);

 public:
  using CSimpleParser::CSimpleParser;
  void OnPush(CSimpleBuilder& builder) override;
};

class CSimpleBuilder : public CSimpleParser {
  DECLARE_TAGCLASS(CSimpleBuilder);

 public:
  static constexpr int kRunBufferSize = 512;
  static constexpr int kDefaultTypeMarkIndent = 16;

  CSimpleBuilder();
  ~CSimpleBuilder() override;

  // Parses a tag mark-up text into a new paragraph; null for a null text.
  virtual std::unique_ptr<CRichParagraph> ParseRawText(const char* text);

  void Clear();
  void AddChar(char byte);
  void BeginBuf(bool textMode);
  void EndBuf();
  // The current style, or the default style while the stack is empty.
  const CTextBlock& GetLastStyle() const;
  CTextBlock& PushStyle(const CTextBlock& style);
  void PopStyle();
  void ResetStyle();
  void PushParser(std::unique_ptr<CSimpleParser> parser);
  void PopParser();

  void AddImage(int n);
  void AddTypeMark(int kind, bool memberMark);
  void AddTypeMarkIlo(DWORD status);
  void AddNameBlock(int offset, const std::string& name, const CTextBlock& style);

  CRichParagraph* GetTarget() const { return m_target.get(); }
  int GetTypeMarkIndent() const { return m_typeMarkIndent; }
  void SetTypeMarkIndent(int indent) { m_typeMarkIndent = indent; }

 protected:
  // A new paragraph becomes the target.
  void StartParagraph();
  std::unique_ptr<CRichParagraph> TakeTarget() { return std::move(m_target); }
  CBlock* AddSourceBlock(std::unique_ptr<CBlock> block);
  const CTextBlock& GetBaseStyle() const;
  int StyleCount() const { return static_cast<int>(m_styles.size()); }

  std::string m_pendingItem;
  std::string m_pendingLink;
  std::string m_pendingName;

 private:
  void FlushTextRun();
  void FlushTagValue();
  bool HasPendingLink() const;
  void AddLinkBlocks(int start, int end);
  void AddRangeBlock(std::unique_ptr<CTextBlock> block, int start, int end);

  std::deque<std::unique_ptr<CSimpleParser>> m_parsers;
  std::deque<std::unique_ptr<CTextBlock>> m_styles;
  char m_run[kRunBufferSize] = {};
  int m_runLength = 0;
  bool m_textMode = true;
  std::unique_ptr<CRichParagraph> m_target;
  int m_typeMarkIndent = kDefaultTypeMarkIndent;
};

// Message kinds with rules of their own in the chat mark-up.
constexpr int kMsgKindTeam = 3;
constexpr int kMsgKindSystemBack = 4;
constexpr int kMsgKindPrivate = 7;
constexpr int kMsgKindNotice = 15;

// The chat '#' mark-up.
class CSimpleBuilder2 : public CSimpleBuilder {
  DECLARE_TAGCLASS(CSimpleBuilder2);

 public:
  // Raised by code owners around texts they produced themselves: allows '#D' and '#Y'.
  static bool s_bAllowExtCodes;

  using CSimpleBuilder::ParseRawText;
  // Builds one chat message into a new paragraph; null for a null text. The scan ends at the
  // text's terminating zero; length is not used.
  virtual std::unique_ptr<CRichParagraph> ParseRawText(const char* text, int kind, BYTE colorIndex, int attributes,
                                                       const int* pair, int length, int font);

  // Pushes a copy of the current style and answers it for the caller to change.
  CTextBlock& AddStyle();
  void AddNewLine();

 private:
  struct Speaker;
  Speaker FindSpeaker(const char* text, int kind) const;
  const char* ParseCode(const char* p, bool& skip);
  const char* ParseItemLink(const char* p, bool& skip);
  const char* ParseSaleLink(const char* p);
  const char* ParseNpcName(const char* p);
  void AddColorStyle(DWORD colour);
  void AddTimeStamp();
};
