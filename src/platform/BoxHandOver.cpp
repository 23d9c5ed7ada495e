/*
 * Passes message boxes from other threads to the display thread through one queue under one mutex.
 * Ask queues a request and sleeps; Serve shows the requests in order, stores each answer and wakes
 * the sleepers. Until SetDisplay has run, Ask answers nullopt.
 */
#include "platform/BoxHandOver.h"

#include <utility>

namespace platform {

void CBoxHandOver::SetDisplay(DWORD thread, Shower show) {
  const std::lock_guard lock(mutex_);
  displayThread_ = thread;
  show_ = std::move(show);
}

bool CBoxHandOver::OnDisplayThread() const {
  const std::lock_guard lock(mutex_);
  return displayThread_ == GetCurrentThreadId();
}

std::optional<int> CBoxHandOver::Ask(const HandedBox& box) {
  std::unique_lock lock(mutex_);
  if (!displayThread_ || *displayThread_ == GetCurrentThreadId() || !show_) return std::nullopt;
  const auto request = std::make_shared<Request>();
  request->box = box;
  waiting_.push_back(request);
  changed_.notify_all();
  // All askers share one condition variable, so each checks its own request and sleeps on when
  // another's was answered.
  changed_.wait(lock, [&request] { return request->done; });
  return request->answer;
}

void CBoxHandOver::Serve() {
  std::unique_lock lock(mutex_);
  if (displayThread_ != GetCurrentThreadId()) return;
  while (!waiting_.empty()) {
    const std::shared_ptr<Request> request = waiting_.front();
    waiting_.pop_front();
    const Shower show = show_;
    // Released while the box is up so that other threads can still queue; the copy of show_ stays
    // usable if SetDisplay replaces it.
    lock.unlock();
    const int answer = show(request->box);
    lock.lock();
    request->answer = answer;
    request->done = true;
    changed_.notify_all();
  }
}

void CBoxHandOver::ServeUntil(const std::function<bool()>& done) {
  if (!OnDisplayThread()) return;
  while (!done()) {
    Serve();
    std::unique_lock lock(mutex_);
    changed_.wait_for(lock, kServeStep, [this] { return !waiting_.empty(); });
  }
}

CBoxHandOver& BoxHandOver() {
  // Never destroyed: a thread may still wait for its answer while static objects go at exit.
  static auto* handOver = new CBoxHandOver;
  return *handOver;
}

}  // namespace platform
