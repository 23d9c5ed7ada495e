// Closing the material market by its close button takes the player back to the dialogue of
// the NPC whose list the market showed, even when the player has talked to another NPC since;
// a market whose list came with no NPC sends the return with none.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "trade/MarketStage.h"
#include "trade/MarketWnds.h"
#include "ui/ButtonS.h"
#include "ui/ToolkitServices.h"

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

// A good picked in the market wears the selection frame in the interface's highlight shade,
// a quarter see-through over what lies under it.
TEST_F(MarketClose, ThePickedGoodWearsTheFrameInTheHighlightShade) {
  ListFrom(42);
  auto* market = Find<CMarketWnd>();
  ASSERT_NE(market, nullptr);
  const CCtrlGoodIcon* icon = market->GetIcon(0);
  ASSERT_NE(icon, nullptr);
  const int left = icon->m_nScreenX - 5;
  const int top = icon->m_nScreenY - 3;
  FrameWithPicturesLoaded();
  std::vector<DWORD> before;
  for (int x = left; x < left + icon->m_nWidth + 10; ++x) before.push_back(Pixel(x, top + 4));
  ClickAt(icon->m_nScreenX + icon->m_nWidth / 2, icon->m_nScreenY + icon->m_nHeight / 2);
  FrameWithPicturesLoaded();
  ASSERT_EQ(market->GetSelected(), GetMarketMgr().GetGood(0));
  const DWORD shade = GetLiveShade(1);
  int framed = 0;
  for (int i = 0; i < static_cast<int>(before.size()); ++i) {
    const DWORD now = Pixel(left + i, top + 4);
    if (now == before[static_cast<std::size_t>(i)]) continue;
    ++framed;
    for (int bits : {0, 8, 16}) {
      const int expected = (((shade >> bits) & 0xFF) * 0xC0 + ((before[static_cast<std::size_t>(i)] >> bits) & 0xFF) * 0x3F) / 0xFF;
      EXPECT_NEAR(static_cast<int>((now >> bits) & 0xFF), expected, 12) << "pixel " << i << ", channel " << bits;
    }
  }
  EXPECT_GT(framed, 0) << "the frame is drawn";
}

}  // namespace
