// Message boxes raised on other threads are shown by the display thread: the raising thread
// waits for the answer. The display thread shows them whenever it pumps its events and while
// it waits for something another thread may hold when it raises a box (a lock, a thread's
// end), so the two threads never wait for each other.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "platform/Win32.h"

namespace platform {

// Texts are UTF-8; `buttons` is MB_OK, MB_OKCANCEL or MB_YESNO.
struct HandedBox {
  std::string caption;
  std::string text;
  UINT buttons = MB_OK;
};

class CBoxHandOver {
 public:
  using Shower = std::function<int(const HandedBox&)>;

  // The thread that shows the boxes and how it shows them.
  void SetDisplay(DWORD thread, Shower show);
  // Off the display thread, once there is one: hands the box over and answers what the player
  // pressed. Nullopt where the box is to be shown in place.
  std::optional<int> Ask(const HandedBox& box);
  // On the display thread: shows every box waiting; elsewhere nothing.
  void Serve();
  // Returns once `done` answers true, showing waiting boxes meanwhile; off the display thread
  // it returns at once.
  void ServeUntil(const std::function<bool()>& done);

  // Takes `mutex`; on the display thread the boxes that come while it waits are shown.
  template <typename Mutex>
  void LockServing(Mutex& mutex) {
    if (!OnDisplayThread()) {
      mutex.lock();
      return;
    }
    ServeUntil([&mutex] { return mutex.try_lock(); });
  }

 private:
  struct Request {
    HandedBox box;
    int answer = 0;
    bool done = false;
  };

  bool OnDisplayThread() const;

  static constexpr std::chrono::milliseconds kServeStep{1};
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::optional<DWORD> displayThread_;
  Shower show_;
  std::deque<std::shared_ptr<Request>> waiting_;
};

// The process's hand-over, which MessageBoxA uses.
CBoxHandOver& BoxHandOver();

// The process's hand-over at the usual waits of the display thread.
inline void ServeHandedOverBoxes() { BoxHandOver().Serve(); }
template <typename Mutex>
void LockServingBoxes(Mutex& mutex) {
  BoxHandOver().LockServing(mutex);
}

}  // namespace platform
