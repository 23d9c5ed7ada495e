// A player's name card: sixteen texts, field 0 the player's name; and the unread leave words
// the server keeps for the player, at most twenty, the oldest dropped first. UI thread only.
#pragma once

#include <array>
#include <deque>
#include <string>
#include <string_view>

#include "core/TagClass.h"
#include "platform/Types.h"

class CNameCard : public CCtrlBaseTag {
  DECLARE_TAGCLASS(CNameCard);

 public:
  static constexpr int kFields = 16;

  void ClearInfo() { m_fields = {}; }
  // Field 0-15 (true); other indexes change nothing (false).
  bool AssignInfo(int field, const char* text);
  // The wire form: entries of one byte field number, the text and a NUL. Reading clears the
  // card first, skips field numbers outside 0-15 and stops at an entry whose text runs past
  // the end; writing gives the non-empty fields in field order.
  void ReadWire(std::string_view body);
  std::string WriteWire() const;
  // The text of field 0-15; empty outside.
  const std::string& GetField(int field) const;

 private:
  std::array<std::string, kFields> m_fields;
};

struct LeaveWordRecord {
  std::string sender;
  std::string date;  // YYYY-MM-DD
  std::string third;
  std::string text;
  BYTE read = 0;
};

class CLeaveWordList {
 public:
  static constexpr std::size_t kMaxWords = 20;

  void Add(LeaveWordRecord record);
  void Clear() { m_words.clear(); }
  const std::deque<LeaveWordRecord>& Words() const { return m_words; }

 private:
  std::deque<LeaveWordRecord> m_words;
};
