// The bounds of the talk-menu, exchange and quest messages: short picture menus, record counts
// beyond the message, endless titles and the quest-stop answer that needs its whole word.
#include "gamedata/ExchangeMenu.h"
#include "items/CtrlGoodIcon.h"
#include "support/ProtocolFixture.h"

namespace {

class NpcTalkBounds : public ProtocolTest {
 protected:
  static CExchangeMenu& Menu() { return g_pGameData->m_exchangeMenus[0]; }
};

// NPC id 5 and display mode 0 are set first, so a message from NPC 99 that was applied even in
// part, before its length check, would change one of them.
TEST_F(NpcTalkBounds, ShortPictureMenusTouchNothing) {
  Menu().SetNpcId(5);
  Menu().m_nDisplayMode = 0;
  for (const WORD mode : {1, 2}) {
    for (const std::size_t body : {0u, 3u}) {
      Handle(Message(643, std::string(body, '\x07'), 99, mode));
      EXPECT_TRUE(commands_.empty()) << mode << "/" << body;
      EXPECT_EQ(Menu().GetNpcId(), 5);
      EXPECT_EQ(Menu().m_nDisplayMode, 0);
    }
  }
}

TEST_F(NpcTalkBounds, CountsStopAtTheMessageEnd) {
  // A goods record takes 156 bytes and its id starts at byte 4, so this one is good 9. The first
  // message carries 256 bytes, one whole record and 100 bytes of a second, while its count says
  // 50.
  std::string record(156, '\0');
  record[4] = 9;
  Handle(Message(645, record + record.substr(0, 100), 70, 50, 1));
  EXPECT_EQ(Menu().m_goodsMenu.size(), 1u) << "one whole record of the fifty counted";
  Handle(Message(652, record, 70, 200, 0));
  EXPECT_EQ(Menu().m_goodsMenu.size(), 1u);

  std::string many;
  for (int i = 0; i < 60; ++i) many += record;
  Handle(Message(704, many, 0, 0, 0, 60));
  const int slots = CCtrlGoodIcon::FindPackMax(CCtrlGoodIcon::kPackExchangeReturn);
  const CGoodRecord* storage = CCtrlGoodIcon::FindPackHead(CCtrlGoodIcon::kPackExchangeReturn);
  ASSERT_NE(storage, nullptr);
  EXPECT_EQ(storage[slots - 1].Wire().id, 9u) << "the pack is filled to its end, never beyond";

  // The title stops at 511 bytes. In the next message the two-byte character would begin at byte
  // 511 and end at 512, so both of its bytes are dropped and 510 remain.
  Handle(Message(34896, std::string(600, 'a') + "\xD6\xD0", 0, 0, 5, 13));
  EXPECT_EQ(Menu().m_trayText.size(), 511u);
  EXPECT_EQ(Menu().m_nTrayAllowance, 5);
  Handle(Message(34896, std::string(510, 'a') + "\xD6\xD0", 0, 0, 5, 3));
  EXPECT_EQ(Menu().m_trayText.size(), 510u) << "a character is never cut in half";
}

TEST_F(NpcTalkBounds, QuestStopAnswerNeedsItsWholeWord) {
  // "成功" in GBK: B3 C9 B9 A6; the first two bytes are +10 and +11.
  Handle(Message(400, "\xB9\xA6", 0, 0, 0, 0xC9B3));
  const RootCommandSeen* stop = FindCommand(1297);
  ASSERT_NE(stop, nullptr);
  EXPECT_EQ(stop->word, 1u);
  EXPECT_EQ(stop->text, "成功");
  EXPECT_EQ(g_pGameData->m_simpleData.m_strQuestResult, "成功");

  commands_.clear();
  // The header's 12 bytes and one body byte make 13, one short of the word. The same message then
  // reads as plain values, and its first parameter, 4, lands in the first quest value.
  Handle(Message(400, "\xB9", 0, 4, 5, 0xC9B3));
  ASSERT_NE(FindCommand(1297), nullptr);
  EXPECT_EQ(FindCommand(1297)->word, 2u) << "13 bytes hold no whole word: general quest information";
  EXPECT_EQ(g_pGameData->m_simpleData.m_nQuestValues[0], 4);
}

}  // namespace
