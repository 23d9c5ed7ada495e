// The tooltip: its layout, the item descriptions line by line with their colours, the skill and
// furniture descriptions, and the skill buttons' badges and cool-down arithmetic.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "support/ItemsFixture.h"
#include "core/TextHelpers.h"
#include "HelpTables.h"
#include "gamedata/GameData.h"
#include "gamedata/TipsMgr.h"
#include "gamedata/MagicDataMgr.h"
#include "items/CtrlSkillButton.h"
#include "items/CtrlTip.h"
#include "items/RootTip.h"
#include "items/SkillWndS.h"
#include "mainwnd/Input.h"
#include "restaurant/RestaurantData.h"
#include "world/MapArray.h"
#include "ui/ToolkitRender.h"
#include "ui/ToolkitServices.h"
#include "world/SelfHelper.h"

namespace itemstest {
namespace {

// A wire record written by offset.
struct Wire {
  // Zero-filled, so a field a test does not write reads as 0 or as an empty text. SetWire gets
  // just a pointer, so the array has to cover a whole record.
  std::array<BYTE, 156> bytes{};
  Wire& U8(std::size_t off, int v) {
    bytes[off] = static_cast<BYTE>(v);
    return *this;
  }
  // Keeps the low 16 bits and copies them in the machine's byte order; memcpy also allows odd
  // offsets.
  Wire& U16(std::size_t off, int v) {
    const WORD w = static_cast<WORD>(v);
    std::memcpy(&bytes[off], &w, 2);
    return *this;
  }
  Wire& U32(std::size_t off, DWORD v) {
    std::memcpy(&bytes[off], &v, 4);
    return *this;
  }
  // Copies at most 16 bytes and no terminator. Shorter texts end at the zero bytes already there,
  // while one of 16 bytes runs up to the next field.
  Wire& Text(std::size_t off, const char* text) {
    std::memcpy(&bytes[off], text, std::min<std::size_t>(std::strlen(text), 16));
    return *this;
  }
  // Shape is stored high byte first.
  Wire& Shape(int v) {
    bytes[32] = static_cast<BYTE>(v >> 8);
    bytes[33] = static_cast<BYTE>(v);
    return *this;
  }
  CGoodRecord Record() const {
    CGoodRecord record;
    record.SetWire(bytes.data(), true);
    return record;
  }
};

// The id at offset 4 must not be 0, since a record of zeros counts as empty and shows no tip. The
// value 77 comes back as the tip's subject in the dispatch test.
Wire Goods(int stdMode, const char* name = "短剑") {
  Wire w;
  w.U32(4, 77).U16(28, stdMode).Text(12, name);
  return w;
}

class TipTest : public ItemsTest {
 protected:
  // Level 10, sex 0 and class 0 are the baseline for the requirement colours: a good asking for
  // level 30 turns red, a range of 5 to 20 stays white. Tests that need another character change
  // these fields before describing the good.
  void SetUp() override {
    ItemsTest::SetUp();
    gameData_ = std::make_unique<CGameData>();
    g_pGameData = gameData_.get();
    tip_ = std::make_unique<CCtrlTip>(true);
    tip_->Create(root_.get());
    self_->m_character.m_record.level = 10;
    self_->m_character.m_record.sex = 0;
    self_->m_character.m_record.classId = 0;
  }
  // The tip goes before the game data it was created with, and the global pointer is cleared
  // before its object is freed, so it does not dangle.
  void TearDown() override {
    tip_.reset();
    g_pGameData = nullptr;
    gameData_.reset();
    ItemsTest::TearDown();
  }
  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    for (int i = 0; i < tip_->GetLineCount(); ++i) texts.push_back(tip_->GetLine(i).text);
    return texts;
  }
  bool Has(const std::string& text) const {
    const auto texts = Texts();
    return std::find(texts.begin(), texts.end(), text) != texts.end();
  }
  // Gives the colour of the first line with exactly this text. A missing line is reported as a
  // failure of its own and gives 0, so the test goes on to its other checks.
  DWORD ColourOf(const std::string& text) const {
    for (int i = 0; i < tip_->GetLineCount(); ++i)
      if (tip_->GetLine(i).text == text) return tip_->GetLine(i).colour;
    ADD_FAILURE() << "no line " << text;
    return 0;
  }
  // The record is copied into a member, so the pointer handed to the tip stays valid after the
  // call; the Wire itself is often a temporary.
  void Describe(const Wire& wire) {
    record_ = wire.Record();
    tip_->DumpInfo(&record_);
  }
  // Looked up in the palette at run time, unlike the tip's fixed colours, so it needs the game
  // data installed by SetUp.
  static DWORD Blue() { return GetPaletteColor(CCtrlTip::kBluePalette); }

  std::unique_ptr<CGameData> gameData_;
  std::unique_ptr<CCtrlTip> tip_;
  CGoodRecord record_;
};

// ---- Layout ------------------------------------------------------------------------------

// A plain line ends at a break or where the box's widest text ends, never inside a character:
// a long control tip wraps inside its box instead of running past it.
TEST_F(TipTest, PlainTextIsCutAtBreaksAndWrappedAtTheBoxWidthOnCharacterBoundaries) {
  struct Case {
    std::string text;
    std::vector<std::size_t> lengths;
  };
  // The number of one-cell letters that fit the box: its pixel width divided by the width of one
  // letter. With a 12-pixel font, 42 cells and letters 6 pixels wide, that is 6 * 42 / 6 = 42.
  const std::size_t perLine = static_cast<std::size_t>((tk::FontHeight(1) / 2 * CCtrlTip::kWidthCells) / STRLEN("x", 1));
  // The width has to be the tighter bound; if the byte limit of a line came first, the lengths
  // expected below would not hold.
  ASSERT_LT(perLine, static_cast<std::size_t>(CCtrlTip::kLineBytes));
  const std::string wide = "剑";  // two bytes, two cells
  // One cell is left after these letters and a pair needs two, so the first pair moves whole to
  // the next line: perLine - 1 bytes, then 4.
  std::string crossing(perLine - 1, 'a');
  crossing += wide + wide;  // the first pair would straddle the box's edge
  // With 42 letters a line, 100 letters split into 42, 42 and 16. In the third case the break
  // comes exactly where the line is full and must not add an empty line.
  const Case cases[] = {
      {std::string(100, 'x'), {perLine, perLine, 100 - 2 * perLine}},
      {"ab\ncd", {2, 2}},
      {std::string(perLine, 'y') + "\nz", {perLine, 1}},
      {crossing, {perLine - 1, 4}},
  };
  for (const Case& c : cases) {
    std::vector<std::size_t> lengths;
    for (const std::string& line : CCtrlTip::SplitPlain(c.text.c_str())) lengths.push_back(line.size());
    EXPECT_EQ(lengths, c.lengths) << c.text;
  }
  // The fitted length equals the line's size just when the line ends on a whole character; half a
  // pair at the end would make it shorter.
  for (const std::string& line : CCtrlTip::SplitPlain(crossing.c_str()))
    EXPECT_EQ(GbkFitLength(line, line.size()), line.size()) << "a line ends inside a character";
}

TEST_F(TipTest, PlainTextIsBoxedAtMost42HalfCellsWide) {
  const int cell = tk::FontHeight(1) / 2;
  // The box adds 1 + 3 pixels on both sides, 8 in all, to the width and to the height.
  const int inset = 2 * (1 + 3);
  tip_->SetText(std::string(10, 'a').c_str(), false, false);
  EXPECT_EQ(tip_->m_nWidth, STRLEN("aaaaaaaaaa", 1) + inset);
  EXPECT_EQ(tip_->m_nHeight, tk::FontHeight(1) + inset);
  tip_->SetText(std::string(60, 'a').c_str(), false, false);
  EXPECT_EQ(tip_->m_nWidth, cell * CCtrlTip::kWidthCells + inset);
}

TEST_F(TipTest, AddTextSizesByTheLongestLineAndIgnoresEmptyTexts) {
  tip_->AddText("abcd", 0, 1, 0);
  tip_->AddText("ab", CCtrlTip::kRed, 1, 0);
  EXPECT_TRUE(tip_->IsMultiLine());
  // A colour of 0 passed to AddText stands for the tip's default colour, here TipColour(2), and
  // not for transparent black.
  EXPECT_EQ(tip_->GetLine(0).colour, tip_->TipColour(2));
  EXPECT_EQ(tip_->m_nWidth, 4 * tk::FontHeight(1) / 2 + 8);
  // Rows are 3 pixels apart, with no gap after the last. For a 12-pixel font that is 2 * 15 - 3 +
  // 8 = 35 high, and the four letters above give 4 * 6 + 8 = 32 wide.
  EXPECT_EQ(tip_->m_nHeight, 2 * (tk::FontHeight(1) + 3) - 3 + 8);
  const int width = tip_->m_nWidth;
  tip_->AddText("", 0, 1, 0);
  tip_->AddText(nullptr, 0, 1, 0);
  EXPECT_EQ(tip_->GetLineCount(), 2);
  EXPECT_EQ(tip_->m_nWidth, width);
}

// The box as drawn, with its frame's closing row and column, lies inside the screen.
TEST_F(TipTest, AFollowingTipIsPushedInsideTheScreen) {
  struct Case {
    int mouseX, mouseY, width, x, y;
  };
  // The tip stands 10 right of the mouse and 20 below it. From 780, 790 + 50 would pass 800, so it
  // moves to 749, leaving one column for the frame; its y becomes 579 in the same way. A tip wider
  // than the screen starts at 0, not at a negative x.
  const Case cases[] = {{100, 100, 50, 110, 120}, {780, 590, 50, 800 - 50 - 1, 600 - 20 - 1}, {10, 10, 900, 0, 30}};
  for (const Case& c : cases) {
    tip_->SetShow(true);
    tip_->ReSize(c.width, 20);
    root_->m_nPointerX = c.mouseX;
    root_->m_nPointerY = c.mouseY;
    tip_->Draw();
    EXPECT_EQ(tip_->m_nX, c.x) << c.mouseX;
    EXPECT_EQ(tip_->m_nY, c.y) << c.mouseY;
  }
}

TEST_F(TipTest, LayoutBitsCoverTwoRowsOfAttributeIds) {
  tip_->SetLayoutBit(0, 50);
  tip_->SetLayoutBit(1, 155);
  // Row 2 and, in the next call, id 156 lie one past the end of their ranges. The row must still
  // read as unset afterwards.
  tip_->SetLayoutBit(2, 5);
  tip_->SetLayoutBit(0, 156);
  EXPECT_TRUE(tip_->HasLayoutBit(0, 50));
  EXPECT_FALSE(tip_->HasLayoutBit(1, 50));
  EXPECT_TRUE(tip_->HasLayoutBit(1, 155));
  EXPECT_FALSE(tip_->HasLayoutBit(2, 5));
  // Sixteen ids share an element: 50 = 3 * 16 + 2, so id 50 of row 0 is bit 2 of element 3.
  // Comparing the whole element also shows that no other call wrote into it.
  EXPECT_EQ(tip_->m_layoutBits[3], 1u << 2);
  tip_->ResetLayout();
  EXPECT_FALSE(tip_->HasLayoutBit(0, 50));
}

TEST_F(TipTest, PlainBuildersShowOrHideAsTheirInputsSay) {
  tip_->DumpControl(nullptr);
  EXPECT_EQ(tip_->m_bShow, 0);
  EXPECT_EQ(tip_->m_nContentKind, CCtrlTip::kNothing);
  tip_->DumpControl("按钮说明");
  EXPECT_EQ(tip_->m_bShow, 1);
  EXPECT_EQ(tip_->m_nContentKind, CCtrlTip::kControl);
  EXPECT_EQ(tip_->m_bCentred, 0);
  // These indices lie just outside the list of actions. The tip is still showing the control's
  // text from before, so hiding it is a visible change.
  for (const int index : {-1, 27}) {
    tip_->DumpCtrlAction(index);
    EXPECT_EQ(tip_->m_bShow, 0) << index;
  }
  self_->m_helper.SetHoverName("小明");
  tip_->DumpUidName();
  EXPECT_EQ(Texts(), std::vector<std::string>{"小明"});
}

TEST_F(TipTest, AGroundSpotListsEveryItemInItsColour) {
  CMapArray& map = client_->m_mapArray;
  for (int i = 0; i < 3; ++i) {
    CSimpleGoodNode* node = map.AddGood(7, 8, static_cast<DWORD>(500 + i), 0);
    ASSERT_NE(node, nullptr);
    node->SetName(("物品" + std::to_string(i)).c_str());
    node->SetColour(0xff000001 + i);
  }
  // The three goods on the spot form a linked list. Its head is found as the node without a
  // predecessor, so the test does not depend on whether new goods join at the front or the back.
  DWORD head = 0;
  for (DWORD id = 500; id < 503; ++id)
    if (map.GetGood(id)->m_pPrev == nullptr) head = id;
  tip_->DumpDropGood(head);
  EXPECT_EQ(tip_->m_nContentKind, CCtrlTip::kGroundItems);
  ASSERT_EQ(tip_->GetLineCount(), 3);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(tip_->GetLine(i).centred, 1);
  tip_->DumpDropGood(9999);
  EXPECT_EQ(tip_->m_nContentKind, CCtrlTip::kNothing);
}

// ---- Item descriptions -------------------------------------------------------------------

TEST_F(TipTest, AnEmptyRecordLeavesTheTipHidden) {
  Wire w;
  Describe(w);
  EXPECT_EQ(tip_->m_bShow, 0);
  EXPECT_EQ(tip_->GetLineCount(), 0);
  EXPECT_EQ(tip_->m_nContentKind, CCtrlTip::kItem);
}

TEST_F(TipTest, ALevelTooHighTurnsTheLevelAndTheTitleRed) {
  // Byte 57 is the required level, against the character's 10, and the words at 40 and 42 are the
  // lowest and highest attack. One unmet requirement colours its own line and the title, while the
  // other lines stay white.
  Describe(Goods(21).U8(57, 30).U16(40, 5).U16(42, 9));
  EXPECT_EQ(ColourOf("需要等级:30"), CCtrlTip::kRed);
  EXPECT_EQ(tip_->GetLine(0).colour, CCtrlTip::kRed);
  EXPECT_EQ(ColourOf("攻击5-9"), CCtrlTip::kWhite);
  EXPECT_EQ(ColourOf("装备:武器栏"), CCtrlTip::kWhite);
  EXPECT_EQ(tip_->m_bShow, 1);
}

TEST_F(TipTest, ATimedAttributeAppendsItsTimerInTimedGreen) {
  // Bytes 128 and 129 hold the attribute and its amount, the word at 130 its seconds. 1000 seconds
  // are 16 minutes 40 seconds, shown rounded up as 0:17. The attack range itself stays 5-9.
  Describe(Goods(21).U16(40, 5).U16(42, 9).U8(128, 50).U8(129, 3).U16(130, 1000));
  EXPECT_EQ(ColourOf("攻击5-9 0:17"), CCtrlTip::kTimedGreen);
  // Attribute 50 is never a line of its own.
  for (const std::string& text : Texts()) EXPECT_EQ(text.find("增加最大物理攻击力"), std::string::npos) << text;
}

TEST_F(TipTest, DurabilityIsShownInWholeHundreds) {
  Describe(Goods(21).U16(60, 100).U16(62, 149));
  EXPECT_TRUE(Has("持久力1/1"));
  // Both values are below 100 and would read 0/0, so the line is left out altogether.
  Describe(Goods(21).U16(60, 40).U16(62, 49));
  for (const std::string& text : Texts()) EXPECT_EQ(text.find("持久力"), std::string::npos);
}

TEST_F(TipTest, PermanentAttributesAreBlueLines) {
  // Attributes are pairs of id and amount starting at byte 72. Amount 4 of id 9 is shown as it is,
  // whereas amount 2 of id 68 is shown as 20, ten times the stored value. Id 200 carries no amount
  // and has no line expected for it.
  Describe(Goods(21).U8(72, 9).U8(73, 4).U8(74, 68).U8(75, 2).U8(76, 200));
  EXPECT_EQ(ColourOf("增加幸运值4点"), Blue());
  EXPECT_EQ(ColourOf("增加生命上限20"), CCtrlTip::kGreen);
}

TEST_F(TipTest, CrystalSkillsAreRedUntilTheCrystalLevelIsReached) {
  const std::string first = "一刀两断：攻击时一定概率出现一击必杀 ";
  // Here byte 128 is read as the crystal's level and compared with the 40 this skill needs: 39 is
  // one short, 40 is enough. The skill's line and the requirement's line change colour together.
  Describe(Goods(21).U8(72, 34).U8(73, 1).U8(128, 39));
  EXPECT_EQ(ColourOf(first + "[未激活]"), CCtrlTip::kRed);
  EXPECT_EQ(ColourOf("需要魔水晶等级：40"), CCtrlTip::kRed);
  Describe(Goods(21).U8(72, 34).U8(73, 1).U8(128, 40));
  EXPECT_EQ(ColourOf(first + "[已开启]"), Blue());
  EXPECT_EQ(ColourOf("需要魔水晶等级：40"), Blue());
}

TEST_F(TipTest, AppraisedFurnitureShowsNeitherAppraisalNorFengShui) {
  Describe(Goods(209, "椅子").U16(50, 150).U16(132, 2));
  for (const std::string& text : Texts()) {
    EXPECT_EQ(text.find("风水属性"), std::string::npos);
    EXPECT_EQ(text.find("未鉴定"), std::string::npos);
  }
  // The word at 50 is 100 for a piece not yet appraised; 150 above counts as appraised.
  Describe(Goods(209, "椅子").U16(50, 100).U16(132, 2));
  EXPECT_TRUE(Has("未鉴定的家具，可在水晶球处鉴定"));
  // The word at 136 packs the elements in groups of three bits. 2 | 1 << 3 means two of the first
  // and one of the second, hence 金金木.
  Describe(Goods(209, "椅子").U16(50, 0).U16(136, 2 | (1 << 3)));
  EXPECT_EQ(ColourOf("风水属性: 金金木"), CCtrlTip::kGreen);
}

// The installation's tip rules on the goods the sample world hands out: each shows its
// durability once, and no attack, level or defence line for a value the good does not carry (the
// table's element id rides in its defence word).
TEST_F(TipTest, TheKitsTipRulesShowEachValueOnceAndNoneTheGoodLacks) {
  // The rules go into a global manager that the descriptions consult, so they are cleared again at
  // the end; later tests expect the built-in lines alone.
  ASSERT_TRUE(g_TipsMgr.LoadXmlText(datakit::TipRuleTable()));
  struct Case {
    const char* what;
    Wire good;
    std::vector<std::string> shown;
  };
  // Durability is stored in hundredths. The templates' sword shows 2450 as 25 through its rule, so
  // the rule rounds up where the built-in line cuts off, as with 149 shown as 1.
  const Case cases[] = {
      {"the sample world's sword", Goods(5, "木剑").U16(60, 10000).U16(62, 10000), {"持久力100/100"}},
      {"the templates' sword", Goods(5, "青铜剑").U8(32, 2).U8(33, 1).U16(40, 4).U16(42, 9).U16(60, 2450).U16(62, 3000),
       {"攻击4-9", "耐久25/30"}},
      {"the sample world's table", Goods(209, "方桌").U16(48, 110).U16(60, 10000).U16(62, 10000), {"家具耐久100/100"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Describe(c.good);
    for (const std::string& line : c.shown) EXPECT_TRUE(Has(line)) << line;
    int durability = 0;
    for (const std::string& line : Texts()) {
      // The built-in line and the rule word durability differently. Both wordings are counted
      // together, so a good described by both at once would give 2.
      durability += line.find("耐久") != std::string::npos || line.find("持久力") != std::string::npos ? 1 : 0;
      EXPECT_NE(line, "攻击0-0");
      // rfind with position 0 tests whether the line begins with the text: it gives 0 in that case
      // and npos otherwise.
      EXPECT_NE(line.rfind("需要等级", 0), 0u) << line;
      EXPECT_NE(line.rfind("防御", 0), 0u) << line;
    }
    EXPECT_EQ(durability, 1);
  }
  g_TipsMgr.Clear();
}

TEST_F(TipTest, FurnitureTheMouseCanUpgradeSaysSo) {
  constexpr const char* kMouseLine = "鉴定后的家具可在小屋内双击后让邻居小老鼠帮你改造";
  // Both values sit on their edge: 100 at offset 50 and 36 at offset 54 still give the line.
  // Below, 101 at offset 50 and then 37 at offset 54 are each one past it.
  Describe(Goods(209, "椅子").U16(50, 100).U16(54, 36));
  EXPECT_TRUE(Has(kMouseLine));
  Describe(Goods(209, "椅子").U16(50, 101));
  EXPECT_FALSE(Has(kMouseLine));
  Describe(Goods(209, "椅子").U16(50, 10).U16(54, 37));
  EXPECT_FALSE(Has(kMouseLine));
}

TEST_F(TipTest, PricesNameTheirCurrencyAndUnknownCurrenciesShowNone) {
  Describe(Goods(21).U32(8, 100).U8(144, 0));
  EXPECT_TRUE(Has("价格: 100"));
  Describe(Goods(21).U32(8, 100).U8(144, 4));
  EXPECT_TRUE(Has("声望价格: 100"));
  // For an unknown currency the number is dropped along with the name, since a bare amount could
  // be taken for the ordinary money.
  Describe(Goods(21).U32(8, 100).U8(144, 32));
  for (const std::string& text : Texts()) EXPECT_EQ(text.find("100"), std::string::npos) << text;
}

TEST_F(TipTest, OnlyAGiftSuffixAtTheEndMarksAGift) {
  Describe(Goods(21, "木剑(赠)"));
  EXPECT_EQ(ColourOf("此道具为免费赠品"), CCtrlTip::kGreen);
  Describe(Goods(21, "木(赠)剑"));
  EXPECT_FALSE(Has("此道具为免费赠品"));
}

TEST_F(TipTest, AGarmentWithoutAJobRequirementFitsEveryJob) {
  Describe(Goods(10, "男衣"));
  EXPECT_EQ(ColourOf("适用职业:男"), CCtrlTip::kWhite);
  EXPECT_NE(tip_->GetLine(0).colour, CCtrlTip::kRed);
  // The class stays as it was, so the sex alone turns the line red, and the title with it.
  self_->m_character.m_record.sex = 1;
  Describe(Goods(10, "男衣"));
  EXPECT_EQ(ColourOf("适用职业:男"), CCtrlTip::kRed);
  EXPECT_EQ(tip_->GetLine(0).colour, CCtrlTip::kRed);
}

TEST_F(TipTest, AnArenaJobGoodFitsOnlyThatArenaJob) {
  // Class and arena job differ on purpose. Byte 147 is compared with the arena job: a good for job
  // 3 fits, and one for job 2 does not, although 2 is the character's class.
  self_->m_character.m_record.classId = 2;
  self_->m_character.m_record.arenaJob = 3;
  Describe(Goods(21, "猎弓").U8(147, 3));
  EXPECT_EQ(ColourOf("适用职业:猎人"), CCtrlTip::kWhite);
  Describe(Goods(21, "法杖").U8(147, 2));
  EXPECT_EQ(ColourOf("适用职业:法师"), CCtrlTip::kRed);
}

TEST_F(TipTest, BuiltInKindDescriptions) {
  // The experience gourd tells its experience, with or without any left.
  for (WORD left : {0, 5}) {
    Describe(Goods(166, "葫芦").Shape(66).U16(40, left).U16(42, 2));
    EXPECT_TRUE(Has("现在葫芦中还有" + std::to_string(left) + "万经验，"));
    EXPECT_TRUE(Has("下一次您可获得的经验值为：2万，"));
  }
  // The trading-road token ends after its two lines, without closing lines or box.
  Describe(Goods(191, "商票").U16(40, 1).U16(42, 2));
  // The words at 40 and 42 form one 32-bit amount, low word first: 2 * 65536 + 1... plus 1 more
  // from neither word would be wrong, so the shown amount is read with the high word 1 and the low
  // word 2.
  EXPECT_TRUE(Has("当前资金:65538"));
  EXPECT_TRUE(Has("商贸之路活动道具"));
  EXPECT_FALSE(Has("（注：包裹中物品单击右键可选择进行拆分、销毁等操作）"));
  // A ring record without a time shows its count only.
  Describe(Goods(102, "记录").Shape(3).U16(52, 6));
  EXPECT_TRUE(Has("记录环数: 6"));
  for (const std::string& text : Texts()) EXPECT_EQ(text.find("时间"), std::string::npos) << text;
  // A level-3 job gem lists the recipes of levels 4 and 5 only.
  Describe(Goods(272, "宝石").Shape(2).U16(48, 3));
  EXPECT_FALSE(Has("3级职业宝石合成配方：1级职业宝石*3+陶土"));
  EXPECT_TRUE(Has("4级职业宝石合成配方：1级职业宝石*3+常青藤"));
  EXPECT_TRUE(Has("5级职业宝石合成配方：1级职业宝石*3+仙霞刚贝碎石"));
  // A crystal of an unlisted shape goes on with the ordinary stat lines.
  Describe(Goods(13, "水晶").Shape(7).U16(40, 2).U16(42, 4));
  EXPECT_TRUE(Has("攻击2-4"));
  EXPECT_FALSE(Has("魔水晶属性："));
  // A safe-box extension names the box's own largest size.
  Describe(Goods(268, "扩展").Shape(4).U16(48, 5));
  EXPECT_TRUE(Has("一个可以增加5格"));
  EXPECT_TRUE(Has("保保箱最多可增加到30格"));
}

// A pet potion for the first job: its job line warns in red, but only a level outside its
// range turns the title red.
TEST_F(TipTest, APetPotionForTheFirstJobReddensItsTitleOnlyForTheLevel) {
  struct Case {
    int job;
    int level;
    DWORD levelLine;
    DWORD jobLine;
    bool redTitle;
  };
  // Byte 57 is the lowest level and byte 35 the highest, 5 to 20. At level 30 the job line is red
  // even for class 0, so it depends on the level as well as on the job.
  const Case cases[] = {
      {0, 10, CCtrlTip::kWhite, CCtrlTip::kWhite, false},
      {1, 10, CCtrlTip::kWhite, CCtrlTip::kRed, false},
      {0, 30, CCtrlTip::kRed, CCtrlTip::kRed, true},
  };
  for (const Case& c : cases) {
    // Names the failing case by one number: 110 is job 1 at level 10.
    SCOPED_TRACE(c.job * 100 + c.level);
    self_->m_character.m_record.classId = static_cast<BYTE>(c.job);
    self_->m_character.m_record.level = static_cast<BYTE>(c.level);
    Describe(Goods(267, "药水").Shape(1).U8(57, 5).U8(35, 20));
    EXPECT_EQ(ColourOf("适用等级：5-20级"), c.levelLine);
    EXPECT_EQ(ColourOf("适用职业:猎奇士和初心者"), c.jobLine);
    EXPECT_EQ(tip_->GetLine(0).colour == CCtrlTip::kRed, c.redTitle);
  }
}

TEST_F(TipTest, RecordTextsAreReadWithinTheirWidth) {
  Wire w = Goods(102, "任务").Shape(7);
  std::memset(&w.bytes[72], 'k', 20);  // no terminator inside the 20 bytes
  // These two letters follow the 20-byte field directly, so a read past its end would add "AA" to
  // the name and fail the comparison.
  w.U16(92, 0x4141);
  Describe(w);
  EXPECT_TRUE(Has("怪物名称: " + std::string(20, 'k')));
}

TEST_F(TipTest, RedPacketAmountsDoNotOverflow) {
  // 60000 * 60000 = 3600000000 is above the largest signed 32-bit number, 2147483647, but fits an
  // unsigned one.
  Describe(Goods(165, "红包").U16(48, 60000).U16(50, 60000).U16(52, 1).U16(54, 1));
  EXPECT_TRUE(Has("可放入金币：3600000000—1"));
}

// ---- Skills, furniture and the restaurant --------------------------------------------------

TEST_F(TipTest, SkillDescriptionsShowTheCurrentAndTheNextLevel) {
  ASSERT_TRUE(self_->m_xmlMagicMgr.LoadXmlText(
      "<r><magic Id=\"2\" Name=\"冰晶\">冰系技能<level Need=\"5\">一级效果</level>"
      "<level Need=\"9\">二级效果</level></magic></r>"));
  CCtrlSkillButton button;
  button.m_wMagicId = 2;
  button.m_byKind = 1;
  button.m_byLevel = 1;
  tip_->DumpSkill(&button);
  // Level 1 takes the first level element as the current effect. The next level adds its own
  // effect and its required level, 9.
  EXPECT_EQ(Texts(), (std::vector<std::string>{"冰晶", "冰系技能", "一级效果", "下一级", "二级效果", "需要等级: 9"}));
  EXPECT_EQ(tip_->m_nContentKind, CCtrlTip::kSkill);
  button.m_wMagicId = 3;
  tip_->DumpSkill(&button);
  EXPECT_EQ(tip_->m_bShow, 0);
}

TEST_F(TipTest, GuildSkillsAtTheTopLevelShowNoNextLevel) {
  ASSERT_TRUE(self_->m_xmlGuildSkillMgr.LoadXmlText(
      "<r><magic Id=\"7\" Name=\"行会之力\">说明<level Lvl=\"1\">十级效果</level></magic></r>"));
  GuildSkillRef ref{7, 10};
  tip_->DumpGuildSkill(&ref);
  EXPECT_TRUE(Has("<已达到最高级>"));
  EXPECT_FALSE(Has("下一级"));
  // No skill with this id is in the loaded table, so the tip has to hide and not keep the text of
  // the one before.
  ref.id = 12;
  tip_->DumpGuildSkill(&ref);
  EXPECT_EQ(tip_->m_bShow, 0);
}

TEST_F(TipTest, FurnitureAndRestaurantEntries) {
  // The second-hand lines are added to a tip under construction, so the old lines are cleared
  // first. The restaurant builder starts its own list, as its exact result below shows.
  tip_->ClearLines();
  tip_->DumpSecondHandTips(1);
  EXPECT_EQ(Texts(), (std::vector<std::string>{"其他人用过的二手家具", "该家具所产生的功能效果将减少"}));
  EXPECT_EQ(tip_->GetLine(1).colour, CCtrlTip::kRed);
  RestaurantListEntry fruit{1, "苹果", 1, 30, "甜"};
  tip_->DumpRestaurantInfo(&fruit);
  EXPECT_EQ(Texts(), (std::vector<std::string>{"苹果", "花园果实", "甜"}));
  DoodadTipInfo piece;
  piece.appraisal = 100;
  piece.furnitureFlags = 2;
  tip_->DumpDoodad(&piece);
  EXPECT_TRUE(Has("未鉴定的家具，可在水晶球处鉴定"));
  // One above 100 already counts as appraised, the same edge as for the goods' records.
  piece.appraisal = 101;
  tip_->DumpDoodad(&piece);
  EXPECT_FALSE(Has("未鉴定的家具，可在水晶球处鉴定"));
}

TEST_F(TipTest, TheRootDispatchesTipCodesToTheirBuilders) {
  CControl control;
  control.SetTips("提示");
  control.m_nHoverStart = -100;
  DescribeHover(*tip_, -1, &control);
  EXPECT_EQ(tip_->m_nContentKind, CCtrlTip::kControl);
  record_ = Goods(21).Record();
  DescribeHover(*tip_, -3, CTipSubject(&control, &record_));
  EXPECT_EQ(tip_->m_nContentKind, CCtrlTip::kItem);
  EXPECT_EQ(tip_->m_dwSubject, 77u);
  // Code -15 has no subject here, and the item tip left by the step before must disappear.
  DescribeHover(*tip_, -15, nullptr);
  EXPECT_EQ(tip_->m_bShow, 0);
}

// A code reads its subject only as the type it names: a control, or a record of another type,
// describes nothing and is never read as the record.
TEST_F(TipTest, ACodeNeverReadsASubjectOfAnotherType) {
  CControl control;
  control.SetTips("提示");
  record_ = Goods(21).Record();
  RestaurantListEntry pork{1, "猪肉", 0, 12, "新鲜"};
  for (int code : {-3, -12, -13, -14}) {
    // The second subject does carry a record pointer, but one to an int. The stored type has to be
    // compared before the pointer is used.
    for (const CTipSubject& subject : {CTipSubject(&control), CTipSubject(&control, &control.m_nX)}) {
      // The tip is emptied before each code, so text left by the one before cannot be mistaken for
      // a description.
      tip_->ClearLines();
      tip_->SetShow(false);
      DescribeHover(*tip_, code, subject);
      EXPECT_EQ(tip_->m_bShow, 0) << code;
      EXPECT_TRUE(Texts().empty()) << code;
    }
  }
  DescribeHover(*tip_, -14, CTipSubject(&control, &record_));
  EXPECT_TRUE(Texts().empty());
  DescribeHover(*tip_, -3, CTipSubject(&control, &pork));
  EXPECT_NE(tip_->m_nContentKind, CCtrlTip::kItem);
  // The same entry is described once the code matches its type. Its kind 0 shows a price line,
  // unlike the fruit of kind 1 in the earlier test.
  DescribeHover(*tip_, -14, CTipSubject(&control, &pork));
  EXPECT_EQ(Texts(), (std::vector<std::string>{"猪肉", "食材原料", "价格：12", "新鲜"}));
}

// ---- Plates --------------------------------------------------------------------------------

TEST_F(TipTest, PlateBandsFollowTheRank) {
  // 4 and 5, and 19 and 20, stand on either side of a change of colour; 255 is the largest rank a
  // byte can hold. The bands share the alpha 0xb4, so the scene shows through them.
  const std::pair<int, DWORD> cases[] = {{0, 0xb469691e}, {4, 0xb469691e}, {5, 0xb400ff00}, {12, 0xb40096ff},
                                         {19, 0xb4ff00ff}, {20, 0xb4ff4600}, {255, 0xb4ff4600}};
  for (const auto& [rank, colour] : cases) EXPECT_EQ(CCtrlTip::RankBandColour(rank), colour) << rank;
}

TEST_F(TipTest, LongNpcNamesAreCutOnACharacterBoundary) {
  std::string name;
  for (int i = 0; i < 20; ++i) name += "龙";
  // Twenty characters are 40 bytes, of which 14, seven whole characters, are kept. The next name
  // has 15 bytes with a single-byte letter first; cutting at 14 would split a pair, so it keeps
  // 13.
  EXPECT_EQ(CCtrlTip::NpcTitle(name.c_str()), name.substr(0, 14) + "...");
  EXPECT_EQ(CCtrlTip::NpcTitle("a龙龙龙龙龙龙龙"), "a龙龙龙龙龙龙...");
  EXPECT_EQ(CCtrlTip::NpcTitle("短名"), "短名");
  EXPECT_EQ(CCtrlTip::NpcTitle(nullptr), "");
}

TEST_F(TipTest, AHoveredPetStallAsksForItsGoodsOnce) {
  CSimpleCharacter* stall = client_->m_mapArray.AddCharacter(5, 5, 900, 0);
  ASSERT_NE(stall, nullptr);
  stall->m_record.looks.kind = 3;
  stall->m_record.state = 0x80000;
  root_->SetCursorKind(900, nullptr);
  tip_->DumpChar(900);
  // The plate is described again while the mouse rests on the stall, so the second call must not
  // send the request again.
  tip_->DumpChar(900);
  int asked = 0;
  for (const Request& r : requests_) {
    if (r.header.id != 1299) continue;
    ++asked;
    EXPECT_EQ(r.header.value, 900);
    EXPECT_EQ(r.header.at6, 4);
    EXPECT_EQ(r.header.at8, 251);
  }
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(tip_->m_nContentKind, CCtrlTip::kStallGoods);
  // No goods have arrived yet. The tip already has its kind but stays hidden, so no empty list is
  // shown.
  EXPECT_EQ(tip_->m_bShow, 0);
  // Without this state bit the same character is no open stall and describes nothing.
  stall->m_record.state = 0;
  tip_->DumpChar(900);
  EXPECT_EQ(tip_->m_nContentKind, CCtrlTip::kNothing);
}

TEST_F(TipTest, ChampionNpcsAreKnownByTheirNamesAndDescribeTheirChampion) {
  const std::pair<const char*, int> kinds[] = {{"餐厅资金第一", 1157}, {"餐厅知名度", 1158},     {"厨师天赋之星", 1159},
                                               {"厨师知名度", 1160},   {"建筑总等级第一名", 1248}, {"餐厅", 0},
                                               {"老村长", 0},          {"", 0}};
  for (const auto& [name, kind] : kinds) EXPECT_EQ(CCtrlTip::ChampionKind(name), kind) << name;

  ChampionEntry entry{};
  std::memcpy(entry.restaurantName, "好味道", 6);
  std::memcpy(entry.ownerName, "张三", 4);
  // The name fills its 16 bytes, so it has to be read by the field's width and not up to a
  // terminator.
  std::memcpy(entry.chefName, "一二三四五六七八", 16);  // no terminator
  entry.value = 5000;
  // Champions are keyed by category, which is the kind less 1156: 1157 reads entry 1 and 1159
  // entry 3. Entry 2 is left out, so 1158 gives an empty text.
  g_RestaurantData.m_champions[1] = entry;
  entry.value = 80;
  g_RestaurantData.m_champions[3] = entry;
  EXPECT_EQ(CCtrlTip::ChampionText(1157), "好味道\n资金：5000\n掌柜：张三");
  EXPECT_EQ(CCtrlTip::ChampionText(1159), "一二三四五六七八\n厨师天赋：80\n就职：好味道\n掌柜：张三");
  EXPECT_EQ(CCtrlTip::ChampionText(1158), "") << "no champion of that category";
  EXPECT_EQ(CCtrlTip::ChampionText(1161), "");
  g_RestaurantData.m_champions.clear();

  // The top builder's record: a 16-byte name and two 16-bit levels.
  std::array<BYTE, 12 + 20> message{};
  message[8] = 20;
  std::memcpy(&message[12], "王五", 4);
  // The body starts at 12 and the name takes 16 bytes, so the two levels are at 28 and 30. Byte 8
  // holds the body's length, 16 + 2 + 2 = 20.
  message[28] = 3;
  message[30] = 27;
  g_pGameData->SetAirHavenNpcBuilding(message.data(), message.size());
  EXPECT_EQ(CCtrlTip::ChampionText(1248), "玩家角色名：王五\n主城等级：3\n建筑总等级：27");
}

// ---- Skill window ------------------------------------------------------------------------

class SkillWindowKeys : public TipTest {
 protected:
  // The skill manager is global, so it is emptied before and after each test; a key bound
  // elsewhere would otherwise be found here. The window takes the mouse position from the global
  // input, which therefore points at the fixture's own.
  void SetUp() override {
    TipTest::SetUp();
    GetMagicDataMgr().ShutDown();
    self_->m_character.m_record.classId = 1;
    g_pMainInput = &input_;
  }
  void TearDown() override {
    g_pMainInput = nullptr;
    GetMagicDataMgr().ShutDown();
    TipTest::TearDown();
  }
  // The skill is added before the window is created, so that its button is built as an owned
  // skill. The mouse is then placed 5 pixels inside that button, because a key binds the skill
  // under the mouse.
  CSkillWndS* Open(int level) {
    MagicEntry entry{};
    entry.record.id = 2;
    entry.record.kind = 1;
    entry.record.level = static_cast<BYTE>(level);
    GetMagicDataMgr().Add(entry);
    auto* window = new CSkillWndS;
    root_->AddControl(window, -1);
    EXPECT_TRUE(window->Create(root_.get(), 0));
    for (int i = CSkillWndS::kFirstButton; i < CSkillWndS::kButtons; ++i)
      if (window->GetButton(i) != nullptr && window->GetButton(i)->m_wMagicId == 2) button_ = window->GetButton(i);
    input_.m_nMouseX = button_->m_nScreenX + 5;
    input_.m_nMouseY = button_->m_nScreenY + 5;
    return window;
  }
  CInput input_;
  CCtrlSkillButton* button_ = nullptr;
};

TEST_F(SkillWindowKeys, FKeysBindOwnedSkillsOfALevelAboveZero) {
  CSkillWndS* window = Open(0);
  EXPECT_EQ(button_->m_byKind, CCtrlSkillButton::kUse);
  // The key is refused, not just ignored, so it stays free for other handlers. F8 in the next
  // check is consumed without binding anything, which leaves the skill with key 0.
  EXPECT_FALSE(window->OnKeyDown(0, 114)) << "F3 over a skill of level 0";
  EXPECT_TRUE(window->OnKeyDown(0, 119)) << "F8 is consumed";
  EXPECT_EQ(GetMagicDataMgr().FindKeyOfSkill(1, 2), 0);
}

TEST_F(SkillWindowKeys, F3OverAnOwnedSkillBindsIt) {
  CSkillWndS* window = Open(3);
  EXPECT_TRUE(window->OnKeyDown(0, 114));
  EXPECT_NE(GetMagicDataMgr().FindKeyOfSkill(1, 2), 0);
}

// ---- Skill buttons -----------------------------------------------------------------------

TEST_F(TipTest, SkillButtonsChooseTheirPictureByKindStateAndLevel) {
  // A skill has three pictures in a row starting at this number; the plain, the second and the
  // third are told apart by adding 0, 1 or 2.
  const int base = CCtrlSkillButton::GetMagicTexIndex(2) - 2;
  ASSERT_GT(base, 0);
  struct Case {
    int kind;
    bool enabled;
    int level;
    int points;
    int texture;
  };
  // A texture of 0 means no picture. Kind 2 at level 0 depends on the unspent points: none gives
  // the plain picture, one gives the second. Disabled, it shows nothing at level 0 but the third
  // picture at level 3.
  const Case cases[] = {
      {1, true, 1, 0, base},     {1, false, 1, 0, base + 2}, {2, true, 0, 0, base},     {2, true, 0, 1, base + 1},
      {2, false, 0, 0, 0},       {2, false, 3, 0, base + 2}, {3, true, 1, 0, base},     {3, false, 1, 0, 0},
      {4, true, 1, 0, 0},        {0, true, 1, 0, 0},         {5, true, 1, 0, base + 2}, {5, false, 1, 0, 0},
      {6, true, 1, 0, base + 1}, {7, true, 1, 0, base + 1},  {7, false, 1, 0, 0},
  };
  CCtrlSkillButton button;
  button.SetMagic(2);
  for (const Case& c : cases) {
    button.m_byKind = static_cast<BYTE>(c.kind);
    button.m_bEnable = c.enabled ? 1 : 0;
    button.m_byLevel = static_cast<BYTE>(c.level);
    self_->m_character.m_record.byte14 = static_cast<BYTE>(c.points);
    EXPECT_EQ(button.BackgroundTexture(), c.texture) << c.kind << " " << c.enabled << " " << c.level;
  }
}

TEST_F(TipTest, PetSkillClicksCastOrCloseThePack) {
  auto* button = new CCtrlPetSkillBt;
  root_->AddControl(button, -1);
  button->Create(root_.get(), 0, 0, 40, 40, 0x4004, 0, nullptr);
  button->SetSkill(0x0421);  // skill 1, variant 1, level 1
  button->m_dwPetId = 55;
  button->m_bHover = 1;
  EXPECT_EQ(button->IconNumber(), 858);
  button->OnClick(0);
  ASSERT_FALSE(requests_.empty());
  EXPECT_EQ(requests_.back().header.id, 1299);
  EXPECT_EQ(requests_.back().header.at6, 1);
  EXPECT_EQ(requests_.back().header.at8, 1);
  requests_.clear();
  // The value differs from the earlier one by 0x40 alone, and that bit turns the click from a
  // request to the server into a command to the root.
  button->SetSkill(0x0461);  // the pet's pack is open
  button->OnClick(0);
  EXPECT_TRUE(requests_.empty());
  EXPECT_NE(FindCommand(796), nullptr);
  button->m_nDisplayKind = CCtrlPetSkillBt::kPlain;
  button->SetSkill(0x0421);
  button->OnClick(0);
  EXPECT_TRUE(requests_.empty()) << "a plain button never reacts";
}

TEST_F(TipTest, PetSkillConfirmationsNameTheVerbAndTheSkill) {
  ASSERT_TRUE(self_->m_xmlPetSkillMgr.LoadXmlText("<r><petskill Id=\"3\" Name=\"上交\"><level/></petskill></r>"));
  CCtrlPetSkillBt button;
  // The low bits hold the skill and 0x0400 its level, so this is skill 3 at level 1, the one in
  // the table above.
  button.SetSkill(0x0403);
  button.m_nMode = 3;
  button.StudySkill();
  EXPECT_EQ(TakeAlerts(), std::vector<std::string>{"你真的要删除上交这个技能吗？"});
  // Mode 2 has a verb as well, but for this skill, whose table lists a single level, no question
  // is asked. Taking the alerts emptied the list, so the first one is not seen again.
  button.m_nMode = 2;
  button.StudySkill();
  EXPECT_TRUE(TakeAlerts().empty());
}

// ---- Skill buttons' arithmetic -------------------------------------------------------------

TEST(SkillButton, KeyLabelsNameTheKeyOfEitherRow) {
  // Keys 1 to 7 are one row and 8 to 14 the other, both labelled F1 to F7: 9 is 7 + 2, hence F2. 0
  // and 15 lie just outside and have no label.
  const std::pair<int, const char*> cases[] = {{1, "F1"}, {7, "F7"}, {8, "F1"}, {9, "F2"}, {14, "F7"},
                                               {0, ""},   {15, ""}};
  for (const auto& [key, label] : cases) EXPECT_EQ(CCtrlSkillButton::KeyLabel(key), label) << key;
}

TEST(SkillButton, CoolDownSweepAndReadyFlash) {
  // Halfway between start and end, 500 of 1000, gives frame 5 of 10. The two windows below have no
  // positive length to divide by, so they give -1, meaning no sweep.
  EXPECT_EQ(CCtrlSkillButton::SweepFrame(1500, 1000, 2000, 10), 5);
  EXPECT_EQ(CCtrlSkillButton::SweepFrame(1000, 1000, 1000, 10), -1);  // an empty window
  EXPECT_EQ(CCtrlSkillButton::SweepFrame(1000, 2000, 1000, 10), -1);  // an end before the start
  EXPECT_EQ(CCtrlSkillButton::FlashAlpha(2000, 2000), 160);
  // The flash fades from 160 over 200 milliseconds: with 100 left, 160 * 100 / 200 = 80. With 1
  // left the division gives 0, which is still a flash, while -1 before the start and from 200 on
  // means none.
  EXPECT_EQ(CCtrlSkillButton::FlashAlpha(2100, 2000), 80);
  EXPECT_EQ(CCtrlSkillButton::FlashAlpha(2199, 2000), 0);
  EXPECT_EQ(CCtrlSkillButton::FlashAlpha(2200, 2000), -1);
  EXPECT_EQ(CCtrlSkillButton::FlashAlpha(1999, 2000), -1);
}

TEST(PetSkillButton, UnknownSkillsGetTheirOwnText) {
  EXPECT_EQ(CCtrlPetSkillBt::GetPetSkillText(0), "");
  EXPECT_EQ(CCtrlPetSkillBt::GetPetSkillText(30), "Id=30: 未知技能");
  // Another skill's text is fetched in between, so the repeated check shows that the text of 30
  // does not depend on the call before it.
  const std::string first = CCtrlPetSkillBt::GetPetSkillText(31);
  EXPECT_EQ(CCtrlPetSkillBt::GetPetSkillText(30), "Id=30: 未知技能") << first;
  EXPECT_EQ(CCtrlPetSkillBt::GetStudyVerb(2), std::string("升级"));
  // An unknown mode gives a null pointer and not an empty text, so a caller has to test it before
  // building a sentence.
  EXPECT_EQ(CCtrlPetSkillBt::GetStudyVerb(6), nullptr);
}

}  // namespace
}  // namespace itemstest
