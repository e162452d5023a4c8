#pragma once
// Background work: pooled work objects that are set up on the main thread,
// run on worker threads and completed on the main thread by a pump of the
// frame. Works carry a key (the millisecond of their set-up); two works with
// equal keys never run at the same time. Stopping asks the workers to end,
// waits a bounded time, then tells the works still running to give up (a
// transfer aborts) and joins every worker, so no worker outlives the queues.
#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/work/WorkSync.h"

namespace work {

// Raised when running works should give up (the manager stops).
using AbortFlag = std::atomic<bool>;

// What a pool hands out. The key names the pool the object goes back to.
class NRecycleObject {
 public:
  explicit NRecycleObject(std::string poolKey) : poolKey_(std::move(poolKey)) {}
  virtual ~NRecycleObject() = default;
  // Called each time the pool hands the object out.
  virtual void OnRecycle() {}
  const std::string& PoolKey() const { return poolKey_; }

 private:
  std::string poolKey_;
};

class NAsyncWork : public NRecycleObject {
 public:
  using NRecycleObject::NRecycleObject;
  // The job, on a worker thread; true asks to be queued again.
  virtual bool Run(const AbortFlag& abort) {
    (void)abort;
    return false;
  }
  // On the main thread once the work has run.
  virtual void OnComplete() {}
  uint64_t WorkKey() const { return workKey_; }
  void SetWorkKey(uint64_t key) { workKey_ = key; }

 private:
  uint64_t workKey_ = 0;
};

class NRecycleObjectPoolInter {
 public:
  virtual ~NRecycleObjectPoolInter() = default;
  virtual NRecycleObject* Alloc() = 0;
  virtual void Free(NRecycleObject* object) = 0;
};

// A pool of one kind of object. While fewer than `reserve` given-back objects
// wait, a new one is made; otherwise the one given back earliest goes out.
// The pool owns every object it made until it goes itself.
template <class T>
class NRecycleObjectPool : public NRecycleObjectPoolInter {
 public:
  using Maker = std::function<std::unique_ptr<T>()>;
  explicit NRecycleObjectPool(int reserve, Maker make = [] { return std::make_unique<T>(); })
      : reserve_(reserve), make_(std::move(make)) {}

  NRecycleObject* Alloc() override {
    std::lock_guard lock(mutex_);
    T* object = nullptr;
    if (free_.size() < static_cast<size_t>(reserve_)) {
      std::unique_ptr<T> made = make_();
      if (!made) return nullptr;
      object = made.get();
      owned_.push_back(std::move(made));
    } else {
      object = free_.front();
      free_.pop_front();
    }
    object->OnRecycle();
    return object;
  }

  // Objects this pool did not make (and null) are ignored.
  void Free(NRecycleObject* object) override {
    if (!object) return;
    std::lock_guard lock(mutex_);
    for (const std::unique_ptr<T>& mine : owned_)
      if (mine.get() == object) {
        free_.push_back(mine.get());
        return;
      }
  }

  size_t MadeCount() const {
    std::lock_guard lock(mutex_);
    return owned_.size();
  }
  size_t FreeCount() const {
    std::lock_guard lock(mutex_);
    return free_.size();
  }

 private:
  mutable std::mutex mutex_;
  std::deque<T*> free_;
  std::list<std::unique_ptr<T>> owned_;
  int reserve_;
  Maker make_;
};

// The pools by key (exact, case-sensitive). It owns the pools.
class NRecycleObjectPoolMgr {
 public:
  virtual ~NRecycleObjectPoolMgr() = default;
  // False when the key is taken already.
  bool Add(const std::string& key, std::unique_ptr<NRecycleObjectPoolInter> pool);
  NRecycleObjectPoolInter* Find(const std::string& key) const;
  NRecycleObject* Alloc(const std::string& key);
  void Free(const std::string& key, NRecycleObject* object);
  size_t Count() const { return pools_.size(); }

 private:
  std::unordered_map<std::string, std::unique_ptr<NRecycleObjectPoolInter>> pools_;
};

// The one owner of a work: gives it back to its pool when it goes.
class NAsyncWorkPtr {
 public:
  NAsyncWorkPtr() = default;
  NAsyncWorkPtr(NRecycleObjectPoolMgr* pools, const std::string& key);
  NAsyncWorkPtr(NAsyncWorkPtr&& other) noexcept;
  NAsyncWorkPtr(const NAsyncWorkPtr&) = delete;
  NAsyncWorkPtr& operator=(const NAsyncWorkPtr&) = delete;
  ~NAsyncWorkPtr() { Reset(); }

  NAsyncWork* Get() const { return work_; }
  NAsyncWork* operator->() const { return work_; }
  explicit operator bool() const { return work_ != nullptr; }
  // Gives the work back to its pool.
  void Reset();

 private:
  NRecycleObjectPoolMgr* pools_ = nullptr;
  NAsyncWork* work_ = nullptr;
};

// Requests waiting for a worker, and the keys of the works being run.
class NAsyncWorkRequestQueue {
 public:
  static constexpr int kScanLimit = 40;  // entries a pop looks at
  explicit NAsyncWorkRequestQueue(WakeSet& set) : signal_(set) {}
  ~NAsyncWorkRequestQueue();
  void Push(NAsyncWorkPtr& work);
  // The first of the first 40 requests whose key is not being run (empty when
  // there is none: a wake-up is then owed to the next key release).
  NAsyncWorkPtr Pop();
  // Ends the run of one work key and gives back an owed wake-up.
  void ReleaseKey(uint64_t key);
  Semaphore& Signal() { return signal_; }
  size_t Count() const;
  size_t KeysInFlight() const;
  int OwedWakeUps() const;

 private:
  mutable std::mutex mutex_;
  std::list<NAsyncWorkPtr> requests_;
  std::vector<uint64_t> inFlight_;
  int owed_ = 0;
  Semaphore signal_;
};

// Finished works waiting for the main thread.
class NAsyncWorkResponseQueue {
 public:
  void Push(NAsyncWorkPtr& work);
  NAsyncWorkPtr Pop();
  size_t Count() const;

 private:
  mutable std::mutex mutex_;
  std::deque<NAsyncWorkPtr> responses_;
};

// One worker: waits on its own messages (first) and on the requests.
class NAsyncWorkThread : public NObject, public NInter, public NThread {
 public:
  static constexpr int32_t kStopCode = 0x50000;
  NAsyncWorkThread(WakeSet& set, NAsyncWorkRequestQueue& requests, NAsyncWorkResponseQueue& responses,
                   AbortFlag& abort, NMessageMgr* registry);
  ~NAsyncWorkThread() override;
  void PushMessage(int32_t code, int32_t param1, int32_t param2) override;

 protected:
  int Run() override;
  void RequestStop() override { PushMessage(kStopCode, 0, 0); }
  void OnStopOverdue() override { abort_ = true; }

 private:
  WakeSet& wake_;
  NMessageQueue messages_;
  NAsyncWorkRequestQueue& requests_;
  NAsyncWorkResponseQueue& responses_;
  AbortFlag& abort_;
  NMessageMgr* registry_;
};

class NAsyncWorkMgr {
 public:
  // Builds the queues and `threadCount` workers (not started). The registry,
  // when given, must outlive the manager.
  explicit NAsyncWorkMgr(unsigned threadCount, NMessageMgr* registry = nullptr);
  virtual ~NAsyncWorkMgr();
  NAsyncWorkMgr(const NAsyncWorkMgr&) = delete;
  NAsyncWorkMgr& operator=(const NAsyncWorkMgr&) = delete;

  bool Start();
  // Moves the work into the request queue (main thread); the handle is empty
  // afterwards. A request after Stop stays queued and goes back to its pool
  // with the queues.
  void Request(NAsyncWorkPtr& work);
  // Completes at most `maxCount` finished works in the order they finished.
  void ProcessResponses(unsigned maxCount);
  // Asks every worker to end, waits up to `waitMs` for all of them together,
  // then makes running works give up and joins every worker.
  void Stop(uint32_t waitMs = 3000);
  // Gives every queued work back to its pool (requests first) and drops the
  // queues; the workers must have been stopped.
  void DestroyQueues();

  size_t QueuedRequests() const { return requests_ ? requests_->Count() : 0; }
  size_t QueuedResponses() const { return responses_ ? responses_->Count() : 0; }

 private:
  AbortFlag abort_{false};
  WakeSet wake_;
  std::unique_ptr<NAsyncWorkRequestQueue> requests_;
  std::unique_ptr<NAsyncWorkResponseQueue> responses_;
  std::vector<std::unique_ptr<NAsyncWorkThread>> workers_;
};

}  // namespace work
