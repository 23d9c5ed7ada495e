// The employees' equipment store: tabs and pages, the current employee's slots, kitchenware by
// kind, grade colours and the kitchenware tips.
#include <gtest/gtest.h>

#include <cstring>

#include "RestaurantRig.h"
#include "RestaurantTables.h"
#include "restaurant/RestaurantEmloyeeEquipMgr.h"
#include "restaurant/XmlRestaurantMgr.h"
#include "ui/MultiLineTip.h"

namespace {

// A kitchenware record: name, stat kind (byte 28), grade (50), level needed (57), strengthening
// level (141) and base value (142).
CGoodRecord Kitchenware(DWORD id, WORD grade, BYTE level = 0) {
  // Zero-filled, so every field not set below reads as zero, and the name copied in next is
  // followed by zero bytes.
  BYTE wire[CGoodRecord::kWireSize] = {};
  std::memcpy(wire + 4, &id, 4);
  std::memcpy(wire + 12, "砧板", 4);
  // The tips test relies on this value: kind 61 is shown there under the label 刀工.
  const WORD stat = 61;
  std::memcpy(wire + 28, &stat, 2);
  std::memcpy(wire + 50, &grade, 2);
  wire[57] = 12;
  wire[141] = level;
  const WORD base = 10;
  std::memcpy(wire + 142, &base, 2);
  CGoodRecord good;
  good.LoadWire(wire);
  return good;
}

TEST(RestaurantEquip, TabsPagesAndTheCurrentEmployee) {
  CRestaurantEmloyeeEquipMgr equip;
  // Out-of-range input is pulled back into range: page 9 becomes 3, the last of tab 2's four
  // pages, and negative values become 0.
  equip.SubmitType(5, 9);
  EXPECT_EQ(equip.m_nCurTab, 2);
  EXPECT_EQ(equip.m_nCurPage, 3);
  equip.SubmitType(-4, -1);
  EXPECT_EQ(equip.m_nCurTab, 0);
  EXPECT_EQ(equip.m_nCurPage, 0);
  EXPECT_EQ(equip.GetTabPage(2, 4), nullptr);
  EXPECT_EQ(equip.GetTabPage(-1, 0), nullptr);  // a negative tab names none
  ASSERT_NE(equip.GetTabPage(4, 1), nullptr);    // tab 4 is tab 1
  EXPECT_EQ(equip.GetTabPage(4, 1)->page, 3);
  EXPECT_EQ(equip.GetTabPage(2, 3)->caption, "锅");
  EXPECT_EQ(equip.GetTabPageCount(2), 4);
  // The count does not wrap as the page lookup does: tab 3 has no pages, while GetTabPage takes
  // tab 4 as tab 1.
  EXPECT_EQ(equip.GetTabPageCount(3), 0);

  // There are no slots to point at until an employee is made current. The kitchenware slots are
  // the same array entered at index 3, not a separate one.
  EXPECT_EQ(equip.GetEmployeeEquipHead(), nullptr);
  equip.SubmitCurEmployeeId(7);
  ASSERT_NE(equip.GetEmployeeEquipHead(), nullptr);
  EXPECT_TRUE(equip.GetEmployeeEquipHead()[6].IsEmpty());
  EXPECT_EQ(equip.GetEmployeeChujuHead(), equip.GetEmployeeEquipHead() + 3);

  // Cells lie in blocks of 48 per kind, so these records land in cells 242 and 192.
  equip.GetCells()[5 * 48 + 2] = Kitchenware(1, 2);
  equip.GetCells()[4 * 48] = Kitchenware(2, 2);
  // The vector starts with a dummy record to show that a search replaces the old contents. Kind 4
  // then gives nothing although cell 192 is filled.
  std::vector<CGoodRecord> found{CGoodRecord()};
  equip.GetChujuByType(5, found);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].Wire().id, 1u);
  equip.GetChujuByType(4, found);
  EXPECT_TRUE(found.empty());
  equip.GetChujuByType(9, found);
  EXPECT_TRUE(found.empty());
  EXPECT_TRUE(equip.IsHaveEquipData());
  // Clear empties the stored goods but keeps employee 7 as the current one.
  equip.Clear();
  EXPECT_FALSE(equip.IsHaveEquipData());
  EXPECT_EQ(equip.m_dwCurEmployee, 7u);
}

TEST(RestaurantEquip, GradesChooseCodeAndTint) {
  struct Case {
    WORD grade;
    int code;
    DWORD tint;
  };
  // Codes do not rise with the grade: 3 gives 9 and 4 gives 8. Grade 7 falls back to the code and
  // tint of grades 0 and 1.
  const Case cases[] = {{0, 1, 0x00FFFFFF}, {1, 1, 0x00FFFFFF}, {2, 4, 0x3000FF00}, {3, 9, 0x300096FF},
                        {4, 8, 0x30FF00FF}, {5, 10, 0x30FF4600}, {7, 1, 0x00FFFFFF}};
  for (const Case& c : cases) {
    const CGoodRecord good = Kitchenware(1, c.grade);
    EXPECT_EQ(CRestaurantEmloyeeEquipMgr::GetGradeCode(&good), c.code) << c.grade;
    EXPECT_EQ(CRestaurantEmloyeeEquipMgr::GetGradeColor(&good), c.tint) << c.grade;
    tagChujuInfo info{};
    info.grade = c.grade;
    EXPECT_EQ(CRestaurantEmloyeeEquipMgr::GetChujuInfoGradeCode(info), c.code) << c.grade;
  }
  EXPECT_EQ(CRestaurantEmloyeeEquipMgr::GetGradeCode(nullptr), 1);
}

TEST(RestaurantEquip, KitchenwareTipsByLevel) {
  ASSERT_TRUE(g_XmlRestaurantMgr.LoadXmlText(datakit::BuildRestaurantMgrXml()));
  const auto lines = restaurant_rig::TipLineTexts;
  const CGoodRecord plain = Kitchenware(1, 3);
  // The tip is one shared global, so it is reset before each case to keep earlier lines out of the
  // comparison.
  g_MultiLineTip.Reset();
  CRestaurantEmloyeeEquipMgr::PopChuJuTips(&plain, 0);
  EXPECT_EQ(lines(), (std::vector<std::string>{"砧板", "增加刀工:10", "需要员工等级:12"}));
  const CGoodRecord strong = Kitchenware(1, 3, 2);
  g_MultiLineTip.Reset();
  // The two +2 in the result differ: after the name it is the level, after the stat it is the
  // bonus, 0.5 raised to 1 for level 1 plus 1 for level 2.
  CRestaurantEmloyeeEquipMgr::PopChuJuTips(&strong, -1);
  // Levels 1 and 2 of the kit add 5 % and 10 % of 10, at least 1 each.
  EXPECT_EQ(lines(), (std::vector<std::string>{"砧板+2", "增加刀工:10+2", "厨师做菜时有4%的概率获得双倍经验",
                                               "需要员工等级:12"}));
  tagChujuInfo info{};
  std::memcpy(info.name, "锅", 2);
  info.statKind = 99;
  info.baseValue = 3;
  g_MultiLineTip.Reset();
  CRestaurantEmloyeeEquipMgr::PopChuJuTips2(&info, 0);
  EXPECT_EQ(lines()[1], "选料:3");  // plain labels; another kind reads as the first
  // Leaves the shared tip empty for whichever test runs next.
  g_MultiLineTip.Reset();
}

}  // namespace
