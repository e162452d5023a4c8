#include "network/ByteQueue.h"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

namespace {

std::vector<uint8_t> Seq(size_t n, uint8_t start = 0) {
  std::vector<uint8_t> v(n);
  std::iota(v.begin(), v.end(), start);
  return v;
}

std::vector<uint8_t> Unread(const ByteQueue& q) { return {q.Data(), q.Data() + q.GetSize()}; }

}  // namespace

TEST(ByteQueue, ReadPeekSkipActOnlyWhenEnoughIsUnread) {
  ByteQueue q;
  q.Reset(16);
  auto data = Seq(10);
  q.Append(data.size(), data.data());
  uint8_t out[16] = {};
  EXPECT_FALSE(q.Read(11, out));
  EXPECT_FALSE(q.Peek(11, out));
  EXPECT_FALSE(q.Skip(11));
  EXPECT_EQ(q.GetSize(), 10u);

  ASSERT_TRUE(q.Peek(4, out));
  EXPECT_EQ(out[3], 3);
  EXPECT_EQ(q.GetSize(), 10u);
  ASSERT_TRUE(q.Skip(2));
  ASSERT_TRUE(q.Read(3, out));
  EXPECT_EQ(out[0], 2);
  EXPECT_EQ(out[2], 4);
  EXPECT_EQ(q.GetSize(), 5u);
}

TEST(ByteQueue, AppendCompactsAndGrowsByDoubling) {
  ByteQueue q;
  q.Reset(16);
  auto a = Seq(12);
  q.Append(a.size(), a.data());
  ASSERT_TRUE(q.Skip(10));
  // 2 unread + 10 new fit into 16 once the dead bytes are reclaimed.
  auto b = Seq(10, 100);
  q.Append(b.size(), b.data());
  EXPECT_EQ(q.BufferSize(), 16u);
  std::vector<uint8_t> want = {10, 11};
  want.insert(want.end(), b.begin(), b.end());
  EXPECT_EQ(Unread(q), want);

  // An append larger than twice the buffer still lands whole.
  auto big = Seq(70, 7);
  q.Append(big.size(), big.data());
  EXPECT_EQ(q.BufferSize(), 128u);
  want.insert(want.end(), big.begin(), big.end());
  EXPECT_EQ(Unread(q), want);
}

TEST(ByteQueue, ZeroSizedBufferStillGrows) {
  ByteQueue q;
  q.Reset(0);
  auto a = Seq(5);
  q.Append(a.size(), a.data());
  EXPECT_EQ(Unread(q), a);
}

TEST(ByteQueue, PushFrontPutsBytesBeforeTheUnreadOnes) {
  ByteQueue q;
  q.Reset(8);
  auto a = Seq(6);
  q.Append(a.size(), a.data());
  ASSERT_TRUE(q.Skip(4));
  auto front = Seq(9, 50);
  q.PushFront(front.size(), front.data());
  std::vector<uint8_t> want = front;
  want.push_back(4);
  want.push_back(5);
  EXPECT_EQ(Unread(q), want);
  // Appending afterwards goes behind.
  uint8_t tail = 99;
  q.Append(1, &tail);
  EXPECT_EQ(q.GetSize(), 12u);
  EXPECT_EQ(q.Data()[11], 99);
}

// Bytes put in front land before the unread ones whichever way they fit: into
// the dead bytes already read, over an empty queue, with the unread bytes
// moved back, with the buffer grown, or taken from the queue's own storage.
TEST(ByteQueue, PushFrontKeepsTheOrderInEveryLayout) {
  struct Case {
    const char* name;
    size_t buffer, appended, skipped, front;
  };
  for (const Case& c : {Case{"into the bytes already read", 16, 10, 6, 4}, Case{"over an empty queue", 16, 5, 5, 12},
                        Case{"unread bytes moved back", 16, 8, 2, 5}, Case{"buffer grown", 8, 8, 1, 20},
                        Case{"zero-sized buffer", 0, 0, 0, 3}}) {
    SCOPED_TRACE(c.name);
    ByteQueue q;
    q.Reset(c.buffer);
    const auto a = Seq(c.appended);
    q.Append(a.size(), a.data());
    ASSERT_TRUE(q.Skip(c.skipped));
    const auto front = Seq(c.front, 100);
    q.PushFront(front.size(), front.data());
    std::vector<uint8_t> want = front;
    want.insert(want.end(), a.begin() + std::ptrdiff_t(c.skipped), a.end());
    EXPECT_EQ(Unread(q), want);
    uint8_t tail = 99;
    q.Append(1, &tail);
    want.push_back(99);
    EXPECT_EQ(Unread(q), want);
  }
  // The queue's own unread bytes put in front of themselves.
  ByteQueue q;
  q.Reset(8);
  const auto a = Seq(8);
  q.Append(a.size(), a.data());
  ASSERT_TRUE(q.Skip(2));
  q.PushFront(3, q.Data());
  EXPECT_EQ(Unread(q), (std::vector<uint8_t>{2, 3, 4, 2, 3, 4, 5, 6, 7}));
}

TEST(ByteQueue, ResetEmptiesAndKeepsStorageWhenShrinking) {
  ByteQueue q;
  q.Reset(64);
  auto a = Seq(40);
  q.Append(a.size(), a.data());
  q.Reset(16);
  EXPECT_EQ(q.GetSize(), 0u);
  EXPECT_EQ(q.BufferSize(), 16u);
  q.Append(a.size(), a.data());
  EXPECT_EQ(Unread(q), a);
}

// A queue read to its end starts over at its buffer's start: the next bytes,
// put in front or appended, land where the first ones did, whatever was read.
TEST(ByteQueue, AQueueReadToItsEndTakesTheNextBytesAtItsStart) {
  ByteQueue q;
  q.Reset(16);
  const auto a = Seq(10);
  q.Append(a.size(), a.data());
  const uint8_t* const start = q.Data();
  q.ConsumeAll();
  EXPECT_TRUE(q.Empty());
  const auto b = Seq(4, 50);
  q.PushFront(b.size(), b.data());
  EXPECT_EQ(q.Data(), start);
  EXPECT_EQ(Unread(q), b);
  q.ConsumeAll();
  const auto c = Seq(16, 70);
  q.Append(c.size(), c.data());
  EXPECT_EQ(q.Data(), start);
  EXPECT_EQ(q.BufferSize(), 16u);
  EXPECT_EQ(Unread(q), c);
}
