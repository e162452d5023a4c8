/*
 * Builds a wait on either of two counters out of one shared mutex and condition, and a thread that
 * is stopped in two steps. A message is stored first and its semaphore released after; the owner
 * takes a count through WaitAny and then pops. Stopping runs through RequestAndWait and Join,
 * which both look at the state the thread sets to Finished on its way out.
 */
#include "platform/work/WorkSync.h"

#include <pthread.h>

#include <chrono>
#include <cstdarg>
#include <cstdio>

namespace work {

void Semaphore::Release(int64_t count) {
  {
    std::lock_guard lock(set_.mutex);
    count_ += count;
  }
  // All waiters are woken because they may wait on different semaphores of the set; waking just
  // one could pick a thread that has nothing to take.
  set_.changed.notify_all();
}

int64_t Semaphore::Count() const {
  std::lock_guard lock(set_.mutex);
  return count_;
}

int WaitAny(WakeSet& set, Semaphore& first, Semaphore& second) {
  std::unique_lock lock(set.mutex);
  set.changed.wait(lock, [&] { return first.count_ > 0 || second.count_ > 0; });
  if (first.count_ > 0) {
    --first.count_;
    return 0;
  }
  --second.count_;
  return 1;
}

void NMessageQueue::Push(Message message) {
  {
    std::lock_guard lock(mutex_);
    messages_.push_back(message);
  }
  signal_.Release();
}

bool NMessageQueue::Pop(Message* message) {
  std::lock_guard lock(mutex_);
  if (messages_.empty()) {
    *message = Message{};
    return false;
  }
  *message = messages_.front();
  messages_.pop_front();
  return true;
}

bool NMessageMgr::Register(uint32_t id, NInter* receiver) {
  std::lock_guard lock(mutex_);
  return receivers_.emplace(id, receiver).second;
}

void NMessageMgr::Unregister(uint32_t id, NInter* receiver) {
  std::lock_guard lock(mutex_);
  auto it = receivers_.find(id);
  if (it != receivers_.end() && it->second == receiver) receivers_.erase(it);
}

bool NMessageMgr::Send(uint32_t id, int32_t code, int32_t param1, int32_t param2) {
  std::lock_guard lock(mutex_);
  auto it = receivers_.find(id);
  if (it == receivers_.end()) return false;
  // Delivered under the lock, so a receiver cannot finish unregistering, and then go, in the
  // middle of a delivery.
  it->second->PushMessage(code, param1, param2);
  return true;
}

NThread::~NThread() {
  // The derived class has stopped the thread; a thread still joinable here
  // would end the process, so it is joined all the same.
  if (thread_.joinable()) thread_.join();
}

bool NThread::Start() {
  std::lock_guard lock(mutex_);
  if (state_ != State::NotStarted || thread_.joinable()) return false;
  // Set before the thread exists and under the mutex its last step takes, so Finished cannot be
  // overwritten by Running.
  state_ = State::Running;
  thread_ = std::thread([this] {
    Run();
    {
      std::lock_guard done(mutex_);
      state_ = State::Finished;
    }
    finished_.notify_all();
  });
  // The name shows in debuggers and process lists (at most 15 characters).
  pthread_setname_np(thread_.native_handle(), name_.substr(0, 15).c_str());
  return true;
}

bool NThread::RequestAndWait(uint32_t waitMs) {
  {
    std::lock_guard lock(mutex_);
    if (!thread_.joinable()) return true;
  }
  // Asked outside the lock: the request takes the derived class's own locks.
  RequestStop();
  std::unique_lock lock(mutex_);
  return finished_.wait_for(lock, std::chrono::milliseconds(waitMs), [this] { return state_ == State::Finished; });
}

void NThread::Join() {
  bool overdue;
  {
    std::lock_guard lock(mutex_);
    if (!thread_.joinable()) return;
    overdue = state_ != State::Finished;
  }
  if (overdue) OnStopOverdue();
  // Joined without the lock: the thread needs it to report Finished, and holding it here would
  // block both for good.
  thread_.join();
  std::lock_guard lock(mutex_);
  state_ = State::NotStarted;
}

void NThread::Stop(uint32_t waitMs) {
  RequestAndWait(waitMs);
  Join();
}

const char* FormatToThreadBuffer(const char* format, ...) {
  thread_local char buffer[2048];
  va_list args;
  va_start(args, format);
  std::vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  return buffer;
}

}  // namespace work
