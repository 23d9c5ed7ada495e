// The bottom panel against the test server: entering the game stage greets the game server,
// and a line typed into the panel and sent with Enter reaches the server as a chat request.
#include "hud/GamePanelWndQ.h"
#include "platform/Win32.h"
#include "support/ProtocolFixture.h"
#include "ui/richtext/PanelEdit.h"

using namespace testserver;

namespace {

class HudChatEndToEnd : public ProtocolTest {};

TEST_F(HudChatEndToEnd, ThePanelGreetsTheServerAndATypedLineArrives) {
  g_pGameData->SetAccountName("acc");
  g_pGameData->SetCharName("Hero");
  g_pGameData->SetLoginTicket(12);
  StartServer({Accept(), ExpectConnect("**acc/Hero/12/20031111/0"), Expect(3030, Gbk("!!大家好")), WaitClose()});
  g_pGameNet->Connect(0, false);
  EnterGameStage();
  auto* panel = dynamic_cast<CGamePanelWndQ*>(root_->m_pGamePanelWnd);
  ASSERT_NE(panel, nullptr);
  CPanelEdit* edit = panel->GetEdit();
  edit->SetFocus();
  edit->SetText("!!大家好");
  edit->OnKeyDown(0, VK_RETURN);
  EXPECT_STREQ(edit->GetText(), "");
  ASSERT_TRUE(Pump([&] { return server_->Received().size() >= 2; }));
  EXPECT_EQ(server_->Received()[1].header.at6, 100);
  g_pGameNet->Close(0);
  ASSERT_TRUE(server_->WaitDone(3000));
  EXPECT_TRUE(server_->Errors().empty()) << server_->Errors()[0];
}

}  // namespace
