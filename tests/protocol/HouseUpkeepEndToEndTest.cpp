// The house upkeep against the scripted game server (tools/testserver/scripts/house_upkeep.script):
// broken pieces put back from the recycle bin, the house charged with a crystal and the server's
// five charging effects played in turn, and the bag's furniture repaired.
#include <memory>
#include <string>

#include "housing/DoodadIcon.h"
#include "housing/HousePowerWnd.h"
#include "housing/HouseRecycleWnd.h"
#include "housing/HouseRepairWnd.h"
#include "items/CtrlGoodIcon.h"
#include "support/HouseSceneFixture.h"
#include "support/KitScreenFixture.h"
#include "ui/ButtonS.h"

namespace {

// Plays one session in which three windows are used in turn: recycle bin, power, repair. Each is
// opened by a message to the root and waited for by type, then driven through its own buttons. The
// goods to spend are written straight into the bag records, so the manager's scans are called by
// hand before the window that needs them opens. What the clicks sent is judged at the end, from
// the errors the scripted server collected.
class HouseUpkeepEndToEnd : public KitScreenFixture<HouseSceneTest> {
 protected:
  // The windows are destroyed before the base fixture tears down what they were opened on.
  void TearDown() override {
    root_->DestroyChildren();
    KitScreenFixture::TearDown();
  }
  // Fields not set here stay zero, and the slot is used as a plain index, so it must lie inside
  // the bag.
  static void PutInBag(int slot, DWORD id, WORD stdMode, BYTE shape) {
    GoodWire wire{};
    wire.id = id;
    wire.StdMode = stdMode;
    wire.Shape[1] = shape;
    wire.Dura = 1000;
    CCtrlGoodIcon::FindPackHead(CCtrlGoodIcon::kPackWholeBag)[slot].SetWire(reinterpret_cast<const BYTE*>(&wire), true);
  }
  void Click(CControl* control) { screen_->ClickOn(control); }
};

TEST_F(HouseUpkeepEndToEnd, RecycleChargeAndRepair) {
  g_pGameData->SetAccountName("acc");
  g_pGameData->SetLoginTicket(12);
  StartServer(LoadScript("house_upkeep.script"));
  EnterGameStage();  // in game: the on-demand windows open
  g_pGameNet->Connect(0, false);
  ASSERT_TRUE(Pump([] { return g_HouseMiscMgr.Count(CHouseMiscMgr::kRecycleList) == 3; })) << ServerErrors();

  root_->Msg(CHouseRecycleWnd::kId, 1, 0);
  auto* bin = WaitFor<CHouseRecycleWnd>();
  ASSERT_NE(bin, nullptr);
  EXPECT_EQ(bin->Pager().Label(), "1 / 1");
  Click(bin->GetBackAll());

  PutInBag(4, 61, 161, 31);
  g_HouseMiscMgr.UpdatePowerScan();
  root_->Msg(CHousePowerWnd::kId, 1, 0);
  auto* power = WaitFor<CHousePowerWnd>();
  ASSERT_NE(power, nullptr);
  EXPECT_EQ(Find<CHouseRecycleWnd>(), nullptr);  // one house window at a time
  power->SetTab(CHousePowerWnd::kCrystalPage);
  Click(power->GetCharge());
  ASSERT_TRUE(Pump([&] { return power->GetFxQueue().size() == 5; })) << ServerErrors();
  for (const HouseFxEntry& entry : power->GetFxQueue()) EXPECT_EQ(entry.mainFx, 3764);
  // Eight draws are the upper limit, so a queue that never drains fails the next check instead of
  // hanging the test. The five entries must then be found in the main effect list.
  for (int frame = 0; frame < 8 && !power->GetFxQueue().empty(); ++frame) power->Draw();
  EXPECT_TRUE(power->GetFxQueue().empty());
  ASSERT_EQ(power->GetMainFx().GetCount(), 5);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(power->GetMainFx().GetEffect(i), 3764u);

  PutInBag(7, 90, 209, 0);
  g_HouseMiscMgr.UpdateMappedItems();
  root_->Msg(CHouseRepairWnd::kId, 1, 0);
  auto* repair = WaitFor<CHouseRepairWnd>();
  ASSERT_NE(repair, nullptr);
  repair->SetListType(CHouseMiscMgr::kPackageList);
  Click(repair->GetRepairAll());

  // Closing comes first, then the script gets up to 5,000 ms to finish; its errors are complete
  // only after that.
  g_pGameNet->Close(0);
  ASSERT_TRUE(server_->WaitDone(5000));
  EXPECT_TRUE(server_->Errors().empty()) << ServerErrors();
}

}  // namespace
