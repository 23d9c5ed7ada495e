// The walks the world view runs without the player steering: the automatic mail delivery's
// frame (the certificate, bag-full and time-used states with the status line the world view
// draws, and the postman chosen for the mail being sent), and the guide walk of the guide pet.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "support/TestMaps.h"
#include "support/WorldFixture.h"
#include "world/AutoPlay.h"
#include "world/GameWnd.h"
#include "world/MailWalker.h"
#include "world/RouteWalker.h"
#include "world/SelfHelper.h"

namespace {

constexpr WORD kMailType = 101;
constexpr WORD kCertificateType = 157;

class MailDelivery : public WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    m_savedGrid = g_pMapCellGrid;
    g_pMapCellGrid = &grid;
    ASSERT_TRUE(LoadTestMap(install, grid, "101", OpenMapFile(40, 40)));
    Self().SetTile(10, 10);
    Walker().Enable(true);
  }
  void TearDown() override {
    Walker().Enable(false);
    Walker().Restart();
    g_pMapCellGrid = m_savedGrid;
    WorldFixture::TearDown();
  }
  static CMailWalker& Walker() { return GetMailWalker(); }
  static CGoodRecord& Bag(int slot) { return g_pSelfData->GetGoodsPack(CSelfData::kBagPack)[slot]; }
  static void PutCertificate(int slot, WORD credit) {
    Bag(slot).SetId(500);
    Bag(slot).SetStdMode(kCertificateType);
    Bag(slot).SetDura(credit);
  }
  static void PutMail(int slot, const char* destination) {
    CGoodRecord& mail = Bag(slot);
    mail.SetId(501);
    mail.SetStdMode(kMailType);
    mail.SetShape(3);
    BYTE wire[CGoodRecord::kWireSize];
    std::memcpy(wire, &mail.Wire(), sizeof wire);
    std::strcpy(reinterpret_cast<char*>(wire) + offsetof(GoodWire, texts), destination);
    mail.SetWire(wire, false);
  }
  static void FillBag() {
    for (int slot = 0; slot < static_cast<int>(g_pSelfData->GetBag().size()); ++slot)
      if (Bag(slot).IsEmpty()) Bag(slot).SetId(600 + slot);
  }
  static std::string Line() { return MailDeliveryLine(); }

  TempInstall install;
  CMapCellGrid grid;
  CMapCellGrid* m_savedGrid = nullptr;
  CGameWnd view;
};

TEST_F(MailDelivery, WithoutCertificateOrMailNothingWalks) {
  EXPECT_EQ(view.DealAutoSendMail(Walker()), 0);
  EXPECT_FALSE(Walker().m_bCertificate);
  EXPECT_EQ(Walker().GetJob(), nullptr);
  EXPECT_EQ(Line(), "自动送信：没有临时邮递员证书");
  Walker().Enable(false);
  EXPECT_EQ(Line(), "");
}

TEST_F(MailDelivery, ACertificateWithAFullBagWaitsForSpace) {
  PutCertificate(3, 0);  // a credit word of 0 still counts once
  EXPECT_EQ(g_pSelfData->m_helper.GetPostCredit(3), 1);
  EXPECT_EQ(g_pSelfData->m_helper.GetPostCredit(2), 0);
  FillBag();
  EXPECT_EQ(view.DealAutoSendMail(Walker()), 0);
  EXPECT_TRUE(Walker().m_bCertificate);
  EXPECT_TRUE(Walker().m_bBagFull);
  EXPECT_EQ(Line(), "自动送信：包裹没有空间");

  // Room again, but the day's time is used up: still nothing without a mail.
  Bag(20).SetId(0);
  Walker().m_bTimeUsed = true;
  EXPECT_EQ(view.DealAutoSendMail(Walker()), 0);
  EXPECT_FALSE(Walker().m_bBagFull);
  EXPECT_EQ(Walker().GetJob(), nullptr);
  EXPECT_EQ(Line(), "自动送信：当天送信时间已用完");
}

TEST_F(MailDelivery, AMailGoesToThePostmanItsDestinationNames) {
  PutCertificate(0, 4);
  PutMail(1, "集宝区常穆收");
  view.DealAutoSendMail(Walker());
  const WalkDestRecord* job = Walker().GetJob();
  ASSERT_NE(job, nullptr);
  EXPECT_STREQ(job->name, "常穆");
  EXPECT_EQ(Line(), "送信任务：集宝区 常穆大叔 115:135");
}

// The guide walk on map 1: the assistant's route walker leads it.
class GuideWalk : public WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    m_savedGrid = g_pMapCellGrid;
    g_pMapCellGrid = &grid;
    ASSERT_TRUE(LoadTestMap(install, grid, "1", OpenMapFile(40, 40)));
    Self().SetTile(10, 10);
  }
  void TearDown() override {
    // The next test finds the assistant's walkers new.
    GetAutoPlay().Release();
    GetAutoPlay().Reset();
    g_pMapCellGrid = m_savedGrid;
    WorldFixture::TearDown();
  }
  // The current pet: out, of a kind.
  static void PutPet(WORD kind) {
    CGoodRecord& pet = g_pSelfData->GetGoodsPack(CSelfData::kPetSlotPack)[0];
    GoodWire wire{};
    wire.kind = 1;
    wire.id = 900;
    wire.petState = 1;
    wire.petKind = kind;
    pet.SetWire(reinterpret_cast<const BYTE*>(&wire), false);
  }

  TempInstall install;
  CMapCellGrid grid;
  CMapCellGrid* m_savedGrid = nullptr;
  CGameWnd view;  // makes the assistant's route walker
  CRouteWalker& walker = *GetAutoPlay().GetRouteWalker();
};

TEST_F(GuideWalk, OnlyTheGuidePetOnTheFirstMapSendsTheWalkerToTheGuide) {
  PutPet(3);
  EXPECT_EQ(view.WalkToGuide(), 1);
  EXPECT_FALSE(walker.IsEnabled());
  EXPECT_EQ(GuideArrowDirection(), -1);

  PutPet(15);
  EXPECT_EQ(view.WalkToGuide(), 1);
  EXPECT_TRUE(walker.IsEnabled());
  EXPECT_STREQ(walker.GetDest().name, "kekeerduo");
  EXPECT_EQ(walker.GetDest().x, 574);
  EXPECT_EQ(walker.GetDest().y, 492);
}

}  // namespace
