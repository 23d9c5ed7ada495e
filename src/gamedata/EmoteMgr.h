// The emote commands of the chat, read from "../data/help/emotion.xml": each emote has a
// Chinese and an English command word and three sentences, one for each way it is aimed (at
// nobody, at the other person, at oneself). CEmoteMgr turns a typed "^" line into a sentence
// before it is sent and rewrites an incoming "name: \word target" line for display. "$N" in a
// sentence stands for the person performing the emote and "$n" for the one it is aimed at.
// UI thread only.
#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "gamedata/XmlObj.h"

class CEmoteSentence : public CXmlObj {
 public:
  bool InitChildText(const TiXmlText* text) override;
  void Clear() override { m_strText.clear(); }
  const std::string& GetText() const { return m_strText; }

 private:
  std::string m_strText;
};

class CEmote : public CXmlObj {
 public:
  static constexpr int kSentences = 3;  // to_none, to_you, to_me

  bool InitChildElement(const TiXmlElement* element) override;
  void Clear() override;
  const CXmlAttrMap* GetAttrMap() const override { return &kAttrMap; }

  std::string m_strChn;
  std::string m_strEng;
  CEmoteSentence m_sentences[kSentences];

 private:
  static const XmlAttrEntry kAttrs[];
  static const CXmlAttrMap kAttrMap;
};

class CEmoteMgr : public CXmlObj {
 public:
  static constexpr std::size_t kSentenceBytes = 1024;
  static constexpr std::size_t kWordBytes = 63;
  static constexpr std::size_t kSpeakerBytes = 247;
  static constexpr std::size_t kNameBytes = 62;
  static constexpr char kNoEmoteText[] = "没有对应的名句指令";

  bool InitChildElement(const TiXmlElement* element) override;
  void Clear() override;
  // Loads the table; a missing or malformed file leaves no emotes.
  bool LoadFile(const char* path);

  const CEmote* FindEmote(const std::string& word) const;
  // Sentence 0-2 of the emote (possibly empty); null for another kind or no emote.
  static const char* GetSentence(const CEmote* emote, int kind);
  // Word of emote index in language 0 (Chinese) or 1 (English); null otherwise.
  const char* GetEmoteName(int index, int language) const;
  int GetEmoteCount() const { return static_cast<int>(m_emotes.size()); }
  // False for a "\" line whose word no emote has; every other line is valid.
  bool IsValid(const char* text) const;
  // Rewrites "speaker: \command target" into the emote's sentence; out receives at most
  // outSize - 1 bytes and its terminator. text and out may be one buffer: the text then ends
  // at its terminator or at the end of the buffer's outSize bytes.
  bool AnalyseCommand(const char* text, char* out, std::size_t outSize) const;
  // The sentence for a typed "^command [u|you|i|me]" line, held until the next call; null
  // when the line is no emote command.
  const char* ParseSentence(const char* text);

 private:
  std::vector<std::unique_ptr<CEmote>> m_emotes;
  std::map<std::string, std::size_t> m_chnWords;
  std::map<std::string, std::size_t> m_engWords;
  char m_sentence[kSentenceBytes] = {};
};
