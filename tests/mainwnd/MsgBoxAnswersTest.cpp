// The answer table of the message boxes: what each request id does for the root box's OK, the
// root box's input and a queued box.
#include "mainwnd/MsgBoxAnswers.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "PigPlayStandIn.h"
#include "support/RootWindow.h"
#include "core/Process.h"
#include "core/ScratchText.h"
#include "core/Settings.h"
#include "gamedata/GameData.h"
#include "platform/Win32.h"
#include "support/TempDir.h"

using mainwndtest::CRecorder;
using mainwndtest::CTestAutoWnd;
using mainwndtest::Received;
using mainwndtest::RootWindow;

namespace {

// The root window, recording every command that an answer sends it (not the commands that
// those commands send in turn). An answer run through the root's own box commands sends from
// one level down.
class CRecordingRoot : public CMainWnd {
 public:
  // The depth counter rises around the base call, so a command sent while another is being handled
  // arrives one level deeper. With recordDepth 0, a 2822 sent directly by an answer is kept, and
  // whatever the base class sends while handling 2822 arrives at depth 1 and is left out.
  bool Msg(int id, WPARAM wParam, LPARAM lParam) override {
    if (m_nDepth == recordDepth) sent.push_back({id, wParam, lParam});
    ++m_nDepth;
    const bool taken = CMainWnd::Msg(id, wParam, lParam);
    --m_nDepth;
    return taken;
  }
  std::vector<Received> sent;
  // Stays 0 for answers run straight through RunBoxAnswer; set to 1 when the test itself sends a
  // box command, which then takes up level 0.
  int recordDepth = 0;

 private:
  int m_nDepth = 0;
};

constexpr BoxAnswerKind kOk = BoxAnswerKind::kRootOk;
constexpr BoxAnswerKind kInput = BoxAnswerKind::kRootInput;
constexpr BoxAnswerKind kQueued = BoxAnswerKind::kQueued;
// In an expected command: the answer's input text stands here.
constexpr WPARAM kInputWord = ~WPARAM{0};
// The same for the long. The table check swaps the mark for the input's address, so a row cannot
// expect a real long of -1.
constexpr LPARAM kInputLong = -1;

class BoxAnswers : public RootWindow {
 protected:
  std::unique_ptr<CMainWnd> MakeRoot() override { return std::make_unique<CRecordingRoot>(); }
  void SetUp() override {
    RootWindow::SetUp();
    g_hMainWnd = window_->hwnd();
    PumpMessages();
  }
  void TearDown() override {
    g_hMainWnd = nullptr;
    RootWindow::TearDown();
  }
  CRecordingRoot& Root() { return static_cast<CRecordingRoot&>(*root_); }
  // Runs one answer and gives back what it sent to the root window.
  std::vector<Received> Run(BoxAnswerKind kind, const BoxAnswer& answer) {
    Root().sent.clear();
    // True is expected of every answer run through here, even those that send nothing, such as
    // 1551; the result does not tell whether a command went out.
    EXPECT_TRUE(RunBoxAnswer(*root_, kind, answer));
    std::vector<Received> sent = Root().sent;
    Root().sent.clear();
    return sent;
  }
  // Finds a posted WM_DESTROY and takes it off the queue without dispatching it. The window
  // therefore lives on for the next case, and the same message is not counted twice.
  bool QuitPosted() {
    MSG msg;
    return PeekMessageA(&msg, window_->hwnd(), WM_DESTROY, WM_DESTROY, PM_REMOVE) != 0;
  }
  TempInstall install_;
};

// Keeps input as a pointer, not a copy, so the text has to outlive the answer; the tests pass
// literals or static arrays.
BoxAnswer Answer(int id, WPARAM word = 0, LPARAM param = 0, const char* input = "", int number = 0) {
  BoxAnswer answer;
  answer.id = id;
  answer.word = word;
  answer.param = param;
  answer.input = input;
  answer.number = number;
  return answer;
}

struct SendCase {
  const char* name;
  BoxAnswerKind kind;
  BoxAnswer answer;
  std::vector<Received> expected;
};

// The kind decides which parts of the answer are passed on. For 1600 with param 7, the root OK
// sends 1321 with 7 and 0, the root input sends 7 and the text's address, and a queued box sends
// its own word, 3 in the row, in place of 7.
TEST_F(BoxAnswers, EachIdSendsItsCommands) {
  static const char kTyped[] = "12ab";
  const SendCase cases[] = {
      {"1290 OK", kOk, Answer(1290, 0, 5), {{1290, 0, 0}}},
      {"1545 OK", kOk, Answer(1545), {{2822, 0, 0}}},
      {"1546 OK", kOk, Answer(1546), {{2820, 0, 0}}},
      {"1552 OK", kOk, Answer(1552), {{790, 0, 0}}},
      {"1566 OK", kOk, Answer(1566), {{3598, 1, 0}}},
      {"1574 OK", kOk, Answer(1574), {{3078, 0, 0}}},
      {"1575 OK", kOk, Answer(1575), {{1302, 0, 0}}},
      {"1579 OK", kOk, Answer(1579), {{3841, 0, 0}}},
      {"1583 OK", kOk, Answer(1583), {{3587, 0, 0}}},
      {"1591 OK", kOk, Answer(1591, 0, 9), {{3617, 9, 0}}},
      {"1595 OK", kOk, Answer(1595), {{1315, 0, 0}}},
      {"1600 OK", kOk, Answer(1600, 0, 7), {{1321, 7, 0}}},
      {"1600 input", kInput, Answer(1600, 0, 7, kTyped), {{1321, 7, kInputLong}}},
      {"1600 queued", kQueued, Answer(1600, 3, 7, kTyped), {{1321, 3, kInputLong}}},
      {"1603 OK", kOk, Answer(1603), {{3101, 0, 0}}},
      {"1604 OK", kOk, Answer(1604), {{3101, 4, 0}}},
      {"1605 OK", kOk, Answer(1605), {{876, 4, 0}}},
      {"1606 queued", kQueued, Answer(1606, 2053, 5, kTyped), {{2053, kInputWord, 5}}},
      {"1606 queued without a command", kQueued, Answer(1606, 0, 5, kTyped), {}},
      {"1610 queued", kQueued, Answer(1610, 2, 0, kTyped, 40), {{3111, 2, 40}}},
      {"1612 OK", kOk, Answer(1612), {{4371, 0, 0}, {4436, 0, 0}}},
      {"1612 queued", kQueued, Answer(1612), {{4371, 0, 0}, {4436, 0, 0}}},
      {"1620 queued", kQueued, Answer(1620), {{4388, 0, 0}}},
      {"1621 queued", kQueued, Answer(1621), {{4388, 4, 0}}},
      {"1622 queued", kQueued, Answer(1622), {{4388, 0, 0}}},
      {"2571 OK", kOk, Answer(2571), {{2571, 0, 0}}},
      {"2572 OK", kOk, Answer(2572), {{2572, 0, 0}}},
      // Ids without an action of their own.
      {"Cancel of the root box", kOk, Answer(0, 0, 5), {}},
      {"1551 OK does nothing", kOk, Answer(1551, 0, 5), {}},
      {"1613 OK does nothing", kOk, Answer(1613, 0, 5), {}},
      {"1558 input does nothing", kInput, Answer(1558, 0, 5, kTyped), {}},
      {"other OK goes on", kOk, Answer(2053, 0, 5), {{2053, 5, 0}}},
      {"other input goes on", kInput, Answer(2054, 0, 77, kTyped), {{2054, kInputWord, 77}}},
      {"1599 OK goes on", kOk, Answer(1599, 0, 5), {{1599, 5, 0}}},
      {"other queued does nothing", kQueued, Answer(2053, 1, 5), {}},
      {"1590 OK waits", kOk, Answer(1590, 0, 5), {}},
      {"1553 queued waits", kQueued, Answer(1553, 1, 5), {}},
      {"1557 input waits", kInput, Answer(1557, 0, 5, kTyped), {}},
  };
  for (const SendCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<Received> sent = Run(c.kind, c.answer);
    ASSERT_EQ(sent.size(), c.expected.size());
    for (std::size_t i = 0; i < sent.size(); ++i) {
      const Received& want = c.expected[i];
      const LPARAM input = reinterpret_cast<LPARAM>(c.answer.input);
      EXPECT_EQ(sent[i].id, want.id);
      // For the 1606 row with word 2053 and param 5, the word has become the command id, the mark
      // is replaced by the address of kTyped, and 5 is compared as the long.
      EXPECT_EQ(sent[i].wParam, want.wParam == kInputWord ? static_cast<WPARAM>(input) : want.wParam);
      EXPECT_EQ(sent[i].lParam, want.lParam == kInputLong ? input : want.lParam);
    }
  }
}

TEST_F(BoxAnswers, InputCopiedForTheScratchTextBeforeItsCommand) {
  // The scratch text has to exist before the answer runs, since the text typed for 1592 is read
  // back from there and not from the parameters of 3618.
  AllocScratchText();
  const std::vector<Received> sent = Run(kInput, Answer(1592, 0, 0, "乙组"));
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].id, 3618);
  EXPECT_STREQ(GetScratchText(), "乙组");
  FreeScratchText();
}

// Word 1 with 4388 opens the window, while the word 4 that 1621 sends only reaches one already
// open. The single forwarded message shows that neither the first answer nor the opening command
// is counted.
TEST_F(BoxAnswers, NewTurnReachesTheOpenPigPlayWindow) {
  EnterGame();
  Run(kQueued, Answer(1621));  // closed: nothing is made
  EXPECT_EQ(Auto(4388), nullptr);
  root_->Msg(4388, 1, 0);
  ASSERT_NE(Auto(4388), nullptr);
  Run(kQueued, Answer(1621));
  ASSERT_EQ(Auto(4388)->m_forwarded.size(), 1u);
  EXPECT_EQ(Auto(4388)->m_forwarded[0].wParam, 4u);
}

TEST_F(BoxAnswers, SenderThatStillExistsGetsTheNumber) {
  CRecorder* sender = AddRecorder(0, 0, 10, 10);
  // Its address belongs to no control, which makes it stand for a vanished sender without touching
  // freed memory.
  int gone = 0;
  struct Case {
    const char* name;
    BoxAnswerKind kind;
    LPARAM sender;
    const char* input;
    bool reaches;
  };
  const Case cases[] = {
      {"queued", kQueued, CtrlParam(sender), "", true},
      {"root input", kInput, CtrlParam(sender), "42", true},
      {"root input left empty", kInput, CtrlParam(sender), "", false},
      {"a sender that is gone", kQueued, reinterpret_cast<LPARAM>(&gone), "42", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sender->m_received.clear();
    // The number is 42 in each case, so the case left empty is turned away for its input text
    // alone; a queued box delivers the number even with empty text.
    Run(c.kind, Answer(1601, 0, c.sender, c.input, 42));
    ASSERT_EQ(sender->Ids(1326, 1326).size(), c.reaches ? 1u : 0u);
    if (!c.reaches) continue;
    EXPECT_EQ(sender->m_received.back().wParam, 42u);
    EXPECT_EQ(sender->m_received.back().lParam, CtrlParam(root_.get()));
  }
}

// 1547 and 1549 quit from either kind of box, whereas 1626 depends on the word: 2 quits and 1 does
// not. QuitPosted removes what it finds, so the last case cannot pick up the message of the one
// before.
TEST_F(BoxAnswers, QuitAnswersDestroyTheMainWindow) {
  struct Case {
    const char* name;
    BoxAnswerKind kind;
    int id;
    WPARAM word;
    bool quits;
  };
  const Case cases[] = {
      {"1547 OK", kOk, 1547, 0, true},       {"1547 queued", kQueued, 1547, 0, true},
      {"1549 OK", kOk, 1549, 0, true},       {"1549 queued", kQueued, 1549, 0, true},
      {"1626 word 2", kQueued, 1626, 2, true}, {"1626 word 1", kQueued, 1626, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Run(c.kind, Answer(c.id, c.word));
    EXPECT_EQ(QuitPosted(), c.quits);
  }
}

TEST_F(BoxAnswers, AltQConfirmationMinimisesBeforeQuitting) {
  ShowWindow(window_->hwnd(), SW_SHOWNORMAL);
  Run(kQueued, Answer(1549));
  EXPECT_TRUE(IsIconic(window_->hwnd()));
  EXPECT_TRUE(QuitPosted());
}

TEST_F(BoxAnswers, RootBoxOkHandsItsParameterToTheAnswer) {
  CRecorder* sender = AddRecorder(0, 0, 10, 10);
  root_->Msg(kCmdMsgBoxOk, 2, 1600);
  Root().sent.clear();
  // kCmdMsgBoxOk arrives at depth 0, and the 1321 sent while it is handled arrives at depth 1.
  // With recordDepth 0 the list would hold the box command instead.
  Root().recordDepth = 1;
  root_->Msg(kCmdMsgBoxOk, 1600, CtrlParam(sender));
  ASSERT_EQ(Root().sent.size(), 1u);
  EXPECT_EQ(Root().sent[0].id, 1321);
  EXPECT_EQ(Root().sent[0].wParam, static_cast<WPARAM>(CtrlParam(sender)));
}

class DisplayModeAnswer : public BoxAnswers {
 protected:
  void SetUp() override {
    BoxAnswers::SetUp();
    gameData_ = std::make_unique<CGameData>();
    g_pGameData = gameData_.get();
    // An empty section makes each setting read back as "" until an answer writes it, which is how
    // the tests tell that nothing was stored.
    install_.Write("data/config.ini", "[Config]\r\n");
  }
  void TearDown() override {
    g_pGameData = nullptr;
    gameData_.reset();
    BoxAnswers::TearDown();
  }
  static std::string Setting(const char* key) {
    char value[32] = {};
    GetConfigString(key, value, sizeof value, "");
    return value;
  }
  std::unique_ptr<CGameData> gameData_;
};

// The stored setting is the opposite of the flag: m_bWindowed 0 is written as "yes" and 1 as "no".
// The root OK writes nothing and posts no quit, so the same edit is still pending for the queued
// box.
TEST_F(DisplayModeAnswer, OnlyTheQueuedBoxStoresTheFullScreenChoice) {
  gameData_->GetEditConfig().m_bWindowed = gameData_->GetConfig().m_bWindowed ? 0 : 1;
  const BYTE chosen = gameData_->GetEditConfig().m_bWindowed;
  Run(kOk, Answer(1548));
  EXPECT_EQ(Setting(ConfigKey::FullScreen), "");
  EXPECT_FALSE(QuitPosted());
  Run(kQueued, Answer(1548));
  EXPECT_EQ(Setting(ConfigKey::FullScreen), chosen ? "no" : "yes");
  EXPECT_EQ(gameData_->GetConfig().m_bWindowed, chosen);
  EXPECT_TRUE(QuitPosted());
}

TEST_F(DisplayModeAnswer, ChangedModesAreStoredAndANewScreenModeQuits) {
  CConfigData& chosen = gameData_->GetEditConfig();
  CConfigData& inUse = gameData_->GetConfig();
  // Starting from equal settings leaves VSync as the one difference. Both names are references, so
  // later checks see what the answer copied into the settings in use.
  chosen = inUse;
  chosen.m_bVSync = inUse.m_bVSync ? 0 : 1;
  Run(kOk, Answer(1548));
  EXPECT_EQ(Setting(ConfigKey::VSync), chosen.m_bVSync ? "yes" : "no");
  EXPECT_EQ(Setting(ConfigKey::ScreenMode), "");  // unchanged: not written
  EXPECT_EQ(inUse.m_bVSync, chosen.m_bVSync);
  EXPECT_FALSE(QuitPosted());

  chosen.m_b1024 = inUse.m_b1024 ? 0 : 1;
  chosen.m_bGraphicSet = 0;
  chosen.m_n32BitColor = inUse.m_n32BitColor ? 0 : 1;
  Run(kOk, Answer(1548));
  EXPECT_EQ(Setting(ConfigKey::ScreenMode), chosen.m_b1024 ? "1024" : "800");
  EXPECT_EQ(Setting(ConfigKey::GraphicMode), "dd");
  EXPECT_EQ(Setting(ConfigKey::ColorDepth), chosen.m_n32BitColor ? "32" : "16");
  EXPECT_TRUE(QuitPosted());
}

// 2825 gives the focus only to an enabled window: the first run finds it disabled and the focus
// stays elsewhere.
TEST_F(BoxAnswers, SelectionWindowTakesTheFocusBackWhenEnabled) {
  CRecorder* selection = AddRecorder(0, 0, 10, 10);
  root_->m_pSelectCharWnd = selection;
  selection->SetEnable(false);
  Run(kOk, Answer(2825));
  EXPECT_NE(root_->GetFocus(), selection);
  selection->SetEnable(true);
  Run(kOk, Answer(2825));
  EXPECT_EQ(root_->GetFocus(), selection);
  root_->m_pSelectCharWnd = nullptr;
}

// Every answer the table leaves to a subsystem is entered by it in the running program.
TEST_F(BoxAnswers, EveryAnswerLeftToAnOwnerIsEnteredByIt) {
  // Comparing with an empty list, rather than testing a count, prints the names of the missing
  // answers on failure.
  EXPECT_EQ(UnenteredBoxAnswers(), std::vector<std::string>{});
}

// An owner can only enter what the table leaves to it: an answer the table answers itself, or
// an id it does not hold, stops the program at start-up instead of silently taking its place.
TEST_F(BoxAnswers, AnAnswerTheTableDoesNotLeaveToAnOwnerCannotBeEntered) {
  const auto action = [](CMainWnd&, const BoxAnswer&) {};
  // 1547 is refused because the table answers the root OK itself, 4999 because the table has no
  // such id.
  const BoxAnswerEntry answeredHere[] = {{1547, BoxAnswerKind::kRootOk, action}};
  EXPECT_THROW(EnterBoxAnswers(answeredHere), std::runtime_error);
  const BoxAnswerEntry unknown[] = {{4999, BoxAnswerKind::kQueued, action}};
  EXPECT_THROW(EnterBoxAnswers(unknown), std::runtime_error);
  // Each refusal is also logged before the exception leaves, in call order and naming the id and
  // the kind.
  EXPECT_EQ(install_.Read("exception.log"),
            "fatal_error: answer 1547 (root OK) is not left to a subsystem by the answer table\r\n"
            "fatal_error: answer 4999 (queued) is not left to a subsystem by the answer table\r\n");
}

}  // namespace
