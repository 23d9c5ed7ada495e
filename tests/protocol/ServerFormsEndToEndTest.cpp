// The server's small forms against the scripted game server
// (tools/testserver/scripts/server_forms.script): the questionnaire opened by its question,
// ticked and answered byte for byte; a question too long for its 16-bit length refused.
#include <string>

#include "ProtocolFixture.h"
#include "quests/MarkWnd.h"
#include "ui/ButtonS.h"
#include "ui/CtrlLifetime.h"

using namespace std::string_literals;

namespace {

class ServerFormsEndToEnd : public ProtocolTest {};

TEST_F(ServerFormsEndToEnd, AQuestionnaireIsAnsweredInListOrder) {
  g_pGameData->SetAccountName("acc");
  g_pGameData->SetCharName("Hero");
  g_pGameData->SetLoginTicket(12);
  StartServer(LoadScript("server_forms.script"));
  root_->Msg(kCmdStageInGame, 0, 0);
  g_pGameNet->Connect(0, false);
  CMarkWnd* form = WaitFor<CMarkWnd>();
  ASSERT_NE(form, nullptr) << ServerErrors();
  ASSERT_EQ(form->GetOptions().size(), 3u);
  EXPECT_EQ(form->GetPicksLeft(), 2);
  // Clicks arrive inside the form's event scope, as the root delivers them.
  const auto click = [form](CCtrlButtonS* button) {
    CCtrlLifetime::Scope scope(form);
    button->OnClick(0);
  };
  click(form->GetOptions()[2].check);
  click(form->GetOptions()[0].check);
  click(form->GetOkButton());
  root_->Draw();  // the closed form goes at the next frame
  EXPECT_EQ(Find<CMarkWnd>(), nullptr);
  g_pGameNet->Close(0);
  ASSERT_TRUE(server_->WaitDone(5000));
  EXPECT_TRUE(server_->Errors().empty()) << ServerErrors();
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
