// Closing the material market by its close button takes the player back to the dialogue of
// the NPC whose list the market showed, even when the player has talked to another NPC since;
// a market whose list came with no NPC sends the return with none.
#include <gtest/gtest.h>

#include <string>

#include "trade/MarketStage.h"
#include "trade/MarketWnds.h"
#include "ui/ButtonS.h"

namespace {

constexpr WORD kReturnToNpc = 1010;

class MarketClose : public markettest::MarketStage {
 protected:
  // A page of one good from the server, while the player talks to that NPC.
  void ListFrom(std::int32_t npc) {
    TalkRecord().SetNpcId(npc);
    ListPage(1);
    Frame();
  }
  void CloseByButton() {
    auto* market = Find<CMarketWnd>();
    ASSERT_NE(market, nullptr);
    const CCtrlButtonS* close = market->GetCloseButton();
    ASSERT_NE(close, nullptr);
    ASSERT_GT(close->m_nWidth, 0) << "the close button has its picture";
    ClickAt(close->m_nScreenX + close->m_nWidth / 2, close->m_nScreenY + close->m_nHeight / 2);
    Frame();
    EXPECT_EQ(Find<CMarketWnd>(), nullptr);
  }
  std::vector<std::int32_t> Returns() const {
    std::vector<std::int32_t> npcs;
    for (const Sent& sent : sent_)
      if (sent.header.id == kReturnToNpc) npcs.push_back(sent.header.value);
    return npcs;
  }
};

TEST_F(MarketClose, TheReturnGoesToTheMarketsNpcAndNotToTheOneTalkedToNow) {
  ListFrom(42);
  ASSERT_NE(Find<CMarketWnd>(), nullptr);
  TalkRecord().SetNpcId(43);  // the player talks to another NPC meanwhile
  sent_.clear();
  CloseByButton();
  EXPECT_EQ(Returns(), std::vector<std::int32_t>{42});
}

TEST_F(MarketClose, AMarketWithoutItsNpcReturnsToNone) {
  ListFrom(0);
  ASSERT_NE(Find<CMarketWnd>(), nullptr);
  TalkRecord().SetNpcId(43);
  sent_.clear();
  CloseByButton();
  EXPECT_EQ(Returns(), std::vector<std::int32_t>{0});
}

}  // namespace
