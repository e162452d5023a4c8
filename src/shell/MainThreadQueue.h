#pragma once
// Work that only the main thread may do (message boxes, window and GL calls),
// asked for by another thread: the other thread posts it, the main loop runs
// it at its next frame. Thread-safe.
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

class MainThreadQueue {
 public:
  // The thread that makes the queue is the main thread.
  MainThreadQueue() : mainThread_(std::this_thread::get_id()) {}
  MainThreadQueue(const MainThreadQueue&) = delete;
  MainThreadQueue& operator=(const MainThreadQueue&) = delete;

  bool OnMainThread() const { return std::this_thread::get_id() == mainThread_; }
  // Queues the work for the main thread.
  void Post(std::function<void()> work);
  // Runs on the calling thread at once when it is the main thread, else posts.
  // True when it ran now.
  bool RunOrPost(std::function<void()> work);
  // Runs every posted piece of work in posting order (work posted while this
  // runs waits for the next call). The main loop calls it once per frame.
  size_t Drain();
  size_t Pending() const;

 private:
  std::thread::id mainThread_;
  mutable std::mutex mutex_;
  std::vector<std::function<void()>> work_;
};
