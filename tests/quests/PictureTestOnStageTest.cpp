// The server's picture test on the game stage, opened and closed by the server's notices as the
// program takes them: a new picture opens the form; the success notice is shown before the form
// closes, so the player reads it.
#include <string>

#include "ServerFormArt.h"
#include "quests/ImageIdentifyWnd.h"
#include "support/GameStageRig.h"
#include "support/PictureQuestion.h"
#include "support/QueuedBoxes.h"

namespace {

using PictureTestOnStage = stagetest::GameStageRig;

TEST_F(PictureTestOnStage, ANewPictureOpensTheFormAndSuccessIsToldBeforeItCloses) {
  constexpr WORD kPictureTest = 1302;
  constexpr WORD kNewPicture = 1;
  constexpr WORD kSuccess = 3;
  const std::string question = "找出圆形";
  const std::string block = PictureQuestionBlock(question);
  const std::string picture = datakit::PictureCheckGrid();
  Handle(kPictureTest, block + picture, static_cast<std::int32_t>(block.size() + picture.size()), kNewPicture);
  auto* form = Opened<CImageIdentifyWndQ>();
  ASSERT_NE(form, nullptr) << "a new picture opens the form";
  EXPECT_EQ(form->GetData().GetTitle(), question);
  EXPECT_TRUE(TakeQueuedTexts().empty());

  Handle(kPictureTest, {}, 0, kSuccess);
  Frame();
  EXPECT_EQ(Find<CImageIdentifyWndQ>(), nullptr) << "success closes the form";
  EXPECT_EQ(TakeQueuedTexts(), std::vector<std::string>{"鉴定成功，系统将给予您奖励"}) << "the open form told it first";

  Handle(kPictureTest, {}, 0, kSuccess);
  Frame();
  EXPECT_EQ(Find<CImageIdentifyWndQ>(), nullptr) << "a success without the form opens none";
  EXPECT_TRUE(TakeQueuedTexts().empty());
}

}  // namespace
