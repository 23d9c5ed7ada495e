/*
 * Shows and drives the house's wish: starting it, picking it from offers, setting what visitors
 * may do with it, and a scrolling help text. The windows read the house record through House() and
 * the magicwish helpers and never write to it; a change leaves as a request through SendHouseOper.
 * The wish and settings windows refill their controls when a message under their own id asks for
 * it. The learning window instead follows the list of random ids in g_WishMgr, which it shortens
 * one by one while its icons scroll. Controls are made in OnCreate before the first refill, as the
 * refills write into them.
 */
#include "housing/MagicWishWnds.h"

#include <algorithm>

#include "core/Colours.h"
#include "core/Trace.h"
#include "gamedata/GameData.h"
#include "gamedata/WishMgr.h"
#include "housing/HomeDetailMgr.h"
#include "housing/HouseHelpers.h"
#include "housing/HouseMiscMgr.h"
#include "housing/MagicWish.h"
#include "housing/HouseText.h"
#include "items/FeatureWndHelpers.h"
#include "mainwnd/MsgBoxMgr.h"
#include "net/GameControl.h"
#include "net/RequestBytes.h"
#include "net/Tlv.h"
#include "platform/Time.h"
#include "ui/ButtonS.h"
#include "ui/ChoiceEdit.h"
#include "ui/Edit.h"
#include "ui/MainWin.h"
#include "ui/ToolkitRender.h"

IMPLEMENT_TAGCLASS(CMagicWishWnd, CCtrlWindowSAuto)
IMPLEMENT_WINDOWS_STATE(CMagicWishWnd, 220)
IMPLEMENT_TAGCLASS(CMagicWishLearnWnd, CCtrlWindowSAuto)
IMPLEMENT_WINDOWS_STATE(CMagicWishLearnWnd, 221)
IMPLEMENT_TAGCLASS(CMagicWishCfgWnd, CCtrlWindowSAuto)
IMPLEMENT_WINDOWS_STATE(CMagicWishCfgWnd, CMagicWishCfgWnd::kSkin)
IMPLEMENT_TAGCLASS(CMagicWishHelpWnd, CCtrlWindowSAuto)
IMPLEMENT_WINDOWS_STATE(CMagicWishHelpWnd, 223)

using housing::ShowCtrl;

using feature::IsClick;

namespace {

constexpr DWORD kOilBar = 0xFF667BEE;
// Sub codes for SendHouseOper. kFee, kEnergy and kBlessOil carry the house value alone, kUseWish
// and kLearn put the wish id before it, and kChange puts tagged settings behind it.
constexpr int kChange = 19;
constexpr int kFee = 20;
constexpr int kUseWish = 21;
constexpr int kLearn = 23;
constexpr int kEnergy = 47;
constexpr int kBlessOil = 49;
// Tags of the two settings in a kChange body; a setting without its tag is one that was not
// changed.
constexpr WORD kVisitorsTag = 25;
constexpr WORD kFeeTag = 27;
constexpr int kWishTitleY = 4;
constexpr int kDurationY = 124;
constexpr int kPowerLineY = 150;

int OperMode() { return g_HouseMiscMgr.GetOperMode(); }

// The shortest request body, just the house value; SendChange also uses it as the head of a longer
// one.
std::string HouseValueBody(DWORD house) {
  std::string body;
  Append(body, house);
  return body;
}

// Without a game control the request is dropped silently. Callers get no result, so they go on,
// for instance by closing their window, either way.
void SendHouseOper(int subCode, const std::string& body) {
  if (g_pGameControl != nullptr) g_pGameControl->SEND_HouseOper(subCode, body.data(), body.size());
}

// Minutes that one multiplier step lasts at the house's wish level, or 0 when the slot has no
// effect for that level. At 60 minutes, choice 6 has multiplier 12 and lasts 720 minutes.
int LevelMinutes() {
  const CWishEffect* effect = magicwish::LevelEffect(magicwish::SlotWish(0), House().wishLevel);
  return effect != nullptr ? effect->m_dura : 0;
}

}  // namespace

// ---- The wish window ----

void CMagicWishWnd::OnCreate() {
  TRACE_SCOPE("CMagicWishWnd::OnCreate");
  SetAutoTitle("魔法愿望");
  CCtrlWindowSAuto::OnCreate();
  SetTitlePos(m_nWidth / 2, kWishTitleY);
  SetCloseButton(331, 3, 1);
  m_pIcon = new CCtrlWish;
  AddControl(m_pIcon, -1);
  m_pIcon->Create(this, 21, 45, CCtrlWish::kSize, CCtrlWish::kSize, kStyleNoBack, 0, nullptr);
  // Only the owner gets the settings button; in the other modes m_pSettings stays null and the use
  // button stands alone at x 160.
  if (OperMode() == CHouseMiscMgr::kOwnHouse) {
    m_pSettings = CCtrlButtonS::AddTo(this, 240, 260, 647);
    m_pUse = CCtrlButtonS::AddTo(this, 74, 260, 646);
  } else {
    m_pUse = CCtrlButtonS::AddTo(this, 160, 260, 646);
  }
  m_pDurations = new CChoiceEdit;
  AddControl(m_pDurations, -1);
  m_pDurations->Create(this, 0, -1, kGreen, 0, 201, kDurationY, 123, 14);
  // With typing off, the field shows only formatted durations, and the choice is kept as an index
  // in m_nChoice, not read back from the text.
  m_pDurations->m_bTypingAllowed = 0;
  // The drop button starts where the 123 pixel wide field ends, at x 324.
  m_pDrop = CCtrlButtonS::AddTo(this, 201 + 123, kDurationY, 405);
  m_pOil = CCtrlButtonS::AddTo(this, 296, 236, 724);
  Update();
  UpdateMulti();
  UpdateVisitorPower();
}

// Rereads slot 0 into the icon and hides the use button while the slot is empty. The duration text
// and the energy line are not touched here; UpdateMulti and UpdateVisitorPower fill those.
void CMagicWishWnd::Update() {
  TRACE_SCOPE("CMagicWishWnd::Update");
  if (m_pIcon == nullptr) return;
  m_pIcon->SetWish(magicwish::WishId(0));
  m_pIcon->m_byDisplay = magicwish::DisplayByte(0);
  m_pIcon->m_nValue = static_cast<int>(House().WishUnitEnergy(0));
  ShowCtrl(m_pUse, m_pIcon->GetWishId() != 0);
}

void CMagicWishWnd::UpdateMulti() {
  TRACE_SCOPE("CMagicWishWnd::UpdateMulti");
  if (m_pDurations != nullptr)
    m_pDurations->SetText(CWishMgr::FormatMinutes(LevelMinutes() * magicwish::Multiplier(m_nChoice)).c_str());
}

// Fills the shared choice list, so the entries of an earlier user are cleared first. The entries
// go in by multiplier index, because Msg takes the index of the picked entry as m_nChoice.
void CMagicWishWnd::PopMulti() {
  TRACE_SCOPE("CMagicWishWnd::PopMulti");
  CEditPoper::ClearChoice();
  for (int choice = 0; choice < magicwish::kDurations; ++choice)
    CEditPoper::PushChoice(CWishMgr::FormatMinutes(LevelMinutes() * magicwish::Multiplier(choice)).c_str());
  RootWndMsg(kCmdChoicePoper, 1, CtrlParam(m_pDurations));
  // Ends the arrow tip that Draw shows until the list has been opened once.
  m_bOpenedOnce = true;
}

// Compares the energy of the chosen duration with the house's store; having exactly enough is not
// short. It must run again whenever the choice or the stored energy changes, as OnDraw only shows
// the kept result.
void CMagicWishWnd::UpdateVisitorPower() {
  TRACE_SCOPE("CMagicWishWnd::UpdateVisitorPower");
  const DWORD needed = magicwish::UseEnergy(0, m_nChoice);
  m_bPowerShort = House().wishEnergy < needed;
  m_powerLine = Fmt("%u", needed);
  // Links from an earlier call go first, otherwise they would pile up and a red line would remain
  // after the energy suffices.
  m_linkTexts.clear();
  if (!m_bPowerShort) return;
  m_powerLine += "（能源不足）";
  // The link carries this window's id with kEnergyLink, which Msg answers with a kEnergy request.
  const CLinkText::Command command{kId, kEnergyLink, 0};
  AddLinkedText(m_powerLine.c_str(), 201, kPowerLineY, "", &command, nullptr);
  m_linkTexts.back().SetColor(kRed, kRed, kRed);
}

// Both ways end in Msg's kUse case, the one place that builds the request: directly outside
// visitor mode, through the confirmation's command for a visitor.
void CMagicWishWnd::UseWish() {
  TRACE_SCOPE("CMagicWishWnd::UseWish");
  if (OperMode() != CHouseMiscMgr::kVisitor) {
    Msg(kId, kUse, 0);
    return;
  }
  // A visitor is turned away here, before being asked to pay, when the house record does not allow
  // others to use the wish.
  if (House().visitorsWish == 0) {
    g_MsgBoxMgr.PopSimpleAlert("此小屋的主人不允许他人使用此小屋的愿望", 0, 0, nullptr, false);
    return;
  }
  const std::string text = Fmt("使用本次愿望需要支付%u手续费、消耗你小屋中%u点能源值，确认使用？", House().wishFee,
                               magicwish::UseEnergy(0, m_nChoice));
  g_MsgBoxMgr.PopSimpleComfirm(text.c_str(), kId, kUse, nullptr);
}

void CMagicWishWnd::Draw() {
  TRACE_SCOPE("CMagicWishWnd::Draw");
  // The window is drawn first so that the tip, pointing at the middle of the duration field's top
  // edge, lies over it.
  CCtrlWindowSAuto::Draw();
  if (!m_bOpenedOnce && m_pDurations != nullptr)
    DrawArrowTips("点击选择持续时间", 0, m_pDurations->m_nScreenX + m_pDurations->m_nWidth / 2, m_pDurations->m_nScreenY);
}

void CMagicWishWnd::OnDraw() {
  TRACE_SCOPE("CMagicWishWnd::OnDraw");
  const auto& house = House();
  if (OperMode() != CHouseMiscMgr::kVisitor)
    DrawString(134, 46, Fmt("风 水 值：%u", house.fengShui).c_str(), kWhite, 0, 0, 0, 0);
  else
    DrawString(134, 46, Fmt("手 续 费：%u", house.wishFee).c_str(), kWhite, 0, 0, 0, 0);
  DrawString(134, 72, Fmt("愿望等级：%d", house.wishLevel + 1).c_str(), kWhite, 0, 0, 0, 0);
  // The test also guards the division below: a house that needs no oil has neither text nor bar.
  if (house.blessOilNeeded != 0) {
    DrawString(131, 241, Fmt("祝福油：%u/%u", house.blessOil, house.blessOilNeeded).c_str(), kWhite, 0, 0, 0, 0);
    // The bar is at most 157 pixels wide, since oil beyond the need is cut off by min. 157.0 makes
    // the sum floating point, so 30 of 120 gives 39.25 and a bar of 39 pixels.
    const int filled = static_cast<int>(157.0 * std::min(house.blessOil, house.blessOilNeeded) / house.blessOilNeeded);
    tk::FillRect(kOilBar, m_nScreenX + 131, m_nScreenY + 253, m_nScreenX + 131 + filled, m_nScreenY + 256);
  }
  // Set at each draw, so the button follows the record without a message.
  if (m_pOil != nullptr) m_pOil->SetEnable(house.blessOil == house.blessOilNeeded);
  // When the energy is short, the same line already stands here as the red link made by
  // UpdateVisitorPower.
  if (!m_bPowerShort) DrawString(201, kPowerLineY, m_powerLine.c_str(), kWhite, 0, 0, 0, 0);
  const CMagicWish* wish = magicwish::SlotWish(0);
  const CWishEffect* current = magicwish::LevelEffect(wish, house.wishLevel);
  if (current == nullptr) return;  // an unknown wish draws an empty block
  std::string name = current->m_effect;
  // An effect number of 0 means that the effect has none, so only its name is drawn.
  if (current->m_effectNum != 0) name += Fmt("：%d", current->m_effectNum);
  DrawString(134, 98, name.c_str(), kWhite, 0, 0, 0, 0);
  DrawString(134, kDurationY, "持续时间：", kWhite, 0, 0, 0, 0);
  DrawString(134, kPowerLineY, "能源消耗：", kWhite, 0, 0, 0, 0);
  // wishLevel counts from 0 while the texts count from 1: at wishLevel 2 the window shows level 3
  // as current, looks up index 3 and labels it level 4. A null result leaves out the preview.
  const CWishEffect* next = magicwish::LevelEffect(wish, house.wishLevel + 1);
  if (OperMode() == CHouseMiscMgr::kOwnHouse && next != nullptr) {
    DrawStringAlign(234 - 100, 176, 200, Fmt("下一级 / %s%d", "需求风水值：", next->m_needGeoIndex).c_str(), 1,
                    kWhite, 0, 0, 0, 0);
    DrawString(134, 192, Fmt("%d级：%s", house.wishLevel + 2, next->m_effect.c_str()).c_str(), kWhite, 0, 0, 0, 0);
    DrawString(134, 208, Fmt("能源消耗：%d点/%d分钟", next->m_powerCost, next->m_dura).c_str(), kWhite, 0, 0, 0, 0);
  } else if (OperMode() == CHouseMiscMgr::kVisitor && house.WishBaseEnergy(0) != 0) {
    DrawString(134, 192, Fmt("该愿望基本能源消耗：%u", house.WishUnitEnergy(0)).c_str(), kRed, 0, 0, 0, 0);
  }
}

// A message under the window's own id is a command, from the confirmation, the energy link or
// other code; the rest are notices from the controls. What no branch takes goes on to the base
// class.
bool CMagicWishWnd::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CMagicWishWnd::Msg");
  if (code == kId) {
    switch (first) {
      case kUpdate:
        Update();
        return true;
      case kPower:
        UpdateVisitorPower();
        return true;
      // The body is {u16 wish id, u32 house, u32 multiplier}. The multiplier is sent, not the
      // index of the choice: choice 6 goes out as 12.
      case kUse: {
        std::string body;
        Append(body, static_cast<WORD>(m_pIcon != nullptr ? m_pIcon->GetWishId() : 0));
        Append(body, m_dwHouse);
        Append(body, static_cast<DWORD>(magicwish::Multiplier(m_nChoice)));
        SendHouseOper(kUseWish, body);
        return true;
      }
      case kEnergyLink:
        SendHouseOper(kEnergy, HouseValueBody(m_dwHouse));
        return true;
      default:
        break;
    }
  }
  if (IsClick(code, second, m_pSettings)) {
    // The house value travels as the window parameter, which the settings window keeps in its own
    // m_dwHouse through SetParam.
    RootWndMsg(CMagicWishCfgWnd::kId, 1, static_cast<LPARAM>(m_dwHouse));
    return true;
  }
  if (IsClick(code, second, m_pDrop) || (code == kNtChoiceFill && second == CtrlParam(m_pDurations))) {
    PopMulti();
    return true;
  }
  if (code == kNtChoiceTaken && second == CtrlParam(m_pDurations)) {
    // The modulo keeps the index within the seven durations. The energy line depends on the
    // multiplier, so it is worked out again at once.
    m_nChoice = static_cast<int>(first) % magicwish::kDurations;
    UpdateVisitorPower();
    return true;
  }
  if (IsClick(code, second, m_pOil)) {
    SendHouseOper(kBlessOil, HouseValueBody(m_dwHouse));
    return true;
  }
  // Neither starts an empty slot: the icon reports clicks only when it has a wish, and Update
  // hides the button without one.
  if (IsClick(code, second, m_pIcon) || IsClick(code, second, m_pUse)) {
    UseWish();
    return true;
  }
  return CCtrlWindowSAuto::Msg(code, first, second);
}

// ---- The learning window ----

void CMagicWishLearnWnd::OnCreate() {
  TRACE_SCOPE("CMagicWishLearnWnd::OnCreate");
  SetAutoTitle("许愿");
  CCtrlWindowSAuto::OnCreate();
  SetTitlePos(m_nWidth / 2, kWishTitleY);
  SetCloseButton(326, 3, 1);
  for (int i = 0; i < kIcons; ++i) {
    auto* icon = new CCtrlWish;
    AddControl(icon, -1);
    // A provisional place; UpdateIconPos at the end of OnCreate moves the icons into the strip
    // with the same spacing of 80 pixels.
    icon->Create(this, 80 * i, 30, CCtrlWish::kSize, CCtrlWish::kSize, kStyleNoBack, 0, nullptr);
    m_icons[static_cast<std::size_t>(i)] = icon;
  }
  m_pOk = CCtrlButtonS::AddTo(this, 264, 260, 4);
  Update();
  OnMove();
  UpdateIconPos();
}

// The clip rectangles are in screen coordinates, so they have to be set again after each move of
// the window. The null test covers a move before the icons are made.
void CMagicWishLearnWnd::OnMove() {
  CCtrlWindowSAuto::OnMove();
  for (CCtrlWish* icon : m_icons)
    if (icon != nullptr)
      icon->SetClip(m_nScreenX + kStrip.left, m_nScreenY + kStrip.top, m_nScreenX + kStrip.right,
                    m_nScreenY + kStrip.bottom);
}

// The random ids left in g_WishMgr are the only scrolling state; once none is left, the offers
// stand still and can be picked.
bool CMagicWishLearnWnd::IsScrolling() const { return g_WishMgr.GetRandomIdCount() != 0; }

void CMagicWishLearnWnd::Update() {
  TRACE_SCOPE("CMagicWishLearnWnd::Update");
  const int n = g_WishMgr.GetRandomIdCount();
  for (int i = 0; i < kIcons; ++i) {
    CCtrlWish* icon = m_icons[static_cast<std::size_t>(i)];
    if (icon == nullptr) continue;
    // The random ids fill the row from the highest index down, followed by the real offers. With 3
    // ids left, icons 0 to 2 take ids 2, 1 and 0 and icon 3 takes offer 0; with none left, icon i
    // shows offer i.
    icon->SetWish(i < n ? g_WishMgr.GetRandomId(n - i - 1) : g_WishMgr.GetCurrentWish(i - n));
    icon->SetShow(icon->GetWishId() != 0);
    // Icons can be used only at rest, and a selection does not outlive a new scroll, since the
    // wish under it changes.
    icon->SetEnable(n == 0);
    if (n != 0) icon->m_bSelected = false;
  }
}

// Moves the row by one step per call and places the icons. Draw calls it, so the speed depends on
// the frames drawn; a nonzero m_nFrameControl doubles the step.
void CMagicWishLearnWnd::UpdateIconPos() {
  TRACE_SCOPE("CMagicWishLearnWnd::UpdateIconPos");
  const int pitch = CCtrlWish::kSize + kGap;
  if (IsScrolling()) {
    m_nOffset += kStep * (g_pGameData != nullptr && g_pGameData->GetConfig().m_nFrameControl != 0 ? 2 : 1);
    // Past one icon's pitch, the row jumps back by the pitch while an id is removed, so each icon
    // takes new content and the motion seems unbroken. With a pitch of 80 and steps of 12, the
    // offset reaches 84 and continues from 4.
    if (m_nOffset > pitch) {
      m_nOffset -= pitch;
      g_WishMgr.PopRandomId();
      // Without this the remainder, 4 in that example, would leave the resting offers shifted to
      // the left. At 0 they stand at x 21, 101, 181 and 261.
      if (!IsScrolling()) m_nOffset = 0;
      Update();
    }
  }
  for (int i = 0; i < kIcons; ++i)
    if (CCtrlWish* icon = m_icons[static_cast<std::size_t>(i)])
      icon->Move(pitch * i + kStrip.left - m_nOffset, kStrip.top);
}

void CMagicWishLearnWnd::Draw() {
  TRACE_SCOPE("CMagicWishLearnWnd::Draw");
  // The icons are moved before the base class draws, so the frame shows their new places.
  UpdateIconPos();
  CCtrlWindowSAuto::Draw();
}

// Msg lets at most one icon be selected, so the first one found is the choice; null means none.
CCtrlWish* CMagicWishLearnWnd::Selected() const {
  for (CCtrlWish* icon : m_icons)
    if (icon != nullptr && icon->m_bSelected) return icon;
  return nullptr;
}

void CMagicWishLearnWnd::OnOk() {
  TRACE_SCOPE("CMagicWishLearnWnd::OnOk");
  const CCtrlWish* chosen = Selected();
  if (chosen == nullptr) {
    g_MsgBoxMgr.PopSimpleAlert("请点击愿望图标，选择一个你想获得的愿望。", 0, 0, nullptr, false);
    return;
  }
  const CMagicWish* wish = g_WishMgr.FindWish(chosen->GetWishId());
  const std::string text = Fmt("你确定要选择%s愿望作为你小屋的愿望吗？选择后将不可删除，请慎重选择。",
                               wish != nullptr ? wish->m_name.c_str() : "");
  // The wish id travels through the confirmation as its user pointer and comes back to Msg as the
  // second argument of kChosen.
  g_MsgBoxMgr.PopSimpleComfirm(text.c_str(), kId, kChosen,
                               reinterpret_cast<void*>(static_cast<LPARAM>(chosen->GetWishId())));
}

void CMagicWishLearnWnd::OnDraw() {
  TRACE_SCOPE("CMagicWishLearnWnd::OnDraw");
  if (IsScrolling()) return;
  const CCtrlWish* chosen = Selected();
  // Previews the lowest level of the selected offer, as a newly learnt wish is looked up at index
  // 0; with nothing selected there is no text.
  const CMagicWish* wish = chosen != nullptr ? g_WishMgr.FindWish(chosen->GetWishId()) : nullptr;
  const CWishEffect* first = magicwish::LevelEffect(wish, 0);
  if (first != nullptr) DrawString(28, 262, first->m_effect.c_str(), kWhite, 0, 0, 0, 0);
}

bool CMagicWishLearnWnd::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CMagicWishLearnWnd::Msg");
  // The player has confirmed: {u16 wish id, u32 house} is sent and the window closes without
  // waiting for an answer.
  if (code == kId && first == kChosen) {
    std::string body;
    Append(body, static_cast<WORD>(second));
    Append(body, m_dwHouse);
    SendHouseOper(kLearn, body);
    RootWndMsg(kId, 0, 0);
    return true;
  }
  if (IsClick(code, second, m_pOk)) {
    OnOk();
    return true;
  }
  for (CCtrlWish* icon : m_icons) {
    if (!IsClick(code, second, icon)) continue;
    // A click during the scroll is taken but selects nothing. At rest, selecting one icon clears
    // the others in the same pass.
    if (!IsScrolling())
      for (CCtrlWish* other : m_icons)
        if (other != nullptr) other->m_bSelected = other == icon;
    return true;
  }
  return CCtrlWindowSAuto::Msg(code, first, second);
}

// ---- The settings window ----

void CMagicWishCfgWnd::OnCreate() {
  TRACE_SCOPE("CMagicWishCfgWnd::OnCreate");
  SetAutoTitle("相关设置");
  CCtrlWindowSAuto::OnCreate();
  SetTitlePos(m_nWidth / 2, kWishTitleY);
  SetCloseButton(215, 170, 5);
  m_pCheck = new CCtrlButtonS;
  AddControl(m_pCheck, -1);
  m_pCheck->Create(this, 35, 55, 146, 2);
  auto makeEdit = [this](int y) {
    auto* edit = new CCtrlEdit;
    AddControl(edit, -1);
    edit->Create(this, 0, -1, kWhite, 0, 128, y, 120, 14);
    edit->SetNumberOnly(true);
    // Eight digits allow at most 99,999,999, which fits the signed 32-bit fee that SendChange
    // reads.
    edit->SetMaxLen(8);
    return edit;
  };
  m_pFee = makeEdit(90);
  m_pReceived = makeEdit(120);
  // The collected fees are only displayed; the button beside the field asks for them.
  m_pReceived->SetEnable(false);
  m_pOk = CCtrlButtonS::AddTo(this, 64, 170, 4);
  m_pFeeButton = CCtrlButtonS::AddTo(this, 128 + 120 + 5, 120 - 5, 645);
  Update();
}

void CMagicWishCfgWnd::Update() {
  TRACE_SCOPE("CMagicWishCfgWnd::Update");
  const auto& house = House();
  // The check box and the fee are filled only once, so a later refresh does not overwrite what the
  // owner is entering. The received fees are refreshed every time.
  if (m_bFirstFill) {
    m_bFirstFill = false;
    if (m_pCheck != nullptr) m_pCheck->SetState(house.visitorsWish != 0 ? 1 : 0);
    if (m_pFee != nullptr) m_pFee->SetText(Fmt("%u", house.wishFee).c_str());
  }
  if (m_pReceived != nullptr) m_pReceived->SetText(Fmt("%u", house.wishFees).c_str());
}

// Compares the controls with the house record as it is at this moment. If nothing differs, the
// bare house value is still sent.
void CMagicWishCfgWnd::SendChange() {
  TRACE_SCOPE("CMagicWishCfgWnd::SendChange");
  const auto& house = House();
  std::string body = HouseValueBody(m_dwHouse);
  const BYTE visitors = m_pCheck != nullptr && m_pCheck->GetState() > 0 ? 1 : 0;
  if (visitors != house.visitorsWish) TlvAppend(body, kVisitorsTag, &visitors, sizeof visitors);
  // A missing field falls back to the recorded fee, which then compares as equal and adds no tag.
  const std::int32_t fee = m_pFee != nullptr ? m_pFee->GetValue() : static_cast<std::int32_t>(house.wishFee);
  if (fee != static_cast<std::int32_t>(house.wishFee)) TlvAppend(body, kFeeTag, &fee, sizeof fee);
  SendHouseOper(kChange, body);
}

void CMagicWishCfgWnd::OnDraw() {
  TRACE_SCOPE("CMagicWishCfgWnd::OnDraw");
  const auto& house = House();
  DrawString(150, 48, Fmt("当前愿望等级：%d级", house.wishLevel + 1).c_str(), kGreen, 0, 0, 0, 0);
  DrawString(150, 62, Fmt("手续费上限为：%u", house.wishFeeMax).c_str(), kGreen, 0, 0, 0, 0);
  DrawString(55, 57, "允许他人使用", kWhite, 0, 0, 0, 0);
  DrawString(35, 91, "需要支付手续费", kWhite, 0, 0, 0, 0);
  DrawString(35, 121, "已收到的手续费", kWhite, 0, 0, 0, 0);
}

bool CMagicWishCfgWnd::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CMagicWishCfgWnd::Msg");
  // 6 has the same value as CMagicWishWnd::kUpdate, the refresh command of the wish window.
  if (code == kId && first == 6) {
    Update();
    return true;
  }
  if (IsClick(code, second, m_pOk)) {
    SendChange();
    RootWndMsg(kId, 0, 0);
    return true;
  }
  // The window stays open; the received amount changes on screen with the next Update.
  if (IsClick(code, second, m_pFeeButton)) {
    SendHouseOper(kFee, HouseValueBody(m_dwHouse));
    return true;
  }
  return CCtrlWindowSAuto::Msg(code, first, second);
}

// ---- The help window ----

CMagicWishHelpWnd::CMagicWishHelpWnd() : m_dwOpened(GetTickCount()) {}

void CMagicWishHelpWnd::OnCreate() {
  TRACE_SCOPE("CMagicWishHelpWnd::OnCreate");
  CCtrlWindowSAuto::OnCreate();
  m_pClose = CCtrlButtonS::AddTo(this, 0, 0, 4);
  // The button's width is known only after it has been made, so it is centred in a second step.
  m_pClose->Move((m_nWidth - m_pClose->m_nWidth) / 2, m_nHeight - 55);
}

void CMagicWishHelpWnd::OnDraw() {
  TRACE_SCOPE("CMagicWishHelpWnd::OnDraw");
  // One text step per 128 ms since the window was made: 640 ms gives position 5. The unsigned
  // difference stays right when the tick counter wraps.
  const int position = static_cast<int>((GetTickCount() - m_dwOpened) / 128);
  DrawHouseText(m_nScreenX + 40, m_nScreenY + 40, g_WishMgr.GetGeneralText().c_str(), kWhite, m_nWidth - 80,
                m_nHeight - 100, position);
}

bool CMagicWishHelpWnd::Msg(int code, WPARAM first, LPARAM second) {
  if (IsClick(code, second, m_pClose)) {
    RootWndMsg(kId, 0, 0);
    return true;
  }
  return CCtrlWindowSAuto::Msg(code, first, second);
}
