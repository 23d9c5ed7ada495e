/*
 * Lists the player's own skills with the level and the two costs of each, and asks the server to
 * raise the chosen one. Each drawing rebuilds the list, so a change in the skill data shows at the
 * next frame. The pointer handlers only note the hovered and the clicked row; DrawRow reads them
 * to shade the row and pick the description, and Msg adds the scroll position to find the skill to
 * send. Rows are counted on the screen, so after scrolling the same clicked row means another
 * skill.
 */
#include "events/PKSkillStudyNPCWndS.h"

#include <algorithm>
#include <cstdio>

#include "core/Colours.h"
#include "core/TextHelpers.h"
#include "core/Trace.h"
#include "events/ArenaShared.h"
#include "gamedata/GameData.h"
#include "gamedata/MagicDataMgr.h"
#include "mainwnd/FeatureWndCommands.h"
#include "net/GameControl.h"
#include "render/Texture.h"
#include "ui/ButtonS.h"
#include "ui/Scroll.h"
#include "ui/ToolkitRender.h"
#include "ui/ToolkitServices.h"
#include "events/Wiring.h"
#include "world/Character.h"
#include "world/SelfHelper.h"

IMPLEMENT_TAGCLASS(CPKSkillStudyNPCWndS, CCtrlWindowS)
IMPLEMENT_WINDOWS_STATE(CPKSkillStudyNPCWndS, arena::kSkillSkin)

namespace {

using namespace arena;

constexpr int kCmdTrainer = 874;
constexpr int kOwnSkill = 1;
constexpr int kPassive = 1;
// Skills left out of the list even when the player owns them.
constexpr int kHiddenSkills[] = {82, 84, 88, 96};
constexpr int kEmptyPicture = 4995;
constexpr RECT kDescription{20, 100, 276, 139};
constexpr int kListLeft = 23;
constexpr int kListRight = 313;
// Indexed by job minus 1, so the texts must stay in the order of jobs 1 to 4.
constexpr const char* kEmptyTexts[] = {
    "我已经把能教的都教给你了，要想提升的更高就需要你自己多去锻炼了，我的勇士，拿起你手中的武器，战斗吧！！",
    "要学习更高深的魔法，只需要你不断的突破自己了，年轻的法师，去创造自己的传奇吧！",
    "你现在已经是一名很厉害的猎人了，好好运用你学习到的技能吧，我们猎人是十分强大的。",
    "我已经不能再教你新技能了，好好的运用你现在的神圣之力吧！",
};

const CharacterRecord* Own() { return g_pSelfData != nullptr ? &g_pSelfData->m_character.m_record : nullptr; }

// The three numbers of a row: the level it needs and its two costs.
struct RowCosts {
  int level = 0;
  int first = 0;
  int second = 0;
  // Borrowed from the skill's level record, not owned; null when there is no such record.
  const std::string* description = nullptr;
};

RowCosts CostsOf(const CXmlPKMagic& skill, int ownLevel) {
  RowCosts costs;
  // The record is looked up at the own level minus 1, so level 3 reads entry 2. Without a record
  // the three numbers stay 0.
  if (const CxmlPKMagicLevel* level = skill.GetLevel(ownLevel - 1)) {
    costs = {level->m_lvl, level->m_money, level->m_reputation, &level->m_desc};
  }
  // A passive skill takes both costs from the manager, the same for all passive skills; the level
  // and description from its record stay.
  if (skill.m_passive == kPassive && g_pSelfData != nullptr) {
    costs.first = g_pSelfData->m_xmlPKMagicMgr.GetPassiveMoney();
    costs.second = g_pSelfData->m_xmlPKMagicMgr.GetPassiveReputation();
  }
  return costs;
}

}  // namespace

void InstallTrainerCalls() {
  FeatureWndCalls().pkSkillSetFlag = [](CControl* window, bool flag) {
    // The kind test is what makes the cast below valid; null and windows of another class are
    // ignored.
    if (window != nullptr && window->IsKindOf(TAGCLASS(CPKSkillStudyNPCWndS)))
      static_cast<CPKSkillStudyNPCWndS*>(window)->SetFlag(flag);
  };
}

void CPKSkillStudyNPCWndS::OnCreate() {
  TRACE_SCOPE("CPKSkillStudyNPCWndS::OnCreate");
  CCtrlWindowS::OnCreate();
  m_nPortrait = kPortraitBase + TalkPortrait();
  constexpr int kHeadingTextures[4] = {483, 484, 485, 486};
  constexpr int kHeadingX[4] = {96, 145, 200, 260};
  for (int i = 0; i < 4; ++i) {
    m_pHeadings[i] = CCtrlButtonS::AddTo(this, kHeadingX[i], 76, kHeadingTextures[i]);
    // The headings are buttons used for their pictures only, so they are disabled.
    m_pHeadings[i]->SetEnable(false);
  }
  m_pLearn = CCtrlButtonS::AddTo(this, 36, 397, 487);
  m_pClose = CCtrlButtonS::AddTo(this, 253, 397, 488);
  m_pScroll = new CCtrlScroll(CCtrlScroll::kFactorySkin);
  AddControl(m_pScroll, -1);
  m_pScroll->Create(this, 319, 91, 18, 298, CCtrlScroll::kFactorySkin);
  // Comes after the scroll bar is made, because the update also sets that bar's range.
  UpdateToRealID();
}

void CPKSkillStudyNPCWndS::UpdateToRealID() {
  TRACE_SCOPE("CPKSkillStudyNPCWndS::UpdateToRealID");
  // Cleared before the check for character data, so without that data the list is empty and OnDraw
  // never reaches DrawRow.
  m_ids.clear();
  if (g_pSelfData == nullptr) return;
  CMagicDataMgr& book = GetMagicDataMgr();
  int owned[kMaxSkills] = {};
  const int count = book.ListByKind(owned, kMaxSkills, kOwnSkill);
  for (int i = 0; i < count; ++i) {
    const int id = owned[i];
    if (std::find(std::begin(kHiddenSkills), std::end(kHiddenSkills), id) != std::end(kHiddenSkills)) continue;
    const CXmlPKMagic* skill = g_pSelfData->m_xmlPKMagicMgr.FindMagic(id);
    // The skill must have all three records, since DrawRow needs each of them for its line.
    if (book.GetMagicDef(id) == nullptr || book.Find(id, kOwnSkill) == nullptr || skill == nullptr) continue;
    // Kind 1 shows only passive skills, any other kind only the rest.
    if ((skill->m_passive == kPassive) != (m_nKind == 1)) continue;
    m_ids.push_back(id);
  }
  // Sorting by id keeps each skill on its row from one rebuild to the next.
  std::sort(m_ids.begin(), m_ids.end());
  const int size = static_cast<int>(m_ids.size());
  if (m_pScroll == nullptr) return;
  m_pScroll->SetEnable(size >= kRows + 1);
  // The range is the number of skills that do not fit: with kRows + 3 skills it is 3, and at
  // position 3 the last kRows are shown.
  m_pScroll->SetRange(size >= kRows + 1 ? size - kRows : 0);
}

int CPKSkillStudyNPCWndS::FirstShown() const { return m_pScroll != nullptr ? m_pScroll->GetPos() : 0; }

bool CPKSkillStudyNPCWndS::OnMouseMove(int x, int y) {
  // Integer division gives the row: one and a half row heights below the list's top is row 1.
  // There is no lower bound, but a row beyond the drawn ones matches nothing in DrawRow.
  m_nHoverRow = x >= kListLeft && x <= kListRight && y > kListTop ? (y - kListTop) / kRowHeight : -1;
  return CCtrlWindowS::OnMouseMove(x, y);
}

bool CPKSkillStudyNPCWndS::OnLeftButtonUp(int x, int y) {
  TRACE_SCOPE("CPKSkillStudyNPCWndS::OnLeftButtonUp");
  // One pixel narrower on each side than the hover area, 24 to 312. A click outside it gives -1
  // and so drops the selection.
  m_nClickedRow = x >= kListLeft + 1 && x <= kListRight - 1 && y > kListTop ? (y - kListTop) / kRowHeight : -1;
  return CCtrlWindowS::OnLeftButtonUp(x, y);
}

bool CPKSkillStudyNPCWndS::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CPKSkillStudyNPCWndS::Msg");
  CControl* sender = ParamCtrl(second);
  if (code == kNtClicked && sender != nullptr && sender == m_pLearn) {
    const int index = FirstShown() + m_nClickedRow;
    // The first bounds refuse no selection and clicks below the last row; the index bound refuses
    // an empty row when there are fewer skills than rows.
    if (m_nClickedRow >= 0 && m_nClickedRow < kRows && index < static_cast<int>(m_ids.size()) && g_pGameControl != nullptr)
      g_pGameControl->SEND_Adorn_SkillStar(m_ids[static_cast<std::size_t>(index)]);
    return true;
  }
  if (code == kNtClicked && sender != nullptr && sender == m_pClose) {
    // The window does not close itself here; it queues the trainer command for the frame handling.
    if (g_pSelfData != nullptr) g_pSelfData->m_helper.PushFrameMsg(kCmdTrainer, 0, 0, nullptr);
    return true;
  }
  return CCtrlWindowS::Msg(code, first, second);
}

void CPKSkillStudyNPCWndS::DrawRow(int row, int id) {
  const CharacterRecord* own = Own();
  // Uses the character data unchecked: rows exist only when UpdateToRealID found it in the same
  // drawing.
  const CXmlPKMagic* skill = g_pSelfData->m_xmlPKMagicMgr.FindMagic(id);
  const MagicEntry* entry = GetMagicDataMgr().Find(id, kOwnSkill);
  const MagicDef* def = GetMagicDataMgr().GetMagicDef(id);
  if (own == nullptr || skill == nullptr || entry == nullptr || def == nullptr) return;
  const int y = kListTop + row * kRowHeight;
  const DWORD shade = GetLiveShade(0);
  // The mask limits the top byte of the colour to 0x3F for a faint shade, while the clicked row
  // below sets at least 0x70 there and is drawn over it.
  if (row == m_nHoverRow) tk::FillRect(shade & 0x3FFFFFFF, m_nScreenX + kListLeft, m_nScreenY + y,
                                       m_nScreenX + kListRight, m_nScreenY + y + kRowHeight);
  const RowCosts costs = CostsOf(*skill, entry->record.level);
  if (row == m_nClickedRow) {
    tk::FillRect(shade | 0x70000000, m_nScreenX + kListLeft, m_nScreenY + y, m_nScreenX + kListRight,
                 m_nScreenY + y + kRowHeight);
    // Kept in the window because OnDraw prints it after all rows are done.
    if (costs.description != nullptr) m_strDescription = *costs.description;
  }
  const bool passive = skill->m_passive == kPassive;
  const bool noPoints = passive && own->passivePoints == 0;
  // A value is red when the player falls short of it; a passive skill without points left turns
  // all of them red.
  const auto colour = [noPoints](bool short_) { return short_ || noPoints ? kRed : kWhite; };
  DrawTextureByNum(27, y, static_cast<int>(def->icon) + 2, kInterfacePackage, kWhite);
  DrawString(78, y + 18, skill->m_name.c_str(), noPoints ? kRed : kWhite, 0, 0, 0, 1);
  char text[24];
  std::snprintf(text, sizeof text, "%d", costs.level);
  DrawString(161, y + 18, text, colour(own->level < costs.level), 0, 0, 0, 1);
  std::snprintf(text, sizeof text, "%d", costs.first);
  // Compared in 64 bits so that a large balance cannot change sign against the int cost. With 500
  // money a cost of 800 is red.
  DrawString(196, y + 18, text, colour(static_cast<long long>(own->money) < costs.first), 0, 0, 0, 1);
  std::snprintf(text, sizeof text, "%d", costs.second);
  DrawString(254, y + 18, text, colour(static_cast<long long>(own->honourPoints) < costs.second), 0, 0, 0, 1);
}

void CPKSkillStudyNPCWndS::OnDraw() {
  TRACE_SCOPE("CPKSkillStudyNPCWndS::OnDraw");
  UpdateToRealID();
  if (ITexture* picture = tk::GetTex(kInterfacePackage, m_nPortrait)) {
    const float width = static_cast<float>(picture->GetWidth()) * 0.7f;
    const float height = static_cast<float>(picture->GetHeight()) * 0.7f;
    // Placed by its lower right corner at (90, 88): a picture of 100 by 100 shrinks to 70 by 70
    // and starts at (20, 18).
    DrawTextureZoom(90 - static_cast<int>(width), 88 - static_cast<int>(height), 0.7f, 0.7f, m_nPortrait,
                    kInterfacePackage, kWhite);
  }
  const CharacterRecord* own = Own();
  if (m_ids.empty()) {
    DrawTextureByNum(0, 0, kEmptyPicture, kInterfacePackage, kWhite);
    const int job = own != nullptr ? own->arenaJob : 0;
    // No character data or a job outside 1 to 4 gives an empty text instead of an index out of the
    // table.
    m_strDescription = job >= 1 && job <= 4 ? kEmptyTexts[job - 1] : "";
  } else {
    // Without a selection the text of the last chosen skill must not linger.
    if (m_nClickedRow < 0) m_strDescription.clear();
    const int first = FirstShown();
    for (int row = 0; row < kRows && first + row < static_cast<int>(m_ids.size()); ++row)
      DrawRow(row, m_ids[static_cast<std::size_t>(first + row)]);
  }
  std::vector<std::string> lines;
  ParseStringToMultiLine(m_strDescription.c_str(), kDescription.right - kDescription.left, 1, lines);
  // Three lines at most, at 100, 113 and 126, which fills the box down to 139; further lines are
  // dropped.
  for (std::size_t i = 0; i < lines.size() && i < 3; ++i)
    DrawString(kDescription.left, kDescription.top + 13 * static_cast<int>(i), lines[i].c_str(), kWhite, 0, 0, 0, 1);
  // The passive points belong to kind 1 only, and the null test guards the read below.
  if (m_nKind != 1 || own == nullptr) return;
  char points[16];
  std::snprintf(points, sizeof points, "%d", own->passivePoints);
  DrawString(125, 410, "被动技能点数：", kWhite, 0, 0, 0, 1);
  DrawString(209, 410, points, kYellow, 0, 0, 0, 1);
}
