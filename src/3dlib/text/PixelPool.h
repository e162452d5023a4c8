#pragma once
// Large pixel buffers kept for the next bitmap of the same size. A window's
// surface of 128 KB or more is mapped fresh by the allocator each time it is
// made and unmapped when it goes, so a window opened again (the character
// selection after each list, a message box after another) pays a page fault
// and the kernel's zeroing for every page before its first pixel is drawn.
// The pool keeps a few such buffers, by exact pixel count, for the next
// bitmap of that size. A kept buffer is poisoned under AddressSanitizer, so a
// use after its bitmap let it go is reported as before; its bounds stay those
// of its first allocation, as only a bitmap of that very size gets it again.
//
// A buffer taken from a pool keeps the pool alive and goes back to it when
// let go; after Close the pool keeps nothing more and every buffer returned
// to it is freed. Used from one thread.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class PixelPool;

// The pixels of a bitmap: a plain allocation or a pool's buffer (which goes
// back to the pool when reset or destroyed). Moves, never copies.
class PixelBuffer {
 public:
  PixelBuffer() = default;
  PixelBuffer(PixelBuffer&& other) noexcept;
  PixelBuffer& operator=(PixelBuffer&& other) noexcept;
  PixelBuffer(const PixelBuffer&) = delete;
  PixelBuffer& operator=(const PixelBuffer&) = delete;
  ~PixelBuffer() { reset(); }

  uint32_t* get() const { return data_; }
  size_t size() const { return count_; }
  explicit operator bool() const { return data_ != nullptr; }
  uint32_t& operator[](size_t i) const { return data_[i]; }
  // Frees the pixels or gives them back to their pool.
  void reset();

 private:
  friend class PixelPool;
  uint32_t* data_ = nullptr;
  size_t count_ = 0;
  std::shared_ptr<PixelPool> pool_;
};

class PixelPool : public std::enable_shared_from_this<PixelPool> {
 public:
  // Smaller buffers come from the heap as they are: 128 KB, where the
  // allocators start to map blocks of their own.
  static constexpr size_t kMinPixels = 32768;

  // At most that many buffers and bytes are kept; the oldest goes first.
  explicit PixelPool(size_t maxBuffers = 8, size_t maxBytes = size_t(24) << 20);
  ~PixelPool();
  PixelPool(const PixelPool&) = delete;
  PixelPool& operator=(const PixelPool&) = delete;

  // `count` pixels whose values are unset, from the pool when one of that
  // count is kept (and the pool is given and big enough to be used), else
  // newly allocated; an empty buffer when the memory cannot be had.
  static PixelBuffer Take(const std::shared_ptr<PixelPool>& pool, size_t count);

  // Frees what is kept; from now on nothing is.
  void Close();

  size_t KeptBuffers() const { return kept_.size(); }
  size_t KeptBytes() const { return keptBytes_; }
  // Buffers handed out again from the pool so far.
  uint64_t Reused() const { return reused_; }

 private:
  friend class PixelBuffer;
  struct Kept {
    uint32_t* data;
    size_t count;
  };
  void Give(uint32_t* data, size_t count);
  void FreeOldest();

  size_t maxBuffers_;
  size_t maxBytes_;
  bool closed_ = false;
  std::vector<Kept> kept_;  // oldest first
  size_t keptBytes_ = 0;
  uint64_t reused_ = 0;
};
