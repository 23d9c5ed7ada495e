/*
 * Parses the talk text into lists of entries per NPC name and picks the entry that suits the own
 * character. LoadFile normalises the bytes and Parse cuts them into sections, each of which
 * becomes one entry built key by key. Job, sex, level and money are read afresh through the
 * installed source on each FindTalk, whereas the goods condition is a stored flag.
 * RefreshGoodsState must therefore run again whenever the character's packs change.
 */
#include "gamedata/NpcTalkMgr.h"

#include <algorithm>
#include <limits>
#include <set>

#include "core/TextHelpers.h"
#include "core/Trace.h"
#include "gamedata/DataBlocks.h"
#include "gamedata/DataFile.h"
#include "platform/Time.h"

namespace {

NpcTalkSubjectSource g_subjectSource = nullptr;

// The file is read in pieces of this size, each up to its first zero byte.
constexpr std::size_t kReadPiece = 1024;
constexpr int kStartSpread = 4000;
constexpr int64_t kOpenHigh = std::numeric_limits<int32_t>::max();

// The own character's packs that "goods" are looked for in: the whole bag, the pet slots and
// the equipment.
constexpr int kGoodsPacks[] = {CSelfData::kBagPack, CSelfData::kPetSlotPack, CSelfData::kEquipPack};

// The position of the first ch in [at, end) of text, never a pair's second byte; end when none.
std::size_t FindChar(std::string_view text, std::size_t at, std::size_t end, char ch) {
  return static_cast<std::size_t>(GbkFind(text.data() + at, text.data() + end, ch) - text.data());
}

std::string LowerAscii(std::string_view text) {
  std::string lower(text);
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return lower;
}

// A decimal number (optional sign) or, after "0x", a hexadecimal one; digits stop at the first
// other character and values past 32 bits stop at the range's end (hexadecimal as unsigned).
int64_t ParseNumber(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  if (text.substr(i, 2) == "0x" || text.substr(i, 2) == "0X") {
    uint64_t value = 0;
    for (i += 2; i < text.size(); ++i) {
      const char c = text[i];
      const int digit = (c >= '0' && c <= '9')   ? c - '0'
                        : (c >= 'a' && c <= 'f') ? c - 'a' + 10
                        : (c >= 'A' && c <= 'F') ? c - 'A' + 10
                                                 : -1;
      if (digit < 0) break;
      // Capping at every digit keeps the 64-bit value from overflowing on long input:
      // "0x1FFFFFFFF" ends as 0xFFFFFFFF.
      value = std::min<uint64_t>(value * 16 + static_cast<uint64_t>(digit), std::numeric_limits<uint32_t>::max());
    }
    return static_cast<int64_t>(value);
  }
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  int64_t value = 0;
  // The cap is one above the positive limit so that "-2147483648" keeps its exact value after
  // negation; the clamp below brings "9999999999" down to 2147483647.
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
    value = std::min<int64_t>(value * 10 + (text[i] - '0'), kOpenHigh + 1);
  value = negative ? -value : value;
  return std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), kOpenHigh);
}

// A hexadecimal value above 0x7FFFFFFF wraps to a negative number, so "0xFFFFFFFF" gives -1.
int32_t ParseInt(std::string_view text) { return static_cast<int32_t>(ParseNumber(text)); }

// "low~high": an empty low is 0, an empty or absent high is open; a high below low becomes
// low + 1.
NpcTalkRange ParseRange(std::string_view text) {
  NpcTalkRange range;
  range.present = true;
  const std::size_t tilde = FindChar(text, 0, text.size(), '~');
  range.low = ParseNumber(text.substr(0, tilde));
  const std::string_view high = tilde < text.size() ? text.substr(tilde + 1) : std::string_view();
  range.high = high.empty() ? kOpenHigh : ParseNumber(high);
  if (range.high < range.low) range.high = range.low + 1;
  return range;
}

// Splits at a separator byte outside double-byte characters.
std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  std::size_t at = 0;
  for (;;) {
    const std::size_t next = FindChar(text, at, text.size(), separator);
    parts.push_back(text.substr(at, next - at));
    if (next >= text.size()) return parts;
    at = next + 1;
  }
}

// Keys must arrive in lower case, and unknown ones are ignored. A repeated key replaces the
// earlier value, lists included.
void ApplyKey(NpcTalkEntry& entry, const std::string& key, std::string_view value) {
  if (key == "start") {
    entry.startPresent = true;
    entry.start = ParseInt(value);
  } else if (key == "color") {
    entry.colorPresent = true;
    entry.color = static_cast<DWORD>(ParseNumber(value)) & NpcTalkEntry::kColorMask;
  } else if (key == "job") {
    entry.jobPresent = true;
    entry.job = ParseInt(value);
  } else if (key == "sex") {
    entry.sexPresent = true;
    entry.sex = ParseInt(value);
  } else if (key == "lvl") {
    entry.level = ParseRange(value);
  } else if (key == "money") {
    entry.money = ParseRange(value);
  } else if (key == "time") {
    entry.time = ParseRange(value);
  } else if (key == "goods") {
    // The condition counts as present even when no number survives; zeros are dropped, so
    // "goods=0" leaves an empty list, which RefreshGoodsState marks as held.
    entry.goodsPresent = true;
    entry.goods.clear();
    for (std::string_view number : Split(value, ','))
      if (const int32_t looks = ParseInt(number); looks != 0) entry.goods.push_back(looks);
  } else if (key == "non_mission" || key == "cur_mission" || key == "end_mission") {
    NpcTalkMission& mission = entry.missions[key == "non_mission" ? 0 : key == "cur_mission" ? 1 : 2];
    mission.present = true;
    mission.id = ParseInt(value);
  } else if (key == "str") {
    entry.lines.clear();
    for (std::string_view line : Split(value, '|')) entry.lines.emplace_back(line);
  }
}

bool IsGap(char c) { return c == '\n' || c == ' '; }

NpcTalkSubject OwnSubject() { return g_subjectSource ? g_subjectSource() : NpcTalkSubject{}; }

}  // namespace

NpcTalkSubjectSource SetNpcTalkSubjectSource(NpcTalkSubjectSource source) {
  const NpcTalkSubjectSource previous = g_subjectSource;
  g_subjectSource = source;
  return previous;
}

const char* NpcTalkEntry::GetText() const {
  if (lines.empty()) return nullptr;
  // The counter only grows, and the remainder makes the lines repeat: with three lines, counter 4
  // selects the second.
  const std::string& line = lines[counter % lines.size()];
  return line.empty() ? nullptr : line.c_str();
}

DWORD NpcTalkEntry::NextInterval() const {
  if (!time.present || time.low >= time.high) return 0;
  // The high end is excluded: for "1000~3000" a random 4500 gives 1000 + 4500 % 2000 = 1500. The
  // check above also prevents a division by zero when both ends are equal.
  return static_cast<DWORD>(std::max<int64_t>(0, time.low + Rand() % (time.high - time.low)));
}

bool NpcTalkEntry::Holds(const NpcTalkSubject& self) const {
  if (jobPresent && self.job != job) return false;
  if (sexPresent && self.sex != sex) return false;
  if (!level.Holds(self.level) || !money.Holds(self.money)) return false;
  for (const NpcTalkMission& mission : missions)
    if (mission.present && !mission.met) return false;
  // Relies on the flag from the last RefreshGoodsState and does not look into the packs itself.
  return !goodsPresent || goodsHeld;
}

void CNpcTalkMgr::LoadFile(const char* path) {
  TRACE_SCOPE("CNpcTalkMgr::LoadFile");
  const auto data = ReadDataFile(path, std::numeric_limits<std::size_t>::max());
  if (!data) return;
  // Read as text: a CR LF pair is one line break; each piece of the file ends at its first zero.
  std::string text;
  text.reserve(data->size());
  for (std::size_t at = 0; at < data->size(); at += kReadPiece) {
    const std::size_t end = std::min(data->size(), at + kReadPiece);
    // A zero byte drops only the rest of its piece: one at offset 100 skips to offset 1024, where
    // reading resumes. The line-break test looks past the piece's end, so a CR LF pair split
    // between two pieces still becomes one break.
    for (std::size_t i = at; i < end && (*data)[i] != 0; ++i) {
      if ((*data)[i] == '\r' && i + 1 < data->size() && (*data)[i + 1] == '\n') continue;
      text.push_back(static_cast<char>((*data)[i]));
    }
  }
  Parse(text);
}

void CNpcTalkMgr::Parse(std::string_view text) {
  TRACE_SCOPE("CNpcTalkMgr::Parse");
  m_talks.clear();
  // Text before the first "[" is ignored.
  std::size_t at = FindChar(text, 0, text.size(), '[');
  while (at < text.size()) {
    const std::size_t next = FindChar(text, at + 1, text.size(), '[');
    ParseSection(text.substr(at + 1, next - at - 1));
    at = next;
  }
  // New entries start with goodsHeld false, so without this call those with a goods list could not
  // be chosen.
  RefreshGoodsState();
}

void CNpcTalkMgr::ParseSection(std::string_view section) {
  TRACE_SCOPE("CNpcTalkMgr::ParseSection");
  const std::size_t size = section.size();
  std::size_t lineEnd = FindChar(section, 0, size, '\n');
  const std::size_t name = FindChar(section, 0, lineEnd, '=');
  // The name ends at the first "=" or at the line's end; a section without a name is dropped.
  if (name == 0) return;
  NpcTalkEntry entry;
  // Drawn before the keys are read, so that a "start" line overrides it.
  entry.start = Rand() % kStartSpread;
  for (std::size_t at = lineEnd + 1; at < size; at = lineEnd + 1) {
    while (at < size && IsGap(section[at])) ++at;
    if (at >= size) break;
    // Has to be updated before the continue below, since the loop steps on from lineEnd.
    lineEnd = FindChar(section, at, size, '\n');
    const std::size_t equals = FindChar(section, at, lineEnd, '=');
    if (equals >= lineEnd) continue;  // no "=": only this line is skipped
    // Whatever follows the first ";" on the line is ignored.
    const std::size_t valueEnd = FindChar(section, equals + 1, lineEnd, ';');
    std::string_view value = section.substr(equals + 1, valueEnd - equals - 1);
    value = value.substr(0, GbkFitLength(value, kMaxValueBytes));
    // Blanks before the "=" stay in the key, so "lvl =5" matches no known key.
    ApplyKey(entry, LowerAscii(section.substr(at, equals - at)), value);
  }
  // Sections with the same name add up in file order, and that order is the priority FindTalk
  // uses.
  m_talks[std::string(section.substr(0, name))].push_back(std::move(entry));
}

NpcTalkEntry* CNpcTalkMgr::FindTalk(const char* name) {
  TRACE_SCOPE("CNpcTalkMgr::FindTalk");
  if (!name) return nullptr;
  const auto found = m_talks.find(name);
  if (found == m_talks.end()) return nullptr;
  const NpcTalkSubject self = OwnSubject();
  // Only failing entries ahead of the match are reset; those after it keep their counters. The
  // returned pointer leads into m_talks and is invalid after the next Parse.
  for (NpcTalkEntry& entry : found->second) {
    if (entry.Holds(self)) return &entry;
    entry.counter = 0;
  }
  return nullptr;
}

void CNpcTalkMgr::RefreshGoodsState() {
  TRACE_SCOPE("CNpcTalkMgr::RefreshGoodsState");
  // One held item satisfies every mention of its picture number.
  std::set<int32_t> held;
  // Without own-character data the set stays empty, so every non-empty goods list counts as not
  // held.
  if (g_pSelfData) {
    for (int pack : kGoodsPacks)
      for (const CGoodRecord& good : g_pSelfData->GetGoodsPack(pack))
        if (!good.IsEmpty()) held.insert(good.Wire().Looks);
  }
  for (auto& [name, entries] : m_talks) {
    for (NpcTalkEntry& entry : entries) {
      if (!entry.goodsPresent) continue;
      entry.goodsHeld = std::all_of(entry.goods.begin(), entry.goods.end(),
                                    [&held](int32_t looks) { return held.count(looks) != 0; });
    }
  }
}
