// The journey through the real client on the sample installation, driven only through the X
// server as a player would drive it: keys typed and clicks made with xdotool, the screen read
// from screenshots of the client's window. The scripted test server plays every server on one
// port. Each step has a time-out of its own and leaves a screenshot when it fails.
//
// The account and password are typed, Enter logs in, a click chooses the server group, which the
// log-in server hands on to the character server; on the character screen a click chooses the
// sample character and the start button sends the choice; the client enters the game server's
// world, walks by left clicks, watches the other player walk, follows it from a Shift+click
// until A stops it, runs by a right click, opens the system menu with F11, leaves the world
// through its quit page for the character selection, and the player closes the window.
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "SampleAccount.h"
#include "SampleSession.h"

using namespace xsession;

namespace {

// Frames of the client in which a character that no longer follows would have stepped.
constexpr int kFollowWatchFrames = 60;
constexpr int kFollowAttempts = 4;
constexpr int kFollowWaitMs = 4000;
// The end of the other player's walk nearer the own character, counted from the own
// character's column; the other end lies under the notices' corner.
constexpr int kNearEndTiles = datakit::sample::kOtherX - datakit::sample::kStartX;
constexpr int kFacingShift = 8;
constexpr int kSystemMenuTitleRun = 100;
constexpr int kQuitPageTitleRun = 200;  // the quit page's title bar, wider than the menu's
// Centres of the menu's quit entry and of the quit page's first button, from their windows'
// top-left corners.
constexpr POINT kQuitEntry{20 + 40, 121 + 16};
constexpr POINT kSelectCharButton{39 + 48, 42 + 20};
constexpr int kLeaveMap = 69;
constexpr int kChatList = 75;
constexpr int kLeaveWorld = 1009;

class Journey : public SampleSessionTest {
 protected:
  Journey() : SampleSessionTest("journey", Desktop::kWindowManager) {}

  // The client's sound goes to SDL's disk output: a file of raw samples beside the installation.
  std::filesystem::path AudioOutput() const { return install_.Root() / "audio.raw"; }
  std::vector<std::string> ClientExtraEnvironment() const override {
    return {"SDL_AUDIODRIVER=disk", "SDL_DISKAUDIOFILE=" + AudioOutput().string()};
  }
  // Whether the client played anything: the output holds a sample that is not silence.
  bool SomethingWasHeard() const {
    std::ifstream raw(AudioOutput(), std::ios::binary);
    return std::any_of(std::istreambuf_iterator<char>(raw), std::istreambuf_iterator<char>(),
                       [](char byte) { return byte != 0; });
  }

  // The walk and run requests received so far, in order.
  std::vector<testserver::ReceivedMessage> Steps() const {
    std::vector<testserver::ReceivedMessage> steps;
    for (const auto& message : server_->Received())
      if (message.header.id == kWalk || message.header.id == kRun) steps.push_back(message);
    return steps;
  }

  // Three cells up, a left click on the next cell each time, each walk answered before the
  // next click.
  void WalkThreeCells() {
    for (int i = 1; i <= 3; ++i) {
      POINT foot{};
      ASSERT_TRUE(Step("standing " + std::to_string(i), kStepTimeoutMs, [&] { return OwnFoot(foot); }));
      const std::size_t before = Steps().size();
      ASSERT_TRUE(driver_->Click(foot.x, foot.y - kTileHeight));
      ASSERT_TRUE(Step("walk " + std::to_string(i), kStepTimeoutMs, [&] { return Steps().size() > before; }));
      ASSERT_TRUE(SeeDrawn("step " + std::to_string(i), kStepFrames));
    }
    const std::vector<testserver::ReceivedMessage> walks = Steps();
    ASSERT_EQ(walks.size(), 3u);
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(walks[i].header.id, kWalk);
      EXPECT_EQ(walks[i].header.at8, datakit::sample::kStartX) << "walk " << i;
      EXPECT_EQ(walks[i].header.at10, datakit::sample::kStartY - 1 - i) << "walk " << i;
    }
  }

  // The other player walks back and forth: its figure is found at two different tiles beside
  // the standing own figure.
  void WatchTheOtherPlayerWalk() {
    std::set<int> tiles;
    ASSERT_TRUE(Step("other player walks", kStepTimeoutMs, [&] {
      WorldView view;
      if (!CaptureWorld(view)) return false;
      if (const std::optional<int> tile = OtherTile(view)) tiles.insert(*tile);
      return tiles.size() >= 2;
    }));
  }

  // Shift+click chooses the other player, three rows away, as the follow target and follows it
  // at once: the own character walks after it. The other player keeps walking, so the
  // click is made as soon as it is seen coming to rest on the end of its walk nearer the own
  // character, and repeated (choosing anew) when it missed. A click on a pause seen late in its
  // course left too little of it on a loaded machine. A stops it: no step follows any more. A
  // loaded machine clicks later after the capture, so more of its clicks miss: it gets as many
  // more attempts as it is loaded.
  void FollowTheOtherPlayer() {
    bool following = false;
    const int attempts = static_cast<int>(kFollowAttempts * LoadFactor());
    // The steps sent before the last Shift+click: one sent since shows the character follows.
    std::optional<std::size_t> armed;
    const auto followed = [&] { return armed.has_value() && Steps().size() > *armed; };
    for (int attempt = 0; attempt < attempts && !following; ++attempt) {
      WorldView view;
      bool seenAway = false;
      std::optional<int> lastX;
      const auto arrived = [&] {
        if (!CaptureWorld(view) || !view.own.Found() || !view.other.Found()) return false;
        // Facing one way or the other, the figure stands a few pixels beside the grid position.
        const bool onEnd = std::abs(view.other.x - view.own.x - kNearEndTiles * kTileWidth) <= kFacingShift;
        const bool still = lastX == view.other.x;
        lastX = view.other.x;
        seenAway = seenAway || !onEnd;
        return onEnd && still && seenAway;
      };
      // A follow that starts after its wait walks the character beside the other player, where
      // it never sees it on that tile again: the follow is then seen by its steps.
      ASSERT_TRUE(Step("other player arriving", kStepTimeoutMs, [&] { return followed() || arrived(); }));
      if (followed()) break;
      armed = Steps().size();
      ASSERT_TRUE(driver_->ShiftClick(view.other.x + kCostumeRun / 2, view.other.y + 10));
      following = WaitFor(followed, static_cast<int>(kFollowWaitMs * LoadFactor()));
    }
    following = following || followed();
    ASSERT_TRUE(following) << "the own character did not follow the other player";
    ASSERT_TRUE(driver_->Key("a"));
    ASSERT_TRUE(SeeDrawn("step under way", 2 * kStepFrames));  // answered, and it ends
    const std::size_t stopped = Steps().size();
    ASSERT_TRUE(SeeDrawn("no more following", kFollowWatchFrames));
    EXPECT_EQ(Steps().size(), stopped) << "the own character still follows";
  }

  // A right click three cells away runs there: up, or, where the follow left the player beside
  // an NPC or a tree that takes the click, down, left or right.
  void RunByRightClick() {
    POINT foot{};
    ASSERT_TRUE(Step("standing before the run", kStepTimeoutMs, [&] { return OwnFoot(foot); }));
    const std::size_t before = Steps().size();
    const auto ran = [&] {
      const auto steps = Steps();
      return std::any_of(steps.begin() + static_cast<std::ptrdiff_t>(before), steps.end(),
                         [](const auto& m) { return m.header.id == kRun; });
    };
    const POINT away[] = {{0, -3 * kTileHeight}, {0, 3 * kTileHeight}, {-3 * kTileWidth, 0}, {3 * kTileWidth, 0}};
    for (const POINT& offset : away) {
      ASSERT_TRUE(driver_->Click(foot.x + offset.x, foot.y + offset.y, 3));
      if (WaitFor(ran, static_cast<int>(kFollowWaitMs * LoadFactor()))) break;
    }
    ASSERT_TRUE(Step("run", kStepTimeoutMs, ran));
    ASSERT_TRUE(SeeDrawn("run", 2 * kStepFrames));
  }

  void OpenTheSystemMenu() {
    Shot before;
    ASSERT_TRUE(driver_->Capture(before));
    ASSERT_TRUE(driver_->Key("F11"));
    ASSERT_TRUE(SeeNewRun("system menu", kStepTimeoutMs, kSystemMenuTitleColour, kSystemMenuTitleRun, before, menuTitle_));
  }

  // The menu's "退出游戏" entry opens the quit page beside it; the page's first button goes
  // back to the character selection, which tells the game server the player leaves (1009).
  void LeaveThroughTheQuitPage() {
    // A window's title bar starts one pixel inside its frame.
    Shot before;
    ASSERT_TRUE(driver_->Capture(before));
    ASSERT_TRUE(driver_->Click(menuTitle_.x - 1 + kQuitEntry.x, menuTitle_.y - 1 + kQuitEntry.y));
    ColourRun page;
    ASSERT_TRUE(SeeNewRun("quit page", kStepTimeoutMs, kSystemMenuTitleColour, kQuitPageTitleRun, before, page));
    ASSERT_TRUE(driver_->Click(page.x - 1 + kSelectCharButton.x, page.y - 1 + kSelectCharButton.y));
    ASSERT_TRUE(Step("left the world", kSlowStepTimeoutMs, [&] {
      const std::vector<int> ids = Requests();
      return std::find(ids.begin(), ids.end(), kLeaveWorld) != ids.end();
    })) << ::testing::PrintToString(Requests());
  }

  // The player closes the window; the client leaves cleanly, the map's music and the figures'
  // steps were heard, and the requests came in order.
  void Leave() {
    CloseAndCheckLogs();
    EXPECT_TRUE(SomethingWasHeard()) << "silence in " << AudioOutput();
    const std::vector<int> ids = Requests();
    ASSERT_TRUE(RequestsBegin(kEntryRequests)) << ::testing::PrintToString(ids);
    const std::vector<int> world(ids.begin() + static_cast<std::ptrdiff_t>(kEntryRequests.size()), ids.end());
    // The three walks, then the follow's steps and the right click's with a run among them.
    ASSERT_GE(world.size(), 4u) << ::testing::PrintToString(ids);
    EXPECT_EQ(std::vector<int>(world.begin(), world.begin() + 3), (std::vector<int>{kWalk, kWalk, kWalk}))
        << ::testing::PrintToString(ids);
    EXPECT_NE(std::find(world.begin() + 3, world.end(), kRun), world.end()) << ::testing::PrintToString(ids);
    // Leaving reports the bag's positions, then leaves the world; the player talked to nobody,
    // so there is no chat list to report.
    const auto leave = std::find(world.begin(), world.end(), kLeaveWorld);
    ASSERT_GE(leave - world.begin(), 1) << ::testing::PrintToString(ids);
    EXPECT_EQ(std::vector<int>(leave - 1, leave + 1), (std::vector<int>{kLeaveMap, kLeaveWorld}))
        << ::testing::PrintToString(ids);
    EXPECT_EQ(std::find(world.begin(), world.end(), kChatList), world.end()) << ::testing::PrintToString(ids);
  }

  ColourRun menuTitle_;
};

TEST_F(Journey, FromTheLogInScreenIntoTheWorldAndOut) {
  ASSERT_NO_FATAL_FAILURE(LogIn());
  ASSERT_NO_FATAL_FAILURE(ChooseCharacter());
  ASSERT_NO_FATAL_FAILURE(EnterWorld());
  ASSERT_NO_FATAL_FAILURE(WalkThreeCells());
  ASSERT_NO_FATAL_FAILURE(WatchTheOtherPlayerWalk());
  ASSERT_NO_FATAL_FAILURE(FollowTheOtherPlayer());
  ASSERT_NO_FATAL_FAILURE(RunByRightClick());
  ASSERT_NO_FATAL_FAILURE(OpenTheSystemMenu());
  ASSERT_NO_FATAL_FAILURE(LeaveThroughTheQuitPage());
  ASSERT_NO_FATAL_FAILURE(Leave());
}

}  // namespace
