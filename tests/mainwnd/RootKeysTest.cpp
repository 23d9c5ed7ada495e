// The root window's keyboard: hotkeys by modifier, focus, stage and guide; the Ctrl emotions
// with their spacing and level; the riding key's rules; the display switch; the chat keys;
// and the small root messages 1281-1337.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "support/RootKeys.h"
#include "support/HookOverride.h"
#include "gamedata/TalkServices.h"
#include "mainwnd/RootKeyServices.h"
#include "ui/Edit.h"

using namespace mainwndtest;

namespace {

TEST_F(RootKeys, CtrlDigitsSendTheBoundEmotionAtMostEveryThreeSeconds) {
  EXPECT_TRUE(KeyDown('3', true));
  ASSERT_EQ(sent_.size(), 1u);
  EXPECT_EQ(sent_[0].id, 3030);
  EXPECT_EQ(sent_[0].body, "\xF9\xA3");
  now_ += 2999;
  EXPECT_TRUE(KeyDown('3', true));
  EXPECT_EQ(sent_.size(), 1u);
  now_ += 1;
  EXPECT_TRUE(KeyDown('0', true));  // slot 9: emotion 9
  ASSERT_EQ(sent_.size(), 2u);
  EXPECT_EQ(sent_[1].body, "\xF9\xAA");

  // A free slot and an emotion above the own level send nothing and still take the key.
  now_ += 5000;
  gameData_->m_simpleData.SetActionKey(1, -1);
  EXPECT_TRUE(KeyDown('2', true));
  level_ = 19;
  gameData_->m_simpleData.SetActionKey(1, 20);
  EXPECT_TRUE(KeyDown('2', true));
  EXPECT_EQ(sent_.size(), 2u);
}

// Without quick keys in the settings Ctrl+1 to Ctrl+9 send emotions 0-8 and Ctrl+0 emotion 9.
TEST_F(RootKeys, DefaultQuickKeysFollowTheDigits) {
  const char digits[] = "1234567890";
  for (int slot = 0; slot < 10; ++slot) {
    now_ += 3000;
    EXPECT_TRUE(KeyDown(digits[slot], true));
    ASSERT_EQ(sent_.size(), static_cast<std::size_t>(slot + 1));
    const std::string emotion = {'\xF9', static_cast<char>(0xA1 + slot)};
    EXPECT_EQ(sent_.back().body, emotion) << digits[slot];
  }
}

// Each hotkey by modifier, stage, guide and focus: whether the root consumed it and what it
// asked of the root.
TEST_F(RootKeys, HotkeysByModifierStageGuideAndFocus) {
  struct Case {
    int vk;
    bool ctrl;
    bool alt;
    bool inGame;
    bool guide;
    bool editFocus;
    bool consumed;
    std::vector<int> commands;
  };
  const Case cases[] = {
      {'B', false, false, true, false, false, false, {4360}},
      {'B', false, false, true, true, false, false, {}},     // the guide runs: no plain key
      {'B', false, false, false, false, false, false, {}},   // not in the game
      {'B', false, false, true, false, true, false, {}},     // the chat input has the focus
      {'P', false, false, true, false, false, true, {797}},
      {'S', false, false, true, false, false, true, {773}},
      {'H', false, false, true, false, false, true, {800}},
      {'G', false, false, true, false, false, true, {}},
      {'Y', false, false, true, false, false, true, {806, 3629}},
      {'Z', false, false, true, false, false, false, {820}},
      {VK_TAB, false, false, true, false, false, true, {1311, 882}},
      {VK_F9, false, false, true, false, false, true, {4394}},
      {VK_F12, false, false, true, false, false, true, {918}},
      {'Q', false, true, true, true, false, true, {}},       // Alt works during the guide
      {'Q', false, true, true, false, true, false, {}},
      {'R', true, false, true, false, true, false, {}},
      {'D', true, false, false, false, false, true, {}},
  };
  EnterGame();
  // Keys that no hotkey takes end at the world view: without one they end here.
  root_->RemoveControl(&root_->m_pGameWnd);
  for (const Case& c : cases) {
    if (c.inGame)
      EnterGame();
    else
      root_->LeaveStage();
    guide_ = c.guide;
    auto* edit = new CCtrlEdit;
    root_->AddControl(edit, -1);
    ASSERT_TRUE(edit->Create(root_.get(), 1, -1, 0xFFFFFFFF, 2049, 10, 10, 120, 16));
    if (c.editFocus) {
      edit->SetFocus();
      ASSERT_EQ(root_->GetFocus(), edit);
    } else {
      root_->SetFocus();
      ASSERT_NE(root_->GetFocus(), edit);
    }
    Clear();
    // The function keys come with the key down; the rest are hotkeys proper.
    bool consumed = false;
    if (c.vk >= VK_F9 && c.vk <= VK_F12) {
      consumed = KeyDown(c.vk, c.ctrl, c.alt);
    } else {
      Hold(VK_CONTROL, c.ctrl);
      Hold(VK_MENU, c.alt);
      consumed = root_->DoAccelKey(c.vk);
      ReleaseModifiers();
    }
    EXPECT_EQ(consumed, c.consumed) << c.vk;
    // What the key asked of the root; the windows it opened may ask more afterwards.
    std::vector<int> ids = CommandIds();
    if (ids.size() > c.commands.size()) ids.resize(std::max<std::size_t>(c.commands.size(), 1));
    EXPECT_EQ(ids, c.commands) << "key " << c.vk << " ctrl " << c.ctrl << " alt " << c.alt;
    if (c.vk == 'Q' && c.alt && !c.editFocus) {
      EXPECT_EQ(AlertTexts(), std::vector<std::string>{"确定退出晴岚国度吗？"});
    }
    CControl* control = edit;
    root_->RemoveControl(&control);
    AlertTexts();
  }
}

// The frames bring the recipe books up to date with the packs once more than ten seconds have
// passed since the last time.
TEST_F(RootKeys, FramesUpdateTheRecipeBooksAfterMoreThanTenSeconds) {
  int updates = 0;
  HookOverride<void()> update(GetRootServices().packageUpdate, [&updates] { ++updates; });
  root_->Draw();
  ASSERT_EQ(updates, 1);
  now_ += 10000;
  root_->Draw();
  EXPECT_EQ(updates, 1) << "ten seconds exactly";
  now_ += 1;
  root_->Draw();
  EXPECT_EQ(updates, 2);
}

// The hot-sale windows (4389-4391) stay shut while the newbie guide runs.
TEST_F(RootKeys, HotSaleWindowsStayShutWhileTheNewbieGuideRuns) {
  constexpr int kHotSaleOther = 4391;
  EnterGame();
  guide_ = true;
  root_->Msg(kHotSaleOther, 1, 0);
  EXPECT_EQ(*root_->FindAutoWndSlot(kHotSaleOther), nullptr);
  guide_ = false;
  root_->Msg(kHotSaleOther, 1, 0);
  EXPECT_NE(*root_->FindAutoWndSlot(kHotSaleOther), nullptr);
}

TEST_F(RootKeys, CtrlRMountsOnlyWithAMatchingSuitAndDismountsTheSuitPet) {
  struct Case {
    int kind;
    int petLevel;
    int appearance;
    int sex;
    const char* alert;  // null: the ride request goes out
  };
  const Case cases[] = {
      {0, 20, 205, 0, "您还没有释放出骑乘宠物，或者未穿齐全套骑乘套装"},
      {25, 14, 205, 0, "您的宠物等级不够"},
      {25, 15, 208, 1, nullptr},
      {26, 15, 209, 0, "您的宠物跟骑乘套装不匹配"},
      {36, 30, 270, 0, nullptr},
      {36, 30, 270, 1, "您的宠物跟骑乘套装不匹配"},
      {37, 30, 272, 1, nullptr},
  };
  RootKeyServicesTable& services = RootKeyServices();
  Case current{};
  const HookOverride riding(services.isRiding, [] { return false; });
  const HookOverride curPet(services.findCurPet, [&current](RidePet* pet) {
    if (current.kind == 0) return false;
    pet->kind = current.kind;
    pet->level = current.petLevel;
    return true;
  });
  const HookOverride appearance(services.ownAppearance, [&current] { return current.appearance; });
  const HookOverride sex(services.ownSex, [&current] { return current.sex; });
  for (const Case& c : cases) {
    current = c;
    Clear();
    EXPECT_TRUE(KeyDown('R', true));
    const std::vector<std::string> alerts = AlertTexts();
    if (c.alert) {
      EXPECT_EQ(alerts, std::vector<std::string>{c.alert}) << c.kind;
      EXPECT_TRUE(sent_.empty());
    } else {
      EXPECT_TRUE(alerts.empty()) << c.kind;
      ASSERT_EQ(sent_.size(), 1u);
      EXPECT_EQ(sent_[0].id, 12);
      EXPECT_EQ(sent_[0].value, 0);
    }
  }
  // Riding: the first own pet record of the suit's kind is left.
  const HookOverride ridingNow(services.isRiding, [] { return true; });
  const HookOverride suit(services.rideSuitKind, [] { return 36; });
  const HookOverride petRecords(services.ownPetRecord, [](int index, RidePet* pet) {
    pet->kind = index == 0 ? 25 : 36;
    pet->objectId = 700 + static_cast<DWORD>(index);
    return true;
  });
  Clear();
  EXPECT_TRUE(KeyDown('R', true));
  ASSERT_EQ(sent_.size(), 1u);
  EXPECT_EQ(sent_[0].value, 701);
}

TEST_F(RootKeys, CtrlKeysOfTheServerAndTheSmallMap) {
  EnterGame();
  Hold(VK_CONTROL, true);
  EXPECT_FALSE(root_->DoAccelKey('Z'));
  EXPECT_TRUE(root_->DoAccelKey('D'));
  ReleaseModifiers();
  ASSERT_EQ(sent_.size(), 2u);
  EXPECT_EQ(sent_[0].id, 872);
  EXPECT_EQ(sent_[1].id, 3030);
  EXPECT_EQ(sent_[1].body, "@Rest");

  bool zoomable = false;
  const HookOverride zoomMap(RootKeyServices().zoomMapAvailable, [&zoomable] { return zoomable; });
  Clear();
  EXPECT_TRUE(root_->DoAccelKey('M'));
  EXPECT_TRUE(CommandIds().empty());
  zoomable = true;
  EXPECT_TRUE(root_->DoAccelKey('M'));
  ASSERT_EQ(commands_.size(), 1u);
  EXPECT_EQ(commands_[0].id, 814);
  EXPECT_EQ(commands_[0].wParam, 1u);
}

TEST_F(RootKeys, AltEnterSwitchesTheDisplayOnTheKeyUp) {
  gameData_->GetConfig().SetWindowed(true);
  EXPECT_TRUE(KeyDown(VK_RETURN, false, true));
  EXPECT_EQ(gameData_->GetConfig().m_bWindowed, 1);
  Hold(VK_MENU, true);
  EXPECT_TRUE(root_->Msg(kEvKeyUp, VK_RETURN, 0));
  ReleaseModifiers();
  EXPECT_EQ(gameData_->GetConfig().m_bWindowed, 0);
  char value[8] = {};
  GetConfigString(ConfigKey::FullScreen, value, sizeof(value));
  EXPECT_STREQ(value, "yes");
}

// Full screen docks a chat window of its own, which pops out again back from full screen; the
// chat docked before stays docked. The root asks in its own name, leaving the stored choice.
TEST_F(RootKeys, AltEnterTakesTheChatWindowOfItsOwnIntoFullScreenAndBack) {
  // Any root stands for the chat window's content while that window is open.
  bool poppedOut = true;
  const HookOverride popOutRoot(GetStandAloneChatHooks().popOutRoot,
                                [&]() -> CCtrlMainWin* { return poppedOut ? root_.get() : nullptr; });
  const auto altEnter = [this] {
    commands_.clear();
    Hold(VK_MENU, true);
    EXPECT_TRUE(root_->Msg(kEvKeyUp, VK_RETURN, 0));
    ReleaseModifiers();
    std::vector<std::pair<WPARAM, bool>> chat;
    for (const Received& command : commands_)
      if (command.id == kCmdExtraMsg) chat.emplace_back(command.wParam, command.lParam != 0);
    return chat;
  };
  using Sent = std::vector<std::pair<WPARAM, bool>>;
  for (const bool before : {true, false}) {
    poppedOut = before;
    gameData_->GetConfig().SetWindowed(true);
    EXPECT_EQ(altEnter(), (Sent{{1, true}})) << before;
    poppedOut = false;
    const Sent back = before ? Sent{{2, true}} : Sent{};
    EXPECT_EQ(altEnter(), back) << before;
    EXPECT_EQ(gameData_->GetConfig().m_bWindowed, 1);
  }
}

TEST_F(RootKeys, PrintScreenAsksForOneShotEveryThreeSeconds) {
  root_->Msg(kEvKeyUp, VK_SNAPSHOT, 0);
  const DWORD first = root_->GetKeyState().screenshot.tick;
  now_ += 1000;
  root_->Msg(kEvKeyUp, VK_SNAPSHOT, 0);
  EXPECT_EQ(root_->GetKeyState().screenshot.tick, first);
  now_ += 2000;
  root_->Msg(kEvKeyUp, VK_PAUSE, 0);
  EXPECT_EQ(root_->GetKeyState().screenshot.tick, first + 3000);
}

// '/' with no edit focused opens the chat input and types the '/' into the new focus.
TEST_F(RootKeys, SlashOpensTheChatInputAndIsTyped) {
  CRecorder* panel = AddRecorder();
  root_->m_pGamePanelWnd = panel;
  CRecorder* input = AddRecorder(0, 0, 10, 10);
  CRecorder* other = AddRecorder(0, 0, 10, 10);
  other->SetFocus();
  panel->m_received.clear();
  EXPECT_TRUE(root_->Msg(kEvChar, '/', 0));
  EXPECT_EQ(panel->Ids(2050, 2050).size(), 1u);
  EXPECT_EQ(other->Ids(kEvChar, kEvChar).size(), 1u);  // the focus the panel did not move
  (void)input;
  root_->m_pGamePanelWnd = nullptr;
}

// The content root of the pop-out chat window, recording what the main root hands it.
class CPopOutRoot : public CCtrlMainWin {
 public:
  bool Msg(int id, WPARAM wParam, LPARAM) override {
    received.push_back({id, wParam});
    return true;
  }
  std::vector<std::pair<int, WPARAM>> received;
};

// Enter, '/' and space ask the docked external chat window, else the pop-out chat root, else
// the panel to activate the chat input; a '/' is typed into the pop-out input it activated.
TEST_F(RootKeys, ChatKeysActivateTheFirstChatInputThatExists) {
  CRecorder* panel = AddRecorder();
  CRecorder* docked = AddRecorder();
  AddRecorder(0, 0, 10, 10)->SetFocus();
  CPopOutRoot popOut;
  bool popOutOpen = false;
  HookOverride popOutRoot(GetStandAloneChatHooks().popOutRoot,
                          [&]() -> CCtrlMainWin* { return popOutOpen ? &popOut : nullptr; });
  root_->m_pGamePanelWnd = panel;
  const struct {
    bool docked;
    bool popOut;
    int taker;  // 0 the docked window, 1 the pop-out root, 2 the panel
  } cases[] = {{true, true, 0}, {true, false, 0}, {false, true, 1}, {false, false, 2}};
  for (const char key : {'\r', '/', ' '}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(testing::Message() << "key " << int{key} << " docked " << c.docked << " pop-out " << c.popOut);
      panel->m_received.clear();
      docked->m_received.clear();
      popOut.received.clear();
      root_->m_pExtraMsgWnd = c.docked ? docked : nullptr;
      popOutOpen = c.popOut;
      EXPECT_TRUE(root_->Msg(kEvChar, static_cast<WPARAM>(key), 0));
      EXPECT_EQ(docked->Ids(2050, 2050).size(), c.taker == 0 ? 1u : 0u);
      EXPECT_EQ(panel->Ids(2050, 2050).size(), c.taker == 2 ? 1u : 0u);
      const std::vector<std::pair<int, WPARAM>> handed =
          c.taker != 1 ? std::vector<std::pair<int, WPARAM>>{}
          : key == '/' ? std::vector<std::pair<int, WPARAM>>{{2050, 0}, {kEvChar, '/'}}
                       : std::vector<std::pair<int, WPARAM>>{{2050, 0}};
      EXPECT_EQ(popOut.received, handed);
    }
  }
  root_->m_pExtraMsgWnd = nullptr;
  root_->m_pGamePanelWnd = nullptr;
}

// While the pop-out chat input holds that root's focus, the keys of the main queue are typed
// into it (hotkeys and quick-bar digits do nothing); Enter's character ends the typing.
TEST_F(RootKeys, KeysGoToThePopOutChatInputWhileItIsTyping) {
  CRecorder* panel = AddRecorder();
  root_->m_pGamePanelWnd = panel;
  AddRecorder(0, 0, 10, 10)->SetFocus();
  CPopOutRoot popOut;
  CRecorder parent;
  CCtrlEdit input;
  input.m_pParent = &parent;
  popOut.m_pFocus = &input;
  HookOverride popOutRoot(GetStandAloneChatHooks().popOutRoot, [&popOut]() -> CCtrlMainWin* { return &popOut; });
  panel->m_received.clear();
  EXPECT_TRUE(root_->Msg(kEvKeyDown, 'B', 0));
  EXPECT_TRUE(root_->Msg(kEvChar, '1', 0));
  EXPECT_EQ(popOut.received, (std::vector<std::pair<int, WPARAM>>{{kEvKeyDown, 'B'}, {kEvChar, '1'}}));
  EXPECT_TRUE(panel->m_received.empty());
  EXPECT_TRUE(root_->Msg(kEvChar, VK_RETURN, 0));
  EXPECT_EQ(popOut.received.size(), 2u);
  popOut.m_pFocus = nullptr;
  input.m_pParent = nullptr;
  root_->m_pGamePanelWnd = nullptr;
}

TEST_F(RootKeys, PermanentWindowsByMask) {
  EnterGame();
  // Stand-ins for the permanent windows, entered in the stage list by the stage's members.
  CRecorder* panel = AddRecorder();
  CRecorder* extra = AddRecorder();
  CRecorder* mini = AddRecorder();
  root_->m_pGamePanelWnd = panel;
  root_->m_pExtraMsgWnd = extra;
  root_->m_pMiniMapWnd = mini;
  root_->Msg(1335, 0x60, 0);
  EXPECT_EQ(panel->m_bShow, 0);  // windows of the stage, hidden by their bits
  EXPECT_EQ(extra->m_bShow, 0);
  EXPECT_EQ(mini->m_bShow, 1);  // not in the mask
  root_->Msg(1335, 0x20, 1);
  EXPECT_EQ(panel->m_bShow, 1);
  root_->m_pGamePanelWnd = root_->m_pExtraMsgWnd = root_->m_pMiniMapWnd = nullptr;
}

// 1292 hides and disables the stage windows but the permanent ones; 1293 shows and enables
// every stage window again, one hidden before 1292 included.
TEST_F(RootKeys, StageWindowsHideAndComeBack) {
  EnterGame();
  CRecorder* panel = AddRecorder();
  root_->m_pGamePanelWnd = panel;
  root_->Msg(773, 1, 0);  // the skill window, a stage window that is not permanent
  CControl* skills = root_->m_pSkillWnd;
  ASSERT_NE(skills, nullptr);
  panel->SetShow(false);
  root_->Msg(1292, 0, 0);
  EXPECT_EQ(skills->m_bShow, 0);
  EXPECT_EQ(skills->m_bEnable, 0);
  EXPECT_EQ(panel->m_bEnable, 1) << "the bottom panel is permanent";
  root_->Msg(1293, 0, 0);
  for (const CControl* window : {static_cast<const CControl*>(skills), static_cast<const CControl*>(panel)}) {
    EXPECT_EQ(window->m_bShow, 1);
    EXPECT_EQ(window->m_bEnable, 1);
  }
  root_->m_pGamePanelWnd = nullptr;
}

// 1284 starts a private chat with a player of the map: "/name " in the chat line, or the bare
// name while the line is being typed in; a monster, an NPC or the own character gives nothing.
TEST_F(RootKeys, PrivateChatWithAPlayerOfTheMap) {
  EnterGame();
  CRecorder* panel = AddRecorder();
  root_->m_pGamePanelWnd = panel;
  std::vector<std::string> texts;
  bool typing = false;
  const HookOverride speakers(TalkServices().findSpeaker, [](DWORD id) {
    TalkSpeaker speaker;
    speaker.found = id != 9;
    speaker.self = id == 1;
    speaker.kind = id == 3 ? 1 : id == 4 ? 2 : 0;
    speaker.name = "Ann";
    return speaker;
  });
  const HookOverride edit(RootKeyServices().setPanelEditText, [&texts](const std::string& text) { texts.push_back(text); });
  const HookOverride active(RootKeyServices().chatInputActive, [&typing] { return typing; });
  struct Case {
    DWORD id;
    LPARAM bare;
    bool typing;
    const char* text;  // null: the line is left alone
  };
  const Case cases[] = {
      {2, 0, false, "/Ann "}, {2, 1, true, "Ann"}, {2, 1, false, nullptr}, {3, 0, false, nullptr},
      {4, 0, false, nullptr}, {1, 0, false, nullptr}, {9, 0, false, nullptr},
  };
  for (const Case& c : cases) {
    texts.clear();
    typing = c.typing;
    root_->Msg(1284, c.id, c.bare);
    EXPECT_EQ(texts, c.text != nullptr ? std::vector<std::string>{c.text} : std::vector<std::string>{})
        << "id " << c.id << ", long " << c.bare;
  }
  root_->m_pGamePanelWnd = nullptr;
}

TEST_F(RootKeys, SmallRootMessages) {
  // 1324 with no window or a window that is not the root's does nothing.
  CRecorder* child = AddRecorder();
  CRecorder stranger;
  root_->Msg(1324, 5, 0);
  root_->Msg(1325, 5, reinterpret_cast<LPARAM>(&stranger));
  EXPECT_TRUE(stranger.m_received.empty());
  root_->Msg(1326, 5, reinterpret_cast<LPARAM>(child));
  EXPECT_EQ(child->Ids(1326, 1326).size(), 1u);

  // 1288: "##", the first text, a blank and the second text cut to 80 bytes on a character
  // boundary; a long first text is sent whole and keeps the second.
  struct Announcement {
    std::string first, second, sent;
  };
  const Announcement announcements[] = {
      {std::string(77, 'a'), "公告", "##" + std::string(77, 'a') + " 公告"},
      {"news", std::string(79, 'b') + "公告", "##news " + std::string(79, 'b')},  // a pair ending at 81
      {"news", std::string(78, 'b') + "公告", "##news " + std::string(78, 'b') + "公"},
  };
  for (const Announcement& a : announcements) {
    SCOPED_TRACE(a.sent);
    gameData_->m_simpleData.m_strAnnounce[0] = a.first;
    gameData_->m_simpleData.m_strAnnounce[1] = a.second;
    Clear();
    root_->Msg(1288, 0, 0);
    ASSERT_EQ(sent_.size(), 1u);
    EXPECT_EQ(sent_[0].body, a.sent);
  }

  // 1290 leaves the game.
  Clear();
  root_->Msg(1290, 0, 0);
  bool outGame = false;
  for (const SentRequest& r : sent_) outGame |= r.id == 1009;
  EXPECT_TRUE(outGame);
}

}  // namespace
