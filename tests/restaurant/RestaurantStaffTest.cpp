// The staff, kitchen, quick-buy and storage windows on the real renderer, with the requests
// they send recorded, the boxes they queue read back and the restaurant state filled in place.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <map>
#include <memory>
#include <set>

#include "RestaurantRig.h"

#include "gamedata/DataBlocks.h"
#include "items/CtrlGoodIcon.h"
#include "mainwnd/ModalCtrlList.h"
#include "mainwnd/MsgBoxMgr.h"
#include "net/GameControl.h"
#include "net/MsgHeader.h"
#include "platform/Time.h"
#include "quests/NewbieGuide.h"
#include "restaurant/RestaurantData.h"
#include "restaurant/RestaurantEmloyeeEquipMgr.h"
#include "restaurant/RestaurantEmployeeEquipWnd.h"
#include "restaurant/RestaurantEmployeeInfo.h"
#include "restaurant/RestaurantEmployeeManage.h"
#include "restaurant/RestaurantEmployeeRecruit.h"
#include "restaurant/RestaurantGoodCtrl.h"
#include "restaurant/RestaurantKitchenWnd.h"
#include "restaurant/RestaurantQuickBuyWnd.h"
#include "restaurant/KitchenwareStrengthenWnd.h"
#include "restaurant/RestaurantFriendWnd.h"
#include "restaurant/RestaurantNpcTimeWnd.h"
#include "restaurant/RestaurantResBuyWnd.h"
#include "restaurant/RestaurantStaffUi.h"
#include "restaurant/RestaurantStorageWnd.h"
#include "restaurant/RestaurantWnd.h"
#include "restaurant/XmlRestaurantMgr.h"
#include "ui/AutoTip.h"
#include "ui/ButtonS.h"
#include "ui/ChoiceEdit.h"
#include "ui/Edit.h"
#include "ui/MenuManager.h"
#include "ui/RadioGroup.h"
#include "ui/Scroll.h"
#include "ui/TimerMsg.h"
#include "support/UiRig.h"

namespace {

using namespace restaurant_rig;

// An employee record with the fields the staff windows read.
struct Staff {
  // Hire files a record under this id and AddCandidate files its mark under it, so a test with
  // several people must give them different ids; with a repeated one the later record replaces the
  // earlier.
  DWORD id = 1;
  BYTE position = CRestaurantEmployee::kChef;
  BYTE level = 5;
  WORD talent = 30;
  DWORD exp = 0;
  DWORD stamina = 100;
  BYTE dishLimit = 2;
  // The first five are the stats; the sixth is the unspent CP, which HireWithKnife sets. Its
  // default of 0 makes the card hide the distribute button and show the reset button.
  int attrs[6] = {40, 40, 40, 40, 40, 0};
  // With discount and freeFlag this decides the price of a training: 4 done costs 300, or 60 at a
  // discount of 2. The table in the first staff test lists the combinations.
  WORD trainingsDone = 0;
  WORD trainingsLeft = 1;
  WORD discount = 0;
  BYTE freeFlag = 0;
  std::vector<WORD> dishes;
};

// Lays the fields out at fixed byte offsets, the form CRestaurantEmployee::ReadFrom takes, so the
// tests go through the real parser. A change of the record's layout has to be followed here and in
// HireWithKnife. Bytes without a field stay zero from the fill.
std::string StaffWire(const Staff& s) {
  std::string record(CRestaurantEmployee::kWireSize, '\0');
  // Copies bytes instead of storing through a cast pointer because several fields sit on odd
  // offsets (23, 31, 95, 97). It checks no bounds: at + n must stay within the record.
  auto put = [&record](std::size_t at, const void* value, std::size_t n) { std::memcpy(&record[at], value, n); };
  put(0, &s.id, 4);
  // The longest id has ten digits, so the name takes at most 13 bytes from offset 4 and ends
  // before the level at 20, with zero bytes after it as terminator.
  const std::string name = "emp" + std::to_string(s.id);
  put(4, name.data(), name.size());
  record[20] = static_cast<char>(s.level);
  put(23, &s.exp, 4);
  put(31, &s.stamina, 4);
  record[35] = static_cast<char>(s.dishLimit);
  // Six four-byte values fill offsets 36 to 59, right up to the trainings done at 60.
  for (int i = 0; i < 6; ++i) put(36 + 4 * static_cast<std::size_t>(i), &s.attrs[i], 4);
  put(60, &s.trainingsDone, 2);
  put(62, &s.trainingsLeft, 2);
  // Eight two-byte slots fill offsets 66 to 81; a ninth dish is dropped so that it can't spill
  // into the bytes after them.
  for (std::size_t i = 0; i < s.dishes.size() && i < 8; ++i) put(66 + 2 * i, &s.dishes[i], 2);
  record[94] = static_cast<char>(s.position);
  put(95, &s.talent, 2);
  put(97, &s.discount, 2);
  record[99] = static_cast<char>(s.freeFlag);
  return record;
}

// The windows read their state from globals and class statics that outlive a test, so SetUp puts
// those back to a known start and the helpers then fill them directly. No helper but MenuArrives
// and the page openers tells a window about a change; a test that alters data under an open page
// sends the notice itself.
class RestaurantStaff : public RestaurantRig {
 protected:
  void SetUp() override {
    RestaurantRig::SetUp();
    // This manager is one global object: the current employee, page and cell contents set by one
    // wardrobe test would otherwise show up in the next.
    g_RestaurantEmloyeeEquipMgr.Clear();
    // The recruit clock belongs to the class and not to a window, so its time would carry over
    // from one test to the next.
    CRestaurantEmployeeRecruit::ResetClock();
    // The chosen dish type is static and the next kitchen opens on it. Left at 2 by the tab test,
    // it would filter the menus of later tests.
    CRestaurantKitchenWnd::s_nDishType = 0;
    Own().m_candidates.clear();
    Own().m_candidateMarks.clear();
    const char header[12] = {};
    // GardenStock changes entries that are already in m_fruitGoods, so the lists have to exist
    // before a test sets a stock.
    Own().ParseData(header, sizeof header);  // the goods lists of the tables
    // Level 3 is the lowest at which the special-dish box is enabled, and it allows one such dish;
    // the level 2 tests lower it themselves. These values go in after ParseData, so nothing read
    // from its zero header can replace them.
    Own().m_info.level = 3;
    Own().m_info.funds = 100000;
    Own().m_info.foodStamps = 100000;
  }
  void TearDown() override {
    g_RestaurantEmloyeeEquipMgr.Clear();
    // The modal list is global too. A strengthening test that stops in the middle of a countdown
    // leaves it active, which would hold back the input of the next test's windows.
    ResetModalCtrls(false);
    RestaurantRig::TearDown();
  }

  // A view of the live bag: setting an id, mode or shape through it puts an item there at once,
  // and an id of 0 takes it out again.
  std::span<CGoodRecord> Bag() { return self_->GetGoodsPack(CCtrlGoodIcon::kPackBag); }
  // Writes the employee straight into the own restaurant. Calling it again with the same id
  // rewrites the record, which is how tests change experience under an open page; the list of a
  // page is rebuilt by the kHired message.
  void Hire(const Staff& staff) {
    const std::string wire = StaffWire(staff);
    Own().m_employees[staff.id].ReadFrom(wire.data(), wire.size());
  }
  // Gives a parsed employee that is not hired, for the static calculations and for the candidates
  // on offer.
  CRestaurantEmployee Record(const Staff& staff) {
    CRestaurantEmployee employee;
    const std::string wire = StaffWire(staff);
    employee.ReadFrom(wire.data(), wire.size());
    return employee;
  }
  // Sets the stock of a fruit that is on the goods list; an id that is not listed changes nothing
  // and adds no entry.
  void GardenStock(WORD id, DWORD count) {
    for (RestaurantGoodEntry& fruit : Own().m_fruitGoods) {
      if (fruit.id == id) fruit.valueA = count;
    }
  }
  // A mark of 1 means the candidate is already hired: it is passed over as the best choice, loses
  // its hire button and does not count for the high-talent question. With 0 it is still to be had.
  void AddCandidate(const Staff& staff, BYTE mark) {
    Own().m_candidates.push_back(Record(staff));
    Own().m_candidateMarks[staff.id] = mark;
  }
  // Appends to the full menu and leaves the shown one alone, so rows appear after notice 115 or a
  // FilterMenu call. Neither the chef's recipes nor its dish limit are checked, and adding a dish
  // twice gives two entries.
  void AddDish(int id, DWORD chef = 0, BYTE special = 0, BYTE forPlayers = 1) {
    RestaurantMenuItem item;
    // A failed ASSERT returns from this helper alone: the test goes on without the dish, and its
    // later checks fail as well.
    ASSERT_TRUE(g_XmlRestaurantMgr.GetDishByID(id, item.dish));
    item.chefId = chef;
    // The same name StaffWire writes into the record, so chef 5 reads emp5 both in the staff list
    // and on the dish.
    item.chefName = chef != 0 ? "emp" + std::to_string(chef) : "无";
    item.special = special;
    item.forPlayers = forPlayers;
    Own().m_fullMenu.push_back(item);
  }
  // Puts a page straight under the root without the restaurant window around it, so a test passes
  // notices to the page's own Msg. Pages whose constructor needs an argument, such as the employee
  // card, are built by the caller and handed in. Some pages send requests while they open; tests
  // count them or clear sent_ first.
  template <typename Page>
  Page* AddPage(Page* page = nullptr) {
    if (page == nullptr) page = new Page();
    Root().AddControl(page, 0);
    page->Create(&Root(), 0, 0, 0, 0, kStyleNoBack, 0, nullptr);
    return page;
  }
  // The restaurant opened by the root window (own or visited as g_RestaurantData says) and one
  // of its pages opened by its page button, as the player opens it.
  template <typename Page>
  Page* OpenByButton(int button) {
    CRestaurantWnd* window = OpenRestaurant();
    if (window == nullptr) return nullptr;
    DrawFrame();
    ClickOn(window->GetPageButton(button));
    DrawFrame();
    // Null when the button opened no page or one of another type, hence the ASSERT_NE after most
    // calls.
    return dynamic_cast<Page*>(window->GetPage());
  }
  // The text of the oldest queued box, emptied from the queue; empty when none waits.
  std::string PopBox() {
    tagMsgBoxInfo box;
    return g_MsgBoxMgr.PopMsg(box) ? box.strText : std::string();
  }
  // Chef 5, who knows one dish, hired, and the kitchen opened by its page button.
  CRestaurantKitchenWnd* KitchenWithChefFor(WORD dish) {
    // The default dishLimit of 2 lets this chef stand on two dishes at once, which the
    // special-dish test uses. It is hired before the window opens, so no notice is needed.
    Staff chef;
    chef.id = 5;
    chef.dishes = {dish};
    Hire(chef);
    return OpenByButton<CRestaurantKitchenWnd>(1);
  }
  // The own menu of these dishes, without chefs, arrives; and a frame.
  void MenuArrives(std::initializer_list<int> dishes) {
    for (int dish : dishes) AddDish(dish);
    // Notice 115 is the menu message: on it the kitchen takes over the full menu. The frame after
    // it lets the rows be drawn before a test clicks them.
    CRestaurantData::Notice(115, 0);
    DrawFrame();
  }
  // Sends the click notification directly, past the pointer, so it works whether or not the
  // control is visible or covered.
  static void Click(CControl* page, CControl* sender) { page->Msg(kNtClicked, 0, CtrlParam(sender)); }
  // A click on the middle of a control by pointer, through the root window.
  void ClickOn(const CControl* control) {
    // Uses the control's screen position of this moment: at x 100 with a width of 21 the click
    // lands on 110. A control that is covered or hidden does not get it, unlike with Click.
    stage_->ClickAt(control->m_nScreenX + control->m_nWidth / 2, control->m_nScreenY + control->m_nHeight / 2);
  }
  // The body of a purchase or import: six bytes an entry, a two-byte id and a four-byte count,
  // with no padding and no leading number of entries. {103, 4} becomes 67 00 04 00 00 00, and an
  // empty list an empty body.
  static std::string Goods(std::initializer_list<std::pair<WORD, DWORD>> goods) {
    std::string body;
    for (const auto& [id, count] : goods) {
      body.append(reinterpret_cast<const char*>(&id), 2);
      body.append(reinterpret_cast<const char*>(&count), 4);
    }
    return body;
  }

  // Employee 1 with a 刀工 of 8, the given CP and a knife whose bonus is 10.
  void HireWithKnife(int cp) {
    // The 8 is the whole stat with the bonus counted in, so a bonus of 10 is larger than the stat
    // and the own points have to clamp to 0.
    Staff staff;
    staff.attrs[1] = 8;
    staff.attrs[5] = cp;
    std::string wire = StaffWire(staff);
    tagChujuInfo knife{};
    knife.tex = 2001;
    knife.baseValue = 10;
    // The knife goes in by byte offset, after StaffWire has built the string and before ReadFrom
    // parses it.
    std::memcpy(&wire[101 + 36], &knife, sizeof knife);
    Own().m_employees[1].ReadFrom(wire.data(), wire.size());
  }
};

// ---- Staff page ------------------------------------------------------------------------------

TEST_F(RestaurantStaff, TrainingCostsByTrainingsDoneDiscountAndFreeFlag) {
  // Without a discount 4 trainings cost 300; a discount of 2 leaves two tenths, 300 * 2 / 10 = 60.
  // The free flag counts only together with a discount: {4, 2, 1} is free, {4, 0, 1} still costs
  // 300. From 79 trainings on the price stays at 53400.
  const struct {
    WORD done;
    WORD discount;
    BYTE free;
    DWORD cost;
    bool isFree;
  } cases[] = {
      {0, 0, 0, 100, false},  {4, 0, 0, 300, false},  {4, 2, 0, 60, false},  {4, 2, 1, 0, true},
      {79, 0, 0, 53400, false}, {80, 0, 0, 53400, false}, {900, 0, 0, 53400, false}, {4, 0, 1, 300, false},
  };
  for (const auto& c : cases) {
    Staff staff;
    staff.trainingsDone = c.done;
    staff.discount = c.discount;
    staff.freeFlag = c.free;
    bool free = false;
    EXPECT_EQ(CRestaurantEmployeeManage::TrainingCost(Record(staff), free), c.cost) << c.done << "/" << c.discount;
    EXPECT_EQ(free, c.isFree) << c.done;
  }
  // Levels past the table take level 8's maxima.
  EXPECT_EQ(CRestaurantEmployeeManage::MostChefs(2), 1);
  EXPECT_EQ(CRestaurantEmployeeManage::MostChefs(8), 6);
  EXPECT_EQ(CRestaurantEmployeeManage::MostChefs(200), 6);
  EXPECT_EQ(CRestaurantEmployeeManage::MostWaiters(9), 3);
}

TEST_F(RestaurantStaff, TrainingWithTooFewFundsNamesTheDiscountedCostAndSendsNothing) {
  Staff staff;
  staff.trainingsDone = 4;
  staff.discount = 2;
  Hire(staff);
  // One below the discounted price of 60; funds of exactly 60 further down are enough and lead to
  // the question.
  Own().m_info.funds = 59;
  auto* page = AddPage<CRestaurantEmployeeManage>();
  page->OnEnhance();
  EXPECT_EQ(PopBox(), "此次进修需要花费资金60,您的资金不够!");
  Own().m_info.funds = 60;
  page->OnEnhance();
  EXPECT_EQ(PopBox(), "此次进修需要花费资金60,确定要进修吗？");
  EXPECT_TRUE(sent_.empty() || Count(10) == 0);
  // OnEnhance merely queues the question. The request goes out when the box's answer reaches the
  // page, so the count of request 10 is still 0 up to here.
  page->Msg(restaurant_ui::kEmployeeCmd, CRestaurantEmployeeManage::kTrainAnswer, 1);
  ASSERT_EQ(Count(10), 1);
  EXPECT_EQ(sent_.back().p8, 2);
  EXPECT_EQ(sent_.back().value, 1);
}

TEST_F(RestaurantStaff, ExperienceCardAtTheTopLevel) {
  // The card is recognised by its mode 268 together with shape 1719. The retraining certificate
  // has the same mode, so the shape is what tells them apart.
  Bag()[0].SetId(77);
  Bag()[0].SetStdMode(268);
  Bag()[0].SetShape(1719);
  Staff staff;
  staff.level = 80;
  Hire(staff);
  // What level 80 needs, read from the same record type the page uses, so the two limits below
  // follow the table and not a fixed number.
  const DWORD need = Record(staff).GetNextLevelExp();
  auto* page = AddPage<CRestaurantEmployeeManage>();
  // Five points short of full: a card of 10000 still helps, but most of it is lost, so the box
  // warns of the overflow. At exactly the needed amount the text changes to say the experience is
  // full.
  staff.exp = need - 5;
  Hire(staff);
  page->OnExpUpgrade();
  EXPECT_NE(PopBox().find("多余经验将溢出"), std::string::npos);
  staff.exp = need;
  Hire(staff);
  page->OnExpUpgrade();
  EXPECT_NE(PopBox().find("已达到最高等级，且经验值已满"), std::string::npos);
  page->Msg(restaurant_ui::kEmployeeCmd, CRestaurantEmployeeManage::kExpAnswer, 1);
  ASSERT_EQ(Count(64), 1);
  // An id of 0 empties the slot. The card is looked up again when the answer arrives, because it
  // can leave the bag while the question is open.
  Bag()[0].SetId(0);
  page->Msg(restaurant_ui::kEmployeeCmd, CRestaurantEmployeeManage::kExpAnswer, 1);
  EXPECT_EQ(Count(64), 1);  // the card is gone: an alert, no request
  EXPECT_NE(PopBox().find("厨师1万经验卡"), std::string::npos);
}

TEST_F(RestaurantStaff, AnEmptyListDisablesThePositionControlsAndTheActions) {
  auto* page = AddPage<CRestaurantEmployeeManage>();
  // No row is selected in an empty list. The three actions below run in that state and must send
  // no request 10; the first box in the queue asks to choose an employee.
  EXPECT_EQ(page->GetSelectedRow(), -1);
  EXPECT_EQ(page->GetPositionDrop()->m_bEnable, 0);
  page->OnEnhance();
  page->OnDismiss();
  page->OnSetPosition(1);
  EXPECT_EQ(PopBox(), "请先选择员工,再进行设置");
  EXPECT_EQ(Count(10), 0);
  Hire(Staff{});
  // The page learns of the new employee through this message, which fills the list and enables the
  // position control again.
  page->Msg(restaurant_ui::kEmployeeCmd, CRestaurantEmployeeManage::kHired, 0);
  EXPECT_EQ(page->GetPositionDrop()->m_bEnable, 1);
  page->SelectRow(0);
  page->OnSetPosition(2);
  ASSERT_EQ(Count(10), 1);
  EXPECT_EQ(sent_.back().p8, 4);
  // The chosen position travels in p10; p8 of 4 marks the request as a change of position.
  EXPECT_EQ(sent_.back().p10, 2);
  page->OnDraw();
}

TEST_F(RestaurantStaff, RightClickInAVisitedRestaurantOpensNoMenu) {
  Hire(Staff{});
  // The visited restaurant gets the same staff so that there is a row under the pointer. With an
  // empty list the missing menu would prove nothing about visiting.
  g_RestaurantData.m_visited.m_employees = Own().m_employees;
  g_RestaurantData.m_bOwn = 0;
  auto* page = OpenByButton<CRestaurantEmployeeManage>(2);
  ASSERT_NE(page, nullptr);
  // The item count is shared by the whole program, so entries of an earlier menu must be gone
  // before the check.
  g_MenuManager.Clear();
  stage_->RightClickIn(*page, 200, 80);
  DrawFrame();
  EXPECT_LE(CMenuManager::GetItemCount(), 0);
  // The flag is global and the other tests work on the own restaurant.
  g_RestaurantData.m_bOwn = 1;
}

TEST_F(RestaurantStaff, SubWindowsToggleAndCloseThroughTheSwitch) {
  Hire(Staff{});
  auto* page = AddPage<CRestaurantEmployeeManage>();
  page->SwitchSubWnd(CRestaurantEmployeeManage::kInfo);
  ASSERT_NE(dynamic_cast<CRestaurantEmployeeInfo*>(page->GetSubWnd(CRestaurantEmployeeManage::kInfo)), nullptr);
  // While the information window is open the training action does nothing: no question is queued,
  // though the employee could be trained.
  page->OnEnhance();  // the information window is open
  EXPECT_TRUE(PopBox().empty());
  // One command serves for both directions: it closes a window that is open and opens one that is
  // not. Here it closes the information window; the two kEquip commands below open and then close
  // the wardrobe.
  page->Msg(restaurant_ui::kSubWndCmd, CRestaurantEmployeeManage::kInfo, 0);
  EXPECT_EQ(page->GetSubWnd(CRestaurantEmployeeManage::kInfo), nullptr);
  page->Msg(restaurant_ui::kSubWndCmd, CRestaurantEmployeeManage::kEquip, 0);
  EXPECT_NE(page->GetSubWnd(CRestaurantEmployeeManage::kEquip), nullptr);
  page->Msg(restaurant_ui::kSubWndCmd, CRestaurantEmployeeManage::kEquip, 0);
  EXPECT_EQ(page->GetSubWnd(CRestaurantEmployeeManage::kEquip), nullptr);
  page->SwitchSubWnd(CRestaurantEmployeeManage::kRecruit);
  DrawFrame();
}

TEST_F(RestaurantStaff, ReTrainingComparison) {
  Staff staff;
  staff.talent = 95;
  staff.level = 12;
  staff.attrs[4] = 30;
  staff.attrs[5] = 7;
  staff.dishLimit = 1;
  staff.trainingsLeft = 3;
  staff.discount = 4;
  // Compare is static and works on a record alone, so the figures are checked without a window.
  const auto rows = CEmployeeReEnhanceWnd::Compare(Record(staff));
  EXPECT_EQ(rows[5].after, 51u);  // 9 + 24 + 18
  // A rise is red and a fall green: row 5 goes from 7 to 51, row 0 from 40 down to 20.
  EXPECT_EQ(rows[5].colour, 0xFFFF0000u);
  EXPECT_EQ(rows[7].after, 2u);
  EXPECT_EQ(rows[0].after, 20u);
  EXPECT_EQ(rows[0].colour, 0xFF00FF00u);
  EXPECT_EQ(rows[8].after, 11u);
  EXPECT_EQ(rows[9].after, 12u + 4 - 3 - 1);
}

TEST_F(RestaurantStaff, ReTrainingNeedsItsCertificate) {
  Hire(Staff{});
  auto* page = AddPage<CRestaurantEmployeeManage>();
  page->SwitchSubWnd(CRestaurantEmployeeManage::kReEnhance, 1);
  CControl* window = page->GetSubWnd(CRestaurantEmployeeManage::kReEnhance);
  ASSERT_NE(window, nullptr);
  window->Msg(restaurant_ui::kEmployeeCmd, 10, 0);
  EXPECT_EQ(PopBox(), "您的包裹中没有高级重修证，您可以在游戏商城内购买该道具。");
  // Slot 3 is as good as any other: the search finds the certificate by mode 268 and shape 1665,
  // not by its place. The same message that raised the alert before now sends the request.
  Bag()[3].SetId(9);
  Bag()[3].SetStdMode(268);
  Bag()[3].SetShape(1665);
  window->Msg(restaurant_ui::kEmployeeCmd, 10, 0);
  ASSERT_EQ(Count(10), 1);
  EXPECT_EQ(sent_.back().p8, 12);
}

// ---- Recruit ---------------------------------------------------------------------------------

TEST_F(RestaurantStaff, RecruitCountsMinutesMarksTheBestAndLocksRefresh) {
  Staff a;
  a.id = 11;
  a.talent = 30;
  Staff b = a;
  b.id = 12;
  // The highest talent of the three, but already hired, so the mark for the best has to go to one
  // of the other two.
  Staff hired = a;
  hired.id = 13;
  hired.talent = 50;
  AddCandidate(a, 0);
  AddCandidate(b, 0);
  AddCandidate(hired, 1);
  auto* window = AddPage<CRestaurantEmployeeRecruit>();
  EXPECT_EQ(Count(10), 1);  // the offer
  // 125 seconds are left, shown as whole minutes: 125 / 60 = 2. After 60001 ms just under 65
  // seconds remain, which gives 1.
  window->Msg(restaurant_ui::kEmployeeCmd, CRestaurantEmployeeRecruit::kOffer, 125);
  window->OnDraw();
  EXPECT_EQ(window->GetMinutesLeft(), 2);
  now_ += 60001;
  window->OnDraw();
  EXPECT_EQ(window->GetMinutesLeft(), 1);
  window->Msg(CRestaurantWnd::kId, 130, 0);
  EXPECT_EQ(window->GetHireButton(0)->m_nRestaurantGuideAim, 4);  // tied talents: the first
  EXPECT_EQ(window->GetHireButton(1)->m_nRestaurantGuideAim, 0);
  EXPECT_EQ(window->GetHireButton(2)->m_nRestaurantGuideAim, 0);  // hired
  window->OnDraw();
  EXPECT_EQ(window->GetHireButton(2)->m_bShow, 0);
  // Talents above 20 not yet hired ask first.
  window->OnFresh(1);
  EXPECT_NE(PopBox().find("高天赋员工"), std::string::npos);
  // The lock starts with the press, though that press only raised the question. 300 ms later both
  // buttons are still off, at 301 ms they are on again: the wait has to be longer than 300 ms.
  window->OnDraw();
  EXPECT_EQ(window->GetRefreshButton(false)->m_bEnable, 0);
  now_ += 300;
  window->OnDraw();
  EXPECT_EQ(window->GetRefreshButton(true)->m_bEnable, 0);
  now_ += 1;
  window->OnDraw();
  EXPECT_EQ(window->GetRefreshButton(true)->m_bEnable, 1);
  // Takes a position in the list and sends the candidate's id: position 1 is id 12. Position 7
  // lies past the three candidates and sends nothing, so 12 is still the last value below.
  window->OnRecruit(1);
  EXPECT_EQ(sent_.back().p8, 1);
  EXPECT_EQ(sent_.back().value, 12);
  window->OnRecruit(7);
  EXPECT_EQ(sent_.back().value, 12);
}

TEST_F(RestaurantStaff, RefreshWithOnlyAHiredHighTalentAsksNothing) {
  Staff low;
  low.id = 21;
  // Exactly at the limit: the question is for talents above 20, so this one does not raise it, and
  // the talent of 50 is already hired.
  low.talent = 20;
  Staff high = low;
  high.id = 22;
  high.talent = 50;
  AddCandidate(low, 0);
  AddCandidate(high, 1);
  auto* window = AddPage<CRestaurantEmployeeRecruit>();
  window->OnFresh(5);
  EXPECT_TRUE(PopBox().empty());
  // With no question to ask the refresh goes out at once, as p8 6 with the argument of OnFresh in
  // p10.
  EXPECT_EQ(sent_.back().p8, 6);
  EXPECT_EQ(sent_.back().p10, 5);
}

// ---- Employee card ---------------------------------------------------------------------------

TEST_F(RestaurantStaff, DistributingPointsAndTheKitchenwareSplit) {
  HireWithKnife(3);
  CRestaurantEmployeeInfo* card = AddPage(new CRestaurantEmployeeInfo(1));
  EXPECT_EQ(Count(57), 1);
  EXPECT_EQ(card->GetOwnPoints(1), 0);  // 8 - 10 clamps to 0
  EXPECT_EQ(card->GetUnspent(), 3);
  // Four presses for three points: the last finds nothing left to spend and changes neither the
  // rest nor the added points.
  for (int i = 0; i < 4; ++i) card->OnPlus(1);
  EXPECT_EQ(card->GetUnspent(), 0);
  EXPECT_EQ(card->GetAdded(1), 3);
  card->OnMinus(1);
  EXPECT_EQ(card->GetUnspent(), 1);
  // Nothing was added to stat 0, so there is nothing to take back; otherwise points could be moved
  // out of the stats the employee already has.
  card->OnMinus(0);
  EXPECT_EQ(card->GetUnspent(), 1);
  card->OnDistribute();
  ASSERT_EQ(Count(10), 1);
  EXPECT_EQ(sent_.back().p8, 7);
  // Five two-byte numbers, one a stat, with the 2 points left on stat 1 (3 added, 1 taken back).
  // The length is given because the text begins with zero bytes and would otherwise end at the
  // first.
  const std::string expected("\x00\x00\x02\x00\x00\x00\x00\x00\x00\x00", 10);
  EXPECT_EQ(sent_.back().body, expected);
  card->OnDraw();
}

TEST_F(RestaurantStaff, TheControlledEmployeeShowsTheReleaseButton) {
  Staff staff;
  staff.dishes = {2001, 2002};
  Hire(staff);
  // Set before the card is made, which chooses between the control and the release button by it.
  Own().m_dwControlledEmployee = 1;
  CRestaurantEmployeeInfo* card = AddPage(new CRestaurantEmployeeInfo(1));
  EXPECT_EQ(card->GetReleaseButton()->m_bShow, 1);
  EXPECT_EQ(card->GetControlButton()->m_bShow, 0);
  EXPECT_EQ(card->GetDistributeButton()->m_bShow, 0);  // no CP left
  EXPECT_EQ(card->GetResetButton()->m_bShow, 1);
  ASSERT_EQ(card->GetDishes().size(), 2u);
  EXPECT_EQ(card->GetSelectedDish(), 0);
  // The selection stops at both ends instead of wrapping: from 0 one step back stays at 0, and two
  // steps forward among two dishes end at 1.
  card->MoveSelection(-1);
  EXPECT_EQ(card->GetSelectedDish(), 0);
  card->MoveSelection(1);
  card->MoveSelection(1);
  EXPECT_EQ(card->GetSelectedDish(), 1);
  // Called directly, this looks for the item in the bag and raises an alert without it. A press of
  // the reset button asks its question first, as the next test shows.
  card->OnReset();
  EXPECT_EQ(PopBox(), "您的包裹中没有失忆丸子");
  EXPECT_EQ(Count(10), 0);
}

// The card by pointer: with the knife's bonus of 10 over a 刀工 of 8 the line reads the stat, the
// own points (clamped to 0) and the bonus; a plus press adds a point to the stat and the own
// points, a minus press on a stat with nothing added gives nothing back, and the distribute
// button sends what was added. With no CP left the reset button asks before it resets.
TEST_F(RestaurantStaff, TheCardsButtonsByPointerAndItsStatLines) {
  HireWithKnife(2);
  auto* page = OpenByButton<CRestaurantEmployeeManage>(2);
  ASSERT_NE(page, nullptr);
  ClickOn(page->GetDetailButton());
  DrawFrame();
  auto* card = dynamic_cast<CRestaurantEmployeeInfo*>(page->GetSubWnd(CRestaurantEmployeeManage::kInfo));
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(card->StatLine(1), "8(0+10)");
  EXPECT_EQ(card->StatLine(0), "40(40+0)");
  ClickOn(card->GetPlus(1));
  EXPECT_EQ(card->StatLine(1), "9(1+10)");
  ClickOn(card->GetMinus(0));
  EXPECT_EQ(card->GetUnspent(), 1);
  sent_.clear();
  ClickOn(card->GetDistributeButton());
  ASSERT_EQ(Count(10), 1);
  EXPECT_EQ(Last(10)->p8, 7);
  EXPECT_EQ(Last(10)->body, std::string("\x00\x00\x01\x00\x00\x00\x00\x00\x00\x00", 10));
  EXPECT_TRUE(PopBox().empty());

  // The record is rewritten under the open card with no CP left; kPointsChanged makes the card
  // read it again, and the reset button then takes the place of the distribute button for the
  // click below.
  HireWithKnife(0);
  card->Msg(restaurant_ui::kEmployeeCmd, CRestaurantEmployeeInfo::kPointsChanged, 0);
  DrawFrame();
  sent_.clear();
  ClickOn(card->GetResetButton());
  EXPECT_EQ(PopBox(), "洗点需要花费一个失忆丸子,而且该员工的cp值会重置,确认要洗点吗?");
  EXPECT_TRUE(sent_.empty());
}

// ---- Wardrobe --------------------------------------------------------------------------------

TEST_F(RestaurantStaff, WardrobeLocksRotationAndChoice) {
  // The number of locked slots does not simply fall with the grade: 8 and 10 lock none, while 9
  // between them locks one. A comparison such as grade >= 8 would get 9 wrong.
  const struct {
    int grade;
    int locked;
  } locks[] = {{1, 3}, {4, 2}, {9, 1}, {8, 0}, {10, 0}};
  for (const auto& c : locks) EXPECT_EQ(CRestaurantEmployeeEquipWnd::LockedSlots(c.grade), c.locked) << c.grade;
  Staff a;
  a.id = 4;
  Staff b;
  b.id = 9;
  Hire(a);
  Hire(b);
  g_RestaurantEmloyeeEquipMgr.m_dwCurEmployee = 77;  // no longer employed
  auto* window = AddPage<CRestaurantEmployeeEquipWnd>();
  // The manager pointed at employee 77, who is not on the staff, so the window falls back to the
  // first employee and writes id 4 back into the manager.
  EXPECT_EQ(window->GetChosen(), 0);
  EXPECT_EQ(g_RestaurantEmloyeeEquipMgr.m_dwCurEmployee, 4u);
  // There are eight directions, 0 to 7. Three steps lead to 7, so the figure starts at 4; the next
  // step wraps to 0 and a step back from 0 to 7.
  for (int i = 0; i < 3; ++i) window->Rotate(1);
  EXPECT_EQ(window->GetDirection(), 7);
  window->Rotate(1);
  EXPECT_EQ(window->GetDirection(), 0);
  window->Rotate(-1);
  EXPECT_EQ(window->GetDirection(), 7);
  window->ChooseEmployee(1);
  EXPECT_EQ(g_RestaurantEmloyeeEquipMgr.m_dwCurEmployee, 9u);
  // Past the two employees: the choice stays where it was instead of pointing at nobody.
  window->ChooseEmployee(5);
  EXPECT_EQ(window->GetChosen(), 1);
  ASSERT_NE(window->GetSlot(0), nullptr);
  EXPECT_EQ(window->GetSlot(0)->GetPackType(), CCtrlGoodIcon::kPackEmployeeEquip);
  // Changes the manager alone; the window's slots take over the new kind in Update.
  g_RestaurantEmloyeeEquipMgr.SubmitType(2, 1);
  window->Update();
  EXPECT_EQ(window->GetSlot(0)->GetPackType(), CCtrlGoodIcon::kPackKitchenware);
  window->GetTabs()->SetState(0);
  Click(window, window->GetTabs());
  EXPECT_EQ(g_RestaurantEmloyeeEquipMgr.m_nCurPage, 0);
  DrawFrame();
}

TEST_F(RestaurantStaff, UpgradeDialogLocksItsCellAndSendsOnlyWithAnItem) {
  Hire(Staff{});
  auto* window = AddPage<CRestaurantEmployeeEquipWnd>();
  CCtrlGoodIcon* cell = window->GetCell(5);
  // The notice with a cell opens the dialog for it, and with 0 closes it. The cell takes no input
  // in between, so its item can't be moved while the dialog refers to it, and closing has to
  // release it.
  window->Msg(CRestaurantWnd::kId, CRestaurantEmployeeEquipWnd::kUpgradeNotice, CtrlParam(cell));
  ASSERT_NE(window->GetUpgrade(), nullptr);
  window->GetUpgrade()->OnDraw();
  EXPECT_EQ(cell->m_bInputOff, 1);
  window->GetUpgrade()->OnBtConfirm();  // an empty cell
  EXPECT_EQ(Count(63), 0);
  window->Msg(CRestaurantWnd::kId, CRestaurantEmployeeEquipWnd::kUpgradeNotice, 0);
  EXPECT_EQ(window->GetUpgrade(), nullptr);
  EXPECT_EQ(cell->m_bInputOff, 0);
  // The cells belong to the manager, so an item put there after the window was made is still found
  // by the dialog.
  g_RestaurantEmloyeeEquipMgr.GetCells()[6].SetId(4321);
  window->Msg(CRestaurantWnd::kId, CRestaurantEmployeeEquipWnd::kUpgradeNotice, CtrlParam(window->GetCell(6)));
  window->GetUpgrade()->OnBtConfirm();
  ASSERT_EQ(Count(63), 1);
  EXPECT_EQ(sent_.back().value, 4321);
}

// ---- Kitchen ---------------------------------------------------------------------------------

TEST_F(RestaurantStaff, AnEmptyMenuShowsDashesAndSendsNothing) {
  auto* kitchen = AddPage<CRestaurantKitchenWnd>();
  // Opening the kitchen already sends these requests; they are cleared next so that the handlers
  // below are judged alone.
  EXPECT_EQ(Count(3), 2);
  EXPECT_EQ(Count(2), 1);
  sent_.clear();
  EXPECT_STREQ(kitchen->GetPriceChoice()->GetText(), "--");
  EXPECT_STREQ(kitchen->GetChefChoice()->GetText(), "--");
  // With no menu there is no selected dish, so these handlers have to check for one before they
  // touch it.
  kitchen->OnSetPrice(0);
  kitchen->OnSetChef(0);
  kitchen->OnBtSpecial();
  kitchen->OnBtNotSell();
  kitchen->OnBtQuickBuy();
  EXPECT_TRUE(sent_.empty());
  EXPECT_EQ(kitchen->GetQuickBuy(), nullptr);
  kitchen->OnDraw();
}

TEST_F(RestaurantStaff, ChefChoicesAndTheirRequests) {
  // Four chefs for dish 2001: 5 is free to take it, 6 is as good but already cooks it, 7 has the
  // most talent but a limit of one dish, which 2002 uses up, and 8 does not know the recipe.
  Staff known;
  known.id = 5;
  known.talent = 40;
  known.dishes = {2001};
  Staff tied = known;
  tied.id = 6;
  Staff busy = known;
  busy.id = 7;
  busy.talent = 90;
  busy.dishLimit = 1;
  Staff unknown = known;
  unknown.id = 8;
  unknown.dishes = {};
  for (const Staff& s : {known, tied, busy, unknown}) Hire(s);
  auto* kitchen = OpenByButton<CRestaurantKitchenWnd>(1);
  ASSERT_NE(kitchen, nullptr);
  AddDish(2002, 7);
  AddDish(2001, 6);
  kitchen->Msg(CRestaurantWnd::kId, 115, 0);
  ASSERT_NE(kitchen->SelectedDish(), nullptr);
  EXPECT_EQ(kitchen->SelectedDish()->dish.m_id, 2002);  // larger id first
  kitchen->OnScrollMove(0);
  // Rows are 21 pixels high and start at y 83, so 83 + 21 + 5 = 109 lies in the second row.
  stage_->ClickIn(*kitchen, 60, 83 + 21 + 5);
  ASSERT_EQ(kitchen->SelectedDish()->dish.m_id, 2001);
  // "无" first; the busy chef (at its limit) and the one without the recipe are left out.
  const auto& candidates = kitchen->GetCandidates();
  // Chef 6 is missing too, being the one already on the dish. The entry with id 0 takes the chef
  // off; a dish without a chef does not offer it, as the next test shows.
  ASSERT_EQ(candidates.size(), 2u);
  EXPECT_EQ(candidates[0].GetId(), 0u);
  EXPECT_EQ(candidates[1].GetId(), 5u);
  sent_.clear();
  kitchen->OnSetChef(1);
  // Taking a chef sends two requests in this order: p8 2 with the dish and the chef, then p8 3
  // with the price. Taking the chef off sends the first alone, with a value of 0.
  ASSERT_EQ(sent_.size(), 2u);
  EXPECT_EQ(sent_[0].p8, 2);
  EXPECT_EQ(sent_[0].p10, 2001);
  EXPECT_EQ(sent_[0].value, 5);
  EXPECT_EQ(sent_[0].body, kOwnName);
  EXPECT_EQ(sent_[1].p8, 3);
  EXPECT_EQ(sent_[1].value, 100);
  sent_.clear();
  kitchen->OnSetChef(0);
  ASSERT_EQ(sent_.size(), 1u);
  EXPECT_EQ(sent_[0].value, 0);
  // The free dishes take a chef up to its limit.
  AddDish(1001);
  kitchen->Msg(CRestaurantWnd::kId, 115, 0);
  kitchen->OnDraw();
}

TEST_F(RestaurantStaff, EqualTalentsComeInAnyOrderAsOneGroup) {
  for (DWORD id : {31u, 32u, 33u}) {
    Staff s;
    s.id = id;
    // 33 has to lead by talent, although it is hired last and has the largest id.
    s.talent = id == 33 ? 70 : 40;
    s.dishes = {2001};
    Hire(s);
  }
  auto* kitchen = AddPage<CRestaurantKitchenWnd>();
  AddDish(2001);
  kitchen->Msg(CRestaurantWnd::kId, 115, 0);
  const auto& candidates = kitchen->GetCandidates();
  ASSERT_EQ(candidates.size(), 3u);
  EXPECT_EQ(candidates[0].GetId(), 33u);
  // The order among equal talents is not fixed, so the two are compared as a set; a test on
  // positions 1 and 2 would depend on the sorting.
  std::set<DWORD> tied{candidates[1].GetId(), candidates[2].GetId()};
  EXPECT_EQ(tied, (std::set<DWORD>{31u, 32u}));
}

TEST_F(RestaurantStaff, ARefusedPriceGivesBackThePriceShownBefore) {
  auto* kitchen = AddPage<CRestaurantKitchenWnd>();
  AddDish(2001);
  kitchen->Msg(CRestaurantWnd::kId, 115, 0);
  EXPECT_STREQ(kitchen->GetPriceChoice()->GetText(), "120(100%)");
  sent_.clear();
  kitchen->OnSetPrice(4);  // 120 %
  ASSERT_EQ(sent_.size(), 1u);
  EXPECT_EQ(sent_[0].p8, 3);
  EXPECT_EQ(sent_[0].p10, 2001);
  EXPECT_EQ(sent_[0].value, 120);
  // The new price shows at once, before the server has answered. That is why the old one must be
  // kept until then.
  EXPECT_EQ(kitchen->SelectedDish()->pricePercent, 120);
  // A notice 115 with 7 is the refusal. The old price has to return in the full menu as well as in
  // the shown one, or the next filtering would bring 120 back.
  kitchen->Msg(CRestaurantWnd::kId, 115, 7);
  EXPECT_EQ(kitchen->SelectedDish()->pricePercent, 100);
  EXPECT_EQ(Own().m_fullMenu[0].pricePercent, 100);
  EXPECT_STREQ(kitchen->GetPriceChoice()->GetText(), "120(100%)");
  kitchen->OnSetPrice(5);  // past the table
  EXPECT_EQ(sent_.size(), 1u);
}

TEST_F(RestaurantStaff, KitchenLimitsAtLevelTwoAndTheFreeDishes) {
  Own().m_info.level = 2;
  auto* kitchen = OpenByButton<CRestaurantKitchenWnd>(1);
  ASSERT_NE(kitchen, nullptr);
  EXPECT_EQ(kitchen->GetSpecialBox()->m_bEnable, 0);
  AddDish(1001);
  kitchen->Msg(CRestaurantWnd::kId, 115, 0);
  sent_.clear();
  // The box is ticked by hand first, since calling the handler does not tick it as a press does.
  // For the free dish 1001 it still sends nothing, and the quick buy does not open either.
  kitchen->GetNotSellBox()->SetState(1);
  kitchen->OnBtNotSell();
  EXPECT_TRUE(sent_.empty());
  kitchen->OnBtQuickBuy();
  EXPECT_EQ(kitchen->GetQuickBuy(), nullptr);
  stage_->PointIn(*kitchen, 150, 490);
  DrawFrame();
  // No employee to cook it: the row under the pointer says so first.
  stage_->PointIn(*kitchen, 60, 83 + 5);
  DrawFrame();
  EXPECT_STREQ(kitchen->GetTipText(), "厨师未掌握这道菜");
  // The sixth row, below the one dish on the menu: the tip has to be emptied there instead of
  // keeping the last text.
  stage_->PointIn(*kitchen, 60, 83 + 21 * 5);
  DrawFrame();
  EXPECT_STREQ(kitchen->GetTipText(), "");
}

// The special-dish box follows the restaurant's level while the kitchen is open: disabled at
// level 2, it takes a press once the restaurant has reached level 3.
TEST_F(RestaurantStaff, TheSpecialDishBoxOpensWhenTheLevelReachesThree) {
  Own().m_info.level = 2;
  auto* kitchen = KitchenWithChefFor(1001);
  ASSERT_NE(kitchen, nullptr);
  // The chef knows the dish and is assigned to it, so the level is the one thing that can hold the
  // box back.
  AddDish(1001, 5);
  CRestaurantData::Notice(115, 0);
  DrawFrame();
  stage_->ClickIn(*kitchen, 60, 83 + 5);
  ASSERT_NE(kitchen->SelectedDish(), nullptr);
  CCtrlButtonS* box = kitchen->GetSpecialBox();
  EXPECT_EQ(box->m_bEnable, 0);
  // No notice goes with the new level; the kitchen reads it again with the next frame.
  Own().m_info.level = 3;
  DrawFrame();
  EXPECT_NE(box->m_bEnable, 0);
  sent_.clear();
  ClickOn(box);
  EXPECT_EQ(Count(2), 1);
}

// The special-dish box by pointer at level 3 (one special dish): a dish not on offer and a
// second special dish are refused with their tips and send nothing; a tick goes out, the
// server's refusal takes it back and its acceptance marks the dish; unticking always goes out.
TEST_F(RestaurantStaff, TheSpecialDishBoxKeepsToTheLevelsLimitAndTheDishesOnOffer) {
  auto* kitchen = KitchenWithChefFor(2001);
  ASSERT_NE(kitchen, nullptr);
  // The menu sorts larger ids first, so the rows are 2001, 1002, 1001. Chef 5 stands on the lower
  // two, its full limit, though its record names only 2001.
  AddDish(1001, 5);
  AddDish(1002, 5);
  AddDish(2001);  // no chef: not on offer
  CRestaurantData::Notice(115, 0);
  DrawFrame();
  const auto selectRow = [&](int row, int dish) {
    stage_->ClickIn(*kitchen, 60, 83 + 21 * row + 5);
    ASSERT_NE(kitchen->SelectedDish(), nullptr);
    ASSERT_EQ(kitchen->SelectedDish()->dish.m_id, dish);
  };
  const auto lastTip = []() {
    const auto& tips = g_AutoTip.GetTips();
    return tips.empty() || tips.back().lines.empty() ? std::string() : tips.back().lines.front().text;
  };
  // Feeds a server reply in through the normal receiving function, so the way from the message to
  // the open kitchen is tested as well. The change is 10 for an accepted special dish and 11 for a
  // refused one.
  const auto serve = [this](WORD change, WORD dish) {
    const MsgHeader header{0, 886, 4, change, dish};  // a reply about the menu
    control_->GCL_DoMsg(reinterpret_cast<const char*>(&header), sizeof header);
  };
  CCtrlButtonS* box = kitchen->GetSpecialBox();
  // Clears sent_ before the click, so the Count(2) checks that follow a call to this start from 0.
  const auto refused = [&](int row, int dish, const char* tip) {
    SCOPED_TRACE(dish);
    selectRow(row, dish);
    sent_.clear();
    ClickOn(box);
    EXPECT_FALSE(box->IsStateSet());
    EXPECT_EQ(lastTip(), tip);
    EXPECT_EQ(Count(2), 0);
  };

  refused(0, 2001, "未上架菜不可设置为特色菜");
  selectRow(1, 1002);
  ClickOn(box);
  ASSERT_EQ(Count(2), 1);
  EXPECT_EQ(Last(2)->p8, 5);
  EXPECT_EQ(Last(2)->p10, 1002);
  EXPECT_EQ(Last(2)->value, 1);
  serve(11, 1002);  // refused: the box shows what it showed before the click
  EXPECT_FALSE(box->IsStateSet());
  ClickOn(box);
  serve(10, 1002);  // accepted: the dish is special and the box says so
  EXPECT_TRUE(box->IsStateSet());
  EXPECT_NE(kitchen->SelectedDish()->special, 0);

  // 1002 has just become the one special dish level 3 allows, so a second is turned down in the
  // client without asking the server.
  refused(2, 1001, "已经达到设置特色菜数量上限");
  selectRow(1, 1002);
  ClickOn(box);
  ASSERT_EQ(Count(2), 1);
  EXPECT_EQ(Last(2)->value, 0);
}

// A chef under the pointer in the chef list is previewed; the list closed by Escape ends the
// preview, while a chef taken from the list stays the one shown.
TEST_F(RestaurantStaff, TheChefPreviewEndsWithTheListUnlessTheChefIsTaken) {
  auto* kitchen = KitchenWithChefFor(2001);
  ASSERT_NE(kitchen, nullptr);
  MenuArrives({2001});
  ASSERT_EQ(kitchen->GetCandidates().size(), 1u);
  // The quality without a chef. Ending the preview has to bring back exactly this value, computed
  // from the same inputs, so a plain comparison of floats will do.
  const float unassigned = kitchen->GetQuality();
  const auto pointAtTheChef = [&] {
    ClickOn(kitchen->GetChefDropButton());
    DrawFrame();
    // The drop-down list is a shared popup reached through a static pointer, so it is looked up
    // anew after it has been opened.
    CEditPoper* list = CEditPoper::s_pInstance;
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->m_bShow, 1);
    stage_->PointAt(list->m_nScreenX + 10, list->m_nScreenY + 3);
    DrawFrame();
    // The preview works through the selected chef itself: pointing already sets it to 0, so
    // closing the list without a choice must set it back to -1.
    ASSERT_EQ(kitchen->GetSelectedChef(), 0);
    ASSERT_NE(kitchen->GetQuality(), unassigned) << "the chef's quality is previewed";
  };
  pointAtTheChef();
  stage_->PressKey(VK_ESCAPE);
  DrawFrame();
  EXPECT_EQ(kitchen->GetSelectedChef(), -1);
  EXPECT_EQ(kitchen->GetQuality(), unassigned);

  pointAtTheChef();
  // Cleared after the pointing, so what is counted below comes from the click alone.
  sent_.clear();
  stage_->ClickAt(CEditPoper::s_pInstance->m_nScreenX + 10, CEditPoper::s_pInstance->m_nScreenY + 3);
  DrawFrame();
  EXPECT_EQ(kitchen->GetSelectedChef(), 0);
  EXPECT_STREQ(kitchen->GetChefChoice()->GetText(), "emp5");
  ASSERT_EQ(Count(2), 2);  // the chef, then the price
  EXPECT_EQ(sent_[0].value, 5);
}

// A dish-type tab shows that type's dishes alone; the next kitchen opens on the same tab.
TEST_F(RestaurantStaff, TheDishTypeTabStaysForTheNextKitchen) {
  auto* kitchen = OpenByButton<CRestaurantKitchenWnd>(1);
  ASSERT_NE(kitchen, nullptr);
  MenuArrives({1001, 1002, 2001});
  ASSERT_EQ(Own().m_shownMenu.size(), 3u);
  // Of the three dishes only 1002 belongs to type 2; filtering also has to move the selection onto
  // it, since the dish selected before may be hidden.
  ClickOn(kitchen->GetTabs()->GetRadio(2));
  DrawFrame();
  ASSERT_EQ(Own().m_shownMenu.size(), 1u);
  EXPECT_EQ(Own().m_shownMenu[0].dish.m_id, 1002);
  EXPECT_EQ(kitchen->SelectedDish()->dish.m_id, 1002);

  CRestaurantWnd* window = stage_->AutoWnd<CRestaurantWnd>(CRestaurantWnd::kId);
  // Pressing the button of the page that is already open closes it, so a second press is needed to
  // open a new kitchen.
  ClickOn(window->GetPageButton(1));  // the kitchen closes
  DrawFrame();
  ASSERT_EQ(window->GetPage(), nullptr);
  ClickOn(window->GetPageButton(1));
  DrawFrame();
  kitchen = dynamic_cast<CRestaurantKitchenWnd*>(window->GetPage());
  ASSERT_NE(kitchen, nullptr);
  EXPECT_EQ(kitchen->GetTabs()->m_nSelected, 2);
  // The three dishes are added once more. The single row expected below therefore also means that
  // the entries of the first menu are gone by now and 1002 is not listed twice.
  MenuArrives({1001, 1002, 2001});
  ASSERT_EQ(Own().m_shownMenu.size(), 1u);
  EXPECT_EQ(Own().m_shownMenu[0].dish.m_id, 1002);
}

// In the restaurant guide's early steps the quick buy waits for a chef on the dish, opens on 10
// portions and asks for a quantity before anything is bought; a quantity moves the guide on.
TEST_F(RestaurantStaff, InTheGuidesEarlyStepsTheQuickBuyWaitsForAChefAndAQuantity) {
  auto* kitchen = KitchenWithChefFor(2003);
  ASSERT_NE(kitchen, nullptr);
  MenuArrives({2003});
  // Up to step 16 the quick buy has its own rules: a dish without a chef is turned away with a
  // box, and a quantity of 0 is not accepted.
  g_RestaurantGuide.GotoStep(14);
  ASSERT_EQ(g_RestaurantGuide.GetKey(), 14);
  ClickOn(kitchen->GetQuickBuyButton());
  EXPECT_EQ(kitchen->GetQuickBuy(), nullptr);
  EXPECT_EQ(PopBox(), "请先选择厨师，再进行下一步");

  // AddDish appends, so the menu is emptied first; otherwise 2003 would stand there twice, once
  // without its chef.
  Own().m_fullMenu.clear();
  AddDish(2003, 5);
  CRestaurantData::Notice(115, 0);
  DrawFrame();
  ClickOn(kitchen->GetQuickBuyButton());
  CRestaurantQuickBuyWnd* quickBuy = kitchen->GetQuickBuy();
  ASSERT_NE(quickBuy, nullptr);
  DrawFrame();
  EXPECT_STREQ(quickBuy->GetEdit()->GetText(), "10");
  EXPECT_EQ(quickBuy->GetPortions(), 10);
  ASSERT_LE(g_RestaurantGuide.GetKey(), 16);
  ClickOn(quickBuy->GetEdit());
  // Two presses remove the two digits of the 10 the window opens with, and the typed 0 then stands
  // alone.
  for (int i = 0; i < 2; ++i) stage_->PressKey(VK_BACK);
  stage_->TypeText(u8"0");
  DrawFrame();
  ASSERT_EQ(quickBuy->GetPortions(), 0);
  sent_.clear();
  ClickOn(quickBuy->GetConfirmButton());
  EXPECT_EQ(PopBox(), "请选择购买的数量");
  // The window stays open so that the player can enter a quantity. Outside the guide a confirmed 0
  // closes it.
  EXPECT_EQ(kitchen->GetQuickBuy(), quickBuy);
  ASSERT_LE(g_RestaurantGuide.GetKey(), 16) << "still an early step";

  ClickOn(quickBuy->GetEdit());
  stage_->PressKey(VK_BACK);
  stage_->TypeText(u8"2");
  DrawFrame();
  ASSERT_EQ(quickBuy->GetPortions(), 2);
  const int step = g_RestaurantGuide.GetKey();
  ClickOn(quickBuy->GetConfirmButton());
  EXPECT_GT(g_RestaurantGuide.GetKey(), step) << "the guide moves on";
  EXPECT_NE(PopBox().find("果实从花园导入"), std::string::npos);
  EXPECT_EQ(Count(3), 0) << "nothing bought before the fruit question is answered";
}

// ---- Quick buy -------------------------------------------------------------------------------

TEST_F(RestaurantStaff, QuickBuyOverTheGardenStockSendsNothing) {
  AddDish(2003);  // 3 pumpkins and 1 flour a portion
  // Fills the shown menu from the full one by hand, as no kitchen is open here to do so on a
  // notice.
  Own().FilterMenu(0);
  GardenStock(3, 10);
  auto* window = AddPage<CRestaurantQuickBuyWnd>();
  window->SetDish(2003);
  // Four portions need 4 * 3 = 12 pumpkins, two more than the garden holds.
  window->GetEdit()->SetText("4");
  window->UpdateEditInput();
  EXPECT_EQ(window->GetPortions(), 4);
  EXPECT_EQ(window->GetNeedStamps(), 4u * 15u);
  window->OnConfirm();
  EXPECT_NE(PopBox().find("果实从花园导入"), std::string::npos);
  window->Msg(restaurant_ui::kImportCmd, CRestaurantQuickBuyWnd::kBuyAnswer, 0);
  EXPECT_EQ(PopBox(), "要导入的数量大于花园库存，无法导入！");
  // The flour is not bought either: the stock is checked before the first request, so a failed
  // import leaves no half purchase.
  EXPECT_TRUE(sent_.empty());
  // Exactly the 12 needed, which is enough. The flour is then bought with request p8 2 and the
  // pumpkins imported with p8 4, in that order.
  GardenStock(3, 12);
  window->OnConfirmBuy();
  ASSERT_EQ(sent_.size(), 2u);
  EXPECT_EQ(sent_[0].p8, 2);
  EXPECT_EQ(sent_[0].body, Goods({{103, 4}}));
  EXPECT_EQ(sent_[1].p8, 4);
  EXPECT_EQ(sent_[1].body, Goods({{3, 12}}));
}

// A dish of fruit 4 alone: the purchase goes out with nothing in it, and the import follows
// only for a fruit the garden's goods list holds enough of.
TEST_F(RestaurantStaff, QuickBuyOfFruitImportsOnlyWhatTheGardenListsInStock) {
  struct Case {
    const char* name;
    bool listed;
    DWORD stock;
    std::vector<WORD> sent;  // the requests' first parameters: 2 purchase, 4 import
    std::string alert;
  };
  const Case cases[] = {
      {"in stock", true, 10, {2, 4}, ""},
      {"none in stock", true, 0, {}, "需要的果实在花园库存中的数量为0，无法自动导入！"},
      {"missing from the goods list", false, 0, {2}, ""},
  };
  AddDish(2004);
  Own().FilterMenu(0);
  for (const Case& c : cases) {  // the last case takes the fruit off the list
    SCOPED_TRACE(c.name);
    sent_.clear();
    GardenStock(4, c.stock);
    if (!c.listed) std::erase_if(Own().m_fruitGoods, [](const RestaurantGoodEntry& fruit) { return fruit.id == 4; });
    auto* window = AddPage<CRestaurantQuickBuyWnd>();
    window->SetDish(2004);
    window->OnConfirmBuy();
    std::vector<WORD> sent;
    for (const Sent& request : sent_) sent.push_back(request.p8);
    EXPECT_EQ(sent, c.sent);
    if (!sent_.empty()) {
      EXPECT_EQ(sent_[0].body, "") << "the purchase holds no goods";
    }
    if (sent_.size() == 2) {
      EXPECT_EQ(sent_[1].body, Goods({{4, 1}}));
    }
    EXPECT_EQ(PopBox(), c.alert);
    // Each case starts with a new window, which is why this one has to go before the next is
    // added.
    Root().RemoveControlVar(window);
  }
}

TEST_F(RestaurantStaff, QuickBuyPortionsFromTheSliderAndTheEdit) {
  auto* window = AddPage<CRestaurantQuickBuyWnd>();
  // The lowest slider position stands for one portion, not for none; 0 can be reached through the
  // edit alone.
  window->GetSlider()->SetPos(0);
  window->OnScrollMove();
  EXPECT_EQ(window->GetPortions(), 1);
  const struct {
    const char* typed;
    const char* shown;
    int portions;
  } cases[] = {{"750", "600", 600}, {"007", "7", 7}, {"0", "0", 0}};
  // 750 is cut to the maximum of 600, leading zeros are dropped, and 0 is kept as it is. SetText
  // sends no keystroke, so UpdateEditInput is called to run the clamping.
  for (const auto& c : cases) {
    window->GetEdit()->SetText(c.typed);
    window->UpdateEditInput();
    EXPECT_STREQ(window->GetEdit()->GetText(), c.shown) << c.typed;
    EXPECT_EQ(window->GetPortions(), c.portions) << c.typed;
  }
  window->OnConfirm();  // 0 portions outside the guide: closes without a request
  EXPECT_TRUE(sent_.empty());
}

// The quick purchase as the owner reaches it: the restaurant window the root opens, its kitchen
// page, the kitchen's quick-buy button. Every way out closes the window through the kitchen,
// which forgets it (a press of the quick-buy button opens a new one), and an answer to the
// import question that arrives after the window closed buys nothing.
TEST_F(RestaurantStaff, QuickBuyClosesThroughTheKitchenAndBuysOnce) {
  enum Way { kConfirm, kCancel, kClose };
  const struct {
    const char* name;
    Way way;
    std::vector<WORD> sent;  // the requests' first parameters: 2 purchase, 4 import
  } cases[] = {
      {"a completed purchase", kConfirm, {2, 4}},
      {"cancel", kCancel, {}},
      {"the close button", kClose, {}},
  };
  g_RestaurantData.m_bOwn = 1;
  CRestaurantWnd* window = OpenRestaurant();
  ASSERT_NE(window, nullptr);
  ClickOn(window->GetPageButton(1));
  auto* kitchen = dynamic_cast<CRestaurantKitchenWnd*>(window->GetPage());
  ASSERT_NE(kitchen, nullptr);
  AddDish(2003);  // 3 pumpkins and 1 flour a portion
  Root().Msg(CRestaurantWnd::kId, 115, 0);
  GardenStock(3, 10);
  // Counts the quick-buy windows among the kitchen's children. The kitchen's pointer is cleared as
  // soon as the window closes, while the control itself may stay until the next frame, so both are
  // checked.
  const auto held = [kitchen] {
    int n = 0;
    for (CControl* child = kitchen->m_pFirstChild; child != nullptr; child = child->m_pNext)
      n += dynamic_cast<CRestaurantQuickBuyWnd*>(child) != nullptr ? 1 : 0;
    return n;
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    sent_.clear();
    ClickOn(kitchen->GetQuickBuyButton());
    CRestaurantQuickBuyWnd* quickBuy = kitchen->GetQuickBuy();
    ASSERT_NE(quickBuy, nullptr);
    DrawFrame();
    const CControl* button = c.way == kConfirm  ? quickBuy->GetConfirmButton()
                             : c.way == kCancel ? quickBuy->GetCancelButton()
                                                : quickBuy->GetCloseButton();
    ClickOn(button);
    if (c.way == kConfirm) {
      EXPECT_NE(PopBox().find("果实从花园导入"), std::string::npos);
      // The answer takes the way of a real box: from the root through the restaurant window to the
      // kitchen and its quick buy.
      Root().Msg(restaurant_ui::kImportCmd, CRestaurantQuickBuyWnd::kBuyAnswer, 0);
    }
    EXPECT_EQ(kitchen->GetQuickBuy(), nullptr) << "the kitchen forgot the window";
    DrawFrame();
    EXPECT_EQ(held(), 0) << "the window is gone";
    // The same answer once more, now with no window to receive it. If it were still handled, the
    // first case would buy twice and the other two would buy after being closed.
    Root().Msg(restaurant_ui::kImportCmd, CRestaurantQuickBuyWnd::kBuyAnswer, 0);
    DrawFrame();
    std::vector<WORD> sent;
    for (const Sent& request : sent_) sent.push_back(request.p8);
    EXPECT_EQ(sent, c.sent);
    if (sent_.size() == 2) {
      // The window opens on one portion here: 1 flour to buy and 3 pumpkins to import, within the
      // stock of 10.
      EXPECT_EQ(sent_[0].body, Goods({{103, 1}}));
      EXPECT_EQ(sent_[1].body, Goods({{3, 3}}));
    }
  }
}

// ---- Storage ---------------------------------------------------------------------------------

TEST_F(RestaurantStaff, StorageScrollsByRowsAndKeepsTheLastDetails) {
  Own().m_info.funds = 1000;
  Own().m_ingredientStock = {{101, 5}, {102, 1200}};
  auto* window = AddPage<CRestaurantStorageWnd>();
  EXPECT_EQ(window->GetGoodId(), 101);
  window->Msg(kNtScrollPos, 6, CtrlParam(window->GetScroll()));
  // A row holds eight cells, so position 6 starts at 6 * 8 = 48, and the last of the 32 cells is
  // 48 + 31 = 79.
  EXPECT_EQ(window->GetCell(0)->GetIndex(), 48);
  EXPECT_EQ(window->GetCell(31)->GetIndex(), 79);
  window->OnMouseEnterChild(window->GetCell(31));  // beyond the stored goods
  EXPECT_EQ(window->GetGoodId(), 101);
  window->Msg(kNtScrollPos, 0, CtrlParam(window->GetScroll()));
  window->OnMouseEnterChild(window->GetCell(1));
  EXPECT_EQ(window->GetGoodId(), 102);
  EXPECT_EQ(window->GetCount(), 1200u);
  window->OnDraw();
  // Emptied before the switch, so the new page has nothing to show and the kept details must go
  // back to 0.
  Own().m_ingredientStock.clear();
  window->SwitchToPage(1);
  EXPECT_EQ(window->GetGoodId(), 0);
}

// ---- Purchase window -------------------------------------------------------------------------

TEST_F(RestaurantStaff, PurchaseQuantitiesAreClampedAndOnlyVisibleRowsDecide) {
  auto* window = AddPage<CRestaurantResBuyWnd>();
  EXPECT_EQ(Count(3), 2);
  sent_.clear();
  // The text is set without UpdateEditInput, so the confirm step meets an unclamped number and has
  // to reject it by itself.
  window->GetEdit(0)->SetText("750");
  window->OnConfirmBuy();
  EXPECT_EQ(PopBox(), "数量输入有误！");
  EXPECT_TRUE(sent_.empty());
  window->UpdateEditInput();
  EXPECT_STREQ(window->GetEdit(0)->GetText(), "600");
  window->GetEdit(0)->SetText("007");
  window->UpdateEditInput();
  EXPECT_STREQ(window->GetEdit(0)->GetText(), "7");
  window->GetEdit(1)->SetText("3");
  window->UpdateEditInput();
  EXPECT_EQ(window->GetRequiredStamps(), 7u * 5u + 3u * 10u);
  // A quantity kept for a row scrolled out of view does not buy on its own.
  window->OnScrollMove(1);
  // Scrolled by one, the first edit belongs to the second good, so this clears its 3. The 7 of the
  // first good is kept by row and not by edit.
  window->GetEdit(0)->SetText("0");
  window->UpdateEditInput();
  EXPECT_EQ(window->GetQuantity(0), 7);
  window->OnConfirmBuy();
  EXPECT_TRUE(sent_.empty());
  // The second edit now stands for good 103. With one visible quantity above 0 the purchase goes
  // out and takes the hidden 7 of good 101 along.
  window->GetEdit(1)->SetText("2");
  window->OnConfirmBuy();
  ASSERT_EQ(sent_.size(), 1u);
  EXPECT_EQ(sent_[0].p8, 2);
  EXPECT_EQ(sent_[0].body, Goods({{101, 7}, {103, 2}}));
  EXPECT_STREQ(window->GetEdit(1)->GetText(), "0");
  EXPECT_EQ(window->GetQuantity(0), 0);  // what went out is not sent again
  Own().m_info.foodStamps = 10;
  // Five of the second good at 10 stamps cost 50, against the 10 that are left.
  window->GetEdit(0)->SetText("5");
  window->OnConfirmBuy();
  EXPECT_EQ(PopBox(), "您当前粮票不足，不能购买");
  EXPECT_EQ(sent_.size(), 1u);
  window->OnDraw();
}

// The purchase page, the quick buy and the visit list write their white figures into edits: each
// edit lies wholly on a dark well of its own that differs from the page's body.
TEST_F(RestaurantStaff, FiguresStandInDarkWells) {
  // Takes the most frequent pixel colour as the ground, since digits and borders cover less than
  // the area around them. The control must have a size: without pixels there is no largest entry
  // to read.
  const auto dominant = [this](const CControl& c) {
    std::map<DWORD, int> counts;
    for (int y = c.m_nScreenY; y < c.m_nScreenY + c.m_nHeight; ++y)
      for (int x = c.m_nScreenX; x < c.m_nScreenX + c.m_nWidth; ++x) ++counts[Pixel(x, y)];
    return std::ranges::max_element(counts, {}, [](const auto& entry) { return entry.second; })->first;
  };
  const auto inWell = [&](const CControl& page, const CControl& edit) {
    SCOPED_TRACE(testing::Message() << "edit at " << edit.m_nX << "," << edit.m_nY);
    const DWORD body = dominant(page);
    const DWORD ground = dominant(edit);
    EXPECT_NE(ground, body) << "a well apart from the body";
    for (const int channel : {16, 8, 0}) EXPECT_LT(ground >> channel & 0xFF, 0x80u) << "dark under white";
    const int right = edit.m_nScreenX + edit.m_nWidth - 1;
    const int bottom = edit.m_nScreenY + edit.m_nHeight - 1;
    // The four corner pixels show that the well reaches the full size of the edit; the dominant
    // colour alone would also pass with a well that is a little too small.
    for (const auto& [x, y] : {std::pair{edit.m_nScreenX, edit.m_nScreenY}, std::pair{right, edit.m_nScreenY},
                               std::pair{edit.m_nScreenX, bottom}, std::pair{right, bottom}})
      EXPECT_NE(Pixel(x, y), body) << "the well spans the edit at " << x << "," << y;
  };
  Preload({8080, 8081, 8088, 8984, 8985, 8986});
  auto* purchase = AddPage<CRestaurantResBuyWnd>();
  DrawFrame();
  for (int i = 0; i < 9; ++i) inWell(*purchase, *purchase->GetEdit(i));
  // The remaining edits of the page are found among its children by their width of 158.
  for (CControl* child = purchase->m_pFirstChild; child != nullptr; child = child->m_pNext)
    if (child->m_nWidth == 158 && dynamic_cast<CCtrlEdit*>(child) != nullptr) inWell(*purchase, *child);
  // RemoveControl takes the address of a CControl pointer, so the typed pointer is copied first.
  // The page has to go because the next one is placed at the same spot.
  CControl* page = purchase;
  Root().RemoveControl(&page);
  auto* quickBuy = AddPage<CRestaurantQuickBuyWnd>();
  DrawFrame();
  inWell(*quickBuy, *quickBuy->GetEdit());
  page = quickBuy;
  Root().RemoveControl(&page);
  auto* visits = AddPage<CRestaurantFriendWnd>();
  DrawFrame();
  inWell(*visits, *visits->GetEdit());
}

TEST_F(RestaurantStaff, ImportingMoreThanTheGardenStockIsRefused) {
  auto* window = AddPage<CRestaurantResBuyWnd>();
  window->SwitchToPage(CRestaurantResBuyWnd::kGardenPage);
  // The first fruit has id 1. Four in stock refuse an import of 5 and allow one of exactly 4.
  Own().m_fruitGoods[0].valueA = 4;
  sent_.clear();
  window->GetEdit(0)->SetText("5");
  window->Msg(restaurant_ui::kImportCmd, 0, 0);
  EXPECT_EQ(PopBox(), "要导入的数量大于花园库存，无法导入！");
  EXPECT_TRUE(sent_.empty());
  window->GetEdit(0)->SetText("4");
  window->Msg(restaurant_ui::kImportCmd, 0, 0);
  ASSERT_EQ(sent_.size(), 1u);
  EXPECT_EQ(sent_[0].p8, 4);
  EXPECT_EQ(sent_[0].body, Goods({{1, 4}}));
  window->OnDraw();
}

TEST_F(RestaurantStaff, ShopRenewalTimesInLocalTime) {
  const char* before = std::getenv("TZ");
  // Copied before setenv, which may overwrite or free the text getenv returned. The pointer itself
  // is used afterwards merely to tell whether the variable was set.
  const std::string saved = before != nullptr ? before : "";
  // The POSIX sign is reversed: TST-8 lies eight hours ahead of UTC. Fixing the zone makes the
  // result independent of the machine's own; tzset makes it take effect.
  setenv("TZ", "TST-8", 1);
  tzset();
  // 2026-12-13 18:00:00 at UTC+8 is 10:00:00 UTC.
  const long long six = 1765620000;
  // Renewals are six hours apart, at 18:00 and 12:00 local time among others. Exactly on one, the
  // wait is for the next, a full 6 * 3600 = 21600 seconds and not 0; half a minute before, it is
  // 30.
  EXPECT_EQ(CRestaurantResBuyWnd::SecondsToRenewal(six), 21600);
  EXPECT_EQ(CRestaurantResBuyWnd::SecondsToRenewal(six - 30), 30);
  EXPECT_EQ(CRestaurantResBuyWnd::SecondsToRenewal(six - 6 * 3600), 21600);
  auto* window = AddPage<CRestaurantResBuyWnd>();
  sent_.clear();
  window->SwitchToPage(CRestaurantResBuyWnd::kShopPage);
  ASSERT_FALSE(sent_.empty());
  EXPECT_EQ(sent_.back().sub, 60) << "the current shop list";
  EXPECT_EQ(sent_.back().p10, 0);
  EXPECT_EQ(sent_.back().body, kOwnName);
  // Renewing is off until the shop list has come in with notice 110, which enables it below.
  EXPECT_EQ(window->GetRenewButton(false)->m_bEnable, 0);
  MsgHeader header{};
  // The countdown runs from the server's time in the header, not from the local clock: 30 seconds
  // before the renewal the text says less than a minute, and right on it 21600 / 60 = 360 minutes.
  header.value = static_cast<std::int32_t>(six - 30);
  header.at10 = 30;
  window->Msg(CRestaurantWnd::kId, 110, reinterpret_cast<LPARAM>(&header));
  EXPECT_EQ(window->CountdownText(), "少于一分钟");
  EXPECT_STREQ(window->GetLevelChoice()->GetText(), "11 — 30");
  EXPECT_EQ(window->GetRenewButton(false)->m_bEnable, 1);
  EXPECT_EQ(window->GetOfferCell(0)->GetBuyButton()->m_bEnable, 0);  // no offers: sold out
  header.value = static_cast<std::int32_t>(six);
  window->Msg(CRestaurantWnd::kId, 110, reinterpret_cast<LPARAM>(&header));
  EXPECT_EQ(window->CountdownText(), "360分钟");
  window->OnDraw();
  if (before != nullptr) setenv("TZ", saved.c_str(), 1);
  else unsetenv("TZ");
  tzset();
}

TEST_F(RestaurantStaff, RenewalsAskTheirQuestionsAndAreNotRepeatedWithinASecond) {
  auto* window = AddPage<CRestaurantResBuyWnd>();
  window->SwitchToPage(CRestaurantResBuyWnd::kShopPage);
  KitchenwareOffer offer;
  BYTE wire[CGoodRecord::kWireSize] = {};
  const DWORD id = 555;
  std::memcpy(wire + 4, &id, 4);
  wire[50] = 3;
  offer.good.LoadWire(wire);
  g_RestaurantData.m_kitchenwareOffers = {offer};
  sent_.clear();
  window->OnRenew(1);  // no settings: no cost question; the grade-3 offer asks
  EXPECT_EQ(PopBox(), "当前列表中有高级厨具，确定要继续刷新吗？");
  EXPECT_TRUE(sent_.empty());
  // A renewal is accepted again 1000 ms after the last. The press at 999 ms is dropped without a
  // box or a request, and it does not start the wait anew, as the one a millisecond later goes
  // through.
  now_ += 999;
  window->OnRenew(0);
  EXPECT_TRUE(PopBox().empty());
  now_ += 1;
  // An offer already bought is no loss when the list changes, so the high-grade question is
  // skipped and the request goes out.
  g_RestaurantData.m_kitchenwareOffers[0].bought = 1;
  window->OnRenew(0);
  ASSERT_EQ(sent_.size(), 1u);
  EXPECT_EQ(sent_[0].sub, 60);
  EXPECT_EQ(sent_[0].p8, 1);
  window->Msg(CRestaurantWnd::kId, 138, 1);
  EXPECT_EQ(sent_.back().p8, 2);
  // Notice 111 carries the position of an offer; the request sent for it names the id of the good
  // there, 555.
  window->Msg(CRestaurantWnd::kId, 111, 0);
  EXPECT_EQ(sent_.back().p8, 3);
  EXPECT_EQ(sent_.back().value, 555);
  window->Msg(CRestaurantWnd::kId, 111, 4);  // past the offers
  EXPECT_EQ(sent_.size(), 3u);
  for (const auto& sent : sent_) EXPECT_EQ(sent.body, kOwnName) << "every shop request names the player";
  // The offers live in the global data and would still be listed in a later test.
  g_RestaurantData.m_kitchenwareOffers.clear();
}

// ---- Strengthening ---------------------------------------------------------------------------

class KitchenwareStrengthen : public RestaurantStaff {
 protected:
  static void AddBoard(int cell, DWORD id, BYTE level, WORD fee = 100, BYTE need = 1) {
    restaurant_rig::AddKitchenware(cell, id, level, fee, need);
  }
  void AddStone() { restaurant_rig::AddStrengthenStone(Bag()[2]); }
  // The countdown is measured in draws and not in time, so drawing kCountdown times ends it
  // without moving the clock.
  void RunCountdown(CKitchenwareStrengthenWnd* window) {
    for (int i = 0; i < CKitchenwareStrengthenWnd::kCountdown; ++i) window->OnDraw();
  }
};

TEST_F(KitchenwareStrengthen, PagesOfTwentyAndTheSuccessChance) {
  for (int i = 0; i < 20; ++i) AddBoard(i, 100 + i, 0);
  auto* window = AddPage<CKitchenwareStrengthenWnd>();
  EXPECT_EQ(Count(57), 1);
  EXPECT_EQ(window->GetPageCount(), 1);
  EXPECT_EQ(window->GetNextButton()->m_bEnable, 0);
  // The twenty-first item is the first on a second page. The window counts again on notice 133.
  AddBoard(20, 200, 0);
  window->Msg(CRestaurantWnd::kId, 133, 0);
  EXPECT_EQ(window->GetPageCount(), 2);
  EXPECT_EQ(window->GetNextButton()->m_bEnable, 1);
  // A kind without items still has one page, an empty one, with nothing selected and the
  // strengthen button off.
  window->SetKind(1);  // no knives
  EXPECT_EQ(window->GetPageCount(), 1);
  window->OnDraw();
  EXPECT_EQ(window->Selected(), nullptr);
  EXPECT_EQ(window->GetStrengthenButton()->m_bEnable, 0);
  auto& levels = g_XmlRestaurantMgr.m_strengthenLevels;
  // The level table is shared by the whole program, so the changed chance is put back after use.
  const int saved = levels[0].m_sucProb;
  levels[0].m_sucProb = 80;
  CGoodRecord good;
  BYTE wire[CGoodRecord::kWireSize] = {};
  // The 31 in this byte takes 3 points off the base chance of 80, which leaves 77.
  wire[57] = 31;
  good.LoadWire(wire);
  EXPECT_EQ(CKitchenwareStrengthenWnd::SuccessChance(good), 77);
  levels[0].m_sucProb = saved;
  // With 15 here no chance can be given, and the result is -1 instead of a percentage.
  wire[141] = 15;
  good.LoadWire(wire);
  EXPECT_EQ(CKitchenwareStrengthenWnd::SuccessChance(good), -1);
}

TEST_F(KitchenwareStrengthen, OneStrengtheningRunsItsCountdownUnderTheModalList) {
  AddBoard(0, 301, 2, 500);
  AddStone();
  auto* window = AddPage<CKitchenwareStrengthenWnd>();
  window->OnDraw();
  ASSERT_NE(window->Selected(), nullptr);
  window->OnStrengthen();
  EXPECT_EQ(window->GetMode(), CKitchenwareStrengthenWnd::kSingle);
  EXPECT_TRUE(g_ModalCtrlList.IsActive());
  // While the countdown runs the stop button is the one control on the modal list, so the item and
  // the stone can't be changed before the request goes out.
  ASSERT_EQ(g_ModalCtrlList.GetControls().size(), 1u);
  EXPECT_EQ(g_ModalCtrlList.GetControls()[0], window->GetStopButton());
  sent_.clear();
  RunCountdown(window);
  ASSERT_EQ(sent_.size(), 1u);
  EXPECT_EQ(sent_[0].sub, 59);
  // The body is two four-byte ids: the kitchenware first, then the stone.
  const DWORD ids[2] = {301, 4242};
  EXPECT_EQ(sent_[0].body, std::string(reinterpret_cast<const char*>(ids), 8));
  EXPECT_EQ(window->GetMode(), CKitchenwareStrengthenWnd::kIdle);
  EXPECT_FALSE(g_ModalCtrlList.IsActive());
  // Paying with funds below the fee.
  window->GetStoneBox()->SetState(0);
  // One below the fee of 500 given to AddBoard. With the stone box off the fee is paid from the
  // funds, so the countdown does not even start.
  Own().m_info.funds = 499;
  window->OnStrengthen();
  EXPECT_EQ(window->GetMode(), CKitchenwareStrengthenWnd::kIdle);
}

TEST_F(KitchenwareStrengthen, ClosingDuringACountdownGivesTheInputBack) {
  AddBoard(0, 301, 2);
  AddStone();
  auto* window = AddPage<CKitchenwareStrengthenWnd>();
  window->OnDraw();
  window->OnStrengthen();
  ASSERT_TRUE(g_ModalCtrlList.IsActive());
  CControl* page = window;
  Root().RemoveControl(&page);
  // Removing a control only retires it; this deletes it at once. The window has to take its stop
  // button off the modal list as it goes, or the list would keep a pointer to a deleted control
  // and hold back all other input.
  CControlContainer::DeleteRetiredControls();
  EXPECT_FALSE(g_ModalCtrlList.IsActive());
}

TEST_F(KitchenwareStrengthen, AutomaticModeRunsToItsTarget) {
  AddBoard(0, 301, 3);
  AddStone();
  auto* window = AddPage<CKitchenwareStrengthenWnd>();
  window->OnDraw();
  window->Msg(CRestaurantWnd::kId, 134, 3);  // already there
  EXPECT_EQ(window->GetMode(), CKitchenwareStrengthenWnd::kIdle);
  window->Msg(CRestaurantWnd::kId, 134, 5);
  EXPECT_EQ(window->GetMode(), CKitchenwareStrengthenWnd::kAuto);
  sent_.clear();
  RunCountdown(window);
  // One countdown sends one request, and the mode stays automatic while it waits for the result.
  EXPECT_EQ(Count(59), 1);
  EXPECT_EQ(window->GetMode(), CKitchenwareStrengthenWnd::kAuto);
  // Notice 135 reports a success with the new level. Level 4 is below the target of 5, so the
  // countdown starts again from its full length; level 5 further down ends the run.
  window->Msg(CRestaurantWnd::kId, 135, 4);
  EXPECT_EQ(window->GetCountdown(), CKitchenwareStrengthenWnd::kCountdown);
  window->Msg(CRestaurantWnd::kId, 136, 0);  // a failure in between goes on
  EXPECT_EQ(window->GetMode(), CKitchenwareStrengthenWnd::kAuto);
  window->Msg(CRestaurantWnd::kId, 135, 5);
  EXPECT_EQ(window->GetMode(), CKitchenwareStrengthenWnd::kIdle);
  EXPECT_FALSE(g_ModalCtrlList.IsActive());
  EXPECT_EQ(window->GetAutoButton()->m_bShow, 1);
}

// ---- NPC visit times -------------------------------------------------------------------------

TEST_F(RestaurantStaff, NpcVisitRowsStartStopAndCards) {
  Own().m_info.businessHours = 2;
  // Visits left for the first row. The counter of the third row is not filled in, so its start is
  // refused below.
  Own().m_info.npcCounters[0] = 3;
  auto* window = AddPage<CRestaurantNpcTimeWnd>();
  // Four rows a page, rounded up: five times would make (5 + 3) / 4 = 2 pages.
  EXPECT_EQ(window->GetPageCount(), static_cast<int>((g_XmlRestaurantMgr.m_npcTimes.size() + 3) / 4));
  window->TurnPage(1);
  window->TurnPage(1);
  // Pages count from 1, and turning stops at the last one instead of running past it.
  EXPECT_EQ(window->GetPage(), window->GetPageCount());
  for (int i = 0; i < CRestaurantNpcTimeWnd::kRows; ++i) window->GetRow(i)->OnDraw();
  // Business hours of 2 mean the second row is the one running, so it shows the stop button and
  // the first row the start button; starting the first row sends its number, 1.
  EXPECT_EQ(window->GetRow(1)->GetStopButton()->m_bShow, 1);
  EXPECT_EQ(window->GetRow(1)->GetStartButton()->m_bShow, 0);
  EXPECT_EQ(window->GetRow(0)->GetStartButton()->m_bShow, 1);
  window->GetRow(0)->OnStart();
  ASSERT_EQ(Count(16), 1);
  EXPECT_EQ(sent_.back().p8, 1);
  EXPECT_EQ(sent_.back().body, kOwnName);
  window->GetRow(2)->OnStart();  // no visits left
  EXPECT_EQ(Count(16), 1);
  window->GetRow(1)->OnStop();
  EXPECT_EQ(sent_.back().p8, 0);
  window->OnDraw();
  EXPECT_EQ(window->GetCardCount(), 0u);
  // Without a card in the bag this has to return quietly.
  window->OnUseCard();
  Bag()[4].SetId(99);
  // The card is found by this index, and the count is that of the stack, so one slot with 2 gives
  // 2.
  Bag()[4].SetIndex(7780);
  Bag()[4].SetCount(2);
  window->OnDraw();
  EXPECT_EQ(window->GetCardCount(), 2u);
}

// ---- Pages of the main window ----------------------------------------------------------------

TEST_F(RestaurantStaff, TheMainWindowOpensEveryPageByItsKind) {
  g_RestaurantData.m_bOwn = 1;
  CRestaurantWnd* main = OpenRestaurant();
  ASSERT_NE(main, nullptr);
  // Lambdas without captures convert to plain function pointers, so each row can carry the type
  // check for its page.
  const struct {
    int kind;
    bool (*is)(CControl*);
  } pages[] = {
      {1, [](CControl* c) { return dynamic_cast<CRestaurantKitchenWnd*>(c) != nullptr; }},
      {2, [](CControl* c) { return dynamic_cast<CRestaurantEmployeeManage*>(c) != nullptr; }},
      {3, [](CControl* c) { return dynamic_cast<CRestaurantResBuyWnd*>(c) != nullptr; }},
      {4, [](CControl* c) { return dynamic_cast<CRestaurantEmployeeEquipWnd*>(c) != nullptr; }},
      {10, [](CControl* c) { return dynamic_cast<CRestaurantStorageWnd*>(c) != nullptr; }},
      {14, [](CControl* c) { return dynamic_cast<CKitchenwareStrengthenWnd*>(c) != nullptr; }},
      {15, [](CControl* c) { return dynamic_cast<CRestaurantNpcTimeWnd*>(c) != nullptr; }},
  };
  for (const auto& page : pages) {
    main->OpenPage(page.kind);
    EXPECT_TRUE(page.is(main->GetPage())) << page.kind;
    DrawFrame();
  }
  // The kitchen takes its notices through the main window.
  main->OpenPage(1);
  AddDish(2001);
  // Sent to the root, so the notice passes through the main window to the page it holds; the page
  // is not addressed directly as in the tests that use AddPage.
  Root().Msg(CRestaurantWnd::kId, 115, 0);
  EXPECT_NE(static_cast<CRestaurantKitchenWnd*>(main->GetPage())->SelectedDish(), nullptr);
}

}  // namespace
