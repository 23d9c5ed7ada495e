// The love board's fan on the game stage, opened by the board answer where it opens: each
// button tells what it does where the pointer rests on it.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "hud/TraceList.h"
#include "social/LoveAdWnd.h"
#include "social/MessageBoardWnd.h"
#include "ui/ButtonS.h"
#include "ui/MultiEdit.h"
#include "support/GameStageRig.h"
#include "world/MapArray.h"
#include "world/SimpleCharacter.h"

namespace {

constexpr DWORD kBoardId = 7001;
constexpr WORD kBoardAnswer = 1409;

class BoardOnStage : public stagetest::GameStageRig {
 protected:
  void SetUp() override {
    GameStageRig::SetUp();
    // The board stands in the view, where the whole fan shows above it.
    CSimpleCharacter* board = g_pClientData->m_mapArray.AddCharacter(9, 12, kBoardId, 0);
    std::strcpy(board->m_record.texts.name, "Board");
    board->SetPosition(9, 12);
  }
  // The board answer for a board in the world: +6 the writable flag, +7 the cakes, +8 the topic.
  CLoveAdWnd* OpenFan(BYTE writable, WORD topic) {
    Handle(kBoardAnswer, {}, static_cast<std::int32_t>(kBoardId), static_cast<WORD>(writable | 2 << 8), topic);
    Frame();
    auto* fan = Find<CLoveAdWnd>();
    if (fan != nullptr) fan->Place(fan->GetOpenTick() + 1000);
    Frame();
    return fan;
  }
};

TEST_F(BoardOnStage, EachButtonOfTheFanTellsWhatItDoes) {
  const std::vector<std::string> tips = {"发言", "放置红豆糕", "销毁", "说明"};  // in fan order
  CLoveAdWnd* fan = OpenFan(1, 0);
  ASSERT_NE(fan, nullptr);
  ASSERT_EQ(fan->GetShownCount(), static_cast<int>(tips.size()));
  for (int position = 0; position < fan->GetShownCount(); ++position) {
    RestOn(fan->GetButton(fan->GetShownIndex(position)));
    EXPECT_EQ(HoverTipLines(), std::vector<std::string>{tips[static_cast<std::size_t>(position)]}) << position;
  }
}

// The writing button opens the board where the root opens it; what the player types there is
// posted to the board with OK.
TEST_F(BoardOnStage, TheWritingButtonOpensTheBoardAndOkPostsIt) {
  CLoveAdWnd* fan = OpenFan(1, 0);
  ASSERT_NE(fan, nullptr);
  ClickOn(fan->GetButton(CLoveAdWnd::kWrite));
  auto* board = Opened<CMessageBoard>();
  ASSERT_NE(board, nullptr);
  EXPECT_EQ(Find<CLoveAdWnd>(), nullptr) << "the fan closes";
  ClickOn(board->GetTitleEdit());
  TypeText(u8"晴");
  ClickOn(board->GetMessageEdit());
  TypeText(u8"hello");
  ClickOn(board->GetOkButton());
  const std::vector<Sent> posts = SentOf(1410);
  ASSERT_EQ(posts.size(), 1u);
  EXPECT_EQ(posts[0].header.value, static_cast<std::int32_t>(kBoardId));
  EXPECT_EQ(posts[0].body, "\xC7\xE7\x0Chello");
  Frame();
  EXPECT_EQ(Find<CMessageBoard>(), nullptr) << "the posted board closes";
}

// The head-up display's trace panel lies under the fan: a fan button over the panel shows its
// tip and takes its press where the pointer rests, as the player sees it on top.
TEST_F(BoardOnStage, TheFanLiesOverTheTracePanel) {
  constexpr int kCmdTaskTrace = 4473;
  g_TaskTraceList.Clear();
  g_TaskTraceList.Update({{"task", "line 0\nline 1\nline 2\nline 3\n"}});
  root_->Msg(kCmdTaskTrace, 1, 0);
  Frame();
  auto* panel = Find<CTaskTraceWnd>();
  ASSERT_NE(panel, nullptr);
  CLoveAdWnd* fan = OpenFan(1, 0);
  ASSERT_NE(fan, nullptr);
  const CCtrlButtonS* write = fan->GetButton(CLoveAdWnd::kWrite);
  ASSERT_NE(write, nullptr);
  const auto buttonPixels = [&] {
    Frame();
    std::vector<DWORD> pixels;
    for (int y = write->m_nScreenY + 2; y < write->m_nScreenY + write->m_nHeight - 2; y += 3)
      for (int x = write->m_nScreenX + 2; x < write->m_nScreenX + write->m_nWidth - 2; x += 3) pixels.push_back(Pixel(x, y));
    return pixels;
  };
  panel->SetShow(false);
  const std::vector<DWORD> alone = buttonPixels();
  panel->SetShow(true);
  // The panel, where the player finds it at the view's right, taken under the button.
  panel->MoveScreen(write->m_nScreenX - 10, write->m_nScreenY - 10);
  EXPECT_EQ(buttonPixels(), alone) << "the button is drawn over the panel";
  ASSERT_TRUE(panel->PointInControl(write->m_nScreenX + write->m_nWidth / 2, write->m_nScreenY + write->m_nHeight / 2));
  RestOn(write);
  EXPECT_EQ(HoverTipLines(), std::vector<std::string>{"发言"});
  ClickOn(write);
  EXPECT_NE(Opened<CMessageBoard>(), nullptr) << "the button took the press";
  root_->Msg(kCmdTaskTrace, 0, 0);
  g_TaskTraceList.Clear();
}

}  // namespace
