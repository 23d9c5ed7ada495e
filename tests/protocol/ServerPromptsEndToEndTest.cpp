// The server's prompts through the root window: the input and hand-in windows answering the
// scripted game server (tools/testserver/scripts/server_prompts.script) byte for byte, a
// second prompt of a kind closing the open window, the help page named by a prompt read
// inside the data folder only, and the merit ranking taken whole.
#include <cstring>
#include <string>

#include "gamedata/GoodRecord.h"
#include "items/CtrlGoodIcon.h"
#include "mainwnd/MsgBoxAnswers.h"
#include "quests/EditPopWnd.h"
#include "quests/HelpWndQ.h"
#include "quests/SendItemWnd.h"
#include "social/PartnerLink.h"
#include "social/PlayerSearchMgr.h"
#include "social/PlayerSearchWnds.h"
#include "support/KitScreenFixture.h"
#include "support/ProtocolFixture.h"
#include "ui/ButtonS.h"
#include "ui/ChoiceEdit.h"
#include "ui/LocalPage.h"
#include "ui/MultiEdit.h"
#include "ui/ScriptData.h"

using namespace std::string_literals;

namespace {

// Sends prompt messages with id 4627, whose kind travels in the header word, and checks the
// windows, message boxes, commands and requests that follow. The first test runs over a scripted
// connection where the server compares the bytes; the others pass their messages straight to
// Handle. SetUp stores an NPC number in the first exchange menu, because an edit-box answer goes
// out only while that number is not 0. Closed windows and newly named pages take effect at the
// next Draw, so a draw stands between such a step and its check.
class ServerPromptsEndToEnd : public KitScreenFixture<ProtocolTest> {
 protected:
  static constexpr std::int32_t kNpc = 4242;
  void SetUp() override {
    KitScreenFixture::SetUp();
    g_pGameData->m_exchangeMenus[0].SetNpcId(kNpc);
  }
  // The word holds the kind in its low byte and an argument in its high byte: 2 | 6 << 8 is
  // 0x0602, kind 2 with argument 6.
  static std::string Prompt(int kind, const std::string& body = {}) {
    return Message(4627, body, 0, static_cast<WORD>(kind));
  }
  void Click(CCtrlButtonS* button) { screen_->ClickOn(button); }
  // Joins the runs without separators, so line ends do not appear in the result. The page must
  // have been loaded by a draw before this is called.
  static std::string PageText() {
    std::string text;
    for (const ScriptLine& line : GetPageScript(1)->GetLines())
      for (const ScriptRun& run : line.runs) text += run.text;
    return text;
  }
};

TEST_F(ServerPromptsEndToEnd, TheInputAndHandInWindowsAnswerTheNpc) {
  g_pGameData->SetAccountName("acc");
  g_pGameData->SetCharName("Hero");
  g_pGameData->SetLoginTicket(12);
  CGoodRecord* handIn = CCtrlGoodIcon::FindPackHead(CCtrlGoodIcon::kPackSend);
  ASSERT_NE(handIn, nullptr);
  // Records 0 and 2 are filled and record 1 stays empty, so the name typed for index 1 below has
  // no item to go with.
  handIn[0].SetId(1200);
  handIn[2].SetId(77);
  StartServer(LoadScript("server_prompts.script"));
  EnterGameStage();
  g_pGameNet->Connect(0, false);

  CEditPopWnd* pop = WaitFor<CEditPopWnd>();
  ASSERT_NE(pop, nullptr) << ServerErrors();
  EXPECT_STREQ(pop->GetPrompt()->GetText(), "请输入");
  pop->GetInput()->SetText("晴岚");
  Click(pop->GetOkButton());
  root_->Draw();
  EXPECT_EQ(Find<CEditPopWnd>(), nullptr);

  CSendItemWnd* hand = WaitFor<CSendItemWnd>();
  ASSERT_NE(hand, nullptr) << ServerErrors();
  hand->GetName(0)->SetText("甲");
  hand->GetName(1)->SetText("丙");  // a name without an item
  hand->GetName(2)->SetText("乙");
  Click(hand->GetOkButton());
  root_->Draw();
  EXPECT_EQ(Find<CSendItemWnd>(), nullptr);

  // The error list is read only after the script has ended, so a mismatch in the last message
  // still fails the test.
  g_pGameNet->Close(0);
  ASSERT_TRUE(server_->WaitDone(5000));
  EXPECT_TRUE(server_->Errors().empty()) << ServerErrors();
}

TEST_F(ServerPromptsEndToEnd, ASecondPromptClosesTheOpenWindowAndTheNextOpensAFreshOne) {
  Handle(Prompt(22, "first"));
  CEditPopWnd* first = Find<CEditPopWnd>();
  ASSERT_NE(first, nullptr);
  EXPECT_STREQ(first->GetPrompt()->GetText(), "first");
  Handle(Prompt(22, "second"));
  root_->Draw();
  EXPECT_EQ(Find<CEditPopWnd>(), nullptr) << "the second prompt is not shown";
  Handle(Prompt(22));
  ASSERT_NE(Find<CEditPopWnd>(), nullptr);
  EXPECT_STREQ(Find<CEditPopWnd>()->GetPrompt()->GetText(), "") << "an empty prompt";

  // The same switch for kind 19: the first prompt opens the window, the second only closes it, and
  // the third opens it again.
  for (const bool open : {true, false, true}) {
    Handle(Prompt(19));
    root_->Draw();
    EXPECT_EQ(Find<CSendItemWnd>() != nullptr, open);
  }
}

TEST_F(ServerPromptsEndToEnd, AHelpPromptReadsItsPageInsideTheDataFolderOnly) {
  EnterGameStage();
  CHelpWndQ::ResetPage();
  WriteGameIni("Help=help/menu.txt\r\n");
  install_.Write("data/help/menu.txt", "<menu/local:help/menu.txt>\r\n");  // the page loads as the menu draws
  install_.Write("data/help/prompt.txt", "the prompt page\r\n");
  // This file really exists, so the error page expected below comes from the path leaving the data
  // folder and not from a missing file.
  install_.Write("config.ini", "[Config]\r\nsecret=1\r\n");
  struct Case {
    const char* name;
    std::string text;
  };
  const Case cases[] = {{"help/prompt.txt", "the prompt page"}, {"../config.ini", kPageOpenError}};
  for (const Case& c : cases) {
    Handle(Prompt(24, c.name));
    root_->Draw();  // the page handed over loads at the next draw
    ASSERT_NE(Find<CHelpWndQ>(), nullptr) << c.name;
    EXPECT_EQ(CHelpWndQ::GetCurrentPage(), c.name);
    EXPECT_EQ(PageText(), c.text) << c.name;
  }
}

TEST_F(ServerPromptsEndToEnd, TheMeritRankingIsTakenWholeAndItsWindowOpened) {
  InstallPartnerLink();  // other fixtures empty the services
  EnterGameStage();
  // Ten records of 20 bytes fill 200 of the 220 bytes. Record 9 starts at byte 180, and its merit
  // lies at bytes 18 and 19, low byte first: 0x01, 0xB0 gives 0xB001.
  std::string rows(220, '\0');
  std::memcpy(&rows[9 * 20], "末位", std::strlen("末位"));
  rows[9 * 20 + 18] = 0x01;
  rows[9 * 20 + 19] = static_cast<char>(0xB0);  // a merit whose high byte looks like a lead byte
  Handle(Prompt(100, rows));
  EXPECT_EQ(g_PlayerSearchMgr.GetRankName(9), "末位");
  EXPECT_EQ(g_PlayerSearchMgr.GetMeritRank(9).merit, 0xB001) << "the 200 bytes are records, not text";
  root_->Draw();
  EXPECT_NE(Find<CBuOuRankWnd>(), nullptr);
}

TEST_F(ServerPromptsEndToEnd, EditBoxPromptsAnswerOnlyADialogue) {
  struct Case {
    int kind;
    const char* body;
    const char* prompt;
    DWORD limitFlags;
    int limit;
  };
  // Kind 2 sets a limit only when its argument is not 0, and kind 7 ignores the body in favour of
  // a fixed text and a limit of 40.
  const Case cases[] = {
      {1, "数量", "数量", kMsgBoxDigits, 0},
      {2, "名字", "名字", 0, 0},  // argument 0 keeps the edit's own limit
      {2 | 6 << 8, "名字", "名字", kMsgBoxInputLimit, 6},
      {7, "ignored", "请输入金蛋的序列号", kMsgBoxInputLimit, 40},
  };
  for (const Case& c : cases) {
    Handle(Prompt(c.kind, c.body));
    const std::vector<tagMsgBoxInfo> boxes = TakeBoxes();
    ASSERT_EQ(boxes.size(), 1u) << c.kind;
    EXPECT_EQ(boxes[0].nOkCmd, 1571);
    EXPECT_EQ(boxes[0].strText, c.prompt) << c.kind;
    EXPECT_EQ(boxes[0].dwFlags & (kMsgBoxDigits | kMsgBoxInputLimit), c.limitFlags) << c.kind;
    if (c.limit != 0) {
      EXPECT_EQ(boxes[0].nInputLimit, c.limit) << c.kind;
    }
  }
  RecordRequests();
  BoxAnswer answer;
  answer.id = 1571;
  answer.input = "123";
  g_pGameData->m_exchangeMenus[0].SetNpcId(0);
  RunBoxAnswer(*root_, BoxAnswerKind::kQueued, answer);
  EXPECT_TRUE(requests_.empty()) << "no dialogue, no answer";
  g_pGameData->m_exchangeMenus[0].SetNpcId(kNpc);
  RunBoxAnswer(*root_, BoxAnswerKind::kQueued, answer);
  ASSERT_EQ(requests_.size(), 1u);
  EXPECT_EQ(requests_[0], Message(26769, "123", kNpc));
}

TEST_F(ServerPromptsEndToEnd, TheItemServicePromptOpensTheQueryForm) {
  Handle(Prompt(11 | 9 << 8));
  const RootCommandSeen* query = FindCommand(838);
  ASSERT_NE(query, nullptr);
  EXPECT_EQ(query->word, 0u);
  EXPECT_EQ(query->lParam, 1);
}

}  // namespace
