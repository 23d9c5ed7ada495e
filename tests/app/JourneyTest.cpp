// The journey through the real client on the sample installation, driven only through the X
// server as a player would drive it: keys typed and clicks made with xdotool, the screen read
// from screenshots of the client's window. The scripted test server plays every server on one
// port. Each step has a time-out of its own and leaves a screenshot when it fails.
//
// The account and password are typed, Enter logs in, a click chooses the server group, which the
// log-in server hands on to the character server; on the character screen a click chooses the
// sample character and the start button sends the choice; the client enters the game server's
// world, walks by left clicks, watches the other player walk, chooses it with Shift+click and
// follows it with A, runs by a right click, opens the system menu with F11, leaves the world
// through its quit page for the character selection, and the player closes the window.
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <algorithm>
#include <optional>
#include <set>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "Install.h"
#include "SampleAccount.h"
#include "Script.h"
#include "TestServer.h"
#include "XSession.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;
using namespace xsession;

namespace {

constexpr const char* kAccount = datakit::sample::kAccount;
constexpr char kPassword[] = "Pw4Journey";
constexpr int kServerStepTimeoutMs = 120000;
constexpr int kExitTimeoutMs = 60000;
constexpr useconds_t kSettleMicroseconds = 1000000;
constexpr useconds_t kStepMicroseconds = 800000;
constexpr useconds_t kFollowWatchMicroseconds = 2500000;
constexpr int kFollowAttempts = 4;
constexpr int kFollowWaitMs = 4000;
// Colours of the kit's pictures as the screen shows them: the account window's input fields,
// the face of a server group's button, the frames of the selected and of the other character
// slots, and the face of the start button (the topmost button of that colour).
constexpr unsigned kFieldColour = 0x112244;
constexpr unsigned kGroupButtonColour = 0x4466AA;
constexpr unsigned kSelectedSlotColour = 0xFFDD55;
constexpr unsigned kPlainSlotColour = 0x88AACC;
constexpr unsigned kStartButtonColour = 0x44AA66;
constexpr int kSlotFrameRun = 80;
constexpr int kColourTolerance = 6;
// The kit's figures as the screens show them (the world at noon): the costumes of the own
// character, of the character played last and of the other player, and the monster; and the
// system menu's title bar.
constexpr unsigned kOwnCostumeColour = 0x3366CC;
constexpr unsigned kPlayedCostumeColour = 0x88DD22;
constexpr unsigned kOtherCostumeColour = 0x22DD88;
constexpr unsigned kMonsterColour = 0xDD4444;
constexpr unsigned kSystemMenuTitleColour = 0x446688;
constexpr int kCostumeRun = 24;
constexpr int kMonsterRun = 40;
constexpr int kSystemMenuTitleRun = 100;
constexpr int kNoticeTitleRun = 300;   // the health notice's title bar
constexpr int kQuitPageTitleRun = 200;  // the quit page's title bar, wider than the menu's
// Centres of the menu's quit entry and of the quit page's first button, from their windows'
// top-left corners.
constexpr POINT kQuitEntry{20 + 40, 121 + 16};
constexpr POINT kSelectCharButton{39 + 48, 42 + 20};
constexpr int kNoticeButtonRun = 50;   // its OK button
// A costume's top edge lies 58 pixels above the figure's foot point, 18 pixels left of it.
constexpr int kCostumeToFootX = 18;
constexpr int kCostumeToFootY = 58;
constexpr int kTileWidth = 64;
constexpr int kTileHeight = 32;
constexpr int kLogInServerRequest = 209;
constexpr int kServerLoadQuery = 214;
constexpr int kSelectCharacter = 103;
constexpr int kWalk = 3011;
constexpr int kRun = 3013;
constexpr int kLeaveMap = 69;
constexpr int kChatList = 75;
constexpr int kLeaveWorld = 1009;
// The connect text has no header; it stands in the list of requests as this id.
constexpr int kConnectText = -1;
const std::vector<int> kEntryRequests = {209, 210, 100, 98, 103, kConnectText, 1018, 2826, 1033};

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

bool ToolsPresent() { return fs::exists(kXvfb) && fs::exists(kXdotool) && fs::exists(kImport); }

class Journey : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!ToolsPresent()) GTEST_SKIP() << "Xvfb, xdotool or ImageMagick's import is not installed";
    // The sample account's script that run.sh plays too; it does not depend on the port.
    ASSERT_TRUE(datakit::WriteSampleAccount(install_.Root()));
    const fs::path scriptFile = install_.Root() / datakit::sample::kScriptFile;
    std::string error;
    auto script = testserver::ParseScript(ReadAll(scriptFile), &error, scriptFile.parent_path().string());
    ASSERT_TRUE(script.has_value()) << error;
    server_ = std::make_unique<testserver::CTestServer>(std::move(*script), 0, kServerStepTimeoutMs);
    ASSERT_TRUE(server_->Listening());
    std::shared_ptr<testserver::CWorld> world =
        testserver::CWorld::Load(std::string(VOREL_SOURCE_DIR) + "/tools/testserver/world", &error);
    ASSERT_TRUE(world) << error;
    server_->SetWorld(world);
    const fs::path client = fs::path(VOREL_BINARY_DIR) / "src" / "vorel";
    ASSERT_TRUE(fs::exists(client)) << client;
    ASSERT_TRUE(datakit::AssembleSampleInstallation(install_.Root(), client, server_->Port()));
    install_.Write("lsan.supp", "leak:libdbus-1.so\nleak:libX11.so\nleak:libSDL2\n");
    const int display = StartXvfb(xvfb_);
    ASSERT_GE(display, 0) << "Xvfb did not start";
    driver_ = std::make_unique<CXDriver>(display);
    server_->Start();
    const fs::path bin = install_.Root() / "bin";
    // A shared-memory namespace of its own: a client of another test counts as no instance.
    std::vector<std::string> env = ClientEnvironment(display, install_.Root());
    std::erase_if(env, [](const std::string& var) { return var.rfind("VOREL_SHM_NAMESPACE=", 0) == 0; });
    env.push_back("VOREL_SHM_NAMESPACE=journey" + std::to_string(getpid()));
    client_ = std::make_unique<CChild>(std::vector<std::string>{(bin / "vorel").string()}, env, bin, ClientLog());
    ASSERT_TRUE(client_->Started());
  }

  fs::path ClientLog() const { return install_.Root() / "client.log"; }
  static fs::path ShotFolder() { return fs::path(VOREL_BINARY_DIR) / "journey"; }

  // One step of the journey: done within its time-out, else a screenshot named after it.
  bool Step(const std::string& name, int timeoutMs, const std::function<bool()>& done) {
    if (WaitFor(done, timeoutMs)) return true;
    const fs::path shot = ShotFolder() / ("failed-" + name + ".png");
    driver_->Screenshot(shot);
    const std::string log = ReadAll(ClientLog());
    ADD_FAILURE() << "step \"" << name << "\" not done within " << timeoutMs << " ms; see " << shot << "\n"
                  << ServerErrors() << "client log (end):\n" << log.substr(log.size() > 3000 ? log.size() - 3000 : 0);
    return false;
  }
  // Waits until a screenshot shows a run of the colour, on row `fromY` or below, and answers it.
  bool SeeRun(const std::string& name, int timeoutMs, unsigned colour, int minLength, ColourRun& run, int fromY = 0) {
    return Step(name, timeoutMs, [&] {
      Shot shot;
      if (!driver_->Capture(shot)) return false;
      run = FindRun(shot, colour, minLength, kColourTolerance, fromY);
      return run.Found();
    });
  }
  // Like SeeRun, passing over the runs of the colour that the screen already showed before an
  // action (the minimap's name bar shares the title colour of the system windows).
  bool SeeNewRun(const std::string& name, int timeoutMs, unsigned colour, int minLength, const Shot& before,
                 ColourRun& run) {
    return Step(name, timeoutMs, [&] {
      Shot shot;
      if (!driver_->Capture(shot)) return false;
      for (int fromY = 0;; fromY = run.y + 1) {
        run = FindRun(shot, colour, minLength, kColourTolerance, fromY);
        if (!run.Found()) return false;
        const ColourRun old = FindRun(before, colour, minLength, kColourTolerance, run.y);
        if (!old.Found() || old.x != run.x || old.y != run.y) return true;
      }
    });
  }
  // A screenshot kept beside the build and, when VOREL_UPDATE_SCREENSHOTS is set, in the
  // README's pictures.
  void KeepScreenshot(const std::string& name) {
    const fs::path shot = ShotFolder() / name;
    EXPECT_TRUE(driver_->Screenshot(shot));
    if (std::getenv("VOREL_UPDATE_SCREENSHOTS") != nullptr) {
      std::error_code error;
      fs::copy_file(shot, fs::path(VOREL_SOURCE_DIR) / "docs/screenshots" / name,
                    fs::copy_options::overwrite_existing, error);
      EXPECT_FALSE(error) << error.message();
    }
  }
  // The ids of the requests the servers got, in order, without the load queries the server
  // list repeats.
  std::vector<int> Requests() const {
    std::vector<int> ids;
    for (const auto& message : server_->Received()) {
      if (message.raw.rfind("**", 0) == 0) {
        ids.push_back(kConnectText);
      } else if (message.header.id != kServerLoadQuery) {
        ids.push_back(message.header.id);
      }
    }
    return ids;
  }
  // The walk and run requests received so far, in order.
  std::vector<testserver::ReceivedMessage> Steps() const {
    std::vector<testserver::ReceivedMessage> steps;
    for (const auto& message : server_->Received())
      if (message.header.id == kWalk || message.header.id == kRun) steps.push_back(message);
    return steps;
  }
  bool RequestsBegin(const std::vector<int>& expected) const {
    const std::vector<int> ids = Requests();
    return ids.size() >= expected.size() && std::equal(expected.begin(), expected.end(), ids.begin());
  }
  std::string ServerErrors() const {
    std::string text;
    for (const std::string& error : server_->Errors()) text += error + "\n";
    return text;
  }
  // Every log the client and the server wrote.
  std::vector<fs::path> Logs() const {
    std::vector<fs::path> logs;
    for (const auto& entry : fs::recursive_directory_iterator(install_.Root())) {
      const std::string extension = entry.path().extension().string();
      if (entry.is_regular_file() && (extension == ".log" || extension == ".txt")) logs.push_back(entry.path());
    }
    return logs;
  }


  // ---- The steps of the journey, in order.

  void LogIn() {
    ASSERT_TRUE(Step("window", 60000, [&] { return driver_->FindWindow(client_->Pid(), 2000); }));
    // The log-in screen: the account window's two fields, the account one above.
    ColourRun field;
    ASSERT_TRUE(SeeRun("account window", 90000, kFieldColour, 120, field));
    ASSERT_TRUE(driver_->Click(field.x + 20, field.y + 8));
    ASSERT_TRUE(driver_->Type(kAccount));
    ASSERT_TRUE(driver_->Key("Return"));
    ASSERT_TRUE(driver_->Type(kPassword));
    usleep(kSettleMicroseconds);  // the last keys are drawn on the next frames
    KeepScreenshot("login.png");
    ASSERT_TRUE(driver_->Key("Return"));
    ASSERT_TRUE(Step("account sent", 30000, [&] { return RequestsBegin({kLogInServerRequest}); }));

    // The server list replaces the account window; the first group's button is the topmost.
    ColourRun group;
    ASSERT_TRUE(SeeRun("server list", 60000, kGroupButtonColour, 150, group));
    ASSERT_TRUE(driver_->Click(group.x + group.length / 2, group.y + 10));
    ASSERT_TRUE(Step("server group", 60000, [&] { return RequestsBegin({209, 210}); }))
        << ::testing::PrintToString(Requests());
    // What was typed reached the log-in server.
    EXPECT_NE(server_->Received().front().body.find(std::string(kAccount) + "/" + kPassword), std::string::npos);
  }

  // The character server got 100 and 98 and sent the three characters; the selected one stands
  // in the upper panel's frame, the other two in the frames below it, the sample character (the
  // list's second) in the left one. A click chooses it and the start button sends the choice.
  void ChooseCharacter() {
    ColourRun selectedSlot;
    ASSERT_TRUE(SeeRun("character screen", 60000, kSelectedSlotColour, kSlotFrameRun, selectedSlot));
    ASSERT_TRUE(RequestsBegin({209, 210, 100, 98})) << ::testing::PrintToString(Requests());
    // The character played last stands selected, its figure walking in the upper frame.
    ColourRun playedFigure;
    ASSERT_TRUE(SeeRun("selected figure", 30000, kPlayedCostumeColour, kCostumeRun, playedFigure));
    ColourRun otherSlot;
    // Below the selected frame's top edge: the panels' edges share the frames' colour.
    ASSERT_TRUE(SeeRun("character slots", 30000, kPlainSlotColour, kSlotFrameRun, otherSlot, selectedSlot.y + 1));
    ASSERT_TRUE(driver_->Click(otherSlot.x + otherSlot.length / 2, otherSlot.y + otherSlot.length / 2));
    // The chosen character moves into the upper frame, where its figure is drawn.
    ColourRun figure;
    ASSERT_TRUE(SeeRun("chosen figure", 30000, kOwnCostumeColour, kCostumeRun, figure));
    usleep(kSettleMicroseconds);
    KeepScreenshot("character.png");

    ColourRun start;
    ASSERT_TRUE(SeeRun("start button", 30000, kStartButtonColour, 90, start));
    ASSERT_TRUE(driver_->Click(start.x + start.length / 2, start.y + 10));
    ASSERT_TRUE(Step("character chosen", 60000, [&] { return RequestsBegin({209, 210, 100, 98, kSelectCharacter}); }))
        << ::testing::PrintToString(Requests());
    for (const auto& message : server_->Received()) {
      if (message.header.id == kSelectCharacter) {
        EXPECT_NE(message.body.find(std::string(kAccount) + "/" + datakit::sample::kCharacter), std::string::npos);
      }
    }
  }

  // The game server gets the connect text and the entry requests, places the player on map
  // "101" beside the other player and a monster; the world shows all three.
  void EnterWorld() {
    // The health notice holds the player until its OK button, below its title, is pressed.
    ColourRun title, ok;
    ASSERT_TRUE(SeeRun("health notice", 60000, kSystemMenuTitleColour, kNoticeTitleRun, title));
    ASSERT_TRUE(SeeRun("notice button", 10000, kStartButtonColour, kNoticeButtonRun, ok, title.y + 1));
    ASSERT_TRUE(driver_->Click(ok.x + ok.length / 2, ok.y + 10));
    ASSERT_TRUE(Step("world entered", 60000, [&] { return RequestsBegin(kEntryRequests); }))
        << ::testing::PrintToString(Requests());
    // Taken while the other player stands on a tile.
    ASSERT_TRUE(Step("world drawn", 30000, [&] {
      WorldView view;
      return CaptureWorld(view) && view.own.Found() && view.monster.Found() && OtherTile(view).has_value();
    }));
    KeepScreenshot("world.png");
  }

  // Three cells up, a left click on the next cell each time, each walk answered before the
  // next click.
  void WalkThreeCells() {
    for (int i = 1; i <= 3; ++i) {
      POINT foot{};
      ASSERT_TRUE(Step("standing " + std::to_string(i), 10000, [&] { return OwnFoot(foot); }));
      const std::size_t before = Steps().size();
      ASSERT_TRUE(driver_->Click(foot.x, foot.y - kTileHeight));
      ASSERT_TRUE(Step("walk " + std::to_string(i), 10000, [&] { return Steps().size() > before; }));
      usleep(kStepMicroseconds);  // the step is drawn and the next request allowed
    }
    const std::vector<testserver::ReceivedMessage> walks = Steps();
    ASSERT_EQ(walks.size(), 3u);
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(walks[i].header.id, kWalk);
      EXPECT_EQ(walks[i].header.param2, datakit::sample::kStartX) << "walk " << i;
      EXPECT_EQ(walks[i].header.param3, datakit::sample::kStartY - 1 - i) << "walk " << i;
    }
  }

  // The other player walks back and forth: its figure is found at two different tiles beside
  // the standing own figure.
  void WatchTheOtherPlayerWalk() {
    std::set<int> tiles;
    ASSERT_TRUE(Step("other player walks", 15000, [&] {
      WorldView view;
      if (!CaptureWorld(view)) return false;
      if (const std::optional<int> tile = OtherTile(view)) tiles.insert(*tile);
      return tiles.size() >= 2;
    }));
  }

  // Shift+click chooses the other player, three rows away, as the follow target and A arms
  // following: the own character walks after it. The other player keeps walking, so the
  // click is made while it stands on a tile and repeated (choosing anew) when it missed. A
  // again stops: no step follows any more.
  void FollowTheOtherPlayer() {
    bool following = false;
    for (int attempt = 0; attempt < kFollowAttempts && !following; ++attempt) {
      WorldView view;
      ASSERT_TRUE(Step("other player standing", 10000, [&] { return CaptureWorld(view) && OtherTile(view).has_value(); }));
      ASSERT_TRUE(driver_->ShiftClick(view.other.x + kCostumeRun / 2, view.other.y + 10));
      const std::size_t before = Steps().size();
      ASSERT_TRUE(driver_->Key("a"));
      following = WaitFor([&] { return Steps().size() > before; }, kFollowWaitMs);
    }
    ASSERT_TRUE(following) << "the own character did not follow the other player";
    ASSERT_TRUE(driver_->Key("a"));
    usleep(2 * kStepMicroseconds);  // a step under way is answered and ends
    const std::size_t stopped = Steps().size();
    usleep(kFollowWatchMicroseconds);
    EXPECT_EQ(Steps().size(), stopped) << "the own character still follows";
  }

  // A right click three cells up runs there.
  void RunByRightClick() {
    POINT foot{};
    ASSERT_TRUE(Step("standing before the run", 10000, [&] { return OwnFoot(foot); }));
    const std::size_t before = Steps().size();
    ASSERT_TRUE(driver_->Click(foot.x, foot.y - 3 * kTileHeight, 3));
    ASSERT_TRUE(Step("run", 10000, [&] {
      const auto steps = Steps();
      return std::any_of(steps.begin() + static_cast<std::ptrdiff_t>(before), steps.end(),
                         [](const auto& m) { return m.header.id == kRun; });
    }));
    usleep(2 * kStepMicroseconds);
  }

  void OpenTheSystemMenu() {
    Shot before;
    ASSERT_TRUE(driver_->Capture(before));
    ASSERT_TRUE(driver_->Key("F11"));
    ASSERT_TRUE(SeeNewRun("system menu", 10000, kSystemMenuTitleColour, kSystemMenuTitleRun, before, menuTitle_));
  }

  // The menu's "退出游戏" entry opens the quit page beside it; the page's first button goes
  // back to the character selection, which tells the game server the player leaves (1009).
  void LeaveThroughTheQuitPage() {
    // A window's title bar starts one pixel inside its frame.
    Shot before;
    ASSERT_TRUE(driver_->Capture(before));
    ASSERT_TRUE(driver_->Click(menuTitle_.x - 1 + kQuitEntry.x, menuTitle_.y - 1 + kQuitEntry.y));
    ColourRun page;
    ASSERT_TRUE(SeeNewRun("quit page", 10000, kSystemMenuTitleColour, kQuitPageTitleRun, before, page));
    ASSERT_TRUE(driver_->Click(page.x - 1 + kSelectCharButton.x, page.y - 1 + kSelectCharButton.y));
    ASSERT_TRUE(Step("left the world", 30000, [&] {
      const std::vector<int> ids = Requests();
      return std::find(ids.begin(), ids.end(), kLeaveWorld) != ids.end();
    })) << ::testing::PrintToString(Requests());
  }

  // The player closes the window; the client leaves cleanly, and the requests came in order.
  void Leave() {
    client_->Signal(SIGTERM);
    EXPECT_EQ(client_->WaitExit(kExitTimeoutMs), 0);
    EXPECT_EQ(install_.Read("exception.log"), "");
    for (const fs::path& log : Logs()) {
      EXPECT_EQ(ReadAll(log).find(kPassword), std::string::npos) << "the password stands in " << log;
    }
    EXPECT_EQ(ServerErrors(), "");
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

  // Where the figures stand in one screenshot: the topmost rows of the two costumes and of the
  // monster.
  struct WorldView {
    ColourRun own;
    ColourRun other;
    ColourRun monster;
  };
  bool CaptureWorld(WorldView& view) const {
    Shot shot;
    if (!driver_->Capture(shot)) return false;
    view.own = FindRun(shot, kOwnCostumeColour, kCostumeRun, kColourTolerance);
    view.other = FindRun(shot, kOtherCostumeColour, kCostumeRun, kColourTolerance);
    view.monster = FindRun(shot, kMonsterColour, kMonsterRun, kColourTolerance);
    return true;
  }
  // The other player's tile across, counted from the own figure's, while both figures stand on
  // a tile; nothing while either is not seen or is between two tiles.
  static std::optional<int> OtherTile(const WorldView& view) {
    if (!view.own.Found() || !view.other.Found()) return std::nullopt;
    const int dx = view.other.x - view.own.x;
    if (((dx % kTileWidth) + kTileWidth) % kTileWidth != 0) return std::nullopt;
    return dx / kTileWidth;
  }
  // The own figure's foot point.
  bool OwnFoot(POINT& foot) const {
    WorldView view;
    if (!CaptureWorld(view) || !view.own.Found()) return false;
    foot = POINT{view.own.x + kCostumeToFootX, view.own.y + kCostumeToFootY};
    return true;
  }

  ColourRun menuTitle_;
  TempInstall install_;
  std::unique_ptr<testserver::CTestServer> server_;
  std::unique_ptr<CChild> xvfb_;
  std::unique_ptr<CXDriver> driver_;
  std::unique_ptr<CChild> client_;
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
