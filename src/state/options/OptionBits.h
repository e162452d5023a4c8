#pragma once
// Single bits of a 32-bit state word (an actor's option word: riding, hiding,
// mounts and similar visible states; the player's own option word has the same
// layout). Each test returns the bit; each change test returns 1 when the bit
// differs between an old and a new word. Bit 0 is the lowest.
#include <cstdint>

namespace option_bits_detail {
constexpr bool Bit(uint32_t word, unsigned n) { return ((word >> n) & 1u) != 0; }
constexpr bool Changed(uint32_t oldWord, uint32_t newWord, unsigned n) { return (((oldWord ^ newWord) >> n) & 1u) != 0; }
}  // namespace option_bits_detail

#define TIRNAVEL_OPTION_BIT(n)                                                                       \
  constexpr bool IsOptionBit##n(uint32_t word) { return option_bits_detail::Bit(word, n); }
#define TIRNAVEL_OPTION_BIT_CHANGE(n)                                                                \
  TIRNAVEL_OPTION_BIT(n)                                                                             \
  constexpr bool IsOptionBit##n##Changed(uint32_t oldWord, uint32_t newWord) {                      \
    return option_bits_detail::Changed(oldWord, newWord, n);                                         \
  }

TIRNAVEL_OPTION_BIT_CHANGE(0)   // a state-effect timer; the option-change handler
TIRNAVEL_OPTION_BIT_CHANGE(1)   // hiding (with bits 2 and 6)
TIRNAVEL_OPTION_BIT_CHANGE(2)   // hiding
TIRNAVEL_OPTION_BIT_CHANGE(4)
TIRNAVEL_OPTION_BIT_CHANGE(5)   // riding
TIRNAVEL_OPTION_BIT_CHANGE(6)   // hiding
TIRNAVEL_OPTION_BIT_CHANGE(11)  // layer order of the sprite-and-action pair
TIRNAVEL_OPTION_BIT(12)         // special body 22
TIRNAVEL_OPTION_BIT_CHANGE(13)
TIRNAVEL_OPTION_BIT(14)         // the player actor's drawing
TIRNAVEL_OPTION_BIT_CHANGE(15)  // a transformation
TIRNAVEL_OPTION_BIT(16)         // special body 26
TIRNAVEL_OPTION_BIT_CHANGE(17)
TIRNAVEL_OPTION_BIT(18)         // special body 27
TIRNAVEL_OPTION_BIT_CHANGE(19)  // a second mount
TIRNAVEL_OPTION_BIT_CHANGE(20)
TIRNAVEL_OPTION_BIT_CHANGE(21)  // a third mount
TIRNAVEL_OPTION_BIT_CHANGE(22)
TIRNAVEL_OPTION_BIT_CHANGE(23)  // mount colours 1 to 4 (the first set one counts)
TIRNAVEL_OPTION_BIT_CHANGE(24)
TIRNAVEL_OPTION_BIT_CHANGE(25)
TIRNAVEL_OPTION_BIT_CHANGE(26)
TIRNAVEL_OPTION_BIT(27)         // special body 28
TIRNAVEL_OPTION_BIT(28)         // special body 29

#undef TIRNAVEL_OPTION_BIT_CHANGE
#undef TIRNAVEL_OPTION_BIT

// 1 when the whole word is 0.
constexpr bool IsStateWordClear(uint32_t word) { return word == 0; }

// Sets bit 6 (0x40) of a state word in place and returns the word.
inline uint32_t SetOptionBit6(uint32_t& word) {
  word |= 0x40u;
  return word;
}
