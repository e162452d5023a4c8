#pragma once
// Case folding of UTF-16 texts for the case-insensitive searches.
#include <string>
#include <string_view>

namespace platform {

// Each UTF-16 unit in its lower case by Unicode's simple case mapping, as the
// desktop's case-insensitive comparisons fold (units outside the basic plane
// and those without a lower case stay as they are).
std::u16string LowerUtf16(std::u16string_view text);

}  // namespace platform
