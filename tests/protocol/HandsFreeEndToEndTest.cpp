// The hands-free assistant in a world without a window, connected to the scripted game server:
// with a bag of potions, a worn item at 299 durability, two stacks to merge, an item on the
// ground and a recipe's materials, it drinks, takes the item off, merges, picks up and crafts,
// and the server receives each request in turn.
#include <cstring>
#include <ctime>

#include "gamedata/DataBlocks.h"
#include "items/CtrlGoodIcon.h"
#include "platform/Time.h"
#include "support/CurrentPet.h"
#include "support/ProtocolFixture.h"
#include "world/ACMethodMgr.h"
#include "world/AutoPlay.h"
#include "world/MapArray.h"
#include "world/PathFinder.h"
#include "world/SelfHelper.h"
#include "world/XmlAutoPickMgr.h"

namespace {

class HandsFreeEndToEnd : public ProtocolTest {
 protected:
  static constexpr int kOwnX = 40;
  static constexpr int kOwnY = 40;
  void SetUp() override {
    ProtocolTest::SetUp();
    // The real clock moved on by the test: each request passes the submit guard's 500 ms.
    platform::SetTickSource([this] {
      timespec now{};
      clock_gettime(CLOCK_MONOTONIC, &now);
      return static_cast<std::uint64_t>(now.tv_sec) * 1000 + static_cast<std::uint64_t>(now.tv_nsec) / 1000000 + offset_;
    });
    CCharacter& self = g_pSelfData->m_character;
    self.m_record.id = 7;
    self.m_record.level = 30;
    self.m_record.hp = 100;
    self.m_record.hpMax = 1000;
    self.m_record.mp = 1000;
    self.m_record.mpMax = 1000;
    self.m_record.petId = 900;
    std::strcpy(self.m_record.characterName, "小明");
    self.SetTile(kOwnX, kOwnY);
    install_.Write("data/help/autopick.xml", "<r><ItemType Name=\"药\"><Item Name=\"金创药\"/></ItemType></r>");
    GetAutoPickMgr().LoadFile(CXmlAutoPickMgr::kCatalogPath);
    GetAutoPickMgr().SetDefaultFlag();
    g_pSelfData->m_helper.SetStatus(10, true);
    GetAutoPickMgr().SetAutoFlagOn(CXmlAutoPickMgr::kMaster, true);
    GetAutoPlay().Reset();
    GetAutoPlay().Switch(true);
    PutCurrentPet({PetSkillWord(10, 9)});  // cooking at level 9; the skill table lets it pass
  }
  void TearDown() override {
    GetAutoPlay().Reset();
    GetAutoPickMgr().SetAutoFlagOn(CXmlAutoPickMgr::kMaster, false);
    GetAutoPickMgr().Clear();
    GetACMethodMgr().Clear();
    platform::SetTickSource(nullptr);
    ProtocolTest::TearDown();
  }
  static CGoodRecord& Put(int pack, int slot, DWORD id, const char* name, WORD stdMode, WORD count, WORD dura = 0) {
    CGoodRecord& good = CCtrlGoodIcon::FindPackHead(pack)[slot];
    good.SetId(0);
    good.SetId(id);
    good.SetName(name);
    good.SetStdMode(stdMode);
    good.SetCount(count);
    good.SetDura(dura);
    return good;
  }
  // The next request may go: the pending move is answered and the guard's time has passed.
  void NextMove() {
    g_pSelfData->m_helper.EndSubmit();
    offset_ += 1000;
  }

  std::uint64_t offset_ = 0;
};

TEST_F(HandsFreeEndToEnd, DrinksSwapsMergesPicksUpAndCraftsOverTheWire) {
  const int bag = CCtrlGoodIcon::kPackWholeBag;
  BYTE potion[] = {2, 0, 64, 0, 0xF4, 0x01};  // HP value 500
  Put(bag, 0, 11, "金创药", 0, 3).ApplyPatches(potion, sizeof potion);
  Put(CCtrlGoodIcon::kPackEquip, 2, 21, "旧帽", 22, 1, 299);
  Put(bag, 5, 31, "鱼", 260, 5);
  Put(bag, 6, 32, "鱼", 260, 4);
  CSimpleGoodNode* ground = g_pClientData->m_mapArray.AddGood(kOwnX + 1, kOwnY, 41, 0);
  ground->m_nTileX = kOwnX + 1;
  ground->m_nTileY = kOwnY;
  ground->SetName("金创药");
  GetACMethodMgr().LoadXmlText(
      "<r><equation SkillName=\"烹饪\" ItemType=\"汤\"><target iNum=\"1\">鱼汤</target><source iNum=\"2\">鱼</source>"
      "</equation></r>");

  std::vector<DWORD> flags(30 * 30, 0);
  SearchWindowRec view;
  view.rows = view.columns = 30;
  view.flags = flags.data();
  view.originX = kOwnX - 15;
  view.originY = kOwnY - 15;
  view.startX = view.startY = 15;

  const auto received = Capture(
      [&] {
        GetAutoPlay().DrinkHP(700);
        NextMove();
        GetAutoPlay().SwapWornEquipment(false);
        NextMove();
        GetAutoPlay().MergeStacks(false);
        NextMove();
        GetAutoPlay().PickUpAround(view);
        GetACMethodMgr().EnumPackage();
        GetACMethodMgr().GetBook(0)["汤"].front().DoComposite();
      },
      5);
  ASSERT_EQ(received.size(), 5u);
  const auto byte = [](const testserver::ReceivedMessage& m, int offset) {
    return static_cast<int>(reinterpret_cast<const BYTE*>(&m.header)[offset]);
  };
  // The potion drunk from bag slot 0.
  EXPECT_EQ(received[0].header.id, 1000);
  EXPECT_EQ(received[0].header.value, 11);
  EXPECT_EQ(byte(received[0], 7), 253);
  // The worn item taken off into the bag.
  EXPECT_EQ(received[1].header.id, 1000);
  EXPECT_EQ(received[1].header.value, 21);
  EXPECT_EQ(byte(received[1], 6), 4);
  EXPECT_EQ(byte(received[1], 8), 2);
  // The upper stack merged onto the lower one.
  EXPECT_EQ(received[2].header.id, 4112);
  EXPECT_EQ(received[2].header.value, 32);
  // The item beside the player picked up.
  EXPECT_EQ(received[3].header.id, 1001);
  // The recipe crafted by the pet with every stack of its fish, the one that covers its two
  // and the other.
  EXPECT_EQ(received[4].header.id, 1299);
  EXPECT_EQ(received[4].header.value, 900);
  const DWORD body[] = {2, 31, 32};
  EXPECT_EQ(received[4].body, std::string(reinterpret_cast<const char*>(body), sizeof body));
}

}  // namespace
