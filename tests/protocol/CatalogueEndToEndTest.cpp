// The furniture catalogue against the scripted game server
// (tools/testserver/scripts/catalogue.script): the catalogue good opens the book, the player's
// spirit bookmark is identified, the card data open the series window on the identified piece
// and grade, a white bookmark is copied into a card and the grade is crafted.
#include <cstring>
#include <string>

#include "HouseKit.h"
#include "housing/FurnitureContentWnd.h"
#include "housing/FurnitureHelpWnd.h"
#include "housing/HomeHelpMgr.h"
#include "housing/HouseLink.h"
#include "items/ComposeFrame.h"
#include "items/CtrlGoodIcon.h"
#include "support/KitScreenFixture.h"
#include "support/ProtocolFixture.h"
#include "ui/ButtonS.h"

namespace {

constexpr int kCompose = CCtrlGoodIcon::kPackCompose;

class CatalogueEndToEnd : public KitScreenFixture<ProtocolTest> {
 protected:
  static constexpr int kBag = CCtrlGoodIcon::kPackBag;
  void SetUp() override {
    KitScreenFixture::SetUp();
    InstallHouseLink();
    ASSERT_TRUE(g_HomeHelpMgr.LoadXmlText(datakit::FurnitureXml()));
    ASSERT_TRUE(g_SeriesContentMgr.LoadXmlText(datakit::FurnitureContentXml()));
    g_HomeHelpMgr.ClearCardInfo();
    CFurnitureBaseWnd::Place() = {};
  }
  void TearDown() override {
    if (g_pGameNet != nullptr) g_pGameNet->Close(0);
    KitScreenFixture::TearDown();
    g_HomeHelpMgr.Clear();
    g_SeriesContentMgr.Clear();
  }
  static CGoodRecord& Put(int pack, int slot, DWORD id, WORD stdMode, WORD shape, WORD index) {
    GoodWire wire{};
    wire.id = id;
    wire.StdMode = stdMode;
    wire.Shape[1] = static_cast<BYTE>(shape);
    wire.Index = index;
    CGoodRecord& good = CCtrlGoodIcon::FindPackHead(pack)[slot];
    good.SetWire(reinterpret_cast<const BYTE*>(&wire), true);
    return good;
  }
  void Click(CControl* control) { screen_->ClickOn(control); }
};

TEST_F(CatalogueEndToEnd, IdentifyCopyAndCraftAFurnitureCard) {
  g_pGameData->SetAccountName("acc");
  g_pGameData->SetCharName("Hero");
  g_pGameData->SetLoginTicket(12);
  Put(kBag, 0, 77, 274, 0, CFurnitureContentWnd::kBookmarkIndex);  // the spirit bookmark
  Put(kBag, 1, 88, CFurnitureHelpWnd::kBookmarkStdMode, 3, 0);      // a white bookmark of the fine grade
  StartServer(LoadScript("catalogue.script"));
  EnterGameStage();
  g_pGameNet->Connect(0, false);
  ASSERT_TRUE(Pump([&] { return server_->Connections() == 1; })) << ServerErrors();

  CSeriesContentMgr::OpenBook();
  auto* contents = WaitFor<CFurnitureContentWnd>();
  ASSERT_NE(contents, nullptr);
  EXPECT_EQ(contents->GetMode(), CFurnitureContentWnd::kModeCard);
  Click(contents->GetIdentify());

  auto* series = WaitFor<CFurnitureHelpWnd>();
  ASSERT_NE(series, nullptr);
  EXPECT_EQ(Find<CFurnitureContentWnd>(), nullptr);  // the contents closed for the series
  EXPECT_EQ(series->GetSeriesId(), 3);
  EXPECT_EQ(series->GetCurPiece(), 0);
  EXPECT_EQ(series->GetCurGrade(), 1);
  EXPECT_TRUE(series->IsHighlighted());
  EXPECT_EQ(CCtrlGoodIcon::FindPackHead(kBag)[0].Wire().id, 77u);  // the identified bookmark came back
  Click(series->GetCopy());

  // Crafting without a blueprint: the question, answered with crafting all the same.
  Put(kCompose, 0, 99, 100, 0, 0);
  CCtrlGoodIcon::PackCount(kCompose) = 1;
  Click(series->GetComposeButton());
  const std::vector<tagMsgBoxInfo> boxes = TakeBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].nCancelCmd, CFurnitureHelpWnd::kId);
  root_->Msg(boxes[0].nCancelCmd, static_cast<WPARAM>(boxes[0].nCancelValue), 0);  // as the box answers
  ASSERT_TRUE(Pump([&] {
    root_->Draw();
    for (const testserver::ReceivedMessage& message : server_->Received())
      if (message.header.id == 1299 && message.header.at6 == 5) return true;
    return false;
  })) << ServerErrors();
  EXPECT_TRUE(server_->Errors().empty()) << ServerErrors();
}

}  // namespace
