// The hands-free settings: flag rules, the pick and potion table, the per-character file.
#include <cstdint>

#include "support/HandsFreeFixture.h"
#include "world/SelfHelper.h"

namespace {

using handsfree::GoodSpec;
using handsfree::HandsFreeFixture;

// Builds one entry of the settings file by hand: four bytes of key length, the key without a
// terminator, then a four-byte value, both numbers in the machine's own byte order.
// Record("Flags", v) is 4 + 5 + 4 = 13 bytes.
std::string Record(const std::string& key, std::uint32_t value) {
  std::string out;
  const std::uint32_t length = static_cast<std::uint32_t>(key.size());
  out.append(reinterpret_cast<const char*>(&length), 4);
  out += key;
  out.append(reinterpret_cast<const char*>(&value), 4);
  return out;
}

class AutoPickTest : public HandsFreeFixture {
 protected:
  CXmlAutoPickMgr& Mgr() { return GetAutoPickMgr(); }
};

// Flags 11 and 12 clear each other. Flag 0 is refused while helper status 10 is off, and the
// refused call leaves flag 16 alone; once accepted, it switches 16 on as well.
TEST_F(AutoPickTest, PickFlagsExcludeEachOtherAndMasterNeedsTheRight) {
  g_pSelfData->m_helper.SetStatus(10, false);
  Mgr().SetAutoFlagOn(12, true);
  EXPECT_TRUE(Mgr().IsAutoFlagOn(12));
  EXPECT_FALSE(Mgr().IsAutoFlagOn(11));
  Mgr().SetAutoFlagOn(11, true);
  EXPECT_FALSE(Mgr().IsAutoFlagOn(12));

  // Flag 16 is on by default, so it is cleared first; otherwise its later on state would prove
  // nothing about flag 0.
  Mgr().SetAutoFlagOn(16, false);
  Mgr().SetAutoFlagOn(0, true);
  EXPECT_FALSE(Mgr().IsAutoFlagOn(0));
  EXPECT_FALSE(Mgr().IsAutoFlagOn(16));
  g_pSelfData->m_helper.SetStatus(10, true);
  Mgr().SetAutoFlagOn(0, true);
  EXPECT_TRUE(Mgr().IsAutoFlagOn(0));
  EXPECT_TRUE(Mgr().IsAutoFlagOn(16));
}

TEST_F(AutoPickTest, DefaultsAndSkillSwitches) {
  // With bit n standing for flag n, 0x14FFE has 1 to 11, 14 and 16 on, and 0, 12, 13 and 15 off.
  EXPECT_EQ(Mgr().GetFlagWord(), 0x00014FFEu);
  EXPECT_TRUE(Mgr().IsAutoMagicOn(60));
  Mgr().SetAutoFlagOn(2, false);
  EXPECT_FALSE(Mgr().IsAutoMagicOn(62));
  // Skill 7 answers false although flag 7 is on: the skill number is not itself the flag number.
  EXPECT_FALSE(Mgr().IsAutoMagicOn(7));
}

TEST_F(AutoPickTest, WholeTypeSwitchesItsItems) {
  Mgr().SetItemPickOn("全部杂物", true);
  EXPECT_EQ(Mgr().IsItemPickOn("石头"), 1);
  EXPECT_EQ(Mgr().IsItemPickOn("木头"), 1);
  // A type name that matches nothing changes no item, and an item missing from the table counts as
  // picked.
  Mgr().SetItemPickOn("全部未知", false);
  EXPECT_EQ(Mgr().IsItemPickOn("金创药"), 1);
  EXPECT_EQ(Mgr().IsItemPickOn("无此物品"), 1);
}

TEST_F(AutoPickTest, SemiPotionsAndTheirLists) {
  EXPECT_EQ(Mgr().IsUseSemiOn("金创药"), 1);  // no semi-finished potion: always drinkable
  Mgr().SetUseSemiOn("金创药", 0);
  EXPECT_EQ(Mgr().IsUseSemiOn("金创药"), 1);
  EXPECT_EQ(Mgr().IsUseSemiOn("小红半成品"), 0);
  ASSERT_EQ(Mgr().GetSemiDrugs(0).size(), 2u);
  EXPECT_EQ(Mgr().GetSemiDrugs(0)[0].m_name, "小红半成品");
  ASSERT_EQ(Mgr().GetSemiDrugs(1).size(), 1u);
  EXPECT_EQ(Mgr().GetSemiDrugs(1)[0].m_semiDrug, 10);
}

TEST_F(AutoPickTest, FileKeepsOnlyDifferencesAndSurvivesACharacterChange) {
  // The catalogue starts these two at 700 and 200. At zero they leave no record, while the flag
  // word is written even when nothing else is.
  Mgr().SetAutoDrinkValue(0, 0);
  Mgr().SetAutoDrinkValue(1, 0);
  EXPECT_EQ(Mgr().BuildConfig(), Record("Flags", Mgr().GetFlagWord()));

  Mgr().SetItemPickOn("石头", true);
  Mgr().SetUseSemiOn("小红半成品", 1);
  Mgr().SetAutoDrinkValue(0, 640);
  Mgr().SetAutoFlagOn(12, true);
  const DWORD flags = Mgr().GetFlagWord();
  Mgr().SaveConfig();
  // The order is the file's own, not that of the calls above: potion, item, drink value, flags. A
  // potion switched on is stored as 2 but reads back as 1.
  EXPECT_EQ(ReadClientFile("../data/help/item.小明.cfg"),
            Record("小红半成品", 2) + Record("石头", 1) + Record("体力:", 640) + Record("Flags", flags));

  // Another character's record: the catalogue values return and its own file (none) applies.
  std::strcpy(Self().m_record.characterName, "小红");
  // The path follows the current character name, so the name has to change before the read.
  Mgr().ClearConfig();
  Mgr().ReadConfig();
  EXPECT_EQ(Mgr().IsItemPickOn("石头"), 0);
  EXPECT_EQ(Mgr().GetDrinkValue(0), 700);

  std::strcpy(Self().m_record.characterName, "小明");
  Mgr().ClearConfig();
  Mgr().ReadConfig();
  EXPECT_EQ(Mgr().IsItemPickOn("石头"), 1);
  EXPECT_EQ(Mgr().IsUseSemiOn("小红半成品"), 1);
  EXPECT_EQ(Mgr().GetDrinkValue(0), 640);
  EXPECT_EQ(Mgr().GetFlagWord(), flags);
}

TEST_F(AutoPickTest, ReadingStopsAtACutOrOverlongRecord) {
  // Reading ends at the 256-byte key, so the valid record behind it is not applied, while the one
  // before it stays. In the second case nine bytes hold the length and only part of the rest.
  const std::string longKey(256, 'k');
  const std::string cases[] = {
      Record("石头", 1) + Record(longKey, 1) + Record("木头", 1),
      Record("石头", 1) + Record("木头", 1).substr(0, 9),
  };
  for (const std::string& bytes : cases) {
    // Clears what the previous case applied, so that each case has to set its first item itself.
    Mgr().ClearConfig();
    Mgr().ApplyConfig(reinterpret_cast<const BYTE*>(bytes.data()), bytes.size());
    EXPECT_EQ(Mgr().IsItemPickOn("石头"), 1);
    EXPECT_EQ(Mgr().IsItemPickOn("木头"), 0);
  }
}

TEST_F(AutoPickTest, NamesThatLeaveTheFolderNameNoFile) {
  for (const char* name : {"..", "../x", "a/b", "a\\b", "a:b", "a\x01", ""}) EXPECT_EQ(CXmlAutoPickMgr::ConfigPath(name), "") << name;
  EXPECT_EQ(CXmlAutoPickMgr::ConfigPath("小明"), "../data/help/item.小明.cfg");

  std::strcpy(Self().m_record.characterName, "../../x");
  Mgr().SaveConfig();
  // Switched off so that the read has something to restore: with no usable path it still puts the
  // flags back to their defaults.
  Mgr().SetAutoFlagOn(7, false);
  Mgr().ReadConfig();
  EXPECT_TRUE(Mgr().IsAutoFlagOn(7));  // no file: the defaults
  EXPECT_FALSE(install_->Exists("x.cfg"));
}

TEST_F(AutoPickTest, RestoreReloadsTheCatalogueAndDefaults) {
  Mgr().SetItemPickOn("石头", true);
  Mgr().SetAutoFlagOn(7, false);
  Mgr().SetAutoDrinkValue(2, 30);
  Mgr().ReloadDefault();
  EXPECT_EQ(Mgr().IsItemPickOn("石头"), 0);
  EXPECT_TRUE(Mgr().IsAutoFlagOn(7));
  EXPECT_EQ(Mgr().GetDrinkValue(2), 0);
  EXPECT_EQ(Mgr().GetDrinkValue(1), 200);
}

TEST_F(AutoPickTest, ReplacementFitsSlotLevelAndDurability) {
  // StdMode 22 is worn in slot 2 by the item tables.
  const int slot = CCtrlGoodIcon::GetKindSlot(22);
  CGoodRecord& worn = Put(CCtrlGoodIcon::kPackEquip, slot, {.id = 1, .name = "旧剑", .stdMode = 22, .dura = 200});
  Put(CCtrlGoodIcon::kPackWholeBag, 3, {.id = 2, .name = "破剑", .stdMode = 22, .dura = 349});
  Put(CCtrlGoodIcon::kPackWholeBag, 4, {.id = 3, .name = "新剑", .stdMode = 22, .dura = 5000});
  const CGoodRecord* found = nullptr;
  int bagSlot = -1;
  // Byte 35 (the item level) must be non-zero to count.
  EXPECT_FALSE(Mgr().FindSuitableItem(&worn, slot, &found, &bagSlot));
  // Puts 3 into byte 35 of the sword in bag slot 4, which alone turns it from rejected to found.
  BYTE patch[] = {1, 0, 35, 0, 3};
  Bag(4).ApplyPatches(patch, sizeof patch);
  ASSERT_TRUE(Mgr().FindSuitableItem(&worn, slot, &found, &bagSlot));
  EXPECT_EQ(bagSlot, 4);
  // Byte 57 at 31 rules the same sword out again. The failed search also resets the found pointer
  // to null, so the earlier hit does not linger.
  BYTE level[] = {1, 0, 57, 0, 31};
  Bag(4).ApplyPatches(level, sizeof level);
  EXPECT_FALSE(Mgr().FindSuitableItem(&worn, slot, &found, &bagSlot));
  EXPECT_EQ(found, nullptr);
}

}  // namespace
