// The journey through the real client on the sample installation, driven only through the X
// server as a player would drive it: keys typed and clicks made with xdotool, the screen read
// from screenshots of the client's window. The scripted test server plays every server on one
// port. Each step has a time-out of its own and leaves a screenshot when it fails.
//
// Today the journey goes as far as the client does: the account and password are typed, Enter
// logs in, a click chooses the server group, which the log-in server hands on to the character
// server, and on the character screen a click chooses the sample character and the start button
// sends the choice. The game server (the connect text, 1018, 2826, 1033), the world, the walks
// and the quit page join as further steps of this test as they become part of the client.
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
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
constexpr int kLogInServerRequest = 209;
constexpr int kServerLoadQuery = 214;
constexpr int kSelectCharacter = 103;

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
    for (const auto& message : server_->Received())
      if (message.header.id != kServerLoadQuery) ids.push_back(message.header.id);
    return ids;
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

  TempInstall install_;
  std::unique_ptr<testserver::CTestServer> server_;
  std::unique_ptr<CChild> xvfb_;
  std::unique_ptr<CXDriver> driver_;
  std::unique_ptr<CChild> client_;
};

TEST_F(Journey, LogInThroughTheXServerChoosesTheServerGroupAndTheCharacter) {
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

  // The character screen: the character server got 100 and 98 and sent the three characters;
  // the selected one stands in the upper panel's frame, the other two in the frames below it,
  // the sample character (the list's second) in the left one.
  ColourRun selectedSlot;
  ASSERT_TRUE(SeeRun("character screen", 60000, kSelectedSlotColour, kSlotFrameRun, selectedSlot));
  ASSERT_TRUE(RequestsBegin({209, 210, 100, 98})) << ::testing::PrintToString(Requests());
  ColourRun otherSlot;
  // Below the selected frame's top edge: the panels' edges share the frames' colour.
  ASSERT_TRUE(SeeRun("character slots", 30000, kPlainSlotColour, kSlotFrameRun, otherSlot, selectedSlot.y + 1));
  ASSERT_TRUE(driver_->Click(otherSlot.x + otherSlot.length / 2, otherSlot.y + otherSlot.length / 2));
  usleep(kSettleMicroseconds);  // the chosen character moves into the upper frame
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

  // The player closes the window; the client leaves cleanly.
  client_->Signal(SIGTERM);
  EXPECT_EQ(client_->WaitExit(kExitTimeoutMs), 0);
  EXPECT_EQ(install_.Read("exception.log"), "");
  for (const fs::path& log : Logs()) {
    EXPECT_EQ(ReadAll(log).find(kPassword), std::string::npos) << "the password stands in " << log;
  }
}

}  // namespace
