// The NPC dialogue and its companion on the renderer: links clicked by press and release,
// paging and the companion's call, picture clicks, the portrait and the locked close button.
#include <gtest/gtest.h>

#include "QuestsFixture.h"
#include "gamedata/NpcTable.h"
#include "quests/NpcWndQ.h"
#include "ui/ButtonS.h"

namespace {

using queststest::QuestWindowsTest;

// Tests reach the window through the shared menu record: OpenDialogue parses a text into it and
// opens the window over it, PressAndRelease acts as the pointer, and ClickBodies reads back what
// was sent.
class NpcWnd : public QuestWindowsTest {
 protected:
  static constexpr std::int32_t kNpc = 7001;
  void SetUp() override {
    QuestWindowsTest::SetUp();
    // The table is global, so a portrait set by one test would still be there in the next; it is
    // emptied on both sides of each test.
    g_NpcTable.Clear();
  }
  void TearDown() override {
    g_NpcTable.Clear();
    QuestWindowsTest::TearDown();
  }
  // The text must be in the menu before the window opens and resets. A parse failure is only
  // recorded, since a fatal check cannot stand in a function that returns a value.
  CNpcWndQ* OpenDialogue(const std::string& text) {
    Menu().SetNpcId(kNpc);
    EXPECT_TRUE(Menu().ParseTextMenu(text));
    auto* window = Open<CNpcWndQ>();
    window->Reset();
    // Held in place: a press would otherwise drag the window along with the pointer, so that
    // the release always came back to the pressed point.
    window->m_bFixedPos = 1;
    return window;
  }
  // A press at one point of the window, a frame drawn while it is held (unless the hand is
  // quicker than a frame), a release at another.
  void PressAndRelease(CControl* window, int downX, int downY, int upX, int upY, bool frameBetween = true) {
    root_->Down(window->m_nScreenX + downX, window->m_nScreenY + downY);
    if (frameBetween) DrawFrame();
    root_->Up(window->m_nScreenX + upX, window->m_nScreenY + upY);
  }
  // Collects everything sent under 1011 since requests_ was last cleared, so a test with several
  // cases clears it before each one.
  std::vector<std::string> ClickBodies() const {
    std::vector<std::string> bodies;
    for (const itemstest::Request& r : Sent(1011)) bodies.push_back(r.body);
    return bodies;
  }
};

// Row 0 holds two eight-byte links side by side: 购买物品 at x 196-244, 离开这里 at 244-292.
TEST_F(NpcWnd, ALinkIsClickedOnlyWhenPressedAndReleasedOnIt) {
  CNpcWndQ* window = OpenDialogue("王老板/<购买物品/buy><离开这里/@exit2>");
  ASSERT_GT(window->m_nWidth, 300) << "the kit's dialogue skin sizes the window";
  // Six pixels below the top of the text, which is inside row 0.
  const int y = CNpcWndQ::kTextY + 6;
  struct Case {
    const char* name;
    int downX, upX;
    std::vector<std::string> sent;
  };
  // Against the ranges above, 206 and 230 are on the first link, 250, 254 and 280 on the second,
  // and 300 and 330 beyond both. The two points may differ as long as one link holds both.
  const Case cases[] = {
      {"press on one, release on the other", 206, 254, {}},
      {"release outside every link", 206, 330, {}},
      {"press beside the links", 300, 206, {}},
      {"press and release on the first", 206, 230, {"buy"}},
      {"press and release on the second", 250, 280, {"@exit2"}},
  };
  // The outcome must be the same without a frame, so the pressed link may not depend on a drawing
  // between press and release.
  for (const bool frameBetween : {true, false}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (frameBetween ? "" : ", no frame in between"));
      requests_.clear();
      PressAndRelease(window, c.downX, y, c.upX, y, frameBetween);
      EXPECT_EQ(ClickBodies(), c.sent);
    }
  }
}

// A page holds six rows. The options after $$ belong to the companion, which may be called only
// when the last page is in view.
TEST_F(NpcWnd, SixRowsCallTheCompanionAtOnceSevenAfterPaging) {
  const std::string six = "t/1\\2\\3\\4\\5\\6$$<ok/@ok>";
  CNpcWndQ* window = OpenDialogue(six);
  DrawFrame();
  EXPECT_FALSE(window->GetNextButton()->IsVisible());
  EXPECT_FALSE(window->GetPrevButton()->IsVisible());
  EXPECT_TRUE(Framed(813, 1));
  root_->DestroyChildren();
  // The called flag is static and outlives the destroyed window; left set, it would keep the
  // second dialogue from calling the companion.
  CNpcWndQ2::SetCalled(false);
  frames_.clear();

  window = OpenDialogue("t/1\\2\\3\\4\\5\\6\\7$$<ok/@ok>");
  DrawFrame();
  EXPECT_TRUE(window->GetNextButton()->IsVisible());
  EXPECT_FALSE(Framed(813, 1)) << "not before the last page";
  Click(window, window->GetNextButton());
  // Paging moves by a whole page, from row 0 to row 6, although only the seventh row is left to
  // show.
  EXPECT_EQ(window->GetFirstRow(), 6);
  DrawFrame();
  EXPECT_FALSE(window->GetNextButton()->IsVisible());
  EXPECT_TRUE(window->GetPrevButton()->IsVisible());
  EXPECT_TRUE(Framed(813, 1));
  frames_.clear();
  DrawFrame();
  EXPECT_FALSE(Framed(813, 1)) << "called once until it opens";
  Click(window, window->GetPrevButton());
  EXPECT_EQ(window->GetFirstRow(), 0);
  CNpcWndQ2::SetCalled(false);
}

TEST_F(NpcWnd, APictureClickNeedsSpeedMarginAndAWindowStillAlongOneAxis) {
  CNpcWndQ* window = OpenDialogue("t/x");
  Menu().m_nDisplayMode = 1;
  Menu().m_dwPictureKey = 0x10203;
  struct Case {
    const char* name;
    int downX, downY, upX, upY;
    DWORD holdMs;
    int moveX, moveY;
    bool sent;
  };
  // The picture's area starts beyond 30 on each axis. A move spoils the click only when both axes
  // exceed 5 pixels in either direction: 10 and 0 passes, 5 and 5 passes, 6 and -6 does not.
  const Case cases[] = {
      {"quick, inside", 100, 90, 100, 90, 100, 0, 0, true},
      {"after 1.6 s", 100, 90, 100, 90, 1600, 0, 0, false},
      {"at x = 30", 30, 90, 30, 90, 100, 0, 0, false},
      {"at y = 30", 100, 30, 100, 30, 100, 0, 0, false},
      {"window dragged 10 pixels along x only", 100, 90, 100, 90, 100, 10, 0, true},
      {"window dragged 10 pixels along y only", 100, 90, 100, 90, 100, 0, 10, true},
      {"window moved 5 pixels both ways", 100, 90, 100, 90, 100, 5, 5, true},
      {"window dragged 6 pixels both ways", 100, 90, 100, 90, 100, 6, -6, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    requests_.clear();
    const int startX = window->m_nX;
    const int startY = window->m_nY;
    root_->Down(window->m_nScreenX + c.downX, window->m_nScreenY + c.downY);
    // The hold is simulated by moving the test's clock on, so no case really waits.
    now_ += c.holdMs;
    window->Move(startX + c.moveX, startY + c.moveY);
    // The screen position is read again after the move, so the release hits the same point of the
    // window and only the window's own displacement varies.
    root_->Up(window->m_nScreenX + c.upX, window->m_nScreenY + c.upY);
    const auto sent = Sent(1011);
    ASSERT_EQ(sent.size(), c.sent ? 1u : 0u);
    if (c.sent) {
      EXPECT_EQ(sent[0].Byte(6), 1);
      // The key 0x10203 in four bytes, low byte first, then the point less the margin of 30 as two
      // 16-bit values: 100 - 30 = 70 (0x46) and 90 - 30 = 60 (0x3c).
      EXPECT_EQ(sent[0].body, std::string("\x03\x02\x01\x00\x46\x00\x3c\x00", 8));
    }
    window->Move(startX, startY);
  }
}

TEST_F(NpcWnd, TheCompanionAnswersAndEmptiesTheOptions) {
  Menu().SetNpcId(kNpc);
  ASSERT_TRUE(Menu().ParseTextMenu("t/x$$<再见/@exit> <留下/@stay>"));
  auto* companion = Open<CNpcWndQ2>();
  companion->Reset();
  companion->m_bFixedPos = 1;
  ASSERT_GT(companion->m_nWidth, 100);
  const int y = CNpcWndQ2::kTextY + 6;
  // The press at 40 is on the first option and the release at 90 on the second, so neither is
  // answered.
  PressAndRelease(companion, 40, y, 90, y);
  EXPECT_TRUE(ClickBodies().empty()) << "released beyond the first link and its gap";
  // 再见 covers 35-59; the blank after it 67-73 (plain); 留下 from 81.
  PressAndRelease(companion, 85, y, 100, y);
  EXPECT_EQ(ClickBodies(), std::vector<std::string>{"@stay"});
  // One answer uses up the options: the rows are emptied and 813 goes out with 0, where the
  // dialogue calls the companion with 1.
  EXPECT_TRUE(Menu().m_optionRows.empty());
  ASSERT_NE(FindCommand(813), nullptr);
  EXPECT_EQ(FindCommand(813)->first, 0);
}

TEST_F(NpcWnd, PortraitAndTheLockedCloseButton) {
  g_NpcTable.Set(kNpc, "魔法学校校长", 2);
  CNpcWndQ* window = OpenDialogue("魔法学校校长/欢迎来到魔法学校！\\<报名入学/@join> <随便看看/@look>$$<再见/@exit>");
  ASSERT_NE(window->m_pCloseBtn, nullptr);
  EXPECT_FALSE(window->m_pCloseBtn->IsEnabled());
  EXPECT_EQ(window->m_pCloseBtn->m_nNewbieAim, CNpcWndQ::kCloseAimKey);
  // With no portrait in the menu, the one comes from the table entry of this NPC.
  EXPECT_EQ(TalkPortrait(), 2);
  Menu().m_wPortrait = 3;
  EXPECT_EQ(TalkPortrait(), 3) << "the menu's portrait wins";
  Preload({2803});
  Open<CNpcWndQ2>();
  DrawFrame();
  SaveScreen("npc-dialogue");
  root_->DestroyChildren();
  g_NpcTable.Set(kNpc, "王老板", 1);
  window = OpenDialogue("王老板/欢迎");
  EXPECT_TRUE(window->m_pCloseBtn->IsEnabled());
  window->OnClickCloseButton();
  ASSERT_NE(FindCommand(780), nullptr);
  EXPECT_EQ(FindCommand(780)->first, 0);
}

TEST_F(NpcWnd, TooLongCommandsAreNeverSent) {
  CNpcWndQ* window = OpenDialogue("t/<go/" + std::string(1024, 'c') + ">");
  const int y = CNpcWndQ::kTextY + 6;
  PressAndRelease(window, 200, y, 204, y);
  EXPECT_TRUE(ClickBodies().empty());
  // 1023 bytes is the longest command that goes out. The window stays open and takes the link from
  // the newly parsed menu; the count of one covers both clicks, as the first sent nothing.
  ASSERT_TRUE(Menu().ParseTextMenu("t/<go/" + std::string(1023, 'c') + ">"));
  PressAndRelease(window, 200, y, 204, y);
  EXPECT_EQ(ClickBodies().size(), 1u);
}

}  // namespace
