// The chat histories of the game-data object: CTalkContent, wrapped lines in three deques fed
// by type bits (the general history, a second of 16 lines and a third that holds the newest
// text only), and CTalkName, the most-recently-used private-chat names. UI thread only.
#pragma once

#include <deque>
#include <list>
#include <string>

#include "platform/Types.h"

class CTalkName;

// One wrapped history line.
struct TalkContentLine {
  std::string text;
  DWORD colour = 0;
  DWORD value2 = 0;
  DWORD typeBit = 0;
  DWORD tick = 0;
};

class CTalkContent {
 public:
  static constexpr int kMainMax = 50;
  static constexpr int kSecondMax = 16;
  static constexpr int kThirdMax = 3;
  static constexpr int kMaxWrappedLines = 8;

  virtual ~CTalkContent() = default;

  // The name list that private lines feed (none: they feed nothing).
  void SetTalkName(CTalkName* names) { m_pTalkName = names; }

  // Stores a line by its type bit (TalkTypeBit values).
  virtual void PushTalk(DWORD typeBit, const char* text, DWORD paletteIndex, DWORD speaker);
  // Wraps the text at width characters (of 6 pixels) into at most eight lines appended to the
  // target, which keeps at most maxLines; lines after the first start with indent spaces.
  static void AddTalk(std::deque<TalkContentLine>& target, const char* text, int width, int maxLines, DWORD colour,
                      DWORD value2, DWORD typeBit, bool lineBreak, int indent);
  // The head bubble of the chat manager, storing the colour alone; 1 = also into the history.
  int AddHeadTalk(DWORD speaker, const char* text, DWORD colour);
  void Clear();

  const std::deque<TalkContentLine>& GetMain() const { return m_main; }
  const std::deque<TalkContentLine>& GetSecond() const { return m_second; }
  const std::deque<TalkContentLine>& GetThird() const { return m_third; }

 private:
  std::deque<TalkContentLine> m_main;
  std::deque<TalkContentLine> m_second;
  std::deque<TalkContentLine> m_third;
  CTalkName* m_pTalkName = nullptr;
};

// Private-chat names, most recent first, at most 50.
class CTalkName {
 public:
  static constexpr int kMaxNames = 50;

  // Moves or inserts the name at the front; 0 when nothing changed.
  int InsertName(const std::string& name);
  int GetCount() const { return static_cast<int>(m_names.size()); }
  const std::list<std::string>& GetNames() const { return m_names; }

  // Used by the talk-name window.
  std::string m_strCurName;
  int m_nCurIndex = -1;

 private:
  std::list<std::string> m_names;
};
