// A session of the real client on the sample installation, driven only through the X server as
// a player would drive it: keys typed and clicks made with xdotool, the screen read from
// screenshots of the client's window. The scripted test server plays every server on one port
// and hands the game connection to the sample world of tools/testserver/world. Each step has a
// time-out of its own and leaves a screenshot when it fails.
//
// The session's first steps are the player's way in: the account and password are typed,
// Enter logs in, a click chooses the server group, a click chooses the sample character and the
// start button sends the choice, and the health notice's button enters the world.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "TestServer.h"
#include "XSession.h"
#include "support/TempDir.h"

class SampleSessionTest : public ::testing::Test {
 public:
  // Below the build folder; scripts/test.sh prints it after the tests and removes it before.
  static constexpr char kFailedStepsFile[] = "failed-steps.txt";

 protected:
  static constexpr char kPassword[] = "Pw4Journey";
  static constexpr int kColourTolerance = 6;
  // The frames in which the client takes what just reached it (keys, a server's answer) and
  // draws it.
  static constexpr int kFramesToDraw = 3;
  // The frames of one step on foot (the client draws 25 a second at rest): the step is drawn and
  // the next one allowed.
  static constexpr int kStepFrames = 20;
  // A step's bound: long enough for a machine at load twice its cores under the sanitizers (a
  // step that is done returns at once); the slow ones load a map or log in.
  static constexpr int kStepTimeoutMs = 60000;
  static constexpr int kSlowStepTimeoutMs = 120000;
  // The kit's colours as the screens show them (the world at noon): the costumes of the own
  // character and of the other player, the monster, and the title bar of the system windows.
  static constexpr unsigned kOwnCostumeColour = 0x3366CC;
  static constexpr unsigned kOtherCostumeColour = 0x22DD88;
  static constexpr unsigned kMonsterColour = 0xDD4444;
  static constexpr unsigned kSystemMenuTitleColour = 0x446688;
  static constexpr unsigned kStartButtonColour = 0x44AA66;
  // The world requests of a step on foot and of a running step.
  static constexpr int kWalk = 3011;
  static constexpr int kRun = 3013;
  static constexpr int kCostumeRun = 24;
  static constexpr int kMonsterRun = 40;
  static constexpr int kTileWidth = 64;
  static constexpr int kTileHeight = 32;
  // The connect text has no header; it stands in the list of requests as this id.
  static constexpr int kConnectText = -1;
  static const std::vector<int> kEntryRequests;

  // The desktop a session runs on: the bare X server, or one with a window manager that frames,
  // places and focuses the client's windows as a player's desktop does.
  enum class Desktop { kBare, kWindowManager };

  // `shotFolder`: where screenshots go beside the build ("journey", "tour"); `screenMode`: the
  // game's width as the settings choose it (800 or 1024).
  explicit SampleSessionTest(std::string shotFolder, Desktop desktop = Desktop::kBare, int screenMode = 800)
      : shotFolder_(std::move(shotFolder)), desktop_(desktop), screenMode_(screenMode) {}

  void SetUp() override;
  // Variables a session adds to the client's environment.
  virtual std::vector<std::string> ClientExtraEnvironment() const { return {}; }

  // A new server of the sample account on the same port and a new client on the same
  // installation and display, after the last client ended (a client still running is killed):
  // what the last session stored in the installation stays.
  void StartAgain();

  // ---- The way in, in order.
  void LogIn();
  void ChooseCharacter();
  void EnterWorld();
  // The three above.
  void EnterTheSampleWorld();
  // The player closes the window; the client leaves cleanly, the logs hold no password and the
  // server saw no departure from its script.
  void CloseAndCheckLogs();

  // ---- What the steps are made of.
  std::filesystem::path ClientLog() const;
  std::filesystem::path ShotFolder() const;
  // One step: done within its time-out, else a screenshot named after it.
  bool Step(const std::string& name, int timeoutMs, const std::function<bool()>& done);
  // Adds a line for a failed step to the build's kFailedStepsFile, which the test command
  // prints after the tests: the failures of every session at one glance.
  static void NoteFailedStep(const std::string& step, const std::string& state);
  // Waits until a screenshot shows a run of the colour, on row `fromY` or below, and answers it.
  bool SeeRun(const std::string& name, int timeoutMs, unsigned colour, int minLength, xsession::ColourRun& run,
              int fromY = 0);
  // Like SeeRun, passing over the runs of the colour that the screen already showed before an
  // action (the minimap's name bar shares the title colour of the system windows).
  bool SeeNewRun(const std::string& name, int timeoutMs, unsigned colour, int minLength, const xsession::Shot& before,
                 xsession::ColourRun& run);
  // Waits until the window (the main one unless named) has drawn `frames` more frames.
  bool SeeDrawn(const std::string& name, int frames = kFramesToDraw);
  bool SeeDrawn(const std::string& name, int frames, xsession::CXDriver& window);
  // A screenshot of the main window (or of another window of the client) kept beside the build
  // and, when VOREL_UPDATE_SCREENSHOTS is set, in the README's pictures.
  void KeepScreenshot(const std::string& name);
  void KeepScreenshot(const std::string& name, xsession::CXDriver& window);
  // The ids of the requests the servers got, in order, without the load queries the server
  // list repeats.
  std::vector<int> Requests() const;
  bool RequestsBegin(const std::vector<int>& expected) const;
  // How many requests of an id the servers got.
  std::size_t CountRequests(int id) const;
  std::string ServerErrors() const;

  // Where the figures stand in one screenshot: the topmost rows of the two costumes and of the
  // monster.
  struct WorldView {
    xsession::ColourRun own;
    xsession::ColourRun other;
    xsession::ColourRun monster;
  };
  bool CaptureWorld(WorldView& view) const;
  // The other player's tile across, counted from the own figure's, while both figures stand on
  // a tile; nothing while either is not seen or is between two tiles.
  static std::optional<int> OtherTile(const WorldView& view);
  // The own figure's foot point.
  bool OwnFoot(POINT& foot) const;

  TempInstall install_;
  std::shared_ptr<testserver::CWorld> world_;
  std::unique_ptr<testserver::CTestServer> server_;
  std::unique_ptr<xsession::CChild> xvfb_;
  std::unique_ptr<xsession::CChild> windowManager_;
  std::unique_ptr<xsession::CXDriver> driver_;
  std::unique_ptr<xsession::CChild> client_;

 private:
  std::vector<std::filesystem::path> Logs() const;
  void StartServer(int port);
  void StartClient();

  std::string shotFolder_;
  Desktop desktop_;
  int screenMode_;
  int display_ = -1;
  // The picture that a step's polls read again and again: taken into the same memory each
  // time, where a new picture's memory would cost the test process more than reading it.
  mutable xsession::Shot polled_;
};
