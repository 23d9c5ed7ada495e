/*
 * Checks the per-thread message queue: posting, filtering, quitting, sending between threads,
 * timers and pump sources. Most of the work happens when a thread looks at its queue, since that
 * look runs pump sources, answers messages sent from other threads and reports due timers. Timer
 * tests replace the tick source with a local variable, so time moves only when the test assigns to
 * it. The queue and the tick source outlive a test, so the fixture drains the one and resets the
 * other.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "Win32TestWindow.h"
#include "platform/MessagePump.h"
#include "platform/Time.h"
#include "platform/Win32.h"

namespace {

class Win32Queue : public ::testing::Test {
 protected:
  void SetUp() override { DrainQueue(); }
  // The tick source is reset first because the tests' sources refer to local variables that are
  // gone by now, and draining may read the clock to find due timers.
  void TearDown() override {
    platform::SetTickSource(nullptr);
    DrainQueue();
  }
};

TEST_F(Win32Queue, PostedMessagesArriveInOrderAndDispatchToTheirWindow) {
  CTestWindow a, b;
  ASSERT_TRUE(PostMessageA(a.hwnd(), WM_USER + 1, 11, 12));
  ASSERT_TRUE(PostMessageA(b.hwnd(), WM_USER + 2, 21, 22));
  ASSERT_TRUE(PostMessageA(a.hwnd(), WM_USER + 3, 31, 32));

  MSG msg;
  std::vector<UINT> seen;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    seen.push_back(msg.message);
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  EXPECT_EQ(seen, (std::vector<UINT>{WM_USER + 1, WM_USER + 2, WM_USER + 3}));
  EXPECT_EQ(a.Messages(WM_USER, WM_USER + 10), (std::vector<UINT>{WM_USER + 1, WM_USER + 3}));
  ASSERT_EQ(b.Messages(WM_USER, WM_USER + 10).size(), 1u);
  EXPECT_EQ(b.log().back().wParam, 21u);
  EXPECT_EQ(b.log().back().lParam, 22);
}

TEST_F(Win32Queue, PeekWithoutRemovingLeavesTheMessageAndFiltersSelect) {
  CTestWindow a, b;
  PostMessageA(a.hwnd(), WM_USER + 1, 0, 0);
  PostMessageA(b.hwnd(), WM_KEYDOWN, 0x41, 0);

  MSG msg;
  ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE));
  EXPECT_EQ(msg.message, WM_USER + 1u);
  ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE));
  EXPECT_EQ(msg.message, WM_USER + 1u);

  // A window filter and a range filter each pick the later message out of order.
  ASSERT_TRUE(PeekMessageA(&msg, b.hwnd(), 0, 0, PM_NOREMOVE));
  EXPECT_EQ(msg.message, WM_KEYDOWN);
  ASSERT_TRUE(PeekMessageA(&msg, nullptr, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE));
  EXPECT_EQ(msg.hwnd, b.hwnd());
  // The key message has been removed, so the range finds nothing although WM_USER + 1 is still
  // waiting.
  EXPECT_FALSE(PeekMessageA(&msg, nullptr, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE));

  ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.message, WM_USER + 1u);
  EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
}

TEST_F(Win32Queue, PostingToAMissingWindowFailsAndANullWindowPostsToTheThread) {
  CTestWindow a;
  const HWND gone = a.hwnd();
  DestroyWindow(gone);
  EXPECT_FALSE(PostMessageA(gone, WM_USER, 0, 0));
  EXPECT_EQ(SendMessageA(gone, WM_USER, 0, 0), 0);

  ASSERT_TRUE(PostMessageA(nullptr, WM_USER + 5, 1, 2));
  MSG msg;
  ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.hwnd, nullptr);
  EXPECT_EQ(msg.message, WM_USER + 5u);
  EXPECT_EQ(DispatchMessageA(&msg), 0);  // a thread message has no window to go to
}

TEST_F(Win32Queue, QuitEndsGetMessageOnceThePostedMessagesAreTaken) {
  CTestWindow a;
  PostMessageA(a.hwnd(), WM_USER + 1, 0, 0);
  // The quit is held back rather than queued in place: WM_USER + 2, posted after it, still arrives
  // before WM_QUIT.
  PostQuitMessage(7);
  PostMessageA(a.hwnd(), WM_USER + 2, 0, 0);

  MSG msg;
  std::vector<UINT> seen;
  while (GetMessageA(&msg, nullptr, 0, 0)) seen.push_back(msg.message);
  EXPECT_EQ(seen, (std::vector<UINT>{WM_USER + 1, WM_USER + 2}));
  // GetMessageA returns zero for WM_QUIT but still fills msg, so the exit code can be read after
  // the loop.
  EXPECT_EQ(msg.message, WM_QUIT);
  EXPECT_EQ(msg.wParam, 7u);
  EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));  // taken once only
}

TEST_F(Win32Queue, CrossThreadSendWaitsUntilTheWindowThreadHandlesIt) {
  CTestWindow a;
  std::atomic<bool> handled{false};
  // Runs on this thread, which owns the window, although the worker sends the message. Returning
  // nullopt passes on the messages that the test does not answer itself.
  a.SetAnswer([&](HWND, UINT message, WPARAM wParam, LPARAM lParam) -> std::optional<LRESULT> {
    if (message != WM_USER + 74) return std::nullopt;
    // The sender's buffer is still alive: the sender waits for this answer.
    EXPECT_STREQ(reinterpret_cast<const char*>(wParam), "payload");
    handled = true;
    return lParam * 2;
  });

  std::atomic<bool> returned{false};
  LRESULT result = 0;
  DWORD senderThread = 0;
  std::thread worker([&] {
    senderThread = GetCurrentThreadId();
    const char text[] = "payload";
    result = SendMessageA(a.hwnd(), WM_USER + 74, reinterpret_cast<WPARAM>(text), 21);
    returned = true;
  });
  // Until this thread looks at its queue, the sender stays blocked.
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_FALSE(returned);
  EXPECT_FALSE(handled);

  // Looking at the queue is what lets the sent message run. It never appears in msg, so
  // PM_NOREMOVE is enough.
  MSG msg;
  while (!returned) PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE);
  // result and senderThread are plain variables, so they are read only after the join.
  worker.join();
  EXPECT_TRUE(handled);
  EXPECT_EQ(result, 42);
  EXPECT_NE(senderThread, GetCurrentThreadId());
  EXPECT_EQ(GetWindowThreadProcessId(a.hwnd(), nullptr), GetCurrentThreadId());
}

TEST_F(Win32Queue, TwoThreadsSendingToEachOtherDoNotDeadlock) {
  CTestWindow a;
  HWND other = nullptr;
  std::atomic<bool> otherReady{false}, done{false};
  LRESULT nested = 0;
  a.SetAnswer([&](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (message != WM_USER + 1) return std::nullopt;
    return 5;
  });
  std::thread worker([&] {
    CTestWindow b;
    b.SetAnswer([&](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
      if (message != WM_USER + 2) return std::nullopt;
      // Handled while the main thread waits for this thread: sending back must not block.
      return SendMessageA(a.hwnd(), WM_USER + 1, 0, 0) + 1;
    });
    // The handle is stored before the atomic flag is set, so the main thread cannot see the flag
    // without the handle.
    other = b.hwnd();
    otherReady = true;
    MSG msg;
    while (!done) PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE);
  });
  while (!otherReady) std::this_thread::yield();
  // The main thread has to answer the worker's nested message while it waits here: a returns 5, b
  // adds 1, and the result is 6.
  nested = SendMessageA(other, WM_USER + 2, 0, 0);
  // Set only once the answer is back, because the worker has to keep looking at its queue until
  // then. The worker then destroys b on the thread that created it.
  done = true;
  worker.join();
  EXPECT_EQ(nested, 6);
}

TEST_F(Win32Queue, TimersPostOneWmTimerPerDueTickThroughThePump) {
  std::uint64_t now = 1000;
  platform::SetTickSource([&] { return now; });
  CTestWindow a;
  // Due at 1000 + 500 = 1500, so 1499 below must still find nothing.
  ASSERT_NE(SetTimer(a.hwnd(), 1, 500, nullptr), 0u);

  MSG msg;
  now = 1499;
  EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
  now = 1500;
  ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE));
  EXPECT_EQ(msg.message, WM_TIMER);
  EXPECT_EQ(msg.wParam, 1u);
  // Not taken yet and due again: still only one waiting.
  now = 2100;
  ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
  DispatchMessageA(&msg);
  EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(a.Messages(WM_TIMER, WM_TIMER).size(), 1u);

  // Another 500 ms have passed whether the period is counted from 2000 or from the look at 2100,
  // so the test does not depend on which one is used.
  now = 2600;
  ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.message, WM_TIMER);

  ASSERT_TRUE(KillTimer(a.hwnd(), 1));
  now = 5000;
  EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
  EXPECT_FALSE(KillTimer(a.hwnd(), 1));
}

TEST_F(Win32Queue, TimersSurviveTheTickCountWrapping) {
  std::uint64_t now = 0xFFFFFF00u;
  platform::SetTickSource([&] { return now; });
  CTestWindow a;
  // Due at 0xFFFFFF00 + 0x200 = 0x100000100, which is only 0x100 in 32 bits. The timer must
  // neither fire early nor get lost because its due time looks smaller than its start.
  SetTimer(a.hwnd(), 3, 0x200, nullptr);
  MSG msg;
  now = 0x100000000ull + 0x50;  // 0x150 ms later, past the wrap
  EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
  now = 0x100000000ull + 0x100;
  ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.message, WM_TIMER);
}

void CALLBACK CountingTimerProc(HWND, UINT, UINT_PTR, DWORD);
// A timer procedure is a plain function pointer and cannot capture a local counter, so the count
// is global and the test resets it.
int timerProcCalls = 0;
void CALLBACK CountingTimerProc(HWND, UINT, UINT_PTR, DWORD) { ++timerProcCalls; }

TEST_F(Win32Queue, ThreadTimersGetFreshIdsAndCallTheirProc) {
  std::uint64_t now = 0;
  platform::SetTickSource([&] { return now; });
  timerProcCalls = 0;
  // Without a window the id passed in is not used as the timer's name; the returned one is needed
  // to recognise the message and to kill the timer.
  const UINT_PTR id = SetTimer(nullptr, 0, 20, &CountingTimerProc);
  ASSERT_NE(id, 0u);
  now = 20;
  MSG msg;
  ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.wParam, id);
  // The message has no window, yet dispatching it must still call the procedure.
  DispatchMessageA(&msg);
  EXPECT_EQ(timerProcCalls, 1);
  EXPECT_TRUE(KillTimer(nullptr, id));
}

TEST_F(Win32Queue, DestroyingAWindowDropsItsQueuedMessagesAndTimers) {
  std::uint64_t now = 0;
  platform::SetTickSource([&] { return now; });
  // Held by pointer so that it can be destroyed in the middle of the test.
  auto a = std::make_unique<CTestWindow>();
  CTestWindow b;
  SetTimer(a->hwnd(), 1, 10, nullptr);
  PostMessageA(a->hwnd(), WM_USER, 0, 0);
  PostMessageA(b.hwnd(), WM_USER + 1, 0, 0);
  a.reset();
  // Well past the 10 ms period, so a timer that outlived its window would show up in the looks
  // below.
  now = 100;
  MSG msg;
  ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.hwnd, b.hwnd());
  EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
}

TEST_F(Win32Queue, PumpSourcesRunEachTimeTheQueueIsLookedAt) {
  CTestWindow a;
  int runs = 0;
  const int id = platform::AddPumpSource([&] {
    // The first look runs the source without posting, and the second finds the new message.
    if (++runs == 2) PostMessageA(a.hwnd(), WM_USER + 100, 0, 0);
  });
  MSG msg;
  EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
  // The message a source posts is seen by the same look.
  ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.message, WM_USER + 100u);
  // The source refers to local variables and must be gone before the test ends. The look after
  // this also shows that it no longer runs: the count stays at 2.
  platform::RemovePumpSource(id);
  PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE);
  EXPECT_EQ(runs, 2);
}

TEST_F(Win32Queue, APumpSourceMayRemoveAnotherDuringTheRun) {
  int second = 0;
  int secondId = 0;
  // Captures secondId by reference because the id is assigned only on the next line. The first
  // source added runs first, so the second must be skipped within the same run.
  const int first = platform::AddPumpSource([&] { platform::RemovePumpSource(secondId); });
  secondId = platform::AddPumpSource([&] { ++second; });
  platform::RunPumpSources();
  EXPECT_EQ(second, 0);
  platform::RemovePumpSource(first);
}

}  // namespace
