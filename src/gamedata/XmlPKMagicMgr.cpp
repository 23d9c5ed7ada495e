/*
 * Binds the arena skills' XML attributes to their records and keeps a table of 70 learning costs
 * beside them. Loading takes the XML first and the cost text second, because clearing the manager
 * wipes both. The text fills the cost rows by line position, and the getters turn the own
 * character's level and passive points into a row number. Without own data or a matching row the
 * cost is 0.
 */
#include "gamedata/XmlPKMagicMgr.h"

#include <cctype>
#include <cstring>
#include <limits>

#include "core/Trace.h"
#include "gamedata/DataBlocks.h"
#include "gamedata/DataFile.h"

namespace {

// The cost file is a few kilobytes; anything past this is not a cost table.
constexpr std::size_t kCostFileLimit = 1 << 20;

// One decimal integer after blanks, clamped to 32 bits; false when there is none.
bool ReadInt(std::string_view line, std::size_t& at, int32_t& out) {
  while (at < line.size() && (line[at] == ' ' || line[at] == '\t' || line[at] == '\r')) ++at;
  std::size_t pos = at;
  const bool negative = pos < line.size() && line[pos] == '-';
  if (pos < line.size() && (line[pos] == '-' || line[pos] == '+')) ++pos;
  // A lone sign or other text fails here and leaves the output untouched, so a missing cost keeps
  // the 0 set by Clear.
  if (pos >= line.size() || !std::isdigit(static_cast<unsigned char>(line[pos]))) return false;
  int64_t value = 0;
  // Stopping at 2147483648, one past the largest int32_t, keeps long digit runs from overflowing
  // and still lets -2147483648 through; without a minus the clamp below makes it 2147483647.
  for (; pos < line.size() && std::isdigit(static_cast<unsigned char>(line[pos])); ++pos)
    value = std::min<int64_t>(value * 10 + (line[pos] - '0'), int64_t{std::numeric_limits<int32_t>::max()} + 1);
  value = negative ? -value : value;
  out = static_cast<int32_t>(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                                 std::numeric_limits<int32_t>::max()));
  at = pos;
  return true;
}

}  // namespace

const XmlAttrEntry CxmlPKMagicLevel::kAttrs[] = {
    {XML_ATTR_INT, "Lvl", XmlStore<&CxmlPKMagicLevel::m_lvl>, XmlIntDefault(0)},
    {XML_ATTR_INT, "Money", XmlStore<&CxmlPKMagicLevel::m_money>, XmlIntDefault(0)},
    {XML_ATTR_INT, "Reputation", XmlStore<&CxmlPKMagicLevel::m_reputation>, XmlIntDefault(0)},
    {}};
const CXmlAttrMap CxmlPKMagicLevel::kAttrMap = {&CXmlObj::kXmlObjMap, CxmlPKMagicLevel::kAttrs};

// Id becomes the key in the skill table, so elements without one share key 0 and the first of them
// stays.
const XmlAttrEntry CXmlPKMagic::kAttrs[] = {
    {XML_ATTR_INT, "Id", XmlStore<&CXmlPKMagic::m_id>, XmlIntDefault(0)},
    {XML_ATTR_INT, "Icon", XmlStore<&CXmlPKMagic::m_icon>, XmlIntDefault(0)},
    {XML_ATTR_INT, "Job", XmlStore<&CXmlPKMagic::m_job>, XmlIntDefault(0)},
    {XML_ATTR_INT, "Passive", XmlStore<&CXmlPKMagic::m_passive>, XmlIntDefault(0)},
    {XML_ATTR_INT, "Natrue", XmlStore<&CXmlPKMagic::m_natrue>, XmlIntDefault(0)},
    {XML_ATTR_INT, "PosX", XmlStore<&CXmlPKMagic::m_posX>, XmlIntDefault(0)},
    {XML_ATTR_INT, "PosY", XmlStore<&CXmlPKMagic::m_posY>, XmlIntDefault(0)},
    {XML_ATTR_TEXT, "Name", XmlStore<&CXmlPKMagic::m_name>, XmlTextDefault("")},
    {}};
const CXmlAttrMap CXmlPKMagic::kAttrMap = {&CXmlObj::kXmlObjMap, CXmlPKMagic::kAttrs};

void PKSkillConsume::Clear() {
  std::memset(passiveMoney, 0, sizeof passiveMoney);
  std::memset(passiveReputation, 0, sizeof passiveReputation);
}

void PKSkillConsume::ReadText(std::string_view text) {
  TRACE_SCOPE("PKSkillConsume::ReadText");
  Clear();
  std::size_t at = 0;
  // The row comes from the line's position, not its label: the first line is always difference 29.
  // An empty or unreadable line still uses up its row and leaves zeros there.
  for (int row = 0; row < kRows && at < text.size(); ++row) {
    std::size_t end = text.find('\n', at);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = text.substr(at, std::min(end - at, kLineBytes));
    at = end + 1;
    std::size_t pos = 0;
    int32_t label = 0;
    if (!ReadInt(line, pos, label)) continue;
    // Reputation stands before money: "29 100 5000" on the first line gives passiveReputation[0] =
    // 100 and passiveMoney[0] = 5000.
    if (!ReadInt(line, pos, passiveReputation[row])) continue;
    ReadInt(line, pos, passiveMoney[row]);
  }
}

int PKSkillConsume::Index(int level, int passivePoints) {
  // Level 60 with 10 passive points gives 60 - 10 - 29 = 21; a difference of 28 gives -1 and 99
  // gives 70, both outside the table.
  const int index = level - passivePoints - kFirstDifference;
  return index >= 0 && index < kRows ? index : -1;
}

void CXmlPKMagicMgr::Clear() {
  TRACE_SCOPE("CXmlPKMagicMgr::Clear");
  CXmlSkillTable::Clear();
  m_costs.Clear();
}

void CXmlPKMagicMgr::LoadFile(const char* path) {
  TRACE_SCOPE("CXmlPKMagicMgr::LoadFile");
  CXmlSkillTable::LoadFile(path);
  // Must follow the XML load: the base class's LoadFile calls the virtual Clear, which would empty
  // costs read earlier.
  LoadCostFile(kCostPath);
}

void CXmlPKMagicMgr::LoadCostFile(const char* path) {
  TRACE_SCOPE("CXmlPKMagicMgr::LoadCostFile");
  // Cleared before reading, so a file that can't be read leaves zero costs instead of the previous
  // ones.
  m_costs.Clear();
  const auto data = ReadDataFile(path, kCostFileLimit);
  if (!data) return;
  m_costs.ReadText(std::string_view(reinterpret_cast<const char*>(data->data()), data->size()));
}

int CXmlPKMagicMgr::OwnCostIndex() const {
  if (g_pSelfData == nullptr) return -1;
  const CharacterRecord& own = g_pSelfData->OwnRecord();
  return PKSkillConsume::Index(own.level, own.passivePoints);
}

int32_t CXmlPKMagicMgr::GetPassiveMoney() const {
  const int index = OwnCostIndex();
  return index < 0 ? 0 : m_costs.passiveMoney[index];
}

int32_t CXmlPKMagicMgr::GetPassiveReputation() const {
  const int index = OwnCostIndex();
  return index < 0 ? 0 : m_costs.passiveReputation[index];
}
