/*
 * Turns arena board messages into one process-wide model that the board window draws from.
 * ParseData picks a path by sub-code: commentary goes to the text context, a watch message chooses
 * the match, and the rest is split into type and data entries that fill either the groups or the
 * titles and levels. Groups name their opponents, but levels and the match refer to groups by
 * number, with 0 for none. Level records have to arrive before the announcements that use them,
 * because a group is added only to a level already listed.
 */
#include "events/PkBoardMgr.h"

#include <algorithm>
#include <cstring>

#include "core/Trace.h"
#include "net/Tlv.h"
#include "platform/Time.h"
#include "ui/richtext/TextContext.h"

namespace {

// Sub-codes of ParseData. 128 and 129 carry the same entries, but only 128 puts groups into the
// level lists.
constexpr int kAnnounce = 128;
constexpr int kUpdate = 129;
constexpr int kBoardFields = 130;
constexpr int kLiveMessage = 131;
constexpr int kWatch = 132;
constexpr int kLiveKind = 12;
constexpr BYTE kLiveColour = 255;
constexpr char kAllLevelsText[] = "全部";

// Entry types.
constexpr int kTypeName = 0;
constexpr int kTypeNumber = 1;
constexpr int kTypeLevel = 2;
constexpr int kTypePlayer = 3;
constexpr int kTypeOpponent = 6;
constexpr int kTypeTimeLimit = 7;
// Board field messages number their entries differently: 1 and 3 mean title and state there, but
// number and player in group messages.
constexpr int kTypeBoardTitle = 1;
constexpr int kTypeBoardState = 3;

// A little-endian value of up to `width` bytes; shorter data give only their own bytes.
DWORD LittleEndian(const char* data, std::size_t length, std::size_t width) {
  // Works from the highest byte down, so the bytes 34 12 (hex) with a width of 4 give 0x1234; no
  // data give 0.
  DWORD value = 0;
  for (std::size_t i = std::min(width, length); i-- > 0;) value = (value << 8) | static_cast<BYTE>(data[i]);
  return value;
}

// The data as a text: up to its first zero or its end.
std::string BoardText(const char* data, std::size_t length) { return std::string(data, strnlen(data, length)); }

}  // namespace

CPkBoardMgr& GetPkBoardMgr() {
  static CPkBoardMgr manager;
  return manager;
}

// ---- CPkPlayerGroup ----

void CPkBoardMgr::CPkPlayerGroup::FromUniData(int type, const char* data, std::size_t length, DWORD now) {
  TRACE_SCOPE("CPkBoardMgr::CPkPlayerGroup::FromUniData");
  switch (type) {
    case kTypeName: m_strName = TlvText(data, length); break;
    case kTypeNumber: m_dwNumber = LittleEndian(data, length, 4); break;
    case kTypeLevel: m_dwLevel = LittleEndian(data, length, 4); break;
    case kTypeOpponent: m_strOpponent = TlvText(data, length); break;
    case kTypeTimeLimit:
      m_wTimeLimit = static_cast<WORD>(LittleEndian(data, length, 2));
      m_dwTimeStart = now;
      m_bHasTimeLimit = true;
      break;
    case kTypePlayer: TakePlayer(data, length); break;
    default: break;
  }
}

void CPkBoardMgr::CPkPlayerGroup::TakePlayer(const char* data, std::size_t length) {
  // The data are a zero-terminated name and up to nine record bytes. Without the zero the two
  // cannot be told apart, and the entry is dropped.
  const void* zero = std::memchr(data, 0, length);
  if (zero == nullptr) return;
  const std::size_t nameLength = static_cast<std::size_t>(static_cast<const char*>(zero) - data);
  const std::string name(data, nameLength);
  const BYTE* bytes = reinterpret_cast<const BYTE*>(data) + nameLength + 1;
  const std::size_t size = std::min<std::size_t>(length - nameLength - 1, 9);
  PlayerRecord& record = m_players[name];
  // The bytes start out as the present record, so a short entry changes only its leading fields:
  // two bytes replace flags and hp and leave the rest. A new player starts from zeros.
  BYTE raw[9] = {record.flags, record.hp,   record.job, record.unused, record.rank, static_cast<BYTE>(record.look),
                 static_cast<BYTE>(record.look >> 8), record.wins, record.losses};
  std::memcpy(raw, bytes, size);
  record = {raw[0], raw[1], raw[2], raw[3], raw[4], static_cast<WORD>(raw[5] | raw[6] << 8), raw[7], raw[8]};
  // The vector keeps the order of arrival for access by index, which the map, sorted by name,
  // cannot give; the check keeps a repeated player from being listed twice.
  if (std::find(m_playerNames.begin(), m_playerNames.end(), name) == m_playerNames.end()) m_playerNames.push_back(name);
  // Every player update recounts the players out, so that a player coming back counts again.
  m_dwPlayersOut = static_cast<DWORD>(std::count_if(m_playerNames.begin(), m_playerNames.end(), [this](const std::string& n) {
    const PlayerRecord* player = FindPlayer(n);
    return player != nullptr && player->hp == 0;
  }));
  // A group bears the name of its leader or of its sole player. When a leader's entry arrives
  // later, the group is renamed and FindGroupByName finds it under the new name.
  if ((record.flags & 1) != 0 || m_playerNames.size() <= 1) m_strName = name;
  if (m_playerNames.size() > 1) m_dwFlags |= kManyPlayers;
}

const CPkBoardMgr::PlayerRecord* CPkBoardMgr::CPkPlayerGroup::FindPlayer(const std::string& name) const {
  const auto found = m_players.find(name);
  return found != m_players.end() ? &found->second : nullptr;
}

const std::string* CPkBoardMgr::CPkPlayerGroup::GetPlayerName(int index) const {
  return index >= 0 && index < GetPlayerCount() ? &m_playerNames[static_cast<std::size_t>(index)] : nullptr;
}

int CPkBoardMgr::CPkPlayerGroup::RemainingSeconds(DWORD now) const {
  if (!m_bHasTimeLimit) return 0;
  // The unsigned subtraction stays right when the tick counter wraps: from 0xFFFFFC18 to 1000 is
  // 2000 ms, so a limit of 60 leaves 58. The wider signed type lets an overrun fall below zero,
  // which is returned as 0.
  const long long left = static_cast<long long>(m_wTimeLimit) - static_cast<long long>((now - m_dwTimeStart) / 1000);
  return left > 0 ? static_cast<int>(left) : 0;
}

// ---- CPkBoardMgr ----

CPkBoardMgr::CPkBoardMgr() : m_strCaption("竞技看板"), m_pLive(std::make_unique<CTextContext>()) {}

// Defined here because the header only forward-declares CTextContext, and unique_ptr needs the
// complete type to delete it.
CPkBoardMgr::~CPkBoardMgr() = default;

void CPkBoardMgr::Clear() {
  TRACE_SCOPE("CPkBoardMgr::Clear");
  m_strSubTitle.clear();
  m_groups.clear();
  // The text context is emptied, not replaced, because the board window's viewer was given a
  // pointer to it. Pointers to groups are invalid after this call.
  m_pLive->Clear();
  m_levels.clear();
  m_match = CPkMatch();
}

void CPkBoardMgr::PushLivingMsg(const std::string& text) {
  TRACE_SCOPE("CPkBoardMgr::PushLivingMsg");
  m_pLive->PushMsg(kLiveKind, text.c_str(), kLiveColour, 0, nullptr, -1, 1);
}

// A negative length means a zero-terminated text; otherwise reading stops at the length or the
// first zero. A null text keeps the old title.
void CPkBoardMgr::SetSubTitle(const char* text, int length) {
  if (text == nullptr) return;
  m_strSubTitle = length < 0 ? std::string(text) : BoardText(text, static_cast<std::size_t>(length));
}

void CPkBoardMgr::SetBoardTitle(const char* text, int length) {
  if (text == nullptr) return;
  m_strBoardTitle = length < 0 ? std::string(text) : BoardText(text, static_cast<std::size_t>(length));
}

void CPkBoardMgr::ParseData(int subCode, const char* body, std::size_t length) {
  TRACE_SCOPE("CPkBoardMgr::ParseData");
  if (body == nullptr) length = 0;
  switch (subCode) {
    case kLiveMessage:
      PushLivingMsg(BoardText(body, length));
      break;
    case kWatch: {
      // The old match is dropped first, so an unknown name leaves both sides at 0 and nothing is
      // watched.
      m_match = CPkMatch();
      const std::string name = BoardText(body, length);
      if (FindGroupByName(name) != nullptr) UpdateCurWatching(name);
      break;
    }
    case kAnnounce:
    case kUpdate:
      ParseGroups(subCode, body, length);
      break;
    case kBoardFields:
      ParseBoardFields(body, length);
      break;
    default:
      break;
  }
}

void CPkBoardMgr::ParseGroups(int subCode, const char* body, std::size_t length) {
  std::vector<TlvView> entries;
  TlvSplitBuffer(body, length, entries);
  const DWORD now = GetTickCount();
  CPkPlayerGroup* current = nullptr;
  for (const TlvView& entry : entries) {
    if (entry.type == kTypeName) {
      const std::string name = TlvText(entry);
      current = FindGroupByName(name);
      if (current == nullptr) {
        // Held by unique_ptr, so pointers to groups stay valid while the vector grows. The new
        // group gets its name from FromUniData below.
        m_groups.push_back(std::make_unique<CPkPlayerGroup>());
        current = m_groups.back().get();
      }
    }
    if (current == nullptr) continue;
    // The lists take the group's number as it is known at this point, so the number entry has to
    // come before the level entry.
    if (entry.type == kTypeLevel && subCode == kAnnounce) {
      const DWORD level = LittleEndian(entry.data, entry.length, 4);
      AddToLevel(level, current->m_dwNumber);
      if (level != kAllLevels) AddToLevel(kAllLevels, current->m_dwNumber);
    }
    current->FromUniData(entry.type, entry.data, entry.length, now);
    if (entry.type != kTypeOpponent) continue;
    // A new opponent of the watched group also changes the other side of the match, so the match
    // is worked out again.
    const CPkPlayerGroup* watched = FindCurWatchingGroup(0);
    if (watched != nullptr && watched->m_strName == current->m_strName) UpdateCurWatching(current->m_strName);
  }
}

void CPkBoardMgr::AddToLevel(DWORD level, DWORD group) {
  for (CMatchLevel& entry : m_levels) {
    if (entry.number != level) continue;
    if (std::find(entry.groups.begin(), entry.groups.end(), group) == entry.groups.end()) entry.groups.push_back(group);
    return;
  }
}

void CPkBoardMgr::ParseBoardFields(const char* body, std::size_t length) {
  std::vector<TlvView> entries;
  TlvSplitBuffer(body, length, entries);
  for (const TlvView& entry : entries) {
    switch (entry.type) {
      case kTypeName: SetSubTitle(entry.data, entry.length); break;
      case kTypeBoardTitle: SetBoardTitle(entry.data, entry.length); break;
      case kTypeBoardState:
        if (entry.length > 0) m_byBoardState = static_cast<BYTE>(entry.data[0]);
        break;
      case kTypeLevel: ReplaceLevels(entry.data, entry.length); break;
      default: break;
    }
  }
}

// Level records: a 32-bit number and a zero-terminated description, to the end of the data; a
// description without its zero runs to the end of the data.
void CPkBoardMgr::ReplaceLevels(const char* data, std::size_t length) {
  m_levels.clear();
  // The collective entry comes first and so becomes the first tab. The new levels start with empty
  // group lists until announcements fill them.
  m_levels.push_back({kAllLevels, kAllLevelsText, {}});
  std::size_t offset = 0;
  while (length - offset >= 4) {
    CMatchLevel level;
    level.number = LittleEndian(data + offset, 4, 4);
    offset += 4;
    level.description = BoardText(data + offset, length - offset);
    // The limit keeps the unsigned length - offset from wrapping when the last description has no
    // zero. For a number followed by "A" and its zero the offset goes 0, 4, 6.
    offset = std::min(length, offset + level.description.size() + 1);
    m_levels.push_back(std::move(level));
  }
}

CPkBoardMgr::CPkPlayerGroup* CPkBoardMgr::FindCurWatchingGroup(int side) {
  return FindGroup(m_match.sides[side & 1]);
}

void CPkBoardMgr::UpdateCurWatching(const std::string& name) {
  TRACE_SCOPE("CPkBoardMgr::UpdateCurWatching");
  const CPkPlayerGroup* group = FindGroupByName(name);
  if (group == nullptr) return;
  m_match.sides[0] = group->m_dwNumber;
  const CPkPlayerGroup* opponent = FindGroupByName(group->m_strOpponent);
  // Side 1 and the both-known bit then keep their values; for a watch message ParseData has
  // cleared them beforehand.
  if (opponent == nullptr) return;
  m_match.sides[1] = opponent->m_dwNumber;
  m_match.state |= 1;
}

CPkBoardMgr::CPkPlayerGroup* CPkBoardMgr::FindGroup(DWORD number) {
  // 0 marks an unset side and also a group whose number has not arrived, so it must not match.
  if (number == 0) return nullptr;
  for (const auto& group : m_groups)
    if (group->m_dwNumber == number) return group.get();
  return nullptr;
}

CPkBoardMgr::CPkPlayerGroup* CPkBoardMgr::FindGroupByName(const std::string& name) {
  for (const auto& group : m_groups)
    if (group->m_strName == name) return group.get();
  return nullptr;
}

const CPkBoardMgr::CMatchLevel* CPkBoardMgr::FindLevel(DWORD number) const {
  for (const CMatchLevel& level : m_levels)
    if (level.number == number) return &level;
  return nullptr;
}

const CPkBoardMgr::CMatchLevel* CPkBoardMgr::GetLevel(int index) const {
  return index >= 0 && index < GetLevelCount() ? &m_levels[static_cast<std::size_t>(index)] : nullptr;
}

DWORD CPkBoardMgr::GetLevelGroup(int level, int index) const {
  const CMatchLevel* entry = GetLevel(level);
  if (entry == nullptr || index < 0 || index >= static_cast<int>(entry->groups.size())) return 0;
  return entry->groups[static_cast<std::size_t>(index)];
}

int CPkBoardMgr::GetLevelGroupCount(int level) const {
  const CMatchLevel* entry = GetLevel(level);
  return entry != nullptr ? static_cast<int>(entry->groups.size()) : 0;
}
