/*
 * Gives each job a new thread, tracks the newest job as the current one, and joins finished
 * threads on the next StartJob or Reset.
 */
#include "quests/WorkThread.h"

#include <algorithm>

#include "core/Trace.h"
#include "platform/Time.h"

CWorkThread::~CWorkThread() { JoinAll(); }

void CWorkThread::StartJob(std::shared_ptr<CWorkJob> job) {
  TRACE_SCOPE("CWorkThread::StartJob");
  JoinFinished();
  m_pJob = std::move(job);
  if (!m_pJob) return;
  // Set before the thread exists, so that this store can't overwrite the job's kDone.
  m_pJob->m_nState.store(CWorkJob::kRunning, std::memory_order_release);
  m_dwStartTick = GetTickCount();
  // The thread's own reference keeps an abandoned job alive until it ends.
  std::shared_ptr<CWorkJob> own = m_pJob;
  m_workers.push_back({std::thread([own] {
                         if (own->CanRun()) own->Run();
                         // Also reached when CanRun refuses; otherwise JoinFinished would never
                         // collect the thread.
                         own->OnDone();
                       }),
                       own});
}

int CWorkThread::GetState() const { return m_pJob ? m_pJob->GetState() : CWorkJob::kIdle; }

bool CWorkThread::IsBusy() const {
  // Unsigned subtraction survives the tick counter's wrap: from 0xFFFFFFF0 to 0x10 is 32.
  return GetState() == CWorkJob::kRunning && GetTickCount() - m_dwStartTick < m_dwTimeout;
}

int CWorkThread::Reset() {
  TRACE_SCOPE("CWorkThread::Reset");
  m_pJob.reset();
  m_dwStartTick = 0;
  JoinFinished();
  return 1;
}

void CWorkThread::JoinFinished() {
  TRACE_SCOPE("CWorkThread::JoinFinished");
  std::erase_if(m_workers, [](Worker& worker) {
    if (worker.job->GetState() != CWorkJob::kDone) return false;
    worker.thread.join();
    return true;
  });
}

void CWorkThread::JoinAll() {
  TRACE_SCOPE("CWorkThread::JoinAll");
  for (Worker& worker : m_workers) worker.thread.join();
  m_workers.clear();
}
