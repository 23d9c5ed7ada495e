#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "support/RouteThreadWait.h"
#include "support/TestMaps.h"
#include "support/WorldFixture.h"
#include "world/JumpPointGraph.h"
#include "world/MailWalker.h"
#include "world/PatrolWalker.h"
#include "world/RouteFinder.h"
#include "world/RouteWalker.h"
#include "world/SelfHelper.h"
#include "world/SimpleCharacter.h"
#include "world/WalkerWatch.h"

namespace {

WalkDestRecord Dest(const char* name, int map, int x, int y) {
  WalkDestRecord record{};
  CopyWalkText(record.name, sizeof(record.name), name);
  record.kindMask = 2;
  record.map = map;
  record.x = x;
  record.y = y;
  return record;
}

// Waits for the walker's request, then hands it over and fetches it; the route's last point.
PathPoint FetchWhenComputed(const CRouteFinder& finder, CRouteWalker& walker) {
  WaitComputed(finder);
  walker.PollRoute();
  walker.PollRoute();
  return walker.GetPath().empty() ? PathPoint{-1, -1} : walker.GetPath().back();
}

class WalkerTest : public WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    m_savedGrid = g_pMapCellGrid;
    g_pMapCellGrid = &grid;
    ASSERT_TRUE(LoadTestMap(install, grid, "101", OpenMapFile(60, 60)));
    GetJumpPointGraph().Clear();
    GetJumpPointGraph().Parse(
        "[MAPLOAD]\n101    ,a          1       ,0\n102    ,b          2       ,0\n"
        "[JUMPPOINT]\n101  50,10 -> 102  5,5\n");
  }
  void TearDown() override {
    GetJumpPointGraph().Clear();
    g_pMapCellGrid = m_savedGrid;
    WorldFixture::TearDown();
  }
  // Moves the own character and tells the walker, as a position message does.
  int StepTo(CRouteWalker& walker, int map, int x, int y) {
    Self().SetTile(x, y);
    return walker.Step(map, x, y, &grid);
  }

  TempInstall install;
  CMapCellGrid grid;
  CMapCellGrid* m_savedGrid = nullptr;
};

TEST_F(WalkerTest, PlainWalkerReachesADestinationOnItsMap) {
  const WalkDestRecord table[] = {Dest("老王", 101, 40, 40)};
  CRouteWalker walker;
  std::vector<std::string> arrived;
  walker.SetArrivalCallback([&](const WalkDest& dest) { arrived.push_back(dest.name); });
  walker.SetNpcTable(table, 1);
  Self().SetTile(5, 5);
  EXPECT_FALSE(walker.GoTo("老王"));  // disabled
  walker.Enable(true);
  EXPECT_FALSE(walker.GoTo("无名"));
  ASSERT_TRUE(walker.GoTo("老王"));
  ASSERT_EQ(walker.GetLegs().size(), 1u);
  EXPECT_EQ(walker.GetPath().front(), (PathPoint{5, 5}));
  EXPECT_EQ(walker.GetPath().back(), (PathPoint{40, 40}));
  // A second planning within 5000 ms is refused unless it is the walk already planned.
  EXPECT_TRUE(walker.Plan("老王", 101, 5, 5, &grid, false));
  EXPECT_FALSE(walker.Plan("老王", 101, 5, 5, &grid, true));

  // Walking the route's waypoints; arrival within 6 tiles ends the walk.
  int steps = 0;
  while (arrived.empty() && steps++ < 60) {
    const PathPoint next = walker.GetCurrentPoint();
    ASSERT_GE(next.x, 0);
    const int x = next.x + (next.x < 40 ? 1 : 0);
    const int y = next.y + (next.y < 40 ? 1 : 0);
    StepTo(walker, 101, x, y);
  }
  ASSERT_EQ(arrived, (std::vector<std::string>{"老王"}));
  EXPECT_TRUE(walker.GetLegs().empty());
  EXPECT_TRUE(walker.IsArrived(101, 37, 38));
  EXPECT_FALSE(walker.IsArrived(101, 37, 37));
}

TEST_F(WalkerTest, LegsAcrossAJumpAndTheLanding) {
  const WalkDestRecord table[] = {Dest("渡口", 102, 20, 20)};
  CRouteWalker walker;
  walker.SetNpcTable(table, 1);
  walker.Enable(true);
  Self().SetTile(5, 5);
  ASSERT_TRUE(walker.GoTo("渡口"));
  ASSERT_EQ(walker.GetLegs().size(), 3u);
  EXPECT_EQ(walker.GetLegs()[0].point, (PathPoint{50, 10}));
  EXPECT_EQ(walker.GetLegs()[1].flags, WalkLeg::kExact);
  EXPECT_EQ(walker.GetLegs()[1].landing, (PathPoint{5, 5}));
  EXPECT_EQ(walker.GetPath().back(), (PathPoint{50, 10}));

  // Near the jump tile the walk to it is done: the jump leg leads onto the exact tile.
  EXPECT_EQ(StepTo(walker, 101, 47, 10), CRouteWalker::kFollowSkipped);
  ASSERT_EQ(walker.GetLegs().size(), 2u);
  // The server puts the character on the other map: the jump leg is done, the last leg runs.
  ASSERT_TRUE(LoadTestMap(install, grid, "102", OpenMapFile(40, 40)));
  EXPECT_EQ(StepTo(walker, 102, 5, 5), CRouteWalker::kFollowSkipped);
  ASSERT_EQ(walker.GetLegs().size(), 1u);
  EXPECT_EQ(walker.GetPath().back(), (PathPoint{20, 20}));
  // Lost on a third map: everything is dropped.
  EXPECT_EQ(walker.Follow(103, 1, 1, &grid), CRouteWalker::kFollowWalk);
  EXPECT_TRUE(walker.GetLegs().empty());
}

TEST_F(WalkerTest, RouteThreadHandsOverOneResultAtATime) {
  CRouteFinder finder;
  CRouteWalker first;
  CRouteWalker second;
  first.SetRouteFinder(&finder);
  second.SetRouteFinder(&finder);
  ASSERT_TRUE(first.RequestRoute(&grid, 1, 1, 30, 30));
  // The second walker asking at once is refused while the first request is in work.
  EXPECT_FALSE(second.RequestRoute(&grid, 2, 2, 40, 40));
  EXPECT_EQ(second.GetRequest().status, RouteRequest::kWanting);
  EXPECT_EQ(FetchWhenComputed(finder, first), (PathPoint{30, 30}));
  EXPECT_EQ(first.GetPath().front(), (PathPoint{1, 1}));
  EXPECT_EQ(first.GetRequest().status, RouteRequest::kNone);

  // The second asks again 500 ms after its request.
  EXPECT_EQ(second.PollRoute(), 3);
  EXPECT_EQ(finder.GetThreadState(), CRouteFinder::kIdle);
  m_now += 500;
  EXPECT_EQ(second.PollRoute(), 3);
  EXPECT_EQ(second.GetRequest().status, RouteRequest::kSubmitted);
  EXPECT_EQ(FetchWhenComputed(finder, second), (PathPoint{40, 40}));
}

TEST_F(WalkerTest, UnfetchedResultIsDroppedAfter200Ms) {
  CRouteFinder finder;
  CRouteWalker slow;
  CRouteWalker other;
  slow.SetRouteFinder(&finder);
  other.SetRouteFinder(&finder);
  ASSERT_TRUE(slow.RequestRoute(&grid, 1, 1, 20, 20));
  WaitComputed(finder);
  EXPECT_EQ(slow.PollRoute(), 1);  // handed over into the slot, not fetched yet
  ASSERT_TRUE(finder.HasResult());
  ASSERT_TRUE(other.RequestRoute(&grid, 3, 3, 25, 25));
  WaitComputed(finder);
  m_now += 201;
  EXPECT_EQ(other.PollRoute(), 1);  // the stale result makes room
  EXPECT_EQ(other.PollRoute(), 1);
  EXPECT_EQ(other.GetPath().back(), (PathPoint{25, 25}));
  // The slow walker's result is lost: it asks again.
  EXPECT_EQ(slow.PollRoute(), 1);
  EXPECT_EQ(slow.GetRequest().status, RouteRequest::kSubmitted);
  EXPECT_EQ(FetchWhenComputed(finder, slow), (PathPoint{20, 20}));
}

TEST_F(WalkerTest, DestroyingTheRouteFinderDuringASearchStopsAndJoinsIt) {
  // A 700 x 700 map with a wall that leaves the goal unreachable: the search runs to its limit.
  std::vector<std::string> rows(700, std::string(700, '.'));
  for (int x = 0; x < 700; ++x) rows[600][x] = '#';
  ASSERT_TRUE(LoadTestMap(install, grid, "104", MapFileFromRows(rows)));
  for (int round = 0; round < 3; ++round) {
    auto finder = std::make_unique<CRouteFinder>();
    CRouteWalker walker;
    walker.SetRouteFinder(finder.get());
    ASSERT_TRUE(walker.RequestRoute(&grid, 1, 1, 690, 690));
    if (round > 0) Sleep(round);
    finder.reset();
  }
}

TEST_F(WalkerTest, MailWalkerAsksTheRouteThreadAndOpensThePostmansDialogue) {
  RecordedConnection connection;
  CRouteFinder finder;
  CMailWalker mail;
  mail.SetRouteFinder(&finder);
  WalkDestRecord table[] = {Dest("阿福", 101, 30, 8)};
  CopyWalkText(table[0].npcName, sizeof(table[0].npcName), "阿福大叔");
  mail.SetNpcTable(table, 1);
  mail.Enable(true);
  Self().SetTile(5, 5);
  ASSERT_TRUE(mail.GoTo("阿福"));
  EXPECT_TRUE(mail.GetPath().empty());
  EXPECT_EQ(mail.GetRequest().status, RouteRequest::kSubmitted);
  WaitComputed(finder);
  EXPECT_EQ(mail.Follow(101, 5, 5, &grid), 1);
  EXPECT_EQ(mail.Follow(101, 5, 5, &grid), 1);
  EXPECT_EQ(mail.GetPath().back(), (PathPoint{30, 8}));
  EXPECT_STREQ(mail.GetJob()->name, "阿福");
  EXPECT_TRUE(mail.IsTargetNpc("去找阿福吧"));

  // Arrival within 6 tiles: the NPC of the destination is looked up on the map and its
  // dialogue requested; the walker then waits 15000 ms.
  CSimpleCharacter* npc = Registry().AddCharacter(30, 8, 777, 0);
  npc->m_record.looks.kind = kNodeNpc;
  std::strcpy(npc->m_record.texts.name, "阿福大叔");
  EXPECT_EQ(StepTo(mail, 101, 27, 8), CRouteWalker::kFollowDone);
  ASSERT_EQ(connection.Ids(), std::vector<WORD>{1010});
  EXPECT_EQ(connection.sent[0].value, 777);
  EXPECT_TRUE(mail.IsWaiting());
  m_now += CMailWalker::kDialogueWaitMs;
  EXPECT_FALSE(mail.IsWaiting());
}

TEST_F(WalkerTest, FiveCorrectionsToOneTileWithinAMinuteAreStuck) {
  CWalkerWatch watch;
  CRouteWalker plain;
  CPatrolWalker patrol;  // registers itself with the global watch, not with this one
  std::vector<PathPoint> stuck;
  patrol.SetStuckHandler([&](int, int x, int y) { stuck.push_back({x, y}); });
  EXPECT_TRUE(watch.Register(&plain));
  EXPECT_TRUE(watch.Register(&patrol));
  for (int i = 0; i < 4; ++i) {
    EXPECT_FALSE(watch.CheckPosition(101, 7, 7));
    m_now += 1000;
  }
  EXPECT_TRUE(watch.CheckPosition(101, 7, 7));
  ASSERT_EQ(stuck.size(), 1u);
  // Samples were cleared; an old sample does not count.
  for (int i = 0; i < 4; ++i) EXPECT_FALSE(watch.CheckPosition(101, 7, 7));
  m_now += 60001;
  EXPECT_FALSE(watch.CheckPosition(101, 7, 7));
  EXPECT_EQ(stuck.size(), 1u);
  watch.Unregister(&patrol);
  CRouteWalker more[3];
  EXPECT_TRUE(watch.Register(&more[0]));
  EXPECT_TRUE(watch.Register(&more[1]));
  EXPECT_TRUE(watch.Register(&more[2]));
  EXPECT_FALSE(watch.Register(&patrol));
}

TEST_F(WalkerTest, PatrolPointsSnakeOverTheMap) {
  ASSERT_TRUE(LoadTestMap(install, grid, "105", OpenMapFile(40, 40)));
  CPatrolWalker patrol;
  ASSERT_TRUE(patrol.MakePatrolPoints(105, 30, 30, &grid));
  std::vector<PathPoint> tiles;
  for (const WalkDest& point : patrol.GetPoints()) tiles.push_back({point.x, point.y});
  EXPECT_EQ(tiles, (std::vector<PathPoint>{{24, 8}, {8, 8}, {8, 24}, {24, 24}}));
  EXPECT_EQ(patrol.GetCurrentIndex(), 3);
  EXPECT_EQ(patrol.GetPoints()[0].kind, CPatrolWalker::kPatrolPointKind);

  *grid.SetBlocked(8, 8) |= 2;
  EXPECT_TRUE(patrol.AddPoint(&grid, 8, 8));
  EXPECT_EQ(patrol.GetPoints().back().x, 7);  // the first free tile of the rings
  patrol.RemovePointsNear(&grid, 8, 8, 2);
  EXPECT_EQ(patrol.GetPoints().size(), 3u);
}

TEST_F(WalkerTest, PatrolWalkerFollowsItsFileAsLooseLegs) {
  install.Write("data/Patrol/patrol1.txt",
                "p1\t16\t101\t10\t10\t0\ta\tb\np2\t16\t101\t30\t10\t0\ta\tb\np3\t16\t101\t30\t30\t0\ta\tb\n");
  CRouteFinder finder;
  CPatrolWalker patrol;
  patrol.SetRouteFinder(&finder);
  patrol.Enable(true);
  ASSERT_TRUE(patrol.Plan("patrol1", 101, 28, 8, &grid, false));
  EXPECT_EQ(patrol.GetDest().x, 30);
  EXPECT_EQ(patrol.GetDest().y, 30);
  // Nearer to p2 than p1 is: the first leg is skipped.
  ASSERT_EQ(patrol.GetLegs().size(), 2u);
  EXPECT_EQ(patrol.GetLegs()[0].flags, WalkLeg::kLoose);
  patrol.m_nMode = 2;
  EXPECT_FALSE(patrol.IsOnRoute());
}

}  // namespace

namespace {

// A talk title is the mail walker's when it names the destination, or the postman of the mail
// in the bag (type 101 of kind 3, its text naming the postman).
TEST_F(WalkerTest, MailNpcIsTheDestinationOrThePostmanOfTheMailInTheBag) {
  CMailWalker mail;
  WalkDestRecord table[] = {Dest("阿福", 101, 30, 8), Dest("小青", 101, 20, 8)};
  mail.SetNpcTable(table, 2);
  EXPECT_FALSE(mail.IsMailNpc("阿福大叔"));
  EXPECT_FALSE(mail.IsMailNpc(nullptr));
  GoodWire wire{};
  std::strcpy(wire.texts, "寄给小青");
  CGoodRecord& letter = g_pSelfData->GetGoodsPack(CSelfData::kBagPack)[4];
  letter.SetWire(reinterpret_cast<const BYTE*>(&wire), false);
  letter.SetId(90);
  letter.SetStdMode(101);
  letter.SetShape(3);
  EXPECT_STREQ(g_pSelfData->m_helper.IsSendingMail(3), "寄给小青");
  EXPECT_EQ(g_pSelfData->m_helper.IsSendingMail(2), nullptr);
  EXPECT_TRUE(mail.IsMailNpc("小青姐姐"));
  EXPECT_FALSE(mail.IsMailNpc("阿福大叔"));
  EXPECT_EQ(CSelfHelper::FindBagItemById(101), 4);
  EXPECT_EQ(CSelfHelper::CountBagItems(101), 1);
  EXPECT_FALSE(CSelfHelper::IsBagFull());
  letter.SetShape(2);
  EXPECT_FALSE(mail.IsMailNpc("小青姐姐"));
}

}  // namespace
