#pragma once
// Small free functions shared by many parts of the program: formatting, number
// texts, folder walks and removal, unique file names, code-page conversions,
// GUID texts and the line tokenizer. They work on 8-bit
// byte strings in the program's code page unless a function says otherwise,
// keep no state and report failure only through their results.
#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <list>
#include <string>
#include <string_view>
#include <vector>

class ErrorBoxRoute;

// --- Text formatting ------------------------------------------------------

// printf-style formatting through a 4096-byte buffer (longer results are cut).
std::string& FormatString(std::string& out, const char* format, ...) __attribute__((format(printf, 2, 3)));
// The value in decimal with commas between groups of three digits ("1,234,567").
// The buffer holds at least 16 bytes. A minus sign stands before the groups.
char* FormatIntComma(int value, char* buffer);
// The same for 64-bit values; an empty text when the buffer is too small.
char* FormatInt64Comma(int64_t value, char* buffer, size_t bufferSize);
// A number written with commas: texts of up to three characters go to atoi as
// they are; longer ones lose every ',' and '-' and are cut to nine characters.
int ParseCommaNumber(const char* text);
// Backslash-r, backslash-n and backslash-quote become CR, LF and '"'.
void UnescapeString(std::string& text);
// Lowers ASCII capitals; a byte from 0x80 leads a double-byte character whose
// second byte is left alone.
void MakeLowerDbcs(std::string& text);
void MakeLowerDbcs(char* text);
// The last occurrence of c, or null.
const char* FindLastChar(const char* text, char c);
// "0x41, 0x42" for "AB".
std::string BytesToHexList(std::string_view text);

// --- Files and folders (names through the platform's path resolver) -----------

// Appends the names (not paths) of the entries matching folder + pattern
// (for example "skin\" and "*.bmp"), without "." and "..".
void GetFileList(std::list<std::string>& out, std::string_view folder, std::string_view pattern);
void GetFileListVector(std::vector<std::string>& out, std::string_view folder, std::string_view pattern);
// Removes a folder with everything in it (symbolic links are removed, not followed).
void RemoveFolderTree(std::string_view folder);
// Creates every missing folder along the path.
void MakeDirectories(std::string_view path);
// The path itself when no file has that name, else the first free
// "name(1).ext", "name(2).ext" ...; the path's folders are created.
std::string MakeUniqueFileName(std::string_view path);
// With fileFlag: deletes that one file, 0. Otherwise empties the folder (at
// least 4 characters; a trailing "\*.*" is allowed) recursively and removes it
// when depth is at least 1; -1 when the folder cannot be listed.
int DeleteFolderTree(const char* path, int depth, bool fileFlag);
// Puts the text on the clipboard; false for an empty text or no clipboard.
bool CopyTextToClipboard(std::string_view text);

// --- Code pages -----------------------------------------------------------

std::u16string MultiByteToBstr(int codePage, std::string_view text);
std::string WideToMultiByte(int codePage, std::u16string_view text);
std::string CodePageToUtf8(std::string_view text, int codePage);
std::string Utf8ToCodePage(std::string_view text, int codePage);

// --- GUID texts -----------------------------------------------------------

struct GUID {
  uint32_t Data1 = 0;
  uint16_t Data2 = 0;
  uint16_t Data3 = 0;
  uint8_t Data4[8] = {};
};
bool operator==(const GUID& a, const GUID& b);

// "XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX", in braces when asked; the formatter's result.
int GuidToText(char* buffer, size_t size, const GUID& guid, bool braces);
void GuidToString(std::string& out, const GUID& guid, bool braces);
// 1 when all 11 fields were read, -1 when the scan fails outright, 0 otherwise.
int TextToGuid(const char* text, size_t length, GUID* out, bool braces);
// The scanned GUID, or 16 bytes 0 when not all 11 fields were read.
GUID& StringToGuid(GUID& out, const std::string& text, bool braces);

// --- Lines and words ------------------------------------------------------

class CTokenizer {
 public:
  static constexpr size_t kMaxWord = 1023;

  // Its error boxes go through the route given (none: plain boxes).
  CTokenizer() = default;
  explicit CTokenizer(const ErrorBoxRoute* errorBoxes) : errorBoxes_(errorBoxes) {}

  // The words of a line: white space separates them (only bytes below 0x80 are
  // white space); "//" where a word starts or continues ends the split and
  // drops that word; a longer word is cut to 1023 bytes.
  void Split(std::string_view line);
  // Reads one line of at most 1023 bytes and splits it; false at the end of
  // the stream. The rest of a longer line comes as the next line.
  bool ReadLine(std::istream& in);

  // The word at index; outside the words an error box names the fault and one
  // box each shows the line's words, and the answer is empty.
  const std::string& operator[](int index) const;
  int GetCount() const { return static_cast<int>(tokens_.size()); }
  const std::vector<std::string>& Tokens() const { return tokens_; }
  void Clear() { tokens_.clear(); }

 private:
  std::vector<std::string> tokens_;
  const ErrorBoxRoute* errorBoxes_ = nullptr;
};
