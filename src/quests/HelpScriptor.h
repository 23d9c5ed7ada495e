// Help-script tag files: a sequence of tags "<" word arguments ">", each word naming a help
// tag class of the runtime-class registry (by class name or tag name). Tags of a class with a
// body run up to "</" word ">". CHelpScriptor is the base of every object a tag makes; only
// classes derived from it are ever made from a file.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "core/TagClass.h"
#include "platform/Types.h"
#include "ui/ScriptData.h"

class CHelpScriptor : public CCtrlBaseTag {
  DECLARE_TAGCLASS(CHelpScriptor);

 public:
  // The tag's argument text.
  virtual void Create(std::string_view /*arguments*/) {}
  // The tag's body text (classes with a body only).
  virtual void AssignData(std::string_view /*body*/) {}
  // Whether the tag has a body closed by "</" word ">".
  virtual bool HasBody() const { return false; }

  // Takes one tag off the front of the text and answers its object, or null (the text then
  // stays as it was): no tag, an unknown word, a class that is no help tag, or a body whose
  // closing tag is missing. Each of these ends a reader's loop.
  static CHelpScriptor* GetTag(std::string_view& text);
  // The first word before the separator (leading separators skipped); the text keeps what
  // follows the separator, or becomes empty when none follows.
  static std::string_view GetSubString(std::string_view& text, char separator);
  // The next argument word read as a decimal number (0 when it is none).
  static int NextNumber(std::string_view& arguments);
};

// A tag file's text: the file whole (at most kMaxHelpFile bytes), or "文件打开错误" when it
// cannot be opened.
std::string ReadHelpFile(const char* path);
constexpr std::size_t kMaxHelpFile = 4u << 20;

// An imported-help page: two id parts, a name and the alternative page scripts, one per tag
// written for the id, each laid out at the page width.
class CImportHelp : public CHelpScriptor {
  DECLARE_TAGCLASS(CImportHelp);

 public:
  static constexpr int kPageWidth = 175;

  void Create(std::string_view arguments) override;
  void AssignData(std::string_view body) override;
  bool HasBody() const override { return true; }
  // Appends the other entry's scripts to this one's.
  void MergeData(CImportHelp& other);
  DWORD GetId() const { return static_cast<DWORD>(m_wPart1) << 16 | m_wPart2; }

  WORD m_wPart1 = 0;
  WORD m_wPart2 = 0;
  WORD m_wThird = 0;
  std::string m_strName;
  std::vector<CScriptData> m_scripts;
};

// A tutorial page: page number (part 1), map number (part 2, 0 any map), name and scripts.
class CNewBieHelp : public CImportHelp {
  DECLARE_TAGCLASS(CNewBieHelp);
};

// The test entry: three numbers, no body.
class CScripterTester : public CImportHelp {
  DECLARE_TAGCLASS(CScripterTester);

 public:
  void Create(std::string_view arguments) override;
  bool HasBody() const override { return false; }
};

// A little tip of the assistant: its id (part 1 << 16 | part 2) and its text as written.
class CLocalTips : public CHelpScriptor {
  DECLARE_TAGCLASS(CLocalTips);

 public:
  void Create(std::string_view arguments) override;
  void AssignData(std::string_view body) override { m_strText.assign(body); }
  bool HasBody() const override { return true; }

  DWORD m_dwId = 0;
  std::string m_strText;
};

// The assistant's goodbye text.
class CGoodByeTip : public CLocalTips {
  DECLARE_TAGCLASS(CGoodByeTip);
};

// How often a little tip is given: numerator in denominator (a 0 reads as 1). An imported-help
// kind without a body; its id parts stay 0.
class CLocalFreq : public CImportHelp {
  DECLARE_TAGCLASS(CLocalFreq);

 public:
  void Create(std::string_view arguments) override;
  bool HasBody() const override { return false; }

  int m_nNumerator = 1;
  int m_nDenominator = 2;
};
