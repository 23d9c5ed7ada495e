// The furniture catalogue: the series file with its pieces and grades, the contents file with
// its folders and help cards, and the card counts of house messages 24 and 26.
#include <gtest/gtest.h>

#include "housing/HomeHelpMgr.h"
#include "support/HousingFixture.h"
#include "support/WindowTestHelpers.h"

namespace housetest {
namespace {

// Drives the two catalogue managers through their public calls and checks the tables, counts and
// commands that result. Both managers are globals, so SetUp reloads them from the kit's XML after
// the base fixture is up, and TearDown empties them before the base goes down. Card messages enter
// as raw bytes through Cards, which hands them to UpdateCard. The effects are then read from the
// grade, piece, series and book counts, or from the lines, commands and requests the fixture
// records. Tests that need other data load their own small XML over the kit's.
class CatalogueTest : public HousingTest {
 protected:
  void SetUp() override {
    HousingTest::SetUp();
    ASSERT_TRUE(g_HomeHelpMgr.LoadXmlText(datakit::FurnitureXml()));
    ASSERT_TRUE(g_SeriesContentMgr.LoadXmlText(datakit::FurnitureContentXml()));
    // Card counts start at zero for every test, so the totals expected below come from that test's
    // own messages.
    g_HomeHelpMgr.ClearCardInfo();
  }
  void TearDown() override {
    g_HomeHelpMgr.Clear();
    g_SeriesContentMgr.Clear();
    HousingTest::TearDown();
  }
  // The length is passed apart from the data because bodies hold zero bytes and may end in the
  // middle of a pair.
  void Cards(const std::string& body, bool isNew) { g_HomeHelpMgr.UpdateCard(body.data(), body.size(), isNew); }
  std::vector<std::string> CatalogueLines() const { return Lines(12); }
};

TEST_F(CatalogueTest, TheSeriesFileBuildsPiecesGradesAndTheItemMap) {
  const CFurnitureSeries* series = g_HomeHelpMgr.FindSeries(1);
  ASSERT_NE(series, nullptr);
  EXPECT_EQ(series->m_name, "田园");
  EXPECT_NE(series->m_text.find("田园系列"), std::string::npos);
  ASSERT_EQ(series->m_furniture.size(), 2u);
  const CFurniture* table = series->GetFurniture(0);
  // The icon number is the file's picture number plus a base of 3000, here 110 + 3000 = 3110.
  EXPECT_EQ(table->m_iconNum, 110 + 3000);
  EXPECT_EQ(table->GetGrade(0)->m_items, std::vector<int32_t>{7});
  // A grade's position and its button index are separate numbers: position 1 carries button 2
  // here, while a grade that names no button gets 1.
  EXPECT_EQ(table->GetGrade(1)->m_gradeButtonIndex, 2);
  EXPECT_EQ(series->GetFurniture(1)->GetGrade(0)->m_gradeButtonIndex, 1);  // the default button
  EXPECT_EQ(series->GetFurniture(2), nullptr);
  EXPECT_EQ(g_HomeHelpMgr.FindFurnitureByItemIndex(5003)->m_name, "台灯");
  EXPECT_EQ(g_HomeHelpMgr.FindGradeByItemIndex(5002)->m_recommend, "推荐");
  EXPECT_EQ(g_HomeHelpMgr.FindSeriesByItemIndex(5010)->m_seriesId, 2);
  EXPECT_EQ(g_HomeHelpMgr.FindSeriesByItemIndex(1), nullptr);
}

TEST_F(CatalogueTest, GradesWithoutTextureAndDuplicateItemIndexes) {
  ASSERT_TRUE(g_HomeHelpMgr.LoadXmlText(
      "<f><series SeriesId=\"4\"><furniture><grade ItemIndex=\"9\"/><grade ItemIndex=\"9\" GradeButtonIndex=\"3\"/>"
      "</furniture></series></f>"));
  const CFurniture* piece = g_HomeHelpMgr.FindSeries(4)->GetFurniture(0);
  // Without a texture the picture number counts as 1, which gives 3000 + 1.
  EXPECT_EQ(piece->m_iconNum, 3001);
  Cards(CardPairs({{9, 2}}), false);
  EXPECT_EQ(piece->GetGrade(0)->m_cardNum, 0);  // the map points to the grade read last
  EXPECT_EQ(piece->GetGrade(1)->m_cardNum, 2);
  // The best grade is kept as the button index 3 from the file, not as the grade's position, which
  // is 1.
  EXPECT_EQ(piece->m_bestGrade, 3);
}

// Each case seeds a silent count, then sends the message under test. The first case goes from 3 to
// 9 in one step and must announce both thresholds, thumbnail line first. The second ends at 2,
// below both, yet still opens the series window, because opening depends on the new flag and a
// known index and not on a threshold.
TEST_F(CatalogueTest, CardTotalsOpenTheSeriesAndAnnounceThresholds) {
  struct Case {
    const char* what;
    int before;  // the table's cards before the message
    std::string body;
    bool isNew;
    std::vector<std::string> lines;
    bool opens;
  };
  const std::string thumbnail = "您的图册发生了变化，田园可浏览缩略图了";
  const std::string schematic = "您的图册发生了变化，田园可浏览示意图了";
  const Case cases[] = {
      {"3 to 9 in one message", 3, CardPairs({{5001, 3}}) + CardPairs({{5002, 6}}), true, {thumbnail, schematic}, true},
      {"0 to 2", 0, CardPairs({{5001, 2}}), true, {}, true},
      {"without the new flag", 0, CardPairs({{5001, 9}}), false, {}, false},
      {"an unknown index", 0, CardPairs({{4444, 9}}), true, {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    g_HomeHelpMgr.ClearCardInfo();
    Cards(CardPairs({{5001, c.before}}), false);
    lines_.clear();
    // The contents window has to be open first, since the case expects a command that closes it
    // (4366 with 0). The commands are cleared afterwards so that only those caused by the message
    // count.
    OpenWnd(4366);
    commands_.clear();
    Cards(c.body, c.isNew);
    EXPECT_EQ(CatalogueLines(), c.lines);
    EXPECT_EQ(SawCommand(4375, 1), c.opens);
    EXPECT_EQ(SawCommand(4366, 0), c.opens);
  }
  EXPECT_EQ(g_HomeHelpMgr.FindSeries(1)->m_cardTotal, 0);  // the unknown index changed nothing
}

// A tail shorter than a pair changes no count, but its bytes still replace the index that decides
// whether the series window opens. The first body applies 5003 and then ends on 0x1311, so nothing
// opens although 5003 is a known grade.
TEST_F(CatalogueTest, SpareBytesNameTheLastIndexButApplyNothing) {
  const std::string body = CardPairs({{5003, 1}}) + std::string("\x11\x13", 2);  // 5003, then index 0x1311
  Cards(body, true);
  EXPECT_EQ(g_HomeHelpMgr.FindGradeByItemIndex(5003)->m_cardNum, 1);
  EXPECT_FALSE(SawCommand(4375, 1));  // the last index (0x1311) has no grade
  commands_.clear();
  const std::string table = CardPairs({{5001, 1}}) + std::string("\xBB\x13\x05", 3);  // then index 5051
  Cards(table, true);
  EXPECT_FALSE(SawCommand(4375, 1));
  commands_.clear();
  // 5001 is 0x1389, so a spare byte 0x89 laid over its low byte gives 5001 again and the window
  // opens.
  Cards(CardPairs({{5001, 1}}) + std::string("\x89", 1), true);  // one spare byte: the pair's own index
  EXPECT_TRUE(SawCommand(4375, 1));
  // A count in a message replaces the old one. 5001 was sent twice with 1 card and still counts 1,
  // which with the one card of 5003 makes 2.
  EXPECT_EQ(g_HomeHelpMgr.GetBookTotal(), 2);
  g_HomeHelpMgr.ClearCardInfo();
  EXPECT_EQ(g_HomeHelpMgr.GetBookTotal(), 0);
  EXPECT_EQ(g_HomeHelpMgr.FindGradeByItemIndex(5001)->m_cardNum, 0);
  EXPECT_EQ(g_HomeHelpMgr.FindSeries(1)->m_cardTotal, 0);
}

TEST_F(CatalogueTest, TheContentsFileFillsFoldersCardsAndHelpTexts) {
  const CSeriesContentMgr& content = g_SeriesContentMgr;
  EXPECT_EQ(content.m_name, "家具图册");
  EXPECT_EQ(content.m_maxPetNum, 6);
  ASSERT_NE(content.GetFolder(0), nullptr);
  EXPECT_EQ(content.GetFolder(1), nullptr);
  EXPECT_EQ(content.GetFolder(-1), nullptr);
  const CSeriesIdInContent* series = content.FindSeriesById(2);
  ASSERT_NE(series, nullptr);
  EXPECT_EQ(series->m_text, "魔法系列介绍");
  EXPECT_EQ(content.FindSeriesById(1)->GetSuitablePet(1), 7);
  EXPECT_EQ(content.FindSeriesById(1)->GetSuitablePet(2), 0);
  EXPECT_EQ(content.GetCard(8)->m_name, "魔法壁炉");
  // Card 11 is a valid place that the file leaves blank, so it returns an entry with an empty
  // name. Place 18 is out of range and returns null, so callers need the null check as well.
  EXPECT_EQ(content.GetCard(11)->m_name, "");
  EXPECT_EQ(content.GetCard(18), nullptr);
  EXPECT_EQ(content.GetHelpText(0)->m_text, "帮助正文");
  EXPECT_EQ(content.GetGradeTabPop(0)->m_text, "普通提示");
  EXPECT_EQ(CSeriesContentMgr::GetFunctionDoodadKind(1), 49);
  EXPECT_EQ(CSeriesContentMgr::GetFunctionDoodadKind(2), 65535);
  EXPECT_EQ(CSeriesContentMgr::GetFunctionDoodadKind(3), 0);
}

TEST_F(CatalogueTest, SuitablePetsAndRepeatedCards) {
  ASSERT_TRUE(g_SeriesContentMgr.LoadXmlText(
      "<c><seriesfolder><series SeriesId=\"1\" SuitablePet=\"3  7\"/>"
      "<series SeriesId=\"2\" SuitablePet=\"1 2 3 4 5 6 7 8\"/></seriesfolder>"
      "<fireplace_intro Name=\"a\"/><fireplace_intro Name=\"b\" SurName=\"c\">t</fireplace_intro></c>"));
  const CSeriesIdInContent* gap = g_SeriesContentMgr.FindSeriesById(1);
  EXPECT_EQ(gap->m_petCount, 3);
  // The two spaces in "3  7" enclose an empty entry that keeps its place as 0, so the pets are 3,
  // 0, 7 and the sum is 300 + 0 + 7 = 307. The second series lists eight pets and keeps six.
  EXPECT_EQ(gap->GetSuitablePet(0) * 100 + gap->GetSuitablePet(1) * 10 + gap->GetSuitablePet(2), 307);
  EXPECT_EQ(g_SeriesContentMgr.FindSeriesById(2)->m_petCount, 6);
  EXPECT_EQ(g_SeriesContentMgr.GetCard(8)->m_name, "b");
  EXPECT_EQ(g_SeriesContentMgr.GetCard(8)->m_text, "t");
}

TEST_F(CatalogueTest, NumbersWithoutRoomForTheirPictureBaseShowNoPicture) {
  struct Case {
    const char* itemTex;
    int32_t icon;
  };
  // The base of 3000 must still fit in 32 bits: 2147480647 + 3000 is exactly 2147483647 and is
  // kept, while one more gives 0, meaning no picture. A negative number is simply added, -5 + 3000
  // = 2995.
  const Case cases[] = {{"2147483647", 0}, {"99999999999", 0}, {"2147480648", 0}, {"2147480647", 2147483647}, {"-5", 2995}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.itemTex);
    ASSERT_TRUE(g_HomeHelpMgr.LoadXmlText(std::string("<f><series SeriesId=\"4\"><furniture><grade ItemIndex=\"9\" ItemTex=\"") +
                                          c.itemTex + "\"/></furniture></series></f>"));
    const CFurniture* piece = g_HomeHelpMgr.FindSeries(4)->GetFurniture(0);
    EXPECT_EQ(piece->m_iconNum, c.icon);
    EXPECT_EQ(g_HomeHelpMgr.FindGradeByItemIndex(9), piece->GetGrade(0)) << "the grade itself is kept";
  }
  ASSERT_TRUE(g_SeriesContentMgr.LoadXmlText(
      "<c><seriesfolder><series SeriesId=\"1\" PicId=\"2147483647\"/><series SeriesId=\"2\" PicId=\"2147476547\"/>"
      "<series SeriesId=\"3\" PicId=\"5\"/></seriesfolder></c>"));
  EXPECT_EQ(g_SeriesContentMgr.FindSeriesById(1)->GetPicture(), 0);
  // Series pictures use a base of 7100, so 2147476547 is the largest PicId that still fits, and
  // PicId 5 gives 7105.
  EXPECT_EQ(g_SeriesContentMgr.FindSeriesById(2)->GetPicture(), 2147483647);
  EXPECT_EQ(g_SeriesContentMgr.FindSeriesById(3)->GetPicture(), 7105);
}

TEST_F(CatalogueTest, CardTotalsStopAtTheLimit) {
  // 40,000 grades of 65,535 cards each pass the 32-bit range in the series and the book.
  constexpr int kPieces = 200;
  constexpr int kGrades = 200;
  std::string table = "<f><series SeriesId=\"4\">";
  std::string body;
  for (int piece = 0; piece < kPieces; ++piece) {
    table += "<furniture>";
    for (int grade = 0; grade < kGrades; ++grade) {
      // Indexes run from 0 to 39,999 without repeats. A repeated index would send both counts to
      // the grade read last, and the totals would fall short.
      const int index = piece * kGrades + grade;
      table += "<grade ItemIndex=\"" + std::to_string(index) + "\"/>";
      body += CardPairs({{index, 65535}});
    }
    table += "</furniture>";
  }
  ASSERT_TRUE(g_HomeHelpMgr.LoadXmlText(table + "</series></f>"));
  Cards(body, false);
  // One piece holds 200 * 65535 = 13,107,000 cards, which fits. The series would reach
  // 2,621,400,000 and stops at 2147483647 instead of turning negative.
  EXPECT_EQ(g_HomeHelpMgr.FindSeries(4)->GetFurniture(0)->m_cardTotal, kGrades * 65535);
  EXPECT_EQ(g_HomeHelpMgr.FindSeries(4)->m_cardTotal, 2147483647);
  EXPECT_EQ(g_HomeHelpMgr.GetBookTotal(), 2147483647);
}

TEST_F(CatalogueTest, DamagedOrMissingTablesLeaveAnEmptyCatalogue) {
  // A local manager starts empty, so anything found in it afterwards could only come from the
  // failed loads.
  CHomeHelpMgr furniture;
  EXPECT_FALSE(furniture.LoadXmlText("<f><series SeriesId=\"1\">"));
  EXPECT_TRUE(furniture.GetSeries().empty());
  EXPECT_FALSE(furniture.AutoLoadFile("/nonexistent/furniture"));
  EXPECT_FALSE(furniture.LoadFile("/nonexistent/furniture.pkt"));
  EXPECT_EQ(furniture.FindSeries(1), nullptr);
}

TEST_F(CatalogueTest, OpeningTheBookAsksForTheAssistantThenTheContents) {
  // The series window is opened first so that the command closing it (4375 with 0) can be seen,
  // and the requests sent on opening are dropped before the book is asked for.
  OpenWnd(4375);
  requests_.clear();
  CSeriesContentMgr::OpenBook();
  EXPECT_TRUE(SawCommand(796, 0));
  EXPECT_TRUE(SawCommand(4375, 0));
  std::vector<SentRequest> houseOps;  // the pet window, closed in game, sends its own request
  for (const SentRequest& request : requests_)
    if (request.header.id == 1428) houseOps.push_back(request);
  ASSERT_EQ(houseOps.size(), 2u);
  // The order matters here: operation 33 goes out before 27.
  EXPECT_EQ(houseOps[0].header.at10, 33);
  EXPECT_EQ(houseOps[1].header.at10, 27);
  EXPECT_TRUE(houseOps[1].body.empty());
}

}  // namespace
}  // namespace housetest
