// The skill descriptions: own skills, arena skills, pet skills, passive pet skills and guild
// skills, each with its name, description and the texts of the current and the next level.
#include "core/Trace.h"
#include "gamedata/DataBlocks.h"
#include "gamedata/MagicDataMgr.h"
#include "gamedata/PKMgr.h"
#include "items/ClientGoodBufMgr.h"
#include "items/CtrlSkillButton.h"
#include "items/CtrlTip.h"
#include "items/CtrlTipItem.h"
#include "ui/ToolkitServices.h"
#include "world/Character.h"

using namespace tipitem;

namespace {

constexpr BYTE kSkillTextPalette = 27;
constexpr BYTE kSuperPet = 0x80;

}  // namespace

// Called only after the skill was found, so a failed lookup leaves the tip hidden with kNothing.
// Clearing first keeps the lines of the previous tip out of this one.
void CCtrlTip::BeginSkill() {
  ClearLines();
  m_bFollowMouse = 1;
  m_nContentKind = kSkill;
}

// The Dump methods hide the tip at their start, so the box comes up only here, after the lines are
// complete.
void CCtrlTip::EndSkill() {
  SetColorIndex(kSkillTextPalette);
  ShowDefaultBox();
}

// Serves both the own and the arena skills. Their levels keep the required level in differently
// named fields, which is why it is fetched through the function passed in.
template <class Skill>
void CCtrlTip::AddLevelledSkill(const Skill& skill, int levelIndex, int (*required)(const Skill&, int)) {
  AddText(skill.m_name.c_str(), GetPaletteColor(kNamePalette), 1, 0);
  AddLinesOf(skill.m_desc, kWhite);
  // Step 0 is the current level, step 1 the next. A missing level is skipped without ending the
  // loop, so the next one can appear without a current one, and at the top level its heading is
  // left out.
  for (int step = 0; step < 2; ++step) {
    const auto* level = skill.GetLevel(levelIndex + step);
    if (level == nullptr) continue;
    if (step == 1) AddText("下一级", kWhite, 1, 0);
    AddLinesOf(level->m_desc, kWhite);
    if (step == 1) AddText(Fmt("需要等级: %d", required(skill, levelIndex + step)).c_str(), kWhite, 1, 0);
  }
}

namespace {

// Reads the level without a null test, so it may be called only with an index whose level was
// found, as AddLevelledSkill does.
int MagicNeed(const CXmlMagic& magic, int i) { return magic.GetLevel(i)->m_need; }
int PKMagicNeed(const CXmlPKMagic& magic, int i) { return magic.GetLevel(i)->m_lvl; }

// Turns the button's level into an index from 0. Level 3 gives 2, but 1 for kinds 2 and 3, whose
// current entry is one lower. The result can be negative: level 0 gives -1 or -2.
int LevelIndex(const CCtrlSkillButton& button) {
  return button.m_byKind == 2 || button.m_byKind == 3 ? button.m_byLevel - 2 : button.m_byLevel - 1;
}

}  // namespace

void CCtrlTip::DumpSkill(const CCtrlSkillButton* button) {
  TRACE_SCOPE("CCtrlTip::DumpSkill");
  SetShow(false);
  m_nContentKind = kNothing;
  if (button == nullptr || g_pSelfData == nullptr) return;
  // Arena skills are kept in a separate table, so they must branch off before the lookup among the
  // own skills.
  if (GetMagicDataMgr().HasMagicFlag(button->m_wMagicId, kDefArena)) {
    DumpPKSkill(button);
    return;
  }
  const CXmlMagic* magic = g_pSelfData->m_xmlMagicMgr.FindMagic(button->m_wMagicId);
  if (magic == nullptr) return;
  BeginSkill();
  AddLevelledSkill<CXmlMagic>(*magic, LevelIndex(*button), MagicNeed);
  EndSkill();
}

void CCtrlTip::DumpPKSkill(const CCtrlSkillButton* button) {
  TRACE_SCOPE("CCtrlTip::DumpPKSkill");
  SetShow(false);
  m_nContentKind = kNothing;
  // Ids 63 and 99 are both still accepted. DumpSkill has tested the pointers already, but a direct
  // call has not.
  if (button == nullptr || g_pSelfData == nullptr || button->m_wMagicId < 63 || button->m_wMagicId > 99) return;
  const CXmlPKMagic* magic = g_pSelfData->m_xmlPKMagicMgr.FindMagic(button->m_wMagicId);
  if (magic == nullptr) return;
  BeginSkill();
  // Added before the skill's texts so that the warning stands above the name. It needs both a
  // button of kind 5 and a character outside the arena.
  if (!CPKMgr::IsArenaState(g_pSelfData->m_character.m_record.pkState) && button->m_byKind == 5)
    AddText("<竞技技能只能在竞技时使用>", TipColour(3), 1, 0);
  AddLevelledSkill<CXmlPKMagic>(*magic, LevelIndex(*button), PKMagicNeed);
  EndSkill();
}

void CCtrlTip::DumpPetSkill(const CCtrlPetSkillBt* button) {
  TRACE_SCOPE("CCtrlTip::DumpPetSkill");
  SetShow(false);
  m_nContentKind = kNothing;
  if (button == nullptr || g_pSelfData == nullptr) return;
  const int id = button->GetSkillId();
  const CGoodRecord* pet = FindCurPet();
  // The whole state byte has to equal kSuperPet; with further bits set the pet gets the ordinary
  // text from the skill table.
  if (id == CCtrlPetSkillBt::kGatheringSkill && pet != nullptr && !pet->IsGoods() && B(*pet, kPetState) == kSuperPet) {
    BeginSkill();
    AddText("超级采集", GetPaletteColor(kNamePalette), 1, 0);
    AddText("拥有更快更强的采集能力", kWhite, 1, 0);
    AddText("消耗宠物5点活力", kWhite, 1, 0);
    return;
  }
  const CXmlPetSkill* skill = g_pSelfData->m_xmlPetSkillMgr.FindSkill(id);
  if (skill == nullptr) return;
  BeginSkill();
  AddText(skill->m_name.c_str(), GetPaletteColor(kNamePalette), 1, 0);
  // The level sits in bits 10 to 14, so it can be 0 to 31. A value of 0x0C05 gives level 3, and
  // the loop reads details 2 and 3.
  const int level = (button->GetSkill() >> 10) & 0x1F;
  for (int step = 0; step < 2; ++step) {
    const CXmlPetSkillDetail* detail = skill->GetDetail(level - 1 + step);
    if (detail == nullptr) continue;
    if (step == 1) AddText("下一级", kWhite, 1, 0);
    AddLinesOf(detail->m_desc, kWhite);
    // The requirement is a list of ready lines here, not a number to format, so AddLevelledSkill
    // cannot be used.
    if (step == 1) AddLinesOf(detail->m_need, kWhite);
  }
  EndSkill();
}

void CCtrlTip::DumpPsvPetSkill(const CCtrlPsvPetSkillBt* button) {
  TRACE_SCOPE("CCtrlTip::DumpPsvPetSkill");
  SetShow(false);
  m_nContentKind = kNothing;
  // Skill 0 ends the call before the lookup and leaves the tip hidden.
  if (button == nullptr || g_pSelfData == nullptr || button->m_nSkill == 0) return;
  const CXmlPassivePetSkill* skill = g_pSelfData->m_xmlPetSkillMgr.FindPassiveSkill(button->m_nSkill);
  if (skill == nullptr) return;
  BeginSkill();
  AddText(skill->m_name.c_str(), GetPaletteColor(kNamePalette), 1, 0);
  AddLinesOf(skill->m_desc, kWhite);
  EndSkill();
}

void CCtrlTip::DumpGuildSkill(const GuildSkillRef* ref) {
  TRACE_SCOPE("CCtrlTip::DumpGuildSkill");
  SetShow(false);
  m_nContentKind = kNothing;
  if (ref == nullptr || g_pSelfData == nullptr || ref->id < 1 || ref->id > 11) return;
  const CXmlGuildSkillData* skill = g_pSelfData->m_xmlGuildSkillMgr.FindSkill(ref->id);
  if (skill == nullptr) return;
  BeginSkill();
  AddText(skill->m_name.c_str(), GetPaletteColor(kNamePalette), 1, 0);
  AddLinesOf(skill->m_desc, kWhite);
  const int level = ref->level;
  if (level <= 10) AddText(Fmt("技能等级%d级", level).c_str(), kWhite, 1, 0);
  // Levels count from 1 and the entries from 0: at level 4 the current text is entry 3 and the
  // next one entry 4.
  if (const CXmlGuildSkillLevel* now = skill->GetLevel(level - 1); now != nullptr) AddLinesOf(now->m_desc, kWhite);
  // The heading is added before the lookup, so it appears even if the next level has no entry.
  // Above level 10 neither branch runs, and the level line is left out too.
  if (level < 10) {
    AddText("下一级", GetPaletteColor(kNamePalette), 1, 0);
    if (const CXmlGuildSkillLevel* next = skill->GetLevel(level); next != nullptr) AddLinesOf(next->m_desc, kWhite);
  } else if (level == 10) {
    AddText("<已达到最高级>", TipColour(3), 1, 0);
  }
  EndSkill();
}
