// The message boards drawn headless: posting with its alerts and limits, a board that already
// has a topic, the texts the server fills in, the explanation, and the web board's address and
// toggle.
#include <string>

#include "SocialWindowsFixture.h"
#include "social/MessageBoardWnd.h"
#include "ui/ButtonS.h"
#include "trade/EmbedIE.h"
#include "ui/MultiEdit.h"

namespace {

class BoardWindows : public SocialWindowsTest {
 protected:
  void TearDown() override {
    CEmbedIE::GetInstance()->ClearBBSInfo();
    SocialWindowsTest::TearDown();
  }
  std::vector<std::string> TakeAlerts() {
    std::vector<std::string> texts;
    tagMsgBoxInfo box;
    while (g_MsgBoxMgr.PopMsg(box)) texts.push_back(box.strText);
    return texts;
  }
};

TEST_F(BoardWindows, PostingChecksTheTitleAndTheMessage) {
  CEmbedIE::GetInstance()->SetBBSInfo(55, 0, 1, 0);
  auto* board = Open<CMessageBoard>();
  DrawFrame();
  const std::string title40(40, 't');
  const std::string message44(44, 'm');
  struct Case {
    std::string title;
    std::string message;
    const char* alert;  // null: posted
  } cases[] = {
      {"", "hi", "请至少输入一个字符！"},
      {"hi", "", "请至少输入一个字符！"},
      {title40, message44, nullptr},
  };
  for (const Case& c : cases) {
    board->GetTitleEdit()->SetText(c.title.c_str());
    board->GetMessageEdit()->SetText(c.message.c_str());
    board->OnOk();
    if (c.alert != nullptr) {
      EXPECT_EQ(TakeAlerts(), std::vector<std::string>{c.alert}) << c.title.size() << " " << c.message.size();
      EXPECT_TRUE(requests_.empty());
    }
  }
  ASSERT_EQ(requests_.size(), 1u);
  EXPECT_EQ(requests_[0].header.id, 1410);
  EXPECT_EQ(requests_[0].header.value, 55);
  EXPECT_EQ(requests_[0].body, title40 + "\x0C" + message44);
  EXPECT_EQ(root_->commands.back().code, 911);
}

TEST_F(BoardWindows, ABoardWithATopicAlertsAndPostsNothing) {
  CEmbedIE::GetInstance()->SetBBSInfo(55, 9, 1, 0);
  auto* board = Open<CMessageBoard>();
  board->GetTitleEdit()->SetText("hi");
  board->GetMessageEdit()->SetText("there");
  board->OnOk();
  EXPECT_EQ(TakeAlerts(), std::vector<std::string>{"这个留言板已经被使用了！"});
  EXPECT_TRUE(requests_.empty());
  board->SetTitleText(std::string(41, 'x').c_str());
  EXPECT_STREQ(board->GetTitleEdit()->GetText(), "hi") << "a text over the limit is not taken";
  board->SetTitleText(std::string(40, 'x').c_str());
  EXPECT_EQ(std::string(board->GetTitleEdit()->GetText()), std::string(40, 'x'));
  board->SetContentText("the server's words");
  EXPECT_STREQ(board->GetMessageEdit()->GetText(), "the server's words");
}

TEST_F(BoardWindows, TheExplanationCountsTheCakes) {
  CEmbedIE::GetInstance()->SetBBSInfo(55, 0, 0, 3);
  Open<CMessageBoardExplainWnd>();
  DrawFrame();
}

TEST(BoardPage, TheAddressTakesOnlyWebBasesAndEncodesTheToken) {
  struct Case {
    const char* base;
    bool house;
    const char* address;
  } cases[] = {
      {"https://bbs.example/a", true, "https://bbs.example/a?TopicID=9&token=a%2Bb%26c%3D&numid=1234&topictype=2"},
      {"file:///etc/passwd", false,
       "http://bbs.vorel.example/authtoken.ashx?TopicID=9&token=a%2Bb%26c%3D&numid=1234&topictype=1"},
      {"http:", false, "http://bbs.vorel.example/authtoken.ashx?TopicID=9&token=a%2Bb%26c%3D&numid=1234&topictype=1"},
  };
  for (const Case& c : cases) EXPECT_EQ(CIEBBSWnd::HomePage(c.base, 9, "a+b&c=", c.house), c.address) << c.base;
}

TEST_F(BoardWindows, TheWebBoardOpensWithoutAPageWhereTheBrowserIsAbsent) {
  CEmbedIE::GetInstance()->SetBBSInfo(55, 9, 1, 0);
  auto* web = Open<CIEBBSWnd>();
  EXPECT_EQ(CIEBBSWnd::GetInstance(), web);
  EXPECT_EQ(web->GetPage(), nullptr);
  EXPECT_EQ(web->GetToggle(), nullptr) << "only a house board that is not writable has the toggle";
  EXPECT_EQ(web->m_nHeight, CIEBBSWnd::kHeight);
  DrawFrame();
  CIEBBSWnd::UpdateWnd();
  root_->RemoveControlVar(web);
  EXPECT_EQ(CIEBBSWnd::GetInstance(), nullptr);
}

}  // namespace
