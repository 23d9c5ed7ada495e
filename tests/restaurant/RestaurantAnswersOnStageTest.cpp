// The server's answers and the restaurant's own notices as the player meets them on the game
// stage with the kit's installation: each arrives through the client's receive path while the
// page that asked is open, and the page is then used by pointer as the player goes on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "RestaurantPressed.h"
#include "core/ConfigData.h"
#include "items/QueryResourceSendWnd.h"
#include "quests/NewbieGuide.h"
#include "restaurant/KitchenwareStrengthenWnd.h"
#include "restaurant/RestaurantEmloyeeEquipMgr.h"
#include "restaurant/RestaurantEmployeeEquipWnd.h"
#include "restaurant/RestaurantInfoWnd.h"
#include "restaurant/RestaurantKitchenWnd.h"
#include "restaurant/RestaurantQuickBuyWnd.h"
#include "restaurant/RestaurantResBuyWnd.h"
#include "restaurant/RestaurantSetWnd.h"
#include "restaurant/RestaurantStaffCtrl.h"
#include "restaurant/RestaurantTable.h"
#include "restaurant/RestaurantTableCtrl.h"
#include "restaurant/RestaurantWashWnd.h"
#include "ui/ChoiceEdit.h"
#include "ui/Scroll.h"
#include "ui/RadioGroup.h"

namespace {

using restaurant_rig::RestaurantPressed;

constexpr int kKitchenButton = 1, kSettingsButton = 6;

// The chef's stamina refilled from the reserve: 补充 asks for the chosen chef, and once the
// server has sent the chef's new record and the refill's answer, the chef choice reads the new
// stamina.
TEST_F(RestaurantPressed, ARefilledChefsStaminaShowsInTheChefChoice) {
  constexpr DWORD kBob = 3;
  constexpr WORD kRefill = 62, kOwnData = 3;
  Hire(kBob, "Bob", CRestaurantEmployee::kChef, 100);
  Own().m_info.staminaReserve = 5000;
  auto* settings = OpenOwnPage<CRestaurantSetWnd>(kSettingsButton);
  ASSERT_NE(settings, nullptr);
  ClickOn(settings->GetTabs()->GetRadio(1));
  FrameWithPicturesLoaded();
  ASSERT_NE(settings->GetChefChoice(), nullptr);
  EXPECT_STREQ(settings->GetChefChoice()->GetText(), "Bob    100/8000");
  ClickOn(settings->GetRefillButton());
  Frame();
  ASSERT_EQ(RequestsOf(kRefill), 1u);
  EXPECT_EQ(SentOf(886).back().header.value, static_cast<std::int32_t>(kBob));

  Handle(886, TlvItem(2, EmployeeRecord(kBob, "Bob", CRestaurantEmployee::kChef, 5100)), 0, kOwnData);
  Handle(886, {}, 0, kRefill, 1);
  Frame();
  EXPECT_STREQ(settings->GetChefChoice()->GetText(), "Bob    5100/8000");
}

// The guide's last step, reached by the quick buy's 确定 on its step 16, closes the kitchen and
// points at the guests' countdown for five seconds.
TEST_F(RestaurantPressed, TheGuidesLastStepPointsAtTheGuestsCountdownForFiveSeconds) {
  constexpr WORD kGuideRequest = 15;
  constexpr RECT kArrow = {400, 30, 560, 110};
  Own().m_info.level = 3;
  Own().m_info.foodStamps = 1000;
  CRestaurantWnd* window = OpenOwnRestaurant();
  ASSERT_NE(window, nullptr);
  const auto arrowPixels = [this, &kArrow] {
    std::vector<DWORD> pixels;
    for (int y = kArrow.top; y < kArrow.bottom; ++y)
      for (int x = kArrow.left; x < kArrow.right; ++x) pixels.push_back(Pixel(x, y));
    return pixels;
  };
  Frame();
  const std::vector<DWORD> room = arrowPixels();

  ClickOn(window->GetPageButton(kKitchenButton));
  FrameWithPicturesLoaded();
  auto* kitchen = dynamic_cast<CRestaurantKitchenWnd*>(window->GetPage());
  ASSERT_NE(kitchen, nullptr);
  const MenuEntryWire dish{2004, 100, 0, 1, 0, 0, 1};
  Handle(886, std::string(reinterpret_cast<const char*>(&dish), sizeof dish), 0, 4, 0, sizeof dish);
  Frame();
  g_RestaurantGuide.GotoStep(16);
  ClickOn(kitchen->GetQuickBuyButton());
  FrameWithPicturesLoaded();
  ASSERT_NE(kitchen->GetQuickBuy(), nullptr);
  ClickOn(kitchen->GetQuickBuy()->GetConfirmButton());
  Frame();
  Frame();
  EXPECT_EQ(g_RestaurantGuide.GetKey(), 17);
  ASSERT_GE(RequestsOf(kGuideRequest), 1u);
  EXPECT_EQ(SentOf(886).back().header.at8, 0);
  g_MsgBoxMgr.Clear();
  Frame();
  EXPECT_EQ(window->GetPage(), nullptr) << "the kitchen closes";
  EXPECT_NE(arrowPixels(), room) << "the arrow points at the countdown";
  now_ += 5000;
  Frame();
  EXPECT_EQ(arrowPixels(), room) << "five seconds later the arrow is gone";
}

// The kitchen's dish used by pointer, each change answered by the server: a price from the price
// list, refused (4/7), comes back to the price shown before; the chef list offers the cook, and
// once he is set (4/2) it starts with "无", which removes him (4/8); the not-for-players box
// follows the server's toggle (4/12) both ways.
TEST_F(RestaurantPressed, TheKitchensDishFollowsTheServersAnswers) {
  constexpr DWORD kBob = 3;
  constexpr WORD kDish = 2004, kDishRequest = 2, kMenuReply = 4;
  const auto dishRequests = [this](WORD kind) {
    std::vector<std::int32_t> values;
    for (const Sent& sent : SentOf(886))
      if (sent.header.at6 == kDishRequest && sent.header.at8 == kind && sent.header.at10 == kDish)
        values.push_back(sent.header.value);
    return values;
  };
  Own().m_info.level = 3;
  Hire(kBob, "Bob", CRestaurantEmployee::kChef, 100, {kDish});
  auto* kitchen = OpenOwnPage<CRestaurantKitchenWnd>(kKitchenButton);
  ASSERT_NE(kitchen, nullptr);
  const MenuEntryWire entry{kDish, 100, 0, 1, 1, 0, 1};
  Handle(886, std::string(reinterpret_cast<const char*>(&entry), sizeof entry), 0, kMenuReply, 0, sizeof entry);
  Frame();
  ASSERT_EQ(kitchen->GetSelectedRow(), 0);
  EXPECT_STREQ(kitchen->GetPriceChoice()->GetText(), "60(100%)");
  EXPECT_STREQ(kitchen->GetChefChoice()->GetText(), "无");

  ClickOn(kitchen->GetPriceChoice());
  Frame();
  EXPECT_EQ(ChoiceTexts(), (std::vector<std::string>{"48(80%)", "54(90%)", "60(100%)", "66(110%)", "72(120%)"}));
  PickChoice(4);
  EXPECT_EQ(dishRequests(3), std::vector<std::int32_t>{120});
  g_AutoTip.RemoveAll();
  Handle(886, {}, 0, kMenuReply, 7, kDish);
  Frame();
  EXPECT_EQ(LastTip(), "设置价格失败");
  EXPECT_STREQ(kitchen->GetPriceChoice()->GetText(), "60(100%)") << "the refused price stays";

  ClickOn(kitchen->GetChefDropButton());
  Frame();
  EXPECT_EQ(ChoiceTexts(), std::vector<std::string>{"Bob"});
  PickChoice(0);
  EXPECT_EQ(dishRequests(2), std::vector<std::int32_t>{static_cast<std::int32_t>(kBob)});
  EXPECT_EQ(dishRequests(3).back(), 100) << "the price goes again with the chef";
  Handle(886, {}, static_cast<std::int32_t>(kBob), kMenuReply, 2, kDish);
  Frame();
  EXPECT_STREQ(kitchen->GetChefChoice()->GetText(), "Bob");
  ClickOn(kitchen->GetChefDropButton());
  Frame();
  EXPECT_EQ(ChoiceTexts(), std::vector<std::string>{"无"});
  const std::size_t pricesBefore = dishRequests(3).size();
  PickChoice(0);
  EXPECT_EQ(dishRequests(2).back(), 0);
  EXPECT_EQ(dishRequests(3).size(), pricesBefore) << "no price goes with 无";
  Handle(886, {}, 0, kMenuReply, 8, kDish);
  Frame();
  EXPECT_STREQ(kitchen->GetChefChoice()->GetText(), "无");
  ClickOn(kitchen->GetChefDropButton());
  Frame();
  EXPECT_EQ(ChoiceTexts(), std::vector<std::string>{"Bob"}) << "the removed chef is offered again";
  PressKey(VK_ESCAPE);
  Frame();

  for (const std::int32_t forPlayers : {0, 1}) {
    SCOPED_TRACE(forPlayers);
    ClickOn(kitchen->GetNotSellBox());
    Frame();
    EXPECT_EQ(dishRequests(6).back(), forPlayers);
    EXPECT_EQ(kitchen->GetNotSellBox()->IsStateSet(), forPlayers != 0) << "until the answer the box shows the dish";
    Handle(886, {}, 0, kMenuReply, 12, kDish);
    Frame();
    EXPECT_EQ(kitchen->GetNotSellBox()->IsStateSet(), forPlayers == 0);
  }
}

// The server's markers (replies 6 and 9, each a number of frames later): 6 marks the room's
// corner and the last table of the own restaurant; 9 moves the second marker to the table it
// names, the large table for 8 and above. A visited restaurant shows neither.
TEST_F(RestaurantPressed, TheServersMarkersPointAtTheTablesTheyName) {
  constexpr WORD kMarkRoom = 6, kMarkTable = 9;
  constexpr DWORD kMarker = 3860;
  CRestaurantWnd* window = OpenOwnRestaurant();
  ASSERT_NE(window, nullptr);
  const auto at = [](POINT p) { return std::pair<LONG, LONG>{p.x, p.y}; };
  Handle(886, {}, 0, kMarkRoom);
  for (int i = 0; i < 148; ++i) Frame();
  EXPECT_EQ(window->GetMarkerA().GetCount(), 0) << "too early";
  Frame();
  Frame();
  ASSERT_EQ(window->GetMarkerA().GetEffect(0), kMarker);
  ASSERT_EQ(window->GetMarkerB().GetEffect(0), kMarker);
  EXPECT_EQ(at(window->GetMarkerAPos()), (std::pair<LONG, LONG>{-90, 450}));
  EXPECT_EQ(at(window->GetMarkerBPos()), (std::pair<LONG, LONG>{540, 272})) << "beside table 7";

  struct Case {
    WORD table;
    std::pair<LONG, LONG> marker;
  };
  for (const Case& c : {Case{3, {140, 149}}, Case{8, {333, 149}}, Case{9, {333, 149}}, Case{0, {140, 26}}}) {
    SCOPED_TRACE(c.table);
    Handle(886, {}, 0, kMarkTable, c.table);
    for (int i = 0; i < 50; ++i) Frame();
    EXPECT_EQ(at(window->GetMarkerBPos()), c.marker);
  }

  ReenterGameStage();
  CRestaurantWnd* visited = OpenRestaurant(false);
  ASSERT_NE(visited, nullptr);
  Handle(886, {}, 0, kMarkRoom);
  Handle(886, {}, 0, kMarkTable, 3);
  for (int i = 0; i < 151; ++i) Frame();
  EXPECT_EQ(visited->GetMarkerA().GetCount(), 0);
  EXPECT_EQ(visited->GetMarkerB().GetCount(), 0);
}

// The income curves (reply 35) on the information page: the pointer resting on a point shows
// its period and income, on the day tab the four hours of yesterday it stands for, on the week
// tab the day's income with yesterday last.
TEST_F(RestaurantPressed, TheIncomeCurvesPointsShowTheirIncomeWhereThePointerRests) {
  constexpr int kInformationButton = 0;
  constexpr WORD kCurves = 35;
  constexpr POINT kChart = {73, 366};
  constexpr int kChartWidth = 231, kChartHeight = 107;
  auto* information = OpenOwnPage<CRestaurantInfoWnd>(kInformationButton);
  ASSERT_NE(information, nullptr);
  EXPECT_EQ(RequestsOf(kCurves), 1u);
  const auto values = [](std::initializer_list<DWORD> list) {
    std::string bytes;
    for (DWORD v : list) bytes.append(reinterpret_cast<const char*>(&v), sizeof v);
    return bytes;
  };
  Handle(886,
         TlvItem(0, values({100, 200, 300, 400, 500, 600, 700})) +
             TlvItem(1, values({10, 20, 30, 40, 50, 60, 70})) + TlvItem(2, values({1000, 2000, 3000, 4000})),
         0, kCurves, 0);
  Frame();
  const auto restOnPoint = [&](int index, DWORD value, int count) {
    const int step = kChartWidth / (count - 1);
    const auto rise = static_cast<int>(static_cast<double>(value) / static_cast<double>(information->GetAxisMax()) *
                                       kChartHeight);
    RestAt(information->m_nScreenX + kChart.x + index * step, information->m_nScreenY + kChart.y - rise);
    return HoverTipLines();
  };
  EXPECT_EQ(restOnPoint(3, 400, 7), (std::vector<std::string>{"昨日 8:00--12:00", "收入：400资金"}));
  EXPECT_EQ(restOnPoint(0, 100, 7), (std::vector<std::string>{"前天 20:00--24:00", "收入：100资金"}));
  ClickOn(information->GetTabs()->GetRadio(1));
  Frame();
  EXPECT_EQ(restOnPoint(6, 10, 7), std::vector<std::string>{"收入：10资金"}) << "yesterday last";
  ClickOn(information->GetTabs()->GetRadio(2));
  Frame();
  EXPECT_EQ(restOnPoint(0, 4000, 4), std::vector<std::string>{"收入：4000资金"});
}

// A piece of kitchenware in the wardrobe, its menu's 升级 by right click: without the upgrade
// card, or above level 30, an alert says why; otherwise the upgrade dialog shows the piece and
// holds its cell, its Cancel lets the cell go and sends nothing, its confirm asks for the piece.
TEST_F(RestaurantPressed, TheWardrobesKitchenwareUpgradeAsksForItsCardAndItsPiece) {
  constexpr int kWardrobeButton = 4, kKitchenwareTab = 2;
  constexpr DWORD kBoard = 4321;
  constexpr WORD kUpgrade = 63;
  Hire(1, "Bob", CRestaurantEmployee::kChef);
  CGoodRecord& board = g_RestaurantEmloyeeEquipMgr.GetCells()[5 * CRestaurantEmloyeeEquipMgr::kCellsPerPage];
  board.SetId(kBoard);
  board.SetStdMode(60);
  board.SetLevelByte(31);
  auto* wardrobe = OpenOwnPage<CRestaurantEmployeeEquipWnd>(kWardrobeButton);
  ASSERT_NE(wardrobe, nullptr);
  ClickOn(wardrobe->GetTabs()->GetRadio(kKitchenwareTab));
  FrameWithPicturesLoaded();
  CCtrlGoodIcon* cell = wardrobe->GetCell(0);
  ASSERT_NE(cell->GetGood(), nullptr);
  ASSERT_EQ(cell->GetGood()->Wire().id, kBoard) << "the board is not in the first cell";
  const auto upgradeFromTheMenu = [&] {
    RightClickOn(cell);
    Frame();
    PickMenuEntry("升级");
    Frame();
  };

  upgradeFromTheMenu();
  AnswerTheBox("很抱歉，您包裹内没有\"厨具升级卡\"无法升级当前厨具！", true);
  CGoodRecord& card = g_pSelfData->GetGoodsPack(CCtrlGoodIcon::kPackBag)[0];
  card.SetId(77);
  card.SetStdMode(268);
  card.SetShape(1717);
  upgradeFromTheMenu();
  AnswerTheBox("很抱歉，本次升级仅针对27-30级", true);
  EXPECT_EQ(wardrobe->GetUpgrade(), nullptr);

  board.SetLevelByte(3);
  for (const bool confirm : {false, true}) {
    SCOPED_TRACE(confirm ? "confirm" : "cancel");
    upgradeFromTheMenu();
    CRestaurantUpgradeWnd* dialog = wardrobe->GetUpgrade();
    ASSERT_NE(dialog, nullptr);
    FrameWithPicturesLoaded();
    ASSERT_NE(dialog->GetIcon()->GetGood(), nullptr);
    EXPECT_EQ(dialog->GetIcon()->GetGood()->Wire().id, kBoard);
    EXPECT_EQ(cell->m_bInputOff, 1) << "the cell is held while the dialog shows it";
    ClickOn(confirm ? dialog->GetConfirmButton() : dialog->GetCancelButton());
    Frame();
    Frame();
    EXPECT_EQ(wardrobe->GetUpgrade(), nullptr) << "the dialog stays";
    EXPECT_EQ(cell->m_bInputOff, 0);
    EXPECT_EQ(RequestsOf(kUpgrade), confirm ? 1u : 0u);
  }
  EXPECT_EQ(SentOf(886).back().header.value, static_cast<std::int32_t>(kBoard));
}

// An NPC guest at a players' table of a visited restaurant, clicked, asks whether to pay for
// sending it away; only the question's OK sends the guest away. In the own restaurant the same
// guest's tip offers nothing and a click on it asks nothing.
TEST_F(RestaurantPressed, AVisitorsClickOnAnNpcGuestAsksBeforeSendingItAway) {
  constexpr BYTE kTable = 1;
  constexpr WORD kSeat = 11, kSendAway = 3;
  std::string npcGuest(CRestaurantTable::kHeadBytes, '\0');
  npcGuest[0] = static_cast<char>(kTable);
  npcGuest[1] = 1;  // an NPC sits there
  const DWORD seconds = 600;
  std::memcpy(&npcGuest[4], &seconds, sizeof seconds);
  npcGuest.append("\x01\x00", 2);
  const auto tipHas = [](const char* text) {
    const std::vector<std::string> lines = restaurant_rig::TipLineTexts();
    return std::ranges::any_of(lines, [text](const std::string& line) { return line.starts_with(text); });
  };
  for (const bool own : {false, true}) {
    SCOPED_TRACE(own ? "own" : "visited");
    ReenterGameStage();
    g_RestaurantData.GetRestaurant(own).GetTable(kTable)->ParseMsg(npcGuest.data(), npcGuest.size());
    CRestaurantWnd* window = OpenRestaurant(own);
    ASSERT_NE(window, nullptr);
    const std::optional<POINT> onGuest = FindPointIn(*window->GetTableCtrl(kTable), [&] { return tipHas("NPC:"); });
    ASSERT_TRUE(onGuest.has_value()) << "the pointer finds no guest";
    // The first point found is the top of the guest's head, which its idle frames leave at
    // times: the pointer goes on to its body.
    const POINT onBody{onGuest->x, onGuest->y + 25};
    PointAt(onBody.x, onBody.y);
    Frame();
    EXPECT_EQ(tipHas("(点击请其离开)"), !own);
    if (own) {
      ClickAt(onBody.x, onBody.y);
      Frame();
      EXPECT_TRUE(g_MsgBoxMgr.GetOpenBoxes().empty());
      continue;
    }
    for (const bool ok : {false, true}) {
      PointAt(onBody.x, onBody.y);  // back from the question's button: the guest is drawn under it
      Frame();
      ClickAt(onBody.x, onBody.y);
      Frame();
      AnswerTheBox("请NPC离席需支付50资金,让其离席吗?", ok);
      ASSERT_EQ(RequestsOf(kSeat), ok ? 1u : 0u);
    }
    EXPECT_EQ(SentOf(886).back().header.at8, kSendAway);
    EXPECT_EQ(SentOf(886).back().header.at10, kTable);
  }
}

// A right click on a figure of the room turns it right, the eighth direction back to the first.
TEST_F(RestaurantPressed, ARightClickOnAFigureTurnsItRight) {
  Hire(1, "Bob", CRestaurantEmployee::kChef);
  CRestaurantWnd* window = OpenOwnRestaurant();
  ASSERT_NE(window, nullptr);
  ASSERT_EQ(window->GetChefs().size(), 1u);
  for (CRestaurantFigureCtrl* figure : {static_cast<CRestaurantFigureCtrl*>(window->GetBoss()),
                                        static_cast<CRestaurantFigureCtrl*>(window->GetChefs()[0])}) {
    SCOPED_TRACE(uitest::ClassName(*figure));
    PointAt(790, 590);
    Frame();
    const std::optional<POINT> onFigure = PointOnFigure(*figure);
    ASSERT_TRUE(onFigure.has_value());
    for (int turn = 0; turn < CRestaurantFigureCtrl::kDirections; ++turn) {
      const int before = figure->GetDir();
      RightClickAt(onFigure->x, onFigure->y);
      Frame();
      EXPECT_EQ(figure->GetDir(), (before + 1) % CRestaurantFigureCtrl::kDirections);
    }
  }
}

// The staff page's position list, its menu's 放出展示 and 收回展示 as the server's answer (8/5)
// names the shown employee, and the re-training window's question: without the certificate in
// the bag an alert, with it the re-training of its kind, and the window closes.
TEST_F(RestaurantPressed, TheStaffPagesPositionShowAndReTrainingFollowTheirAnswers) {
  constexpr WORD kStaff = 10, kStaffReply = 8, kShown = 5;
  constexpr DWORD kBob = 7;
  Hire(kBob, "Bob", CRestaurantEmployee::kResting);
  CRestaurantEmployeeManage* staff = OpenStaffPage();
  ASSERT_NE(staff, nullptr);
  const auto last = [this] { return SentOf(886).back().header; };
  const POINT row{staff->m_nScreenX + 200, staff->m_nScreenY + 80};

  ClickOn(staff->GetPositionDrop());
  Frame();
  EXPECT_EQ(ChoiceTexts(), (std::vector<std::string>{"休息", "厨师", "服务员"}));
  PickChoice(1);
  EXPECT_EQ(last().at6, kStaff);
  EXPECT_EQ(last().at8, 4);
  EXPECT_EQ(last().at10, 1);
  EXPECT_EQ(last().value, static_cast<std::int32_t>(kBob));

  struct Show {
    const char* entry;
    WORD action;
    std::int32_t sent;
    DWORD shownAfter;
  };
  for (const Show& c : {Show{"放出展示", 9, static_cast<std::int32_t>(kBob), kBob}, Show{"收回展示", 10, 0, 0}}) {
    SCOPED_TRACE(c.entry);
    RightClickAt(row.x, row.y);
    Frame();
    PickMenuEntry(c.entry);
    EXPECT_EQ(last().at8, c.action);
    EXPECT_EQ(last().value, c.sent);
    Handle(886, {}, static_cast<std::int32_t>(c.shownAfter), kStaffReply, kShown);
    Frame();
  }

  struct ReTraining {
    const char* entry;
    WORD certificate;
    const char* question;
    const char* missing;
    WORD action;
  };
  const ReTraining kinds[] = {
      {"重修", 1617, "让厨师重修需要消耗道具“厨师重修证”一份", "您的包裹中没有厨师重修证，您可以在游戏商城内购买该道具。", 11},
      {"高级重修", 1665, "让厨师重修需要消耗道具“高级重修证”一份", "您的包裹中没有高级重修证，您可以在游戏商城内购买该道具。", 12},
  };
  CGoodRecord& bagSlot = g_pSelfData->GetGoodsPack(CCtrlGoodIcon::kPackBag)[3];
  for (const ReTraining& c : kinds) {
    SCOPED_TRACE(c.entry);
    bagSlot = CGoodRecord();
    for (const bool held : {false, true}) {
      RightClickAt(row.x, row.y);
      Frame();
      PickMenuEntry(c.entry);
      FrameWithPicturesLoaded();
      auto* window = dynamic_cast<CEmployeeReEnhanceWnd*>(staff->GetSubWnd(CRestaurantEmployeeManage::kReEnhance));
      ASSERT_NE(window, nullptr);
      const std::size_t before = RequestsOf(kStaff);
      ClickOn(window->GetConfirmButton());
      Frame();
      AnswerTheBox(c.question, true);
      if (!held) {
        AnswerTheBox(c.missing, true);
        EXPECT_EQ(RequestsOf(kStaff), before);
        ClickOn(window->GetCancelButton());
        Frame();
        Frame();
        EXPECT_EQ(staff->GetSubWnd(CRestaurantEmployeeManage::kReEnhance), nullptr) << "Cancel leaves it open";
        bagSlot.SetId(88);
        bagSlot.SetStdMode(268);
        bagSlot.SetShape(c.certificate);
        continue;
      }
      Frame();
      ASSERT_EQ(RequestsOf(kStaff), before + 1);
      EXPECT_EQ(last().at8, c.action);
      EXPECT_EQ(last().value, static_cast<std::int32_t>(kBob));
      EXPECT_EQ(staff->GetSubWnd(CRestaurantEmployeeManage::kReEnhance), nullptr) << "the window stays";
    }
  }
}

// The staff list of twelve, two more than it shows: the wheel on the bar brings the next
// employee into the first row, the selection keeping its row; a press on the track below the
// thumb goes to the end of the list, and the wheel the other way brings the list back a row.
TEST_F(RestaurantPressed, TheStaffListScrollsByItsBarAndTheWheel) {
  for (DWORD id = 1; id <= 12; ++id) Hire(id, ("emp" + std::to_string(id)).c_str(), CRestaurantEmployee::kResting);
  CRestaurantEmployeeManage* staff = OpenStaffPage();
  ASSERT_NE(staff, nullptr);
  CCtrlScroll* bar = staff->GetScroll();
  ASSERT_NE(bar, nullptr);
  ASSERT_EQ(bar->GetRange(), 2);
  ASSERT_EQ(staff->GetSelected()->GetId(), 1u);
  const auto wheel = [&](int notches) {
    WheelAt(bar->m_nScreenX + bar->m_nWidth / 2, bar->m_nScreenY + bar->m_nHeight / 2, notches);
    Frame();
  };
  wheel(-1);
  EXPECT_EQ(staff->GetTop(), 1);
  EXPECT_EQ(staff->GetSelected()->GetId(), 2u) << "the selection keeps its row";
  ClickIn(*bar, bar->m_nWidth / 2, bar->m_nHeight - 4);
  Frame();
  EXPECT_EQ(staff->GetTop(), 2) << "the last employee shows in the last row";
  wheel(1);
  EXPECT_EQ(staff->GetTop(), 1);
}

// The smithy used by pointer over 21 chopping boards: its page buttons; without the stone's tick
// and without the fee, 强化 says so; with the fee it runs, its stop stops it, and run out it asks
// to strengthen the selected board with the funds; 自动 opens its settings, whose level list and
// OK start the automatic strengthening, which its stop stops, and whose Cancel starts nothing;
// the help button opens the explanation, which its close box closes; 商店 opens the kitchenware
// shop.
TEST_F(RestaurantPressed, TheSmithysButtonsDoWhatTheySay) {
  constexpr int kSmithyButton = 12;
  constexpr WORD kStrengthen = 59, kFee = 100;
  constexpr std::size_t kIdAt = 4, kFeeAt = 48;
  for (int i = 0; i < 21; ++i) {
    BYTE wire[CGoodRecord::kWireSize] = {};
    const auto id = static_cast<DWORD>(500 + i);
    std::memcpy(wire + kIdAt, &id, sizeof id);
    std::memcpy(wire + kFeeAt, &kFee, sizeof kFee);
    g_RestaurantEmloyeeEquipMgr.GetCells()[5 * CRestaurantEmloyeeEquipMgr::kCellsPerPage + i].LoadWire(wire);
  }
  Own().m_info.funds = kFee - 1;
  auto* smithy = OpenOwnPage<CKitchenwareStrengthenWnd>(kSmithyButton);
  ASSERT_NE(smithy, nullptr);
  ASSERT_EQ(smithy->GetPageCount(), 2);
  ClickOn(smithy->GetNextButton());
  Frame();
  EXPECT_EQ(smithy->GetPage(), 2);
  ClickOn(smithy->GetPrevButton());
  Frame();
  EXPECT_EQ(smithy->GetPage(), 1);
  ASSERT_NE(smithy->Selected(), nullptr);
  ASSERT_EQ(smithy->Selected()->Wire().id, 500u);

  ClickOn(smithy->GetStoneBox());
  Frame();
  ASSERT_FALSE(smithy->GetStoneBox()->IsStateSet());
  g_AutoTip.RemoveAll();
  ClickOn(smithy->GetStrengthenButton());
  Frame();
  EXPECT_EQ(LastTip(), "资金不够了!");
  EXPECT_EQ(smithy->GetMode(), CKitchenwareStrengthenWnd::kIdle);

  Own().m_info.funds = kFee;
  ClickOn(smithy->GetStrengthenButton());
  Frame();
  ASSERT_EQ(smithy->GetMode(), CKitchenwareStrengthenWnd::kSingle);
  ClickOn(smithy->GetStopButton());
  Frame();
  EXPECT_EQ(smithy->GetMode(), CKitchenwareStrengthenWnd::kIdle);
  ClickOn(smithy->GetStrengthenButton());
  for (int i = 0; i <= CKitchenwareStrengthenWnd::kCountdown; ++i) Frame();
  ASSERT_EQ(RequestsOf(kStrengthen), 1u);
  const DWORD body[2] = {500, 0};
  EXPECT_EQ(SentOf(886).back().body, std::string(reinterpret_cast<const char*>(body), sizeof body));
  EXPECT_EQ(smithy->GetMode(), CKitchenwareStrengthenWnd::kIdle);

  for (const bool ok : {false, true}) {
    SCOPED_TRACE(ok ? "OK" : "Cancel");
    ClickOn(smithy->GetAutoButton());
    FrameWithPicturesLoaded();
    CKitchenwareAutoStrengthenWnd* settings = smithy->GetSettings();
    ASSERT_NE(settings, nullptr);
    ClickOn(settings->GetDropButton());
    Frame();
    ASSERT_EQ(ChoiceTexts().size(), 15u);
    PickChoice(4);
    EXPECT_STREQ(settings->GetChoice()->GetText(), "5");
    ClickOn(ok ? settings->GetOkButton() : settings->GetCancelButton());
    Frame();
    Frame();
    EXPECT_EQ(smithy->GetSettings(), nullptr) << "the settings stay open";
    EXPECT_EQ(smithy->GetMode(), ok ? CKitchenwareStrengthenWnd::kAuto : CKitchenwareStrengthenWnd::kIdle);
  }
  EXPECT_EQ(smithy->GetTarget(), 5);
  ClickOn(smithy->GetStopButton());
  Frame();
  EXPECT_EQ(smithy->GetMode(), CKitchenwareStrengthenWnd::kIdle);

  ClickOn(smithy->GetHelpButton());
  FrameWithPicturesLoaded();
  ASSERT_NE(smithy->GetHelpWnd(), nullptr);
  ClickOn(smithy->GetHelpWnd()->GetCloseButton());
  Frame();
  Frame();
  EXPECT_EQ(smithy->GetHelpWnd(), nullptr);

  ClickOn(smithy->GetShopButton());
  FrameWithPicturesLoaded();
  auto* shop = dynamic_cast<CRestaurantResBuyWnd*>(Find<CRestaurantWnd>()->GetPage());
  ASSERT_NE(shop, nullptr);
  EXPECT_EQ(shop->GetCurPage(), CRestaurantResBuyWnd::kShopPage);
}

// The stamina page's 使用 with a chef's roast in the bag uses that roast (the second of its two
// templates too), and 购买 asks to buy 600 of them.
TEST_F(RestaurantPressed, TheStaminaPagesUseTakesTheBagsRoastAndBuyAsksToBuyMore) {
  constexpr WORD kUseItem = 1000;
  CGoodRecord& roast = g_pSelfData->GetGoodsPack(CCtrlGoodIcon::kPackBag)[5];
  roast.SetId(99);
  roast.SetIndex(CRestaurantSetWnd::kRoastTemplateB);
  roast.SetCount(3);
  auto* settings = OpenOwnPage<CRestaurantSetWnd>(kSettingsButton);
  ASSERT_NE(settings, nullptr);
  ClickOn(settings->GetTabs()->GetRadio(1));
  FrameWithPicturesLoaded();
  EXPECT_EQ(settings->GetRoastCount(), 3u);
  ClickOn(settings->GetUseButton());
  Frame();
  const std::vector<Sent> used = SentOf(kUseItem);
  ASSERT_EQ(used.size(), 1u);
  EXPECT_EQ(used[0].header.value, 99);
  const auto* bytes = reinterpret_cast<const BYTE*>(&used[0].header);
  EXPECT_EQ(bytes[6], CCtrlGoodIcon::kPackBag);
  EXPECT_EQ(bytes[7], 253) << "the roast is used, not moved";

  ClickOn(settings->GetBuyButton());
  FrameWithPicturesLoaded();
  auto* confirm = Find<CQueryResourceSendWnd>();
  ASSERT_NE(confirm, nullptr) << "no purchase question opens";
  EXPECT_EQ(CRestaurantSetWnd::GetBasketOffer().Wire().count, 600);
}

// The kitchen's special-dish box: a dish that is not on offer may not be special; one cooked by
// its chef from the stock asks, a refusal (4/11) takes the tick back and a success (4/10) keeps
// it.
TEST_F(RestaurantPressed, TheKitchensSpecialBoxFollowsTheServersAnswer) {
  constexpr DWORD kBob = 3;
  constexpr WORD kDish = 2004, kMenuReply = 4, kStockReply = 5, kMelon = 4;
  Own().m_info.level = 3;
  Hire(kBob, "Bob", CRestaurantEmployee::kChef, 100, {kDish});
  auto* kitchen = OpenOwnPage<CRestaurantKitchenWnd>(kKitchenButton);
  ASSERT_NE(kitchen, nullptr);
  const auto menu = [](DWORD chef) {
    const MenuEntryWire entry{kDish, 100, chef, 1, 1, 0, 1};
    Handle(886, std::string(reinterpret_cast<const char*>(&entry), sizeof entry), 0, kMenuReply, 0, sizeof entry);
  };
  menu(0);
  Frame();
  ClickOn(kitchen->GetSpecialBox());
  Frame();
  EXPECT_EQ(LastTip(), "未上架菜不可设置为特色菜");
  EXPECT_FALSE(kitchen->GetSpecialBox()->IsStateSet());

  const StockEntry melons{kMelon, 10};
  Handle(886, std::string(reinterpret_cast<const char*>(&melons), sizeof melons), 0, kStockReply, 0);
  menu(kBob);
  Frame();
  const auto specials = [this] {
    std::vector<std::int32_t> values;
    for (const Sent& sent : SentOf(886))
      if (sent.header.at6 == 2 && sent.header.at8 == 5) values.push_back(sent.header.value);
    return values;
  };
  for (const WORD answer : {11, 10}) {
    SCOPED_TRACE(answer);
    ClickOn(kitchen->GetSpecialBox());
    Frame();
    EXPECT_EQ(specials().back(), 1);
    Handle(886, {}, 0, kMenuReply, answer, kDish);
    Frame();
    EXPECT_EQ(kitchen->GetSpecialBox()->IsStateSet(), answer == 10);
  }
}

// The purchase window: on the shop's page, once the server's list has come, each renewal asks
// for its coupons first and goes out only with OK, and a second renewal within a second is
// refused; 我的厨具 opens the smithy; on the garden page a typed quantity of a harvested fruit
// goes out after the import question, and the server's answer says it is done.
TEST_F(RestaurantPressed, ThePurchaseWindowsRenewalsMyKitchenwareAndImport) {
  constexpr int kPurchaseButton = 3;
  constexpr WORD kShop = 60, kGoods = 3, kGoodsReply = 5, kGardenAmounts = 3, kImported = 4, kImport = 4;
  constexpr WORD kRadish = 1;
  // The program reads its settings once its resources are open, as they are in a game.
  CConfigData::SetResourceReaderProbe([] { return true; });
  struct ProbeReset {
    ~ProbeReset() { CConfigData::SetResourceReaderProbe(nullptr); }
  } probeReset;
  CRestaurantWnd* window = OpenOwnRestaurant();
  ASSERT_NE(window, nullptr);
  constexpr WORD kOwnData = 3;
  Handle(886, TlvItem(1, std::string(sizeof(RestaurantInfo), '\0')), 0, kOwnData);  // the room's data
  ClickOn(window->GetPageButton(kPurchaseButton));
  FrameWithPicturesLoaded();
  auto* purchase = dynamic_cast<CRestaurantResBuyWnd*>(window->GetPage());
  ASSERT_NE(purchase, nullptr);
  ASSERT_EQ(purchase->GetCurPage(), CRestaurantResBuyWnd::kShopPage);
  EXPECT_FALSE(purchase->GetRenewButton(false)->IsEnabled()) << "no renewal before the list";
  Handle(886, {}, 0, kShop, 0, 10);
  Frame();
  ASSERT_TRUE(purchase->GetRenewButton(false)->IsEnabled()) << "the list has come";
  const auto renewals = [this](WORD kind) {
    std::size_t n = 0;
    for (const Sent& sent : SentOf(886)) n += sent.header.at6 == kShop && sent.header.at8 == kind ? 1 : 0;
    return n;
  };
  struct Renewal {
    bool senior;
    bool ok;
    const char* asks;
  };
  for (const Renewal& c : {Renewal{false, false, "立即刷新装备需要消耗1点券"}, Renewal{false, true, "立即刷新装备需要消耗1点券"},
                           Renewal{true, true, "高级刷新需要消耗5点券"}}) {
    SCOPED_TRACE(std::string(c.senior ? "senior" : "plain") + (c.ok ? " OK" : " Cancel"));
    now_ += 2000;
    const WORD kind = c.senior ? 2 : 1;
    const std::size_t before = renewals(kind);
    ClickOn(purchase->GetRenewButton(c.senior));
    Frame();
    const std::vector<CCtrlMsgBoxS*> boxes = g_MsgBoxMgr.GetOpenBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0]->GetRequest().strText.find(c.asks), std::string::npos);
    ClickOn(c.ok ? boxes[0]->m_pOkButton : boxes[0]->m_pCancelButton);
    Frame();
    Frame();
    EXPECT_EQ(renewals(kind) - before, c.ok ? 1u : 0u);
  }
  ClickOn(purchase->GetRenewButton(false));
  Frame();
  EXPECT_EQ(LastTip(), "刷新间隔太短，请稍候刷新");
  EXPECT_TRUE(g_MsgBoxMgr.GetOpenBoxes().empty());

  ClickOn(purchase->GetMyKitchenwareButton());
  FrameWithPicturesLoaded();
  EXPECT_NE(dynamic_cast<CKitchenwareStrengthenWnd*>(window->GetPage()), nullptr) << "the smithy does not open";

  ClickOn(window->GetPageButton(kPurchaseButton));
  FrameWithPicturesLoaded();
  purchase = dynamic_cast<CRestaurantResBuyWnd*>(window->GetPage());
  ASSERT_NE(purchase, nullptr);
  ClickOn(purchase->GetTabs()->GetRadio(CRestaurantResBuyWnd::kGardenPage));
  FrameWithPicturesLoaded();
  ASSERT_EQ(purchase->GetCurPage(), CRestaurantResBuyWnd::kGardenPage);
  const StockEntry harvest{kRadish, 50};
  Handle(886, std::string(reinterpret_cast<const char*>(&harvest), sizeof harvest), 0, kGoodsReply, kGardenAmounts);
  Frame();
  ClickOn(purchase->GetEdit(0));
  PressKey(VK_BACK);
  TypeText(u8"20");
  Frame();
  EXPECT_EQ(purchase->GetQuantity(0), 20);
  ClickOn(purchase->GetImportButton());
  Frame();
  AnswerTheBox("需要将这些果实从花园导到餐厅里吗？", true);
  const Sent sent = SentOf(886).back();
  ASSERT_EQ(sent.header.at6, kGoods);
  EXPECT_EQ(sent.header.at8, kImport);
  const DWORD twenty = 20;
  EXPECT_EQ(sent.body, std::string("\x01\x00", 2) + std::string(reinterpret_cast<const char*>(&twenty), 4));
  Handle(886, {}, 0, kGoodsReply, kImported);
  Frame();
  AnswerTheBox("导入成功!", true);
}

// A visitor sits a chef down: the free players' table offers 吃饭, which opens the chooser of
// the player's twelve employees; its page buttons turn the two pages, an employee still full
// cannot be chosen, and a hungry one goes to the table: the request names the table and the
// employee, and the chooser closes.
TEST_F(RestaurantPressed, TheChefChooserSendsTheChosenEmployeeToTheTable) {
  constexpr BYTE kTable = 1;
  constexpr WORD kSeat = 11;
  constexpr std::size_t kMealAt = 27;
  for (DWORD id = 1; id <= 12; ++id) {
    std::string wire = EmployeeRecord(id, ("emp" + std::to_string(id)).c_str(), CRestaurantEmployee::kChef);
    const DWORD meal = id == 2 ? 600 : 0;  // the second has eaten lately
    std::memcpy(&wire[kMealAt], &meal, sizeof meal);
    Own().m_employees[id].ReadFrom(wire.data(), wire.size());
  }
  std::string freeTable(CRestaurantTable::kHeadBytes, '\0');
  freeTable[0] = static_cast<char>(kTable);
  g_RestaurantData.GetRestaurant(false).GetTable(kTable)->ParseMsg(freeTable.data(), freeTable.size());
  CRestaurantWnd* window = OpenRestaurant(false);
  ASSERT_NE(window, nullptr);
  CRestaurantTableCtrl* table = window->GetTableCtrl(kTable);
  ClickIn(*table, 10, table->m_nHeight - 50);
  ASSERT_NE(table->GetEatButton(), nullptr);
  for (int i = 0; i < 12; ++i) Frame();  // the button slides up to its place
  ClickOn(table->GetEatButton());
  FrameWithPicturesLoaded();
  auto* chooser = dynamic_cast<CRestaurantChooseChefEatWnd*>(window->GetPage());
  ASSERT_NE(chooser, nullptr);
  EXPECT_EQ(chooser->GetPageCount(), 2);
  ClickOn(chooser->GetNext());
  Frame();
  EXPECT_EQ(chooser->GetPage(), 2);
  EXPECT_EQ(chooser->GetChooseButton(1)->m_bShow, 1);
  EXPECT_EQ(chooser->GetChooseButton(2)->m_bShow, 0) << "twelve employees fill two rows of the second page";
  ClickOn(chooser->GetPrev());
  Frame();
  ASSERT_EQ(chooser->GetPage(), 1);
  ClickOn(chooser->GetChooseButton(1));
  Frame();
  EXPECT_EQ(RequestsOf(kSeat), 0u) << "a full employee sits down";
  ClickOn(chooser->GetChooseButton(0));
  Frame();
  Frame();
  ASSERT_EQ(RequestsOf(kSeat), 1u);
  const MsgHeader sent = SentOf(886).back().header;
  EXPECT_EQ(sent.at8, 0);
  EXPECT_EQ(sent.at10, kTable);
  EXPECT_EQ(sent.value, 1);
  EXPECT_EQ(window->GetPage(), nullptr) << "the chooser stays open";
}

// The ingredients page's 购买 with a typed quantity: short of food stamps it says so and buys
// nothing; once the server's stock reply has brought the stamps, the typed quantity goes out
// and the quantity goes back to 0.
TEST_F(RestaurantPressed, TheIngredientsBuyGoesOutOnlyWithTheStampsForIt) {
  constexpr int kPurchaseButton = 3;
  constexpr WORD kOwnData = 3, kGoods = 3, kGoodsReply = 5, kBuy = 2, kPork = 101;
  CRestaurantWnd* window = OpenOwnRestaurant();
  ASSERT_NE(window, nullptr);
  RestaurantInfo info{};
  info.foodStamps = 5;
  Handle(886, TlvItem(1, std::string(reinterpret_cast<const char*>(&info), sizeof info)), 0, kOwnData);
  ClickOn(window->GetPageButton(kPurchaseButton));
  FrameWithPicturesLoaded();
  auto* purchase = dynamic_cast<CRestaurantResBuyWnd*>(window->GetPage());
  ASSERT_NE(purchase, nullptr);
  ClickOn(purchase->GetTabs()->GetRadio(CRestaurantResBuyWnd::kStuffPage));
  FrameWithPicturesLoaded();
  ASSERT_EQ(purchase->GetCurPage(), CRestaurantResBuyWnd::kStuffPage);
  const auto typeTwo = [&] {
    ClickOn(purchase->GetEdit(0));
    PressKey(VK_BACK);
    TypeText(u8"2");
    Frame();
  };
  typeTwo();
  ASSERT_EQ(purchase->GetQuantity(0), 2);
  EXPECT_EQ(purchase->GetRequiredStamps(), 10u);
  const std::size_t before = RequestsOf(kGoods);
  ClickOn(purchase->GetBuyButton());
  Frame();
  AnswerTheBox("您当前粮票不足，不能购买", true);
  EXPECT_EQ(RequestsOf(kGoods), before);

  Handle(886, {}, 100, kGoodsReply, 0);  // the stock list, with 100 food stamps
  Frame();
  typeTwo();
  ClickOn(purchase->GetBuyButton());
  Frame();
  const Sent sent = SentOf(886).back();
  ASSERT_EQ(sent.header.at6, kGoods);
  EXPECT_EQ(sent.header.at8, kBuy);
  const DWORD two = 2;
  EXPECT_EQ(sent.body, std::string(reinterpret_cast<const char*>(&kPork), 2) + std::string(reinterpret_cast<const char*>(&two), 4));
  EXPECT_STREQ(purchase->GetEdit(0)->GetText(), "0");
}

// The staff page is as wide as the restaurant, but beside its picture the restaurant's own
// buttons show: each takes the pointer with the page open, as it does without it.
TEST_F(RestaurantPressed, TheRestaurantsButtonsBesideTheStaffPageTakeThePointer) {
  constexpr int kSmithyButton = 12, kVisitTimesButton = 13;
  for (BYTE kind : {0, 1}) {  // two open tables with dirty dishes show the dish button
    std::string table(CRestaurantTable::kHeadBytes, '\0');
    table[0] = static_cast<char>(kind);
    Own().GetTable(kind)->ParseMsg(table.data(), table.size());
  }
  Own().m_info.dirtyDishes = 4;
  struct Case {
    const char* button;
    CControl* (*pick)(const CRestaurantWnd&);
    const char* opens;  // the page it opens; null: the washing window
  };
  const Case cases[] = {
      {"铁匠铺", [](const CRestaurantWnd& w) -> CControl* { return w.GetPageButton(kSmithyButton); },
       "CKitchenwareStrengthenWnd"},
      {"NPC时间", [](const CRestaurantWnd& w) -> CControl* { return w.GetPageButton(kVisitTimesButton); },
       "CRestaurantNpcTimeWnd"},
      {"脏", [](const CRestaurantWnd& w) -> CControl* { return w.GetDirtyButton(); }, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    ReenterGameStage();
    CRestaurantEmployeeManage* staff = OpenStaffPage();
    ASSERT_NE(staff, nullptr);
    CRestaurantWnd* window = Find<CRestaurantWnd>();
    const CControl* button = c.pick(*window);
    ASSERT_TRUE(button != nullptr && button->IsVisible());
    ClickOn(button);
    FrameWithPicturesLoaded();
    if (c.opens == nullptr) {
      EXPECT_EQ(window->GetWashWnd()->m_bShow, 1) << "the washing window does not open";
      continue;
    }
    ASSERT_NE(window->GetPage(), nullptr);
    EXPECT_EQ(uitest::ClassName(*window->GetPage()), c.opens);
  }
}

}  // namespace
