// NPC idle talk: the lines that NPCs say by themselves, read from the plain text file
// "../data/help/NpcTalk.txt". Each "[" starts a section named after an NPC; its "key=value"
// lines set the conditions on the own character (job, sex, level, money, items held), the
// colour, the interval and the lines ("str", separated by "|"). The world view asks FindTalk
// for the first entry of an NPC whose conditions hold and speaks its lines in turn.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Types.h"

// What the talk conditions read of the own character's record: its class (byte 15), sex
// (byte 5), level (byte 6) and money (the 32-bit value at byte 172).
struct NpcTalkSubject {
  BYTE job = 0;
  BYTE sex = 0;
  BYTE level = 0;
  DWORD money = 0;
};
using NpcTalkSubjectSource = NpcTalkSubject (*)();
// The own character's owner installs its reader at static initialisation; without one the
// conditions see an empty record. Returns the reader it replaces.
NpcTalkSubjectSource SetNpcTalkSubjectSource(NpcTalkSubjectSource source);

struct NpcTalkRange {
  bool present = false;
  int64_t low = 0;
  int64_t high = 0;
  bool Holds(int64_t value) const { return !present || (low <= value && value <= high); }
};

struct NpcTalkMission {
  bool present = false;
  bool met = true;
  int32_t id = 0;
};

struct NpcTalkEntry {
  static constexpr DWORD kDefaultColor = 0xC00000FF;
  static constexpr DWORD kColorMask = 0xC0FFFFFF;

  // The current line, or null when there are none or it is empty.
  const char* GetText() const;
  // Milliseconds until the next line: a draw from the time range, 0 without one.
  DWORD NextInterval() const;
  void Advance() { ++counter; }
  // Whether the conditions hold for the own character.
  bool Holds(const NpcTalkSubject& self) const;

  bool colorPresent = false;
  DWORD color = kDefaultColor;
  bool startPresent = false;
  int32_t start = 0;
  bool jobPresent = false;
  int32_t job = 0;
  bool sexPresent = false;
  int32_t sex = 0;
  NpcTalkRange level;
  NpcTalkRange money;
  NpcTalkMission missions[3];  // not started, current, finished: always met
  bool goodsPresent = false;
  bool goodsHeld = false;
  std::vector<int32_t> goods;  // picture numbers
  NpcTalkRange time;
  std::vector<std::string> lines;
  uint32_t counter = 0;
};

class CNpcTalkMgr {
 public:
  // Longest value of a key line; a longer one is cut without splitting a character.
  static constexpr std::size_t kMaxValueBytes = 1023;

  // Reads the file at the path; a missing file leaves no entries.
  void LoadFile(const char* path);
  // Replaces the entries with those of a talk text (CR LF already taken as one break).
  void Parse(std::string_view text);
  // The first entry of the NPC whose conditions hold; entries that fail start their lines over.
  NpcTalkEntry* FindTalk(const char* name);
  // Recomputes for every entry with a goods list whether the own character holds all of them
  // (bag, pet slots and equipment).
  void RefreshGoodsState();

  const std::map<std::string, std::vector<NpcTalkEntry>>& GetTalks() const { return m_talks; }

 private:
  void ParseSection(std::string_view section);

  std::map<std::string, std::vector<NpcTalkEntry>> m_talks;
};
