// A love board in the world through the root window: the board answer opens the fan, a reading
// button fills the board window from the board object's fields, and the destroy question asks
// for the board it was opened for even when another board answered meanwhile.
#include <cstring>

#include "mainwnd/MsgBoxAnswers.h"
#include "social/LoveAdWnd.h"
#include "social/MessageBoardWnd.h"
#include "social/SocialServices.h"
#include "support/ProtocolFixture.h"
#include "ui/MultiEdit.h"
#include "world/MapArray.h"

namespace {

class LoveBoardMsgs : public ProtocolTest {
 protected:
  void SetUp() override {
    ProtocolTest::SetUp();
    InstallSocialServices();
    EnterGameStage();
    RecordRequests();
  }
  // A writable board without a topic, as the server answers a board query.
  void Answer(std::int32_t board) { Handle(Message(1409, {}, board, 1)); }
};

TEST_F(LoveBoardMsgs, ReadingTakesTheBoardsFieldsAndDestroyingAsksForItsOwnBoard) {
  CSimpleCharacter* object = g_pClientData->m_mapArray.AddCharacter(4, 4, 77, 0);
  std::memcpy(object->m_record.texts.name, "0123456789abcdef", 16);  // no terminator in the field
  std::strcpy(object->m_record.texts.title, "next");
  std::strcpy(object->m_record.texts.guildTitle, "来看看");

  Answer(77);
  CLoveAdWnd* fan = WaitFor<CLoveAdWnd>();
  ASSERT_NE(fan, nullptr);
  EXPECT_EQ(fan->GetShownCount(), 4);
  fan->OnAction(CLoveAdWnd::kRead);
  auto* board = Find<CMessageBoard>();
  ASSERT_NE(board, nullptr);
  EXPECT_STREQ(board->GetTitleEdit()->GetText(), "0123456789abcdef");
  EXPECT_STREQ(board->GetMessageEdit()->GetText(), "来看看");
  root_->Draw();
  EXPECT_EQ(Find<CLoveAdWnd>(), nullptr);

  Answer(77);
  fan = WaitFor<CLoveAdWnd>();
  ASSERT_NE(fan, nullptr);
  fan->OnAction(CLoveAdWnd::kDestroy);
  const std::vector<tagMsgBoxInfo> boxes = TakeBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  Answer(78);  // another board answers before the player does
  BoxAnswer ok;
  ok.id = boxes[0].nOkCmd;
  ok.word = static_cast<WPARAM>(boxes[0].nOkValue);
  RunBoxAnswer(*root_, BoxAnswerKind::kQueued, ok);
  ASSERT_FALSE(requests_.empty());
  EXPECT_EQ(requests_.back(), Message(1408, {}, 77, 2));
}

}  // namespace
