// The server's message box on the game stage, opened from the server's message as the program
// opens it and answered by the player's pointer: the reply carries the box's returned part while
// it fits the reply request, and only the answer id once it does not.
#include <string>
#include <vector>

#include "mainwnd/MsgBoxMgr.h"
#include "support/GameStageRig.h"
#include "ui/ButtonS.h"
#include "ui/MsgBoxS.h"

namespace {

class ServerBoxOnStage : public stagetest::GameStageRig {
 protected:
  ServerBoxOnStage() { openBoxes_ = true; }
};

TEST_F(ServerBoxOnStage, TheReturnedPartGoesWithTheAnswerWhileItIsShorterThanFiveHundredBytes) {
  constexpr WORD kServerBox = 2810;
  constexpr WORD kBoxReply = 2014;
  constexpr WORD kReturnedPartOption = 0x02;
  constexpr int kOkAnswer = 31;
  struct Case {
    std::size_t bytes;
    bool sentWhole;
  };
  for (const Case c : {Case{499, true}, Case{500, false}, Case{900, false}}) {
    SCOPED_TRACE(c.bytes);
    sent_.clear();
    const std::string part(c.bytes, 'x');
    Handle(kServerBox, "要继续吗？\x0C" + part, kOkAnswer, kOkAnswer, 0, kReturnedPartOption);
    Frame();
    CCtrlMsgBoxS* box = g_MsgBoxMgr.GetTopMsgBox();
    ASSERT_NE(box, nullptr) << "the box is open";
    EXPECT_EQ(box->GetRequest().strText, "要继续吗？");
    ClickOn(box->m_pOkButton);
    Frame();
    EXPECT_EQ(g_MsgBoxMgr.GetTopMsgBox(), nullptr) << "the answer closed the box";
    const std::vector<Sent> replies = SentOf(kBoxReply);
    ASSERT_EQ(replies.size(), 1u) << "one answer goes to the server";
    EXPECT_EQ(replies[0].header.value, kOkAnswer);
    EXPECT_EQ(replies[0].body, c.sentWhole ? part : std::string());
  }
}

}  // namespace
