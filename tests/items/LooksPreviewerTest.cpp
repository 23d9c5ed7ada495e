// The looks previewer: the looks change of each item kind with its sex, job and pet needs and
// its dye, the substitute looks of a mismatch and the way back to the saved looks, the extra
// words of expressions and plates, and the mismatch line.
#include "items/LooksPreviewer.h"
#include "support/ItemsFixture.h"

namespace itemstest {
namespace {

class LooksPreview : public ItemsTest {
 protected:
  static CGoodRecord Item(WORD stdMode, BYTE need = 0, BYTE sex = 0, WORD shape = 0x0102) {
    CGoodRecord item;
    item.SetId(1);
    item.SetStdMode(stdMode);
    item.SetNeed(need);
    item.SetSex(sex);
    item.SetShape(shape);
    return item;
  }
  // A previewer of the own character with the figure's sex and job and these looks.
  CLooksPreviewer& Own(int sex, int job) {
    self_->m_character.m_record.looks.body = 0x0011;
    self_->m_character.m_record.looks.costume = 0x0022;
    previewer_.InitLooks(0);
    previewer_.SetFigure(sex, job);
    return previewer_;
  }
  CLooksPreviewer previewer_;
};

TEST_F(LooksPreview, SexNeedsOfTheFigureItems) {
  struct Case {
    WORD stdMode;
    int figureSex;
    BYTE itemSex;
    int sexNeed;
  };
  const Case cases[] = {
      {24, 1, 0, 0}, {24, 1, 2, 0}, {24, 1, 1, 0}, {24, 1, 3, 2},  // sex 1: always a need
      {24, 0, 2, 1}, {24, 0, 0, -1}, {24, 0, 1, -1},               // sex 0: only a sex byte of 2
      {29, 0, 0, 1},  {29, 1, 0, -1}, {33, 0, 0, 1}, {28, 1, 0, 0}, {28, 0, 0, -1},
  };
  for (const Case& c : cases) {
    Own(c.figureSex, 0);
    EXPECT_EQ(previewer_.GetItemLooks(Item(c.stdMode, 0, c.itemSex)).need.sexNeed, c.sexNeed)
        << c.stdMode << " sex " << c.figureSex << " byte " << static_cast<int>(c.itemSex);
  }
}

TEST_F(LooksPreview, SlotsPartsAndFinalRows) {
  struct Case {
    WORD stdMode;
    int slot;
    int part;
    int variant;
  };
  const Case cases[] = {{24, 0, 8, -1},  {28, 0, 4, -1}, {34, 0, 12, -1}, {35, 0, 13, -1}, {36, 3, -2, -1},
                        {37, 0, 6, -1},  {48, 1, 10, -1}, {51, 1, 4, -1},  {209, 2, 10, 2},  {248, 2, 10, 0},
                        {250, 1, 2, -1}, {10, 3, -1, -1}};
  Own(0, 0);
  for (const Case& c : cases) {
    const CLooksPreviewer::tagLooksChange change = previewer_.GetItemLooks(Item(c.stdMode));
    EXPECT_EQ(change.slot, c.slot) << c.stdMode;
    EXPECT_EQ(change.part, c.part) << c.stdMode;
    EXPECT_EQ(change.variant, c.variant) << c.stdMode;
  }
  // A final row keeps job need 9 whatever the item's need byte.
  EXPECT_EQ(previewer_.GetItemLooks(Item(10, 3)).need.jobNeed, 9);
  EXPECT_EQ(previewer_.GetItemLooks(Item(28, 3)).need.jobNeed, 2);
  EXPECT_EQ(previewer_.GetItemLooks(Item(28, 1)).need.jobNeed, 9);  // job 0 + 1 matches
}

TEST_F(LooksPreview, MismatchPutsDefaultLooksAndNamesTheProperty) {
  Own(0, 0);
  previewer_.PreviewItem(Item(29, 0, 0, 0));  // shape 0: the part written over them is 0
  EXPECT_EQ(previewer_.GetSlotWord(0, 0), 7u << 16);
  EXPECT_EQ(previewer_.GetSlotWord(0, 1), 3u << 16);
  EXPECT_EQ(previewer_.GetSlotWord(0, 2) & 0xFFFF, 30u | 13u << 8);
  EXPECT_EQ(previewer_.MismatchLine(), "与当前性别不符");
  // A job 2 figure has no default looks: zeros, then the part is written over them.
  Own(0, 2);
  previewer_.PreviewItem(Item(24, 0, 0, 0x0000));
  previewer_.PreviewItem(Item(29, 0, 0, 0x0000));
  EXPECT_EQ(previewer_.GetSlotWord(0, 0), 0u);
  EXPECT_EQ(previewer_.GetSlotWord(0, 1), 0u);
  EXPECT_EQ(previewer_.MismatchLine(), "与当前性别不符");
  // Job and sex together, in their order.
  Own(0, 0);
  previewer_.PreviewItem(Item(29, 3));
  EXPECT_EQ(previewer_.MismatchLine(), "与当前职业,性别不符");
}

TEST_F(LooksPreview, SuitablePreviewAfterAMismatchStartsFromTheSavedLooks) {
  Own(0, 0);
  const DWORD saved = previewer_.GetSlotWord(0, 0);
  previewer_.PreviewItem(Item(29));
  ASSERT_NE(previewer_.GetSlotWord(0, 0), saved);
  previewer_.PreviewItem(Item(24, 0, 0, 0x0304));  // suits: base back, then part 8
  EXPECT_EQ(previewer_.GetSlotWord(0, 0), saved);
  EXPECT_EQ(previewer_.GetSlotWord(0, 2) & 0xFFFF, 0x0304u);
  EXPECT_TRUE(previewer_.MismatchLine().empty());
  EXPECT_EQ(previewer_.GetMode(), 0);
  // An expression also puts the base back, and its own (empty) needs are the mismatch now.
  previewer_.PreviewItem(Item(29));
  previewer_.PreviewItem(Item(34, 0, 0, 0x0005));
  EXPECT_EQ(previewer_.GetSlotWord(0, 0), saved);
  EXPECT_EQ(previewer_.GetExtra(0), 5);
  EXPECT_TRUE(previewer_.MismatchLine().empty());
}

TEST_F(LooksPreview, DyeGoesIntoTheColourByteWithTheFigurePart) {
  Own(0, 0);
  CGoodRecord coat = Item(28, 0, 0, 0x0A0B);
  GoodWire wire = coat.Wire();
  wire.byte155 = 0x35;
  coat.SetWire(reinterpret_cast<const BYTE*>(&wire), false);
  EXPECT_EQ(previewer_.GetItemLooks(coat).colour, 5u << 20);
  previewer_.PreviewItem(coat);
  EXPECT_EQ(previewer_.GetSlot(0)[10] >> 4, 5);
  EXPECT_EQ(previewer_.GetSlotWord(0, 1) & 0xFFFF, 0x0A0Bu);
  previewer_.PreviewItem(Item(28));  // no dye: the colour byte is cleared
  EXPECT_EQ(previewer_.GetSlot(0)[10], 0);
}

TEST_F(LooksPreview, PetItemsNeedAPetOfTheirShape) {
  Own(0, 0);
  previewer_.PreviewItem(Item(36));  // no current pet: nothing changes, the mode stays
  EXPECT_EQ(previewer_.GetMode(), 0);
  EXPECT_EQ(previewer_.GetSlotWord(1, 0), 3u);
  CGoodRecord food = Item(250);
  food.SetAC1(0x0102);
  const CLooksPreviewer::tagLooksChange change = previewer_.GetItemLooks(food);
  EXPECT_EQ(change.need.petValue, 0);  // the word at offset 74 is 0
  EXPECT_EQ(previewer_.GetItemLooks(Item(51)).need.petPicture, 60000);
  // With a current pet whose shape equals the item's AC1 word there is no pet need.
  CGoodRecord& pet = Put(CCtrlGoodIcon::kPackPetSlot, 0, {.id = 77});
  pet.SetKind(1);
  pet.SetPetState(1);
  pet.SetShape(0x0102);
  previewer_.InitLooks(0);
  EXPECT_EQ(previewer_.GetPetId(), 77u);
  CGoodRecord collar = Item(51);
  collar.SetAC1(0x0102);
  EXPECT_FALSE(previewer_.GetItemLooks(collar).need.Any());
  collar.SetAC1(9);
  EXPECT_EQ(previewer_.GetItemLooks(collar).need.petValue, 9);
  previewer_.PreviewItem(collar);
  EXPECT_EQ(previewer_.MismatchLine(), "与当前宠物不符");
  EXPECT_EQ(previewer_.GetSlotWord(1, 0) & 0xFFFF, 3u);
}

TEST_F(LooksPreview, InitLooksFallsBackToTheInspectedPlayer) {
  OPInfoRecord record{};
  record.looks[0] = 0xABCD0000;
  record.sex = 1;
  record.job = 2;
  std::memcpy(record.texts, "Other", 5);
  ASSERT_TRUE(client_->m_opInfo.Assign(&record, sizeof record));
  previewer_.InitLooks(12345);
  EXPECT_EQ(previewer_.GetSlotWord(0, 0), 0xABCD0000u);
  EXPECT_EQ(previewer_.GetSex(), 1);
  EXPECT_EQ(previewer_.GetJob(), 2);
  EXPECT_STREQ(previewer_.GetName(), "Other");
  previewer_.ClearLooks();
  EXPECT_EQ(previewer_.GetJob(), 9);
  EXPECT_EQ(previewer_.GetDirection(), 4);
  EXPECT_EQ(previewer_.GetSlotWord(1, 0), 3u);
}

}  // namespace
}  // namespace itemstest
