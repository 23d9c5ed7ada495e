// The server's small forms against the scripted game server
// (tools/testserver/scripts/server_forms.script): the questionnaire opened by its question,
// ticked and answered byte for byte; a question too long for its 16-bit length refused; the
// picture test opened by the server's picture and answered with three cells.
#include <cstring>
#include <string>

#include "ServerFormArt.h"
#include "quests/ImageIdentifyWnd.h"
#include "quests/MarkWnd.h"
#include "support/KitScreenFixture.h"
#include "support/PictureQuestion.h"
#include "support/ProtocolFixture.h"
#include "ui/ButtonS.h"
#include "ui/CtrlLifetime.h"

using namespace std::string_literals;

namespace {

class ServerFormsEndToEnd : public KitScreenFixture<ProtocolTest> {};

TEST_F(ServerFormsEndToEnd, AQuestionnaireIsAnsweredInListOrder) {
  ConnectInGame(LoadScript("server_forms.script"));
  CMarkWnd* form = WaitFor<CMarkWnd>();
  ASSERT_NE(form, nullptr) << ServerErrors();
  ASSERT_EQ(form->GetOptions().size(), 3u);
  EXPECT_EQ(form->GetPicksLeft(), 2);
  screen_->ClickOn(form->GetOptions()[2].check);
  screen_->ClickOn(form->GetOptions()[0].check);
  screen_->ClickOn(form->GetOkButton());
  root_->Draw();  // the closed form goes at the next frame
  EXPECT_EQ(Find<CMarkWnd>(), nullptr);
  FinishConversation();
}

TEST_F(ServerFormsEndToEnd, ThePictureTestIsAnsweredWithThreeCells) {
  const std::string question = "找出圆形";
  const std::string block = PictureQuestionBlock(question);
  const std::string picture = datakit::PictureCheckGrid();
  const MsgHeader header{static_cast<std::int32_t>(block.size() + picture.size()), 1302, 1, 0, 0};
  ConnectInGame({testserver::Accept(), testserver::ExpectConnect("**acc/Hero/12/20031111/0"),
           testserver::SendMessage(header, block + picture), testserver::Expect(1301, std::string("\x02\x04\x07\x00", 4)),
           testserver::WaitClose()});
  CImageIdentifyWndQ* form = WaitFor<CImageIdentifyWndQ>();
  ASSERT_NE(form, nullptr) << ServerErrors();
  ASSERT_TRUE(Pump([&] { return form->GetData().GetPicture() != nullptr && form->GetData().GetPicture()->GetWidth() == 129; }));
  EXPECT_EQ(form->GetData().GetTitle(), question);
  for (int cell : {7, 2, 4}) {
    const int x = 56 + 43 * (cell % 3);
    const int y = 101 + 43 * (cell / 3);
    screen_->ClickIn(form, x, y);
  }
  screen_->ClickOn(form->GetOkButton());
  FinishConversation();
}

TEST_F(ServerFormsEndToEnd, AQuestionLongerThanItsLengthFieldIsRefused) {
  const auto question = [](std::size_t bodyBytes) {
    MsgHeader header{0x00010003, 1099, 0, 0, 0};
    return std::string(reinterpret_cast<const char*>(&header), sizeof header) + std::string(bodyBytes, 'x');
  };
  Handle(question(0x10000));
  EXPECT_EQ(FindCommand(858), nullptr);
  Handle(question(0xFFFF));
  ASSERT_NE(FindCommand(858), nullptr);
  EXPECT_EQ(FindCommand(858)->word, static_cast<WPARAM>((0x0003u << 16) | 0xFFFFu));
}

}  // namespace
