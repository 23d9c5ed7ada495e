#include <gtest/gtest.h>

#include <cstring>

#include "gamedata/TalkMgr.h"
#include "gamedata/TalkServices.h"
#include "support/WorldFixture.h"
#include "world/ChatNotice.h"
#include "world/SelfHelper.h"
#include "world/SimpleCharacter.h"

namespace {

class TalkWorldLinkTest : public WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    Self().m_record.id = 1;
    std::strcpy(Self().m_record.characterName, "自己");
    CSimpleCharacter* npc = Registry().AddCharacter(10, 10, 7, 0);
    ASSERT_NE(npc, nullptr);
    std::strcpy(npc->m_record.texts.name, "npc");
    npc->m_record.looks.kind = 2;
    Talk().InitTalkCols(60);
  }
  CTalkMgr& Talk() { return g_pClientData->m_talkMgr; }
  void Push(int type, const char* text, DWORD speaker) {
    tagTalkLineInfo info;
    info.type = type;
    info.text = text;
    info.speaker = speaker;
    info.extra = 5;
    Talk().PushLineMsg(info);
  }
};

TEST_F(TalkWorldLinkTest, TalkGoesOverTheSpeakersHeadAndMarksTheOwnCharacter) {
  Push(0, "自己: 你好", 1);
  EXPECT_STREQ(Self().GetTalk(0), "你好");
  EXPECT_EQ(Self().m_dwTalkColour, 0xC0591340u);
  EXPECT_EQ(Self().m_nBubbleStyle, 5);
  EXPECT_EQ(Self().m_nBubbleHeight, 16);
  EXPECT_EQ(Talk().GetTalk(0)->GetCount(), 1);

  Push(0, "npc: 欢迎光临", 7);
  const CSimpleCharacter* npc = Registry().GetCharacter(7);
  EXPECT_STREQ(npc->GetTalk(0), "npc: 欢迎光临");  // not a player: the whole text
  EXPECT_EQ(Talk().GetTalk(0)->GetCount(), 1);

  Push(1, "guild", 0);
  EXPECT_EQ(Self().m_dwTalkUnread, TalkTypeBit(1));
  Self().m_dwTalkMute = TalkTypeBit(2);
  Push(2, "team", 0);
  EXPECT_EQ(Self().m_dwTalkUnread, TalkTypeBit(1));
  EXPECT_EQ(Talk().GetTalk(2)->GetCount(), 1);
  EXPECT_EQ(Talk().GetTalk(0)->GetCount(), 2);  // the muted team line stays out of the main store

  ShowChatNotice("您的套装不完整,不能执行该动作。", 11);
  EXPECT_EQ(Talk().GetTalk(5)->GetCount(), 1);
}

// The chat reads the option word the server gave the player, the one the panel reads: bits
// the server turns off (the chat channels, 6) are off for both, bits it turns on are on.
TEST_F(TalkWorldLinkTest, TheChatReadsThePlayersOptionWord) {
  CSelfHelper& options = g_pSelfData->m_helper;
  options.SetStatus(6, false);
  options.SetStatus(0, false);
  options.SetStatus(2, true);
  for (int bit : {0, 1, 2, 6, 7, 12}) EXPECT_EQ(TalkStatusOn(bit), options.IsStatusOn(bit)) << bit;
  EXPECT_FALSE(TalkStatusOn(6));
  EXPECT_TRUE(TalkStatusOn(2));
}

}  // namespace
