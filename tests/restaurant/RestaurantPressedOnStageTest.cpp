// The restaurant's own window as a player uses it, by pointer on the game stage with the kit's
// installation: its tips where the pointer rests, the upgrade arrow and its question's answers,
// the owner line's right click and the help button.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "RestaurantPressed.h"
#include "mainwnd/MainWnd.h"
#include "mainwnd/MsgBoxMgr.h"
#include "restaurant/RestaurantChampionWnd.h"
#include "restaurant/RestaurantData.h"
#include "restaurant/KitchenwareStrengthenWnd.h"
#include "restaurant/RestaurantEmployee.h"
#include "restaurant/RestaurantEmployeeInfo.h"
#include "restaurant/RestaurantEmployeeManage.h"
#include "restaurant/RestaurantEmployeeRecruit.h"
#include "restaurant/RestaurantInfoWnd.h"
#include "restaurant/RestaurantMenuWnd.h"
#include "restaurant/RestaurantRankWnd.h"
#include "restaurant/RestaurantSetWnd.h"
#include "restaurant/RestaurantTable.h"
#include "restaurant/RestaurantWashWnd.h"
#include "restaurant/RestaurantWnd.h"
#include "support/ClipboardFixture.h"
#include "ui/ChoiceEdit.h"
#include "ui/AutoTip.h"
#include "ui/MsgBoxS.h"
#include "ui/RadioGroup.h"
#include "ui/MultiLineTip.h"

namespace {

using restaurant_rig::RestaurantPressed;

// The pointer, come to rest on the window's level picture, its funds and fame lines, its clock
// and its upgrade arrow, shows each one's tip.
TEST_F(RestaurantPressed, TheMainWindowsOwnTipsShowWhereThePointerRests) {
  Own().m_info.level = 3;
  Own().m_info.funds = 1234567;
  CRestaurantWnd* window = OpenOwnRestaurant();
  ASSERT_NE(window, nullptr);
  const CControl* arrow = window->GetUpgradeButton();
  ASSERT_NE(arrow, nullptr);
  struct Case {
    POINT at;  // in the window
    const char* first;
    const char* also;
  };
  const Case cases[] = {
      {{36, 551}, "餐厅等级:3", "餐厅等级:3"},
      {{120, 566}, "当前资金:1,234,567", "累计资金:0"},
      {{120, 581}, "餐厅的总知名度", "餐厅的总知名度越高，客流量越高！"},
      {{198, 60}, "神奇的座钟", "(点击领取)"},
      {{arrow->m_nX + arrow->m_nWidth / 2, arrow->m_nY + arrow->m_nHeight / 2}, "当前状态", "升级可以获得："},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.first);
    PointAt(790, 300);
    Frame();
    PointIn(*window, c.at.x, c.at.y);
    PointIn(*window, c.at.x, c.at.y);
    const std::vector<std::string> lines = restaurant_rig::TipLineTexts();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), c.first);
    EXPECT_NE(std::ranges::find(lines, c.also), lines.end());
  }
}

// The upgrade arrow, pressed, asks for the sum of the raise; the question's Cancel sends nothing
// and its OK sends the raise once.
TEST_F(RestaurantPressed, TheUpgradeArrowAsksAndOnlyItsOkRaisesTheLevel) {
  Own().m_info.level = 3;
  CRestaurantWnd* window = OpenOwnRestaurant();
  ASSERT_NE(window, nullptr);
  constexpr WORD kRaise = 8;
  for (const bool ok : {false, true}) {
    SCOPED_TRACE(ok ? "OK" : "Cancel");
    ClickOn(window->GetUpgradeButton());
    Frame();
    AnswerTheBox("餐厅等级从LV3到LV4需要资金", ok);
    EXPECT_EQ(RequestsOf(kRaise), ok ? 1u : 0u);
  }
}

// A right click on the owner's line puts the owner's name on the clipboard; the help button opens
// the help on the restaurant's topic.
TEST_F(RestaurantPressed, TheOwnersLineCopiesItsNameAndTheHelpButtonOpensTheRestaurantsHelp) {
  std::strcpy(Own().m_info.ownerName, "Hero");
  CRestaurantWnd* window = OpenOwnRestaurant();
  ASSERT_NE(window, nullptr);
  RightClickAt(window->m_nScreenX + 120, window->m_nScreenY + 551);
  Frame();
  EXPECT_EQ(ClipboardText(), "Hero");
  constexpr int kHelpButton = 14;
  ClickOn(window->GetPageButton(kHelpButton));
  Frame();
  const std::vector<uitest::StageRoot::Command> help = RootCommands(kCmdHelpWndQ);
  ASSERT_EQ(help.size(), 1u);
  EXPECT_EQ(help[0].first, 2);
  EXPECT_EQ(help[0].second, 1);
}

// The rank words window, opened by the ranking's 留言 button: typed words go out with OK, which
// closes the window; Cancel and the close button close it and send nothing.
TEST_F(RestaurantPressed, TheRankWordsGoOutWithOkOnlyAndEveryButtonClosesTheWindow) {
  constexpr int kRankButton = 7;
  constexpr WORD kRankWords = 32;
  auto* rank = OpenOwnPage<CRestaurantRankWnd>(kRankButton);
  ASSERT_NE(rank, nullptr);
  struct Case {
    const char* button;
    CCtrlButtonS* (*pick)(const CRestaurantRankWordsWnd&);
    std::size_t sent;
  };
  const Case cases[] = {
      {"Cancel", [](const CRestaurantRankWordsWnd& w) { return w.GetCancelButton(); }, 0},
      {"close", [](const CRestaurantRankWordsWnd& w) { return w.GetCloseButton(); }, 0},
      {"OK", [](const CRestaurantRankWordsWnd& w) { return w.GetOkButton(); }, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    ClickOn(rank->GetWordsButton());
    FrameWithPicturesLoaded();
    CRestaurantRankWordsWnd* words = rank->GetWordsWnd();
    ASSERT_NE(words, nullptr);
    ClickOn(words->GetEdit());
    TypeText(u8"好吃");
    ClickOn(c.pick(*words));
    Frame();
    Frame();
    EXPECT_EQ(rank->GetWordsWnd(), nullptr) << "the window stays open";
    EXPECT_EQ(RequestsOf(kRankWords), c.sent);
  }
  const std::vector<Sent> sent = SentOf(886);
  ASSERT_FALSE(sent.empty());
  EXPECT_EQ(sent.back().body, "好吃");
}

// The clock, clicked, opens the experience page; its take button asks for the gathered
// experience in the own restaurant, and is disabled in a visited one.
TEST_F(RestaurantPressed, TheClocksTakeButtonAsksForTheExperienceInTheOwnRestaurantOnly) {
  constexpr POINT kClock = {198, 60};
  constexpr WORD kTakeExperience = 13;
  for (const bool own : {true, false}) {
    SCOPED_TRACE(own ? "own" : "visited");
    ReenterGameStage();
    CRestaurantWnd* window = OpenRestaurant(own);
    ASSERT_NE(window, nullptr);
    ClickIn(*window, kClock.x, kClock.y);
    FrameWithPicturesLoaded();
    auto* experience = dynamic_cast<CRestaurantExpWnd*>(window->GetPage());
    ASSERT_NE(experience, nullptr);
    const std::size_t before = RequestsOf(kTakeExperience);
    ClickOn(experience->GetTakeButton());
    Frame();
    EXPECT_EQ(RequestsOf(kTakeExperience) - before, own ? 1u : 0u);
  }
}

// The recruit window, opened from the staff page's 招募: a hire button hires its candidate; with
// a candidate of high talent on the list, each refresh asks first, its Cancel sends nothing and
// its OK refreshes the list in the kind of the button pressed.
TEST_F(RestaurantPressed, TheRecruitButtonsHireAndRefreshAfterTheirQuestion) {
  constexpr POINT kToRecruit = {552, 302};
  constexpr WORD kStaff = 10, kHire = 1, kRefresh = 6;
  constexpr std::size_t kTalentAt = 95;
  CRestaurantEmployeeRecruit::ResetClock();
  for (const auto& [id, talent] : {std::pair<DWORD, WORD>{31, 30}, {32, 10}}) {
    std::string wire(CRestaurantEmployee::kWireSize, '\0');
    std::memcpy(&wire[0], &id, sizeof id);
    wire.replace(4, 4, "cand");
    std::memcpy(&wire[kTalentAt], &talent, sizeof talent);
    Own().m_candidates.emplace_back().ReadFrom(wire.data(), wire.size());
  }
  CRestaurantEmployeeManage* staff = OpenStaffPage();
  ASSERT_NE(staff, nullptr);
  ClickIn(*staff, kToRecruit.x, kToRecruit.y);
  FrameWithPicturesLoaded();
  auto* recruit = dynamic_cast<CRestaurantEmployeeRecruit*>(staff->GetSubWnd(CRestaurantEmployeeManage::kRecruit));
  ASSERT_NE(recruit, nullptr);
  const auto last = [this] { return SentOf(886).back().header; };

  ClickOn(recruit->GetHireButton(1));
  Frame();
  EXPECT_EQ(last().at6, kStaff);
  EXPECT_EQ(last().at8, kHire);
  EXPECT_EQ(last().value, 32);

  struct Case {
    bool senior;
    bool ok;
    WORD kind;  // sent with OK
  };
  for (const Case& c : {Case{false, false, 1}, Case{true, true, 5}, Case{false, true, 1}}) {
    SCOPED_TRACE(std::string(c.senior ? "advanced" : "plain") + (c.ok ? " OK" : " Cancel"));
    now_ += 60000;  // past the lock that follows a refresh
    Frame();
    const std::size_t before = RequestsOf(kStaff);
    ClickOn(recruit->GetRefreshButton(c.senior));
    Frame();
    AnswerTheBox("招募列表中有高天赋员工哦，确定要更换列表中的员工吗？", c.ok);
    ASSERT_EQ(RequestsOf(kStaff) - before, c.ok ? 1u : 0u);
    if (!c.ok) continue;
    EXPECT_EQ(last().at8, kRefresh);
    EXPECT_EQ(last().at10, c.kind);
  }
}

// The employee card, opened by a double click on the employee's row: two points given to 刀工
// go out with 分配; 展示 makes the employee the one that follows the player; 改名 without the
// naming item says so; 装备 opens the wardrobe beside the staff list.
TEST_F(RestaurantPressed, TheEmployeeCardsButtonsSendAndOpenWhatTheyName) {
  constexpr WORD kStaff = 10, kDistribute = 7, kShow = 9;
  HireBob(1, 2, 0);
  CRestaurantEmployeeManage* staff = OpenStaffPage();
  ASSERT_NE(staff, nullptr);
  DoubleClickAt(staff->m_nScreenX + 200, staff->m_nScreenY + 80);
  FrameWithPicturesLoaded();
  auto* card = dynamic_cast<CRestaurantEmployeeInfo*>(staff->GetSubWnd(CRestaurantEmployeeManage::kInfo));
  ASSERT_NE(card, nullptr);
  const auto last = [this] { return SentOf(886).back(); };

  ClickOn(card->GetPlus(1));
  ClickOn(card->GetPlus(1));
  ClickOn(card->GetDistributeButton());
  Frame();
  EXPECT_EQ(last().header.at6, kStaff);
  EXPECT_EQ(last().header.at8, kDistribute);
  EXPECT_EQ(last().header.value, 1);
  EXPECT_EQ(last().body, std::string("\0\0\2\0\0\0\0\0\0\0", 10));

  ClickOn(card->GetControlButton());
  Frame();
  EXPECT_EQ(last().header.at8, kShow);
  EXPECT_EQ(last().header.value, 1);

  ClickOn(card->GetRenameButton());
  Frame();
  AnswerTheBox("改名需要消耗一个金玉良言，您的包裹中没有该物品", true);

  ClickOn(card->GetEquipButton());
  Frame();
  Frame();
  EXPECT_NE(staff->GetSubWnd(CRestaurantEmployeeManage::kEquip), nullptr) << "the wardrobe does not open";
}

// The staff list's menu, opened by a right click on the employee's row: 放出展示 shows the
// employee at once; 进修 and 解雇 ask first, and their OK sends the training and the dismissal
// for that employee.
TEST_F(RestaurantPressed, TheStaffMenusEntriesTrainDismissAndShowTheEmployee) {
  constexpr WORD kStaff = 10;
  constexpr DWORD kBob = 7;
  HireBob(kBob, 0, 1);
  Own().m_info.funds = 1000000;
  CRestaurantEmployeeManage* staff = OpenStaffPage();
  ASSERT_NE(staff, nullptr);
  struct Case {
    const char* entry;
    const char* question;  // null: no question
    WORD action;
  };
  const Case cases[] = {
      {"放出展示", nullptr, 9},
      {"进修", "此次进修", 2},
      {"解雇", "确定要解雇员工Bob吗？", 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    const std::size_t before = RequestsOf(kStaff);
    RightClickAt(staff->m_nScreenX + 200, staff->m_nScreenY + 80);
    Frame();
    PickMenuEntry(c.entry);
    if (c.question != nullptr) AnswerTheBox(c.question, true);
    ASSERT_EQ(RequestsOf(kStaff) - before, 1u);
    const Sent sent = SentOf(886).back();
    EXPECT_EQ(sent.header.at8, c.action);
    EXPECT_EQ(sent.header.value, static_cast<std::int32_t>(kBob));
  }
}

// The restaurant state's notices to the window, as the replies send them: each of those that
// open a page opens its page, and 121 turns the page buttons off and on again.
TEST_F(RestaurantPressed, TheStatesNoticesOpenTheirPagesAndLockThePageButtons) {
  Own().m_info.level = 3;
  CRestaurantWnd* window = OpenOwnRestaurant();
  ASSERT_NE(window, nullptr);
  const std::pair<int, const char*> opening[] = {
      {104, "CRestaurantChooseChefEatWnd"}, {105, "CRestaurantStorageWnd"}, {106, "CRestaurantSetWnd"},
      {108, "CRestaurantMenuWnd"},          {109, "CRestaurantResBuyWnd"},  {114, "CRestaurantKitchenWnd"},
      {117, "CRestaurantChampionWnd"},      {119, "CKitchenwareStrengthenWnd"},
  };
  for (const auto& [notice, page] : opening) {
    SCOPED_TRACE(notice);
    CRestaurantData::Notice(notice, 0);
    FrameWithPicturesLoaded();
    ASSERT_NE(window->GetPage(), nullptr);
    EXPECT_EQ(uitest::ClassName(*window->GetPage()), page);
    CRestaurantData::Notice(123, 0);  // the open page closes
    Frame();
    EXPECT_EQ(window->GetPage(), nullptr);
  }
  constexpr int kLocked[] = {0, 9, 2, 5, 7, 8, 11, 10};
  for (const LPARAM enabled : {0, 1}) {
    SCOPED_TRACE(enabled);
    CRestaurantData::Notice(121, enabled);
    Frame();
    for (int button : kLocked) EXPECT_EQ(window->GetPageButton(button)->IsEnabled(), enabled != 0) << "button " << button;
  }
}

// Replies of the server through the reply handler, each on the page that asked: the refused
// refill of a chef's stamina, the refused chef of a dish, the taken rank words and the garden
// level that the upgrade's tip weighs.
TEST_F(RestaurantPressed, RepliesShowTheirAnswersOnThePageThatAsked) {
  constexpr int kKitchenButton = 1, kSettingsButton = 6;
  Own().m_info.level = 3;
  CRestaurantWnd* window = OpenOwnRestaurant();
  ASSERT_NE(window, nullptr);
  const auto lastTip = [] {
    const auto& tips = g_AutoTip.GetTips();
    return tips.empty() || tips.back().lines.empty() ? std::string() : tips.back().lines.front().text;
  };
  struct Case {
    int pageButton;
    bool staminaTab;
    WORD sub;
    WORD p1;
    const char* tip;
  };
  const Case cases[] = {
      {kSettingsButton, true, 62, 0, "体力储备库存不足"},
      {kKitchenButton, false, 4, 5, "设置厨师失败"},
      {kKitchenButton, false, 32, 0, "设置留言成功,次日生效!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tip);
    if (window->GetPage() != nullptr) ClickOn(window->GetPage()->GetCloseButton());
    Frame();
    ClickOn(window->GetPageButton(c.pageButton));
    FrameWithPicturesLoaded();
    ASSERT_NE(window->GetPage(), nullptr);
    if (c.staminaTab) {
      auto* settings = dynamic_cast<CRestaurantSetWnd*>(window->GetPage());
      ASSERT_NE(settings, nullptr);
      ClickOn(settings->GetTabs()->GetRadio(1));
      Frame();
    }
    g_AutoTip.RemoveAll();
    Handle(886, {}, 0, c.sub, c.p1);
    Frame();
    EXPECT_EQ(lastTip(), c.tip);
  }
  constexpr WORD kGardenLevelReply = 7, kGardenLevel = 4;
  Handle(886, {}, 0, kGardenLevelReply, kGardenLevel);
  EXPECT_EQ(Own().m_wGardenLevel, kGardenLevel);
}

// The information page's 改名: with no renames left it says so; otherwise its box takes the
// typed name, and OK sends a name of up to 14 bytes and refuses a longer one. The period tabs
// turn the page's curves to the week and the four weeks.
TEST_F(RestaurantPressed, TheInformationPagesRenameAndPeriodTabs) {
  constexpr int kInformationButton = 0;
  constexpr WORD kRename = 14;
  auto* information = OpenOwnPage<CRestaurantInfoWnd>(kInformationButton);
  ASSERT_NE(information, nullptr);

  ClickOn(information->GetRenameButton());
  Frame();
  AnswerTheBox("您的剩余修改次数为0,不能修改!", true);
  EXPECT_EQ(RequestsOf(kRename), 0u);

  Own().m_info.renamesLeft = 2;
  struct Case {
    const char8_t* typed;
    std::size_t sent;
  };
  for (const Case& c : {Case{u8"八个汉字的店名", 1}, Case{u8"八个汉字的长店名", 0}}) {
    SCOPED_TRACE(reinterpret_cast<const char*>(c.typed));
    const std::size_t before = RequestsOf(kRename);
    ClickOn(information->GetRenameButton());
    Frame();
    const std::vector<CCtrlMsgBoxS*> boxes = g_MsgBoxMgr.GetOpenBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    ASSERT_NE(boxes[0]->m_pInputEdit, nullptr);
    ClickOn(boxes[0]->m_pInputEdit);
    TypeText(c.typed);
    AnswerTheBox("剩余修改次数:2", true);
    Frame();
    EXPECT_EQ(RequestsOf(kRename) - before, c.sent);
    if (c.sent == 0) AnswerTheBox("餐厅名字太长!", true);
  }
  EXPECT_EQ(SentOf(886).back().body, "八个汉字的店名");

  for (int period : {1, 2, 0}) {
    ClickOn(information->GetTabs()->GetRadio(period));
    Frame();
    EXPECT_EQ(information->GetPeriod(), period);
  }
}

// The settings page: 确定 sends the typed slogan with the reward and closes the page, 取消 only
// closes it; on the stamina page 使用 without a roast in the bag, 补充 with an empty reserve and
// 补充 with no chef chosen each say why nothing happens.
TEST_F(RestaurantPressed, TheSettingsButtonsSendOrSayWhyNot) {
  constexpr int kSettingsButton = 6;
  constexpr WORD kSettings = 30, kRefill = 62;
  const auto lastTip = [] {
    const auto& tips = g_AutoTip.GetTips();
    return tips.empty() || tips.back().lines.empty() ? std::string() : tips.back().lines.front().text;
  };
  for (const bool ok : {false, true}) {
    SCOPED_TRACE(ok ? "确定" : "取消");
    ReenterGameStage();
    auto* settings = OpenOwnPage<CRestaurantSetWnd>(kSettingsButton);
    ASSERT_NE(settings, nullptr);
    ClickOn(settings->GetSloganEdit());
    TypeText(u8"欢迎光临");
    const std::size_t before = RequestsOf(kSettings);
    ClickOn(ok ? settings->GetOkButton() : settings->GetCancelButton());
    Frame();
    Frame();
    EXPECT_EQ(Find<CRestaurantWnd>()->GetPage(), nullptr) << "the page stays open";
    ASSERT_EQ(RequestsOf(kSettings) - before, ok ? 1u : 0u);
    if (ok) {
      EXPECT_TRUE(SentOf(886).back().body.ends_with("欢迎光临"));
    }
  }

  ReenterGameStage();
  auto* settings = OpenOwnPage<CRestaurantSetWnd>(kSettingsButton);
  ASSERT_NE(settings, nullptr);
  ClickOn(settings->GetTabs()->GetRadio(1));
  Frame();
  struct Case {
    DWORD reserve;
    CCtrlButtonS* (*button)(const CRestaurantSetWnd&);
    const char* tip;
  };
  const Case cases[] = {
      {5, [](const CRestaurantSetWnd& w) { return w.GetRefillButton(); }, "请选择要补充体力的厨师"},
      {0, [](const CRestaurantSetWnd& w) { return w.GetUseButton(); }, "没有可使用的物品"},
      // last: it also hands a roast to the mall's basket, which opens its purchase over the page
      {0, [](const CRestaurantSetWnd& w) { return w.GetRefillButton(); }, "没有体力储备,请使用\"厨师烤肉\"增加体力储备"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tip);
    Own().m_info.staminaReserve = c.reserve;
    g_AutoTip.RemoveAll();
    ClickOn(c.button(*settings));
    Frame();
    EXPECT_EQ(lastTip(), c.tip);
    EXPECT_EQ(RequestsOf(kRefill), 0u);
  }
}

// The washing window, opened by the clean button over two open tables: 报酬 opens the settings
// page where the reward is set; once a pass has started, 隐藏 hides the window and keeps the pass.
TEST_F(RestaurantPressed, TheWashingWindowsRewardAndHideButtons) {
  for (BYTE kind : {0, 1}) {
    std::string table(CRestaurantTable::kHeadBytes, '\0');
    table[0] = static_cast<char>(kind);
    Own().GetTable(kind)->ParseMsg(table.data(), table.size());
  }
  CRestaurantWnd* window = OpenOwnRestaurant();
  ASSERT_NE(window, nullptr);
  ClickOn(window->GetCleanButton());
  FrameWithPicturesLoaded();
  CRestaurantWashWnd* wash = window->GetWashWnd();
  ASSERT_EQ(wash->m_bShow, 1);
  ClickOn(wash->GetButton(CRestaurantWashWnd::kSet));
  FrameWithPicturesLoaded();
  ASSERT_NE(window->GetPage(), nullptr);
  EXPECT_EQ(uitest::ClassName(*window->GetPage()), "CRestaurantSetWnd");
  ClickOn(window->GetPage()->GetCloseButton());
  Frame();

  Own().m_info.dirtyDishes = 12;
  ClickOn(wash->GetButton(CRestaurantWashWnd::kStart));
  CRestaurantData::Notice(131, 0);  // the restaurant's data comes again, and the buttons follow the pass
  Frame();
  ClickOn(wash->GetButton(CRestaurantWashWnd::kHide));
  Frame();
  EXPECT_EQ(wash->m_bShow, 0);
  EXPECT_EQ(wash->GetStep(), CRestaurantWashWnd::kWashing);
}

// The pointer rests on 铁匠铺 and then goes straight on to NPC时间 beside it: the tip that shows
// is the one of the button under the pointer, and no tip covers that button.
TEST_F(RestaurantPressed, TheSmithysTipGivesWayToTheNpcButtonsBesideIt) {
  constexpr int kSmithy = 12, kNpcTime = 13;
  CRestaurantWnd* window = OpenOwnRestaurant();
  ASSERT_NE(window, nullptr);
  const CControl* smithy = window->GetPageButton(kSmithy);
  const CControl* npc = window->GetPageButton(kNpcTime);
  ASSERT_TRUE(smithy->IsVisible());
  ASSERT_TRUE(npc->IsVisible());
  RestOn(smithy);
  EXPECT_EQ(HoverTipLines(), std::vector<std::string>{"铁匠铺"});
  RestOn(npc);
  EXPECT_EQ(HoverTipLines(), std::vector<std::string>{"NPC时间"});
  const CControl* tip = root_->m_pHoverTip.get();
  ASSERT_NE(tip, nullptr);
  const bool overlaps = tip->m_bShow != 0 && tip->m_nScreenX < npc->m_nScreenX + npc->m_nWidth &&
                        npc->m_nScreenX < tip->m_nScreenX + tip->m_nWidth &&
                        tip->m_nScreenY < npc->m_nScreenY + npc->m_nHeight && npc->m_nScreenY < tip->m_nScreenY + tip->m_nHeight;
  EXPECT_FALSE(overlaps) << "the tip covers the button it names";
}

// The server's seat replies to a guest in Bob's restaurant, each after a seat that opened the
// menu: the tip each one shows, read by its text, and whether the menu goes (the guest left the
// seat or ordered) or stays for another choice.
TEST_F(RestaurantPressed, SeatRepliesTipTheirTextAndAnEndedSeatClosesTheMenu) {
  constexpr WORD kVisit = 1, kSeat = 10;
  struct Case {
    WORD p1;
    WORD code;
    const char* tip;  // "" for none
    bool menuGoes;
    BYTE leftSeat;
    BYTE ordered;
  };
  const Case cases[] = {
      {1, 0, "90秒内未点菜,自动离开!", true, 1, 0},
      {3, 0, "有NPC客人要坐这张桌子，你离开了座位!", true, 1, 0},
      {2, 0, "", true, 0, 1},
      {2, 1, "找不到座位", false, 0, 0},
      {2, 4, "没有掌勺厨师，或者掌勺厨师被餐厅主人修改了!", false, 0, 0},
      {2, 7, "资金不够!", false, 0, 0},
      {2, 12, "厨师等级不足,不能吃这道菜!", false, 0, 0},
      {2, 13, "该菜仅供NPC食用", false, 0, 0},
      {2, 14, "", false, 0, 0},
      {4, 0, "", false, 0, 0},
  };
  Handle(886, "Bob", 0, kVisit, 0);
  FrameWithPicturesLoaded();
  CRestaurantWnd* window = Find<CRestaurantWnd>();
  ASSERT_NE(window, nullptr);
  ASSERT_FALSE(g_RestaurantData.IsOwnShown());
  const auto menu = [&] { return dynamic_cast<CRestaurantMenuWnd*>(window->GetPage()); };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.p1 << "/" << c.code);
    if (window->GetPage() != nullptr) ClickOn(window->GetPage()->GetCloseButton());
    Frame();
    ASSERT_EQ(window->GetPage(), nullptr);
    g_RestaurantData.m_bSeatRequested = 1;
    g_RestaurantData.m_bLeftSeat = 0;
    g_RestaurantData.m_bOrdered = 0;
    Handle(886, {}, 0, kSeat, 0, 0);  // the seat is the guest's
    for (int frame = 0; frame < 200 && menu() == nullptr; ++frame) Frame();
    ASSERT_NE(menu(), nullptr);
    g_AutoTip.RemoveAll();
    Handle(886, {}, 0, kSeat, c.p1, c.code);
    for (int frame = 0; frame < 5; ++frame) Frame();
    std::vector<std::string> tips;
    for (const AutoTipEntry& tip : g_AutoTip.GetTips())
      for (const AutoTipLine& line : tip.lines) tips.push_back(line.text);
    EXPECT_EQ(tips, c.tip[0] == '\0' ? std::vector<std::string>{} : std::vector<std::string>{c.tip});
    EXPECT_EQ(menu() == nullptr, c.menuGoes);
    EXPECT_EQ(g_RestaurantData.m_bLeftSeat, c.leftSeat);
    EXPECT_EQ(g_RestaurantData.m_bOrdered, c.ordered);
  }
}

// Automatic strengthening started by pointer (自动, a target level picked from the list, OK):
// each try goes out as request 59, and the server's reply shows its tip by text and tells the
// page through its notice: a success below the target and a failure try again, a success at
// the target ends the run with its tip.
TEST_F(RestaurantPressed, AutomaticStrengtheningFollowsTheServersResults) {
  constexpr int kSmithButton = 12;
  constexpr WORD kStrengthen = 59;
  Own().m_info.funds = 100000;
  g_RestaurantEmloyeeEquipMgr.Clear();
  restaurant_rig::AddKitchenware(0, 301, 2);
  restaurant_rig::AddStrengthenStone(g_pSelfData->GetGoodsPack(CSelfData::kBagPack)[2]);
  auto* smith = OpenOwnPage<CKitchenwareStrengthenWnd>(kSmithButton);
  ASSERT_NE(smith, nullptr);
  ASSERT_NE(smith->Selected(), nullptr);
  ClickOn(smith->GetAutoButton());
  ASSERT_NE(smith->GetSettings(), nullptr);
  ClickOn(smith->GetSettings()->GetDropButton());
  CEditPoper* list = CEditPoper::s_pInstance;
  ASSERT_NE(list, nullptr);
  constexpr int kTargetRow = 3;  // level 4
  ClickAt(list->m_nScreenX + 10, list->m_nScreenY + CEditPoper::kRowHeight * kTargetRow + 3);
  Frame();
  EXPECT_STREQ(smith->GetSettings()->GetChoice()->GetText(), "4");
  ClickOn(smith->GetSettings()->GetOkButton());
  ASSERT_EQ(smith->GetMode(), CKitchenwareStrengthenWnd::kAuto);
  struct Reply {
    WORD p1;
    WORD level;
    std::vector<std::string> tips;
    bool goesOn;
  };
  const Reply replies[] = {
      {0, 3, {"强化成功,当前等级3"}, true},
      {1, 3, {"强化失败,当前等级3"}, true},
      {0, 4, {"强化成功,当前等级4", "恭喜，该厨具已强化至您期望的等级!"}, false},
  };
  for (const Reply& r : replies) {
    SCOPED_TRACE(r.tips.front());
    sent_.clear();
    for (int frame = 0; frame <= CKitchenwareStrengthenWnd::kCountdown && RequestsOf(kStrengthen) == 0; ++frame) Frame();
    ASSERT_EQ(RequestsOf(kStrengthen), 1u);
    g_AutoTip.RemoveAll();
    Handle(886, {}, 0, kStrengthen, r.p1, r.level);
    for (int frame = 0; frame < 3; ++frame) Frame();
    std::vector<std::string> tips;
    for (const AutoTipEntry& tip : g_AutoTip.GetTips())
      for (const AutoTipLine& line : tip.lines) tips.push_back(line.text);
    EXPECT_EQ(tips, r.tips);
    EXPECT_EQ(smith->GetMode(), r.goesOn ? CKitchenwareStrengthenWnd::kAuto : CKitchenwareStrengthenWnd::kIdle);
  }
  g_RestaurantEmloyeeEquipMgr.Clear();
}

}  // namespace
