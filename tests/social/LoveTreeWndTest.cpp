// The love-tree windows drawn headless: choosing the partner and the page, the water state
// and gauges, the tending actions and their result text, the supplies' limits and prices, and
// the gardener's links and fee.
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "SocialFixture.h"
#include "SocialWindowsFixture.h"
#include "social/LoveTreeConsignWnd.h"
#include "social/LoveTreeStockWnd.h"
#include "social/LoveTreeWnd.h"
#include "social/LoverData.h"
#include "support/RootPointer.h"
#include "ui/ButtonS.h"
#include "ui/Edit.h"
#include "ui/MultiEdit.h"

namespace {

// Opens the love tree, supply and gardener windows over one shared model, g_LoverDataMgr, and
// checks the texts they show and the requests they send. SetUp feeds the player Me, the partner
// Ann and tree 7, which Ann's record names as hers. The windows read the model again as frames are
// drawn, so a test changes a record or calls Tree, draws a frame and then looks at the window.
// TearDown empties the model, since it is global and outlives the test.
class LoveTreeWindows : public SocialWindowsTest {
 protected:
  void SetUp() override {
    SocialWindowsTest::SetUp();
    gameData_->SetCharName("Me");
    g_LoverDataMgr.Clear();
    // A name in field 0 opens a record and the fields after it belong to that name: 60 to 62 go to
    // Me, 306 to Ann. Field 5 then lists Ann as partner. The 145 in field 62 is the water the
    // player holds, which the tips and the supply limit use later.
    const std::string partners = Field(0, "Me") + FieldValue<float>(60, 1.5f) + FieldValue<DWORD>(61, 1) +
                                 FieldValue<std::int16_t>(62, 145) + Field(0, "Ann") + FieldValue<DWORD>(306, 7) +
                                 Field(5, std::string("Ann", 3));
    g_LoverDataMgr.InitialData(reinterpret_cast<const BYTE*>(partners.data()), partners.size());
    Tree(2, 10, 100, 0);
  }
  void TearDown() override {
    g_LoverDataMgr.Clear();
    SocialWindowsTest::TearDown();
  }
  static void Tree(DWORD stage, WORD water, WORD capacity, WORD overWater) {
    // The id 7 has to equal Ann's field 306, or no partner would lead to this tree. Calling Tree
    // again in a test feeds the same id and so changes the tree already shown.
    const std::string tree = FieldValue<DWORD>(0, 7) + FieldValue<DWORD>(3, stage) + FieldValue<WORD>(5, water) +
                             FieldValue<WORD>(6, capacity) + FieldValue<WORD>(17, overWater);
    g_LoverDataMgr.InitialTreeData(reinterpret_cast<const BYTE*>(tree.data()), tree.size());
  }
  // Hands out the stored record itself, so a value written through it is what the windows read
  // next. It needs the record of Me that SetUp fed, as the result of FindLover is not checked.
  static LoverFields& Own() { return g_LoverDataMgr.FindLover("Me")->Fields(); }
};

TEST_F(LoveTreeWindows, WaterStatesAndGauges) {
  // The shortfall is capacity less water, 100 - 10 = 90, and at 10 the text also warns of
  // withering, while at 15 it does not. Too much water is told as a number at 49 and as a flood at
  // 60. Water 0 counts as withered.
  struct Case {
    WORD water, capacity, over;
    const char* text;
  } cases[] = {
      {10, 100, 0, "缺水90点，将要枯萎"}, {15, 100, 0, "缺水85点"},          {100, 100, 60, "水淹严重，成长缓慢"},
      {100, 100, 49, "过度浇水49点"},     {100, 100, 0, "旱涝度正常"},       {0, 100, 0, "树宝宝已经枯萎"},
  };
  for (const Case& c : cases) {
    Tree(2, c.water, c.capacity, c.over);
    EXPECT_EQ(CLoveTreeWnd::WaterText(*g_LoverDataMgr.FindTree(7)), c.text) << c.water << " " << c.over;
  }
  // Twelve steps stand for a full gauge: 50 of 100 gives 50 * 12 / 100 = 6. A capacity of 0 gives
  // 0 steps, so it must be caught before the division.
  EXPECT_EQ(CLoveTreeWnd::GaugeSteps(50, 100), 6);
  EXPECT_EQ(CLoveTreeWnd::GaugeSteps(250, 100), 12) << "a gauge never passes its 12 steps";
  EXPECT_EQ(CLoveTreeWnd::GaugeSteps(5, 0), 0);
}

TEST_F(LoveTreeWindows, TendingSendsTheActionOfTheAreaAndShowsItsResultForThreeSeconds) {
  auto* window = Open<CLoveTreeWnd>();
  EXPECT_EQ(window->GetSlot(), 1) << "slots 2 and 3 are empty";
  EXPECT_EQ(window->GetPage(), CLoveTreeWnd::kFriendshipPage);
  // Opening the window puts the chosen partner's tree into the player's own record; SetUp had fed
  // 1 there, and Ann's tree is 7.
  EXPECT_EQ(Own().treeId, 7u);
  // The area numbers are also the action codes: area 5, pressed and released below, arrives in the
  // request as at6 = 5.
  EXPECT_EQ(window->ActionArea(250, 180), 5);
  EXPECT_EQ(window->ActionArea(230, 220), 7);
  EXPECT_EQ(window->ActionArea(300, 220), 6);
  EXPECT_EQ(window->ActionArea(300, 180), -1) << "no harvest on the friendship page";
  DrawFrame();
  CRootPointer pointer(*root_);
  pointer.PressAt(window->m_nScreenX + 250, window->m_nScreenY + 180);
  EXPECT_EQ(window->GetPressedArea(), 5);
  // Written between press and release, so the release is shown to leave a result text alone.
  std::strcpy(window->ShownTree()->Fields().result, "浇水成功");
  pointer.ReleaseAt(window->m_nScreenX + 250, window->m_nScreenY + 180);
  ASSERT_EQ(requests_.size(), 1u);
  EXPECT_EQ(requests_[0].header.id, 1098);
  EXPECT_EQ(requests_[0].header.value, 7);
  EXPECT_EQ(requests_[0].header.at6, 5);
  DrawFrame();
  EXPECT_STREQ(window->ShownTree()->Fields().result, "浇水成功");
  // The test's own clock is moved on, so no real waiting is needed for the three seconds to pass.
  now_ += 3000;
  DrawFrame();
  EXPECT_STREQ(window->ShownTree()->Fields().result, "") << "the tree's copy of the result is emptied";

  // Stage 6 turns to the love page and stage 5 turns back. The spot at 300,180 was no area before
  // and is area 8 on the love page, so the areas depend on the page as well as the position.
  Tree(6, 50, 100, 0);
  DrawFrame();
  EXPECT_EQ(window->GetPage(), CLoveTreeWnd::kLovePage) << "a love tree switches the page";
  EXPECT_EQ(window->ActionArea(300, 180), 8);
  Tree(5, 50, 100, 0);
  DrawFrame();
  EXPECT_EQ(window->GetPage(), CLoveTreeWnd::kFriendshipPage);
  root_->ClickOn(window->GetLogButton());
  ASSERT_NE(window->GetLogView(), nullptr);
  // Tree feeds no log text, so the view shows its line for an empty log.
  EXPECT_STREQ(window->GetLogView()->GetText(), "没有相关灾害记录");
  DrawFrame();
  root_->ClickOn(window->GetNextButton());
  EXPECT_EQ(window->GetLogView(), nullptr) << "the next partner closes the log";
}

TEST_F(LoveTreeWindows, TheActionIconsTellWhatTheyDoWhereThePointerRests) {
  Own().insecticide = 12;
  Own().fertiliser = 3;
  auto* window = Open<CLoveTreeWnd>();
  CRootPointer pointer(*root_);
  // The points lie close to the icons' borders: x 240 has no tip and 242 has the water tip. The
  // same spot can change with the page, as x 271 at height 170 is the harvest icon at stage 6,
  // where 253 still waters.
  struct Case {
    DWORD stage;
    POINT at;  // in the window
    const char* tip;
  } cases[] = {
      {2, {242, 170}, "浇水，您当前的水量145"},    {2, {240, 170}, nullptr},
      {2, {213, 220}, "除虫，您当前的除虫剂12"},   {2, {212, 220}, nullptr},
      {2, {253, 220}, "除虫，您当前的除虫剂12"},   {2, {273, 220}, "施肥，您当前的肥料3"},
      {2, {313, 220}, "施肥，您当前的肥料3"},      {6, {271, 220}, "施肥，您当前的肥料3"},
      {6, {312, 220}, nullptr},                    {6, {271, 170}, "采摘你们的爱情果实"},
      {6, {253, 170}, "浇水，您当前的水量145"},    {6, {253, 248}, "除虫，您当前的除虫剂12"},
  };
  for (const Case& c : cases) {
    Tree(c.stage, 50, 100, 0);
    // The window takes its page from the tree's stage while drawing, so the new stage has to be
    // drawn before the pointer is placed.
    DrawFrame();
    DrawFrame();
    pointer.PointIn(*window, c.at.x, c.at.y);
    DrawFrame();
    const char* tip = window->GetTips();
    EXPECT_STREQ(tip != nullptr ? tip : "", c.tip != nullptr ? c.tip : "") << c.stage << " at " << c.at.x << "," << c.at.y;
  }
}

TEST_F(LoveTreeWindows, SuppliesKeepTheirLimitsAndPriceAtTheForestryIndex) {
  EXPECT_EQ(CLoveTreeStockWnd::Price(1, 3, 1.5f), 1462);
  // A forestry index that is not a number, negative or infinite makes the price 0. Converting NaN
  // or infinity to an integer is undefined in C++, so these need catching first.
  EXPECT_EQ(CLoveTreeStockWnd::Price(0, 10, std::numeric_limits<float>::quiet_NaN()), 0);
  EXPECT_EQ(CLoveTreeStockWnd::Price(0, 10, -2.0f), 0);
  EXPECT_EQ(CLoveTreeStockWnd::Price(2, 10, std::numeric_limits<float>::infinity()), 0);
  auto* stock = Open<CLoveTreeStockWnd>();
  ASSERT_NE(stock->GetEdit(0), nullptr);
  stock->GetEdit(0)->SetText("10");
  root_->ClickOn(stock->GetOkButton());
  EXPECT_TRUE(requests_.empty()) << "145 held and 10 bought passes 150";
  tagMsgBoxInfo box;
  ASSERT_TRUE(g_MsgBoxMgr.PopMsg(box));
  EXPECT_EQ(box.strText, "养分水最多购买150份\n肥料最多购买30份\n除虫剂最多900份");
  // 140 held and 10 bought make exactly 150, which is still allowed; 145 and 10 made 155 and were
  // refused with the box.
  Own().water = 140;
  DrawFrame();
  root_->ClickOn(stock->GetOkButton());
  ASSERT_EQ(requests_.size(), 1u);
  EXPECT_EQ(requests_[0].header.id, 1098);
  // The 10 typed appears as \x0A, and the two supplies left empty are still sent, as zeros. The
  // length is given because the text contains zero bytes.
  EXPECT_EQ(requests_[0].body, std::string("\x02\x00\x04\x00\x0A\x00\x00\x00\x02\x00\x04\x00\x00\x00\x00\x00"
                                           "\x02\x00\x04\x00\x00\x00\x00\x00",
                                           24));
}

TEST_F(LoveTreeWindows, TheGardenerIsHiredForTheSelectedTree) {
  // Set by hand, since the tree window that would choose the tree is not opened here.
  Own().treeId = 7;
  EXPECT_EQ(CLoveTreeConsignWnd::Fee(3, 1.5f), 585000);
  EXPECT_EQ(CLoveTreeConsignWnd::Fee(3, std::nanf("")), 0);
  auto* consign = Open<CLoveTreeConsignWnd>();
  EXPECT_EQ(consign->GetLinks().Size(), 3u);
  consign->OnLink(CLoveTreeConsignWnd::kPrune);
  consign->OnLink(CLoveTreeConsignWnd::kGardenerPage);
  ASSERT_NE(consign->GetDaysEdit(), nullptr);
  // Pressed once with no days typed: this attempt sends nothing, which is why four actions leave
  // three requests, with at6 1 for pruning, 2 for hiring and 4 for the confirmed felling.
  consign->OnLink(CLoveTreeConsignWnd::kConsign);
  consign->GetDaysEdit()->SetText("5");
  DrawFrame();
  consign->OnLink(CLoveTreeConsignWnd::kConsign);
  consign->Msg(CLoveTreeConsignWnd::kCutDownConfirmed, 0, 0);
  ASSERT_EQ(requests_.size(), 3u) << "zero days hire nobody";
  EXPECT_EQ(requests_[0].header.at6, 1);
  EXPECT_EQ(requests_[1].header.at6, 2);
  EXPECT_EQ(requests_[1].body, std::string("\x02\x00\x04\x00\x05\x00\x00\x00", 8));
  EXPECT_EQ(requests_[2].header.at6, 4);
  for (const auto& request : requests_) EXPECT_EQ(request.header.value, 7);
}

}  // namespace
