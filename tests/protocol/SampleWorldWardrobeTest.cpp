// The sample world's wardrobe and crafting with the real client: the wardrobe button's request
// opens the wardrobe on the world's menu and clothes, the one not collected counted as such; the
// coat taken out by its shelf's button lands in the bag, and its put-in button shelves it again;
// the panel's 合成 opens its compose frame, the goods picked up from the open bag and dropped on
// its slots are made into the recipe's product, which lands in the bag, and a good the frame
// does not take is refused where it is dropped.
// Straight from the world: what a compose that matches no recipe, another player's wardrobe, or
// a move the wardrobe refuses, leaves behind.
#include <cstring>

#include "items/ClothesMgr.h"
#include "items/ClothesWnd.h"
#include "items/ComposeFrame.h"
#include "items/CtrlGoodIcon.h"
#include "items/GoodInFlight.h"
#include "items/PetComposeWndQ.h"
#include "mainwnd/MainWnd.h"
#include "net/GameControl.h"
#include "platform/Time.h"
#include "support/KitScreenFixture.h"
#include "support/RecordedWorldOutput.h"
#include "support/SampleWorldFixture.h"
#include "ui/RadioGroup.h"
#include "world/SelfHelper.h"

using namespace testserver;

namespace {

constexpr DWORD kHero = 4242;  // player.world
constexpr int kCmdOpenBagForCrafting = 4360;  // the bag as the panel's button opens it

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
  ASSERT_TRUE(Pump([&] { return root_->GetSonCtrl(TAGCLASS(CClothesWnd)) != nullptr && g_ClothesMgr.GetItemCount() == 5; }))
      << ServerErrors();
  auto* wardrobe = static_cast<CClothesWnd*>(root_->GetSonCtrl(TAGCLASS(CClothesWnd)));
  EXPECT_EQ(g_ClothesMgr.GetKind(), 0);
  EXPECT_EQ(g_ClothesMgr.GetOwnerId(), 0u) << "the player's own";
  ASSERT_EQ(g_ClothesMgr.GetMainTypeCount(), 2);
  CClothesMgr::CMainClothesType* clothes = g_ClothesMgr.GetMainType(0);
  EXPECT_STREQ(clothes->name, "服装");
  ASSERT_EQ(clothes->subTypes.size(), 3u);
  EXPECT_STREQ(clothes->subTypes[1].name, "裙装");
  EXPECT_FLOAT_EQ(clothes->percent, 1.0f);
  EXPECT_FLOAT_EQ(g_ClothesMgr.GetMainType(1)->percent, 0.5f) << "the 花冠 is not collected";

  // The first tab's first sub type on the shelves: the coat.
  root_->Draw();
  ASSERT_NE(wardrobe->GetShelf(0)->GetGood(), nullptr);
  EXPECT_STREQ(wardrobe->GetShelf(0)->GetGood()->Wire().name, "布衣");
  EXPECT_EQ(wardrobe->GetShelf(1)->GetGood(), nullptr);
}

// The bag's icon that shows a good of the name, searched below a window.
CCtrlGoodIcon* BagIconOf(const CControl& window, const char* name) {
  const auto* container = dynamic_cast<const CControlContainer*>(&window);
  if (container == nullptr) return nullptr;
  for (CControl* child = container->m_pFirstChild; child != nullptr; child = child->m_pNext) {
    auto* icon = dynamic_cast<CCtrlGoodIcon*>(child);
    if (icon != nullptr && icon->GetPackType() == CCtrlGoodIcon::kPackBag && icon->GetGood() != nullptr &&
        std::strcmp(icon->GetGood()->Wire().name, name) == 0)
      return icon;
    if (CCtrlGoodIcon* found = BagIconOf(*child, name)) return found;
  }
  return nullptr;
}

// The player's clock stands still but for the pause a player takes between two moves of goods.
class SampleWorldWardrobeByPointer : public KitScreenFixture<SampleWorldWardrobe> {
 protected:
  void SetUp() override {
    KitScreenFixture::SetUp();
    now_ = GetTickCount();
    platform::SetTickSource([this] { return now_; });
  }
  void TearDown() override {
    platform::SetTickSource(nullptr);
    KitScreenFixture::TearDown();
  }
  std::uint64_t now_ = 0;
};

TEST_F(SampleWorldWardrobeByPointer, TheCoatTakenOutLandsInTheBagAndItsPutInButtonShelvesItAgain) {
  g_pGameControl->SEND_ClothesWndOper(kHero, 0, 0);  // the equipment window's wardrobe button
  ASSERT_TRUE(Pump([&] { return root_->GetSonCtrl(TAGCLASS(CClothesWnd)) != nullptr && g_ClothesMgr.GetItemCount() == 5; }))
      << ServerErrors();
  auto* wardrobe = static_cast<CClothesWnd*>(root_->GetSonCtrl(TAGCLASS(CClothesWnd)));
  root_->Draw();
  screen_->ClickOn(wardrobe->GetSubTabs()->GetRadio(2));  // 外套
  root_->Draw();
  CClothesWnd::CCtrlClothesShelf* shelf = wardrobe->GetShelf(0);
  ASSERT_NE(shelf->GetGood(), nullptr);
  ASSERT_STREQ(shelf->GetGood()->Wire().name, "白外套");
  EXPECT_EQ(CountInBag("白外套"), 0);

  screen_->ClickOn(shelf->m_pTakeOut);
  ASSERT_TRUE(Pump([&] { return CountInBag("白外套") == 1 && g_ClothesMgr.GetItemCount() == 4; })) << ServerErrors();
  root_->Draw();
  EXPECT_EQ(shelf->GetGood(), nullptr);
  EXPECT_FALSE(CGoodInFlight::IsPending()) << "the move was answered";
  now_ += CSelfHelper::kSubmitInterval;

  // The bag list is read again every 25th draw; the coat is then offered with its put-in button.
  for (int draw = 0; draw < 25; ++draw) root_->Draw();
  int offered = -1;
  for (int n = 0; n < 9; ++n) {
    const CGoodRecord* good = wardrobe->GetBagIcon(n)->GetGood();
    if (wardrobe->GetBagIcon(n)->IsVisible() && good != nullptr && std::strcmp(good->Wire().name, "白外套") == 0)
      offered = n;
  }
  ASSERT_NE(offered, -1) << "the coat among the bag's goods the wardrobe takes";
  screen_->ClickOn(wardrobe->GetPutIn(offered));
  ASSERT_TRUE(Pump([&] { return CountInBag("白外套") == 0 && g_ClothesMgr.GetItemCount() == 5; })) << ServerErrors();
  root_->Draw();
  ASSERT_NE(shelf->GetGood(), nullptr);
  EXPECT_STREQ(shelf->GetGood()->Wire().name, "白外套");
}

class SampleWorldCrafting : public KitScreenFixture<SampleWorldWardrobe> {};

TEST_F(SampleWorldCrafting, TheGoodsLaidInByPointerAreMadeIntoTheProductOfThePanelsCompose) {
  root_->Msg(kCmdOpenBagForCrafting, 1, 0);  // the bag as the panel's button opens it
  CCtrlWindowSAuto** bagSlot = root_->FindAutoWndSlot(kCmdOpenBagForCrafting);
  ASSERT_TRUE(bagSlot != nullptr && *bagSlot != nullptr);
  const CControl& bag = **bagSlot;
  g_pSelfData->m_helper.UsePetSkill(18);  // what the panel's 合成 and the L key send
  ASSERT_TRUE(Pump([&] { return root_->GetSonCtrl(TAGCLASS(CDirectComposeWnd)) != nullptr; })) << ServerErrors();
  auto* window = static_cast<CDirectComposeWnd*>(root_->GetSonCtrl(TAGCLASS(CDirectComposeWnd)));
  CComposeFrame* frame = window->GetFrame();

  // The herbs and the gold sand picked up from the bag and dropped on two of the frame's slots.
  const char* const goods[] = {"灵草", "金砂"};
  for (int slot = 0; slot < 2; ++slot) {
    root_->Draw();
    CCtrlGoodIcon* from = BagIconOf(bag, goods[slot]);
    ASSERT_NE(from, nullptr) << goods[slot] << " in the open bag";
    screen_->ClickOn(from);
    ASSERT_EQ(CCtrlGoodIcon::Mouse().state, 1) << goods[slot] << " picked up";
    screen_->ClickOn(frame->GetSlotIcon(slot));
    EXPECT_EQ(CCtrlGoodIcon::Mouse().state, 0) << goods[slot] << " laid in";
    ASSERT_NE(frame->GetSlotIcon(slot)->GetGood(), nullptr);
    EXPECT_STREQ(frame->GetSlotIcon(slot)->GetGood()->Wire().name, goods[slot]);
  }
  EXPECT_EQ(frame->GetResultText(), "") << "the goods fit the frame: no ？？？";
  EXPECT_EQ(CCtrlGoodIcon::PackCount(CCtrlGoodIcon::kPackCompose), 2);

  screen_->ClickOn(window->GetOkButton());
  ASSERT_TRUE(Pump([&] { return frame->GetMode() == CComposeFrame::kWorking; })) << ServerErrors() << " the work started";
  ASSERT_TRUE(Pump([&] { return CountInBag("复活币") == 1; })) << ServerErrors();
  EXPECT_EQ(frame->GetMode(), CComposeFrame::kSuccess);
  EXPECT_EQ(frame->GetResultText(), "合成成功");
  EXPECT_EQ(CountInBag("灵草"), 4);
  EXPECT_EQ(CountInBag("金砂"), 2);
}

// A good of a category the frame does not take (a potion) is refused where it is dropped:
// the frame shows ？？？ and the good stays on the pointer.
TEST_F(SampleWorldCrafting, APotionDroppedOnThePanelsComposeIsRefused) {
  root_->Msg(kCmdOpenBagForCrafting, 1, 0);
  CCtrlWindowSAuto** bagSlot = root_->FindAutoWndSlot(kCmdOpenBagForCrafting);
  ASSERT_TRUE(bagSlot != nullptr && *bagSlot != nullptr);
  g_pSelfData->m_helper.UsePetSkill(18);
  ASSERT_TRUE(Pump([&] { return root_->GetSonCtrl(TAGCLASS(CDirectComposeWnd)) != nullptr; })) << ServerErrors();
  CComposeFrame* frame = static_cast<CDirectComposeWnd*>(root_->GetSonCtrl(TAGCLASS(CDirectComposeWnd)))->GetFrame();
  root_->Draw();
  CCtrlGoodIcon* potion = BagIconOf(**bagSlot, "红药水");
  ASSERT_NE(potion, nullptr);
  screen_->ClickOn(potion);
  screen_->ClickOn(frame->GetSlotIcon(0));
  EXPECT_EQ(frame->GetResultText(), "？？？");
  EXPECT_EQ(CCtrlGoodIcon::PackCount(CCtrlGoodIcon::kPackCompose), 0);
  CCtrlGoodIcon::ReturnItems(-1, 0);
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

constexpr long kHerb = 2701, kGoldSand = 2702, kReviveCoin = 2402;  // items.world

TEST(SampleWorldCraftingRules, AComposeTakesTheRecipesPartsAndMakesItsProductOnTheClock) {
  std::shared_ptr<CWorld> world = LoadSampleWorld();
  ASSERT_NE(world, nullptr);
  const DWORD herb = FirstHeld(*world, kHerb)->instance, sand = FirstHeld(*world, kGoldSand)->instance;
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
  for (const WorldMessage& m : {Compose(18, {herb}), Compose(11, {herb, sand}), Compose(18, {herb, 99})}) {
    ASSERT_TRUE(world->Handle(m, out));
    EXPECT_EQ(answer(), 245);
  }
  EXPECT_EQ(FirstHeld(*world, kHerb)->count, 6);
  WorldMessage cancel;
  cancel.header.id = 1299;
  cancel.header.at6 = 4;
  cancel.header.at8 = 249;
  const std::size_t answered = out.sent.size();
  EXPECT_TRUE(world->Handle(cancel, out)) << "taken, not logged as unanswered";
  EXPECT_EQ(out.sent.size(), answered) << "the frame gives its goods back itself";

  out.sent.clear();
  ASSERT_TRUE(world->Handle(Compose(18, {herb, sand}), out));
  EXPECT_EQ(out.sent.back().header.id, 3603);
  EXPECT_EQ(answer(), 248);
  EXPECT_EQ(out.sent.back().header.at6, 3) << "the recipe's seconds";
  EXPECT_EQ(FirstHeld(*world, kHerb)->count, 4);
  EXPECT_EQ(FirstHeld(*world, kGoldSand)->count, 2);
  ASSERT_TRUE(world->Handle(Compose(18, {herb, sand}), out));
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


// The wardrobe's own goods, numbered in the order wardrobe.world lists them.
constexpr DWORD kCoatInWardrobe = 800001, kSkirt = 800002, kWhiteCoat = 800003, kStrawHat = 800004, kCrown = 800005;
constexpr long kWhiteCoatItem = 2604, kRedPotion = 2003;

WorldMessage WardrobeMove(DWORD id, int srcPack, int dstPack) {
  return WorldMessage{MsgHeader{static_cast<std::int32_t>(id), 1000, static_cast<WORD>(srcPack | dstPack << 8), 0, 0}, {}};
}

TEST(SampleWorldWardrobeRules, ClothesMoveBetweenTheBagTheWardrobeAndTheEquipment) {
  std::shared_ptr<CWorld> world = LoadSampleWorld();
  ASSERT_NE(world, nullptr);
  CRecordedOutput out;
  // A granted move: its result, the good's new place, then the wardrobe again (menu, clothes).
  const auto granted = [&](WORD placeId, int pack) {
    ASSERT_EQ(out.sent.size(), 4u);
    EXPECT_EQ(out.sent[0].header.id, 601);
    EXPECT_EQ(out.sent[0].header.at10, 0) << "granted";
    EXPECT_EQ(out.sent[1].header.id, placeId);
    if (placeId == 200) {
      EXPECT_EQ(out.sent[1].header.at6, pack);
    }
    EXPECT_EQ(out.sent[2].header.at6, 64);
    EXPECT_EQ(out.sent[3].header.at6, 65);
  };

  ASSERT_TRUE(world->Handle(WardrobeMove(kWhiteCoat, 32, 1), out));
  granted(200, 1);
  const HeldGood* coat = FirstHeld(*world, kWhiteCoatItem);
  ASSERT_NE(coat, nullptr);
  EXPECT_EQ(coat->pack, 1);
  const DWORD inBag = coat->instance;

  out.sent.clear();
  ASSERT_TRUE(world->Handle(WardrobeMove(inBag, 1, 32), out));
  granted(202, 0);
  EXPECT_EQ(out.sent[1].header.value, static_cast<std::int32_t>(inBag));
  EXPECT_EQ(FirstHeld(*world, kWhiteCoatItem), nullptr) << "gone from the bag";
  out.sent.clear();
  ASSERT_TRUE(world->Handle(WardrobeMove(inBag, 1, 32), out)) << "put in twice";
  EXPECT_EQ(out.sent.back().header.at10, 2);

  out.sent.clear();
  ASSERT_TRUE(world->Handle(WardrobeMove(kSkirt, 32, 4), out));
  granted(200, 4);
  EXPECT_EQ(FirstHeld(*world, 2601)->slot, 0) << "worn in its slot";

  const struct {
    DWORD id;
    int srcPack, dstPack;
    const char* why;
  } refused[] = {
      {FirstHeld(*world, kRedPotion)->instance, 1, 32, "a mode the wardrobe shelves nowhere"},
      {kCrown, 32, 1, "not collected yet"},
      {kStrawHat, 32, 4, "not worn"},
      {kCoatInWardrobe, 32, 4, "its slot is taken by the skirt"},
      {kWhiteCoat, 32, 1, "taken out already"},
      {kStrawHat, 32, 6, "into a pack the wardrobe does not give to"},
  };
  for (const auto& move : refused) {
    out.sent.clear();
    ASSERT_TRUE(world->Handle(WardrobeMove(move.id, move.srcPack, move.dstPack), out)) << move.why;
    ASSERT_EQ(out.sent.size(), 1u) << move.why;
    EXPECT_EQ(out.sent[0].header.id, 601) << move.why;
    EXPECT_EQ(out.sent[0].header.at10, 2) << move.why;
  }
}

}  // namespace
