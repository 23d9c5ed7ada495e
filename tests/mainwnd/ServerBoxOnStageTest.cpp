// The server's message box on the game stage, opened from the server's message as the program
// opens it and answered by the player's pointer and keys through the main input queue: each
// answer goes back under its command with what was typed and the server's suffix, and the
// returned part goes with the answer while it fits the reply request.
#include <cstdint>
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

constexpr WORD kServerBox = 2810;
constexpr WORD kBoxReply = 2014;
constexpr WORD kInputOption = 0x0001, kSuffixOption = 0x0002;

// Each answer goes back under the command the server gave it (OK 7, Cancel 8), carrying what
// the player typed and the text the server put after the question's separator.
TEST_F(ServerBoxOnStage, TheAnswerGoesBackUnderItsCommandWithTheTypedTextAndTheSuffix) {
  struct Case {
    const char* name;
    WORD options;
    const char8_t* typed;  // nullptr: no field
    bool ok;
    std::int32_t command;
    std::string reply;
  };
  const Case cases[] = {
      {"OK", kSuffixOption, nullptr, true, 7, "back"},
      {"Cancel", kSuffixOption, nullptr, false, 8, "back"},
      {"typed, OK", kInputOption | kSuffixOption, u8"42", true, 7, "42\x0C" "back"},
      {"typed, no suffix", kInputOption, u8"abc", true, 7, "abc"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Handle(kServerBox, "how many?\x0C" "back", 7, 8, 0, c.options);
    Frame();
    ASSERT_EQ(g_MsgBoxMgr.GetOpenBoxes().size(), 1u);
    CCtrlMsgBoxS* box = g_MsgBoxMgr.GetOpenBoxes().front();
    ASSERT_EQ(box->m_pInputEdit != nullptr, c.typed != nullptr);
    if (c.typed != nullptr) {
      ClickOn(box->m_pInputEdit);
      TypeText(c.typed);
    }
    sent_.clear();
    ClickOn(c.ok ? box->m_pOkButton : box->m_pCancelButton);
    Frame();
    EXPECT_TRUE(g_MsgBoxMgr.GetOpenBoxes().empty());
    ASSERT_EQ(sent_.size(), 1u);
    EXPECT_EQ(sent_[0].header.id, kBoxReply);
    EXPECT_EQ(sent_[0].header.value, c.command);
    EXPECT_EQ(sent_[0].body.substr(0, sent_[0].body.find('\0')), c.reply);
  }
}

TEST_F(ServerBoxOnStage, TheReturnedPartGoesWithTheAnswerWhileItIsShorterThanFiveHundredBytes) {
  constexpr int kOkAnswer = 31;
  struct Case {
    std::size_t bytes;
    bool sentWhole;
  };
  for (const Case c : {Case{499, true}, Case{500, false}, Case{900, false}}) {
    SCOPED_TRACE(c.bytes);
    sent_.clear();
    const std::string part(c.bytes, 'x');
    Handle(kServerBox, "要继续吗？\x0C" + part, kOkAnswer, kOkAnswer, 0, kSuffixOption);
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
