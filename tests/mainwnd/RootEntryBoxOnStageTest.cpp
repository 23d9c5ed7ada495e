// The root window's own entry box on the game stage, answered by the player's pointer through
// the main input queue as the frame loop takes it.
#include <string>
#include <vector>

#include "gamedata/DataBlocks.h"
#include "gamedata/GameData.h"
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

// The root's boxes answered by key as the player presses them: the blessing typed into the input
// box and Enter there asks the price question, whose Enter submits the blessing to the NPC and
// whose Escape only closes it.
TEST_F(RootEntryBox, EnterAnswersTheBoxAndTheInputBoxTakesEnterInItsLine) {
  constexpr int kBlessingText = 1570;
  constexpr WORD kSubmit = 26737;
  g_pGameData->m_exchangeMenus[0].SetNpcId(5);
  for (const BYTE key : {VK_ESCAPE, VK_RETURN}) {
    SCOPED_TRACE(key == VK_RETURN ? "Enter" : "Escape");
    sent_.clear();
    root_->Msg(kCmdMsgBoxInput, kBlessingText, 0);
    Frame();
    CCtrlMsgBoxQ* input = root_->GetRootMsgBox();
    ASSERT_NE(input, nullptr);
    ASSERT_NE(input->GetInputEdit(), nullptr);
    TypeText(u8"祝福你");
    PressKey(VK_RETURN);
    CCtrlMsgBoxQ* price = root_->GetRootMsgBox();
    ASSERT_NE(price, nullptr) << "the price question follows the typed blessing";
    EXPECT_NE(price, input);
    EXPECT_EQ(price->GetInputEdit(), nullptr);
    PressKey(key);
    Frame();
    EXPECT_EQ(root_->GetRootMsgBox(), nullptr) << "the key answered the question";
    const std::vector<Sent> submitted = SentOf(kSubmit);
    if (key == VK_ESCAPE) {
      EXPECT_TRUE(submitted.empty());
      continue;
    }
    ASSERT_EQ(submitted.size(), 1u);
    EXPECT_EQ(submitted[0].header.value, 5);
    EXPECT_EQ(submitted[0].body, "祝福你");
  }
}

}  // namespace
