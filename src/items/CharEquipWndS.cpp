/*
 * Presents the own character's record as a window. Before each drawing, Draw decides which of two
 * icons at one place is visible; OnDraw then paints the figure, texts and portrait and keeps the
 * measured edges of name and title, which HoverIndex needs when UpdateTip picks the tip. Clicks
 * arrive in Msg: turning the figure is local, while temper, portrait and wardrobe clicks only send
 * requests, so the picture follows when the record changes. ComparisonFor is independent of the
 * window and looks up the worn good in a pack.
 */
#include "items/CharEquipWndS.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "core/TextColor.h"
#include "core/TextHelpers.h"
#include "core/Trace.h"
#include "gamedata/DataBlocks.h"
#include "items/CtrlGoodIcon.h"
#include "items/FeatureWndHelpers.h"
#include "items/FigureStep.h"
#include "items/ItemWndHelpers.h"
#include "net/GameControl.h"
#include "ui/ButtonS.h"
#include "ui/MainWin.h"
#include "ui/ToolkitServices.h"
#include "quests/NewbieGuide.h"
#include "social/GuildCards.h"
#include "world/Character.h"
#include "world/GameWnd.h"
#include "world/SelfHelper.h"

IMPLEMENT_TAGCLASS(CCharEquipWndS, CCtrlWindowSAuto)
WindowClassState CCharEquipWndS::s_classState{15, 1, CCharEquipWndS::kSkin, true, 0, 0};
int CCharEquipWndS::s_nFrameCounter = 0;

namespace {

// Must match the size of m_slots, which is filled in a loop up to this count.
constexpr int kEquipSlots = 19;
// Indexed by equipment slot. Slots 10 to 15 and 18 repeat the place of an earlier slot, such as 10
// on 9 at (202, 66), so only one icon of such a pair may show; 16 and 17 have places of their own.
constexpr POINT kEquipSlotPlaces[kEquipSlots] = {{147, 66}, {37, 66},   {37, 114},  {202, 114}, {92, 66},
                                                 {37, 162}, {202, 162}, {37, 210},  {202, 210}, {202, 66},
                                                 {202, 66}, {92, 66},   {37, 210},  {202, 114}, {202, 210},
                                                 {37, 66},  {92, 255},  {146, 255}, {202, 162}};
constexpr int kTurnLeftType = 88;
constexpr int kTurnRightType = 89;
constexpr int kPanelButtonType = 360;
constexpr int kRankedPanelButtonType = 424;
constexpr int kTemperButtonType = 440;
constexpr int kWardrobeButtonType = 564;
constexpr int kTurnSound = 8;
constexpr int kGuideAimLevel = 47;
constexpr RECT kPortraitBox = {23, 255, 23 + 62, 255 + 62};
constexpr RECT kAmuletBox = {145, 259, 183, 299};
constexpr int kNameX = 80;
constexpr int kTitleCentreX = 292;
constexpr int kTextY = 44;
constexpr int kValueCentreX = 324;
constexpr int kValueLeft = 294;
constexpr int kValueRight = 354;
constexpr int kValueTop = 64;
constexpr int kValueStep = 20;
constexpr int kPortraitTip = 19;
constexpr int kNameTextKind = 6;

// Indexed by the result of HoverIndex: name, title, then the value rows from 2 on. The order from
// the third entry must therefore follow the rows of ValueText.
const char* const kHoverTips[] = {
    "你的名字",
    "职业和称号",
    "级别是成长的象征，也\n标志着下列能力的高低",
    "目前获得的经验，在屏\n幕左上，也有直接的经\n验槽显示，不断修练至\n100%才会等级升高",
    "这是你在社会的人气表\n现，往往和集体活动，\n任务，和竞技游戏相关",
    "人的恶念在任务，集体\n活动后发生变化，这会\n影响到你将来过什么样\n生活",
    "这是你的生命活力，在\n屏幕左上，也有直接的\n体力槽显示，如果活力\n为0，就要挂了！",
    "魔法能量，在屏幕左上\n，也有直接的法力槽显\n示，如果法力为0，就无\n法发挥威力强大的技能！",
    "背包能力，直接影响你\n能携带多少东西，当然\n也包括戴在身上的物件\n，在屏幕左下，也有\n直接的负重槽显示，如\n果100%满槽，就无法背\n更多的东东！",
    "魔法躲避能力，越高就\n越可能避开对方的魔法\n攻击！",
    "不使用魔法时，基本的\n攻击力，越高会对技能\n攻击威力有加成！",
    "面对不使用魔法的对手\n攻击，基本的防御能力\n，越高会对防御强度有\n加成！",
    "基本的魔法攻击力，越\n高会对施放技能的威力\n有加成！",
    "面对使用魔法的对手攻\n击，基本的防御能力，\n减少所受魔法攻击的伤\n害！",
    "不使用魔法的攻击时，\n和对方的闪避一较高下\n，越高，效果击中对方\n的情况越多!",
    "面对非魔法攻击的时候\n，和对方的命中一较高\n下，越高，避开对方的\n情况越多!"};

// The portrait style and temper: the two words at record offset 284.
int PortraitStyle(const CharacterRecord& r) { return static_cast<int>(r.unknown284 & 0xFFFF); }
// The high word: 0x00030004 means temper 3 with portrait style 4.
int Temper(const CharacterRecord& r) { return static_cast<int>(r.unknown284 >> 16); }

// The edges themselves do not count: in a box from 23 to 85, x hits from 24 to 84.
bool StrictlyInside(int x, int y, const RECT& r) { return x > r.left && x < r.right && y > r.top && y < r.bottom; }

}  // namespace

CCharEquipWndS::CCharEquipWndS() { m_nPageCount = 1; }

// Gives an empty text without an own record or for a row outside 0 to 13, so callers can draw the
// result unchecked.
std::string CCharEquipWndS::ValueText(int row) {
  const CharacterRecord* r = feature::OwnRecord();
  if (r == nullptr) return {};
  const WORD* pairs = r->attributePairs;  // attack, magic attack, defence, magic defence: low, high
  switch (row) {
    case 0: return Fmt("%d", r->level);
    case 1: {
      char text[16];
      // Formatted as unsigned, so totals above 2147483647 do not show as negative.
      std::snprintf(text, sizeof text, "%u", r->exp);
      return text;
    }
    case 2: return Fmt("%d", static_cast<int>(r->money4));  // popularity (offset 300)
    case 3: return Fmt("%d", r->signed342);                 // evil value
    case 4: return Fmt("%d/%d", r->hp, r->hpMax);
    case 5: return Fmt("%d/%d", r->mp, r->mpMax);
    case 6: return Fmt("%d/%d", r->weight, r->weightLimit);
    case 7: return Fmt("%d", r->attribute221);
    case 8: return Fmt("%d-%d", pairs[0], pairs[1]);
    // The rows put defence before magic attack while the record stores them the other way round,
    // so row 9 reads words 4 and 5 and row 10 reads words 2 and 3.
    case 9: return Fmt("%d-%d", pairs[4], pairs[5]);
    case 10: return Fmt("%d-%d", pairs[2], pairs[3]);
    case 11: return Fmt("%d-%d", pairs[6], pairs[7]);
    case 12: return Fmt("%d", r->attribute223);
    case 13: return Fmt("%d", r->attribute220);
    default: return {};
  }
}

void CCharEquipWndS::OnCreate() {
  TRACE_SCOPE("CCharEquipWndS::OnCreate");
  CMainGuide.CheckWindowStep(4394, 1);  // the main tutorial waits for this window
  SetCloseButton(334, 10, tk::kCloseButtonType);
  CreateInEquip();
}

const CGoodRecord* CCharEquipWndS::ComparisonFor(const CGoodRecord& described, int pack) {
  TRACE_SCOPE("CCharEquipWndS::ComparisonFor");
  if (!described.IsGoods() || described.Wire().id == 0) return nullptr;
  const int slot = CCtrlGoodIcon::GetKindSlot(described.Wire().StdMode);
  const CGoodRecord* worn = CCtrlGoodIcon::FindPackHead(pack);
  // The slot is checked against both the window's 19 slots and the size of the given pack, since
  // another pack may hold fewer records. A negative slot means the kind is not worn.
  if (worn == nullptr || slot < 0 || slot >= std::min(kEquipSlots, CCtrlGoodIcon::FindPackMax(pack)))
    return nullptr;
  const CGoodRecord& good = worn[slot];
  // Id 0 counts as an empty slot, and a good with the described id is not compared with itself.
  return good.Wire().id != 0 && good.Wire().id != described.Wire().id ? &good : nullptr;
}

void CCharEquipWndS::CreateInEquip() {
  TRACE_SCOPE("CCharEquipWndS::CreateInEquip");
  for (int slot = 0; slot < kEquipSlots; ++slot) {
    auto* icon = new CCtrlGoodIcon();
    AddControl(icon, -1);
    icon->Create(this, kEquipSlotPlaces[slot].x, kEquipSlotPlaces[slot].y, CCtrlGoodIcon::kPackEquip, slot);
    m_slots[static_cast<std::size_t>(slot)] = icon;
  }
  m_pTurnLeft = CCtrlButtonS::AddTo(this, 90, 230, kTurnLeftType);
  m_pTurnRight = CCtrlButtonS::AddTo(this, 175, 230, kTurnRightType);
  for (CCtrlButtonS* turn : {m_pTurnLeft, m_pTurnRight}) {
    turn->SetClickSound(kTurnSound);
    turn->SetTips("点击可以360度\n看自己的形象");
  }
  m_pSettings = CCtrlButtonS::AddTo(this, 87, 323, kPanelButtonType);
  m_pSettings->SetText("人物设置");
  // The button's look is chosen here only, so a status that changes while the window is open does
  // not alter it.
  if (g_pSelfData != nullptr && g_pSelfData->m_helper.IsStatusOn(CCharSettingWndS::kRankStatus)) m_pSettings->ChangeType(kRankedPanelButtonType);
  m_pRelations = CCtrlButtonS::AddTo(this, 87, 302, kPanelButtonType);
  m_pRelations->SetText("社会关系");

  const int below = kPortraitBox.bottom + 8;
  m_pPortraitLeft = CCtrlButtonS::AddTo(this, kPortraitBox.left, below, kTurnLeftType);
  m_pPortraitRight = CCtrlButtonS::AddTo(this, 0, below, kTurnRightType);
  // Placed at x 0 first and moved afterwards, because the width is known only once the button
  // exists. Its right edge then meets the portrait's at 85.
  m_pPortraitRight->Move(kPortraitBox.right - m_pPortraitRight->m_nWidth, below);
  m_pTemper = CCtrlButtonS::AddTo(this, 0, 0, kTemperButtonType);
  // Centred under the 62 wide portrait: a button 40 wide would go to x = 23 + 11 = 34.
  m_pTemper->Move(kPortraitBox.left + (62 - m_pTemper->m_nWidth) / 2, kPortraitBox.bottom + 6);
  // No real temper is -1 here, so the next OnDraw sees a difference and writes the word on the new
  // button.
  m_nShownTemper = -1;

  m_pWardrobe = CCtrlButtonS::AddTo(this, 193, 260, kWardrobeButtonType);
  m_pWardrobe->SetTips("我的晴岚衣橱");
  m_pWardrobe->m_nNewbieUnlock = kGuideAimLevel;

  for (std::size_t i = 0; i < m_guildSkills.size(); ++i) {
    auto* skill = new CCtrlGuildSkillButton();
    AddControl(skill, -1);
    // Guild skills are numbered from 1, the array from 0.
    skill->Create(this, 0, 0, static_cast<int>(i) + 1);
    // A skill the table lacks has no place, size or picture: it stays hidden rather than write
    // its level in the window's corner.
    const bool tabled = skill->m_nWidth > 0;
    skill->SetShow(tabled);
    skill->SetEnable(tabled);
    m_guildSkills[i] = skill;
  }
}

void CCharEquipWndS::OnAfterOpen() { RootWndMsg(4390, 1, 0); }

void CCharEquipWndS::DoBeforeClose() {
  TRACE_SCOPE("CCharEquipWndS::DoBeforeClose");
  // Answers what was sent while the window was open: 4390 got 1 from OnAfterOpen, and the panel
  // ids 4393 and 4400 get 2 from the buttons in Msg. Here each gets 0.
  RootWndMsg(4393, 0, 0);
  RootWndMsg(4390, 0, 0);
  RootWndMsg(4400, 0, 0);
  StoreClassState();
}

// A paired slot shows at its main slot's place only while the main slot is empty.
void CCharEquipWndS::ShowPairedSlots() {
  for (int paired = 10; paired < kEquipSlots; ++paired) {
    const int main = CCtrlGoodIcon::GetMainSlot(paired);
    // Slots without a separate main slot in range keep their icon as it is.
    if (main < 0 || main >= kEquipSlots || main == paired) continue;
    CCtrlGoodIcon* mainIcon = m_slots[static_cast<std::size_t>(main)];
    CCtrlGoodIcon* pairIcon = m_slots[static_cast<std::size_t>(paired)];
    if (mainIcon == nullptr || pairIcon == nullptr) continue;
    const CGoodRecord* good = mainIcon->GetGood();
    const bool mainShown = good != nullptr && !good->IsEmpty();
    // Showing and enabling change together, so that of two icons at one place only the visible one
    // is active.
    mainIcon->SetShow(mainShown);
    mainIcon->SetEnable(mainShown);
    pairIcon->SetShow(!mainShown);
    pairIcon->SetEnable(!mainShown);
  }
}

void CCharEquipWndS::Draw() {
  TRACE_SCOPE("CCharEquipWndS::Draw");
  // Must run before the base class draws, because the goods may have changed since the last frame.
  ShowPairedSlots();
  CCtrlWindowSAuto::Draw();
}

// The counter is static and carries on from one window to the next, while the frame belongs to
// this window.
void CCharEquipWndS::StepFigure() { StepFigureFrame(kPlayerActionRows, s_nFrameCounter, m_nFrame); }

void CCharEquipWndS::OnDraw() {
  TRACE_SCOPE("CCharEquipWndS::OnDraw");
  // Drawn before the fold check, so a folded window keeps its caption. The text is centred on x
  // 182 in a box 200 wide.
  DrawStringAlign(182 - 100, 18, 200, "装备", 1, m_dwTextColors[0], 0, 0, 0, 1);
  const CharacterRecord* r = feature::OwnRecord();
  if (IsFolded() || r == nullptr) return;
  const CCharacter& self = g_pSelfData->m_character;

  StepFigure();
  FigureRecord figure;
  figure.looks = reinterpret_cast<const BYTE*>(&r->looks2);
  figure.direction = m_nDirection;
  figure.frame = m_nFrame;
  figure.sex = r->sex;
  figure.job = r->classId;
  CGameWnd::DrawLooks(m_nScreenX + 10, m_nScreenY + 76, figure);

  const char* name = self.GetShownName();
  const int nameWidth = STRLEN(name, 1);
  // The edges are kept for HoverIndex. A name 48 wide runs from 80 - 24 = 56 to 104.
  m_nNameLeft = kNameX - nameWidth / 2;
  m_nNameRight = m_nNameLeft + nameWidth;
  // The name takes its own palette colour and the rest of its text kind's look.
  DrawString(m_nNameLeft, kTextY, name, GetPaletteColor(r->nameColour), 0, 0, itemwnd::TextRim(kNameTextKind), 1);
  // The string needs a named local, because title points into it until the text is drawn.
  const std::string composed = CSelfHelper::CompTitle(CSelfHelper::kTitleOwn);
  const char* title = composed.c_str();
  const int titleWidth = STRLEN(title, 1);
  m_nTitleLeft = kTitleCentreX - titleWidth / 2;
  m_nTitleRight = m_nTitleLeft + titleWidth;
  DrawString(m_nTitleLeft, kTextY, title, GetPaletteColor(CTextColor::GetColorIndex(kNameTextKind)), 0, 0, 0, 1);

  const DWORD valueColour = GetPaletteColor(CTextColor::GetColorIndex(0));
  for (int row = 0; row < kValueRows; ++row) {
    const std::string text = ValueText(row);
    DrawString(kValueCentreX - STRLEN(text.c_str(), 1) / 2, kValueTop + kValueStep * row, text.c_str(), valueColour, 0, 0,
               0, 1);
  }
  CSelfHelper::DrawPortait(this, kPortraitBox.left, kPortraitBox.top, 62, 62, PortraitStyle(*r), Temper(*r),
                           static_cast<int>(r->sex), 0.7f);
  // The word is set only when the record's temper differs from the one last shown, not on every
  // frame.
  if (Temper(*r) != m_nShownTemper && m_pTemper != nullptr) {
    m_nShownTemper = Temper(*r);
    const char* temper = CSelfHelper::TemperName(m_nShownTemper);
    m_pTemper->SetText(temper != nullptr ? temper : "");
  }
  g_pSelfData->m_helper.DrawDesignation(this, 184, 130, static_cast<int>(r->classId), static_cast<int>(r->sex),
                                        static_cast<int>(r->unknown296));
  // Comes last because the hit test uses the name and title edges measured above.
  UpdateTip();
}

int CCharEquipWndS::HoverIndex(int x, int y) const {
  // Later tests overwrite earlier ones, so where areas overlap the last match wins, with the
  // portrait above all.
  int index = -1;
  if (x > m_nNameLeft && x < m_nNameRight && y > kTextY && y < kTextY + 12) index = 0;
  if (x > m_nTitleLeft && x < m_nTitleRight && y > kTextY && y < kTextY + 12) index = 1;
  for (int row = 0; row < kValueRows; ++row) {
    const int top = kValueTop + kValueStep * row;
    // Rows are 20 apart but only 12 high: y 90 lies in row 1 (84 to 96) and gives index 3, while y
    // 100 falls between two rows and matches nothing.
    if (x > kValueLeft && x < kValueRight && y > top && y < top + 12) index = row + 2;
  }
  if (StrictlyInside(x, y, kPortraitBox)) index = kPortraitTip;
  return index;
}

void CCharEquipWndS::UpdateTip() {
  if (m_pRootWnd == nullptr) return;
  // The pointer is kept in screen coordinates, the boxes in window coordinates.
  const int x = m_pRootWnd->m_nPointerX - m_nScreenX;
  const int y = m_pRootWnd->m_nPointerY - m_nScreenY;
  // This box has no hover index of its own, so it is handled first and ends the search.
  if (StrictlyInside(x, y, kAmuletBox)) {
    SetTips("？？？");
    return;
  }
  const int index = HoverIndex(x, y);
  // Must be caught before the table is read: index 19 lies beyond the sixteen entries of
  // kHoverTips.
  if (index == kPortraitTip)
    SetTips("选择属于你自己的个性表情。");
  else
    SetTips(index >= 0 ? kHoverTips[index] : nullptr);
}

bool CCharEquipWndS::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CCharEquipWndS::Msg");
  const CharacterRecord* r = feature::OwnRecord();
  CControl* sender = code == kNtClicked ? ParamCtrl(second) : nullptr;
  // Messages other than clicks, and clicks while there is no own record, go to the base class, so
  // the branches below can use r freely.
  if (sender == nullptr || r == nullptr) return CCtrlWindowSAuto::Msg(code, first, second);
  const int styles = CSelfHelper::GetStyleCount();
  if (sender == m_pTurnLeft) {
    // Eight directions in a ring: 7 is followed by 0, and the other button goes from 0 back to 7.
    m_nDirection = m_nDirection >= 7 ? 0 : m_nDirection + 1;
  } else if (sender == m_pTurnRight) {
    m_nDirection = m_nDirection <= 0 ? 7 : m_nDirection - 1;
  } else if (sender == m_pSettings) {
    RootWndMsg(4393, 2, 0);
  } else if (sender == m_pRelations) {
    RootWndMsg(4400, 2, 0);
  } else if (sender == m_pTemper) {
    // Asks for the next temper with the style unchanged. The remainder wraps the last one to 0:
    // with five tempers, 4 becomes (4 + 1) % 5 = 0.
    if (g_pGameControl != nullptr)
      g_pGameControl->SEND_CharEquip_Oper(PortraitStyle(*r), (Temper(*r) + 1) % CSelfHelper::GetTemperCount());
  } else if (sender == m_pPortraitLeft) {
    // The count is added before subtracting so the remainder cannot go negative: with ten styles,
    // style 0 becomes (0 + 10 - 2) % 10 = 8. Steps of two stay on even or odd styles as long as
    // the count is even.
    if (g_pGameControl != nullptr) g_pGameControl->SEND_CharEquip_Oper((PortraitStyle(*r) + styles - 2) % styles, Temper(*r));
  } else if (sender == m_pPortraitRight) {
    if (g_pGameControl != nullptr) g_pGameControl->SEND_CharEquip_Oper((PortraitStyle(*r) + 2) % styles, Temper(*r));
  } else if (sender == m_pWardrobe) {
    if (g_pGameControl != nullptr) g_pGameControl->SEND_ClothesWndOper(r->id, 0, 0);
  } else {
    // Clicks from other controls are left to the base class.
    return CCtrlWindowSAuto::Msg(code, first, second);
  }
  return true;
}
