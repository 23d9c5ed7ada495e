// The help-answer document: the help service's XML answer shown as one paragraph, the answer
// text line by line, then the related questions as links that send themselves to the help
// service when clicked, framed by a heading and a closing line while the service is available.
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "gamedata/XmlObj.h"
#include "ui/richtext/TextContext.h"

// Clickable text; a left click runs OnClick, then it behaves as text.
class CLinkedTextBlock : public CTextBlock {
  DECLARE_TAGCLASS(CLinkedTextBlock);

 public:
  bool OnMouseOperation(int x, int y, int operation) override;
  virtual bool OnClick();
};

class CQuestionText : public CLinkedTextBlock {
  DECLARE_TAGCLASS(CQuestionText);

 public:
  void OnClone(CBlock* target) const override;
  bool OnClick() override;
  void SetQuestion(const std::string& question) { m_question = question; }
  const std::string& GetQuestion() const { return m_question; }

 private:
  std::string m_question;
};

// The text of the element it is given, empty when it has none.
class CSimpleText : public CXmlObj {
 public:
  bool InitChildText(const TiXmlText* text) override;
  const std::string& GetText() const { return m_text; }

 private:
  std::string m_text;
};

// A record whose fields are the texts of named child elements (names compared without regard
// to case).
class CAnswerRecord : public CXmlObj {
 public:
  bool InitChildElement(const TiXmlElement* element) override;

 protected:
  struct Field {
    const char* element;
    std::string* text;
  };
  virtual std::vector<Field> Fields() = 0;
};

class CMasterAnsRecord : public CAnswerRecord {
 public:
  std::string m_ansId;
  std::string m_ansDes;
  std::string m_userLogIdx;

 protected:
  std::vector<Field> Fields() override;
};

class COtherAnsRecord : public CAnswerRecord {
 public:
  std::string m_quesId;
  std::string m_question;
  std::string m_ansId;

 protected:
  std::vector<Field> Fields() override;
};

class CHotQuestionRecord : public COtherAnsRecord {
 public:
  std::string m_index;

 protected:
  std::vector<Field> Fields() override;
};

class CXmlAnswerParser : public CXmlObj {
 public:
  // The heading and closing line shown while the help service is available.
  static const char* const kHeading;
  static const char* const kClosing;
  // Colour of question links.
  static constexpr BYTE kQuestionColor = 252;

  // Builds the paragraph of an answer; null for a null text.
  std::unique_ptr<CRichParagraph> Parse(const char* xml);
  void ResetStyles();
  void AddText(const std::string& text);
  void AddQuestionLink(const std::string& text, const std::string& question, int linkFlag);

  bool InitChildText(const TiXmlText* text) override;
  bool InitChildElement(const TiXmlElement* element) override;

  // Text lines added since the counter was last reset, by every reader.
  static int GetLineCount();
  static void ResetLineCount();

 private:
  CRichParagraph* m_target = nullptr;
  std::deque<std::unique_ptr<CTextBlock>> m_styles;
  std::vector<COtherAnsRecord> m_otherAnswers;
};

class CXmlTextContext : public CTextContext {
  DECLARE_TAGCLASS(CXmlTextContext);

 public:
  CXmlTextContext();
  ~CXmlTextContext() override;
  // Replaces the document with the answer in this XML text.
  void SetText(const char* xml);

 private:
  std::unique_ptr<CXmlAnswerParser> m_parser;
};

// The index of the help service's last answer, which questions sent from links carry.
const std::string& GetHelpUserLogIdx();
void SetHelpUserLogIdx(const std::string& index);
