/*
 * Writes small XML tables into a temporary install, loads them and checks which option names and
 * stdmodes belong to a kind number, and which kind an item record falls into. The kinds are the
 * fixed numbers 1 to 10 whatever the file holds; the file only fills in their lists.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gamedata/GoodRecord.h"
#include "gamedata/NonsuchBallMgr.h"
#include "support/TempDir.h"

namespace {

// The answer for a kind outside 1 to 10. A valid kind without loaded options gives an empty list
// instead.
const std::vector<std::string> kNoOption = {"没有可升级的选项"};

class NonsuchBallMgrTest : public ::testing::Test {
 protected:
  // Both paths must lead to the same file: it is written from the install root but loaded through
  // "../".
  void Load(const std::string& xml) {
    install_.Write("data/help/nonsuchball.xml", xml);
    mgr_.LoadFile("../data/help/nonsuchball.xml");
  }
  TempInstall install_;
  CNonsuchBallMgr mgr_;
};

TEST_F(NonsuchBallMgrTest, KindsAndTheirOptions) {
  Load(R"(<ball name="极品">
    <type name="战士武器"><stdmode>5</stdmode><stdmode>6</stdmode><item>攻击上限</item></type>
    <type name="法师武器"><stdmode>5</stdmode><item>魔法上限</item></type>
    <type name="帽子"><stdmode>15</stdmode><item>old</item></type>
    <type name="帽子"><stdmode>16</stdmode><item>防御上限</item><item>命中</item><Item>x</Item></type>
    <type name="戒指"><stdmode>22</stdmode><stdmode>abc</stdmode><item>幸运</item></type>
    <type name="鞋子"><stdmode>30</stdmode></type>
    <Type name="衣服"><stdmode>10</stdmode></Type>
  </ball>)");
  EXPECT_EQ(mgr_.m_name, "极品");
  EXPECT_EQ(mgr_.GetKinds(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
  EXPECT_EQ(mgr_.GetStdModes(9), (std::vector<int32_t>{22, 0}));  // not a number: 0
  EXPECT_EQ(mgr_.GetItemNames(9), std::vector<std::string>{"幸运"});
  // A repeated name replaces the earlier entry whole rather than merging with it, so 15 and "old"
  // are gone.
  EXPECT_EQ(mgr_.GetStdModes(3), std::vector<int32_t>{16});  // the later "帽子"
  EXPECT_EQ(mgr_.GetItemNames(3), (std::vector<std::string>{"防御上限", "命中"}));
  EXPECT_TRUE(mgr_.GetStdModes(4).empty());  // "Type" is not a kind
  for (int kind : {0, 11, -1}) {
    EXPECT_EQ(mgr_.GetItemNames(kind), kNoOption) << kind;
    EXPECT_TRUE(mgr_.GetStdModes(kind).empty()) << kind;
  }

  // Stdmode 5 is listed for two weapon kinds, so Need decides: 1 gives kind 1, 2 gives kind 2 and
  // 3 gives none. The last row finds kind 9 because "abc" was stored as 0.
  const struct {
    WORD stdMode;
    BYTE need;
    DWORD goodKind;
    int kind;
  } cases[] = {
      {5, 1, 0, 1}, {6, 1, 0, 1}, {5, 2, 0, 2}, {5, 3, 0, 0},  // weapons also need their Need
      {5, 1, 1, 0},                                              // a pet record is no weapon
      {16, 0, 0, 3}, {16, 9, 1, 3}, {15, 0, 0, 0}, {30, 0, 0, 0}, {0, 0, 0, 9},
  };
  for (const auto& c : cases) {
    // Zeroed first, so the fields not set below reach the record as 0.
    BYTE wire[CGoodRecord::kWireSize] = {};
    GoodWire& w = *reinterpret_cast<GoodWire*>(wire);
    w.kind = c.goodKind;
    w.id = 1;
    w.StdMode = c.stdMode;
    w.Need = c.need;
    CGoodRecord good;
    good.SetWire(wire, true);
    EXPECT_EQ(mgr_.FindKind(good), c.kind) << c.stdMode << "/" << int(c.need) << "/" << c.goodKind;
  }
}

TEST_F(NonsuchBallMgrTest, WithoutTheFileEveryItemHasNoOption) {
  mgr_.LoadFile("../data/help/none.xml");
  EXPECT_EQ(mgr_.GetKinds().size(), 10u);
  for (int kind = 0; kind <= 10; ++kind) EXPECT_TRUE(mgr_.GetStdModes(kind).empty());
  EXPECT_EQ(mgr_.GetItemNames(1), std::vector<std::string>{});
  EXPECT_EQ(mgr_.GetItemNames(0), kNoOption);
  // The type element is never closed, so this text is not well-formed XML.
  Load("<ball><type name=\"帽子\"></ball>");
  EXPECT_EQ(mgr_.GetItemNames(0), kNoOption);
}

}  // namespace
