/*
 * Moves handles of pooled works between threads: a request queue feeds the workers, a work that
 * has run goes to the response queue, and the main thread's pump completes it from there. A work
 * that asks to run again goes back into the request queue instead. Handles are moved, not copied,
 * and dropping one returns its work to the pool. The request queue also keeps the keys being run,
 * and its semaphore has to stay in step with its entries. Workers hold the queues by reference, so
 * they are joined before the queues go.
 */
#include "platform/work/AsyncWork.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace work {

bool NRecycleObjectPoolMgr::Add(const std::string& key, std::unique_ptr<NRecycleObjectPoolInter> pool) {
  return pools_.emplace(key, std::move(pool)).second;
}

NRecycleObjectPoolInter* NRecycleObjectPoolMgr::Find(const std::string& key) const {
  auto it = pools_.find(key);
  return it == pools_.end() ? nullptr : it->second.get();
}

NRecycleObject* NRecycleObjectPoolMgr::Alloc(const std::string& key) {
  NRecycleObjectPoolInter* pool = Find(key);
  return pool ? pool->Alloc() : nullptr;
}

void NRecycleObjectPoolMgr::Free(const std::string& key, NRecycleObject* object) {
  if (NRecycleObjectPoolInter* pool = Find(key)) pool->Free(object);
}

NAsyncWorkPtr::NAsyncWorkPtr(NRecycleObjectPoolMgr* pools, const std::string& key) : pools_(pools) {
  if (!pools) return;
  NRecycleObject* object = pools->Alloc(key);
  work_ = dynamic_cast<NAsyncWork*>(object);
  // An object of a pool that makes no works is handed straight back.
  if (object && !work_) pools->Free(key, object);
}

NAsyncWorkPtr::NAsyncWorkPtr(NAsyncWorkPtr&& other) noexcept : pools_(other.pools_), work_(other.work_) {
  // The source is emptied so that its destructor finds nothing to give back; otherwise the pool
  // would list the same work as free twice.
  other.pools_ = nullptr;
  other.work_ = nullptr;
}

void NAsyncWorkPtr::Reset() {
  if (work_ && pools_) pools_->Free(work_->PoolKey(), work_);
  work_ = nullptr;
}

NAsyncWorkRequestQueue::~NAsyncWorkRequestQueue() {
  // Each queued work goes back to its pool, in queue order.
  std::list<NAsyncWorkPtr> left;
  {
    std::lock_guard lock(mutex_);
    // Swapped out under the lock and dropped after it, so the pool's lock is not taken while this
    // one is held.
    left.swap(requests_);
  }
  left.clear();
}

void NAsyncWorkRequestQueue::Push(NAsyncWorkPtr& work) {
  {
    std::lock_guard lock(mutex_);
    requests_.push_back(std::move(work));
  }
  // Released once the entry is in the list, so a worker woken by it can find the request.
  signal_.Release();
}

NAsyncWorkPtr NAsyncWorkRequestQueue::Pop() {
  std::lock_guard lock(mutex_);
  if (requests_.empty()) return {};
  int number = 1;
  for (auto it = requests_.begin(); it != requests_.end() && number <= kScanLimit; ++it, ++number) {
    const uint64_t key = (*it)->WorkKey();
    // A work whose key is in flight is passed over, not waited for: with 5 in flight and keys 5,
    // 5, 7 queued, the work with key 7 is taken.
    if (std::find(inFlight_.begin(), inFlight_.end(), key) != inFlight_.end()) continue;
    inFlight_.push_back(key);
    // Moved out before the erase, which would otherwise destroy the handle and send the work back
    // to its pool.
    NAsyncWorkPtr taken = std::move(*it);
    requests_.erase(it);
    return taken;
  }
  // The caller has used up a semaphore count while the request stays queued, so the count is noted
  // here. With two works of key 5 and two workers, the second worker finds nothing and leaves
  // owed_ at 1; the first worker's ReleaseKey brings it to 0 and signals, and the second work can
  // be taken.
  ++owed_;
  return {};
}

void NAsyncWorkRequestQueue::ReleaseKey(uint64_t key) {
  bool wake = false;
  {
    std::lock_guard lock(mutex_);
    auto it = std::find(inFlight_.begin(), inFlight_.end(), key);
    if (it != inFlight_.end()) inFlight_.erase(it);
    if (owed_ > 0) {
      --owed_;
      wake = true;
    }
  }
  if (wake) signal_.Release();
}

size_t NAsyncWorkRequestQueue::Count() const {
  std::lock_guard lock(mutex_);
  return requests_.size();
}

size_t NAsyncWorkRequestQueue::KeysInFlight() const {
  std::lock_guard lock(mutex_);
  return inFlight_.size();
}

int NAsyncWorkRequestQueue::OwedWakeUps() const {
  std::lock_guard lock(mutex_);
  return owed_;
}

void NAsyncWorkResponseQueue::Push(NAsyncWorkPtr& work) {
  std::lock_guard lock(mutex_);
  responses_.push_back(std::move(work));
}

NAsyncWorkPtr NAsyncWorkResponseQueue::Pop() {
  std::lock_guard lock(mutex_);
  if (responses_.empty()) return {};
  NAsyncWorkPtr head = std::move(responses_.front());
  responses_.pop_front();
  return head;
}

size_t NAsyncWorkResponseQueue::Count() const {
  std::lock_guard lock(mutex_);
  return responses_.size();
}

NAsyncWorkThread::NAsyncWorkThread(WakeSet& set, NAsyncWorkRequestQueue& requests, NAsyncWorkResponseQueue& responses,
                                   AbortFlag& abort, NMessageMgr* registry)
    : NThread("AsyncWorkThread"),
      wake_(set),
      messages_(set),
      requests_(requests),
      responses_(responses),
      abort_(abort),
      registry_(registry) {
  if (registry_) registry_->Register(ObjectId(), this);
}

NAsyncWorkThread::~NAsyncWorkThread() {
  // Stopped here and not left to the base destructor, because the body uses this class's members
  // and the stop request is virtual.
  Stop();
  if (registry_) registry_->Unregister(ObjectId(), this);
}

void NAsyncWorkThread::PushMessage(int32_t code, int32_t param1, int32_t param2) {
  messages_.Push({code, param1, param2});
}

int NAsyncWorkThread::Run() {
  for (;;) {
    // Index 0 wins when both have a count, so a stop message ends the worker even with requests
    // waiting; those stay queued.
    const int signalled = WaitAny(wake_, messages_.Signal(), requests_.Signal());
    if (signalled == 0) {
      Message message;
      if (messages_.Pop(&message) && message.code == kStopCode) return 0;
      continue;  // other messages are dropped
    }
    NAsyncWorkPtr work = requests_.Pop();
    if (!work) continue;
    // Read before the run: after the push the handle is empty and another thread may already be
    // using the work.
    const uint64_t key = work->WorkKey();
    if (work->Run(abort_))
      requests_.Push(work);
    else
      responses_.Push(work);
    // Follows the push, so a worker woken by a re-queued work may still find its key in flight;
    // the wake-up it then leaves owed is paid back here.
    requests_.ReleaseKey(key);
  }
}

NAsyncWorkMgr::NAsyncWorkMgr(unsigned threadCount, NMessageMgr* registry) {
  requests_ = std::make_unique<NAsyncWorkRequestQueue>(wake_);
  responses_ = std::make_unique<NAsyncWorkResponseQueue>();
  for (unsigned i = 0; i < threadCount; ++i)
    workers_.push_back(std::make_unique<NAsyncWorkThread>(wake_, *requests_, *responses_, abort_, registry));
}

NAsyncWorkMgr::~NAsyncWorkMgr() {
  Stop();
  workers_.clear();
  DestroyQueues();
}

bool NAsyncWorkMgr::Start() {
  for (auto& worker : workers_)
    if (!worker->Start()) return false;
  return true;
}

void NAsyncWorkMgr::Request(NAsyncWorkPtr& work) {
  if (!work || !requests_) return;
  requests_->Push(work);
}

void NAsyncWorkMgr::ProcessResponses(unsigned maxCount) {
  if (!responses_) return;
  for (unsigned i = 0; i < maxCount; ++i) {
    // The handle goes at the end of each pass, so a work is back in its pool before the next one
    // is completed.
    NAsyncWorkPtr work = responses_->Pop();
    if (!work) return;
    work->OnComplete();
  }
}

void NAsyncWorkMgr::Stop(uint32_t waitMs) {
  using Clock = std::chrono::steady_clock;
  // One deadline serves all workers: with 3000 ms, if the first takes 2000 to end, the second is
  // given about 1000. Once it has passed, the rest are still asked, with a wait of 0.
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(waitMs);
  bool allEnded = true;
  for (auto& worker : workers_) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    // The call stands left of the && so that it is made even after an earlier worker has failed to
    // end in time.
    allEnded = worker->RequestAndWait(static_cast<uint32_t>(std::max<int64_t>(left, 0))) && allEnded;
  }
  if (!allEnded) {
    // Works still running give up (a transfer aborts) so that the join below
    // is short; no worker outlives the queues.
    abort_ = true;
    std::fprintf(stderr, "background work: a work was still running at the stop; it was told to give up\n");
  }
  for (auto& worker : workers_) worker->Join();
}

void NAsyncWorkMgr::DestroyQueues() {
  requests_.reset();
  responses_.reset();
}

}  // namespace work
