/*
 * Drives message boxes through the root control with a fake request queue, a clock that moves only
 * when a test changes it, and a hook that records what is pushed to the main window. Open stamps
 * and queues a request, creates the box and focuses it; a key, a button notice or a draw after the
 * timeout then makes the box answer. The answer shows up as notices in root->commands, as entries
 * in frameMsgs and as the box pointer in queue.answered. The queue, hook and clock are global, so
 * each fixture installs its own and takes them out again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ControlsFixture.h"
#include "platform/Time.h"
#include "ui/ButtonS.h"
#include "ui/Edit.h"
#include "net/GameControl.h"
#include "support/FakeMsgBoxQueue.h"
#include "ui/MsgBoxS.h"

namespace {

struct FrameMsg {
  int code;
  int first;
  void* object;
};

class MsgBoxSTest : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    SetMsgBoxQueue(&queue);
    // The last parameter travels as an LPARAM; casting it back to a pointer lets tests compare it
    // with the box that asked to be closed.
    GetToolkitServices().pushFrameMsg = [this](int code, WPARAM first, LPARAM second, CControl* target) {
      EXPECT_EQ(target, nullptr);  // every command of a box goes to the main window
      frameMsgs.push_back({code, static_cast<int>(first), reinterpret_cast<void*>(second)});
    };
    platform::SetTickSource([this] { return now; });
  }
  void TearDown() override {
    // The base goes first because boxes touch the queue while they are removed, so it must still
    // be installed. The hooks capture this and have to be gone before the fixture is.
    ControlsTest::TearDown();  // the root deletes the boxes
    GetToolkitServices().pushFrameMsg = nullptr;
    platform::SetTickSource(nullptr);
    SetMsgBoxQueue(nullptr);
  }
  // Create takes no request, so the stamped copy must be in the queue before it runs. The tick is
  // set here from now, which makes timeouts count from the moment of opening and lets a test reuse
  // one request. The root owns the returned box.
  CCtrlMsgBoxS* Open(const tagMsgBoxInfo& request) {
    tagMsgBoxInfo stamped = request;
    stamped.dwQueuedTick = static_cast<DWORD>(now);
    queue.queued.push_back(stamped);
    auto* box = new CCtrlMsgBoxS();
    root->AddControl(box, -1);
    EXPECT_TRUE(box->Create(root, 0));
    box->SetFocus();
    return box;
  }
  // OK and cancel get different codes and values (1600 with 7, 1601 with 8), and only OK has an
  // object, so a mixed-up answer cannot pass unnoticed.
  static tagMsgBoxInfo Request(DWORD flags, const char* text = "question") {
    tagMsgBoxInfo request;
    request.dwFlags = flags;
    request.strText = text;
    request.nOkCmd = 1600;
    request.nOkValue = 7;
    request.pOkObject = &okObject;
    request.nCancelCmd = 1601;
    request.nCancelValue = 8;
    return request;
  }
  // Keys enter at the root, not at the box, so the route through the focused control is tested
  // too.
  bool Key(BYTE key) { return root->Msg(kEvKeyDown, key, 0); }
  int FrameCount(int code) const {
    int n = 0;
    for (const FrameMsg& m : frameMsgs) n += m.code == code ? 1 : 0;
    return n;
  }
  std::vector<int> Commands() const {
    std::vector<int> codes;
    for (const Notice& n : root->commands) codes.push_back(n.code);
    return codes;
  }

  // Only its address matters. It is static because Request is static and has no fixture instance
  // to point into.
  static inline int okObject = 0;
  CFakeMsgBoxQueue queue;
  std::vector<FrameMsg> frameMsgs;
  std::uint64_t now = 100000;
};

// Enter gives the OK command and Escape the cancel command, except that an alert has no cancel and
// answers OK to both. In the input prompts the focus is in the edit, so these keys must still get
// from there to the box.
TEST_F(MsgBoxSTest, EachKindAnswersWithItsCommand) {
  struct Case {
    const char* name;
    DWORD flags;
    BYTE key;
    int command;
  };
  const Case cases[] = {
      {"alert, Enter", 0, VK_RETURN, 1600},
      {"alert, Escape acts as OK", 0, VK_ESCAPE, 1600},
      {"confirmation, Enter", kMsgBoxCancel, VK_RETURN, 1600},
      {"confirmation, Escape", kMsgBoxCancel, VK_ESCAPE, 1601},
      {"check-box prompt, Escape", kMsgBoxCancel | kMsgBoxCheck, VK_ESCAPE, 1601},
      {"input prompt, Enter in the edit", kMsgBoxCancel | kMsgBoxInput, VK_RETURN, 1600},
      {"input prompt, Escape in the edit", kMsgBoxCancel | kMsgBoxInput, VK_ESCAPE, 1601},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // All cases share one root; without clearing both records the exact counts below would include
    // the previous case.
    root->commands.clear();
    frameMsgs.clear();
    CCtrlMsgBoxS* box = Open(Request(c.flags));
    EXPECT_TRUE(Key(c.key));
    // An assertion that stops the test, because front() on an empty vector is undefined.
    ASSERT_EQ(Commands(), std::vector<int>{c.command});
    const Notice& sent = root->commands.front();
    EXPECT_EQ(sent.first, c.command == 1600 ? 7u : 8u);
    // The object goes only with OK; a cancel carries 0 in its place.
    EXPECT_EQ(sent.second, c.command == 1600 ? reinterpret_cast<LPARAM>(&okObject) : 0);
    ASSERT_EQ(FrameCount(kCmdCloseMsgBox), 1);
    EXPECT_EQ(frameMsgs.front().object, box);
    EXPECT_EQ(queue.answered, box);
    // A second key before the box is gone sends nothing more.
    Key(VK_RETURN);
    EXPECT_EQ(root->commands.size(), 1u);
    // Removing the box is what resets queue.answered, and it leaves the root free for the next
    // case.
    root->RemoveControlVar(box);
    EXPECT_EQ(queue.answered, nullptr);
  }
  EXPECT_TRUE(queue.open.empty());
}

// The box tells its buttons apart by the control pointer in the click notice. With command 0 no
// notice goes to the root, so the count stays at 1, yet the close message is still pushed: two
// boxes, two closes.
TEST_F(MsgBoxSTest, ButtonsAnswerAndCommandZeroOnlyCloses) {
  CCtrlMsgBoxS* box = Open(Request(kMsgBoxCancel));
  ASSERT_NE(box->m_pCancelButton, nullptr);
  box->Msg(kNtClicked, 0, CtrlParam(box->m_pCancelButton));
  EXPECT_EQ(Commands(), std::vector<int>{1601});
  tagMsgBoxInfo silent = Request(0);
  silent.nOkCmd = 0;
  CCtrlMsgBoxS* quiet = Open(silent);
  quiet->Msg(kNtClicked, 0, CtrlParam(quiet->m_pOkButton));
  EXPECT_EQ(root->commands.size(), 1u);
  EXPECT_EQ(FrameCount(kCmdCloseMsgBox), 2);
}

// A lone OK button is centred. With a cancel button the two centres move 60 pixels to either side
// of the middle: for a box 320 wide and buttons 80 wide, OK goes from 120 to 60 and cancel to 180.
// The input box also has its OK button higher, at 68 instead of 103.
TEST_F(MsgBoxSTest, ButtonsAreLaidOutBySideAndInput) {
  CCtrlMsgBoxS* alert = Open(Request(0));
  const int width = alert->m_nWidth;
  const int okWidth = alert->m_pOkButton->m_nWidth;
  EXPECT_EQ(alert->m_pOkButton->m_nX, (width - okWidth) / 2);
  EXPECT_EQ(alert->m_pOkButton->m_nY, 103);
  CCtrlMsgBoxS* input = Open(Request(kMsgBoxCancel | kMsgBoxInput));
  EXPECT_EQ(input->m_pOkButton->m_nX, (width - okWidth - 120) / 2);
  EXPECT_EQ(input->m_pCancelButton->m_nX, (width + 120 - input->m_pCancelButton->m_nWidth) / 2);
  EXPECT_EQ(input->m_pOkButton->m_nY, 68);
  EXPECT_EQ(input->m_nTextHeight, 52);
}

// Of the typed "1a234" the letter is refused by the digits flag, 1, 2 and 3 fill the limit of
// three, and 4 is dropped.
TEST_F(MsgBoxSTest, InputEditTakesTheFocusWithLimitAndDigits) {
  tagMsgBoxInfo request = Request(kMsgBoxInput | kMsgBoxInputLimit | kMsgBoxDigits);
  request.nInputLimit = 3;
  CCtrlMsgBoxS* box = Open(request);
  ASSERT_NE(box->m_pInputEdit, nullptr);
  EXPECT_EQ(root->GetFocus(), box->m_pInputEdit);
  for (char c : std::string("1a234")) root->Msg(kEvChar, static_cast<BYTE>(c), 0);
  EXPECT_STREQ(box->GetInputString(), "123");
  EXPECT_EQ(box->GetInputValue(), 123);
  Key(VK_RETURN);
  EXPECT_EQ(Commands(), std::vector<int>{1600});
}

// An empty input yields the suffix alone, with no separator; otherwise byte 0x0C stands between
// the two. The hex escape in the literal ends before the s, which is no hex digit.
TEST_F(MsgBoxSTest, ServerReplyJoinsInputAndSuffix) {
  tagMsgBoxInfo request = Request(kMsgBoxServer | kMsgBoxInput);
  request.strReplySuffix = "sfx";
  CCtrlMsgBoxS* box = Open(request);
  EXPECT_EQ(box->BuildReplyText(), "sfx");
  box->m_pInputEdit->SetText("abc");
  EXPECT_EQ(box->BuildReplyText(), "abc\x0Csfx");
  // The edit must hold all 1024 bytes, so that the cut is made by BuildReplyText and not by the
  // edit's own limit.
  box->m_pInputEdit->SetMaxLen(2000);
  box->m_pInputEdit->SetText((std::string(1020, 'x') + "中文").c_str());
  const std::string cut = box->BuildReplyText();
  // 1020 + 2 = 1022, so neither separator nor suffix follows an input that was cut.
  EXPECT_EQ(cut.size(), 1022u);  // the second character would pass 1023 bytes
  // The answer goes to the server, never to the main window.
  Key(VK_RETURN);
  EXPECT_TRUE(root->commands.empty());
  EXPECT_EQ(FrameCount(kCmdCloseMsgBox), 1);
}

// A text of 500 bytes or more is dropped whole, not shortened. Null must come back as an empty
// string, since building a std::string from a null pointer is undefined.
TEST(MsgBoxReplyTest, BodyIsTheTextWhileItIsShorterThanFiveHundredBytes) {
  const std::string longest(499, 'a');
  const std::string tooLong(500, 'a');
  const struct {
    const char* name;
    const char* text;
    std::string body;
  } cases[] = {
      {"none", nullptr, ""},
      {"empty", "", ""},
      {"short", "ok", "ok"},
      {"499 bytes", longest.c_str(), longest},
      {"500 bytes: the id alone", tooLong.c_str(), ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(std::string(CGameControl::MessageboxReplyBody(c.text)), c.body);
  }
}

// The timeout is noticed in OnDraw, so a box that is not drawn does not expire. Stamped at 100000
// with 3000 to run, it is still open at 102999 and cancels at 103000. This cancel is pushed to the
// main window and not sent as a notice to the root.
TEST_F(MsgBoxSTest, TimedBoxCancelsWhenTheTimeIsUp) {
  tagMsgBoxInfo request = Request(kMsgBoxTimed | kMsgBoxCancel);
  request.dwTimeout = 3000;
  CCtrlMsgBoxS* box = Open(request);
  now += 2999;
  box->OnDraw();
  EXPECT_TRUE(frameMsgs.empty());
  now += 1;
  box->OnDraw();
  // A second draw at the same tick must not answer again, hence exactly two messages.
  box->OnDraw();
  ASSERT_EQ(frameMsgs.size(), 2u);
  EXPECT_EQ(frameMsgs[0].code, 1601);
  EXPECT_EQ(frameMsgs[0].first, 8);
  EXPECT_EQ(frameMsgs[1].code, kCmdCloseMsgBox);
  // Without a cancel command the box simply closes.
  frameMsgs.clear();
  request.nCancelCmd = 0;
  // Open stamps the request anew at 103000, so this box runs out at 106000.
  CCtrlMsgBoxS* silent = Open(request);
  now += 3000;
  silent->OnDraw();
  ASSERT_EQ(frameMsgs.size(), 1u);
  EXPECT_EQ(frameMsgs[0].code, kCmdCloseMsgBox);
}

TEST_F(MsgBoxSTest, CheckBoxStartsFromTheRequest) {
  tagMsgBoxInfo request = Request(kMsgBoxCheck | kMsgBoxCancel);
  request.strCheckCaption = "不再提示";
  request.byCheck = 1;
  CCtrlMsgBoxS* box = Open(request);
  ASSERT_NE(box->m_pCheckBox, nullptr);
  EXPECT_TRUE(box->IsChecked());
  EXPECT_EQ(box->m_pCheckBox->m_nX, 35);
  // A box made without the check flag has no check box to ask and reports unchecked.
  EXPECT_FALSE(Open(Request(0))->IsChecked());
}

// The first box is still open when the second is created; that is what shifts the second by 20 in
// both directions.
TEST_F(MsgBoxSTest, SecondBoxCascades) {
  CCtrlMsgBoxS* first = Open(Request(0));
  CCtrlMsgBoxS* second = Open(Request(0));
  EXPECT_EQ(second->m_nScreenX, first->m_nScreenX + 20);
  EXPECT_EQ(second->m_nScreenY, first->m_nScreenY + 20);
}

// Scrolling advances one pixel per 128 ticks, counted from the draw that started it: 1280 ticks
// give 10. Time spent paused must not count, so after the resume 256 ticks add 2 and the offset is
// 12, not 22.
TEST_F(MsgBoxSTest, LongTextScrollsAfterFiveSecondsAndClicksPauseIt) {
  CCtrlMsgBoxS* box = Open(Request(0));
  now += 5001;
  box->OnDraw();
  EXPECT_NE(box->m_scroll.flags & CScrollingText::kRunning, 0u);
  now += 1280;
  box->OnDraw();
  EXPECT_EQ(box->m_scroll.offset, 10);
  // The text area (32, 20) 260 by 80 takes clicks strictly inside it: its edges do nothing.
  for (const POINT edge : {POINT{32, 30}, POINT{292, 30}, POINT{40, 20}, POINT{40, 100}}) {
    // 292 is 32 + 260 and 100 is 20 + 80, so the four points lie one on each edge. A click that
    // counted would clear kRunning.
    box->OnLeftButtonUp(edge.x, edge.y);
    EXPECT_NE(box->m_scroll.flags & CScrollingText::kRunning, 0u) << edge.x << "," << edge.y;
  }
  box->OnLeftButtonUp(40, 30);  // in the text area: pause
  now += 1280;
  box->OnDraw();
  EXPECT_EQ(box->m_scroll.offset, 10);
  box->OnLeftButtonUp(40, 30);  // resume from the same place
  now += 256;
  box->OnDraw();
  EXPECT_EQ(box->m_scroll.offset, 12);
}

// Only kGuideRestaurant is reported as running, so OK must advance that guide alone, and it does
// so instead of sending the OK command.
TEST_F(MsgBoxSTest, NewbieOkMovesTheRunningGuideOn) {
  std::vector<int> moved;
  DWORD flags = 0;
  GetToolkitServices().getGuideStep = [&](int guide, GuideStepRef& step) {
    step.flags = &flags;
    return guide == kGuideRestaurant;
  };
  GetToolkitServices().nextGuideStep = [&](int guide) { moved.push_back(guide); };
  Open(Request(kMsgBoxNewbie));
  Key(VK_RETURN);
  EXPECT_EQ(moved, std::vector<int>{kGuideRestaurant});
  EXPECT_TRUE(root->commands.empty());
  // Both lambdas refer to locals of this test, while the box lives on until TearDown, so they are
  // removed here.
  GetToolkitServices().getGuideStep = nullptr;
  GetToolkitServices().nextGuideStep = nullptr;
}

}  // namespace
