// The root window's own entry box on the game stage, answered by the player's pointer through
// the main input queue as the frame loop takes it.
#include <string>

#include "gamedata/DataBlocks.h"
#include "mainwnd/MainWnd.h"
#include "support/GameStageRig.h"
#include "ui/MsgBoxQ.h"

namespace {

using RootEntryBox = stagetest::GameStageRig;

constexpr int kEnterGameRequest = 1541;
constexpr WORD kOptionPatch = 433;

// The entry box holds the player's input from its opening: the pointer reaches neither the world
// nor the box until the server's patch of the player's options lets the input go; the press
// made meanwhile then answers the box, which enters the game.
TEST_F(RootEntryBox, HoldsTheInputUntilThePlayersOptionsArrive) {
  CCharacter& self = g_pSelfData->m_character;
  self.m_record.optionFlags = 0;
  self.m_record.id = 4711;
  root_->Msg(kCmdMsgBoxOk, kMsgBoxQOk, kEnterGameRequest);
  Frame();
  CCtrlMsgBoxQ* box = root_->GetRootMsgBox();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(self.m_nInputHold, 1);
  ClickOn(box->m_pOkButton);
  EXPECT_EQ(root_->GetRootMsgBox(), box) << "a held press answers nothing";
  EXPECT_TRUE(sent_.empty()) << "nothing entered yet";
  struct {
    WORD length;
    WORD offset;
    BYTE level;
  } patch = {1, 6, 12};
  Handle(kOptionPatch, std::string(reinterpret_cast<const char*>(&patch), 5), 4711);
  EXPECT_EQ(self.m_nInputHold, 0);
  Frame();  // takes the held press in
  EXPECT_EQ(root_->GetRootMsgBox(), nullptr) << "the held press answered the box";
  EXPECT_FALSE(sent_.empty()) << "the answer asked to enter the game";
}

// Another root box holds nothing: its OK answers at once.
TEST_F(RootEntryBox, AnotherRootBoxHoldsNothing) {
  root_->Msg(kCmdMsgBoxOk, kMsgBoxQOk, 1600);
  Frame();
  CCtrlMsgBoxQ* box = root_->GetRootMsgBox();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(g_pSelfData->m_character.m_nInputHold, 0);
  ClickOn(box->m_pOkButton);
  EXPECT_EQ(root_->GetRootMsgBox(), nullptr);
}

}  // namespace
