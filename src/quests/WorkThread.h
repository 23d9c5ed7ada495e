// Jobs that run each on a thread of their own with a time-out. A job owns its request and its
// result area; the UI thread reads the result only once the job has finished. A job that
// outlives its time-out is abandoned when the next one starts or at Reset: its thread is never
// killed, it ends by itself, and its late result lands in its own area, which nobody reads.
// Every job thread is joined before the owner goes.
#pragma once

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "platform/Types.h"

class CWorkJob {
 public:
  enum State : int { kIdle = 0, kRunning = 1, kDone = 2 };

  virtual ~CWorkJob() = default;
  virtual bool CanRun() { return true; }
  // The job's body, on the job's thread: it writes only the job's own fields.
  virtual void Run() = 0;
  void OnDone() { m_nState.store(kDone, std::memory_order_release); }
  int GetState() const { return m_nState.load(std::memory_order_acquire); }

 private:
  friend class CWorkThread;
  std::atomic<int> m_nState{kIdle};
};

class CWorkThread {
 public:
  static constexpr DWORD kDefaultTimeout = 3000;

  CWorkThread() = default;
  virtual ~CWorkThread();
  CWorkThread(const CWorkThread&) = delete;
  CWorkThread& operator=(const CWorkThread&) = delete;

  // Abandons the current job, if any, and runs this one on a new thread.
  void StartJob(std::shared_ptr<CWorkJob> job);
  // The current job's state (idle without one).
  int GetState() const;
  // True while the current job runs and is younger than its time-out.
  bool IsBusy() const;
  // Lets go of the current job; a running one is abandoned.
  virtual int Reset();
  // Waits until every job thread, abandoned ones too, has ended by itself.
  void JoinAll();

  DWORD m_dwTimeout = kDefaultTimeout;
  DWORD m_dwStartTick = 0;

 protected:
  std::shared_ptr<CWorkJob> m_pJob;

 private:
  struct Worker {
    std::thread thread;
    std::shared_ptr<CWorkJob> job;
  };
  // Joins the threads whose jobs have finished.
  void JoinFinished();

  std::vector<Worker> m_workers;
};
