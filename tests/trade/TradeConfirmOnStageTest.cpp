// The trade window on the game stage, opened by its root command and left where it opens: with
// both sides locked the trade button confirms under the pointer, and its confirmed look stays
// on the window.
#include "support/GameStageRig.h"
#include "trade/TradeWndQ.h"
#include "ui/ButtonS.h"

namespace {

constexpr int kCmdTradeWnd = 776;
constexpr WORD kTradeState = 912;
constexpr WORD kTradeOk = 1030;
constexpr int kOwnSide = 0;
constexpr int kPartnerSide = 1;
constexpr WORD kLocked = 1;
constexpr WORD kConfirmed = 2;

class TradeConfirmOnStage : public stagetest::GameStageRig {};

TEST_F(TradeConfirmOnStage, TheTradeButtonConfirmsAndKeepsItsPlace) {
  auto* window = OpenBy<CTradeWndQ>(kCmdTradeWnd);
  ASSERT_NE(window, nullptr);
  Handle(kTradeState, {}, kOwnSide, 0, 0, kLocked);
  Handle(kTradeState, {}, kPartnerSide, 0, 0, kLocked);
  FrameWithPicturesLoaded();
  const CCtrlButtonS* button = window->GetTradeButton();
  ClickOn(button);
  Frame();
  const std::vector<Sent> sent = SentOf(kTradeOk);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].header.at10, kConfirmed);

  Handle(kTradeState, {}, kOwnSide, 0, 0, kConfirmed);
  FrameWithPicturesLoaded();
  ASSERT_TRUE(button->m_bShow);
  EXPECT_EQ(button->m_nState, 1);
  EXPECT_GT(button->m_nWidth, 0);
  EXPECT_LE(button->m_nScreenX + button->m_nWidth, window->m_nScreenX + window->m_nWidth);
  EXPECT_LE(button->m_nScreenY + button->m_nHeight, window->m_nScreenY + window->m_nHeight);
}

}  // namespace
