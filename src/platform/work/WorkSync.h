#pragma once
// The small thread library under the background work: counting semaphores
// that a thread can wait on several of at once (they share one wake set),
// message queues of three integers, a registry of message receivers by object
// id, a thread with a bounded stop, and printf-style formatting into a buffer
// of the calling thread.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <thread>

namespace work {

// The lock and condition that every semaphore of one set signals; a thread
// waits on any of the set's semaphores through it.
class WakeSet {
 public:
  std::mutex mutex;
  std::condition_variable changed;
};

// A counting semaphore of a wake set (initial count 0).
class Semaphore {
 public:
  explicit Semaphore(WakeSet& set) : set_(set) {}
  void Release(int64_t count = 1);
  // The count, read under the set's lock.
  int64_t Count() const;

 private:
  friend int WaitAny(WakeSet&, Semaphore&, Semaphore&);
  WakeSet& set_;
  int64_t count_ = 0;  // guarded by the set's mutex
};

// Waits until the first or the second semaphore has a count, takes one from
// the first that has one (the first wins when both have) and returns its
// number (0 or 1). Both must belong to `set`.
int WaitAny(WakeSet& set, Semaphore& first, Semaphore& second);

// A message: a code and two parameters.
struct Message {
  int32_t code = 0, param1 = 0, param2 = 0;
};

// First-in first-out messages; each push releases the queue's semaphore once.
// The owner waits on the semaphore and then pops; popping does not wait.
class NMessageQueue {
 public:
  explicit NMessageQueue(WakeSet& set) : signal_(set) {}
  void Push(Message message);
  // False (and a zero message) when the queue is empty.
  bool Pop(Message* message);
  Semaphore& Signal() { return signal_; }

 private:
  std::mutex mutex_;
  std::deque<Message> messages_;
  Semaphore signal_;
};

// A message receiver.
class NInter {
 public:
  virtual ~NInter() = default;
  virtual void PushMessage(int32_t code, int32_t param1, int32_t param2) = 0;
};

// An object with an id of the process (the first made gets 1).
class NObject {
 public:
  NObject() : id_(++counter_) {}
  virtual ~NObject() = default;
  uint32_t ObjectId() const { return id_; }

 private:
  static inline std::atomic<uint32_t> counter_{0};
  uint32_t id_;
};

// The receivers by object id.
class NMessageMgr {
 public:
  // False when the id is taken already (the old receiver stays).
  bool Register(uint32_t id, NInter* receiver);
  // Removes the id only when it maps to this very receiver.
  void Unregister(uint32_t id, NInter* receiver);
  // False when no receiver has the id.
  bool Send(uint32_t id, int32_t code, int32_t param1, int32_t param2);

 private:
  std::mutex mutex_;
  std::map<uint32_t, NInter*> receivers_;
};

// One thread. The derived class gives the body and the stop request; it must
// stop the thread before its own parts go (its destructor calls Stop).
class NThread {
 public:
  enum class State { NotStarted, Running, Finished };
  explicit NThread(std::string name) : name_(std::move(name)) {}
  virtual ~NThread();
  NThread(const NThread&) = delete;
  NThread& operator=(const NThread&) = delete;

  // False when the thread was started already.
  bool Start();
  // Asks the body to return and waits for it at most `waitMs`; a body still
  // running then is told to give up what it waits for (OnStopOverdue) and is
  // joined. Afterwards the thread is not started again.
  void Stop(uint32_t waitMs = 3000);
  // The first half of Stop: asks and waits; true when the body has returned.
  bool RequestAndWait(uint32_t waitMs);
  // The second half: joins the thread (after OnStopOverdue when it still runs).
  void Join();

 protected:
  virtual int Run() = 0;
  virtual void RequestStop() = 0;
  // Called once when the stop wait ran out with the body still running.
  virtual void OnStopOverdue() {}

 private:
  std::string name_;
  std::thread thread_;
  mutable std::mutex mutex_;
  std::condition_variable finished_;
  State state_ = State::NotStarted;
};

// Formats into the calling thread's buffer of 2048 bytes (cut to 2047
// characters); the text stays until the same thread formats again.
const char* FormatToThreadBuffer(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace work
