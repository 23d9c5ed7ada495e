// The restaurant's static tables, the employee and menu-entry operations, the dish quality,
// and the dining tables with their guests.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstring>

#include "RestaurantTables.h"
#include "platform/Time.h"
#include "restaurant/RestaurantData.h"
#include "restaurant/XmlRestaurantMgr.h"
#include "support/TempDir.h"

namespace {

// A replaceable clock for the countdowns.
class ClockTest : public ::testing::Test {
 protected:
  // The tick source captures this fixture and reads now_ on every call, so a test moves time
  // forward by adding to now_. The kit's tables and the cleared restaurant data are globals, so
  // both are set again here before each test of either suite built on this fixture, and one test's
  // changes to the tables do not reach the next.
  void SetUp() override {
    platform::SetTickSource([this] { return now_; });
    ASSERT_TRUE(g_XmlRestaurantMgr.LoadXmlText(datakit::BuildRestaurantMgrXml()));
    g_RestaurantData.Clear();
  }
  // The lambda holds a pointer to the fixture, so it has to be removed before the object dies; a
  // later tick read would otherwise go through a dangling pointer.
  void TearDown() override { platform::SetTickSource(nullptr); }
  // Counts milliseconds: the tests add 59000 to let 59 seconds pass.
  std::uint64_t now_ = 1000000;
};

// Builds one employee record as raw bytes for ReadFrom, leaving every field it does not set at
// zero. Tests that need other fields, such as the meal seconds at 27 or the stamina at 31, patch
// the returned string. The copies rely on a little-endian host.
std::string EmployeeWire(BYTE position, WORD talent, std::array<WORD, 5> attrs, std::vector<WORD> recipes = {},
                         std::vector<WORD> learned = {}) {
  // The offsets bound the lists. Recipes start at 66 and meet the position byte at 94, which
  // leaves room for 14 ids; learned recipes start at 245 and end with the record at 309, which
  // leaves room for 32. Nothing checks this, so a longer learned list would write past the string.
  std::string record(309, '\0');
  record[0] = 9;
  // Attributes sit four bytes apart but only the low two bytes of each are filled, so the third
  // one lands at 36 + 4 * 2 = 44.
  for (std::size_t i = 0; i < attrs.size(); ++i) std::memcpy(&record[36 + 4 * i], &attrs[i], 2);
  for (std::size_t i = 0; i < recipes.size(); ++i) std::memcpy(&record[66 + 2 * i], &recipes[i], 2);
  for (std::size_t i = 0; i < learned.size(); ++i) std::memcpy(&record[245 + 2 * i], &learned[i], 2);
  record[94] = static_cast<char>(position);
  std::memcpy(&record[95], &talent, 2);
  return record;
}

TEST(RestaurantTables, TheKitsFileLoadsOnceAndOnlyAfterAGoodParse) {
  TempInstall install;
  // A local manager goes through all the load attempts, so the failed ones never touch the global
  // tables that other tests use.
  CXmlRestaurantMgr tables;
  tables.LoadFile(CXmlRestaurantMgr::kPath);  // no file yet: empty, tried again next time
  EXPECT_FALSE(tables.IsLoaded());
  // The XML breaks off inside the dish element. The failed parse must leave IsLoaded false,
  // because that is what lets the same object pick up the good file afterwards.
  install.Write("data/help/RestaurantMgr.xml", "<r><dish id=\"1\"");
  tables.LoadFile(CXmlRestaurantMgr::kPath);
  EXPECT_FALSE(tables.IsLoaded());
  ASSERT_TRUE(datakit::WriteRestaurantTables(install.Root()));
  tables.LoadFile(CXmlRestaurantMgr::kPath);
  ASSERT_TRUE(tables.IsLoaded());
  EXPECT_EQ(tables.m_dishes.size(), static_cast<std::size_t>(datakit::restaurant::kDishCount));
  EXPECT_EQ(tables.m_goods.size(),
            static_cast<std::size_t>(datakit::restaurant::kFruitGoods + datakit::restaurant::kIngredientGoods));
  EXPECT_EQ(tables.m_lvlInfos.size(), 8u);
  EXPECT_EQ(tables.m_strengthenLevels.size(), 15u);
  EXPECT_EQ(tables.m_npcTimes.size(), 6u);
  EXPECT_TRUE(tables.FindDish(1001)->m_materials.empty());
  EXPECT_EQ(tables.FindDish(2001)->m_materials.size(), 2u);
  EXPECT_EQ(tables.FindDish(2001)->m_plus.m_items.size(), 1u);
  CWashEvent event;
  ASSERT_TRUE(tables.GetWashEventByType(1, event));
  EXPECT_EQ(event.m_text, "洗碗时找到了一枚铜钱");
  install.Write("data/help/RestaurantMgr.xml", "<r/>");
  tables.LoadFile("elsewhere.xml");  // loaded: nothing changes
  EXPECT_EQ(tables.m_dishes.size(), static_cast<std::size_t>(datakit::restaurant::kDishCount));
}

TEST(RestaurantTables, NamesDefaultsKeysAndPositions) {
  CXmlRestaurantMgr tables;
  // Sets traps for the reader: an attribute written ID instead of id, a repeated dish id, element
  // names in the wrong case, elements without attributes, an unknown child inside a bonus list,
  // and numbers in decimal and hex.
  ASSERT_TRUE(tables.LoadXmlText(
      "<r><dish ID=\"3\" name=\"first\"><dishplus><plusitem name=\"a\"/><other/></dishplus>"
      "<dishplus><plusitem name=\"b\"/></dishplus><material id=\"101\" num=\"2\"/>recipe</dish>"
      "<dish id=\"3\" name=\"second\"/><Dish id=\"4\"/><DISH id=\"5\"/><NPC/><LvlInfo/><LvlInfo lvl=\"7\"/>"
      "<fluctuation value=\"100\"/><fluctuation value=\"90\" color=\"4278255360\"/>"
      "<qualitycolor min=\"10\" max=\"20\" color=\"0x11\"/><qualitycolor min=\"30\" max=\"40\" color=\"0x22\"/>"
      "<npctime id=\"2\" num=\"0x10\">hours</npctime></r>"));
  CDish dish;
  // Two dishes carry id 3 and the lookup returns the first. It also shows that the upper-case ID
  // attribute was accepted, whereas the Dish and DISH elements below are ignored.
  ASSERT_TRUE(tables.GetDishByID(3, dish));
  EXPECT_EQ(dish.m_name, "first");
  EXPECT_EQ(dish.m_text, "recipe");
  ASSERT_EQ(dish.m_plus.m_items.size(), 2u);  // both bonus lists, in file order
  EXPECT_EQ(dish.m_plus.m_items[1].m_name, "b");
  EXPECT_EQ(tables.FindDish(4), nullptr);
  EXPECT_EQ(tables.FindDish(5), nullptr);
  // The NPC element has no attributes, so the shape 2 is a default. Positions count from 1, which
  // makes 2 already out of range and null.
  EXPECT_EQ(tables.GetNpc(1)->m_shape, 2);
  EXPECT_EQ(tables.GetNpc(2), nullptr);
  EXPECT_EQ(tables.GetLvlInfo(0), nullptr);
  EXPECT_EQ(tables.GetLvlInfo(1)->m_lvl, 1);
  // Lookup goes by place in the file and not by the lvl attribute: the second element is returned
  // although it says level 7.
  EXPECT_EQ(tables.GetLvlInfo(2)->m_lvl, 7);  // the last position
  // This entry has no color attribute, so it falls back to opaque white.
  EXPECT_EQ(tables.GetFluctuationColor(100), 0xFFFFFFFFu);
  // 4278255360 is above the signed 32-bit maximum, so parsing it as a signed int would not give
  // 0xFF00FF00.
  EXPECT_EQ(tables.GetFluctuationColor(90), 0xFF00FF00u);  // decimal unsigned text
  EXPECT_EQ(tables.GetFluctuationColor(90 + 65536), 0xFF00FF00u);  // compared as 16 bits
  // Both ends of a range belong to it, so 10 and 20 get the first color. 25 lies in the gap
  // between the two ranges and gets white.
  EXPECT_EQ(tables.GetQualityColor(10.0f), 0x11u);
  EXPECT_EQ(tables.GetQualityColor(20.0f), 0x11u);
  EXPECT_EQ(tables.GetQualityColor(25.0f), 0xFFFFFFFFu);
  CNpcTime hours;
  ASSERT_TRUE(tables.GetNpcTimeByID(2, hours));
  EXPECT_EQ(hours.m_num, 16u);
  EXPECT_EQ(hours.m_text, "hours");
}

TEST(RestaurantTables, StrengthenBonusAddsAtLeastOnePerLevel) {
  CXmlRestaurantMgr tables;
  ASSERT_TRUE(tables.LoadXmlText("<r><StrengthenLevel StrengthenValue=\"5\"/><StrengthenLevel StrengthenValue=\"5\"/>"
                                 "<StrengthenLevel StrengthenValue=\"20\"/></r>"));
  // Each level adds its percentage of the base, but at least 1. For base 10 the steps 5, 5 and 20
  // percent give 0.5 raised to 1, again 1, and then 2, so the sum is 4.
  EXPECT_EQ(tables.GetStrengthenBonus(10, 3), 4);
  EXPECT_EQ(tables.GetStrengthenBonus(10, 9), 4);  // the list ends
  EXPECT_EQ(tables.GetStrengthenBonus(10, 0), 0);
  // The base wraps to 200, and 5 percent of that is 10.
  EXPECT_EQ(tables.GetStrengthenBonus(65536 + 200, 1), 10);  // base as 16 bits
}

using RestaurantEmployees = ClockTest;

TEST_F(RestaurantEmployees, ReadingKnownDishesAndFame) {
  CRestaurantEmployee employee;
  std::string wire = EmployeeWire(1, 50, {4, 4, 4, 4, 4}, {12, 0, 15}, {15});
  employee.ReadFrom(wire.data(), 400);
  // The zero recipe slot is skipped, the learned recipes follow the others, and the duplicate 15
  // is kept.
  EXPECT_EQ(employee.GetDishList(), (std::vector<WORD>{12, 15, 15}));
  // Dish 1001 counts as known although neither list holds it; 13 is missing from both lists and is
  // not known.
  EXPECT_TRUE(employee.KnowsDish(1001));
  EXPECT_FALSE(employee.KnowsDish(13));
  EXPECT_EQ(employee.GetFame(), 20);
  EXPECT_STREQ(employee.GetJobName(), "厨师");
  // A shorter record keeps the old bytes beyond it.
  const std::string resting = EmployeeWire(0, 50, {90, 90, 90, 90, 90});
  // The first 100 bytes cover the attributes, the recipe slots and the position. The zeroed slots
  // therefore wipe 12 and 15 from the first list, while the learned 15 at offset 245 survives from
  // the earlier read.
  employee.ReadFrom(resting.data(), 100);
  EXPECT_EQ(employee.GetAttr(0), 90);
  EXPECT_EQ(employee.GetDishList(), std::vector<WORD>{15});  // the learned recipes lie past the 100 bytes
  employee.ReadFrom(resting.data(), resting.size());
  EXPECT_EQ(employee.GetFame(), 0);  // resting
  EXPECT_STREQ(employee.GetJobName(), "休息");
  employee.SetNone();
  EXPECT_EQ(employee.GetName(), "无");
  EXPECT_EQ(employee.GetTalent(), 1);
}

TEST_F(RestaurantEmployees, MealCountdownAndStaminaFace) {
  std::string wire = EmployeeWire(1, 5, {1, 1, 1, 1, 1});
  const DWORD seconds = 59;
  std::memcpy(&wire[27], &seconds, 4);
  const DWORD stamina = 170;  // 体力 1: 170 / 200 = 85 %
  std::memcpy(&wire[31], &stamina, 4);
  CRestaurantEmployee employee;
  employee.ReadFrom(wire.data(), wire.size());
  // Minutes are whole minutes plus one: 59 / 60 + 1 = 1, and the 60 seconds read further down give
  // 60 / 60 + 1 = 2.
  EXPECT_EQ(employee.GetMealMinutes(), 1u);
  EXPECT_FALSE(employee.CanEatNow());
  EXPECT_EQ(employee.GetStaminaFace(), 520);
  // Exactly the 59 seconds of the record pass, so eating is allowed at the moment the countdown
  // reaches zero.
  now_ += 59000;
  EXPECT_TRUE(employee.CanEatNow());
  const DWORD sixty = 60;
  std::memcpy(&wire[27], &sixty, 4);
  // Reading the record again restarts the countdown from the current tick, so the time that
  // already passed does not count against the new 60 seconds.
  employee.ReadFrom(wire.data(), wire.size());
  EXPECT_EQ(employee.GetMealMinutes(), 2u);
  EXPECT_EQ(employee.GetNextLevelExp(), 0u);
  // Byte 20 holds the employee's level; at the zero used until now the experience for the next
  // level is 0.
  wire[20] = 80;
  employee.ReadFrom(wire.data(), wire.size());
  EXPECT_EQ(employee.GetNextLevelExp(), 185000u);
}

TEST_F(RestaurantEmployees, MenuEntryPriceAndService) {
  CXmlRestaurantMgr& tables = g_XmlRestaurantMgr;
  ASSERT_TRUE(tables.LoadXmlText("<r><dish id=\"7\" price=\"120\" cost=\"50\" cheflevel=\"3\"/></r>"));
  struct Case {
    WORD percent;
    int price;
  };
  // The expected price is one below the plain product: 120 * 95 / 100 is 114 and the entry gives
  // 113, and likewise 119 for 120 and 239 for 240.
  for (const Case c : {Case{95, 113}, Case{100, 119}, Case{200, 239}}) {
    const MenuEntryWire entry{7, c.percent, 0, 0, 0, 0, 0};
    EXPECT_EQ(entry.GetPrice(), c.price) << c.percent;
  }
  // The XML loaded above lists no dish 8, so the entry has no base price to work from and yields
  // 0.
  EXPECT_EQ((MenuEntryWire{8, 100, 0, 0, 0, 0, 0}).GetPrice(), 0);
  std::string wire = EmployeeWire(1, 5, {1, 1, 1, 1, 1});
  const DWORD stamina = 50;
  std::memcpy(&wire[31], &stamina, 4);
  // Level 3 just meets the cheflevel 3 of dish 7, so the employee is able to cook it.
  wire[20] = 3;
  g_RestaurantData.GetRestaurant(true).m_employees[9].ReadFrom(wire.data(), wire.size());
  // The third value names the chef by employee index, here the slot filled just above, and the
  // fifth marks the dish as on offer. The refused entries below each clear one of the two.
  const MenuEntryWire served{7, 100, 9, 0, 1, 0, 0};
  EXPECT_TRUE(served.IsServable());
  EXPECT_TRUE(served.CanEmployeeCook(9));
  EXPECT_FALSE((MenuEntryWire{7, 100, 9, 0, 0, 0, 0}).IsServable());  // not on offer
  EXPECT_FALSE((MenuEntryWire{7, 100, 0, 0, 1, 0, 0}).IsServable());  // no chef
  g_RestaurantData.m_bOwn = 0;  // visiting: the chef is not an employee of the shown restaurant
  EXPECT_FALSE(served.IsServable());
  EXPECT_TRUE(served.CanEmployeeCook(9));  // asks the own restaurant
  // The manager is global, so the kit's tables go back in place of the one-dish table.
  ASSERT_TRUE(tables.LoadXmlText(datakit::BuildRestaurantMgrXml()));
}

// Single-precision results compared as bit patterns.
TEST_F(RestaurantEmployees, DishQualityIsBitExact) {
  struct Case {
    std::array<int, 4> need;
    std::array<WORD, 5> skill;
    int popularity;
    std::uint32_t quality;
    int result;
  };
  // The popularity result is the dish's popularity times quality / 100, with the fraction dropped.
  // 0x42BE7030 is about 95.22, so 1000 becomes 952; 0x41565E46 is about 13.398, so 133.98 becomes
  // 133. A dish that needs nothing gets quality 0.
  const Case cases[] = {
      {{50, 30, 20, 0}, {40, 30, 25, 0, 0}, 1000, 0x42BE7030, 952},
      {{200, 0, 0, 0}, {0, 0, 0, 0, 0}, 1000, 0x41565E46, 133},
      {{37, 41, 53, 29}, {12, 40, 60, 3, 0}, 777, 0x42B4E036, 702},
      {{300, 300, 300, 300}, {1, 2, 3, 4, 0}, 65535, 0x40A0EF53, 3295},
      {{0, 0, 0, 0}, {9, 9, 9, 9, 0}, 1000, 0, 0},
  };
  for (const Case& c : cases) {
    CDish dish;
    dish.m_choose = c.need[0];
    dish.m_knife = c.need[1];
    dish.m_season = c.need[2];
    dish.m_cook = c.need[3];
    dish.m_popularity = c.popularity;
    CRestaurantEmployee employee;
    const std::string wire = EmployeeWire(1, 1, c.skill);
    employee.ReadFrom(wire.data(), wire.size());
    // Both outputs start at -1, a value no case expects, so a result that was never written makes
    // the comparison fail.
    float quality = -1.0f;
    int popularity = -1;
    CRestaurantData::CalcDishQualityFor(&employee, &dish, quality, popularity);
    EXPECT_EQ(std::bit_cast<std::uint32_t>(quality), c.quality) << c.popularity;
    EXPECT_EQ(popularity, c.result) << c.popularity;
  }
  float quality = 1.0f;
  int popularity = 1;
  // The outputs start at 1 and must be overwritten with zero, so a caller never keeps stale values
  // when the employee is missing.
  g_RestaurantData.CalcDishQuality(404, 2001, quality, popularity);  // no such employee
  EXPECT_EQ(quality, 0.0f);
  EXPECT_EQ(popularity, 0);
}

using DiningTables = ClockTest;

TEST_F(DiningTables, BodiesAreCheckedWholeBeforeAnythingIsTaken) {
  CRestaurantTable table;
  table.SetKind(3);
  struct Case {
    std::string body;
    bool accepted;
  };
  const std::string guest(49, 'g');
  // A body starts with 10 bytes: kind, state, one more byte, the order count, four bytes of
  // seconds and two for the satisfaction total. Two bytes per order follow, then the guest: a
  // two-byte NPC position in state 1, or 49 bytes in state 2. The lengths are passed explicitly
  // because the literals contain zero bytes.
  const Case cases[] = {
      {std::string("\x03\x00\x00\x00\x00\x00\x00\x00\x00\x00", 10), true},
      {std::string("\x03\x02\x00\x01\x00\x00\x00\x00\x00\x00\x07\x00", 12) + guest.substr(0, 48), false},
      {std::string("\x03\x02\x00\x01\x00\x00\x00\x00\x00\x00\x07\x00", 12) + guest, true},
      {std::string("\x05\x01\x00\x00\x00\x00", 6), false},
      {std::string("\x05\x01\x00\x00\x3D\x00\x00\x00\x00\x00", 10), false},  // NPC position missing
  };
  for (const Case& c : cases) {
    // The cases share one table, so a refused body is compared with what the earlier cases left
    // behind.
    CRestaurantTable before = table;
    table.ParseMsg(c.body.data(), c.body.size());
    if (c.accepted) {
      EXPECT_TRUE(table.IsOpened());
      EXPECT_EQ(table.GetKind(), static_cast<BYTE>(c.body[0]));
    } else {
      EXPECT_EQ(table.GetKind(), before.GetKind());  // a refused body changes nothing
      EXPECT_EQ(table.GetState(), before.GetState());
      EXPECT_EQ(table.GetSeconds(), before.GetSeconds());
    }
  }
  // The guest comes from the third body and has to outlive the two refused ones after it. Its name
  // stops at 16 characters although 49 were sent.
  EXPECT_TRUE(table.HasChefGuest());
  EXPECT_EQ(table.GetGuest().GetName(), "gggggggggggggggg");
}

TEST_F(DiningTables, OrdersMoodsAndCountdowns) {
  CRestaurantTable table;
  table.SetKind(1);
  EXPECT_TRUE(table.CanOpen());  // kind 1 needs level 0
  // Kind 1, state 1, three orders, 0x3D = 61 seconds and a satisfaction total of 0xFA = 250. The
  // orders are 7, 3 and 7, which the map counts as 3 once and 7 twice, and the last two bytes are
  // NPC position 2.
  const std::string body = std::string("\x01\x01\x00\x03\x3D\x00\x00\x00\xFA\x00", 10) +
                           std::string("\x07\x00\x03\x00\x07\x00\x02\x00", 8);
  // Fixes the random sequence before the body is parsed; the same seed is set again further down
  // to work out which of the two mood pictures to expect.
  SRand(1);
  table.ParseMsg(body.data(), body.size());
  EXPECT_EQ(table.GetOrders(), (std::map<WORD, WORD>{{3, 1}, {7, 2}}));
  // The total is averaged over the orders in whole numbers: 250 / 3 = 83.
  EXPECT_EQ(table.GetSatisfaction(), 83);
  // Average 83 tenths -> 8: the pair 502 / 509 by the parity of one draw.
  SRand(1);
  const WORD expected = Rand() % 2 == 0 ? 502 : 509;
  EXPECT_EQ(table.GetMoodTex(), expected);
  EXPECT_EQ(table.GetGuest().GetName(), "商人");
  EXPECT_EQ(table.GetGuest().GetFigureKind(), 1);  // NPC type 1
  EXPECT_EQ(table.GetLeftMinutes(), 2u);  // 61 s
  EXPECT_FALSE(table.IsAvailable());
  now_ += 61000;
  // No seconds are left, yet 0 / 60 + 1 still shows 1, so the display does not drop to 0 at the
  // end.
  EXPECT_EQ(table.GetLeftMinutes(), 1u);
  EXPECT_FALSE(table.CanOpen());  // opened
  // A state-1 body whose NPC position is beyond the list keeps the figure and name.
  const std::string far = std::string("\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x63\x00", 12);
  table.ParseMsg(far.data(), far.size());
  EXPECT_EQ(table.GetGuest().GetName(), "商人");
  // The position 0x63 = 99 is stored even though no such NPC exists, so code that uses it must
  // cope with a failed lookup; the offset then falls back to 0.
  EXPECT_EQ(table.GetGuest().m_wNpcPosition, 99);
  EXPECT_EQ(table.GetGuest().GetNpcOffset(), 0);
}

TEST_F(DiningTables, KindConstants) {
  struct Case {
    BYTE kind;
    BYTE number;
    BYTE level;
    WORD fame;
    bool npcOnly;
    int body;
  };
  // In these cases the single-table picture follows the NPC-only flag: 8802 for kinds 0 and 10,
  // 8806 for the others. The number is not unique, since kinds 8 and 9 both give 5.
  const Case cases[] = {{0, 1, 1, 10, true, 8802},  {1, 2, 0, 5, false, 8806}, {6, 8, 7, 100, false, 8806},
                        {8, 5, 4, 25, false, 8806}, {9, 5, 0, 0, false, 8806},  {10, 0, 0, 0, true, 8802}};
  for (const Case& c : cases) {
    CRestaurantTable table;
    table.SetKind(c.kind);
    EXPECT_EQ(table.GetNumber(), c.number) << int{c.kind};
    EXPECT_EQ(table.GetNeedLevel(), c.level) << int{c.kind};
    EXPECT_EQ(table.GetFame(), c.fame) << int{c.kind};
    EXPECT_EQ(table.IsNpcOnly(), c.npcOnly) << int{c.kind};
    EXPECT_EQ(table.GetSingleTex(), c.body) << int{c.kind};
  }
  CRestaurantTable table;
  table.SetKind(3);
  EXPECT_EQ(table.GetOpenPrice(), 3000);  // the kit's level 3 table money
  // Index 10 is beyond the restaurant's tables and gives null, so callers have to check the
  // pointer.
  EXPECT_EQ(g_RestaurantData.GetRestaurant(true).GetTable(10), nullptr);
  EXPECT_EQ(g_RestaurantData.GetRestaurant(true).GetNpcCounter(0), 0);
  EXPECT_EQ(g_RestaurantData.GetRestaurant(true).GetNpcCounter(5), 0);
}

}  // namespace
