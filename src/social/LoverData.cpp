/*
 * Keeps the records of the player and the partners, their trees and the search results, and builds
 * the requests that go with them. An incoming body is a chain of fields with 4-byte headers; index
 * 0, a name or tree id, opens an entry, and the manager hands the cursor to that entry, which
 * reads up to the next one. Records are keyed by name and trees by id, while m_names holds the own
 * name in slot 0 and the partners after it. m_bReceived separates the first load from later
 * changes.
 */
#include "social/LoverData.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/TextHelpers.h"
#include "core/Trace.h"
#include "gamedata/DataBlocks.h"
#include "gamedata/GameData.h"
#include "net/GameControl.h"
#include "protocol/ChatLines.h"
#include "protocol/ProtocolHelpers.h"
#include "social/IndexedFields.h"
#include "social/KeboVorel.h"
#include "social/SocialWndHelpers.h"
#include "ui/MainWin.h"
#include "world/Character.h"

CLoverDataMgr g_LoverDataMgr;

namespace {

#define LOVER_FIELD(index, member, width) \
  FieldSlot { index, offsetof(LoverFields, member), width, sizeof(LoverFields::member) }
#define LOVER_TEXT(index, member) LOVER_FIELD(index, member, sizeof(LoverFields::member) - 1)
#define LOVER_VALUE(index, member) LOVER_FIELD(index, member, sizeof(LoverFields::member))
// Seven texts of 50 bytes each lie back to back from info204, with 49 usable. Index 207 is row 3,
// at 150 bytes from the start.
#define LOVER_INFO(index, row) \
  FieldSlot { index, offsetof(LoverFields, info204) + (row) * 50, 49, 50 }

const FieldSlot kLoverTable[] = {
    LOVER_TEXT(0, name),           LOVER_TEXT(2, text2),           LOVER_TEXT(3, text3),
    LOVER_TEXT(4, text4),          LOVER_VALUE(6, value6),         LOVER_VALUE(8, sex),
    LOVER_VALUE(9, job),           LOVER_VALUE(10, flag10),        LOVER_VALUE(1, level),
    LOVER_TEXT(100, info100),      LOVER_TEXT(101, info101),       LOVER_TEXT(102, info102),
    LOVER_TEXT(103, introduction), LOVER_TEXT(104, idealPartner),  LOVER_TEXT(105, info105),
    LOVER_TEXT(106, info106),      LOVER_TEXT(200, info200),       LOVER_TEXT(201, info201),
    LOVER_TEXT(202, info202),      LOVER_TEXT(203, birthday),      LOVER_INFO(204, 0),
    LOVER_INFO(205, 1),            LOVER_INFO(206, 2),             LOVER_INFO(207, 3),
    LOVER_INFO(208, 4),            LOVER_INFO(209, 5),             LOVER_INFO(210, 6),
    LOVER_VALUE(11, value11),      LOVER_VALUE(12, value12),       LOVER_TEXT(300, text300),
    LOVER_VALUE(301, value301),    LOVER_VALUE(302, value302),     LOVER_VALUE(303, value303),
    LOVER_VALUE(304, value304),    LOVER_VALUE(305, relation),     LOVER_VALUE(306, treeId),
    LOVER_VALUE(60, forestry),     LOVER_VALUE(61, weather),       LOVER_VALUE(62, water),
    LOVER_VALUE(63, fertiliser),   LOVER_VALUE(64, insecticide),   LOVER_VALUE(7, value7),
};

#undef LOVER_INFO
#undef LOVER_VALUE
#undef LOVER_TEXT
#undef LOVER_FIELD

constexpr int kNameType = 0;
constexpr int kRelationIndex = 305;
constexpr int kTreeIdIndex = 306;
constexpr int kBirthdayIndex = 203;
constexpr int kFirstInfo = 100;
constexpr int kLastInfoScan = 299;
constexpr int kLastUpload = 210;
constexpr int kUploadFunction = 0;
constexpr int kPartnerRequestFunction = 2;
constexpr int kReminderLevel = 9;
constexpr DWORD kNoReminderStatus = 0x2000;
constexpr int kFeedKind = 1;
constexpr int kFeedLoverSubKind = 12;
constexpr std::size_t kResultsPerPass = 6;
// The request area holds the 12-byte header and the body.
constexpr std::size_t kRequestArea = 1024;
// Thirteen 4-byte record headers (52) and 19 bytes of fixed values. A new record in BuildBody must
// be added here by its size plus 4, or the two texts may outgrow the request area; now they share
// 1024 - 12 - 71 = 941 bytes.
constexpr std::size_t kSearchFixedBytes = 71;
constexpr std::size_t kSearchTextRoom = kRequestArea - 12 - kSearchFixedBytes;

const FieldSlot* LoverSlot(int index) { return index >= 0 && index < CLoverData::kFieldLimit ? FindFieldSlot(kLoverTable, index) : nullptr; }

std::string FieldText(const LoverFields& fields, const FieldSlot& slot) {
  const char* text = reinterpret_cast<const char*>(&fields) + slot.offset;
  // Bounded by the field's size, so a text that fills it without a NUL does not run on.
  return std::string(text, strnlen(text, slot.size));
}

std::uint32_t ValueOf(const BYTE* value, int length) {
  std::uint32_t result = 0;
  // Short values are widened with zeros and longer ones cut to 4 bytes, which lets the callers
  // compare ids and flags of any width.
  std::memcpy(&result, value, std::min<std::size_t>(static_cast<std::size_t>(length), sizeof result));
  return result;
}

void AppendRecord(std::string& body, int type, const void* value, std::size_t length) {
  const WORD header[2] = {static_cast<WORD>(type), static_cast<WORD>(length)};
  body.append(reinterpret_cast<const char*>(header), sizeof header);
  body.append(static_cast<const char*>(value), length);
}

template <typename T>
void AppendValue(std::string& body, int type, T value) {
  AppendRecord(body, type, &value, sizeof value);
}

int DecimalOf(const char* text, std::size_t from, std::size_t count) {
  return std::atoi(std::string(text + from, count).c_str());
}

}  // namespace

// ---- CLoverData ----

std::string CLoverData::GetName() const { return std::string(m_fields.name, strnlen(m_fields.name, sizeof m_fields.name)); }

// Returns false also when it stops at a partner list, which it leaves unread for the manager; the
// next name header ends the run with true.
bool CLoverData::InitialData(const BYTE*& cursor, std::size_t& remaining, CLoverDataMgr* owner) {
  TRACE_SCOPE("CLoverData::InitialData");
  if (cursor == nullptr || remaining == 0) return false;
  auto* record = reinterpret_cast<BYTE*>(&m_fields);
  bool relationChanged = false;
  bool first = true;
  bool complete = true;
  int index = 0;
  int length = 0;
  while (PeekFieldHeader(cursor, remaining, index, length) && (first || index != kNameType)) {
    if (index == kListType) {
      complete = false;
      break;
    }
    first = false;
    ReadFieldHeader(cursor, remaining, index, length);
    if (const FieldSlot* slot = LoverSlot(index)) {
      const std::uint32_t value = ValueOf(cursor, length);
      // Both tests need the old value, so they come before the store: RemoveTree gets the id that
      // is about to be replaced.
      if (index == kTreeIdIndex && value != m_fields.treeId && owner != nullptr) owner->RemoveTree(m_fields.treeId);
      if (index == kRelationIndex && value != m_fields.relation) relationChanged = true;
      StoreFieldValue(record, *slot, cursor, static_cast<std::size_t>(length));
    }
    cursor += length;
    remaining -= static_cast<std::size_t>(length);
  }
  // Waits for the end of the run, since OnAddLover finds the record by name and reads the new
  // relation from it.
  if (relationChanged && owner != nullptr) owner->OnAddLover(GetName().c_str());
  return complete;
}

bool CLoverData::ReadField(const BYTE*& cursor, std::size_t& remaining, int index, int length) {
  TRACE_SCOPE("CLoverData::ReadField");
  // The caller has already read the header. On failure the cursor stays put; an index without a
  // slot is stepped over and still counts as success.
  if (cursor == nullptr || length < 0 || static_cast<std::size_t>(length) > remaining) return false;
  if (const FieldSlot* slot = LoverSlot(index))
    StoreFieldValue(reinterpret_cast<BYTE*>(&m_fields), *slot, cursor, static_cast<std::size_t>(length));
  cursor += length;
  remaining -= static_cast<std::size_t>(length);
  return true;
}

int CLoverData::SetField(int index, const char* text, int length) {
  TRACE_SCOPE("CLoverData::SetField");
  if (index < 0 || index == kListType || index >= kFieldLimit) return -1;
  if (length < 0) length = text != nullptr ? static_cast<int>(std::strlen(text)) : 0;
  const FieldSlot* slot = LoverSlot(index);
  // An index without a slot gives 0 and leaves on the next line, so slot is not null at the store.
  // Index 204 holds 49 bytes: a text of 60 is cut to 49 and 49 is returned.
  length = std::min(length, slot != nullptr ? static_cast<int>(slot->width) : 0);
  if (length <= 0 || text == nullptr) return length;
  StoreFieldValue(reinterpret_cast<BYTE*>(&m_fields), *slot, reinterpret_cast<const BYTE*>(text),
                  static_cast<std::size_t>(length));
  return length;
}

void CLoverData::ClearField(int index) {
  if (const FieldSlot* slot = LoverSlot(index)) std::memset(reinterpret_cast<BYTE*>(&m_fields) + slot->offset, 0, slot->size);
}

int CLoverData::FieldWidth(int index) {
  const FieldSlot* slot = LoverSlot(index);
  return slot != nullptr ? static_cast<int>(slot->width) : 0;
}

std::string CLoverData::GetFieldText(int index) const {
  const FieldSlot* slot = LoverSlot(index);
  return slot != nullptr ? FieldText(m_fields, *slot) : std::string();
}

bool CLoverData::IsInfoEmpty() const {
  for (const FieldSlot& slot : kLoverTable) {
    // Scans 100 to 299 but passes over the birthday, so a record with just a birthday counts as
    // empty. The first byte of a field decides.
    if (slot.index < kFirstInfo || slot.index > kLastInfoScan || slot.index == kBirthdayIndex) continue;
    if (reinterpret_cast<const char*>(&m_fields)[slot.offset] != '\0') return false;
  }
  return true;
}

void CLoverData::PacketAndSendData() const {
  TRACE_SCOPE("CLoverData::PacketAndSendData");
  std::string body;
  for (int index = kFirstInfo; index <= kLastUpload; ++index) {
    const FieldSlot* slot = LoverSlot(index);
    // Indexes 107 to 199 have no row. A known but empty text is sent as a record of length 0.
    if (slot == nullptr) continue;
    const std::string text = FieldText(m_fields, *slot);
    AppendRecord(body, index, text.data(), text.size());
  }
  if (g_pGameControl != nullptr) g_pGameControl->SEND_Lover_Function(kUploadFunction, nullptr, body.data(), body.size());
}

void CLoverData::SendBeYourLover() const {
  TRACE_SCOPE("CLoverData::SendBeYourLover");
  const std::string name = GetName();
  if (g_pGameControl != nullptr) g_pGameControl->SEND_Lover_Function(kPartnerRequestFunction, nullptr, name.data(), name.size());
}

const char* CLoverData::GetConstellation(const char* birthday) {
  if (birthday == nullptr || std::strlen(birthday) != 8) return "";
  // Month and day form one number: 19900120 gives 100 × 1 + 20 = 120, the first day of the first
  // sign in the table.
  const int v = 100 * DecimalOf(birthday, 4, 2) + DecimalOf(birthday, 6, 2);
  struct Sign {
    int from;
    int to;
    const char* text;
  };
  static constexpr Sign kSigns[] = {
      {120, 218, "水瓶座 01.20-02.18"},   {219, 320, "双鱼座 02.19-03.20"},   {321, 420, "白羊座 03.21-04.20"},
      {421, 520, "金牛座 04.21-05.20"},   {521, 621, "双子座 05.21-06.21"},   {622, 722, "巨蟹座 06.22-07.22"},
      {723, 822, "狮子座 07.23-08.22"},   {823, 922, "处女座 08.23-09.22"},   {923, 1022, "天秤座 09.23-10.22"},
      {1023, 1121, "天蝎座 10.23-11.21"}, {1122, 1221, "射手座 11.22-12.21"},
  };
  for (const Sign& sign : kSigns) {
    if (v >= sign.from && v <= sign.to) return sign.text;
  }
  // The sign that spans the new year, 1222 to 1231 and 101 to 119, fits no single range and is
  // what remains. A number that is no date ends here too.
  return "魔羯座 12.22-01.19";
}

const char* CLoverData::GetYearProp(const char* birthday) {
  static constexpr const char* kAnimals[] = {"鼠", "牛", "虎", "兔", "龙", "蛇", "马", "羊", "猴", "鸡", "狗", "猪"};
  if (birthday == nullptr || std::strlen(birthday) < 4) return "";
  // 1900 begins the cycle: 1990 gives 90 % 12 = 6, the horse. The remainder keeps the sign of the
  // dividend, so 1899 gives -1 and an empty text.
  const int remainder = (DecimalOf(birthday, 0, 4) - 1900) % 12;
  return remainder < 0 ? "" : kAnimals[remainder];
}

// Records count from 0 here; SearchCondition::SexOf codes the same words as 1 and 2.
const char* CLoverData::SexText(int sex) {
  if (sex == 0) return "男";
  return sex == 1 ? "女" : "未知";
}

const char* CLoverData::JobText(int job) {
  switch (job) {
    case 0: return "猎奇士";
    case 1: return "幻灵师";
    case 9: return "初心者";
    default: return "未知";
  }
}

// ---- CLoverDataMgr ----

bool CLoverDataMgr::InitialData(const BYTE* body, std::size_t length) {
  TRACE_SCOPE("CLoverDataMgr::InitialData");
  const BYTE* cursor = body;
  std::size_t remaining = body != nullptr ? length : 0;
  // The partner lists apply once the whole body has been read.
  std::vector<std::vector<std::string>> lists;
  const std::string own = LoginCharName();
  while (remaining > 0) {
    int type = 0;
    int size = 0;
    // A header that fits neither type ends the load: records read so far stay, the collected lists
    // are not applied.
    if (!PeekFieldHeader(cursor, remaining, type, size) || (type != kNameType && type != CLoverData::kListType)) {
      m_bReceived = true;
      return false;
    }
    if (type == kNameType) {
      const std::string name(reinterpret_cast<const char*>(cursor) + 4,
                             strnlen(reinterpret_cast<const char*>(cursor) + 4, std::min<std::size_t>(size, 15)));
      // Slot 0 is the own name. It is set once and kept until Clear; without a login name the
      // first record supplies it.
      if (m_names[0].empty() && (own.empty() || name == own)) m_names[0] = name;
      // Creates the record or updates it in place. The cursor still stands on the name header, so
      // the record stores its name itself.
      m_records[name].InitialData(cursor, remaining, this);
    } else {
      lists.push_back(ReadPartnerList(cursor + 4, static_cast<std::size_t>(size)));
      cursor += 4 + size;
      remaining -= 4 + static_cast<std::size_t>(size);
    }
  }
  std::vector<PartnerEvent> events;
  for (const std::vector<std::string>& listed : lists) ApplyPartnerList(listed, events);
  // Has to run after the lists, which fill the partner slots, and before m_bReceived is set, which
  // silences it.
  if (WantsReminder()) {
    protocol::PushChatLine(protocol::ChatLine{kSocialNoticeLineType, "您还没有结交晴岚宝贝！", kSocialNoticeColour});
    RootWndMsg(kReminderCommand, kReminderPage);
  }
  for (const PartnerEvent& event : events) {
    if (event.kind == Event::kAdded) OnAddLover(event.name.c_str());
    if (event.kind == Event::kRemoved) OnDeleteLover(event.name.c_str());
  }
  // Set last: on the first load OnAddLover still finds it false and fills the name history without
  // sharing the news.
  m_bReceived = true;
  return true;
}

// The partner list: NUL-ended names one after another. The model holds three partners; any
// further name is dropped.
std::vector<std::string> CLoverDataMgr::ReadPartnerList(const BYTE* value, std::size_t length) {
  std::vector<std::string> listed;
  const std::string_view text(reinterpret_cast<const char*>(value), length);
  for (std::size_t at = 0; at < text.size() && listed.size() < kPartnerSlots;) {
    // A last name without a NUL runs to the end. Empty names take no slot, and at most 15 bytes of
    // a name are kept.
    const std::size_t end = std::min(text.find('\0', at), text.size());
    if (end > at) listed.emplace_back(text.substr(at, std::min<std::size_t>(end - at, 15)));
    at = end + 1;
  }
  return listed;
}

// Compares the new list with the old slots and rebuilds them. Slots A, B, C and a list of C, D
// give C unchanged, D added, A and B removed, and then the slots C, D and an empty one.
void CLoverDataMgr::ApplyPartnerList(const std::vector<std::string>& listed, std::vector<PartnerEvent>& events) {
  std::array<bool, kPartnerSlots + 1> kept{};
  for (const std::string& name : listed) {
    const auto slot = std::find(m_names.begin() + 1, m_names.end(), name);
    if (slot != m_names.end()) kept[static_cast<std::size_t>(slot - m_names.begin())] = true;
    events.push_back({name, slot != m_names.end() ? Event::kUnchanged : Event::kAdded});
  }
  for (std::size_t slot = 1; slot <= kPartnerSlots; ++slot) {
    // Reads the old names, so it must come before the slots are rewritten. The erase runs last in
    // the test: a partner whose record was not there raises no event.
    if (kept[slot] || m_names[slot].empty() || m_records.erase(m_names[slot]) == 0) continue;
    events.push_back({m_names[slot], Event::kRemoved});
  }
  for (std::size_t slot = 1; slot <= kPartnerSlots; ++slot) m_names[slot] = slot <= listed.size() ? listed[slot - 1] : "";
}

bool CLoverDataMgr::WantsReminder() const {
  if (m_bReceived || g_pSelfData == nullptr) return false;
  const auto& record = g_pSelfData->m_character.m_record;
  // Levels up to 9 get no reminder. Below, the own info must have been filled in and all partner
  // slots be empty.
  if (record.level <= kReminderLevel || (record.statusMask1 & kNoReminderStatus) != 0) return false;
  const auto own = m_records.find(m_names[0]);
  if (m_names[0].empty() || own == m_records.end() || own->second.IsInfoEmpty()) return false;
  return std::all_of(m_names.begin() + 1, m_names.end(), [](const std::string& name) { return name.empty(); });
}

bool CLoverDataMgr::AddSearchData(int kind, const BYTE* body, std::size_t length) {
  TRACE_SCOPE("CLoverDataMgr::AddSearchData");
  if (kind < 0 || kind >= kSearchKinds) return false;
  std::vector<CLoverData>& list = m_search[static_cast<std::size_t>(kind)];
  const BYTE* cursor = body;
  std::size_t remaining = body != nullptr ? length : 0;
  std::size_t arrived = 0;
  while (remaining > 0) {
    int type = 0;
    int size = 0;
    if (!PeekFieldHeader(cursor, remaining, type, size) || type != kNameType) return false;
    // A result only describes that player: it touches no tree and announces nothing.
    CLoverData result;
    result.InitialData(cursor, remaining);
    list.push_back(result);
    ++arrived;
  }
  // Fewer than six, also none, sends the command with the remainder of the whole list: 2 arriving
  // on top of 6 make 8, and 8 % 6 = 2. A batch of exactly six sends nothing.
  if (arrived < kResultsPerPass) RootWndMsg(kSecondPassCommand, list.size() % kResultsPerPass, 0);
  return true;
}

bool CLoverDataMgr::InitialTreeData(const BYTE* body, std::size_t length) {
  TRACE_SCOPE("CLoverDataMgr::InitialTreeData");
  const BYTE* cursor = body;
  std::size_t remaining = body != nullptr ? length : 0;
  while (remaining > 0) {
    int type = 0;
    int size = 0;
    if (!PeekFieldHeader(cursor, remaining, type, size) || type != kNameType) return false;
    // The id is peeked to pick the map entry, then read again as field 0. A known tree is updated
    // in place and so keeps its notice flag.
    m_trees[ValueOf(cursor + 4, size)].InitialData(cursor, remaining);
  }
  return true;
}

CLoverData* CLoverDataMgr::FindLover(const char* name) {
  if (name == nullptr || name[0] == '\0') return nullptr;
  return FindLoverData(name);
}

CLoverData* CLoverDataMgr::FindLoverData(const std::string& name) {
  if (name.empty()) return nullptr;
  const auto at = m_records.find(name);
  return at == m_records.end() ? nullptr : &at->second;
}

CLoveTreeData* CLoverDataMgr::GetTree(int slot) {
  // Slot 0 is allowed and gives the tree named in the own record.
  if (slot < 0 || slot > kPartnerSlots) return nullptr;
  const CLoverData* record = FindLoverData(m_names[static_cast<std::size_t>(slot)]);
  return record != nullptr ? FindTree(record->Fields().treeId) : nullptr;
}

CLoveTreeData* CLoverDataMgr::FindTree(std::uint32_t id) {
  const auto at = m_trees.find(id);
  return at == m_trees.end() ? nullptr : &at->second;
}

bool CLoverDataMgr::IsPartner(const char* name) const {
  // Free slots hold empty names, so an empty one has to be refused before the search. The own name
  // in slot 0 is left out.
  return name != nullptr && name[0] != '\0' && std::find(m_names.begin() + 1, m_names.end(), name) != m_names.end();
}

void CLoverDataMgr::OnAddLover(const char* name) {
  TRACE_SCOPE("CLoverDataMgr::OnAddLover");
  if (name == nullptr) return;
  if (const CLoverData* record = FindLover(name); m_bReceived && record != nullptr) {
    char text[256];
    std::snprintf(text, sizeof text,
                  record->Fields().relation != 0 ? "%s与%s缔结成为\57晴岚恋人呢\75" : "%s与%s缔结成为晴岚宝贝了哦\65",
                  LoginCharName().c_str(), name);
    g_KeboVorel.KEBO_shareHappiness(kFeedKind, kFeedLoverSubKind, text);
  }
  if (g_pSelfData != nullptr) g_pSelfData->m_nameHistories[0].PushName(name, 0, 0, 0);
}

void CLoverDataMgr::OnDeleteLover(const char* name) {
  TRACE_SCOPE("CLoverDataMgr::OnDeleteLover");
  if (g_pSelfData != nullptr && name != nullptr) g_pSelfData->m_nameHistories[0].RemoveName(name);
}

void CLoverDataMgr::ClearSearchData(int kind) {
  if (kind < 0 || kind >= kSearchKinds) return;
  m_search[static_cast<std::size_t>(kind)].clear();
  m_page[static_cast<std::size_t>(kind)] = 0;
}

void CLoverDataMgr::Clear() {
  TRACE_SCOPE("CLoverDataMgr::Clear");
  for (std::string& name : m_names) name.clear();
  for (std::vector<CLoverData>& list : m_search) list.clear();
  m_trees.clear();
  m_records.clear();
  // The next InitialData counts as a first load again: the reminder may show and added partners
  // are not shared.
  m_bReceived = false;
}

const CLoverData* CLoverDataMgr::GetSearchRow(int kind, int row) const {
  if (kind < 0 || kind >= kSearchKinds || row < 0) return nullptr;
  const auto k = static_cast<std::size_t>(kind);
  if (row >= m_pageSize[k]) return nullptr;
  // Page 2 with 6 rows a page and row 1 gives 13. The pointer goes into the vector, so it holds
  // only until the list next changes.
  const std::size_t at = static_cast<std::size_t>(m_page[k]) * m_pageSize[k] + static_cast<std::size_t>(row);
  return at < m_search[k].size() ? &m_search[k][at] : nullptr;
}

// ---- SearchCondition ----

std::string SearchCondition::BuildBody() const {
  TRACE_SCOPE("SearchCondition::BuildBody");
  const std::size_t textBytes = GbkFitLength(textA, kSearchTextRoom);
  // textA is served first: if it takes 900 of the 941 bytes, 41 remain for the name.
  const std::size_t nameBytes = GbkFitLength(playerName, kSearchTextRoom - textBytes);
  std::string body;
  AppendValue(body, 0, key);
  AppendValue(body, 1, byte1);
  AppendValue(body, 2, sex);
  AppendValue(body, 3, online);
  AppendValue(body, 4, ageRange);
  AppendValue(body, 5, constellations);
  AppendValue(body, 7, range7);
  AppendValue(body, 8, range8);
  AppendRecord(body, 6, textA.data(), textBytes);
  AppendRecord(body, 9, playerName.data(), nameBytes);
  AppendValue(body, 10, byte10);
  AppendValue(body, 11, byte11);
  AppendValue(body, 12, value12);
  return body;
}

void SearchCondition::Reset() {
  const std::uint32_t start = key;
  const BYTE state = online;
  *this = SearchCondition{};
  key = start;
  online = state;
}

BYTE SearchCondition::SexOf(const std::string& text) {
  if (text == "男") return 1;
  return text == "女" ? 2 : 3;
}

WORD SearchCondition::AgeRangeOf(const std::string& minimum, const std::string& maximum) {
  constexpr int kNoMaximum = 99;
  const int low = std::atoi(minimum.c_str());
  int high = std::atoi(maximum.c_str());
  if (high == 0) high = kNoMaximum;
  // Maximum in the high byte, minimum in the low one: 18 and 30 give 0x1E12. An empty maximum
  // reads as 0 and becomes 99, so 18 alone gives 0x6312.
  return static_cast<WORD>((high & 0xFF) << 8 | (low & 0xFF));
}

WORD SearchCondition::ConstellationMaskOf(const std::string& choice) {
  const int n = std::atoi(choice.substr(0, 2).c_str());
  // One bit for each number from 1 to 16: 3 gives 1 << 2 = 4. A choice that does not start with
  // such a number means any.
  return n > 0 && n <= 16 ? static_cast<WORD>(1u << (n - 1)) : kAnyConstellation;
}

WORD SearchCondition::RangeOf(const std::string& minimum, const std::string& maximum) {
  const auto number = [](const std::string& text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
  };
  // Both must be plain digits, since atoi would turn other text into 0, a bound like any other. 5
  // and 20 give 0x1405.
  if (!number(minimum) || !number(maximum)) return kNoRange;
  return static_cast<WORD>((std::atoi(maximum.c_str()) & 0xFF) << 8 | (std::atoi(minimum.c_str()) & 0xFF));
}

void SearchCondition::PacketAndSendSearch(int function, std::uint32_t requestKey) {
  TRACE_SCOPE("SearchCondition::PacketAndSendSearch");
  // Has to precede BuildBody, which writes key as record 0.
  key = requestKey;
  const std::string body = BuildBody();
  if (g_pGameControl != nullptr) g_pGameControl->SEND_Lover_Function(function, nullptr, body.data(), body.size());
}
