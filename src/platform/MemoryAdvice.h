#pragma once
// Advice to the system about how the program will use a block of its memory.
#include <cstddef>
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
template <typename T>
void ReserveLarge(std::vector<T>& items, size_t count) {
  items.clear();
  if (items.capacity() >= count) return;
  std::vector<T>().swap(items);
  items.reserve(count);
  AdviseLargePages(items.data(), count * sizeof(T));
}

}  // namespace platform
