// The server's own question box on the game stage, as the server's message opens it and the
// player answers it by pointer and keys through the main input queue.
#include <string>

#include "mainwnd/MsgBoxMgr.h"
#include "support/GameStageRig.h"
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

}  // namespace
