/*
 * Runs the pet window and the talent window beside it, both fed from the current pet's item
 * record. In the pet window a message or click sets m_nMode, and Update then rebuilds the skill
 * panel and toggles from that mode. Values, figure and hover tip are read from the record again
 * whenever the unfolded window is drawn. Draw also calls ShowDressSlots, which stores in
 * m_shownDress the slots whose frames OnDraw paints. The talent window keeps no state of its own
 * here: it works out its bonuses and its tip while drawing.
 */
#include "items/PetWndQ.h"

#include <cstdio>
#include <cstring>

#include "core/LittleEndian.h"
#include "core/TextColor.h"
#include "core/Trace.h"
#include "gamedata/DataBlocks.h"
#include "gamedata/MagicDataMgr.h"
#include "items/ClientGoodBufMgr.h"
#include "items/CtrlGoodIcon.h"
#include "items/CtrlSkillButton.h"
#include "items/FigureStep.h"
#include "items/ItemWndHelpers.h"
#include "items/PetPicture.h"
#include "net/GameControl.h"
#include "platform/Win32.h"
#include "trade/TradeHelperNew.h"
#include "ui/ButtonS.h"
#include "ui/LockButtonS.h"
#include "ui/MainWin.h"
#include "ui/ToolkitRender.h"
#include "ui/ToolkitServices.h"
#include "world/MagicShowControl.h"
#include "world/MapArray.h"
#include "world/SimpleCharacter.h"
#include "quests/NewbieGuide.h"

IMPLEMENT_TAGCLASS(CPetWndQ, CPetMiscWndQ)
IMPLEMENT_WINDOWS_STATE(CPetWndQ, 31)

CPetWndQ::~CPetWndQ() { StoreClassState(); }
IMPLEMENT_TAGCLASS(CPetApendWndQ, CPetMiscWndQ)
IMPLEMENT_WINDOWS_STATE(CPetApendWndQ, 33)

CPetApendWndQ::~CPetApendWndQ() { StoreClassState(); }

int CPetWndQ::s_nFrameCounter = 0;
std::string CPetWndQ::s_strPosition;

using itemwnd::Number;
using itemwnd::Pointer;

namespace {

constexpr int kOrnamentPack = 5;
constexpr int kBackgroundPack = 31;
// Where PetDword finds the ids of the worn background and ornament in a pet's record; an id of
// zero means nothing is worn.
constexpr std::size_t kBackgroundId = 60;
constexpr std::size_t kOrnamentId = 100;
// OnCreate hands the first set of places to the panel, Update the second whenever active skills
// are shown; the two start one pixel apart.
constexpr PetSkillPlaces kCreateActive{206, 128, 58, 58, 21, 296, 51};
constexpr PetSkillPlaces kShowActive{205, 127, 58, 58, 21, 296, 51};
constexpr PetSkillPlaces kPassivePlaces{224, 146, 58, 58, 41, 315, 51};
constexpr int kStatusOpened = 13;
constexpr int kStatusPublish = 14;
constexpr DWORD kAutoCraftBit = 1u << 8;
constexpr int kCmdAutoCraft = 865;
constexpr int kCmdSkillDrop = 1304;
// In window coordinates. Inside counts both edges, so x 27 and x 155 still belong to the picture.
constexpr RECT kPictureDrop = {27, 109, 155, 281};
constexpr int kGlowingKind = 9;
constexpr int kGlowEffect = 3531;

// Indexed by the result of HoverIndex. Entries 7 and 9 are null fillers because HoverIndex returns
// neither, so order and gaps must stay in step with it.
const char* const kTips[] = {"宠物的名字，想要有个\n性，找宠物饲养员帮忙！",
                             "宠物的自我天地，陪伴\n在你身边的宠物形象，\n大家都看得见哟！",
                             "当前宠物的活力情况，\n注意经常喂养，保持蓄\n满状态才能健康哟！",
                             "宠物的活力上限直接影\n响到他的活动时间和生\n命能力哟。而活力附加\n点影响到缝纫出的极品\n装备的属性好坏！",
                             "宠物的体力上限直接影\n响到他的负重能力哟。\n而体力附加点影响到打\n造出的极品武器的属性\n好坏！",
                             "宠物的魅力上限直接影\n响到他的交易能力哟。\n而魅力附加点影响到加\n工出的极品装备的属性\n好坏！",
                             "宠物的智力上限直接影\n响到他的摆摊能力哟！",
                             nullptr,
                             "宠物的级别越高，属性\n越高，可以增长的能力\n越高哟！",
                             nullptr,
                             "当前亲密度和升下一级\n所需值，蓄满即可升级"};

// The first four entries explain the bonus rows, the last four the talent pictures; the talent
// window's OnDraw picks them as i and 4 + i.
const char* const kApendTips[] = {
    "转生宠物使用天赋技能卷轴\n成功时，直接生成转生宠物\n的属性加成，增加人物物理\n攻击力！",
    "转生宠物使用天赋技能卷轴\n成功时，直接生成转生宠物\n的属性加成，增加人物魔法\n攻击力！",
    "转生宠物使用天赋技能卷轴\n成功时，直接生成转生宠物\n的属性加成，增加人物物理\n防御力！",
    "转生宠物使用天赋技能卷轴\n成功时，直接生成转生宠物\n的属性加成，增加人物魔法\n防御力！",
    "        天赋狂战\n  转生宠物天赋属性技能\n        等级越高\n 宠物获得的狂战属性越高\n可使用低级狂战技能卷轴或\n 者高级狂战技能进行升级",
    "        天赋魔暴\n  转生宠物天赋属性技能\n        等级越高\n 宠物获得的魔暴属性越高\n可使用低级魔暴技能卷轴或\n 者高级魔暴技能进行升级",
    "        天赋霸体\n  转生宠物天赋属性技能\n        等级越高\n 宠物获得的霸体属性越高\n可使用低级霸体技能卷轴或\n 者高级霸体技能进行升级",
    "        天赋圣甲\n  转生宠物天赋属性技能\n        等级越高\n 宠物获得的圣甲属性越高\n可使用低级圣甲技能卷轴或\n 者高级圣甲技能进行升级"};

bool Inside(int x, int y, const RECT& r) { return x >= r.left && x <= r.right && y >= r.top && y <= r.bottom; }

// Hiding a toggle disables it too. A null button is skipped, so Update does not depend on the
// toggles having been created.
void SetToggle(CCtrlButtonS* button, bool shown, bool pressed) {
  if (button == nullptr) return;
  button->SetShow(shown);
  button->SetEnable(shown);
  button->SetState(pressed ? 1 : 0);
}

// A two-state button of a type.
CCtrlButtonS* AddToggle(CControlContainer* parent, int x, int y, int type, const char* tip) {
  auto* button = new CCtrlButtonS;
  parent->AddControl(button, -1);
  button->Create(parent, x, y, type, 2);
  if (tip != nullptr) button->SetTips(tip);
  return button;
}

// The bits of a packed field; a signed field is read as a two's-complement number of its
// width and a negative value counts as 256 plus it.
int Factor(WORD word, int low, int width, bool isSigned) {
  // Bits 101 of a signed field of width 3 read as 5; the sign bit is set, so 5 - 8 = -3, which is
  // returned as 253. Unsigned, the same bits stay 5.
  int value = (word >> low) & ((1 << width) - 1);
  if (isSigned && (value & (1 << (width - 1))) != 0) value -= 1 << width;
  return value < 0 ? 256 + value : value;
}

}  // namespace

// ---- Pet window ----

void CPetWndQ::OnCreate() {
  TRACE_SCOPE("CPetWndQ::OnCreate");
  CMainGuide.CheckWindowStep(797, 1);  // the main tutorial waits for this window
  SetSwitchButton(262, 5, 2);
  m_bSwitchAllowed = 1;  // the "-" button folds the window to its title band
  SetCloseButton(292, 16, 1);
  for (int i = 0; i < 2; ++i) {
    auto* slot = new CCtrlGoodIcon;
    AddControl(slot, -1);
    slot->Create(this, 211 + 56 * i, 51, CCtrlGoodIcon::kPackPetSlot, i);
    m_petSlots[static_cast<std::size_t>(i)] = slot;
  }
  // Icons 0 and 1 are the two ornament slots, 2 and 3 the two background slots. Both icons of a
  // pair sit on the same spot, so at most one of them may be shown; they start hidden until
  // ShowDressSlots chooses.
  for (int i = 0; i < 4; ++i) {
    auto* icon = new CCtrlGoodIcon;
    AddControl(icon, -1);
    icon->Create(this, i < 2 ? 150 : 35, 243, i < 2 ? kOrnamentPack : kBackgroundPack, i % 2);
    icon->SetShow(false);
    icon->SetEnable(false);
    m_dress[static_cast<std::size_t>(i)] = icon;
  }
  m_skills.Create(this, kCreateActive, kPassivePlaces);
  m_pUpgrade = AddToggle(this, 25, 333, 363, "查询当前宠物可以\n升级哪些技能");
  m_pForget = AddToggle(this, 25, 356, 265, "将已学习的技能遗忘");
  m_pLock = new CCtrlLockButtonS;
  AddControl(m_pLock, -1);
  m_pLock->Create(this, 33, 30, 200, 5);
  m_pLock->SetTips("设置是否公开宠物的详细\n属性，技能详细信息！");
  m_pSwitch = CCtrlButtonS::AddTo(this, 215, 98, 422);
  m_pAutoCraft = CCtrlButtonS::AddTo(this, 280, 335, 480);
  // The bit only decides whether the button flashes on opening; a click on it stops the flashing.
  if (g_pSelfData != nullptr && (g_pSelfData->m_character.m_record.statusMask2 & kAutoCraftBit) != 0)
    m_pAutoCraft->m_bFlashing = 1;
  // Comes after the controls are made, since it sets the toggles, the switch button's tip and the
  // skill panel.
  Update();
  if (g_pGameControl != nullptr) g_pGameControl->SEND_Player_StatusEx(kStatusOpened);
}

void CPetWndQ::Update() {
  TRACE_SCOPE("CPetWndQ::Update");
  // Cleared before the pet is looked up, so that without a current pet no skills of an earlier one
  // stay behind.
  m_skills.Clear();
  const CGoodRecord* pet = FindCurPet();
  if (pet == nullptr) return;
  if (m_nMode == kPassive) {
    m_skills.ShowPassive(*pet);
    SetToggle(m_pUpgrade, false, false);
    SetToggle(m_pForget, false, false);
    if (m_pSwitch != nullptr) m_pSwitch->SetTips("切换至主动技能");
    return;
  }
  // The panel's button mode is the window's mode plus one here: use gives 1, upgrade 2 and forget
  // 3. Passive has already returned.
  const int buttonMode = m_nMode == kUpgrade ? 2 : m_nMode == kForget ? 3 : 1;
  const DWORD released = g_pSelfData != nullptr ? g_pSelfData->m_character.m_record.petId : 0;
  m_skills.ShowActive(*pet, kShowActive, released, buttonMode);
  // Both pressed states are derived from m_nMode, so upgrade and forget can't be down together:
  // choosing one releases the other.
  SetToggle(m_pUpgrade, true, m_nMode == kUpgrade);
  SetToggle(m_pForget, true, m_nMode == kForget);
  if (m_pSwitch != nullptr) m_pSwitch->SetTips("切换至被动技能");
}

bool CPetWndQ::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CPetWndQ::Msg");
  CControl* sender = ParamCtrl(second);
  if (code == kCmdChanged) {
    Update();
    return true;
  }
  if (code == kNtClicked && sender != nullptr) {
    if (sender == m_pUpgrade || sender == m_pForget || sender == m_pSwitch) {
      // The toggle's own state decides: pressed enters its mode, released falls back to plain use.
      // The passive switch does not remember upgrade or forget; coming back from passive lands in
      // plain use.
      if (sender == m_pUpgrade) m_nMode = m_pUpgrade->GetState() != 0 ? kUpgrade : kUse;
      if (sender == m_pForget) m_nMode = m_pForget->GetState() != 0 ? kForget : kUse;
      if (sender == m_pSwitch) m_nMode = m_nMode == kPassive ? kUse : kPassive;
      Update();
      return true;
    }
    if (sender == m_pLock) {
      // Only sends the request; the lock button's look is not changed here.
      if (g_pGameControl != nullptr) g_pGameControl->SEND_Player_StatusEx(kStatusPublish);
      return true;
    }
    if (sender == m_pAutoCraft) {
      m_pAutoCraft->m_bFlashing = 0;
      RootWndMsg(kCmdAutoCraft, 0, 0);
      return true;
    }
  }
  if (code == kNtSkillDown && first == CCtrlPetSkillBt::kNotifyWord) {
    auto* button = dynamic_cast<CCtrlPetSkillBt*>(sender);
    // An empty skill button or missing player data starts no cast, yet the message still counts as
    // handled. The pointer position goes along with the pending cast, or 0, 0 without a root
    // window.
    if (button != nullptr && button->GetSkillId() != 0 && g_pSelfData != nullptr) {
      const POINT mouse = m_pRootWnd != nullptr ? POINT{m_pRootWnd->m_nPointerX, m_pRootWnd->m_nPointerY} : POINT{0, 0};
      GetMagicDataMgr().SetPendingCast(2, button->GetSkillId(), 4, 1, mouse.x, mouse.y);
    }
    return true;
  }
  if (code == kNtSkillUp) {
    RootWndMsg(kCmdSkillDrop, first, second);
    return true;
  }
  if (code == kNtItemIcon2) {
    // A dress slot opens the mall. The same message from another icon, such as a pet slot, is
    // swallowed without effect and does not reach the base class.
    for (CCtrlGoodIcon* icon : m_dress)
      if (icon == sender) GetActiveMall().OpenMall();
    return true;
  }
  return CPetMiscWndQ::Msg(code, first, second);
}

bool CPetWndQ::OnKeyDown(int high, WPARAM key) {
  // F1 to F7 bind the active skill under the pointer to a key. A folded window, another key or a
  // pointer over no filled skill button leaves the key to the base class.
  if (IsFolded() || key < VK_F1 || key > VK_F7 || g_pSelfData == nullptr || m_pRootWnd == nullptr)
    return CPetMiscWndQ::OnKeyDown(high, key);
  // VK_F1 is 112, so F1 gives 1 and F7 gives 7.
  const int n = static_cast<int>(key) - 111;
  const int x = m_pRootWnd->m_nPointerX;
  const int y = m_pRootWnd->m_nPointerY;
  for (int i = 0; i < CPetSkillPanel::kActive; ++i) {
    CCtrlPetSkillBt* button = m_skills.Active(i);
    if (button == nullptr || button->m_dwPetId == 0 || button->GetSkillId() == 0) continue;
    // The right and bottom edges are excluded, so a point on the border of two touching buttons
    // belongs to one of them.
    if (x < button->m_nScreenX || x >= button->m_nScreenX + button->m_nWidth || y < button->m_nScreenY ||
        y >= button->m_nScreenY + button->m_nHeight)
      continue;
    CMagicDataMgr& magic = GetMagicDataMgr();
    return magic.MoveSkillKey(2, button->GetSkillId(), magic.AdjustKeySlot(n, -1), 4, 1);
  }
  return CPetMiscWndQ::OnKeyDown(high, key);
}

bool CPetWndQ::OnLeftButtonUp(int x, int y) {
  if (Inside(x, y, kPictureDrop)) {
    // A release over the picture is passed to the ornament slot now on show. ShowDressSlots
    // enables at most one of the two, hence the break; the base class still gets the release
    // afterwards.
    for (int i = 0; i < 2; ++i) {
      CCtrlGoodIcon* ornament = m_dress[static_cast<std::size_t>(i)];
      if (ornament->m_bEnable == 0) continue;
      ornament->OnLeftButtonUp(0, 0);
      break;
    }
  }
  return CPetMiscWndQ::OnLeftButtonUp(x, y);
}

void CPetWndQ::OnClickCloseButton() { RootWndMsg(kCmd, 0, 0); }

int CPetWndQ::HoverIndex(int x, int y) {
  // The vitality bar's rows lie over the picture's top: the bar is tested first.
  if (x >= 90 && x <= 186 && y >= 52 && y <= 68) return 0;
  if (x >= 36 && x <= 190 && y >= 103 && y <= 112) return 2;
  if (Inside(x, y, kPictureDrop)) return 1;
  // Attributes lie in two columns and two rows. The columns overlap from x 176 to 186, where the
  // lower index wins: x 180, y 340 gives i = 0 and so returns 3.
  for (int i = 0; i < 4; ++i) {
    const int ax = 106 + 100 * (i % 2);
    const int ay = 338 + 24 * (i / 2);
    if (x >= ax - 30 && x <= ax + 80 && y >= ay && y <= ay + 12) return 3 + i;
  }
  if (x >= 40 && x <= 80 && y >= 78 && y <= 90) return 8;
  if (x >= 120 && x <= 204 && y >= 78 && y <= 90) return 10;
  return -1;
}

// Picks for ornament and background which of the two overlaid slots is visible: the one holding
// the worn good, otherwise the first empty one, otherwise none. Without a pet both pairs are
// hidden.
void CPetWndQ::ShowDressSlots(const CGoodRecord* pet) {
  const MouseGood& mouse = CCtrlGoodIcon::Mouse();
  for (int kind = 0; kind < 2; ++kind) {
    CCtrlGoodIcon* icons[2] = {m_dress[static_cast<std::size_t>(2 * kind)], m_dress[static_cast<std::size_t>(2 * kind + 1)]};
    int shown = -1;
    if (pet != nullptr) {
      const DWORD worn = PetDword(*pet, kind == 0 ? kOrnamentId : kBackgroundId);
      // While the mouse carries the worn good, the search for its slot is skipped and an empty
      // slot is shown in its place.
      const bool held = mouse.state != 0 && mouse.good.Wire().id == worn;
      for (int i = 0; worn != 0 && !held && i < 2 && shown < 0; ++i) {
        const CGoodRecord* good = icons[i]->GetGood();
        if (good != nullptr && good->Wire().id == worn) shown = i;
      }
      for (int i = 0; shown < 0 && i < 2; ++i) {
        const CGoodRecord* good = icons[i]->GetGood();
        if (good == nullptr || good->IsEmpty()) shown = i;
      }
    }
    for (int i = 0; i < 2; ++i) {
      icons[i]->SetShow(i == shown);
      icons[i]->SetEnable(i == shown);
    }
    // Kept for OnDraw, which paints the frame of this slot; -1 means no frame.
    m_shownDress[static_cast<std::size_t>(kind)] = shown;
  }
}

void CPetWndQ::DrawValues(const CGoodRecord& pet) {
  const bool isPet = pet.Wire().kind == 1;
  DrawStringAlign(138 - 100, 56, 200, pet.Wire().name, 1, GetPaletteColor(CTextColor::GetColorIndex(6)), 0, 0, 0, 1);
  // Index i runs across, then down: 0 at (106, 338), 1 at (206, 338), 2 at (106, 362), 3 at (206,
  // 362). HoverIndex uses the same origins, so both must move together.
  for (int i = 0; i < 4; ++i) {
    const int x = 106 + 100 * (i % 2);
    const int y = 338 + 24 * (i / 2);
    DrawString(x, y, Number("%3d", PetByte(pet, kPetAttributes + static_cast<std::size_t>(i))).c_str(),
               m_dwTextColors[0], 0, 0, 0, 1);
    // The blanks leave room for the first extra value at x + 24; the second follows the slash at x
    // + 48. Both read 0 if the record is not of kind 1.
    DrawString(x + 18, y, "+   /", 0xFFFFFFFF, 0, 0, 0, 1);
    DrawString(x + 24, y, Number("%3d", isPet ? PetByte(pet, kPetBonusFirst[i]) : 0).c_str(), GetPaletteColor(254), 0, 0,
               0, 1);
    DrawString(x + 48, y, Number("%3d", isPet ? PetByte(pet, kPetBonusSecond[i]) : 0).c_str(), GetPaletteColor(140), 0,
               0, 0, 1);
  }
  char intimacy[32];
  std::snprintf(intimacy, sizeof intimacy, "%d/%d", PetWord(pet, 68), PetWord(pet, 70));
  DrawStringAlign(162 - 100, 78, 200, intimacy, 1, m_dwTextColors[0], 0, 0, 0, 1);
  DrawStringAlign(0, 78, 80, Number("%d", PetWord(pet, 72)).c_str(), 2, m_dwTextColors[0], 0, 0, 0, 1);
  // The first attribute is the bar's full length, so vitality 30 of 120 fills 0.25. The zero test
  // prevents a division by zero and also leaves out the trial line.
  const int cap = PetByte(pet, kPetAttributes);
  if (cap != 0) {
    DrawBar(36, 105, 18, static_cast<float>(pet.Wire().vitality) / static_cast<float>(cap), 0);
    DrawString(35, 125, Number("考验进阶 %d", PetByte(pet, kPetTrial)).c_str(), m_dwTextColors[0], 0, 0, 0, 1);
  }
}

void CPetWndQ::DrawFigure(const CGoodRecord& pet) {
  if (PetWord(pet, kPetKind) == 0) return;
  // The pet need not be on the map. Without an actor the figure uses action 0; action 18 needs the
  // actor in action kind 3 with state bit 0x20000.
  const CSimpleCharacter* actor = GetMapArray().GetCharacter(m_dwPetId);
  const bool acting = actor != nullptr && actor->m_action.kind == 3;
  const int action = acting && (actor->m_record.state & 0x20000) != 0 ? 18 : 0;
  StepFigureFrame(kPetActionRows + action, s_nFrameCounter, m_nFrame);
  LooksRecord looks{};
  // The looks are copied into a properly aligned local. The figure holds only a pointer to it, so
  // it must live until DrawFigureLook has returned.
  std::memcpy(&looks, reinterpret_cast<const BYTE*>(&pet.Wire()) + kPetLooks, sizeof looks);
  FigureLook figure;
  figure.looks = &looks;
  figure.direction = 3;
  figure.action = action;
  figure.frame = m_nFrame;
  int lift = 0;
  const WORD shape = pet.GetShape();
  // Two shapes are drawn smaller than the rest. For 0x34 the offset is added to y, so it moves the
  // figure 50 pixels down, not up.
  if (shape == 0x34) {
    figure.scale = 0.7f;
    lift = 50;
  } else if (shape == 0x35) {
    figure.scale = 0.6f;
  }
  const int x = m_nScreenX - 13;
  const int y = m_nScreenY + 87 + lift;
  DrawFigureLook(x, y, figure);
  // Drawn after the figure, at the same point and scale, so the glow lies over it.
  DrawPetEffect(actor, PetWord(pet, kPetKind), x, y, figure.scale);
}

void CPetWndQ::DrawPetEffect(const CSimpleCharacter* actor, int kind, int x, int y, float scale) {
  if (kind != kGlowingKind || actor == nullptr || actor->m_action.kind != 3 || (actor->m_record.state & 0x400000) == 0)
    return;
  // Runs on the toolkit's frame counter, independent of the figure's m_nFrame.
  DrawEffectFrame(kGlowEffect, x, y, static_cast<DWORD>(tk::FrameCounter()), scale);
}

void CPetWndQ::Draw() {
  TRACE_SCOPE("CPetWndQ::Draw");
  CPetMiscWndQ::Draw();
  if (IsFolded()) return;
  const CGoodRecord* pet = FindCurPet();
  // Called before the test for a pet, because a missing pet must hide the slots as well.
  ShowDressSlots(pet);
  if (pet == nullptr) return;
  DrawValues(*pet);
  DrawFigure(*pet);
  const POINT p = Pointer(*this);
  const int tip = HoverIndex(p.x, p.y);
  // The tip is set again only when the hovered element changes.
  if (tip == m_nTip) return;
  m_nTip = tip;
  SetTips(tip >= 0 ? kTips[tip] : nullptr);
}

void CPetWndQ::OnDraw() {
  if (IsFolded()) return;
  const CGoodRecord* pet = FindCurPet();
  int picture = 1;
  if (pet != nullptr) {
    const DWORD background = PetDword(*pet, kBackgroundId);
    for (int i = 2; background != 0 && i < 4; ++i) {
      const CGoodRecord* good = m_dress[static_cast<std::size_t>(i)]->GetGood();
      if (good != nullptr && good->Wire().id == background) picture = good->GetShape();
    }
    // A worn background picked up with the mouse may not be found in the slots, so the carried
    // good is checked as well and its picture is kept. Shape 12 gives picture 6012; without a
    // match it is 6001.
    const MouseGood& mouse = CCtrlGoodIcon::Mouse();
    if (background != 0 && mouse.state != 0 && mouse.good.Wire().id == background) picture = mouse.good.GetShape();
  }
  DrawTextureByNum(26, 98, 6000 + picture, kPetPicturePackage, 0xFFFFFFFF);
  for (int kind = 0; kind < 2; ++kind) {
    const int shown = m_shownDress[static_cast<std::size_t>(kind)];
    if (shown < 0) continue;
    const CCtrlGoodIcon* icon = m_dress[static_cast<std::size_t>(2 * kind + shown)];
    const bool has = pet != nullptr && PetDword(*pet, kind == 0 ? kOrnamentId : kBackgroundId) != 0;
    DrawTextureByNum(icon->m_nX, icon->m_nY, has ? 7392 : 3253, tk::kInterfacePackage, 0xFFFFFFFF);
  }
}

void CPetWndQ::OnClickSwitchButton() {
  CPetMiscWndQ::OnClickSwitchButton();
  // The talent window beside it folds and opens with it: left open beside the band, it would
  // show the bonuses of a pet whose window is put away.
  for (CCtrlWindowS* target : m_tabTargets)
    if (target->IsKindOf(TAGCLASS(CPetApendWndQ))) target->ChangeState(GetState());
}

// ---- Talent window ----

int CPetApendWndQ::Bonus(int i, int base, WORD factors, int level) {
  // The factors word holds four fields: bits 13 to 15, 8 to 12, 5 to 7 and 2 to 4. Bits 0 and 1
  // are not read, and all fields but the first are signed.
  static constexpr int kLow[4] = {13, 8, 5, 2};
  static constexpr int kWidth[4] = {3, 5, 3, 3};
  const int h = Factor(factors, kLow[i], kWidth[i], i != 0);
  // Base 55, factor 2 and level 3 give (5.5 + 2) * 3 = 22.5, cut to 22. Level 0 gives 0 for any
  // base.
  return static_cast<int>((base * 0.1 + h) * level);
}

void CPetApendWndQ::OnDraw() {
  if (IsFolded()) return;
  const CGoodRecord* pet = FindCurPet();
  if (pet == nullptr) return;
  static constexpr POINT kLevelAt[4] = {{86, 103}, {173, 103}, {86, 193}, {173, 193}};
  static constexpr POINT kPictureAt[4] = {{36, 65}, {123, 65}, {36, 155}, {123, 155}};
  // Positions count from the start of the whole record, while Extra begins after its wire part,
  // hence the subtraction. Bytes 164 to 167 are the levels, 168 the base, and 169 and 170 the
  // factors.
  const BYTE* extra = pet->Extra();
  const int base = extra[168 - CGoodRecord::kWireSize];
  const WORD factors = ReadLE16(extra + 169 - CGoodRecord::kWireSize);
  const POINT p = Pointer(*this);
  int tip = -1;
  for (int i = 0; i < 4; ++i) {
    const int level = extra[164 - CGoodRecord::kWireSize + static_cast<std::size_t>(i)];
    const int y = 235 + 26 * i;
    DrawString(128, y, Number("%3d", Bonus(i, base, factors, level)).c_str(), m_dwTextColors[0], 0, 0, 0, 1);
    if (p.x >= 128 && p.x <= 160 && p.y >= y && p.y <= y + 12) tip = i;
    // A talent without a level still shows its bonus row, as 0, but has no level number, picture
    // or picture tip.
    if (level <= 0) continue;
    DrawString(kLevelAt[i].x, kLevelAt[i].y, Number("%3d", level).c_str(), GetPaletteColor(255), 0, 0, 0, 1);
    DrawTextureByNum(kPictureAt[i].x, kPictureAt[i].y, 3390 + i, tk::kInterfacePackage, 0xFFFFFFFF);
    if (p.x >= kPictureAt[i].x && p.x <= kPictureAt[i].x + 40 && p.y >= kPictureAt[i].y && p.y <= kPictureAt[i].y + 40)
      tip = 4 + i;
  }
  SetTips(tip >= 0 ? kApendTips[tip] : nullptr);
}
