// The house record and its tags, the popularity list, the house-operation mode, the bag scans,
// the window effects, the target and search text lists, and the path guide's arrows.
#include <gtest/gtest.h>

#include "items/CtrlGoodIcon.h"
#include "net/Tlv.h"
#include "support/HousingFixture.h"

namespace housetest {
namespace {

// Packs the items in the given order and keeps repeated types, which the order-dependent
// popularity test relies on. The length comes from data.size(), so zero bytes inside an item
// survive.
std::string Tlv(std::initializer_list<std::pair<int, std::string>> items) {
  std::string body;
  for (const auto& [type, data] : items) TlvAppend(body, static_cast<WORD>(type), data.data(), data.size());
  return body;
}

// Takes the value's four bytes in memory order, with an explicit length so that zero bytes do not
// cut the string short.
std::string U32(DWORD value) { return std::string(reinterpret_cast<const char*>(&value), 4); }

CHomeDetailMgr::CHomeProperty& Property() { return g_HomeDetailMgr.Property(); }

// Nothing is cleared here: the record is shared, so fields set by an earlier Parse stay until an
// item overwrites them or another house id arrives.
void Parse(const std::string& body) { Property().ParseData(body.data(), body.size()); }

TEST_F(HousingTest, PropertyTagsFillTheRecord) {
  // Items with zero bytes need the explicit length, or the literal would end early. Numbers are
  // low byte first: "\x10\x27" is 0x2710, the 10000 expected as recommended grade.
  Parse(Tlv({{0, U32(77)}, {1, "小屋"}, {3, "intro"}, {5, std::string("\x03", 1)}, {13, U32(500)}, {15, U32(90)},
             {21, std::string("\x28\x00", 2)}, {29, std::string("\x01\x00\x02\x00\x09", 5)}, {33, "\x04"},
             {34, U32(11) + U32(12)}, {35, ""}, {38, U32(2)}, {48, std::string("\x10\x27", 2)}, {50, "spouse"},
             {54, U32(7)}, {57, U32(1)}, {23, "x"}}));
  EXPECT_EQ(Property().houseId, 77u);
  EXPECT_EQ(Property().name, "小屋");
  EXPECT_EQ(Property().privacy, 3);
  // The record keeps a privacy value that has no name, so whoever shows the name must be ready for
  // null.
  EXPECT_EQ(CHomeDetailMgr::CHomeProperty::PrivacyName(3), nullptr);
  EXPECT_STREQ(CHomeDetailMgr::CHomeProperty::PrivacyName(1), "需要验证");
  EXPECT_EQ(Property().SolarAvailable(), 40u);
  EXPECT_EQ(Property().wishCount, 2);  // 5 bytes: two whole ids
  EXPECT_EQ(Property().wishIds[1], 2);
  EXPECT_EQ(Property().wishIds[2], 0);
  // Tag 34 carried 11 and 12. Index -1 gives the first value, and an index past the wishes gives
  // 0.
  EXPECT_EQ(Property().WishUnitEnergy(-1), 11u);
  EXPECT_EQ(Property().WishUnitEnergy(1), 12u);
  EXPECT_EQ(Property().WishUnitEnergy(5), 0u);
  EXPECT_EQ(Property().WishBaseEnergy(0), 7u);
  EXPECT_EQ(Property().wishIcon[0], 0);
  EXPECT_EQ(Property().board, 2u);
  EXPECT_EQ(Property().recommendedGrade, 10000);
  EXPECT_EQ(Property().spouse, "spouse");
  // A shorter item fills only the first bytes of its field.
  Parse(Tlv({{13, std::string("\x01", 1)}}));
  // 500 is 0x1F4; the single byte 0x01 replaces only the low byte F4, which leaves 0x101.
  EXPECT_EQ(Property().energy, 0x101u);
  // Another house id clears the record first; items after it fill the cleared record.
  Parse(Tlv({{0, U32(78)}, {1, "new"}}));
  EXPECT_EQ(Property().houseId, 78u);
  EXPECT_EQ(Property().name, "new");
  EXPECT_TRUE(Property().intro.empty());
  EXPECT_EQ(Property().energy, 0u);
}

TEST_F(HousingTest, PropSlotsTakeOnlyWholeGoodRecords) {
  GoodWire wire{};
  wire.id = 555;
  wire.StdMode = 209;
  const std::string whole(reinterpret_cast<const char*>(&wire), sizeof wire);
  // The second record is cut to 100 bytes, so its slot must stay empty. This tests a short record
  // only as long as GoodWire is larger than 100 bytes.
  Parse(Tlv({{6, whole}, {7, whole.substr(0, 100)}}));
  EXPECT_EQ(g_HomeDetailMgr.GetPropGood(0)->Wire().id, 555u);
  EXPECT_TRUE(g_HomeDetailMgr.GetPropGood(1)->IsEmpty());
  EXPECT_EQ(g_HomeDetailMgr.GetPropGood(4), nullptr);
}

TEST_F(HousingTest, PropertyTagsNotifyTheirWindows) {
  struct Case {
    int tag;
    int window;
    int type;
  };
  const Case cases[] = {{13, 4363, 12}, {15, 4363, 10}, {16, 4363, 11}, {29, 4369, 6}, {31, 4354, 10}, {36, 4354, 11},
                        {38, 4355, 10}, {41, 4377, 7},  {44, 4377, 6},  {52, 4367, 8}};
  for (const Case& c : cases) {
    OpenWnd(c.window);
    // Cleared after the window is opened, so that only commands caused by the parsed tag are
    // counted.
    commands_.clear();
    Parse(Tlv({{c.tag, U32(1)}}));
    EXPECT_TRUE(SawCommand(c.window, c.type)) << c.tag;
  }
}

TEST_F(HousingTest, PopularityEntriesStartWithAText) {
  CHomeDetailMgr::CPopRandProperty list;
  // The text, type 0, opens an entry and later values go to the newest one. The 5 comes before any
  // text and is lost, 6 and 9 fill "first", and the empty text still opens a second entry.
  const std::string body =
      Tlv({{1, std::string("\x05\x00", 2)}, {0, "first"}, {1, std::string("\x06\x00", 2)}, {2, U32(9)}, {0, ""}, {7, "x"}});
  list.ParseRecord(body.data(), body.size());
  ASSERT_EQ(list.Count(), 2);
  EXPECT_EQ(list.GetEntry(0)->text, "first");
  EXPECT_EQ(list.GetEntry(0)->value16, 6);
  EXPECT_EQ(list.GetEntry(0)->value32, 9u);
  EXPECT_TRUE(list.GetEntry(1)->text.empty());
  EXPECT_EQ(list.GetEntry(2), nullptr);
}

TEST_F(HousingTest, HouseOperationModes) {
  struct Case {
    bool inside;
    const char* owner;
    int mode;
  };
  const Case cases[] = {{true, kPlayer, 2}, {true, "Neighbour", 0}, {false, "", 1}, {false, kPlayer, 1},
                        {false, "Neighbour", 3}};
  for (const Case& c : cases) {
    g_HouseScene.SetHouseMode(c.inside ? CHouseScene::kModeInside : 0);
    Property().owner = c.owner;
    // Forgetting the last mode makes each case count as new. Without it the fourth case, mode 1
    // like the third, would send no closing command.
    g_HouseMiscMgr.Clear();
    OpenWnd(4355);
    commands_.clear();
    EXPECT_EQ(g_HouseMiscMgr.UpdateWndOperPrivacy(), c.mode) << c.inside << c.owner;
    EXPECT_TRUE(SawCommand(1335, c.inside ? 8 : -1));
    EXPECT_TRUE(SawCommand(4355, 0));  // a new mode closes the house windows
  }
  commands_.clear();
  // Relies on the loop's last case having left mode 3 in force, with no Clear in between.
  EXPECT_EQ(g_HouseMiscMgr.UpdateWndOperPrivacy(), 3);
  EXPECT_TRUE(commands_.empty());  // the same mode again changes nothing
}

TEST_F(HousingTest, BagScansChooseTheLeastWornGood) {
  CGoodRecord* bag = CCtrlGoodIcon::FindPackHead(47);
  ASSERT_NE(bag, nullptr);
  auto crystal = [](CGoodRecord& good, DWORD id, WORD dura) {
    GoodWire wire{};
    wire.id = id;
    wire.StdMode = 161;
    wire.Shape[1] = 31;
    wire.Dura = dura;
    good.SetWire(reinterpret_cast<const BYTE*>(&wire), true);
  };
  struct Case {
    std::vector<WORD> duras;
    int chosen;
  };
  // The lowest durability wins, but a good at 0 is passed over: {0, 9} chooses the second. It is
  // still counted, as the count check below expects both.
  const Case cases[] = {{{5, 3}, 1}, {{3, 5}, 0}, {{0, 9}, 1}, {{}, -1}};
  OpenWnd(4363);
  for (const Case& c : cases) {
    // Empties the slots filled by the case before, which would otherwise be counted again.
    for (int i = 0; i < CCtrlGoodIcon::FindPackMax(47); ++i) bag[i].SetId(0);
    // Goods go to slots 0, 3 and so on, which shows that the scan returns a bag slot and not a
    // running number: {5, 3} must give 3.
    for (std::size_t i = 0; i < c.duras.size(); ++i) crystal(bag[i * 3], static_cast<DWORD>(i + 1), c.duras[i]);
    const CHouseMiscMgr::BagScan scan = g_HouseMiscMgr.UpdatePowerScan();
    EXPECT_EQ(scan.chosen, c.chosen < 0 ? -1 : c.chosen * 3);
    EXPECT_EQ(scan.count, c.duras.size());
  }
  EXPECT_TRUE(SawCommand(4363, 9));
  EXPECT_EQ(g_HouseMiscMgr.UpdateRepaireDrug().count, 0u);
}

TEST_F(HousingTest, MappedItemsSplitPlacedPiecesAndBagFurniture) {
  Enter();
  FurnishRoom();
  Add(10, datakit::house::kTable, 60, 90, 0);
  CGoodRecord* bag = CCtrlGoodIcon::FindPackHead(47);
  GoodWire wire{};
  wire.id = 90;
  wire.StdMode = 209;
  bag[40].SetWire(reinterpret_cast<const BYTE*>(&wire), true);
  OpenWnd(4364);
  g_HouseMiscMgr.UpdateMappedItems();
  EXPECT_EQ(g_HouseMiscMgr.Count(CHouseMiscMgr::kHouseList), 2);
  EXPECT_EQ(g_HouseMiscMgr.Count(CHouseMiscMgr::kPackageList), 1);
  ASSERT_EQ(g_HouseMiscMgr.Count(CHouseMiscMgr::kRecycleList), 1);
  // The list holds goods, so the placed piece appears as one: its id is kept, StdMode is 209 as
  // for the bag furniture above, and AC1 carries the element number.
  const GoodWire& broken = g_HouseMiscMgr.GetLocGood(CHouseMiscMgr::kRecycleList, 0)->Wire();
  EXPECT_EQ(broken.id, 10u);
  EXPECT_EQ(broken.StdMode, 209);
  EXPECT_EQ(broken.AC1, datakit::house::kTable);
  EXPECT_EQ(g_HouseMiscMgr.GetLocGood(CHouseMiscMgr::kRecycleList, 1), nullptr);
  EXPECT_STREQ(CHouseMiscMgr::ListName(2), "回收站");
  EXPECT_TRUE(SawCommand(4364, 9));
}

TEST_F(HousingTest, WindowEffectsCountWholeValues) {
  // Ten bytes: two whole values and two left over. The buffer starts with the count, so it becomes
  // 2, 1, 2.
  const std::string body = U32(1) + U32(2) + "xy";
  OpenWnd(4363);
  g_HouseMiscMgr.WndFx(body.data(), body.size(), 15);
  ASSERT_EQ(g_HouseMiscMgr.GetFxBuffer().size(), 3u);
  EXPECT_EQ(g_HouseMiscMgr.GetFxBuffer()[0], 2u);
  EXPECT_EQ(g_HouseMiscMgr.GetFxBuffer()[2], 2u);
  EXPECT_TRUE(SawCommand(4363, 7));
  commands_.clear();
  // Three bytes do not make one whole value, and no window is told anything.
  g_HouseMiscMgr.WndFx("abc", 3, 10);
  EXPECT_TRUE(commands_.empty());
}

TEST_F(HousingTest, TextListsTakeWholeGroups) {
  using namespace std::string_literals;
  struct Case {
    std::string body;
    std::size_t fields;
  };
  // A zero byte ends a field, and a last field without one still counts. A closing zero adds no
  // empty field, so "a\0b" and "a\0b\0" both give two.
  const Case cases[] = {{"", 0}, {"a"s, 1}, {"a\0b"s, 2}, {"a\0b\0"s, 2}, {"\0\0"s, 2}};
  for (const Case& c : cases) EXPECT_EQ(HouseTextList(c.body.data(), c.body.size()).size(), c.fields);

  // The literal is split wherever a digit follows \0, because "\01" would be read as one octal
  // escape. The fields form groups of four: t1, s1, 1, 2, then t2, an empty text, 3, 4, then the
  // unfinished t3, x.
  const std::string search = "t1\0s1\0" "1\0" "2\0t2\0\0" "3\0" "4\0t3\0x"s;
  g_HouseTargetData.ParseTargetSearch(search.data(), search.size());
  ASSERT_EQ(g_HouseTargetData.GetTargets().size(), 2u);  // the last, incomplete group is dropped
  // The empty second field of the group makes hasSecond 0, and other comes from the fourth field.
  EXPECT_EQ(g_HouseTargetData.GetTargets()[1].hasSecond, 0u);
  EXPECT_EQ(g_HouseTargetData.GetTargets()[1].other, 4);
  // An empty body also replaces the old result, so no targets of the last search remain.
  g_HouseTargetData.ParseTargetSearch("", 0);
  EXPECT_TRUE(g_HouseTargetData.GetTargets().empty());

  const std::string fireplace = "11\0" "22\0name\0" "44"s;
  g_HouseTargetData.ParseFireplaceTargets(fireplace.data(), fireplace.size());
  EXPECT_EQ(g_HouseTargetData.fireplace, 44);
  EXPECT_EQ(g_HouseTargetData.fireplaceText, "44");
  EXPECT_EQ(g_HouseTargetData.fireplaceSecond, 22);
  EXPECT_EQ(g_HouseTargetData.fireplaceName, "name");

  const std::string list = "1\0" "2\0a\0" "3"s;
  g_HouseTargetData.ParseTargetList(list.data(), list.size());
  ASSERT_EQ(g_HouseTargetData.GetTransports().size(), 1u);
  EXPECT_EQ(g_HouseTargetData.GetTransports()[0].text, "a");

  std::string entries;
  // Each entry is four fields, the third being its number. Eleven entries take three pages, the
  // last only partly filled.
  for (int i = 0; i < 11; ++i) entries += "h"s + std::to_string(i) + "\0o\0"s + std::to_string(i) + "\0d\0"s;
  g_HouseSearchList.Parse(entries.data(), entries.size());
  EXPECT_EQ(g_HouseSearchList.Count(), 11);
  EXPECT_EQ(g_HouseSearchList.GetPageCount(), 3u);
  EXPECT_EQ(g_HouseSearchList.GetEntry(10)->number, 10);
}

TEST_F(HousingTest, MapTargetsAskBeforeShowing) {
  using namespace std::string_literals;
  // Set beforehand so that the reset to 0 by the parse can be seen.
  g_HouseTargetData.targetsShown = 1;
  const std::string body = "a\0b\0" "1\0" "2"s;
  g_HouseTargetData.ParseMapTargets(body.data(), body.size());
  EXPECT_EQ(g_HouseTargetData.targetsShown, 0);
  tagMsgBoxInfo box;
  ASSERT_TRUE(g_MsgBoxMgr.PopMsg(box));
  EXPECT_NE(box.strText.find("已经搜索到该地图上的1个目标点"), std::string::npos);
  // An empty answer still queues a message, so the player hears of a search without result.
  g_HouseTargetData.ParseMapTargets("", 0);
  ASSERT_TRUE(g_MsgBoxMgr.PopMsg(box));
  EXPECT_EQ(box.strText, "没有搜索到该地图上的任何目标点！");
}

TEST(HousePathGuide, ArrowsPointToTheNextCellOfEverySecondStep) {
  CHousePathGuide guide;
  guide.SetPath({{5, 5}, {6, 6}, {7, 6}, {7, 5}, {9, 9}});
  EXPECT_EQ(guide.ArrowAt(5, 5), 0);  // no target: no arrows
  struct Case {
    int x, y, picture;
  };
  // SetTarget without a map keeps the path empty; the arrows of a given path:
  guide.SetTarget(1);
  // Steps 0, 2 and 4 may carry arrows. (5,5) points to (6,6) and (7,6) to (7,5), while (6,6) is an
  // odd step. (9,9) is an even one, but the next cell (1,1) is not its neighbour, and it gets
  // none.
  guide.SetPath({{5, 5}, {6, 6}, {7, 6}, {7, 5}, {9, 9}, {1, 1}});
  const Case cases[] = {{5, 5, 8093}, {7, 6, 8096}, {9, 9, 0}, {6, 6, 0}};
  for (const Case& c : cases) EXPECT_EQ(guide.ArrowAt(c.x, c.y), c.picture) << c.x << "," << c.y;
}

}  // namespace
}  // namespace housetest
