#pragma once
// Character classes of the Thai code page (874): one flag word per byte value,
// used by the word breaker.
#include <array>
#include <cstdint>

namespace thaiclass {
constexpr int32_t kThai = 0x1;               // Thai letter or mark
constexpr int32_t kLatinOrDigit = 0x2;       // Latin letter or digit
constexpr int32_t kQuoteOrStop = 0x4;        // quote or full stop
constexpr int32_t kOpening = 0x10;           // opening bracket or quote
constexpr int32_t kClosing = 0x20;           // closing bracket or quote
constexpr int32_t kQuestion = 0x40;          // question mark
constexpr int32_t kCombining = 0x100;        // combining mark
constexpr int32_t kAbbreviation = 0x200;     // abbreviation sign
constexpr int32_t kPunctuation = 0x400;      // punctuation or symbol
constexpr int32_t kLeadingVowel = 0x1000;
constexpr int32_t kFollowingVowel = 0x2000;
constexpr int32_t kOtherMark = 0x4000;
constexpr int32_t kToneMark = 0x8000;
constexpr int32_t kDigit = 0x10000;
constexpr int32_t kConsonant = 0x20000;
constexpr int32_t kUpperLatin = 0x100000;
constexpr int32_t kLowerLatin = 0x200000;
constexpr int32_t kSpace = 0x1000000;
constexpr int32_t kByteDB = 0x2000000;       // the byte DB alone
}  // namespace thaiclass

// The flag word of every byte value.
const std::array<int32_t, 256>& ThaiCharClasses();
inline int32_t ThaiCharClass(uint8_t b) { return ThaiCharClasses()[b]; }
