#pragma once
// The arguments of a game-mode message as the handlers read them: the 32-bit
// values the messages carry, and texts passed by address.
#include <cstdint>
#include <string>

// A text argument (null: empty), up to its first 0 byte.
inline std::string ArgText(intptr_t a) { return a ? std::string(reinterpret_cast<const char*>(a)) : std::string(); }

inline int32_t ArgI32(intptr_t a) { return static_cast<int32_t>(a); }
inline uint32_t ArgU32(intptr_t a) { return static_cast<uint32_t>(a); }
