// The house management windows against the scripted game server
// (tools/testserver/scripts/house_windows.script): the owner's detail window from the house
// record with its closed board, entering, taking the house back, a name changed in the
// settings window, and a visitor's feature button.
#include <string>

#include "housing/HomeDetailMgr.h"
#include "housing/HomeDetailWnd.h"
#include "housing/HomeSettingWnd.h"
#include "housing/HouseLink.h"
#include "housing/HouseMiscMgr.h"
#include "housing/HouseScene.h"
#include "support/KitScreenFixture.h"
#include "support/ProtocolFixture.h"
#include "ui/ButtonS.h"
#include "ui/Edit.h"
#include "ui/ToolkitRender.h"

namespace {

class HouseWindowsEndToEnd : public KitScreenFixture<ProtocolTest> {
 protected:
  void SetUp() override {
    KitScreenFixture::SetUp();
    InstallHouseLink();
    g_pGameData->SetAccountName("acc");
    g_pGameData->SetCharName("Owner");
    g_pGameData->SetLoginTicket(12);
    ClearHouseScene();
    g_HouseMiscMgr.Clear();
  }
  void TearDown() override {
    if (g_pGameNet != nullptr) g_pGameNet->Close(0);
    ClearHouseScene();
    g_HouseMiscMgr.Clear();
    g_HomeDetailMgr.Property().Clear();
    KitScreenFixture::TearDown();
  }
  void Click(CControl* control) { screen_->ClickOn(control); }
  // The window has left the root's on-demand slots (its control goes at the next frame).
  template <typename Window>
  bool Closed() const {
    return *root_->FindAutoWndSlot(Window::kId) == nullptr;
  }
  // The window that opens next in the root's slot (the server may answer at once).
  template <typename Window>
  Window* Next() {
    EXPECT_TRUE(Pump([&] {
      root_->Draw();
      return !Closed<Window>();
    })) << ServerErrors();
    return static_cast<Window*>(*root_->FindAutoWndSlot(Window::kId));
  }
};

TEST_F(HouseWindowsEndToEnd, TheOwnerEntersTakesBackAndRenamesAndAVisitorAsksForAFeature) {
  StartServer(LoadScript("house_windows.script"));
  EnterGameStage();
  g_pGameNet->Connect(0, false);

  // The own house's record: the detail window at the top right, the closed board with its tip.
  CHomeDetailWnd* detail = WaitFor<CHomeDetailWnd>();
  ASSERT_NE(detail, nullptr) << ServerErrors();
  EXPECT_EQ(detail->GetMode(), CHouseMiscMgr::kOutside);
  EXPECT_EQ(detail->m_nX, tk::ScreenWidth() - detail->m_nWidth);
  EXPECT_EQ(detail->m_nY, 0);
  ASSERT_NE(detail->GetBoard(), nullptr);
  EXPECT_EQ(detail->GetBoard()->m_nButtonType, 663);
  EXPECT_EQ(std::string(detail->GetBoard()->GetTips()), "留言功能开启后，小屋主人需先发表主题，其后访客才可回复留言。");
  EXPECT_EQ(g_HomeDetailMgr.Property().board, 0u);  // the hint bubble's condition
  Click(detail->GetEnter());
  ASSERT_TRUE(Closed<CHomeDetailWnd>());

  detail = Next<CHomeDetailWnd>();
  ASSERT_NE(detail, nullptr) << ServerErrors();
  Click(detail->GetTakeBackButton());
  ASSERT_TRUE(Closed<CHomeDetailWnd>());

  CHomeSettingWnd* settings = Next<CHomeSettingWnd>();
  ASSERT_NE(settings, nullptr) << ServerErrors();
  EXPECT_EQ(std::string(settings->GetNameEdit()->GetText()), "Rose");
  settings->GetNameEdit()->SetText("Cottage");
  Click(settings->GetApply(CHomeSettingWnd::kNames));
  settings->Msg(CHomeSettingWnd::kId, CHomeSettingWnd::kApply, CHomeSettingWnd::kNames);  // the box's OK
  EXPECT_EQ(g_HomeDetailMgr.Property().name, "Cottage");
  root_->Msg(CHomeSettingWnd::kId, 0, 0);

  // Inside another player's house the detail window welcomes the visitor.
  detail = Next<CHomeDetailWnd>();
  ASSERT_NE(detail, nullptr) << ServerErrors();
  EXPECT_EQ(detail->GetMode(), CHouseMiscMgr::kVisitor);
  ASSERT_EQ(detail->GetFeatures().size(), 5u);
  Click(detail->GetFeatures()[1].button);

  g_pGameNet->Close(0);
  ASSERT_TRUE(server_->WaitDone(5000));
  EXPECT_TRUE(server_->Errors().empty()) << ServerErrors();
}

}  // namespace
