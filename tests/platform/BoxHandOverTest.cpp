// Boxes raised on other threads are shown by the display thread, whatever it waits for.
#include "platform/BoxHandOver.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "platform/Time.h"
#include "platform/Win32.h"

namespace box_hand_over_test {

using platform::CBoxHandOver;
using platform::HandedBox;

// Records each box shown and the thread that showed it; answers `answer`.
struct ShownBoxes {
  std::mutex mutex;
  std::string text;
  DWORD thread = 0;
  int count = 0;
  int answer = IDCANCEL;

  // The returned callable keeps a pointer to this record, so the record must outlive each
  // hand-over object that can still call it.
  CBoxHandOver::Shower Shower() {
    return [this](const HandedBox& box) {
      const std::lock_guard lock(mutex);
      text = box.text;
      thread = GetCurrentThreadId();
      ++count;
      return answer;
    };
  }
};

TEST(BoxHandOver, ABoxRaisedUnderALockIsShownByTheDisplayThreadWaitingForThatLock) {
  ShownBoxes shown;
  CBoxHandOver handOver;
  handOver.SetDisplay(GetCurrentThreadId(), shown.Shower());
  std::recursive_mutex packageLock;
  std::atomic<bool> held{false};
  std::optional<int> answer;
  std::thread loader([&] {
    const std::lock_guard lock(packageLock);
    // Set only once the lock is taken, so the main thread cannot win the lock first and leave
    // nothing to wait for.
    held = true;
    answer = handOver.Ask({"caption", "damaged picture", MB_OK});
  });
  while (!held) Sleep(1);
  // The loader keeps the lock until Ask returns, and Ask waits for an answer from this thread. A
  // plain lock() here would leave the two waiting for each other for good.
  handOver.LockServing(packageLock);
  packageLock.unlock();
  loader.join();
  ASSERT_TRUE(answer.has_value());
  // The recorder's preset answer, not the IDOK an MB_OK box would give, so the value must have
  // come from the shower.
  EXPECT_EQ(*answer, IDCANCEL);
  EXPECT_EQ(shown.count, 1);
  EXPECT_EQ(shown.text, "damaged picture");
  EXPECT_EQ(shown.thread, GetCurrentThreadId());
}

TEST(BoxHandOver, TheDisplayThreadWaitingForAnotherThreadsEndShowsItsBoxes) {
  ShownBoxes shown;
  shown.answer = IDYES;
  CBoxHandOver handOver;
  handOver.SetDisplay(GetCurrentThreadId(), shown.Shower());
  std::atomic<bool> ended{false};
  std::optional<int> answer;
  std::thread worker([&] {
    answer = handOver.Ask({"caption", "first", MB_YESNO});
    // Comes after Ask has returned, so ServeUntil cannot stop before the box is answered.
    ended = true;
  });
  handOver.ServeUntil([&] { return ended.load(); });
  worker.join();
  EXPECT_EQ(answer, std::optional<int>(IDYES));
  EXPECT_EQ(shown.thread, GetCurrentThreadId());
}

TEST(BoxHandOver, BoxesOfTheDisplayThreadOrWithoutOneAreShownInPlace) {
  ShownBoxes shown;
  CBoxHandOver handOver;
  // Starts filled, so that an empty value afterwards can only be Ask's own result.
  std::optional<int> beforeDisplay = IDOK;
  std::thread([&] { beforeDisplay = handOver.Ask({"caption", "early", MB_OK}); }).join();
  EXPECT_FALSE(beforeDisplay.has_value());
  handOver.SetDisplay(GetCurrentThreadId(), shown.Shower());
  EXPECT_FALSE(handOver.Ask({"caption", "own", MB_OK}).has_value());
  // A thread that is not the display thread serves nothing and takes a lock plainly.
  std::mutex lock;
  std::thread([&] {
    handOver.Serve();
    handOver.LockServing(lock);
    lock.unlock();
  }).join();
  EXPECT_EQ(shown.count, 0);
}

TEST(BoxHandOver, AMessageBoxOfAnotherThreadIsShownWhenTheDisplayThreadPumpsItsMessages) {
  // Static, because the shower given to the program-wide hand-over points to it.
  static ShownBoxes shown;
  shown.answer = IDOK;
  platform::BoxHandOver().SetDisplay(GetCurrentThreadId(), shown.Shower());
  std::atomic<int> answer{0};
  std::thread worker([&] { answer = MessageBoxA(nullptr, "读取图像文件错误！", "晴岚国度", MB_OKCANCEL); });
  MSG message{};
  // Peeking without removing is enough to show the box. Zero means no answer yet, and the 5000
  // turns of at least 1 ms keep a lost box from hanging the loop.
  for (int i = 0; i < 5000 && answer == 0; ++i) {
    PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE);
    Sleep(1);
  }
  worker.join();
  // Back to no display thread: later boxes of this program are shown where they are raised.
  platform::BoxHandOver().SetDisplay(GetCurrentThreadId(), nullptr);
  EXPECT_EQ(answer, IDOK);
  EXPECT_EQ(shown.thread, GetCurrentThreadId());
  // A u8 literal is UTF-8 whatever character set the plain literal above is compiled in.
  EXPECT_EQ(shown.text, reinterpret_cast<const char*>(u8"读取图像文件错误！"));
}

}  // namespace box_hand_over_test
