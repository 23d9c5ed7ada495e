// The game data's text-based guild record: the guild channel's chat lines (at most 200, the
// oldest dropped first) and what clearing keeps.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "gamedata/GameData.h"
#include "gamedata/TalkContent.h"

namespace {

TEST(GuildRecord, KeepsTheLatestGuildChannelLinesAndTheSecondListOnClearing) {
  auto data = std::make_unique<CGameData>();
  g_pGameData = data.get();
  CGuildData& guild = data->m_guildData;
  CTalkContent content;
  for (int i = 0; i < 201; ++i) content.PushTalk(8, ("line " + std::to_string(i)).c_str(), 1, 0);
  ASSERT_EQ(guild.m_chatLines.size(), 200u);
  EXPECT_EQ(guild.m_chatLines.front().text, "line 1");
  EXPECT_TRUE(guild.m_chatLines2.empty());

  guild.ReadInfo(std::string("Rose\x0D") + "Ann\x0D" "1\x0D" "7\x0D" "n\x0D" "T\x0D" "x\x0C" "y\x0D" "p");
  guild.m_byAllowGuild = 1;
  guild.Clear();
  EXPECT_EQ(guild.m_strGuildName, "");
  EXPECT_TRUE(guild.m_chatLines.empty());
  EXPECT_EQ(guild.m_byAllowGuild, 0);
  EXPECT_EQ(guild.m_lists[2], (std::vector<std::string>{"x", "y"})) << "the second line list stays";
  g_pGameData = nullptr;
}

}  // namespace
