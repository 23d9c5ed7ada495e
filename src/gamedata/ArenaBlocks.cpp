/*
 * Turns a byte stream of tagged fields into lists of typed records and sorts those lists. ReadData
 * cuts the stream into fields and hands each to the virtual ParseData; the list blocks append a
 * record on the opening tag and let the last record take the field through AssignData. Blocks with
 * several lists choose one by m_nSection, and CPkScore also by m_nSide, so these must be set
 * before ReadData runs. Parsing does not empty a list first: a second ReadData appends to what the
 * first one left, unless the block is cleared in between.
 */
#include "gamedata/ArenaBlocks.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <utility>

#include "core/Trace.h"

IMPLEMENT_TAGCLASS(CStreamBlockBase, CCtrlBaseTag)
IMPLEMENT_TAGCLASS(CArenaBlock, CStreamBlockBase)
IMPLEMENT_TAGCLASS(CGroupArena, CArenaBlock)
IMPLEMENT_TAGCLASS(CMatchArena, CGroupArena)
IMPLEMENT_TAGCLASS(CPromptMsg, CArenaBlock)
IMPLEMENT_TAGCLASS(CPkScore, CArenaBlock)
IMPLEMENT_TAGCLASS(CScoreRank, CArenaBlock)
IMPLEMENT_TAGCLASS(CMapBlock, CStreamBlockBase)
IMPLEMENT_TAGCLASS(CPKQuickWords, CStreamBlockBase)

namespace {

constexpr int kFieldHead = 3;
// Each limit leaves room for the terminating zero: 16 for m_szName[17], 14 for m_szSecondLine[15],
// and 15 for the two char[16] texts of a room.
constexpr int kNameLimit = 16;
constexpr int kSecondLineLimit = 14;
constexpr int kRoomTextLimit = 15;

// Sorts a list by a column, ascending unless its first record's value is below its last one's,
// so that repeated sorts on one column toggle. Keys outside `keys` leave the list as it is.
template <typename Record>
void SortByColumn(std::vector<Record>& list, int key, std::initializer_list<int> keys) {
  if (std::find(keys.begin(), keys.end(), key) == keys.end()) return;
  // Levels 10, 30, 20 start below their last value, so they sort descending to 30, 20, 10; the
  // next call finds 30 above 10 and sorts ascending.
  const bool descending = list.size() >= 2 && list.front().GetByteVal(key) < list.back().GetByteVal(key);
  const auto value = [key](const Record& record) -> unsigned {
    // Records with a SortValue sort by it, which gives the stake column its full 32 bits; CMapData
    // has none and uses GetByteVal.
    if constexpr (requires { record.SortValue(key); }) return record.SortValue(key);
    else return record.GetByteVal(key);
  };
  // The keys are taken once and sorted with their places; the records then move once.
  std::vector<std::pair<unsigned, std::size_t>> order;
  order.reserve(list.size());
  for (std::size_t i = 0; i < list.size(); ++i) order.emplace_back(value(list[i]), i);
  // Descending order swaps the operands instead of negating the comparison, because std::sort
  // needs equal keys to compare false both ways. The sort is not stable, so records with equal
  // keys may change places.
  std::sort(order.begin(), order.end(), [descending](const auto& a, const auto& b) {
    return descending ? b.first < a.first : a.first < b.first;
  });
  std::vector<Record> sorted;
  sorted.reserve(list.size());
  for (const auto& entry : order) sorted.push_back(std::move(list[entry.second]));
  list.swap(sorted);
}

// The last record of a list takes the field (false for an empty list).
template <typename Record>
bool LastTakes(std::vector<Record>& list, const ArenaField& field) {
  return !list.empty() && list.back().AssignData(field);
}

// A record-opening field appends a new record before the last one takes it.
template <typename Record>
bool OpenAndTake(std::vector<Record>& list, const ArenaField& field, int openingTag) {
  if (field.tag == openingTag) list.emplace_back();
  return LastTakes(list, field);
}

}  // namespace

DWORD ArenaField::Number(int width) const {
  DWORD value = 0;
  const int bytes = std::min(width, length);
  // Running from the highest byte down makes the first payload byte the lowest: bytes 34 12 (hex)
  // give 0x1234 for width 2, and also for width 4, as only two bytes exist. An empty payload gives
  // 0.
  for (int i = bytes - 1; i >= 0; --i) value = (value << 8) | payload[i];
  return value;
}

void ArenaField::Text(char* out, int limit) const {
  const int bytes = std::min(limit, length);
  if (bytes > 0) std::memcpy(out, payload, static_cast<std::size_t>(bytes));
  // An empty payload still writes the zero, so the field sets an empty text. Bytes behind the zero
  // keep their earlier contents.
  out[std::max(bytes, 0)] = '\0';
}

// ---- CStreamBlockBase ----

const BYTE* CStreamBlockBase::ReadData(const BYTE* data, int remaining) {
  TRACE_SCOPE("CStreamBlockBase::ReadData");
  while (data != nullptr && remaining >= kFieldHead) {
    ArenaField field;
    field.length = data[0];
    field.tag = data[1];
    field.extra = data[2];
    // The whole field must fit: with 5 bytes left and a payload length of 3, 3 + 3 exceeds 5 and
    // the walk stops at this field's head.
    if (kFieldHead + field.length > remaining) break;
    field.payload = data + kFieldHead;
    // The hook runs before parsing, so it also sees the tag of a field that ParseData then
    // refuses.
    OnFieldTag(field.tag);
    const bool taken = ParseData(field);
    // Moving on before the result is tested lets the caller resume behind a refused field, such as
    // one with tag 0, and not at it.
    data += kFieldHead + field.length;
    remaining -= kFieldHead + field.length;
    if (!taken) break;
  }
  return data;
}

// Tag 0 ends the walk in ReadData; a field with another tag is skipped without effect.
bool CStreamBlockBase::ParseData(const ArenaField& field) { return field.tag != 0; }

void CStreamBlockBase::Clear() {
  TRACE_SCOPE("CStreamBlockBase::Clear");
  m_wNpcNumber = 0;
  m_byOptionFlags = 0;
  m_bySubKind = 0;
}

// ---- CArenaBlock and its records ----

bool CArenaBlock::CSingleData::AssignData(const ArenaField& field) {
  using namespace arena_tag;
  switch (field.tag) {
    case kLevel: m_byLevel = static_cast<BYTE>(field.Number(1)); return true;
    case kName: field.Text(m_szName, kNameLimit); return true;
    case kSecondLine: field.Text(m_szSecondLine, kSecondLineLimit); return true;
    case kLook1: m_wLook1 = static_cast<WORD>(field.Number(2)); return true;
    case kLook2: m_wLook2 = static_cast<WORD>(field.Number(2)); return true;
    case kLook3: m_byLook3 = static_cast<BYTE>(field.Number(1)); return true;
    case kJob: m_byJob = static_cast<BYTE>(field.Number(1)); return true;
    case kDifficulty: m_byDifficulty = static_cast<BYTE>(field.Number(1)); return true;
    case kKnockDowns: m_dwKnockDowns = field.Number(4); return true;
    case kMarks: m_dwMarks = field.Number(4); return true;
    case kStake: m_dwStake = field.Number(4); return true;
    // An unknown tag is only reported, so that the block's ParseData can decide between skipping
    // the field and ending the walk.
    default: return false;
  }
}

unsigned CArenaBlock::CSingleData::GetByteVal(int key) const {
  switch (key) {
    case arena_tag::kLevel: return m_byLevel;
    case arena_tag::kJob: return m_byJob;
    case arena_tag::kDifficulty: return m_byDifficulty;
    // Other keys, the stake among them, read as 0, so SortByColumn sees equal ends and sorts
    // ascending.
    default: return 0;
  }
}

void CArenaBlock::CSingleData::Reset() {
  const DWORD knockDowns = m_dwKnockDowns;
  const DWORD stake = m_dwStake;
  m_byLevel = m_byLook3 = m_byJob = m_byDifficulty = 0;
  std::memset(m_szName, 0, sizeof m_szName);
  std::memset(m_szSecondLine, 0, sizeof m_szSecondLine);
  m_wLook1 = m_wLook2 = 0;
  m_dwMarks = 0;
  m_dwKnockDowns = knockDowns;
  m_dwStake = stake;
}

bool CArenaBlock::ParseSingle(const ArenaField& field) {
  // Fields that arrive before the first name find an empty list and fall through to the base rule,
  // which skips them.
  if (OpenAndTake(m_list, field, arena_tag::kName)) return true;
  return CStreamBlockBase::ParseData(field);
}

bool CArenaBlock::ParseData(const ArenaField& field) { return ParseSingle(field); }

void CArenaBlock::SortByElem(int key) {
  TRACE_SCOPE("CArenaBlock::SortByElem");
  SortByColumn(m_list, key, {arena_tag::kLevel, arena_tag::kJob, arena_tag::kDifficulty, arena_tag::kStake});
}

void CArenaBlock::SortData() {
  TRACE_SCOPE("CArenaBlock::SortData");
  // DifficultyRank mirrors 0 to 2 and keeps higher values, so difficulties come out in the order
  // 2, 1, 0, 3, 4.
  std::sort(m_list.begin(), m_list.end());
}

// m_nSection is kept, so the next ReadData fills the same section unless the caller changes it.
void CArenaBlock::Clear() {
  TRACE_SCOPE("CArenaBlock::Clear");
  CStreamBlockBase::Clear();
  m_list.clear();
}

WORD CArenaBlock::GetAverageLevel() const {
  if (m_list.empty()) return 0;
  unsigned sum = 0;
  for (const CSingleData& record : m_list) sum += record.m_byLevel;
  // The division drops the fraction: levels 10 and 15 give 25 / 2 = 12.
  return static_cast<WORD>(sum / m_list.size());
}

// ---- CGroupArena ----

bool CGroupArena::CGroupData::AssignData(const ArenaField& field) {
  switch (field.tag) {
    case arena_tag::kMemberCount: m_byMemberCount = static_cast<BYTE>(field.Number(1)); return true;
    case arena_tag::kAverageLevel: m_byAverageLevel = static_cast<BYTE>(field.Number(1)); return true;
    case arena_tag::kSquadResult: m_byResult = static_cast<BYTE>(field.Number(1)); return true;
    // Tags that are not specific to a squad go to the base record, so a squad also has a name,
    // level and looks.
    default: return CSingleData::AssignData(field);
  }
}

unsigned CGroupArena::CGroupData::GetByteVal(int key) const {
  if (key == arena_tag::kMemberCount) return m_byMemberCount;
  if (key == arena_tag::kAverageLevel) return m_byAverageLevel;
  return CSingleData::GetByteVal(key);
}

void CGroupArena::CGroupData::Reset() {
  CSingleData::Reset();
  m_byMemberCount = m_byAverageLevel = m_byResult = 0;
}

bool CGroupArena::ParseData(const ArenaField& field) {
  // Unlike ParseSingle, this does not fall back on the base rule: a field the last squad refuses,
  // or one ahead of the first name, ends the walk.
  if (m_nSection == 0) return OpenAndTake(m_groups, field, arena_tag::kName);
  if (m_nSection == 1) return ParseSingle(field);
  return false;
}

void CGroupArena::SortByElem(int key) {
  TRACE_SCOPE("CGroupArena::SortByElem");
  // Only the squads are sorted; m_list keeps its order. Member count and average level are not
  // accepted as keys here, though GetByteVal knows them.
  SortByColumn(m_groups, key, {arena_tag::kLevel, arena_tag::kJob, arena_tag::kDifficulty});
}

void CGroupArena::SortData() {
  TRACE_SCOPE("CGroupArena::SortData");
  std::sort(m_groups.begin(), m_groups.end());
}

void CGroupArena::Clear() {
  TRACE_SCOPE("CGroupArena::Clear");
  CArenaBlock::Clear();
  m_groups.clear();
}

// Empties one section's list, numbered as in ParseData, so that it can be filled again without
// losing the other. Other numbers do nothing.
void CGroupArena::ClearSpecData(int section) {
  TRACE_SCOPE("CGroupArena::ClearSpecData");
  if (section == 0) m_groups.clear();
  if (section == 1) m_list.clear();
}

// ---- CMatchArena ----

bool CMatchArena::ParseData(const ArenaField& field) {
  // The third list holds squads too and follows the same strict rule; the other sections are left
  // to CGroupArena.
  if (m_nSection == 2) return OpenAndTake(m_third, field, arena_tag::kName);
  return CGroupArena::ParseData(field);
}

void CMatchArena::Clear() {
  TRACE_SCOPE("CMatchArena::Clear");
  CGroupArena::Clear();
  m_third.clear();
}

void CMatchArena::ClearSpecData(int section) {
  TRACE_SCOPE("CMatchArena::ClearSpecData");
  if (section == 2) {
    m_third.clear();
    return;
  }
  CGroupArena::ClearSpecData(section);
}

// ---- CPromptMsg ----

void CPromptMsg::Clear() {
  TRACE_SCOPE("CPromptMsg::Clear");
  m_strComment.clear();
  // The empty state is marked by this kind, not by the 0 that the base Clear writes. The base
  // versions are not called, so m_list and the other header values stay.
  m_byOptionFlags = kEmptyKind;
}

void CPromptMsg::SetCommString(const char* text, std::size_t length) {
  TRACE_SCOPE("CPromptMsg::SetCommString");
  if (text == nullptr) {
    m_strComment.clear();
    return;
  }
  // With a length given, the text needs no terminating zero; with 0 it must have one, because
  // strlen looks for it.
  m_strComment.assign(text, length != 0 ? length : std::strlen(text));
}

// ---- CPkScore ----

bool CPkScore::CMemberScore::AssignData(const ArenaField& field) {
  if (field.tag == arena_tag::kScoreLevel) {
    m_byScoreLevel = static_cast<BYTE>(field.Number(1));
    return true;
  }
  // Five consecutive tags index the array: tag 19 fills m_dwScores[2]. Tag 22 is just past the
  // range and reaches the base record as the knock-downs.
  if (field.tag >= arena_tag::kFirstScore && field.tag < arena_tag::kFirstScore + 5) {
    m_dwScores[field.tag - arena_tag::kFirstScore] = field.Number(4);
    return true;
  }
  return CSingleData::AssignData(field);
}

void CPkScore::CMemberScore::Reset() {
  CSingleData::Reset();
  m_byScoreLevel = 0;
  std::fill(std::begin(m_dwScores), std::end(m_dwScores), 0);
}

bool CPkScore::ParseData(const ArenaField& field) {
  // Set before the field is tried, so HasData tells that some field has arrived since the last
  // Clear, even if no record took it.
  m_bHasData = true;
  // Each side has one fixed squad, so no tag opens a record and a repeated field overwrites the
  // earlier value.
  if (m_nSection == 0) return m_squads[m_nSide].AssignData(field);
  if (m_nSection == 1) return OpenAndTake(m_members[m_nSide], field, arena_tag::kName);
  return ParseSingle(field);
}

void CPkScore::Clear() {
  TRACE_SCOPE("CPkScore::Clear");
  m_list.clear();
  for (int side = 0; side < 2; ++side) {
    m_squads[side].Reset();
    m_members[side].clear();
  }
  m_nSide = 0;
  m_bHasData = false;
  m_bNoScoreNotice = false;
}

const CPkScore::CMemberScore* CPkScore::GetMember(int side, int index) const {
  // The mask keeps the index at 0 or 1, so side 2 reads side 0. The returned pointer points into
  // the vector and can dangle once more members are parsed or the block is cleared.
  const std::vector<CMemberScore>& members = m_members[side & 1];
  return index >= 0 && index < static_cast<int>(members.size()) ? &members[static_cast<std::size_t>(index)] : nullptr;
}

// ---- CScoreRank ----

bool CScoreRank::ParseData(const ArenaField& field) {
  // In section 1 a field that no score takes ends the walk; in the other sections the single-list
  // rule skips it unless its tag is 0.
  if (m_nSection == 1) return OpenAndTake(m_scores, field, arena_tag::kName);
  return ParseSingle(field);
}

void CScoreRank::Clear() {
  TRACE_SCOPE("CScoreRank::Clear");
  CArenaBlock::Clear();
  m_scores.clear();
}

// ---- CMapBlock ----

bool CMapBlock::CMapData::AssignData(const ArenaField& field) {
  switch (field.tag) {
    case arena_tag::kRoomKey: field.Text(m_szKey, kRoomTextLimit); return true;
    case arena_tag::kRoomName: field.Text(m_szName, kRoomTextLimit); return true;
    case arena_tag::kPlayerCount: m_wPlayerCount = static_cast<WORD>(field.Number(2)); return true;
    case arena_tag::kRoomState: m_byState = static_cast<BYTE>(field.Number(1)); return true;
    default: return false;
  }
}

unsigned CMapBlock::CMapData::GetByteVal(int key) const {
  // The full 16-bit count is returned, so rooms with more than 255 players still sort correctly.
  if (key == arena_tag::kPlayerCount) return m_wPlayerCount;
  if (key == arena_tag::kRoomState) return m_byState;
  return 0;
}

bool CMapBlock::ParseData(const ArenaField& field) {
  // The room's name opens the record, not its key, so a key must come after its own name; sent
  // earlier, it would go to the previous room.
  if (OpenAndTake(m_rooms, field, arena_tag::kRoomName)) return true;
  return CStreamBlockBase::ParseData(field);
}

void CMapBlock::SortByElem(int key) {
  TRACE_SCOPE("CMapBlock::SortByElem");
  SortByColumn(m_rooms, key, {arena_tag::kPlayerCount, arena_tag::kRoomState});
}

void CMapBlock::Clear() {
  TRACE_SCOPE("CMapBlock::Clear");
  CStreamBlockBase::Clear();
  m_rooms.clear();
}

// ---- CPKQuickWords ----

void CPKQuickWords::Clear() {
  // Zeroes this block's own two values only; those set through SetHeader stay.
  TRACE_SCOPE("CPKQuickWords::Clear");
  m_dwValue = 0;
  m_byValue = 0;
}
