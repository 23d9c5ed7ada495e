/*
 * Turns message bodies into the lists the windows read. Open rooms are one run of NUL-separated
 * texts taken four at a time. Joined rooms are TLV records: an owner record opens an entry, and
 * the records behind it fill that entry until the next owner.
 */
#include "social/TeamRooms.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "core/Trace.h"
#include "net/Tlv.h"

CTeamRoomMgr g_TeamRoomMgr;
CTeamMemberMgr g_TeamMemberMgr;

namespace {

enum MemberRecord { kOwner = 0, kRecordValueA = 1, kRecordValueB = 2, kMembers = 3, kCountdown = 4 };
constexpr std::size_t kRoomTexts = 4;
constexpr std::size_t kMemberTexts = 3;
constexpr long kHighestJob = 4;

// The NUL-separated texts of a value; the last one ends with the value.
std::vector<std::string> SplitNulTexts(const char* data, std::size_t length) {
  std::vector<std::string> texts;
  if (data == nullptr) return texts;
  std::size_t at = 0;
  // Neighbouring NULs give an empty text, so an empty field keeps its place in the group. The
  // bytes a, NUL, NUL, b, NUL give "a", "" and "b"; the last NUL adds nothing.
  while (at < length) {
    const void* zero = std::memchr(data + at, '\0', length - at);
    const std::size_t end = zero != nullptr ? static_cast<std::size_t>(static_cast<const char*>(zero) - data) : length;
    texts.emplace_back(data + at, end - at);
    at = end + 1;
  }
  return texts;
}

// Takes two bytes at most; a one-byte record leaves the second byte zero.
WORD WordOf(const TlvView& record) {
  WORD value = 0;
  std::memcpy(&value, record.data, std::min<std::size_t>(record.length, sizeof value));
  return value;
}

}  // namespace

void CTeamRoomMgr::ReplaceData(const char* body, std::size_t length) {
  TRACE_SCOPE("CTeamRoomMgr::ReplaceData");
  Clear();
  ParseData(body, length);
}

// Adds to the rooms already kept; ReplaceData is what clears them first.
void CTeamRoomMgr::ParseData(const char* body, std::size_t length) {
  TRACE_SCOPE("CTeamRoomMgr::ParseData");
  const std::vector<std::string> texts = SplitNulTexts(body, length);
  for (std::size_t at = 0; at + kRoomTexts <= texts.size(); at += kRoomTexts) {
    m_rooms.push_back({texts[at], texts[at + 1], texts[at + 2] + "级以上", texts[at + 3]});
  }
}

std::string CTeamMemberMgr::JobText(const std::string& number) {
  // A text without a leading number reads as 0 and gets the default name.
  const long job = std::strtol(number.c_str(), nullptr, 10);
  if (job > kHighestJob) return number;
  switch (job) {
    case 2: return "法师";
    case 3: return "猎人";
    case 4: return "牧师";
    default: return "战士";
  }
}

void CTeamMemberMgr::ParseData(const char* body, std::size_t length) {
  TRACE_SCOPE("CTeamMemberMgr::ParseData");
  Clear();
  std::vector<TlvView> records;
  TlvSplitBuffer(body, body != nullptr ? length : 0, records);
  for (const TlvView& record : records) {
    if (record.type == kOwner) {
      tagTeamRoomEntry entry;
      entry.owner = TlvText(record);
      m_entries.push_back(std::move(entry));
      continue;
    }
    // Records ahead of the first owner have no entry to go to and are dropped.
    if (m_entries.empty()) continue;
    tagTeamRoomEntry& entry = m_entries.back();
    switch (record.type) {
      case kRecordValueA: entry.valueA = WordOf(record); break;
      case kRecordValueB: entry.valueB = WordOf(record); break;
      case kCountdown: entry.countdown = WordOf(record); break;
      case kMembers: {
        const std::vector<std::string> texts = SplitNulTexts(record.data, record.length);
        // A second member record for the same owner replaces the first.
        entry.members.clear();
        for (std::size_t at = 0; at + kMemberTexts <= texts.size(); at += kMemberTexts) {
          entry.members.push_back({texts[at], texts[at + 1] + "级", JobText(texts[at + 2])});
        }
        break;
      }
      default: break;
    }
  }
}
