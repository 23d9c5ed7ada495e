// The recipe viewer against the scripted game server (tools/testserver/scripts/
// item_services.script): the server's answer opens the viewer with its methods (the second
// without its end, shown as far as it goes), the viewer's query button opens the query form
// whose request asks by name, and an answer without methods is an alert.
#include <string>

#include "items/QueryResourceRecvWnd.h"
#include "items/QueryResourceSendWnd.h"
#include "mainwnd/MsgBoxMgr.h"
#include "support/KitScreenFixture.h"
#include "support/ProtocolFixture.h"
#include "ui/ButtonS.h"
#include "ui/Edit.h"

namespace {

class ItemServicesEndToEnd : public KitScreenFixture<ProtocolTest> {};

TEST_F(ItemServicesEndToEnd, TheViewerShowsTheRecipesAndAsksForMore) {
  g_pGameData->SetAccountName("acc");
  g_pGameData->SetCharName("Hero");
  g_pGameData->SetLoginTicket(12);
  g_MsgBoxMgr.Clear();
  StartServer(LoadScript("item_services.script"));
  EnterGameStage();
  g_pGameNet->Connect(0, false);

  CQueryResourceRecvWnd* viewer = WaitFor<CQueryResourceRecvWnd>();
  ASSERT_NE(viewer, nullptr) << ServerErrors();
  ASSERT_EQ(viewer->GetMethods().size(), 2u);
  EXPECT_EQ(viewer->GetPictureNumber(), 101);
  EXPECT_EQ(viewer->GetMethods()[0].extra.first, "coal");
  EXPECT_FALSE(viewer->GetMethods()[1].finished);
  EXPECT_EQ(viewer->GetMethods()[1].materials[0].first, "cloth");
  screen_->ClickOn(viewer->GetQueryButton());
  CQueryResourceSendWnd* form = WaitFor<CQueryResourceSendWnd>();
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->GetKind(), CQueryResourceSendWnd::kQuery);
  form->GetInput()->SetText("ore");
  screen_->ClickOn(form->GetOkButton());
  ASSERT_TRUE(Pump([] {
    tagMsgBoxInfo info;
    return g_MsgBoxMgr.PopMsg(info) && info.strText == "暂时只支持原料以及模具的查询，或者该物品暂无可用配方";
  })) << ServerErrors();
  EXPECT_EQ(Find<CQueryResourceSendWnd>(), form);  // the query form stays open
  g_pGameNet->Close(0);
  ASSERT_TRUE(server_->WaitDone(5000));
  EXPECT_TRUE(server_->Errors().empty()) << ServerErrors();
}

}  // namespace
