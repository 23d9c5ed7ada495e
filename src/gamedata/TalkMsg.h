// One line store of the chat: a fixed ring of wrapped display lines with a text area of its
// own per slot, and the selection the chat views keep over it. Stores are allocated once by
// Init; pushing copies into the slots and allocates nothing.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/Types.h"

// One display line of a store.
struct TalkLine {
  int32_t type = 0;        // line type 0-20 of the request
  int32_t continued = 0;   // 0 for a request's first piece, 1 for the pieces split off after it
  int32_t colour = -1;     // ARGB; -1 in an empty slot
  int32_t value2 = 0;      // extra colour or value chosen by the manager
  DWORD tick = 0;          // GetTickCount when stored
  int32_t reserved = 0;
  int32_t extra = 0;       // the request's extra word
  char* text = nullptr;    // this slot's text area (width + 4 bytes), NUL-terminated GBK
  DWORD attachment[2] = {};  // the two words of the request's attachment (a messenger id)
};

// A selection end: line index and two position values, all -1 when none.
struct TalkSelPos {
  int line = -1;
  int pos1 = -1;
  int pos2 = -1;
};

class CTalkMsg {
 public:
  // Drops the lines and allocates capacity slots of width bytes each.
  void Init(int capacity, int width);
  // Wraps the text into display lines of at most width x 6 pixels and stores each piece.
  void PushLineMsg(int type, const char* text, DWORD colour, int extra, DWORD value2, int lineBreak,
                   const DWORD* attachment);
  // Line i counted from the oldest; null outside 0..count-1.
  const TalkLine* GetLine(int index) const;
  void Reset();

  void SetSelBegin(int line, int pos1, int pos2) { m_selBegin = {line, pos1, pos2}; }
  void SetSelEnd(int line, int pos1, int pos2) { m_selEnd = {line, pos1, pos2}; }
  const TalkSelPos& GetSelBegin() const { return m_selBegin; }
  const TalkSelPos& GetSelEnd() const { return m_selEnd; }

  int GetCount() const { return m_nCount; }
  int GetCapacity() const { return m_nCapacity; }
  int GetWidth() const { return m_nWidth; }

 private:
  // Takes the next slot, overwriting the oldest line of a full store.
  TalkLine& Advance();
  void StorePiece(const char* begin, const char* end, bool continued, int type, DWORD colour, int extra,
                  DWORD value2, const DWORD* attachment);

  std::vector<TalkLine> m_lines;
  std::vector<char> m_text;
  int m_nCount = 0;
  int m_nFirst = 0;
  int m_nLast = 0;
  int m_nCapacity = 0;
  int m_nWidth = 0;
  TalkSelPos m_selBegin;
  TalkSelPos m_selEnd;
};

// Display width in pixels of the character at p as the chat stores measure it: 6 for a single
// byte, 12 for a pair, 16 for an emoticon code (a pair led by 0xFF).
int TalkCharWidth(const char* p, int step);
