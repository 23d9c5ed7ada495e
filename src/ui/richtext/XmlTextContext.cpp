/*
 * Turns an XML answer into one paragraph of styled lines and clickable questions. SetText clears
 * the document and resets the shared line counter, then Parse builds the paragraph while the XML
 * reader calls back into InitChildText and InitChildElement. Those callbacks write through
 * m_target, which is set only during a parse. Small record classes collect the texts of child
 * elements before the parser draws them. The log index of the latest master answer lives in a
 * static of this file, and a clicked question reads it from there.
 */
#include "ui/richtext/XmlTextContext.h"

#include <tinyxml.h>

#include "core/FatalError.h"
#include "core/Trace.h"
#include "ui/richtext/RichTextServices.h"

IMPLEMENT_TAGCLASS(CLinkedTextBlock, CTextBlock)
IMPLEMENT_TAGCLASS(CQuestionText, CLinkedTextBlock)
IMPLEMENT_TAGCLASS(CXmlTextContext, CTextContext)

const char* const CXmlAnswerParser::kHeading = "焦点问题";
const char* const CXmlAnswerParser::kClosing = "如果您还有其他问题，请使用下面的青穹帮助查询！";

namespace {

// Shared by all parsers, because AddText and AddQuestionLink raise it from any instance. SetText
// sets it back to zero before a parse, so afterwards it tells whether that parse produced any
// line.
int g_answerLineCount = 0;

// A function-local static is built on first use, so the index is ready even if another file's
// static initialiser asks for it.
std::string& HelpUserLogIdx() {
  static std::string index;
  return index;
}

bool HelpServiceAvailable() {
  // The callback may be unset, so it is tested before it is called; unset counts as unavailable.
  const auto& available = RichServices().helpServiceAvailable;
  return available && available();
}

// The pieces of a text between line feeds; a final line feed adds no empty piece.
std::vector<std::string> SplitLines(const std::string& text) {
  // "a\n\nb\n" gives "a", "" and "b": an inner empty line is kept. An empty text gives no pieces
  // at all, so callers then add nothing.
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find('\n', start);
    if (end == std::string::npos) {
      lines.push_back(text.substr(start));
      break;
    }
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

}  // namespace

const std::string& GetHelpUserLogIdx() { return HelpUserLogIdx(); }
void SetHelpUserLogIdx(const std::string& index) { HelpUserLogIdx() = index; }

// ---------------------------------------------------------------------------------------------
// Links

bool CLinkedTextBlock::OnMouseOperation(int x, int y, int operation) {
  TRACE_SCOPE("CLinkedTextBlock::OnMouseOperation");
  if (!GetContext() || !Contains(x, y)) return false;
  // The result of OnClick is not used: after a click the block still passes the operation to
  // SelectText, whose answer is returned.
  if (operation == kMouseClick) OnClick();
  return SelectText(x, y, operation);
}

bool CLinkedTextBlock::OnClick() { return false; }

void CQuestionText::OnClone(CBlock* target) const {
  TRACE_SCOPE("CQuestionText::OnClone");
  CTextBlock::OnClone(target);
  // The kind test guards the cast, since the target arrives as a plain CBlock. Without this copy a
  // cloned link would have no question to send.
  if (target && target->IsKindOf(TAGCLASS(CQuestionText))) static_cast<CQuestionText*>(target)->m_question = m_question;
}

bool CQuestionText::OnClick() {
  TRACE_SCOPE("CQuestionText::OnClick");
  // The index is read at the moment of the click, not when the link was made, so a link from an
  // older answer carries the newest index.
  RichServices().sendHelpQuestion(m_question, GetHelpUserLogIdx());
  return true;
}

// ---------------------------------------------------------------------------------------------
// Records

bool CSimpleText::InitChildText(const TiXmlText* text) {
  TRACE_SCOPE("CSimpleText::InitChildText");
  m_text = text && text->Value() ? text->Value() : "";
  return true;
}

bool CAnswerRecord::InitChildElement(const TiXmlElement* element) {
  TRACE_SCOPE("CAnswerRecord::InitChildElement");
  // The first entry whose name matches takes the element's text through a temporary CSimpleText.
  // Derived records only supply the table of names and destinations; an unlisted element returns
  // false.
  for (const Field& field : Fields()) {
    if (!CmpName(element, field.element, true)) continue;
    CSimpleText text;
    text.Init(element);
    *field.text = text.GetText();
    return true;
  }
  return false;
}

std::vector<CAnswerRecord::Field> CMasterAnsRecord::Fields() {
  return {{"Ansid", &m_ansId}, {"AnsDes", &m_ansDes}, {"UserLogIdx", &m_userLogIdx}};
}

std::vector<CAnswerRecord::Field> COtherAnsRecord::Fields() {
  return {{"QuesID", &m_quesId}, {"Question", &m_question}, {"Ansid", &m_ansId}};
}

std::vector<CAnswerRecord::Field> CHotQuestionRecord::Fields() {
  std::vector<Field> fields = COtherAnsRecord::Fields();
  // "Content" and "Question" fill the same string, so if an element holds both, the later one in
  // the XML stands.
  fields.push_back({"Content", &m_question});
  fields.push_back({"Index", &m_index});
  return fields;
}

// ---------------------------------------------------------------------------------------------
// CXmlAnswerParser

int CXmlAnswerParser::GetLineCount() { return g_answerLineCount; }
void CXmlAnswerParser::ResetLineCount() { g_answerLineCount = 0; }

void CXmlAnswerParser::ResetStyles() {
  TRACE_SCOPE("CXmlAnswerParser::ResetStyles");
  m_styles.clear();
  // The bottom style copies the default block with its own colours. AddText and AddQuestionLink
  // read m_styles.back(), and with an empty deque they would add the text but no block to show it.
  auto base = std::make_unique<CTextBlock>();
  base->CopyStyle(CTextBlock::GetDefaultBlock());
  base->SetColorIndex(0);
  base->SetBackIndex(kNoBackColor);
  m_styles.push_back(std::move(base));
}

std::unique_ptr<CRichParagraph> CXmlAnswerParser::Parse(const char* xml) {
  TRACE_SCOPE("CXmlAnswerParser::Parse");
  ResetStyles();
  m_otherAnswers.clear();
  if (!xml) return nullptr;
  auto paragraph = std::make_unique<CRichParagraph>();
  // A borrowed pointer: the paragraph stays owned by the local unique_ptr, and m_target is nulled
  // again before ownership goes to the caller.
  m_target = paragraph.get();
  // Asked once and reused below, so heading and closing line appear together or not at all, even
  // if the service changes state during the parse.
  const bool available = HelpServiceAvailable();
  if (available) AddText(kHeading);
  LoadXmlText(xml);
  // OtherAns records were only collected during loading; drawing them now puts their links after
  // all answer text, wherever they stood in the XML.
  for (const COtherAnsRecord& answer : m_otherAnswers) AddQuestionLink(answer.m_question, answer.m_question, 1);
  m_otherAnswers.clear();
  if (available) {
    // AddText puts a mark of its own before the closing block, so this one makes two marks in a
    // row there.
    m_target->AddBufBlock(std::make_unique<CNewLineMark>());
    AddText(kClosing);
  }
  m_target = nullptr;
  return paragraph;
}

void CXmlAnswerParser::AddText(const std::string& text) {
  TRACE_SCOPE("CXmlAnswerParser::AddText");
  if (!m_target) return;
  for (const std::string& line : SplitLines(text)) {
    const int start = m_target->GetTextSize();
    const int end = m_target->AddPlantText(line.data(), static_cast<int>(line.size()));
    if (!m_styles.empty()) {
      m_target->AddBufBlock(std::make_unique<CNewLineMark>());
      auto block = std::make_unique<CTextBlock>();
      block->CopyStyle(*m_styles.back());
      // The block has been moved into the paragraph, so its text range is set through the pointer
      // AddBufBlock returns.
      static_cast<CTextBlock*>(m_target->AddBufBlock(std::move(block)))->SetStartEnd(start, end);
    }
    // Counts empty lines too, and counts whether or not a style was there to make a block.
    ++g_answerLineCount;
  }
}

void CXmlAnswerParser::AddQuestionLink(const std::string& text, const std::string& question, int linkFlag) {
  TRACE_SCOPE("CXmlAnswerParser::AddQuestionLink");
  if (!m_target) return;
  for (const std::string& line : SplitLines(text)) {
    m_target->AddBufBlock(std::make_unique<CNewLineMark>());
    const int start = m_target->GetTextSize();
    const int end = m_target->AddPlantText(line.data(), static_cast<int>(line.size()));
    // With any linkFlag other than 1 the line's text is still added and counted, but no link block
    // covers it.
    if (!m_styles.empty() && linkFlag == 1) {
      auto link = std::make_unique<CQuestionText>();
      link->CopyStyle(*m_styles.back());
      link->SetStyleBit(kStyleUnderline, true);
      link->SetColorIndex(kQuestionColor);
      // Each line's link carries the whole question, so a question of two lines becomes two links
      // that send the same full text.
      link->SetQuestion(question);
      static_cast<CTextBlock*>(m_target->AddBufBlock(std::move(link)))->SetStartEnd(start, end);
    }
    ++g_answerLineCount;
  }
}

bool CXmlAnswerParser::InitChildText(const TiXmlText* text) {
  TRACE_SCOPE("CXmlAnswerParser::InitChildText");
  AddText(text && text->Value() ? text->Value() : "");
  return true;
}

bool CXmlAnswerParser::InitChildElement(const TiXmlElement* element) {
  TRACE_SCOPE("CXmlAnswerParser::InitChildElement");
  if (CmpName(element, "MasterAns", true)) {
    CMasterAnsRecord master;
    master.Init(element);
    AddText(master.m_ansDes);
    // Runs even when the record had no UserLogIdx child; the index is then set to an empty string
    // rather than left at the previous answer's value.
    SetHelpUserLogIdx(master.m_userLogIdx);
    return true;
  }
  if (CmpName(element, "OtherAns", true)) {
    COtherAnsRecord other;
    other.Init(element);
    m_otherAnswers.push_back(std::move(other));
    return true;
  }
  if (CmpName(element, "HotQuestion", true)) {
    CHotQuestionRecord hot;
    hot.Init(element);
    AddQuestionLink(hot.m_question, hot.m_question, 1);
    return true;
  }
  return false;
}

// ---------------------------------------------------------------------------------------------
// CXmlTextContext

CXmlTextContext::CXmlTextContext() : m_parser(std::make_unique<CXmlAnswerParser>()) {
  TRACE_SCOPE("CXmlTextContext::CXmlTextContext");
}

CXmlTextContext::~CXmlTextContext() = default;

void CXmlTextContext::SetText(const char* xml) {
  TRACE_SCOPE("CXmlTextContext::SetText");
  Clear();
  // Must come before Parse, or lines counted for an earlier answer would hide an empty result from
  // the test below.
  CXmlAnswerParser::ResetLineCount();
  std::unique_ptr<CRichParagraph> paragraph = m_parser->Parse(xml);
  // When nothing at all was added, the raw XML goes to the debug output. Heading and closing line
  // count as lines too.
  if (CXmlAnswerParser::GetLineCount() == 0 && xml) DebugPrintf("%s\n", xml);
  InsertNewParagraph(std::move(paragraph));
}
