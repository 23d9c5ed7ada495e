// The XML mark-up: the text nodes of an element become text runs; a "Style" child element
// (attributes Color, Back, Font, ULine, Blink) changes the style of the text it encloses and an
// "Image" child (attribute Id) inserts an emoticon. The builder reads the root element itself;
// each nested element is read by a short-lived parser that forwards to the builder.
#pragma once

#include <deque>
#include <memory>
#include <string>

#include "gamedata/XmlObj.h"
#include "ui/richtext/Block.h"

class CRichParagraph;
class CRichTextBuilder;

class CRichTextParser : public CXmlObj {
 public:
  // Bound to the given builder, or to the most recently constructed one that still exists.
  explicit CRichTextParser(CRichTextBuilder* builder = nullptr);

  bool InitChildText(const TiXmlText* text) override;
  bool InitChildElement(const TiXmlElement* element) override;

 protected:
  CRichTextBuilder* m_builder;
};

class CStyleParser : public CRichTextParser {
 public:
  using CRichTextParser::CRichTextParser;
  ~CStyleParser() override;
  const CXmlAttrMap* GetAttrMap() const override { return &kAttrMap; }
  void OnCreate() override;

  int32_t m_color = -1;
  int32_t m_back = -1;
  int32_t m_font = -1;
  std::string m_underline;
  std::string m_blink;

 private:
  static const XmlAttrEntry kAttrs[];
  static const CXmlAttrMap kAttrMap;
};

class CImageParser : public CRichTextParser {
 public:
  using CRichTextParser::CRichTextParser;
  const CXmlAttrMap* GetAttrMap() const override { return &kAttrMap; }
  void OnCreate() override;

  int32_t m_id = 0;

 private:
  static const XmlAttrEntry kAttrs[];
  static const CXmlAttrMap kAttrMap;
};

class CRichTextBuilder : public CRichTextParser {
 public:
  CRichTextBuilder();
  ~CRichTextBuilder() override;
  CRichTextBuilder(const CRichTextBuilder&) = delete;
  CRichTextBuilder& operator=(const CRichTextBuilder&) = delete;

  virtual void AddText(const char* text);
  virtual void PushStyle(const CStyleParser& style);
  virtual void PopStyle();
  virtual void AddImage(const CImageParser& image);

  // What an owner sets before it hands the builder a root element: the paragraph the runs go to
  // (not owned) and the base style, which replaces the whole style stack.
  void SetTarget(CRichParagraph* paragraph) { m_target = paragraph; }
  CRichParagraph* GetTarget() const { return m_target; }
  void SetBaseStyle(const CTextBlock& style);
  int GetStyleDepth() const { return static_cast<int>(m_styles.size()); }

  // Builds a new paragraph from an XML text in the default style: its root element is read as
  // above. Null when the text is null or not a document.
  std::unique_ptr<CRichParagraph> BuildParagraph(const char* xml);

  static CRichTextBuilder* GetCurrent();

 private:
  std::deque<std::unique_ptr<CTextBlock>> m_styles;
  CRichParagraph* m_target = nullptr;
};
