// The activity notice windows on the headless renderer, driven by the bulletin manager and a
// replaceable clock: the fade and slide timeline of each kind, the single leave move, the
// stacking glide and the corner command, the cartoon's frame arithmetic, and the screenshot.
#include <gtest/gtest.h>

#include "BulletinArt.h"
#include "QuestsFixture.h"
#include "events/ActivityBulletinMgr.h"
#include "quests/ActivityBulletinWnds.h"
#include "world/SelfHelper.h"

namespace {

using namespace datakit::bulletinart;

// The windows advance their state while they draw, so these tests set now_ and draw instead of
// waiting.
class ActivityBulletinWnds : public queststest::QuestWindowsTest {
 protected:
  // The installation with the NPC files and the notice art is made once and shared by the tests of
  // the suite.
  static void SetUpTestSuite() {
    install_ = std::make_unique<KitInstall>([](const std::filesystem::path& root) {
      return queststest::WriteNpcFiles(root) && datakit::WriteBulletinArt(root);
    });
  }
  void TearDown() override {
    // Windows go while the manager still stands, since a closing window takes itself off the
    // manager's list; only then is the manager cleared.
    root_->DestroyChildren();
    g_ActivityBulletinMgr.Clear();
    QuestWindowsTest::TearDown();
  }
  // The window the root would make for the next notice of a kind, created on the root.
  template <typename Window>
  Window* Make(int kind) {
    // The manager makes the window and the cast checks that its class suits the kind. On a
    // mismatch the caller gets null, so tests assert the result before using it. The window is put
    // on the root before Create runs.
    auto* window = dynamic_cast<Window*>(g_ActivityBulletinMgr.CreateWnd(kind));
    EXPECT_NE(window, nullptr);
    if (window == nullptr) return nullptr;
    root_->AddControl(window, -1);
    EXPECT_TRUE(window->Create(root_.get(), 0));
    return window;
  }
  // A close request is the notice command with a first parameter of 0 and the window's own pointer
  // as the second, so requests of other windows are not counted.
  int CloseAsks(CControl* window) const {
    return self_->m_helper.CountFrameMsg(CActivityBulletinWndQ::kCmd, 0, reinterpret_cast<LPARAM>(window));
  }
  // Elapsed time is counted from creation, not from the previous call: At(created, 500, w)
  // followed by At(created, 1500, w) moves the clock on by 1000 ms.
  void At(std::uint64_t created, DWORD elapsed, CControl* window) {
    now_ = created + elapsed;
    window->Draw();
  }
};

TEST_F(ActivityBulletinWnds, TheTextNoticeFadesInStaysSlidesUpAndAsksToCloseOnce) {
  g_ActivityBulletinMgr.PushActivity("新活动开始了", 0xFFFFFF00, 0, 0);
  // Nothing moves the clock between here and Make, so this is also the creation time that the
  // steps below count from.
  const std::uint64_t created = now_;
  auto* notice = Make<CActivityBulletinWndQ>(1);
  ASSERT_NE(notice, nullptr);
  EXPECT_EQ(notice->GetNotice().m_strWords, "新活动开始了");
  EXPECT_EQ(notice->m_nWidth, kTextWidth);
  At(created, 1500, notice);  // the stacking glide has ended
  const int x = notice->m_nX;
  const int y = notice->m_nY;

  // Fading in takes the first 1000 ms, so 500 ms gives 255 * 500 / 1000 = 127. The notice then
  // stays until 31000 and leaves during the next 1000 ms: at 31500 it is half transparent again
  // and 40 pixels higher. The rows sit on both sides of each change of state.
  struct Step {
    DWORD elapsed;
    int state;
    DWORD alpha;
    int dy;  // from the stacked place
  } steps[] = {
      {0, 1, 0, 0},           {500, 1, 127, 0},        {1000, 2, 255, 0},          {30999, 2, 255, 0},
      {31000, 3, 255, 0},     {31500, 3, 127, -40},    {31999, 3, 0, -79},
  };
  for (const Step& step : steps) {
    At(created, step.elapsed, notice);
    EXPECT_EQ(notice->GetLifeState(), step.state) << step.elapsed;
    // The top byte of the colour is the alpha. A difference of 1 is allowed for rounding, here and
    // in the vertical position.
    EXPECT_NEAR(static_cast<int>(notice->GetColor() >> 24), static_cast<int>(step.alpha), 1) << step.elapsed;
    EXPECT_EQ(notice->m_nX, x) << step.elapsed;
    EXPECT_NEAR(notice->m_nY, y + step.dy, 1) << step.elapsed;
    EXPECT_EQ(CloseAsks(notice), 0) << step.elapsed;
  }
  // The leave move ends at 32000; the extra frame at 32100 would show up as a second request if
  // the window asked on each frame.
  At(created, 32000, notice);
  At(created, 32100, notice);
  EXPECT_EQ(CloseAsks(notice), 1) << "one close request, however many frames follow";
}

TEST_F(ActivityBulletinWnds, PictureAndCartoonNoticesCloseSevenSecondsAfterCreation) {
  // Both kinds share one timeline: they stay until 6000, leave for 1000 ms and ask to close at
  // 7000, so 5999 and 6999 are the last moments before each change.
  for (int kind : {2, 3}) {
    g_ActivityBulletinMgr.PushActivity("图", 0xFF00FF00, 3, kind == 3 ? 9 : 0);
    const std::uint64_t created = now_;
    auto* notice = Make<CActivityBulletinWndQ>(kind);
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->m_nWidth, kPictureWidth) << kind;
    At(created, 5999, notice);
    EXPECT_EQ(notice->GetLifeState(), 2) << kind;
    At(created, 6000, notice);
    EXPECT_EQ(notice->GetLifeState(), 3) << kind;
    At(created, 6999, notice);
    EXPECT_EQ(CloseAsks(notice), 0) << kind;
    At(created, 7000, notice);
    EXPECT_EQ(CloseAsks(notice), 1) << kind;
    // RemoveControl takes the address of a base pointer, so the derived pointer needs a CControl*
    // copy. The window is removed and the clock moved on so that the second kind starts with a
    // free stack and its own creation time.
    CControl* control = notice;
    root_->RemoveControl(&control);
    now_ = created + 10000;
  }
}

TEST_F(ActivityBulletinWnds, TheLeaveMoveStartsOnlyOnceAndTheCornerCommandGlidesThere) {
  auto* notice = Make<CActivityBulletinWndQ>(1);
  ASSERT_NE(notice, nullptr);
  const std::uint64_t created = now_;
  At(created, 1500, notice);
  const int y = notice->m_nY;
  // The second call must change nothing. If it set the target again, the window would end two
  // heights up, which the check at 2600, some 1100 ms later, would show.
  notice->SetLifeState(3);
  notice->SetLifeState(3);
  At(created, 2600, notice);
  EXPECT_EQ(notice->m_nY, y - notice->m_nHeight) << "one window height up, not two";

  // The command is given with the clock at 2600. At 3100 the glide is still under way, right of x
  // = 4; by 3700 the window has reached its place at x = 4, y = 0.
  EXPECT_TRUE(notice->Msg(CActivityBulletinWndQ::kCmd, 4, 0));
  At(created, 3100, notice);
  EXPECT_GT(notice->m_nX, 4);
  At(created, 3700, notice);
  EXPECT_EQ(notice->m_nX, 4);
  EXPECT_EQ(notice->m_nY, 0);
  EXPECT_TRUE(notice->Msg(CActivityBulletinWndQ::kCmd, 7, 0)) << "other notice commands are swallowed";
}

TEST_F(ActivityBulletinWnds, WindowsSlideInFromTheRightIntoTheStackAndLeaveTheManagerWhenTheyGo) {
  // Two notices are queued but one window is made, which is why one window and one waiting notice
  // are counted further down.
  for (const char* text : {"一", "二"}) g_ActivityBulletinMgr.PushActivity(text, 0xFFFFFFFF, 0, 0);
  auto* first = Make<CActivityBulletinWndQ>(1);
  ASSERT_NE(first, nullptr);
  // The screen is 800 by 600. The left edge opens at the margin line and travels one window width
  // to the left, so at the end the right edge stands on that line.
  const int openX = 800 - CActivityBulletinMgr::kRightMargin;
  const int stackX = openX - kTextWidth;
  EXPECT_EQ(first->m_nX, openX) << "opens the margin in from the right edge";
  const std::uint64_t created = now_;
  At(created, 500, first);
  EXPECT_GT(first->m_nX, stackX);
  EXPECT_LT(first->m_nX, openX) << "half-way through the slide";
  At(created, 1000, first);
  EXPECT_EQ(first->m_nX, stackX);
  EXPECT_EQ(first->m_nY, 600 - CActivityBulletinMgr::kBottomMargin - kTextHeight);
  EXPECT_EQ(g_ActivityBulletinMgr.WindowCount(), 1u);
  EXPECT_EQ(g_ActivityBulletinMgr.QueueSize(), 1u) << "the second notice waits";
  CControl* control = first;
  root_->RemoveControl(&control);
  EXPECT_EQ(g_ActivityBulletinMgr.WindowCount(), 0u) << "the window leaves the manager's list as it goes";
}

TEST_F(ActivityBulletinWnds, CartoonFramesNeverDivideByZero) {
  // The results fit counter * count / time, halved when smooth, with a zero count or time taken as
  // 1: 50 * 10 / 100 = 5, its smooth half 2.5 is cut to 2, and with time 0 the result is 3 * 10 /
  // 1 = 30.
  struct Case {
    int count, time, counter;
    bool smooth;
    int frame;
  } cases[] = {
      {10, 100, 50, false, 5}, {10, 100, 50, true, 2}, {0, 100, 50, false, 0},
      {10, 0, 3, false, 30},   {0, 0, 4, true, 2},     {8, 1, 0, false, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CActivityBulletinCartoonWndQ::FrameOf(c.count, c.time, c.counter, c.smooth), c.frame)
        << c.count << " " << c.time << " " << c.counter;
  }
  // Without a show record the cartoon runs its single frame over and over.
  g_ActivityBulletinMgr.PushActivity("动画", 0xFFFFFFFF, 0, 4242);
  auto* cartoon = Make<CActivityBulletinCartoonWndQ>(3);
  ASSERT_NE(cartoon, nullptr);
  // Five frames leave the counter at 2, so it starts over on the way instead of growing with each
  // frame.
  for (int i = 0; i < 5; ++i) DrawFrame();
  EXPECT_EQ(cartoon->GetCounter(), 2);
}

TEST_F(ActivityBulletinWnds, TheThreeKindsDrawStackedOnTheRightEdge) {
  g_ActivityBulletinMgr.PushActivity("本周末双倍经验，请大家踊跃参加各项活动！", 0xFFFFFF00, 0, 0);
  g_ActivityBulletinMgr.PushActivity("宝箱活动", 0xFF80FF80, 1, 0);
  g_ActivityBulletinMgr.PushActivity("烟花表演", 0xFFFF8080, 0, 3);
  // Made in the order in which the notices were pushed; the last two arguments of each push, (0,
  // 0), (1, 0) and (0, 3), go with the text, picture and cartoon kind.
  auto* text = Make<CActivityBulletinWndQ>(1);
  auto* picture = Make<CActivityBulletinPicWndQ>(2);
  auto* cartoon = Make<CActivityBulletinCartoonWndQ>(3);
  ASSERT_TRUE(text && picture && cartoon);
  const std::uint64_t created = now_;
  // Runs in 100 ms frames to 1500, past the 1000 ms of the slide and the fade, so the places and
  // states below are final.
  for (DWORD t = 0; t <= 1500; t += 100) {
    now_ = created + t;
    DrawFrame();
  }
  EXPECT_EQ(text->GetLifeState(), 2);
  EXPECT_EQ(text->m_nX, 800 - kTextWidth - CActivityBulletinMgr::kRightMargin);
  EXPECT_EQ(cartoon->m_nX, 800 - kPictureWidth - CActivityBulletinMgr::kCartoonRightMargin);
  // A smaller y is higher on the screen, so each later notice stands above the one before it.
  EXPECT_LT(picture->m_nY, text->m_nY);
  EXPECT_LT(cartoon->m_nY, picture->m_nY);
  // More than half of each window's pixels must have changed, which a window that draws only a
  // frame or a line of text would not reach.
  for (CControl* window : std::initializer_list<CControl*>{text, picture, cartoon}) {
    EXPECT_GT(Changed(window->m_nScreenX, window->m_nScreenY, window->m_nScreenX + window->m_nWidth,
                      window->m_nScreenY + window->m_nHeight),
              window->m_nWidth * window->m_nHeight / 2);
  }
  SaveScreen("activity-bulletin");
}

}  // namespace
