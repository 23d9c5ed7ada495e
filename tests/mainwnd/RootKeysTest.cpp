// The root window's keyboard: hotkeys by modifier, focus, stage and guide; the Ctrl emotions
// with their spacing and level; the riding key's rules; the display switch; the chat keys;
// and the small root messages 1281-1337.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "RootWindow.h"
#include "core/Settings.h"
#include "gamedata/GameData.h"
#include "mainwnd/FeatureWndCommands.h"
#include "mainwnd/RootKeyServices.h"
#include "net/GameControl.h"
#include "platform/Time.h"
#include "support/TempDir.h"
#include "ui/Edit.h"

using namespace mainwndtest;

namespace {

struct SentRequest {
  WORD id;
  std::int32_t value;
  std::string body;
};

class RootKeys : public RootWindow {
 protected:
  void SetUp() override {
    RootWindow::SetUp();
    platform::SetTickSource([this] { return now_; });
    gameData_ = std::make_unique<CGameData>();
    g_pGameData = gameData_.get();
    g_pGameControl = &control_;
    control_.SetRequestObserver([this](const MsgHeader& header, const void* body, std::size_t length) {
      sent_.push_back({header.id, header.value, std::string(static_cast<const char*>(body), length)});
    });
    root_->SetCommandObserver([this](int id, WPARAM wParam, LPARAM) { commands_.push_back({id, wParam, 0}); });
    g_MsgBoxMgr.SetRootCommand(nullptr);  // boxes stay queued, where the tests read them
    RootKeyServicesTable& services = RootKeyServices();
    saved_ = std::make_unique<RootKeyServicesTable>();
    std::swap(*saved_, services);
    services.ownLevel = [this] { return level_; };
    services.guideRunning = [this] { return guide_; };
  }
  void TearDown() override {
    std::swap(*saved_, RootKeyServices());
    ReleaseModifiers();
    root_->SetCommandObserver(nullptr);
    g_pGameControl = nullptr;
    g_pGameData = nullptr;
    platform::SetTickSource(nullptr);
    tagMsgBoxInfo box;
    while (g_MsgBoxMgr.PopMsg(box)) {
    }
    RootWindow::TearDown();
  }
  static void Hold(BYTE key, bool down) { platform::InjectKey(nullptr, key, down); }
  static void ReleaseModifiers() {
    Hold(VK_CONTROL, false);
    Hold(VK_MENU, false);
  }
  // A key down straight to the root, with the modifiers held as given.
  bool KeyDown(int vk, bool ctrl = false, bool alt = false) {
    Hold(VK_CONTROL, ctrl);
    Hold(VK_MENU, alt);
    const bool consumed = root_->Msg(kEvKeyDown, static_cast<WPARAM>(vk), 0);
    ReleaseModifiers();
    return consumed;
  }
  std::vector<int> CommandIds() const {
    std::vector<int> ids;
    for (const Received& r : commands_) ids.push_back(r.id);
    return ids;
  }
  std::vector<std::string> AlertTexts() {
    std::vector<std::string> texts;
    tagMsgBoxInfo box;
    while (g_MsgBoxMgr.PopMsg(box)) texts.push_back(box.strText);
    return texts;
  }
  void Clear() {
    commands_.clear();
    sent_.clear();
  }

  TempInstall install_;
  std::uint64_t now_ = 100000;
  std::unique_ptr<CGameData> gameData_;
  CGameControl control_;
  std::vector<SentRequest> sent_;
  std::vector<Received> commands_;
  std::unique_ptr<RootKeyServicesTable> saved_;
  int level_ = 30;
  bool guide_ = false;
};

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
  services.findCurPet = [&current](RidePet* pet) {
    if (current.kind == 0) return false;
    pet->kind = current.kind;
    pet->level = current.petLevel;
    return true;
  };
  services.ownAppearance = [&current] { return current.appearance; };
  services.ownSex = [&current] { return current.sex; };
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
  services.isRiding = [] { return true; };
  services.rideSuitKind = [] { return 36; };
  services.ownPetRecord = [](int index, RidePet* pet) {
    pet->kind = index == 0 ? 25 : 36;
    pet->objectId = 700 + static_cast<DWORD>(index);
    return true;
  };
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

  int width = 200;
  RootKeyServices().smallMapSize = [&width](int* w, int* h) {
    *w = width;
    *h = 150;
    return true;
  };
  Clear();
  EXPECT_TRUE(root_->DoAccelKey('M'));
  EXPECT_TRUE(CommandIds().empty());
  width = 201;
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

TEST_F(RootKeys, SmallRootMessages) {
  // 1324 with no window or a window that is not the root's does nothing.
  CRecorder* child = AddRecorder();
  CRecorder stranger;
  root_->Msg(1324, 5, 0);
  root_->Msg(1325, 5, reinterpret_cast<LPARAM>(&stranger));
  EXPECT_TRUE(stranger.m_received.empty());
  root_->Msg(1326, 5, reinterpret_cast<LPARAM>(child));
  EXPECT_EQ(child->Ids(1326, 1326).size(), 1u);

  // 1288: "##", the two texts and a blank, cut to 80 bytes on a character boundary.
  gameData_->m_simpleData.m_strAnnounce[0] = std::string(77, 'a');
  gameData_->m_simpleData.m_strAnnounce[1] = "公告";
  Clear();
  root_->Msg(1288, 0, 0);
  ASSERT_EQ(sent_.size(), 1u);
  EXPECT_EQ(sent_[0].body, "##" + std::string(77, 'a') + " ");

  // 1290 leaves the game.
  Clear();
  root_->Msg(1290, 0, 0);
  bool outGame = false;
  for (const SentRequest& r : sent_) outGame |= r.id == 1009;
  EXPECT_TRUE(outGame);
}

}  // namespace

// ---- Feature window commands --------------------------------------------------------------

namespace {

TEST_FIXED_WND(CTestNpcWnd, "CNpcWndQ")
TEST_FIXED_WND(CTestSingleChallengeWnd, "CSingleChallengeWndS")
TEST_FIXED_WND(CTestArenaEnterWnd, "CArenaEnterWnds")
TEST_FIXED_WND(CTestSingleArenaWnd, "CSingleArenaWndS")
TEST_FIXED_WND(CTestDrifterRecvWnd, "CDrifterRecvWnd")
TEST_FIXED_WND(CTestTeamWnd, "CTeamWndQ")
TEST_FIXED_WND(CTestTradeWnd, "CTradeWndQ")
TEST_FIXED_WND(CTestMallWnd, "CShoppingMallWnd")
TEST_FIXED_WND(CTestSortWnd, "CVorelSortWndQ")
TEST_FIXED_WND(CTestPuppetScoreWnd, "CPuppetScoreWnd")
TEST_FIXED_WND(CTestYuanBaoBuyWnd, "CYuanBaoBuyWnd")

template <class T>
T* Open(CMainWnd& root) {
  return static_cast<T*>(root.GetSonCtrl(&T::classT));
}

}  // namespace

TEST_F(RootKeys, NpcDialogueCloseEndsTheConversation) {
  EnterGame();
  FeatureWndServices().currentNpcId = [] { return DWORD{4711}; };
  bool cleared = false;
  FeatureWndServices().clearTalkTarget = [&cleared] { cleared = true; };
  const std::vector<int> npcSide = {781, 782, 844, 848, 845, 846, 843};
  struct Case {
    bool openBefore;
    WPARAM word;
    bool exitSent;
    bool npcSideClosed;
  };
  const Case cases[] = {
      {true, 0, true, true},
      {true, static_cast<WPARAM>(-1), false, false},
      {false, 0, false, true},
  };
  for (const Case& c : cases) {
    if (c.openBefore) root_->Msg(780, 1, 0);
    ASSERT_EQ(Open<CTestNpcWnd>(*root_) != nullptr, c.openBefore);
    Clear();
    cleared = false;
    root_->Msg(780, c.word, 0);
    EXPECT_EQ(Open<CTestNpcWnd>(*root_), nullptr);
    const std::vector<int> ids = CommandIds();
    EXPECT_EQ(ids[1], 834);
    EXPECT_EQ(ids[2], 874);
    const bool closedNpcSide = std::search(ids.begin(), ids.end(), npcSide.begin(), npcSide.end()) != ids.end();
    EXPECT_EQ(closedNpcSide, c.npcSideClosed) << c.word;
    EXPECT_EQ(sent_.size(), c.exitSent ? 1u : 0u);
    if (c.exitSent) {
      EXPECT_EQ(sent_[0].id, 1011);
      EXPECT_EQ(sent_[0].value, 4711);
      EXPECT_EQ(sent_[0].body, "@exit");
      EXPECT_TRUE(cleared);
    }
  }
  FeatureWndServices().currentNpcId = nullptr;
  FeatureWndServices().clearTalkTarget = nullptr;
}

TEST_F(RootKeys, ArenaWindowsShareOneSlot) {
  EnterGame();
  root_->Msg(871, 1, 0);
  ASSERT_NE(Open<CTestSingleChallengeWnd>(*root_), nullptr);
  root_->Msg(871, 4, 0);
  EXPECT_EQ(Open<CTestSingleChallengeWnd>(*root_), nullptr);
  EXPECT_NE(Open<CTestArenaEnterWnd>(*root_), nullptr);
  root_->Msg(871, 7, 0);
  EXPECT_NE(Open<CTestArenaEnterWnd>(*root_), nullptr);
  // 869 (3, 0) is 871 (2, 0): the single arena in the arena slot.
  root_->Msg(869, 3, 0);
  EXPECT_EQ(Open<CTestArenaEnterWnd>(*root_), nullptr);
  EXPECT_NE(Open<CTestSingleArenaWnd>(*root_), nullptr);
  root_->Msg(871, 0, 0);
  EXPECT_EQ(Open<CTestSingleArenaWnd>(*root_), nullptr);
}

// Plain rows by shape and stage, and the rows that refuse to build a window.
TEST_F(RootKeys, FeatureRowsByShapeStageAndGuard) {
  root_->Msg(841, 1, 0);  // not in the game
  EXPECT_EQ(Open<CTestYuanBaoBuyWnd>(*root_), nullptr);
  EnterGame();
  root_->Msg(841, 1, 0);
  EXPECT_NE(Open<CTestYuanBaoBuyWnd>(*root_), nullptr);
  root_->Msg(850, 5, 0);  // T: any word toggles
  EXPECT_NE(Open<CTestSortWnd>(*root_), nullptr);
  root_->Msg(850, 0, 0);
  EXPECT_EQ(Open<CTestSortWnd>(*root_), nullptr);
  root_->Msg(894, 0, 0);  // word 0 opens the puppet-show score
  ASSERT_NE(Open<CTestPuppetScoreWnd>(*root_), nullptr);
  root_->Msg(894, 7, 9);
  EXPECT_EQ(Open<CTestPuppetScoreWnd>(*root_)->m_forwarded.size(), 1u);

  // 855 with word 2 on a closed window builds nothing; on an open one word 1 keeps it.
  CTestFixedWnd::s_constructed = 0;
  root_->Msg(855, 2, 0);
  EXPECT_EQ(CTestFixedWnd::s_constructed, 0);
  root_->Msg(855, 0, 0);
  root_->Msg(855, 1, 0);
  EXPECT_NE(Open<CTestDrifterRecvWnd>(*root_), nullptr);
  root_->Msg(855, 2, 0);
  EXPECT_EQ(Open<CTestDrifterRecvWnd>(*root_), nullptr);
}

TEST_F(RootKeys, TeamWindowOpensWithATeamBehindTheExternalChat) {
  EnterGame();
  root_->Msg(775, 1, 0);
  EXPECT_EQ(Open<CTestTeamWnd>(*root_), nullptr);
  gameData_->m_simpleData.m_teamMembers = {"队友"};
  root_->Msg(857, 1, 0);
  CControl* extra = root_->m_pExtraMsgWnd;
  AddRecorder();
  root_->Msg(775, 1, 0);
  CTestTeamWnd* team = Open<CTestTeamWnd>(*root_);
  ASSERT_NE(team, nullptr);
  if (extra) {
    EXPECT_EQ(extra->m_pNext, team);
  }
  root_->Msg(775, 1, 0);
  EXPECT_EQ(Open<CTestTeamWnd>(*root_), nullptr);
}

namespace {

// A window built with its creation parameter, as the puppet-show effect is.
class CPuppetEffectWnd : public CTestFixedWnd {
  DECLARE_TAGCLASS(CPuppetEffectWnd);

 public:
  static CCtrlBaseTag* CreateWithParam(std::uintptr_t param) {
    auto* window = new CPuppetEffectWnd;
    window->m_param = param;
    return window;
  }
  static constexpr const CTagClass& classT = classCPuppetEffectWnd;
  std::uintptr_t m_param = 0;
};
IMPLEMENT_TAGCLASS_PARAM(CPuppetEffectWnd, CCtrlWindowS)

}  // namespace

TEST_F(RootKeys, PuppetEffectIsBuiltForTheLongOr500) {
  EnterGame();
  root_->Msg(895, 1, 0);
  ASSERT_NE(Open<CPuppetEffectWnd>(*root_), nullptr);
  EXPECT_EQ(Open<CPuppetEffectWnd>(*root_)->m_param, 500u);
  root_->Msg(895, 1, 700);
  EXPECT_EQ(Open<CPuppetEffectWnd>(*root_)->m_param, 700u);
  root_->Msg(895, 3, 1);
  EXPECT_EQ(Open<CPuppetEffectWnd>(*root_)->m_forwarded.size(), 1u);
  root_->Msg(895, 2, 0);
  EXPECT_EQ(Open<CPuppetEffectWnd>(*root_), nullptr);
}

TEST_F(RootKeys, PkScoreWithoutDataTellsThePlayerOnce) {
  EnterGame();
  bool asked = false;
  FeatureWndServices().pkScoreAsked = [&asked] { return asked; };
  FeatureWndServices().setPkScoreAsked = [&asked] { asked = true; };
  root_->Msg(884, 1, 0);
  root_->Msg(884, 1, 0);
  EXPECT_EQ(AlertTexts(), std::vector<std::string>{"当前没有积分信息"});
  FeatureWndServices().pkScoreAsked = nullptr;
  FeatureWndServices().setPkScoreAsked = nullptr;
}

// A player trade ends the NPC conversation; the mall ends the player trade; 876 (2, 0) on an
// open mall closes it without forwarding.
TEST_F(RootKeys, PlayerTradeAndMallExcludeEachOther) {
  EnterGame();
  root_->Msg(780, 1, 0);
  Clear();
  root_->Msg(776, 1, 0);
  EXPECT_EQ(Open<CTestNpcWnd>(*root_), nullptr);
  ASSERT_NE(Open<CTestTradeWnd>(*root_), nullptr);
  const std::vector<int> ids = CommandIds();
  for (int id : {780, 781, 876, 4360}) EXPECT_NE(std::ranges::find(ids, id), ids.end()) << id;
  ASSERT_FALSE(sent_.empty());
  EXPECT_EQ(sent_[0].body, "@exit");

  Clear();
  root_->Msg(876, 1, 0);
  EXPECT_EQ(Open<CTestTradeWnd>(*root_), nullptr);
  CTestMallWnd* mall = Open<CTestMallWnd>(*root_);
  ASSERT_NE(mall, nullptr);
  ASSERT_EQ(sent_.size(), 1u);
  EXPECT_EQ(sent_[0].id, 1028);
  EXPECT_EQ(mall->m_forwarded.size(), 1u);
  root_->Msg(876, 2, 0);
  EXPECT_EQ(Open<CTestMallWnd>(*root_), nullptr);
}
