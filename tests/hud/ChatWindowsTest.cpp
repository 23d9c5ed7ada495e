// The external chat window, its channel viewers and the pop-out chat root: tabs and the chat
// input channel, the function menu per channel and its commands, flashing tabs, the window's
// own input line, the layouts, the split that settles, the docked height kept, and the pop-out
// root drawn with its backgrounds and lines.
#include <string>
#include <vector>

#include "HudFixture.h"
#include "hud/ChannelViewer.h"
#include "hud/ChatMainWnd.h"
#include "hud/ChatSend.h"
#include "hud/ExtraMsgWnd.h"
#include "ui/ButtonS.h"
#include "ui/Edit.h"
#include "ui/MenuManager.h"
#include "ui/RadioGroup.h"
#include "ui/richtext/RichTextViewer.h"
#include "ui/richtext/TextContext.h"

namespace hudtest {
namespace {

class ChatWindows : public HudArtTest {
 protected:
  void TearDown() override {
    chatRoot_.reset();
    CExtraMsgWnd::s_dwLayout = 0;
    CExtraMsgWnd::s_nDockedHeight = 0;
    CExtraMsgWnd::s_classState = WindowClassState{};
    HudArtTest::TearDown();
  }
  CExtraMsgMgr& Channels() { return client_->m_extraMsgMgr; }
  CExtraMsgWnd* OpenDocked() {
    auto* window = new CExtraMsgWnd;
    root_->AddControl(window, -1);
    EXPECT_TRUE(window->Create(root_.get(), 0));
    return window;
  }
  CChatMainWnd* OpenPopOut(int width, int height) {
    chatRoot_ = std::make_unique<CChatMainWnd>();
    EXPECT_TRUE(chatRoot_->CreateIn(&chatInput_, width, height));
    return chatRoot_.get();
  }
  static void ClickTab(CChannelViewer* viewer, int tab) {
    viewer->GetTabs()->GetRadio(tab)->OnClick(0);
  }
  static std::vector<std::string> Texts(const std::vector<MenuItem>& items) {
    std::vector<std::string> texts;
    for (const MenuItem& item : items) texts.emplace_back(item.text);
    return texts;
  }

  uitest::FakeInput chatInput_;
  std::unique_ptr<CChatMainWnd> chatRoot_;
};

TEST_F(ChatWindows, TabsShowTheirChannelAndSwitchTheChatInput) {
  CExtraMsgWnd* window = OpenDocked();
  ASSERT_EQ(window->GetMode(), CExtraMsgWnd::kDocked);
  CChannelViewer* viewer = window->GetViewer(0);
  ASSERT_NE(viewer, nullptr);
  EXPECT_EQ(window->GetViewer(1), nullptr);
  ASSERT_EQ(viewer->GetTabs()->GetRadioCount(), 7);
  EXPECT_EQ(viewer->GetView()->GetDoc(), Channels().GetChannel(0));
  const int inputChannels[] = {12, 12, 12, 3, 2, 1, 6};
  for (int tab = 0; tab < 7; ++tab) {
    root_->commands.clear();
    ClickTab(viewer, tab);
    EXPECT_EQ(viewer->GetSelectedChannel(), tab);
    EXPECT_EQ(viewer->GetView()->GetDoc(), Channels().GetChannel(tab));
    const itemstest::Command* command = FindCommand(2052);
    ASSERT_NE(command, nullptr) << tab;
    EXPECT_EQ(command->first, inputChannels[tab]) << tab;
  }
  EXPECT_EQ(viewer->TabChannel(7), CChannelViewer::kNoChannel);
  for (int channel : {0, 1, 2, 7, 8, 9}) EXPECT_EQ(CChannelViewer::InputChannel(channel), 12) << channel;
}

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

  // The button publishes the menu of the selected channel and opens it in its root.
  CExtraMsgWnd* window = OpenDocked();
  CChannelViewer* viewer = window->GetViewer(0);
  ClickTab(viewer, 3);
  root_->commands.clear();
  viewer->Msg(kNtClicked, 0, CtrlParam(viewer->GetFunctionButton()));
  ASSERT_EQ(CMenuManager::GetItemCount(), 3);
  MenuItem item;
  ASSERT_TRUE(CMenuManager::GetItem(2, item));
  EXPECT_STREQ(item.text, "显示私聊时间");
  g_MenuManager.Clear();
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

TEST_F(ChatWindows, NewLinesFlashEveryTabOfTheirChannelButTheSelectedOne) {
  CExtraMsgWnd::s_dwLayout = CExtraMsgWnd::kTwoViewers;
  CExtraMsgWnd* window = OpenDocked();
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
  window->Msg(CChannelViewer::kCmdFlash, 5, 0);
  EXPECT_EQ(upper->GetTabs()->GetRadio(4)->m_bFlashing, 0);
  // Only the upper viewer switches the chat input.
  root_->commands.clear();
  ClickTab(lower, 0);
  EXPECT_EQ(FindCommand(2052), nullptr);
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

TEST_F(ChatWindows, SwitchButtonMovesTheChatBetweenThePlaces) {
  CExtraMsgWnd* docked = OpenDocked();
  root_->commands.clear();
  docked->Msg(kNtClicked, 0, CtrlParam(docked->GetSwitchButton()));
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
  Preload({3909, 3919});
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

}  // namespace
}  // namespace hudtest
