/*
 * Collects work from other threads for the main one; Drain swaps the list out under the lock and
 * runs it unlocked, so running work may call Post without deadlocking.
 */
#include "shell/MainThreadQueue.h"

void MainThreadQueue::Post(std::function<void()> work) {
  if (!work) return;
  std::lock_guard lock(mutex_);
  work_.push_back(std::move(work));
}

bool MainThreadQueue::RunOrPost(std::function<void()> work) {
  if (OnMainThread()) {
    if (work) work();
    return true;
  }
  Post(std::move(work));
  return false;
}

size_t MainThreadQueue::Drain() {
  std::vector<std::function<void()>> batch;
  {
    std::lock_guard lock(mutex_);
    batch.swap(work_);
  }
  for (auto& work : batch) work();
  return batch.size();
}

size_t MainThreadQueue::Pending() const {
  std::lock_guard lock(mutex_);
  return work_.size();
}
