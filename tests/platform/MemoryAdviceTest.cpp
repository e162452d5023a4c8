// The large-block allocator: a block of a large page or more starts on a
// large page of its own and is asked for large pages (the system's mapping of
// it then says it may take them, where the system gives large pages on
// advice), its items made as a plain vector's are; smaller blocks are plain.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "platform/MemoryAdvice.h"

namespace {

using Bytes = std::vector<uint8_t, platform::LargeBlockAllocator<uint8_t>>;
constexpr size_t kLargePage = size_t{2} << 20;

// Whether the system backs memory asked for large pages with them.
bool LargePagesOnAdvice() {
  std::ifstream file("/sys/kernel/mm/transparent_hugepage/enabled");
  std::string line;
  std::getline(file, line);
  return line.find("[madvise]") != std::string::npos || line.find("[always]") != std::string::npos;
}

// The "THPeligible" value of the mapping that holds the address (-1 when
// there is none).
int LargePagesEligible(const void* address) {
  const auto at = reinterpret_cast<uintptr_t>(address);
  std::ifstream smaps("/proc/self/smaps");
  std::string line;
  bool inside = false;
  while (std::getline(smaps, line)) {
    unsigned long start = 0, end = 0;
    char dash = 0;
    if (std::sscanf(line.c_str(), "%lx%c%lx", &start, &dash, &end) == 3 && dash == '-') {
      inside = start <= at && at < end;
    } else if (inside && line.rfind("THPeligible:", 0) == 0) {
      return std::stoi(line.substr(12));
    }
  }
  return -1;
}

TEST(LargeBlockAllocator, LargeBlocksStartOnALargePageAskedForLargePages) {
  const bool advised = LargePagesOnAdvice();
  for (size_t size : {size_t{4096}, kLargePage - 1, kLargePage, 3 * kLargePage / 2}) {
    SCOPED_TRACE(size);
    Bytes bytes(size);
    EXPECT_TRUE(std::all_of(bytes.begin(), bytes.end(), [](uint8_t b) { return b == 0; }));
    if (size >= kLargePage) {
      EXPECT_EQ(reinterpret_cast<uintptr_t>(bytes.data()) % kLargePage, 0u);
      if (advised) {
        EXPECT_EQ(LargePagesEligible(bytes.data()), 1);
      }
    }
    // Grown past a large page and back: every byte kept, the new ones zero.
    bytes.assign(size, 7);
    bytes.resize(size + kLargePage);
    EXPECT_EQ(bytes[size - 1], 7);
    EXPECT_EQ(bytes[size], 0);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(bytes.data()) % kLargePage, 0u);
    bytes.resize(1);
    bytes.shrink_to_fit();
    EXPECT_EQ(bytes[0], 7);
  }
}

}  // namespace
