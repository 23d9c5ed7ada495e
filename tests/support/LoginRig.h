// The log-in stage on the real renderer and root window: a scratch installation with the kit's
// fonts, skins and log-in pictures (made once per suite), the texture manager and font cache,
// the software device behind a headless window, the game data, the game-control object with
// its connection, and the root window, which opens the log-in screen on 769. Frames are drawn
// the way the frame loop draws them; pointer and keys reach a headless main window whose
// procedure hands them to the main input queue, which the root takes in as a frame does, a
// click holding its button over one drawn frame. The test server stands in for the log-in server.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Fonts.h"
#include "LoginArt.h"
#include "Script.h"
#include "Skins.h"
#include "TestServer.h"
#include "gamedata/DataBlocks.h"
#include "gamedata/GameData.h"
#include "items/RootTip.h"
#include "login/Fairy.h"
#include "login/LoginShared.h"
#include "login/LoginWnd.h"
#include "login/Particle.h"
#include "login/SelectServerWnd.h"
#include "login/UserLoginWnd.h"
#include "mainwnd/Input.h"
#include "mainwnd/MainWnd.h"
#include "mainwnd/MsgBoxMgr.h"
#include "net/GameControl.h"
#include "net/GameNet.h"
#include "platform/Time.h"
#include "protocol/ProtocolServices.h"
#include "render/FontCache.h"
#include "render/Stream.h"
#include "render/TexManage.h"
#include "support/CharacterData.h"
#include "support/GraphicD3DnTestRig.h"
#include "support/KitInstall.h"
#include "support/InputWindow.h"
#include "support/NetTestSupport.h"
#include "support/QueuedBoxes.h"
#include "ui/ButtonS.h"
#include "ui/Edit.h"

namespace logintest {

// A replaceable clock the tests move by hand.
class ManualClock {
 public:
  ManualClock() {
    platform::SetTickSource([this] { return now_; });
  }
  ~ManualClock() { platform::SetTickSource(nullptr); }
  void Advance(std::uint64_t ms) { now_ += ms; }
  std::uint64_t Now() const { return now_; }

 private:
  std::uint64_t now_ = 100000;
};

// A script of the test server's text form; a script that does not parse fails the test.
inline testserver::Script ParseText(const std::string& text) {
  std::string error;
  auto script = testserver::ParseScript(text, &error);
  EXPECT_TRUE(script.has_value()) << error;
  return script.value_or(testserver::Script{});
}

// Resets the program-wide state of the log-in stage between tests.
inline void ResetLoginState() {
  CUserLoginWnd::State() = UserLoginState{};
  CLoginWnd::Scene() = LoginSceneState{};
  GetLoginLaunch() = LoginLaunchParams{};
  CFairy::ResetTalkRotation();
  g_dwOpenScreenFlags = 0;
  CSelectServerWnd::ResetLoadQuery();
}

class LoginRig : public rendertest::RendererRig {
 protected:
  static void SetUpTestSuite() { install_ = std::make_unique<KitInstall>(datakit::WriteLoginPictures); }
  static void TearDownTestSuite() { install_.reset(); }

  void SetUp() override { Open(800, 600); }
  void TearDown() override { Shut(); }

  // The whole rig on a screen of the given size.
  void Open(int width, int height) {
    programServices_ = GetProtocolServices();
    Create(width, height);
    ResetLoginState();
    WriteGameIni("");
    gameData_ = std::make_unique<CGameData>();
    gameData_->GetConfig().SetCurColor(0);
    g_pGameData = gameData_.get();
    g_pSelfData = new CSelfData;
    g_pClientData = new CClientData;
    texManage_ = std::make_unique<CTexManage>();
    g_pTexManage = texManage_.get();
    g_pGameControl = new CGameControl;
    notify_ = std::make_unique<nettest::CNotifyWindow>();
    g_pGameNet = new CGameNet(1, notify_->Handle(), nettest::kSocketMessage, CNet::kGameEventMask);
    notify_->handler = [](WPARAM socket, LPARAM event) {
      if (g_pGameNet != nullptr) g_pGameNet->OnCommand(socket, event);
    };
    input_.EnableChar(true);
    input_.EnableMouseMove(true);
    input_.EnableDblClick(true);
    g_pMainInput = &input_;
    inputWindow_ = std::make_unique<CInputWindow>(&input_, RECT{0, 0, width, height});
    input_.Acquire();
    root_ = std::make_unique<CMainWnd>();
    ASSERT_TRUE(root_->Create());
    root_->ReSize(width, height);
    if (!openBoxes_) g_MsgBoxMgr.SetRootCommand(nullptr);  // boxes stay queued: the tests read them
    root_->SetCommandObserver([this](int id, WPARAM word, LPARAM) { commands_.push_back({id, word}); });
  }

  void Shut() {
    if (server_) server_->WaitDone(100);
    root_.reset();
    g_MsgBoxMgr.Clear();
    inputWindow_.reset();
    g_pMainInput = nullptr;
    delete g_pGameNet;
    g_pGameNet = nullptr;
    notify_.reset();
    server_.reset();
    delete g_pGameControl;
    g_pGameControl = nullptr;
    g_pTexManage = nullptr;
    texManage_.reset();
    FreeCharacterData();
    g_pGameData = nullptr;
    gameData_.reset();
    GetProtocolServices() = programServices_;  // what the objects of this rig put there goes
    CParticle::ReleaseParticles();
    Destroy();
  }

  void Reopen(int width, int height) {
    Shut();
    Open(width, height);
  }

  void WriteGameIni(const std::string& lines) {
    install_->Write("data/game.ini",
                    "[Config]\r\nGroupNum=2\r\nGroup0=Sample\r\nGroupNick0=sample1\r\nGroup1=Meadow\r\nGroupNick1=meadow2\r\n" +
                        lines);
  }

  // The log-in screen, as the start-up opens it.
  CLoginWnd* OpenLogin() {
    root_->Msg(kCmdStageLogin, 0, 0);
    return GetLoginWnd();
  }
  // One frame of the tree on a cleared back buffer.
  void Frame() {
    graphic_->ClearScreen(nullptr, rendertest::kBackground);
    root_->Draw();
  }
  // The server list with two groups, as the log-in server's reply opens it.
  CSelectServerWnd* OpenServerList(CLoginWnd& login) {
    g_pGameData->SetGroupCount(2);
    g_pGameData->SetGroup(0, "Sample", "sample1");
    g_pGameData->SetGroup(1, "Meadow", "meadow2");
    root_->Msg(kCmdLoginServerList, 0, 0);
    return login.GetSelectServerWnd();
  }
  // Frames until the logo is over and the scene shows.
  void PassLogo() {
    for (int i = 0; i < 200 && (GetLoginWnd() == nullptr || GetLoginWnd()->GetLogoStage() == 0); ++i) Frame();
    Frame();
  }
  // A picture of the interface package once the texture manager has it (the loader may be
  // working through earlier requests); null when it does not come within ten seconds.
  ITexture* Loaded(int number) {
    for (int i = 0; i < 1000; ++i) {
      if (ITexture* texture = texManage_->GetTexImm(0, 3, number, 2)) return texture;
      Sleep(10);
    }
    return nullptr;
  }
  // Every picture of the scene loaded now, so that it draws in this frame.
  void PreloadScene() {
    const int base = CLoginWnd::SceneBase();
    for (int n : {310, 311, 312, 313, 335, 400, 401, 402, 403, 404, 405, 410, 411}) Loaded(base + n);
    for (int n = 0; n < 35; ++n) Loaded(base + 100 + n);
    for (int n = 6336; n <= 6399; ++n) Loaded(n);
    for (int n : {3125, 3164, 3165, 3166, 3167, 3168, 3169, 5000, 5350, 5351, 7455}) Loaded(n);
  }

  // A frame that counts towards a tip's delay, as the frame loop's end of frame counts it.
  void TipFrame() {
    graphic_->EndFrame(nullptr, nullptr);
    Frame();
  }
  // The pointer comes to rest at a screen point: two moves with a frame after each, then the
  // tip's delay.
  void RestAt(int x, int y) {
    for (int dx : {-1, 0}) {
      platform::InjectMouseMove(inputWindow_->hwnd(), x + dx, y);
      TakeInput();
      TipFrame();
    }
    for (int i = 0; i < 13; ++i) TipFrame();
  }
  void RestOn(const CControl* control) {
    RestAt(control->m_nScreenX + control->m_nWidth / 2, control->m_nScreenY + control->m_nHeight / 2);
  }
  // The items' hover tip installed in the root's services for the life of the value, as the
  // game's start-up installs it.
  struct RootTipInstalled {
    const RootServices saved = GetRootServices();
    RootTipInstalled() { InstallRootTip(); }
    ~RootTipInstalled() { GetRootServices() = saved; }
  };

  // A click on a control by the pointer, as a player makes it.
  void Click(const CControl* control) { ClickAt(control, control->m_nWidth / 2, control->m_nHeight / 2); }
  // A click at a point of a control (relative to it): the pointer moves there, the press is
  // taken in, a frame passes while the button is held, then the release is taken in.
  void ClickAt(const CControl* control, int x, int y) {
    const int sx = control->m_nScreenX + x;
    const int sy = control->m_nScreenY + y;
    platform::InjectMouseMove(inputWindow_->hwnd(), sx, sy);
    TakeInput();
    platform::InjectMouseButton(inputWindow_->hwnd(), VK_LBUTTON, true, sx, sy);
    TakeInput();
    Frame();
    platform::InjectMouseButton(inputWindow_->hwnd(), VK_LBUTTON, false, sx, sy);
    TakeInput();
  }
  // Text typed through the input method (one character event per GBK byte) and a key pressed
  // and released, each taken in as the next frame takes it, and a frame.
  void TypeText(std::u8string_view utf8) {
    platform::InjectText(inputWindow_->hwnd(), utf8);
    TakeInput();
    Frame();
  }
  void PressKey(BYTE virtualKey) {
    platform::InjectKey(inputWindow_->hwnd(), virtualKey, true);
    platform::InjectKey(inputWindow_->hwnd(), virtualKey, false);
    TakeInput();
    Frame();
  }
  // The main window's messages translated and the queue's events handed to the root.
  void TakeInput() {
    PumpMessages();
    DrainInput(input_, root_.get());
  }

  std::vector<int> CommandIds(int first = 0, int last = 0x7FFFFFFF) const {
    std::vector<int> ids;
    for (const auto& c : commands_) {
      if (c.first >= first && c.first <= last) ids.push_back(c.first);
    }
    return ids;
  }
  std::vector<std::string> TakeAlertTexts() {
    return TakeQueuedTexts();
  }

  // The test server on a script, with game.ini pointing the log-in server at it.
  testserver::CTestServer& StartServer(testserver::Script script, const std::string& moreIni = {}) {
    server_ = std::make_unique<testserver::CTestServer>(std::move(script));
    EXPECT_TRUE(server_->Listening());
    server_->Start();
    WriteGameIni("ServerIP=127.0.0.1\r\nServerPort=" + std::to_string(server_->Port()) + "\r\n" + moreIni);
    return *server_;
  }
  // Frames with the network pumped and the messages dispatched until `done` or the time is up.
  bool RunUntil(const std::function<bool()>& done, DWORD timeoutMs = 30000) {
    return nettest::PumpUntil(done, timeoutMs, [this] {
      if (g_pGameControl != nullptr) g_pGameControl->DispatchQueuedMsgs();
      if (root_) Frame();
    });
  }
  std::string ServerErrors() const {
    std::string all;
    for (const std::string& e : server_->Errors()) all += e + "\n";
    return all;
  }

  static std::unique_ptr<KitInstall> install_;
  // Message boxes open as the program opens them, instead of staying queued; a fixture that
  // answers them by pointer sets it in its constructor.
  bool openBoxes_ = false;
  std::unique_ptr<CGameData> gameData_;
  std::unique_ptr<CTexManage> texManage_;
  std::unique_ptr<nettest::CNotifyWindow> notify_;
  std::unique_ptr<testserver::CTestServer> server_;
  CInput input_;
  std::unique_ptr<CInputWindow> inputWindow_;
  std::unique_ptr<CMainWnd> root_;
  std::vector<std::pair<int, WPARAM>> commands_;
  ProtocolServices programServices_;  // the program's own wiring, put back when the rig shuts
};

inline std::unique_ptr<KitInstall> LoginRig::install_;

}  // namespace logintest
