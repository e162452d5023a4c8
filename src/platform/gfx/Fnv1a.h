#pragma once
// 64-bit FNV-1a over bytes, going on from 'hash' (kFnv1aStart for a new one).
// The program cache keeps such checks in its file, so the values never change.
#include <cstddef>
#include <cstdint>

namespace platform::gfx {

constexpr uint64_t kFnv1aStart = 1469598103934665603ull;

inline uint64_t Fnv1a(uint64_t hash, const void* data, size_t size) {
  const auto* p = static_cast<const uint8_t*>(data);
  for (size_t i = 0; i < size; ++i) {
    hash ^= p[i];
    hash *= 1099511628211ull;
  }
  return hash;
}

}  // namespace platform::gfx
