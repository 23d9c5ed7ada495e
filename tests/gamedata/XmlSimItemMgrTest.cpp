/*
 * Checks that CXmlSimItemMgr reads packed item templates and keeps them by Index, each with an
 * optional good record that carries the attributes in wire form. The fixture writes bytes into a
 * temporary install and loads them, so a test can load twice and see what a failed load leaves
 * behind. Copying an item copies its record as well.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "TableFiles.h"
#include "gamedata/XmlSimItemMgr.h"

namespace {

constexpr const char* kItemTemplatePath = "../data/help/itemtemplate.pkt";

const char* const kTemplates = R"(<templates>
  <item Name="first" Index="7" StdMode="5"/>
  <item Name="青铜剑" Index="7" stdmode="5" Shape="513" Looks="1201" Need="300" PkNeed="2" Price="800"
        MoneyType="2" Obtain="铁匠铺" Dura="2450" DuraMax="3000" AC1="1" AC2="2" DC1="3" DC2="4"
        MAC1="5" MAC2="6" MC1="7" MC2="8" SEX="1">一把<![CDATA[剑]]>青铜剑</item>
  <ITEM Name="红药水" Index="0" StdMode="31"/>
  <item Name="说明" Index="9" StdMode="0" Looks="5"/>
  <other Index="10" StdMode="1"/>
</templates>)";

class XmlSimItemMgrTest : public ::testing::Test {
 protected:
  void Load(const std::string& bytes) {
    install_.Write("data/help/itemtemplate.pkt", bytes);
    mgr_.LoadFile(kItemTemplatePath);
  }
  TempInstall install_;
  CXmlSimItemMgr mgr_;
};

TEST_F(XmlSimItemMgrTest, TemplatesBuildTheirItemRecords) {
  Load(PackedTable(kTemplates));
  ASSERT_EQ(mgr_.GetItems().size(), 3u);  // "other" is not a template
  const CXmlSimItem* sword = mgr_.FindItem(7);
  ASSERT_NE(sword, nullptr);
  EXPECT_EQ(sword->m_name, "青铜剑");  // the later element of an index wins
  EXPECT_EQ(sword->m_price, 800);
  EXPECT_EQ(sword->m_obtain, "铁匠铺");
  // The CDATA section splits the text into three pieces, and each piece replaces the one before it
  // instead of being appended.
  EXPECT_EQ(sword->m_desc, "青铜剑");  // the last text piece
  ASSERT_NE(sword->GetGood(), nullptr);
  const GoodWire& wire = sword->GetGood()->Wire();
  // The record's id is the bitwise complement of the index: 7 gives 0xFFFFFFF8, and index 0 gives
  // 0xFFFFFFFF below.
  EXPECT_EQ(wire.id, ~7u);
  EXPECT_EQ(wire.Index, 7);
  EXPECT_STREQ(wire.name, "青铜剑");
  EXPECT_EQ(wire.StdMode, 5);
  EXPECT_EQ(wire.Shape[0], 0x02);  // Shape 513, high byte first
  EXPECT_EQ(wire.Shape[1], 0x01);
  EXPECT_EQ(wire.Looks, 1201);
  // 300 is 0x12C, so the byte keeps 0x2C, which is 44.
  EXPECT_EQ(wire.Need, 300 & 0xFF);  // cut to the byte field
  EXPECT_EQ(wire.PkNeed, 2);
  EXPECT_EQ(wire.Dura, 2450);
  EXPECT_EQ(wire.DuraMax, 3000);
  const WORD values[] = {wire.AC1, wire.AC2, wire.DC1, wire.DC2, wire.MAC1, wire.MAC2, wire.MC1, wire.MC2};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(values[i], i + 1);
  EXPECT_EQ(wire.Sex, 1);
  EXPECT_EQ(wire.price, 0u);  // price and currency are the mall's to write
  EXPECT_EQ(wire.moneyType, 0);

  const CXmlSimItem* potion = mgr_.FindItem(0);  // an "ITEM" element counts
  ASSERT_NE(potion, nullptr);
  ASSERT_NE(potion->GetGood(), nullptr);
  EXPECT_EQ(potion->GetGood()->Wire().id, 0xFFFFFFFFu);

  const CXmlSimItem* note = mgr_.FindItem(9);
  ASSERT_NE(note, nullptr);
  EXPECT_EQ(note->GetGood(), nullptr);  // StdMode 0 builds no record
  EXPECT_EQ(mgr_.FindItem(8), nullptr);
}

TEST_F(XmlSimItemMgrTest, CopiesOwnTheirRecords) {
  Load(PackedTable(kTemplates));
  CXmlSimItem copy = *mgr_.FindItem(7);
  ASSERT_NE(copy.GetGood(), nullptr);
  // The pointers must differ, since a shared record would let SetLooks on the copy change the
  // manager's item.
  EXPECT_NE(copy.GetGood(), mgr_.FindItem(7)->GetGood());
  copy.GetGood()->SetLooks(1);
  EXPECT_EQ(mgr_.FindItem(7)->GetGood()->Wire().Looks, 1201);
  // Assigning an item that has no record must also drop the sword's record that the copy held
  // until now.
  copy = *mgr_.FindItem(9);
  EXPECT_EQ(copy.GetGood(), nullptr);
}

TEST_F(XmlSimItemMgrTest, FilesThatDoNotLoadLeaveThePreviousTemplates) {
  for (const BadPackedFile& bad : BadPackedFiles(kTemplates)) {
    // The good table is loaded first in each round, so finding item 7 afterwards means that the
    // bad file did not clear the list.
    Load(PackedTable(kTemplates));
    Load(bad.bytes);
    EXPECT_NE(mgr_.FindItem(7), nullptr) << bad.what;
  }
  // Only the packed form is read: a plain file of the same name is not XML to this loader.
  install_.Write("data/help/itemtemplate.pkt", kTemplates);
  // A new manager starts empty, so templates kept from an earlier load cannot be mistaken for a
  // successful read.
  CXmlSimItemMgr fresh;
  fresh.LoadFile(kItemTemplatePath);
  EXPECT_TRUE(fresh.GetItems().empty());
  fresh.LoadFile("../data/help/missing.pkt");
  EXPECT_TRUE(fresh.GetItems().empty());
}

}  // namespace
