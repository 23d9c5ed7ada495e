/*
 * Builds the garden screen and turns clicks, window messages and pointer moves into garden
 * requests, tool choices or child windows. Control enters through Msg, which tries the garden's
 * own message types, then Escape and button clicks, and leaves the rest to the base window.
 * On-demand windows live in a slot array that DoSwitchFuncWnd fills and CloseSlot empties, and
 * both then set the plots' visibility again. The picture comes from the garden manager's shown
 * record, so that record must be current before UpdateGarden runs. The update methods use buttons
 * and plots unchecked, so OnCreate must have made them first.
 */
#include "garden/GardenWnd.h"

#include <algorithm>

#include "core/Trace.h"
#include "gamedata/GameData.h"
#include "garden/GardenLandItem.h"
#include "garden/GardenMgr.h"
#include "garden/GardenProductEstimate.h"
#include "garden/GardenRequest.h"
#include "garden/GardenSeedRankWnd.h"
#include "garden/GardenSeedWnd.h"
#include "garden/GardenSubOperWnd.h"
#include "garden/GardenUi.h"
#include "garden/XmlGardenMgr.h"
#include "net/GameControl.h"
#include "platform/Time.h"
#include "platform/Win32.h"
#include "quests/NewbieGuide.h"
#include "ui/AutoTip.h"
#include "ui/ButtonS.h"
#include "ui/MainWin.h"
#include "ui/MultiLineTip.h"
#include "ui/TimerMsg.h"
#include "ui/ToolkitServices.h"
#include "world/GameWnd.h"

using namespace garden;

IMPLEMENT_TAGCLASS(CGardenWnd, CCtrlWindowSAuto)
IMPLEMENT_WINDOWS_STATE(CGardenWnd, 0)

std::string CGardenWnd::s_strCastleOwner;

namespace {

constexpr int kFuncY = 5;
constexpr int kFuncStep = 43;
constexpr int kOperX = 105;
constexpr int kOperStep = 65;
constexpr int kBeehive = 43;
constexpr int kCastleCommand = 3099;
constexpr int kCastleDelay = 3;
constexpr DWORD kTipBack = 0x80150800;

struct ButtonDef {
  int picture;
  const char* tip;
};
// Indexed by FuncButton: entry 2 belongs to kWarehouse. OnClickButton turns a button's array
// position back into the same number, so an entry and its enumerator must keep the same place.
constexpr ButtonDef kFuncDefs[CGardenWnd::kFuncCount] = {
    {845, "天气预报"},         {kRankButtonType, "排名榜"},   {kStoreButtonType, "仓库"},
    {kNurseryButtonType, "花园苗圃"}, {kToolsButtonType, "道具"},  {kFriendsButtonType, "查看好友花园"},
    {819, "设置"},             {820, "返回花园"}};
// Indexed by OperButton in the same way. InitOper also places the buttons in this order from left
// to right, at x = 105, 170, 235 and so on up to 625.
constexpr ButtonDef kOperDefs[CGardenWnd::kOperCount] = {
    {805, "花园动态"}, {806, "查看花园属性"}, {807, "犁地"}, {808, "播种"},    {809, "务农"},
    {810, "收获"},     {kPickButtonType, "采摘"}, {kTaskButtonType, "任务"}, {kResearchButtonType, "植物研究"}};

// The class names of the on-demand windows, by slot.
constexpr const char* kSlotClasses[CGardenWnd::kSlotCount] = {
    "CGardenSeedWnd",     "CGardenRank",         "CGardenFruitWnd",   "CGardenShopWnd",
    "CGardenSetWnd",      "CGardenFriendWnd",    "CGardenToolCardWnd", "CGardenRecordWnd",
    "CGardenTaskWnd",     "CGardenResearchWnd",  "CGardenWeatherReport", "CGardenProductEstimate",
    "CGardenResearchRuleWnd", "CGardenSeedInfoWnd", "CGardenCellWnd"};

// The function windows a click of their own (their close button) closes.
constexpr int kSelfClosing[] = {CGardenWnd::kRecordSlot,  CGardenWnd::kRankSlot,     CGardenWnd::kFruitSlot,
                                CGardenWnd::kShopSlot,    CGardenWnd::kFriendSlot,   CGardenWnd::kToolCardSlot,
                                CGardenWnd::kSetSlot,     CGardenWnd::kTaskSlot,     CGardenWnd::kResearchSlot,
                                CGardenWnd::kCellSlot};

}  // namespace

CGardenWnd::CGardenWnd() {
  m_bRestorePage = 0;
  m_bRestoreState = 0;
}

// Gives back what the window took from shared state: the game window's switches, a running guide
// and the plot textures. The hover pointer is static and outlives the window, so it is cleared
// before it can point to a plot that is gone.
CGardenWnd::~CGardenWnd() {
  ShowHook(true);
  g_GardenGuide.Clear();
  g_GardenMgr.ClearLandTex();
  CGardenLandItem::s_pHoverSoil = nullptr;
}

void CGardenWnd::OnCreate() {
  TRACE_SCOPE("CGardenWnd::OnCreate");
  CCtrlWindowSAuto::OnCreate();
  ReSize(kWidth, kHeight);
  if (m_pParent != nullptr) Move((m_pParent->m_nWidth - kWidth) / 2, (m_pParent->m_nHeight - kHeight) / 2);
  SetCloseButton(m_nWidth - 32, 4, tk::kCloseButtonType);
  m_pSubOper = new CGardenSubOperWnd();
  AddControl(m_pSubOper, -1);
  m_pSubOper->Create(this, 0, 0, 0, 0, kStyleNoBack, 0xFFFFFFFF, nullptr);
  m_pTip = new CCtrlTip();
  AddControl(m_pTip, -1);
  m_pTip->Create(this);
  m_pTip->SetBack(kTipBack, nullptr, 1);
  m_pTip->SetFrame(1, 0, false);
  m_pTip->SetShow(false);
  m_pTip->SetEnable(false);
  m_pSeedRank = new CGardenSeedRankWnd();
  AddControl(m_pSeedRank, -1);
  m_pSeedRank->Create(this, 0);
  AddButton(428, 7, &m_pLevelUp, 862, true, true, nullptr);
  AddButton(16, 100, &m_pNotify, 870, false, true, nullptr);
  AddButton(722, 50, &m_pBeehive, 878, true, true, "花园蜂巢");
  AddButton(734, 543, &m_pCastle, 971, true, true, "进入城堡");
  // InitFunc makes the function buttons at 0, 0 and UpdateFunc gives them their places, so the
  // order of the two calls matters; UpdateFunc uses the pointers without a check.
  InitFunc();
  UpdateFunc();
  InitOper();
  UpdateOper();
  // Plots are numbered from 1, so entry 0 of the array stays null and the number can serve as the
  // index everywhere.
  for (int plot = kMaxPlot; plot >= 1; --plot) {
    auto* land = new CGardenLandItem(static_cast<WORD>(plot));
    AddControl(land, -1);
    land->Create(this, 0, 0, 0, 0, kStyleNoBack, 0xFFFFFFFF, nullptr);
    m_pLands[static_cast<std::size_t>(plot)] = land;
  }
  // Loaded before UpdateGarden, which asks the XML manager for the background picture and
  // refreshes each plot.
  g_XmlGardenMgr.LoadFile(CXmlGardenMgr::kPath);
  g_GardenMgr.InitLandTex();
  UpdateGarden();
  m_dwRefreshPeriod = kRefreshPeriod;
  m_nOper = kToolNone;
  ShowHook(false);
  if (g_pGameData != nullptr) g_pGameData->GetConfig().ReadStealCardSettings();
}

void CGardenWnd::InitFunc() {
  for (int i = 0; i < kFuncCount; ++i)
    AddButton(0, 0, &m_pFunc[static_cast<std::size_t>(i)], kFuncDefs[i].picture, true, true, kFuncDefs[i].tip);
}

void CGardenWnd::InitOper() {
  for (int i = 0; i < kOperCount; ++i)
    AddButton(kOperX + kOperStep * i, m_nHeight - 68, &m_pOperBtn[static_cast<std::size_t>(i)], kOperDefs[i].picture,
              true, true, kOperDefs[i].tip);
}

// Lays seven of the eight function buttons from right to left. Settings and back share the
// rightmost place: the first shows in the player's own garden, the second in another's. With a
// width of 800 the places are x = 722, 679, 636, 593, 550, 507 and 464.
void CGardenWnd::UpdateFunc() {
  TRACE_SCOPE("CGardenWnd::UpdateFunc");
  const bool own = g_GardenMgr.IsOwnGarden();
  const FuncButton first = own ? kSettings : kBack;
  const FuncButton hidden = own ? kBack : kSettings;
  const FuncButton order[] = {first, kFriends, kToolCards, kNursery, kWarehouse, kRank, kWeather};
  int x = m_nWidth - 78;
  for (const FuncButton f : order) {
    CCtrlButtonS* button = m_pFunc[f];
    button->Move(x, kFuncY);
    button->SetShow(true);
    button->SetEnable(true);
    x -= kFuncStep;
  }
  m_pFunc[hidden]->SetShow(false);
  m_pFunc[hidden]->SetEnable(false);
  // Must follow the loop, which has just enabled the warehouse button along with the others.
  if (!own) m_pFunc[kWarehouse]->SetEnable(false);
}

void CGardenWnd::UpdateOper() {
  const bool own = g_GardenMgr.IsOwnGarden();
  m_pOperBtn[kReap]->SetEnable(own);
  m_pOperBtn[kResearch]->SetEnable(own);
}

CGardenLandItem* CGardenWnd::GetLand(int plot) const {
  return plot >= 1 && plot <= kMaxPlot ? m_pLands[static_cast<std::size_t>(plot)] : nullptr;
}

void CGardenWnd::UpdateLand() {
  TRACE_SCOPE("CGardenWnd::UpdateLand");
  bool worthTelling = false;
  for (int plot = 1; plot <= kMaxPlot; ++plot) {
    CGardenLandItem* land = GetLand(plot);
    // A statement of its own, so each plot is refreshed even after worthTelling is true; the short
    // circuit below skips just the two questions. They come after it so that they see the new
    // data.
    land->UpdateData();
    worthTelling = worthTelling || land->IsRipe() || land->NeedsSowing();
  }
  // The button shows only in another player's garden, with bit 0x8 set in the shown flags and at
  // least one plot ripe or waiting for seed.
  const bool notify = !g_GardenMgr.IsOwnGarden() && (g_GardenMgr.m_shownInfo.flags & 0x8) != 0 && worthTelling;
  m_pNotify->SetShow(notify);
}

void CGardenWnd::UpdateGarden() {
  TRACE_SCOPE("CGardenWnd::UpdateGarden");
  UpdateFunc();
  UpdateOper();
  UpdateLand();
  const bool own = g_GardenMgr.IsOwnGarden();
  const int level = g_GardenMgr.m_shownInfo.level;
  m_pLevelUp->SetShow(own && level < kMaxGardenLevel);
  m_pLevelUp->SetEnable(own && level < kMaxGardenLevel);
  m_pLevelUp->m_bFlashing = CanGardenLvlup() ? 1 : 0;
  if (m_pSeedRank != nullptr) m_pSeedRank->UpdateSeedRank();
  WORD background = 0;
  // A background the XML manager does not know falls back to picture 301.
  m_wBackground = g_XmlGardenMgr.GetBackgroundTex(g_GardenMgr.m_shownInfo.background, background) ? background : 301;
  // UpdateGarden runs again with each update message, so the IsRunning test keeps a guide in
  // progress from being thrown back to step 1. Showing another player's garden ends the guide.
  if (own && !g_GardenGuide.IsRunning() && g_GardenMgr.m_ownInfo.guideDone == 0) g_GardenGuide.GotoStep(1);
  if (!own && g_GardenGuide.IsRunning()) g_GardenGuide.Clear();
}

// Passing false saves the game window's first switch and turns the switches off; passing true puts
// it back. m_bSwitchesOff makes repeated calls harmless: without it a second false would save the
// 0 just set, and the old value would be lost.
void CGardenWnd::ShowHook(bool hidden) {
  if (g_pGameWnd == nullptr) return;
  if (!hidden && !m_bSwitchesOff) {
    m_nSavedSwitch = g_pGameWnd->GetFirstSwitch();
    g_pGameWnd->SetSwitches(0, 0, 0);
    m_bSwitchesOff = true;
  } else if (hidden && m_bSwitchesOff) {
    g_pGameWnd->SetSwitches(m_nSavedSwitch, 1, 1);
    m_bSwitchesOff = false;
  }
}

void CGardenWnd::SelectOper(int tool) {
  TRACE_SCOPE("CGardenWnd::SelectOper");
  m_nOper = tool;
  // Cleared before the lookup, so a tool without an animation does not keep the picture of the
  // tool before it.
  m_wCursorTex = 0;
  CAnimationItem animation;
  if (g_XmlGardenMgr.GetAnimation(tool, animation)) {
    m_wCursorTex = static_cast<WORD>(animation.m_tex);
    TexImm(kInterfacePackage, m_wCursorTex);
  }
  CloseSlot(kSeedSlot);
}

// Sets the tool directly rather than through SelectOper, which would close the seed window. A seed
// that is not in the store is ignored, and the earlier tool and seed stay.
void CGardenWnd::DoSelectSeed(DWORD seedId) {
  GardenSeedEntry entry;
  if (!g_GardenMgr.GetSeedStoreEntry(static_cast<WORD>(seedId), entry)) return;
  m_dwSeed = seedId;
  m_nOper = kToolPlant;
}

// An empty slot returns at once, so callers may close a slot without looking first. The reference
// lets the slot itself be emptied after the removal. ShowPlots comes last because the plots'
// visibility depends on which windows are still open.
void CGardenWnd::CloseSlot(int slot) {
  CControl*& window = m_slots[static_cast<std::size_t>(slot)];
  if (window == nullptr) return;
  RemoveControl(&window);
  window = nullptr;
  if (m_nCurFunc == slot) m_nCurFunc = -1;
  ShowPlots();
}

bool CGardenWnd::CloseTopSlot() {
  // New slot windows are added at position 0, so the first child found in a slot is the one on
  // top. The method returns right after closing it, because the removed child's m_pNext must not
  // be read any more.
  for (CControl* child = m_pFirstChild; child != nullptr; child = child->m_pNext) {
    const auto slot = std::find(m_slots.begin(), m_slots.end(), child);
    if (slot == m_slots.end()) continue;
    CloseSlot(static_cast<int>(slot - m_slots.begin()));
    return true;
  }
  return false;
}

void CGardenWnd::ShowPlots() {
  const bool shown = !PlotsHidden();
  for (int plot = 1; plot <= kMaxPlot; ++plot)
    if (CGardenLandItem* land = GetLand(plot)) land->SetShow(shown);
}

void CGardenWnd::DoSwitchFuncWnd(int slot, const char* className, LPARAM param, bool current) {
  TRACE_SCOPE("CGardenWnd::DoSwitchFuncWnd");
  if (slot < 0 || slot >= kSlotCount) return;
  // An open window is closed instead of opened a second time. Callers that need a fresh window,
  // whatever was there, call CloseSlot first.
  if (m_slots[static_cast<std::size_t>(slot)] != nullptr) {
    CloseSlot(slot);
    return;
  }
  const CTagClass* record = className != nullptr ? CTagClass::FindType(className) : nullptr;
  if (record == nullptr) return;
  CCtrlBaseTag* object = record->CreateObject();
  auto* window = dynamic_cast<CCtrlWindowSAuto*>(object);
  if (window == nullptr) {
    // CreateObject may give null or an object that is no window. Both fail the cast; deleting null
    // does nothing, and an object of the wrong type is freed here since no parent owns it yet.
    delete object;
    return;
  }
  // Above the garden's own bars, buttons and plots, and above the windows opened before.
  AddControl(window, 0);
  // Set before Create, so that the window can already use the parameter while it is being created.
  window->SetParam(param);
  window->Create(this, 0);
  // A current window replaces the one before it; the others stay open beside it. With the rank
  // window (slot 1) current, opening the weather (slot 10) closes slot 1, which sets m_nCurFunc to
  // -1, and only then is 10 stored. Storing it earlier would make CloseSlot work on the wrong
  // slot.
  if (current) {
    if (m_nCurFunc >= 0) CloseSlot(m_nCurFunc);
    m_nCurFunc = slot;
  }
  m_slots[static_cast<std::size_t>(slot)] = window;
  ShowPlots();
}

void CGardenWnd::DoOpenShop() {
  // Closing first turns the toggle into a plain open: the shop ends up open, and newly made,
  // whether or not it was open before.
  CloseSlot(kShopSlot);
  DoSwitchFuncWnd(kShopSlot, kSlotClasses[kShopSlot], 0);
}

// Only sends the two requests. The cell window itself opens when a kTypeCells message arrives.
void CGardenWnd::RequestOpenCell() {
  GardenRequest(kFruitStore);
  GardenRequest(kBeehive, 0, 0, 0, OwnerBody());
}

void CGardenWnd::UpdateRequest() {
  if (g_pGameControl == nullptr || m_bVisitPending) return;
  const DWORD now = GetTickCount();
  // m_bRefreshed lets the first request go out at once, whatever the tick count is. The unsigned
  // difference stays right when the counter wraps: a last tick of 0xFFFFFF00 and a present one of
  // 0x100 give 512 ms. The next request needs more than 10,000 ms.
  if (m_bRefreshed && now - m_dwLastRefresh <= m_dwRefreshPeriod) return;
  m_bRefreshed = true;
  m_dwLastRefresh = now;
  GardenRequest(kViewGarden, 1, 0, 0, OwnerBody());
}

// Finishes a visit, and does nothing unless one is pending, so the message leaves the tool and
// open windows alone at other times. SelectOper also closes the seed window. Until the flag is
// cleared at the end, UpdateRequest sends nothing.
void CGardenWnd::DoVisitBack() {
  TRACE_SCOPE("CGardenWnd::DoVisitBack");
  if (!m_bVisitPending) return;
  g_AutoTip.AddSystemTip(
      Fmt("您已经进入%s的花园，成功帮好友除虫、除草、浇水可获得一定的爱心，也可以采摘好友菜地中成熟的果实哦!",
          g_GardenMgr.GetOwnerName())
          .c_str());
  SelectOper(kToolNone);
  if (m_nCurFunc >= 0) CloseSlot(m_nCurFunc);
  CloseSlot(kResearchRuleSlot);
  CloseSlot(kSeedInfoSlot);
  if (m_pSeedRank != nullptr) m_pSeedRank->UpdateHint();
  for (int plot = 1; plot <= kMaxPlot; ++plot) {
    GetLand(plot)->CleanPonInfo();
    GetLand(plot)->ClearFunc();
  }
  m_bVisitPending = false;
}

void CGardenWnd::ClearLandFunc() {
  for (int plot = 1; plot <= kMaxPlot; ++plot) GetLand(plot)->ClearFunc();
}

// Passes on at most one hint per call, the Christmas tree's before the money tree's, and clears
// its flag so that it is given once. With both flags set, the second waits for the next call.
void CGardenWnd::NextGardenActiveHint() {
  if (g_GardenGuide.IsRunning()) return;
  if (g_GardenMgr.m_bChristmasTreeHint) {
    g_GardenMgr.m_bChristmasTreeHint = false;
    GetSeedHints().type2 = true;
  } else if (g_GardenMgr.m_bMoneyTreeHint) {
    g_GardenMgr.m_bMoneyTreeHint = false;
    GetSeedHints().type3 = true;
  }
}

void CGardenWnd::OfferChildren(LPARAM record) {
  // The parameter carries the address of a record. The children receive the same address, so the
  // record must stay alive until ChildMsg returns.
  const auto* msg = reinterpret_cast<const GardenWindowMsg*>(record);
  if (msg == nullptr) return;
  ChildMsg(msg->target, msg->type, record);
}

// ---- Messages ----

bool CGardenWnd::Msg(int code, WPARAM first, LPARAM second) {
  TRACE_SCOPE("CGardenWnd::Msg");
  // A type that OnWindowMsg answers with false goes on to the tests below and in the end to the
  // base window, even when it has already opened something, as kTypeToolCards does.
  if (code == kGardenWndId && OnWindowMsg(static_cast<int>(first), second)) return true;
  // Each press closes one window; the base window sees Escape only when no slot is open.
  if (code == kEvKeyDown && first == VK_ESCAPE && CloseTopSlot()) return true;
  if (code == kLevelUpAnswer) {
    GardenRequest(36);
    return true;
  }
  if (code == kNtEditEnter && m_slots[kSetSlot] != nullptr && m_slots[kSetSlot]->Msg(code, first, second)) return true;
  // The test for 0 matters: a null sender would match the first empty slot in OnClickButton and
  // count as a handled click.
  if (code == kNtClicked && second != 0 && OnClickButton(ParamCtrl(second))) return true;
  return CCtrlWindowSAuto::Msg(code, first, second);
}

bool CGardenWnd::OnWindowMsg(int type, LPARAM param) {
  // Holds a plot number only for the types that carry one. Types whose parameter is an address
  // must use param, because the cast to int can cut a pointer short.
  const int plot = static_cast<int>(param);
  switch (type) {
    case kTypeUpdate:
      UpdateGarden();
      return true;
    case kTypeLandClick:
      DoLandClick(plot);
      return true;
    case kTypeOpenSeeds:
      // Closed first so that this message opens the window rather than toggling it; the tool cards
      // and the settings below do the same.
      CloseSlot(kSeedSlot);
      DoSwitchFuncWnd(kSeedSlot, kSlotClasses[kSeedSlot], 0, false);
      return true;
    case kTypeSelectSeed:
      DoSelectSeed(static_cast<DWORD>(param));
      return true;
    case kTypeCloseSeeds:
      CloseSlot(kSeedSlot);
      return true;
    case kTypePlowConfirm:
      DoPlowConfirm(plot);
      return true;
    case kTypeVisitPending:
      m_bVisitPending = true;
      return true;
    case kTypeVisitBack:
      DoVisitBack();
      return true;
    case kTypeDropTool:
      SelectOper(kToolNone);
      return true;
    case kTypeChildMsg:
    case kTypePopText:
      OfferChildren(param);
      return true;
    case kTypeToolCards:
      CloseSlot(kToolCardSlot);
      DoSwitchFuncWnd(kToolCardSlot, kSlotClasses[kToolCardSlot], param);
      return false;
    case kTypeCloseToolCards:
      CloseSlot(kToolCardSlot);
      return true;
    case kTypeCloseSetUp:
      CloseSlot(kSetSlot);
      return true;
    case kTypeCloseFriends:
      CloseSlot(kFriendSlot);
      return true;
    case kTypeEstimate: {
      // This toggles: if the estimate was open it is now closed, its slot is null, the cast gives
      // null and no seed is set. Otherwise the seed goes to the window just created.
      DoSwitchFuncWnd(kEstimateSlot, kSlotClasses[kEstimateSlot], 0);
      if (auto* estimate = dynamic_cast<CGardenProductEstimate*>(m_slots[kEstimateSlot]))
        estimate->SetSeedID(static_cast<WORD>(param));
      return false;
    }
    case kTypeForecast:
      DoSwitchFuncWnd(kWeatherSlot, kSlotClasses[kWeatherSlot], 0);
      return true;
    case kTypeOpenLand:
      GardenRequest(34, static_cast<WORD>(plot));
      return true;
    case kTypeLandLevelUp:
      GardenRequest(35, static_cast<WORD>(plot));
      return true;
    case kTypeFertilise:
      GardenRequest(23, static_cast<WORD>(plot));
      return true;
    case kTypeSuperFertilise:
      GardenRequest(47, static_cast<WORD>(plot));
      return true;
    case kTypeGuideLand:
      ChildMsg(CGardenLandItem::kLandMsg, 10, 0);
      return true;
    case kTypeEndGuide:
      g_GardenGuide.Clear();
      return true;
    case kTypeSetUp:
      CloseSlot(kSetSlot);
      DoSwitchFuncWnd(kSetSlot, kSlotClasses[kSetSlot], param);
      return true;
    case kTypeStealCardYes:
    case kTypeStealCardNo:
      OnStealCardAnswer(plot, type == kTypeStealCardYes);
      return true;
    case kTypeResearchRules:
      DoSwitchFuncWnd(kResearchRuleSlot, kSlotClasses[kResearchRuleSlot], 0, false);
      return true;
    case kTypeSeedInfo:
      DoSwitchFuncWnd(kSeedInfoSlot, kSlotClasses[kSeedInfoSlot], param, false);
      return true;
    case kTypeCells:
      DoSwitchFuncWnd(kCellSlot, kSlotClasses[kCellSlot], 0, false);
      return true;
    default:
      return false;
  }
}

// Looks the sender up in turn among the self-closing windows, the function bar, the tool bar and
// the four single buttons. False means the click belongs to none of them, and Msg hands it to the
// base window.
bool CGardenWnd::OnClickButton(CControl* sender) {
  for (const int slot : kSelfClosing) {
    if (m_slots[static_cast<std::size_t>(slot)] == sender) {
      CloseSlot(slot);
      return true;
    }
  }
  const auto func = std::find(m_pFunc.begin(), m_pFunc.end(), sender);
  if (func != m_pFunc.end()) {
    switch (static_cast<int>(func - m_pFunc.begin())) {
      case kWeather: DoSwitchFuncWnd(kWeatherSlot, kSlotClasses[kWeatherSlot], 0); break;
      case kRank: DoSwitchFuncWnd(kRankSlot, kSlotClasses[kRankSlot], 0); break;
      case kWarehouse: DoSwitchFuncWnd(kFruitSlot, kSlotClasses[kFruitSlot], 0); break;
      case kNursery: DoSwitchFuncWnd(kShopSlot, kSlotClasses[kShopSlot], 0); break;
      case kToolCards: DoSwitchFuncWnd(kToolCardSlot, kSlotClasses[kToolCardSlot], 0); break;
      case kFriends: DoSwitchFuncWnd(kFriendSlot, kSlotClasses[kFriendSlot], 0); break;
      case kSettings: DoSwitchFuncWnd(kSetSlot, kSlotClasses[kSetSlot], 0); break;
      // Only kBack reaches the default. It asks for a garden without naming an owner, where
      // UpdateRequest passes the owner of the garden shown.
      default: GardenRequest(kViewGarden); break;
    }
    return true;
  }
  const auto oper = std::find(m_pOperBtn.begin(), m_pOperBtn.end(), sender);
  if (oper != m_pOperBtn.end()) {
    switch (static_cast<int>(oper - m_pOperBtn.begin())) {
      case kNews: DoSwitchFuncWnd(kRecordSlot, kSlotClasses[kRecordSlot], 0); break;
      case kProperties: SelectOper(kToolNone); break;
      case kPlow: SelectOper(kToolPlow); break;
      case kSow:
        DoSwitchFuncWnd(kSeedSlot, kSlotClasses[kSeedSlot], 0, false);
        NextGardenActiveHint();
        break;
      case kReap: SelectOper(kToolReap); break;
      case kTasks: DoSwitchFuncWnd(kTaskSlot, kSlotClasses[kTaskSlot], 0); break;
      case kResearch: DoSwitchFuncWnd(kResearchSlot, kSlotClasses[kResearchSlot], 0); break;
      default: break;
    }
    return true;
  }
  if (sender == m_pLevelUp) return OnGardenLevelUp(), true;
  if (sender == m_pNotify) return SendNotify(), true;
  if (sender == m_pCastle) return OnEnterRestaurant(), true;
  if (sender == m_pBeehive) {
    // Closing is immediate, but opening starts with a request, so the window appears only later.
    if (m_slots[kCellSlot] == nullptr)
      RequestOpenCell();
    else
      CloseSlot(kCellSlot);
    return true;
  }
  return false;
}

bool CGardenWnd::OnRightButtonUp(int x, int y) {
  // A right click drops the tool and, through SelectOper, closes the seed window too.
  SelectOper(kToolNone);
  return CCtrlWindowSAuto::OnRightButtonUp(x, y);
}

bool CGardenWnd::OnMouseEnterChild(CControl* child) {
  TRACE_SCOPE("CGardenWnd::OnMouseEnterChild");
  const auto oper = std::find(m_pOperBtn.begin(), m_pOperBtn.end(), child);
  if (child == m_pNotify) {
    g_MultiLineTip.Reset();
    for (const char* line : {"通知按钮", "告诉花园主人果实可以收获", "或者土地该播种啦"}) g_MultiLineTip.AddLine(1, line);
    return true;
  }
  // Children that are neither the notify button nor on the tool bar keep the base window's
  // behaviour.
  if (oper == m_pOperBtn.end()) return CCtrlWindowSAuto::OnMouseEnterChild(child);
  switch (static_cast<int>(oper - m_pOperBtn.begin())) {
    case kSow:
      // Tested first because DoSwitchFuncWnd would close a seed window that is already open.
      if (m_slots[kSeedSlot] == nullptr) DoSwitchFuncWnd(kSeedSlot, kSlotClasses[kSeedSlot], 0, false);
      m_pSubOper->SetOperType(CGardenSubOperWnd::kNone, nullptr);
      NextGardenActiveHint();
      break;
    case kFarm:
      // The child is passed along as the button the row of tending tools belongs to; the seed
      // window closes so that only one of the two is open.
      m_pSubOper->SetOperType(CGardenSubOperWnd::kTending, child);
      CloseSlot(kSeedSlot);
      if (child->AnalyseGardenGuideNewbieAim()) g_GardenGuide.NextStep();
      break;
    case kSteal:
      g_MultiLineTip.Reset();
      // The stored level counts from 0 and the shown one from 1, so a stored 2 reads as level 3.
      g_MultiLineTip.AddLine(1, Fmt("%d级采摘术", g_GardenMgr.m_ownInfo.stealLevel + 1));
      for (const char* line : {"采摘级别越高，采摘高级土地", "果实的成功率越高，体力最大", "值越大，体力恢复速度越快"})
        g_MultiLineTip.AddLine(1, line);
      m_pSubOper->SetOperType(CGardenSubOperWnd::kPicking, child);
      CloseSlot(kSeedSlot);
      break;
    default:
      m_pSubOper->SetOperType(CGardenSubOperWnd::kNone, nullptr);
      CloseSlot(kSeedSlot);
      break;
  }
  return true;
}

void CGardenWnd::SendNotify() {
  if (g_GardenMgr.IsOwnGarden()) return;
  const std::string text =
      Fmt("/%s 你花园中的果实已经成熟或者土地应该播种啦！赶快到花园里看一看吧！", g_GardenMgr.GetOwnerName());
  if (g_pGameControl != nullptr) g_pGameControl->SEND_Message_Private(text.c_str(), static_cast<int>(text.size()));
  // Hidden only until the next UpdateLand, which works out its visibility again from the plots and
  // flags.
  m_pNotify->SetShow(false);
}

void CGardenWnd::OnEnterRestaurant() {
  TRACE_SCOPE("CGardenWnd::OnEnterRestaurant");
  // The delayed message carries a bare character pointer, so the text must live until it is
  // delivered. The static string outlives this window, as a local or a member would not.
  s_strCastleOwner = g_GardenMgr.GetOwnerName();
  g_TimerMsgMgr.AddMsg(kCastleDelay, kCastleCommand, 0, reinterpret_cast<LPARAM>(s_strCastleOwner.c_str()), 1);
  PushFrameMsg(kGardenWndId, 0, 0, nullptr);
}
