// The lighter item icon and its executors: the executor by pack, the registry's chain, the
// equipment and fashion rules, merging, splitting, use, and the drawing of a slot without
// storage.
#include "items/GoodIconEx.h"
#include "support/ItemsFixture.h"

namespace itemstest {
namespace {

class GoodIconExTest : public ItemsTest {
 protected:
  CGoodIconEx* IconEx(int pack, int slot) {
    auto* icon = new CGoodIconEx;
    root_->AddControl(icon, -1);
    icon->Create(root_.get(), 200, 200, pack, slot);
    return icon;
  }
  void LeftUp(CGoodIconEx* icon) { icon->OnLeftButtonUp(0, 0); }
};

TEST_F(GoodIconExTest, ExecutorsByPackWithTheirRegistryChainAndTips) {
  CGoodIconEx* egg = IconEx(3, 0);
  CGoodIconEx* equip = IconEx(4, 9);
  CGoodIconEx* bag = IconEx(1, 0);
  EXPECT_TRUE(egg->GetExecutor()->IsKindOf(TAGCLASS(IPetEggExecutor)));
  EXPECT_TRUE(equip->GetExecutor()->IsKindOf(TAGCLASS(IEquipExecutorEx)));
  EXPECT_FALSE(bag->GetExecutor()->IsKindOf(TAGCLASS(IEquipExecutor)));
  EXPECT_EQ(IconEx(4, 2)->GetExecutor(), equip->GetExecutor());  // one executor per class
  EXPECT_EQ(TAGCLASS(IEquipExecutorEx)->m_pBaseClass, TAGCLASS(IPetEggExecutor));
  EXPECT_EQ(TAGCLASS(IPetEggExecutor)->m_pBaseClass, TAGCLASS(IEquipExecutor));
  EXPECT_EQ(TAGCLASS(IEquipExecutor)->m_pBaseClass, TAGCLASS(IIconExecutor));

  EXPECT_STREQ(equip->GetTips(), "装备外套栏");
  EXPECT_STREQ(IconEx(4, 12)->GetTips(), "???");
  EXPECT_STREQ(egg->GetTips(), "你想抚养或孵化\n宠物的话，请把\n宠物蛋放在这里\n，最多放2个哟");
  EXPECT_EQ(bag->GetTips(), nullptr);
  EXPECT_EQ(bag->m_nWidth, 52);
  EXPECT_EQ(bag->m_nX, 200 - 26);
}

TEST_F(GoodIconExTest, BagGoodOnEquipmentMovesOnlyIntoAnEmptySlot) {
  Put(1, 5, {.id = 21, .stdMode = 10});
  Put(4, 0, {.id = 30, .stdMode = 10});
  LeftUp(IconEx(1, 5));
  ASSERT_EQ(Mouse().state, 1);
  LeftUp(IconEx(4, 0));  // occupied: no merge for equipment, no drop on a good
  EXPECT_TRUE(requests_.empty());
  EXPECT_EQ(Mouse().state, 1);

  LeftUp(IconEx(4, 1));
  ASSERT_EQ(RequestIds(), std::vector<int>{1000});
  const Request& r = requests_[0];
  EXPECT_EQ(r.header.value, 21);
  EXPECT_EQ(std::vector<int>({r.Byte(6), r.Byte(7), r.Byte(8), r.Byte(9)}), std::vector<int>({1, 4, 5, 1}));
  EXPECT_EQ(Mouse().state, 0);
  EXPECT_TRUE(self_->m_helper.CheckSubmit());
}

TEST_F(GoodIconExTest, FashionDropsGoBackToTheirOwnSlotWithoutRequest) {
  const int cases[][2] = {{4, 11}, {9, 10}};
  for (const auto& [from, to] : cases) {
    Put(4, from, {.id = 40, .stdMode = 15});
    LeftUp(IconEx(4, from));
    ASSERT_EQ(Mouse().state, 1);
    LeftUp(IconEx(4, to));
    EXPECT_EQ(Mouse().state, 0);
    EXPECT_EQ(At(4, from).Wire().id, 40u);
    EXPECT_TRUE(At(4, to).IsEmpty());
  }
  // Any other equipment drop from another pack than the bag is refused.
  Put(7, 0, {.id = 41, .stdMode = 255, .count = 1});
  LeftUp(IconEx(7, 0));
  LeftUp(IconEx(4, 3));
  EXPECT_EQ(Mouse().state, 1);
  EXPECT_TRUE(requests_.empty());
}

TEST_F(GoodIconExTest, StacksMergeSwapAndSplitBack) {
  Put(1, 0, {.id = 50, .stdMode = 255, .count = 3, .looks = 101});
  Put(7, 2, {.id = 51, .stdMode = 255, .count = 4, .looks = 101});
  LeftUp(IconEx(7, 2));
  LeftUp(IconEx(1, 0));
  ASSERT_EQ(RequestIds(), std::vector<int>{4112});
  EXPECT_EQ(requests_[0].header.value, 50);
  EXPECT_EQ(requests_[0].Dword(6), 51u);
  EXPECT_EQ(requests_[0].header.at10, 1 << 8 | 7);
  EXPECT_EQ(requests_[0].body, std::string("\x04\x00", 2));
  EXPECT_EQ(Mouse().state, 0);
  // The server refuses: the good comes back to its own slot.
  CCtrlGoodIcon::ReturnItems(-1, 0);
  EXPECT_EQ(At(7, 2).Wire().id, 51u);
  EXPECT_EQ(At(7, 2).Wire().count, 4);

  // Different goods of one pack swap places.
  NextMove();
  Put(1, 3, {.id = 60, .stdMode = 10});
  LeftUp(IconEx(1, 3));
  LeftUp(IconEx(1, 0));
  EXPECT_EQ(At(1, 0).Wire().id, 60u);
  EXPECT_EQ(Mouse().good.Wire().id, 50u);
  EXPECT_EQ(Mouse().srcSlot, 0);
  LeftUp(IconEx(1, 3));  // the own pack: a local move
  EXPECT_EQ(At(1, 3).Wire().id, 50u);
  EXPECT_EQ(requests_.size(), 1u);

  // A split part dropped back on its stack adds up; on an empty cell it asks the server.
  CCtrlGoodIcon::SplitOnMouse(&At(1, 3), 1, 3, 2);
  LeftUp(IconEx(1, 3));
  EXPECT_EQ(At(1, 3).Wire().count, 3);
  CCtrlGoodIcon::SplitOnMouse(&At(1, 3), 1, 3, 2);
  LeftUp(IconEx(1, 8));
  ASSERT_EQ(requests_.size(), 2u);
  EXPECT_EQ(requests_[1].header.id, 4112);
  EXPECT_EQ(requests_[1].header.at10, 2);
  EXPECT_EQ(At(1, 3).Wire().count, 3);
  EXPECT_EQ(Mouse().state, 0);
}

TEST_F(GoodIconExTest, RightClickOnAStackAsksForTheSplitDialog) {
  Put(1, 4, {.id = 70, .stdMode = 255, .count = 5});
  Put(1, 5, {.id = 71, .stdMode = 255, .count = 1});
  IconEx(1, 5)->OnRightButtonUp(0, 0);
  EXPECT_EQ(FindCommand(827), nullptr);
  IconEx(1, 4)->OnRightButtonUp(0, 0);
  const Command* split = FindCommand(827);
  ASSERT_NE(split, nullptr);
  EXPECT_EQ(split->first, 4 << 16 | 1);
  EXPECT_EQ(split->second, reinterpret_cast<LPARAM>(&At(1, 4)));
}

TEST_F(GoodIconExTest, DoubleClickPutsTheGoodBackAndUsesIt) {
  Put(1, 6, {.id = 80, .stdMode = 0});
  CGoodIconEx* icon = IconEx(1, 6);
  LeftUp(icon);
  ASSERT_EQ(Mouse().state, 1);
  icon->OnLeftButtonDClick(0, 0);
  ASSERT_EQ(RequestIds(), std::vector<int>{1000});
  EXPECT_EQ(requests_[0].header.value, 80);
  EXPECT_EQ(requests_[0].Byte(6), 1);
  EXPECT_EQ(requests_[0].Byte(7), 253);
  EXPECT_TRUE(At(1, 6).IsEmpty());

  // Refused while items may not be used.
  NextMove();
  Put(1, 7, {.id = 81, .stdMode = 0});
  CGoodIconEx* held = IconEx(1, 7);
  LeftUp(held);
  self_->m_character.m_nInputHold = 1;
  held->OnLeftButtonDClick(0, 0);
  EXPECT_EQ(requests_.size(), 1u);
}

class GoodIconExDrawing : public ItemWindowsTest {};

TEST_F(GoodIconExDrawing, SlotWithoutStorageShowsItsFrameLabelAndMark) {
  auto* icon = new CGoodIconEx;
  root_->AddControl(icon, -1);
  icon->Create(root_.get(), 100, 100, 8, 2);
  Preload({3257});
  DrawFrame();
  EXPECT_TRUE(rendertest::Near(Pixel(74, 90), 0xFFFF0000));  // the red outline
  EXPECT_GT(Changed(75, 75, 125, 114), 0);                    // the not-available mark
  EXPECT_GT(Changed(75, 114, 125, 126), 0);                   // "8: 2"

  // A good of the bag: its picture fills the 40 x 40 cell.
  Put(1, 0, {.id = 9, .stdMode = 10, .looks = 105});
  auto* bag = new CGoodIconEx;
  root_->AddControl(bag, -1);
  bag->Create(root_.get(), 300, 100, 1, 0);
  textures_->GetTexImm(0, 5, 105, 2);
  DrawFrame();
  EXPECT_NE(Pixel(300, 110), rendertest::kBackground);
}

}  // namespace
}  // namespace itemstest
