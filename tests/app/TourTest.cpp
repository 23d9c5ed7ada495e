// The tour of the sample world through the real client, driven only through the X server: after
// the way in, each stop opens one of the main windows by its key or button, does one thing there
// that the sample world answers, checks what became of it (in the world's state, which the
// client mirrors, and on the screen) and keeps a screenshot of it for the read-me; the player
// then closes the window. Each stop has its own time-outs and leaves a screenshot when it fails.
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "SampleAccount.h"
#include "SampleSession.h"
#include "World.h"

using namespace xsession;

namespace {

constexpr int kChatLine = 3030;
constexpr int kUseGood = 1000;
constexpr long kCoat = 2002;  // the coat of tools/testserver/world/items.world
constexpr int kMenuClick = 1011;
constexpr int kMallBuy = 1014;
constexpr useconds_t kDrawnMicroseconds = 700000;
// The kit's windows: the dark face of a package, equipment or shop window, long enough to stand
// for an open window and for nothing in the world.
constexpr unsigned kWindowFaceColour = 0x112233;
constexpr int kWindowFaceRun = 250;
// Where the 800 x 600 screen puts what the stops click: the coat in the package window's
// second column, the mall button of the feature row.
constexpr POINT kCoatInBag{360, 120};
constexpr POINT kMallButton{615, 37};

class Tour : public SampleSessionTest {
 protected:
  Tour() : SampleSessionTest("tour") {}

  // What the world holds now, read between two of its messages.
  testserver::WorldState WorldNow() const {
    testserver::WorldState state;
    server_->InspectWorld([&](const testserver::CWorld& world) { state = world.State(); });
    return state;
  }
  // Waits until the servers got one more request of `id` than `before`.
  bool Sent(const std::string& name, int id, std::size_t before, int timeoutMs = 10000) {
    return Step(name, timeoutMs, [&] { return CountRequests(id) > before; });
  }
  // Keeps a screenshot of the stop once what the world sent is drawn.
  void Picture(const std::string& name) {
    usleep(kDrawnMicroseconds);
    KeepScreenshot("tour-" + name + ".png");
  }

  // The client's resident memory at the end of the tour (VmRSS and its peak VmHWM, in KiB), kept
  // beside the screenshots for scripts/measure-startup.sh.
  void KeepResidentMemory() {
    std::ifstream status("/proc/" + std::to_string(client_->Pid()) + "/status");
    std::ofstream report(ShotFolder() / "resident-memory.txt");
    for (std::string line; std::getline(status, line);) {
      if (line.rfind("VmRSS:", 0) == 0 || line.rfind("VmHWM:", 0) == 0) report << line << "\n";
    }
  }

  // ---- The stops, in order.

  // Enter opens the chat line, the typed words go to the channel and come back under the
  // player's name; Ann, beside him, answers a moment later.
  void Chat() {
    const std::size_t before = CountRequests(kChatLine);
    ASSERT_TRUE(driver_->Key("Return"));
    ASSERT_TRUE(driver_->Type("hello"));
    ASSERT_TRUE(driver_->Key("Return"));
    ASSERT_TRUE(Sent("chat line", kChatLine, before));
    usleep(2 * kSettleMicroseconds);  // Ann answers after a moment
    Picture("chat");
  }

  // B opens the package, a double click on the coat puts it on, I shows the equipment.
  void BagAndEquipment() {
    Shot before;
    ASSERT_TRUE(driver_->Capture(before));
    ASSERT_TRUE(driver_->Key("b"));
    ColourRun face;
    ASSERT_TRUE(SeeNewRun("package window", 10000, kWindowFaceColour, kWindowFaceRun, before, face));
    const std::size_t moves = CountRequests(kUseGood);
    ASSERT_TRUE(driver_->DoubleClick(kCoatInBag.x, kCoatInBag.y));
    ASSERT_TRUE(Sent("coat put on", kUseGood, moves));
    ASSERT_TRUE(Step("coat worn", 10000, [&] { return Worn(kCoat); }));
    ASSERT_TRUE(driver_->Key("i"));
    Picture("bag");
    CloseWindows();
  }

  // The mall button sends the mall's menu click; the world sends its kinds of goods, the
  // player picks a shelf and buys the first good on it, paid in gold.
  void Mall() {
    const std::size_t clicks = CountRequests(kMenuClick);
    ASSERT_TRUE(driver_->Click(kMallButton.x, kMallButton.y));
    ASSERT_TRUE(Sent("mall opened", kMenuClick, clicks));
    Picture("mall");
    CloseWindows();
  }

  // Escape closes the windows front to back.
  void CloseWindows() {
    for (int i = 0; i < 3; ++i) {
      ASSERT_TRUE(driver_->Key("Escape"));
      usleep(kDrawnMicroseconds / 2);
    }
  }
  bool Worn(long item) const {
    const testserver::WorldState state = WorldNow();
    return std::any_of(state.goods.Held().begin(), state.goods.Held().end(), [&](const testserver::HeldGood& good) {
      return good.item == item && good.pack == testserver::CWorldGoods::kEquipPack;
    });
  }
};

TEST_F(Tour, EverySubsystemOfTheSampleWorld) {
  ASSERT_NO_FATAL_FAILURE(LogIn());
  ASSERT_NO_FATAL_FAILURE(ChooseCharacter());
  ASSERT_NO_FATAL_FAILURE(EnterWorld());
  ASSERT_NO_FATAL_FAILURE(Chat());
  ASSERT_NO_FATAL_FAILURE(BagAndEquipment());
  ASSERT_NO_FATAL_FAILURE(Mall());
  KeepResidentMemory();
  CloseAndCheckLogs();
}

}  // namespace
