#pragma once
// Conversions between the Windows code pages the game's texts use and
// UTF-16/UTF-8, through iconv. Invalid input is handled the way Windows does by
// default: undecodable bytes become U+FFFD, unencodable characters become '?'.
#include <optional>
#include <string>
#include <string_view>

namespace platform {

constexpr int kCodePageUtf8 = 65001;
constexpr int kCodePageKorean = 949;

// The iconv name of a Windows code page, or nullptr when it is not known.
const char* IconvNameOfCodePage(int codePage);

// The code page of the program's 8-bit texts (the language's; 949 at start).
int GetActiveCodePage();
void SetActiveCodePage(int codePage);

// Lenient conversions; 'ok' (when given) is false when a byte or character had
// to be replaced or the code page is unknown (the result is then empty).
std::u16string MultiByteToUtf16(int codePage, std::string_view text, bool* ok = nullptr);
std::string Utf16ToMultiByte(int codePage, std::u16string_view text, bool* ok = nullptr);

// Strict conversions: nullopt when any byte or character does not convert.
std::optional<std::u16string> MultiByteToUtf16Strict(int codePage, std::string_view text);
std::optional<std::string> Utf16ToMultiByteStrict(int codePage, std::u16string_view text);

// Between code pages through UTF-16 (lenient).
std::string ConvertCodePage(std::string_view text, int fromCodePage, int toCodePage);
std::string CodePageToUtf8(std::string_view text, int codePage);
std::string Utf8ToCodePage(std::string_view text, int codePage);

// Whether the text is 7-bit ASCII only (converts to itself in every code page
// the game uses).
bool IsAscii(std::string_view text);

}  // namespace platform
