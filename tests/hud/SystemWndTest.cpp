/*
 * Drives the system menu and the settings dialog with simulated clicks, then checks the drawn
 * pixels, the commands that reach the root, the saved settings text and the running configuration.
 * The dialog tests share a fixture that supplies the global light, puts the dialog under the rig's
 * root and presses its controls through a pointer. Their usual path is to set the running values,
 * open, press, choose OK or Cancel, and close. Expectations about the saved text come after
 * closing, because the dialog saves when it is destroyed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "HudRig.h"
#include "core/ConfigData.h"
#include "core/Settings.h"
#include "gamedata/TalkServices.h"
#include "hud/SystemConfigWndQ.h"
#include "hud/SystemWndQ.h"
#include "render/GraphicD3Dn.h"
#include "support/HookOverride.h"
#include "support/RootPointer.h"
#include "ui/ButtonS.h"
#include "ui/Scroll.h"
#include "world/Light.h"

namespace {

class SystemMenuTest : public hudtest::HudRig {};

TEST_F(SystemMenuTest, DrawsItsEntriesAndAsksTheRootForTheirWindows) {
  auto* menu = static_cast<CSystemWndQ*>(CSystemWndQ::CreateWithParam(1));
  root_->AddControl(menu, -1);
  menu->Create(root_.get(), 0);
  EXPECT_EQ(menu->m_nWidth, datakit::hudart::kSystemMenuWidth);
  Preload({});
  DrawFrame();
  DrawFrame();
  // Every entry and the close button draw their captioned faces at their places.
  for (const int y : {31, 76, 121, 166}) {
    // Each checked area is 80 by 32, or 2560 pixels, and the rows start 45 pixels apart, so one
    // entry's face cannot count for its neighbour.
    EXPECT_GT(Changed(menu->m_nScreenX + 20, menu->m_nScreenY + y, menu->m_nScreenX + 100, menu->m_nScreenY + y + 32),
              1000)
        << y;
  }
  struct Case {
    int entry;
    int word;
  };
  for (const Case c : {Case{CSystemWndQ::kEntrySettings, 1}, Case{CSystemWndQ::kEntryQuit, 2},
                       Case{CSystemWndQ::kEntryUnavailable, 0}}) {
    // Cleared before each click, so that the size check below counts the commands of this click
    // alone.
    root_->commands.clear();
    CCtrlButtonS* entry = menu->GetEntry(c.entry);
    ASSERT_NE(entry, nullptr);
    root_->Click(entry->m_nScreenX + 10, entry->m_nScreenY + 10);
    ASSERT_EQ(Commands(CSystemWndQ::kCmdSystemChild).size(), 1u) << c.entry;
    EXPECT_EQ(Commands(CSystemWndQ::kCmdSystemChild)[0].first, c.word);
  }
  root_->commands.clear();
  menu->OnClickCloseButton();
  ASSERT_EQ(Commands(CSystemWndQ::kCmdSystemMenu).size(), 1u);
  EXPECT_EQ(Commands(CSystemWndQ::kCmdSystemMenu)[0].first, 0);
  menu->Msg(CSystemWndQ::kCmdEntryState, 1, 0);
  EXPECT_EQ(menu->GetEntry(CSystemWndQ::kEntryUnavailable)->GetState(), 1);
}

// Lends the dialog a light and a pointer, and holds the one dialog a test has open. A test may
// open and close it several times, but must close it before opening the next.
class SettingsDialogTest : public hudtest::HudRig {
 protected:
  void SetUp() override {
    // The rig is set up first, because the lines below already use gameData_ and root_.
    HudRig::SetUp();
    light_ = std::make_unique<CLight>();
    // The global only borrows the light; light_ keeps the ownership.
    g_pLight = light_.get();
    // The setting and the light itself both start switched on, so turning the light off shows in
    // each of them.
    Running().m_nLight = 1;
    light_->Enable(true);
    pointer_ = std::make_unique<CRootPointer>(*root_);
  }
  void TearDown() override {
    // The dialog goes first, while the light and the root still exist, because closing it saves
    // and applies settings. The global is then cleared before the light it points to is freed.
    CloseDialog();
    pointer_.reset();
    g_pLight = nullptr;
    light_.reset();
    HudRig::TearDown();
  }
  // Returns a reference to the live configuration, so a test that assigns through it changes what
  // the next dialog opens with.
  CConfigData& Running() { return gameData_->GetConfig(); }
  CSystemConfigWndQ* Open() {
    auto* dialog = new CSystemConfigWndQ();
    dialog_ = dialog;
    root_->AddControl(dialog, -1);
    dialog->Create(root_.get(), 0);
    // EXPECT and not ASSERT, because a googletest ASSERT returns without a value and cannot stand
    // in a function that returns a pointer.
    EXPECT_TRUE(dialog->m_nScreenX > 0 && dialog->m_nScreenY > 0) << "opened at the corner";
    return dialog;
  }
  CSystemConfigWndQ* Dialog() { return static_cast<CSystemConfigWndQ*>(dialog_); }
  // The root closes the dialog: it is destroyed and saves.
  void CloseDialog() {
    // The null check lets TearDown call this again after a test has closed the dialog itself. That
    // relies on RemoveControl clearing the pointer whose address it gets.
    if (dialog_ != nullptr) root_->RemoveControl(&dialog_);
  }
  // A click by the pointer through the main input queue, on the dialog where it opened.
  void Press(const CControl* button) {
    root_->Draw();
    pointer_->ClickOn(button);
  }
  // The index counts within the open tab: 0 is the display mode on the graphic tab, the sound
  // switch on the sound tab and the drop alert on the game tab.
  void Toggle(int index) { Press(Dialog()->GetToggle(index)); }
  void SwitchTab(int tab) { Press(Dialog()->GetTabButton(tab)); }

  std::unique_ptr<CLight> light_;
  std::unique_ptr<CRootPointer> pointer_;
  CControl* dialog_ = nullptr;
};

TEST_F(SettingsDialogTest, DrawsEachTabWithItsControlsAndTheTintSwatch) {
  Open();
  EXPECT_EQ(Dialog()->GetTab(), CSystemConfigWndQ::kGraphic);
  EXPECT_EQ(Dialog()->m_nWidth, datakit::hudart::kConfigWidth);
  DrawFrame();
  DrawFrame();
  const int x = Dialog()->m_nScreenX;
  const int y = Dialog()->m_nScreenY;
  // The swatch in the colour of the tint, the tabs, the light toggle and the bottom buttons.
  EXPECT_TRUE(rendertest::Near(Pixel(x + 170, y + 160), Dialog()->GetSwatchColor(), 16));
  EXPECT_GT(Changed(x + 18, y + 22, x + 82, y + 62), 500);
  EXPECT_GT(Changed(x + 162, y + 75, x + 178, y + 91), 100);
  EXPECT_GT(Changed(x + 95, y + 177, x + 159, y + 209), 1000);
  SwitchTab(CSystemConfigWndQ::kGame);
  EXPECT_EQ(Dialog()->GetTab(), CSystemConfigWndQ::kGame);
  // The button of the open tab is disabled, so the tab cannot be chosen twice.
  EXPECT_EQ(Dialog()->GetTabButton(CSystemConfigWndQ::kGame)->m_bEnable, 0);
  ASSERT_NE(Dialog()->GetSlider(0), nullptr);
  DrawFrame();
  EXPECT_GT(Changed(x + 188, y + 28, x + 204, y + 44), 100);
}

TEST_F(SettingsDialogTest, OpenedAndClosedWithoutChangesWritesNothing) {
  Open();
  SwitchTab(CSystemConfigWndQ::kSound);
  SwitchTab(CSystemConfigWndQ::kGame);
  Press(Dialog()->GetOkButton());
  CloseDialog();
  // Leaving tabs and pressing OK both take over values, yet unchanged ones must not be written.
  EXPECT_EQ(ConfigIni(), "");
  tagMsgBoxInfo box;
  EXPECT_FALSE(g_MsgBoxMgr.PopMsg(box));
}

TEST_F(SettingsDialogTest, LightToggleIsWrittenOnceAndAppliedAtOnce) {
  Open();
  Toggle(2);  // light off
  Press(Dialog()->GetOkButton());
  CloseDialog();
  const std::string ini = ConfigIni();
  EXPECT_NE(ini.find("Light=No"), std::string::npos) << ini;
  // The first and the last match being the same means one entry. Two failed searches would also be
  // equal, so this needs the check above.
  EXPECT_EQ(ini.find("Light="), ini.rfind("Light="));
  EXPECT_EQ(light_->m_bEnable, 0);
  EXPECT_EQ(Running().m_nLight, 0);
}

// A switch the player turns over and back again, with a restart after each time, stands as he
// left it after each start.
TEST_F(SettingsDialogTest, EverySwitchTurnedOverAndBackSurvivesTheRestarts) {
  struct Case {
    const char* name;
    int tab;
    int toggle;
    int (*read)(const CConfigData&);
  };
  const Case cases[] = {
      {"Light", CSystemConfigWndQ::kGraphic, 2, [](const CConfigData& c) { return c.m_nLight; }},
      {"Weather", CSystemConfigWndQ::kGraphic, 3, [](const CConfigData& c) { return c.m_nWeather; }},
      {"Sound", CSystemConfigWndQ::kSound, 0, [](const CConfigData& c) { return int{c.m_bSound}; }},
      {"MusicOn", CSystemConfigWndQ::kSound, 1, [](const CConfigData& c) { return int{c.m_bMusicOn}; }},
      {"DropGoodAlert", CSystemConfigWndQ::kGame, 0, [](const CConfigData& c) { return int{c.m_bDropGoodAlert}; }},
      {"SelfCursor", CSystemConfigWndQ::kGame, 1, [](const CConfigData& c) { return c.m_nSelfCursor; }},
      {"NameShow", CSystemConfigWndQ::kGame, 3, [](const CConfigData& c) { return c.m_nNameShow; }},
  };
  // Reads the saved settings back into the running configuration, as a new start would; the second
  // configuration is thrown away.
  const auto restart = [this] {
    CConfigData working;
    ReadStartupSettings(Running(), working, 1920);
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    restart();
    const int first = c.read(Running());
    // The switch holds 0 or 1: one that starts at 1 is expected at 0 after the first pass and at 1
    // after the second.
    for (const int expected : {1 - first, first}) {
      Open();
      // The dialog opens on the graphic tab, so its switches need no tab change.
      if (c.tab != CSystemConfigWndQ::kGraphic) SwitchTab(c.tab);
      Toggle(c.toggle);
      Press(Dialog()->GetOkButton());
      CloseDialog();
      restart();
      EXPECT_EQ(c.read(Running()), expected) << ConfigIni();
    }
  }
}

// The renderer's animation divisor follows the setting at once, as start-up sets it (at least 1).
TEST_F(SettingsDialogTest, SmoothIsStoredAsTwoWhateverWasChosen) {
  struct Case {
    int before;
    int after;
    int divisor;
  };
  // Turning 2 off gives 0, whose divisor is raised to 1; turning 0 on gives 2 and a divisor of 2.
  for (const Case& c : {Case{2, 0, 1}, Case{0, 2, 2}}) {
    SCOPED_TRACE(c.before);
    Running().m_nFrameControl = c.before;
    // Starts the renderer at the divisor of the old value, 2 or 1, so the last check passes only
    // if the dialog changes it.
    g_pGraphic->SetAnimDivisor(std::max(c.before, 1));
    root_->commands.clear();
    Open();
    Toggle(4);
    Press(Dialog()->GetOkButton());
    CloseDialog();
    EXPECT_NE(ConfigIni().find("Smooth=2"), std::string::npos) << ConfigIni();
    EXPECT_EQ(Running().m_nFrameControl, c.after);
    ASSERT_EQ(Commands(2318).size(), 1u);
    EXPECT_EQ(Commands(2318)[0].first, c.after == 2 ? 1 : 0);
    EXPECT_EQ(g_pGraphic->GetAnimDivisor(), c.divisor);
  }
}

TEST_F(SettingsDialogTest, TintStaysWithinZeroAndEightAndIsPreviewedAtOnce) {
  // From 7, the first of three presses on plus reaches 8 and the other two must not pass it. Of
  // the ten on minus, eight reach 0 and two must stay there.
  Running().SetControlColor(4, 7);
  Open();
  CCtrlButtonS* plus = Dialog()->GetTintButton(true);
  CCtrlButtonS* minus = Dialog()->GetTintButton(false);
  ASSERT_NE(g_pGraphic, nullptr);
  for (int i = 0; i < 3; ++i) Press(plus);
  EXPECT_EQ(Dialog()->GetTint(), 8);
  EXPECT_EQ(gameData_->GetEditConfig().GetControlColor(4), 8);
  EXPECT_EQ(g_pGraphic->GetColorScheme(), 8) << "the renderer draws the interface in the previewed tint";
  // Kept to show that the running colours are recomputed with the preview, before OK is pressed.
  const DWORD shadeAtEight = Running().m_dwCurColor[0];
  for (int i = 0; i < 10; ++i) Press(minus);
  EXPECT_EQ(Dialog()->GetTint(), 0);
  EXPECT_EQ(g_pGraphic->GetColorScheme(), 0);
  EXPECT_NE(Running().m_dwCurColor[0], shadeAtEight);
  Press(Dialog()->GetOkButton());
  CloseDialog();
  EXPECT_NE(ConfigIni().find("CtrlColor4=0"), std::string::npos) << ConfigIni();
}

TEST_F(SettingsDialogTest, DisplayModeChangeQueuesTheRestartBoxAndWritesNoDisplayKey) {
  Running().m_b1024 = 1;
  Open();
  Toggle(0);
  Press(Dialog()->GetOkButton());
  CloseDialog();
  // The new mode is neither saved nor applied here; the queued box carries the command for its OK
  // button.
  EXPECT_EQ(ConfigIni(), "");
  tagMsgBoxInfo box;
  ASSERT_TRUE(g_MsgBoxMgr.PopMsg(box));
  EXPECT_EQ(box.strText, CSystemConfigWndQ::kRestartText);
  EXPECT_EQ(box.nOkCmd, CSystemConfigWndQ::kCmdRestartBox);
  EXPECT_EQ(Running().m_b1024, 1);
}

// The frame drawn between the display-mode change and the window's new place is not shown.
TEST_F(SettingsDialogTest, FullScreenTurnedOnChangesTheModeAndSkipsTheNextFrame) {
  ASSERT_NE(g_pGraphic, nullptr);
  Running().m_bWindowed = 1;
  Open();
  Toggle(1);
  Press(Dialog()->GetOkButton());
  CloseDialog();
  EXPECT_EQ(Running().m_bWindowed, 0);
  EXPECT_TRUE(g_pGraphic->IsFullScreen());
  EXPECT_TRUE(g_pGraphic->IsSkipDraw());
  // Undoes the mode change on the global renderer, which the test reached through the dialog.
  g_pGraphic->SetFullScreen(false);
}

// A cancelled dialog keeps nothing of this opening, not even the values taken from a tab
// before switching away from it, nor the brightness and tint it previewed.
// Cancel drops the open tab's changes and the tint preview; the tabs left before keep what was
// taken from them, and closing saves and applies those.
TEST_F(SettingsDialogTest, CancelDropsTheOpenTabAndKeepsTheTabsLeftBefore) {
  const int brightness = Running().m_nScrSaver;
  Running().SetControlColor(4, 3);
  // The renderer starts at the saved tint, so the preview can be followed from 3 to 4 and back to
  // 3.
  g_pGraphic->SetColorScheme(3);
  Open();
  Toggle(2);  // light
  Press(Dialog()->GetTintButton(true));
  EXPECT_EQ(g_pGraphic->GetColorScheme(), 4);
  // Switching away takes over the light change, which therefore survives the later Cancel; the
  // tint does not.
  SwitchTab(CSystemConfigWndQ::kSound);
  Toggle(0);  // sound
  SwitchTab(CSystemConfigWndQ::kGame);
  Toggle(0);  // drop alert, on the tab still open
  Dialog()->GetSlider(0)->SetPos(40);
  // The test sends the scroll notice itself after moving the slider. The brightness reaches the
  // running configuration at once, before OK or Cancel.
  Dialog()->Msg(kNtScrollPos, 40, CtrlParam(Dialog()->GetSlider(0)));
  EXPECT_EQ(Running().m_nScrSaver, 40);
  Press(Dialog()->GetCancelButton());
  // Cancel asks the root to close the dialog; the saving checked below follows from CloseDialog.
  ASSERT_EQ(Commands(CSystemWndQ::kCmdSystemChild).size(), 1u);
  EXPECT_EQ(Commands(CSystemWndQ::kCmdSystemChild)[0].first, CSystemWndQ::kCloseChild);
  CloseDialog();
  const std::string ini = ConfigIni();
  EXPECT_NE(ini.find("Light=No"), std::string::npos) << ini;
  EXPECT_NE(ini.find("Sound=No"), std::string::npos) << ini;
  EXPECT_EQ(ini.find("DropGoodAlert"), std::string::npos) << ini;
  EXPECT_EQ(ini.find("ScrSaver"), std::string::npos) << ini;
  EXPECT_EQ(ini.find("CtrlColor4"), std::string::npos) << ini;
  EXPECT_EQ(Running().m_nScrSaver, brightness);
  EXPECT_EQ(Running().m_nLight, 0);
  EXPECT_EQ(light_->m_bEnable, 0) << "applied as it is saved";
  EXPECT_EQ(g_pGraphic->GetColorScheme(), 3) << "the renderer's tint goes back to the saved one";
}

TEST_F(SettingsDialogTest, EnemyHpToggleNeedsTheStatusBitAndDefaultsResetTheTab) {
  Open();
  SwitchTab(CSystemConfigWndQ::kGame);
  const HookOverride<bool(int)> noEnemyHp(TalkServices().isStatusOn, [](int bit) { return bit != 8; });
  // The game tab was built before the status changed, so it is left and opened again to read bit 8
  // anew.
  SwitchTab(CSystemConfigWndQ::kSound);
  SwitchTab(CSystemConfigWndQ::kGame);
  EXPECT_EQ(Dialog()->GetToggle(2)->m_bEnable, 0);
  EXPECT_EQ(Dialog()->GetToggle(2)->GetState(), 0);
  Toggle(0);
  Press(Dialog()->GetDefaultButton());
  EXPECT_EQ(Dialog()->GetToggle(0)->GetState(), 1);
  EXPECT_EQ(Dialog()->GetSlider(0)->GetPos(), 100);
  // The default brightness is previewed at once as well, without OK.
  EXPECT_EQ(Running().m_nScrSaver, 100);
}

// Without status bit 8 the enemy HP switch stands unticked and disabled, and OK saves it so.
TEST_F(SettingsDialogTest, TheDisabledEnemyHpSwitchIsSavedUnticked) {
  // Starts at 1, so the unticked switch differs from the running value and has to be written.
  Running().m_bShowEnemyHP = 1;
  const HookOverride<bool(int)> noEnemyHp(TalkServices().isStatusOn, [](int bit) { return bit != 8; });
  Open();
  SwitchTab(CSystemConfigWndQ::kGame);
  ASSERT_EQ(Dialog()->GetToggle(2)->m_bEnable, 0);
  Press(Dialog()->GetOkButton());
  CloseDialog();
  const std::string ini = ConfigIni();
  EXPECT_NE(ini.find("ShowEnemyHP=No"), std::string::npos) << ini;
  EXPECT_EQ(Running().m_bShowEnemyHP, 0);
}

}  // namespace
