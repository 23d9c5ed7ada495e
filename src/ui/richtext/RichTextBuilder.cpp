/*
 * Turns XML mark-up into the text and source blocks of a paragraph. Each nested Style or Image
 * element gets a parser on the call stack that forwards its text and children to the one builder,
 * so style nesting follows C++ scope: OnCreate pushes a style and the destructor pops it. The
 * builder keeps the style stack and the target paragraph, and both must be set before a root
 * element is read, because text is dropped without them. BuildParagraph sets up and clears both
 * itself.
 */
#include "ui/richtext/RichTextBuilder.h"

#include <cstring>
#include <tinyxml.h>

#include "core/Trace.h"
#include "ui/richtext/RichParagraph.h"

namespace {
CRichTextBuilder* g_pCurrentBuilder = nullptr;

// "On" or "1", exactly.
bool IsOnValue(const std::string& value) { return value == "On" || value == "1"; }
}  // namespace

// ---------------------------------------------------------------------------------------------
// CRichTextParser

CRichTextParser::CRichTextParser(CRichTextBuilder* builder)
    : m_builder(builder ? builder : CRichTextBuilder::GetCurrent()) {}

bool CRichTextParser::InitChildText(const TiXmlText* text) {
  TRACE_SCOPE("CRichTextParser::InitChildText");
  // A missing value becomes an empty string, which AddText ignores.
  if (m_builder) m_builder->AddText(text && text->Value() ? text->Value() : "");
  return true;
}

bool CRichTextParser::InitChildElement(const TiXmlElement* element) {
  TRACE_SCOPE("CRichTextParser::InitChildElement");
  if (!m_builder || !element) return false;
  if (CmpName(element, "Style", true)) {
    // The parser must live exactly as long as the element is being read: its destructor at the end
    // of this block restores the enclosing style for the text that follows.
    CStyleParser style(m_builder);
    style.Init(element);
    return true;
  }
  if (CmpName(element, "Image", true)) {
    CImageParser image(m_builder);
    image.Init(element);
    return true;
  }
  return false;
}

// ---------------------------------------------------------------------------------------------
// CStyleParser and CImageParser

const XmlAttrEntry CStyleParser::kAttrs[] = {
    {XML_ATTR_INT, "Color", XmlStore<&CStyleParser::m_color>, XmlIntDefault(-1)},
    {XML_ATTR_INT, "Back", XmlStore<&CStyleParser::m_back>, XmlIntDefault(-1)},
    {XML_ATTR_INT, "Font", XmlStore<&CStyleParser::m_font>, XmlIntDefault(-1)},
    {XML_ATTR_TEXT, "ULine", XmlStore<&CStyleParser::m_underline>, XmlTextDefault("")},
    {XML_ATTR_TEXT, "Blink", XmlStore<&CStyleParser::m_blink>, XmlTextDefault("")},
    {}};
const CXmlAttrMap CStyleParser::kAttrMap = {&CXmlObj::kXmlObjMap, CStyleParser::kAttrs};

CStyleParser::~CStyleParser() {
  TRACE_SCOPE("CStyleParser::~CStyleParser");
  if (m_builder) m_builder->PopStyle();
}

void CStyleParser::OnCreate() {
  TRACE_SCOPE("CStyleParser::OnCreate");
  // PushStyle reads the attribute members, so they must be filled before this runs, and the child
  // text must come after it.
  if (m_builder) m_builder->PushStyle(*this);
}

const XmlAttrEntry CImageParser::kAttrs[] = {{XML_ATTR_INT, "Id", XmlStore<&CImageParser::m_id>, XmlIntDefault(0)},
                                             {}};
const CXmlAttrMap CImageParser::kAttrMap = {&CXmlObj::kXmlObjMap, CImageParser::kAttrs};

void CImageParser::OnCreate() {
  TRACE_SCOPE("CImageParser::OnCreate");
  if (m_builder) m_builder->AddImage(*this);
}

// ---------------------------------------------------------------------------------------------
// CRichTextBuilder

CRichTextBuilder::CRichTextBuilder() : CRichTextParser(this) {
  TRACE_SCOPE("CRichTextBuilder::CRichTextBuilder");
  g_pCurrentBuilder = this;
}

CRichTextBuilder::~CRichTextBuilder() {
  // Destroying an older builder leaves a newer one current.
  if (g_pCurrentBuilder == this) g_pCurrentBuilder = nullptr;
}

CRichTextBuilder* CRichTextBuilder::GetCurrent() { return g_pCurrentBuilder; }

void CRichTextBuilder::SetBaseStyle(const CTextBlock& style) {
  m_styles.clear();
  auto base = std::make_unique<CTextBlock>();
  // The style is copied, so the caller's block need not outlive the call. The stack then holds one
  // entry, the base that PopStyle leaves in place.
  base->CopyStyle(style);
  m_styles.push_back(std::move(base));
}

void CRichTextBuilder::AddText(const char* text) {
  TRACE_SCOPE("CRichTextBuilder::AddText");
  if (!text || *text == '\0' || m_styles.empty() || !m_target) return;
  auto block = std::make_unique<CTextBlock>();
  // The run gets its own copy of the style, since the stack entry goes away when its element ends.
  block->CopyStyle(*m_styles.back());
  auto* added = static_cast<CTextBlock*>(m_target->AddBufBlock(std::move(block)));
  // The start is taken before the text grows. Adding "abc" and then "de" to an empty paragraph
  // gives the runs 0 to 3 and 3 to 5: byte offsets, with the end exclusive.
  const int start = m_target->GetTextSize();
  const int end = m_target->AddPlantText(text);
  added->SetStartEnd(start, end);
}

void CRichTextBuilder::PushStyle(const CStyleParser& style) {
  TRACE_SCOPE("CRichTextBuilder::PushStyle");
  if (m_styles.empty()) return;
  auto changed = std::make_unique<CTextBlock>();
  changed->CopyStyle(*m_styles.back());
  // -1 stands for an absent attribute and keeps the enclosing value: a Style with Font 2 inside
  // one with Color 5 gives text with both. The cast keeps the low eight bits, so 260 would select
  // 4.
  if (style.m_color != -1) changed->SetColorIndex(static_cast<BYTE>(style.m_color));
  if (style.m_back != -1) changed->SetBackIndex(static_cast<BYTE>(style.m_back));
  if (style.m_font != -1) changed->SetFont(style.m_font);
  // An empty value inherits the bit. Any other text than "On" or "1" switches it off, including
  // "on" in lower case.
  if (!style.m_underline.empty()) changed->SetStyleBit(kStyleUnderline, IsOnValue(style.m_underline));
  if (!style.m_blink.empty()) changed->SetStyleBit(kStyleBlink, IsOnValue(style.m_blink));
  m_styles.push_back(std::move(changed));
}

void CRichTextBuilder::PopStyle() {
  // The base style stays, so back() remains valid for text after the last closing element.
  if (m_styles.size() >= 2) m_styles.pop_back();
}

void CRichTextBuilder::AddImage(const CImageParser& image) {
  TRACE_SCOPE("CRichTextBuilder::AddImage");
  if (!m_target) return;
  // An image adds no bytes to the text, so the offsets of the runs around it still join up.
  auto* block = static_cast<CImageBlock*>(m_target->AddBufBlock(std::make_unique<CImageBlock>()));
  block->SetImage(image.m_id);
}

std::unique_ptr<CRichParagraph> CRichTextBuilder::BuildParagraph(const char* xml) {
  TRACE_SCOPE("CRichTextBuilder::BuildParagraph");
  if (!xml) return nullptr;
  auto paragraph = std::make_unique<CRichParagraph>();
  SetBaseStyle(CTextBlock::GetDefaultBlock());
  m_target = paragraph.get();
  const bool read = LoadXmlText(xml);
  // The target is not owned and the paragraph leaves with the caller, so the pointer is dropped on
  // success and failure alike. A target or base style set before this call is lost too.
  m_target = nullptr;
  m_styles.clear();
  if (!read) return nullptr;
  return paragraph;
}
