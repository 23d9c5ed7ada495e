// House element records: the furniture kind table and the count-prefixed lists.
#include <gtest/gtest.h>

#include <vector>

#include "world/HElement.h"

namespace {

// Checks house element records from lookup to reset: a kind number selects a furniture row,
// falling back to row 0 when out of range, list readers return the bytes they used or 0 on
// refusal, and flags decide whether a filled sub-entry list counts.
TEST(HElementTest, KindTableRowsAndOutOfRangeKinds) {
  EXPECT_STREQ(GetFurnitureKindName(12), "小书桌\t");
  EXPECT_EQ(GetFurnitureKind(0).category, 1);
  EXPECT_EQ(GetFurnitureKind(23).flags, 9283u);
  EXPECT_EQ(GetFurnitureKind(33).extra, 656360u);
  EXPECT_STREQ(GetFurnitureKindName(52), "木马");
  // Each row's kind must equal its index, so a row inserted or moved without renumbering fails
  // here.
  for (int index = 0; index < kFurnitureKindCount; ++index) EXPECT_EQ(GetFurnitureKind(index).kind, index);
  HElement element;
  element.m_kind = 53;  // past the table: row 0
  EXPECT_EQ(element.GetKindCategory(), 1);
  element.m_kind = 255;
  EXPECT_STREQ(element.GetKindInfo().name, "无");
}

TEST(HElementTest, ListsConsumeTheirBytesAndRefuseCountsPastTheRecord) {
  HEList list;
  // Four header bytes, tag first and count at the third; the trailing 0xAA must stay unconsumed.
  const std::vector<BYTE> empty = {7, 0, 0, 0, 0xAA};
  EXPECT_EQ(ReadList4(list, empty.data(), empty.size()), 4u);
  EXPECT_EQ(list.tag, 7);
  EXPECT_TRUE(list.items.empty());

  const std::vector<BYTE> two = {1, 0, 2, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
  // 4 + 2 × 4 = 12, leaving the thirteenth byte unread.
  EXPECT_EQ(ReadList4(list, two.data(), two.size()), 12u);
  EXPECT_EQ(list.count, 2);
  EXPECT_EQ(ReadList8(list, two.data(), two.size()), 0u);  // 2 × 8 bytes do not fit
  // The refused read also drops the count of 2 left by the previous success.
  EXPECT_EQ(list.count, 0);
  // Three bytes cannot hold the header.
  EXPECT_EQ(ReadList4(list, two.data(), 3), 0u);
  // Room for one of the two announced entries is still a refusal, not a partial read.
  EXPECT_EQ(ReadList8(list, two.data(), 4 + 8), 0u);
}

TEST(HElementTest, SubEntriesCountOnlyForACompositeThatIsNoVariantSet) {
  HElement element;
  const std::vector<BYTE> one = {0, 0, 1, 0, 1, 2, 3, 4, 5, 6, 7, 8};
  ASSERT_EQ(ReadList8(element.m_subEntries, one.data(), one.size()), 12u);
  // A stored entry is not enough without the composite flag.
  EXPECT_FALSE(element.HasSubEntries());
  element.m_flags = HElement::kComposite;
  EXPECT_TRUE(element.HasSubEntries());
  element.m_flags |= HElement::kVariantSet;
  EXPECT_FALSE(element.HasSubEntries());
  element.m_name = "床";
  element.Clear();
  EXPECT_EQ(element.m_flags, 0u);
  EXPECT_EQ(element.m_subEntries.count, 0);
  EXPECT_TRUE(element.m_name.empty());
}

}  // namespace
