/*
 * Cards for guild buildings, guild skills and powers, and a button that shows one guild skill. The
 * cards take names, costs and pictures from the card data in g_pSelfData and read the guild's
 * levels anew at each draw, so buttons and requirement colours follow the current state. A click
 * on a building or skill card only opens a confirmation; its result comes back to Msg with the
 * card's index, and SendGuild then sends the request. All skill cards share one static view flag
 * that switches them between upgrading for the guild and learning for oneself.
 */
#include "social/GuildCards.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "core/TextHelpers.h"
#include "core/Trace.h"
#include "gamedata/GuildCardData.h"
#include "items/CtrlGoodIcon.h"
#include "net/GameControl.h"
#include "render/Texture.h"
#include "social/SocialUi.h"
#include "ui/ButtonS.h"
#include "ui/CtrlClubItem.h"
#include "ui/ToolkitRender.h"
#include "world/Character.h"

IMPLEMENT_TAGCLASS_ABSTRACT(CGuildCardBase, CControlContainer)
IMPLEMENT_TAGCLASS(CConstructionCard, CControlContainer)
IMPLEMENT_TAGCLASS(CGuildSkillCard, CControlContainer)
IMPLEMENT_TAGCLASS(CTheoPowerCard, CControlContainer)
IMPLEMENT_TAGCLASS(CCtrlGuildSkillButton, CControl)

int CGuildSkillCard::s_nViewFlag = 0;

namespace {

enum BuildingSubCode : WORD { kUpgradeBuilding = 120, kLearnSkill = 122, kUpgradeSkill = 125 };
constexpr int kMainBuilding = 1;
constexpr int kSchool = 3;
constexpr int kCardTextX = 8;
constexpr int kWrapMargin = 32;
constexpr int kCardCentreX = 70;
constexpr int kLastSkill = 11;
constexpr int kCardPointerKind = -13;
// In card coordinates, 40 by 40. Both the drawing and the hit test use it, so they move together.
constexpr RECT kSkillPicture{49, 6, 49 + 40, 6 + 40};

// Right and bottom edges are outside: x runs from 49 to 88 and y from 6 to 45.
bool OnSkillPicture(int x, int y) {
  return x >= kSkillPicture.left && x < kSkillPicture.right && y >= kSkillPicture.top && y < kSkillPicture.bottom;
}

// Null while there is no own player data, so each caller tests it before use.
CGuildCardData* Cards() { return g_pSelfData != nullptr ? &g_pSelfData->m_guildCardData : nullptr; }

// The sub-code and both values travel in the header alone, without a body, and the values are cut
// to 16 bits. Nothing is sent without a game control.
void SendGuild(WORD subCode, int first, int second) {
  if (g_pGameControl == nullptr) return;
  MsgHeader header{};
  header.at6 = subCode;
  header.at8 = static_cast<WORD>(first);
  header.at10 = static_cast<WORD>(second);
  g_pGameControl->SEND_Guild(header, nullptr, 0);
}

int GuildCores() {
  const CGuildMgr* guild = OwnGuild();
  return guild != nullptr ? guild->GetCoreStock() : 0;
}

// Takes a key of the guild's construction list, not a card index; CConstructionCard::LevelKey
// converts between them. Without a guild the level is 0.
int BuildingLevel(int key) {
  const CGuildMgr* guild = OwnGuild();
  return guild != nullptr ? CGuildMgr::LevelOf(guild->constructions, key) : 0;
}

// The magic cores ("魔核") the bag holds.
int BagCores() {
  const CGoodRecord* bag = CCtrlGoodIcon::FindPackHead(CCtrlGoodIcon::kPackWholeBag);
  int count = 0;
  for (int i = 0; bag != nullptr && i < CCtrlGoodIcon::FindPackMax(CCtrlGoodIcon::kPackWholeBag); ++i) {
    const CGoodRecord& good = bag[i];
    // Bounding the compare by the field size allows a name that fills the field without a zero
    // byte. The whole name must match, and stacks add up: 5 and 7 give 12.
    if (!good.IsEmpty() && strncmp(good.Wire().name, "魔核", sizeof good.Wire().name) == 0) count += good.GetMoveCount();
  }
  return count;
}

int OwnLevelValue() { return g_pSelfData != nullptr ? g_pSelfData->m_character.m_record.level : 0; }
int OwnHonour() { return g_pSelfData != nullptr ? static_cast<int>(g_pSelfData->m_character.m_record.honourPoints) : 0; }

}  // namespace

// ---- Shared card drawing ---------------------------------------------------------------------------

bool CGuildCardBase::Create(CControl* parent, int x, int y, int width, int height) {
  TRACE_SCOPE("CGuildCardBase::Create");
  return CControl::Create(parent, x, y, width, height, kStyleNoBack, 0, nullptr);
}

// Shown and enabled always change together, so a hidden button is never left enabled. Null is
// allowed, for cards that have no such button.
void CGuildCardBase::ShowButton(CCtrlButtonS* button, bool on) {
  if (button == nullptr) return;
  button->SetShow(on);
  button->SetEnable(on);
}

void CGuildCardBase::EnableAction(bool on) { ShowButton(m_pAction, on); }

// Leadership is decided by comparing names. The test for an empty leader keeps two empty names
// from counting as a match.
bool CGuildCardBase::OwnLeadsGuild() {
  const CGuildMgr* guild = OwnGuild();
  return guild != nullptr && !guild->leader.empty() && guild->leader == OwnText(0);
}

// The card index goes along with the result code; Msg compares it to tell which card the answer
// belongs to.
void CGuildCardBase::Confirm(const std::string& text, int result) {
  g_MsgBoxMgr.PopSimpleComfirm(text.c_str(), result, m_wIndex, nullptr, false, 4, 5);
}

// Breaks after the character that reaches the limit, so a line may run over it by part of a
// character: with characters 12 wide and a limit of 100, the ninth ends the line at 108. A newline
// in the text is dropped and does not start a new line.
std::vector<std::string> CGuildCardBase::WrapLines(const std::string& text, int limit) {
  std::vector<std::string> lines;
  std::string line;
  const char* at = text.c_str();
  const char* end = at + text.size();
  while (at < end) {
    // At least one byte per round, or a character size of 0 would loop forever. Whole GBK
    // characters are copied, so a break never splits one.
    const int size = std::max(1, GbkCharSize(at, end));
    if (*at != '\n') {
      line.append(at, static_cast<std::size_t>(size));
      if (STRLEN(line.c_str(), 1) >= limit) lines.push_back(std::exchange(line, {}));
    }
    at += size;
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

void CGuildCardBase::DrawBackground(int picture) {
  if (ITexture* texture = tk::GetTex(tk::kInterfacePackage, picture)) DrawTexture(0, 0, texture, kWhite);
}

void CGuildCardBase::DrawWrapped(const std::string& text, int y, int lineHeight) {
  // Wraps to the width of the background picture and falls back to the control's own width when
  // that picture cannot be had.
  ITexture* texture = tk::GetTex(tk::kInterfacePackage, BackgroundPicture());
  const int width = texture != nullptr ? texture->GetWidth() : m_nWidth;
  for (const std::string& line : WrapLines(text, width - kWrapMargin)) {
    DrawString(kCardTextX, y, line.c_str(), kWhite, 0, 0, 0, 1);
    y += lineHeight;
  }
}

// Centres the text on x 70: a text 60 wide starts at 40. The colour alone tells whether the
// requirement is met.
void CGuildCardBase::DrawRequirement(int y, const std::string& text, bool met) {
  DrawString(kCardCentreX - STRLEN(text.c_str(), 1) / 2, y, text.c_str(), met ? kMet : kUnmet, 0, 0, 0, 1);
}

// ---- Buildings -----------------------------------------------------------------------------------------

int CConstructionCard::LevelKey(int building) { return building <= 3 ? building : building + 1; }

// From the fourth building on, the key is one higher than the card index, so card 4 reads the
// level under key 5.
int CConstructionCard::CurrentLevel() const { return BuildingLevel(LevelKey(m_wIndex)); }

void CConstructionCard::OnCreate() {
  m_pAction = CCtrlButtonS::AddTo(this, kButtonAt.x, kButtonAt.y, kUpgradeButton);
  EnableAction(OwnLeadsGuild());
}

void CConstructionCard::OnDraw() {
  TRACE_SCOPE("CConstructionCard::OnDraw");
  CGuildCardData* cards = Cards();
  if (cards == nullptr) return;
  const CCommenCard& card = cards->GetBuilding(m_wIndex);
  const int level = CurrentLevel();
  DrawBackground(BackgroundPicture());
  // Building 6 uses picture 4143 itself; the others add their index, so building 2 uses 4145.
  DrawTextureByNum(29, 26, m_wIndex == 6 ? 4143 : 4143 + m_wIndex, tk::kInterfacePackage, kWhite);
  DrawString(15, 10, card.m_name.c_str(), kYellow, 0, 0, 0, 1);
  DrawString(100, 10, Fmt("%d级", level).c_str(), kYellow, 0, 0, 0, 1);
  DrawWrapped(card.m_desc, 100, 12);
  // Steps are looked up by the current level: at level 3, entry 3 holds what the rise to level 4
  // needs. Null means there is no further step, and the button goes away.
  const CLvlDetail* step = card.GetLevel(level);
  if (step == nullptr) {
    EnableAction(false);
    return;
  }
  DrawString(42, 136, "升级条件：", kWhite, 0, 0, 0, 1);
  // A need of 0 means there is none, and its line is left out.
  if (step->m_mCrystalSpend != 0)
    DrawRequirement(148, Fmt("消耗魔核：%d颗", step->m_mCrystalSpend), GuildCores() >= step->m_mCrystalSpend);
  if (step->m_castleLvlNeed != 0)
    DrawRequirement(160, Fmt("主楼等级：%d级", step->m_castleLvlNeed),
                    BuildingLevel(kMainBuilding) >= step->m_castleLvlNeed);
  // Decided again at each draw, so a change of leader shows at once. Unmet requirements only
  // change the colour of their lines; the button stays available to the leader.
  EnableAction(OwnLeadsGuild());
}

bool CConstructionCard::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CConstructionCard::Msg");
  // A click sends nothing yet. The question names the next level, and the request waits for
  // kConfirmResult.
  if (code == kNtClicked && m_pAction != nullptr && second == CtrlParam(m_pAction)) {
    CGuildCardData* cards = Cards();
    if (cards != nullptr)
      Confirm(Fmt("您确定要升级至%d级%s吗？", CurrentLevel() + 1, cards->GetBuilding(m_wIndex).m_name.c_str()),
              kConfirmResult);
    return true;
  }
  // The index test matters because other building cards use the same result code.
  if (code == kConfirmResult && static_cast<int>(first) == m_wIndex) {
    // The level is worked out again when the answer comes, so it can differ from the one in the
    // question if the building rose meanwhile. The request carries the key, not the card index.
    SendGuild(kUpgradeBuilding, LevelKey(m_wIndex), CurrentLevel() + 1);
    return true;
  }
  return CGuildCardBase::Msg(code, first, second);
}

// ---- Guild skills --------------------------------------------------------------------------------------

CGuildSkillCard::CGuildSkillCard(int skill) : CGuildCardBase(skill) { s_nViewFlag = 0; }

int CGuildSkillCard::GuildLevel() const {
  const CGuildMgr* guild = OwnGuild();
  return guild != nullptr ? CGuildMgr::LevelOf(guild->guildSkills, m_wIndex) : 0;
}

int CGuildSkillCard::OwnLevel() const {
  const CGuildMgr* guild = OwnGuild();
  return guild != nullptr ? CGuildMgr::LevelOf(guild->ownSkills, m_wIndex) : 0;
}

// One's own skill may rise only while it is below the guild's level; DrawLearnNeeds shows the same
// rule as its last line.
bool CGuildSkillCard::CanUpGradeSelfSkill() const { return OwnLevel() < GuildLevel(); }

// Looks from one's own level in the learning view and from the guild's level otherwise, so the
// same card may have a next step in one view and none in the other.
bool CGuildSkillCard::HasNextStep() const {
  CGuildCardData* cards = Cards();
  return cards != nullptr &&
         cards->GetSkill(m_wIndex).GetLevel(s_nViewFlag != 0 ? OwnLevel() : GuildLevel()) != nullptr;
}

void CGuildSkillCard::OnCreate() {
  m_pAction = CCtrlButtonS::AddTo(this, kButtonAt.x, kButtonAt.y, kUpgradeButton);
  // Both buttons sit on the same spot; UpdateBtnState shows at most one of them, depending on the
  // view flag.
  m_pLearn = CCtrlButtonS::AddTo(this, kButtonAt.x, kButtonAt.y, kLearnButton);
  EnableAction(OwnLeadsGuild());
}

// Learning is open to members in general, while upgrading also asks for the guild's leader.
// Without a next step both buttons vanish.
void CGuildSkillCard::UpdateBtnState() {
  const bool next = HasNextStep();
  ShowButton(m_pLearn, next && s_nViewFlag != 0);
  ShowButton(m_pAction, next && s_nViewFlag == 0 && OwnLeadsGuild());
}

void CGuildSkillCard::OnDraw() {
  TRACE_SCOPE("CGuildSkillCard::OnDraw");
  UpdateBtnState();
  CGuildCardData* cards = Cards();
  if (cards == nullptr) return;
  const CCommenCard& card = cards->GetSkill(m_wIndex);
  const bool learning = s_nViewFlag != 0;
  const int level = learning ? OwnLevel() : GuildLevel();
  DrawBackground(BackgroundPicture());
  // Each skill has a group of three pictures and the card draws the first: skill 2 uses 4098 + 6 =
  // 4104.
  DrawTextureByNum(kSkillPicture.left, kSkillPicture.top, 4098 + 3 * m_wIndex, tk::kInterfacePackage, kWhite);
  const std::string title = card.m_name + std::to_string(level) + "级";
  DrawString(69 - STRLEN(title.c_str(), 2) / 2, 54, title.c_str(), kYellow, 0, 0, 0, 2);
  // The entry below the current level describes the effect already reached: at level 3 that is
  // entry 2, while entry 3 is the next step. A null entry leaves the heading without text.
  const CLvlDetail* current = card.GetLevel(level - 1);
  DrawWrapped("效果：" + (current != nullptr ? current->m_desc : std::string()), 72, 12);
  const CLvlDetail* next = card.GetLevel(level);
  // Cleared before the early return, so that neither a finished skill nor a pointer that has left
  // the picture keeps an old tip.
  SetTips(nullptr);
  if (next == nullptr) return;
  // The pointer is in window-wide coordinates; taking off the card's own position makes it fit
  // kSkillPicture.
  if (m_pRootWnd != nullptr && OnSkillPicture(m_pRootWnd->m_nPointerX - m_nScreenX, m_pRootWnd->m_nPointerY - m_nScreenY))
    SetTips(("下一级：" + next->m_desc).c_str());
  if (learning) {
    DrawLearnNeeds(*next);
  } else {
    DrawUpgradeNeeds(*next);
  }
}

// Learning is paid by the player: cores are counted in the bag and honour in the own record,
// whereas DrawUpgradeNeeds compares with the guild's stock.
void CGuildSkillCard::DrawLearnNeeds(const CLvlDetail& next) {
  DrawString(42, 100, "学习要求：", kWhite, 0, 0, 0, 1);
  if (next.m_mCrystalSpend1 != 0)
    DrawRequirement(114, Fmt("消耗魔核：%d颗", next.m_mCrystalSpend1), BagCores() >= next.m_mCrystalSpend1);
  if (next.m_honorNeed != 0)
    DrawRequirement(128, Fmt("消耗荣誉点：%d", next.m_honorNeed), OwnHonour() >= next.m_honorNeed);
  DrawRequirement(142, Fmt("人物等级：%d", next.m_levelNeed), OwnLevelValue() >= next.m_levelNeed);
  DrawRequirement(156, Fmt("旅团技能：%d级", OwnLevel() + 1), GuildLevel() >= OwnLevel() + 1);
}

void CGuildSkillCard::DrawUpgradeNeeds(const CLvlDetail& next) {
  DrawWrapped("下一级：" + next.m_desc, 100, 12);
  DrawString(42, 128, "升级要求：", kWhite, 0, 0, 0, 1);
  if (next.m_schoolLvlNeed != 0)
    DrawRequirement(142, Fmt("学堂等级：%d级", next.m_schoolLvlNeed), BuildingLevel(kSchool) >= next.m_schoolLvlNeed);
  if (next.m_mCrystalSpend != 0)
    DrawRequirement(156, Fmt("消耗魔核：%d颗", next.m_mCrystalSpend), GuildCores() >= next.m_mCrystalSpend);
}

bool CGuildSkillCard::OnMouseMove(int x, int y) { return OnSkillPicture(x, y) || CGuildCardBase::OnMouseMove(x, y); }

bool CGuildSkillCard::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CGuildSkillCard::Msg");
  CGuildCardData* cards = Cards();
  // Without card data the name stays empty, and the questions below still open with the level
  // alone.
  const std::string name = cards != nullptr ? cards->GetSkill(m_wIndex).m_name : std::string();
  if (code == kNtClicked && m_pAction != nullptr && second == CtrlParam(m_pAction)) {
    Confirm(Fmt("您确定要升级至%d级%s吗？", GuildLevel() + 1, name.c_str()), kUpgradeResult);
    return true;
  }
  if (code == kNtClicked && m_pLearn != nullptr && second == CtrlParam(m_pLearn)) {
    Confirm(Fmt("您确定要学习%d级%s吗？", OwnLevel() + 1, name.c_str()), kLearnResult);
    return true;
  }
  // Both results carry the card index, so a skill card ignores answers meant for another. The
  // level sent is the current one plus one at this moment.
  if ((code == kUpgradeResult || code == kLearnResult) && static_cast<int>(first) == m_wIndex) {
    if (code == kUpgradeResult) {
      SendGuild(kUpgradeSkill, m_wIndex, GuildLevel() + 1);
    } else {
      SendGuild(kLearnSkill, m_wIndex, OwnLevel() + 1);
    }
    return true;
  }
  return CGuildCardBase::Msg(code, first, second);
}

// ---- Powers --------------------------------------------------------------------------------------------

const char* CTheoPowerCard::ArgumentHint(int power) {
  // Tells what the player types after the power's name: a player for 1, 4, 5 and 6, an item for 3,
  // and nothing for the rest.
  switch (power) {
    case 1:
    case 4:
    case 5:
    case 6: return "玩家名";
    case 3: return "道具名";
    default: return "";
  }
}

void CTheoPowerCard::OnDraw() {
  TRACE_SCOPE("CTheoPowerCard::OnDraw");
  CGuildCardData* cards = Cards();
  if (cards == nullptr) return;
  const CCommenCard& card = cards->GetPower(m_wIndex);
  DrawBackground(BackgroundPicture());
  DrawTextureByNum(121, 7, 4132 + m_wIndex, tk::kInterfacePackage, kWhite);
  DrawString(141 - STRLEN(card.m_name.c_str(), 2) / 2, 54, card.m_name.c_str(), kYellow, 0, 0, 0, 2);
  DrawWrapped(card.m_desc, 72, 16);
  std::string cost;
  // A cost of 0 has two meanings: powers 1 and 2 are free, while for any other power the text says
  // the cost depends on the item created.
  if (card.m_mCrystalSpend != 0) {
    cost = Fmt("消耗魔核：%d颗", card.m_mCrystalSpend);
  } else {
    cost = m_wIndex == 1 || m_wIndex == 2 ? "不消耗魔核" : "创造不同的道具，消耗的魔核数量不同。";
  }
  DrawString(141 - STRLEN(cost.c_str(), 1) / 2, 122, cost.c_str(), kWhite, 0, 0, 0, 1);
  if (card.m_maxUse != 0) {
    const std::string uses = Fmt("每天可使用次数：%d", card.m_maxUse);
    DrawString(141 - STRLEN(uses.c_str(), 1) / 2, 138, uses.c_str(), kWhite, 0, 0, 0, 1);
  }
  const std::string command = "神权指令：@" + card.m_name + " " + ArgumentHint(m_wIndex);
  DrawString(141 - STRLEN(command.c_str(), 1) / 2, 154, command.c_str(), kWhite, 0, 0, 0, 1);
}

// ---- The guild skill button ------------------------------------------------------------------------

CCtrlGuildSkillButton::~CCtrlGuildSkillButton() { ReleaseTex(); }

bool CCtrlGuildSkillButton::Create(CControl* parent, int x, int y, int skill) {
  TRACE_SCOPE("CCtrlGuildSkillButton::Create");
  m_nSkill = skill;
  // Looks up only skills 1 to 11, and only with player data present; otherwise the button is still
  // created, but with no size.
  const CXmlGuildSkillData* data =
      skill >= 1 && skill <= kLastSkill && g_pSelfData != nullptr ? g_pSelfData->m_xmlGuildSkillMgr.FindSkill(skill) : nullptr;
  if (data == nullptr) return CControl::Create(parent, x, y, 0, 0, CCtrlClubItem::kListStyle, 0xFFFFFFFF, nullptr);
  SetText(data->m_name.c_str());
  LoadTexXML(skill, data->m_tex);
  // The position comes from the skill's data; the x and y passed in serve only when there is none.
  return CControl::Create(parent, data->m_posX, data->m_posY, 40, 40, CCtrlClubItem::kListStyle, 0xFFFFFFFF, nullptr);
}

// m_pBackTex merely points at one of the three textures, so it is reset with them and must not be
// deleted on its own.
void CCtrlGuildSkillButton::ReleaseTex() {
  for (ITexture*& texture : m_pTex) tk::DeleteTexture(texture);
  m_pBackTex = nullptr;
}

void CCtrlGuildSkillButton::LoadTexXML(int skill, int first) {
  TRACE_SCOPE("CCtrlGuildSkillButton::LoadTexXML");
  if (skill < 1 || skill > kLastSkill) {
    ReleaseTex();
    ReSize(30, 30);
    return;
  }
  // Loads three pictures in a row: a first of 500 gives 500, 501 and 502. Textures that exist are
  // reused, so calling this again does not allocate more.
  for (int i = 0; i < 3; ++i) {
    ITexture*& texture = m_pTex[static_cast<std::size_t>(i)];
    if (texture == nullptr) texture = tk::NewTexture();
    if (first > 0) tk::LoadTexture(texture, tk::kInterfacePackage, first + i);
  }
}

int CCtrlGuildSkillButton::ShownLevel() const {
  const CGuildMgr* guild = OwnGuild();
  if (guild == nullptr || OwnText(5).empty()) return 0;
  return CGuildMgr::LevelOf(guild->ownSkills, m_nSkill);
}

void CCtrlGuildSkillButton::Draw() {
  m_byLevel = static_cast<BYTE>(ShownLevel());
  if (m_bPointInside != 0 && m_pRootWnd != nullptr) {
    // Kept in a member because its address is handed on with the cursor and must stay valid after
    // Draw returns.
    m_tipSkill = GuildSkillRef{static_cast<BYTE>(m_nSkill), m_byLevel};
    m_pRootWnd->SetCursorKind(kCardPointerKind, CTipSubject(this, &m_tipSkill));
  }
  // Level 0 shows the first picture and levels 1 to 10 the second. The choice has to come before
  // CControl::Draw so that it counts for this frame.
  if (m_byLevel == 0) {
    m_pBackTex = m_pTex[0];
  } else if (m_byLevel <= 10) {
    m_pBackTex = m_pTex[1];
  }
  CControl::Draw();
  DrawString(44, 32, std::to_string(m_byLevel).c_str(), 0xFF000000, 0, 0, 0, 1);
}
