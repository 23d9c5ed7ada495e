#include "social/GuildCards.h"

#include <string>

#include "core/Trace.h"
#include "social/SocialUi.h"
#include "ui/ButtonS.h"

IMPLEMENT_TAGCLASS_ABSTRACT(CGuildCardBase, CControlContainer)
IMPLEMENT_TAGCLASS(CConstructionCard, CGuildCardBase)
IMPLEMENT_TAGCLASS(CGuildSkillCard, CGuildCardBase)
IMPLEMENT_TAGCLASS(CTheoPowerCard, CGuildCardBase)

int CGuildSkillCard::s_nViewFlag = 0;

namespace {

constexpr DWORD kWhite = 0xFFFFFFFF;
constexpr DWORD kFrame = 0xFF808080;

}  // namespace

bool CGuildCardBase::Create(CControl* parent, int x, int y, int width, int height) {
  TRACE_SCOPE("CGuildCardBase::Create");
  if (!CControl::Create(parent, x, y, width, height, kStyleNoBack, 0, nullptr)) return false;
  SetFrame(1, kFrame);
  m_pAction = CCtrlButtonS::AddTo(this, 8, height - 32, kActionButton);
  m_pAction->SetEnable(false);
  return true;
}

void CGuildCardBase::EnableAction(bool on) {
  if (m_pAction != nullptr) m_pAction->SetEnable(on);
}

void CGuildCardBase::Draw() {
  TRACE_SCOPE("CGuildCardBase::Draw");
  DrawString(8, 8, CardName(), kWhite, 0, 0, 0, 1);
  const std::string level = "等级：" + std::to_string(ShownLevel());
  DrawString(8, 26, level.c_str(), kWhite, 0, 0, 0, 1);
  CControlContainer::Draw();
}

const char* CConstructionCard::CardName() const {
  return g_pSelfData != nullptr ? g_pSelfData->m_guildCardData.GetBuilding(m_wIndex).m_name.c_str() : "";
}

int CConstructionCard::ShownLevel() const {
  const CGuildMgr* guild = OwnGuild();
  return guild != nullptr ? CGuildMgr::LevelOf(guild->constructions, m_wIndex) : 0;
}

const char* CGuildSkillCard::CardName() const {
  return g_pSelfData != nullptr ? g_pSelfData->m_guildCardData.GetSkill(m_wIndex).m_name.c_str() : "";
}

int CGuildSkillCard::ShownLevel() const {
  const CGuildMgr* guild = OwnGuild();
  if (guild == nullptr) return 0;
  return CGuildMgr::LevelOf(s_nViewFlag != 0 ? guild->ownSkills : guild->guildSkills, m_wIndex);
}

bool CGuildSkillCard::CanUpGradeSelfSkill() const {
  const CGuildMgr* guild = OwnGuild();
  return guild != nullptr && CGuildMgr::LevelOf(guild->ownSkills, m_wIndex) < CGuildMgr::LevelOf(guild->guildSkills, m_wIndex);
}

const char* CTheoPowerCard::CardName() const {
  return g_pSelfData != nullptr ? g_pSelfData->m_guildCardData.GetPower(m_wIndex).m_name.c_str() : "";
}
