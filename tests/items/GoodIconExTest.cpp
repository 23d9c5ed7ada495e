// The lighter item icon and its executors: the executor by pack, the registry's chain, the
// equipment and fashion rules on the property grid's icons, merging, splitting, use, and the
// drawing of a slot without storage. Icons are pressed by the player's pointer.
#include <map>
#include <optional>
#include <utility>

#include "core/TagClass.h"
#include "items/CharEquipWndS.h"
#include "items/GoodIconEx.h"
#include "support/ItemsFixture.h"
#include "support/RootPointer.h"
#include "world/Character.h"
#include "world/SelfHelper.h"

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

TEST_F(GoodIconExTest, TheExchangeReturnPackKeepsAllItsCellsWhateverItsMode) {
  CGoodIconEx* last = IconEx(9, 38);
  IIconExecutor* executor = last->GetExecutor();
  for (const int mode : {0, 1}) {
    SCOPED_TRACE(mode);
    CCtrlGoodIcon::PackMode(9) = mode;
    EXPECT_EQ(executor->PackMaxNum(last), 39);
    EXPECT_EQ(executor->GetGood(last), CCtrlGoodIcon::FindPackHead(9) + 38);
  }
  CCtrlGoodIcon::PackMode(9) = 0;
  EXPECT_EQ(executor->PackMaxNum(IconEx(8, 0)), 0) << "the own stall has no storage here";
}

// The property grid, made by its registered class name (no command opens it) and opened where
// its default place puts it, and icons of other packs beside it; the player presses them.
class GoodIconExByPointer : public ItemWindowsTest {
 protected:
  void SetUp() override {
    ItemWindowsTest::SetUp();
    const CTagClass* record = CTagClass::FindType("CCharPropWndS");
    ASSERT_NE(record, nullptr);
    grid_ = dynamic_cast<CCharPropWndS*>(record->CreateObject());
    ASSERT_NE(grid_, nullptr);
    root_->AddControl(grid_, -1);
    ASSERT_TRUE(grid_->Create(root_.get(), 0));
    ASSERT_TRUE(grid_->m_nScreenX > 0 && grid_->m_nScreenY > 0) << "the grid opened at the corner";
    pointer_.emplace(*root_);
  }
  void TearDown() override {
    pointer_.reset();
    ItemWindowsTest::TearDown();
  }
  // The grid's icon of an equipment slot.
  CGoodIconEx* Equip(int slot) {
    for (CControl* child = grid_->m_pFirstChild; child != nullptr; child = child->m_pNext) {
      auto* icon = dynamic_cast<CGoodIconEx*>(child);
      if (icon != nullptr && icon->GetIndex() == slot) return icon;
    }
    ADD_FAILURE() << "the grid has no icon of slot " << slot;
    return nullptr;
  }
  // An icon of another pack's slot in the column left of the grid, one place for each slot.
  CGoodIconEx* Loose(int pack, int slot) {
    CGoodIconEx*& icon = loose_[{pack, slot}];
    if (icon != nullptr) return icon;
    const int place = static_cast<int>(loose_.size()) - 1;
    icon = new CGoodIconEx;
    root_->AddControl(icon, -1);
    icon->Create(root_.get(), 40 + 60 * (place / 9), 40 + 60 * (place % 9), pack, slot);
    EXPECT_LT(icon->m_nScreenX + icon->m_nWidth, grid_->m_nScreenX) << "the icon lies over the grid";
    return icon;
  }
  void Click(CGoodIconEx* icon) { pointer_->ClickOn(icon); }

  CCharPropWndS* grid_ = nullptr;
  std::map<std::pair<int, int>, CGoodIconEx*> loose_;
  std::optional<CRootPointer> pointer_;
};

TEST_F(GoodIconExByPointer, BagGoodOnEquipmentMovesOnlyIntoAnEmptySlot) {
  Put(1, 5, {.id = 21, .stdMode = 10});
  Put(4, 0, {.id = 30, .stdMode = 10});
  Click(Loose(1, 5));
  ASSERT_EQ(Mouse().state, 1);
  Click(Equip(0));  // occupied: no merge for equipment, no drop on a good
  EXPECT_TRUE(requests_.empty());
  EXPECT_EQ(Mouse().state, 1);

  Click(Equip(1));
  ASSERT_EQ(RequestIds(), std::vector<int>{1000});
  const Request& r = requests_[0];
  EXPECT_EQ(r.header.value, 21);
  EXPECT_EQ(std::vector<int>({r.Byte(6), r.Byte(7), r.Byte(8), r.Byte(9)}), std::vector<int>({1, 4, 5, 1}));
  EXPECT_EQ(Mouse().state, 0);
  EXPECT_TRUE(self_->m_helper.CheckSubmit());
}

TEST_F(GoodIconExByPointer, FashionDropsGoBackToTheirOwnSlotWithoutRequest) {
  const int cases[][2] = {{4, 11}, {9, 10}};
  for (const auto& [from, to] : cases) {
    Put(4, from, {.id = 40, .stdMode = 15});
    Click(Equip(from));
    ASSERT_EQ(Mouse().state, 1);
    Click(Equip(to));
    EXPECT_EQ(Mouse().state, 0);
    EXPECT_EQ(At(4, from).Wire().id, 40u);
    EXPECT_TRUE(At(4, to).IsEmpty());
  }
  // Any other equipment drop from another pack than the bag is refused.
  Put(7, 0, {.id = 41, .stdMode = 255, .count = 1});
  Click(Loose(7, 0));
  Click(Equip(3));
  EXPECT_EQ(Mouse().state, 1);
  EXPECT_TRUE(requests_.empty());
}

TEST_F(GoodIconExByPointer, StacksMergeSwapAndSplitBack) {
  Put(1, 0, {.id = 50, .stdMode = 255, .count = 3, .looks = 101});
  Put(7, 2, {.id = 51, .stdMode = 255, .count = 4, .looks = 101});
  Click(Loose(7, 2));
  Click(Loose(1, 0));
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
  Click(Loose(1, 3));
  Click(Loose(1, 0));
  EXPECT_EQ(At(1, 0).Wire().id, 60u);
  EXPECT_EQ(Mouse().good.Wire().id, 50u);
  EXPECT_EQ(Mouse().srcSlot, 0);
  Click(Loose(1, 3));  // the own pack: a local move
  EXPECT_EQ(At(1, 3).Wire().id, 50u);
  EXPECT_EQ(requests_.size(), 1u);

  // A split part dropped back on its stack adds up; on an empty cell it asks the server.
  CCtrlGoodIcon::SplitOnMouse(&At(1, 3), 1, 3, 2);
  Click(Loose(1, 3));
  EXPECT_EQ(At(1, 3).Wire().count, 3);
  CCtrlGoodIcon::SplitOnMouse(&At(1, 3), 1, 3, 2);
  Click(Loose(1, 8));
  ASSERT_EQ(requests_.size(), 2u);
  EXPECT_EQ(requests_[1].header.id, 4112);
  EXPECT_EQ(requests_[1].header.at10, 2);
  EXPECT_EQ(At(1, 3).Wire().count, 3);
  EXPECT_EQ(Mouse().state, 0);
}

TEST_F(GoodIconExByPointer, RightClickOnAStackAsksForTheSplitDialog) {
  Put(1, 4, {.id = 70, .stdMode = 255, .count = 5});
  Put(1, 5, {.id = 71, .stdMode = 255, .count = 1});
  Put(4, 2, {.id = 72, .stdMode = 255, .count = 5});
  pointer_->RightClickIn(*Loose(1, 5), 26, 26);
  pointer_->RightClickIn(*Equip(2), 26, 26);
  EXPECT_EQ(FindCommand(827), nullptr) << "a single good, and equipment, is not split";
  pointer_->RightClickIn(*Loose(1, 4), 26, 26);
  const Command* split = FindCommand(827);
  ASSERT_NE(split, nullptr);
  EXPECT_EQ(split->first, 4 << 16 | 1);
  EXPECT_EQ(split->second, reinterpret_cast<LPARAM>(&At(1, 4)));
}

TEST_F(GoodIconExByPointer, DoubleClickPutsTheGoodBackAndUsesIt) {
  Put(4, 6, {.id = 80, .stdMode = 0});
  pointer_->DoubleClickIn(*Equip(6), 26, 26);
  ASSERT_EQ(RequestIds(), std::vector<int>{1000});
  EXPECT_EQ(requests_[0].header.value, 80);
  EXPECT_EQ(requests_[0].Byte(6), 4);
  EXPECT_EQ(requests_[0].Byte(7), 253);
  EXPECT_TRUE(At(4, 6).IsEmpty());
  EXPECT_EQ(Mouse().state, 0);

  // Refused while items may not be used: the release puts the good back in its slot.
  NextMove();
  Put(4, 7, {.id = 81, .stdMode = 0});
  self_->m_character.m_nInputHold = 1;
  pointer_->DoubleClickIn(*Equip(7), 26, 26);
  EXPECT_EQ(requests_.size(), 1u);
  EXPECT_EQ(Mouse().state, 0);
  EXPECT_EQ(At(4, 7).Wire().id, 81u);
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
