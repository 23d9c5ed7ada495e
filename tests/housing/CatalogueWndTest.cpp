// The catalogue windows without a screen: the contents list and its pages, the series pick and
// what a series' card total allows, the page modes, the bookmark identification, the crafting
// check with the tutorial materials and the blueprint question, and the series window's grid,
// grade buttons, highlight and copying.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "housing/FurnitureContentWnd.h"
#include "housing/FurnitureHelpWnd.h"
#include "housing/HomeHelpMgr.h"
#include "items/ClientGoodBufMgr.h"
#include "items/ComposeFrame.h"
#include "items/CtrlGoodIcon.h"
#include "quests/NewbieGuide.h"
#include "support/HousingFixture.h"
#include "support/QueuedBoxes.h"
#include "support/WindowTestHelpers.h"
#include "support/WireBytes.h"
#include "ui/ButtonS.h"
#include "ui/RadioGroup.h"
#include "ui/ToolkitServices.h"

namespace housetest {
namespace {

using wirebytes::U32s;

// Plays the catalogue windows by sending them messages directly and reading back their state.
// Opening a window builds its rows or grid from the two global managers, and clicks and picks then
// change its page, mode, piece or grade. Messages meant for the next frame are recorded in frames_
// instead of being delivered, so a test hands them to the window itself to continue. The goods
// live in static packs and in g_ClientGoodBufMgr, shared by all windows, so the fixture resets
// them around each test. Results show up as recorded requests, queued box texts and the contents
// of the packs.
constexpr int kCompose = CCtrlGoodIcon::kPackCompose;
constexpr int kGarden = 3;  // the kit's series of 16 pieces

// The tests fill this by position, in the order id, stdMode, looks, shape, name, index. Moving a
// field would change their goods, in places without a compile error.
struct GoodSpec {
  DWORD id = 0;
  WORD stdMode = 0;
  WORD looks = 0;
  WORD shape = 0;
  const char* name = "";
  WORD index = 0;
};

// Expected body of a copy request: the good's four-byte id, then the grade's two-byte item index,
// six bytes with no padding between them.
std::string CopyBody(DWORD id, WORD index) {
  return U32s({id}) + std::string(reinterpret_cast<const char*>(&index), sizeof index);
}

class CatalogueWnd : public HousingTest {
 protected:
  static constexpr int kBag = CCtrlGoodIcon::kPackBag;
  void SetUp() override {
    HousingTest::SetUp();
    ASSERT_TRUE(g_HomeHelpMgr.LoadXmlText(datakit::FurnitureXml()));
    ASSERT_TRUE(g_SeriesContentMgr.LoadXmlText(datakit::FurnitureContentXml()));
    g_HomeHelpMgr.ClearCardInfo();
    // The toolkit services are shared by the whole process, and the replacement captures this
    // fixture. TearDown must put the old function back, or later calls would reach a destroyed
    // object.
    savedFrameMsg_ = GetToolkitServices().pushFrameMsg;
    GetToolkitServices().pushFrameMsg = [this](int code, WPARAM first, LPARAM second, CControl*) {
      frames_.push_back({code, first, second});
    };
    // The windows' last place and the crafting count are static, so values left by an earlier test
    // would move the window or shift the first crafting slot.
    CFurnitureBaseWnd::Place() = {};
    CCtrlGoodIcon::PackCount(kCompose) = 0;
  }
  void TearDown() override {
    // The windows go first, while the tables they were built from are still loaded and the
    // recorder still takes anything they push.
    root_->DestroyChildren();
    GetToolkitServices().pushFrameMsg = savedFrameMsg_;
    g_HomeGuide.Clear();
    g_ClientGoodBufMgr.InitBuf(32, false);
    g_HomeHelpMgr.Clear();
    g_SeriesContentMgr.Clear();
    HousingTest::TearDown();
  }
  template <typename Window>
  Window* Open(Window* window, LPARAM param = 0) {
    return OpenUnder(*root_, window, param);
  }
  // Sends the click notice straight to the window, so it arrives even when the control is hidden
  // or disabled. For a radio group, first carries the button's position.
  static void Click(CControl* window, CControl* control, WPARAM first = 0) {
    window->Msg(kNtClicked, first, CtrlParam(control));
  }
  static CGoodRecord& Put(int pack, int slot, const GoodSpec& spec) {
    GoodWire wire{};
    wire.id = spec.id;
    wire.StdMode = spec.stdMode;
    wire.Looks = spec.looks;
    // The shape is stored high byte first, so shape 2 becomes the bytes 0 and 2.
    wire.Shape[0] = static_cast<BYTE>(spec.shape >> 8);
    wire.Shape[1] = static_cast<BYTE>(spec.shape & 0xFF);
    // The wire record starts zeroed and at most size - 1 bytes are copied, so the name stays
    // terminated even when it is cut.
    std::strncpy(wire.name, spec.name, sizeof wire.name - 1);
    wire.Index = spec.index;
    CGoodRecord& good = CCtrlGoodIcon::FindPackHead(pack)[slot];
    good.SetWire(reinterpret_cast<const BYTE*>(&wire), true);
    return good;
  }
  // A good in the next crafting slot, as the frame takes it.
  static void PutInFrame(const GoodSpec& spec) {
    // The count doubles as the next free slot and is a reference into the pack, so the good must
    // be written before the count goes up. The source pack is set to the bag because closing or
    // copying returns the goods there.
    int& count = CCtrlGoodIcon::PackCount(kCompose);
    Put(kCompose, count, spec).SetSrcPack(kBag);
    ++count;
  }
  // Without the new flag the counts load silently, with no command to open the series window.
  void Cards(const std::string& body, bool isNew = false) { g_HomeHelpMgr.UpdateCard(body.data(), body.size(), isNew); }
  std::vector<std::string> Boxes() {
    return TakeQueuedTexts();
  }
  // Looks through all messages recorded since the test began, in any order. frames_ is not cleared
  // between steps, so a match may come from an earlier one.
  bool Framed(int id, int type, LPARAM value) const {
    for (const SeenCommand& frame : frames_)
      if (frame.id == id && static_cast<int>(frame.type) == type && frame.value == value) return true;
    return false;
  }
  // Whether a good of the id is in the bag (returned goods take the first free slot).
  static bool InBag(DWORD id) {
    const CGoodRecord* bag = CCtrlGoodIcon::FindPackHead(CCtrlGoodIcon::kPackWholeBag);
    for (int i = 0; i < CCtrlGoodIcon::FindPackMax(CCtrlGoodIcon::kPackWholeBag); ++i)
      if (bag[i].Wire().id == id) return true;
    return false;
  }
  // Empties every slot that holds the id by setting the id to 0, without sending anything.
  static void TakeFromBag(DWORD id) {
    CGoodRecord* bag = CCtrlGoodIcon::FindPackHead(CCtrlGoodIcon::kPackWholeBag);
    for (int i = 0; i < CCtrlGoodIcon::FindPackMax(CCtrlGoodIcon::kPackWholeBag); ++i)
      if (bag[i].Wire().id == id) bag[i].SetId(0);
  }
  std::size_t ComposeRequests() const {
    std::size_t count = 0;
    // The conditional takes in both comparisons, so a request adds 1 only if the id and the at6
    // value match. The count covers everything still in requests_, which is why some tests compare
    // it with an earlier value.
    for (const SentRequest& request : requests_) count += request.header.id == 1299 && request.header.at6 == 5 ? 1 : 0;
    return count;
  }

  std::vector<SeenCommand> frames_;
  std::function<void(int, WPARAM, LPARAM, CControl*)> savedFrameMsg_;
};

// ---- Contents ----

TEST_F(CatalogueWnd, TheContentsListTheBookInRowsAndPicksTheFirstSeries) {
  auto* window = Open(new CFurnitureContentWnd);
  using Row = CFurnitureContentWnd::ContentRow;
  const std::vector<Row> rows = {{1, -1, -1}, {3, -1, -1}, {2, -1, 0}, {4, -1, -1}, {0, -1, -1},
                                 {0, 0, -1},  {0, 0, 0},   {0, 0, 1}, {0, 0, 2},   {5, -1, -1}};
  EXPECT_EQ(window->GetRows(), rows);
  EXPECT_EQ(window->GetPageCount(), 1);
  EXPECT_EQ(window->GetMode(), CFurnitureContentWnd::kModeCard);  // a new window identifies
  EXPECT_EQ(window->GetPickedId(), 1);
  // The spacer draws nothing: nine of the ten rows are links.
  ASSERT_EQ(window->m_linkTexts.size(), 9u);
  // The spacer is row 4 and makes no link, so links after it sit one place before their row. Link
  // 5 is row 6, the first series, at y = 85 + 18 * 6 = 193.
  const auto& series = window->m_linkTexts[5];
  EXPECT_EQ(series.text, "田园");
  EXPECT_EQ(series.x, 54);
  EXPECT_EQ(series.y, 85 + 18 * 6);
  EXPECT_EQ(series.code, CFurnitureContentWnd::kId);
  EXPECT_EQ(series.first, CFurnitureContentWnd::kPickSeries);
  EXPECT_EQ(series.second, 1);
  EXPECT_EQ(window->m_linkTexts[4].normalColor, 0xFF00FFFFu);  // the folder header, not clickable
  EXPECT_EQ(window->m_linkTexts[4].code, 0);
  EXPECT_EQ(window->m_linkTexts[8].text, "更多");
}

TEST_F(CatalogueWnd, SixteenRowsMakeTwoPagesAndNextStopsOnTheLast) {
  std::string content = "<c><seriesfolder Name=\"f\"><series SeriesId=\"1\" Name=\"s\"/></seriesfolder>";
  for (int h = 0; h < 10; ++h) content += "<help Name=\"h" + std::to_string(h) + "\">t</help>";
  ASSERT_TRUE(g_SeriesContentMgr.LoadXmlText(content + "</c>"));
  auto* window = Open(new CFurnitureContentWnd);
  // A page holds 15 rows, so the sixteenth stands alone on the second page and starts again at the
  // top, y 85. Prev on the first page and Next on the last leave the page as it is.
  ASSERT_EQ(window->GetRows().size(), 16u);
  EXPECT_EQ(window->GetPageCount(), 2);
  Click(window, window->GetPrev());
  EXPECT_EQ(window->GetPage(), 0);
  Click(window, window->GetNext());
  EXPECT_EQ(window->GetPage(), 1);
  ASSERT_EQ(window->m_linkTexts.size(), 1u);
  EXPECT_EQ(window->m_linkTexts[0].y, 85);
  Click(window, window->GetNext());
  EXPECT_EQ(window->GetPage(), 1);
}

TEST_F(CatalogueWnd, ABookWithoutSeriesPicksNothing) {
  ASSERT_TRUE(g_SeriesContentMgr.LoadXmlText("<c><help Name=\"h\">t</help></c>"));
  auto* window = Open(new CFurnitureContentWnd);
  // Picking id -1 must not match the "nothing picked" value and bring up the crafting button.
  window->Msg(CFurnitureContentWnd::kId, CFurnitureContentWnd::kPickSeries, -1);
  EXPECT_EQ(window->GetPickedId(), -1);
  EXPECT_EQ(window->GetPickedFolder(), -1);
  EXPECT_FALSE(window->GetGoCompose()->m_bShow);
}

TEST_F(CatalogueWnd, ASeriesTotalDecidesCraftingPictureAndZoom) {
  // Two cards in total are enough for the number after the name and for crafting, but not for the
  // picture or the zoom.
  Cards(CardPairs({{5001, 1}, {5002, 1}}));
  auto* window = Open(new CFurnitureContentWnd);
  window->Msg(CFurnitureContentWnd::kId, CFurnitureContentWnd::kPickSeries, 1);
  EXPECT_EQ(window->GetMode(), CFurnitureContentWnd::kModeSeries);
  EXPECT_EQ(window->m_linkTexts[5].text, "田园(2)");
  EXPECT_TRUE(window->GetGoCompose()->m_bShow);
  EXPECT_FALSE(window->IsViewable());
  EXPECT_FALSE(window->GetZoom()->m_bShow);
  EXPECT_FALSE(window->GetIdentify()->m_bShow);

  // The new counts replace the old ones, so the total is 8, not 10. The series is picked again so
  // that the window takes up the new total.
  Cards(CardPairs({{5001, 4}, {5002, 4}}));
  window->Msg(CFurnitureContentWnd::kId, CFurnitureContentWnd::kPickSeries, 1);
  EXPECT_TRUE(window->IsViewable());
  EXPECT_TRUE(window->GetZoom()->m_bShow);
  // The series without cards offers nothing.
  window->Msg(CFurnitureContentWnd::kId, CFurnitureContentWnd::kPickSeries, 2);
  EXPECT_FALSE(window->GetGoCompose()->m_bShow);
  EXPECT_FALSE(window->IsViewable());
  // The picked series is its position in the folder, so id 2 reads as 1 here.
  EXPECT_EQ(window->GetPickedSeries(), 1);
}

TEST_F(CatalogueWnd, PageModesShowTheirControls) {
  auto* window = Open(new CFurnitureContentWnd);
  struct Case {
    int type;
    LPARAM value;
    int mode;
    bool slot;
    bool frame;
  };
  const Case cases[] = {{CFurnitureContentWnd::kComposePage, 0, CFurnitureContentWnd::kModeCompose, false, true},
                        {CFurnitureContentWnd::kHelpPage, 0, CFurnitureContentWnd::kModeHelp, false, false},
                        {CFurnitureContentWnd::kCardPage, 0, CFurnitureContentWnd::kModeCard, true, false}};
  for (const Case& c : cases) {
    window->Msg(CFurnitureContentWnd::kId, static_cast<WPARAM>(c.type), c.value);
    EXPECT_EQ(window->GetMode(), c.mode) << c.type;
    // Leaving the series for another page sets the picked id to 0, unlike the -1 of a book that
    // has no series.
    EXPECT_EQ(window->GetPickedId(), 0) << c.type;
    EXPECT_EQ(window->GetCardSlot()->m_bShow != 0, c.slot) << c.type;
    EXPECT_EQ(window->GetComposeFrame()->m_bShow != 0, c.frame) << c.type;
  }
  // A help position the book does not have changes nothing.
  window->Msg(CFurnitureContentWnd::kId, CFurnitureContentWnd::kHelpPage, 5);
  EXPECT_EQ(window->GetMode(), CFurnitureContentWnd::kModeCard);
}

TEST_F(CatalogueWnd, GoingToCraftingNeedsAPickedSeriesAndLeavesOnTheNextFrame) {
  auto* window = Open(new CFurnitureContentWnd);
  // A new window has already picked the first series, so the card page is shown first to drop that
  // pick. Otherwise the box about choosing a series would not appear.
  window->Msg(CFurnitureContentWnd::kId, CFurnitureContentWnd::kCardPage, 0);
  window->Msg(CFurnitureContentWnd::kId, CFurnitureContentWnd::kGoCompose, 0);
  EXPECT_EQ(Boxes(), std::vector<std::string>{"您还没有选择家具"});
  EXPECT_TRUE(frames_.empty());
  window->Msg(CFurnitureContentWnd::kId, CFurnitureContentWnd::kPickSeries, 3);
  Click(window, window->GetGoCompose());
  EXPECT_TRUE(Framed(4366, CFurnitureContentWnd::kGoCompose, 0));
  // The click has only queued kGoCompose. Delivering it by hand closes the contents window (4366
  // with 0) and opens the series window (4375 with 1) on series 3.
  window->Msg(CFurnitureContentWnd::kId, CFurnitureContentWnd::kGoCompose, 0);
  EXPECT_TRUE(Framed(4366, 0, 0));
  EXPECT_TRUE(Framed(4375, 1, 3));
}

TEST_F(CatalogueWnd, TheBookmarkGoesIntoTheSlotAndIdentifiesAsRequest24) {
  // The bookmark has to be in the bag before the window opens, because opening is what moves it
  // into the slot.
  Put(kBag, 4, {77, 274, 2089, 1, "精灵书签", 2626});
  auto* window = Open(new CFurnitureContentWnd);
  ASSERT_EQ(g_ClientGoodBufMgr.GetCount(), 1);
  EXPECT_EQ(g_ClientGoodBufMgr.GetBuf()[0].Wire().id, 77u);
  Click(window, window->GetIdentify());
  ASSERT_EQ(HouseRequests(24).size(), 1u);
  EXPECT_EQ(HouseRequests(24)[0].body, U32s({77}));
  // Sending the request empties the slot at once, so a second click has no id to send and cannot
  // repeat the request.
  EXPECT_EQ(g_ClientGoodBufMgr.GetCount(), 0);
  // An empty slot sends nothing.
  Click(window, window->GetIdentify());
  EXPECT_EQ(HouseRequests(24).size(), 1u);
}

TEST_F(CatalogueWnd, TheHouseTutorialTakesItsGiftBookmark) {
  Put(kBag, 2, {78, 274, 2089, 1, "精灵书签(赠)", 2805});
  // The step is set before the window opens, since opening takes the gift bookmark (index 2805
  // instead of 2626) and moves the guide on from 10 to 13.
  g_HomeGuide.SetStep(10);
  ASSERT_EQ(g_HomeGuide.GetKey(), 10);
  Open(new CFurnitureContentWnd);
  EXPECT_EQ(g_ClientGoodBufMgr.GetBuf()[0].Wire().id, 78u);
  EXPECT_EQ(g_HomeGuide.GetKey(), 13);
}

TEST_F(CatalogueWnd, TheBookmarkWindowIdentifiesAndGoesBackToTheContents) {
  auto* window = Open(new CFurnitureCardWnd);
  // This test fills the slot itself after opening, using the id of the good it has just put in the
  // bag.
  g_ClientGoodBufMgr.PutGood(Put(kBag, 0, {81, 274, 2089, 1, "精灵书签", 2626}).Wire().id, false);
  Click(window, window->GetIdentify());
  ASSERT_EQ(HouseRequests(24).size(), 1u);
  EXPECT_EQ(HouseRequests(24)[0].body, U32s({81}));
  window->Msg(CFurnitureCardWnd::kId, CFurnitureCardWnd::kBackToContents, 0);
  EXPECT_TRUE(Framed(4372, 0, 0));
  EXPECT_TRUE(Framed(4366, 1, 0));
}

TEST_F(CatalogueWnd, TheSecondCatalogueWindowOpensWhereTheFirstWasLeft) {
  auto* first = Open(new CFurnitureContentWnd);
  // The place is held in CFurnitureBaseWnd and not in a window, so it outlives the first window
  // and a window of another class picks it up.
  first->Move(12, 34);
  CControl* gone = first;
  root_->RemoveControl(&gone);
  auto* second = Open(new CFurnitureHelpWnd, kGarden);
  EXPECT_EQ(second->m_nX, 12);
  EXPECT_EQ(second->m_nY, 34);
}

// ---- Crafting ----

TEST_F(CatalogueWnd, CraftingAsksForABlueprintUnlessOneIsInTheFrame) {
  auto* window = Open(new CFurnitureContentWnd);
  window->Msg(CFurnitureContentWnd::kId, CFurnitureContentWnd::kComposePage, 0);
  // A board alone is no blueprint, and the bag has none either, so the click ends in a notice and
  // no request.
  PutInFrame({91, 100, 1373, 0, "木板"});
  Click(window, window->GetComposeButton());
  std::vector<std::string> boxes = Boxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].find("尚无家具图纸"), std::string::npos);
  EXPECT_EQ(ComposeRequests(), 0u);

  Put(kBag, 7, {92, 173, 500, 1, "家具图纸"});
  Click(window, window->GetComposeButton());
  boxes = Boxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].find("有家具图纸，是否要使用"), std::string::npos);
  // OK on the question: the blueprint moves into the frame and crafting goes out with it.
  window->Msg(CFurnitureContentWnd::kId, CFurnitureBaseWnd::kBluePrintThenCompose, 0);
  EXPECT_EQ(CCtrlGoodIcon::PackCount(kCompose), 2);
  EXPECT_EQ(CCtrlGoodIcon::FindPackHead(kCompose)[1].Wire().id, 92u);
  EXPECT_EQ(CCtrlGoodIcon::FindPackHead(kBag)[7].Wire().id, 0u);
  EXPECT_EQ(ComposeRequests(), 1u);

  // Crafting leaves the goods in the frame, so the second click finds the blueprint there and
  // sends without asking.
  Click(window, window->GetComposeButton());  // the blueprint is in the frame now
  EXPECT_TRUE(Boxes().empty());
  EXPECT_EQ(ComposeRequests(), 2u);
}

TEST_F(CatalogueWnd, AFullFrameKeepsTheBlueprintInTheBag) {
  auto* window = Open(new CFurnitureContentWnd);
  // Eight goods fill the frame. The blueprint then has no slot to go to and stays in the bag, but
  // the crafting request is still sent.
  for (DWORD id = 1; id <= 8; ++id) PutInFrame({id, 100, 1373, 0, "木板"});
  Put(kBag, 0, {92, 173, 500, 1, "家具图纸"});
  window->Msg(CFurnitureContentWnd::kId, CFurnitureBaseWnd::kBluePrintThenCompose, 0);
  EXPECT_EQ(CCtrlGoodIcon::FindPackHead(kBag)[0].Wire().id, 92u);
  EXPECT_EQ(CCtrlGoodIcon::PackCount(kCompose), 8);
  EXPECT_EQ(ComposeRequests(), 1u);
}

TEST_F(CatalogueWnd, TheTutorialCraftsWithBothGiftMaterialsOnly) {
  struct Case {
    std::vector<GoodSpec> goods;
    bool crafts;
  };
  const Case cases[] = {
      {{{1, 100, 1379, 0, "精纯铁块(赠)"}}, false},
      {{{1, 100, 1379, 0, "精纯铁块(赠)"}, {2, 100, 1373, 0, "精纯木板"}}, false},
      {{{1, 100, 1373, 0, "精纯木板(赠)"}, {2, 100, 1379, 0, "精纯铁块(赠)"}}, true},
  };
  auto* window = Open(new CFurnitureContentWnd);
  g_HomeGuide.SetStep(15);
  for (const Case& c : cases) {
    // The window stays open across the cases, so the goods and the count are both reset. Clearing
    // only the goods would leave the next case writing to a later slot.
    CCtrlGoodIcon::ClearItems(kCompose, 0);
    CCtrlGoodIcon::PackCount(kCompose) = 0;
    for (const GoodSpec& good : c.goods) PutInFrame(good);
    const std::size_t before = ComposeRequests();
    Click(window, window->GetComposeButton());
    const std::vector<std::string> boxes = Boxes();
    EXPECT_EQ(ComposeRequests() - before, c.crafts ? 1u : 0u) << c.goods.size();
    EXPECT_EQ(boxes, c.crafts ? std::vector<std::string>{}
                              : std::vector<std::string>{"请放入精纯铁块(赠)*5和精纯木板(赠)*2后再点击合成！"});
  }
}

TEST_F(CatalogueWnd, ClosingReturnsTheFrameGoodsAndTheBookmark) {
  Put(kBag, 3, {77, 274, 2089, 1, "精灵书签", 2626});
  auto* window = Open(new CFurnitureContentWnd);
  // The bookmark was put in slot 3 but is gone from the bag, so finding it after closing proves
  // that it came back and had not simply stayed there.
  EXPECT_FALSE(InBag(77));  // taken out into the slot
  PutInFrame({93, 100, 1373, 0, "木板"});
  window->DoBeforeClose();
  CControl* gone = window;
  root_->RemoveControl(&gone);
  EXPECT_TRUE(InBag(77));
  EXPECT_TRUE(InBag(93));
  EXPECT_EQ(CCtrlGoodIcon::PackCount(kCompose), 0);
}

// ---- The series window ----

TEST_F(CatalogueWnd, ASeriesOfSixteenPiecesHasTwoPagesOfPictures) {
  auto* window = Open(new CFurnitureHelpWnd, kGarden);
  EXPECT_EQ(window->GetPageCount(), 2);
  // A page shows 15 pieces. The sixteenth takes the first cell of page two, at x 30 and y 243, and
  // keeps its number 16 in the link text.
  EXPECT_EQ(window->m_linkTexts.size(), 15u);
  Click(window, window->GetNext());
  ASSERT_EQ(window->m_linkTexts.size(), 1u);
  EXPECT_EQ(window->m_linkTexts[0].x, 30);
  EXPECT_EQ(window->m_linkTexts[0].y, 243);
  EXPECT_EQ(window->m_linkTexts[0].text, CFurnitureHelpWnd::PieceLinkText("花园家具16", 16));
  Click(window, window->GetNext());
  EXPECT_EQ(window->GetPage(), 1);
}

TEST_F(CatalogueWnd, ASeriesWithoutCardsShowsBlackPiecesAndNoCopy) {
  auto* window = Open(new CFurnitureHelpWnd, kGarden);
  EXPECT_EQ(window->GetCurPiece(), -1);
  EXPECT_EQ(window->GetGrades(), nullptr);
  EXPECT_FALSE(window->GetCopy()->m_bShow);
  for (const auto& link : window->m_linkTexts) {
    // A piece without cards is drawn black with code 0, so its link sends no pick.
    EXPECT_EQ(link.normalColor, 0xFF000000u);
    EXPECT_EQ(link.code, 0);
  }
  // A series not in the catalogue: no pages and no pieces.
  auto* unknown = Open(new CFurnitureHelpWnd, 99);
  EXPECT_EQ(unknown->GetPageCount(), 0);
  EXPECT_TRUE(unknown->m_linkTexts.empty());
}

TEST_F(CatalogueWnd, CardsMakeThePieceCurrentWithItsGradeButtons) {
  Cards(CardPairs({{5100, 1}, {5101, 2}, {5102, 1}}));  // piece 1 both grades, piece 2 plain
  auto* window = Open(new CFurnitureHelpWnd, kGarden);
  EXPECT_EQ(window->GetCurPiece(), 0);
  // Both grades have cards, and the window chooses the later one, position 1, not the first that
  // has any.
  EXPECT_EQ(window->GetCurGrade(), 1);  // the best carded grade
  ASSERT_NE(window->GetGrades(), nullptr);
  EXPECT_EQ(window->GetGrades()->GetRadioCount(), 2);
  EXPECT_EQ(window->GetGrades()->m_nY, 58);
  EXPECT_EQ(window->GetGrades()->GetRadio(1)->m_nY - window->GetGrades()->GetRadio(0)->m_nY, 68);
  EXPECT_TRUE(window->GetCopy()->m_bShow);
  EXPECT_EQ(window->m_linkTexts[0].normalColor, 0xFFFFFFFFu);
  EXPECT_EQ(window->m_linkTexts[0].tip, "花园家具1");
  // The grade frame follows the first piece's link.
  EXPECT_EQ(window->m_linkTexts[1].x, 30 - 3);
  EXPECT_EQ(window->m_linkTexts[1].picNumber, 7310);
  EXPECT_EQ(window->m_linkTexts[2].code, CFurnitureHelpWnd::kId);  // piece 2
  EXPECT_EQ(window->m_linkTexts[3].code, 0);                       // piece 3 has no cards

  window->Msg(CFurnitureHelpWnd::kId, CFurnitureHelpWnd::kPickPiece, 1);
  EXPECT_EQ(window->GetCurPiece(), 1);
  EXPECT_EQ(window->GetGrades()->GetRadioCount(), 1);
  EXPECT_EQ(window->GetComposeFrame()->GetSlotIcon(0) != nullptr, true);
  // Positions that name no piece, and grades without cards, change nothing.
  window->Msg(CFurnitureHelpWnd::kId, CFurnitureHelpWnd::kPickPiece, 40);
  window->Msg(CFurnitureHelpWnd::kId, CFurnitureHelpWnd::kPickGrade, 3);
  EXPECT_EQ(window->GetCurPiece(), 1);
  EXPECT_FALSE(window->IsHighlighted());
}

TEST_F(CatalogueWnd, GradeLooksAndTheTipsOfGradesWithoutCards) {
  // Buttons 1 to 4 map to pictures 578 to 581, that is 577 plus the index. Anything outside that
  // range gives 0.
  const std::pair<int, int> looks[] = {{1, 578}, {2, 579}, {3, 580}, {4, 581}, {5, 0}, {0, 0}};
  for (const auto& [index, look] : looks) EXPECT_EQ(CFurnitureHelpWnd::GradeButtonLook(index), look) << index;
  Cards(CardPairs({{5101, 1}}));  // the fine grade only
  auto* window = Open(new CFurnitureHelpWnd, kGarden);
  CCtrlRadioGroup* grades = window->GetGrades();
  ASSERT_NE(grades, nullptr);
  EXPECT_EQ(window->GetCurGrade(), 1);
  EXPECT_FALSE(grades->GetRadio(0)->IsEnabled());
  EXPECT_STREQ(grades->GetRadio(0)->GetTips(), "普通说明");
  // The click reaches the window although the button is disabled. The window answers with the
  // grade's text from the contents file, keeps grade 1 and leaves the button disabled.
  Click(window, grades, 0);
  EXPECT_EQ(Boxes(), std::vector<std::string>{"普通提示"});
  EXPECT_EQ(window->GetCurGrade(), 1);
  EXPECT_FALSE(grades->GetRadio(0)->IsEnabled());
}

TEST_F(CatalogueWnd, NewCardsOpenTheSeriesOnTheHighlightedGrade) {
  Cards(CardPairs({{5100, 1}, {5101, 1}}), true);
  EXPECT_TRUE(SawCommand(4375, 1));
  auto* window = Open(new CFurnitureHelpWnd, kGarden);
  // These two messages name the piece and then one of its grades. Grade 0 becomes current although
  // grade 1 has a card too, and it is highlighted until the player clicks another grade.
  window->Msg(CFurnitureHelpWnd::kId, CFurnitureHelpWnd::kPickPiece, 0);
  window->Msg(CFurnitureHelpWnd::kId, CFurnitureHelpWnd::kPickGrade, 0);
  EXPECT_EQ(window->GetCurGrade(), 0);
  EXPECT_TRUE(window->IsHighlighted());
  Click(window, window->GetGrades(), 1);
  EXPECT_EQ(window->GetCurGrade(), 1);
  EXPECT_FALSE(window->IsHighlighted());
}

TEST_F(CatalogueWnd, CopyingSendsEveryFrameGoodOrTheBagsWhiteBookmark) {
  Cards(CardPairs({{5100, 1}}));
  auto* window = Open(new CFurnitureHelpWnd, kGarden);
  ASSERT_EQ(window->GetCurGrade(), 0);
  // Both bookmarks have shape 2, which fits the plain grade, and each one in the frame sends its
  // own request with the same item index.
  PutInFrame({61, 274, 700, 2, "白色书签"});
  PutInFrame({62, 274, 700, 2, "白色书签"});
  Click(window, window->GetCopy());
  ASSERT_EQ(HouseRequests(25).size(), 2u);
  EXPECT_EQ(HouseRequests(25)[0].body, CopyBody(61, 5100));
  EXPECT_EQ(HouseRequests(25)[1].body, CopyBody(62, 5100));
  EXPECT_TRUE(InBag(61));  // the frame's goods went back
  EXPECT_TRUE(InBag(62));
  EXPECT_EQ(CCtrlGoodIcon::PackCount(kCompose), 0);

  requests_.clear();
  // The returned bookmarks would serve the next copy as well, so they are removed to leave only
  // the goods placed below.
  for (DWORD id : {61, 62}) TakeFromBag(id);
  Put(kBag, 9, {63, 274, 700, 3, "白色书签"});  // a bookmark of another grade
  Put(kBag, 10, {64, 274, 700, 2, "白色书签"});
  Put(kBag, 11, {65, 274, 700, 2, "白色书签"});
  Click(window, window->GetCopy());
  // From the bag only one bookmark is used. Slot 9 has shape 3 and is passed over, slot 10 is the
  // first that fits, and slot 11 is left alone.
  ASSERT_EQ(HouseRequests(25).size(), 1u);
  EXPECT_EQ(HouseRequests(25)[0].body, CopyBody(64, 5100));  // the first of the whole bag

  requests_.clear();
  // With 64 and 65 gone, only the shape 3 bookmark remains. It does not serve this grade, so the
  // click ends in a box and no request.
  for (DWORD id : {64, 65}) TakeFromBag(id);
  Click(window, window->GetCopy());
  EXPECT_TRUE(HouseRequests(25).empty());
  const std::vector<std::string> boxes = Boxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].find("白色书签"), std::string::npos);
}

TEST_F(CatalogueWnd, AGradeButtonWithoutABookmarkShapeCopiesNothing) {
  ASSERT_TRUE(g_HomeHelpMgr.LoadXmlText(
      "<f><series SeriesId=\"4\"><furniture><grade ItemIndex=\"9\" GradeButtonIndex=\"2147483647\"/></furniture>"
      "</series></f>"));
  // The card makes the grade current, so the click gets as far as looking for a bookmark. One more
  // than 2147483647 is 0x80000000, whose low 16 bits are 0, so a cut-down shape would wrongly
  // match the good in slot 9.
  Cards(CardPairs({{9, 1}}));
  auto* window = Open(new CFurnitureHelpWnd, 4);
  ASSERT_EQ(window->GetCurGrade(), 0);
  Put(kBag, 9, {63, 274, 700, 0, "白色书签"});  // shape 0: what the button's shape would wrap to
  Click(window, window->GetCopy());
  EXPECT_TRUE(HouseRequests(25).empty());
  EXPECT_EQ(Boxes().size(), 1u);
}

TEST_F(CatalogueWnd, PieceLinkTextsAreThirtySixCharactersWithTheNumberAtTheEnd) {
  const std::pair<std::string, std::string> cases[] = {
      {"ab", std::string("ab") + std::string(33, '-') + "7"},
      {std::string(40, 'x'), std::string(35, 'x') + "7"},
  };
  for (const auto& [name, text] : cases) EXPECT_EQ(CFurnitureHelpWnd::PieceLinkText(name, 7), text);
  EXPECT_EQ(CFurnitureHelpWnd::PieceLinkText("ab", 12).substr(34), "12");
}

TEST_F(CatalogueWnd, TheSeriesWindowGoesBackToTheContentsOnTheNextFrame) {
  auto* window = Open(new CFurnitureHelpWnd, kGarden);
  Click(window, window->GetBackButton());
  EXPECT_TRUE(Framed(4375, CFurnitureHelpWnd::kBackToContents, 0));
  // The click has only queued the message. Handling it closes the series window (4375 with 0) and
  // opens the contents (4366 with 1).
  window->Msg(CFurnitureHelpWnd::kId, CFurnitureHelpWnd::kBackToContents, 0);
  EXPECT_TRUE(Framed(4375, 0, 0));
  EXPECT_TRUE(Framed(4366, 1, 0));
}

}  // namespace
}  // namespace housetest
