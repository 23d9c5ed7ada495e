// The restaurant window and its pages on the real renderer, with the requests they send
// recorded, the replaceable clock and the restaurant state filled in place.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>

#include "RestaurantRig.h"
#include "core/NumberHelpers.h"
#include "gamedata/DataBlocks.h"
#include "hud/HealthNoticeWnd.h"
#include "hud/MonitorWndQ.h"
#include "mainwnd/MsgBoxMgr.h"
#include "net/GameControl.h"
#include "platform/Time.h"
#include "quests/NewbieGuide.h"
#include "restaurant/KitchenwareStrengthenWnd.h"
#include "restaurant/RestaurantChampionWnd.h"
#include "restaurant/RestaurantData.h"
#include "restaurant/RestaurantDynamicInfoWnd.h"
#include "restaurant/RestaurantEmployeeManage.h"
#include "restaurant/RestaurantFriendWnd.h"
#include "restaurant/RestaurantGoodCtrl.h"
#include "restaurant/RestaurantInfoWnd.h"
#include "restaurant/RestaurantKitchenWnd.h"
#include "restaurant/RestaurantQuickBuyWnd.h"
#include "restaurant/RestaurantResBuyWnd.h"
#include "restaurant/RestaurantMenuWnd.h"
#include "restaurant/RestaurantNpcTimeWnd.h"
#include "restaurant/RestaurantRankWnd.h"
#include "restaurant/RestaurantSetWnd.h"
#include "restaurant/RestaurantStorageWnd.h"
#include "restaurant/RestaurantStaffCtrl.h"
#include "restaurant/RestaurantTableCtrl.h"
#include "restaurant/RestaurantUi.h"
#include "restaurant/RestaurantWashWnd.h"
#include "restaurant/RestaurantWnd.h"
#include "restaurant/XmlRestaurantMgr.h"
#include "support/GameStageRig.h"
#include "hud/GamePanelWndQ.h"
#include "world/ActionQueue.h"
#include "support/KitFigures.h"
#include "support/UiRig.h"
#include "ui/AutoTip.h"
#include "ui/ButtonS.h"
#include "ui/ChoiceEdit.h"
#include "ui/Edit.h"
#include "ui/MultiLineTip.h"
#include "ui/RadioGroup.h"
#include "ui/Scroll.h"
#include "ui/TimerMsg.h"

namespace {

using namespace restaurant_rig;

std::string EmployeeWire(DWORD id, const char* name, BYTE position, BYTE level = 5, DWORD meal = 0) {
  std::string record(CRestaurantEmployee::kWireSize, '\0');
  std::memcpy(&record[0], &id, 4);
  std::memcpy(&record[4], name, std::strlen(name));
  record[20] = static_cast<char>(level);
  std::memcpy(&record[27], &meal, 4);
  const DWORD stamina = 100;
  std::memcpy(&record[31], &stamina, 4);
  for (int i = 0; i < 5; ++i) record[static_cast<std::size_t>(36 + 4 * i)] = 40;
  record[94] = static_cast<char>(position);
  record[95] = 30;
  return record;
}

// A table body: kind, state (0 free, 1 NPC), seconds left, the ordered dishes.
std::string TableBody(BYTE kind, BYTE state, DWORD seconds, std::vector<WORD> dishes) {
  std::string body(CRestaurantTable::kHeadBytes, '\0');
  body[0] = static_cast<char>(kind);
  body[1] = static_cast<char>(state);
  body[3] = static_cast<char>(dishes.size());
  std::memcpy(&body[4], &seconds, 4);
  const WORD satisfaction = static_cast<WORD>(600 * dishes.size());
  std::memcpy(&body[8], &satisfaction, 2);
  for (WORD dish : dishes) body.append(reinterpret_cast<const char*>(&dish), 2);
  if (state == 1) body.append("\x01\x00", 2);
  return body;
}

std::string LineText(const TextLine& line) {
  std::string text;
  for (const TextSegment& segment : line.segments) text += segment.text;
  return text;
}
// The lines of the restaurant's multi-line tip that hold a text.
int TipCount(const std::string& text) {
  int n = 0;
  for (const auto& line : g_MultiLineTip.GetLines()) n += LineText(line).find(text) != std::string::npos ? 1 : 0;
  return n;
}
bool TipHas(const std::string& text) { return TipCount(text) > 0; }
// A rank entry of a player name.
RankEntry RankEntryOf(const std::string& name) {
  RankEntry entry{};
  std::memcpy(entry.data() + 2, name.data(), std::min(name.size(), std::size_t{16}));
  return entry;
}
// The first rank list with entries named p0, p1, ...
void FillRanks(int count) {
  auto& list = g_RestaurantData.m_ranks[0];
  for (int i = 0; i < count; ++i) list.push_back(RankEntryOf("p" + std::to_string(i)));
}

class RestaurantWindows : public RestaurantRig {
 protected:
  void SetUp() override {
    RestaurantRig::SetUp();
    g_RestaurantData.m_friends.clear();
    g_RestaurantData.m_bSeatRequested = 0;
    g_RestaurantData.m_bOrdered = 0;
    g_RestaurantData.m_bLeftSeat = 0;
    CRestaurantWnd::s_bExpPageShown = true;
    CRestaurantRankWnd::s_bRequested = 0;
    CRestaurantRankWnd::s_nTab = 0;
    CRestaurantFriendWnd::s_nTab = 0;
  }
  void TearDown() override {
    g_RestaurantData.m_washEvents.clear();
    for (auto& list : g_RestaurantData.m_ranks) list.clear();
    RestaurantRig::TearDown();
  }

  CRestaurant& Visited() { return g_RestaurantData.GetRestaurant(false); }
  void Show(bool own) { g_RestaurantData.m_bOwn = own ? 1 : 0; }
  void AddEmployee(CRestaurant& restaurant, DWORD id, BYTE position, BYTE level = 5, DWORD meal = 0) {
    const std::string wire = EmployeeWire(id, ("emp" + std::to_string(id)).c_str(), position, level, meal);
    restaurant.m_employees[id].ReadFrom(wire.data(), wire.size());
  }
  void OpenTable(CRestaurant& restaurant, BYTE kind, BYTE state = 0, DWORD seconds = 0, std::vector<WORD> dishes = {}) {
    const std::string body = TableBody(kind, state, seconds, dishes);
    restaurant.GetTable(kind)->ParseMsg(body.data(), body.size());
  }

  template <typename Page>
  Page* AddPage(CControlContainer* parent = nullptr) {
    auto* page = new Page();
    CControlContainer* host = parent != nullptr ? parent : &Root();
    host->AddControl(page, 0);
    page->Create(host, 0, 0, 0, 0, kStyleNoBack, 0, nullptr);
    return page;
  }
  CRestaurantWnd* OpenMainWindow(bool own) {
    Show(own);
    return OpenRestaurant();
  }

};

// ---- Main window -----------------------------------------------------------------------------

TEST_F(RestaurantWindows, TheOwnAndTheVisitingLayouts) {
  CRestaurantWnd* window = OpenMainWindow(true);
  EXPECT_EQ(window->GetLayout(), CRestaurantWnd::kLayoutOwn);
  EXPECT_NE(window->GetUpgradeButton(), nullptr);
  EXPECT_EQ(Count(9), 1);
  EXPECT_EQ(Count(57), 1);
  const struct {
    int button;
    bool ownShown;
    bool ownEnabled;
    bool visitShown;
    bool visitEnabled;
  } cases[] = {{0, true, true, true, true},   {1, true, true, false, false}, {9, false, false, true, true},
               {3, true, true, true, false},  {7, true, true, false, false}, {11, false, false, true, true},
               {12, true, true, false, true}, {10, true, true, true, true}};
  for (const auto& c : cases) {
    EXPECT_EQ(window->GetPageButton(c.button)->m_bShow != 0, c.ownShown) << c.button;
    EXPECT_EQ(window->GetPageButton(c.button)->m_bEnable != 0, c.ownEnabled) << c.button;
  }
  Show(false);
  Root().Msg(CRestaurantWnd::kId, 100, 0);
  EXPECT_EQ(window->GetLayout(), CRestaurantWnd::kLayoutVisit);
  EXPECT_EQ(window->GetUpgradeButton(), nullptr);
  for (const auto& c : cases) {
    EXPECT_EQ(window->GetPageButton(c.button)->m_bShow != 0, c.visitShown) << c.button;
    EXPECT_EQ(window->GetPageButton(c.button)->m_bEnable != 0, c.visitEnabled) << c.button;
  }
  EXPECT_EQ(Count(9), 1);  // the visit asks for nothing of the own restaurant
}

TEST_F(RestaurantWindows, PageButtonsOpenToggleAndCloseTheirPages) {
  CRestaurantWnd* window = OpenMainWindow(true);
  window->Msg(kNtClicked, 0, CtrlParam(window->GetPageButton(0)));
  EXPECT_EQ(window->GetPageKind(), 0);
  EXPECT_NE(dynamic_cast<CRestaurantInfoWnd*>(window->GetPage()), nullptr);
  window->Msg(kNtClicked, 0, CtrlParam(window->GetPageButton(0)));  // 信息 twice: closed
  EXPECT_EQ(window->GetPage(), nullptr);
  EXPECT_EQ(window->GetPageKind(), CRestaurantWnd::kNoPage);
  window->Msg(kNtClicked, 0, CtrlParam(window->GetPageButton(7)));
  EXPECT_EQ(window->GetPageKind(), 7);
  window->Msg(kNtClicked, 0, CtrlParam(window->GetPageButton(5)));  // no page of its own
  EXPECT_EQ(window->GetPage(), nullptr);
  Root().Msg(CRestaurantWnd::kId, 140, 0);
  EXPECT_NE(dynamic_cast<CRestaurantDynamicInfoWnd*>(window->GetPage()), nullptr);
  // A page closes itself through notice 101.
  Root().Msg(CRestaurantWnd::kId, CRestaurantContainer::kCloseNotice, static_cast<LPARAM>(window->GetPage()->GetSerial()));
  EXPECT_EQ(window->GetPage(), nullptr);
  Root().Msg(CRestaurantWnd::kId, 126, 35);  // a page notice with no page open: the information page
  EXPECT_EQ(window->GetPageKind(), 0);
}

TEST_F(RestaurantWindows, DishButtonsNeedTwoOpenTables) {
  CRestaurantWnd* window = OpenMainWindow(true);
  Own().m_info.dirtyDishes = 12;
  OpenTable(Own(), 1);
  window->OnDraw();
  EXPECT_EQ(window->GetDirtyButton()->m_bShow, 0);
  EXPECT_EQ(window->GetCleanButton()->m_bShow, 0);
  OpenTable(Own(), 0);
  window->OnDraw();
  EXPECT_EQ(window->GetDirtyButton()->m_bShow, 1);
  EXPECT_EQ(window->GetCleanButton()->m_bShow, 0);
  Own().m_info.dirtyDishes = 0;
  window->OnDraw();
  EXPECT_EQ(window->GetDirtyButton()->m_bShow, 0);
  EXPECT_EQ(window->GetCleanButton()->m_bShow, 1);
  window->Msg(kNtClicked, 0, CtrlParam(window->GetCleanButton()));
  EXPECT_EQ(window->GetWashWnd()->m_bShow, 1);
  window->Msg(kNtClicked, 0, CtrlParam(window->GetCleanButton()));
  EXPECT_EQ(window->GetWashWnd()->m_bShow, 0);
}

TEST_F(RestaurantWindows, TheUpgradeArrowStopsAtLevelEight) {
  CRestaurantWnd* window = OpenMainWindow(true);
  Own().m_info.level = 3;
  window->Msg(kNtClicked, 0, CtrlParam(window->GetUpgradeButton()));
  ASSERT_EQ(g_MsgBoxMgr.GetQueuedCount(), 1u);
  // The box asks for the sum the arrow's tip names: the current level's record.
  const CLvlInfo* record = g_XmlRestaurantMgr.GetLvlInfo(3);
  ASSERT_NE(record, nullptr);
  tagMsgBoxInfo box;
  ASSERT_TRUE(g_MsgBoxMgr.PopMsg(box));
  EXPECT_EQ(box.strText, Fmt("餐厅等级从LV%d到LV%d需要资金%d,确认升级吗", 3, 4, record->m_restaurantMoney));
  Root().Msg(CRestaurantWnd::kId, 113, 0);  // the box's answer
  EXPECT_EQ(Count(8), 1);
  g_MsgBoxMgr.Clear();
  Own().m_info.level = 8;
  window->Msg(kNtClicked, 0, CtrlParam(window->GetUpgradeButton()));
  EXPECT_EQ(g_MsgBoxMgr.GetQueuedCount(), 0u);
  Root().Msg(CRestaurantWnd::kId, 131, 0);
  EXPECT_EQ(window->GetUpgradeButton()->m_bShow, 0);
  EXPECT_EQ(window->GetUpgradeButton()->m_bEnable, 0);
}

TEST_F(RestaurantWindows, DirtyDishTipsByShareOfTheLevel) {
  const struct {
    int dirty;
    int level;
    const char* start;
  } cases[] = {
      {0, 0, "当前没有脏盘子"},       {1, 0, "当前脏盘子数量非常多"},  // level 0 divides by 1
      {35, 1, "当前脏盘子数量挺少"},  {36, 1, "当前脏盘子数量有点多"},
      {83, 1, "当前脏盘子数量有点多"}, {84, 1, "当前脏盘子数量非常多"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(std::string(CRestaurantWnd::DirtyDishTip(c.dirty, c.level)).rfind(c.start, 0), 0u) << c.dirty << "/" << c.level;
}

TEST_F(RestaurantWindows, TheMarqueeBouncesBetweenItsEnds) {
  for (int width : {0, 100}) {
    int offset = 0;
    int direction = 1;
    int highest = 0;
    for (int frame = 0; frame < 2000; ++frame) {
      CRestaurantWnd::StepMarquee(width, offset, direction);
      highest = std::max(highest, offset);
      ASSERT_GE(offset, 0);
    }
    EXPECT_EQ(highest, 420 - width);
  }
}

TEST_F(RestaurantWindows, StaffFiguresFollowTheChefsAndWaiters) {
  AddEmployee(Own(), 1, CRestaurantEmployee::kChef);
  AddEmployee(Own(), 2, CRestaurantEmployee::kChef);
  AddEmployee(Own(), 3, CRestaurantEmployee::kWaiter);
  AddEmployee(Own(), 4, CRestaurantEmployee::kResting);
  CRestaurantWnd* window = OpenMainWindow(true);
  ASSERT_EQ(window->GetChefs().size(), 2u);
  EXPECT_EQ(window->GetChefs()[0]->m_dwEmployeeId, 2u);  // the last id first
  EXPECT_EQ(window->GetChefs()[0]->m_nY, 123 * 2);
  EXPECT_EQ(window->GetChefs()[1]->m_nY, 123);
  ASSERT_EQ(window->GetWaiters().size(), 1u);
  EXPECT_EQ(window->GetWaiters()[0]->m_nX, 100 + 250);
  EXPECT_EQ(window->GetChefs()[0]->GetDir(), 5);
  Own().m_employees.erase(1);
  Root().Msg(CRestaurantWnd::kId, 102, 0);
  EXPECT_EQ(window->GetChefs().size(), 1u);
}

TEST_F(RestaurantWindows, FiguresTurnAndKitchenwareGlows) {
  CRestaurantBossCtrl boss;
  EXPECT_EQ(boss.GetDir(), 0);
  boss.TurnLeft();
  EXPECT_EQ(boss.GetDir(), 7);
  boss.TurnLeft();
  EXPECT_EQ(boss.GetDir(), 6);
  boss.TurnRight();
  boss.TurnRight();
  EXPECT_EQ(boss.GetDir(), 0);
  const struct {
    int levels[4];
    int effect;
  } cases[] = {{{15, 12, 16, 11}, 3987}, {{15, 15, 16, 20}, 3986}, {{13, 14, 20, 20}, 3988}, {{15, 15, 15, 0}, 0}, {{10, 20, 20, 20}, 0}};
  for (const auto& c : cases) EXPECT_EQ(CRestaurantFigureCtrl::AuraEffect(c.levels), c.effect);
  // An effect without a speed plays as one of speed 1 instead of dividing by zero.
  g_pGameData->GetConfig().m_nFrameControl = 0;
  for (DWORD tick : {0u, 20u, 40u, 1000u})
    EXPECT_EQ(CRestaurantFigureCtrl::AuraFrame(tick, 100, 4, 0), CRestaurantFigureCtrl::AuraFrame(tick, 100, 4, 1));
  EXPECT_EQ(CRestaurantFigureCtrl::AuraFrame(0, 100, 4, 8), 101);
  EXPECT_EQ(CRestaurantFigureCtrl::AuraFrame(40, 100, 4, 8), 102);  // 2 x 4 / 8 + 0.5
  EXPECT_EQ(CRestaurantFigureCtrl::AuraFrame(80, 100, 4, 8), 103);  // 4 x 4 / 8 + 0.5
  // Slow animations (the frame-control value 2) show each frame twice as long.
  g_pGameData->GetConfig().m_nFrameControl = 2;
  EXPECT_EQ(CRestaurantFigureCtrl::AuraFrame(20, 100, 4, 8), 101);  // 1 x 4 / 16 + 0.5
  EXPECT_EQ(CRestaurantFigureCtrl::AuraFrame(80, 100, 4, 8), 102);  // 4 x 4 / 16 + 0.5
}

// ---- Tables ----------------------------------------------------------------------------------

TEST_F(RestaurantWindows, AClosedTableAtLevelZeroTellsItCannotOpen) {
  CRestaurantWnd* window = OpenMainWindow(true);
  Own().m_info.level = 0;
  CRestaurantTableCtrl* table = window->GetTableCtrl(0);
  ASSERT_EQ(table->GetTableKind(), 0);
  g_MultiLineTip.Reset();
  table->BuildTableTip();
  EXPECT_TRUE(TipHas("需要餐厅等级:"));
  EXPECT_TRUE(TipHas("(还不可开启)"));
}

TEST_F(RestaurantWindows, TheDoubleTableSeatsAtTheHalfThatIsAvailable) {
  OpenTable(Visited(), 8, 1, 600, {1001});
  OpenTable(Visited(), 9);
  auto table = std::make_unique<CRestaurantDTableCtrl>();
  table->SetTableKind(8);
  Show(false);
  EXPECT_TRUE(table->IsTableFree());
  EXPECT_TRUE(table->IsTableAvailable());
  EXPECT_EQ(table->SeatKind(), 9);
  OpenTable(Visited(), 9, 0, 120);
  EXPECT_FALSE(table->IsTableAvailable());
  EXPECT_EQ(table->GetWaitMinutes(), static_cast<int>(Visited().GetTable(9)->GetLeftMinutes()));
  EXPECT_GT(table->GetWaitMinutes(), 0);
}

TEST_F(RestaurantWindows, AGuestsTipListsEveryOrderedDish) {
  OpenTable(Visited(), 1, 1, 600, {2002, 1001, 2001, 1002});
  CRestaurantSTableCtrl table;
  table.SetTableKind(1);
  Show(false);
  g_MultiLineTip.Reset();
  ASSERT_TRUE(table.BuildGuestTip(Visited().GetTable(1)));
  EXPECT_EQ(TipCount("点菜:"), 4);
  EXPECT_TRUE(TipHas("(点击请其离开)"));
  Show(true);
  OpenTable(Own(), 1, 1, 600, {1001});
  g_MultiLineTip.Reset();
  table.BuildGuestTip(Own().GetTable(1));
  EXPECT_FALSE(TipHas("(点击请其离开)"));
}

TEST_F(RestaurantWindows, TheSendAwayAnswerReachesOnlyItsTable) {
  OpenTable(Visited(), 6, 1, 600, {1001});
  ASSERT_NE(OpenMainWindow(false), nullptr);
  Root().Msg(CRestaurantWnd::kId, CRestaurantTableCtrl::kSendAwayAnswer, reinterpret_cast<LPARAM>(Visited().GetTable(6)));
  ASSERT_EQ(Count(11), 1);
  EXPECT_EQ(Last(11)->p8, 3);
  EXPECT_EQ(Last(11)->p10, 6);
}

// ---- Information -----------------------------------------------------------------------------

TEST_F(RestaurantWindows, InformationVerdictsStaffAndPointTips) {
  const struct {
    DWORD satisfaction;
    const char* verdict;
    int colour;
  } cases[] = {{349, "客流量降低", 9}, {350, "客流量小幅降低", 4}, {550, "正常", 1}, {600, "客流量小幅提高", 6}, {850, "客流量提高", 3}};
  for (const auto& c : cases) {
    int colour = 0;
    EXPECT_STREQ(CRestaurantInfoWnd::SatisfactionVerdict(c.satisfaction, colour), c.verdict);
    EXPECT_EQ(colour, c.colour);
  }
  EXPECT_EQ(CRestaurantInfoWnd::MaxChefs(8), 6);
  EXPECT_EQ(CRestaurantInfoWnd::MaxChefs(12), 6);
  EXPECT_EQ(CRestaurantInfoWnd::MaxWaiters(12), 3);
  EXPECT_EQ(restaurant_ui::DayPointTip(3, 250), "昨日 8:00--12:00\n收入：250资金");
  EXPECT_EQ(restaurant_ui::DayPointTip(0, 1), "前天 20:00--24:00\n收入：1资金");
}

TEST_F(RestaurantWindows, TheOwnInformationPageAsksAndLists) {
  Show(true);
  Own().m_recordLines = {"record one", "record two"};
  Own().m_payOff.curve0[6] = 150;
  auto* page = AddPage<CRestaurantInfoWnd>();
  const std::vector<WORD> subs = {35, 12, 17, 2};
  ASSERT_EQ(sent_.size(), subs.size());
  for (std::size_t i = 0; i < subs.size(); ++i) EXPECT_EQ(sent_[i].sub, subs[i]);
  EXPECT_EQ(page->GetRecordView()->GetTexts().size(), 2u);
  EXPECT_EQ(page->GetEventView()->GetTexts(), std::vector<std::string>{"当前没有记录"});
  EXPECT_EQ(page->GetAxisMax(), 200);
  EXPECT_EQ(page->GetRenameButton()->m_bShow, 1);
  page->OnDraw();
}

TEST_F(RestaurantWindows, AVisitedInformationPageComparesTwoDays) {
  Show(false);
  std::strcpy(Visited().m_info.ownerName, "Bob");
  Visited().m_payOff.curve0[0] = 90;
  Own().m_payOff.curve0[0] = 700;
  auto* page = AddPage<CRestaurantInfoWnd>();
  ASSERT_EQ(sent_.size(), 3u);
  EXPECT_EQ(sent_[1].sub, 35);
  EXPECT_EQ(sent_[1].p8, 1);
  EXPECT_EQ(sent_[1].body, "Bob");
  EXPECT_EQ(sent_[2].body, "Bob");
  EXPECT_EQ(page->GetRenameButton()->m_bShow, 0);
  EXPECT_EQ(page->GetNewsButton()->m_bShow, 0);
  EXPECT_EQ(page->GetPlaceholderButton()->m_bEnable, 0);
  EXPECT_EQ(page->GetRecordView(), nullptr);
  EXPECT_EQ(page->GetAxisMax(), 1000);
  Visited().m_payOff = PayOffCurve{};
  Own().m_payOff = PayOffCurve{};
  page->Msg(CRestaurantWnd::kId, 126, 35);
  EXPECT_EQ(page->GetAxisMax(), 1000);  // no values: the axis stays
}

// ---- Washing ---------------------------------------------------------------------------------

TEST_F(RestaurantWindows, WashingStepsAndButtons) {
  Show(false);
  Visited().m_info.dirtyDishes = 5;
  auto* wash = AddPage<CRestaurantWashWnd>();
  OpenTable(Visited(), 1);
  wash->UpdateBotton();
  for (int i = 0; i < CRestaurantWashWnd::kButtonCount; ++i) EXPECT_EQ(wash->GetButton(i)->m_bShow, 0) << i;
  OpenTable(Visited(), 0);
  wash->UpdateBotton();
  EXPECT_EQ(wash->GetButton(CRestaurantWashWnd::kSet)->m_bShow, 0);  // the owner's only
  EXPECT_EQ(wash->GetButton(CRestaurantWashWnd::kStart)->m_bShow, 1);
  Own().m_info.washEnergy = 0;
  wash->OnBtStart();
  EXPECT_EQ(wash->GetStep(), CRestaurantWashWnd::kNoEnergy);
  EXPECT_EQ(wash->GetButton(CRestaurantWashWnd::kConfirm)->m_bShow, 1);
  Visited().m_info.dirtyDishes = 0;
  wash->OnBtStart();
  EXPECT_EQ(wash->GetStep(), CRestaurantWashWnd::kNoPlates);
  Show(true);
  Own().m_info.dirtyDishes = 3;
  wash->OnBtStart();
  EXPECT_EQ(wash->GetStep(), CRestaurantWashWnd::kWashing);
  for (int frame = 0; frame < 10; ++frame) {
    now_ += 100;
    wash->OnDraw();
  }
  EXPECT_EQ(Count(50), 0);
  for (int frame = 0; frame < 20; ++frame) {
    now_ += 200;
    wash->OnDraw();
  }
  EXPECT_EQ(Count(50), 1);
  EXPECT_EQ(Last(50)->body, kOwnName);
  wash->OnWashNotice(51);
  EXPECT_EQ(wash->GetStep(), CRestaurantWashWnd::kFinished);
}

TEST_F(RestaurantWindows, WashEventsPageWithinTheirList) {
  g_RestaurantData.m_washEvents = {0, 1, 0};
  auto* events = AddPage<CRestaurantWashEventWnd>();
  events->OnNewEvent();
  EXPECT_EQ(events->GetTitle(), "特殊事件3/3");
  EXPECT_EQ(events->GetShownText(), "洗碗时打碎了一个盘子");
  events->OnBtPrev();
  EXPECT_EQ(events->GetShownText(), "洗碗时找到了一枚铜钱");
  events->OnBtPrev();
  EXPECT_EQ(events->GetPos(), 0);
  EXPECT_EQ(events->GetPrev()->m_bShow, 0);
  events->OnBtPrev();
  EXPECT_EQ(events->GetPos(), 0);
  events->OnBtNext();
  events->OnBtNext();
  events->OnBtNext();
  EXPECT_EQ(events->GetPos(), 2);
  EXPECT_EQ(events->GetNext()->m_bShow, 0);
  Root().RemoveControlVar(events);
  EXPECT_TRUE(g_RestaurantData.m_washEvents.empty());
}

// ---- Goods cell ------------------------------------------------------------------------------

TEST_F(RestaurantWindows, GoodPicturesByIdRangeAndEmptyStock) {
  const struct {
    WORD id;
    int package;
  } cases[] = {{0, 0}, {1, 91}, {100, 91}, {101, 5}, {1000, 5}, {1001, 0}};
  for (const auto& c : cases) EXPECT_EQ(CRestaurantGoodCtrl::GetGoodPackage(c.id), c.package) << c.id;
  EXPECT_EQ(CRestaurantGoodCtrl::GetGoodCtrlCount(2), 0);
  auto* cell = new CRestaurantGoodCtrl();
  Root().AddControl(cell, -1);
  cell->Create(&Root(), 0, 0, CRestaurantGoodCtrl::kStuff, 0);
  cell->Draw();
  EXPECT_EQ(cell->GetGoodId(), 0);
  Own().m_ingredientStock = {{102, 7}};
  Own().m_ingredientGoods = {{102, 2, 10, 0, "豆腐", ""}};
  cell->Draw();
  EXPECT_EQ(cell->GetGoodId(), 102);
  EXPECT_EQ(cell->m_nWidth, 49);
  auto* shop = new CRestaurantGoodCtrl();
  Root().AddControl(shop, -1);
  shop->Create(&Root(), 0, 0, CRestaurantGoodCtrl::kBuyKitchenware, 3);
  EXPECT_EQ(shop->m_nWidth, 78);
  ASSERT_NE(shop->GetBuyButton(), nullptr);
  shop->Msg(kNtClicked, 0, CtrlParam(shop->GetBuyButton()));
  EXPECT_TRUE(std::any_of(stage_->commands.begin(), stage_->commands.end(),
                          [](const auto& c) { return c.code == 4471 && c.first == 111 && c.second == 3; }));
}

// ---- Settings and the chef-meal chooser ------------------------------------------------------

TEST_F(RestaurantWindows, WashRewardChoicesAndTheSettingsRequest) {
  Show(true);
  Own().m_info.level = 2;
  Own().m_info.washReward = 4;
  std::strcpy(Own().m_info.leaveWord, "hello");
  ASSERT_TRUE(g_XmlRestaurantMgr.m_washRewards.count(2));
  g_XmlRestaurantMgr.m_washRewards[2].m_min = 10;
  g_XmlRestaurantMgr.m_washRewards[2].m_max = 50;
  auto* page = AddPage<CRestaurantSetWnd>();
  EXPECT_EQ(page->GetReward(), 4u);
  page->OnPopReward();
  EXPECT_EQ(CEditPoper::GetChoices().size(), 41u);
  page->OnSetReward(2);
  EXPECT_EQ(page->GetReward(), 12u);
  Root().Msg(kCmdChoicePoper, 0, 0);  // the list closes with the choice
  g_XmlRestaurantMgr.m_washRewards[2].m_max = 5000000;
  page->OnPopReward();
  EXPECT_EQ(CEditPoper::GetChoices().size(), static_cast<std::size_t>(CRestaurantSetWnd::kMaxRewardChoices));
  g_XmlRestaurantMgr.m_washRewards[2].m_min = 1;
  g_XmlRestaurantMgr.m_washRewards[2].m_max = 3;
  page->OnConfirm();
  ASSERT_NE(Last(30), nullptr);
  EXPECT_EQ(Last(30)->body, CRestaurantSetWnd::SettingsBody(12, "hello"));
  EXPECT_EQ(Last(30)->body, std::string("\x02\x00\x04\x00\x0C\x00\x00\x00\x01\x00\x05\x00hello", 17));
  EXPECT_EQ(page->GetSloganEdit()->GetMaxLen(), 40);
}

TEST_F(RestaurantWindows, RefillingWithAnEmptyReserveOffersTheRoast) {
  Show(true);
  AddEmployee(Own(), 5, CRestaurantEmployee::kChef);
  auto* page = AddPage<CRestaurantSetWnd>();
  page->SwitchToPage(1);
  EXPECT_EQ(page->GetChefIndex(), 0);
  page->OnBtRecruit();
  EXPECT_EQ(Count(62), 0);
  EXPECT_EQ(CRestaurantSetWnd::GetBasketOffer().Wire().count, 600);
  EXPECT_EQ(CRestaurantSetWnd::GetBasketOffer().Wire().price, 2u);
  Own().m_info.staminaReserve = 5000;
  page->OnBtRecruit();
  ASSERT_EQ(Count(62), 1);
  EXPECT_EQ(Last(62)->value, 5);
  page->OnSetChef(3);
  EXPECT_EQ(page->GetChefIndex(), -1);
}

TEST_F(RestaurantWindows, TheChefChooserPagesAndSeats) {
  Show(false);
  for (DWORD id = 1; id <= 21; ++id) AddEmployee(Own(), id, CRestaurantEmployee::kChef, 5, id == 2 ? 600 : 0);
  g_RestaurantData.m_bySeatTable = 6;
  auto* chooser = AddPage<CRestaurantChooseChefEatWnd>();
  EXPECT_EQ(chooser->GetPageCount(), 3);
  chooser->OnDraw();
  EXPECT_EQ(chooser->GetChooseButton(1)->m_bShow, 1);
  EXPECT_EQ(chooser->GetChooseButton(1)->m_bEnable, 0);  // still full
  EXPECT_EQ(chooser->GetChooseButton(0)->m_bEnable, 1);
  chooser->Msg(kNtClicked, 0, CtrlParam(chooser->GetNext()));
  chooser->Msg(kNtClicked, 0, CtrlParam(chooser->GetNext()));
  EXPECT_EQ(chooser->GetPage(), 3);
  EXPECT_EQ(chooser->GetNext()->m_bEnable, 0);
  chooser->OnDraw();
  EXPECT_EQ(chooser->GetChooseButton(0)->m_bShow, 1);
  EXPECT_EQ(chooser->GetChooseButton(1)->m_bShow, 0);
  chooser->Choose(0);
  ASSERT_EQ(Count(11), 1);
  EXPECT_EQ(Last(11)->p8, 0);
  EXPECT_EQ(Last(11)->p10, 6);
  EXPECT_EQ(Last(11)->value, 21);
  EXPECT_EQ(g_RestaurantData.m_bSeatRequested, 1);
  EXPECT_EQ(g_RestaurantData.m_dwEatingChef, 21u);
}

// ---- Ranks, champion, experience --------------------------------------------------------------

TEST_F(RestaurantWindows, RanksShowAHundredAndAskOnceInThirtySeconds) {
  FillRanks(120);
  auto* rank = AddPage<CRestaurantRankWnd>();
  EXPECT_EQ(Count(34), 1);
  EXPECT_EQ(rank->GetRankCount(), 100);
  EXPECT_EQ(rank->GetShownRows(), 10);
  rank->GetScroll()->SetPos(1000);
  EXPECT_EQ(rank->GetScroll()->GetPos(), 90);
  Root().RemoveControlVar(rank);
  now_ += 29000;
  AddPage<CRestaurantRankWnd>();
  EXPECT_EQ(Count(34), 1);
  now_ += 2000;
  AddPage<CRestaurantRankWnd>();
  EXPECT_EQ(Count(34), 2);
}

TEST_F(RestaurantWindows, TheChampionAloneDrawsOneCurve) {
  ChampionInfo& info = g_RestaurantData.m_championInfo;
  info.fill(0);
  std::memcpy(info.data(), "ABCDEFGHIJKLMNOP", 16);  // no terminator
  std::memcpy(Own().m_info.ownerName, "ABCDEFGHIJKLMNOP", 16);
  const DWORD value = 1234567;
  std::memcpy(info.data() + 38 + 4, &value, 4);
  auto* page = AddPage<CRestaurantChampionWnd>();
  EXPECT_EQ(Count(33), 1);
  page->Msg(CRestaurantWnd::kId, 127, 33);
  EXPECT_TRUE(page->IsChampion());
  EXPECT_TRUE(page->GetOwnCurve().empty());
  EXPECT_EQ(page->GetVisitButton()->m_bShow, 0);
  EXPECT_EQ(page->GetChartMax(), 1240000);
  EXPECT_EQ(FormatThousands(1234567), "1,234,567");
  Own().m_info.ownerName[15] = 'Q';
  page->Msg(CRestaurantWnd::kId, 127, 33);
  EXPECT_FALSE(page->IsChampion());
  EXPECT_EQ(page->GetOwnCurve().size(), 7u);
  EXPECT_EQ(page->GetVisitButton()->m_bShow, 1);
  page->OnVisit();
  EXPECT_EQ(Last(5)->body, "ABCDEFGHIJKLMNOP");
}

TEST_F(RestaurantWindows, TheExperiencePageOfAVisitedRestaurant) {
  EXPECT_EQ(CRestaurantExpWnd::ExpShare(0, 0), 0.0f);
  EXPECT_FLOAT_EQ(CRestaurantExpWnd::ExpShare(50, 200), 0.25f);
  Show(false);
  auto* page = AddPage<CRestaurantExpWnd>();
  page->OnDraw();
  EXPECT_EQ(page->GetTakeButton()->m_bEnable, 0);
}

// ---- Menu ------------------------------------------------------------------------------------

TEST_F(RestaurantWindows, MenuPagesAndTheOrderForm) {
  Show(false);
  auto* empty = AddPage<CRestaurantMenuWnd>();
  EXPECT_EQ(empty->GetPageCount(), 1);
  EXPECT_EQ(empty->GetPrev()->m_bEnable, 0);
  EXPECT_EQ(empty->GetNext()->m_bEnable, 0);
  EXPECT_EQ(empty->GetOrderButton(), nullptr);
  Root().RemoveControlVar(empty);
  EXPECT_EQ(Count(11), 0);  // nobody seated: no leave request
  for (int n : {14, 15}) {
    Visited().m_menuEntries.assign(static_cast<std::size_t>(n), MenuEntryWire{2001, 100, 0, 1, 1, 0, 1});
    auto* menu = AddPage<CRestaurantMenuWnd>();
    EXPECT_EQ(menu->GetPageCount(), n == 14 ? 1 : 2);
    EXPECT_EQ(menu->GetNext()->m_bEnable != 0, n == 15);
    Root().RemoveControlVar(menu);
  }
  EXPECT_FLOAT_EQ(CRestaurantMenuWnd::OrderShare(100000), 1.0f);
  EXPECT_EQ(CRestaurantMenuWnd::EffectValue("厨师体力", 10, 50.0f), 8);
  EXPECT_EQ(CRestaurantMenuWnd::EffectValue("经验", 10, 50.0f), 10);
}

// ---- Visit lists -----------------------------------------------------------------------------

TEST_F(RestaurantWindows, VisitListsScrollMarkAndVisit) {
  auto* list = AddPage<CRestaurantFriendWnd>();
  ASSERT_EQ(Count(31), 1);
  for (int n : {10, 11}) {
    g_RestaurantData.m_friends.assign(static_cast<std::size_t>(n), FriendRestaurantEntry{});
    list->Msg(CRestaurantWnd::kId, 118, 31);
    EXPECT_EQ(list->GetScroll()->m_bShow != 0, n == 11);
  }
  FriendRestaurantEntry dirty{};
  std::memcpy(dirty.data(), "Carol", 5);
  dirty[16] = 1;
  FriendRestaurantEntry other{};
  std::memcpy(other.data(), "Dave", 4);
  other[16] = 2;
  g_RestaurantData.m_friends = {dirty, other};
  const struct {
    int x;
    int hovered;
  } points[] = {{14, -1}, {15, 0}, {186, 0}, {187, -1}};
  for (const auto& p : points) EXPECT_EQ(list->GetList().HitRow(p.x, 65, 2), p.hovered) << p.x;
  EXPECT_EQ(list->GetList().HitRow(20, 59 + 21 * 2 + 1, 2), -1);  // past the list
  for (const char* name : {"abc", "abcd"}) {
    list->GetEdit()->SetText(name);
    list->VisitByName();
  }
  ASSERT_EQ(Count(5), 1);
  EXPECT_EQ(Last(5)->body, "abcd");
}

// ---- Drawn -----------------------------------------------------------------------------------

TEST_F(RestaurantWindows, TheOwnRestaurantIsDrawn) {
  Own().m_info.level = 3;
  Own().m_info.open = 1;
  Own().m_bInfoReceived = 1;
  std::strcpy(Own().m_info.name, "Sunny");
  std::strcpy(Own().m_info.leaveWord, "welcome");
  AddEmployee(Own(), 1, CRestaurantEmployee::kChef);
  AddEmployee(Own(), 2, CRestaurantEmployee::kWaiter);
  for (BYTE kind : {0, 1, 2, 3}) OpenTable(Own(), kind, 1, 900, {2001, 1001});
  CRestaurantWnd* window = OpenMainWindow(true);
  EXPECT_EQ(window->m_nScreenX, 0);
  Preload({9001, 9002, 9003, 9004, 9005, 9006, 9007, 8061, 8800, 8801, 8802, 8803, 8804, 8805, 8806, 8807, 8990, 8993});
  DrawFrame();
  EXPECT_GT(Changed(0, 0, 800, 600), 1000);
  EXPECT_GT(Changed(200, 46, 330, 210), 0);  // a table
  SaveScreen("restaurant");
}

// The dining room with its staff and guests: the client data holds the kit's character
// information file, whose action table times every figure.
class RestaurantFigures : public RestaurantWindows {
 protected:
  KitClientData client_;
};

TEST_F(RestaurantFigures, TheStaffAndGuestsAreDrawn) {
  namespace kit = datakit::world;
  Own().m_info.level = 3;
  Own().m_info.open = 1;
  Own().m_bInfoReceived = 1;
  std::strcpy(Own().m_info.name, "Sunny");
  AddEmployee(Own(), 1, CRestaurantEmployee::kChef);
  // The waiter wears the kit's second body in its first costume.
  std::string waiter = EmployeeWire(2, "emp2", CRestaurantEmployee::kWaiter);
  const WORD body = kit::kDefaultBodies[0].code, costume = kit::kDefaultCostumes[0].code;
  std::memcpy(&waiter[CRestaurantEmployee::kLookAt + 2], &body, 2);
  std::memcpy(&waiter[CRestaurantEmployee::kLookAt + 4], &costume, 2);
  Own().m_employees[2].ReadFrom(waiter.data(), waiter.size());
  // NPC guests (position 1) at the first two tables, a monster guest (position 2) at the third.
  OpenTable(Own(), 0, 1, 900, {2001});
  OpenTable(Own(), 1, 1, 900, {});
  std::string monsterGuest = TableBody(2, 1, 900, {});
  monsterGuest[monsterGuest.size() - 2] = 2;
  Own().GetTable(2)->ParseMsg(monsterGuest.data(), monsterGuest.size());
  OpenMainWindow(true);
  Preload({9001, 9002, 9003, 9004, 9005, 9006, 9007, 8061, 8800, 8801, 8802, 8803, 8804, 8805, 8806, 8807, 8990, 8993});
  PreloadFigure(*textures_, kFileBodies, 0, kBodiesPerFile, kBodyImages);
  PreloadFigure(*textures_, kFileBodies, body, kBodiesPerFile, kBodyImages);
  PreloadFigure(*textures_, kFileCostumes, costume, kCostumesPerFile, kBodyImages);
  PreloadFigure(*textures_, kFileNpcs, kit::kGuestNpcs[0].code, kNpcsPerFile, kNpcImages);
  PreloadFigure(*textures_, kFileMonsters, kit::kGuestMonsters[0].code, kMonstersPerFile, kMonsterImages);
  DrawFrame();
  const auto count = [&](WORD colour) { return CountColour(0, 0, 800, 600, rendertest::Expand4444(colour)); };
  // The chef (body 0), the waiter (body 3 in costume 29), the boss, an NPC and a monster guest.
  EXPECT_GT(count(kit::kBody.colour), 2 * 200);
  EXPECT_GT(count(kit::kDefaultBodies[0].colour), 200);
  EXPECT_GT(count(kit::kDefaultCostumes[0].colour), 200);
  EXPECT_GT(count(kit::kGuestNpcs[0].colour), 200);
  EXPECT_GT(count(kit::kGuestMonsters[0].colour), 200);
  SaveScreen("restaurant-staff");
}

// The restaurant the root window opens, on the game stage: the window draws its children
// through the toolkit's walk, so the washing window lies above an open page while it is shown,
// the close button, the markers and the closed sign are drawn, and a child added to the window
// is drawn too.
class RestaurantOnStage : public RestaurantStageRig {
 protected:
  // 采购, then its ingredients tab and the storage's button, by pointer.
  void OpenStorage(CRestaurantWnd& window) {
    constexpr POINT kIngredientsTab = {58, 51};
    constexpr POINT kToStorage = {618, 51};
    ClickOn(window.GetPageButton(3));
    FrameWithPicturesLoaded();
    ASSERT_NE(window.GetPage(), nullptr);
    for (const POINT& press : {kIngredientsTab, kToStorage}) {
      ClickIn(*window.GetPage(), press.x, press.y);
      FrameWithPicturesLoaded();
    }
  }
  static CRestaurant& Own() { return g_RestaurantData.GetRestaurant(true); }
  // An employee of the own restaurant, named emp<id>, in a position.
  static void Hire(DWORD id, BYTE position) {
    const std::string wire = EmployeeWire(id, ("emp" + std::to_string(id)).c_str(), position);
    Own().m_employees[id].ReadFrom(wire.data(), wire.size());
  }
  // The restaurant requests of a sub-type sent so far.
  std::vector<Sent> Requests(WORD sub) const {
    std::vector<Sent> found;
    for (const Sent& sent : SentOf(886))
      if (sent.header.at6 == sub) found.push_back(sent);
    return found;
  }
  // The visited restaurant, opened and built as the visit's replies ask the root window.
  CRestaurantWnd* OpenVisitedRestaurant() {
    g_RestaurantData.m_bOwn = 0;
    root_->Msg(CRestaurantWnd::kId, 1, 0);
    root_->Msg(CRestaurantWnd::kId, 100, 0);
    return Find<CRestaurantWnd>();
  }
  // The menu of a visited restaurant where chef 9 of the player sits at table 1, as its page
  // button opens it; null when no page button opens it.
  CRestaurantMenuWnd* OpenSeatedMenu() {
    CRestaurant& visited = g_RestaurantData.GetRestaurant(false);
    const std::string chef = EmployeeWire(9, "emp9", CRestaurantEmployee::kChef);
    visited.m_employees[9].ReadFrom(chef.data(), chef.size());
    g_RestaurantData.m_bSeatRequested = 1;
    g_RestaurantData.m_bLeftSeat = 0;
    g_RestaurantData.m_bOrdered = 0;
    g_RestaurantData.m_bySeatTable = 1;
    g_RestaurantData.m_dwEatingChef = 33;
    CRestaurantWnd* window = Find<CRestaurantWnd>();
    if (window == nullptr) window = OpenVisitedRestaurant();
    if (window == nullptr) return nullptr;
    for (int button = 0; button < CRestaurantWnd::kPageButtons; ++button) {
      if (window->GetPageButton(button) == nullptr || window->GetPageButton(button)->m_bShow == 0) continue;
      ClickOn(window->GetPageButton(button));
      if (auto* menu = dynamic_cast<CRestaurantMenuWnd*>(window->GetPage())) return menu;
    }
    return nullptr;
  }
  // A click on a row of the menu's dish list.
  void ClickMenuRow(CRestaurantMenuWnd& menu, int row) {
    PointIn(menu, 60, 62 + 21 * row + 10);
    ClickIn(menu, 60, 62 + 21 * row + 10);
    Frame();
  }
  // The own restaurant, opened and built as the restaurant's replies ask the root window.
  CRestaurantWnd* OpenOwnRestaurant() {
    g_RestaurantData.m_bOwn = 1;
    root_->Msg(CRestaurantWnd::kId, 1, 0);
    root_->Msg(CRestaurantWnd::kId, 100, 0);
    return Find<CRestaurantWnd>();
  }
  // The own restaurant with its rank page opened on the first tab by its page button.
  CRestaurantRankWnd* OpenRanks(CRestaurantWnd*& window) {
    CRestaurantRankWnd::s_nTab = 0;
    window = OpenOwnRestaurant();
    if (window == nullptr) return nullptr;
    ClickOn(window->GetPageButton(7));
    return dynamic_cast<CRestaurantRankWnd*>(window->GetPage());
  }
  // The own restaurant at level 3 with its kitchen page opened by its page button.
  CRestaurantKitchenWnd* OpenOwnKitchen(CRestaurantWnd*& window) {
    Own().m_info.level = 3;
    window = OpenOwnRestaurant();
    if (window == nullptr) return nullptr;
    ClickOn(window->GetPageButton(1));
    return dynamic_cast<CRestaurantKitchenWnd*>(window->GetPage());
  }
  // The own kitchen with one dish on its menu, selected, and the dish's quick buy opened by
  // its button; null when a step fails.
  CRestaurantQuickBuyWnd* OpenQuickBuy(CRestaurantWnd*& window, CRestaurantKitchenWnd*& kitchen) {
    kitchen = OpenOwnKitchen(window);
    if (kitchen == nullptr) return nullptr;
    const MenuEntryWire dish{2004, 100, 0, 1, 0, 0, 1};
    Handle(886, std::string(reinterpret_cast<const char*>(&dish), sizeof dish), 0, 4, 0, sizeof dish);
    if (kitchen->GetSelectedRow() != 0) return nullptr;
    ClickOn(kitchen->GetQuickBuyButton());
    return kitchen->GetQuickBuy();
  }
  // The own restaurant with two open tables, which the dish buttons and the washing need.
  CRestaurantWnd* OpenOwnRestaurantToWash() {
    for (BYTE kind : {0, 1}) {
      const std::string body = TableBody(kind, 0, 0, {});
      Own().GetTable(kind)->ParseMsg(body.data(), body.size());
    }
    return OpenOwnRestaurant();
  }
  // The back buffer's pixels in a rectangle of the screen.
  std::vector<DWORD> Pixels(const RECT& r) {
    std::vector<DWORD> pixels;
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x) pixels.push_back(Pixel(x, y));
    return pixels;
  }
  static RECT ScreenRect(const CControl& c) {
    return {c.m_nScreenX, c.m_nScreenY, c.m_nScreenX + c.m_nWidth, c.m_nScreenY + c.m_nHeight};
  }
  static RECT Overlap(const RECT& a, const RECT& b) {
    return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
  }
  // The share in percent of the pixels of a part of an area that are drawn now as they were
  // when the area's pixels were taken.
  int SamePercent(const RECT& area, const std::vector<DWORD>& before, const RECT& part) {
    const std::vector<DWORD> now = Pixels(area);
    const int width = area.right - area.left;
    int same = 0;
    int all = 0;
    for (int y = part.top; y < part.bottom; ++y)
      for (int x = part.left; x < part.right; ++x) {
        const auto at = static_cast<std::size_t>((y - area.top) * width + (x - area.left));
        ++all;
        same += now[at] == before[at] ? 1 : 0;
      }
    return all != 0 ? same * 100 / all : 0;
  }
};

// The washing window lies above the open page whenever it is shown, whoever shows it: the dish
// button, or reply 51 by itself (with no page open too). Over the page it is drawn as it is
// alone and its button takes the pointer from the page's button beneath it; hidden, it leaves
// the pointer there to the page again and the page shows.
// At 1024 x 768 the restaurant is the full-screen view in the middle of the screen: the dimmed
// strips beside it are its own, so that neither the bottom panel's buttons nor the minimap nor
// the world under them take a click while it is open.
class RestaurantOnLargeScreen : public RestaurantOnStage {
 protected:
  RestaurantOnLargeScreen() { screen_ = SIZE{1024, 768}; }
};

TEST_F(RestaurantOnLargeScreen, TheRestaurantIsCentredAndNothingBesideItIsLive) {
  CRestaurantWnd* window = OpenOwnRestaurant();
  ASSERT_NE(window, nullptr);
  Frame();
  EXPECT_EQ(window->m_nScreenX, (1024 - window->m_nWidth) / 2);
  EXPECT_EQ(window->m_nScreenY, (768 - window->m_nHeight) / 2);
  ASSERT_GT(window->m_nScreenX, 0) << "strips are left beside the room";
  const RECT room = ScreenRect(*window);
  const auto windows = [this] {
    int count = 0;
    for (const CControl* child = root_->m_pFirstChild; child != nullptr; child = child->m_pNext) count += child->m_bShow != 0;
    return count;
  };
  const int shown = windows();
  std::vector<POINT> beside;
  auto* panel = dynamic_cast<CGamePanelWndQ*>(root_->m_pGamePanelWnd);
  ASSERT_NE(panel, nullptr);
  for (int i = 0; i < CGamePanelWndQ::kMenuButtons; ++i) {
    const CControl* button = panel->GetMenuButton(i);
    if (button == nullptr) continue;
    const POINT centre{button->m_nScreenX + button->m_nWidth / 2, button->m_nScreenY + button->m_nHeight / 2};
    if (centre.x >= room.right || centre.y >= room.bottom) beside.push_back(centre);
  }
  beside.push_back({room.right + 20, 40});           // where the minimap stands
  beside.push_back({room.left / 2, room.top + 200});  // the world on the left
  for (const POINT p : beside) {
    sent_.clear();
    ClickAt(p.x, p.y);
    Frame();
    EXPECT_EQ(windows(), shown) << p.x << "," << p.y << " opened a window beside the restaurant";
    EXPECT_NE(g_pSelfData->m_character.GetPendingCommand().kind, kActRouteStep) << p.x << "," << p.y << " walked the world";
    EXPECT_EQ(Find<CRestaurantWnd>(), window);
  }
}

TEST_F(RestaurantOnStage, TheWashingWindowLiesAboveTheOpenPageWhileItIsShown) {
  constexpr WORD kWashReply = 51;
  const struct {
    const char* name;
    std::function<void(CRestaurantWnd& window)> show;
    std::function<void(CRestaurantWnd& window)> hide;
    int button;  // a button of the washing window that the step shows
    bool focused;
  } ways[] = {
      {"the dish button", [this](CRestaurantWnd& window) { ClickOn(window.GetCleanButton()); },
       [this](CRestaurantWnd& window) { ClickOn(window.GetCleanButton()); }, CRestaurantWashWnd::kStart, true},
      {"the wash reply and the close button", [](CRestaurantWnd&) { Handle(886, {}, 0, kWashReply, 3); },
       [this](CRestaurantWnd& window) { ClickOn(window.GetWashWnd()->GetCloseButton()); }, CRestaurantWashWnd::kContinue,
       false},
  };
  CRestaurantWnd* window = OpenOwnRestaurantToWash();
  ASSERT_NE(window, nullptr);
  Preload({9001, 9002, 9004, 9005, 9006, 9007, 905, 906, 968, 994, 8517, 8971, 962, 963, 966, 1});
  CRestaurantWashWnd* wash = window->GetWashWnd();
  ASSERT_NE(wash, nullptr);
  for (const auto& way : ways) {
    SCOPED_TRACE(way.name);
    ASSERT_EQ(window->GetPage(), nullptr);
    PointAt(780, 300);  // away from every control and its tip
    way.show(*window);
    ASSERT_EQ(wash->m_bShow, 1);
    Frame();
    const RECT washRect = ScreenRect(*wash);
    const std::vector<DWORD> alone = Pixels(washRect);
    way.hide(*window);
    ASSERT_EQ(wash->m_bShow, 0);

    ClickOn(window->GetPageButton(6));  // the settings page leaves the dish buttons free
    auto* page = dynamic_cast<CRestaurantSetWnd*>(window->GetPage());
    ASSERT_NE(page, nullptr);
    way.show(*window);
    ASSERT_EQ(wash->m_bShow, 1);
    if (way.focused) {
      EXPECT_EQ(root_->m_pFocus, wash) << "the washing window has the focus";
    }
    // The page stands where its OK button lies under a button of the washing window.
    const CControl* washButton = wash->GetButton(way.button);
    const CControl* pageButton = page->GetOkButton();
    ASSERT_EQ(washButton->m_bShow, 1);
    page->Move(page->m_nX + washButton->m_nScreenX - pageButton->m_nScreenX,
               page->m_nY + washButton->m_nScreenY - pageButton->m_nScreenY);
    PointAt(780, 300);
    Frame();
    const RECT overlap = Overlap(washRect, ScreenRect(*page));
    ASSERT_LT(overlap.left, overlap.right);
    ASSERT_LT(overlap.top, overlap.bottom);
    EXPECT_GT(SamePercent(washRect, alone, overlap), 90) << "the washing window is drawn over the page as it is alone";
    const int x = washButton->m_nScreenX + washButton->m_nWidth / 2;
    const int y = washButton->m_nScreenY + washButton->m_nHeight / 2;
    PointAt(x, y);
    EXPECT_EQ(root_->m_pHoverWnd, washButton) << "the washing window takes the pointer over the page";

    way.hide(*window);
    EXPECT_EQ(wash->m_bShow, 0);
    PointAt(x, y);
    EXPECT_EQ(root_->m_pHoverWnd, pageButton) << "hidden, it leaves the pointer to the page";
    Frame();
    EXPECT_NE(Pixels(washRect), alone) << "hidden, the page shows";
    ClickOn(window->GetPageButton(6));
  }
}

// A window inside a page closes by its close button one frame later, through the page that
// holds it: the page forgets it, and its button opens a new one.
// The re-training window, opened from an employee's context menu, wears a picture of its own:
// the middle of its top band, where a skin's title stands, is not the health notice's.
TEST_F(RestaurantOnStage, TheReTrainingWindowWearsItsOwnPictureNotTheHealthNotices) {
  Hire(1, CRestaurantEmployee::kChef);
  CRestaurantWnd* window = OpenOwnRestaurant();
  ASSERT_NE(window, nullptr);
  ClickOn(window->GetPageButton(2));
  auto* staff = dynamic_cast<CRestaurantEmployeeManage*>(window->GetPage());
  ASSERT_NE(staff, nullptr);
  RightClickAt(staff->m_nScreenX + 250, staff->m_nScreenY + 83);
  PickMenuEntry("重修");
  const CControl* retraining = staff->GetSubWnd(CRestaurantEmployeeManage::kReEnhance);
  ASSERT_NE(retraining, nullptr);
  FrameWithPicturesLoaded();
  const auto topBand = [this](const CControl& c) {
    return Pixels({c.m_nScreenX + 100, c.m_nScreenY, c.m_nScreenX + 300, c.m_nScreenY + 30});
  };
  const std::vector<DWORD> own = topBand(*retraining);
  root_->Msg(kCmdHealthNotice, reinterpret_cast<WPARAM>("notice"), 0);
  FrameWithPicturesLoaded();
  const auto* notice = Find<CHealthNoticeWnd>();
  ASSERT_NE(notice, nullptr);
  EXPECT_NE(topBand(*notice), own);
}

// The news page, opened by the information page's 动态 button, goes back to the information
// page when its close button closes it.
TEST_F(RestaurantOnStage, TheNewsPageClosedGoesBackToTheInformationPage) {
  CRestaurantWnd* window = OpenOwnRestaurant();
  ASSERT_NE(window, nullptr);
  ClickOn(window->GetPageButton(0));
  auto* info = dynamic_cast<CRestaurantInfoWnd*>(window->GetPage());
  ASSERT_NE(info, nullptr);
  ClickOn(info->GetNewsButton());
  Frame();
  auto* news = dynamic_cast<CRestaurantDynamicInfoWnd*>(window->GetPage());
  ASSERT_NE(news, nullptr);
  ClickOn(news->GetCloseButton());
  Frame();
  Frame();
  EXPECT_NE(dynamic_cast<CRestaurantInfoWnd*>(window->GetPage()), nullptr);
}

TEST_F(RestaurantOnStage, AWindowInsideAPageClosesThroughThePage) {
  const struct {
    const char* name;
    int pageButton;
    std::function<CControl*(CControl* page)> opener;
    std::function<CRestaurantContainer*(CControl* page)> inner;
  } cases[] = {
      {"the strengthening help", 12,
       [](CControl* page) { return dynamic_cast<CKitchenwareStrengthenWnd&>(*page).GetHelpButton(); },
       [](CControl* page) { return dynamic_cast<CKitchenwareStrengthenWnd&>(*page).GetHelpWnd(); }},
      {"the rank words", 7, [](CControl* page) { return dynamic_cast<CRestaurantRankWnd&>(*page).GetWordsButton(); },
       [](CControl* page) { return dynamic_cast<CRestaurantRankWnd&>(*page).GetWordsWnd(); }},
  };
  CRestaurantWnd* window = OpenOwnRestaurant();
  ASSERT_NE(window, nullptr);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ClickOn(window->GetPageButton(c.pageButton));
    CControl* page = window->GetPage();
    ASSERT_NE(page, nullptr);
    ClickOn(c.opener(page));
    CRestaurantContainer* inner = c.inner(page);
    ASSERT_NE(inner, nullptr);
    ClickOn(inner->GetCloseButton());
    Frame();
    EXPECT_EQ(c.inner(page), nullptr);
    ClickOn(c.opener(page));
    EXPECT_NE(c.inner(page), nullptr) << "opened again";
  }
}

// A close overtaken: the close button asks for the close a frame later, and before that frame
// the window is shut with the button that opened it and opened anew, where the new window may
// well take the closed one's memory. The late close finds its window gone and leaves the new
// one open. A pointer click holds the button over a frame, so the race is set up by the
// notices the buttons send.
TEST_F(RestaurantOnStage, ALateCloseLeavesTheNewWindowOpen) {
  const struct {
    const char* name;
    int pageButton;  // the page to open first; -1 for none
    std::function<CControl*(CRestaurantWnd& window)> toggle;
    std::function<CRestaurantContainer*(CRestaurantWnd& window)> shown;
  } cases[] = {
      {"a page", -1, [](CRestaurantWnd& window) -> CControl* { return window.GetPageButton(0); },
       [](CRestaurantWnd& window) { return window.GetPage(); }},
      {"the strengthening help", 12,
       [](CRestaurantWnd& window) -> CControl* {
         return dynamic_cast<CKitchenwareStrengthenWnd&>(*window.GetPage()).GetHelpButton();
       },
       [](CRestaurantWnd& window) -> CRestaurantContainer* {
         return dynamic_cast<CKitchenwareStrengthenWnd&>(*window.GetPage()).GetHelpWnd();
       }},
      {"the rank words", 7,
       [](CRestaurantWnd& window) -> CControl* {
         return dynamic_cast<CRestaurantRankWnd&>(*window.GetPage()).GetWordsButton();
       },
       [](CRestaurantWnd& window) -> CRestaurantContainer* {
         return dynamic_cast<CRestaurantRankWnd&>(*window.GetPage()).GetWordsWnd();
       }},
  };
  CRestaurantWnd* window = OpenOwnRestaurant();
  ASSERT_NE(window, nullptr);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.pageButton >= 0) ClickOn(window->GetPageButton(c.pageButton));
    ClickOn(c.toggle(*window));
    CRestaurantContainer* closing = c.shown(*window);
    ASSERT_NE(closing, nullptr);
    const auto press = [](CControl* button) { button->m_pParent->Msg(kNtClicked, 0, CtrlParam(button)); };
    press(closing->GetCloseButton());
    ASSERT_EQ(c.shown(*window), closing) << "the close waits for the next frame";
    press(c.toggle(*window));
    ASSERT_EQ(c.shown(*window), nullptr) << "shut by its button";
    press(c.toggle(*window));
    CRestaurantContainer* fresh = c.shown(*window);
    ASSERT_NE(fresh, nullptr) << "opened anew";
    Frame();
    EXPECT_EQ(c.shown(*window), fresh) << "the late close leaves the new window open";
    EXPECT_EQ(fresh->m_bShow, 1);
    root_->Msg(CRestaurantWnd::kId, 123, 0);  // the page closes for the next case
    ASSERT_EQ(window->GetPage(), nullptr);
  }
}

TEST_F(RestaurantOnStage, EveryChildTheCloseButtonAndTheClosedSignAreDrawn) {
  Own().m_bInfoReceived = 1;
  Own().m_info.open = 0;
  CRestaurantWnd* window = OpenOwnRestaurant();
  ASSERT_NE(window, nullptr);
  auto* added = new CControl;
  window->AddControl(added, -1);
  added->Create(window, 760, 250, 20, 20, kStyleColorBack, 0xFFFF00FF, nullptr);
  Preload({9001, 9002, 9004, 9005, 9006, 9007, 1});
  Frame();
  EXPECT_EQ(CountColour(760, 250, 780, 270, 0xFFFF00FF), 400) << "a child added to the window";
  EXPECT_GT(CountColour(300, 296, 500, 316, 0xFFFFFF00), 20) << "餐厅歇业中!";
  CControl* close = window->m_pCloseBtn;
  ASSERT_NE(close, nullptr);
  const RECT closeRect = ScreenRect(*close);
  const std::vector<DWORD> shown = Pixels(closeRect);
  close->SetShow(false);
  Frame();
  EXPECT_NE(Pixels(closeRect), shown) << "the close button is drawn";

  // A visitor of a closed restaurant reads the sign too.
  CRestaurant& visited = g_RestaurantData.GetRestaurant(false);
  visited.m_bInfoReceived = 1;
  visited.m_info.open = 0;
  ASSERT_NE(OpenVisitedRestaurant(), nullptr);
  Frame();
  EXPECT_GT(CountColour(300, 296, 500, 316, 0xFFFFFF00), 20) << "餐厅歇业中! while visiting";
}

// The quantity sliders of the quick buy and of the purchase page show their thumb and their
// track along their whole body, and a drag from the thumb moves it along the slider (the
// quantity follows), not the window under it.
TEST_F(RestaurantOnStage, QuantitySlidersShowAThumbThatADragMoves) {
  // `place` is where the window puts the slider.
  const auto check = [this](const CControl& window, CCtrlScroll* slider, POINT place) {
    ASSERT_NE(slider, nullptr);
    EXPECT_GT(slider->m_nHeight, 0) << "the thumb gives the slider its thickness";
    const RECT thumb{window.m_nScreenX + place.x, window.m_nScreenY + place.y, window.m_nScreenX + place.x + 6,
                     window.m_nScreenY + place.y + slider->m_nHeight};
    FrameWithPicturesLoaded();
    const int middle = slider->m_nScreenY + slider->m_nHeight / 2;
    EXPECT_EQ(Pixel(slider->m_nScreenX + 30, middle), Pixel(slider->m_nScreenX + slider->m_nWidth - 6, middle))
        << "the track runs alike along the whole slider";
    const std::vector<DWORD> shown = Pixels(thumb);
    slider->SetShow(false);
    Frame();
    EXPECT_NE(Pixels(thumb), shown) << "the thumb is drawn at the slider's start";
    slider->SetShow(true);
    Frame();
    const POINT at{window.m_nScreenX, window.m_nScreenY};
    const int y = thumb.top + slider->m_nHeight / 2;
    DragFromTo(thumb.left + 3, y, thumb.left + 80, y);
    EXPECT_EQ(window.m_nScreenX, at.x) << "the window stays";
    EXPECT_EQ(window.m_nScreenY, at.y) << "the window stays";
    EXPECT_GT(slider->GetPos(), 100) << "the thumb follows the pointer";
  };
  CRestaurantWnd* window = nullptr;
  CRestaurantKitchenWnd* kitchen = nullptr;
  CRestaurantQuickBuyWnd* quickBuy = OpenQuickBuy(window, kitchen);
  ASSERT_NE(quickBuy, nullptr);
  {
    SCOPED_TRACE("quick buy");
    check(*quickBuy, quickBuy->GetSlider(), {100, 203});
  }
  ClickOn(window->GetPageButton(3));
  const auto* purchase = dynamic_cast<CRestaurantResBuyWnd*>(window->GetPage());
  ASSERT_NE(purchase, nullptr);
  ClickIn(*purchase, 30, 45);  // the ingredients' tab
  ASSERT_EQ(purchase->GetCurPage(), CRestaurantResBuyWnd::kStuffPage);
  SCOPED_TRACE("purchase page");
  check(*purchase, purchase->GetSlider(0), {388, 87});
}

// Escape closes what lies on top first: the kitchen's quick buy, then the kitchen, then the
// restaurant itself. In the quick buy's quantity Escape empties the quantity, as in every edit,
// and the quick buy stays; the next Escape, with the focus back on the quick buy, closes it.
TEST_F(RestaurantOnStage, EscapeClosesTheTopmostPageFirst) {
  CRestaurantWnd* window = nullptr;
  CRestaurantKitchenWnd* kitchen = nullptr;
  CRestaurantQuickBuyWnd* quickBuy = OpenQuickBuy(window, kitchen);
  ASSERT_NE(quickBuy, nullptr);

  ClickOn(quickBuy->GetEdit());
  ASSERT_EQ(root_->m_pFocus, quickBuy->GetEdit());
  TypeText(u8"12");
  ASSERT_STRNE(quickBuy->GetEdit()->GetText(), "1");
  PressKey(VK_ESCAPE);
  Frame();
  ASSERT_EQ(kitchen->GetQuickBuy(), quickBuy) << "Escape in the quantity leaves the quick buy open";
  EXPECT_EQ(quickBuy->GetEdit()->GetText(), std::string("0")) << "the quantity is emptied";
  EXPECT_EQ(quickBuy->GetPortions(), 0);
  PressKey(VK_ESCAPE);
  Frame();
  EXPECT_EQ(kitchen->GetQuickBuy(), nullptr);

  ClickOn(kitchen->GetQuickBuyButton());
  ASSERT_NE(kitchen->GetQuickBuy(), nullptr);
  ClickAt(kitchen->m_nScreenX + 300, kitchen->m_nScreenY + 20);  // the kitchen's title
  ASSERT_EQ(root_->m_pFocus, kitchen);
  PressKey(VK_ESCAPE);
  Frame();
  ASSERT_EQ(window->GetPage(), kitchen);
  EXPECT_EQ(kitchen->GetQuickBuy(), nullptr);
  PressKey(VK_ESCAPE);
  Frame();
  ASSERT_EQ(Find<CRestaurantWnd>(), window);
  EXPECT_EQ(window->GetPage(), nullptr);
  PressKey(VK_ESCAPE);
  Frame();
  EXPECT_EQ(Find<CRestaurantWnd>(), nullptr);
}

// The kitchen's two check boxes have their captions beside them, left-aligned right of the box:
// no caption pixel lies over a box.
TEST_F(RestaurantOnStage, TheKitchensCheckBoxesHaveTheirCaptionsBesideThem) {
  constexpr DWORD kCaptionColour = 0xFFD99694;
  CRestaurantWnd* window = nullptr;
  CRestaurantKitchenWnd* kitchen = OpenOwnKitchen(window);
  ASSERT_NE(kitchen, nullptr);
  PointAt(790, 10);
  FrameWithPicturesLoaded();
  const auto caption = [this](int left, int top, int right, int bottom) {
    int count = 0;
    for (int y = top; y < bottom; ++y)
      for (int x = left; x < right; ++x) count += rendertest::Near(Pixel(x, y), kCaptionColour, 16) ? 1 : 0;
    return count;
  };
  for (const CCtrlButtonS* box : {kitchen->GetSpecialBox(), kitchen->GetNotSellBox()}) {
    SCOPED_TRACE(box->GetText());
    const RECT r = ScreenRect(*box);
    EXPECT_EQ(caption(r.left - 8, r.top - 4, r.right, r.bottom + 4), 0);
    EXPECT_GT(caption(r.right, r.top - 4, r.right + 100, r.bottom + 4), 20);
  }
}

// With no dish on the tab the captions of the dish's panels still stand: 食用效果 and 菜谱星级.
TEST_F(RestaurantOnStage, AnEmptyMenuStillShowsThePanelsCaptions) {
  CRestaurantWnd* window = nullptr;
  CRestaurantKitchenWnd* kitchen = OpenOwnKitchen(window);
  ASSERT_NE(kitchen, nullptr);
  PointAt(790, 10);
  FrameWithPicturesLoaded();
  const auto white = [this, kitchen](int x, int y) {
    int count = 0;
    for (int row = y; row < y + 14; ++row)
      for (int column = x; column < x + 48; ++column)
        count += rendertest::Near(Pixel(kitchen->m_nScreenX + column, kitchen->m_nScreenY + row), 0xFFFFFFFF, 16) ? 1 : 0;
    return count;
  };
  EXPECT_GT(white(399, 411), 20) << "食用效果";
  EXPECT_GT(white(611, 410), 20) << "菜谱星级";
}

// The tables, the ranks and the visit list used by pointer where the restaurant window opens.
TEST_F(RestaurantOnStage, AClosedTableOpensByItsButtonOnlyOnceTheLevelAllows) {
  Own().m_info.level = 0;
  CRestaurantWnd* window = OpenOwnRestaurant();
  ASSERT_NE(window, nullptr);
  Frame();
  CRestaurantTableCtrl* table = window->GetTableCtrl(0);
  ASSERT_EQ(table->GetTableKind(), 0);
  ClickIn(*table, 10, table->m_nHeight - 50);
  EXPECT_EQ(table->GetOpenButton(), nullptr);
  Own().m_info.level = 1;
  ClickIn(*table, 10, table->m_nHeight - 50);
  ASSERT_NE(table->GetOpenButton(), nullptr);
  ClickOn(table->GetOpenButton());
  Frame();
  ASSERT_EQ(Requests(7).size(), 1u);
  EXPECT_EQ(Requests(7)[0].header.at8, 0);
  EXPECT_EQ(table->GetOpenButton(), nullptr);
}

TEST_F(RestaurantOnStage, AVisitorSitsDownAtAFreePlayersTable) {
  const std::string free = TableBody(1, 0, 0, {});
  g_RestaurantData.GetRestaurant(false).GetTable(1)->ParseMsg(free.data(), free.size());
  CRestaurantWnd* window = OpenVisitedRestaurant();
  ASSERT_NE(window, nullptr);
  Frame();
  CRestaurantTableCtrl* table = window->GetTableCtrl(1);
  EXPECT_EQ(table->m_nRestaurantGuideAim, 23);
  g_MultiLineTip.Reset();
  PointIn(*table, 10, table->m_nHeight - 50);
  EXPECT_TRUE(TipHas("(点击进行吃饭)"));
  ClickIn(*table, 10, table->m_nHeight - 50);
  ASSERT_NE(table->GetEatButton(), nullptr);
  EXPECT_EQ(table->GetEatButton()->m_nRestaurantGuideAim, 24);
  ClickIn(*table, 10, table->m_nHeight - 50);  // a second click takes the button away
  EXPECT_EQ(table->GetEatButton(), nullptr);
  ClickIn(*table, 10, table->m_nHeight - 50);
  ClickOn(table->GetEatButton());
  EXPECT_EQ(g_RestaurantData.m_bySeatTable, 1);
  Frame();
  EXPECT_EQ(window->GetPageKind(), 11);  // the chef chooser
}

TEST_F(RestaurantOnStage, ADoubleClickedRankVisitsItsRestaurant) {
  FillRanks(120);
  CRestaurantRankWnd::s_bRequested = 0;
  CRestaurantWnd* window = nullptr;
  CRestaurantRankWnd* rank = OpenRanks(window);
  ASSERT_NE(rank, nullptr);
  Frame();
  DoubleClickAt(rank->m_nScreenX + 50, rank->m_nScreenY + 50);  // nothing hovered
  Frame();
  EXPECT_TRUE(Requests(5).empty());
  rank->GetScroll()->SetPos(1000);
  ASSERT_EQ(rank->GetScroll()->GetPos(), 90);
  PointIn(*rank, 100, 85 + 21 * 2 + 3);
  EXPECT_EQ(rank->GetHoverRow(), 2);
  DoubleClickAt(rank->m_nScreenX + 100, rank->m_nScreenY + 85 + 21 * 2 + 3);
  Frame();
  ASSERT_EQ(Requests(5).size(), 1u);
  EXPECT_EQ(Requests(5)[0].body, "p92");
  g_RestaurantData.m_ranks[0].clear();
}

// The dish tab by pointer: it starts on all dishes, its query button lists all dishes and the
// dishes of the tables by id, and the dish chosen shows that dish's list (none: the header
// alone). The other tabs have the champion button, which opens the champion page.
TEST_F(RestaurantOnStage, TheDishTabShowsTheChosenDishsListAndTheOtherTabsOpenTheChampion) {
  g_RestaurantData.m_rankByDish = {{restaurant_ui::kAllDishes, {RankEntryOf("Ann")}},
                                   {"萝卜炖肉", {RankEntryOf("Bob"), RankEntryOf("Cid")}}};
  CRestaurantWnd* window = nullptr;
  CRestaurantRankWnd* rank = OpenRanks(window);
  ASSERT_NE(rank, nullptr);
  const auto names = [&rank] {
    std::vector<std::string> shown;
    for (int i = 0; i < rank->GetRankCount(); ++i) shown.push_back(rank->GetRankName(i));
    return shown;
  };
  ClickOn(rank->GetTabs()->GetRadio(3));
  Frame();
  ASSERT_NE(rank->GetDishChoice(), nullptr);
  EXPECT_EQ(rank->GetChampionButton(), nullptr);
  EXPECT_STREQ(rank->GetDishChoice()->GetText(), "所有菜");
  EXPECT_EQ(names(), std::vector<std::string>{"Ann"});
  EXPECT_EQ(rank->GetSelectedRow(), 0) << "the first drawn row is selected";

  const auto choose = [&](int row, const char* dish) {
    ClickOn(rank->GetDishChoice());
    Frame();
    CEditPoper* list = CEditPoper::s_pInstance;
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->m_bShow, 1);
    ClickAt(list->m_nScreenX + 10, list->m_nScreenY + CEditPoper::kRowHeight * row + 3);
    Frame();
    ASSERT_STREQ(rank->GetDishChoice()->GetText(), dish);
  };
  std::vector<std::string> dishes = {"所有菜"};
  for (const auto& [id, dish] : g_XmlRestaurantMgr.m_dishes) dishes.push_back(dish.m_name);
  CEditPoper::ClearChoice();
  ClickOn(rank->GetQueryButton());
  std::vector<std::string> offered;
  for (const auto& choice : CEditPoper::GetChoices()) offered.push_back(choice.text);
  EXPECT_EQ(offered, dishes);
  root_->Msg(kCmdChoicePoper, 0, 0);
  choose(3, "萝卜炖肉");
  EXPECT_EQ(names(), (std::vector<std::string>{"Bob", "Cid"}));
  choose(2, "清茶");
  EXPECT_TRUE(names().empty());
  PointAt(rank->m_nScreenX + 400, rank->m_nScreenY + 300);  // below the rows
  FrameWithPicturesLoaded();
  const auto band = [&](int row) {
    const int top = rank->m_nScreenY + 85 + 21 * row;
    return Pixels({rank->m_nScreenX + 40, top + 2, rank->m_nScreenX + 600, top + 18});
  };
  EXPECT_EQ(band(0), band(5)) << "the header alone: no bar over the empty list";

  ClickOn(rank->GetTabs()->GetRadio(1));
  ASSERT_EQ(rank->GetDishChoice(), nullptr);
  ASSERT_NE(rank->GetChampionButton(), nullptr);
  ClickOn(rank->GetChampionButton());
  Frame();
  Frame();
  EXPECT_EQ(window->GetPageKind(), 12);
  g_RestaurantData.m_rankByDish.clear();
}

TEST_F(RestaurantOnStage, ADoubleClickedFriendVisitsItsRestaurant) {
  CRestaurantFriendWnd::s_nTab = 0;
  CRestaurantWnd* window = OpenOwnRestaurant();
  ASSERT_NE(window, nullptr);
  ClickOn(window->GetPageButton(8));
  auto* friends = dynamic_cast<CRestaurantFriendWnd*>(window->GetPage());
  ASSERT_NE(friends, nullptr);
  FriendRestaurantEntry carol{};
  std::memcpy(carol.data(), "Carol", 5);
  carol[16] = 1;
  g_RestaurantData.m_friends = {carol};
  friends->Msg(CRestaurantWnd::kId, 118, 31);  // the list arrived
  Frame();
  DoubleClickAt(friends->m_nScreenX + 30, friends->m_nScreenY + 65);
  Frame();
  ASSERT_EQ(Requests(5).size(), 1u);
  EXPECT_EQ(Requests(5)[0].body, "Carol");
  g_RestaurantData.m_friends.clear();
}

// The visit list as a player uses it: a tab asks for its list and is remembered for the next
// opening, a row under the pointer tells how to visit, and a typed name visits by Enter or by the
// visit button once it is longer than three bytes.
TEST_F(RestaurantOnStage, TheVisitListTurnsTabsAndVisitsATypedName) {
  CRestaurantFriendWnd::s_nTab = 0;
  CRestaurantWnd* window = OpenOwnRestaurant();
  ASSERT_NE(window, nullptr);
  const auto openList = [&] {
    ClickOn(window->GetPageButton(8));
    FrameWithPicturesLoaded();
    return dynamic_cast<CRestaurantFriendWnd*>(window->GetPage());
  };
  CRestaurantFriendWnd* friends = openList();
  ASSERT_NE(friends, nullptr);
  ClickOn(friends->GetTabs()->GetRadio(2));
  Frame();
  ASSERT_FALSE(Requests(31).empty());
  EXPECT_EQ(Requests(31).back().header.at8, 2) << "the strangers' list";
  FriendRestaurantEntry carol{};
  std::memcpy(carol.data(), "Carol", 5);
  g_RestaurantData.m_friends = {carol};
  friends->Msg(CRestaurantWnd::kId, 118, 31);  // the list arrived
  RestAt(friends->m_nScreenX + 30, friends->m_nScreenY + 65);
  EXPECT_EQ(HoverTipLines(), (std::vector<std::string>{"双击可直接进入其餐厅"}));

  const struct {
    const char* how;
    bool byButton;
  } ways[] = {{"Enter", false}, {"the visit button", true}};
  for (const auto& way : ways) {
    SCOPED_TRACE(way.how);
    const std::size_t lists = Requests(31).size();
    if (way.byButton) friends = openList();
    ASSERT_NE(friends, nullptr);
    if (way.byButton) {
      ASSERT_EQ(Requests(31).size(), lists + 1);
      EXPECT_EQ(Requests(31).back().header.at8, 2) << "the tab outlives the window";
    }
    const auto visit = [&] {
      if (way.byButton) {
        ClickOn(friends->GetVisitButton());
      } else {
        PressKey(VK_RETURN);
      }
      Frame();
    };
    ClickIn(*friends, 60, 38);  // the name edit
    TypeText(u8"Bob");
    visit();
    EXPECT_TRUE(Requests(5).empty()) << "three bytes do not visit";
    ASSERT_EQ(window->GetPage(), friends);
    TypeText(u8"e");
    visit();
    ASSERT_EQ(Requests(5).size(), 1u);
    EXPECT_EQ(Requests(5)[0].body, "Bobe");
    EXPECT_EQ(window->GetPage(), nullptr) << "a visit closes the list";
    sent_.clear();
  }
  g_RestaurantData.m_friends.clear();
}

// The storage as a player uses it: the pointer on a stocked cell shows that good's details, on a
// cell past the stock it keeps them, and the back button returns to the purchase window.
TEST_F(RestaurantOnStage, TheStorageFollowsThePointerAndGoesBackToPurchase) {
  Own().m_info.level = 3;
  CRestaurantWnd* window = OpenOwnRestaurant();
  ASSERT_NE(window, nullptr);
  Own().m_ingredientStock = {{101, 5}, {102, 1200}};
  ASSERT_NO_FATAL_FAILURE(OpenStorage(*window));
  auto* storage = dynamic_cast<CRestaurantStorageWnd*>(window->GetPage());
  ASSERT_NE(storage, nullptr);
  EXPECT_EQ(storage->GetGoodId(), 101) << "the first stored good";
  const struct {
    int cell;
    WORD good;
    DWORD count;
  } points[] = {{1, 102, 1200}, {5, 102, 1200}, {0, 101, 5}};
  for (const auto& p : points) {
    RestOn(storage->GetCell(p.cell));
    EXPECT_EQ(storage->GetGoodId(), p.good) << "cell " << p.cell;
    EXPECT_EQ(storage->GetCount(), p.count) << "cell " << p.cell;
  }
  ClickOn(storage->GetBackButton());
  FrameWithPicturesLoaded();
  EXPECT_EQ(window->GetPageKind(), 3);
  EXPECT_NE(dynamic_cast<CRestaurantResBuyWnd*>(window->GetPage()), nullptr);
  Own().m_ingredientStock.clear();
}

// A shop offer's cell reads its price in restaurant funds from the offer's own field, not from
// the item's price: the same funds price over two different item prices draws the same cell.
TEST_F(RestaurantOnStage, AShopOfferShowsItsPriceInFunds) {
  Own().m_info.level = 3;
  CRestaurantWnd* window = OpenOwnRestaurant();
  ASSERT_NE(window, nullptr);
  ClickOn(window->GetPageButton(3));
  FrameWithPicturesLoaded();
  auto* purchase = dynamic_cast<CRestaurantResBuyWnd*>(window->GetPage());
  ASSERT_NE(purchase, nullptr);
  purchase->Msg(CRestaurantWnd::kId, 139, CRestaurantResBuyWnd::kShopPage);  // the shop's page
  const CRestaurantGoodCtrl* cell = purchase->GetOfferCell(0);
  ASSERT_NE(cell, nullptr);
  PointAt(780, 580);  // away from the cell and its hover frame
  const auto drawnWith = [&](DWORD itemPrice, WORD fundsPrice) {
    BYTE wire[CGoodRecord::kWireSize] = {};
    const DWORD id = 555;
    std::memcpy(wire + 4, &id, 4);
    std::memcpy(wire + 8, &itemPrice, 4);
    std::memcpy(wire + 12, "pan", 3);
    std::memcpy(wire + 52, &fundsPrice, 2);
    KitchenwareOffer offer;
    offer.good.LoadWire(wire);
    g_RestaurantData.m_kitchenwareOffers = {offer};
    FrameWithPicturesLoaded();
    return Pixels({cell->m_nScreenX, cell->m_nScreenY + 80, cell->m_nScreenX + cell->m_nWidth, cell->m_nScreenY + 105});
  };
  const std::vector<DWORD> shown = drawnWith(0, 120);
  EXPECT_EQ(drawnWith(999, 120), shown) << "the item's own price is not the offer's";
  EXPECT_NE(drawnWith(0, 999), shown) << "the funds price is drawn";
  g_RestaurantData.m_kitchenwareOffers.clear();
}

// The menu of a visited restaurant as a seated chef's owner uses it: the page buttons turn one
// page each, a click picks a dish and the order button orders that dish from its chef.
TEST_F(RestaurantOnStage, TheMenuTurnsPagesAndOrdersTheClickedDish) {
  CRestaurantMenuWnd* menu = OpenSeatedMenu();
  ASSERT_NE(menu, nullptr);
  CRestaurant& visited = g_RestaurantData.GetRestaurant(false);
  visited.m_menuEntries.assign(15, MenuEntryWire{2001, 90, 0, 1, 1, 0, 1});
  visited.m_menuEntries[1] = MenuEntryWire{2002, 110, 9, 1, 1, 0, 1};
  menu->Msg(CRestaurantWnd::kId, 129, 0);  // the menu arrived
  FrameWithPicturesLoaded();
  const struct {
    CCtrlButtonS* button;
    int page;
  } presses[] = {{menu->GetNext(), 2}, {menu->GetNext(), 2}, {menu->GetPrev(), 1}};
  for (const auto& press : presses) {
    ClickOn(press.button);
    Frame();
    EXPECT_EQ(menu->GetPage(), press.page);
  }
  ClickMenuRow(*menu, 1);
  EXPECT_EQ(menu->GetSelectedRow(), 1);
  ClickOn(menu->GetOrderButton());
  Frame();
  const std::vector<Sent> orders = Requests(11);
  ASSERT_EQ(orders.size(), 1u);
  EXPECT_EQ(orders[0].header.at8, 2);
  EXPECT_EQ(orders[0].header.at10, 1);
  EXPECT_EQ(orders[0].body, CRestaurantMenuWnd::OrderBody(9, 2002, 110));
  g_RestaurantData.m_bOrdered = 1;  // the order was taken: closing gives up no seat
}

// A dish no chef cooks orders nothing. Closing the order form before an order was taken gives
// the seat up with the seated chef; once the order is taken, closing it sends nothing.
TEST_F(RestaurantOnStage, AnUnservedDishOrdersNothingAndAnUnorderedCloseLeavesTheSeat) {
  CRestaurantMenuWnd* menu = OpenSeatedMenu();
  ASSERT_NE(menu, nullptr);
  g_RestaurantData.GetRestaurant(false).m_menuEntries = {MenuEntryWire{2001, 90, 0, 1, 1, 0, 1},
                                                         MenuEntryWire{2002, 110, 9, 1, 1, 0, 1}};
  menu->Msg(CRestaurantWnd::kId, 129, 0);
  FrameWithPicturesLoaded();
  ClickMenuRow(*menu, 0);
  ASSERT_EQ(menu->GetSelectedRow(), 0);
  ClickOn(menu->GetOrderButton());
  Frame();
  EXPECT_TRUE(Requests(11).empty()) << "no chef cooks that dish";
  ClickMenuRow(*menu, 1);
  ClickOn(menu->GetOrderButton());
  Frame();
  ASSERT_EQ(Requests(11).size(), 1u);
  EXPECT_EQ(Requests(11)[0].body.size(), 8u);

  CRestaurantWnd* window = Find<CRestaurantWnd>();
  ClickOn(menu->GetCloseButton());
  Frame();
  Frame();
  ASSERT_EQ(window->GetPage(), nullptr) << "the menu closed";
  const std::vector<Sent> sent = Requests(11);
  ASSERT_EQ(sent.size(), 2u) << "closed unordered: the chef leaves the seat";
  EXPECT_EQ(sent[1].header.at8, 1);
  EXPECT_EQ(sent[1].header.at10, 1);
  EXPECT_EQ(sent[1].header.value, 33);
  EXPECT_EQ(g_RestaurantData.m_bSeatRequested, 0);

  menu = OpenSeatedMenu();
  g_RestaurantData.m_bOrdered = 1;
  ASSERT_NE(menu, nullptr);
  ClickOn(menu->GetCloseButton());
  Frame();
  Frame();
  ASSERT_EQ(window->GetPage(), nullptr);
  EXPECT_EQ(Requests(11).size(), 2u) << "the order was taken: closing gives up no seat";
}

// The owner's figure in the dining room knows the pointer over it, and a click on it turns it
// left.
TEST_F(RestaurantOnStage, AClickOnTheOwnersFigureTurnsIt) {
  CRestaurantWnd* window = OpenOwnRestaurant();
  ASSERT_NE(window, nullptr);
  CRestaurantBossCtrl* boss = window->GetBoss();
  ASSERT_NE(boss, nullptr);
  FrameWithPicturesLoaded();
  const std::optional<POINT> onFigure = PointOnFigure(*boss);
  ASSERT_TRUE(onFigure.has_value()) << "no point of the owner's control lies on its figure";
  const int before = boss->GetDir();
  ClickAt(onFigure->x, onFigure->y);
  EXPECT_EQ(boss->GetDir(), (before + CRestaurantFigureCtrl::kDirections - 1) % CRestaurantFigureCtrl::kDirections);
}

// A chef whose employee was dismissed before the room is rebuilt stays in the room: it draws
// nothing over the room and the pointer over it shows no tip.
TEST_F(RestaurantOnStage, ADismissedChefDrawsNothingAndHasNoTip) {
  Hire(1, CRestaurantEmployee::kChef);
  CRestaurantWnd* window = OpenOwnRestaurant();
  ASSERT_NE(window, nullptr);
  ASSERT_EQ(window->GetChefs().size(), 1u);
  CRestaurantChefCtrl* chef = window->GetChefs()[0];
  FrameWithPicturesLoaded();
  const RECT area = ScreenRect(*chef);
  const std::vector<DWORD> withChef = Pixels(area);
  chef->SetShow(false);
  Frame();
  const std::vector<DWORD> emptyRoom = Pixels(area);
  ASSERT_NE(withChef, emptyRoom) << "the chef draws its figure";
  chef->SetShow(true);
  Own().m_employees.erase(1);
  Frame();
  EXPECT_EQ(Pixels(area), emptyRoom);
  g_MultiLineTip.AddLine(restaurant_ui::kTipHint, "stale");
  PointIn(*chef, chef->m_nWidth / 2, chef->m_nHeight / 2);
  EXPECT_EQ(chef->m_bPointInside, 1);  // the move reached the chef
  EXPECT_TRUE(g_MultiLineTip.GetLines().empty());
}

// A shown page takes every pointer move inside it, as it takes the presses: where the pointer
// rests on the information page's fame and satisfaction lines, the kitchen's check box captions
// and the staff page's fame heading, the page's own tip shows, not a table's beneath the page nor
// the room's empty one.
TEST_F(RestaurantOnStage, APageShowsItsOwnTipsOverTheRoomAndTheTables) {
  struct Case {
    int pageButton;
    POINT at;  // in the page
    const char* tip;
  };
  const Case cases[] = {
      {0, {150, 127}, "餐厅的总知名度"}, {0, {150, 147}, "顾客满意度"}, {1, {160, 493}, "特色菜说明"},
      {1, {270, 493}, "出售菜说明"},     {2, {370, 388}, "员工知名度"},
  };
  Own().m_info.level = 3;
  CRestaurantWnd* window = OpenOwnRestaurant();
  ASSERT_NE(window, nullptr);
  int shown = -1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tip);
    if (c.pageButton != shown) {
      ClickOn(window->GetPageButton(c.pageButton));
      FrameWithPicturesLoaded();
      shown = c.pageButton;
    }
    CRestaurantContainer* page = window->GetPage();
    ASSERT_NE(page, nullptr);
    PointIn(*page, c.at.x, c.at.y);
    PointIn(*page, c.at.x, c.at.y);
    EXPECT_TRUE(TipHas(c.tip));
    EXPECT_FALSE(TipHas("号桌")) << "a table's tip shows through the page";
  }
}

// The owner's, a chef's and a waiter's figure show their tips where the pointer comes to rest on
// them, two moves with a frame between, as a player's pointer arrives.
TEST_F(RestaurantOnStage, TheFiguresShowTheirTipsWhereThePointerRests) {
  Hire(1, CRestaurantEmployee::kChef);
  Hire(2, CRestaurantEmployee::kWaiter);
  CRestaurantWnd* window = OpenOwnRestaurant();
  ASSERT_NE(window, nullptr);
  ASSERT_EQ(window->GetChefs().size(), 1u);
  ASSERT_EQ(window->GetWaiters().size(), 1u);
  FrameWithPicturesLoaded();
  const std::pair<CRestaurantFigureCtrl*, const char*> figures[] = {
      {window->GetBoss(), "老板:"}, {window->GetChefs()[0], "厨师:"}, {window->GetWaiters()[0], "服务员:"}};
  for (const auto& [figure, tip] : figures) {
    SCOPED_TRACE(tip);
    PointAt(790, 590);  // off the figures
    Frame();
    const std::optional<POINT> onFigure = PointOnFigure(*figure);
    ASSERT_TRUE(onFigure.has_value());
    PointAt(onFigure->x, onFigure->y);
    Frame();
    EXPECT_TRUE(TipHas(tip));
  }
}

// The pointer rests on every kind of good cell the restaurant shows: the storage's ingredients
// and garden goods (采购 → 仓库) and the quick buy's ingredients. The root's tip describes the
// cell's good, read as the good it is, never the cell as a good.
TEST_F(RestaurantOnStage, EveryGoodCellShowsItsGoodWhereThePointerRests) {
  Own().m_info.level = 3;
  CRestaurantWnd* window = OpenOwnRestaurant();
  ASSERT_NE(window, nullptr);
  Own().m_ingredientGoods = {{101, 1, 5, 0, "猪肉", "用粮票购买的猪肉"}};
  Own().m_fruitGoods = {{1, 120, 0, 0, "萝卜", "花园出产的萝卜"}};
  Own().m_ingredientStock = {{101, 5}};
  Own().m_fruitStock = {{1, 3}};
  ASSERT_NO_FATAL_FAILURE(OpenStorage(*window));
  FrameWithPicturesLoaded();
  auto* storage = dynamic_cast<CRestaurantStorageWnd*>(window->GetPage());
  ASSERT_NE(storage, nullptr);
  RestOn(storage->GetCell(0));
  EXPECT_EQ(HoverTipLines(), (std::vector<std::string>{"猪肉", "食材原料", "价格：5", "用粮票购买的猪肉"}));
  RestOn(storage->GetCell(1));
  EXPECT_TRUE(HoverTipLines().empty()) << "an empty cell shows a tip";
  auto* tabs = storage->GetTabs();
  ASSERT_NE(tabs, nullptr);
  ClickOn(tabs->GetRadio(1));
  FrameWithPicturesLoaded();
  RestOn(storage->GetCell(0));
  EXPECT_EQ(HoverTipLines(), (std::vector<std::string>{"萝卜", "花园果实", "花园出产的萝卜"}));

  CRestaurantKitchenWnd* kitchen = nullptr;
  CRestaurantQuickBuyWnd* quickBuy = OpenQuickBuy(window, kitchen);
  ASSERT_NE(quickBuy, nullptr);
  FrameWithPicturesLoaded();
  int rested = 0;
  for (int i = 0; i < CRestaurantQuickBuyWnd::kCells; ++i) {
    const CRestaurantGoodCtrl* cell = quickBuy->GetCell(i);
    if (cell == nullptr || cell->m_bShow == 0 || cell->GetGoodId() == 0) continue;
    RestOn(cell);
    const std::vector<std::string> lines = HoverTipLines();
    ASSERT_FALSE(lines.empty()) << "cell " << i;
    EXPECT_EQ(lines.front(), cell->GetGood().name);
    ++rested;
  }
  EXPECT_GT(rested, 0);
}

// The item pictures of the pages show their items' tips where the pointer rests: the
// blacksmith's stone slot (the window's own record of the stone while the bag holds none) and
// the NPC page's invitation card.
TEST_F(RestaurantOnStage, TheStoneAndTheInvitationCardShowTheirTips) {
  CRestaurantWnd* window = OpenOwnRestaurant();
  ASSERT_NE(window, nullptr);
  ClickOn(window->GetPageButton(12));
  FrameWithPicturesLoaded();
  auto* smithy = dynamic_cast<CKitchenwareStrengthenWnd*>(window->GetPage());
  ASSERT_NE(smithy, nullptr);
  // The stone box's caption stands beside the box and leaves the box as it is.
  {
    CCtrlButtonS* box = smithy->GetStoneBox();
    ASSERT_NE(box, nullptr);
    PointAt(790, 10);
    FrameWithPicturesLoaded();
    const RECT r = ScreenRect(*box);
    const RECT beside{r.right, r.top - 4, r.right + 100, r.bottom + 4};
    const std::vector<DWORD> boxWithCaption = Pixels(r);
    const std::vector<DWORD> besideWithCaption = Pixels(beside);
    box->SetText("");
    Frame();
    EXPECT_EQ(Pixels(r), boxWithCaption) << "the caption covers the box";
    EXPECT_NE(Pixels(beside), besideWithCaption) << "no caption beside the box";
    box->SetText("使用神秘石");
  }
  RestAt(smithy->m_nScreenX + 217 + 25, smithy->m_nScreenY + 109 + 25);
  const std::vector<std::string> lines = HoverTipLines();
  ASSERT_FALSE(lines.empty()) << "no tip over the stone slot";
  EXPECT_EQ(lines.front(), "神秘石");
  RestAt(smithy->m_nScreenX + 217 + 25, smithy->m_nScreenY + 109 + 70);
  EXPECT_TRUE(HoverTipLines().empty()) << "the stone's tip stays below its slot";

  ClickOn(window->GetPageButton(13));
  FrameWithPicturesLoaded();
  CControl* npcTimes = window->GetPage();
  ASSERT_NE(dynamic_cast<CRestaurantNpcTimeWnd*>(npcTimes), nullptr);
  RestAt(npcTimes->m_nScreenX + 35 + 25, npcTimes->m_nScreenY + 433 + 25);
  const std::vector<std::string> cardLines = HoverTipLines();
  ASSERT_FALSE(cardLines.empty()) << "no tip over the invitation card";
  EXPECT_EQ(cardLines.front(), "富豪邀请卡");
}

// The storage's garden goods, as the installation's restaurant table names them, show their
// pictures: the middle of a stocked cell's icon (clear of its count) is drawn over, where an
// empty cell shows the page's face.
TEST_F(RestaurantOnStage, TheStoragesGardenGoodsShowTheirPictures) {
  constexpr RECT kIconMiddle = {16, 18, 32, 34};
  Own().m_info.level = 3;
  CRestaurantWnd* window = OpenOwnRestaurant();
  ASSERT_NE(window, nullptr);
  // The restaurant's data makes the good lists from the installation's table; the whole stock
  // (sub-code 0) then holds three garden goods.
  Own().m_bGoodListsStale = 1;
  const MsgHeader data{};
  Own().ParseData(reinterpret_cast<const char*>(&data), sizeof data);
  MsgHeader stock{};
  stock.at8 = 0;
  std::string message(reinterpret_cast<const char*>(&stock), sizeof stock);
  for (const WORD fruit : {1, 2, 4}) {
    const StockEntry entry{fruit, 3};
    message.append(reinterpret_cast<const char*>(&entry), sizeof entry);
  }
  Own().ParseGoodData(message.data(), static_cast<int>(message.size()));
  ASSERT_EQ(Own().m_fruitStock.size(), 3u);
  ASSERT_NO_FATAL_FAILURE(OpenStorage(*window));
  auto* storage = dynamic_cast<CRestaurantStorageWnd*>(window->GetPage());
  ASSERT_NE(storage, nullptr);
  ClickOn(storage->GetTabs()->GetRadio(1));
  FrameWithPicturesLoaded();
  FrameWithPicturesLoaded();
  const auto middle = [&](int cell) {
    const CControl* c = storage->GetCell(cell);
    return Pixels({c->m_nScreenX + kIconMiddle.left, c->m_nScreenY + kIconMiddle.top, c->m_nScreenX + kIconMiddle.right,
                   c->m_nScreenY + kIconMiddle.bottom});
  };
  const std::vector<DWORD> empty = middle(3);
  for (int cell = 0; cell < 3; ++cell) {
    const std::vector<DWORD> stocked = middle(cell);
    const auto drawn = std::count_if(stocked.begin(), stocked.end(), [&](DWORD p) { return p != empty.front(); });
    EXPECT_GT(drawn, static_cast<std::ptrdiff_t>(stocked.size() / 2)) << "cell " << cell << " shows no picture";
  }
}

// A dish row of the kitchen tells, where the pointer rests on it, why the dish cannot be cooked:
// no employee of the restaurant knows it.
TEST_F(RestaurantOnStage, ADishRowShowsWhyItCannotBeCooked) {
  CRestaurantWnd* window = nullptr;
  CRestaurantKitchenWnd* kitchen = OpenOwnKitchen(window);
  ASSERT_NE(kitchen, nullptr);
  const MenuEntryWire dish{2004, 100, 0, 1, 0, 0, 1};
  Handle(886, std::string(reinterpret_cast<const char*>(&dish), sizeof dish), 0, 4, 0, sizeof dish);
  FrameWithPicturesLoaded();
  std::optional<POINT> onRow;
  for (int y = 83; y < 462 && !onRow.has_value(); y += 4) {
    PointIn(*kitchen, 120, y);
    if (kitchen->GetHoverRow() == 0) onRow = POINT{kitchen->m_nScreenX + 120, kitchen->m_nScreenY + y};
  }
  ASSERT_TRUE(onRow.has_value());
  RestAt(onRow->x, onRow->y);
  EXPECT_EQ(HoverTipLines(), std::vector<std::string>{"厨师未掌握这道菜"});
}

// The monitor's restaurant button shows its tip where the pointer rests; the restaurant it opens
// covers the button, and the tip goes with it although the pointer has not moved.
TEST_F(RestaurantOnStage, TheRestaurantButtonsTipGoesOnceTheRestaurantCoversIt) {
  auto* monitor = Find<CMonitorWndQ>();
  ASSERT_NE(monitor, nullptr);
  FrameWithPicturesLoaded();
  const CCtrlButtonS* button = monitor->GetButton(CMonitorWndQ::kRestaurant);
  RestOn(button);
  EXPECT_EQ(HoverTipLines(), std::vector<std::string>{"魔幻餐厅"});
  ClickOn(button);
  ASSERT_NE(OpenOwnRestaurant(), nullptr);
  FrameWithPicturesLoaded();
  EXPECT_TRUE(HoverTipLines().empty()) << "the button's tip shows over the restaurant";
}


// The purchase page's stamp displays are disabled edits: switching to the ingredients tab, and
// clicking or typing there, leaves the focus elsewhere, so no caret blinks behind the held
// stamps and typed digits change nothing.
TEST_F(RestaurantOnStage, TheStampDisplaysOfThePurchasePageTakeNoFocusAndNoKeys) {
  CRestaurantWnd* window = OpenOwnRestaurant();
  ASSERT_NE(window, nullptr);
  Own().m_info.foodStamps = 500;
  Own().m_ingredientGoods = {{102, 2, 10, 0, "豆腐", ""}};
  ClickOn(window->GetPageButton(3));
  auto* purchase = dynamic_cast<CRestaurantResBuyWnd*>(window->GetPage());
  ASSERT_NE(purchase, nullptr);
  ClickIn(*purchase, 30, 45);  // the ingredients' tab
  ASSERT_EQ(purchase->GetCurPage(), CRestaurantResBuyWnd::kStuffPage);
  FrameWithPicturesLoaded();
  CCtrlEdit* held = nullptr;
  for (CControl* c = purchase->m_pFirstChild; c != nullptr; c = c->m_pNext) {
    auto* edit = dynamic_cast<CCtrlEdit*>(c);
    if (edit != nullptr && c->m_nX == 370 && c->m_nY == 285) held = edit;
  }
  ASSERT_NE(held, nullptr);
  ASSERT_STREQ(held->GetText(), "500");
  const auto disabledEditFocused = [this] {
    const auto* edit = dynamic_cast<const CCtrlEdit*>(root_->m_pFocus);
    return edit != nullptr && edit->m_bEnable == 0;
  };
  EXPECT_FALSE(disabledEditFocused()) << "after the tab";
  ClickOn(held);
  EXPECT_FALSE(disabledEditFocused()) << "after a click on the display";
  TypeText(u8"7");
  EXPECT_STREQ(held->GetText(), "500");
}

// The kitchen's hover bar follows the pointer: it goes when the pointer leaves the row for one
// of the kitchen's controls.
TEST_F(RestaurantOnStage, TheKitchensHoverBarGoesWhenThePointerMovesOntoAControl) {
  CRestaurantWnd* window = nullptr;
  CRestaurantKitchenWnd* kitchen = OpenOwnKitchen(window);
  ASSERT_NE(kitchen, nullptr);
  const MenuEntryWire dishes[] = {{2004, 100, 0, 1, 0, 0, 1}, {1002, 100, 0, 1, 0, 0, 1}};
  Handle(886, std::string(reinterpret_cast<const char*>(dishes), sizeof dishes), 0, 4, 0, sizeof(MenuEntryWire));
  PointIn(*kitchen, 5, 5);
  FrameWithPicturesLoaded();
  std::optional<int> rowY;
  for (int y = 83; y < 462 && !rowY.has_value(); y += 4) {
    PointIn(*kitchen, 120, y);
    if (kitchen->GetHoverRow() == 1) rowY = y;
  }
  ASSERT_TRUE(rowY.has_value());
  const RECT row{kitchen->m_nScreenX + 30, kitchen->m_nScreenY + *rowY - 3, kitchen->m_nScreenX + 200,
                 kitchen->m_nScreenY + *rowY + 3};
  PointIn(*kitchen, 5, 5);
  const std::vector<DWORD> plain = Pixels(row);
  const struct {
    const char* name;
    CControl* control;
  } controls[] = {{"购买", kitchen->GetQuickBuyButton()},
                  {"chef drop-down", kitchen->GetChefDropButton()},
                  {"price drop-down", kitchen->GetPriceChoice()},
                  {"tabs", kitchen->GetTabs()}};
  for (const auto& c : controls) {
    SCOPED_TRACE(c.name);
    ASSERT_NE(c.control, nullptr);
    PointIn(*kitchen, 120, *rowY);
    ASSERT_EQ(kitchen->GetHoverRow(), 1);
    ASSERT_NE(Pixels(row), plain) << "the hover bar is drawn on the row";
    POINT at{};
    ASSERT_TRUE(uitest::ClickPoint(c.control, at));
    PointAt(at.x, at.y);
    Frame();
    EXPECT_EQ(kitchen->GetHoverRow(), -1);
    EXPECT_EQ(Pixels(row), plain) << "no hover bar once the pointer is on the control";
  }
}

}  // namespace
