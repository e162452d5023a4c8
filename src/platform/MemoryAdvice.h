#pragma once
// Advice to the system about how the program will use a block of its memory.
#include <cstddef>

namespace platform {

// The block (not yet written, or about to be filled) holds a large table read
// at random places: the system may back it with large pages, so that reading
// it takes fewer address-translation misses. Only the whole large pages inside
// the block are affected; the call changes nothing the program can see and is
// ignored where it is not supported.
void AdviseLargePages(void* data, size_t bytes);

}  // namespace platform
