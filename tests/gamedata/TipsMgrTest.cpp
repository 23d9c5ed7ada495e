/*
 * Checks the item rules and tip texts that CTipsMgr reads from an XML table. SetUp packs the rules
 * into a scratch installation and loads them, after which items are looked up by StdMode and then
 * by Shape. The dump functions write the matching texts line by line into an ITipLines, with the
 * bracketed tokens replaced by values of the item or the furniture. TipLog collects those lines
 * for comparison. Token tests go through Dump, which builds a separate manager around a single
 * category.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "TableFiles.h"
#include "gamedata/GoodRecord.h"
#include "gamedata/TipsMgr.h"
#include "platform/Time.h"

namespace {

// Attribute names match in any case, as category 6 with its stdmodeid and USE shows, but element
// names must be written StdMode and Shape. Id 8 occurs twice to test replacement, and 209 is the
// category used for furniture.
const char* const kRules = R"(<rules>
  <StdMode StdModeId="5" Use="1" Split="0" Vender="1" TipsFlag="4" BackColor="255">耐久[DURA]</StdMode>
  <StdMode stdmodeid="6" USE="0">
    <Shape ShapeId="1" TipsFlag="8">x</Shape>
    <Shape ShapeId="2" Use="1" Split="1" Vender="0">second</Shape>
    <shape ShapeId="3" Use="1"/>
  </StdMode>
  <stdmode StdModeId="7" Use="1"/>
  <StdMode StdModeId="8">base</StdMode>
  <StdMode StdModeId="8" Split="1">[AC]/[AC2]
    <Shape ShapeId="513">[MAC]-[MAC2]</Shape>
  </StdMode>
  <StdMode StdModeId="9">y</StdMode>
  <StdMode StdModeId="209">家具[DURA]<Shape ShapeId="7">耐久[DURA] [AC]</Shape><Shape ShapeId="8">z</Shape></StdMode>
</rules>)";

CGoodRecord Good(WORD stdMode, WORD shape) {
  CGoodRecord good;
  good.SetId(1);
  good.SetStdMode(stdMode);
  good.SetShape(shape);
  return good;
}

// Keeps a copy of each line and checks on the way that the colour is 0 and the flags are 1 and 0,
// so every dump made with it tests these too.
class TipLog : public ITipLines {
 public:
  void AddText(const char* text, DWORD colour, int flag1, int flag2) override {
    lines.emplace_back(text);
    EXPECT_EQ(colour, 0u);
    EXPECT_EQ(flag1, 1);
    EXPECT_EQ(flag2, 0);
  }
  std::vector<std::string> lines;
};

// Stands for a piece of furniture whose Shape 7 has an override in category 209. It has no
// category number to offer, so the manager brings the 209 itself.
class FakeDoodad : public IDoodadTipSource {
 public:
  WORD GetShape() const override { return shape; }
  WORD GetDura() const override { return 2450; }
  WORD GetDuraMax() const override { return 3000; }
  WORD shape = 7;
};

class TipsMgrTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The file has to be written before LoadFile reads it. Both paths name the same file.
    install_.Write("data/help/item.pkt", PackedTable(kRules));
    mgr_.LoadFile("../data/help/item.pkt");
  }
  std::vector<std::string> Dump(const CGoodRecord& good, const std::string& tips, int* result = nullptr) {
    CTipsMgr mgr;
    // The tips go into the XML unescaped, so a test can pass a character reference such as &#10;
    // and have the parser turn it into a line break. The category has no Shape, which is why the
    // answer is -1.
    mgr.LoadXmlText("<r><StdMode StdModeId=\"1\">" + tips + "</StdMode></r>");
    TipLog log;
    const int answer = mgr.DumpTips(&good, &log);
    if (result) *result = answer;
    return log.lines;
  }
  TempInstall install_;
  CTipsMgr mgr_;
};

TEST_F(TipsMgrTest, RulesComeFromTheCategoryOrItsShape) {
  // -1 stands for an attribute that is not set, whereas a missing TipsFlag is 0. For 6/1 the Use
  // of 0 comes from the category, and Split stays -1 because the category has none either.
  struct Case {
    WORD stdMode, shape;
    int use, split, vender, flag;
  } const cases[] = {
      {5, 0, 1, 0, 1, 4},      // the category alone
      {6, 1, 0, -1, -1, 8},    // Use and Split inherited, Vender and TipsFlag not
      {6, 2, 1, 1, 0, 0},      // the override's own values
      {6, 3, 0, -1, -1, 0},    // a "shape" element is not an override
      {6, 9, 0, -1, -1, 0},    // no override for the Shape
      {7, 0, -1, -1, -1, 0},   // a "stdmode" element is not a category
      {8, 513, -1, 1, -1, 0},  // the later category of an id replaces the earlier
  };
  for (const Case& c : cases) {
    const CGoodRecord good = Good(c.stdMode, c.shape);
    EXPECT_EQ(mgr_.IsUsable(&good), c.use) << c.stdMode << "/" << c.shape;
    EXPECT_EQ(mgr_.IsSplitable(&good), c.split) << c.stdMode << "/" << c.shape;
    EXPECT_EQ(mgr_.IsVenderable(&good), c.vender) << c.stdMode << "/" << c.shape;
    EXPECT_EQ(mgr_.GetTipsFlag(&good), c.flag) << c.stdMode << "/" << c.shape;
    EXPECT_EQ(mgr_.GetTipsFlagByStdAndShape(c.stdMode, c.shape), c.flag);
  }
  EXPECT_EQ(mgr_.IsUsable(nullptr), -1);
  EXPECT_EQ(mgr_.GetTipsFlag(nullptr), 0);
  EXPECT_EQ(mgr_.FindStdMode(5)->m_backColor, 255);
}

TEST_F(TipsMgrTest, TablesThatDoNotLoadAnswerTheNoRuleValues) {
  for (const BadPackedFile& bad : BadPackedFiles(kRules)) {
    install_.Write("data/help/item.pkt", bad.bytes);
    // A new manager for each file is needed, since mgr_ already holds the good rules and would
    // answer 1 for category 5.
    CTipsMgr mgr;
    mgr.LoadFile("../data/help/item.pkt");
    const CGoodRecord good = Good(5, 0);
    EXPECT_EQ(mgr.IsUsable(&good), -1) << bad.what;
    EXPECT_EQ(mgr.GetTipsFlag(&good), 0) << bad.what;
    TipLog log;
    EXPECT_EQ(mgr.DumpTips(&good, &log), -1) << bad.what;
  }
}

TEST_F(TipsMgrTest, DumpWritesTheCategoryThenTheShape) {
  CGoodRecord good = Good(8, 513);
  good.SetAC1(3);
  good.SetAC2(4);
  good.SetMAC1(5);
  good.SetMAC2(6);
  TipLog log;
  EXPECT_EQ(mgr_.DumpTips(&good, &log), 1);
  // In the table the category's text ends with a line break and indentation before its Shape.
  // These leave no line of their own.
  EXPECT_EQ(log.lines, (std::vector<std::string>{"3/4", "5-6"}));

  // No override for the Shape: the category's lines stay and the answer is -1.
  TipLog partial;
  CGoodRecord plain = Good(5, 0);
  plain.SetDura(2450);
  plain.SetDuraMax(3000);
  EXPECT_EQ(mgr_.DumpTips(&plain, &partial), -1);
  EXPECT_EQ(partial.lines, std::vector<std::string>{"耐久25/30"});

  // One-byte texts are skipped: a category's alone, an override's ends the dump.
  const CGoodRecord oneByteCategory = Good(9, 0);
  TipLog oneByte;
  EXPECT_EQ(mgr_.DumpTips(&oneByteCategory, &oneByte), -1);
  EXPECT_TRUE(oneByte.lines.empty());
  const CGoodRecord oneByteShape = Good(6, 1);
  TipLog shortShape;
  EXPECT_EQ(mgr_.DumpTips(&oneByteShape, &shortShape), -1);
  EXPECT_TRUE(shortShape.lines.empty());

  const CGoodRecord unknown = Good(99, 0);
  EXPECT_EQ(mgr_.DumpTips(nullptr, &log), -1);
  EXPECT_EQ(mgr_.DumpTips(&good, nullptr), -1);
  EXPECT_EQ(mgr_.DumpTips(&unknown, &log), -1);
}

TEST_F(TipsMgrTest, TokensTakeTheRecordsValues) {
  CGoodRecord good = Good(1, 0);
  good.SetDura(2450);
  good.SetDuraMax(3000);
  good.SetAC1(0xFFFF);
  good.SetAC2(0xFFFF);
  good.SetMAC1(0x8000);
  good.SetMAC2(0);
  good.SetDC1(2);
  good.SetDC2(3);
  good.SetMC1(4);
  good.SetMC2(5);
  good.SetItemLevel(6);
  // The fields set below are written straight into a copy of the wire form, which then replaces
  // the record's contents as a whole.
  BYTE wire[CGoodRecord::kWireSize];
  std::memcpy(wire, &good.Wire(), sizeof(wire));
  GoodWire& w = *reinterpret_cast<GoodWire*>(wire);
  w.rcvHP = 70;
  w.rcvMP = 80;
  w.needLevel = 9;
  std::memcpy(w.ex, "12345678901234567890", 20);  // no terminating zero
  good.SetWire(wire, false);

  struct Case {
    const char* tips;
    const char* line;
  } const cases[] = {
      {"[DURA]", "25/30"},  // (2450 + 50) / 100, (3000 + 50) / 100
      {"[AC] [AC2] [MAC] [MAC2]", "65535 65535 32768 0"},
      {"[LONGAC] [LONGMAC]", "-1 -2147483648"},  // signed 32-bit, no overflow
      {"[RcvHP]/[RcvMP]", "70/80"},
      {"[DC][DAY] [DC2][HOUR] [MC][MIN] [MC2][SEC]", "22 33 44 55"},
      {"[LONGMC] [LONGDC]", "262149 131075"},
      {"[ITEMLEVEL] [NEEDLEVEL]", "6 9"},
      {"[EX]", "12345678901234567890"},
      {"[ACTIME]|", "|"},  // negative seconds have no local time
      {"[AC][AC]", "6553565535"},
      {"\x81[AC]", "\x81[AC]"},  // the '[' is the second byte of a character
      {"[UNKNOWN]", "[UNKNOWN]"},
  };
  for (const Case& c : cases) {
    int result = 0;
    EXPECT_EQ(Dump(good, c.tips, &result), std::vector<std::string>{c.line}) << c.tips;
    EXPECT_EQ(result, -1);  // no override
  }

  SYSTEMTIME local{};
  // These are the seconds that [LONGDC] showed as 131075. Converting them with the platform's
  // local time keeps the expected text right in any time zone.
  ASSERT_TRUE(LocalTimeOfSeconds((2 << 16) | 3, &local));
  char expected[80];
  std::snprintf(expected, sizeof(expected), "%4d年%02d月%02d日%02d时%02d分%02d秒\n%4d年%02d月%02d日%02d时", local.wYear,
                local.wMonth, local.wDay, local.wHour, local.wMinute, local.wSecond, local.wYear, local.wMonth,
                local.wDay, local.wHour);
  const std::string text(expected);
  EXPECT_EQ(Dump(good, "[DCTIME]&#10;[DCHOUR]"),
            (std::vector<std::string>{text.substr(0, text.find('\n')), text.substr(text.find('\n') + 1)}));
}

TEST_F(TipsMgrTest, FurnitureTipsFillOnlyTheDurability) {
  FakeDoodad doodad;
  TipLog log;
  EXPECT_EQ(mgr_.DumpDoodadTips(&doodad, &log), 1);
  // Only [DURA] is filled in. [AC] stays as written, because furniture has no such value.
  EXPECT_EQ(log.lines, (std::vector<std::string>{"家具25/30", "耐久25/30 [AC]"}));
  doodad.shape = 99;  // no override: the pass ends quietly
  TipLog category;
  // Unlike DumpTips, which answers -1 without an override, the furniture dump still answers 1. It
  // gives -1 when the category is missing or an argument is null.
  EXPECT_EQ(mgr_.DumpDoodadTips(&doodad, &category), 1);
  EXPECT_EQ(category.lines, std::vector<std::string>{"家具25/30"});
  EXPECT_EQ(mgr_.DumpDoodadTips(nullptr, &log), -1);
  EXPECT_EQ(mgr_.DumpDoodadTips(&doodad, nullptr), -1);
  CTipsMgr empty;
  EXPECT_EQ(empty.DumpDoodadTips(&doodad, &log), -1);
}

}  // namespace
