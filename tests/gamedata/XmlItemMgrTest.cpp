/*
 * Checks the two tables of CXmlItemMgr: items read from a help file and forge requirements added
 * one at a time. The first keeps the earliest entry of a name and survives a failed load; the
 * second replaces an entry when its id is added again and holds its texts in bounded fields.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "support/TempDir.h"
#include "gamedata/XmlItemMgr.h"

namespace {

TEST(XmlItemMgrTest, TheItemListKeepsTheFirstEntryOfAName) {
  TempInstall install;
  install.Write("data/help/item.xml", R"(<items>
    <item Name="青铜剑" ForgeNeed="铁矿石"/>
    <item name="青铜剑" forgeneed="铜矿石"/>
    <Item Name="皮帽" ForgeNeed="兽皮"/>
    <item Name="皮帽"/>
  </items>)");
  CXmlItemMgr mgr;
  mgr.LoadFile("../data/help/item.xml");
  ASSERT_EQ(mgr.GetItems().size(), 2u);
  EXPECT_EQ(mgr.GetItems().at("青铜剑").m_forgeNeed, "铁矿石");
  EXPECT_EQ(mgr.GetItems().at("皮帽").m_forgeNeed, "");  // "Item" is not an entry

  install.Write("data/help/item.xml", "<items><item Name=\"x\"></items>");
  mgr.LoadFile("../data/help/item.xml");  // malformed: nothing changes
  EXPECT_EQ(mgr.GetItems().size(), 2u);
  // An empty packed table now lies beside the plain one, yet a request for a missing file leaves
  // both loaded entries in place.
  install.Write("data/help/item.pkt", "<items/>");
  mgr.LoadFile("../data/help/missing.xml");
  EXPECT_EQ(mgr.GetItems().size(), 2u);
}

TEST(XmlItemMgrTest, ForgeRequirementsAreCutOnACharacterBoundary) {
  CXmlItemMgr mgr;
  mgr.AddForgeNeed(5, "铁矿石", "0123456789abcdefgh");
  mgr.AddForgeNeed(6, "一二三四五六七八", "ab");  // 16 bytes: the eighth character does not fit
  mgr.AddForgeNeed(7, "abcdefghijklmn一", "x");   // 14 + 2 bytes: the pair would be split
  // An id of 0 or a null text adds no entry, even when the other arguments are valid.
  mgr.AddForgeNeed(0, "a", "b");
  mgr.AddForgeNeed(8, nullptr, "b");
  mgr.AddForgeNeed(9, "a", nullptr);
  ASSERT_NE(mgr.FindForgeNeed(5), nullptr);
  EXPECT_EQ(mgr.FindForgeNeed(5)->itemId, 5u);
  EXPECT_STREQ(mgr.FindForgeNeed(5)->first, "铁矿石");
  // At most 15 bytes are kept, so this text of 18 ends at "e".
  EXPECT_STREQ(mgr.FindForgeNeed(5)->second, "0123456789abcde");
  EXPECT_STREQ(mgr.FindForgeNeed(6)->first, "一二三四五六七");
  EXPECT_STREQ(mgr.FindForgeNeed(7)->first, "abcdefghijklmn");
  for (DWORD id : {0u, 8u, 9u}) EXPECT_EQ(mgr.FindForgeNeed(id), nullptr) << id;

  mgr.AddForgeNeed(5, "新", "的");
  EXPECT_STREQ(mgr.FindForgeNeed(5)->first, "新");
  mgr.ClearForgeNeed();
  EXPECT_EQ(mgr.FindForgeNeed(5), nullptr);
}

}  // namespace
