// The house magic's data: which furniture the mouse upgrades, the feng-shui texts, the upgrade
// target and result, the mouse game's exchanges and remarks, the wish slot's values and the
// fireplace map's geometry.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "housing/FireplaceView.h"
#include "housing/FurUpgrade.h"
#include "housing/HomeDetailMgr.h"
#include "housing/MagicWish.h"
#include "housing/MouseGameData.h"
#include "platform/Time.h"

namespace {

// The wire struct starts zeroed, so fields without a parameter, such as Dura and the name, stay
// zero. The default stdMode of 209 is the type the upgrade rule accepts, so a test has to pass
// another value to leave the furniture type.
CGoodRecord Furniture(DWORD id, WORD ac2, WORD mac2, WORD fengShui = 0, WORD growth = 0, WORD stdMode = 209) {
  GoodWire wire{};
  wire.id = id;
  wire.StdMode = stdMode;
  wire.AC2 = ac2;
  wire.MAC2 = mac2;
  wire.fengShui = fengShui;
  wire.growth = growth;
  CGoodRecord good;
  good.SetWire(reinterpret_cast<const BYTE*>(&wire), true);
  return good;
}

// Feng-shui levels of the five elements packed three bits each.
WORD Levels(int metal, int wood, int water, int fire, int earth) {
  // Metal takes the lowest three bits and earth bits 12 to 14. Levels(0, 2, 0, 1, 0) gives 2 << 3
  // | 1 << 9 = 528. Nothing is masked, so a level above 7 would spill into the next element.
  return static_cast<WORD>(metal | wood << 3 | water << 6 | fire << 9 | earth << 12);
}

// Appends each value's four bytes in the machine's own order, so Body({30, 40}) is eight bytes
// long.
std::string Body(std::initializer_list<DWORD> values) {
  std::string body;
  for (const DWORD value : values) body.append(reinterpret_cast<const char*>(&value), sizeof value);
  return body;
}

TEST(FurnitureUpgrade, OnlyAppraisedFurnitureWithAnOpenMac2IsUpgradable) {
  struct Case {
    WORD stdMode;
    WORD ac2;
    WORD mac2;
    bool upgradable;
  };
  // AC2 passes up to and including 100. 0xFFFF guards against a signed reading, where it would be
  // -1 and slip under that limit. MAC2 is no simple range: 35 and 37 are refused on either side of
  // 36, while 0 passes. The 208 row has an acceptable AC2 and MAC2, so only its type refuses it.
  for (const Case c : {Case{209, 100, 36, true}, Case{209, 0, 0, true}, Case{209, 101, 36, false},
                       Case{209, 100, 37, false}, Case{209, 100, 35, false}, Case{209, 100, 39, false},
                       Case{209, 0xFFFF, 0, false}, Case{208, 10, 0, false}}) {
    const CGoodRecord good = Furniture(1, c.ac2, c.mac2, 0, 0, c.stdMode);
    EXPECT_EQ(IsUpgradableFurniture(&good), c.upgradable) << c.stdMode << " " << c.ac2 << " " << c.mac2;
  }
  EXPECT_FALSE(IsUpgradableFurniture(nullptr));
}

TEST(FurnitureUpgrade, FengShuiTextRepeatsEachElementByItsLevel) {
  const CGoodRecord woodAndFire = Furniture(1, 0, 0, Levels(0, 2, 0, 1, 0));
  EXPECT_EQ(FengShuiText(woodAndFire), "木木火");
  EXPECT_EQ(FengShuiUnits(woodAndFire), (std::vector<std::string>{"木", "木", "火"}));
  EXPECT_EQ(FengShuiText(Furniture(1, 0, 0)), "");
  // Five elements at level 7: 35 names, 70 bytes, more than a fixed 64-byte buffer held.
  const std::string full = FengShuiText(Furniture(1, 0, 0, Levels(7, 7, 7, 7, 7)));
  // The count is in bytes and holds only where each of these characters takes two bytes in the
  // compiled strings; as UTF-8 they would take three each, 105 in all.
  EXPECT_EQ(full.size(), 70u);
  // Byte 64 is where the 33rd name starts, so the last three names are left, and all of them
  // belong to earth, the last element.
  EXPECT_EQ(full.substr(64), "土土土");
}

TEST(FurnitureUpgrade, GrowthCounterClimbsToTheNewGrowthInTwoSeconds) {
  struct Case {
    int elapsed;
    int shown;
  };
  // The arguments are the new growth, the gain and the elapsed milliseconds. The count starts at
  // 1000 - 250 = 750, has added half the gain after one second (750 + 125 = 875), and holds at
  // 1000 from two seconds on.
  for (const Case c : {Case{0, 750}, Case{1000, 875}, Case{2000, 1000}, Case{4999, 1000}})
    EXPECT_EQ(ShownGrowth(1000, 250, c.elapsed), c.shown) << c.elapsed;
  // Below zero the counter wraps.
  EXPECT_EQ(ShownGrowth(100, 250, 0), 100 - 250 + 10000);
}

// Each test gets its own state instead of the shared g_FurUpgradeState, so no target carries over
// from another test.
class UpgradeState : public ::testing::Test {
 protected:
  void SetUp() override { state_ = std::make_unique<CFurUpgradeState>(); }
  std::unique_ptr<CFurUpgradeState> state_;
};

TEST_F(UpgradeState, ThePendingPieceBecomesTheTargetWhenTheMenuComes) {
  EXPECT_EQ(state_->GetTarget(), nullptr);
  EXPECT_FALSE(state_->HasFengShui());
  const CGoodRecord used = Furniture(42, 50, 0, Levels(0, 0, 3, 0, 0), 1200);
  state_->SetPending(&used);
  // Setting the pending piece alone leaves the target unset; TakePending makes the change.
  EXPECT_EQ(state_->TargetId(), 0u);
  state_->TakePending();
  EXPECT_EQ(state_->TargetId(), 42u);
  EXPECT_TRUE(state_->HasFengShui());
  // A changed package good with the target's id refreshes it; another good does not.
  state_->UpdateTarget(Furniture(42, 50, 0, 0, 1500));
  EXPECT_EQ(state_->GetTarget()->Wire().growth, 1500);
  // The refreshed good carries no levels, so this shows that the whole record is replaced and not
  // just its growth.
  EXPECT_FALSE(state_->HasFengShui());
  state_->UpdateTarget(Furniture(43, 50, 0, 0, 9));
  EXPECT_EQ(state_->GetTarget()->Wire().growth, 1500);
  // Cleared, not freed.
  state_->SetTarget(nullptr);
  // GetTarget is null before the first target but not after clearing, so a null check cannot tell
  // whether there is a target. TargetId is 0 in both states.
  ASSERT_NE(state_->GetTarget(), nullptr);
  EXPECT_EQ(state_->TargetId(), 0u);
}

TEST(MouseGame, OutcomeTableAndItsEdges) {
  // Rows are the player's choice and columns the mouse's; 1 means the player's piece wins, -1 the
  // mouse's. The choices beat each other in a ring: 1 beats 0, 2 beats 1 and 0 beats 2.
  const int table[3][3] = {{0, -1, 1}, {1, 0, -1}, {-1, 1, 0}};
  for (int p = 0; p < 3; ++p)
    for (int m = 0; m < 3; ++m) EXPECT_EQ(CMouseGameData::Outcome(p, m), table[p][m]) << p << m;
  // A choice outside 0-2 gives 0, the same value as a draw, so the result does not show that the
  // choices were valid.
  EXPECT_EQ(CMouseGameData::Outcome(-1, 0), 0);
  EXPECT_EQ(CMouseGameData::Outcome(0, 3), 0);
}

TEST(MouseGame, StartAndExchangeBodiesAreReadOnlyWhenWholeAndValid) {
  CMouseGameData game;
  game.StartGame("\x1e\0\0\0", 4);  // too short: no points
  EXPECT_EQ(game.playerStart, 0u);
  const std::string start = Body({30, 40});
  game.StartGame(start.data(), start.size());
  EXPECT_EQ(game.playerStart, 30u);
  EXPECT_EQ(game.mousePoints, 40u);
  struct Case {
    std::string body;
    const char* why;
  };
  const Case dropped[] = {{Body({20, 20, 1}).substr(0, 15), "15 bytes"},
                          {std::string("\x01", 1), "1 byte"},
                          {Body({20, 20, 3, 0}), "player choice 3"},
                          {Body({20, 20, 0, 0xFFFFFFFF}), "mouse choice -1"}};
  // All bodies go to the same game, which still holds 30 from StartGame. Storing the points before
  // checking the choices would show up here as 20.
  for (const Case& c : dropped) {
    game.SetExchange(c.body.data(), c.body.size());
    EXPECT_EQ(game.arrived, 0) << c.why;
    EXPECT_EQ(game.playerPoints, 30u) << c.why;
    EXPECT_EQ(game.playerChoice, -1) << c.why;
  }
  game.SetExchange(nullptr, 0);  // an empty exchange announces nothing either
  EXPECT_EQ(game.arrived, 0);
  // The order is player points, mouse points, player choice, mouse choice. Choice 0 beats 2, so
  // the mouse is the side that has lost points.
  const std::string exchange = Body({30, 9, 0, 2});
  game.SetExchange(exchange.data(), exchange.size());
  EXPECT_EQ(game.arrived, 1);
  EXPECT_EQ(game.mousePoints, 9u);
  EXPECT_EQ(game.playerChoice, 0);
  EXPECT_EQ(game.mouseChoice, 2);
}

TEST(MouseGame, RemarksFitTheExchangeAndNeedPointsLeft) {
  CMouseGameData game;
  // A fixed seed makes the rolls repeatable.
  SRand(7);
  int rolls = 0;
  int remarks = 0;
  for (; rolls < 200; ++rolls) {
    // Cleared before each roll so that a remark left from an earlier one is not counted again.
    game.taunt = nullptr;
    game.playerChoice = 0;
    game.mouseChoice = 1;  // the mouse's piece wins
    game.playerPoints = 20;
    game.RollTaunt();
    if (game.taunt == nullptr) continue;
    ++remarks;
    EXPECT_NE(std::strstr(game.taunt, "好厉害"), nullptr);
  }
  EXPECT_GT(remarks, 10);
  EXPECT_LT(remarks, 80);  // about one in five
  // With no points left on the player's side that remark never comes.
  for (int i = 0; i < 100; ++i) {
    // The choices are still 0 against 1 from the loop above, so only the missing points can
    // silence the mouse. At one in five, 100 silent rolls by chance are practically impossible.
    game.taunt = nullptr;
    game.playerPoints = 0;
    game.RollTaunt();
    EXPECT_EQ(game.taunt, nullptr);
  }
}

class WishSlot : public ::testing::Test {
 protected:
  // The magicwish functions read the global house property, so the slot values set here would
  // otherwise reach later tests.
  void TearDown() override { g_HomeDetailMgr.Property().Clear(); }
};

TEST_F(WishSlot, DurationsAndEnergyOfASlot) {
  const int multipliers[] = {1, 2, 3, 4, 5, 6, 12, 1, 2, 3};
  for (int choice = 0; choice < 10; ++choice) EXPECT_EQ(magicwish::Multiplier(choice), multipliers[choice]) << choice;
  auto& house = g_HomeDetailMgr.Property();
  house.wishIds = {5, 6, 7};
  house.wishUnitEnergy = {10, 20, 30};
  house.wishBaseEnergy = {1, 2, 3};
  // The energy is the multiplier times the sum of unit and base energy: choice 6 stands for 12,
  // and slot 0 has 10 + 1.
  EXPECT_EQ(magicwish::UseEnergy(0, 6), 12u * 11);
  EXPECT_EQ(magicwish::UseEnergy(2, 9), 3u * 33);
  // Slots outside 0-2 read the nearest one.
  EXPECT_EQ(magicwish::WishId(-4), 5);
  EXPECT_EQ(magicwish::WishId(9), 7);
  // Slot 5 reads slot 2, and choice 0 has multiplier 1, which leaves 30 + 3.
  EXPECT_EQ(magicwish::UseEnergy(5, 0), 33u);
}

class FireplaceGeometry : public ::testing::Test {
 protected:
  // A 986 × 750 picture (twice the view) of a 400 × 300 map.
  void SetUp() override {
    // Zoom counts picture pixels per view pixel: 986 / 493 = 2 shows the whole width.
    view_.SetSizes(986, 750, 400, 300);
    view_.TargetXY(200, 150);
  }
  CFireplaceView view_;
};

TEST_F(FireplaceGeometry, ZoomStaysBetweenTheWholePictureAndPointThree) {
  EXPECT_FLOAT_EQ(view_.GetZoom(), 2.0f);  // the whole picture
  view_.Zoom(true, 247, 284);
  EXPECT_FLOAT_EQ(view_.GetZoom(), 2.0f);  // never more than the whole picture
  // Each step in halves the zoom until the floor: 0.5 would become 0.25 and is held at 0.3.
  for (const float expected : {1.0f, 0.5f, 0.3f, 0.3f}) {
    view_.Zoom(false, 247, 284);
    EXPECT_FLOAT_EQ(view_.GetZoom(), expected);
  }
  // A picture whose whole view is z = 0.8: zooming in from 0.4 gives 0.3, not 0.2.
  CFireplaceView small;
  small.SetSizes(394, 300, 400, 300);
  small.TargetXY(0, 0);
  small.Zoom(false, 247, 284);
  EXPECT_NEAR(small.GetZoom(), 0.4f, 0.001f);
  small.Zoom(false, 247, 284);
  EXPECT_FLOAT_EQ(small.GetZoom(), 0.3f);
}

TEST_F(FireplaceGeometry, DragsStopAtThePictureEdges) {
  view_.Zoom(false, 247, 284);  // z = 1: a 493 × 375 rectangle
  // A negative offset moves the visible rectangle right, as if the picture were pulled left under
  // the pointer. The rectangle keeps its width when it stops.
  view_.Drag(view_.GetCentreX(), view_.GetCentreY(), -10000, 0);
  EXPECT_FLOAT_EQ(view_.GetRect().right, 986.0f);
  EXPECT_FLOAT_EQ(view_.GetRect().left, 986.0f - 493.0f);
  view_.Drag(view_.GetCentreX(), view_.GetCentreY(), 10000, 10000);
  EXPECT_FLOAT_EQ(view_.GetRect().left, 0.0f);
  EXPECT_FLOAT_EQ(view_.GetRect().top, 0.0f);
}

TEST_F(FireplaceGeometry, WindowAndWorldPointsMapBothWays) {
  view_.Zoom(false, 247, 284);
  // At z = 1 the view covers roughly x 100 to 300 and y 75 to 225 of the map, so all three points
  // are visible and must map.
  for (const POINT world : {POINT{200, 150}, POINT{120, 100}, POINT{260, 190}}) {
    const auto window = view_.WorldToWindow(world.x, world.y);
    ASSERT_TRUE(window.has_value());
    const auto back = view_.WindowToWorld(window->x, window->y);
    ASSERT_TRUE(back.has_value()) << world.x;
    // Window points are whole pixels of about 0.4 map units, so the way back may be off by a
    // rounding step.
    EXPECT_NEAR(back->x, world.x, 1);
    EXPECT_NEAR(back->y, world.y, 1);
  }
  EXPECT_FALSE(view_.WindowToWorld(26, 200).has_value());  // left of the view
  // The view starts at (27, 95) and is 375 high, so this is the first row below it: the bottom
  // edge is exclusive.
  EXPECT_FALSE(view_.WindowToWorld(100, 95 + 375).has_value());
}

TEST_F(FireplaceGeometry, EdgeBandsScrollTowardTheirEdge) {
  view_.Zoom(false, 247, 284);
  view_.Zoom(false, 247, 284);  // z = 0.5
  const float x = view_.GetCentreX();
  const float y = view_.GetCentreY();
  EXPECT_TRUE(view_.EdgeScroll(27 + 10, 95 + 200));
  // One call moves the centre by four window pixels, which is two picture pixels at this zoom.
  EXPECT_FLOAT_EQ(view_.GetCentreX(), x - 4 * 0.5f);
  EXPECT_FLOAT_EQ(view_.GetCentreY(), y);
  EXPECT_FALSE(view_.EdgeScroll(27 + 200, 95 + 200));  // the middle moves nothing
  // Against the picture's left edge the centre stops.
  for (int i = 0; i < 2000; ++i) view_.EdgeScroll(27 + 10, 95 + 200);
  EXPECT_FLOAT_EQ(view_.GetRect().left, 0.0f);
}

TEST(FireplaceNoPicture, NothingMapsOrMovesWithoutAPicture) {
  CFireplaceView view;
  view.SetSizes(0, 0, 400, 300);
  view.TargetXY(10, 10);
  view.Zoom(false, 247, 284);
  view.Drag(0, 0, 5, 5);
  // This point is in the left band, where a view with a picture could scroll.
  EXPECT_FALSE(view.EdgeScroll(30, 100));
  EXPECT_FALSE(view.WindowToWorld(100, 200).has_value());
  EXPECT_FALSE(view.WorldToWindow(10, 10).has_value());
  EXPECT_FLOAT_EQ(view.GetZoom(), 1.0f);
}

TEST(FireplaceMarker, FollowsBySixteenthsAndAtLeastOne) {
  struct Case {
    int from;
    int to;
    int next;
  };
  // The step is a sixteenth of the distance, 160 / 16 = 10. For 5 the whole-number division gives
  // 0, and without the minimum of one the marker would never arrive.
  for (const Case c : {Case{0, 160, 10}, Case{0, 5, 1}, Case{160, 0, 150}, Case{7, 7, 7}, Case{0, -1, -1}})
    EXPECT_EQ(FollowStep(c.from, c.to), c.next) << c.from << "->" << c.to;
}

}  // namespace
