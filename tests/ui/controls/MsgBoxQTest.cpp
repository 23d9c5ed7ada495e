#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ControlsFixture.h"
#include "platform/Time.h"
#include "ui/ButtonS.h"
#include "ui/Edit.h"
#include "ui/MsgBoxQ.h"
#include "ui/SymboledEdit.h"

namespace {

struct PieceView {
  std::string text;
  int line;
  int x;
  bool highlight;
  bool operator==(const PieceView&) const = default;
};

std::vector<PieceView> Split(const std::string& text) {
  std::vector<PieceView> out;
  for (const MsgBoxTextPiece& p : SplitMsgBoxText(text)) out.push_back({p.text, p.line, p.x, p.highlight});
  return out;
}

TEST(MsgBoxQTextTest, PiecesFollowMarksFeedsAndTheLineWidth) {
  EXPECT_EQ(Split("A<B>C"), (std::vector<PieceView>{{"A", 0, 35, false}, {"<B>", 0, 41, true}, {"C", 0, 59, false}}));
  EXPECT_EQ(Split("ab\ncd"), (std::vector<PieceView>{{"ab", 0, 35, false}, {"cd", 1, 35, false}}));
  const std::vector<PieceView> plain = Split(std::string(200, 'x'));
  ASSERT_EQ(plain.size(), 2u);
  EXPECT_EQ(plain[0].text.size(), 128u);
  EXPECT_EQ(plain[1].text.size(), 72u);
  EXPECT_EQ(plain[1].line, 1);
}

TEST(MsgBoxQTextTest, LineWidthCutNeverSplitsACharacter) {
  // 127 single bytes, then double-byte characters: byte 127 starts one.
  const std::vector<PieceView> pieces = Split(std::string(127, 'x') + "中文" + std::string(69, 'y'));
  ASSERT_EQ(pieces.size(), 2u);
  EXPECT_EQ(pieces[0].text.size(), 127u);
  EXPECT_EQ(pieces[1].text.size(), 73u);
  // A character whose second byte is below 0x80 is counted by characters, not by high bytes.
  const std::string low = std::string(126, 'x') + "\x81\x40" + "\x81\x40" + "z";
  const std::vector<PieceView> lowPieces = Split(low);
  ASSERT_EQ(lowPieces.size(), 2u);
  EXPECT_EQ(lowPieces[0].text.size(), 128u);
  EXPECT_EQ(lowPieces[1].text, "\x81\x40z");
}

class MsgBoxQTest : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    platform::SetTickSource([this] { return now; });
  }
  void TearDown() override {
    ControlsTest::TearDown();
    platform::SetTickSource(nullptr);
    g_ServerQuestion = ServerQuestion();
  }
  CCtrlMsgBoxQ* Open(int kind, int reply, int type, int context) {
    auto* box = new CCtrlMsgBoxQ(kind, reply, type, context);
    root->AddControl(box, -1);
    EXPECT_TRUE(box->Create(root, 0, 0));
    box->SetFocus();
    return box;
  }
  bool Key(BYTE key) { return root->Msg(kEvKeyDown, key, 0); }

  std::uint64_t now = 50000;
};

TEST_F(MsgBoxQTest, KindsBuildTheirButtonsAndInput) {
  const struct {
    int kind;
    bool cancel;
    bool input;
    int buttonY;
  } cases[] = {{1, false, false, 103}, {2, true, false, 103}, {4, false, true, 68}, {8, true, true, 68}, {3, false, false, 103}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    CCtrlMsgBoxQ* box = Open(c.kind, 1537, 0, 0);
    EXPECT_EQ(box->m_pCancelButton != nullptr, c.cancel);
    EXPECT_EQ(box->m_pInputEdit != nullptr, c.input);
    EXPECT_EQ(box->m_pOkButton->m_nY, c.buttonY);
    EXPECT_EQ(box->GetKind(), c.kind == 3 ? 1 : c.kind);
    const int gap = c.cancel ? 100 : 0;
    EXPECT_EQ(box->m_pOkButton->m_nX, (box->m_nWidth - box->m_pOkButton->m_nWidth - gap) / 2);
    if (c.input) {
      EXPECT_EQ(box->m_pInputEdit->m_nX, 28);
      EXPECT_EQ(box->m_pInputEdit->m_nWidth, 262);
      EXPECT_EQ(root->GetFocus(), box->m_pInputEdit);
    }
    root->RemoveControlVar(box);
  }
}

TEST_F(MsgBoxQTest, SymbolVariantTypesIntoAnEditWithTheSymbolButton) {
  for (const int kind : {4, 8}) {
    SCOPED_TRACE(kind);
    CCtrlMsgBoxQ* box = Open(kind, 1538, kMsgBoxQSymbolVariant, 0);
    EXPECT_EQ(box->m_pInputEdit, nullptr);
    ASSERT_NE(box->m_pSymbolInput, nullptr);
    CCtrlEdit* edit = box->m_pSymbolInput->GetEdit();
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(box->GetInputEdit(), edit);
    EXPECT_EQ(box->m_pSymbolInput->m_nX, 28);
    EXPECT_EQ(box->m_pSymbolInput->m_nY, 105);
    EXPECT_EQ(edit->m_nWidth, 242);
    EXPECT_EQ(box->m_pOkButton->m_nY, 68);
    EXPECT_EQ(root->GetFocus(), edit);
    EXPECT_EQ(box->m_bKeepFocus, 0);  // the palette may take the focus
    EXPECT_TRUE(box->SetEditText("甲☆"));
    EXPECT_STREQ(edit->GetText(), "甲☆");
    char buffer[CCtrlEdit::kDefaultMaxLen + 1];
    box->GetEditText(buffer);
    EXPECT_STREQ(buffer, "甲☆");
    root->RemoveControlVar(box);
  }
  // Without input the variant has neither edit.
  CCtrlMsgBoxQ* box = Open(2, 1537, kMsgBoxQSymbolVariant, 0);
  EXPECT_EQ(box->m_pSymbolInput, nullptr);
  EXPECT_EQ(box->GetInputEdit(), nullptr);
  EXPECT_FALSE(box->SetEditText("x"));
}

TEST_F(MsgBoxQTest, AnswersReachTheRootWindow) {
  struct Case {
    const char* name;
    int kind;
    BYTE key;
    std::vector<int> codes;
    WPARAM answer;
  };
  const Case cases[] = {
      {"OK box, Enter", 1, VK_RETURN, {1537}, 9},
      {"OK box, Escape acts as OK", 1, VK_ESCAPE, {1537}, 9},
      {"OK and Cancel, Escape", 2, VK_ESCAPE, {1537}, 0},
      {"input, Enter in the edit", 8, VK_RETURN, {1537}, 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    root->commands.clear();
    CCtrlMsgBoxQ* box = Open(c.kind, 1537, 9, 33);
    EXPECT_TRUE(Key(c.key));
    ASSERT_EQ(root->commands.size(), c.codes.size());
    EXPECT_EQ(root->commands[0].code, c.codes[0]);
    EXPECT_EQ(root->commands[0].first, c.answer);
    EXPECT_EQ(root->commands[0].second, c.answer != 0 ? 33 : 0);
    root->RemoveControlVar(box);
  }
}

TEST_F(MsgBoxQTest, FunctionsAreSentBeforeTheReply) {
  CCtrlMsgBoxQ* box = Open(2, 1538, 1600, 5);
  box->SetOkFunc({2001, 1, 2});
  box->SetCancelFunc({2002, 3, 4});
  box->Msg(kNtClicked, 0, CtrlParam(box->m_pOkButton));
  box->Msg(kNtClicked, 0, CtrlParam(box->m_pCancelButton));
  ASSERT_EQ(root->commands.size(), 4u);
  EXPECT_EQ(root->commands[0].code, 2001);
  EXPECT_EQ(root->commands[0].first, 1u);
  EXPECT_EQ(root->commands[1].code, 1538);
  EXPECT_EQ(root->commands[1].first, 0u);  // an OK function was sent: no answer of its own
  EXPECT_EQ(root->commands[2].code, 2002);
  EXPECT_EQ(root->commands[3].code, 1538);
}

TEST_F(MsgBoxQTest, InputTextIsCopiedWithinTheEditLimit) {
  CCtrlMsgBoxQ* box = Open(4, 1538, 0, 0);
  EXPECT_TRUE(box->SetEditText("甲乙"));
  char buffer[CCtrlEdit::kDefaultMaxLen + 1];
  box->GetEditText(buffer);
  EXPECT_STREQ(buffer, "甲乙");
  EXPECT_FALSE(box->SetEditText(nullptr));
  EXPECT_FALSE(Open(1, 1537, 0, 0)->SetEditText("x"));
}

TEST_F(MsgBoxQTest, CheckBoxAppearsWithItsCaption) {
  CCtrlMsgBoxQ* box = Open(2, 1537, 0, 0);
  EXPECT_EQ(box->m_pCheckBox->m_bShow, 0);
  EXPECT_FALSE(box->IsChecked());
  box->SetCheck("记住");
  EXPECT_EQ(box->m_pCheckBox->m_bShow, 1);
  EXPECT_EQ(box->m_pCheckBox->m_nY, 103 - box->m_pCheckBox->m_nHeight - 5);
  box->m_pCheckBox->SetState(1);
  EXPECT_TRUE(box->IsChecked());
  box->SetCheck(nullptr);
  EXPECT_EQ(box->m_pCheckBox->m_bShow, 0);
}

TEST_F(MsgBoxQTest, ServerQuestionCancelsItselfAfterItsTimeOut) {
  g_ServerQuestion.okReplyId = 11;
  g_ServerQuestion.cancelReplyId = 12;
  g_ServerQuestion.timeoutSeconds = 10;
  CCtrlMsgBoxQ* box = Open(2, 1537, kMsgBoxQServerQuestion, 0);
  EXPECT_EQ(box->GetTimeout(), 10000u);
  now += 9999;
  box->Draw();
  EXPECT_TRUE(root->commands.empty());
  now += 1;
  box->Draw();
  ASSERT_EQ(root->commands.size(), 1u);
  EXPECT_EQ(root->commands[0].code, 1537);
  EXPECT_EQ(root->commands[0].first, 0u);
  EXPECT_EQ(box->GetTimeout(), 0u);
  box->Draw();
  EXPECT_EQ(root->commands.size(), 1u);
}

TEST_F(MsgBoxQTest, ShowTextKeepsACopy) {
  CCtrlMsgBoxQ* box = Open(1, 1537, 0, 0);
  std::string text = "hello";
  box->ShowText(text.c_str());
  text[0] = 'j';
  EXPECT_EQ(box->GetMsgText(), "hello");
  box->ShowText(nullptr);
  EXPECT_EQ(box->GetMsgText(), "hello");
}

}  // namespace

namespace {

TEST_F(MsgBoxQTest, ClosedBoxHandsItsPlacementOn) {
  CCtrlMsgBoxQ::s_classState.firstOpen = true;
  CCtrlMsgBoxQ* box = Open(1, 1537, 0, 0);
  box->Move(33, 44);
  root->RemoveControlVar(box);
  EXPECT_FALSE(CCtrlMsgBoxQ::s_classState.firstOpen);
  EXPECT_EQ(CCtrlMsgBoxQ::s_classState.savedX, 33);
  EXPECT_EQ(CCtrlMsgBoxQ::s_classState.savedY, 44);
  CCtrlMsgBoxQ::s_classState = WindowClassState{0, 0, 44, true, 0, 0};
}

}  // namespace
