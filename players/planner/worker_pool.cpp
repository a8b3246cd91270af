/*
 * Runs numbered jobs on the calling thread plus Size() - 1 threads. Run publishes the job, its
 * count and a new round number under the mutex. Workers woken by the changed round claim indices
 * alongside the caller, and Run returns when every other worker has finished its share.
 */
#include "players/planner/worker_pool.h"

#include <algorithm>

namespace vorq::planner {

WorkerPool::WorkerPool(int threads) : m_size(std::max(1, threads)) {
  for (int w = 1; w < m_size; ++w) m_threads.emplace_back([this, w] { Work(w); });
}

WorkerPool::~WorkerPool() {
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_quit = true;
  }
  m_wake.notify_all();
  for (auto& t : m_threads) t.join();
}

void WorkerPool::TakeJobs(int worker) {
  std::unique_lock<std::mutex> lock(m_mutex);
  while (m_next < m_count) {
    // Indices are claimed under the lock but run without it, so jobs execute in parallel and each
    // index runs exactly once.
    const int i = m_next++;
    lock.unlock();
    (*m_job)(i, worker);
    lock.lock();
  }
}

void WorkerPool::Run(int count, const std::function<void(int, int)>& job) {
  if (count <= 0) return;
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_job = &job;
    m_count = count;
    m_next = 0;
    m_busy = m_size - 1;
    ++m_round;
  }
  m_wake.notify_all();
  TakeJobs(0);
  std::unique_lock<std::mutex> lock(m_mutex);
  m_done.wait(lock, [this] { return m_busy == 0; });
  m_job = nullptr;
}

void WorkerPool::Work(int worker) {
  long seen = 0;
  for (;;) {
    {
      std::unique_lock<std::mutex> lock(m_mutex);
      m_wake.wait(lock, [&] { return m_quit || m_round != seen; });
      if (m_quit) return;
      seen = m_round;
    }
    TakeJobs(worker);
    std::lock_guard<std::mutex> lock(m_mutex);
    if (--m_busy == 0) m_done.notify_one();
  }
}

}  // namespace vorq::planner
