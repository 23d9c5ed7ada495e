// A player's name card: sixteen texts, field 0 the player's name; and the unread leave words
// the server keeps for the player, at most twenty, the oldest dropped first. UI thread only.
#pragma once

#include <array>
#include <deque>
#include <string>

#include "platform/Types.h"

class CNameCard {
 public:
  static constexpr int kFields = 16;

  void ClearInfo() { m_fields = {}; }
  // Field 0-15; other indexes change nothing.
  void AssignInfo(int field, const char* text);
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
