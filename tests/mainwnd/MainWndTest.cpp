/*
 * Checks how the root window of the game's interface passes on input, opens and closes its child
 * windows, runs its message boxes and handles a good dragged with the mouse. Tests either inject
 * platform input and let Frame() deliver it, or hand command ids straight to the root's Msg(), and
 * then look at recorders placed under the root. Windows opened by command id are made from classes
 * registered here under the names the root looks up. Much of the state is global (message boxes,
 * window help, saved window places, the player's data), so tests that change it put it back or
 * rely on the fixture.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "support/RootWindow.h"
#include "core/Audio.h"
#include "core/Settings.h"
#include "gamedata/DataBlocks.h"
#include "gamedata/WindowHelpMgr.h"
#include "hud/AccelWndQ.h"
#include "hud/ExtraMsgWnd.h"
#include "platform/Shell.h"
#include "platform/Time.h"
#include "support/CompanionFixture.h"
#include "support/FakeAudio.h"
#include "support/TempDir.h"
#include "ui/ButtonS.h"
#include "ui/ChoiceEdit.h"
#include "ui/Edit.h"
#include "ui/MenuManager.h"
#include "ui/MenuWndQ.h"
#include "ui/MsgBoxQ.h"
#include "ui/MsgBoxS.h"
#include "ui/MultiLineTip.h"
#include "ui/ToolkitServices.h"
#include "world/SelfHelper.h"

using mainwndtest::CRecorder;
using mainwndtest::CTestAutoWnd;
using mainwndtest::CTextRecorder;
using mainwndtest::Received;
using mainwndtest::RootWindow;

namespace {

// Registered under the tag "CPigWnd", so command 4386 makes this class and the counters in
// CTestAutoWnd show how often it was constructed, closed and destroyed.
class CTestPigWnd : public CTestAutoWnd {
  DECLARE_TAGCLASS(CTestPigWnd);
};
IMPLEMENT_TAGCLASS_TAG(CTestPigWnd, CCtrlWindowSAuto, "CPigWnd")

class CTestOtherPlayerWnd : public CTestAutoWnd {
  // Made by command 4392. It serves as the holder to which the window of 4391 attaches itself.
  DECLARE_TAGCLASS(CTestOtherPlayerWnd);
};
IMPLEMENT_TAGCLASS_TAG(CTestOtherPlayerWnd, CCtrlWindowSAuto, "COtherPlayerWndQ")

class CTestHotSaleOtherWnd : public CTestAutoWnd {
  // Made by command 4391. While the window of 4392 is open, a new one takes that window as its
  // m_pTabHolder.
  DECLARE_TAGCLASS(CTestHotSaleOtherWnd);
};
IMPLEMENT_TAGCLASS_TAG(CTestHotSaleOtherWnd, CCtrlWindowSAuto, "CHotSaleItemOtherWnd")

// A class of the table whose factory makes something that is not an on-demand window.
class CTestNotAWindow : public CControl {
  DECLARE_TAGCLASS(CTestNotAWindow);
};
// The tag is the one looked up for command 4477, so the lookup succeeds and only the kind of the
// object made is wrong.
IMPLEMENT_TAGCLASS_TAG(CTestNotAWindow, CControl, "CGuessDigitWnd")

constexpr int kPigWnd = 4386;
constexpr int kOtherPlayerWnd = 4392;
constexpr int kHotSaleOtherWnd = 4391;

// All four inputs are injected before the single Frame(), which must deliver them in the order
// they were made. The wheel turn has no place in the expected list.
TEST_F(RootWindow, InjectedInputArrivesAsToolkitEvents) {
  CRecorder* recorder = AddRecorder();
  const HWND hwnd = window_->hwnd();
  platform::InjectMouseMove(hwnd, 30, 40);
  platform::InjectMouseButton(hwnd, VK_LBUTTON, true, 30, 40);
  platform::InjectMouseButton(hwnd, VK_LBUTTON, false, 30, 40);
  platform::InjectMouseWheel(hwnd, 1, 30, 40);
  Frame();
  EXPECT_EQ(recorder->Ids(kEvKeyDown, kEvExtraKey),
            (std::vector<int>{kEvMouseMove, kEvLButtonDown, kEvLButtonUp}));
  EXPECT_EQ(root_->m_nPointerX, 30);
  EXPECT_EQ(root_->m_nPointerY, 40);
  ASSERT_FALSE(recorder->m_received.empty());
  // Mouse events carry their place packed into wParam, so the test packs 30, 40 the same way and
  // compares the whole value.
  EXPECT_EQ(recorder->m_received[0].wParam, static_cast<WPARAM>(MakeEventPos(30, 40)));
}

TEST_F(RootWindow, TheWindowHelpTableAnswersWhichWindowsGetHelpButtons) {
  // The toolkit asks through the hasWindowHelp callback, not the table itself. The table is loaded
  // first, with one window named, so one name must answer yes and another no.
  ASSERT_TRUE(g_WindowHelpMgr.LoadXmlText("<help><wnd Name=\"CNpcListWnd\">选择地图</wnd></help>"));
  const auto& hasHelp = GetToolkitServices().hasWindowHelp;
  ASSERT_TRUE(hasHelp);
  EXPECT_TRUE(hasHelp("CNpcListWnd"));
  EXPECT_FALSE(hasHelp("CPetWndQ"));
  // The table is global: an empty document takes the entry out again before other tests run.
  g_WindowHelpMgr.LoadXmlText("<help/>");
}

TEST_F(RootWindow, ModalListTakesKeysAndButtonsButLetsMovesThrough) {
  CRecorder* behind = AddRecorder();
  // This recorder is never added to the root, so whatever it receives can only have come through
  // the modal list.
  CRecorder modal;
  ResetModalCtrls(true);
  AddModalCtrl(&modal);
  platform::InjectMouseMove(window_->hwnd(), 10, 10);
  platform::InjectMouseButton(window_->hwnd(), VK_LBUTTON, true, 10, 10);
  platform::InjectMouseButton(window_->hwnd(), VK_LBUTTON, false, 10, 10);
  Frame();
  // The move reaches the window behind, because the modal list does not hold moves back; the press
  // and release stop at the modal control.
  EXPECT_EQ(behind->Ids(kEvKeyDown, kEvExtraKey), std::vector<int>{kEvMouseMove});
  EXPECT_EQ(modal.Ids(), (std::vector<int>{kEvLButtonDown, kEvLButtonUp}));

  // On and empty: a click goes nowhere.
  ResetModalCtrls(true);
  behind->m_received.clear();
  platform::InjectMouseButton(window_->hwnd(), VK_LBUTTON, true, 10, 10);
  platform::InjectMouseButton(window_->hwnd(), VK_LBUTTON, false, 10, 10);
  Frame();
  EXPECT_TRUE(behind->m_received.empty());
}

TEST_F(RootWindow, CommandRangesReachTheirWindows) {
  CRecorder* panel = AddRecorder();
  // The root finds the receiver of a command range through member pointers such as this one, not
  // by searching its children.
  root_->m_pGamePanelWnd = panel;
  EXPECT_TRUE(root_->Msg(2053, 7, 0));
  EXPECT_EQ(panel->Ids(), std::vector<int>{2053});
  // Missing windows of the routed ranges: handled without effect.
  for (int id : {2305, 2561, 2817, 3585, 3630, 4097, 4108}) EXPECT_TRUE(root_->Msg(id, 0, 0)) << id;
  // A club window that takes the command answers it.
  CRecorder* club = AddRecorder();
  root_->m_pClubGuildWnd = club;
  EXPECT_TRUE(root_->Msg(3600, 1, 0));
  EXPECT_EQ(club->Ids(), std::vector<int>{3600});
  // The test set these pointers itself, so it also clears them before the fixture takes the root
  // down.
  root_->m_pGamePanelWnd = nullptr;
  root_->m_pClubGuildWnd = nullptr;
}

TEST_F(RootWindow, StagesReplaceTheirWindows) {
  EXPECT_EQ(root_->GetStage(), 0);
  EXPECT_TRUE(root_->Msg(kCmdStageLogin, 0, 0));
  EXPECT_EQ(root_->GetStage(), kCmdStageLogin);
  EnterGame();
  EXPECT_EQ(root_->GetStage(), kCmdStageInGame);
  // An on-demand window is opened so that the next steps can tell a real change of stage, which
  // closes it, from a repeated one, which must leave it alone.
  ASSERT_TRUE(root_->Msg(kPigWnd, 1, 0));
  ASSERT_NE(Auto(kPigWnd), nullptr);
  EnterGame();  // a second 771 changes nothing
  EXPECT_NE(Auto(kPigWnd), nullptr);

  root_->Msg(kCmdStageSelectChar, 0, 0);
  EXPECT_EQ(root_->GetStage(), kCmdStageSelectChar);
  EXPECT_EQ(Auto(kPigWnd), nullptr);
  // Leaving the stage gives the window its before-close call and destroys it, each exactly once.
  EXPECT_EQ(CTestAutoWnd::s_beforeClose, 1);
  EXPECT_EQ(CTestAutoWnd::s_destroyed, 1);
  ASSERT_EQ(root_->GetStageWindows().size(), 1u);  // the selection screen alone
  EXPECT_NE(root_->m_pSelectCharWnd, nullptr);
}

// In the game the world view lies behind every window the stage opens, and the docked chat
// window sits on the bottom panel across the screen, wherever the panel stands before its
// picture has loaded.
// The log-in and character screens start the menu music, which goes on from one to the other;
// every frame gives the engine its turn.
TEST_F(RootWindow, TheMenuScreensPlayTheirMusicAndEveryFrameUpdatesTheEngine) {
  // The fake writes each engine call down as text, and Take() hands over what has gathered and
  // starts again from nothing. Each check therefore covers only the steps since the last Take().
  FakeAudio audio;
  const std::string menuMusic = "music(0,menu.ogg,1000);";
  root_->Msg(kCmdStageLogin, 0, 0);
  EXPECT_EQ(audio.Take(), menuMusic);
  root_->Msg(kCmdStageLogin, 0, 0);
  EXPECT_EQ(audio.Take(), "") << "the same stage again";
  root_->Msg(kCmdStageSelectChar, 0, 0);
  EXPECT_EQ(audio.Take(), menuMusic);
  // Entering the game must add no call at all, neither music nor a sound.
  EnterGame();
  EXPECT_EQ(audio.Take(), "");
  root_->Draw();
  const std::string frame = audio.Take();
  // The first and the last place of "update;" are the same only if it occurs once. They would also
  // agree if it were missing, which is why the next check is needed.
  EXPECT_EQ(frame.find("update;"), frame.rfind("update;")) << frame;
  EXPECT_NE(frame.find("update;"), std::string::npos) << frame;
}

TEST_F(RootWindow, InGameTheWorldViewIsBehindAndTheChatDocksOnThePanel) {
  EnterGame();
  ASSERT_NE(root_->m_pGameWnd, nullptr);
  // The children form a list from front to back, so a window without a next one lies behind all
  // others. The check is made again after message 857, as a window opened later must not end up
  // behind the world view.
  EXPECT_EQ(root_->m_pGameWnd->m_pNext, nullptr);
  root_->Msg(857, 1, 0);
  CControl* chat = root_->m_pExtraMsgWnd;
  CControl* panel = root_->m_pGamePanelWnd;
  ASSERT_NE(chat, nullptr);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(root_->m_pGameWnd->m_pNext, nullptr);
  EXPECT_EQ(chat->m_nX, 0);
  // Before the pictures that size the panel and the lower-right bar have loaded, at its least
  // width.
  EXPECT_EQ(chat->m_nWidth, std::max(panel->m_nWidth, CExtraMsgWnd::kMinWidth));
  // The lower edge of the chat window must meet the upper edge of the panel, which is the root's
  // height less the panel's.
  EXPECT_EQ(chat->m_nY + chat->m_nHeight, root_->m_nHeight - panel->m_nHeight);
}

// The places, skins and pages the window classes remember last as long as the root they were
// opened under: the next root opens every class where a fresh start opens it.
TEST_F(RootWindow, ANewRootOpensEveryWindowClassAtItsFirstPlace) {
  // A copy, taken before anything is changed, gives the values every later check compares with.
  const WindowClassState first = CAccelWndQ::s_classState;
  // The skin and firstOpen are derived from the first values so that they are sure to differ from
  // them; a reset that missed either would show.
  CAccelWndQ::s_classState = WindowClassState{333, 222, first.skin + 1, !first.firstOpen, 2, 5};
  const int boxX = CCtrlMsgBoxQ::s_classState.savedX;
  CCtrlMsgBoxQ::s_classState.savedX = boxX + 17;
  root_.reset();
  EXPECT_EQ(CAccelWndQ::s_classState.savedX, first.savedX) << "the root that went took them along";
  // The state is spoilt a second time while no root exists. The checks after MakeRoot() thus prove
  // that making a root resets it too, and not just that the old root did so on leaving.
  CAccelWndQ::s_classState = WindowClassState{333, 222, first.skin + 1, !first.firstOpen, 2, 5};
  root_ = MakeRoot();
  const WindowClassState& now = CAccelWndQ::s_classState;
  EXPECT_EQ(now.savedX, first.savedX);
  EXPECT_EQ(now.savedY, first.savedY);
  EXPECT_EQ(now.skin, first.skin);
  EXPECT_EQ(now.firstOpen, first.firstOpen);
  EXPECT_EQ(now.savedPage, first.savedPage);
  EXPECT_EQ(now.savedState, first.savedState);
  EXPECT_EQ(CCtrlMsgBoxQ::s_classState.savedX, boxX) << "every class, the toolkit's own too";
}

TEST_F(RootWindow, CommandIdOpensItsWindowOnceAndClosesIt) {
  int param = 0;
  EXPECT_TRUE(root_->Msg(kPigWnd, 1, 0));  // outside the game nothing opens
  EXPECT_EQ(Auto(kPigWnd), nullptr);
  EnterGame();
  // The address goes along as lParam and the second open command passes 0. Finding the address
  // still in m_lParam afterwards shows that the second command neither remade the window nor
  // changed its parameter.
  root_->Msg(kPigWnd, 1, reinterpret_cast<LPARAM>(&param));
  root_->Msg(kPigWnd, 1, 0);
  ASSERT_NE(Auto(kPigWnd), nullptr);
  EXPECT_EQ(CTestAutoWnd::s_constructed, 1);
  EXPECT_EQ(Auto(kPigWnd)->m_lParam, reinterpret_cast<LPARAM>(&param));
  EXPECT_EQ(Auto(kPigWnd)->m_nAutoId, kPigWnd);
  EXPECT_TRUE(root_->HasChild(Auto(kPigWnd)));
  EXPECT_EQ(root_->GetFocus(), Auto(kPigWnd));

  // For these windows wParam is the operation: 0 closes, 1 opens, 2 toggles, 3 moves. Others, such
  // as 7 here, are handed to the window with their parameters.
  root_->Msg(kPigWnd, 7, 9);  // other operations go to the open window
  ASSERT_EQ(Auto(kPigWnd)->m_forwarded.size(), 1u);
  EXPECT_EQ(Auto(kPigWnd)->m_forwarded[0].wParam, 7u);

  root_->Msg(kPigWnd, 0, 0);
  EXPECT_EQ(Auto(kPigWnd), nullptr);
  EXPECT_EQ(CTestAutoWnd::s_beforeClose, 1);
  EXPECT_EQ(CTestAutoWnd::s_destroyed, 1);

  // The counter still stands at 1 from the first opening, so it would show a window made and
  // thrown away at once, which the empty slot alone would not.
  root_->Msg(kPigWnd, 4, 0);  // forwarding to a closed window creates nothing
  EXPECT_EQ(CTestAutoWnd::s_constructed, 1);
  root_->Msg(kPigWnd, 2, 0);  // toggle opens
  ASSERT_NE(Auto(kPigWnd), nullptr);
  root_->Msg(kPigWnd, 2, 0);  // and closes
  EXPECT_EQ(Auto(kPigWnd), nullptr);
}

TEST_F(RootWindow, WindowsCloseThemselvesByPointerAndReopenWhenAsked) {
  EnterGame();
  root_->Msg(kPigWnd, 1, 0);
  CTestAutoWnd* first = Auto(kPigWnd);
  ASSERT_NE(first, nullptr);
  // A pointer the root does not hold is never followed.
  int stranger = 0;
  root_->Msg(kCmdCloseAutoWnd, 0, reinterpret_cast<LPARAM>(&stranger));
  EXPECT_EQ(Auto(kPigWnd), first);
  // The close command names the window by its address in lParam. The root compares that with the
  // windows it holds, finds this one and empties its slot.
  root_->Msg(kCmdCloseAutoWnd, 0, reinterpret_cast<LPARAM>(first));
  EXPECT_EQ(Auto(kPigWnd), nullptr);

  root_->Msg(kPigWnd, 1, 0);
  // Without the flag a second open command leaves the window as it is. With it the count runs: one
  // window closed by pointer, one opened, one remade in its place, so three constructed and two
  // destroyed.
  Auto(kPigWnd)->m_dwAutoFlags = 0x2;  // the reopen flag remakes an open window
  root_->Msg(kPigWnd, 1, 0);
  EXPECT_EQ(CTestAutoWnd::s_constructed, 3);
  EXPECT_EQ(CTestAutoWnd::s_destroyed, 2);
}

TEST_F(RootWindow, UnknownIdsAndWrongClassesMakeNoWindow) {
  EnterGame();
  // These ids do have a slot, since the result of FindAutoWndSlot is dereferenced, but no window
  // comes of them. The command still counts as handled.
  for (int id : {4359, 4469}) {
    EXPECT_TRUE(root_->Msg(id, 1, 0));
    EXPECT_EQ(*root_->FindAutoWndSlot(id), nullptr);
  }
  // The factory for 4477 yields a plain CControl. Called directly, the creation must answer null
  // and not pass the object on as an on-demand window.
  EXPECT_EQ(root_->CreateWndByMsgId(4477), nullptr);  // not an on-demand window: deleted
  EXPECT_TRUE(root_->Msg(4477, 1, 0));
  EXPECT_EQ(*root_->FindAutoWndSlot(4477), nullptr);
}

// One move code, as the two coordinates sent, and the place where a window of 200 by 100 must then
// stand.
struct MoveCase {
  int x;
  int y;
  int expectedX;
  int expectedY;
};

TEST_F(RootWindow, MoveCodesPlaceTheWindowRelativeToTheRoot) {
  EnterGame();
  root_->Msg(kPigWnd, 1, 0);
  CTestAutoWnd* window = Auto(kPigWnd);
  ASSERT_NE(window, nullptr);
  // The expected places depend on this size. In a root of 800 by 600, the code 0, 0 centres the
  // window: (800 - 200) / 2 = 300 and (600 - 100) / 2 = 250. Negative numbers count from the far
  // edges: 800 - 200 - 10 = 590 and 600 - 100 - 10 = 490. Each axis is worked out alone, so 0, 100
  // centres only across, and 25, 30 is taken as it stands.
  window->ReSize(200, 100);
  const MoveCase cases[] = {
      {0, 0, 300, 250}, {-10, -10, 590, 490}, {0, 100, 300, 100}, {25, 30, 25, 30}};
  for (const MoveCase& c : cases) {
    // Both coordinates travel as 16 bits in one lParam. The -10 is sent as 65526, so the receiver
    // has to read the halves as signed numbers.
    const LPARAM code = MAKELPARAM(static_cast<WORD>(c.x), static_cast<WORD>(c.y));
    root_->Msg(kPigWnd, 3, code);
    EXPECT_EQ(window->m_nX, c.expectedX) << c.x << "," << c.y;
    EXPECT_EQ(window->m_nY, c.expectedY) << c.x << "," << c.y;
  }
}

TEST_F(RootWindow, AttachedWindowsFollowTheirHolderUntilItCloses) {
  EnterGame();
  root_->Msg(kHotSaleOtherWnd, 1, 0);  // no holder open: not attached
  EXPECT_TRUE(Auto(kHotSaleOtherWnd)->m_pTabHolder == nullptr);
  // Closed again because the holder is looked for when the window opens; the next opening happens
  // with the holder there.
  root_->Msg(kHotSaleOtherWnd, 0, 0);

  root_->Msg(kOtherPlayerWnd, 1, 0);
  root_->Msg(kHotSaleOtherWnd, 1, 0);
  CTestAutoWnd* holder = Auto(kOtherPlayerWnd);
  CTestAutoWnd* attached = Auto(kHotSaleOtherWnd);
  EXPECT_EQ(attached->m_pTabHolder, holder);

  root_->Msg(kOtherPlayerWnd, 0, 0);  // closing the holder leaves the attached window open
  EXPECT_EQ(Auto(kHotSaleOtherWnd), attached);
  // The link must be cleared when the holder goes, or the attached window would keep the address
  // of a destroyed one.
  EXPECT_EQ(attached->m_pTabHolder, nullptr);
}

TEST_F(RootWindow, QueuedAlertIsShownAnsweredWithTheKeyboardAndReachesItsSender) {
  CRecorder* panel = AddRecorder(0, 0, 10, 10);
  root_->m_pGamePanelWnd = panel;
  int sender = 0;
  // The alert carries the command, wParam and lParam of its answer. With no other box open it is
  // shown at once, so it is already in the open list and the queue is empty.
  g_MsgBoxMgr.PopSimpleAlert("你好", 2053, 5, &sender, false);
  ASSERT_EQ(g_MsgBoxMgr.GetOpenBoxes().size(), 1u);
  EXPECT_EQ(g_MsgBoxMgr.GetQueuedCount(), 0u);
  CCtrlMsgBoxS* box = g_MsgBoxMgr.GetTopMsgBox();
  EXPECT_TRUE(root_->HasChild(box));
  EXPECT_EQ(box->GetRequest().strText, "你好");

  platform::InjectKey(window_->hwnd(), VK_RETURN, true);
  platform::InjectKey(window_->hwnd(), VK_RETURN, false);
  Frame();
  ASSERT_EQ(panel->Ids(2049, 2061), std::vector<int>{2053});
  EXPECT_EQ(panel->m_received.back().wParam, 5u);
  EXPECT_EQ(panel->m_received.back().lParam, reinterpret_cast<LPARAM>(&sender));
  // Answering does not close the box yet. It stays marked as the answered one while its command is
  // handled, so that handlers can still ask it things, and goes with the closing command below.
  EXPECT_EQ(g_MsgBoxMgr.GetAnsweredBox(), box);

  root_->Msg(kCmdMsgBox, 0, reinterpret_cast<LPARAM>(box));  // its queued closing
  EXPECT_TRUE(g_MsgBoxMgr.GetOpenBoxes().empty());
  EXPECT_EQ(g_MsgBoxMgr.GetAnsweredBox(), nullptr);
  root_->m_pGamePanelWnd = nullptr;
}

TEST_F(RootWindow, AnswersActOnlyWhileAQueuedBoxIsAnswering) {
  EnterGame();
  EXPECT_TRUE(root_->Msg(1612, 0, 0));  // no box answering: consumed, nothing opens
  EXPECT_EQ(Auto(4371), nullptr);
  // Alone, an open box is not enough for these commands: SetAnsweredBox puts it in the state it
  // has while its answer is being delivered.
  g_MsgBoxMgr.PopSimpleAlert("a", 0, 0, nullptr, false);
  g_MsgBoxMgr.SetAnsweredBox(g_MsgBoxMgr.GetTopMsgBox());
  root_->Msg(1622, 0, 0);
  EXPECT_EQ(CTestAutoWnd::s_constructed, 0);  // 4388 has no class in the program
  // The box manager is global and nobody answers this box, so it is removed by hand.
  g_MsgBoxMgr.Clear();
}

TEST_F(RootWindow, RootBoxOpensAnswersAndCloses) {
  CRecorder* panel = AddRecorder(0, 0, 10, 10);
  root_->m_pGamePanelWnd = panel;
  // The same command opens the root box or answers it, depending on whether one is open. A request
  // to close must not be mistaken for an opening.
  EXPECT_TRUE(root_->Msg(kCmdMsgBoxOk, kCmdMsgBoxCloseRoot, 0));  // nothing open: nothing
  EXPECT_EQ(root_->GetRootMsgBox(), nullptr);

  // On opening, wParam is the kind of box and lParam the command that goes out when it is answered
  // with OK, here 2053 for the game panel.
  root_->Msg(kCmdMsgBoxOk, kMsgBoxQOkCancel, 2053);
  CCtrlMsgBoxQ* box = root_->GetRootMsgBox();
  ASSERT_NE(box, nullptr);
  root_->SetMsgText("确认?");
  EXPECT_EQ(box->GetMsgText(), "确认?");
  EXPECT_EQ(root_->GetFocus(), box);
  platform::InjectKey(window_->hwnd(), VK_RETURN, true);
  platform::InjectKey(window_->hwnd(), VK_RETURN, false);
  Frame();
  EXPECT_EQ(root_->GetRootMsgBox(), nullptr);
  EXPECT_EQ(panel->Ids(2049, 2061), std::vector<int>{2053});

  // A second 1537 while the box is open is its answer; Cancel (request 0) only closes.
  root_->Msg(kCmdMsgBoxOk, kMsgBoxQOkCancel, 2053);
  root_->Msg(kCmdMsgBoxOk, 0, 0);
  EXPECT_EQ(root_->GetRootMsgBox(), nullptr);
  root_->Msg(kCmdMsgBoxOk, kMsgBoxQOk, 2053);
  root_->Msg(kCmdMsgBoxOk, kCmdMsgBoxCloseRoot, 0);
  EXPECT_EQ(root_->GetRootMsgBox(), nullptr);
  // The one command counted is that of the first box, answered with Enter. Neither the cancelled
  // box nor the one closed by request has sent another.
  EXPECT_EQ(panel->Ids(2049, 2061).size(), 1u);
  root_->m_pGamePanelWnd = nullptr;
}

TEST_F(RootWindow, RootBoxTimedOutWhileDrawnGoesAtTheNextFrame) {
  std::uint64_t now = 50000;
  // Time comes from a variable, so the test moves the clock without waiting. The lambda holds a
  // reference to that local, which is why the source is taken out before the test ends.
  platform::SetTickSource([&now] { return now; });
  g_ServerQuestion.timeoutSeconds = 2;
  root_->Msg(kCmdMsgBoxOk, kMsgBoxQOk, kMsgBoxQServerQuestion);
  CCtrlMsgBoxQ* box = root_->GetRootMsgBox();
  ASSERT_NE(box, nullptr);
  root_->Draw();
  EXPECT_EQ(root_->GetRootMsgBox(), box);
  // The limit is 2 seconds and ticks are milliseconds: going from 50000 to 52000 just reaches it.
  now += 2000;
  root_->Draw();  // the time-out answers from inside the box's drawing
  EXPECT_EQ(root_->GetRootMsgBox(), nullptr);
  // The box answered from within its own Draw(), so destroying it there would pull the object from
  // under the running call. The root only lets go of it as its message box and keeps it as a child
  // until the next frame.
  EXPECT_TRUE(root_->HasChild(box));
  root_->Draw();
  EXPECT_FALSE(root_->HasChild(box));
  g_ServerQuestion = ServerQuestion{};
  platform::SetTickSource(nullptr);
}

TEST_F(RootWindow, RootInputBoxHandsItsTextOnWhileItLives) {
  // The root takes over this recorder as its child, so the test does not delete it.
  auto* panel = new CTextRecorder;
  panel->Create(root_.get(), 0, 0, 10, 10, kStyleNoBack, 0xFFFFFFFF, nullptr);
  root_->AddControl(panel, -1);
  root_->m_pGamePanelWnd = panel;
  // For an input box wParam is the command its answer sends and lParam a value that comes back
  // unchanged with it, here 77.
  root_->Msg(kCmdMsgBoxInput, 2054, 77);
  ASSERT_NE(root_->GetRootMsgBox(), nullptr);
  ASSERT_TRUE(root_->GetRootMsgBox()->SetEditText("abc"));
  platform::InjectKey(window_->hwnd(), VK_RETURN, true);
  Frame();
  platform::InjectKey(window_->hwnd(), VK_RETURN, false);
  EXPECT_EQ(root_->GetRootMsgBox(), nullptr);
  ASSERT_EQ(panel->Ids(2049, 2061), std::vector<int>{2054});
  // By now the box is gone. The panel can have the text only if the command reached it while the
  // box was still alive.
  EXPECT_EQ(panel->m_lastText, "abc");
  EXPECT_EQ(panel->m_received.back().lParam, 77);
  root_->m_pGamePanelWnd = nullptr;
}

TEST_F(RootWindow, BlessingInputAsksForConfirmationInANewRootBox) {
  root_->Msg(kCmdMsgBoxInput, 1570, 0);
  ASSERT_TRUE(root_->GetRootMsgBox()->SetEditText("祝福"));
  // With an input box open, the same command means OK and not another box.
  root_->Msg(kCmdMsgBoxInput, 1570, 0);  // the box's OK
  EXPECT_EQ(root_->GetBlessText(), "祝福");
  // The confirmation takes the place of the input box, which is why the text must first be kept in
  // the root: the box that held it is no longer the root's.
  CCtrlMsgBoxQ* confirm = root_->GetRootMsgBox();
  ASSERT_NE(confirm, nullptr);
  EXPECT_EQ(confirm->GetKind(), kMsgBoxQOkCancel);
  EXPECT_EQ(confirm->GetMsgText(), "您发送的这条祝福要收取10万金币做为费用，请确认!");
  root_->Msg(kCmdMsgBoxOk, kCmdMsgBoxCloseRoot, 0);

  root_->Msg(kCmdMsgBoxInput, 1570, 0);
  // The new box starts without text, and OK on an empty text closes it with no question about the
  // fee.
  root_->Msg(kCmdMsgBoxInput, 1570, 0);  // empty: no confirmation
  EXPECT_EQ(root_->GetRootMsgBox(), nullptr);
}

}  // namespace

namespace {

TEST_F(RootWindow, AnOpenMessageBoxTakesKeysAndButtonsAlone) {
  CRecorder* behind = AddRecorder();
  int answered = 0;
  g_MsgBoxMgr.PopSimpleAlert("注意", 2053, 0, &answered, false);
  CCtrlMsgBoxS* box = g_MsgBoxMgr.GetTopMsgBox();
  ASSERT_NE(box, nullptr);
  ASSERT_EQ(root_->GetFocus(), box);
  // The recorder plays two parts: the window under the mouse, which must get no click or key, and
  // the game panel, which must get the box's answer once there is one.
  root_->m_pGamePanelWnd = behind;
  // A click outside the box and a key go to the box only; a mouse move still passes.
  platform::InjectMouseMove(window_->hwnd(), 5, 5);
  platform::InjectMouseButton(window_->hwnd(), VK_LBUTTON, true, 5, 5);
  platform::InjectMouseButton(window_->hwnd(), VK_LBUTTON, false, 5, 5);
  platform::InjectKey(window_->hwnd(), 'A', true);
  platform::InjectKey(window_->hwnd(), 'A', false);
  Frame();
  EXPECT_EQ(behind->Ids(kEvKeyDown, kEvExtraKey), std::vector<int>{kEvMouseMove});
  EXPECT_TRUE(behind->Ids(2049, 2061).empty());

  platform::InjectKey(window_->hwnd(), VK_ESCAPE, true);  // no Cancel button: Escape is OK
  platform::InjectKey(window_->hwnd(), VK_ESCAPE, false);
  Frame();
  EXPECT_EQ(behind->Ids(2049, 2061), std::vector<int>{2053});
  root_->m_pGamePanelWnd = nullptr;
}

TEST_F(RootWindow, InstallsThePopupMenuAndTheTipPanel) {
  // Items are gathered in the global menu manager between BeginMenu and EndMenu; the popup message
  // that follows makes the menu window out of them.
  g_MenuManager.BeginMenu();
  MenuItem item;
  item.command = 2053;
  std::strncpy(item.text, "看", MenuItem::kTextSize - 1);
  g_MenuManager.AddItem(item);
  g_MenuManager.EndMenu();
  root_->Msg(kNtPopupMenu, 1, 0);
  CCtrlMenuWndQ* menu = GetCurMenuWnd();
  ASSERT_NE(menu, nullptr);
  EXPECT_TRUE(root_->HasChild(menu));
  EXPECT_EQ(CMenuManager::GetItemCount(), 0);  // the menu took the items
  root_->Msg(kNtPopupMenu, 0, 0);
  EXPECT_EQ(GetCurMenuWnd(), nullptr);

  // Leaving a control with the pointer clears the shared tip panel.
  CRecorder* hovered = AddRecorder(0, 0, 10, 10);
  g_MultiLineTip.AddLine(0, "tip");
  // The point 20, 20 lies outside the recorder's 10 by 10, as it does when the pointer has really
  // left.
  hovered->OnMouseOut(20, 20, nullptr);
  EXPECT_TRUE(g_MultiLineTip.GetLines().empty());
}

// A panel that records the notices of its controls.
class CNoticePanel : public CControlContainer {
 public:
  // Ids from kNtClicked up are notices: they are kept and reported as taken. Everything below goes
  // to the container, so that input and focus still work for the controls inside.
  bool Msg(int id, WPARAM wParam, LPARAM lParam) override {
    if (id >= kNtClicked) {
      m_received.push_back({id, wParam, lParam});
      return true;
    }
    return CControlContainer::Msg(id, wParam, lParam);
  }
  int Count(int id) const {
    return static_cast<int>(
        std::count_if(m_received.begin(), m_received.end(), [id](const Received& r) { return r.id == id; }));
  }
  std::vector<Received> m_received;
};

// Sets up an edit that reports losing the focus, inside a panel that records the notice. The edit
// holds the focus when a test begins, so moving it elsewhere is a loss. Both belong to the root's
// tree and are not deleted here.
class LostFocusNotice : public RootWindow {
 protected:
  void SetUp() override {
    RootWindow::SetUp();
    panel_ = new CNoticePanel;
    root_->AddControl(panel_, -1);
    panel_->Create(root_.get(), 0, 0, 400, 300, kStyleNoBack, 0xFFFFFFFF, nullptr);
    edit_ = new CCtrlEdit;
    panel_->AddControl(edit_, -1);
    ASSERT_TRUE(edit_->Create(panel_, 1, -1, 0xFFFFFFFF, 2049, 10, 10, 120, 16));
    edit_->m_bNotifyLostFocus = 1;
    edit_->SetFocus();
  }
  CNoticePanel* panel_ = nullptr;
  CCtrlEdit* edit_ = nullptr;
};

TEST_F(LostFocusNotice, ReachesTheEditsParentAtTheNextFrame) {
  CRecorder* other = AddRecorder(500, 0, 10, 10);
  other->SetFocus();
  // The notice is only put in a queue when the focus moves; the next Draw() delivers it.
  EXPECT_EQ(panel_->Count(kNtEditKillFocus), 0);  // not during the focus change
  root_->Draw();
  ASSERT_EQ(panel_->Count(kNtEditKillFocus), 1);
  EXPECT_EQ(panel_->m_received.back().lParam, CtrlParam(edit_));
  // The notice is for the parent of the edit, not for the control that took the focus.
  EXPECT_TRUE(other->Ids(kNtEditKillFocus, kNtEditKillFocus).empty());
  root_->Draw();
  EXPECT_EQ(panel_->Count(kNtEditKillFocus), 1);  // delivered once
}

TEST_F(LostFocusNotice, IsDroppedWhenTheParentGoesFirst) {
  AddRecorder(500, 0, 10, 10)->SetFocus();
  // RemoveControl takes the address of a CControl pointer, which panel_ is not, so a variable of
  // that type is passed instead.
  CControl* panel = panel_;
  root_->RemoveControl(&panel);
  root_->Draw();  // must not reach the destroyed panel
  // The queue of frame messages is empty after the frame, so the notice is not left waiting for a
  // later one either.
  EXPECT_EQ(g_pSelfData->m_helper.GetFrameMsgCount(), 0u);
}

TEST_F(RootWindow, CloseOnCommandReachesEveryTopLevelWindow) {
  CRecorder* first = AddRecorder(0, 0, 10, 10);
  CRecorder* second = AddRecorder(20, 0, 10, 10);
  // This command is not stopped by the first window that sees it: both recorders must have it, and
  // the root reports it as handled.
  EXPECT_TRUE(root_->Msg(1311, 9, 0));
  EXPECT_EQ(first->Ids(), std::vector<int>{1311});
  EXPECT_EQ(second->Ids(), std::vector<int>{1311});
}

TEST_F(RootWindow, ShopCommandsGoToTheOpenWindowThatTakesThem) {
  CRecorder* first = AddRecorder(0, 0, 10, 10);
  CRecorder* second = AddRecorder(20, 0, 10, 10);
  for (int id : {1321, 1322}) {
    EXPECT_TRUE(root_->Msg(id, 9, 0)) << id;
    // Adding up both recorders leaves open which of the two gets the command and requires only
    // that it is not delivered twice or lost.
    EXPECT_EQ(first->Ids(id, id).size() + second->Ids(id, id).size(), 1u) << id << " once, to one window";
  }
}

}  // namespace


namespace {

// Gives the root player data of its own, so that tests can look into the slots where a dragged
// good ends up, and a fake audio that records the sound of picking up and putting down. A dragged
// good is described by the kind of its source, the slot there and its id.
class DroppedGood : public RootWindow {
 protected:
  void SetUp() override {
    RootWindow::SetUp();
    // Comes after the base set-up, so the data made here are the ones in use during the test.
    self_ = std::make_unique<CSelfData>();
    g_pSelfData = self_.get();
  }
  void TearDown() override {
    RootWindow::TearDown();  // the root puts back what it still holds while the data exist
    // The global pointer is cleared before the data go, so it never points at freed memory.
    g_pSelfData = nullptr;
    self_.reset();
  }
  // A good whose picture is its id modulo 50: its sound is twice that in the item group 7.
  static DropGoodFrom Dragged(int kind, int slot, DWORD id) {
    DropGoodFrom record;
    record.nSourceKind = kind;
    record.nSourceSlot = slot;
    record.good.SetId(id);
    record.good.SetLooks(static_cast<WORD>(id % 50));
    return record;
  }
  // For id 77 the picture is 77 % 50 = 27 and the sound 54, giving "play(7,54,1,0,1,6,0);".
  static std::string ItemSound(DWORD id) { return "play(7," + std::to_string(2 * (id % 50)) + ",1,0,1,6,0);"; }
  // A view into the data themselves: writing through it fills the slot.
  std::span<CGoodRecord> Bag() { return self_->GetGoodsPack(CSelfData::kBagPack); }

  std::unique_ptr<CSelfData> self_;
  FakeAudio audio_;
};

TEST_F(DroppedGood, NothingDraggedReleasesOnlyMoney) {
  EXPECT_FALSE(root_->ReleaseDrop());
  // Money on the mouse counts as something to release, so the call now answers true and the amount
  // drops to 0.
  root_->SetDragMoney(500);
  EXPECT_TRUE(root_->ReleaseDrop());
  EXPECT_EQ(root_->GetDragMoney(), 0);
  // Id 0 stands for an empty good, and setting one must not play the sound of picking up.
  root_->SetDropGoodFrom(Dragged(1, 5, 0));  // no good
  EXPECT_EQ(audio_.Take(), "") << "nothing picked up or put back: no sound";
}

TEST_F(DroppedGood, GoesBackToItsSlotOrTheFirstFreeOne) {
  // Source kind 1 is the first page of the bag, whose slot numbers are used as they are.
  root_->SetDropGoodFrom(Dragged(1, 5, 77));
  EXPECT_EQ(audio_.Take(), ItemSound(77)) << "picked up";
  EXPECT_TRUE(root_->ReleaseDrop());
  EXPECT_EQ(audio_.Take(), ItemSound(77)) << "put back";
  EXPECT_EQ(Bag()[5].Wire().id, 77u);
  EXPECT_TRUE(root_->GetDropGoodFrom().good.IsEmpty());

  // The second bag page stores its slots with 40 added; slot 42 is taken, so slot 0 it is.
  Bag()[42].SetId(1);
  // Kind 2, slot 2 means bag slot 2 + 40 = 42, which was filled just above. The search for a free
  // slot begins at 0.
  root_->SetDropGoodFrom(Dragged(2, 2, 78));
  EXPECT_TRUE(root_->ReleaseDrop());
  EXPECT_EQ(Bag()[0].Wire().id, 78u);
  // The record is brought in line with where the good really went, not where it came from.
  EXPECT_EQ(root_->GetDropGoodFrom().nSourceSlot, 0);

  // Kind 3 is the equipment, kept in pack 0 and not in the bag.
  root_->SetDropGoodFrom(Dragged(3, 4, 79));
  EXPECT_TRUE(root_->ReleaseDrop());
  EXPECT_EQ(self_->GetGoodsPack(0)[4].Wire().id, 79u);
}

TEST_F(DroppedGood, StaysOnTheMouseWhenItHasNowhereToGo) {
  // Every slot is filled, the good's own among them, so neither going back nor searching can
  // succeed.
  for (CGoodRecord& slot : Bag()) slot.SetId(1);
  root_->SetDropGoodFrom(Dragged(1, 3, 80));
  EXPECT_FALSE(root_->ReleaseDrop());  // a full bag: no good is overwritten
  EXPECT_EQ(root_->GetDropGoodFrom().good.Wire().id, 80u);
  EXPECT_EQ(Bag()[3].Wire().id, 1u);

  root_->SetDropGoodFrom(Dragged(7, 0, 81));  // unknown source
  EXPECT_FALSE(root_->ReleaseDrop());
  root_->SetDropGoodFrom(Dragged(3, 99, 82));  // no such equipment slot
  EXPECT_FALSE(root_->ReleaseDrop());
  // Leaves the mouse empty, since the root puts back whatever it still holds when it is torn down.
  root_->SetDropGoodFrom(Dragged(0, 0, 0));
}

}  // namespace

namespace {

TEST_F(RootWindow, ServicePageAnswersOpenTheConfiguredAddressOnly) {
  TempInstall install;
  install.Write("data/game.ini", "[Config]\r\nAccountPageURL=https://example.org/Account?Id=1\r\n");
  // Throws away what earlier tests may have left, so that the records read below are those of this
  // test alone.
  platform::TakeShellOpenRecords();
  g_MsgBoxMgr.PopSimpleAlert("a", 1624, 0, nullptr, false);
  // The two page commands act only while a box is being answered, so one is put in that state
  // first.
  g_MsgBoxMgr.SetAnsweredBox(g_MsgBoxMgr.GetTopMsgBox());
  root_->Msg(1624, 0, 0);
  root_->Msg(1625, 0, 0);  // no newbie-guide page configured: nothing opens
  const std::vector<platform::ShellOpenRecord> opened = platform::TakeShellOpenRecords();
  ASSERT_EQ(opened.size(), 1u);
  // The address itself contains an equals sign, so the setting must be split at the first one
  // only.
  EXPECT_EQ(opened[0].target, "https://example.org/Account?Id=1");
}

TEST_F(RootWindow, ChoiceListIsMadeOnceAndLeavesWithTheStage) {
  // The first command makes the list; the second must find it and keep the same object.
  root_->Msg(kCmdChoicePoper, 0, 0);
  CControl* poper = root_->m_pEditPoper;
  ASSERT_NE(poper, nullptr);
  EXPECT_TRUE(root_->HasChild(poper));
  root_->Msg(kCmdChoicePoper, 0, 0);
  EXPECT_EQ(root_->m_pEditPoper, poper);
  EnterGame();
  EXPECT_EQ(root_->m_pEditPoper, nullptr);
}

TEST_F(RootWindow, TickedDropAlertQuestionSwitchesTheAlertOff) {
  TempInstall install;
  install.Write("data/config.ini", "[Config]\r\nDropGoodAlert=Yes\r\n");
  // Reads the setting anew on each call, so each check sees what the last command left behind.
  auto alert = [] {
    char value[16] = {};
    GetConfigString("DropGoodAlert", value, sizeof value, "");
    return std::string(value);
  };
  g_MsgBoxMgr.PopCheckedBox("丢弃?", 1578, 1, nullptr, "不再提示", 0, 0, nullptr);
  CCtrlMsgBoxS* box = g_MsgBoxMgr.GetTopMsgBox();
  ASSERT_NE(box, nullptr);
  // The handler finds the tick through the answered box, so the box has to be marked before the
  // command is sent.
  g_MsgBoxMgr.SetAnsweredBox(box);
  root_->Msg(1578, 1, 0);  // not ticked: the alert stays
  EXPECT_EQ(alert(), "yes");
  ASSERT_NE(box->m_pCheckBox, nullptr);
  box->m_pCheckBox->SetState(1);
  // The same command with the same parameters as before: only the tick makes the difference.
  root_->Msg(1578, 1, 0);
  EXPECT_EQ(alert(), "no");
}

}  // namespace
