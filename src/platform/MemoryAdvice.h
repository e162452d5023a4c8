#pragma once
// Advice to the system about how the program will use a block of its memory.
#include <cstddef>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

namespace platform {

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
