/*
 * Turns a raw quest message into a quest record and keeps the seven lists that the quest log
 * fills. A record cuts the message body field by field with GetSubString, makes 16-bit numbers of
 * the first four and keeps the last three as bytes. The lists hang on the player's own data, so a
 * Reset step empties them for a new session.
 */
#include "quests/MissionMgr.h"

#include "core/Trace.h"
#include "gamedata/DataBlocks.h"
#include "gamedata/StaticData.h"
#include "net/ProtocolValues.h"

IMPLEMENT_TAGCLASS(CMissionData, CCtrlBaseTag)
IMPLEMENT_TAGCLASS(CMissionMgr, CCtrlBaseTag)

namespace {

// A new session starts with empty quest lists.
void ClearMissions() { g_pSelfData->m_missionMgr.ClearMission(CMissionMgr::kCategories); }
const DataStep kClearMissions{DataStage::Reset, 63, ClearMissions};

// A decimal number as the C library reads one (blanks, a sign, digits), kept to its low 16
// bits however long it is.
WORD DecimalWord(const std::string& text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  // Unsigned arithmetic wraps instead of overflowing, so a long number stays defined: "70000"
  // gives 4464 and "-1" gives 65535.
  std::uint32_t value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) value = value * 10u + static_cast<std::uint32_t>(text[i] - '0');
  return static_cast<WORD>(negative ? 0u - value : value);
}

struct Category {
  const char* name;
  const char* tip;
};
// The row order is the list index: ListOfKind turns kind 1 into row 0, so a moved row would put
// the wrong request name and tip on a tab.
constexpr Category kCategoryTable[CMissionMgr::kCategories] = {
    {"taskinfo", "显示任务列表"},     {"jobinfo", "显示职业任务列表"},   {"petinfo", "显示宠物任务列表"},
    {"marryinfo", "显示婚姻任务列表"}, {"guildinfo", "显示旅团任务列表"}, {"comminfo", "显示社区任务列表"},
    {"otherinfo", "显示其他任务列表"},
};

}  // namespace

void CMissionData::Clear() {
  m_wId = m_wLevel = m_wKind = m_wSubId = m_wStopFlag = 0;
  m_strState.clear();
  m_strName.clear();
  m_strDetail.clear();
}

bool CMissionData::GetSubString(std::string_view text, std::size_t position, std::string& out) {
  if (position >= text.size()) {
    out.clear();
    return false;
  }
  const std::size_t end = text.find(kSeparator, position);
  out.assign(text.substr(position, end == std::string_view::npos ? std::string_view::npos : end - position));
  return !out.empty();
}

void CMissionData::AnalyseAndInit(const char* msg, int length) {
  TRACE_SCOPE("CMissionData::AnalyseAndInit");
  if (msg == nullptr || length < 0 || static_cast<std::size_t>(length) < netproto::kMsgHeaderSize) return;
  // The id is little-endian: bytes 39 30 (hex) give 0x3039, or 12345. The BYTE casts keep a byte
  // above 0x7F from sign-extending into the other half.
  m_wId = static_cast<WORD>(static_cast<BYTE>(msg[6]) | static_cast<BYTE>(msg[7]) << 8);
  std::string_view body(msg + netproto::kMsgHeaderSize, static_cast<std::size_t>(length) - netproto::kMsgHeaderSize);
  body = body.substr(0, body.find('\0'));
  WORD* const numbers[] = {&m_wLevel, &m_wKind, &m_wSubId, &m_wStopFlag};
  std::string* const texts[] = {&m_strState, &m_strName, &m_strDetail};
  std::size_t position = 0;
  std::string field;
  for (int i = 0; i < 7; ++i) {
    if (!GetSubString(body, position, field)) return;
    if (i < 4) {
      *numbers[i] = DecimalWord(field);
    } else {
      *texts[i - 4] = field;
    }
    // Steps over the field and its separator: after "12" at 0 the next read starts at 3. On a
    // short body the position runs past the end, GetSubString returns false and the loop stops.
    position += field.size() + 1;
  }
}

void CMissionMgr::ClearMission(int n) {
  TRACE_SCOPE("CMissionMgr::ClearMission");
  // Seven has to be caught here, because the range check below lets it through and it would index
  // past the last list.
  if (n == kCategories) {
    for (int i = 0; i < kCategories; ++i) ClearMission(i);
    return;
  }
  if (n < 0 || n > kCategories) return;
  m_lists[static_cast<std::size_t>(n)] = QuestList{};
}

const char* CMissionMgr::CategoryName(int index) { return kCategoryTable[ClampCategory(index)].name; }

const char* CMissionMgr::CategoryTip(int index) { return kCategoryTable[ClampCategory(index)].tip; }
