#pragma once
// Turns the 8-bit texts that are measured and drawn into UTF-16, fast: the
// converters of the code pages in use are kept open, and 7-bit text is widened
// without a converter. The result is that of MultiByteToUtf16 (bytes that do
// not decode become U+FFFD, one per byte). Belongs to the main thread, like the
// fonts.
#include <string_view>
#include <string>

namespace platform {

// Decodes 'text' in the code page into 'out' (replaced). False when the code
// page is unknown (out is then empty).
bool DecodeTextForFont(int codePage, std::string_view text, std::u16string& out);

}  // namespace platform
