#include "SampleSession.h"

#include <signal.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "Install.h"
#include "SampleAccount.h"
#include "Script.h"
#include "support/KitCache.h"
#include "support/KitInstall.h"
#include "support/MissingTargets.h"
#include "support/TestPaths.h"

namespace fs = std::filesystem;
using namespace xsession;

namespace {

constexpr const char* kAccount = datakit::sample::kAccount;
// The server waits for each step of its script as long as a whole session may last on a loaded
// machine: its world answers the walks while its script waits for the log-out, and the test's
// own steps bound every wait of the client.
constexpr int kServerStepTimeoutMs = 900000;
// Colours of the kit's pictures as the screen shows them: the account window's input fields,
// the face of a server group's button, the frame of the selected character slot, and the
// costume of the character played last.
constexpr unsigned kFieldColour = 0x112244;
constexpr unsigned kGroupButtonColour = 0x4466AA;
constexpr unsigned kSelectedSlotColour = 0xFFDD55;
constexpr unsigned kPlayedCostumeColour = 0x88DD22;
constexpr int kSlotFrameRun = 80;
constexpr int kNoticeTitleRun = 300;  // the health notice's title bar
constexpr int kNoticeButtonRun = 50;  // its OK button
// A costume's top edge lies 58 pixels above the figure's foot point, 18 pixels left of it.
constexpr int kCostumeToFootX = 18;
constexpr int kCostumeToFootY = 58;
constexpr int kLogInServerRequest = 209;
constexpr int kServerGroupRequest = 210;
constexpr int kServerLoadQuery = 214;
constexpr int kSelectCharacter = 103;
// Frames of the client's main thread in a failed step's one-line summary.
constexpr int kSummaryFrames = 8;
constexpr int kDisplayTimeoutMs = 30000;

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

bool ToolsPresent() { return fs::exists(kXvfb) && fs::exists(kXdotool); }

}  // namespace

const std::vector<int> SampleSessionTest::kEntryRequests = {209, 210, 100, 98, 103, kConnectText, 1018, 2826, 1033};

void SampleSessionTest::SetUp() {
  if (!ToolsPresent()) GTEST_SKIP() << "Xvfb or xdotool is not installed";
  if (desktop_ == Desktop::kWindowManager && !fs::exists(kOpenbox)) GTEST_SKIP() << "openbox is not installed";
  // The sample account's script that run.sh plays too; it does not depend on the port.
  ASSERT_TRUE(datakit::WriteSampleAccount(install_.Root()));
  ASSERT_NO_FATAL_FAILURE(StartServer(0));
  const fs::path client = testpaths::BinaryDir() / "src" / "vorel";
  ASSERT_TRUE(fs::exists(client)) << client;
  // The kit's files as every test program of the build shares them, then the client and the
  // settings that name the server's port.
  ASSERT_TRUE(kitcache::Write(install_.Root(), KitInstall::kDataKit));
  ASSERT_TRUE(datakit::WriteSampleInstall(install_.Root(), client, server_->Port()));
  if (screenMode_ != 800) {
    const fs::path config = install_.Root() / "data" / "config.ini";
    std::string settings = ReadAll(config);
    const std::string key = "ScreenMode=800";
    const std::size_t at = settings.find(key);
    ASSERT_NE(at, std::string::npos) << "the sample settings name no screen mode";
    settings.replace(at, key.size(), "ScreenMode=" + std::to_string(screenMode_));
    std::ofstream(config, std::ios::binary) << settings;
  }
  install_.Write("lsan.supp", "leak:libdbus-1.so\nleak:libX11.so\nleak:libSDL2\n");
  const int display = StartXvfb(xvfb_);
  ASSERT_GE(display, 0) << "Xvfb did not start";
  driver_ = std::make_unique<CXDriver>(display);
  display_ = display;
  // The client starts on a display that answers: one that does not would leave it without a
  // window, for a reason of the display's own.
  ASSERT_TRUE(driver_->DisplayAnswers(kDisplayTimeoutMs)) << "Xvfb on :" << display << " does not answer";
  if (desktop_ == Desktop::kWindowManager) {
    ASSERT_TRUE(StartWindowManager(display, windowManager_)) << "openbox did not take :" << display;
  }
  server_->Start();
  ASSERT_NO_FATAL_FAILURE(StartClient());
}

void SampleSessionTest::StartServer(int port) {
  const fs::path scriptFile = install_.Root() / datakit::sample::kScriptFile;
  std::string error;
  auto script = testserver::ParseScript(ReadAll(scriptFile), &error, scriptFile.parent_path().string());
  ASSERT_TRUE(script.has_value()) << error;
  server_ = std::make_unique<testserver::CTestServer>(std::move(*script), port, kServerStepTimeoutMs);
  ASSERT_TRUE(server_->Listening());
  world_ = testserver::CWorld::Load((testpaths::SourceDir() / "tools/testserver/world").string(), &error);
  ASSERT_TRUE(world_) << error;
  server_->SetWorld(world_);
}

void SampleSessionTest::StartClient() {
  const fs::path bin = install_.Root() / "bin";
  // A shared-memory namespace of its own: a client of another test counts as no instance.
  std::vector<std::string> env = ClientEnvironment(display_, install_.Root());
  std::erase_if(env, [](const std::string& var) { return var.rfind("VOREL_SHM_NAMESPACE=", 0) == 0; });
  env.push_back("VOREL_SHM_NAMESPACE=" + shotFolder_ + std::to_string(getpid()));
  for (std::string& var : ClientExtraEnvironment()) env.push_back(std::move(var));
  client_ = std::make_unique<CChild>(std::vector<std::string>{(bin / "vorel").string()}, env, bin, ClientLog());
  ASSERT_TRUE(client_->Started());
}

void SampleSessionTest::StartAgain() {
  client_.reset();
  const int port = server_->Port();
  server_.reset();
  // The installation names the port: the new server listens on the same one.
  ASSERT_NO_FATAL_FAILURE(StartServer(port));
  ASSERT_EQ(server_->Port(), port);
  server_->Start();
  ASSERT_NO_FATAL_FAILURE(StartClient());
}

fs::path SampleSessionTest::ClientLog() const { return install_.Root() / "client.log"; }
fs::path SampleSessionTest::ShotFolder() const { return testpaths::BinaryDir() / shotFolder_; }

bool SampleSessionTest::Step(const std::string& name, int timeoutMs, const std::function<bool()>& done) {
  if (WaitFor(done, timeoutMs)) return true;
  const fs::path shot = ShotFolder() / ("failed-" + name + ".png");
  driver_->Screenshot(shot);
  const std::string log = ReadAll(ClientLog());
  const fs::path kept = ShotFolder() / ("failed-" + name + ".log");
  std::ofstream(kept) << log;
  const bool running = client_->Running();
  const std::string stacks = running ? ThreadStacks(client_->Pid()) : "";
  ADD_FAILURE() << "step \"" << name << "\" not done within " << timeoutMs << " ms; see " << shot << " and " << kept << "\n"
                << ServerErrors() << "client " << (running ? "running" : "ended") << "; windows:\n"
                << driver_->WindowTree() << "client threads:\n" << stacks
                << "client log (end):\n" << log.substr(log.size() > 3000 ? log.size() - 3000 : 0);
  std::string state = running ? "client running in " + MainThreadFrames(stacks, kSummaryFrames) : "client ended";
  // The client says so when it runs without a window: the reason belongs in the summary.
  if (const std::size_t windowless = log.find("no desktop window"); windowless != std::string::npos) {
    state += "; " + log.substr(windowless, log.find('\n', windowless) - windowless);
  }
  NoteFailedStep(name, state);
  return false;
}

bool SampleSessionTest::SeeRun(const std::string& name, int timeoutMs, unsigned colour, int minLength, ColourRun& run,
                               int fromY) {
  return Step(name, timeoutMs, [&] {
    Shot& shot = polled_;
    if (!driver_->Capture(shot)) return false;
    run = FindRun(shot, colour, minLength, kColourTolerance, fromY);
    return run.Found();
  });
}

bool SampleSessionTest::SeeNewRun(const std::string& name, int timeoutMs, unsigned colour, int minLength,
                                  const Shot& before, ColourRun& run) {
  return Step(name, timeoutMs, [&] {
    Shot& shot = polled_;
    if (!driver_->Capture(shot)) return false;
    for (int fromY = 0;; fromY = run.y + 1) {
      run = FindRun(shot, colour, minLength, kColourTolerance, fromY);
      if (!run.Found()) return false;
      const ColourRun old = FindRun(before, colour, minLength, kColourTolerance, run.y);
      if (!old.Found() || old.x != run.x || old.y != run.y) return true;
    }
  });
}

bool SampleSessionTest::SeeDrawn(const std::string& name, int frames) { return SeeDrawn(name, frames, *driver_); }

bool SampleSessionTest::SeeDrawn(const std::string& name, int frames, CXDriver& window) {
  // A wait that failed reports like any step.
  return window.WaitFrames(frames, kStepTimeoutMs) || Step(name + " drawn", 0, [] { return false; });
}

void SampleSessionTest::KeepScreenshot(const std::string& name) { KeepScreenshot(name, *driver_); }

void SampleSessionTest::KeepScreenshot(const std::string& name, CXDriver& window) {
  const fs::path shot = ShotFolder() / name;
  EXPECT_TRUE(window.Screenshot(shot));
  if (std::getenv("VOREL_UPDATE_SCREENSHOTS") != nullptr) {
    std::error_code error;
    fs::copy_file(shot, testpaths::SourceDir() / "docs/screenshots" / name, fs::copy_options::overwrite_existing,
                  error);
    EXPECT_FALSE(error) << error.message();
  }
}

void SampleSessionTest::NoteFailedStep(const std::string& step, const std::string& state) {
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  std::ofstream(testpaths::BinaryDir() / kFailedStepsFile, std::ios::app)
      << test->test_suite_name() << "." << test->name() << ": \"" << step << "\" not done; " << state << "\n";
}

std::vector<int> SampleSessionTest::Requests() const {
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

// The account sent again before the server list came (a Return pressed twice) counts once.
bool SampleSessionTest::RequestsBegin(const std::vector<int>& expected) const {
  std::vector<int> ids = Requests();
  while (ids.size() >= 2 && ids[0] == kLogInServerRequest && ids[1] == kLogInServerRequest) ids.erase(ids.begin());
  return ids.size() >= expected.size() && std::equal(expected.begin(), expected.end(), ids.begin());
}

std::size_t SampleSessionTest::CountRequests(int id) const {
  const std::vector<int> ids = Requests();
  return static_cast<std::size_t>(std::count(ids.begin(), ids.end(), id));
}

std::string SampleSessionTest::ServerErrors() const {
  std::string text;
  for (const std::string& error : server_->Errors()) text += error + "\n";
  return text;
}

std::vector<fs::path> SampleSessionTest::Logs() const {
  std::vector<fs::path> logs;
  for (const auto& entry : fs::recursive_directory_iterator(install_.Root())) {
    const std::string extension = entry.path().extension().string();
    if (entry.is_regular_file() && (extension == ".log" || extension == ".txt")) logs.push_back(entry.path());
  }
  return logs;
}

void SampleSessionTest::LogIn() {
  ASSERT_TRUE(Step("window", 60000, [&] { return driver_->FindWindow(client_->Pid(), 2000); }));
  // The log-in screen: the account window's two fields, the account one above.
  ColourRun field;
  ASSERT_TRUE(SeeRun("account window", 90000, kFieldColour, 120, field));
  ASSERT_TRUE(driver_->Click(field.x + 20, field.y + 8));
  ASSERT_TRUE(driver_->Type(kAccount));
  ASSERT_TRUE(driver_->Key("Return"));
  ASSERT_TRUE(driver_->Type(kPassword));
  ASSERT_TRUE(SeeDrawn("password"));
  KeepScreenshot("login.png");
  ASSERT_TRUE(driver_->Key("Return"));
  ASSERT_TRUE(Step("account sent", kSlowStepTimeoutMs, [&] { return RequestsBegin({kLogInServerRequest}); }));

  // The server list replaces the account window; the first group's button is the topmost.
  ColourRun group;
  ASSERT_TRUE(SeeRun("server list", 60000, kGroupButtonColour, 150, group));
  ASSERT_TRUE(SeeDrawn("server list"));
  KeepScreenshot("server-choice.png");
  ASSERT_TRUE(driver_->Click(group.x + group.length / 2, group.y + 10));
  // What the click sends, whatever the account screen sent before it.
  ASSERT_TRUE(Step("server group", 60000, [&] { return CountRequests(kServerGroupRequest) > 0; }))
      << ::testing::PrintToString(Requests());
  // What was typed reached the log-in server.
  EXPECT_NE(server_->Received().front().body.find(std::string(kAccount) + "/" + kPassword), std::string::npos);
}

// The character server got 100 and 98 and sent the three characters; the selected one stands
// in the upper panel's frame, the other two in the frames below it, the sample character (the
// list's second) in the left one. A click on its figure chooses it and the start button sends
// the choice. (The figure, not the frame, is looked for: at 1024 x 768 the sky behind the
// panel shows the frames' colour too.)
void SampleSessionTest::ChooseCharacter() {
  ColourRun selectedSlot;
  ASSERT_TRUE(SeeRun("character screen", 60000, kSelectedSlotColour, kSlotFrameRun, selectedSlot));
  ASSERT_TRUE(RequestsBegin({209, 210, 100, 98})) << ::testing::PrintToString(Requests());
  // The character played last stands selected, its figure walking in the upper frame.
  ColourRun playedFigure;
  ASSERT_TRUE(SeeRun("selected figure", kSlowStepTimeoutMs, kPlayedCostumeColour, kCostumeRun, playedFigure));
  ColourRun slotFigure;
  ASSERT_TRUE(SeeRun("sample character's frame", kSlowStepTimeoutMs, kOwnCostumeColour, kCostumeRun, slotFigure,
                     selectedSlot.y + 1));
  ASSERT_TRUE(driver_->Click(slotFigure.x + slotFigure.length / 2, slotFigure.y + kCostumeRun / 2));
  // The chosen character moves into the upper frame, where its figure is drawn.
  ASSERT_TRUE(Step("chosen figure", kSlowStepTimeoutMs, [&] {
    Shot shot;
    if (!driver_->Capture(shot)) return false;
    const ColourRun figure = FindRun(shot, kOwnCostumeColour, kCostumeRun, 0, selectedSlot.y);
    return figure.Found() && figure.y < slotFigure.y;
  }));
  ASSERT_TRUE(SeeDrawn("chosen character"));
  KeepScreenshot("character.png");

  ColourRun start;
  ASSERT_TRUE(SeeRun("start button", kSlowStepTimeoutMs, kStartButtonColour, 90, start));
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
void SampleSessionTest::EnterWorld() {
  // The health notice holds the player until its OK button, below its title, is pressed.
  ColourRun title, ok;
  ASSERT_TRUE(SeeRun("health notice", 60000, kSystemMenuTitleColour, kNoticeTitleRun, title));
  ASSERT_TRUE(SeeRun("notice button", kStepTimeoutMs, kStartButtonColour, kNoticeButtonRun, ok, title.y + 1));
  ASSERT_TRUE(driver_->Click(ok.x + ok.length / 2, ok.y + 10));
  ASSERT_TRUE(Step("world entered", 60000, [&] { return RequestsBegin(kEntryRequests); }))
      << ::testing::PrintToString(Requests());
  // Taken while the other player stands on a tile.
  ASSERT_TRUE(Step("world drawn", kSlowStepTimeoutMs, [&] {
    WorldView view;
    return CaptureWorld(view) && view.own.Found() && view.monster.Found() && OtherTile(view).has_value();
  }));
  KeepScreenshot("world.png");
}

void SampleSessionTest::EnterTheSampleWorld() {
  ASSERT_NO_FATAL_FAILURE(LogIn());
  ASSERT_NO_FATAL_FAILURE(ChooseCharacter());
  ASSERT_NO_FATAL_FAILURE(EnterWorld());
}

void SampleSessionTest::CloseAndCheckLogs() {
  client_->Signal(SIGTERM);
  EXPECT_EQ(client_->WaitExit(kExitTimeoutMs), 0);
  EXPECT_EQ(install_.Read("exception.log"), "");
  for (const fs::path& log : Logs()) {
    EXPECT_EQ(ReadAll(log).find(kPassword), std::string::npos) << "the password stands in " << log;
  }
  EXPECT_EQ(ServerErrors(), "");
  EXPECT_EQ(missingtargets::MissingTargetLines(ReadAll(ClientLog())), "") << "the client called what nobody installed";
}

bool SampleSessionTest::CaptureWorld(WorldView& view) const {
  Shot& shot = polled_;
  if (!driver_->Capture(shot)) return false;
  view.own = FindRun(shot, kOwnCostumeColour, kCostumeRun, kColourTolerance);
  view.other = FindRun(shot, kOtherCostumeColour, kCostumeRun, kColourTolerance);
  view.monster = FindRun(shot, kMonsterColour, kMonsterRun, kColourTolerance);
  return true;
}

std::optional<int> SampleSessionTest::OtherTile(const WorldView& view) {
  if (!view.own.Found() || !view.other.Found()) return std::nullopt;
  const int dx = view.other.x - view.own.x;
  if (((dx % kTileWidth) + kTileWidth) % kTileWidth != 0) return std::nullopt;
  return dx / kTileWidth;
}

bool SampleSessionTest::OwnFoot(POINT& foot) const {
  WorldView view;
  if (!CaptureWorld(view) || !view.own.Found()) return false;
  foot = POINT{view.own.x + kCostumeToFootX, view.own.y + kCostumeToFootY};
  return true;
}
