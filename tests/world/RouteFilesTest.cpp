/*
 * Checks the text parsers behind jump points, patrol routes and recorded routes, and the route
 * search over the jump graph. Most cases parse a string held in memory; the file cases first write
 * into a TempInstall and then load by relative path. The inputs mix good lines with lines that
 * must be dropped, so the expected counts show which ones survived. An ASSERT on a size comes
 * before indexing wherever a short result would make the index invalid.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/DebugOutput.h"
#include "support/TempDir.h"
#include "world/JumpPointGraph.h"
#include "world/RecordedRoutes.h"
#include "world/RouteFiles.h"

namespace {

// Flips every bit, so '1' (0x31) becomes 0xCE and a second pass restores the text. Line ends are
// flipped too, so a reader has to restore the bytes before it can split lines.
std::string Inverted(std::string text) {
  for (char& c : text) c = static_cast<char>(~static_cast<unsigned char>(c));
  return text;
}

// Shared by the graph tests. It ends with a newline so that a section can be appended directly,
// and 103 carries a negative node number on purpose.
const char* const kMaps =
    "[MAPLOAD]\n"
    "101    ,东郊          1       ,0\n"
    "102    ,西郊          2       ,0\n"
    "103    ,北岭          -3      ,0\n";

TEST(JumpPointGraphTest, EdgesPointsAndIgnoredLines) {
  JumpPointGraph graph;
  graph.Parse(std::string(kMaps) +
              "; a comment\n"
              "[JUMPPOINT]\n"
              "101  10,10 -> 102  50,50\n"
              "101  15,14 -> 102  51,50\n"   // within 12 tiles: a second point of the same edge
              "101  45,10 -> 102  52,50\n"   // 35 tiles on: a new edge
              "101  10,10 -> 999  1,1\n"     // map not in the map section
              "nonsense\n"
              "[OTHER]\n"
              "101  70,70 -> 103  1,1\n"     // no section: ignored
              "[JUMPPOINT] trailing\n"
              "102  5,5 -> 103  7,7\n");
  ASSERT_EQ(graph.GetMaps().size(), 3u);
  EXPECT_EQ(graph.NodeOfMap(103), -3);
  // Only 101 and 102 begin an accepted jump line. 103 is merely a target, so it gets no node.
  ASSERT_EQ(graph.GetNodes().size(), 2u);
  const auto& edges = graph.GetNodes()[0].edges;
  ASSERT_EQ(edges.size(), 2u);
  EXPECT_EQ(edges[0].points.size(), 2u);
  EXPECT_EQ(edges[1].points.size(), 1u);
  EXPECT_EQ(graph.GetNodes()[1].edges[0].targetNode, 3);  // negative node numbers by magnitude
}

// The first graph offers 101 to 103 both directly and through 102, and one leg must come back. The
// second has only the chain.
TEST(JumpPointGraphTest, DirectEdgeIsTakenAndChainsComeInWalkingOrder) {
  JumpPointGraph graph;
  graph.Parse(std::string(kMaps) +
              "[JUMPPOINT]\n"
              "101  10,10 -> 102  50,50\n"
              "101  90,90 -> 103  1,1\n"
              "102  60,60 -> 103  2,2\n");
  std::vector<WalkLeg> legs;
  ASSERT_TRUE(graph.FindRoute(101, 0, 0, 103, 0, 0, legs));
  ASSERT_EQ(legs.size(), 1u);
  EXPECT_EQ(legs[0].point, (PathPoint{90, 90}));

  JumpPointGraph chain;
  chain.Parse(std::string(kMaps) + "[JUMPPOINT]\n101  10,10 -> 102  50,50\n102  60,60 -> 103  2,2\n");
  // legs still holds the leg of the previous search. A size of 2 here shows that FindRoute
  // replaces the contents instead of appending.
  ASSERT_TRUE(chain.FindRoute(101, 0, 0, 103, 0, 0, legs));
  ASSERT_EQ(legs.size(), 2u);
  EXPECT_EQ(legs[0].fromMap, 101);
  EXPECT_EQ(legs[0].landing, (PathPoint{50, 50}));
  EXPECT_EQ(legs[1].fromMap, 102);
  EXPECT_EQ(legs[1].toMap, 103);
  EXPECT_EQ(legs[1].flags, WalkLeg::kExact);
  // Jump lines work one way: nothing leaves 103, so the way back fails.
  EXPECT_FALSE(chain.FindRoute(103, 0, 0, 101, 0, 0, legs));
}

TEST(JumpPointGraphTest, FileIsReadInvertedAndLongLinesAreSkipped) {
  TempInstall install;
  // 322 characters before the newline. Were it read, (20,20) would be the first point instead of
  // (10,10).
  const std::string longLine = "101  20,20 -> 102  1,1" + std::string(300, ' ') + "\n";
  // The last jump line has no newline and must still be read.
  install.Write("data/mail.mjp",
                Inverted(std::string(kMaps) + "[JUMPPOINT]\n" + longLine + "101  10,10 -> 102  50,50"));
  JumpPointGraph graph;
  ASSERT_TRUE(graph.Load());
  ASSERT_EQ(graph.GetNodes().size(), 1u);
  ASSERT_EQ(graph.GetNodes()[0].edges.size(), 1u);
  EXPECT_EQ(graph.GetNodes()[0].edges[0].points[0].point, (PathPoint{10, 10}));

  // An empty file counts as loaded and clears the maps of the earlier load; only an absent file
  // makes Load fail.
  install.Write("data/mail.mjp", "");
  EXPECT_TRUE(graph.Load());
  EXPECT_TRUE(graph.GetMaps().empty());
  JumpPointGraph missing;
  EXPECT_FALSE(missing.Load("../data/none.mjp"));
}

TEST(PatrolRouteTest, LinesFieldsAndBounds) {
  std::vector<WalkDest> points;
  const std::string text =
      "; patrol\n"
      "\n"
      "东门\t16\t101\t10\t12\t0\t东郊\t卫兵\n"
      "西门\t16\t101\t20\t22\t5\t东郊\r\n"                                  // seven fields
      "名字超过十六个字节的巡逻点\t16\t101\t1\t1\t0\t东郊\t卫兵\n"          // name longer than its field
      "北门\t16\t101\t30\t32\t1\t东郊\t" + std::string(300, 'x') + "\n"     // line over 255 characters
      "南门\t16\t101\t40\t42\t2\t东郊\t卫兵\r\n";
  // Five data lines go in; the first and last are kept. The last ends in a carriage return and
  // newline, which must not cost it its place.
  EXPECT_EQ(ParsePatrolRoute(text, points), 2);
  ASSERT_EQ(points.size(), 2u);
  EXPECT_STREQ(points[0].name, "东门");
  EXPECT_EQ(points[0].x, 10);
  EXPECT_STREQ(points[0].npcName, "卫兵");
  EXPECT_STREQ(points[1].name, "南门");
  EXPECT_EQ(points[1].value, 2);
}

TEST(PatrolRouteTest, NamesThatCouldLeaveThePatrolFolderOpenNoFile) {
  TempInstall install;
  install.Write("data/Patrol/east.txt", "东门\t16\t101\t10\t12\t0\t东郊\t卫兵\n");
  // A valid route line, so a result of 0 for "../secret" comes from the name and not from the
  // content.
  install.Write("data/secret.txt", "东门\t16\t101\t10\t12\t0\t东郊\t卫兵\n");
  std::vector<WalkDest> points;
  EXPECT_EQ(LoadPatrolRoute("east", points), 1);
  for (const char* name : {"../secret", "..\\secret", "a/b", "..", "", "名字超过十六个字节的"}) {
    EXPECT_FALSE(IsSafeRouteName(name)) << name;
    EXPECT_EQ(LoadPatrolRoute(name, points), 0) << name;
  }
  // Capturing starts after the refused names, so the text found belongs to "west", an acceptable
  // name without a file.
  CapturedDebugOutput debug;
  EXPECT_EQ(LoadPatrolRoute("west", points), 0);
  EXPECT_NE(debug.Take().find("not found!Please check!"), std::string::npos);
}

TEST(RecordedRoutesTest, TablesAndTheirExpansion) {
  const std::vector<std::pair<int, int>> entries = {{1, 1},   {2, 4},   {3, 12}, {4, 12},  {5, 5},   {6, 2},
                                                    {7, 4},   {8, 5},   {9, 8},  {10, 2},  {11, 1},  {12, 3},
                                                    {100, 5}, {101, 3}, {102, 3}, {103, 5}, {104, 6}, {105, 2}};
  for (const auto& [type, count] : entries) EXPECT_EQ(RecordedRouteEntries(type), count) << type;
  EXPECT_EQ(RecordedRouteEntries(13), 0);

  std::vector<RouteWaypoint> route;
  // Type 2 has 4 table entries but expands to 9 waypoints, so entries and waypoints must not be
  // counted as the same thing.
  ExpandRecordedRoute(2, route);
  const std::vector<std::pair<int, int>> tiles = {{487, 527}, {471, 528}, {444, 498}, {486, 390}, {588, 257},
                                                  {605, 236}, {632, 176}, {638, 187}, {119, 118}};
  ASSERT_EQ(route.size(), tiles.size());
  // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
  for (std::size_t i = 0; i < tiles.size(); ++i) EXPECT_EQ((std::pair{route[i].x, route[i].y}), tiles[i]) << i;
  EXPECT_EQ(route.back().map, 201);

  const auto postmen = GetPostmanTable();
  ASSERT_EQ(postmen.size(), 12u);
  EXPECT_STREQ(postmen[0].name, "路飞飞");
  EXPECT_STREQ(postmen[1].npcName, "常穆大叔");
  EXPECT_EQ(postmen[11].routeType, 12);
  EXPECT_EQ(GetGuideDestination().x, 574);
}

}  // namespace
