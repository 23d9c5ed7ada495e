// The garden tables: loading GardenMgr.xml, the lookups, the growth calculations of a plant
// and the guard times of the seed levels.
#include <gtest/gtest.h>

#include "GardenTables.h"
#include "garden/GardenMgr.h"
#include "garden/XmlGardenMgr.h"
#include "support/TempDir.h"

namespace {

// The default picture base of 100 makes the expected pictures easy to read: 103 is base plus 3.
CPlantItem Plant(int hours, int type = 0, int id = 1, int tex = 100) {
  CPlantItem plant;
  plant.m_id = id;
  plant.m_tex = tex;
  plant.m_type = type;
  plant.m_growthCycle = hours;
  return plant;
}

TEST(GardenTables, TheKitsFileLoadsOnceAndOnlyAfterAGoodParse) {
  TempInstall install;
  CXmlGardenMgr tables;
  tables.LoadFile(CXmlGardenMgr::kPath);  // no file yet: empty, tried again next time
  EXPECT_FALSE(tables.IsLoaded());
  // The text breaks off inside an element. A failed parse must leave both the loaded mark and the
  // plant list untouched, or the good file written next would be skipped.
  install.Write("data/help/GardenMgr.xml", "<garden><plant id=\"1\"");  // broken
  tables.LoadFile(CXmlGardenMgr::kPath);
  EXPECT_FALSE(tables.IsLoaded());
  EXPECT_TRUE(tables.m_plants.empty());
  ASSERT_TRUE(datakit::WriteGardenTables(install.Root()));
  tables.LoadFile(CXmlGardenMgr::kPath);
  ASSERT_TRUE(tables.IsLoaded());
  EXPECT_EQ(tables.m_plants.size(), static_cast<std::size_t>(datakit::garden::kPlantCount));
  EXPECT_EQ(tables.m_levels.size(), static_cast<std::size_t>(datakit::garden::kSeedLevels));
  EXPECT_EQ(tables.m_stealLevels.size(), static_cast<std::size_t>(datakit::garden::kStealLevels));
  EXPECT_EQ(tables.m_cells.size(), static_cast<std::size_t>(datakit::garden::kCellCount));
  EXPECT_EQ(tables.m_cellLevels.size(), 3u);
  EXPECT_EQ(tables.m_animations.size(), static_cast<std::size_t>(datakit::garden::kAnimations));
  EXPECT_EQ(tables.m_lvlDetails.size(), 6u);
  EXPECT_EQ(tables.m_loveTip.m_text, "爱心可以用来升级花园");
  EXPECT_EQ(tables.GetPlantName(2), "白菜");
  // Loaded: a later load changes nothing.
  install.Write("data/help/GardenMgr.xml", "<garden/>");
  // The file now holds an empty garden, so a second parse would show up as a changed plant count.
  tables.LoadFile(CXmlGardenMgr::kPath);
  EXPECT_EQ(tables.m_plants.size(), static_cast<std::size_t>(datakit::garden::kPlantCount));
}

TEST(GardenTables, NamesDefaultsAndFirstKeys) {
  CXmlGardenMgr tables;
  // One text packs many cases together: repeated keys, records without attributes, wrong case,
  // nesting, and text split by a comment. The order of the elements matters, since several
  // expectations depend on which one comes first.
  ASSERT_TRUE(tables.LoadXmlText(
      "<root><plant ID=\"3\" Tex=\"70\" name=\"first\"/><plant id=\"3\" name=\"second\"/><Plant id=\"4\"/>"
      "<animation/><steal/><steal lvl=\"9\" exp=\"5\"/><landkaifa garden_level=\"1\" kaifa_price=\"11\"/>"
      "<landkaifa garden_level=\"1\" kaifa_price=\"22\"/><lovetip>one<!-- c -->two</lovetip>"
      "<toolcardstore rule=\"a\"/><toolcardstore rule=\"b\"/><plant id=\"5\"><plant id=\"6\"/></plant></root>"));
  CPlantItem plant;
  ASSERT_TRUE(tables.GetPlant(3, plant));
  EXPECT_EQ(plant.m_name, "first");  // the first record of a key stays
  EXPECT_EQ(plant.m_tex, 70);        // attribute names in any case
  EXPECT_FALSE(tables.GetPlant(4, plant));  // element names exactly
  EXPECT_FALSE(tables.GetPlant(6, plant));  // nested elements are ignored
  CAnimationItem animation;
  ASSERT_TRUE(tables.GetAnimation(0, animation));
  EXPECT_EQ(animation.m_name, "操作动画");
  EXPECT_EQ(animation.m_speed, 100);
  EXPECT_EQ(animation.m_loop, 1);
  // The first steal element has no attributes, so this row shows the defaults: level 1, 99999
  // experience and 10 for both strengths.
  const CStealLevel* steal = tables.GetStealLevel(1);
  ASSERT_NE(steal, nullptr);
  EXPECT_EQ(steal->m_lvl, 1);
  EXPECT_EQ(steal->m_exp, 99999);
  EXPECT_EQ(steal->m_strength, 10);
  EXPECT_EQ(steal->m_strengthDaily, 10);
  EXPECT_EQ(tables.GetStealLevel(2)->m_exp, 5);  // by position, whatever its lvl
  EXPECT_EQ(tables.GetStealLevel(0), nullptr);
  EXPECT_EQ(tables.GetStealLevel(3), nullptr);
  EXPECT_EQ(tables.GetKaiFaPrice(1), 11);  // the first row of a list
  // 257 is 0x101, whose low byte is 1, so it finds the row of garden level 1.
  EXPECT_EQ(tables.GetKaiFaPrice(257), 11);  // only the low byte is compared
  EXPECT_EQ(tables.GetKaiFaPrice(2), 0);
  // The comment splits the text into two pieces, and the later piece replaces the earlier one. The
  // same goes for the repeated toolcardstore below, unlike keyed records, where the first stays.
  EXPECT_EQ(tables.m_loveTip.m_text, "two");
  EXPECT_EQ(tables.m_toolCardStore.m_rule, "b");
}

TEST(GardenTables, GrowthStagesPicturesAndRemains) {
  struct Case {
    int hours;
    DWORD seconds;
    int stage;
    int tex;
  };
  // Eight hours of growth plus 315360000 seconds is still a ripe crop; the added second takes it
  // to stage 9.
  const DWORD longPast = 8 * 3600 + 315360000u + 1;
  // Stage 5 begins at a quarter of the growing time: 28800 / 4 = 7200 for eight hours, 18000 / 4 =
  // 4500 for five. Each limit belongs to the later stage, as 19 and 20 seconds show. Stages 7 and
  // 8 share picture 107, while stage 9 has one of its own.
  const Case cases[] = {
      {8, 0, 2, 102},      {8, 19, 2, 102},     {8, 20, 3, 103},     {8, 3599, 3, 103},  {8, 3600, 4, 104},
      {8, 7200, 5, 105},   {8, 28799, 7, 107},  {8, 28800, 8, 107},  {8, longPast, 9, 499},
      {5, 4499, 4, 104},   {5, 4500, 5, 105},   {5, 18000, 8, 107},
      // Without a growing time the crop is ripe once its first hour is over.
      {0, 3599, 3, 103},   {0, 3600, 8, 107},   {0, 315360001u, 9, 499},
  };
  for (const Case& c : cases) {
    const CPlantItem plant = Plant(c.hours);
    EXPECT_EQ(plant.GetGrowthStage(c.seconds), c.stage) << c.hours << "h " << c.seconds;
    EXPECT_EQ(plant.GetCurTex(c.seconds), c.tex) << c.hours << "h " << c.seconds;
  }
  const CPlantItem eight = Plant(8);
  // The end of stage 4 is a quarter of 28800, so 7200 - 100 = 7100 remain. Stage 5 ends at half,
  // 14400 - 10000 = 4400, and a stage already over gives a negative rest, 28800 - 30000 = -1200.
  EXPECT_EQ(eight.GetStageRemain(100, 2), 7100);  // stages 2-4 count as 4
  EXPECT_EQ(eight.GetStageRemain(10000, 5), 4400);
  EXPECT_EQ(eight.GetStageRemain(30000, 7), -1200);
  // A plant without a growing time must not report time left, whichever stage is asked for.
  EXPECT_LE(Plant(0).GetStageRemain(0, 7), 0);
  EXPECT_LE(Plant(0).GetStageRemain(5000, 4), 0);
  EXPECT_EQ(eight.GetIconTex(), 101);
}

TEST(GardenTables, GuardTimesByPlantKind) {
  // The special guard times go into the global tables because GetGuardTime receives just the plant
  // and has to find the row for id 9 itself.
  ASSERT_TRUE(g_XmlGardenMgr.LoadXmlText("<r><specialplantguard id=\"9\" guard_time=\"77\"/></r>"));
  CLevel level;
  level.m_guardTime5 = 5;
  level.m_guardTime8 = 8;
  level.m_guardTime12 = 12;
  level.m_guardTime16 = 16;
  struct Case {
    int hours;
    int type;
    int id;
    int minutes;
  };
  // Type 0 chooses by growing hours, and 6 hours has no field, so it gives 0. Types 1 and 3 take
  // the 77 minutes listed for id 9 instead of the 8-hour value. Type 4 gives 0 even though its id
  // is listed.
  const Case cases[] = {{5, 0, 1, 5},  {8, 0, 1, 8},  {12, 0, 1, 12}, {16, 0, 1, 16}, {6, 0, 1, 0},
                        {8, 1, 9, 77}, {8, 3, 9, 77}, {8, 2, 1, 0},   {8, 4, 9, 0}};
  for (const Case& c : cases)
    EXPECT_EQ(level.GetGuardTime(Plant(c.hours, c.type, c.id)), c.minutes) << c.hours << " " << c.type;
}

TEST(GardenTables, CellsAndCellLevels) {
  CXmlGardenMgr tables;
  // The two id ranges overlap from 10 to 12, and both the levels and the cells are written in
  // descending order, so the lookups below show sorting by key and not by place in the file.
  ASSERT_TRUE(tables.LoadXmlText(
      "<r><celllevel level=\"2\" min_id=\"10\" max_id=\"19\" tex=\"70000\" frame_tex=\"70001\"/>"
      "<celllevel level=\"1\" min_id=\"0\" max_id=\"12\"/><cell number=\"4\" id=\"15\"/><cell number=\"2\" id=\"15\"/>"
      "<celltex id=\"1\" tex0=\"5\" tex1=\"6\"/></r>"));
  CCellLevel level;
  ASSERT_TRUE(tables.FindCellLevelById(11, level));
  EXPECT_EQ(level.m_level, 1);  // ascending level order: level 1 holds 11 too
  ASSERT_TRUE(tables.FindCellLevelById(19, level));
  EXPECT_EQ(level.m_level, 2);
  EXPECT_FALSE(tables.FindCellLevelById(20, level));
  EXPECT_EQ(tables.GetCellLevelTex(2), 70000);
  // The frame picture is cut to 16 bits, 70001 - 65536 = 4465, while the cell picture above keeps
  // its full 70000.
  EXPECT_EQ(tables.GetCellLevelFrameTex(2), static_cast<WORD>(70001));
  CCellItem cell;
  ASSERT_TRUE(tables.FindCellById(15, cell));
  EXPECT_EQ(cell.m_number, 2);  // ascending number
  tables.ResetCellIds();
  // Cell 15 was found a moment ago, so the reset must have dropped the ids that the search
  // compares.
  EXPECT_FALSE(tables.FindCellById(15, cell));
  EXPECT_EQ(tables.GetCellTex(1), 5);
}

TEST(GardenTables, ClearGuardTimeZeroesEverySeedLevel) {
  // Level 3 appears twice; the first record stays, so its 40 must survive the second, which has no
  // guard time.
  ASSERT_TRUE(g_XmlGardenMgr.LoadXmlText("<r><level lvl=\"3\" guard_time_8=\"40\"/><level lvl=\"3\"/></r>"));
  CLevel level;
  ASSERT_TRUE(g_XmlGardenMgr.GetLevel(3, level));
  EXPECT_EQ(level.m_guardTime8, 40);
  // Clearing sets the times to zero but keeps the records, so level 3 can still be looked up
  // afterwards.
  g_XmlGardenMgr.ClearGuardTime();
  ASSERT_TRUE(g_XmlGardenMgr.GetLevel(3, level));
  EXPECT_EQ(level.m_guardTime8, 0);
  EXPECT_FALSE(g_XmlGardenMgr.GetLevel(4, level));
}

}  // namespace
