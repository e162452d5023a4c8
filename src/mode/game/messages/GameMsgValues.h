#pragma once
// The arguments of a game-mode message as their senders fill them: 32-bit
// values in the pointer-sized slots, and texts and 24-byte fields at pointers.
#include <array>
#include <cstdint>
#include <cstring>
#include <string>

namespace gamemsg {

// The 32-bit value a sender put into an argument.
inline int32_t I32(intptr_t a) { return static_cast<int32_t>(a); }
inline uint32_t U32(intptr_t a) { return static_cast<uint32_t>(a); }

// The text at an argument (empty for none).
inline std::string TextAt(intptr_t a) { return a ? std::string(reinterpret_cast<const char*>(a)) : std::string(); }

// The 24 bytes at an argument (all 0 for none).
inline std::array<uint8_t, 24> Field24At(intptr_t a) {
  std::array<uint8_t, 24> field{};
  if (a) std::memcpy(field.data(), reinterpret_cast<const void*>(a), field.size());
  return field;
}

}  // namespace gamemsg
