#include "platform/work/AsyncWork.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <set>
#include <thread>

namespace {

using namespace work;
using namespace std::chrono_literals;

// What the test works report, shared by every work of a test.
struct Board {
  std::mutex mutex;
  std::condition_variable changed;
  std::vector<int> ran, completed;
  std::set<int> gates;  // ids of works that wait until their gate opens
  int running = 0;

  void Note(std::vector<int>& list, int id) {
    {
      std::lock_guard lock(mutex);
      list.push_back(id);
    }
    changed.notify_all();
  }
  template <class Pred>
  bool WaitFor(Pred pred) {
    std::unique_lock lock(mutex);
    return changed.wait_for(lock, 10s, pred);
  }
  void Open(int id) {
    {
      std::lock_guard lock(mutex);
      gates.erase(id);
    }
    changed.notify_all();
  }
};

class TestWork : public NAsyncWork {
 public:
  static constexpr const char* kKey = "Test_Work";
  TestWork() : NAsyncWork(kKey) {}
  void OnRecycle() override { ++recycled; }
  void Setup(Board* board, int id, uint64_t key, int runs = 1) {
    board_ = board, id_ = id, runsLeft_ = runs;
    SetWorkKey(key);
  }
  bool Run(const AbortFlag& abort) override {
    {
      std::unique_lock lock(board_->mutex);
      ++board_->running;
      board_->changed.notify_all();
      // A gated work waits for its gate, or gives up when the stop says so.
      while (board_->gates.count(id_) && !abort) board_->changed.wait_for(lock, 5ms);
      --board_->running;
    }
    board_->Note(board_->ran, id_);
    return --runsLeft_ > 0;
  }
  void OnComplete() override { board_->Note(board_->completed, id_); }
  int recycled = 0;

 private:
  Board* board_ = nullptr;
  int id_ = 0, runsLeft_ = 1;
};

std::unique_ptr<NRecycleObjectPoolMgr> TestPools() {
  auto pools = std::make_unique<NRecycleObjectPoolMgr>();
  pools->Add(TestWork::kKey, std::make_unique<NRecycleObjectPool<TestWork>>(2));
  return pools;
}

NAsyncWorkPtr MakeWork(NRecycleObjectPoolMgr& pools, Board& board, int id, uint64_t key, int runs = 1) {
  NAsyncWorkPtr work(&pools, TestWork::kKey);
  static_cast<TestWork*>(work.Get())->Setup(&board, id, key, runs);
  return work;
}

TEST(RecyclePool, KeepsTwoInReserveAndHandsOutTheEarliestGivenBack) {
  NRecycleObjectPool<TestWork> pool(2);
  NRecycleObject* a = pool.Alloc();
  pool.Free(a);
  NRecycleObject* b = pool.Alloc();  // one waits: below the reserve, so a new one
  EXPECT_NE(a, b);
  pool.Free(b);
  NRecycleObject* c = pool.Alloc();  // two wait: the one given back first
  EXPECT_EQ(c, a);
  EXPECT_EQ(pool.MadeCount(), 2u);
  EXPECT_EQ(pool.FreeCount(), 1u);
  EXPECT_EQ(static_cast<TestWork*>(a)->recycled, 2) << "the reset hook runs on every hand-out";

  TestWork stranger;
  pool.Free(nullptr);
  pool.Free(&stranger);
  EXPECT_EQ(pool.FreeCount(), 1u) << "null and foreign objects are ignored";
}

TEST(RecyclePool, HandleGivesItsWorkBackOnceAndMissingKeysGiveNothing) {
  auto pools = TestPools();
  Board board;
  {
    NAsyncWorkPtr work = MakeWork(*pools, board, 1, 1);
    NAsyncWorkPtr moved = std::move(work);
    EXPECT_FALSE(work);
    EXPECT_TRUE(moved);
  }
  auto* pool = static_cast<NRecycleObjectPool<TestWork>*>(pools->Find(TestWork::kKey));
  EXPECT_EQ(pool->FreeCount(), 1u);
  EXPECT_FALSE(NAsyncWorkPtr(pools.get(), "No_Such_Pool"));
  EXPECT_FALSE(NAsyncWorkPtr(nullptr, TestWork::kKey));
  EXPECT_FALSE(pools->Add(TestWork::kKey, std::make_unique<NRecycleObjectPool<TestWork>>(2)));
}

// The request queue alone (no workers): which request a pop takes.
TEST(RequestQueue, WorksWithAKeyInFlightAreOvertakenWithinTheFirstForty) {
  auto pools = TestPools();
  Board board;
  WakeSet wake;
  {
    NAsyncWorkRequestQueue queue(wake);
    auto push = [&](int id, uint64_t key) {
      NAsyncWorkPtr work = MakeWork(*pools, board, id, key);
      queue.Push(work);
    };
    push(1, 7);
    push(2, 7);
    push(3, 8);
    NAsyncWorkPtr first = queue.Pop();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->WorkKey(), 7u);
    NAsyncWorkPtr second = queue.Pop();
    ASSERT_TRUE(second);
    EXPECT_EQ(second->WorkKey(), 8u) << "the second key-7 work waits; key 8 overtakes it";
    EXPECT_FALSE(queue.Pop());
    EXPECT_EQ(queue.OwedWakeUps(), 1);
    const int64_t signals = queue.Signal().Count();
    queue.ReleaseKey(7);
    EXPECT_EQ(queue.OwedWakeUps(), 0);
    EXPECT_EQ(queue.Signal().Count(), signals + 1) << "the owed wake-up is given back";
    NAsyncWorkPtr third = queue.Pop();
    ASSERT_TRUE(third);
    EXPECT_EQ(third->WorkKey(), 7u);
    queue.ReleaseKey(8);
    queue.ReleaseKey(7);
    EXPECT_EQ(queue.KeysInFlight(), 0u);
  }
}

TEST(RequestQueue, FortyOneQueuedWithFortyKeysInFlightTakesNothing) {
  auto pools = TestPools();
  Board board;
  WakeSet wake;
  NAsyncWorkRequestQueue queue(wake);
  std::vector<NAsyncWorkPtr> running;
  for (uint64_t key = 1; key <= 40; ++key) {
    NAsyncWorkPtr work = MakeWork(*pools, board, 0, key);
    queue.Push(work);
    running.push_back(queue.Pop());
  }
  ASSERT_EQ(queue.KeysInFlight(), 40u);
  for (uint64_t key = 1; key <= 41; ++key) {  // the 41st has a free key
    NAsyncWorkPtr work = MakeWork(*pools, board, 0, key);
    queue.Push(work);
  }
  EXPECT_FALSE(queue.Pop()) << "the 41st entry is never looked at";
  EXPECT_EQ(queue.OwedWakeUps(), 1);
  queue.ReleaseKey(5);
  NAsyncWorkPtr next = queue.Pop();
  ASSERT_TRUE(next);
  EXPECT_EQ(next->WorkKey(), 5u);
  EXPECT_EQ(queue.Count(), 40u);
  running.clear();
}

class WorkManagerTest : public ::testing::Test {
 protected:
  void TearDown() override {
    manager.reset();  // before the pools its queues give works back to
    pools.reset();
  }
  void Start(unsigned threads) {
    manager = std::make_unique<NAsyncWorkMgr>(threads);
    ASSERT_TRUE(manager->Start());
  }
  void Queue(int id, uint64_t key, int runs = 1) {
    NAsyncWorkPtr work = MakeWork(*pools, board, id, key, runs);
    manager->Request(work);
    EXPECT_FALSE(work);
  }
  // A work notes its run before the worker queues its response: wait for those.
  bool WaitResponses(size_t count) {
    for (int i = 0; i < 5000 && manager->QueuedResponses() < count; ++i) std::this_thread::sleep_for(1ms);
    return manager->QueuedResponses() >= count;
  }
  NRecycleObjectPool<TestWork>& Pool() {
    return *static_cast<NRecycleObjectPool<TestWork>*>(pools->Find(TestWork::kKey));
  }
  Board board;
  std::unique_ptr<NRecycleObjectPoolMgr> pools = TestPools();
  std::unique_ptr<NAsyncWorkMgr> manager;
};

TEST_F(WorkManagerTest, EqualKeysNeverRunTogetherWhileOtherKeysGoOn) {
  Start(2);
  board.gates = {1};
  Queue(1, 7);  // holds its key until its gate opens
  ASSERT_TRUE(board.WaitFor([&] { return board.running == 1; }));
  Queue(2, 7);
  Queue(3, 8);
  ASSERT_TRUE(board.WaitFor([&] { return board.ran.size() == 1; }));
  EXPECT_EQ(board.ran, std::vector<int>{3}) << "key 8 overtakes the waiting key-7 work";
  ASSERT_TRUE(WaitResponses(1));
  board.Open(1);
  ASSERT_TRUE(board.WaitFor([&] { return board.ran.size() == 3; }));
  EXPECT_EQ(board.ran, (std::vector<int>{3, 1, 2}));
  EXPECT_TRUE(board.completed.empty()) << "completions wait for the main thread's pump";
  ASSERT_TRUE(WaitResponses(3));
  manager->ProcessResponses(10);
  EXPECT_EQ(board.completed, (std::vector<int>{3, 1, 2}));
}

TEST_F(WorkManagerTest, PumpCompletesAtMostItsCountPerCall) {
  Start(2);
  for (int id = 0; id < 1001; ++id) Queue(id, 1000 + id);
  ASSERT_TRUE(board.WaitFor([&] { return board.ran.size() == 1001; }));
  ASSERT_TRUE(WaitResponses(1001));
  manager->ProcessResponses(0);
  EXPECT_TRUE(board.completed.empty());
  manager->ProcessResponses(1000);
  EXPECT_EQ(board.completed.size(), 1000u);
  manager->ProcessResponses(1000);
  ASSERT_EQ(board.completed.size(), 1001u);
  EXPECT_EQ(std::set<int>(board.completed.begin(), board.completed.end()).size(), 1001u) << "each once";
  EXPECT_LE(Pool().MadeCount(), 1002u);
  EXPECT_EQ(Pool().FreeCount(), Pool().MadeCount()) << "every work is back in its pool";
}

TEST_F(WorkManagerTest, AWorkAskingToRunAgainIsQueuedAgain) {
  Start(1);
  Queue(1, 5, 3);
  ASSERT_TRUE(board.WaitFor([&] { return board.ran.size() == 3; }));
  ASSERT_TRUE(WaitResponses(1));
  manager->ProcessResponses(5);
  EXPECT_EQ(board.completed, std::vector<int>{1});
}

TEST_F(WorkManagerTest, StopWithARequestPendingAbortsTheRunningWorkAndReturnsTheRest) {
  Start(1);
  board.gates = {1};
  Queue(1, 1);  // never let through: only the stop's abort ends it
  ASSERT_TRUE(board.WaitFor([&] { return board.running == 1; }));
  Queue(2, 2);
  const auto began = std::chrono::steady_clock::now();
  manager->Stop(50);
  EXPECT_LT(std::chrono::steady_clock::now() - began, 3s);
  EXPECT_EQ(board.ran, std::vector<int>{1});
  EXPECT_EQ(manager->QueuedRequests(), 1u) << "the pending request is never run";
  manager->DestroyQueues();
  manager->ProcessResponses(10);
  EXPECT_TRUE(board.completed.empty());
  EXPECT_EQ(Pool().FreeCount(), Pool().MadeCount());
}

TEST_F(WorkManagerTest, StopWaitsForIdleWorkersAndLeavesLaterRequestsQueued) {
  Start(2);
  manager->Stop();
  Queue(1, 1);
  std::this_thread::sleep_for(20ms);
  EXPECT_TRUE(board.ran.empty());
  EXPECT_EQ(manager->QueuedRequests(), 1u);
}

TEST(WorkThreads, MessagesComeOutInOrderAndFormattingKeepsOneBufferPerThread) {
  WakeSet wake;
  NMessageQueue queue(wake);
  Message m;
  EXPECT_FALSE(queue.Pop(&m));
  EXPECT_EQ(m.code, 0);
  queue.Push({1, 2, 3});
  queue.Push({4, 5, 6});
  EXPECT_EQ(queue.Signal().Count(), 2);
  ASSERT_TRUE(queue.Pop(&m));
  EXPECT_EQ(m.code, 1);
  ASSERT_TRUE(queue.Pop(&m));
  EXPECT_EQ(m.param2, 6);

  const char* mine = FormatToThreadBuffer("%d", 1);
  EXPECT_EQ(FormatToThreadBuffer("%s", "two"), mine);
  EXPECT_STREQ(mine, "two");
  const char* theirs = nullptr;
  std::thread([&] { theirs = FormatToThreadBuffer("x"); }).join();
  EXPECT_NE(theirs, mine);
  EXPECT_EQ(std::strlen(FormatToThreadBuffer("%3000d", 1)), 2047u);

  NMessageMgr registry;
  struct Receiver : NInter {
    void PushMessage(int32_t code, int32_t, int32_t) override { last = code; }
    int last = 0;
  } a, b;
  EXPECT_TRUE(registry.Register(9, &a));
  EXPECT_FALSE(registry.Register(9, &b));
  registry.Unregister(9, &b);
  EXPECT_TRUE(registry.Send(9, 42, 0, 0));
  EXPECT_EQ(a.last, 42);
  registry.Unregister(9, &a);
  EXPECT_FALSE(registry.Send(9, 1, 0, 0));
}

}  // namespace
