/*
 * Fills three tables from the pet skill XML and then keeps the server's reports in the same skill
 * records. The update methods find a record by id and change nothing when it is absent, so the
 * file has to be loaded before the server's state arrives; loading again drops that state with the
 * records. CheckAvailable reads the stored skill words back to decide whether a skill may be used,
 * and picks the notice for a refusal.
 */
#include "gamedata/XmlPetSkillMgr.h"

#include <algorithm>

#include "core/Trace.h"
#include "gamedata/SkillServices.h"

namespace {

// Level 0 of this skill blocks the skills listed in NeedsBag. It and the pick skill don't count as
// activity in CheckAvailable.
constexpr int32_t kBagSkill = 1;
constexpr int32_t kPickSkill = 2;
constexpr int32_t kGatherSkill = 16;

// Skills that carry goods and so need the bag skill learnt.
bool NeedsBag(int32_t id) {
  static constexpr int32_t kIds[] = {2, 4, 5, 7, 10, 11, 12, 13, 16, 19};
  return std::find(std::begin(kIds), std::end(kIds), id) != std::end(kIds);
}

}  // namespace

// A fee missing from the file is -1, the same "not named yet" value RestoreSkill puts back.
const XmlAttrEntry CXmlPetSkillDetail::kAttrs[] = {
    {XML_ATTR_TEXT, "Need", XmlStore<&CXmlPetSkillDetail::m_need>, XmlTextDefault("")},
    {XML_ATTR_INT, "Fee", XmlStore<&CXmlPetSkillDetail::m_fee>, XmlIntDefault(-1)},
    {}};
const CXmlAttrMap CXmlPetSkillDetail::kAttrMap = {&CXmlObj::kXmlObjMap, CXmlPetSkillDetail::kAttrs};

const XmlAttrEntry CXmlPetSkill::kAttrs[] = {
    {XML_ATTR_TEXT, "Name", XmlStore<&CXmlPetSkill::m_name>, XmlTextDefault("")},
    {XML_ATTR_INT, "Id", XmlStore<&CXmlPetSkill::m_id>, XmlIntDefault(0)},
    {}};
const CXmlAttrMap CXmlPetSkill::kAttrMap = {&CXmlObj::kXmlObjMap, CXmlPetSkill::kAttrs};

const XmlAttrEntry CXmlPassivePetSkill::kAttrs[] = {
    {XML_ATTR_TEXT, "Name", XmlStore<&CXmlPassivePetSkill::m_name>, XmlTextDefault("")},
    {XML_ATTR_INT, "Id", XmlStore<&CXmlPassivePetSkill::m_id>, XmlIntDefault(0)},
    {XML_ATTR_INT, "HiddenId", XmlStore<&CXmlPassivePetSkill::m_hiddenId>, XmlIntDefault(0)},
    {}};
const CXmlAttrMap CXmlPassivePetSkill::kAttrMap = {&CXmlObj::kXmlObjMap, CXmlPassivePetSkill::kAttrs};

void CXmlPetSkill::Clear() {
  TRACE_SCOPE("CXmlPetSkill::Clear");
  CXmlLevelledSkill::Clear();
  // The skill word and learn flag have no attribute row, so no table default resets them; it has
  // to happen here.
  m_wSkill = 0;
  m_byLearn = 1;
}

bool CXmlPetSkillMgr::InitChildElement(const TiXmlElement* element) {
  TRACE_SCOPE("CXmlPetSkillMgr::InitChildElement");
  if (XmlElementIs(element, "petskill")) {
    // The id is listed even when the map already holds it and drops the new record. The list keeps
    // file order, which the map, sorted by id, can't give.
    m_skillIds.push_back(XmlInsertFirst(m_skills, element));
    return true;
  }
  if (XmlElementIs(element, "passivepetskill")) {
    XmlInsertFirst(m_passiveSkills, element);
    return true;
  }
  if (XmlElementIs(element, "passivepetitem")) {
    XmlInsertFirst(m_passiveItems, element);
    return true;
  }
  return false;
}

void CXmlPetSkillMgr::Clear() {
  TRACE_SCOPE("CXmlPetSkillMgr::Clear");
  m_skills.clear();
  m_skillIds.clear();
  m_passiveSkills.clear();
  m_passiveItems.clear();
}

void CXmlPetSkillMgr::LoadFile(const char* path) {
  TRACE_SCOPE("CXmlPetSkillMgr::LoadFile");
  Clear();
  LoadXmlFile(path);
}

const CXmlPetSkill* CXmlPetSkillMgr::FindSkill(int32_t id) const { return FindInTable(m_skills, id); }
CXmlPetSkill* CXmlPetSkillMgr::FindSkillRecord(int32_t id) { return FindInTable(m_skills, id); }

const CXmlPassivePetSkill* CXmlPetSkillMgr::FindPassiveSkill(int32_t id) const {
  return FindInTable(m_passiveSkills, id);
}

const CXmlPassivePetSkill* CXmlPetSkillMgr::FindPassiveItem(int32_t id) const { return FindInTable(m_passiveItems, id); }

bool CXmlPetSkillMgr::UpdateSkill(WORD word) {
  TRACE_SCOPE("CXmlPetSkillMgr::UpdateSkill");
  // The id is the low five bits, so only ids 0 to 31 can be reached. The word 0x0C22 names skill
  // 2, has the usable bit 0x20 set and carries level 3 in bits 10-14.
  CXmlPetSkill* skill = FindSkillRecord(word & kPetSkillIdBits);
  if (skill == nullptr) return false;
  skill->m_wSkill = word;
  return true;
}

// Puts the words and fees back to their unreported values but keeps each learn flag as
// SetSkillState last left it.
void CXmlPetSkillMgr::RestoreSkill() {
  TRACE_SCOPE("CXmlPetSkillMgr::RestoreSkill");
  for (auto& [id, skill] : m_skills) {
    skill.m_wSkill = 0;
    for (int i = 0; i < skill.GetLevelCount(); ++i) skill.GetLevel(i)->m_fee = -1;
  }
}

void CXmlPetSkillMgr::SetSkillFee(int32_t id, const int32_t* fees, int count) {
  TRACE_SCOPE("CXmlPetSkillMgr::SetSkillFee");
  CXmlPetSkill* skill = FindSkillRecord(id);
  if (skill == nullptr || fees == nullptr) return;
  // Stops at the shorter of the two lengths: with 3 fees for 5 levels, the last two levels keep
  // the fee they had.
  for (int i = 0; i < count && i < skill->GetLevelCount(); ++i) skill->GetLevel(i)->m_fee = fees[i];
}

void CXmlPetSkillMgr::SetSkillState(int32_t id, BYTE flag) {
  TRACE_SCOPE("CXmlPetSkillMgr::SetSkillState");
  if (CXmlPetSkill* skill = FindSkillRecord(id)) skill->m_byLearn = flag;
}

bool CXmlPetSkillMgr::CheckAvailable(int32_t id) const {
  TRACE_SCOPE("CXmlPetSkillMgr::CheckAvailable");
  const CXmlPetSkill* skill = FindSkill(id);
  // Only a known, learnt skill whose usable bit is clear goes on to the checks below; an unknown
  // or unlearnt one passes.
  if (skill == nullptr || skill->GetSkillLevel() == 0 || (skill->m_wSkill & kPetSkillUsable) != 0) return true;
  bool busy = false;
  for (int32_t other : m_skillIds) {
    // The bag and pick skills never make the pet busy. Every other listed skill does while its
    // in-use bit is set, including the one asked about.
    if (other == kBagSkill || other == kPickSkill) continue;
    const CXmlPetSkill* record = FindSkill(other);
    if (record != nullptr && (record->m_wSkill & kPetSkillInUse) != 0) busy = true;
  }
  const CXmlPetSkill* bag = FindSkill(kBagSkill);
  // When the file defines no bag skill at all, this requirement is dropped.
  const bool needsBag = NeedsBag(id) && bag != nullptr && bag->GetSkillLevel() == 0;
  bool bagFull = false;
  if (id == kPickSkill || id == kGatherSkill) {
    int count = 0;
    int capacity = 0;
    // If the service gives no fill, the bag counts as not full; 20 of 20 is full, 19 of 20 is not.
    if (SkillServices().petBagFill(count, capacity)) bagFull = count >= capacity;
  }
  // The order sets which reason is shown: missing bag skill, then full bag, then lack of energy. A
  // busy pet with neither bag problem is refused without a notice.
  const char* notice = nullptr;
  if (needsBag)
    notice = "你的宠物宝宝必须先学习背包技能！";
  else if (bagFull)
    notice = "你的宠物宝宝包裹已满！";
  else if (!busy)
    notice = "你的宠物宝宝需要补充活力！";
  if (notice != nullptr) SkillServices().alert(notice);
  return false;
}
