// The fixed-point teleporter: the server's lists, the request bodies, the map view's geometry
// (zoom limits, no picture), the following marker, and the window's target choice alone and in
// a team.
#include <string>

#include "SmallWndFixture.h"
#include "hud/PointingTransportWnd.h"
#include "ui/ToolkitServices.h"
#include "hud/TransportPointList.h"
#include "mainwnd/MsgBoxMgr.h"
#include "ui/ButtonS.h"
#include "ui/ChoiceEdit.h"

namespace hudtest {
namespace {

std::string Body(std::initializer_list<const char*> fields) {
  std::string body;
  for (const char* field : fields) {
    body += field;
    body.push_back('\0');
  }
  return body;
}

class TransportList : public ::testing::Test {
 protected:
  void TearDown() override { list_.Clear(); }
  CTransportPointList list_;
};

TEST_F(TransportList, MapTriplesGetTheirRecommendedLevels) {
  struct Case {
    int map;
    const char* text;
  };
  for (const Case c : {Case{3, "林地，适合45级"}, Case{9, "林地"}, Case{1, "林地"}, Case{300, "林地，适合0级"},
                       Case{207, "林地，适合25级"}, Case{572, "林地，适合80级"}}) {
    EXPECT_EQ(CTransportPointList::DisplayText(c.map, "林地"), c.text) << c.map;
  }
  const std::string body = Body({"205", "7", "城门", "abc", "", "荒野", "3", "1"});
  list_.ParseDetails(body.data(), body.size());
  ASSERT_EQ(list_.m_maps.size(), 2u);  // the incomplete last triple is dropped
  EXPECT_EQ(list_.m_maps[0].mapId, 205);
  EXPECT_EQ(list_.m_maps[0].preview, 7);
  EXPECT_EQ(list_.m_maps[0].text, "城门，适合20级");
  EXPECT_EQ(list_.m_maps[1].mapId, 0);  // no digits read as 0
  EXPECT_EQ(list_.m_maps[1].preview, 0);
}

TEST_F(TransportList, RecentPointsAndTheFlagThatShowsTheButton) {
  const std::string withPoints = Body({"12", "205", "城门", "林地"});
  list_.ParseList(withPoints.data(), withPoints.size());
  EXPECT_EQ(list_.m_nListKey, 12);
  EXPECT_EQ(list_.m_nCurrentMap, 205);
  ASSERT_EQ(list_.m_recent.size(), 2u);
  EXPECT_EQ(list_.m_recent[1].index, 1);
  EXPECT_EQ(list_.m_bHasRecent, 1);
  // The flag stays through later lists until Clear.
  const std::string bare = Body({"13", "9"});
  list_.ParseList(bare.data(), bare.size());
  EXPECT_TRUE(list_.m_recent.empty());
  EXPECT_EQ(list_.m_bHasRecent, 1);
  list_.Clear();
  list_.ParseList(bare.data(), bare.size());
  EXPECT_EQ(list_.m_bHasRecent, 0);
  // A body without terminators, or none at all, reads what is there.
  list_.ParseList("77", 2);
  EXPECT_EQ(list_.m_nListKey, 77);
  list_.ParseList(nullptr, 0);
  EXPECT_TRUE(list_.m_recent.empty());
}

TEST_F(TransportList, RequestBodies) {
  EXPECT_EQ(CTransportPointList::PointRequest(205, 120, 87, true), std::string("205\0" "120\0" "87\0" "1", 12));
  EXPECT_EQ(CTransportPointList::RecentRequest(3, 0x01020304, false), std::string("\x03\x00\x04\x03\x02\x01\x00", 7));
}

TEST(TransportView, ZoomStaysBetweenTheLimitsAndNoPictureHasNoCells) {
  CTransportView view;
  view.SetSizes(986, 750, 400, 300);  // twice the view
  view.CentreOnCell(0, 0);
  EXPECT_FLOAT_EQ(view.GetZoom(), 2.0f);
  view.Zoom(true, 200, 200);
  EXPECT_FLOAT_EQ(view.GetZoom(), 2.0f);  // already the whole picture
  for (int i = 0; i < 5; ++i) view.Zoom(false, 200, 200);
  EXPECT_FLOAT_EQ(view.GetZoom(), CTransportView::kMinZoom);
  // The whole picture: the view's corner cells are the map's.
  view.CentreOnCell(200, 150);
  EXPECT_EQ(view.CellAt(0, 0)->x, 0);
  EXPECT_EQ(view.CellAt(CTransportView::kWidth - 1, CTransportView::kHeight - 1)->x, 399);
  EXPECT_FALSE(view.CellAt(CTransportView::kWidth, 10));
  EXPECT_FALSE(view.CellAt(-1, 10));
  // A picture smaller than the view keeps the whole-picture zoom when zoomed out.
  view.SetSizes(200, 100, 400, 300);
  view.CentreOnCell(0, 0);
  const float whole = view.GetZoom();
  view.Zoom(true, 10, 10);
  EXPECT_FLOAT_EQ(view.GetZoom(), std::max(whole, CTransportView::kMinZoom));
  // Without a picture (or a map size) nothing lies under the pointer.
  for (const auto sizes : {std::array{0, 0, 400, 300}, std::array{986, 750, 0, 0}}) {
    view.SetSizes(sizes[0], sizes[1], sizes[2], sizes[3]);
    view.CentreOnCell(10, 10);
    EXPECT_FALSE(view.CellAt(100, 100));
  }
}

TEST(TransportView, TheMarkerFollowsWithoutSteppingPast) {
  EXPECT_EQ(CPointingTransportWnd::FollowStep(0, 160), 10);
  EXPECT_EQ(CPointingTransportWnd::FollowStep(0, 5), 1);
  EXPECT_EQ(CPointingTransportWnd::FollowStep(10, 9), 9);
  EXPECT_EQ(CPointingTransportWnd::FollowStep(7, 7), 7);
  EXPECT_EQ(CPointingTransportWnd::FollowStep(100, -60), 90);
}

class Teleporter : public SmallWndTest {
 protected:
  void TearDown() override {
    g_TransportPointList.Clear();
    SmallWndTest::TearDown();
  }
  CPointingTransportWnd* OpenWithMaps() {
    const std::string maps = Body({"205", "7", "城门", "3", "8", "林地"});
    g_TransportPointList.ParseDetails(maps.data(), maps.size());
    const std::string recent = Body({"12", "205", "城门"});
    g_TransportPointList.ParseList(recent.data(), recent.size());
    return Open(new CPointingTransportWnd);
  }
  // In target mode, with a view that has cells (a picture twice the view over a 400 x 300 map),
  // the target chosen in the middle of the view.
  static void ChooseTheMiddle(CPointingTransportWnd* window) {
    window->StartTargetMode();
    const_cast<CTransportView&>(window->GetView()).SetSizes(986, 750, 400, 300);
    const_cast<CTransportView&>(window->GetView()).CentreOnCell(0, 0);
    window->ChooseTargetAt(CPointingTransportWnd::kViewOrigin.x + 246, CPointingTransportWnd::kViewOrigin.y + 187);
  }
};

TEST_F(Teleporter, OpensOnTheCurrentMapAndTheTeleportButtonFollowsTheRecentPoints) {
  CPointingTransportWnd* window = OpenWithMaps();
  EXPECT_EQ(g_TransportPointList.m_chosen.mapId, 205);
  EXPECT_STREQ(window->GetMapChoice()->GetText(), "城门，适合20级");
  EXPECT_TRUE(g_TransportPointList.m_bChoosingAllowed);
  DrawFrame();
  EXPECT_TRUE(window->GetTeleport()->m_bShow);
  window->ChooseMap("林地，适合45级");
  EXPECT_EQ(g_TransportPointList.m_chosen.mapId, 3);
  EXPECT_EQ(g_TransportPointList.m_chosen.preview, 8);
  root_->RemoveControl(reinterpret_cast<CControl**>(&window));
  EXPECT_TRUE(g_TransportPointList.m_maps.empty());
  EXPECT_FALSE(g_TransportPointList.m_bChoosingAllowed);
}

TEST_F(Teleporter, WithoutAPreviewPictureNoTargetCanBeChosen) {
  // The kit has no map previews: the view has no cells.
  CPointingTransportWnd* window = OpenWithMaps();
  window->StartTargetMode();
  window->ChooseTargetAt(200, 200);
  EXPECT_FALSE(window->IsTargetChosen());
  EXPECT_TRUE(TakeAlerts().empty());
}

TEST_F(Teleporter, TheRecentPointAloneIsConfirmedAndSentAsOperation42) {
  CPointingTransportWnd* window = OpenWithMaps();
  root_->Click(window->m_nScreenX + 530, window->m_nScreenY + 70);  // the first recent row
  EXPECT_EQ(window->GetSelectedRow(), 0);
  root_->ClickOn(window->GetTeleport());
  tagMsgBoxInfo box;
  ASSERT_TRUE(g_MsgBoxMgr.PopMsg(box));
  EXPECT_EQ(box.strText, "是否传送到这个点，传送将消耗1个竹蜻蜓？");
  EXPECT_EQ(box.nOkCmd, CPointingTransportWnd::kId);
  EXPECT_EQ(box.nOkValue, 7);
  window->Msg(CPointingTransportWnd::kId, CPointingTransportWnd::kSendRecentAlone, 0);
  const auto sent = Requests(1428);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].header.at10, 42);
  EXPECT_EQ(sent[0].body, CTransportPointList::RecentRequest(0, 12, false));
}

// Alone, a chosen target asks once for the dragonfly, for thirty seconds: OK teleports alone,
// Cancel lets the player choose again.
TEST_F(Teleporter, AloneTheTargetIsConfirmedForThirtySeconds) {
  CPointingTransportWnd* window = OpenWithMaps();
  ChooseTheMiddle(window);
  ASSERT_TRUE(window->IsTargetChosen());
  EXPECT_TRUE(RootCommands(CPointingTransportWnd::kLeaderId).empty()) << "no question without a team";
  tagMsgBoxInfo box;
  ASSERT_TRUE(g_MsgBoxMgr.PopMsg(box));
  EXPECT_EQ(box.strText, "是否传送到这个点，传送将消耗1个竹蜻蜓？");
  EXPECT_EQ(box.nOkCmd, CPointingTransportWnd::kCmdConfirmOk);
  EXPECT_EQ(box.nCancelCmd, CPointingTransportWnd::kCmdConfirmCancel);
  EXPECT_EQ(box.dwTimeout, 30000u);
  EXPECT_FALSE(g_MsgBoxMgr.PopMsg(box)) << "asked once";
  EXPECT_FALSE(g_TransportPointList.m_bChoosingAllowed) << "no other target while the box is open";
}

TEST_F(Teleporter, InATeamTheTargetAsksHowToTeleport) {
  gameData_->m_simpleData.m_teamMemberNames = {"a", "b", "c"};
  CPointingTransportWnd* window = OpenWithMaps();
  ChooseTheMiddle(window);
  ASSERT_TRUE(window->IsTargetChosen());
  EXPECT_EQ(g_TransportPointList.m_nTargetX, 199);
  EXPECT_EQ(g_TransportPointList.m_nTargetY, 149);
  const auto asked = RootCommands(CPointingTransportWnd::kLeaderId);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].first, 1);
  // The question's team answer sends operation 41 with the digit 1 and closes the question.
  auto* question = Open(new CPTLearderWnd);
  root_->ClickOn(question->GetChoice(1));
  root_->ClickOn(question->GetOkButton());
  tagMsgBoxInfo box;
  ASSERT_TRUE(g_MsgBoxMgr.PopMsg(box));
  EXPECT_EQ(box.strText, "如果要进行团队传送,将向你收取3个竹蜻蜓。");
  question->Msg(CPTLearderWnd::kId, CPTLearderWnd::kSendTeam, 0);
  const auto sent = Requests(1428);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].header.at10, 41);
  EXPECT_EQ(sent[0].body, CTransportPointList::PointRequest(205, 199, 149, true));
}

TEST_F(Teleporter, TheQuestionNeedsAChoice) {
  auto* question = Open(new CPTLearderWnd);
  // OK and close stand centred 50 pixels left and right of the window's middle.
  const CControl* ok = question->GetOkButton();
  const CControl* close = question->m_pCloseBtn;
  ASSERT_NE(close, nullptr);
  EXPECT_EQ(ok->m_nX + ok->m_nWidth / 2, question->m_nWidth / 2 - 50);
  EXPECT_EQ(close->m_nX + close->m_nWidth / 2, question->m_nWidth / 2 + 50);
  EXPECT_EQ(ok->m_nY, close->m_nY);
  root_->ClickOn(question->GetOkButton());
  EXPECT_EQ(TakeAlerts(), std::vector<std::string>{"您还没有选择传送方式！"});
  // Ticking one way clears the other.
  root_->ClickOn(question->GetChoice(0));
  EXPECT_EQ(question->GetChoice(0)->GetState(), 1);
  root_->ClickOn(question->GetChoice(1));
  EXPECT_EQ(question->GetChoice(0)->GetState(), 0);
  // A team teleport with an empty team asks nothing.
  root_->ClickOn(question->GetOkButton());
  EXPECT_TRUE(TakeAlerts().empty());
}

// A map chosen from the list is the village or the home map, kept still with the village in
// the middle, only while it shows their preview picture; every other choice scrolls at the
// view's edges in target mode.
TEST_F(Teleporter, AChosenMapScrollsAtTheEdgesUnlessItIsTheVillageOrHomeOnTheirPicture) {
  const std::string maps = Body({"205", "7", "城门", "9", "3", "新村", "9", "1", "老村", "1", "1", "家园"});
  g_TransportPointList.ParseDetails(maps.data(), maps.size());
  CPointingTransportWnd* window = Open(new CPointingTransportWnd);
  struct Case {
    const char* name;
    bool scrolls;
  };
  const Case cases[] = {{"城门", true}, {"新村", true}, {"老村", false}, {"家园", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string text;
    for (const auto& entry : g_TransportPointList.m_maps)
      if (entry.text.rfind(c.name, 0) == 0) text = entry.text;
    ASSERT_FALSE(text.empty());
    window->ChooseMap(text.c_str());
    // The picture twice the view over a 400 x 300 map, zoomed in on its middle.
    auto& view = const_cast<CTransportView&>(window->GetView());
    view.SetSizes(986, 750, 400, 300);
    view.CentreOnCell(200, 150);
    view.Zoom(false, CTransportView::kWidth / 2, CTransportView::kHeight / 2);
    const float before = view.GetCentreX();
    window->StartTargetMode();
    root_->Pointer(window->m_nScreenX + CPointingTransportWnd::kViewOrigin.x + 5,
                   window->m_nScreenY + CPointingTransportWnd::kViewOrigin.y + CTransportView::kHeight / 2);
    DrawFrame();
    EXPECT_EQ(view.GetCentreX() < before, c.scrolls);
    root_->Pointer(0, 0);
  }
}

// The selected recent row is marked by a half-transparent bar in the highlight colour, through
// which the row's frame shows.
TEST_F(Teleporter, TheSelectedRecentRowIsAHalfTransparentBar) {
  CPointingTransportWnd* window = OpenWithMaps();
  const int x = window->m_nScreenX + 530;
  const int y = window->m_nScreenY + 70;
  root_->Pointer(0, 0);
  DrawFrame();
  DrawFrame();  // the row frames' pictures are loaded
  const DWORD plain = Pixel(x + 50, y);
  root_->Click(x, y);  // the first recent row
  ASSERT_EQ(window->GetSelectedRow(), 0);
  root_->Pointer(0, 0);
  DrawFrame();
  const DWORD selected = Pixel(x + 50, y);
  const DWORD shade = GetLiveShade(1);
  // Each channel 0x70 / 0xFF of the way from what lay there to the highlight colour.
  for (const int shift : {16, 8, 0}) {
    const int under = static_cast<int>(plain >> shift & 0xFF);
    const int bar = static_cast<int>(shade >> shift & 0xFF);
    EXPECT_NEAR(static_cast<int>(selected >> shift & 0xFF), under + (bar - under) * 0x70 / 0xFF, 4)
        << std::hex << "shade " << shade << " over " << plain << " gives " << selected;
  }
}

TEST_F(Teleporter, DrawsTheMapViewRowsAndTitle) {
  CPointingTransportWnd* window = OpenWithMaps();
  DrawFrame();
  DrawFrame();
  // The skin, the recent rows and the hint picture are drawn.
  EXPECT_GT(Changed(window->m_nScreenX, window->m_nScreenY, window->m_nScreenX + 600, window->m_nScreenY + 400), 10000);
}

}  // namespace
}  // namespace hudtest
