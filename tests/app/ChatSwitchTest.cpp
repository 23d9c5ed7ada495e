// The chat window's switch button, clicked by pointer through the real client in a real X
// server with a window manager, at 1024 x 768: in the pop-out chat window, which opens whole
// beside the main window, it closes that window (the button's own) and docks the chat above the
// bottom panel; the docked window's switch button opens the pop-out window again. The first
// click after the focus comes back acts, and before the pointer moves nothing is lit. Full
// screen docks the chat and shows the game's picture whole, where a click lands on what the
// screen shows; back from it the windows stand where they stood, the main window framed. The choice is stored and holds
// for the next start.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "SampleSession.h"

using namespace xsession;

namespace {

// The docked chat's switch button lies 40 pixels from the right edge of the chat window, at its
// top; its middle, from the right edge and from the top of the window. In the 220-pixel pop-out
// window it stands just after the seven tabs (the last ends at x 173), 16 pixels wide.
constexpr int kSwitchFromRight = 40 + 8;
constexpr int kPopOutSwitchFromRight = 220 - (174 + 8);
constexpr int kSwitchFromTop = 8;
// The game's screen. The docked chat window stands on the bottom panel at its least height; the
// panel fills the screen's last rows. It ends at the lower-right bar, whose two buttons, 40
// pixels each, end at the screen's right edge.
constexpr int kScreenMode = 1024;
constexpr int kScreenWidth = 1024;
constexpr int kScreenHeight = 768;
constexpr int kPanelTop = kScreenHeight - 93;
constexpr int kDockedHeight = 52;
constexpr int kDockedRight = kScreenWidth - 2 * 40;
constexpr POINT kDockedSwitch{kDockedRight - kSwitchFromRight, kPanelTop - kDockedHeight + kSwitchFromTop};
// The desktop of the test's X server.
constexpr int kDesktopWidth = 1280;
// 退出 on the log-in screen while the pointer is not on it; lit, it is lighter.
constexpr unsigned kExitButtonColour = 0x774444;
constexpr int kExitButtonRun = 60;
constexpr char kSettingKey[] = "ExtraStandAlone=";
// How long the test watches for a pop-out window that must not come.
constexpr int kAbsentWatchMs = 5000;

class ChatSwitch : public SampleSessionTest {
 protected:
  ChatSwitch() : SampleSessionTest("chat-switch", Desktop::kWindowManager, kScreenMode) {}

  // The stand-alone chat setting as the client stored it.
  std::string StoredChoice() const {
    std::ifstream config(install_.Root() / "data" / "config.ini");
    for (std::string line; std::getline(config, line);) {
      if (line.rfind(kSettingKey, 0) != 0) continue;
      std::string value = line.substr(sizeof kSettingKey - 1);
      if (!value.empty() && value.back() == '\r') value.pop_back();
      return value;
    }
    return "";
  }

  bool FindPopOut(CXDriver& popOut, int timeoutMs) {
    popOut = *driver_;
    return popOut.FindWindowBesides(client_->Pid(), *driver_, timeoutMs);
  }
  bool PopOutShown() {
    CXDriver popOut = *driver_;
    return FindPopOut(popOut, 0);
  }

  // The pop-out window's switch button docks the chat: the window goes, the client runs on.
  void DockByPointer() {
    CXDriver popOut = *driver_;
    ASSERT_TRUE(Step("pop-out chat window", kStepTimeoutMs, [&] { return FindPopOut(popOut, 2000); }));
    Shot shot;
    ASSERT_TRUE(popOut.Capture(shot));
    ASSERT_TRUE(popOut.Click(shot.width - kPopOutSwitchFromRight, kSwitchFromTop));
    ASSERT_TRUE(Step("pop-out window closed", kStepTimeoutMs, [&] { return !PopOutShown(); }));
    EXPECT_TRUE(Step("docked choice stored", kStepTimeoutMs, [&] { return StoredChoice() == "no"; })) << StoredChoice();
    ASSERT_TRUE(SeeDrawn("docked chat"));
    ASSERT_TRUE(client_->Running()) << "the client ended at the switch button's click";
    KeepScreenshot("docked.png");
  }

  // Before the pointer moves, nothing on the log-in screen is lit: the pointer the window found
  // under it as it first showed (at the desktop's corner, before it moved to the middle) stood
  // on 退出.
  void ExpectNothingLitBeforeThePointerMoves() {
    ASSERT_TRUE(Step("window", kSlowStepTimeoutMs, [&] { return driver_->FindWindow(client_->Pid(), 2000); }));
    ColourRun exit;
    ASSERT_TRUE(SeeRun("退出 not lit", kSlowStepTimeoutMs, kExitButtonColour, kExitButtonRun, exit));
  }

  // The pop-out window stands whole beside the main window: at its right edge and top.
  void ExpectBesideTheMainWindow(CXDriver& popOut) {
    Area main, chat;
    EXPECT_TRUE(Step("chat window beside the main window", kStepTimeoutMs, [&] {
      return driver_->Place(main) && popOut.Place(chat) && chat.x == main.Right() && chat.y == main.y;
    })) << "main " << main.x << "," << main.y << " " << main.width << ", chat " << chat.x << "," << chat.y;
    EXPECT_LE(chat.Right(), kDesktopWidth) << "the chat window runs off the desktop";
  }

  // The main window back at `before`, the chat window of its own beside it.
  void ExpectWindowsBackAt(const Area& before) {
    CXDriver popOut = *driver_;
    ASSERT_TRUE(Step("chat window back", kStepTimeoutMs, [&] { return FindPopOut(popOut, 2000); }));
    Area main;
    EXPECT_TRUE(Step("main window back in its place", kStepTimeoutMs, [&] {
      return driver_->Place(main) && main.x == before.x && main.y == before.y && main.width == before.width;
    })) << main.x << "," << main.y << " " << main.width << "; before " << before.x << "," << before.y;
    // The window manager frames it again: the player moves and closes it by its title band.
    EXPECT_TRUE(Step("main window framed again", kStepTimeoutMs, [&] { return driver_->FrameTop() > 0; }))
        << "frame top " << driver_->FrameTop();
    ExpectBesideTheMainWindow(popOut);
  }

  bool InFullScreen(Area& screen) {
    return driver_->Place(screen) && screen.x == 0 && screen.y == 0 && screen.width > kScreenWidth;
  }

  // Alt+Enter docks the chat for full screen and brings both windows back; in full screen a
  // click on the docked switch where the screen shows it (the game's picture scaled to the
  // screen, keeping its proportions, in its middle) leaves full screen for the chat window.
  void FullScreenAndBack() {
    Area before, screen;
    ASSERT_TRUE(driver_->Place(before));
    ASSERT_TRUE(driver_->KeyWith("alt", "Return"));
    ASSERT_TRUE(Step("full screen", kStepTimeoutMs, [&] { return InFullScreen(screen) && !PopOutShown(); }));
    ASSERT_TRUE(SeeDrawn("full screen"));
    KeepScreenshot("full-screen.png");
    ASSERT_TRUE(driver_->KeyWith("alt", "Return"));
    ASSERT_NO_FATAL_FAILURE(ExpectWindowsBackAt(before));
    EXPECT_EQ(StoredChoice(), "yes");

    ASSERT_TRUE(driver_->KeyWith("alt", "Return"));
    ASSERT_TRUE(Step("full screen again", kStepTimeoutMs, [&] { return InFullScreen(screen) && !PopOutShown(); }));
    ASSERT_TRUE(SeeDrawn("full screen again"));
    const double scale = std::min(static_cast<double>(screen.width) / kScreenWidth,
                                  static_cast<double>(screen.height) / kScreenHeight);
    const int left = (screen.width - static_cast<int>(kScreenWidth * scale)) / 2;
    const int top = (screen.height - static_cast<int>(kScreenHeight * scale)) / 2;
    ASSERT_TRUE(driver_->Click(left + static_cast<int>(kDockedSwitch.x * scale),
                               top + static_cast<int>(kDockedSwitch.y * scale)));
    ASSERT_NO_FATAL_FAILURE(ExpectWindowsBackAt(before));
  }

  // An activity notice that came while the chat stood in its own window stays over the docked
  // chat's right end until it goes by itself: the player clicks again once it has gone.
  void UndockByPointer() {
    CXDriver popOut = *driver_;
    ASSERT_TRUE(Step("pop-out window opened", kSlowStepTimeoutMs, [&] {
      return driver_->Click(kDockedSwitch.x, kDockedSwitch.y) && FindPopOut(popOut, 3000);
    }));
    ExpectBesideTheMainWindow(popOut);
    EXPECT_TRUE(Step("pop-out choice stored", kStepTimeoutMs, [&] { return StoredChoice() == "yes"; })) << StoredChoice();
    ASSERT_TRUE(SeeDrawn("pop-out chat"));
    ASSERT_TRUE(client_->Running());
  }
};

TEST_F(ChatSwitch, DocksAndUndocksByPointerInAndOutOfFullScreenOnADesktopWithAWindowManager) {
  ASSERT_NO_FATAL_FAILURE(ExpectNothingLitBeforeThePointerMoves());
  ASSERT_NO_FATAL_FAILURE(EnterTheSampleWorld());
  CXDriver popOut = *driver_;
  ASSERT_TRUE(Step("pop-out chat window", kStepTimeoutMs, [&] { return FindPopOut(popOut, 2000); }));
  ExpectBesideTheMainWindow(popOut);
  ASSERT_NO_FATAL_FAILURE(DockByPointer());
  ASSERT_NO_FATAL_FAILURE(UndockByPointer());
  ASSERT_NO_FATAL_FAILURE(FullScreenAndBack());
  ASSERT_NO_FATAL_FAILURE(DockByPointer());
  CloseAndCheckLogs();

  // The next start keeps the chat docked: no pop-out window comes, and the docked one's button
  // brings it back.
  ASSERT_NO_FATAL_FAILURE(StartAgain());
  ASSERT_NO_FATAL_FAILURE(EnterTheSampleWorld());
  EXPECT_FALSE(WaitFor([&] { return PopOutShown(); }, kAbsentWatchMs)) << "the chat left its dock at the start";
  ASSERT_NO_FATAL_FAILURE(UndockByPointer());
  CloseAndCheckLogs();
}

}  // namespace
