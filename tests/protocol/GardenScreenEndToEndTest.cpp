// The garden screen against the scripted game server: the window opens on a whole-garden
// reply, asks for the garden again on its timer, sows, waters every dry plot, harvests (the
// reap reply's bubbles and the barn request follow), and in a friend's garden picks with a
// steal card after the question was answered with "以后不再显示" ticked.
#include <cstring>

#include "GardenScript.h"
#include "GardenTables.h"
#include "core/Settings.h"
#include "garden/GardenLandItem.h"
#include "garden/GardenMgr.h"
#include "garden/GardenRequest.h"
#include "garden/GardenUi.h"
#include "garden/GardenWnd.h"
#include "garden/XmlGardenMgr.h"
#include "platform/Time.h"
#include "support/ProtocolFixture.h"
#include "support/WireBytes.h"
#include "ui/ButtonS.h"
#include "ui/MsgBoxS.h"

using namespace testserver;
using gardenscript::ExpectGarden;

namespace {

using wirebytes::Bytes;

std::string LandRecord(BYTE plot, BYTE water) {
  GardenLandRecord land{};
  land.plot = plot;
  land.water = water;
  land.state = 1;
  return Bytes(land);
}

std::string CropRecord(BYTE plot, WORD plant, DWORD seconds, const char* sower) {
  GardenCropRecord crop{};
  crop.plantId = plant;
  crop.plot = plot;
  crop.growSeconds = seconds;
  crop.yield = 20;
  crop.remain = 20;
  std::strncpy(crop.sower, sower, sizeof crop.sower - 1);
  return Bytes(crop);
}

// A whole garden: the owner, level 3, fifteen open plots (2, 5 and 9 dry) and one ripe crop.
std::string WholeGarden(const char* owner, BYTE cropPlot) {
  GardenInfo info{};
  info.level = 3;
  info.guideDone = 1;
  std::vector<std::string> lands;
  for (BYTE plot = 1; plot <= 15; ++plot) lands.push_back(LandRecord(plot, plot == 2 || plot == 5 || plot == 9 ? 1 : 3));
  const WORD seeds[2] = {2, 0};
  return TlvItem(11, owner) + TlvItem(7, Bytes(info)) + RecordListItem(5, 17, lands) +
         RecordListItem(8, 30, {CropRecord(cropPlot, 1, 5 * 3600 + 60, owner)}) +
         TlvItem(24, std::string(reinterpret_cast<const char*>(seeds), sizeof seeds));
}

class GardenScreenEndToEnd : public gardenscript::GardenProtocolTest {
 protected:
  void SetUp() override {
    GardenProtocolTest::SetUp();
    install_.Write("data/HDConfig.dat", "[ConfigEx]\r\nOpenStealCardTip=yes\r\nAutoUseStealCard=yes\r\n");
  }
  std::string Errors() const { return server_->Errors().empty() ? std::string() : server_->Errors()[0]; }
};

TEST_F(GardenScreenEndToEnd, OwnGardenIsTendedAndAFriendsCropPickedWithACard) {
  LogInAsHero();
  Script script{Accept(), ExpectConnect("**acc/Hero/12/20031111/0"),
                SendMessage(MsgHeader{0, 884, 501, 0, 0}, WholeGarden("Hero", 1))};
  script.push_back(ExpectGarden(4, 1, 0));                       // the first draw refreshes
  script.push_back(SendMessage(MsgHeader{0, 884, 505, 1, 4}, std::string("\x02\x00\x05\x00", 4)));
  script.push_back(ExpectGarden(16, 0, 0));                      // the seed strip asks for the store
  script.push_back(ExpectGarden(6, 3, 2));                       // sow seed 2 on plot 3
  for (const WORD plot : {2, 5, 9}) script.push_back(ExpectGarden(7, plot, 0));
  script.push_back(ExpectGarden(13, 1, 0, "Hero"));              // harvest the ripe crop
  script.push_back(SendMessage(MsgHeader{0, 884, 507, 18, 0}, TlvItem(12, LandRecord(1, 3))));
  script.push_back(ExpectGarden(17, 0, 0));
  script.push_back(ExpectGarden(4, 1, 0));                       // ten seconds later
  script.push_back(ExpectGarden(4, 0, 0, "Bob"));                // the visit
  script.push_back(SendMessage(MsgHeader{0, 884, 501, 0, 0}, WholeGarden("Bob", 2)));
  script.push_back(ExpectGarden(13, 2, 1, "Bob"));               // pick with the card
  script.push_back(WaitClose());
  StartServer(script);
  EnterGameStage();
  g_pGameNet->Connect(0, false);

  ASSERT_TRUE(Pump([&] { return Garden() != nullptr; })) << Errors();
  CGardenWnd* garden = Garden();
  EXPECT_TRUE(g_GardenMgr.IsOwnGarden());
  garden->OnDraw();
  // The seed store opens the seed strip, which asks for the store again.
  ASSERT_TRUE(Pump([&] { return garden->GetSlot(CGardenWnd::kSeedSlot) != nullptr; })) << Errors();
  root_->Msg(garden::kGardenWndId, garden::kTypeSelectSeed, 2);
  root_->Msg(garden::kGardenWndId, garden::kTypeLandClick, 3);
  garden->SelectOper(CGardenWnd::kToolWater);
  root_->Msg(garden::kGardenWndId, garden::kTypeLandClick, 4);
  garden->SelectOper(CGardenWnd::kToolReap);
  root_->Msg(garden::kGardenWndId, garden::kTypeLandClick, 1);
  ASSERT_TRUE(Pump([&] { return !garden->GetLand(1)->GetPopInfo().GetPops().empty(); })) << Errors();
  EXPECT_EQ(garden->GetLand(1)->GetPopInfo().GetPops().front().text, "收获数量：18");
  now_ += 10001;
  garden->OnDraw();

  // The visit: the refresh waits while it is pending.
  root_->Msg(garden::kGardenWndId, garden::kTypeVisitPending, 0);
  GardenRequest(4, 0, 0, 0, "Bob");
  ASSERT_TRUE(Pump([&] { return !g_GardenMgr.IsOwnGarden(); })) << Errors();
  ASSERT_TRUE(Pump([&] { return !garden->IsVisitPending(); })) << Errors();
  CGoodRecord& card = g_pSelfData->GetGoodsPack(CSelfData::kBagPack)[6];
  card.SetId(777);
  card.SetIndex(7439);
  garden->SelectOper(CGardenWnd::kToolSteal);
  root_->Msg(garden::kGardenWndId, garden::kTypeLandClick, 2);
  // The question comes up; "以后不再显示" is ticked and OK pressed.
  auto* box = new CCtrlMsgBoxS();
  root_->AddControl(box, -1);
  ASSERT_TRUE(box->Create(root_.get(), 0));
  ASSERT_NE(box->m_pCheckBox, nullptr);
  box->m_pCheckBox->SetState(1);
  box->OnClickOkButton();  // answers (4453, 30, plot)
  EXPECT_TRUE(g_GardenMgr.m_bStealCard);
  char value[64] = {};
  GetConfigExString(ConfigExKey::OpenStealCardTip, value, sizeof value, "yes");
  EXPECT_STREQ(value, "no");  // read lower-cased
  EXPECT_EQ(g_pGameData->GetConfig().m_bOpenStealCardTip, 0);

  g_pGameNet->Close(0);
  ASSERT_TRUE(server_->WaitDone(5000));
  EXPECT_TRUE(server_->Errors().empty()) << Errors();
}

}  // namespace
