// The external chat window, its channel viewers and the pop-out chat root: tabs and the chat
// input channel and the function menu, clicked by pointer on the chat window that the game
// stage docks above its panel, the menu's commands, flashing tabs, the window's
// own input line, the layouts, the split that settles, the docked height kept, and the pop-out
// root drawn with its backgrounds and lines, its own pointer (or the carried good) and the tips
// of its controls.
#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "SmallWndFixture.h"
#include "app/WinMain.h"
#include "app/WndProc.h"
#include "events/ActivityBulletinMgr.h"
#include "hud/ChannelViewer.h"
#include "hud/ChatMainWnd.h"
#include "hud/ChatSend.h"
#include "hud/ExtraMsgWnd.h"
#include "hud/GamePanelWndQ.h"
#include "hud/MonitorWndQ.h"
#include "items/CtrlGoodIcon.h"
#include "items/CtrlTip.h"
#include "items/OtherPlayerWndQ.h"
#include "mainwnd/GamePointer.h"
#include "mainwnd/Input.h"
#include "mainwnd/MainWnd.h"
#include "platform/Win32.h"
#include "quests/ActivityBulletinWnds.h"
#include "support/ClipboardFixture.h"
#include "support/ColourContrast.h"
#include "support/GameStageRig.h"
#include "support/InputWindow.h"
#include "support/OpenMenu.h"
#include "ui/ButtonS.h"
#include "ui/Edit.h"
#include "ui/LoudSpeakerWnd.h"
#include "ui/MenuManager.h"
#include "ui/RadioGroup.h"
#include "ui/richtext/ChatItemLink.h"
#include "ui/richtext/LinkBlocks.h"
#include "ui/richtext/PanelEdit.h"
#include "ui/richtext/RichTextViewer.h"
#include "ui/richtext/TextContext.h"
#include "world/SelfHelper.h"

namespace hudtest {
namespace {

// The pop-out window draws the kit's pointers and carried goods: the suite installs every package.
class ChatWindows : public SmallWndTest {
 protected:
  void TearDown() override {
    chatRoot_.reset();
    SmallWndTest::TearDown();
    CExtraMsgWnd::s_dwLayout = 0;
    CExtraMsgWnd::s_nDockedHeight = 0;
    CExtraMsgWnd::s_classState = WindowClassState{};
  }
  CExtraMsgMgr& Channels() { return client_->m_extraMsgMgr; }
  CExtraMsgWnd* OpenDocked() {
    auto* window = new CExtraMsgWnd;
    root_->AddControl(window, -1);
    EXPECT_TRUE(window->Create(root_.get(), 0));
    return window;
  }
  // The pop-out root with its background pictures already loaded: a picture asked for in a frame
  // otherwise arrives from the loader in a later one and changes the drawings a test compares.
  CChatMainWnd* OpenPopOut(int width, int height) {
    Preload({CChatMainWnd::kTileBackgrounds, CChatMainWnd::kSingleBackgrounds});
    chatRoot_ = std::make_unique<CChatMainWnd>();
    EXPECT_TRUE(chatRoot_->CreateIn(&chatInput_, width, height));
    return chatRoot_.get();
  }
  // The pointer moved to a point of the pop-out window, as its input queue reports it.
  void PointAt(int x, int y) { chatRoot_->Msg(kEvMouseMove, static_cast<WPARAM>(y) << 16 | static_cast<WORD>(x), 0); }
  // One drawing of the pop-out root on a cleared screen, and the pixels of an area of it.
  std::vector<DWORD> DrawChat(RECT area) {
    graphic_->ClearScreen(nullptr, rendertest::kBackground);
    chatRoot_->Draw();
    std::vector<DWORD> pixels;
    for (int y = area.top; y < area.bottom; ++y)
      for (int x = area.left; x < area.right; ++x) pixels.push_back(Pixel(x, y));
    return pixels;
  }
  // Pixels of `area` that differ between two drawings, inside and outside `inner`.
  static std::pair<int, int> Differences(RECT area, const std::vector<DWORD>& a, const std::vector<DWORD>& b, RECT inner) {
    int inside = 0;
    int outside = 0;
    std::size_t i = 0;
    for (int y = area.top; y < area.bottom; ++y) {
      for (int x = area.left; x < area.right; ++x, ++i) {
        if (a[i] == b[i]) continue;
        const bool in = x >= inner.left && x < inner.right && y >= inner.top && y < inner.bottom;
        ++(in ? inside : outside);
      }
    }
    return {inside, outside};
  }
  void PassFrames(int count) {
    for (int i = 0; i < count; ++i) {
      graphic_->EndFrame(nullptr, nullptr);
      graphic_->BeginFrame(nullptr, rendertest::kBackground);
    }
  }
  static std::vector<std::string> Texts(const std::vector<MenuItem>& items) {
    std::vector<std::string> texts;
    for (const MenuItem& item : items) texts.emplace_back(item.text);
    return texts;
  }

  uitest::FakeInput chatInput_;
  std::unique_ptr<CChatMainWnd> chatRoot_;
};

TEST_F(ChatWindows, FunctionMenuFollowsTheChannelAndTheOwner) {
  using V = std::vector<std::string>;
  EXPECT_EQ(Texts(CChannelViewer::FunctionMenu(0, false)), V{"清除当前频道"});
  EXPECT_EQ(Texts(CChannelViewer::FunctionMenu(2, false)), V{"清除当前频道"});
  EXPECT_EQ(Texts(CChannelViewer::FunctionMenu(3, false)), (V{"清除当前频道", "移出公共频道", "隐藏私聊时间"}));
  EXPECT_EQ(Texts(CChannelViewer::FunctionMenu(5, true)),
            (V{"清除当前频道", "移出公共频道", "更换底纹", "更换主题形象"}));
  Channels().SetPublic(5, true);
  Channels().SetFlag(0, false);
  const std::vector<MenuItem> guild = CChannelViewer::FunctionMenu(5, false);
  ASSERT_EQ(Texts(guild), (V{"清除当前频道", "加入公共频道"}));
  EXPECT_EQ(guild[1].command, CChannelViewer::kCmdSetPublic);
  EXPECT_EQ(guild[1].value, 5);
  EXPECT_EQ(guild[1].object, nullptr) << "back into the public channel";
  EXPECT_EQ(Texts(CChannelViewer::FunctionMenu(3, false))[2], "显示私聊时间");
}

TEST_F(ChatWindows, MenuCommandsChangeTheChannels) {
  CExtraMsgWnd* window = OpenDocked();
  Channels().PushMsg(1, "旅团: 集合", 0, 0, nullptr, 0);
  ASSERT_EQ(Channels().GetChannel(5)->GetParagraphCount(), 1);
  root_->Msg(CChannelViewer::kCmdClearChannel, 5, 0);
  EXPECT_EQ(Channels().GetChannel(5)->GetParagraphCount(), 0);
  root_->Msg(CChannelViewer::kCmdSetPublic, 4, 1);
  EXPECT_EQ(Channels().GetPublicMask(), 1u << 4);
  root_->Msg(CChannelViewer::kCmdSetPublic, 4, 0);
  EXPECT_EQ(Channels().GetPublicMask(), 0u);
  root_->Msg(CChannelViewer::kCmdShowTime, 0, 0);
  EXPECT_EQ(Channels().GetFlags() & 1u, 0u);
  root_->Msg(CChannelViewer::kCmdShowTime, 1, 0);
  EXPECT_EQ(Channels().GetFlags() & 1u, 1u);
  std::vector<int> singles;
  for (int i = 0; i < 5; ++i) {
    singles.push_back(Channels().GetSingleBackground());
    window->Msg(CChannelViewer::kCmdBackground, 1, 0);
  }
  EXPECT_EQ(singles, (std::vector<int>{0, 1, 2, 3, 0}));
  window->Msg(CChannelViewer::kCmdBackground, 0, 0);
  EXPECT_EQ(Channels().GetTileBackground(), 1);
}

TEST_F(ChatWindows, OwnInputSendsLinesByTheirFirstCharacter) {
  ChatSendContext context;
  const struct {
    const char* typed;
    bool adverts;
    ChatSendKind kind;
    int windowMsg;
  } cases[] = {{"", false, ChatSendKind::kNothing, 0},          {"你好", false, ChatSendKind::kServer, 0},
               {"@fps", false, ChatSendKind::kWindowMsg, 1076}, {"@perf", false, ChatSendKind::kWindowMsg, 1081},
               {"@fpsx", false, ChatSendKind::kServer, 0},      {"&卖东西", false, ChatSendKind::kDropped, 0},
               {"&卖东西", true, ChatSendKind::kServer, 0},     {"/张三 你好", false, ChatSendKind::kPrivate, 0},
               {"$李四 你好", false, ChatSendKind::kMessenger, 0}, {"@TestCrack", false, ChatSendKind::kFeedback, 0}};
  for (const auto& c : cases) {
    context.advertAllowed = c.adverts;
    const ChatSendAction action = PlanExtraMsgSend(c.typed, context);
    EXPECT_EQ(action.kind, c.kind) << c.typed;
    EXPECT_EQ(action.windowMsg, c.windowMsg) << c.typed;
  }

  CChatMainWnd* chat = OpenPopOut(320, 400);
  CExtraMsgWnd* window = chat->GetExtraMsgWnd();
  ASSERT_EQ(window->GetMode(), CExtraMsgWnd::kPopOut);
  ASSERT_NE(window->GetInput(), nullptr);
  EXPECT_EQ(window->GetInput()->m_nY, 400 - 16 - 5);
  window->GetInput()->SetText("大家好");
  window->Msg(kNtEditEnter, 0, CtrlParam(window->GetInput()));
  ASSERT_EQ(RequestIds(), std::vector<int>{3030});
  EXPECT_EQ(requests_[0].body.substr(0, 6), "大家好");
  const char* left = window->GetInput()->GetText();
  EXPECT_TRUE(left == nullptr || *left == '\0') << "the entry is finished";
  self_->m_helper.SetStatus(0, false);
  window->GetInput()->SetText("&广告");
  window->Msg(kNtEditEnter, 0, CtrlParam(window->GetInput()));
  EXPECT_EQ(requests_.size(), 1u) << "adverts need option 0";
}

// The pop-out opens with the window holding the focus, so that the main window's hotkeys stay
// hotkeys; the main window's Enter activates the input line, which then takes typed characters.
TEST_F(ChatWindows, ThePopOutInputWaitsForActivationThenTakesTypedCharacters) {
  CChatMainWnd* chat = OpenPopOut(320, 400);
  CCtrlEdit* input = chat->GetExtraMsgWnd()->GetInput();
  EXPECT_NE(chat->m_pFocus, input);
  ASSERT_TRUE(chat->Msg(CExtraMsgWnd::kCmdFocusInput, 0, 0));
  EXPECT_EQ(chat->m_pFocus, input);
  for (char c : std::string("hi")) EXPECT_TRUE(chat->Msg(kEvChar, static_cast<WPARAM>(c), 0)) << c;
  EXPECT_STREQ(input->GetText(), "hi");
}

// A line typed into the pop-out's own input goes out as the panel's line sends it: a typed '#'
// is text, so no colour, blink or link code reaches the other players.
TEST_F(ChatWindows, ThePopOutSendsTypedMarkUpAsText) {
  CChatMainWnd* chat = OpenPopOut(320, 400);
  ASSERT_TRUE(chat->Msg(CExtraMsgWnd::kCmdFocusInput, 0, 0));
  for (char c : std::string("#Rred#b")) ASSERT_TRUE(chat->Msg(kEvChar, static_cast<WPARAM>(c), 0)) << c;
  chat->Msg(kEvKeyDown, VK_RETURN, 0);
  ASSERT_EQ(RequestIds(), std::vector<int>{3030});
  EXPECT_EQ(requests_[0].body.substr(0, 9), "##Rred##b");
}

TEST_F(ChatWindows, SwitchButtonMovesTheChatBetweenThePlaces) {
  CExtraMsgWnd* docked = OpenDocked();
  DrawFrame();
  root_->commands.clear();
  root_->ClickOn(docked->GetSwitchButton());
  ASSERT_NE(FindCommand(857), nullptr);
  EXPECT_EQ(FindCommand(857)->first, 2);
  CExtraMsgWnd* popOut = OpenPopOut(320, 400)->GetExtraMsgWnd();
  root_->commands.clear();
  popOut->Msg(kNtClicked, 0, CtrlParam(popOut->GetSwitchButton()));
  ASSERT_NE(FindCommand(857), nullptr);
  EXPECT_EQ(FindCommand(857)->first, 1);
  chatRoot_->Draw();
  EXPECT_EQ(popOut->GetHangUpButton()->m_bShow, 0) << "no voice peer without the messenger";
}

TEST_F(ChatWindows, DraggingHidesTheViewersAndTheSplitSettlesAwayFromTheEdges) {
  CExtraMsgWnd::s_dwLayout = CExtraMsgWnd::kTwoViewers;
  CChatMainWnd* chat = OpenPopOut(320, 400);
  CExtraMsgWnd* window = chat->GetExtraMsgWnd();
  CChannelViewer* upper = window->GetViewer(0);
  CChannelViewer* lower = window->GetViewer(1);
  window->OnDragBorder(7, 1);
  EXPECT_EQ(upper->m_bShow, 0);
  EXPECT_EQ(lower->m_bShow, 0);
  window->OnDragBorder(7, 0);
  EXPECT_EQ(upper->m_bShow, 1);
  EXPECT_EQ(lower->m_nY, window->GetSplit() + 5);
  EXPECT_EQ(window->GetSwitchButton()->m_nY, window->GetSplit() + 5);

  const struct {
    int split;
    int settled;
  } splits[] = {{30, 89}, {380, 400 - 89}, {150, 150}};
  for (const auto& c : splits) {
    window->SetSplit(c.split);
    window->ReSize(320, 400);
    chat->Draw();
    EXPECT_EQ(window->GetSplit(), c.split) << "not before half a second";
    now_ += 600;
    chat->Draw();
    EXPECT_EQ(window->GetSplit(), c.settled);
    EXPECT_EQ(upper->m_nHeight, c.settled - 10);
  }
}

TEST_F(ChatWindows, DockedHeightIsKeptForTheNextOpening) {
  CExtraMsgWnd* window = OpenDocked();
  EXPECT_EQ(window->m_nHeight, CExtraMsgWnd::kDockedMinHeight);
  window->ReSize(window->m_nWidth, 120);
  CControl* doomed = window;
  root_->RemoveControl(&doomed);
  EXPECT_EQ(CExtraMsgWnd::s_nDockedHeight, 120);
  EXPECT_EQ(OpenDocked()->m_nHeight, 120);
}

TEST_F(ChatWindows, PopOutRootDrawsBackgroundsTabsAndLines) {
  CChatMainWnd* chat = OpenPopOut(320, 400);
  chat->Draw();
  // The tile covers the window; the corner picture sits in the lower right corner.
  EXPECT_EQ(Pixel(2, 200), Pixel(2 + 32, 200));
  EXPECT_NE(Pixel(319 - 10, 399 - 10), Pixel(10, 399 - 10));
  std::vector<DWORD> before;
  for (int y = 40; y < 200; ++y)
    for (int x = 5; x < 300; ++x) before.push_back(Pixel(x, y));
  Channels().PushMsg(0, "张三: 你好", 0, 0, nullptr, 0);
  Channels().PushMsg(1, "旅团: 集合", 0, 0, nullptr, 0);
  Channels().PushMsg(2, "队伍: 出发", 0, 0, nullptr, 0);
  chat->Draw();
  chat->Draw();
  int changed = 0;
  std::size_t i = 0;
  for (int y = 40; y < 200; ++y)
    for (int x = 5; x < 300; ++x) changed += Pixel(x, y) != before[i++] ? 1 : 0;
  EXPECT_GT(changed, 50) << "the lines in the public channel";
  EXPECT_EQ(Channels().GetChannel(0)->GetParagraphCount(), 3);
}

TEST_F(ChatWindows, PopOutRootDrawsItsPointerOrTheCarriedGoodWhileThePointerIsOverIt) {
  CChatMainWnd* chat = OpenPopOut(320, 400);
  textures_->GetTexImm(0, gamepointer::kPackage, 1, 2);
  textures_->GetTexImm(0, gamepointer::kPackage, 5, 2);
  textures_->GetTexImm(0, CCtrlGoodIcon::kItemPackage, 101, 2);
  const RECT area{40, 140, 160, 260};
  const RECT none{0, 0, 0, 0};
  struct Case {
    const char* name;
    int shape;
    bool carrying;
    POINT pointer;
    RECT drawn;  // where the pointer's picture lies; empty when nothing is drawn
    bool mainPointerLeftOut;
  };
  const Case cases[] = {
      {"the ordinary pointer at the point", 1, false, {100, 200}, {100, 200, 132, 232}, true},
      {"a shape out of range is the ordinary pointer", 13, false, {100, 200}, {100, 200, 132, 232}, true},
      {"the carrying pointer with a good: the good, 26 pixels up and left", 5, true, {100, 200}, {74, 174, 114, 214}, true},
      {"the carrying pointer without a good: its own picture", 5, false, {100, 200}, {100, 200, 132, 232}, true},
      {"another shape keeps its picture while a good is carried", 1, true, {100, 200}, {100, 200, 132, 232}, true},
      {"right of the window: nothing", 1, false, {330, 200}, none, false},
  };
  graphic_->SetOwnCursor(false);
  PointAt(100, 200);
  const std::vector<DWORD> plain = DrawChat(area);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    graphic_->SetOwnCursor(true);
    root_->m_bMouseOutside = 0;
    CCtrlGoodIcon::ClearMouse();
    if (c.carrying) {
      Make(Mouse().good, {.id = 7, .stdMode = 5, .count = 1, .looks = 101});
      Mouse().state = 1;
    }
    PointAt(c.pointer.x, c.pointer.y);
    g_nCursorShape = c.shape;  // the window under the pointer sets the ordinary pointer as it moves
    const auto [inside, outside] = Differences(area, plain, DrawChat(area), c.drawn);
    EXPECT_EQ(outside, 0);
    if (c.drawn.right > c.drawn.left) {
      // The thinnest picture, the arrow, fills more than a sixth of its square.
      EXPECT_GT(inside, (c.drawn.right - c.drawn.left) * (c.drawn.bottom - c.drawn.top) / 6);
    }
    EXPECT_EQ(root_->m_bMouseOutside != 0, c.mainPointerLeftOut) << "the main window leaves its pointer out";
    if (c.shape > gamepointer::kMaxShape) {
      EXPECT_EQ(g_nCursorShape, 1);
    }
  }
  // The pointer over the main window: the pop-out window draws none.
  chat->m_bMouseOutside = 1;
  root_->m_bMouseOutside = 0;
  PointAt(100, 200);
  EXPECT_EQ(Differences(area, plain, DrawChat(area), none), std::make_pair(0, 0));
  EXPECT_EQ(root_->m_bMouseOutside, 0);
  CCtrlGoodIcon::ClearMouse();
  g_nCursorShape = 1;
  graphic_->SetOwnCursor(false);
}

TEST_F(ChatWindows, PopOutRootShowsTheTipOfTheControlUnderItsPointer) {
  CChatMainWnd* chat = OpenPopOut(320, 400);
  CCtrlTip* tip = chat->GetTip();
  ASSERT_NE(tip, nullptr);
  EXPECT_EQ(tip->m_bShow, 1);
  EXPECT_EQ(tip->GetText(), nullptr);
  // The main window's pointer is elsewhere: the tip follows the pop-out window's own.
  CInput mainInput;
  mainInput.m_nMouseX = 600;
  mainInput.m_nMouseY = 500;
  g_pMainInput = &mainInput;
  const CControl* tab = chat->GetExtraMsgWnd()->GetViewer(0)->GetTabs()->GetRadio(0);
  ASSERT_NE(tab->GetTips(), nullptr);
  const POINT at{tab->m_nScreenX + tab->m_nWidth / 2, tab->m_nScreenY + tab->m_nHeight / 2};
  PointAt(at.x, at.y);
  const RECT area{at.x, at.y, at.x + 200, at.y + 60};
  const std::vector<DWORD> before = DrawChat(area);
  EXPECT_EQ(tip->m_bShow, 0) << "the pointer has not rested long enough";

  PassFrames(12);
  const std::vector<DWORD> rested = DrawChat(area);
  EXPECT_EQ(tip->m_bShow, 1);
  EXPECT_STREQ(tip->GetText(), tab->GetTips());
  EXPECT_EQ(tip->m_nScreenX, at.x + 10);
  EXPECT_EQ(tip->m_nScreenY, at.y + 20);
  // The framed background closes on the column and the row just past the tip's size.
  const RECT drawn{tip->m_nScreenX, tip->m_nScreenY, tip->m_nScreenX + tip->m_nWidth + 1, tip->m_nScreenY + tip->m_nHeight + 1};
  const auto [inside, outside] = Differences(area, before, rested, drawn);
  EXPECT_GT(inside, tip->m_nWidth * tip->m_nHeight / 2);
  EXPECT_EQ(outside, 0);

  // Off the tab no tip is asked for and none is drawn.
  PointAt(60, 300);
  EXPECT_EQ(Differences(area, before, DrawChat(area), RECT{}), std::make_pair(0, 0));
  g_pMainInput = nullptr;
}

// The docked chat window where the program docks it: the bottom panel of the game stage opens
// it above itself at its own width (the external chat is on by default), and the player clicks
// its tabs and buttons there.
class DockedChat : public stagetest::GameStageRig {
 protected:
  // The docked bar keeps its height as the stage closes it: the next test docks it anew.
  void TearDown() override {
    GameStageRig::TearDown();
    CExtraMsgWnd::s_dwLayout = 0;
    CExtraMsgWnd::s_nDockedHeight = 0;
  }
  // The stage's docked chat window, drawn once, as the player sees it before clicking.
  CExtraMsgWnd* Docked() {
    Frame();
    auto* window = dynamic_cast<CExtraMsgWnd*>(root_->m_pExtraMsgWnd);
    EXPECT_NE(window, nullptr) << "the panel docks the chat window";
    return window;
  }
  // The docked window closed and opened again by the root's command, in a layout and at a
  // remembered height.
  CExtraMsgWnd* Redock(DWORD layout, int height) {
    root_->Msg(kCmdExtraMsg, 0, 0);
    CExtraMsgWnd::s_dwLayout = layout;
    CExtraMsgWnd::s_nDockedHeight = height;
    root_->Msg(kCmdExtraMsg, 1, 0);
    return Docked();
  }
  void ClickTab(CChannelViewer* viewer, int tab) {
    stage_->commands.clear();
    ClickOn(viewer->GetTabs()->GetRadio(tab));
  }
  // The chat-input channels the clicks since the last one sent the root.
  std::vector<int> InputChannelsSent() const {
    std::vector<int> channels;
    for (const uitest::StageRoot::Command& command : stage_->commands)
      if (command.code == kCmdPanelChannel) channels.push_back(command.first);
    return channels;
  }
  static CExtraMsgMgr& Channels() { return g_pClientData->m_extraMsgMgr; }

  static constexpr int kCmdPanelChannel = 2052;
};

// A loudspeaker line stands on its strip just above the docked chat, on the small screen too,
// where the panel's row above its buttons lifts the chat; with the chat neither docked nor
// popped out the strip has no place and hides.
TEST_F(DockedChat, TheLoudspeakerStripStandsAboveTheDockedChatAndHidesWithoutAChat) {
  CExtraMsgWnd* docked = Docked();
  ASSERT_NE(docked, nullptr);
  auto* monitor = dynamic_cast<CMonitorWndQ*>(root_->m_pMonitorWnd);
  ASSERT_NE(monitor, nullptr);
  CLoudSpeakerWnd* strip = monitor->GetLoudSpeaker();
  Channels().GetChannel(CExtraMsgMgr::kLatestHornChannel)->PushMsg(0, "喇叭", 255, 0, nullptr, -1, 1);
  root_->Msg(CMonitorWndQ::kCmdNotice, 1, 0);
  Frame();
  ASSERT_TRUE(strip->IsShownStrip());
  ASSERT_GT(strip->m_nHeight, 0);
  EXPECT_EQ(strip->m_nScreenY + strip->m_nHeight + 5, docked->m_nScreenY) << "5 px above the docked chat";
  root_->Msg(kCmdExtraMsg, 0, 0);
  ASSERT_EQ(root_->m_pExtraMsgWnd, nullptr);
  Frame();
  EXPECT_FALSE(strip->IsShownStrip()) << "no chat, no strip";
}

TEST_F(DockedChat, TabsShowTheirChannelAndSwitchTheChatInput) {
  CExtraMsgWnd* window = Docked();
  ASSERT_NE(window, nullptr);
  ASSERT_EQ(window->GetMode(), CExtraMsgWnd::kDocked);
  const CControl* panel = root_->m_pGamePanelWnd;
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(window->m_nWidth, BarFirstButtonX()) << "the panel's width up to the lower-right bar";
  EXPECT_EQ(window->m_nY + window->m_nHeight, root_->m_nHeight - panel->m_nHeight);
  CChannelViewer* viewer = window->GetViewer(0);
  ASSERT_NE(viewer, nullptr);
  EXPECT_EQ(window->GetViewer(1), nullptr);
  ASSERT_EQ(viewer->GetTabs()->GetRadioCount(), 7);
  EXPECT_EQ(viewer->GetView()->GetDoc(), Channels().GetChannel(0));
  const int inputChannels[] = {12, 12, 12, 3, 2, 1, 6};
  for (int tab = 0; tab < 7; ++tab) {
    ClickTab(viewer, tab);
    EXPECT_EQ(viewer->GetSelectedChannel(), tab);
    EXPECT_EQ(viewer->GetView()->GetDoc(), Channels().GetChannel(tab));
    EXPECT_EQ(InputChannelsSent(), std::vector<int>{inputChannels[tab]}) << tab;
  }
  EXPECT_EQ(viewer->TabChannel(7), CChannelViewer::kNoChannel);
  for (int channel : {0, 1, 2, 7, 8, 9}) EXPECT_EQ(CChannelViewer::InputChannel(channel), 12) << channel;
}

// Every tab of the docked chat reads its caption on its face, chosen or not: the caption's
// pixels stand apart from the tab's face as the project's readable texts do.
TEST_F(DockedChat, EveryTabReadsItsCaptionChosenOrNot) {
  constexpr double kReadableContrast = 2.5;
  CExtraMsgWnd* window = Docked();
  ASSERT_NE(window, nullptr);
  CChannelViewer* viewer = window->GetViewer(0);
  ASSERT_NE(viewer, nullptr);
  const int tabs = viewer->GetTabs()->GetRadioCount();
  // The most distinct pixel of a tab's picture against its face, read inside its rim.
  const auto captionContrast = [this](const CCtrlButtonS& tab) {
    ITexture* look = tab.m_pTex[0];
    const int width = look != nullptr ? look->GetImageWidth() : 0;
    const int height = look != nullptr ? look->GetImageHeight() : 0;
    const DWORD face = Pixel(tab.m_nScreenX + 2, tab.m_nScreenY + 2);
    double best = 1;
    for (int y = tab.m_nScreenY + 2; y < tab.m_nScreenY + height - 2; ++y)
      for (int x = tab.m_nScreenX + 2; x < tab.m_nScreenX + width - 2; ++x)
        best = std::max(best, colourcontrast::Contrast(face, Pixel(x, y)));
    return best;
  };
  for (int chosen : {0, tabs - 1}) {
    ClickTab(viewer, chosen);
    PointAt(0, 0);
    FrameWithPicturesLoaded();
    for (int tab = 0; tab < tabs; ++tab) {
      const CCtrlButtonS* button = viewer->GetTabs()->GetRadio(tab);
      ASSERT_NE(button, nullptr);
      EXPECT_GE(captionContrast(*button), kReadableContrast) << "tab " << tab << (tab == chosen ? ", chosen" : "");
    }
  }
}

// The function button publishes the menu of the selected channel and opens it in its root.
TEST_F(DockedChat, FunctionButtonOpensTheMenuOfTheSelectedChannel) {
  CExtraMsgWnd* window = Docked();
  ASSERT_NE(window, nullptr);
  CChannelViewer* viewer = window->GetViewer(0);
  ClickTab(viewer, 3);
  ClickOn(viewer->GetFunctionButton());
  const std::vector<MenuItem> opened = menutest::OpenMenuItems();
  ASSERT_EQ(opened.size(), 3u);
  EXPECT_STREQ(opened[0].text, "清除当前频道");
  EXPECT_EQ(opened[0].value, 3);
  EXPECT_STREQ(opened[2].text, "隐藏私聊时间");
}

TEST_F(DockedChat, NewLinesFlashEveryTabOfTheirChannelButTheSelectedOne) {
  // Docked high enough to show both rows of tabs.
  CExtraMsgWnd* window = Redock(CExtraMsgWnd::kTwoViewers, 200);
  ASSERT_NE(window, nullptr);
  CChannelViewer* upper = window->GetViewer(0);
  CChannelViewer* lower = window->GetViewer(1);
  ASSERT_NE(lower, nullptr);
  EXPECT_TRUE(lower->HasChannel(3));
  EXPECT_FALSE(upper->HasChannel(3));
  EXPECT_TRUE(window->Msg(CChannelViewer::kCmdFlash, 5, 0));
  EXPECT_EQ(upper->GetTabs()->GetRadio(4)->m_bFlashing, 1) << "channel 5 is the upper viewer's fifth tab";
  EXPECT_EQ(upper->GetTabs()->GetRadio(0)->m_bFlashing, 0);
  EXPECT_TRUE(window->Msg(CChannelViewer::kCmdFlash, 3, 0));
  EXPECT_EQ(lower->GetTabs()->GetRadio(0)->m_bFlashing, 0) << "the selected tab";
  ClickTab(upper, 4);
  EXPECT_EQ(upper->GetTabs()->GetRadio(4)->m_bFlashing, 0) << "choosing the tab stops it";
  EXPECT_EQ(InputChannelsSent(), std::vector<int>{1});
  window->Msg(CChannelViewer::kCmdFlash, 5, 0);
  EXPECT_EQ(upper->GetTabs()->GetRadio(4)->m_bFlashing, 0);
  // Only the upper viewer switches the chat input.
  ClickTab(lower, 0);
  EXPECT_EQ(lower->GetSelectedChannel(), 3);
  EXPECT_TRUE(InputChannelsSent().empty());
}

// A kill's experience comes as a battle line: the 战 tab shows it, the public tab does not.
TEST_F(DockedChat, TheExperienceOfAKillIsReadUnderTheBattleTab) {
  CExtraMsgWnd* window = Docked();
  ASSERT_NE(window, nullptr);
  Handle(44, {}, 20, 20);  // 20 experience now, 20 gained
  Frame();
  CChannelViewer* viewer = window->GetViewer(0);
  ASSERT_NE(viewer, nullptr);
  const auto shownLines = [&] {
    std::vector<std::string> lines;
    const CTextContext* doc = viewer->GetView()->GetDoc();
    for (int i = 0; doc != nullptr && i < doc->GetParagraphCount(); ++i) lines.emplace_back(doc->GetParagraphAt(i)->GetText());
    return lines;
  };
  const auto shows = [&](const std::vector<std::string>& lines) {
    return std::ranges::any_of(lines, [](const std::string& line) { return line.find("20经验值增加") != std::string::npos; });
  };
  EXPECT_FALSE(shows(shownLines())) << "not on the public tab";
  ClickTab(viewer, 2);
  ASSERT_EQ(viewer->GetSelectedChannel(), 2);
  EXPECT_TRUE(shows(shownLines())) << "under 战";
}

// The player drags the docked bar's top edge (a few rows below it still grab it) to see more
// lines: the bar grows upwards from the panel within its limits and keeps its height for the
// next docking.
TEST_F(DockedChat, TheTopEdgeDragsTheBarTallerWithinItsLimitsAndTheHeightIsKept) {
  CExtraMsgWnd* window = Docked();
  ASSERT_NE(window, nullptr);
  FrameWithPicturesLoaded();
  const CControl* panel = root_->m_pGamePanelWnd;
  const int panelTop = root_->m_nHeight - panel->m_nHeight;
  const int highest = panelTop - CExtraMsgWnd::kPanelGap;
  const int x = root_->m_nWidth / 2;  // beside the tabs and the buttons
  const auto grab = [&] { return window->m_nScreenY + CExtraMsgWnd::kBorderGrip; };
  ASSERT_EQ(window->m_nHeight, CExtraMsgWnd::kDockedMinHeight);
  const int viewHeight = window->GetViewer(0)->m_nHeight;

  DragFromTo(x, grab(), x, grab() - 100);
  EXPECT_EQ(window->m_nHeight, CExtraMsgWnd::kDockedMinHeight + 100);
  EXPECT_EQ(window->m_nY + window->m_nHeight, panelTop) << "the bar stands on the panel";
  Frame();
  EXPECT_EQ(window->GetViewer(0)->m_bShow, 1);
  EXPECT_EQ(window->GetViewer(0)->m_nHeight, viewHeight + 100) << "the view grows with the bar";

  DragFromTo(x, grab(), x, 0, 8);
  EXPECT_LE(window->m_nHeight, highest);
  EXPECT_GT(window->m_nHeight, highest - 80) << "up to its highest";
  DragFromTo(x, grab(), x, root_->m_nHeight - 1, 8);
  EXPECT_GE(window->m_nHeight, CExtraMsgWnd::kDockedMinHeight);
  EXPECT_LT(window->m_nHeight, CExtraMsgWnd::kDockedMinHeight + 80) << "down to its lowest";
  EXPECT_EQ(window->m_nY + window->m_nHeight, panelTop);

  // Below the grip the bar does not grow.
  const int kept = window->m_nHeight + 60;
  DragFromTo(x, grab(), x, grab() - 60);
  ASSERT_EQ(window->m_nHeight, kept);
  const int top = window->m_nScreenY;
  DragFromTo(x, top + CExtraMsgWnd::kBorderGrip + 3, x, top - 40);
  EXPECT_EQ(window->m_nHeight, kept);
  EXPECT_EQ(window->m_nY + window->m_nHeight, panelTop) << "the bar stays on the panel";

  root_->Msg(kCmdExtraMsg, 0, 0);
  root_->Msg(kCmdExtraMsg, 1, 0);
  CExtraMsgWnd* again = Docked();
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->m_nHeight, kept) << "the next docking keeps the height";
  EXPECT_EQ(again->m_nY + again->m_nHeight, panelTop);
}

// At the bar's first height a line said in its channel stands whole in the view: the view is
// as high as the line, not its lower half.
TEST_F(DockedChat, TheBarAtItsFirstHeightShowsAWholeLine) {
  CExtraMsgWnd* window = Docked();
  ASSERT_NE(window, nullptr);
  ASSERT_EQ(window->m_nHeight, CExtraMsgWnd::kDockedMinHeight);
  CRichTextViewer* view = window->GetViewer(0)->GetView();
  ASSERT_EQ(view->GetDoc(), Channels().GetChannel(0));
  Channels().PushMsg(0, "张三: 你好", 0, 0, nullptr, 0);
  FrameWithPicturesLoaded();
  ASSERT_GT(view->GetDocHeight(), 0);
  EXPECT_GE(view->m_nHeight, view->GetDocHeight()) << "the line's height";
  EXPECT_LE(view->m_nScreenY + view->m_nHeight, window->m_nScreenY + window->m_nHeight) << "inside the bar";
}

// At either screen size the docked chat runs from the left edge to the lower-right bar's first
// shown button: no world shows between the two.
// While the player chats (the panel's line holds the keys), a line of the docked chat selected
// by a drag over its text and copied with Ctrl+C goes to the clipboard, and Ctrl+V in the
// panel's chat line brings it there.
TEST_F(DockedChat, ALineSelectedByADragIsCopiedWithCtrlCAndPastedIntoTheChatLine) {
  CExtraMsgWnd* window = Docked();
  ASSERT_NE(window, nullptr);
  Handle(104, "guild line", 0, 5);
  FrameWithPicturesLoaded();
  CRichTextViewer* view = window->GetViewer(0)->GetView();
  ASSERT_GT(view->GetDocHeight(), 0);
  const int y = view->m_nScreenY + view->GetDocHeight() - 8;
  PressKey(VK_RETURN);  // the player was chatting: the panel's line holds the keys
  Frame();
  DragFromTo(view->m_nScreenX + 18, y, view->m_nScreenX + 70, y);
  Frame();
  PressKeyWith(VK_CONTROL, 'C');
  Frame();
  EXPECT_NE(ClipboardText().find("guild line"), std::string::npos) << "the clipboard holds \"" << ClipboardText() << "\"";
  auto* panel = dynamic_cast<CGamePanelWndQ*>(root_->m_pGamePanelWnd);
  ASSERT_NE(panel, nullptr);
  ClickOn(panel->GetEdit());
  PressKeyWith(VK_CONTROL, 'V');
  Frame();
  EXPECT_NE(std::string(panel->GetEdit()->GetText()).find("guild line"), std::string::npos)
      << "the chat line holds \"" << panel->GetEdit()->GetText() << "\"";
}

// The middle of the first laid-out block of a class in the newest line of a viewer, on the screen.
template <typename Block>
std::optional<POINT> BlockPoint(const CRichTextViewer& view) {
  const CTextContext* doc = view.GetDoc();
  if (doc == nullptr || doc->GetParagraphCount() == 0) return std::nullopt;
  const CBlock* found = nullptr;
  const auto search = [&](const auto& self, const CBlock& block) -> void {
    for (const auto& child : block.GetChildren()) {
      if (found != nullptr) return;
      if (dynamic_cast<const Block*>(child.get()) != nullptr && child->GetWidth() > 0) found = child.get();
      self(self, *child);
    }
  };
  search(search, *doc->GetParagraphAt(doc->GetParagraphCount() - 1));
  if (found == nullptr) return std::nullopt;
  const POINT view0 = doc->GetViewUpLeft();
  return POINT{view.m_nScreenX + found->GetAbsX() - view0.x + found->GetWidth() / 2,
               view.m_nScreenY + found->GetAbsY() - view0.y + found->GetHeight() / 2};
}

// A right click in the chat pane: on a good's link it shows the good's properties, as a left
// click does; on the speaker's name it would offer the messenger's menu, which is not there, and
// makes no whisper, which only a left click on the name does.
TEST_F(DockedChat, ARightClickOnAGoodsLinkShowsTheGoodAndOnTheSpeakersNameMakesNoWhisper) {
  CExtraMsgWnd* window = Docked();
  ASSERT_NE(window, nullptr);
  GoodWire wire{};
  wire.id = 4711;
  std::strcpy(wire.name, "长剑");
  const std::string link = EncodeChatItemData(reinterpret_cast<const BYTE*>(&wire)) + "#i[长剑]#t";
  Handle(40, "Ann:看我的" + link + "好不好", 0, 5);
  FrameWithPicturesLoaded();
  CRichTextViewer* view = window->GetViewer(0)->GetView();
  const std::optional<POINT> good = BlockPoint<CItemBlock>(*view);
  const std::optional<POINT> name = BlockPoint<CNameBlock>(*view);
  ASSERT_TRUE(good.has_value()) << "the line shows the good's link";
  ASSERT_TRUE(name.has_value()) << "the line shows its speaker";
  CTalkMgr& talk = g_pClientData->m_talkMgr;
  talk.SetPrivateName("");

  RightClickAt(name->x, name->y);
  Frame();
  EXPECT_STREQ(talk.GetPrivateName(), "") << "a right click on the name whispers to nobody";
  EXPECT_TRUE(RootCommands(CGamePanelWndQ::kCmdPrivateLine).empty());
  EXPECT_EQ(Find<CItemPropWnd>(), nullptr);
  RightClickAt(good->x, good->y);
  Frame();
  const auto* popup = Find<CItemPropWnd>();
  ASSERT_NE(popup, nullptr) << "a right click on the link shows the good";
  EXPECT_EQ(popup->GetRecord().Wire().id, 4711u);

  ClickAt(name->x, name->y);
  Frame();
  EXPECT_STREQ(talk.GetPrivateName(), "Ann") << "a left click on the name whispers to the speaker";
  EXPECT_EQ(RootCommands(CGamePanelWndQ::kCmdPrivateLine).size(), 1u);
}

class DockedChatOnScreen : public DockedChat, public ::testing::WithParamInterface<SIZE> {
 protected:
  DockedChatOnScreen() { screen_ = GetParam(); }
};

TEST_P(DockedChatOnScreen, ReachesTheLowerRightBar) {
  CExtraMsgWnd* window = Docked();
  ASSERT_NE(window, nullptr);
  FrameWithPicturesLoaded();
  const CControl* bar = root_->m_pLowerRightWnd;
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(window->m_nScreenX, 0);
  EXPECT_EQ(window->m_nScreenX + window->m_nWidth, BarFirstButtonX()) << "the chat's right edge";
  EXPECT_EQ(bar->m_nScreenX + bar->m_nWidth, root_->m_nWidth) << "the bar's right edge";
}

INSTANTIATE_TEST_SUITE_P(Sizes, DockedChatOnScreen, ::testing::Values(SIZE{800, 600}, SIZE{1024, 768}),
                         [](const ::testing::TestParamInfo<SIZE>& size) { return std::to_string(size.param.cx); });

// The grip rows of the top edge run over the tab row too: pressed above a tab, the edge drags
// and the tab is not chosen.
TEST_F(DockedChat, TheTopEdgeIsGrabbedOverTheTabsAsBesideThem) {
  CExtraMsgWnd* window = Docked();
  ASSERT_NE(window, nullptr);
  FrameWithPicturesLoaded();
  CChannelViewer* viewer = window->GetViewer(0);
  for (const int tab : {0, viewer->GetTabs()->GetRadioCount() - 1}) {
    const CControl* radio = viewer->GetTabs()->GetRadio(tab);
    const int x = radio->m_nScreenX + radio->m_nWidth / 2;
    const int height = window->m_nHeight;
    for (int row = 0; row <= CExtraMsgWnd::kBorderGrip; ++row) {
      const int grab = window->m_nScreenY + row;
      DragFromTo(x, grab, x, grab - 20);
      EXPECT_EQ(window->m_nHeight, height + 20) << "tab " << tab << ", row " << row;
      DragFromTo(x, window->m_nScreenY + row, x, window->m_nScreenY + row + 20);
      ASSERT_EQ(window->m_nHeight, height);
    }
    EXPECT_EQ(viewer->GetSelectedChannel(), 0) << "no tab was chosen";
  }
}

// The chat moved between its two places as the program moves it: the root's command 857 posts
// the opening or closing of the pop-out window to the main window, whose procedure makes or
// destroys it; the pop-out window reads its own input queue and draws before the main window
// in each frame. The player clicks there as on the main window.
class ChatPlaces : public DockedChat {
 protected:
  void SetUp() override {
    DockedChat::SetUp();
    static const bool registered = [] {
      WNDCLASSA main{};
      main.lpfnWndProc = &MainProc;
      main.lpszClassName = "ChatPlacesMain";
      return RegisterClassA(&main) != 0;
    }();
    ASSERT_TRUE(registered);
    mainWnd_ = CreateWindowExA(0, "ChatPlacesMain", "", WS_POPUP, 0, 0, 800, 600, nullptr, nullptr, nullptr, nullptr);
    g_hMainWnd = mainWnd_;
    g_WindowState = ShellWindowState{};
    chatInput_ = MakeFullInput();
    g_pChatInput = chatInput_.get();
    InstallStandAloneChatHooks();
    g_bWindowedAllowed = true;
  }
  void TearDown() override {
    DestroyChatWindow();
    GetStandAloneChatHooks() = hooks_;
    g_bWindowedAllowed = false;
    g_pChatInput = nullptr;
    chatInput_.reset();
    DestroyWindow(mainWnd_);
    g_hMainWnd = nullptr;
    DockedChat::TearDown();
  }
  // The main window's procedure for the chat window's message; the rest is the rig's.
  static LRESULT MainProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CHAT_WINDOW) return WndProc(window, message, wParam, lParam);
    return DefWindowProcA(window, message, wParam, lParam);
  }
  static CChatMainWnd* PopOut() { return dynamic_cast<CChatMainWnd*>(g_pChatMainWnd); }
  // One frame: the pop-out window's input and drawing, then the main window's.
  void ChatFrame() {
    PumpMessages();
    if (g_pChatMainWnd != nullptr) DrainInput(*g_pChatInput, g_pChatMainWnd);
    if (g_pChatMainWnd != nullptr) g_pChatMainWnd->Draw();
    Frame();
  }
  void ChatPointAt(int x, int y) {
    platform::InjectMouseMove(g_hChatWnd, x, y);
    ChatFrame();
  }
  // A left click on the pop-out window, the button held over one frame.
  void ChatClickAt(int x, int y) {
    ChatPointAt(x, y);
    platform::InjectMouseButton(g_hChatWnd, VK_LBUTTON, true, x, y);
    ChatFrame();
    platform::InjectMouseButton(g_hChatWnd, VK_LBUTTON, false, x, y);
    ChatFrame();
  }
  // A left-button drag on the pop-out window, a frame after each of the moves.
  void ChatDragFromTo(int fromX, int fromY, int toX, int toY, int steps = 4) {
    ChatPointAt(fromX, fromY);
    platform::InjectMouseButton(g_hChatWnd, VK_LBUTTON, true, fromX, fromY);
    ChatFrame();
    for (int step = 1; step <= steps; ++step)
      ChatPointAt(fromX + (toX - fromX) * step / steps, fromY + (toY - fromY) * step / steps);
    platform::InjectMouseButton(g_hChatWnd, VK_LBUTTON, false, toX, toY);
    ChatFrame();
  }
  void ChatClickOn(const CControl* control) {
    POINT at{};
    if (uitest::ClickPoint(control, at)) ChatClickAt(at.x, at.y);
  }
  // Letters typed and a key pressed and let go on the pop-out window, as its input queue has them.
  void ChatType(std::u8string_view text) {
    platform::InjectText(g_hChatWnd, text);
    ChatFrame();
  }
  void ChatKey(BYTE key) {
    platform::InjectKey(g_hChatWnd, key, true);
    platform::InjectKey(g_hChatWnd, key, false);
    ChatFrame();
  }
  // The chat moved to the pop-out window by the docked bar's switch button.
  CExtraMsgWnd* PoppedOut() {
    CExtraMsgWnd* docked = Docked();
    if (docked == nullptr) return nullptr;
    ClickOn(docked->GetSwitchButton());
    ChatFrame();
    EXPECT_EQ(root_->m_pExtraMsgWnd, nullptr) << "the docked bar closes";
    EXPECT_NE(PopOut(), nullptr) << "the pop-out window opens";
    return PopOut() != nullptr ? PopOut()->GetExtraMsgWnd() : nullptr;
  }

  HWND mainWnd_ = nullptr;
  std::unique_ptr<CInput> chatInput_;
  const StandAloneChatHooks hooks_ = GetStandAloneChatHooks();
};

// Docked again by the pop-out window's switch button, the bar shows the lines said after it,
// also once the pop-out window and its viewer are gone.
TEST_F(ChatPlaces, TheBarDockedByTheSwitchButtonShowsTheLinesSaidAfterwards) {
  CExtraMsgWnd* popOut = PoppedOut();
  ASSERT_NE(popOut, nullptr);
  ChatClickOn(popOut->GetSwitchButton());
  ChatFrame();
  ChatFrame();
  EXPECT_EQ(PopOut(), nullptr) << "the pop-out window closes";
  CExtraMsgWnd* docked = Docked();
  ASSERT_NE(docked, nullptr);
  CRichTextViewer* view = docked->GetViewer(0)->GetView();
  ASSERT_EQ(view->GetDoc(), Channels().GetChannel(0));
  EXPECT_EQ(Channels().GetChannel(0)->GetAttatchedViewer(), view);

  FrameWithPicturesLoaded();
  const RECT area{view->m_nScreenX, view->m_nScreenY, view->m_nScreenX + view->m_nWidth, view->m_nScreenY + view->m_nHeight};
  const auto pixels = [&] {
    std::vector<DWORD> drawn;
    for (int y = area.top; y < area.bottom; ++y)
      for (int x = area.left; x < area.right; ++x) drawn.push_back(Pixel(x, y));
    return drawn;
  };
  const std::vector<DWORD> before = pixels();
  Handle(104, "guild line", 0, 5);
  FrameWithPicturesLoaded();
  const std::vector<DWORD> after = pixels();
  int changed = 0;
  for (std::size_t i = 0; i < before.size(); ++i) changed += before[i] != after[i] ? 1 : 0;
  EXPECT_GT(changed, 30) << "the line is drawn in the docked bar";
}

// The pop-out window's own line, as a player uses it through that window's input queue: a click
// gives it the keys and the letters typed reach it; Enter says the line, its mark-up as text, and
// empties it; Escape empties it and says nothing. The main window's hotkeys work on meanwhile.
TEST_F(ChatPlaces, ThePopOutLineTakesAClickLettersEnterAndEscape) {
  CExtraMsgWnd* popOut = PoppedOut();
  ASSERT_NE(popOut, nullptr);
  CCtrlEdit* line = popOut->GetInput();
  ASSERT_NE(line, nullptr);
  ChatClickOn(line);
  ASSERT_EQ(PopOut()->m_pFocus, line) << "a click gives the line the keys";
  ChatType(u8"#Rhi");
  EXPECT_STREQ(line->GetText(), "#Rhi");
  ChatKey(VK_RETURN);
  const std::vector<Sent> said = SentOf(3030);
  ASSERT_EQ(said.size(), 1u) << "Enter says the line";
  EXPECT_EQ(said[0].body.substr(0, 5), "##Rhi");
  EXPECT_STREQ(line->GetText(), "");
  ChatType(u8"x");
  ChatKey(VK_ESCAPE);
  EXPECT_STREQ(line->GetText(), "");
  EXPECT_EQ(SentOf(3030).size(), 1u) << "Escape says nothing";
  stage_->commands.clear();
  PressKey('B');
  const auto toggles = RootCommands(4360);
  EXPECT_TRUE(std::ranges::any_of(toggles, [](const auto& c) { return c.first == 2; })) << "B opens the bag";
}

// The pop-out window's line keeps what the player said, as the panel's line does: Shift+Up
// brings back the lines said, the newest first, and Shift+Down goes forward again.
TEST_F(ChatPlaces, ThePopOutLineBringsBackTheLinesSaidWithShiftUpAndDown) {
  CExtraMsgWnd* popOut = PoppedOut();
  ASSERT_NE(popOut, nullptr);
  CCtrlEdit* line = popOut->GetInput();
  // Each line said from the line clicked anew: saying one gives the keys back to the game.
  for (const std::u8string_view said : {u8"first", u8"second"}) {
    ChatClickOn(line);
    ASSERT_EQ(PopOut()->m_pFocus, line);
    ChatType(said);
    ChatKey(VK_RETURN);
  }
  ASSERT_EQ(SentOf(3030).size(), 2u);
  ASSERT_STREQ(line->GetText(), "");
  ChatClickOn(line);
  ChatKey(VK_UP);
  EXPECT_STREQ(line->GetText(), "") << "Up alone brings back nothing";
  platform::InjectKey(g_hChatWnd, VK_SHIFT, true);
  ChatKey(VK_UP);
  EXPECT_STREQ(line->GetText(), "second");
  ChatKey(VK_UP);
  EXPECT_STREQ(line->GetText(), "first");
  ChatKey(VK_DOWN);
  EXPECT_STREQ(line->GetText(), "second");
  platform::InjectKey(g_hChatWnd, VK_SHIFT, false);
  ChatFrame();
  ChatKey(VK_RETURN);
  ASSERT_EQ(SentOf(3030).size(), 3u) << "a line brought back is said again";
  EXPECT_EQ(SentOf(3030)[2].body, SentOf(3030)[1].body);
}

// In the pop-out window, a line selected by a drag over its text and copied with Ctrl+C goes to
// the clipboard (Ctrl and C stay with the window's queue), and Ctrl+V in the window's own line
// (its V going through the main window's queue) brings it there.
TEST_F(ChatPlaces, APopOutLineSelectedByADragIsCopiedWithCtrlCAndPastedIntoItsLine) {
  CExtraMsgWnd* popOut = PoppedOut();
  ASSERT_NE(popOut, nullptr);
  Handle(104, "guild line", 0, 5);
  ChatFrame();
  CRichTextViewer* view = popOut->GetViewer(0)->GetView();
  ASSERT_GT(view->GetDocHeight(), 0);
  const int y = view->m_nScreenY + 8;
  ChatDragFromTo(view->m_nScreenX + 18, y, view->m_nScreenX + 70, y);
  platform::InjectKey(g_hChatWnd, VK_CONTROL, true);
  ChatKey('C');
  platform::InjectKey(g_hChatWnd, VK_CONTROL, false);
  ChatFrame();
  EXPECT_NE(ClipboardText().find("guild line"), std::string::npos) << "the clipboard holds \"" << ClipboardText() << "\"";
  CCtrlEdit* line = popOut->GetInput();
  ChatClickOn(line);
  platform::InjectKey(g_hChatWnd, VK_CONTROL, true);
  ChatKey('V');
  platform::InjectKey(g_hChatWnd, VK_CONTROL, false);
  ChatFrame();
  EXPECT_NE(std::string(line->GetText()).find("guild line"), std::string::npos)
      << "the line holds \"" << line->GetText() << "\"";
}

// At the pop-out window's opening width every tab, the function button and the switch button
// take the player's click.
TEST_F(ChatPlaces, EveryTabAndButtonOfThePopOutWindowTakesAClick) {
  CExtraMsgWnd* popOut = PoppedOut();
  ASSERT_NE(popOut, nullptr);
  EXPECT_EQ(PopOut()->m_nWidth, kChatMinWidth);
  CChannelViewer* viewer = popOut->GetViewer(0);
  ASSERT_EQ(viewer->GetTabs()->GetRadioCount(), 7);
  for (int tab : {1, 2, 3, 4, 5, 6, 0}) {
    ChatClickOn(viewer->GetTabs()->GetRadio(tab));
    EXPECT_EQ(viewer->GetSelectedChannel(), tab);
    EXPECT_EQ(viewer->GetView()->GetDoc(), Channels().GetChannel(tab)) << tab;
  }
  ChatClickOn(viewer->GetFunctionButton());
  const std::vector<MenuItem> opened = menutest::OpenMenuItems();
  ASSERT_FALSE(opened.empty()) << "the function button opens its menu";
  EXPECT_STREQ(opened.back().text, "更换主题形象");
  PopOut()->Msg(kNtPopupMenu, 0, 0);
  ChatClickOn(popOut->GetSwitchButton());
  ChatFrame();
  EXPECT_EQ(PopOut(), nullptr) << "the switch button docks the chat again";
  EXPECT_NE(root_->m_pExtraMsgWnd, nullptr);
}

// The function button's menu lies above its tip: resting on the button while its menu is open
// shows no tip over the menu; once the menu is closed the tip shows again.
TEST_F(ChatPlaces, ThePopOutFunctionButtonShowsNoTipOverItsOpenMenu) {
  CExtraMsgWnd* popOut = PoppedOut();
  ASSERT_NE(popOut, nullptr);
  const CCtrlButtonS* button = popOut->GetViewer(0)->GetFunctionButton();
  ChatClickOn(button);
  ASSERT_FALSE(menutest::OpenMenuItems().empty());
  const CCtrlTip* tip = PopOut()->GetTip();
  ASSERT_NE(tip, nullptr);
  for (int frame = 0; frame < 30; ++frame) ChatFrame();
  EXPECT_EQ(tip->m_bShow, 0) << "the tip over the open menu";
  PopOut()->Msg(kNtPopupMenu, 0, 0);
  for (int frame = 0; frame < 30; ++frame) ChatFrame();
  EXPECT_EQ(tip->m_bShow, 1);
  EXPECT_STREQ(tip->GetText(), "功能按钮");
}

// The shown buttons of the pop-out window's button row stand clear of every tab, in both
// layouts, at its opening width.
TEST_F(ChatPlaces, ThePopOutButtonsLieBesideTheTabsNotOverThem) {
  for (const DWORD layout : {DWORD{0}, CExtraMsgWnd::kTwoViewers}) {
    CExtraMsgWnd::s_dwLayout = layout;
    CExtraMsgWnd* popOut = PoppedOut();
    ASSERT_NE(popOut, nullptr);
    ChatFrame();
    for (const CControl* button : {static_cast<const CControl*>(popOut->GetSwitchButton()),
                                   static_cast<const CControl*>(popOut->GetHangUpButton())}) {
      if (button->m_bShow == 0) continue;
      for (int index = 0; index < 2; ++index) {
        const CChannelViewer* viewer = popOut->GetViewer(index);
        if (viewer == nullptr || viewer->GetTabs() == nullptr) continue;
        for (int tab = 0; tab < viewer->GetTabs()->GetRadioCount(); ++tab) {
          const CControl* radio = viewer->GetTabs()->GetRadio(tab);
          const bool overlap = radio->m_nScreenX < button->m_nScreenX + button->m_nWidth &&
                               button->m_nScreenX < radio->m_nScreenX + radio->m_nWidth &&
                               radio->m_nScreenY < button->m_nScreenY + button->m_nHeight &&
                               button->m_nScreenY < radio->m_nScreenY + radio->m_nHeight;
          EXPECT_FALSE(overlap) << "layout " << layout << ", viewer " << index << ", tab " << tab << " at "
                                << radio->m_nScreenX << "+" << radio->m_nWidth << ", button at " << button->m_nScreenX;
        }
      }
    }
    ChatClickOn(popOut->GetSwitchButton());
    ChatFrame();
    ChatFrame();
    ASSERT_EQ(PopOut(), nullptr);
  }
}

// In the two-viewer layout of the pop-out window the player drags the split between the
// viewers; it stays 89 pixels away from the window's top and bottom.
TEST_F(ChatPlaces, TheSplitBetweenThePopOutViewersDrags) {
  CExtraMsgWnd::s_dwLayout = CExtraMsgWnd::kTwoViewers;
  CExtraMsgWnd* window = PoppedOut();
  ASSERT_NE(window, nullptr);
  CChannelViewer* upper = window->GetViewer(0);
  CChannelViewer* lower = window->GetViewer(1);
  ASSERT_NE(lower, nullptr);
  const int x = window->m_nWidth / 2;
  const int split = window->GetSplit();
  ChatDragFromTo(x, split, x, split + 60);
  EXPECT_EQ(window->GetSplit(), split + 60);
  EXPECT_EQ(upper->m_nHeight, split + 60 - 10);
  EXPECT_EQ(lower->m_nY, split + 60 + 5);
  EXPECT_EQ(upper->m_bShow, 1);
  EXPECT_EQ(lower->m_bShow, 1);
  ChatDragFromTo(x, window->GetSplit(), x, 10);
  EXPECT_EQ(window->GetSplit(), CExtraMsgWnd::kSplitMargin);
  ChatDragFromTo(x, window->GetSplit(), x, window->m_nHeight - 1);
  EXPECT_EQ(window->GetSplit(), window->m_nHeight - CExtraMsgWnd::kSplitMargin);
  EXPECT_EQ(lower->m_nY, window->GetSplit() + 5);
}

// A notice that arrived while the chat had its own window moves clear of the bar docked again:
// the bar's switch button takes the pointer, at either screen size.
class ChatPlacesOnScreen : public ChatPlaces, public ::testing::WithParamInterface<SIZE> {
 protected:
  ChatPlacesOnScreen() { screen_ = GetParam(); }
};

TEST_P(ChatPlacesOnScreen, ANoticeFromThePopOutTimeLeavesTheDockedSwitchFree) {
  CExtraMsgWnd* popOut = PoppedOut();
  ASSERT_NE(popOut, nullptr);
  Handle(276, "活动开始", 0, 1);
  for (int i = 0; i < CActivityBulletinMgr::kMoveTime / 40 + 2; ++i) ChatFrame();
  ASSERT_NE(Find<CActivityBulletinWndQ>(), nullptr);
  ChatClickOn(popOut->GetSwitchButton());
  ChatFrame();
  for (int i = 0; i < CActivityBulletinMgr::kMoveTime / 40 + 2; ++i) Frame();
  CExtraMsgWnd* docked = Docked();
  ASSERT_NE(docked, nullptr);
  CControl* button = docked->GetSwitchButton();
  ASSERT_GT(button->m_nWidth, 0);
  button->m_bPointInside = 0;
  PointAt(button->m_nScreenX + button->m_nWidth / 2, button->m_nScreenY + button->m_nHeight / 2);
  EXPECT_NE(button->m_bPointInside, 0) << "the switch lies under "
                                       << (root_->m_pHoverWnd ? uitest::ClassName(*root_->m_pHoverWnd) : "nothing");
}

INSTANTIATE_TEST_SUITE_P(Sizes, ChatPlacesOnScreen, ::testing::Values(SIZE{800, 600}, SIZE{1024, 768}),
                         [](const ::testing::TestParamInfo<SIZE>& size) { return std::to_string(size.param.cx); });

}  // namespace
}  // namespace hudtest
