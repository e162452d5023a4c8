#pragma once
// Advice to the system about how the program will use a block of its memory.
#include <cstddef>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define TIRNAVEL_MEMORY_POISONS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TIRNAVEL_MEMORY_POISONS 1
#endif
#endif
#ifdef TIRNAVEL_MEMORY_POISONS
#include <sanitizer/asan_interface.h>
#endif

namespace platform {

// A block the program keeps for later use but must not touch until then (a
// pool's free buffer): in a build with the address sanitizer, a read or write
// of a poisoned block is reported as a use after free would be. Both do
// nothing in other builds.
inline void PoisonMemory(const void* data, size_t bytes) {
#ifdef TIRNAVEL_MEMORY_POISONS
  ASAN_POISON_MEMORY_REGION(data, bytes);
#else
  (void)data, (void)bytes;
#endif
}
inline void UnpoisonMemory(const void* data, size_t bytes) {
#ifdef TIRNAVEL_MEMORY_POISONS
  ASAN_UNPOISON_MEMORY_REGION(data, bytes);
#else
  (void)data, (void)bytes;
#endif
}
// Whether PoisonMemory takes effect in this build.
constexpr bool kMemoryPoisons =
#ifdef TIRNAVEL_MEMORY_POISONS
    true;
#else
    false;
#endif

// The block (not yet written, or about to be filled) holds a large table read
// at random places: the system may back it with large pages, so that reading
// it takes fewer address-translation misses. Only the whole large pages inside
// the block are affected; the call changes nothing the program can see and is
// ignored where it is not supported.
void AdviseLargePages(void* data, size_t bytes);

// Empties the vector and gives it room for count items. Room it did not have is
// new memory, asked for large pages before anything is written to it: a block
// of megabytes filled from start to end then costs the system one fault per
// 2 MB instead of one per 4 kB.
template <typename T, typename A>
void ReserveLarge(std::vector<T, A>& items, size_t count) {
  items.clear();
  if (items.capacity() >= count) return;
  std::vector<T, A>().swap(items);
  items.reserve(count);
  AdviseLargePages(items.data(), count * sizeof(T));
}

// An allocator that gives blocks of a large page or more whole large pages
// of their own, asked for large pages before anything is written to them: a
// picture of megabytes made in one go then costs the system one fault per
// 2 MB instead of one per 4 kB. Smaller blocks come as std::allocator's.
template <typename T>
struct LargeBlockAllocator : std::allocator<T> {
  template <typename U>
  struct rebind {
    using other = LargeBlockAllocator<U>;
  };
  static constexpr size_t kLargePage = size_t{2} << 20;
  LargeBlockAllocator() = default;
  template <typename U>
  LargeBlockAllocator(const LargeBlockAllocator<U>&) noexcept {}
  T* allocate(size_t n) {
    if (n * sizeof(T) < kLargePage) return std::allocator<T>::allocate(n);
    void* p = ::operator new(n * sizeof(T), std::align_val_t{kLargePage});
    AdviseLargePages(p, n * sizeof(T));
    return static_cast<T*>(p);
  }
  void deallocate(T* p, size_t n) noexcept {
    if (n * sizeof(T) < kLargePage) return std::allocator<T>::deallocate(p, n);
    ::operator delete(p, std::align_val_t{kLargePage});
  }
  template <typename U>
  bool operator==(const LargeBlockAllocator<U>&) const noexcept { return true; }
};

// An allocator whose vectors leave the items that resize makes unwritten: for
// a large table of plain records (trivially copyable and destructible) that
// its maker fills item by item, so that its memory is written once and not
// cleared first. Items made with a value are made as usual.
template <typename T>
struct UnwrittenAllocator : std::allocator<T> {
  template <typename U>
  struct rebind {
    using other = UnwrittenAllocator<U>;
  };
  UnwrittenAllocator() = default;
  template <typename U>
  UnwrittenAllocator(const UnwrittenAllocator<U>&) noexcept {}
  template <typename U>
  void construct(U*) noexcept {
    static_assert(std::is_trivially_copyable_v<U> && std::is_trivially_destructible_v<U>,
                  "only plain records may be left unwritten");
  }
  template <typename U, typename... Args>
  void construct(U* p, Args&&... args) {
    ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
  }
};

}  // namespace platform
