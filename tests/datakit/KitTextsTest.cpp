// Texts of the kit that players read, read back by the client's own managers: each skill's
// levels say what each level gives, the NPC finder lists the sample map's NPCs, and the mall's
// ranking tabs name the rankings below them.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "ButtonArt.h"
#include "HelpTables.h"
#include "HudArt.h"
#include "Packages.h"
#include "SkillTables.h"
#include "gamedata/NpcListMgr.h"
#include "gamedata/XmlMagicMgr.h"

namespace {

TEST(KitTexts, EachSkillLevelSaysWhatItGivesApartFromTheDescriptionAndTheOtherLevels) {
  CXmlMagicMgr skills;
  ASSERT_TRUE(skills.LoadXmlText(datakit::MagicTable()));
  ASSERT_GT(skills.GetCount(), 0);
  for (const auto& [id, skill] : skills.Skills()) {
    std::set<std::string> texts{skill.m_desc};
    for (int level = 0; level < skill.GetLevelCount(); ++level) {
      const std::string& text = skill.GetLevel(level)->m_desc;
      EXPECT_FALSE(text.empty()) << skill.m_name << " level " << level + 1;
      EXPECT_TRUE(texts.insert(text).second) << skill.m_name << " level " << level + 1 << " repeats \"" << text << "\"";
    }
  }
}

TEST(KitTexts, TheNpcFinderListsTheNpcsTheSampleWorldPlacesOnItsMap) {
  constexpr WORD kSampleMap = 101;
  CNpcListMgr list;
  ASSERT_TRUE(list.LoadXmlText(datakit::NpcListTable()));
  std::vector<CNpcNode> npcs;
  ASSERT_TRUE(list.GetNpc(kSampleMap, npcs));
  std::set<std::string> names;
  for (const CNpcNode& npc : npcs) names.insert(npc.m_name);
  for (const char* name : {"王老板", "邮差"}) EXPECT_TRUE(names.contains(name)) << name;
}

// The three tabs above the mall's rankings carry the rankings' names, as the ranking help names
// them: the kit's button art is the same as art whose tabs are drawn with those names.
TEST(KitTexts, TheMallsRankingTabsNameTheRankingsTheyShow) {
  datakit::CSglWriter kit;
  datakit::AddButtonArt(kit);
  datakit::CSglWriter named;
  datakit::AddButtonArt(named);
  named.MarkAllRead();
  constexpr int kFirstTab = 1007;
  const std::u32string names[] = {U"新贵榜", U"慈善榜", U"富豪榜"};
  for (int i = 0; i < 3; ++i) datakit::PutCaptionButton(named, kFirstTab + i, 72, 22, datakit::kButtonFace, names[i]);
  EXPECT_TRUE(kit.Build() == named.Build());
}

}  // namespace
