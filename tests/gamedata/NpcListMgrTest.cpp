/*
 * Loads a small NPC list from a scratch installation and checks which maps and NPCs are kept, how
 * they are found by map number, and what a lookup gives for an unknown map or a missing file.
 */
#include <gtest/gtest.h>

#include <vector>

#include "gamedata/NpcListMgr.h"
#include "support/TempDir.h"

namespace {

TEST(NpcListMgrTest, MapsByTheLow16BitsOfTheirIndex) {
  TempInstall install;
  // Index 65537 is 0x10001, whose low 16 bits are 1, so it shares a number with the later Index 1.
  // Elements spelled NPC or Map are passed over.
  install.Write("data/help/npclist.xml", R"(<list>
    <map Index="65537" Name="新手村">
      <npc Name="村长" Job="任务" X="120" Y="88"/>
      <NPC Name="ignored"/>
      <npc Name="铁匠"/>
      <monster Name="小鸡" X="3" Y="4"/>
    </map>
    <map Index="1" Name="second"><npc Name="x"/></map>
    <Map Index="3" Name="ignored"/>
    <map Index="2" Name="东郊"/>
  </list>)");
  CNpcListMgr mgr;
  mgr.LoadFile("../data/help/npclist.xml");
  ASSERT_EQ(mgr.GetMaps().size(), 2u);
  EXPECT_EQ(mgr.GetMapName(1), "新手村");  // the first map of a number
  EXPECT_EQ(mgr.GetMapName(3), "");
  std::vector<CNpcNode> npcs;
  ASSERT_TRUE(mgr.GetNpc(1, npcs));
  ASSERT_EQ(npcs.size(), 2u);
  EXPECT_EQ(npcs[0].m_name, "村长");
  EXPECT_EQ(npcs[0].m_job, "任务");
  EXPECT_EQ(npcs[0].m_x, 120);
  EXPECT_EQ(npcs[0].m_y, 88);
  EXPECT_EQ(npcs[1].m_name, "铁匠");
  EXPECT_EQ(npcs[1].m_x, 0);
  EXPECT_EQ(mgr.GetMaps().at(1).m_monsters.at(0).m_y, 4);
  EXPECT_TRUE(mgr.GetNpc(2, npcs));
  EXPECT_TRUE(npcs.empty());
  // One element is put in so that a failed lookup that cleared the vector would show.
  npcs.resize(1);
  EXPECT_FALSE(mgr.GetNpc(3, npcs));
  EXPECT_EQ(npcs.size(), 1u);  // left as it was
  EXPECT_EQ(mgr.GetMaps().begin()->first, 1);

  CNpcListMgr missing;
  missing.LoadFile("../data/help/none.xml");
  EXPECT_FALSE(missing.GetNpc(1, npcs));
  EXPECT_EQ(missing.GetMapName(1), "");
}

}  // namespace
