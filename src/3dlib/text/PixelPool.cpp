/*
 * Lends out pixel arrays and keeps returned ones for reuse, within a limit on their number and
 * total bytes. Take hands out a PixelBuffer; when that is reset or assigned over, its array goes
 * back through Give if it came from a pool, and is deleted otherwise. Kept arrays are poisoned
 * while idle, so they must be unpoisoned before being reused or freed.
 */
#include "3dlib/text/PixelPool.h"

#include <new>
#include <utility>

#include "platform/MemoryAdvice.h"

// --- PixelBuffer ---

PixelBuffer::PixelBuffer(PixelBuffer&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)),
      count_(std::exchange(other.count_, 0)),
      pool_(std::move(other.pool_)) {}

PixelBuffer& PixelBuffer::operator=(PixelBuffer&& other) noexcept {
  if (this != &other) {
    reset();
    data_ = std::exchange(other.data_, nullptr);
    count_ = std::exchange(other.count_, 0);
    pool_ = std::move(other.pool_);
  }
  return *this;
}

void PixelBuffer::reset() {
  uint32_t* data = std::exchange(data_, nullptr);
  const size_t count = std::exchange(count_, 0);
  // The local pointer keeps the pool alive until Give has returned, even if this buffer was its
  // last owner.
  const std::shared_ptr<PixelPool> pool = std::move(pool_);
  if (!data) return;
  if (pool)
    pool->Give(data, count);
  else
    delete[] data;
}

// --- PixelPool ---

PixelPool::PixelPool(size_t maxBuffers, size_t maxBytes) : maxBuffers_(maxBuffers), maxBytes_(maxBytes) {}

PixelPool::~PixelPool() { Close(); }

// The pixels are not cleared: a reused array still holds old contents, so write before reading. A
// zero count or a failed allocation gives an empty buffer.
PixelBuffer PixelPool::Take(const std::shared_ptr<PixelPool>& pool, size_t count) {
  PixelBuffer buffer;
  if (count == 0) return buffer;
  const bool pooled = pool && !pool->closed_ && count >= kMinPixels && count * sizeof(uint32_t) <= pool->maxBytes_;
  if (pooled) {
    // The newest of that count: the one most likely still in the caches.
    for (size_t i = pool->kept_.size(); i-- > 0;) {
      if (pool->kept_[i].count != count) continue;
      buffer.data_ = pool->kept_[i].data;
      pool->kept_.erase(pool->kept_.begin() + std::ptrdiff_t(i));
      pool->keptBytes_ -= count * sizeof(uint32_t);
      ++pool->reused_;
      platform::UnpoisonMemory(buffer.data_, count * sizeof(uint32_t));
      break;
    }
  }
  if (!buffer.data_) buffer.data_ = new (std::nothrow) uint32_t[count];
  if (!buffer.data_) return buffer;
  buffer.count_ = count;
  if (pooled) buffer.pool_ = pool;
  return buffer;
}

void PixelPool::Give(uint32_t* data, size_t count) {
  const size_t bytes = count * sizeof(uint32_t);
  // Without these checks the loop below could empty the pool and still go over a limit.
  if (closed_ || maxBuffers_ == 0 || bytes > maxBytes_) {
    delete[] data;
    return;
  }
  while (!kept_.empty() && (kept_.size() >= maxBuffers_ || keptBytes_ + bytes > maxBytes_)) FreeOldest();
  platform::PoisonMemory(data, bytes);
  kept_.push_back({data, count});
  keptBytes_ += bytes;
}

void PixelPool::FreeOldest() {
  const Kept oldest = kept_.front();
  kept_.erase(kept_.begin());
  keptBytes_ -= oldest.count * sizeof(uint32_t);
  platform::UnpoisonMemory(oldest.data, oldest.count * sizeof(uint32_t));
  delete[] oldest.data;
}

void PixelPool::Close() {
  // Set first and never cleared here, so buffers still lent out are deleted when they come back.
  closed_ = true;
  while (!kept_.empty()) FreeOldest();
}
