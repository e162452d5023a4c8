#pragma once
// File names made from texts that people type (a replay's name, a chat
// room's title): the result is one plain name that stays in the folder it is
// joined to.
#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

// The longest file name MakeSafeFileName makes, in bytes.
inline constexpr size_t kSafeFileNameMax = 64;

// Makes a plain file name of a typed text: path separators ("/", "\\"), a
// drive colon, the characters "*?\"<>|" and control characters become "_";
// a dot that follows a dot becomes "_" (no ".." is left); leading dots and
// blanks and trailing dots and blanks go; the name is cut to at most
// maxBytes bytes without splitting a double-byte character. Empty when
// nothing is left.
std::string MakeSafeFileName(std::string_view text, size_t maxBytes = kSafeFileNameMax);

// Whether a name is already what MakeSafeFileName makes of it (and not empty).
bool IsSafeFileName(std::string_view name, size_t maxBytes = kSafeFileNameMax);

// folder + "/" + the safe name of the text (+ extension); empty when the text
// leaves no name.
std::string SafePathInFolder(std::string_view folder, std::string_view text, std::string_view extension,
                             size_t maxBytes = kSafeFileNameMax);

}  // namespace platform
