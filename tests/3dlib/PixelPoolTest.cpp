// The pool of large pixel buffers: what it hands out again, what it keeps and
// frees, bitmaps taking their pixels from it, and (under AddressSanitizer)
// that a kept buffer cannot be touched unnoticed.
#include "3dlib/text/PixelPool.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "3dlib/text/DC.h"

#if defined(__SANITIZE_ADDRESS__)
#define POOL_TEST_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define POOL_TEST_ASAN 1
#endif
#endif
#ifdef POOL_TEST_ASAN
#include <sanitizer/asan_interface.h>
#endif

namespace {

constexpr size_t kLarge = PixelPool::kMinPixels;

TEST(PixelPoolTest, ABufferGoesBackAndComesOutAgainOnlyForItsOwnCount) {
  auto pool = std::make_shared<PixelPool>();
  PixelBuffer a = PixelPool::Take(pool, kLarge * 2);
  ASSERT_TRUE(a);
  uint32_t* first = a.get();
  a.reset();
  EXPECT_EQ(pool->KeptBuffers(), 1u);
  EXPECT_EQ(pool->KeptBytes(), kLarge * 2 * sizeof(uint32_t));

  // Another count does not take it, the same count does.
  PixelBuffer other = PixelPool::Take(pool, kLarge * 2 + 1);
  EXPECT_NE(other.get(), first);
  PixelBuffer again = PixelPool::Take(pool, kLarge * 2);
  EXPECT_EQ(again.get(), first);
  EXPECT_EQ(again.size(), kLarge * 2);
  EXPECT_EQ(pool->Reused(), 1u);
  EXPECT_EQ(pool->KeptBuffers(), 0u);

  // A moved buffer goes back once, from where it was moved to.
  PixelBuffer moved = std::move(again);
  EXPECT_FALSE(again);
  again.reset();
  EXPECT_EQ(pool->KeptBuffers(), 0u);
  moved = PixelBuffer();
  EXPECT_EQ(pool->KeptBuffers(), 1u);
}

TEST(PixelPoolTest, SmallBuffersAndBuffersWithoutAPoolAreFreedAtOnce) {
  auto pool = std::make_shared<PixelPool>();
  PixelPool::Take(pool, kLarge - 1).reset();
  PixelPool::Take(nullptr, kLarge * 4).reset();
  EXPECT_EQ(pool->KeptBuffers(), 0u);
  EXPECT_FALSE(PixelPool::Take(pool, 0));
}

TEST(PixelPoolTest, KeepsAtMostItsBuffersAndBytesLettingTheOldestGo) {
  const size_t bytes = kLarge * sizeof(uint32_t);
  auto pool = std::make_shared<PixelPool>(2, bytes * 5);
  PixelBuffer a = PixelPool::Take(pool, kLarge), b = PixelPool::Take(pool, kLarge + 1),
              c = PixelPool::Take(pool, kLarge + 2);
  uint32_t* cPixels = c.get();
  a.reset(), b.reset(), c.reset();
  EXPECT_EQ(pool->KeptBuffers(), 2u);  // a went
  PixelBuffer newA = PixelPool::Take(pool, kLarge);
  EXPECT_EQ(pool->Reused(), 0u);
  PixelBuffer againC = PixelPool::Take(pool, kLarge + 2);
  EXPECT_EQ(againC.get(), cPixels);
  EXPECT_EQ(pool->Reused(), 1u);

  // A buffer that would pass the bytes pushes out the older kept ones (b).
  PixelPool::Take(pool, kLarge * 4).reset();
  EXPECT_EQ(pool->KeptBuffers(), 1u);
  EXPECT_EQ(pool->KeptBytes(), bytes * 4);
  // One larger than all the pool's bytes is never kept.
  PixelPool::Take(pool, kLarge * 6).reset();
  EXPECT_EQ(pool->KeptBuffers(), 1u);
  EXPECT_EQ(pool->KeptBytes(), bytes * 4);
}

TEST(PixelPoolTest, AClosedPoolKeepsNothingAndBuffersOutliveIt) {
  auto pool = std::make_shared<PixelPool>();
  PixelBuffer kept = PixelPool::Take(pool, kLarge), out = PixelPool::Take(pool, kLarge);
  kept.reset();
  pool->Close();
  EXPECT_EQ(pool->KeptBuffers(), 0u);
  EXPECT_EQ(pool->KeptBytes(), 0u);
  out.reset();
  EXPECT_EQ(pool->KeptBuffers(), 0u);

  // A buffer still out when the last owner of its pool lets go keeps the pool
  // alive and frees itself.
  std::weak_ptr<PixelPool> watch;
  PixelBuffer late;
  {
    auto transient = std::make_shared<PixelPool>();
    watch = transient;
    late = PixelPool::Take(transient, kLarge);
  }
  EXPECT_FALSE(watch.expired());
  late.reset();
  EXPECT_TRUE(watch.expired());
}

TEST(PixelPoolTest, ABitmapOfAKeptSizeStartsFromItsOwnFillNotThePixelsLeftBehind) {
  auto pool = std::make_shared<PixelPool>();
  const unsigned w = 256, h = 160;  // 40,960 pixels
  uint32_t* first = nullptr;
  {
    CDCBitmap old(w, h, nullptr, kDcColourKey, pool);
    first = old.GetPixels();
    DcRect all{0, 0, int(w), int(h)};
    old.Fill(&all, 0x00123456);
  }
  EXPECT_EQ(pool->KeptBuffers(), 1u);
  for (uint32_t fill : {kDcColourKey, 0u}) {
    CDCBitmap fresh(w, h, nullptr, fill, pool);
    ASSERT_EQ(fresh.GetPixels(), first);
    size_t wrong = 0;
    for (size_t i = 0; i < size_t(w) * h; ++i) wrong += fresh.GetPixels()[i] != fill;
    EXPECT_EQ(wrong, 0u) << std::hex << fill;
  }
  // A resized bitmap gives its old pixels back and takes others.
  CDCBitmap resized(w, h, nullptr, 0, pool);
  resized.Resize(w, h + 1);
  EXPECT_EQ(pool->KeptBuffers(), 1u);
  EXPECT_NE(resized.GetPixels(), first);
}

// A bitmap made keyed takes its pixels only when they are first read or
// drawn into: one let go untouched, and one blended into another while it
// holds nothing but the key, take none; each way of drawing into one takes
// them, the key filling what the drawing left.
TEST(PixelPoolTest, ABitmapMadeKeyedTakesItsPixelsWhenFirstReadOrDrawnInto) {
  auto pool = std::make_shared<PixelPool>();
  const unsigned w = 256, h = 160;
  CDCBitmap(w, h, nullptr, 0, pool);  // leaves a buffer of that size in the pool
  ASSERT_EQ(pool->KeptBuffers(), 1u);
  { CDCBitmap untouched(w, h, nullptr, kDcColourKey, pool); }
  CDCBitmap parent(w, h, nullptr, 0x00808080);
  {
    CDCBitmap blank(w, h, nullptr, kDcColourKey, pool);
    blank.Fill(nullptr, 0xFFFF00FF);  // the key over the key
    parent.BlendFrom(0, 0, 0, int(h), blank);
  }
  EXPECT_EQ(pool->KeptBuffers(), 1u);
  EXPECT_EQ(pool->Reused(), 0u);
  const uint32_t dot[] = {0xFF010203};
  const std::vector<std::pair<const char*, std::function<void(CDCBitmap&)>>> draws = {
      {"put", [&](CDCBitmap& b) { b.PutPixels(3, 2, 1, 1, dot, false); }},
      {"fill", [](CDCBitmap& b) { DcRect r{3, 2, 4, 3}; b.Fill(&r, 0xFF030201); }},
      {"canvas", [&](CDCBitmap& b) {
         DcCanvas* canvas = nullptr;
         ASSERT_TRUE(b.GetDC(canvas));
         b.ReleaseDC(canvas);
         b.PutPixels(3, 2, 1, 1, dot, false);
       }},
      {"read", [&](CDCBitmap& b) { b.GetPixels()[2 * w + 3] = dot[0]; }},
  };
  uint64_t reused = 0;
  for (const auto& [how, draw] : draws) {
    SCOPED_TRACE(how);
    CDCBitmap bitmap(w, h, nullptr, kDcColourKey, pool);
    draw(bitmap);
    EXPECT_EQ(pool->Reused(), ++reused);
    size_t wrong = 0;
    for (size_t i = 0; i < size_t(w) * h; ++i) wrong += bitmap.GetPixels()[i] != (i == 2 * w + 3 ? dot[0] : kDcColourKey);
    EXPECT_EQ(wrong, 0u);
    // Blended, it is what it holds.
    CDCBitmap target(w, h, nullptr, 0x00808080);
    target.BlendFrom(0, 0, 0, int(h), bitmap);
    EXPECT_EQ(target.GetPixels()[2 * w + 3], dot[0] + 0xFF000000u);
    EXPECT_EQ(target.GetPixels()[0], 0x00808080u);
  }
}

#ifdef POOL_TEST_ASAN
TEST(PixelPoolTest, AKeptBufferIsPoisonedUntilItIsTakenAgain) {
  auto pool = std::make_shared<PixelPool>();
  PixelBuffer a = PixelPool::Take(pool, kLarge);
  uint32_t* pixels = a.get();
  EXPECT_FALSE(__asan_region_is_poisoned(pixels, kLarge * sizeof(uint32_t)));
  a.reset();
  EXPECT_TRUE(__asan_address_is_poisoned(pixels));
  EXPECT_TRUE(__asan_address_is_poisoned(pixels + kLarge - 1));
  PixelBuffer b = PixelPool::Take(pool, kLarge);
  ASSERT_EQ(b.get(), pixels);
  EXPECT_FALSE(__asan_region_is_poisoned(pixels, kLarge * sizeof(uint32_t)));
}

TEST(PixelPoolDeathTest, AWriteThroughALetGoBitmapIsReported) {
  auto pool = std::make_shared<PixelPool>();
  EXPECT_DEATH(
      {
        uint32_t* stale = nullptr;
        {
          CDCBitmap bitmap(256, 160, nullptr, 0, pool);
          stale = bitmap.GetPixels();
        }
        stale[100] = 1;
      },
      "use-after-poison");
}
#endif

}  // namespace
