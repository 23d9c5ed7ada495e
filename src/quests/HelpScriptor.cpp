/*
 * Reads help-script text tag by tag and makes an object of the class each tag names. GetTag cuts
 * one tag off the front, looks its word up in the class registry, hands the arguments to Create
 * and, for classes with a body, the body to AssignData. Progress is kept solely in the caller's
 * string view, which shrinks with each tag taken, so calling again continues with the next tag.
 */
#include "quests/HelpScriptor.h"

#include <charconv>
#include <memory>

#include "core/Trace.h"
#include "gamedata/DataFile.h"
#include "ui/LocalPage.h"

IMPLEMENT_TAGCLASS(CHelpScriptor, CCtrlBaseTag)
IMPLEMENT_TAGCLASS_TAG(CImportHelp, CHelpScriptor, "importhelp")
IMPLEMENT_TAGCLASS_TAG(CNewBieHelp, CImportHelp, "newbie")
IMPLEMENT_TAGCLASS_TAG(CScripterTester, CImportHelp, "testscript")
IMPLEMENT_TAGCLASS_TAG(CLocalTips, CHelpScriptor, "localtips")
IMPLEMENT_TAGCLASS_TAG(CGoodByeTip, CLocalTips, "goodbye")
IMPLEMENT_TAGCLASS_TAG(CLocalFreq, CImportHelp, "localfreq")

namespace {

// Whether a class record is a help tag class, asked before anything of the class is made.
bool IsHelpTagClass(const CTagClass* record) {
  // Climbs the base-class links, for example CNewBieHelp, CImportHelp, CHelpScriptor. A null
  // record answers false.
  for (const CTagClass* at = record; at != nullptr; at = at->m_pBaseClass) {
    if (at == TAGCLASS(CHelpScriptor)) return true;
  }
  return false;
}

}  // namespace

std::string ReadHelpFile(const char* path) {
  TRACE_SCOPE("ReadHelpFile");
  const auto data = ReadDataFile(path, kMaxHelpFile);
  if (!data) return kPageOpenError;
  return std::string(data->begin(), data->end());
}

// The returned word is a view into the caller's text, not a copy. With a space as separator, "  3
// 7" gives "3" and leaves "7".
std::string_view CHelpScriptor::GetSubString(std::string_view& text, char separator) {
  const std::size_t start = text.find_first_not_of(separator);
  if (start == std::string_view::npos) {
    text = {};
    return {};
  }
  text.remove_prefix(start);
  const std::size_t end = text.find(separator);
  if (end == std::string_view::npos) {
    const std::string_view word = text;
    text = {};
    return word;
  }
  const std::string_view word = text.substr(0, end);
  text.remove_prefix(end + 1);
  return word;
}

int CHelpScriptor::NextNumber(std::string_view& arguments) {
  const std::string_view word = GetSubString(arguments, ' ');
  int value = 0;
  // from_chars leaves value alone when it finds no digits or the number overflows, so both give 0;
  // "12abc" gives 12.
  std::from_chars(word.data(), word.data() + word.size(), value);
  return value;
}

// The caller owns the returned object. Any text ahead of the tag is dropped together with it.
CHelpScriptor* CHelpScriptor::GetTag(std::string_view& text) {
  TRACE_SCOPE("CHelpScriptor::GetTag");
  const std::size_t open = text.find('<');
  const std::size_t close = text.find('>');
  if (open == std::string_view::npos || close == std::string_view::npos || close < open) return nullptr;
  std::string_view arguments = text.substr(open + 1, close - open - 1);
  const std::string word(GetSubString(arguments, ' '));
  if (word.empty()) return nullptr;
  const CTagClass* record = CTagClass::FindType(word.c_str());
  // This check has to come before the object is made, because the static_cast below is valid only
  // for classes derived from CHelpScriptor.
  if (record == nullptr || !IsHelpTagClass(record)) return nullptr;
  std::unique_ptr<CHelpScriptor> tag(static_cast<CHelpScriptor*>(record->CreateObject()));
  if (tag == nullptr) return nullptr;
  tag->Create(arguments);
  if (!tag->HasBody()) {
    text.remove_prefix(close + 1);
    return tag.release();
  }
  std::size_t bodyStart = close + 1;
  // One CR LF right after the opening tag is not part of the body.
  if (text.substr(bodyStart, 2) == "\r\n") bodyStart += 2;
  // The closer repeats the word as the file wrote it, and the first match ends the body, so tags
  // of the same word cannot nest.
  const std::string closer = "</" + word + ">";
  const std::size_t bodyEnd = text.find(closer, bodyStart);
  if (bodyEnd == std::string_view::npos) return nullptr;  // no closing tag: the reading ends
  tag->AssignData(text.substr(bodyStart, bodyEnd - bodyStart));
  text.remove_prefix(bodyEnd + closer.size());
  return tag.release();
}

// ---- Tags -------------------------------------------------------------------------------------

void CImportHelp::Create(std::string_view arguments) {
  // Arguments are consumed in order, and the casts keep the low 16 bits: 65537 becomes 1.
  m_wPart1 = static_cast<WORD>(NextNumber(arguments));
  m_wPart2 = static_cast<WORD>(NextNumber(arguments));
  m_strName.assign(GetSubString(arguments, ' '));
}

void CImportHelp::AssignData(std::string_view body) {
  TRACE_SCOPE("CImportHelp::AssignData");
  CScriptData script;
  script.SetSize(kPageWidth, script.GetLineHeight());
  // The body is a view without a terminator of its own, hence the copy.
  script.SetScript(std::string(body).c_str());
  m_scripts.push_back(std::move(script));
}

// Scripts are moved behind this entry's own in their order, leaving the other with none. The other
// must be a different object, since growing the vector being walked would break the loop.
void CImportHelp::MergeData(CImportHelp& other) {
  for (CScriptData& script : other.m_scripts) m_scripts.push_back(std::move(script));
  other.m_scripts.clear();
}

void CScripterTester::Create(std::string_view arguments) {
  m_wPart1 = static_cast<WORD>(NextNumber(arguments));
  m_wPart2 = static_cast<WORD>(NextNumber(arguments));
  m_wThird = static_cast<WORD>(NextNumber(arguments));
}

void CLocalTips::Create(std::string_view arguments) {
  const auto part1 = static_cast<WORD>(NextNumber(arguments));
  const auto part2 = static_cast<WORD>(NextNumber(arguments));
  // Widened before the shift so the high part keeps its top bit; parts 2 and 5 give 0x00020005.
  m_dwId = static_cast<DWORD>(part1) << 16 | part2;
}

void CLocalFreq::Create(std::string_view arguments) {
  m_nNumerator = NextNumber(arguments);
  m_nDenominator = NextNumber(arguments);
  // Missing arguments read as 0 too, so a tag without numbers becomes 1 in 1, not the 1 in 2 the
  // members start with.
  if (m_nNumerator == 0) m_nNumerator = 1;
  if (m_nDenominator == 0) m_nDenominator = 1;
}
