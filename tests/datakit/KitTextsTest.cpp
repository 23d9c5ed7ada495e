// Texts of the kit's tables that players read, read back by the client's own managers: each
// skill's levels say what each level gives, and the NPC finder lists the sample map's NPCs.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "HelpTables.h"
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

}  // namespace
