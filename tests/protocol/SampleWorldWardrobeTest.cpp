// The sample world's wardrobe and crafting with the real client: the wardrobe button's request
// opens the wardrobe on the world's menu and clothes, the one not collected counted as such;
// the panel's 合成 opens its compose frame, and the goods laid in are made into the recipe's
// product, which lands in the bag.
// Straight from the world: what a compose that matches no recipe, or another player's
// wardrobe, leaves behind.
#include <cstring>

#include "items/ClothesMgr.h"
#include "items/ClothesWnd.h"
#include "items/ComposeFrame.h"
#include "items/CtrlGoodIcon.h"
#include "items/PetComposeWndQ.h"
#include "net/GameControl.h"
#include "support/RecordedWorldOutput.h"
#include "support/SampleWorldFixture.h"

using namespace testserver;

namespace {

constexpr DWORD kHero = 4242;  // player.world

class SampleWorldWardrobe : public SampleWorld {
 protected:
  void SetUp() override {
    SampleWorld::SetUp();
    g_pSelfData->m_character.m_record.id = kHero;
    std::strcpy(g_pSelfData->m_character.m_record.texts.name, "Hero");
    ASSERT_TRUE(EnterWorld(LoadWorld())) << ServerErrors();
  }
  void TearDown() override {
    if (g_pGameNet != nullptr) g_pGameNet->Close(0);
    if (server_ != nullptr) {
      EXPECT_TRUE(server_->WaitDone(3000));
    }
    root_->DestroyChildren();
    g_ClothesMgr = CClothesMgr();
    SampleWorld::TearDown();
  }
};

TEST_F(SampleWorldWardrobe, TheWardrobeOpensOnTheWorldsTypesAndClothes) {
  g_pGameControl->SEND_ClothesWndOper(kHero, 0, 0);  // the equipment window's wardrobe button
  ASSERT_TRUE(Pump([&] { return root_->GetSonCtrl(TAGCLASS(CClothesWnd)) != nullptr && g_ClothesMgr.GetItemCount() == 4; }))
      << ServerErrors();
  auto* wardrobe = static_cast<CClothesWnd*>(root_->GetSonCtrl(TAGCLASS(CClothesWnd)));
  EXPECT_EQ(g_ClothesMgr.GetKind(), 0);
  EXPECT_EQ(g_ClothesMgr.GetOwnerId(), 0u) << "the player's own";
  ASSERT_EQ(g_ClothesMgr.GetMainTypeCount(), 2);
  CClothesMgr::CMainClothesType* clothes = g_ClothesMgr.GetMainType(0);
  EXPECT_STREQ(clothes->name, "服装");
  ASSERT_EQ(clothes->subTypes.size(), 2u);
  EXPECT_STREQ(clothes->subTypes[1].name, "裙装");
  EXPECT_FLOAT_EQ(clothes->percent, 1.0f);
  EXPECT_FLOAT_EQ(g_ClothesMgr.GetMainType(1)->percent, 0.5f) << "the 花冠 is not collected";

  // The first tab's first sub type on the shelves: the coat.
  root_->Draw();
  ASSERT_NE(wardrobe->GetShelf(0)->GetGood(), nullptr);
  EXPECT_STREQ(wardrobe->GetShelf(0)->GetGood()->Wire().name, "布衣");
  EXPECT_EQ(wardrobe->GetShelf(1)->GetGood(), nullptr);
}

TEST_F(SampleWorldWardrobe, ThePanelsComposeOpensItsFrameAndTheGoodsLaidInAreMadeIntoTheProduct) {
  g_pSelfData->m_helper.UsePetSkill(18);  // what the panel's 合成 and the L key send
  ASSERT_TRUE(Pump([&] { return root_->GetSonCtrl(TAGCLASS(CDirectComposeWnd)) != nullptr; })) << ServerErrors();
  auto* cooking = static_cast<CDirectComposeWnd*>(root_->GetSonCtrl(TAGCLASS(CDirectComposeWnd)));

  // Two red potions and a blue one laid in the frame's slots, as dropped from the bag.
  CGoodRecord* bag = CCtrlGoodIcon::FindPackHead(CCtrlGoodIcon::kPackWholeBag);
  CGoodRecord* slots = CCtrlGoodIcon::FindPackHead(CCtrlGoodIcon::kPackCompose);
  ASSERT_NE(slots, nullptr);
  int laid = 0;
  for (int i = 0; i < CCtrlGoodIcon::FindPackMax(CCtrlGoodIcon::kPackWholeBag) && laid < 2; ++i) {
    const std::string name = bag[i].Wire().name;
    if (name != "红药水" && name != "蓝药水") continue;
    slots[laid] = bag[i];
    slots[laid].SetSrcPack(CCtrlGoodIcon::kPackWholeBag);
    slots[laid].SetSrcSlot(static_cast<DWORD>(i));
    ++laid;
  }
  ASSERT_EQ(laid, 2);
  CCtrlGoodIcon::PackCount(CCtrlGoodIcon::kPackCompose) = 2;
  cooking->Msg(CPetComposeWndQ::kCmdPressOk, 0, 0);
  ASSERT_TRUE(Pump([&] { return cooking->GetFrame()->GetMode() == 1; })) << ServerErrors() << " the work started";
  ASSERT_TRUE(Pump([&] { return CountInBag("复活币") == 1; })) << ServerErrors();
  EXPECT_EQ(cooking->GetFrame()->GetMode(), 2) << "合成成功";
  EXPECT_EQ(CountInBag("红药水"), 3);
  EXPECT_EQ(CountInBag("蓝药水"), 2);
}

WorldMessage Compose(WORD kind, const std::vector<DWORD>& ids) {
  WorldMessage m;
  m.header.id = 1299;
  m.header.at6 = 5;
  m.header.at8 = kind;
  const auto count = static_cast<DWORD>(ids.size());
  m.body.assign(reinterpret_cast<const char*>(&count), sizeof count);
  m.body.append(reinterpret_cast<const char*>(ids.data()), sizeof(DWORD) * ids.size());
  return m;
}

// The first good of an item the world's player holds.
const HeldGood* FirstHeld(const CWorld& world, long item) {
  for (const HeldGood& good : world.State().goods.Held())
    if (good.item == item) return &good;
  return nullptr;
}

constexpr long kRedPotion = 2003, kBluePotion = 2004, kReviveCoin = 2402;  // items.world

TEST(SampleWorldCraftingRules, AComposeTakesTheRecipesPartsAndMakesItsProductOnTheClock) {
  std::shared_ptr<CWorld> world = LoadSampleWorld();
  ASSERT_NE(world, nullptr);
  const DWORD red = FirstHeld(*world, kRedPotion)->instance, blue = FirstHeld(*world, kBluePotion)->instance;
  CRecordedOutput out;
  const auto answer = [&] { return out.sent.back().header.at8; };
  // A compose skill used (the panel's 合成, the pet's 烹饪): answered with its code, which opens
  // its frame; a compose skill without recipes is not.
  for (const WORD skill : {18, 10}) {
    ASSERT_TRUE(world->Handle(WorldMessage{MsgHeader{4242, 1299, 1, skill, 0}, {}}, out)) << skill;
    EXPECT_EQ(out.sent.back().header.id, 3603);
    EXPECT_EQ(answer(), skill);
  }
  EXPECT_FALSE(world->Handle(WorldMessage{MsgHeader{900, 1299, 1, 11, 0}, {}}, out));

  // Failed, nothing spent: one part missing, a kind without the recipe, goods not held.
  for (const WorldMessage& m : {Compose(18, {red}), Compose(11, {red, blue}), Compose(18, {red, 99})}) {
    ASSERT_TRUE(world->Handle(m, out));
    EXPECT_EQ(answer(), 245);
  }
  EXPECT_EQ(FirstHeld(*world, kRedPotion)->count, 5);
  WorldMessage cancel;
  cancel.header.id = 1299;
  cancel.header.at6 = 4;
  cancel.header.at8 = 249;
  EXPECT_FALSE(world->Handle(cancel, out)) << "the frame gives its goods back itself";

  out.sent.clear();
  ASSERT_TRUE(world->Handle(Compose(18, {red, blue}), out));
  EXPECT_EQ(out.sent.back().header.id, 3603);
  EXPECT_EQ(answer(), 248);
  EXPECT_EQ(out.sent.back().header.at6, 3) << "the recipe's seconds";
  EXPECT_EQ(FirstHeld(*world, kRedPotion)->count, 3);
  EXPECT_EQ(FirstHeld(*world, kBluePotion)->count, 2);
  ASSERT_TRUE(world->Handle(Compose(18, {red, blue}), out));
  EXPECT_EQ(answer(), 245) << "one work at a time";

  out.sent.clear();
  world->Tick(WorldClock::now(), out);
  EXPECT_TRUE(out.sent.empty()) << "not yet";
  world->Tick(WorldClock::now() + std::chrono::seconds(4), out);
  ASSERT_EQ(out.sent.size(), 2u);
  EXPECT_EQ(out.sent[0].header.id, 200) << "the product placed in the bag";
  EXPECT_EQ(answer(), 246);
  EXPECT_NE(FirstHeld(*world, kReviveCoin), nullptr);
}

TEST(SampleWorldWardrobeRules, OnlyThePlayersOwnWardrobeIsKept) {
  std::shared_ptr<CWorld> world = LoadSampleWorld();
  ASSERT_NE(world, nullptr);
  CRecordedOutput out;
  EXPECT_FALSE(world->Handle(WorldMessage{MsgHeader{4243, 291, 0, 0, 0}, {}}, out)) << "another player's";
  EXPECT_FALSE(world->Handle(WorldMessage{MsgHeader{7001, 291, 1, 0, 0}, {}}, out)) << "a house closet";
  ASSERT_TRUE(world->Handle(WorldMessage{MsgHeader{static_cast<std::int32_t>(kHero), 291, 0, 0, 0}, {}}, out));
  ASSERT_EQ(out.sent.size(), 3u);
  EXPECT_EQ(out.sent[0].header.at6, 64);
  EXPECT_EQ(out.sent[1].header.at6, 65);
  EXPECT_EQ(out.sent[2].header.at6, 66);
  EXPECT_EQ(out.sent[2].header.value, static_cast<std::int32_t>(kHero)) << "opened on the player";
}

}  // namespace
