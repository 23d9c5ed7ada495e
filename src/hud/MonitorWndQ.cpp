/*
 * Sets up the HUD window, lays out its feature buttons and carries out its menu and command codes.
 * A click reaches Msg, which finds the button's slot through ButtonIndex and hands it to OnButton;
 * that either runs a feature routine or opens a menu whose items carry codes that Msg also
 * understands. Auto-fight and smart mailing exclude each other, and Switch is where that rule is
 * kept. The garden, restaurant and air haven likewise give way to one another. The clocks are kept
 * as GetTickCount stamps, so their commands set start values and do no counting themselves.
 */
#include "hud/MonitorWndQ.h"

#include <cstdio>
#include <string>

#include "core/Settings.h"
#include "core/Trace.h"
#include "events/HundredGridMgr.h"
#include "events/OVKCallBack.h"
#include "events/OVKMgr.h"
#include "gamedata/DataBlocks.h"
#include "garden/GardenRequest.h"
#include "gamedata/ItemPrompt.h"
#include "hud/HudMenu.h"
#include "hud/HudRoot.h"
#include "mainwnd/MainWnd.h"
#include "mainwnd/MsgBoxMgr.h"
#include "net/GameControl.h"
#include "platform/Time.h"
#include "protocol/SideMsgHelpers.h"
#include "restaurant/RestaurantData.h"
#include "social/GuildPictureRequest.h"
#include "trade/TradeHelperNew.h"
#include "ui/ButtonS.h"
#include "ui/LoudSpeakerWnd.h"
#include "ui/MainWin.h"
#include "ui/ToolkitRender.h"
#include "world/MailWalker.h"
#include "world/SelfHelper.h"
#include "world/XmlAutoPickMgr.h"

IMPLEMENT_TAGCLASS(CMonitorWndQ, CCtrlWindowS)
// Over the whole screen (a saved place of 1 is the first pixel).
WindowClassState CMonitorWndQ::s_classState{1, 1, 0, true, 0, 0};

CMonitorWndQ* CMonitorWndQ::s_pInstance = nullptr;

namespace {

// Root commands the HUD sends.
constexpr int kCmdHotSale = 4395;
constexpr int kCmdHandsFreeSettings = 875;
constexpr int kCmdContractWnd = 877;
constexpr int kCmdGuildFunWnd = 4447;
constexpr int kCmdGuildEditWnd = 831;
constexpr int kCmdGardenWnd = 4453;
constexpr int kCmdRestaurantWnd = 4471;
constexpr int kCmdTaskTrace = 4473;
constexpr int kCmdActivityTrace = 4474;
constexpr int kCmdMarbleAnswer = 1602;
constexpr int kCmdOpenBag = 1329;
constexpr int kHotSaleItem = 3233;
constexpr WORD kTreasureBagMode = 278;
constexpr WORD kTreasureBagShape = 3;
constexpr int kOfferedBag = 3656;
constexpr int kOfferedBagY = 70;
constexpr int kGuideAim = 44;
// Used both as the mall button's newbie aim and as its first unlock value; kCmdGuideStep later
// changes the unlock value but not the aim.
constexpr int kMallGuideStep = 34;
constexpr int kDefaultMask = 47;
constexpr int kGardenHouseMask = 26;
constexpr int kRowOneY = 25;
constexpr int kRowTwoY = 60;
constexpr int kRowInset = 120;
// Compared with a button's slot index, not with a count of buttons, so slots 12 and 13 go to the
// second row.
constexpr int kLastOfRowOne = 10;
constexpr float kButtonScale = 0.8f;

// The index is the slot in m_pButtons, and the slots have gaps; the last three fields are copied
// unchanged into the button's guide members.
struct FeatureButton {
  int index;
  int picture;
  const char* tip;
  int aim;
  int mask;
  int houseMask;
};
// Table order is screen order from right to left. Slots above kLastOfRowOne must stay at the end,
// because CreateButtons moves to the second row once and never goes back.
constexpr FeatureButton kFeatureButtons[] = {
    {CMonitorWndQ::kQuickPlay, 100, "轻松玩晴岚", 0, kDefaultMask, 0},
    {CMonitorWndQ::kMall, 493, "点击后打开晴岚商城", kMallGuideStep, kMallGuideStep, 0},
    {CMonitorWndQ::kGuild, 793, "旅团相关", 0, kDefaultMask, 0},
    {CMonitorWndQ::kGarden, 842, "晴岚花园", 0, kDefaultMask, kGardenHouseMask},
    {CMonitorWndQ::kRestaurant, 972, "魔幻餐厅", 0, kDefaultMask, 0},
    {CMonitorWndQ::kAirHaven, 1015, "云港", 0, kDefaultMask, 0},
    {CMonitorWndQ::kHundredGrid, 884, "百人藏宝格", 0, kDefaultMask, 0},
    {CMonitorWndQ::kTreasure, 770, "点击快速购买百宝袋\n如果包裹中有将直接开启百宝袋", 0, kDefaultMask, 0},
};

bool AutoFightOn() { return GetAutoPickMgr().IsAutoFlagOn(0); }
bool MailingOn() { return GetMailWalker().IsEnabled(); }
// Answers 0 without character data too, so callers see the same value as for a contract in state
// 0.
int ContractState() { return g_pSelfData != nullptr ? g_pSelfData->m_helper.m_autoFight.state : 0; }
// Packs a plain number into the pointer field of a menu item; the result is not an address and
// must not be dereferenced.
void* AsObject(LPARAM value) { return reinterpret_cast<void*>(value); }

// The code and word describe the action being asked about. For kCmdSwitch they are the same pair
// that QuickPlayCommand gives to Msg directly when no question is needed.
void PopConfirm(const char* text, int command, int word) {
  g_MsgBoxMgr.PopSimpleComfirm(text, command, word, nullptr, false, 4, 5);
}

}  // namespace

CMonitorWndQ::CMonitorWndQ() {
  m_bFocusToParent = 1;
  const bool narrow = tk::ScreenWidth() == 800;
  // Only a width of exactly 800 takes the first place; every other width, larger or smaller, takes
  // the second.
  m_ptAssistant = narrow ? POINT{665, 455} : POINT{927, 615};
}

CMonitorWndQ::~CMonitorWndQ() {
  // The pointer is cleared only while it still names this window, so destroying an older HUD after
  // a newer one was created leaves the newer one registered.
  if (s_pInstance == this) s_pInstance = nullptr;
  SetConfigInt("ElfX", static_cast<int>(m_ptAssistant.x));
  SetConfigInt("ElfY", static_cast<int>(m_ptAssistant.y));
}

void CMonitorWndQ::OnCreate() {
  TRACE_SCOPE("CMonitorWndQ::OnCreate");
  CCtrlWindowS::OnCreate();
  s_pInstance = this;
  Move(0, 0);
  // Must come before CreateButtons, which measures both button rows from m_nWidth.
  ReSize(tk::ScreenWidth(), tk::ScreenHeight());
  m_ptBarAnchor = {550, 0};
  // Both stamps start at the present tick, so their periods run from creation and not from tick 0,
  // which would make them look long expired.
  m_dwWordsTick = GetTickCount();
  m_dwFreeAlarmTick = GetTickCount();
  m_assistant.Init();
  CreateButtons();
  m_nNewbieAim = kGuideAim;
  m_pLoudSpeaker = new CLoudSpeakerWnd;
  AddControl(m_pLoudSpeaker, -1);
  m_pLoudSpeaker->Create(this, 0, 0, 0, 0, kStyleNoBack, 0xFFFFFFFF, nullptr);
  RootWndMsg(kCmdTaskTrace, 1, 0);
  RootWndMsg(kCmdActivityTrace, 1, 0);
}

// Places each button against the left edge of the one before it. On a 1024 wide window x starts at
// 904; a button 40 wide lands at 864, and the next one ends there.
void CMonitorWndQ::CreateButtons() {
  TRACE_SCOPE("CMonitorWndQ::CreateButtons");
  int x = m_nWidth - kRowInset;
  int y = kRowOneY;
  for (const FeatureButton& spec : kFeatureButtons) {
    // A skipped button leaves its slot null, so code that reaches into m_pButtons has to test the
    // entry first. The next button then takes the rightmost place.
    if (spec.index == kQuickPlay && !OwnStatusOn(9)) continue;
    // The test on y makes the row change happen once: slot 12 resets x and moves down, then slot
    // 13 finds y already at 60 and continues to the left of it.
    if (spec.index > kLastOfRowOne && y == kRowOneY) {
      x = m_nWidth - kRowInset;
      y = kRowTwoY;
    }
    auto* button = new CCtrlButtonS;
    AddControl(button, -1);
    button->m_bFlashing = 0;
    button->SetScale(kButtonScale);
    button->Create(this, 0, 0, spec.picture, 1);
    // Turned on only after creation; a click turns it off again in Msg.
    button->m_bFlashing = 1;
    // The width is read after SetScale and Create, so the spacing follows the button as it was
    // finally made.
    button->Move(x - button->m_nWidth, y);
    x = button->m_nX;
    button->SetTips(spec.tip);
    button->m_nNewbieAim = spec.aim;
    button->m_nNewbieUnlock = spec.mask;
    button->m_nHomeGuideUnlock = spec.houseMask;
    if (spec.index == kQuickPlay) button->SetState(MailingOn() ? 1 : 0);
    m_pButtons[spec.index] = button;
  }
}

int CMonitorWndQ::ButtonIndex(const CControl* sender) const {
  // The null test matters because unused slots are null: without it a null sender would match slot
  // 0, which no table entry fills.
  for (int i = 0; i < kButtonSlots; ++i)
    if (sender != nullptr && m_pButtons[i] == sender) return i;
  return -1;
}

// Returning true or false ends the handling here, while a break passes the message on to the base
// class. The air haven visit and the guide step do their work and are still passed on, as are
// clicks from controls that are not feature buttons.
bool CMonitorWndQ::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CMonitorWndQ::Msg");
  const int word = static_cast<int>(first);
  switch (code) {
    case kNtClicked: {
      const int index = ButtonIndex(ParamCtrl(second));
      if (index < 0) break;
      m_pButtons[index]->m_bFlashing = 0;
      OnButton(index);
      return true;
    }
    // Words other than 5, 7 and 9 answer false at once, without reaching the base class.
    case kCmdAssistant:
      if (word == 9) UpdateAssWords(true);
      if (word == 5 || word == 7) AssistantCommand(word);
      return word == 9 || word == 5 || word == 7;
    case kCmdNotice:
      switch (word) {
        case 0:
          m_sysHint.GetNewMsg();
          return true;
        case 2:
          DoOpenBag();
          return true;
        case 3:
          DoOpenHundredGrid();
          return true;
        case 4:
          if (second != 0) SetOnlineAward(reinterpret_cast<const DWORD*>(second));
          return true;
        case 1:
          if (m_pLoudSpeaker != nullptr) m_pLoudSpeaker->Refresh();
          return true;
        default:
          return false;
      }
    case kCmdBlessing:
      // The word is the number of hours from the quick-play menu (1, 2 or 5) and is sent on as the
      // choice; zero and negative words are swallowed.
      if (word > 0 && g_pGameControl != nullptr) g_pGameControl->SEND_Option_Choice(word);
      return true;
    case kCmdVisitRestaurant:
      if (second != 0) g_RestaurantData.SendVisit(reinterpret_cast<const char*>(second));
      return true;
    case kCmdVisitGarden:
      if (second != 0) GardenRequest(4, 0, 0, 0, reinterpret_cast<const char*>(second));
      return true;
    case kCmdVisitAirHaven:
      if (second != 0) COVKMgr::GetSingleton()->OpenAirHaven(COVKCallBack::Instance(), reinterpret_cast<const char*>(second));
      break;
    case kCmdQuickPlay:
      QuickPlayCommand(word);
      return true;
    case kCmdSwitch:
      Switch(word, static_cast<int>(second));
      return true;
    // Starting the big count-down clears the start of the other two clocks. The second parameter
    // is kept as the follow-up, which ClockCommand sets to 1 or 2.
    case kCmdCountDown:
      m_dwCountDownStart = GetTickCount();
      m_dwCountDownDuration = static_cast<DWORD>(first);
      m_nFollowUp = static_cast<int>(second);
      m_dwCountUpStart = 0;
      m_dwSmallCountDownStart = 0;
      return true;
    case kCmdClock:
      ClockCommand(static_cast<DWORD>(first), static_cast<int>(second));
      return true;
    case kCmdContractOffline:
      if (g_pSelfData != nullptr) g_pSelfData->m_helper.m_autoFight.forcedOffline = false;
      return true;
    case kCmdGuideStep:
      // Steps up to 36 give 34 and step 37 onwards gives 47, so the mall button's unlock value can
      // move both ways with the step.
      if (m_pButtons[kMall] != nullptr) m_pButtons[kMall]->m_nNewbieUnlock = word <= 36 ? kMallGuideStep : kDefaultMask;
      break;
    case kCmdGuildRanking:
      if (g_pGameControl != nullptr) g_pGameControl->SEND_ASSNRANK_Info(1);
      return true;
    case kCmdGuildFunctions:
      GuildFunctions();
      return true;
    case kCmdGuildEdit:
      RootWndMsg(kCmdGuildEditWnd, 2, 0);
      return true;
    default:
      break;
  }
  return CCtrlWindowS::Msg(code, first, second);
}

void CMonitorWndQ::OnButton(int index) {
  TRACE_SCOPE("CMonitorWndQ::OnButton");
  switch (index) {
    case kQuickPlay:
      CallQuickPlayMenu();
      break;
    case kMall:
      GetActiveMall().OpenMall();
      break;
    case kGuild:
      CallGuildMenu();
      break;
    case kGarden:
      DoGarden();
      break;
    case kRestaurant:
      DoRestaurant();
      break;
    case kAirHaven:
      DoAirHaven();
      break;
    case kHundredGrid:
      DoOpenHundredGrid();
      break;
    case kTreasure:
      CallTreasureMenu();
      break;
    default:
      break;
  }
}

// ---- Menus --------------------------------------------------------------------------------

void CMonitorWndQ::CallQuickPlayMenu() {
  TRACE_SCOPE("CMonitorWndQ::CallQuickPlayMenu");
  if (g_pSelfData == nullptr || g_pControl == nullptr) return;
  std::vector<MenuItem> items;
  const bool advanced = OwnStatusOn(10);
  if (advanced) {
    // Three cases share this entry: auto-fight running offers to stop it, a nonzero contract state
    // offers to activate it, and otherwise the text offers the settings. Only the activate case
    // carries 1.
    const bool activate = !AutoFightOn() && ContractState() != 0;
    const char* text = AutoFightOn() ? "停止自动战斗" : activate ? "激活自动战斗" : "设置自动战斗";
    items.push_back(HudMenuItem(kCmdQuickPlay, 0, AsObject(activate ? 1 : 0), text));
  }
  items.push_back(HudMenuItem(kCmdQuickPlay, 2, nullptr, "购买双倍经验卡"));
  const bool marbles = g_pSelfData->m_helper.GetAutoUseFlag();
  // The item carries the state to change to, the opposite of the present one, as the mailing item
  // below does.
  items.push_back(
      HudMenuItem(kCmdQuickPlay, 3, AsObject(marbles ? 0 : 1), marbles ? "关闭智能使用弹珠" : "开启智能使用弹珠"));
  if (g_pSelfData->m_character.m_record.level >= 10)
    items.push_back(HudMenuItem(kCmdQuickPlay, 4, AsObject(MailingOn() ? 0 : 1),
                                MailingOn() ? "关闭智能送信" : "开启智能送信"));
  if (advanced) items.push_back(HudMenuItem(kCmdQuickPlay, 5, AsObject(1), "高级设置"));
  // The number becomes the command's word, while the numeral is only for the label, so the two
  // must be kept in step.
  const std::pair<int, const char*> blessings[] = {{1, "一"}, {2, "两"}, {5, "五"}};
  for (const auto& [hours, numeral] : blessings) {
    char text[MenuItem::kTextSize];
    std::snprintf(text, sizeof text, "领取%s小时祝福", numeral);
    items.push_back(HudMenuItem(kCmdBlessing, hours, nullptr, text));
  }
  items.push_back(HudMenuItem(kNtPopupMenu, 0, nullptr, "关闭"));
  OpenHudMenu(items, CtrlParam(m_pParent));
}

void CMonitorWndQ::CallGuildMenu() {
  TRACE_SCOPE("CMonitorWndQ::CallGuildMenu");
  if (g_pSelfData == nullptr || g_pControl == nullptr) return;
  void* button = m_pButtons[kGuild];
  std::vector<MenuItem> items{HudMenuItem(kCmdGuildFunctions, 1, button, "旅团功能"),
                              HudMenuItem(kCmdGuildRanking, 2, button, "旅团排行榜")};
  // Offered only to a character with no guild name.
  if (OwnGuildName().empty()) items.push_back(HudMenuItem(kCmdGuildEdit, 3, button, "加入旅团"));
  items.push_back(HudMenuItem(kNtPopupMenu, 0, nullptr, "关闭"));
  OpenHudMenu(items, CtrlParam(m_pParent));
}

void CMonitorWndQ::CallTreasureMenu() {
  TRACE_SCOPE("CMonitorWndQ::CallTreasureMenu");
  if (g_pSelfData == nullptr || g_pControl == nullptr) return;
  void* button = m_pButtons[kTreasure];
  // Words 2 and 3 of kCmdNotice lead Msg to DoOpenBag and DoOpenHundredGrid.
  OpenHudMenu({HudMenuItem(kCmdNotice, 2, button, "开启百包袋"), HudMenuItem(kCmdNotice, 3, button, "开启百人藏宝格"),
               HudMenuItem(kNtPopupMenu, 0, nullptr, "关闭")},
              CtrlParam(m_pParent));
}

// ---- Commands -----------------------------------------------------------------------------

void CMonitorWndQ::QuickPlayCommand(int item) {
  TRACE_SCOPE("CMonitorWndQ::QuickPlayCommand");
  if (g_pSelfData == nullptr) return;
  CSelfHelper& helper = g_pSelfData->m_helper;
  switch (item) {
    case 0:
      // Asks first only when starting auto-fight would stop mailing. Otherwise the switch runs at
      // once; case 4 mirrors this for the other direction.
      if (!AutoFightOn() && MailingOn())
        PopConfirm("你现在将激活自动战斗并关闭智能送信！", kCmdSwitch, 0);
      else
        Msg(kCmdSwitch, 0, 0);
      break;
    case 2:
      RootWndMsg(kCmdHotSale, 1, kHotSaleItem);
      break;
    case 3:
      // Decides by the helper's present flag. Turning marbles off always asks, turning them on
      // asks only when the bag holds some, and with none the player just gets an alert.
      if (helper.GetAutoUseFlag()) {
        PopConfirm("你现在要取消使用强效弹珠吗？", kCmdMarbleAnswer, 0);
      } else if (helper.GetHoodleCount() > 0) {
        char text[128];
        std::snprintf(text, sizeof text, "你的包裹中有%d颗可以使用的强效弹珠，\n你现在要使用吗？",
                      helper.GetHoodleCount());
        PopConfirm(text, kCmdMarbleAnswer, 0);
      } else {
        PopAlert("你的包裹中没有你可以用的弹珠。\n你可以到各大村庄的强效弹珠供应商处购买。");
      }
      break;
    case 4:
      if (!MailingOn() && AutoFightOn())
        PopConfirm("你现在将开启智能送信并停止自动战斗！", kCmdSwitch, 4);
      else
        Msg(kCmdSwitch, 4, 0);
      break;
    case 5:
      RootWndMsg(kCmdHandsFreeSettings, 2, 0);
      break;
    default:
      break;
  }
}

// Which is 4 for mailing and 0 for auto-fight; other numbers do nothing. Turning either on turns
// the other off, but turning one off does not bring the other back.
void CMonitorWndQ::Switch(int which, int value) {
  TRACE_SCOPE("CMonitorWndQ::Switch");
  if (g_pSelfData == nullptr) return;
  CSelfHelper::AutoFight& contract = g_pSelfData->m_helper.m_autoFight;
  CXmlAutoPickMgr& flags = GetAutoPickMgr();
  if (which == 4) {
    const bool turn = !MailingOn();
    GetMailWalker().Enable(turn);
    if (!turn) return;
    flags.SetAutoFlagOn(0, false);
    // An active contract has to stop together with the local flag: state 1 becomes 2 here, and the
    // server is sent operation 3, the same one used below to stop auto-fight.
    if (contract.state == 1) {
      contract.state = 2;
      if (g_pGameControl != nullptr) g_pGameControl->SEND_DarkContract_Oper(3, 0);
    }
    return;
  }
  if (which != 0) return;
  const auto setAutoFight = [&](bool on) {
    flags.SetAutoFlagOn(0, on);
    if (on) GetMailWalker().Enable(false);
  };
  // Without status 11 the flag is simply toggled locally. With it, a nonzero value makes the flag
  // follow the contract, on only in state 1. A zero value opens the contract window in state 0, or
  // else sends operation 3 or 2 and leaves the flag alone.
  if (!OwnStatusOn(11)) {
    setAutoFight(!flags.IsAutoFlagOn(0));
  } else if (value != 0) {
    setAutoFight(contract.state == 1);
  } else if (contract.state == 0) {
    RootWndMsg(kCmdContractWnd, 1, 0);
  } else if (g_pGameControl != nullptr) {
    g_pGameControl->SEND_DarkContract_Oper(AutoFightOn() ? 3 : 2, 0);
  }
}

void CMonitorWndQ::GuildFunctions() {
  TRACE_SCOPE("CMonitorWndQ::GuildFunctions");
  RequestMissingGuildPicture();
  if (!OwnGuildName().empty())
    RootWndMsg(kCmdGuildFunWnd, 2, 0);
  else
    PopAlert("请到龙隐村拜访旅团管理员彩菱（192,114），可以创建旅团和加入旅团。");
}

// Operations 1 and 4 go through Msg so that they share its clearing of the other clocks, and
// differ only in the follow-up. Operations 2 and 3 clear each other's start but not the big
// count-down's; operation 0 clears all three.
void CMonitorWndQ::ClockCommand(DWORD value, int operation) {
  TRACE_SCOPE("CMonitorWndQ::ClockCommand");
  switch (operation) {
    case 0:
      m_dwCountDownStart = m_dwCountDownDuration = 0;
      m_dwCountUpStart = m_dwSmallCountDownStart = 0;
      break;
    case 1:
      Msg(kCmdCountDown, value, 1);
      break;
    case 2:
      m_dwCountUpStart = GetTickCount();
      m_dwSmallCountDownStart = 0;
      break;
    case 3:
      m_dwSmallCountDownStart = GetTickCount();
      m_dwSmallCountDownDuration = value;
      m_dwCountUpStart = 0;
      break;
    case 4:
      Msg(kCmdCountDown, value, 2);
      break;
    default:
      break;
  }
}

// ---- Feature routines ---------------------------------------------------------------------

void CMonitorWndQ::DoGarden() {
  TRACE_SCOPE("CMonitorWndQ::DoGarden");
  // The button works as a toggle. When the garden is open it is only closed, and the restaurant
  // and air haven are left untouched.
  if (protocol::IsAutoWndOpen(kCmdGardenWnd)) {
    RootWndMsg(kCmdGardenWnd, 0, 0);
    return;
  }
  GardenRequest(4);
  COVKMgr::GetSingleton()->CloseAirHaven();
  RootWndMsg(kCmdRestaurantWnd, 0, 0);
}

void CMonitorWndQ::DoRestaurant() {
  TRACE_SCOPE("CMonitorWndQ::DoRestaurant");
  if (protocol::IsAutoWndOpen(kCmdRestaurantWnd)) {
    RootWndMsg(kCmdRestaurantWnd, 0, 0);
    return;
  }
  // The name is a temporary string that lives until the end of this statement, so the pointer is
  // good only during the call.
  g_RestaurantData.SendEnter(SelfTextName().c_str());
  COVKMgr::GetSingleton()->CloseAirHaven();
  RootWndMsg(kCmdGardenWnd, 0, 0);
}

void CMonitorWndQ::DoAirHaven() {
  TRACE_SCOPE("CMonitorWndQ::DoAirHaven");
  COVKMgr* overlay = COVKMgr::GetSingleton();
  // The air haven belongs to the overlay manager, so its open state is asked there and not through
  // IsAutoWndOpen as for the other two.
  if (overlay->IsAirHavenOpen()) {
    overlay->CloseAirHaven();
    return;
  }
  overlay->OpenAirHaven(COVKCallBack::Instance(), SelfTextName().c_str());
  RootWndMsg(kCmdGardenWnd, 0, 0);
  RootWndMsg(kCmdRestaurantWnd, 0, 0);
}

void CMonitorWndQ::DoOpenHundredGrid() {
  TRACE_SCOPE("CMonitorWndQ::DoOpenHundredGrid");
  if (g_pGameControl != nullptr) g_pGameControl->SEND_OperHundredGrid(0, 0);
  CHundredGridMgr::SetOpenRequest(true);
}

void CMonitorWndQ::DoOpenBag() {
  TRACE_SCOPE("CMonitorWndQ::DoOpenBag");
  if (g_pSelfData == nullptr) return;
  const auto bag = g_pSelfData->GetBag();
  // Bounded by both the slot count and the span's size, so a shorter bag is not read past its end.
  // The first match wins and later ones are ignored.
  for (int slot = 0; slot < kOwnBagSlots && slot < static_cast<int>(bag.size()); ++slot) {
    const CGoodRecord& good = bag[static_cast<std::size_t>(slot)];
    // An id of 0 marks a slot to pass over; the bag is recognised by its mode and shape together,
    // not by its name.
    if (good.Wire().id != 0 && good.Wire().StdMode == kTreasureBagMode && good.GetShape() == kTreasureBagShape) {
      PopConfirm("你确定要开启包裹中的百宝袋吗？", kCmdOpenBag, static_cast<int>(good.Wire().id));
      return;
    }
  }
  const ItemPromptRecord offer(kOfferedBag, 0, kOfferedBagY,
                               "百宝袋里什么都有，熊猫、开天、辟地、传说武器等等，只要打开就有机会获得。每个百宝袋2点券！");
  // The offer is a local whose address travels in the message, so it is valid only until this
  // function returns and a receiver must copy what it wants to keep.
  RootWndMsg(kCmdAutoSaleWnd, 1, reinterpret_cast<LPARAM>(&offer));
}

void CMonitorWndQ::TakeDisplaySwitches() {
  const DWORD flags = g_pSelfData != nullptr ? g_pSelfData->m_character.m_record.optionFlags : 0;
  // The shift is done before the mask. With flags of 2, bit 0 is clear and bit 1 set, giving {1,
  // 2}; without character data both become 1.
  for (int n = 0; n < 2; ++n) m_nDisplaySwitches[n] = (flags >> n & 1u) != 0 ? 2 : 1;
}

// The first value is the time left in ticks, and 0 ends the display. The award number is the upper
// half of the second value plus one: 0x00020005 gives 2 + 1 = 3, the lower half being dropped.
void CMonitorWndQ::SetOnlineAward(const DWORD values[3]) {
  TRACE_SCOPE("CMonitorWndQ::SetOnlineAward");
  m_bAwardActive = 0;
  if (values[0] == 0) return;
  m_bAwardActive = 1;
  m_dwAwardNumber = (values[1] >> 16) + 1;
  m_dwAwardEnd = GetTickCount() + values[0];
}

// Drops the tip in front and restarts the words timer in every case. A new small tip is drawn only
// when the queue is then empty and a refill was asked for; otherwise the figure stays in state 2.
void CMonitorWndQ::UpdateAssWords(bool refill) {
  TRACE_SCOPE("CMonitorWndQ::UpdateAssWords");
  g_AssTipMgr.PopFront();
  m_assistant.SetState(2);
  m_dwWordsTick = GetTickCount();
  m_bWordsTimer = 1;
  if (!g_AssTipMgr.IsEmpty() || !refill) return;
  // The queue is checked again after the push so that FrontKind is not asked of an empty queue.
  if (g_AssTipMgr.PushAssTip(CAssTipMgr::kSmallTip) && !g_AssTipMgr.IsEmpty())
    m_assistant.SetState(CAssistant::StateForTip(g_AssTipMgr.FrontKind()));
}

// ---- Mouse --------------------------------------------------------------------------------

bool CMonitorWndQ::IsInMask(int x, int y) {
  if (m_bDragging != 0) return true;  // the figure follows the pointer anywhere until the next press
  // Empty slots and hidden buttons are passed over, so the pointer goes through to the world where
  // a button is not shown.
  for (const CControl* button : m_pButtons) {
    if (button != nullptr && button->m_bShow != 0 &&
        PointInRect(x, y, button->m_nX, button->m_nY, button->m_nWidth, button->m_nHeight))
      return true;
  }
  // This rectangle holds edges, so its size is worked out by subtraction, unlike the box of a
  // MonitorValue, whose right and bottom already are width and height.
  return PointInRect(x, y, m_rcAssistant.left, m_rcAssistant.top, m_rcAssistant.right - m_rcAssistant.left,
                     m_rcAssistant.bottom - m_rcAssistant.top);
}

