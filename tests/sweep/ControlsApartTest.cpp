// Clicks by pointer where two controls of a window meet on the data kit's installation: a point
// that a control shows as its own reaches that control, not a neighbour whose picture is drawn
// larger than its place (a button takes its picture's size rounded up to a multiple of 8).
#include <gtest/gtest.h>

#include "events/PkBoardWnd.h"
#include "items/OtherPlayerWndQ.h"
#include "items/PetServiceWnds.h"
#include "mainwnd/MsgBoxMgr.h"
#include "support/GameStageRig.h"
#include "sweep/SweepRecords.h"
#include "ui/ButtonS.h"
#include "ui/MultiEdit.h"

namespace controlsapart {
namespace {

class ControlsApart : public stagetest::GameStageRig {};

// The advert's text box ends left of the close button: its top right cell takes the caret
// instead of closing the window.
TEST_F(ControlsApart, TheTopRightCellOfThePetAdvertsTextBoxTakesTheCaret) {
  sweep::records::PetService(6);
  FrameWithPicturesLoaded();
  auto* advert = Opened<CPetAdWndQ>();
  ASSERT_NE(advert, nullptr);
  CCtrlMultiEdit* text = advert->GetEdit();
  ASSERT_NE(text, nullptr);
  constexpr int kInsideTheLastCell = 8;
  ClickAt(text->m_nScreenX + text->m_nWidth - kInsideTheLastCell, text->m_nScreenY + 2);
  Frame();
  ASSERT_EQ(Find<CPetAdWndQ>(), advert) << "the click closed the advert";
  EXPECT_EQ(text->m_bFocused, 1);
}

// The arena board's page buttons end above the bet button: its top row bets (with no fight
// chosen, the board asks for one) instead of turning the page.
TEST_F(ControlsApart, TheTopRowOfTheArenaBoardsBetButtonBets) {
  auto* board = OpenBy<CPkBoardWnd>(890);
  ASSERT_NE(board, nullptr);
  FrameWithPicturesLoaded();
  const CCtrlButtonS* bet = board->GetButton(CPkBoardWnd::kBet);
  ASSERT_NE(bet, nullptr);
  const std::size_t boxes = g_MsgBoxMgr.GetQueuedCount();
  ClickAt(bet->m_nScreenX + 4, bet->m_nScreenY);
  Frame();
  EXPECT_EQ(g_MsgBoxMgr.GetQueuedCount(), boxes + 1);
}

// The item popup opens centred on the screen. Its close button ends above the tip under it: a
// click on the tip's top row, below the close button, leaves the popup open, and a click on the
// button closes it.
TEST_F(ControlsApart, TheItemPopupsTipTakesItsTopRowAndTheCloseButtonCloses) {
  CGoodRecord linked;
  linked.SetId(3);
  linked.SetStdMode(10);
  linked.SetName("长剑");
  auto* popup = OpenBy<CItemPropWnd>(CItemPropWnd::kCmd, 1, reinterpret_cast<LPARAM>(&linked));
  ASSERT_NE(popup, nullptr);
  FrameWithPicturesLoaded();
  EXPECT_EQ(popup->m_nScreenX, (screen_.cx - popup->m_nWidth) / 2) << "centred";
  EXPECT_EQ(popup->m_nScreenY, (screen_.cy - popup->m_nHeight) / 2);
  const CControl* close = popup->m_pCloseBtn;
  ASSERT_NE(close, nullptr);
  constexpr int kTipTop = 17;
  ClickAt(close->m_nScreenX + close->m_nWidth / 2, popup->m_nScreenY + kTipTop);
  Frame();
  ASSERT_EQ(Find<CItemPropWnd>(), popup) << "a click on the tip's top row closed the popup";
  ClickAt(close->m_nScreenX + close->m_nWidth / 2, close->m_nScreenY + close->m_nHeight / 2);
  Frame();
  EXPECT_EQ(Find<CItemPropWnd>(), nullptr);
}

}  // namespace
}  // namespace controlsapart
