/*
 * Implements the windows in which the player trades with an NPC: one window whose mode selects
 * selling, repair, storage, pet boarding, shop and single-slot services, and one with a goods list
 * above a basket. Goods live in packs shared through CCtrlGoodIcon, not in the windows, so totals
 * and checks are worked out afresh from the packs whenever they are needed. An OK click checks the
 * goods and the player's means, then either sends the request or opens a confirmation box whose
 * answer comes back as a command. The base clears the submit pack on construction and returns its
 * goods on destruction, so the windows' lifetime brackets each trade.
 */
#include "quests/NpcTradeWnd.h"

#include <algorithm>
#include <cstdio>

#include "core/NumberHelpers.h"
#include "core/TextColor.h"
#include "core/TextHelpers.h"
#include "core/Trace.h"
#include "gamedata/DataBlocks.h"
#include "gamedata/GameData.h"
#include "gamedata/NpcTable.h"
#include "gamedata/XmlItemMgr.h"
#include "mainwnd/MainWnd.h"
#include "mainwnd/MsgBoxAnswers.h"
#include "mainwnd/MsgBoxMgr.h"
#include "net/GameControl.h"
#include "quests/NpcWndQ.h"
#include "render/Texture.h"
#include "trade/EmbedIE.h"
#include "trade/TradeUi.h"
#include "quests/QuestWndHelpers.h"
#include "ui/ButtonS.h"
#include "ui/Edit.h"
#include "ui/MainWin.h"
#include "ui/RadioGroup.h"
#include "ui/Scroll.h"
#include "ui/ToolkitRender.h"
#include "ui/ToolkitServices.h"
#include "quests/Wiring.h"
#include "world/Character.h"
#include "world/SelfHelper.h"

IMPLEMENT_TAGCLASS_PARAM(CNpcTradeWndQ, CCtrlWindowS)
// Left edge at the screen's left edge, top at y 119; background 10 (125 in the one-slot modes).
WindowClassState CNpcTradeWndQ::s_classState{1, 120, 10, true, 0, 0};
IMPLEMENT_TAGCLASS_PARAM(CNpcTradeWndS, CCtrlWindowS)
IMPLEMENT_WINDOWS_STATE(CNpcTradeWndS, 10109)

namespace {

constexpr int kOkTexture = 4;
constexpr int kCloseButtonTexture = 5;
constexpr int kMoneyBoxTexture = 238;
constexpr int kMoneyBoxPicture = 776;
constexpr int kGoodsScrollSkin = 115;
constexpr int kGoodsScrollHeight = 144;
constexpr int kGoodsScrollWidth = 16;
constexpr int kTitleStyle = 20;
constexpr int kOverColourKind = 5;
constexpr int kForgeStatus = 3;
constexpr int kStoreGold = 2;
constexpr WORD kTradeRouteMode = 257;
constexpr WORD kVoucherTradeMode = 191;
constexpr int kSkinPlain = 10;
constexpr int kSkinOneSlot = 125;
// The fields under the window's numbers.
constexpr int kTipFieldWidth = 108;
constexpr int kTipFieldHeight = 18;
constexpr const char* kNotEnoughGold = "您身上的金币不够。";
constexpr const char* kNotEnoughVouchers = "您身上的货币凭证点数不够。";

struct ShopKind {
  int subKind;
  const char* title;
  int header;
};
// The sub kinds are not consecutive, so the table is searched rather than indexed. Sub kinds 1 and
// 2 share a title but differ in their header picture. A sub kind missing here gives the shop an
// empty title and no header.
constexpr ShopKind kShopKinds[] = {
    {0, "高级物料", 2660}, {1, "神秘商店", 2674}, {2, "神秘商店", 3124},
    {4, "兑换清单", 3189}, {8, "兑换物品", 4351}, {16, "兑换物品", 4476},
};

// The command is what the box hands back on OK, so each caller picks the one that its own
// follow-up step listens for.
void Confirm(const std::string& text, int command) { g_MsgBoxMgr.PopSimpleComfirm(text.c_str(), command, 0, nullptr, false, 4, 5); }

// Null as long as there is no own character data; callers must test the result before reading it.
CharacterRecord* OwnCharacterRecord() { return g_pSelfData != nullptr ? &g_pSelfData->m_character.m_record : nullptr; }

bool HelperStatusOn(int bit) { return g_pSelfData != nullptr && g_pSelfData->m_helper.IsStatusOn(bit); }

const ShopKind* FindShopKind(int subKind) {
  for (const ShopKind& kind : kShopKinds)
    if (kind.subKind == subKind) return &kind;
  return nullptr;
}

DWORD PaletteOfKind(int kind) { return GetPaletteColor(CTextColor::GetColorIndex(kind)); }

// The goods of a pack, empty slots left out.
template <typename Visit>
void ForEachGood(int pack, Visit visit) {
  // A pack without a head is treated as empty. The visitor gets the goods by reference in slot
  // order and cannot stop the walk early, so searches have to remember their hit.
  CGoodRecord* head = CCtrlGoodIcon::FindPackHead(pack);
  for (int i = 0; head != nullptr && i < CCtrlGoodIcon::FindPackMax(pack); ++i)
    if (!head[i].IsEmpty()) visit(head[i]);
}

// Both conditions are needed: a good with the trade route mode but another shape is paid for in
// gold like the rest.
bool IsTradeRoute(const CGoodRecord& good) { return good.Wire().StdMode == kTradeRouteMode && good.GetShape() == 1; }

bool PackHasTradeRoute(int pack) {
  bool found = false;
  // The first operand keeps an earlier hit, which a later ordinary good would otherwise overwrite.
  ForEachGood(pack, [&](const CGoodRecord& good) { found = found || IsTradeRoute(good); });
  return found;
}

void RightText(CControl& window, int right, int y, const std::string& text, DWORD colour) {
  // Right-aligns by subtracting the measured text width: with a right edge of 298, a text 40 wide
  // starts at 258.
  window.DrawString(right - STRLEN(text.c_str(), 1), y, text.c_str(), colour, 0, 0, 0, 1);
}

std::string LoadText() {
  const CharacterRecord* own = OwnCharacterRecord();
  char text[32];
  // A weight of 50 with a limit of 200 gives 25.00%. A missing record or a limit of 0 gives 0.00%,
  // which also avoids dividing by zero.
  std::snprintf(text, sizeof text, "%3.2f%%", own != nullptr && own->weightLimit != 0 ? own->weight * 100.0 / own->weightLimit : 0.0);
  return text;
}

// The scroll range of an icon grid of five columns and three visible rows.
int ScrollRows(int items) { return std::max(3, (items + 4) / 5) - 3; }

CCtrlScroll* AddScroll(CControlContainer* parent, int x, int y) {
  auto* scroll = new CCtrlScroll;
  parent->AddControl(scroll, -1);
  scroll->Create(parent, x, y, kGoodsScrollWidth, kGoodsScrollHeight, kGoodsScrollSkin);
  return scroll;
}

CCtrlGoodIcon* AddIcon(CControlContainer* parent, int x, int y, int pack, int index) {
  auto* icon = new CCtrlGoodIcon;
  parent->AddControl(icon, -1);
  icon->Create(parent, x, y, pack, index);
  return icon;
}

// The slots of a pack up to its last good: goods fill a pack from its first slot on, so this is
// the number of its goods, and a gap left by a good taken out hides none behind it.
int HeldSlots(int pack) {
  // Counts up to the last filled slot rather than counting goods: with goods in slots 0 and 6 the
  // answer is 7, so the scroll range still reaches the second one.
  const CGoodRecord* head = CCtrlGoodIcon::FindPackHead(pack);
  int held = 0;
  for (int i = 0; head != nullptr && i < CCtrlGoodIcon::FindPackMax(pack); ++i)
    if (!head[i].IsEmpty()) held = i + 1;
  return held;
}

// Shows the icons of a grid from the scroll's row on; the bar scrolls as far as the pack's goods.
template <std::size_t N>
void FollowScroll(std::array<CCtrlGoodIcon*, N>& icons, int count, CCtrlScroll* scroll, int pack) {
  // Sixteen held slots need (16 + 4) / 5 = 4 rows, of which 3 are visible, so the range is 1.
  // Fifteen slots or fewer give a range of 0.
  const int range = ScrollRows(HeldSlots(pack));
  if (scroll != nullptr) scroll->SetRange(range);
  // The position is clamped to the range just computed, because the pack may hold fewer goods than
  // when the bar was last moved. Without a bar the grid stays at row 0.
  const int row = scroll != nullptr ? std::clamp(scroll->GetPos(), 0, range) : 0;
  // Icons stay in place and only change the slot they show: at row 1 the first icon shows slot 5
  // and the fifteenth slot 19.
  for (int i = 0; i < count; ++i)
    if (icons[static_cast<std::size_t>(i)] != nullptr) icons[static_cast<std::size_t>(i)]->SetIndex(i + 5 * row);
}

// Accepts null. Showing and enabling go together, and SendTypeChange relies on that when it reads
// the enabled state of the gender tabs.
void ShowControl(CControl* control, bool on) {
  if (control == nullptr) return;
  control->SetShow(on);
  control->SetEnable(on);
}

// The OK of the submit confirmation reaches the open trade window, which submits its slots.
void PassSubmit(CMainWnd& root, const BoxAnswer&) {
  // The window is looked up when the answer arrives, since it may have been closed while the box
  // was open; in that case nothing is submitted.
  if (CControl* window = root.GetSonCtrl(TAGCLASS(CNpcTradeWndQ))) window->Msg(CNpcTradeWndQ::kSubmitCmd, 0, 0);
}
// Both kinds of answer for the submit command run the same function, so the goods are submitted
// whichever way the answer is delivered.
constexpr BoxAnswerEntry kSubmitAnswers[] = {
    {CNpcTradeWndQ::kSubmitCmd, BoxAnswerKind::kRootOk, PassSubmit},
    {CNpcTradeWndQ::kSubmitCmd, BoxAnswerKind::kQueued, PassSubmit},
};

}  // namespace

// ---- The base ----

CNpcBaseWnd::CNpcBaseWnd() {
  // The shared submit pack is emptied before the window's icons show it, so a new trade does not
  // start with goods from an earlier one.
  CCtrlGoodIcon::ClearItems(CCtrlGoodIcon::kPackSubmit, 0);
  // The NPC is fixed here, and the derived windows send this id with their requests for as long as
  // they exist.
  m_nNpcId = TalkNpc();
  const NpcTableEntry* entry = g_NpcTable.Find(static_cast<DWORD>(m_nNpcId));
  // A portrait number of 0 means no portrait. It covers an NPC missing from the table, and the
  // single-slot modes set it later on purpose.
  m_nPortrait = entry != nullptr ? entry->portrait + kPortraitBase : 0;
  RootWndMsg(780, static_cast<WPARAM>(-1), 0);
}

CNpcBaseWnd::~CNpcBaseWnd() {
  // The forge need is dropped only while the helper's forge status is on. The goods still in the
  // submit pack go back in every case, so closing the window counts as not trading them.
  if (HelperStatusOn(kForgeStatus)) g_XmlItemMgr.ClearForgeNeed();
  CCtrlGoodIcon::ReturnItems(CCtrlGoodIcon::kPackSubmit, 0);
}

void CNpcBaseWnd::OnClickCloseButton() {
  RootWndMsg(781, 0, 0);
  RootWndMsg(782, 0, 0);
}

// Fields must be added through this method to be found by FieldTipAt. An edit has a Create of its
// own with other parameters, hence the cast, and it is disabled so that the player cannot type
// into it.
void CNpcBaseWnd::AddTipField(CControl* field, int x, int y, int width, int height, const char* tip) {
  AddControl(field, -1);
  if (auto* edit = dynamic_cast<CCtrlEdit*>(field)) {
    edit->Create(this, 1, -1, 0xFFFFFFFF, kEditAlignLeft, x, y, width, height);
    edit->SetEnable(false);
  } else {
    field->Create(this, x, y, width, height, kStyleNoBack, 0xFFFFFFFF, nullptr);
  }
  field->SetTips(tip);
  m_tipFields.push_back(field);
}

// Coordinates are relative to the window, as the field positions are. Hidden fields are passed
// over, the earliest added field wins where two overlap, and null means that no field lies there.
const char* CNpcBaseWnd::FieldTipAt(int x, int y) const {
  for (const CControl* field : m_tipFields)
    if (field->m_bShow != 0 && PointInRect(x, y, field->m_nX, field->m_nY, field->m_nWidth, field->m_nHeight))
      return field->GetTips();
  return nullptr;
}

void CNpcBaseWnd::Draw() {
  TRACE_SCOPE("CNpcBaseWnd::Draw");
  CCtrlWindowS::Draw();
  // Tested after the base class has drawn, so a hidden window gets neither portrait nor title.
  if (m_bShow == 0) return;
  // The point is the portrait's lower left corner: with y 28 and a picture 200 high, drawing
  // starts at -172, so the figure stands above the window.
  if (ITexture* portrait = m_nPortrait != 0 ? tk::GetTex(tk::kInterfacePackage, m_nPortrait) : nullptr)
    DrawTexture(m_ptPortrait.x, m_ptPortrait.y - portrait->GetHeight(), portrait, 0xFFFFFFFF);
  const char* title = GetTitle();
  if (title == nullptr || *title == '\0') return;
  // Bits 16 to 23 of the style's colour value serve as a palette index, not as a colour component.
  const DWORD colour = GetPaletteColor(static_cast<BYTE>(CTextColor::GetTextColor(kTitleStyle).dwColor >> 16));
  // The title point is the middle of the text: a title 60 wide at x 72 starts at 42.
  DrawString(m_ptTitle.x - STRLEN(title, 1) / 2, m_ptTitle.y, title, colour, 0, 0, 0, 1);
}

// ---- The one-window modes ----

bool CNpcTradeWndQ::IsSingleSlot(int mode) { return mode == 11 || (mode >= 18 && mode <= 21); }

CNpcTradeWndQ::CNpcTradeWndQ(int mode) : m_nMode(mode) {
  m_ptPortrait = {150, 28};
  // The single-slot modes drop the portrait that the base constructor looked up and use one icon
  // instead of the full grid.
  if (IsSingleSlot(mode)) {
    m_nPortrait = 0;
    m_nIcons = 1;
  }
  // The class state is static and outlives the window, so the background is set in every mode;
  // otherwise a plain window opened after a single-slot one would keep the narrow background.
  s_classState.skin = IsSingleSlot(mode) ? kSkinOneSlot : kSkinPlain;
}

// Undoes state kept outside the window: a pending gold move of the storage mode, the shop's sub
// kind, and the allowance of mode 13. The title, header and prices read the talk record, so these
// resets belong at the very end.
CNpcTradeWndQ::~CNpcTradeWndQ() {
  if (m_nMode == 7 && g_pSelfData != nullptr) g_pSelfData->m_helper.CancelGoldMove(kStoreGold);
  if (m_nMode == 10) TalkRecord().m_nBuySubKind = 0;
  if (m_nMode == 13) TalkRecord().m_nTrayAllowance = 0;
}

CCtrlBaseTag* CNpcTradeWndQ::CreateWithParam(std::uintptr_t mode) {
  // The creation parameter carries the mode. With nothrow a failed allocation yields null instead
  // of an exception.
  return new (std::nothrow) CNpcTradeWndQ(static_cast<int>(mode));
}

// Names the pack that the icons show, which is not always the one being submitted: SlotTotal and
// AskFee read the submit pack in every mode.
int CNpcTradeWndQ::IconPack() const {
  if (m_nMode == 7 || m_nMode == 8) return CCtrlGoodIcon::kPackExchangeReturn;
  if (m_nMode == 10) return CCtrlGoodIcon::kPackNpcGoods;
  return CCtrlGoodIcon::kPackSubmit;
}

void CNpcTradeWndQ::OnCreate() {
  TRACE_SCOPE("CNpcTradeWndQ::OnCreate");
  const bool single = IsSingleSlot(m_nMode);
  m_pOk = CCtrlButtonS::AddTo(this, single ? 20 : 80, single ? 135 : 225, kOkTexture);
  SetCloseButton(single ? 95 : 195, single ? 135 : 225, kCloseButtonTexture);
  m_pScroll = AddScroll(this, 288, 78);
  const int pack = IconPack();
  for (int i = 0; i < m_nIcons; ++i) {
    // The grid has five columns: icon 7 falls in column 2 of row 1, at x 31 + 106 = 137 and y 80 +
    // 50 = 130. A single slot has a fixed place.
    CCtrlGoodIcon* icon = single ? AddIcon(this, 66, 58, pack, 0) : AddIcon(this, 31 + 53 * (i % 5), 80 + 50 * (i / 5), pack, i);
    // Only the shop mode has its icons report clicks; Msg turns them into a selection.
    icon->m_bNotifyClick = m_nMode == 10 ? 1 : 0;
    m_icons[static_cast<std::size_t>(i)] = icon;
  }
  // This mode is read back in Msg and sent along with the submitted goods, so it must be set
  // before anything can be submitted.
  CCtrlGoodIcon::PackMode(CCtrlGoodIcon::kPackSubmit) = m_nMode;
  // Storage is passed on as 0 and pet boarding as 1.
  if (m_nMode == 7 || m_nMode == 8) CCtrlGoodIcon::PackMode(CCtrlGoodIcon::kPackExchangeReturn) = m_nMode - 7;
  if (m_nMode == 10) CCtrlGoodIcon::PackMode(CCtrlGoodIcon::kPackNpcGoods) = 10;
  m_ptTitle = single ? POINT{87, 28} : POINT{72, 19};
  if (single) m_pScroll->SetShow(false);
  switch (m_nMode) {
    case 1: {
      m_strWindowTip = "左键拖动任意物品，就可以全部提取到\n出售栏，准备卖出了。右键点击，可以\n提取部分物品，进行出售！";
      constexpr const char* kSaleTip = "看看你的宠物包裹有没有要卖\n的东东！卖得越多，包裹越轻！\n当然赚的钱也会多多哟！";
      AddTipField(new CCtrlEdit, 195, 33, kTipFieldWidth, kTipFieldHeight, kSaleTip);
      AddTipField(new CCtrlEdit, 195, 55, kTipFieldWidth, kTipFieldHeight, kSaleTip);
      break;
    }
    case 7: {
      m_strWindowTip = "除了正在孵化中的宠物蛋和宠物\n不能放在这里，任何东西都可以放！";
      constexpr const char* kStoreTip = "仓库存放的金钱，点击钱箱可以提取";
      m_pMoneyBox = CCtrlButtonS::AddTo(this, 150, 40, kMoneyBoxTexture, kStoreTip);
      AddTipField(new CCtrlEdit, 195, 45, kTipFieldWidth, kTipFieldHeight, kStoreTip);
      ShowControl(m_pCloseBtn, false);
      // With the close button hidden, OK moves midway between the two usual places, to x 137. OnOk
      // answers false for this mode, so the button closes the window.
      m_pOk->Move((80 + 195) / 2, 225);
      break;
    }
    case 8:
      m_strWindowTip = "寄养栏里，左键拖动任意一个，\n就可以立即领回一个宠物宝宝了！\n如果想寄存未孵化过的宠物蛋，\n要找客栈老板或者仓库管理员哟！";
      AddTipField(new CCtrlEdit, 188, 46, kTipFieldWidth, kTipFieldHeight, "自己所持金钱数量！");
      AddTipField(new CControl, 29, 45, 94, 27, "注意拉！带宠物宝宝数\n量是有限的！要看你的\n宠物蛋包包有多大啦.");
      break;
    default:
      break;
  }
  // Set after the switch, which fills the tip for some modes only.
  SetTips(m_strWindowTip.c_str());
}


// The tip fields take no pointer (a disabled edit gets no events, a bare area does not answer
// them), so the window stands in for them: over a field it shows the field's tip, elsewhere its own.
bool CNpcTradeWndQ::OnMouseMove(int x, int y) {
  const char* field = FieldTipAt(x, y);
  SetTips(field != nullptr ? field : m_strWindowTip.c_str());
  return CNpcBaseWnd::OnMouseMove(x, y);
}

// Modes without a fixed title show the text that the talk record holds, so that record must keep
// its text while the window is open.
const char* CNpcTradeWndQ::GetTitle() const {
  switch (m_nMode) {
    case 7: return "我的仓库";
    case 8: return "宠物寄养";
    case 14: return "装备打孔";
    case 15: return "除去装备镶嵌宝石";
    case 10: {
      const ShopKind* kind = FindShopKind(TalkRecord().m_nBuySubKind);
      return kind != nullptr ? kind->title : "";
    }
    default: return TalkRecord().m_trayText.c_str();
  }
}

DWORD CNpcTradeWndQ::SlotTotal() {
  DWORD total = 0;
  ForEachGood(CCtrlGoodIcon::kPackSubmit, [&](const CGoodRecord& good) { total += good.GetTotalPrice(); });
  return total;
}

bool CNpcTradeWndQ::IsSaleTradeRode() { return PackHasTradeRoute(CCtrlGoodIcon::kPackSubmit); }

// The selection is kept as an id and looked up on each call, so no pointer into the pack is held.
// The result is null when nothing is selected or the good is no longer in the list.
const CGoodRecord* CNpcTradeWndQ::SelectedGood() const {
  const CGoodRecord* found = nullptr;
  ForEachGood(CCtrlGoodIcon::kPackNpcGoods, [&](const CGoodRecord& good) {
    if (good.Wire().id == m_dwSelected) found = &good;
  });
  return m_dwSelected != 0 ? found : nullptr;
}

// A fee of the slots: refused without goods or with too little gold; nothing for a fee of 0.
bool CNpcTradeWndQ::AskFee(const char* missing, const char* format, const char* action) {
  bool any = false;
  ForEachGood(CCtrlGoodIcon::kPackSubmit, [&](const CGoodRecord&) { any = true; });
  // The fee is the total price of the goods in the slots. The format must take the number first
  // and the action second: a fee of 120 with 修理 reads 您确认支付120金币进行修理吗？
  const DWORD fee = SlotTotal();
  if (!any) {
    PopAlert(missing);
  } else if (fee > tradeui::OwnGold()) {
    PopAlert(kNotEnoughGold);
  } else if (fee != 0) {
    char text[128];
    std::snprintf(text, sizeof text, format, static_cast<int>(fee), action);
    Confirm(text, kSubmitCmd);
  }
  // True tells Msg that the click was dealt with, so the window stays open after an alert as well
  // as behind the confirmation box.
  return true;
}

bool CNpcTradeWndQ::BuySelected() {
  const CGoodRecord* good = SelectedGood();
  if (good == nullptr) {
    PopAlert("您还没有选择想买的物料啊！");
    return true;
  }
  const int subKind = TalkRecord().m_nBuySubKind;
  // The sub kind also selects the currency, so the price is compared with the player's holdings of
  // that currency. After sending the purchase the window closes; on a shortage it stays open, so
  // another good can be chosen.
  if (good->Wire().price <= GetMoneyByType(subKind)) {
    if (g_pGameControl != nullptr) g_pGameControl->SEND_Exchange_Buy_Ok(m_nNpcId, m_dwSelected, 0, 0);
    OnCancel();
    return true;
  }
  char text[128];
  switch (subKind) {
    case 0:
    case 1: PopAlert("交易不成功，您身上的现金不够。"); break;
    case 2:
      std::snprintf(text, sizeof text, "交易不成功，您身上的%s不够。", GetMoneyTypeName(subKind));
      PopAlert(text);
      break;
    case 4: PopAlert("交易不成功，您的声望不够。"); break;
    case 8: PopAlert("交易不成功，您的兑奖券不够。"); break;
    case 16: PopAlert("交易不成功，您的积分不够。"); break;
    default: break;
  }
  return true;
}

// Answers whether the click was handled; on false, Msg closes the window. That is the way out for
// modes such as 7 and 8, which have nothing to submit here.
bool CNpcTradeWndQ::OnOk() {
  TRACE_SCOPE("CNpcTradeWndQ::OnOk");
  switch (m_nMode) {
    case 1:
    case 13: {
      bool any = false;
      ForEachGood(CCtrlGoodIcon::kPackSubmit, [&](const CGoodRecord&) { any = true; });
      if (!any) return true;
      const DWORD total = SlotTotal();
      char text[128];
      // Goods without a price are handed over as materials, so the question names no sum.
      // Otherwise a single trade route good is enough to state the whole sum in vouchers instead
      // of gold.
      if (total == 0) {
        std::snprintf(text, sizeof text, "您确认要提交这些原料吗？");
      } else {
        std::snprintf(text, sizeof text, IsSaleTradeRode() ? "您确认出售这些商品吗？将获得%d货币凭证点数" : "您确认出售这些商品吗？将获得%d金币",
                      static_cast<int>(total));
      }
      Confirm(text, kSubmitCmd);
      return true;
    }
    case 2: case 11: case 12: case 18: case 19: case 20: case 21: case 22: case 23:
      // These modes submit without a question, through the same command that a confirmed box
      // delivers.
      Msg(kSubmitCmd, 0, 0);
      return true;
    case 3:
    case 5: return AskFee("您还没有给我要修理的东西，放在修理栏里即可。", "您确认支付%d金币进行%s吗？", "修理");
    case 4: return AskFee("您还没有给我要修理的东西，放在修理栏里即可。", "您确认支付%d金币进行%s吗？", "治疗");
    case 14: return AskFee("放入物品呢", "您确认支付%d金币%s吗？", "进行打孔");
    case 15: return AskFee("放入物品呢", "您确认支付%d金币%s吗？", "去除宝石");
    case 10: return BuySelected();
    default: return false;
  }
}

void CNpcTradeWndQ::OnCancel() {
  RootWndMsg(781, 0, 0);
  RootWndMsg(782, 0, 0);
}

void CNpcTradeWndQ::Select(CCtrlGoodIcon* icon) {
  const CGoodRecord* good = icon->GetGood();
  // Clicking an empty slot leaves the earlier selection in place.
  if (good == nullptr || good->IsEmpty()) return;
  m_dwSelected = good->Wire().id;
  // Only sub kind 0 tells the server about the choice at once; for the others the good's id is
  // first sent with the purchase.
  if (m_nMode == 10 && TalkRecord().m_nBuySubKind == 0 && g_pGameControl != nullptr)
    g_pGameControl->SEND_Exchange_Put_Good(static_cast<DWORD>(m_nNpcId), m_nMode, m_dwSelected, good->GetMoveCount());
}

bool CNpcTradeWndQ::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CNpcTradeWndQ::Msg");
  // Reached both from OnOk directly and from the confirmation box, so no check of the goods is
  // repeated here.
  if (code == kSubmitCmd) {
    if (g_pGameControl != nullptr)
      g_pGameControl->SEND_Exchange_Submit_Goods(m_nNpcId, CCtrlGoodIcon::PackMode(CCtrlGoodIcon::kPackSubmit));
    return true;
  }
  // For control notices the second parameter carries the sender; without one, the message goes on
  // to the base class.
  CControl* sender = second != 0 ? ParamCtrl(second) : nullptr;
  if (code == CCtrlGoodIcon::kNtIconClick && sender != nullptr) {
    for (CCtrlGoodIcon* icon : m_icons)
      if (icon == sender) Select(icon);
    return true;
  }
  if (code != kNtClicked || sender == nullptr) return CNpcBaseWnd::Msg(code, first, second);
  if (sender == m_pOk) {
    if (!OnOk()) OnCancel();
  } else if (sender == m_pMoneyBox) {
    if (g_pSelfData != nullptr) g_pSelfData->m_helper.MoveGold(kStoreGold);
  } else {
    return CNpcBaseWnd::Msg(code, first, second);
  }
  return true;
}

void CNpcTradeWndQ::OnDraw() {
  // The icons are matched to the scroll position on each draw, so the bar needs no handler of its
  // own. The single-slot modes pass no bar and stay at slot 0.
  FollowScroll(m_icons, m_nIcons, IsSingleSlot(m_nMode) ? nullptr : m_pScroll, IconPack());
}

void CNpcTradeWndQ::Draw() {
  TRACE_SCOPE("CNpcTradeWndQ::Draw");
  CNpcBaseWnd::Draw();
  if (m_bShow == 0) return;
  // A header of 0 means that the mode has no header picture.
  int header = 0;
  switch (m_nMode) {
    case 1: header = 3263; break;
    case 3: header = 3260; break;
    case 4: header = 3266; break;
    case 5: header = HelperStatusOn(kForgeStatus) ? 3210 : 3260; break;
    case 7: header = 3262; break;
    case 8: header = 3261; break;
    case 10: {
      const ShopKind* kind = FindShopKind(TalkRecord().m_nBuySubKind);
      header = kind != nullptr ? kind->header : 0;
      break;
    }
    case 12: case 22: case 23: header = 2667; break;
    case 13: header = 3126; break;
    case 14: case 15: header = 4451; break;
    default: break;
  }
  if (header != 0) DrawTextureByNum(20, 30, header, tk::kInterfacePackage, 0xFFFFFFFF);
  const DWORD plain = PaletteOfKind(0);
  const CharacterRecord* own = OwnCharacterRecord();
  switch (m_nMode) {
    case 1:
      RightText(*this, 298, 37, LoadText(), plain);
      RightText(*this, 298, 60, FormatThousands(SlotTotal()), plain);
      break;
    case 3: case 4: case 5: case 14: case 15:
      // In mode 5 the forge status moves the total from y 50 up to y 37, in step with the other
      // header picture chosen above.
      RightText(*this, 298, m_nMode == 5 && HelperStatusOn(kForgeStatus) ? 37 : 50, FormatThousands(SlotTotal()),
                plain);
      break;
    case 7:
      RightText(*this, 298, 50, FormatThousands(own != nullptr ? own->warehouseMoney : 0), plain);
      break;
    case 8:
      DrawTextureByNum(152, 42, kMoneyBoxPicture, tk::kInterfacePackage, 0xFFFFFFFF);
      RightText(*this, 293, 50, FormatThousands(tradeui::OwnGold()), plain);
      break;
    case 10: {
      const int subKind = TalkRecord().m_nBuySubKind;
      if (subKind == 4) RightText(*this, 298, 60, std::to_string(GetMoneyByType(4)), plain);
      if (const CGoodRecord* good = SelectedGood()) {
        const DWORD price = good->Wire().price;
        // The price turns to the warning colour under the same comparison that makes BuySelected
        // refuse the purchase; keep the two alike.
        RightText(*this, 298, subKind == 4 ? 36 : 50, FormatThousands(price),
                  price > GetMoneyByType(subKind) ? PaletteOfKind(kOverColourKind) : plain);
      }
      break;
    }
    case 11: case 18: case 19: case 20: case 21: {
      const char* line = m_nMode == 11 ? "你确定要鉴定吗?" : "请放入物品";
      const CCtrlGoodIcon* slot = m_icons[0];
      // Centres the line under the slot by taking half the text width from the slot's middle.
      DrawString(slot->m_nX + slot->m_nWidth / 2 - STRLEN(line, 1) / 2, slot->m_nY + slot->m_nHeight + 6, line, plain, 0, 0, 0, 1);
      break;
    }
    case 13: {
      int pieces = 0;
      ForEachGood(CCtrlGoodIcon::kPackSubmit, [&](const CGoodRecord& good) { pieces += good.GetMoveCount(); });
      // Shows how many pieces may still be added: an allowance of 20 with stacks of 5 and 3 in the
      // slots leaves 12. Pieces are counted, not slots.
      RightText(*this, 298, 37, std::to_string(TalkRecord().m_nTrayAllowance - pieces), plain);
      RightText(*this, 298, 60, FormatThousands(SlotTotal()), plain);
      break;
    }
    default:
      break;
  }
  // The marker is drawn last so that it lies over the rest. It follows the good's id, so it moves
  // with scrolling and is absent while the selected good is out of view.
  if (m_nMode != 10 || m_dwSelected == 0) return;
  for (int i = 0; i < m_nIcons; ++i) {
    CCtrlGoodIcon* icon = m_icons[static_cast<std::size_t>(i)];
    const CGoodRecord* good = icon != nullptr ? icon->GetGood() : nullptr;
    if (good != nullptr && !good->IsEmpty() && good->Wire().id == m_dwSelected)
      DrawTextureByNum(icon->m_nX - 5, icon->m_nY - 3, kMarkerPicture, tk::kInterfacePackage, 0xFFFFFFFF);
  }
}

// ---- The buy list ----

CNpcTradeWndS::CNpcTradeWndS(int mode) : m_nMode(mode) {
  m_ptPortrait = {150, 35};
  m_ptTitle = {80, 19};
}

// The basket's goods and a shop good on the mouse go back to the NPC's list: the player did
// not buy them.
CNpcTradeWndS::~CNpcTradeWndS() {
  CCtrlGoodIcon::ReturnItems(CCtrlGoodIcon::kPackSubmit, 0);
  // The source pack is tested so that a good picked up from elsewhere, such as the player's own
  // bag, is not touched by this window's closing.
  if (CCtrlGoodIcon::Mouse().state != 0 && CCtrlGoodIcon::Mouse().srcPack == CCtrlGoodIcon::kPackNpcGoods)
    CCtrlGoodIcon::ReturnItems(CCtrlGoodIcon::kPackMouse, 0);
}

CCtrlBaseTag* CNpcTradeWndS::CreateWithParam(std::uintptr_t mode) {
  return new (std::nothrow) CNpcTradeWndS(static_cast<int>(mode));
}

void CNpcTradeWndS::OnCreate() {
  TRACE_SCOPE("CNpcTradeWndS::OnCreate");
  SetCloseButton(195, 420, kCloseButtonTexture);
  m_pOk = CCtrlButtonS::AddTo(this, 80, 420, kOkTexture);
  for (int i = 0; i < kIcons; ++i) {
    // Both grids have five columns and use the same offsets, with the basket 201 lower than the
    // goods: icon 6 sits at x 83, at y 119 in the list and y 320 in the basket.
    m_goods[static_cast<std::size_t>(i)] = AddIcon(this, 31 + 52 * (i % 5), 70 + 49 * (i / 5), CCtrlGoodIcon::kPackNpcGoods, i);
    m_basket[static_cast<std::size_t>(i)] = AddIcon(this, 31 + 52 * (i % 5), 271 + 49 * (i / 5), CCtrlGoodIcon::kPackSubmit, i);
  }
  m_pGoodsScroll = AddScroll(this, 288, 65);
  m_pBasketScroll = AddScroll(this, 288, 266);
  // Mode 3 hands out gifts, so it gets no money box or fields, and OnDraw leaves out the numbers
  // that belong there.
  if (m_nMode != 3) {
    m_pMoneyBox = CCtrlButtonS::AddTo(this, 17, 238, kMoneyBoxTexture, "自己所持金钱数量");
    // The fields under the load and the basket total.
    constexpr const char* kWeightTip = "买得太多，包裹会变沉！当然花的钱也要注意哟";
    AddTipField(new CCtrlEdit, 198, 221, kTipFieldWidth, kTipFieldHeight, kWeightTip);
    AddTipField(new CCtrlEdit, 198, 242, kTipFieldWidth, kTipFieldHeight, kWeightTip);
  }
  CCtrlGoodIcon::PackMode(CCtrlGoodIcon::kPackSubmit) = 9;
  // Only mode 1 has category and gender tabs. In the other modes both pointers must stay null,
  // which Msg and SendTypeChange test for.
  if (m_nMode != 1) return;
  static constexpr const char* kCategoryTips[] = {
      "衣服都分男女两种！购买\n之前要先看清哦！", "每件衣服都有很\n配的外套，看名\n字就知啦", "这里有各种各样\n好看的帽子哦！",
      "除了我这里手套和护腕，\n戒指也可以戴在手上，不\n过要到饰品店去买了"};
  m_pCategory = new CCtrlRadioGroup;
  AddControl(m_pCategory, -1);
  m_pCategory->Create(this, 78, 39, kClothesTabType, 4, 0, 50, false);
  for (int i = 0; i < 4; ++i) m_pCategory->SetRadioTips(kCategoryTips[i], i);
  m_pGender = new CCtrlRadioGroup;
  AddControl(m_pGender, -1);
  const CharacterRecord* own = OwnCharacterRecord();
  // The tabs open on the player's own sex, or on the first one when there is no character record.
  m_pGender->Create(this, 18, 37, 330, 2, own != nullptr ? own->sex : 0, 30, false);
  m_pGender->SetRadioText("男式", 0);
  m_pGender->SetRadioText("女式", 1);
  // The first request goes out only now, because it reads the selection of both tab groups.
  SendTypeChange();
}

void CNpcTradeWndS::ShowGenderTabs(bool on) { ShowControl(m_pGender, on); }

void CNpcTradeWndS::SendTypeChange() {
  TRACE_SCOPE("CNpcTradeWndS::SendTypeChange");
  if (m_pCategory == nullptr || g_pGameControl == nullptr) return;
  // The selection indexes a table of kinds, so it is clamped to the four categories.
  const int category = std::clamp(m_pCategory->m_nSelected, 0, 3);
  int kind = kClothesKinds[category];
  // The gender is added to the kind only while its tabs are enabled, so with the second tab chosen
  // the first category asks for its base kind plus 1. Other categories disable the tabs and ask
  // for their kind unchanged.
  if (m_pGender != nullptr && m_pGender->IsEnabled()) kind += m_pGender->m_nSelected;
  g_pGameControl->SEND_Exchange_Buy_Kind_Ok(m_nNpcId, kind, 0, 0, 0);
}

bool CNpcTradeWndS::IsTradeRode() {
  // Both packs are searched, so the currency does not change when the last trade route good moves
  // from the list into the basket.
  return PackHasTradeRoute(CCtrlGoodIcon::kPackNpcGoods) || PackHasTradeRoute(CCtrlGoodIcon::kPackSubmit);
}

DWORD CNpcTradeWndS::GetUserGold() {
  if (!IsTradeRode()) return tradeui::OwnGold();
  DWORD sum = 0;
  ForEachGood(CCtrlGoodIcon::kPackWholeBag, [&](const CGoodRecord& good) {
    // A voucher's points are split over two fields: 1 in DC1 and 500 in DC2 make 65536 + 500 =
    // 66036. The cast widens DC1 before the shift so that its upper bits are kept.
    if (good.Wire().StdMode == kVoucherTradeMode) sum += static_cast<DWORD>(good.Wire().DC1) << 16 | good.Wire().DC2;
  });
  return sum;
}

DWORD CNpcTradeWndS::BasketTotal() {
  DWORD total = 0;
  ForEachGood(CCtrlGoodIcon::kPackSubmit, [&](const CGoodRecord& good) { total += good.GetTotalPrice(); });
  return total;
}

void CNpcTradeWndS::OnOkClicked() {
  if (m_nMode == 3) {
    // Gifts use a command of their own and skip the checks of money and load.
    Confirm("您确认要收下这些礼物吗？", kGiftCmd);
    return;
  }
  const bool route = IsTradeRode();
  const DWORD total = BasketTotal();
  const CharacterRecord* own = OwnCharacterRecord();
  // The checks run in order and only the first failure is reported. The currency follows the
  // goods: vouchers as soon as one trade route good is present, otherwise gold. A total of 0
  // passes the checks but opens no box.
  if (route && GetUserGold() < total) {
    PopAlert(kNotEnoughVouchers);
  } else if (!route && tradeui::OwnGold() < total) {
    PopAlert(kNotEnoughGold);
  } else if (own != nullptr && own->weight > own->weightLimit) {
    PopAlert("您会背不动这些物品的，整理一下行囊吧。");
  } else if (total != 0) {
    char text[128];
    std::snprintf(text, sizeof text, route ? "您确认支付%d货币凭证点数购买这些物品吗？" : "您确认支付%d金币购买这些物品或服务吗？",
                  static_cast<int>(total));
    Confirm(text, kBuyCmd);
  }
}

bool CNpcTradeWndS::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CNpcTradeWndS::Msg");
  if (code == kReserveCmd) {
    // The command always acts on the first basket icon, so the slot it reaches depends on how far
    // the basket is scrolled.
    if (m_basket[0] != nullptr) m_basket[0]->ReserveItem();
    return true;
  }
  CControl* sender = code == kNtClicked && second != 0 ? ParamCtrl(second) : nullptr;
  if (sender == nullptr) return CNpcBaseWnd::Msg(code, first, second);
  if (sender == m_pOk) {
    OnOkClicked();
  } else if (sender == m_pCategory && m_pCategory != nullptr) {
    // The gender tabs must be switched before the request is sent, since SendTypeChange reads
    // whether they are enabled. Only the first category shows them.
    ShowGenderTabs(m_pCategory->m_nSelected == 0);
    SendTypeChange();
  } else if (sender == m_pGender && m_pGender != nullptr) {
    SendTypeChange();
  } else {
    return CNpcBaseWnd::Msg(code, first, second);
  }
  return true;
}

void CNpcTradeWndS::OnDraw() {
  FollowScroll(m_goods, kIcons, m_pGoodsScroll, CCtrlGoodIcon::kPackNpcGoods);
  FollowScroll(m_basket, kIcons, m_pBasketScroll, CCtrlGoodIcon::kPackSubmit);
  if (m_nMode == 3) return;
  // Turns the root window's pointer position into window coordinates, which FieldTipAt expects.
  const int pointerX = m_pRootWnd != nullptr ? m_pRootWnd->m_nPointerX - m_nScreenX : 0;
  const int pointerY = m_pRootWnd != nullptr ? m_pRootWnd->m_nPointerY - m_nScreenY : 0;
  const char* field = FieldTipAt(pointerX, pointerY);
  // Outside the fields, y 215 divides the window: above it the tip speaks of taking goods from the
  // list, below it of putting them back from the basket.
  SetTips(field != nullptr ? field
                           : pointerY < 215 ? "左键点击任意物品，可以提取到购物栏" : "左键点击任意物品，可以退给出售栏");
  const DWORD plain = PaletteOfKind(0);
  const DWORD money = GetUserGold();
  const DWORD total = BasketTotal();
  RightText(*this, 138, 245, FormatThousands(money), plain);
  RightText(*this, 306, 245, FormatThousands(total), total > money ? PaletteOfKind(kOverColourKind) : plain);
  const std::string load = LoadText();
  // Each character is reckoned as 6 wide, so the text ends at 51 * 6 = 306, in line with the
  // basket total: 25.00% has 6 characters and starts at 270.
  DrawString((51 - static_cast<int>(load.size())) * 6, 224, load.c_str(), plain, 0, 0, 0, 1);
}

// Registers the answer to the submit question only; the buy and gift commands have no entry in
// this table.
void InstallNpcTradeAnswers() { EnterBoxAnswers(kSubmitAnswers); }
