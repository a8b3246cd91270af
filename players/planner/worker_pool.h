#pragma once

// Threads that share out numbered jobs. Which thread runs a job never changes its result:
// every job writes its own slot, and the caller reads the slots in their order.

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace vorq::planner {

class WorkerPool {
 public:
  // threads workers in all: the calling thread and threads - 1 others.
  explicit WorkerPool(int threads);
  ~WorkerPool();
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;

  int Size() const { return m_size; }
  // Runs job(i, worker) for every i below count, worker being 0 to Size() - 1; returns when
  // every job is done.
  void Run(int count, const std::function<void(int job, int worker)>& job);

 private:
  void Work(int worker);
  void TakeJobs(int worker);

  int m_size = 1;
  std::vector<std::thread> m_threads;
  std::mutex m_mutex;
  std::condition_variable m_wake;
  std::condition_variable m_done;
  const std::function<void(int, int)>* m_job = nullptr;
  int m_count = 0;
  int m_next = 0;
  int m_busy = 0;
  long m_round = 0;
  bool m_quit = false;
};

}  // namespace vorq::planner
