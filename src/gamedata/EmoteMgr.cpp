/*
 * Loads the emote table and turns chat commands into sentences. The XML callbacks fill a list of
 * emotes and two word maps that hold indexes into it, so list and maps have to be filled and
 * cleared together. AnalyseCommand and ParseSentence both split a line into a command word and a
 * sentence kind, look the word up with FindEmote, and put the names in with FillSentence. Cuts to
 * a byte limit go through GbkFitLength, so no double-byte character is split.
 */
#include "gamedata/EmoteMgr.h"

#include <tinyxml.h>

#include <algorithm>
#include <cstring>
#include <string_view>

#include "core/TextHelpers.h"
#include "core/Trace.h"
#include "gamedata/DataBlocks.h"
#include "gamedata/DataFile.h"
#include "gamedata/TalkServices.h"

namespace {

// The position is the sentence kind used throughout: 0 for nobody, 1 for the other person, 2 for
// oneself.
const char* const kSentenceNames[CEmote::kSentences] = {"to_none", "to_you", "to_me"};

// A text cut to at most n bytes on a character boundary.
std::string FitText(std::string_view text, std::size_t n) { return std::string(text.substr(0, GbkFitLength(text, n))); }

// The word at p: up to the next space or the end of the text, at most 63 bytes on a character
// boundary; p moves past it and one space after it.
std::string SplitWord(const char*& p, const char* textEnd) {
  const char* end = std::find(p, textEnd, ' ');
  std::string word = FitText(std::string_view(p, static_cast<std::size_t>(end - p)), CEmoteMgr::kWordBytes);
  // Advances by the cut length, so the rest of a word over 63 bytes is read as the next word. Two
  // spaces in a row give an empty word.
  p += word.size();
  if (p < textEnd && *p == ' ') ++p;
  return word;
}

// Replaces every "$N" by self and every "$n" by other in one pass.
std::string FillSentence(const char* sentence, const std::string& self, const std::string& other) {
  std::string result;
  for (const char* p = sentence; *p; ++p) {
    if (p[0] == '$' && (p[1] == 'N' || p[1] == 'n')) {
      // Inserted names are not scanned again, so a "$n" inside a player's name stays as it is.
      result += p[1] == 'N' ? self : other;
      ++p;
    } else {
      result += *p;
    }
  }
  return result;
}

// The codes add 6 bytes to a name, even an empty one, and count toward the sentence limit.
std::string Highlighted(const std::string& name) { return "#Y#D" + name + "#n"; }

}  // namespace

bool CEmoteSentence::InitChildText(const TiXmlText* text) {
  TRACE_SCOPE("CEmoteSentence::InitChildText");
  // Appends, because the text of one element can arrive as several nodes, for example around an
  // XML comment.
  if (text && text->Value()) m_strText += text->Value();
  return true;
}

const XmlAttrEntry CEmote::kAttrs[] = {
    {XML_ATTR_TEXT, "Chn", XmlStore<&CEmote::m_strChn>, XmlTextDefault("")},
    {XML_ATTR_TEXT, "Eng", XmlStore<&CEmote::m_strEng>, XmlTextDefault("")},
    {}};
const CXmlAttrMap CEmote::kAttrMap = {&CXmlObj::kXmlObjMap, CEmote::kAttrs};

bool CEmote::InitChildElement(const TiXmlElement* element) {
  TRACE_SCOPE("CEmote::InitChildElement");
  for (int kind = 0; kind < kSentences; ++kind)
    if (CmpName(element, kSentenceNames[kind], false)) return m_sentences[kind].Init(element);
  return false;
}

void CEmote::Clear() {
  TRACE_SCOPE("CEmote::Clear");
  // Needed before a reuse, since InitChildText adds to the text already there.
  for (CEmoteSentence& sentence : m_sentences) sentence.Clear();
}

bool CEmoteMgr::InitChildElement(const TiXmlElement* element) {
  TRACE_SCOPE("CEmoteMgr::InitChildElement");
  if (!CmpName(element, "emote", false)) return false;
  auto emote = std::make_unique<CEmote>();
  emote->Init(element);
  const std::size_t index = m_emotes.size();
  // The index is the slot that push_back fills below. Empty words are left out, so an empty
  // command finds nothing. emplace keeps the first entry, so a later emote with the same word is
  // not found by it.
  if (!emote->m_strChn.empty()) m_chnWords.emplace(emote->m_strChn, index);
  if (!emote->m_strEng.empty()) m_engWords.emplace(emote->m_strEng, index);
  m_emotes.push_back(std::move(emote));
  return true;
}

void CEmoteMgr::Clear() {
  TRACE_SCOPE("CEmoteMgr::Clear");
  m_emotes.clear();
  m_chnWords.clear();
  m_engWords.clear();
  std::memset(m_sentence, 0, sizeof(m_sentence));
}

bool CEmoteMgr::LoadFile(const char* path) {
  TRACE_SCOPE("CEmoteMgr::LoadFile");
  const auto file = ReadDataFile(path, PackedXmlFile::kMaxBytes);
  return file && LoadXmlText(std::string(file->begin(), file->end()));
}

const CEmote* CEmoteMgr::FindEmote(const std::string& word) const {
  TRACE_SCOPE("CEmoteMgr::FindEmote");
  // The match is exact, byte for byte and case included. A word found in both maps gives the emote
  // of the first.
  auto found = m_chnWords.find(word);
  if (found == m_chnWords.end()) {
    found = m_engWords.find(word);
    if (found == m_engWords.end()) return nullptr;
  }
  return found->second < m_emotes.size() ? m_emotes[found->second].get() : nullptr;
}

const char* CEmoteMgr::GetSentence(const CEmote* emote, int kind) {
  if (!emote || kind < 0 || kind >= CEmote::kSentences) return nullptr;
  // The pointer is into the emote's own string and ends with it when the table is cleared.
  return emote->m_sentences[kind].GetText().c_str();
}

const char* CEmoteMgr::GetEmoteName(int index, int language) const {
  if (index < 0 || index >= GetEmoteCount()) return nullptr;
  const CEmote& emote = *m_emotes[static_cast<std::size_t>(index)];
  if (language == 0) return emote.m_strChn.c_str();
  return language == 1 ? emote.m_strEng.c_str() : nullptr;
}

bool CEmoteMgr::IsValid(const char* text) const {
  TRACE_SCOPE("CEmoteMgr::IsValid");
  if (!text || text[0] != '\\') return true;
  const char* p = text + 1;
  // Only the first word counts: "\bow Li" is looked up as "bow", and a lone "\" is not valid.
  return FindEmote(SplitWord(p, p + std::strlen(p))) != nullptr;
}

bool CEmoteMgr::AnalyseCommand(const char* text, char* out, std::size_t outSize) const {
  TRACE_SCOPE("CEmoteMgr::AnalyseCommand");
  if (!text || !out || outSize == 0) return false;
  // A text that is the output buffer ends at its terminator or at the buffer's end.
  const std::string_view line(text, text == out ? strnlen(text, outSize) : std::strlen(text));
  // A quick way out for ordinary lines; the first colon must still be the one before the command,
  // which is checked below.
  if (line.find(": \\") == std::string_view::npos) return false;
  const char* end = line.data() + line.size();
  const char* colon = GbkFind(line.data(), end, ':');
  const std::string speaker = FitText(line.substr(0, static_cast<std::size_t>(colon - text)), kSpeakerBytes);
  std::string command;
  std::string second;
  std::string third;
  if (std::string_view(colon, static_cast<std::size_t>(end - colon)).starts_with(": \\")) {
    const char* p = colon + 3;
    command = SplitWord(p, end);
    second = SplitWord(p, end);
    third = SplitWord(p, end);
  }
  // "Li: \bow" gives kind 0 and "Li: \bow Wang" kind 1. The third word counts because a double
  // space after the command leaves the second empty. Kind 3 has no sentence, so a line without a
  // command ends in false with out untouched.
  const int kind = !second.empty() || !third.empty() ? 1 : (!command.empty() ? 0 : 3);
  const char* sentence = GetSentence(FindEmote(command), kind);
  if (!sentence) return false;
  const std::string result = FillSentence(sentence, Highlighted(speaker), Highlighted(FitText(second, kNameBytes)));
  // The sentence is complete in its own string before out is written, which is what lets text and
  // out share a buffer. outSize is at least 1 here, so the subtraction cannot wrap.
  const std::size_t length = GbkFitLength(result, std::min(outSize, kSentenceBytes) - 1);
  std::memcpy(out, result.data(), length);
  out[length] = '\0';
  return true;
}

const char* CEmoteMgr::ParseSentence(const char* text) {
  TRACE_SCOPE("CEmoteMgr::ParseSentence");
  if (!text || text[0] != '^') return nullptr;
  std::string target;
  const CNameHistory* history = g_pSelfData ? &g_pSelfData->m_nameHistories[0] : nullptr;
  // Without a partner the target stays empty and "$n" vanishes from the sentence, spaces included.
  if (history && history->GetCount() > 0)
    target = " " + FitText(history->GetName(history->GetCount() - 1), kNameBytes) + " ";
  TalkServicesTable& services = TalkServices();
  const std::string self = " " + FitText(services.findSpeaker(services.ownId()).name, kNameBytes) + " ";

  // Cleared before the lookup, so a line that fails also wipes the previous sentence.
  std::memset(m_sentence, 0, sizeof(m_sentence));
  const std::size_t length = std::strlen(text);
  // The search covers at most the 63 bytes after "^". With no space there, the line is taken as a
  // bare command of kind 0.
  const char* space = static_cast<const char*>(std::memchr(text + 1, ' ', std::min<std::size_t>(length - 1, kWordBytes)));
  std::string command;
  int kind = 0;
  if (space) {
    command.assign(text + 1, space);
    const std::string rest = space + 1;
    // The rest must match exactly: "^bow me" gives kind 2, while "^bow Li" or a trailing space
    // gives 3, which has no sentence and makes the result null.
    kind = rest == "u" || rest == "you" ? 1 : (rest == "i" || rest == "me" ? 2 : 3);
  } else {
    command = FitText(text + 1, kWordBytes);
  }
  const char* sentence = GetSentence(FindEmote(command), kind);
  if (!sentence) return nullptr;
  // "$n" is the target and "$N" the own character.
  const std::string result = FillSentence(sentence, self, target);
  const std::size_t fit = GbkFitLength(result, kSentenceBytes - 1);
  // At most 1023 bytes are copied into the zeroed buffer, so the terminator is already in place.
  std::memcpy(m_sentence, result.data(), fit);
  return m_sentence;
}
