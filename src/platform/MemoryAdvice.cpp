/*
 * Asks the kernel to back the whole 2 MB pages inside a block with huge pages.
 */
#include "platform/MemoryAdvice.h"

#include <sys/mman.h>

#include <cstdint>

namespace platform {

void AdviseLargePages(void* data, size_t bytes) {
#ifdef MADV_HUGEPAGE
  constexpr uintptr_t kLargePage = uintptr_t{2} << 20;
  const auto start = reinterpret_cast<uintptr_t>(data);
  if (!data || bytes < kLargePage || start > UINTPTR_MAX - bytes) return;
  // Start rounds up and end down: 5 MB from address 1 MB gives 2 MB to 6 MB.
  const uintptr_t first = (start + kLargePage - 1) & ~(kLargePage - 1);
  const uintptr_t end = (start + bytes) & ~(kLargePage - 1);
  if (end > first) madvise(reinterpret_cast<void*>(first), end - first, MADV_HUGEPAGE);
#else
  (void)data;
  (void)bytes;
#endif
}

}  // namespace platform
