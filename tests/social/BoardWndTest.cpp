// The message boards drawn headless: posting with its alerts and limits, a board that already
// has a topic, the texts the server fills in, the explanation, the love board's fan with its
// fly-out and actions, and the web board's address, toggle and open flag.
#include <algorithm>
#include <cstring>
#include <string>

#include "SocialWindowsFixture.h"
#include "core/Settings.h"
#include "housing/HomeDetailMgr.h"
#include "social/LoveAdWnd.h"
#include "social/MessageBoardWnd.h"
#include "support/QueuedBoxes.h"
#include "support/RootPointer.h"
#include "world/ArcPoints.h"
#include "world/GameWnd.h"
#include "world/MapArray.h"
#include "ui/ButtonS.h"
#include "trade/EmbedIE.h"
#include "ui/MultiEdit.h"
#include "ui/ToolkitRender.h"

namespace {

// Opens the board windows under a test root that records commands and requests, works them with a
// simulated pointer, and compares what was recorded, queued as alerts or drawn. The state a window
// shows is set before it opens, through the CEmbedIE singleton for the boards and through
// SetBoardInfo for the fan. Both outlive a window, as do the actor range and the house id, so
// fixtures and tests put back the globals they change.
class BoardWindows : public SocialWindowsTest {
 protected:
  void TearDown() override {
    CEmbedIE::GetInstance()->ClearBBSInfo();
    SocialWindowsTest::TearDown();
  }
  std::vector<std::string> TakeAlerts() {
    return TakeQueuedTexts();
  }
};

// The player writes the board as it opens: a click in each edit, the text typed, OK pressed.
class WrittenBoard : public BoardWindows {
 protected:
  // The board information must be set before this call, as the board opens here. The board is
  // still there after OK, since the root only records the closing command, so a caller that opens
  // several removes each one.
  CMessageBoard* Write(std::u8string_view title, std::u8string_view message) {
    auto* board = Open<CMessageBoard>();
    DrawFrame();
    CRootPointer pointer(*root_);
    for (auto [edit, text] : {std::pair{board->GetTitleEdit(), title}, std::pair{board->GetMessageEdit(), message}}) {
      // An empty text skips the click too, leaving that edit as it opened.
      if (text.empty()) continue;
      pointer.ClickOn(*edit);
      pointer.TypeText(text);
    }
    pointer.ClickOn(*board->GetOkButton());
    return board;
  }
};

TEST_F(WrittenBoard, PostingChecksTheTitleAndTheMessage) {
  // Board 55, topic 0, writable, no cakes. Topic 0 matters: with another topic the post also
  // raises the alert of a board in use.
  CEmbedIE::GetInstance()->SetBBSInfo(55, 0, 1, 0);
  // These are the exact limits, 40 bytes for the title and 44 for the message; the last case types
  // one character more into each edit and expects it to be dropped.
  const std::u8string title40(40, 't');
  const std::u8string message44(44, 'm');
  struct Case {
    std::u8string title;
    std::u8string message;
    const char* alert;  // null: posted
  } cases[] = {
      {u8"", u8"hi", "请至少输入一个字符！"},
      {u8"hi", u8"", "请至少输入一个字符！"},
      // The edits take no byte past their limits.
      {title40 + u8"x", message44 + u8"y", nullptr},
  };
  for (const Case& c : cases) {
    CMessageBoard* board = Write(c.title, c.message);
    if (c.alert != nullptr) {
      EXPECT_EQ(TakeAlerts(), std::vector<std::string>{c.alert}) << c.title.size() << " " << c.message.size();
      // The requests are not cleared between cases, so this holds only while the posting case
      // stays last.
      EXPECT_TRUE(requests_.empty());
    }
    root_->RemoveControlVar(board);
  }
  ASSERT_EQ(requests_.size(), 1u);
  EXPECT_EQ(requests_[0].header.id, 1410);
  EXPECT_EQ(requests_[0].header.value, 55);
  // The byte 0x0C parts the title from the message in the body.
  EXPECT_EQ(requests_[0].body, std::string(40, 't') + "\x0C" + std::string(44, 'm'));
  EXPECT_EQ(root_->commands.back().code, 911);
  EXPECT_EQ(root_->commands.back().first, 0) << "the posted board closes";
}

TEST_F(WrittenBoard, ABoardWithATopicIsWrittenAgainAfterTheAlert) {
  CEmbedIE::GetInstance()->SetBBSInfo(55, 9, 1, 0);
  // Unlike the alert for an empty text, this one does not hold the post back: the alert and the
  // request both come from the single press of OK.
  Write(u8"hi", u8"there");
  EXPECT_EQ(TakeAlerts(), std::vector<std::string>{"这个留言板已经被使用了！"});
  ASSERT_EQ(requests_.size(), 1u);
  EXPECT_EQ(requests_[0].header.id, 1410);
  EXPECT_EQ(requests_[0].header.at8, 9) << "the post names the topic it replaces";
  EXPECT_EQ(requests_[0].header.at10, 0);
  // The escape ends at the t, which is no hex digit; a message starting with a digit or with a to
  // f would need the literal split after \x0C.
  EXPECT_EQ(requests_[0].body, "hi\x0Cthere");
}

TEST_F(WrittenBoard, CancelAndAReadOnlyBoardsOkCloseWithoutPosting) {
  CEmbedIE::GetInstance()->SetBBSInfo(55, 9, 1, 0);
  auto* board = Open<CMessageBoard>();
  DrawFrame();
  // Cleared after opening and drawing, so that the count at the end holds just the two closings,
  // one from Cancel and one from the read-only OK.
  root_->commands.clear();
  CRootPointer pointer(*root_);
  pointer.ClickOn(*board->GetTitleEdit());
  pointer.TypeText(u8"hi");
  // Cancel is pressed by its place in the window, five pixels in from 204, 170; a change of layout
  // has to be followed here.
  pointer.ClickIn(*board, 204 + 5, 170 + 5);
  root_->RemoveControlVar(board);
  CEmbedIE::GetInstance()->SetBBSInfo(55, 9, 0, 0);
  board = Open<CMessageBoard>();
  // The server's text still gets into a read-only board, while the typed x below must leave it
  // unchanged.
  board->SetTitleText("the server's title");
  DrawFrame();
  pointer.ClickOn(*board->GetTitleEdit());
  pointer.TypeText(u8"x");
  EXPECT_STREQ(board->GetTitleEdit()->GetText(), "the server's title") << "a board the player may not write is read-only";
  pointer.ClickOn(*board->GetOkButton());
  EXPECT_TRUE(requests_.empty());
  EXPECT_TRUE(TakeAlerts().empty());
  ASSERT_EQ(root_->commands.size(), 2u);
  for (const itemstest::Command& command : root_->commands) {
    EXPECT_EQ(command.code, 911);
    EXPECT_EQ(command.first, 0);
  }
}

TEST_F(BoardWindows, TheServersTextsAreTakenUpToTheEditsLimits) {
  CEmbedIE::GetInstance()->SetBBSInfo(55, 9, 1, 0);
  auto* board = Open<CMessageBoard>();
  board->SetTitleText("hi");
  // A text set by the program is refused as a whole at 41 bytes, so "hi" stays, whereas typing
  // past the limit loses only the extra characters. Exactly 40 bytes are taken.
  board->SetTitleText(std::string(41, 'x').c_str());
  EXPECT_STREQ(board->GetTitleEdit()->GetText(), "hi") << "a text over the limit is not taken";
  board->SetTitleText(std::string(40, 'x').c_str());
  EXPECT_EQ(std::string(board->GetTitleEdit()->GetText()), std::string(40, 'x'));
  board->SetContentText("the server's words");
  EXPECT_STREQ(board->GetMessageEdit()->GetText(), "the server's words");
}

// The explanation's line under its text names the board's cakes: the white pixels of the line
// as the window draws it are those of the sentence with that count.
TEST_F(BoardWindows, TheExplanationCountsTheCakes) {
  const POINT line{64, 308};
  // Positions are kept relative to the given corner, so a line drawn inside the window can be
  // compared with one drawn at the screen's origin.
  const auto whitePixels = [this](int left, int top) {
    std::vector<POINT> white;
    for (int y = top; y < top + tk::FontHeight(1); ++y)
      for (int x = left; x < left + 300; ++x)
        if (Pixel(x, y) == 0xFFFFFFFF) white.push_back(POINT{x - left, y - top});
    return white;
  };
  // POINT has no equality of its own. The form of std::equal with both ends also fails on
  // different lengths.
  const auto same = [](const std::vector<POINT>& a, const std::vector<POINT>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const POINT& p, const POINT& q) { return p.x == q.x && p.y == q.y; });
  };
  const auto* window = Open<CMessageBoardExplainWnd>();
  // The window stays open while the count changes, so the line has to be made from the current
  // information at each drawing. 3 and 12 cover one and two digits.
  for (const BYTE cakes : {3, 12}) {
    CEmbedIE::GetInstance()->SetBBSInfo(55, 0, 0, cakes);
    DrawFrame();
    const std::vector<POINT> drawn = whitePixels(window->m_nScreenX + line.x, window->m_nScreenY + line.y);
    const std::string sentence = "目前该公告板下有“" + std::to_string(cakes) + "”个红豆糕。";
    // The window's pixels are already collected; clearing the screen keeps them out of the
    // reference sentence drawn at the origin.
    graphic_->ClearScreen(nullptr, rendertest::kBackground);
    tk::DrawText(0, 0, sentence.c_str(), 0xFFFFFFFF, 1, 0, 0, 0);
    // Two empty sets would compare equal, so a line that was not drawn at all has to be caught
    // here.
    EXPECT_FALSE(drawn.empty());
    EXPECT_TRUE(same(drawn, whitePixels(0, 0))) << +cakes;
  }
}

// The love board in view: object 77 on cell (12, 9) with its title and message fields.
class LoveBoard : public BoardWindows {
 protected:
  void SetUp() override {
    BoardWindows::SetUp();
    g_actorRange = ActorRange{10, 30, 5, 30, 0, 0};
    CSimpleCharacter* board = g_pClientData->m_mapArray.AddCharacter(12, 9, kBoard, 0);
    board->m_nTileX = 12;
    board->m_nTileY = 9;
    // The 16 characters are copied without a terminator, so code reading this name has to stop at
    // the field's size.
    std::memcpy(board->m_record.texts.name, "0123456789abcdef", 16);  // fills its field
    std::strcpy(board->m_record.texts.guildTitle, "来看看");
  }
  void TearDown() override {
    // The range is global and would otherwise shift the screen positions in later tests.
    g_actorRange = ActorRange{};
    BoardWindows::TearDown();
  }
  // The record goes in before the window opens, because the fan picks its buttons while opening.
  // The 2 is the cake count.
  CLoveAdWnd* OpenFan(std::int32_t topic, BYTE writable) {
    const BbsInfoRecord record{static_cast<std::int32_t>(kBoard), topic, writable, 2};
    CLoveAdWnd::SetBoardInfo(&record);
    return Open<CLoveAdWnd>();
  }
  // Lists the button indexes in fan order, which differs from index order: destroy, 5, comes
  // before explain, 4.
  static std::vector<int> Shown(const CLoveAdWnd& fan) {
    std::vector<int> indexes;
    for (int i = 0; i < fan.GetShownCount(); ++i) indexes.push_back(fan.GetShownIndex(i));
    return indexes;
  }
  static constexpr DWORD kBoard = 77;
};

// A writable board begins with write, 0, when its topic is 0 and with read-write, 1, otherwise,
// followed by cake, destroy and explain. A board that is not writable offers only read, 3, and
// explain, 4.
TEST_F(LoveBoard, TheButtonsFollowTheWritableFlagAndTheTopic) {
  struct Case {
    std::int32_t board;
    std::int32_t topic;
    BYTE writable;
    std::vector<int> shown;
  } cases[] = {
      {kBoard, 9, 1, {1, 2, 5, 4}},
      {kBoard, 0, 1, {0, 2, 5, 4}},
      {kBoard, 9, 0, {3, 4}},
      {0, 9, 1, {}},  // no board: no buttons
  };
  for (const Case& c : cases) {
    const BbsInfoRecord record{c.board, c.topic, c.writable, 0};
    CLoveAdWnd::SetBoardInfo(&record);
    auto* fan = Open<CLoveAdWnd>();
    EXPECT_EQ(Shown(*fan), c.shown) << c.board << "/" << c.topic << "/" << int(c.writable);
    int created = 0;
    // Slots that are not shown must hold null, so callers have to check GetButton before using it.
    for (int i = 0; i < CLoveAdWnd::kSlots; ++i) created += fan->GetButton(i) != nullptr ? 1 : 0;
    EXPECT_EQ(created, static_cast<int>(c.shown.size()));
    DrawFrame();
    root_->RemoveControlVar(fan);
  }
}

TEST_F(LoveBoard, ButtonsLeaveOneAfterAnotherAndEndOnTheOuterArc) {
  auto* fan = OpenFan(9, 0);  // two buttons: the fly-out takes 160 ms
  EXPECT_EQ(fan->m_nWidth, tk::ScreenWidth());
  const POINT board = GetObjectScreenPos(kBoard);
  POINT inner[2];
  POINT outer[2];
  // The expected start and end points are computed from the board's screen position, so they hold
  // for whatever range the fixture sets.
  CalcArcPoints(board.x + 16, board.y, 44, 2, 24, inner, true);
  CalcArcPoints(board.x + 16, board.y, 132, 2, 24, outer, true);
  EXPECT_LT(outer[0].x, outer[1].x) << "the first button of the set is on the left";
  CCtrlButtonS* first = fan->GetButton(CLoveAdWnd::kRead);
  CCtrlButtonS* second = fan->GetButton(CLoveAdWnd::kExplain);
  // Kept aside because the fan's own tick turns 0 once the fly-out is over, while the later steps
  // still count from the opening.
  const DWORD opened = fan->GetOpenTick();

  // Place takes the time as an argument, so the test steps through the animation without waiting.
  fan->Place(opened);
  EXPECT_TRUE(first->IsVisible());
  EXPECT_EQ(first->m_nScreenX, inner[0].x);
  EXPECT_FALSE(second->IsVisible());
  // The second button leaves 60 ms after the first: hidden at 59, and standing on its inner point
  // at 60.
  fan->Place(opened + 59);
  EXPECT_FALSE(second->IsVisible());
  fan->Place(opened + 60);
  EXPECT_TRUE(second->IsVisible());
  EXPECT_EQ(second->m_nScreenX, inner[1].x);
  EXPECT_EQ(second->m_nScreenY, inner[1].y);
  // 80 is half of the 160 ms, and the first button is half way between its inner and outer points.
  fan->Place(opened + 80);
  EXPECT_EQ(first->m_nScreenX, inner[0].x + (outer[0].x - inner[0].x) / 2);
  fan->Place(opened + 159);
  EXPECT_NE(fan->GetOpenTick(), 0u);
  fan->Place(opened + 160);
  EXPECT_EQ(fan->GetOpenTick(), 0u) << "over after 160 ms";
  for (int i = 0; i < 2; ++i) {
    CCtrlButtonS* button = i == 0 ? first : second;
    EXPECT_EQ(button->m_nScreenX, outer[i].x);
    EXPECT_EQ(button->m_nScreenY, outer[i].y);
  }
  // The buttons follow the board on screen.
  g_actorRange.x = 40;
  // Long after the fly-out, Place still works out the positions anew, so moving the range by 40
  // moves the button by 40 pixels.
  fan->Place(opened + 5000);
  EXPECT_EQ(first->m_nScreenX, outer[0].x + 40);
  DrawFrame();
}

// Each button pressed on the fan of the board that offers it, once the fly-out is over.
TEST_F(LoveBoard, EachButtonDoesItsActionAndCloses) {
  struct Case {
    int index;
    std::int32_t topic;
    BYTE writable;
    std::vector<int> commands;  // besides the closing 908
    int request;                // board query mode sent, 0 none
    bool asks;
  } cases[] = {
      {CLoveAdWnd::kWrite, 0, 1, {911}, 0, false},
      {CLoveAdWnd::kReadWrite, 9, 1, {911, 911, 911}, 0, false},
      {CLoveAdWnd::kRead, 9, 0, {911, 911, 911}, 0, false},
      {CLoveAdWnd::kPlaceCake, 9, 1, {}, 1, false},
      {CLoveAdWnd::kExplain, 9, 0, {910}, 0, false},
      {CLoveAdWnd::kDestroy, 0, 1, {}, 0, true},
  };
  CRootPointer pointer(*root_);
  for (const Case& c : cases) {
    auto* fan = OpenFan(c.topic, c.writable);
    // 1000 ms is past the end of the fly-out, so the click meets the button at rest.
    fan->Place(fan->GetOpenTick() + 1000);
    DrawFrame();
    // Drops whatever opening and drawing recorded, leaving only the effects of the click.
    root_->commands.clear();
    requests_.clear();
    ASSERT_NE(fan->GetButton(c.index), nullptr) << c.index;
    pointer.ClickOn(*fan->GetButton(c.index));
    std::vector<int> ids;
    for (const itemstest::Command& command : root_->commands) ids.push_back(command.code);
    std::vector<int> expected = c.commands;
    // The closing command is expected last, after the button's own: read gives 911 three times and
    // then 908, while placing a cake gives 908 alone.
    expected.push_back(908);
    EXPECT_EQ(ids, expected) << c.index;
    EXPECT_EQ(root_->commands.back().first, 0);
    ASSERT_EQ(requests_.size(), c.request != 0 ? 1u : 0u) << c.index;
    if (c.request != 0) {
      EXPECT_EQ(requests_[0].header.id, 1408);
      EXPECT_EQ(requests_[0].header.value, static_cast<std::int32_t>(kBoard));
      EXPECT_EQ(requests_[0].header.at6, c.request);
    }
    tagMsgBoxInfo box;
    // PopMsg tells whether a box was waiting, so this also proves that the other buttons ask
    // nothing.
    EXPECT_EQ(g_MsgBoxMgr.PopMsg(box), c.asks) << c.index;
    if (c.asks) {
      EXPECT_EQ(box.strText, "销毁这个公告板，您在这个公告板上的所有内容都会消失，您要继续吗？");
      // Pressing destroy sends no request itself; the box carries the command and the board to use
      // if the player agrees.
      EXPECT_EQ(box.nOkCmd, CLoveAdWnd::kDestroyConfirm);
      EXPECT_EQ(box.nOkValue, static_cast<int>(kBoard)) << "the box carries its board";
      EXPECT_EQ(box.dwFlags, 33u);
      EXPECT_EQ(box.dwTimeout, 30000u);
    }
    root_->RemoveControlVar(fan);
  }
}

TEST_F(LoveBoard, APressBesideTheButtonsCloses) {
  auto* fan = OpenFan(0, 1);
  CRootPointer pointer(*root_);
  // The fan's window is as wide as the screen, so its corner belongs to the window but lies away
  // from the buttons.
  pointer.PressAt(fan->m_nScreenX + 5, fan->m_nScreenY + 5);
  pointer.ReleaseAt(fan->m_nScreenX + 5, fan->m_nScreenY + 5);
  pointer.PressAt(fan->m_nScreenX + 5, fan->m_nScreenY + 5, VK_RBUTTON);
  // One command for each press, left and right; the left button's release adds none.
  ASSERT_EQ(root_->commands.size(), 2u);
  for (const itemstest::Command& c : root_->commands) EXPECT_EQ(c.code, 908);
}

TEST(BoardPage, TheAddressTakesOnlyWebBasesAndEncodesTheToken) {
  struct Case {
    const char* base;
    bool house;
    const char* address;
  } cases[] = {
      {"https://bbs.example/a", true, "https://bbs.example/a?TopicID=9&token=a%2Bb%26c%3D&numid=1234&topictype=2"},
      {"file:///etc/passwd", false,
       "http://bbs.vorel.example/authtoken.ashx?TopicID=9&token=a%2Bb%26c%3D&numid=1234&topictype=1"},
      {"http:", false, "http://bbs.vorel.example/authtoken.ashx?TopicID=9&token=a%2Bb%26c%3D&numid=1234&topictype=1"},
  };
  // A base with another scheme, or with nothing after the scheme, gives way to the built-in
  // address. In the token +, & and = become %2B, %26 and %3D, since they would otherwise be read
  // as part of the query. The topic type is 2 for a house and 1 otherwise.
  for (const Case& c : cases) EXPECT_EQ(CIEBBSWnd::HomePage(c.base, 9, "a+b&c=", c.house), c.address) << c.base;
}

TEST_F(BoardWindows, TheWebBoardOpensWithoutAPageWhereTheBrowserIsAbsent) {
  CEmbedIE::GetInstance()->SetBBSInfo(55, 9, 1, 0);
  auto* web = Open<CIEBBSWnd>();
  EXPECT_EQ(CIEBBSWnd::GetInstance(), web);
  EXPECT_EQ(web->GetPage(), nullptr);
  EXPECT_EQ(web->GetToggle(), nullptr) << "only a house board that is not writable has the toggle";
  EXPECT_EQ(web->m_nHeight, CIEBBSWnd::kHeight);
  EXPECT_TRUE(g_bWebBoardOpen) << "the program's close box closes the board first";
  DrawFrame();
  // Called while the page is null, so the update has to manage without one.
  CIEBBSWnd::UpdateWnd();
  root_->RemoveControlVar(web);
  EXPECT_EQ(CIEBBSWnd::GetInstance(), nullptr);
  EXPECT_FALSE(g_bWebBoardOpen);
}

// A visited house's board that the player may not write: the toggle under the page keeps the
// choice of opening the board on entry, pressed when it is off.
TEST_F(BoardWindows, TheWebBoardOfAVisitedHouseTogglesOpeningOnEntry) {
  // The house id equals the board's id, 55, and the board is not writable; together they bring up
  // the toggle.
  g_HomeDetailMgr.Property().houseId = 55;
  CEmbedIE::GetInstance()->SetBBSInfo(55, 9, 0, 0);
  SetConfigInt(ConfigKey::AutoOpenBBS, 0);
  auto* web = Open<CIEBBSWnd>();
  ASSERT_NE(web->GetToggle(), nullptr);
  EXPECT_EQ(web->m_nHeight, CIEBBSWnd::kHeight + CIEBBSWnd::kToggleHeight);
  // The toggle shows the setting reversed: stored 0 is pressed, state 1. The first click stores 1
  // and the second 0 again.
  EXPECT_EQ(web->GetToggle()->GetState(), 1) << "pressed while the board does not open on entry";
  DrawFrame();
  CRootPointer pointer(*root_);
  pointer.ClickOn(*web->GetToggle());
  // The default of -1 equals neither expected value, so a setting that was never stored fails the
  // check.
  EXPECT_EQ(GetConfigInt(ConfigKey::AutoOpenBBS, -1), 1u);
  pointer.ClickOn(*web->GetToggle());
  EXPECT_EQ(GetConfigInt(ConfigKey::AutoOpenBBS, -1), 0u);
  root_->RemoveControlVar(web);
  // The house manager is global, so the id is taken back for the tests that follow.
  g_HomeDetailMgr.Property().houseId = 0;
}

}  // namespace
